// The export and import commands as the user runs them, on the generated projects of 100,000 and
// 1,000,000 nodes (notes with line feeds): the rows built as the export dialog builds them and the
// file written, for every format; the HTML page written from the rows the report window built; the
// project data file read back as File > Import reads it; and a data file whose rows all stand on
// one level. Run with --benchmark_repetitions=5 for the median and spread, one size per process
// (--benchmark_filter='/100000/' or '/1000000/'), as memory freed by a larger project stays with the
// process: `peak_MB` is the process's peak resident memory during the command, `project_MB` what
// the open project holds.
#include "export/SaveExportFile.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "rules/GeneratedProject.h"
#include "StepCost.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

using benchsupport::resetPeak;
using benchsupport::statusKb;

// A canvas holding a generated project; the save dialog answers with a file in a temporary folder.
struct Project {
    DragCanvas c;
    QTemporaryDir dir;
    double projectMb = 0;
    explicit Project(long nodes)
    {
        const long before = statusKb("VmRSS:");
        c.resize(865, 585);
        // Saved where the file dialog says, as the main window has its canvas do.
        c.onSaveExportRequested = exportfile::WriteExportBytes;
        c.Init();
        c.mSavedPics = benchsupport::generateProject(nodes);
        c.mPics = c.mSavedPics;
        projectMb = static_cast<double>(statusKb("VmRSS:") - before) / 1024.0;
        kit::seams().fileDialog
            = [this](const kit::FileDialogRequest& r) { return dir.filePath(r.defaultName); };
    }
};

std::unique_ptr<Project> madeProject;
long madeNodes = 0;

// One project at a time: the 1M one is dropped before the next size is made.
Project& project(long nodes)
{
    if (madeNodes != nodes || !madeProject) {
        madeProject.reset();
        madeProject = std::make_unique<Project>(nodes);
        madeNodes = nodes;
    }
    return *madeProject;
}

void dropProject()
{
    madeProject.reset();
    madeNodes = 0;
}

template <class Command> void runCommand(benchmark::State& state, Project& p, Command&& command)
{
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        command();
        peak = std::max(peak, static_cast<double>(statusKb("VmHWM:")) / 1024.0);
    }
    state.counters["rows"] = static_cast<double>(p.c.RepLine.size());
    state.counters["peak_MB"] = peak;
    state.counters["project_MB"] = p.projectMb;
    // The goal: a command's peak stays under 1.5 times the open project's memory.
    state.counters["peak_per_project"] = p.projectMb > 0 ? peak / p.projectMb : 0;
}

// The export dialog's commands: the rows built, then the file of the format written.
void BM_ExportCommand(benchmark::State& state)
{
    Project& p = project(state.range(0));
    const auto format = state.range(1);
    runCommand(state, p, [&] {
        p.c.FillReportS(true);
        if (format == 0)
            p.c.GenTXT();
        else if (format == 1)
            p.c.GenCSV();
        else if (format == 2)
            p.c.GenXML();
        else
            p.c.GenRData();
    });
    static const char* const names[] = { "text", "csv", "xml", "data" };
    state.SetLabel(names[format]);
}
BENCHMARK(BM_ExportCommand)
    ->ArgsProduct({ { 100000 }, { 0, 1, 2, 3 } })
    ->ArgsProduct({ { 1000000 }, { 0, 1, 2, 3 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The HTML page with its notes, from the rows the report window built when it opened.
void BM_ExportHtmlFromReport(benchmark::State& state)
{
    Project& p = project(state.range(0));
    p.c.FillReportS();
    runCommand(state, p, [&] {
        p.c.ShowHTMLNotes = true;
        p.c.GenHTML(true, false, false, QString());
    });
}
BENCHMARK(BM_ExportHtmlFromReport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows alone, as the report window builds them (the notes' lines measured).
void BM_BuildReportRows(benchmark::State& state)
{
    Project& p = project(state.range(0));
    runCommand(state, p, [&] { p.c.FillReportS(); });
}
BENCHMARK(BM_BuildReportRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The project's data file read back into a new project, as File > Import does it.
// The exported project is dropped first, so that the peak is the import's own.
void BM_ImportDataFile(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("project-%1.csv").arg(state.range(0)));
    if (!QFile::exists(file)) {
        Project& p = project(state.range(0));
        p.c.FillReportS(true);
        p.c.GenRData();
        QFile::rename(p.dir.filePath(p.c.mSavedPics->front()->Text + QStringLiteral(".csv")), file);
    }
    dropProject();
    DragCanvas target;
    target.resize(865, 585);
    target.Init();
    const long before = statusKb("VmRSS:");
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        target.OpenXProjectFile(file);
        peak = std::max(peak, static_cast<double>(statusKb("VmHWM:")) / 1024.0);
    }
    state.counters["file_MB"] = static_cast<double>(QFile(file).size()) / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["project_MB"] = static_cast<double>(statusKb("VmRSS:") - before) / 1024.0;
    state.counters["nodes"] = static_cast<double>(benchsupport::countNodes(*target.mSavedPics));
}
BENCHMARK(BM_ImportDataFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A data file of `rows` tasks all on the top level, read as File > Import reads it.
void BM_ImportDataFileOneLevel(benchmark::State& state)
{
    static QTemporaryDir dir;
    const long rows = state.range(0);
    const QString file = dir.filePath(QStringLiteral("flat-%1.csv").arg(rows));
    if (!QFile::exists(file)) {
        QByteArray bytes = "\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"\n"
                           "\"-1\",\"Flat project\",\"\",\"\",\"0.000\",\"\",\"\"\n";
        for (long i = 1; i <= rows; ++i)
            bytes += "\"0\",\"Task " + QByteArray::number(static_cast<qlonglong>(i)) + "\",\"2027-0"
                + QByteArray::number(static_cast<qlonglong>(1 + i % 9)) + "-1" + QByteArray::number(static_cast<qlonglong>(i % 10))
                + "\",\"\",\"0." + QByteArray::number(static_cast<qlonglong>(i % 10)) + "00\",\"\",\"A note\xE2\x80\xA8on two lines\"\n";
        kit::writeFileAtomically(file, bytes);
    }
    DragCanvas target;
    target.resize(865, 585);
    target.Init();
    for (auto _ : state)
        target.OpenXProjectFile(file);
    state.counters["top_level"] = static_cast<double>(target.mSavedPics->size());
}
BENCHMARK(BM_ImportDataFileOneLevel)
    ->Arg(5000)->Arg(25000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
