// A project whose tasks form a single chain 100,000 levels deep: every export makes all its lines
// and the project data file reads back into the same chain, with no walk that goes deeper into the
// call stack for each level.
#include "export/ExportFiles.h"
#include "export/ReportFormats.h"
#include "status/TreeBuilder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using statustest::fields;

constexpr int kDepth = 100000;

class DeepChain : public statustest::StatusTest {
protected:
    QTemporaryDir dir;
    QStringList alerts;

    void SetUp() override
    {
        StatusTest::SetUp();
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        kit::seams().fileDialog
            = [this](const kit::FileDialogRequest& r) { return dir.filePath(r.defaultName); };
    }
};

TEST_F(DeepChain, EveryExportAndTheDataFileRoundTripTakeAHundredThousandLevels)
{
    project()->Text = QStringLiteral("Deep");
    DragPicPtr owner = add(top(), QStringLiteral("Level 0"), fields(50, 3));
    for (int level = 1; level < kDepth; ++level)
        owner = add(sub(owner), QStringLiteral("Level %1").arg(level), fields(level % 101, 3));
    owner->Notes = QStringLiteral("the bottom");
    canvas->FillReportS();
    ASSERT_EQ(canvas->RepLine.size(), kDepth + 1);
    ASSERT_EQ(canvas->RepLine.back().level, kDepth - 1);

    // Each export's lines as the commands make them, and the line of the bottom task; the formats
    // that indent stop indenting at seven levels. The lines go into their files as any project's
    // do: the data file is written, the others are taken before the file (a file of 40 MB written
    // and synced to the disk for each would only make the test slow).
    const QString bottom = QStringLiteral("Level %1").arg(kDepth - 1);
    const QString indented = QString(14, ' ') + "[ ]1 " + bottom;
    ASSERT_EQ((kDepth - 1) % 101, 9); // the bottom task's percent
    const exportfile::ReportInput in { canvas->RepLine, canvas->RepLineCode, QStringLiteral("3/13/24") };
    const auto text
        = [](const QStringList& lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); };
    const struct {
        const char* what;
        std::function<QString()> text;
        qsizetype lines;
        QString bottomLine;
        int fromEnd; // the bottom task's line, counted from the last line (1)
    } exports[] = {
        { "the text report and its e-mail text", [&] { return text(canvas->GenTXTemail()); }, 6 + kDepth,
            indented.leftJustified(40) + "03/16/24      --        9%     --    ", 1 },
        { "the CSV report", [&] { return text(exportfile::CsvLines(in)); }, 6 + kDepth,
            "\"." + indented + "\",03/16/24,,   9% , ", 1 },
        { "the XML report", [&] { return text(exportfile::XmlLines(in)); }, 45 + 7 * kDepth,
            "  <col0>\"." + indented + "\"</col0>", 7 },
        { "the HTML page's e-mail text",
            [this] {
                EXPECT_TRUE(canvas->GenHTML(false, true, false, QString()));
                return canvas->GEmailText;
            },
            47 + kDepth - 2,
            "<tr class=\"odd\"><td>" + QStringLiteral("&nbsp;").repeated(19) + "&#9679;&nbsp;&#9633; ", 3 },
        { "the project data file",
            [this] {
                canvas->GenRData();
                QFile f(dir.filePath(QStringLiteral("Deep.csv")));
                return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
            },
            2 + kDepth,
            "\"" + QString::number(kDepth - 1) + "\",\"" + bottom
                + "\",\"03/16/2024\",\"\",\"0.090\",\"\",\"the bottom\"",
            1 },
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.what);
        const QString all = e.text();
        EXPECT_EQ(all.count(QLatin1Char('\n')), e.lines);
        ASSERT_TRUE(all.endsWith(QLatin1Char('\n')));
        qsizetype from = all.size() - 1;
        for (int i = 0; i < e.fromEnd; ++i)
            from = all.lastIndexOf(QLatin1Char('\n'), from - 1);
        const QString line = all.mid(from + 1, all.indexOf(QLatin1Char('\n'), from + 1) - from - 1);
        EXPECT_TRUE(line.startsWith(e.bottomLine) && line.contains(bottom)) << line.toStdString();
    }
    EXPECT_EQ(alerts, QStringList());

    // Read back: the same chain, every level one task below the one above it.
    canvas->OpenXProjectFile(dir.filePath(QStringLiteral("Deep.csv")));
    EXPECT_FALSE(canvas->readerr);
    EXPECT_EQ(alerts, QStringList());
    ASSERT_EQ(top()->size(), 2u);
    DragPicPtr node = top()->at(1);
    int level = 0;
    while (node->hasSubLevel()) {
        ASSERT_EQ(node->mPics->size(), 2u) << "level " << level;
        EXPECT_EQ(node->mPics->front()->Text, node->Text) << "the centre twin";
        node = node->mPics->at(1);
        ++level;
    }
    EXPECT_EQ(level, kDepth - 1);
    EXPECT_EQ(node->Text, bottom);
    EXPECT_EQ(node->Notes, QStringLiteral("the bottom"));
    EXPECT_EQ(node->PDone, (kDepth - 1) % 101);
}

} // namespace
