// The Gantt view's hot paths on a project of 10,000 tasks: filling the list, scrolling a page with
// its bars and repainting it, and stepping the month (the header and the visible bars repainted);
// and on the nodes of generated projects of 100,000 and 1,000,000 nodes (notes with line feeds) put
// on one level, entering the view from the map, filling the list and a page scroll. The counters
// give the median and worst step in CPU time and the peak memory; run one size a process
// (--benchmark_filter='/100000$' or '/1000000$').
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/ListBox.h"
#include "model/DragCanvas.h"
#include "tasklists/TreeRows.h"

#include "ListProject.h"
#include "StepCost.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using benchsupport::listTask;
using benchsupport::listWindow;
using benchsupport::subLevelCentre;

void enterGantt(Window1& w)
{
    w.show();
    w.ModeSwitch(2);
    QApplication::processEvents();
}

// 100 goals of 99 tasks each, every goal opened: 10,000 rows.
Window1& expandedPlan()
{
    Window1& w = listWindow([](DragCanvas& pad) {
        int serial = 0;
        for (int g = 0; g < 100; ++g) {
            DragPicPtr goal = listTask(++serial, pad.mSavedPics->at(0));
            pad.mSavedPics->push_back(goal);
            const DragPicPtr centre = subLevelCentre(goal);
            for (int i = 0; i < 99; ++i)
                goal->mPics->push_back(listTask(++serial, centre));
        }
    });
    enterGantt(w);
    for (int r = w.LB2->ListCount() - 1; r >= 0; --r)
        w.LB2_CellClick(r, tasklists::GanttExpanderColumn, 5, 5);
    QApplication::processEvents();
    return w;
}

// 10,000 tasks on the top level, all listed at once.
void BM_GanttFillTenThousandRows(benchmark::State& state)
{
    Window1& w = listWindow([](DragCanvas& pad) { benchsupport::addTopTasks(pad, 10000); });
    enterGantt(w);
    for (auto _ : state) {
        state.PauseTiming();
        w.LBreset2();
        state.ResumeTiming();
        w.LBinit2();
    }
    state.counters["rows"] = w.LB2->ListCount();
}
BENCHMARK(BM_GanttFillTenThousandRows)->Unit(benchmark::kMillisecond);

// A page down and its repaint, bars included, in the list of 10,000 expanded rows.
void BM_GanttScrollPageAndRepaint(benchmark::State& state)
{
    Window1& w = expandedPlan();
    benchsupport::scrollPagesAndRepaint(state, *w.LB2);
}
BENCHMARK(BM_GanttScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

// The forward arrow of the header: the month moves, the header and the visible bars repaint.
void BM_GanttMonthStep(benchmark::State& state)
{
    Window1& w = expandedPlan();
    kit::ListBox& list = *w.LB2;
    list.SetScrollPosition(5000);
    const int forward = w.LBhd2->Width() - 92 - 5;
    for (auto _ : state) {
        w.LBhd2_MouseDown(forward, 5);
        w.LBhd2->repaint();
        list.viewport()->repaint();
    }
    state.counters["rows"] = list.ListCount();
    w.GCreset();
}
BENCHMARK(BM_GanttMonthStep)->Unit(benchmark::kMillisecond);

Window1& oneLevel(long count)
{
    return listWindow([&](DragCanvas& pad) { benchsupport::addGeneratedTopTasks(pad, count); });
}

void leaveGantt(Window1& w)
{
    w.LBreset2();
    // As the map view's button leaves it: the list and its header hidden, shown again on entry.
    w.LB2->hide();
    w.LBhd2->hide();
    w.viewmode = 0;
    benchsupport::navHomeQuietly(*w.Pad1);
    w.Pad1->Highlit = nullptr;
}

// From the map view into the Gantt view, the list filled and the first page shown with its bars.
void BM_GanttEnterOneLevel(benchmark::State& state)
{
    Window1& w = oneLevel(state.range(0));
    w.show();
    benchsupport::StepCost cost;
    for (auto _ : state) {
        cost.begin();
        w.ModeSwitch(2);
        QApplication::processEvents();
        cost.end();
        state.PauseTiming();
        state.counters["rows"] = w.LB2->ListCount();
        leaveGantt(w);
        state.ResumeTiming();
    }
    cost.report(state);
}
BENCHMARK(BM_GanttEnterOneLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list filled again in the Gantt view.
void BM_GanttFillOneLevel(benchmark::State& state)
{
    Window1& w = oneLevel(state.range(0));
    enterGantt(w);
    benchsupport::StepCost cost;
    for (auto _ : state) {
        state.PauseTiming();
        w.LBreset2();
        state.ResumeTiming();
        cost.begin();
        w.LBinit2();
        cost.end();
    }
    cost.report(state);
    state.counters["rows"] = w.LB2->ListCount();
    leaveGantt(w);
}
BENCHMARK(BM_GanttFillOneLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A page down and its repaint, bars included.
void BM_GanttScrollPageOneLevel(benchmark::State& state)
{
    Window1& w = oneLevel(state.range(0));
    enterGantt(w);
    benchsupport::scrollPagesAndRepaint(state, *w.LB2);
    leaveGantt(w);
}
BENCHMARK(BM_GanttScrollPageOneLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
