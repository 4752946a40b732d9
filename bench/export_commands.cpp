// The export and import commands as the user runs them, on the generated projects of 100,000 and
// 1,000,000 nodes (notes with line feeds): the rows built as the export dialog builds them and the
// file written, for every format; the HTML page written from the rows the report window built; the
// project data file read back as File > Import reads it; and a data file whose rows all stand on
// one level. Run with --benchmark_repetitions=5 for the median and spread, one size per process
// (--benchmark_filter='/100000/' or '/1000000/'), as memory freed by a larger project stays with the
// process: `peak_MB` is the process's peak resident memory during the command, `project_MB` what
// the open project holds.
#include "export/ProjectData.h"
#include "export/SaveExportFile.h"
#include "kit/rules/Files.h"
#include "kit/rules/Pool.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "rules/GeneratedProject.h"
#include "StepCost.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <map>
#include <memory>
#include <optional>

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

// The data file alone, from rows already built: each node's dates as the date field writes them.
// Several steps, their median and worst CPU time and the peak memory through StepCost.
void BM_ExportDataFileFromRows(benchmark::State& state)
{
    Project& p = project(state.range(0));
    p.c.FillReportS(true);
    benchsupport::StepCost cost;
    for (auto _ : state) {
        cost.begin();
        p.c.GenRData();
        cost.end();
    }
    cost.report(state);
    state.counters["rows"] = static_cast<double>(p.c.RepLine.size());
}
BENCHMARK(BM_ExportDataFileFromRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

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

// The generated project's data file, written once per size by the export command.
QString dataFile(long nodes)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("project-%1.csv").arg(nodes));
    if (!QFile::exists(file)) {
        Project& p = project(nodes);
        p.c.FillReportS(true);
        p.c.GenRData();
        QFile::rename(p.dir.filePath(p.c.mSavedPics->front()->Text + QStringLiteral(".csv")), file);
    }
    // The exported project is dropped, so that the peak is the import's own.
    dropProject();
    return file;
}

// A data file of `rows` tasks all on the top level, their notes on two lines.
QString oneLevelFile(long rows)
{
    static QTemporaryDir dir;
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
    return file;
}

// File > Import of `file` into an empty canvas. The time is taken in a process whose heap holds
// room freed by earlier commands, as a working session's does; the memory in a second import
// after that room went back to the system: `project_MB` is what the imported project holds once
// open, `import_peak_MB` the most the import held above the canvas it started from (the file's
// bytes and the nodes being built, then the project), whose goal is below 1.5 x project_MB.
void runImport(benchmark::State& state, const QString& file)
{
    benchsupport::StepCost cost;
    double projectMb = 0;
    double importPeakMb = 0;
    qsizetype topLevel = 0;
    double nodes = 0;
    // File > Import sets the canvas to draw the ring numbers before it reads the file.
    const auto emptyCanvas = [](std::optional<DragCanvas>& target) {
        target.emplace();
        target->resize(865, 585);
        target->Init();
        target->MouseIsUp = true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<DragCanvas> target;
        emptyCanvas(target);
        state.ResumeTiming();
        cost.begin();
        target->OpenXProjectFile(file);
        cost.end();
        state.PauseTiming();
        topLevel = target->mSavedPics->size();
        nodes = static_cast<double>(benchsupport::countNodes(*target->mSavedPics));
        target.reset();
        emptyCanvas(target);
        malloc_trim(0);
        const long before = statusKb("VmRSS:");
        // The nodes come from the pool, whose room freed by the first import is resident already.
        const auto pooledBefore = static_cast<double>(kit::pool::bytesInUse());
        resetPeak();
        target->OpenXProjectFile(file);
        const double pooledMb = (static_cast<double>(kit::pool::bytesInUse()) - pooledBefore) / (1024.0 * 1024.0);
        importPeakMb
            = std::max(importPeakMb, static_cast<double>(statusKb("VmHWM:") - before) / 1024.0 + pooledMb);
        projectMb = static_cast<double>(statusKb("VmRSS:") - before) / 1024.0 + pooledMb;
        target.reset();
        state.ResumeTiming();
    }
    cost.report(state);
    state.counters["file_MB"] = static_cast<double>(QFile(file).size()) / 1e6;
    state.counters["project_MB"] = projectMb;
    state.counters["import_peak_MB"] = importPeakMb;
    state.counters["top_level"] = static_cast<double>(topLevel);
    state.counters["nodes"] = nodes;
}

// The project's data file read back into a new project, as File > Import does it.
void BM_ImportDataFile(benchmark::State& state)
{
    runImport(state, dataFile(state.range(0)));
}
BENCHMARK(BM_ImportDataFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A data file of `rows` tasks all on the top level, read as File > Import reads it.
void BM_ImportDataFileOneLevel(benchmark::State& state)
{
    runImport(state, oneLevelFile(state.range(0)));
}
BENCHMARK(BM_ImportDataFileOneLevel)
    ->Arg(5000)->Arg(25000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The first drawing of a level of `rows` ring nodes read from a data file, which ends File > Import:
// no card of so crowded a level is kept, so each drawing makes what it shows afresh from the nodes.
// Argument `numbers` 1: the ring numbers drawn as well, as after File > Import, which sets the
// canvas to draw them.
void BM_FirstDrawingOfOneLevel(benchmark::State& state)
{
    DragCanvas canvas;
    canvas.resize(865, 585);
    canvas.Init();
    canvas.OpenXProjectFile(oneLevelFile(state.range(0)));
    canvas.MouseIsUp = state.range(1) != 0;
    benchsupport::StepCost cost;
    for (auto _ : state) {
        cost.begin();
        canvas.FullRedraw();
        cost.end();
    }
    cost.report(state);
}
BENCHMARK(BM_FirstDrawingOfOneLevel)
    ->ArgsProduct({ { 100000, 1000000 }, { 0, 1 } })
    ->ArgNames({ "rows", "numbers" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The import's reading alone: the file's bytes read and the new tree built, without the canvas
// that shows it (the rest of BM_ImportDataFile and BM_ImportDataFileOneLevel is the canvas's).
// Argument 0: the generated project's file; 1: the file of one level.
void BM_ReadDataFile(benchmark::State& state)
{
    const QString file = state.range(0) == 0 ? dataFile(state.range(1)) : oneLevelFile(state.range(1));
    benchsupport::StepCost cost;
    double nodes = 0;
    for (auto _ : state) {
        cost.begin();
        QByteArray bytes;
        kit::readFileBytes(file, bytes);
        exportfile::ProjectDataRead read = exportfile::ReadProjectData(bytes);
        cost.end();
        state.PauseTiming();
        nodes = static_cast<double>(benchsupport::countNodes(*read.top));
        read = {};
        state.ResumeTiming();
    }
    cost.report(state);
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_ReadDataFile)
    ->ArgsProduct({ { 0, 1 }, { 100000, 1000000 } })
    ->ArgNames({ "one_level", "rows" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
