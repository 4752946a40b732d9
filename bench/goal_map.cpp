// The goal map on generated projects of 100,000 and 1,000,000 nodes (notes with line feeds): its
// opening as the G-map button opens it (the rows built, the grid laid out, the first page drawn and
// the window painted), and a step of the horizontal scroll bar to the right with its repaint. The counters give
// the median and worst step in CPU time and the peak memory; run one size a process
// (--benchmark_filter='/100000$' or '/1000000$').
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "model/DragCanvas.h"
#include "views/GmapWin.h"

#include "ListProject.h"
#include "StepCost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <memory>

namespace {

DragCanvas& generatedCanvas(long nodes)
{
    Window1& w = benchsupport::listWindow([&](DragCanvas& pad) { benchsupport::useGeneratedProject(pad, nodes); });
    return *w.Pad1;
}

std::unique_ptr<GmapWin> openMap(DragCanvas& pad)
{
    pad.GenGmap();
    auto map = std::make_unique<GmapWin>(&pad);
    map->show();
    map->Canvas1->repaint();
    return map;
}

void BM_OpenGoalMap(benchmark::State& state)
{
    DragCanvas& pad = generatedCanvas(state.range(0));
    benchsupport::StepCost cost;
    for (auto _ : state) {
        cost.begin();
        std::unique_ptr<GmapWin> map = openMap(pad);
        cost.end();
        state.PauseTiming();
        state.counters["leaves"] = pad.nleaves;
        map.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    cost.report(state);
}
BENCHMARK(BM_OpenGoalMap)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on the scroll bar's right arrow: on a map of thousands of pages it moves several pages,
// and the new page is drawn; each step repaints the canvas.
void BM_GoalMapScrollStep(benchmark::State& state)
{
    DragCanvas& pad = generatedCanvas(state.range(0));
    std::unique_ptr<GmapWin> map = openMap(pad);
    benchsupport::StepCost cost;
    for (auto _ : state) {
        cost.begin();
        QScrollBar& bar = *map->ScrollBar2;
        bar.setValue(bar.value() >= bar.maximum() ? 0 : bar.value() + bar.singleStep());
        map->Canvas1->repaint();
        cost.end();
    }
    cost.report(state);
    state.counters["pages"] = map->pagetotal;
}
BENCHMARK(BM_GoalMapScrollStep)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
