// The Gantt view's hot paths on a project of 10,000 tasks: filling the list, scrolling a page with
// its bars and repainting it, and stepping the month (the header and the visible bars repainted).
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/ListBox.h"
#include "model/DragCanvas.h"
#include "tasklists/TreeRows.h"

#include "ListProject.h"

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

} // namespace
