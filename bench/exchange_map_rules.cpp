// Mind maps of 100,000 nodes, on the rules alone: a map read into a new tree (fan-out 10, a note
// or an attribute on every third node, as mind-map programs save them), its goals worked out from
// their tasks, and the map written from the report rows of a generated project. The commands on a
// canvas: exchange_map.cpp.
#include "rules/GeneratedProject.h"
#include "exchange/rules/FreeMindMap.h"
#include "exchange/rules/OutlookRows.h"
#include "model/rules/CanvasModel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

void BM_ReadMap(benchmark::State& state)
{
    const QByteArray map = benchsupport::generatedMap(state.range(0));
    int nodes = 0;
    for (auto _ : state) {
        exchange::MapRead read = exchange::ReadFreeMindMap(map, 3e9);
        nodes = read.nodes;
        state.PauseTiming();
        read = exchange::MapRead(); // the tree's release is not the reader's time
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["MB"] = static_cast<double>(map.size()) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * map.size());
}
BENCHMARK(BM_ReadMap)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the import adds to the reading: every goal of the map worked out from its tasks.
void BM_RollUpReadMap(benchmark::State& state)
{
    const exchange::MapRead read = exchange::ReadFreeMindMap(benchsupport::generatedMap(state.range(0)), 3e9);
    for (auto _ : state)
        benchmark::DoNotOptimize(exchange::UpdateTreeOutlook(read.top));
    state.counters["nodes"] = read.nodes;
}
BENCHMARK(BM_RollUpReadMap)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteMap(benchmark::State& state)
{
    // The report rows measure notes in the report's font, which needs a GUI application.
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "exchange_map_rules";
        static char* argv[] = { name, nullptr };
        static QGuiApplication app(argc, argv);
    }
    CanvasModel model;
    model.mSavedPics = benchsupport::generateProject(state.range(0));
    model.mPics = model.mSavedPics;
    model.FillReportS();
    qsizetype size = 0;
    for (auto _ : state) {
        std::uint32_t next = 0;
        const QStringList lines = exchange::FreeMindMapLines(exchange::MapExportInput {
            model.RepLine, static_cast<int>(model.mSavedPics->size()), 1242813600000, [] { return 0; },
            [&next] { return next += 7; } });
        const QByteArray bytes = exchange::MapFileBytes(lines);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["rows"] = static_cast<double>(model.RepLine.size());
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_WriteMap)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
