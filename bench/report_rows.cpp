// The status report over a large tree: the report rows (with notes to measure) and the progress
// series of a wide top level.
#include "model/DragCanvas.h"
#include "support/ReportTree.h"

#include <benchmark/benchmark.h>

namespace {

// `count` nodes below the project node, `width` to a level; the top level is shown.
struct Tree {
    DragCanvas c;
    Tree(int count, int width)
    {
        c.resize(865, 585);
        c.Init();
        benchtree::grow(c.mSavedPics, count, width, benchtree::task);
    }
};

void BM_ReportRows(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) {
        tree.c.FillReportS();
        benchmark::DoNotOptimize(tree.c.RepLine.size());
    }
    state.counters["rows"] = static_cast<double>(tree.c.RepLine.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportRows)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ProgressSeriesOfAWideTopLevel(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tree.c.FillReport();
        tree.c.FillProgress();
        benchmark::DoNotOptimize(tree.c.vdate.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProgressSeriesOfAWideTopLevel)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
