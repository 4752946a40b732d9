// A project whose tasks form a single chain 100,000 levels deep: every export makes all its lines
// and the project data file reads back into the same chain, with no walk that goes deeper into the
// call stack for each level. One table; each row runs on its own, so that the rows run side by side.
#include "export/rules/ExportFiles.h"
#include "export/rules/ReportFormats.h"
#include "status/TreeBuilder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using statustest::fields;

constexpr int kDepth = 100000;
const QString kBottom = QStringLiteral("Level %1").arg(kDepth - 1);
// The bottom task's line starts so in the formats that indent: they stop indenting at seven levels.
const QString kIndented = QString(14, ' ') + "[ ]1 " + kBottom;

// An export of the chain, as the commands make it: its whole text, how many lines it has, and the
// start of the bottom task's line, counted from the last line (1).
struct DeepExport {
    const char* name;
    std::function<QString(DragCanvas&, const QString& folder)> text;
    qsizetype lines;
    QString bottomLine;
    int fromEnd;
    bool readBack = false; // the file is read back as a new project
};

void PrintTo(const DeepExport& e, std::ostream* os)
{
    *os << e.name;
}

QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

exportfile::ReportInput inputOf(const DragCanvas& c)
{
    return exportfile::ReportInput { c.RepLine, c.RepLineCode, QStringLiteral("3/13/24") };
}

// The lines go into their files as any project's do; only the data file is written here, as a file
// of 40 MB written and synced for each format would only make the test slow.
const DeepExport kExports[] = {
    { "TextReportAndItsEmailText", [](DragCanvas& c, const QString&) { return joined(c.GenTXTemail()); },
        6 + kDepth, kIndented.leftJustified(40) + "03/16/24      --        9%     --    ", 1 },
    { "CsvReport", [](DragCanvas& c, const QString&) { return joined(exportfile::CsvLines(inputOf(c))); },
        6 + kDepth, "\"." + kIndented + "\",03/16/24,,   9% , ", 1 },
    { "XmlReport", [](DragCanvas& c, const QString&) { return joined(exportfile::XmlLines(inputOf(c))); },
        45 + 7 * kDepth, "  <col0>\"." + kIndented + "\"</col0>", 7 },
    { "HtmlPageAsEmailText",
        [](DragCanvas& c, const QString&) {
            EXPECT_TRUE(c.GenHTML(false, true, false, QString()));
            return c.GEmailText;
        },
        47 + kDepth - 2,
        "<tr class=\"odd\"><td>" + QStringLiteral("&nbsp;").repeated(19) + "&#9679;&nbsp;&#9633; ", 3 },
    { "ProjectDataFileReadBack",
        [](DragCanvas& c, const QString& folder) {
            c.GenRData();
            QFile f(folder + QStringLiteral("/Deep.csv"));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        },
        2 + kDepth,
        "\"" + QString::number(kDepth - 1) + "\",\"" + kBottom
            + "\",\"03/16/2024\",\"\",\"0.090\",\"\",\"the bottom\"",
        1, true },
};

class DeepChain : public statustest::StatusTest, public ::testing::WithParamInterface<DeepExport> {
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

TEST_P(DeepChain, TheExportTakesAHundredThousandLevels)
{
    const DeepExport& e = GetParam();
    project()->Text = QStringLiteral("Deep");
    DragPicPtr owner = add(top(), QStringLiteral("Level 0"), fields(50, 3));
    for (int level = 1; level < kDepth; ++level)
        owner = add(sub(owner), QStringLiteral("Level %1").arg(level), fields(level % 101, 3));
    owner->Notes = QStringLiteral("the bottom");
    ASSERT_EQ(owner->PDone, 9);
    canvas->FillReportS();
    ASSERT_EQ(canvas->RepLine.size(), kDepth + 1);
    ASSERT_EQ(canvas->RepLine.back().level, kDepth - 1);

    const QString all = e.text(*canvas, dir.path());
    EXPECT_EQ(all.count(QLatin1Char('\n')), e.lines);
    ASSERT_TRUE(all.endsWith(QLatin1Char('\n')));
    qsizetype from = all.size() - 1;
    for (int i = 0; i < e.fromEnd; ++i)
        from = all.lastIndexOf(QLatin1Char('\n'), from - 1);
    const QString line = all.mid(from + 1, all.indexOf(QLatin1Char('\n'), from + 1) - from - 1);
    EXPECT_TRUE(line.startsWith(e.bottomLine) && line.contains(kBottom)) << line.toStdString();
    EXPECT_EQ(alerts, QStringList());
    if (!e.readBack) return;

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
    EXPECT_EQ(node->Text, kBottom);
    EXPECT_EQ(node->Notes, QStringLiteral("the bottom"));
    EXPECT_EQ(node->PDone, 9);
}

INSTANTIATE_TEST_SUITE_P(EachExport, DeepChain, ::testing::ValuesIn(kExports),
    [](const ::testing::TestParamInfo<DeepExport>& info) { return std::string(info.param.name); });

} // namespace
