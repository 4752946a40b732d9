// Switching the main window's views on a wide level: 10,000 tasks on the top level, the window shown
// on the map, then map -> tree list -> Gantt list -> map, each switch timed with the paint it
// queues. `step` says which switch the figure is (0 map to tree, 1 tree to Gantt, 2 Gantt to map);
// median_ms and max_ms are the switch's CPU time, `peak_MB` the process's peak resident memory
// during that switch. Run with --benchmark_repetitions=5 for the spread.
#include "app/Window1.h"
#include "model/DragCanvas.h"

#include "ListProject.h"
#include "StepCost.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>

namespace {

using benchsupport::resetPeak;
using benchsupport::statusKb;

void switchTo(Window1& w, int mode)
{
    w.ModeSwitch(mode);
    QApplication::processEvents();
}

void BM_SwitchViewsOnWideLevel(benchmark::State& state)
{
    const int step = static_cast<int>(state.range(0));
    const int modes[] = { 1, 2, 0 }; // the view each step switches to
    Window1& w = benchsupport::listWindow([](DragCanvas& pad) { benchsupport::addTopTasks(pad, 10000); });
    w.show();
    w.Pad1->FullRedraw();
    QApplication::processEvents();
    double peak = 0;
    benchsupport::StepCost cost;
    for (auto _ : state) {
        state.PauseTiming();
        for (int s = 0; s < step; ++s)
            switchTo(w, modes[s]);
        resetPeak();
        state.ResumeTiming();
        cost.begin();
        switchTo(w, modes[step]);
        cost.end();
        state.PauseTiming();
        peak = std::max(peak, static_cast<double>(statusKb("VmHWM:")) / 1024.0);
        for (int s = step + 1; s < 3; ++s)
            switchTo(w, modes[s]);
        state.ResumeTiming();
    }
    cost.report(state);
    state.counters["peak_MB"] = peak;
    state.counters["nodes"] = static_cast<double>(w.Pad1->mPics->size());
}
BENCHMARK(BM_SwitchViewsOnWideLevel)
    ->ArgName("step")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
