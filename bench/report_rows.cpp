// The status report over a large tree: the report rows (with notes to measure) and the progress
// series of a wide top level.
#include "kit/Date.h"
#include "model/DragCanvas.h"
#include "support/Trees.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

// A task with a mix of dates, progress, notes, loose nodes and links.
DragPicPtr task(int serial, const DragPicPtr& centre)
{
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task %1").arg(serial);
    n->statuscode = 1 + serial % 5;
    const double today = kit::Date().TotalSeconds();
    const double day = 86400;
    if (serial % 3 != 0) n->dateD = kit::Date::make(today + (serial % 41 - 10) * day);
    if (serial % 4 != 0) n->dateS = kit::Date::make(today - (serial % 23) * day);
    if (serial % 5 == 0) n->dateF = kit::Date::make(today - (serial % 7) * day);
    n->PDone = serial % 101;
    if (serial % 7 == 0)
        n->Notes = QStringLiteral("Call the supplier about the order.\rThen check the delivery date.");
    n->BelongToCluster = serial % 29 != 0;
    n->isLink = serial % 31 == 0;
    n->Fernlock = serial % 13 == 0;
    if (n->BelongToCluster) n->CentralNode = centre;
    return n;
}

// `count` nodes below the project node, `width` to a level, the levels filled one depth after the
// other; the top level is shown.
struct Tree {
    DragCanvas c;
    Tree(int count, int width)
    {
        c.resize(865, 585);
        c.Init();
        std::vector<std::vector<int>> children(1);
        std::deque<int> owners { 0 };
        int serial = 0;
        while (serial < count && !owners.empty()) {
            const int owner = owners.front();
            owners.pop_front();
            for (int i = 0; i < width && serial < count; ++i) {
                children[static_cast<size_t>(owner)].push_back(++serial);
                children.emplace_back();
                if (serial % 29 != 0 && serial % 31 != 0) owners.push_back(serial);
            }
        }
        make(c.mSavedPics, children, 0);
    }

    void make(const LevelPtr& level, const std::vector<std::vector<int>>& children, int owner)
    {
        const DragPicPtr centre = level->front();
        for (const int serial : children[static_cast<size_t>(owner)]) {
            DragPicPtr n = task(serial, centre);
            level->push_back(n);
            if (children[static_cast<size_t>(serial)].empty()) continue;
            qmtest::addLevelCentre(n);
            make(n->mPics, children, serial);
        }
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
