// The exports of a 100,000-node project: each report format built and written, the project data
// file written, and read back as a new project.
#include "export/ProjectData.h"
#include "export/SaveExportFile.h"
#include "export/rules/ExportFiles.h"
#include "export/rules/ReportFormats.h"
#include "kit/rules/Date.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Returns the VmRSS figure of /proc/self/status in kB, or -1 if the file won't open or has no such
// line; for "VmRSS:   123456 kB" the text after the tag is trimmed and split on spaces, and its
// first piece gives 123456.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

constexpr int kNodes = 100000;

// A project of `nodes` tasks: ten to a level, four levels deep under each top-level task.
struct Project {
    DragCanvas c;
    // Holds every file a save writes, because the file-dialog seam set in the constructor answers
    // with a path inside it.
    QTemporaryDir dir;
    explicit Project(int nodes)
    {
        c.resize(865, 585);
        // Saved where the file dialog says, as the main window has its canvas do.
        c.onSaveExportRequested = exportfile::WriteExportBytes;
        // Init runs before fill so the nodes go onto a prepared canvas; FillReportS comes after
        // fill so it sees the whole tree.
        c.Init();
        int made = 0;
        fill(c.mSavedPics, 0, nodes, made);
        c.FillReportS();
        // The lambda keeps `this`, so any dialog request must come while this Project is alive;
        // project() keeps it alive by making it static.
        kit::seams().fileDialog
            = [this](const kit::FileDialogRequest& r) { return dir.filePath(r.defaultName); };
    }
    // Each call adds up to ten nodes at its level and counts them in `made`; a node above depth 4
    // first gets an uncounted twin with its caption, then a filled sub-level. Uncapped, a
    // top-level task carries 1+10+100+1000+10000 = 11,111 nodes, so with 100,000 the ninth reaches
    // 99,999 and the tenth stops at 100,000 with no children.
    void fill(const LevelPtr& level, int depth, int nodes, int& made)
    {
        for (int i = 0; i < 10 && made < nodes; ++i) {
            auto n = std::make_shared<DragPic>();
            ++made;
            // Captions hold quotes and every ninth note holds a line feed, so the formats meet
            // both; days stay 1 to 28, so every month gives a valid date.
            n->Text = QStringLiteral("Step %1, \"phase\" %2").arg(made).arg(depth);
            n->PDone = made % 101;
            n->statuscode = made % 6;
            n->BelongToCluster = true;
            n->dateD = kit::Date::make(2024, 1 + made % 12, 1 + made % 28);
            if (made % 2) n->dateS = kit::Date::make(2023, 1 + made % 12, 1 + made % 28);
            if (made % 9 == 0) n->Notes = QStringLiteral("Ask the supplier.\nThen order.");
            level->push_back(n);
            if (depth < 4 && made < nodes) {
                auto twin = std::make_shared<DragPic>();
                twin->Text = n->Text;
                n->mPics->push_back(twin);
                fill(n->mPics, depth + 1, nodes, made);
            }
        }
        // Top level only: further rounds of ten until the count is reached.
        if (depth == 0 && made < nodes) fill(level, 0, nodes, made);
    }
};

Project& project()
{
    // Built once, on the first call, and shared by every benchmark, so its cost falls outside all
    // timed loops.
    static Project p(kNodes);
    return p;
}

void BM_ExportHtmlPage(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.c.GenHTML(true, false, false, QString()));
    state.counters["rows"] = static_cast<double>(p.c.RepLine.size());
}
BENCHMARK(BM_ExportHtmlPage)->Unit(benchmark::kMillisecond);

void BM_ExportTextReport(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        p.c.GenTXT();
}
BENCHMARK(BM_ExportTextReport)->Unit(benchmark::kMillisecond);

void BM_ExportCsvReport(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        p.c.GenCSV();
}
BENCHMARK(BM_ExportCsvReport)->Unit(benchmark::kMillisecond);

void BM_ExportXmlReport(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        p.c.GenXML();
}
BENCHMARK(BM_ExportXmlReport)->Unit(benchmark::kMillisecond);

void BM_WriteProjectData(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state)
        p.c.GenRData();
}
BENCHMARK(BM_WriteProjectData)->Unit(benchmark::kMillisecond);

// Reading the data file back into a new project, as File > Import does it.
void BM_ReadProjectData(benchmark::State& state)
{
    Project& p = project();
    // Writes the file first so the reads have something to open.
    p.c.GenRData();
    const QString file = p.dir.filePath(p.c.mSavedPics->front()->Text + QStringLiteral(".csv"));
    DragCanvas target;
    target.resize(865, 585);
    target.Init();
    // Memory growth covers all iterations, each reading into the same target.
    const long before = residentKb();
    for (auto _ : state)
        target.OpenXProjectFile(file);
    state.counters["file_MB"] = static_cast<double>(QFile(file).size()) / 1e6;
    state.counters["rss_growth_MB"] = static_cast<double>(residentKb() - before) / 1024.0;
    state.counters["top_level"] = static_cast<double>(target.mSavedPics->size());
}
BENCHMARK(BM_ReadProjectData)->Unit(benchmark::kMillisecond);

// The reader alone, without the canvas's layout and recompute.
void BM_ParseProjectData(benchmark::State& state)
{
    Project& p = project();
    // The text is built once, outside the loop, so only the parse is timed.
    const QStringList lines = exportfile::ProjectDataLines(p.c.RepLine);
    const QString text = lines.join(QLatin1Char('\n'));
    for (auto _ : state)
        benchmark::DoNotOptimize(exportfile::ReadProjectData(text).top);
}
BENCHMARK(BM_ParseProjectData)->Unit(benchmark::kMillisecond);

} // namespace
