// A project whose tasks form a single chain 100,000 levels deep: every export is written whole and
// the project data file reads back into the same chain, with no walk that goes deeper into the
// call stack for each level.
#include "export/ExportFiles.h"
#include "status/TreeBuilder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using statustest::fields;

constexpr int kDepth = 100000;

class DeepChain : public statustest::StatusTest {
protected:
    QTemporaryDir dir;
    QTemporaryDir app;
    QStringList alerts;

    void SetUp() override
    {
        StatusTest::SetUp();
        kit::folders::setApplicationFolderOverride(app.path());
        kit::folders::setInstalledOverride(0);
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        kit::seams().fileDialog
            = [this](const kit::FileDialogRequest& r) { return dir.filePath(r.defaultName); };
    }
    void TearDown() override
    {
        kit::folders::setApplicationFolderOverride(QString());
        kit::folders::setInstalledOverride(-1);
    }

    // The number of lines of a file and its last lines (a long file is not split whole).
    static std::pair<qsizetype, QStringList> linesOf(const QString& path, int last)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        qsizetype from = bytes.size();
        for (int i = 0; i <= last && from > 0; ++i)
            from = bytes.lastIndexOf('\n', from - 1);
        return { bytes.count('\n'), QString::fromUtf8(bytes.mid(from + 1)).split(QLatin1Char('\n')) };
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

    // Each export as a file, and what its line for the bottom task holds; the formats that indent
    // stop indenting at seven levels.
    const QString bottom = QStringLiteral("Level %1").arg(kDepth - 1);
    const QString indented = QString(14, ' ') + "[ ]1 " + bottom;
    ASSERT_EQ((kDepth - 1) % 101, 9); // the bottom task's percent
    const struct {
        const char* file;
        std::function<void()> run;
        int lines;
        QString bottomLine;
        int fromEnd; // the bottom task's line, counted from the last line (1)
    } exports[] = {
        { "Report.txt", [this] { canvas->GenTXT(); }, 6 + kDepth,
            indented.leftJustified(40) + "03/16/24      --        9%     --    ", 1 },
        { "Report.csv", [this] { canvas->GenCSV(); }, 6 + kDepth, "\"." + indented + "\",03/16/24,,   9% , ",
            1 },
        { "Report.xml", [this] { canvas->GenXML(); }, 45 + 7 * kDepth, "  <col0>\"." + indented + "\"</col0>",
            7 },
        { "Deep.csv", [this] { canvas->GenRData(); }, 2 + kDepth,
            "\"" + QString::number(kDepth - 1) + "\",\"" + bottom
                + "\",\"03/16/2024\",\"\",\"0.090\",\"\",\"the bottom\"",
            1 },
        { "report.html",
            [this] {
                canvas->ShowHTMLNotes = true;
                canvas->GenHTML(true, false, false, QString());
            },
            47 + kDepth + 1,
            "<tr class=\"odd\"><td></td><td  align=\"left\" colspan=\"4\">* Note: the bottom</td></tr>", 5 },
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.file);
        e.run();
        const QString folder
            = QLatin1String(e.file) == QLatin1String("report.html") ? app.filePath("Tmp") : dir.path();
        const auto [count, last] = linesOf(folder + "/" + QLatin1String(e.file), e.fromEnd);
        EXPECT_EQ(count, e.lines);
        ASSERT_EQ(last.size(), e.fromEnd + 1);
        EXPECT_EQ(last.front(), e.bottomLine);
        EXPECT_EQ(last.back(), QString()) << "the last line ends";
    }
    EXPECT_EQ(alerts, QStringList());

    // The plain e-mail text is the text report's lines (the HTML e-mail the page's, written above).
    const QStringList mail = canvas->GenTXTemail();
    EXPECT_EQ(mail.size(), 6 + kDepth);
    EXPECT_EQ(mail.back(), indented.leftJustified(40) + "03/16/24      --        9%     --    ");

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
