// The tree view's hot paths on a project of 10,000 tasks: filling the list, scrolling a page and
// repainting it, opening a row of 5,000 children, and ticking Done deep in the tree (with the
// roll-up and the parent rows); and entering the tree view from the map with 100,000 tasks on one
// level, each row with its dates. On generated projects of 100,000 and 1,000,000 nodes (notes with
// line feeds): entering the tree view with every node on one level, and with the tree as generated
// and the canvas on a deep level; a page scroll of the one-level list. The counters give the
// median and worst step in CPU time and the peak memory; run one size a process
// (--benchmark_filter='/100000$' or '/1000000$'), as a larger project's memory stays with it.
#include "app/Window1.h"
#include "kit/ListBox.h"
#include "model/DragCanvas.h"
#include "tasklists/TreeRows.h"

#include "ListProject.h"
#include "StepCost.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

namespace {

using benchsupport::listTask;
using benchsupport::listWindow;
using benchsupport::subLevelCentre;

void enterTree(Window1& w)
{
    w.ModeSwitch(1);
    QApplication::processEvents();
}

void leaveTree(Window1& w)
{
    w.LBreset();
    // As the map view's button leaves it: the list and its header hidden, shown again on entry.
    w.LB1->hide();
    w.LBhd->hide();
    w.viewmode = 0;
    benchsupport::navHomeQuietly(*w.Pad1);
    w.Pad1->Highlit = nullptr;
}

// 10,000 tasks on the top level, all listed at once.
void BM_FillTenThousandRows(benchmark::State& state)
{
    Window1& w = listWindow([](DragCanvas& pad) { benchsupport::addTopTasks(pad, 10000); });
    enterTree(w);
    for (auto _ : state) {
        state.PauseTiming();
        w.LBreset();
        state.ResumeTiming();
        w.LBinit();
    }
    state.counters["rows"] = w.LB1->ListCount();
}
BENCHMARK(BM_FillTenThousandRows)->Unit(benchmark::kMillisecond);

// From the map view into the tree view, 100,000 rows filled and the first page shown.
void BM_EnterTreeOfHundredThousand(benchmark::State& state)
{
    Window1& w = listWindow([](DragCanvas& pad) { benchsupport::addTopTasks(pad, 100000); });
    w.show();
    for (auto _ : state) {
        enterTree(w);
        state.PauseTiming();
        state.counters["rows"] = w.LB1->ListCount();
        leaveTree(w);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterTreeOfHundredThousand)->Unit(benchmark::kMillisecond);

// A page down and its repaint, in the list of 10,000 rows.
void BM_ScrollPageAndRepaint(benchmark::State& state)
{
    Window1& w = listWindow([](DragCanvas& pad) { benchsupport::addTopTasks(pad, 10000); });
    w.show();
    enterTree(w);
    benchsupport::scrollPagesAndRepaint(state, *w.LB1);
}
BENCHMARK(BM_ScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

// Two top-level goals of 5,000 tasks each; the first is opened and closed with the expander.
void BM_ExpandFiveThousandChildren(benchmark::State& state)
{
    Window1& w = listWindow([](DragCanvas& pad) {
        int serial = 0;
        for (int g = 0; g < 2; ++g) {
            DragPicPtr goal = listTask(++serial, pad.mSavedPics->at(0));
            pad.mSavedPics->push_back(goal);
            const DragPicPtr centre = subLevelCentre(goal);
            for (int i = 0; i < 5000; ++i)
                goal->mPics->push_back(listTask(++serial, centre));
        }
    });
    enterTree(w);
    for (auto _ : state) {
        w.LB1_CellClick(0, tasklists::ExpanderColumn, 5, 5);
        state.PauseTiming();
        w.LB1_CellClick(0, tasklists::ExpanderColumn, 5, 5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandFiveThousandChildren)->Unit(benchmark::kMillisecond);

// 10,000 tasks, ten levels deep: ten goals of ten goals ... ; the deepest first task is ticked
// Done and unticked again, each rolled up to the project and shown in its parent rows.
void BM_TickDoneDeep(benchmark::State& state)
{
    DragPicPtr leaf;
    Window1& w = listWindow([&](DragCanvas& pad) {
        int serial = 0;
        // 10 + 100 + 1000 goals, and 8,890 tasks below the last level of goals.
        std::function<void(const DragPicPtr&, int)> grow = [&](const DragPicPtr& owner, int depth) {
            const DragPicPtr centre = subLevelCentre(owner);
            const int children = depth < 3 ? 10 : 9;
            for (int i = 0; i < children && serial < 10000; ++i) {
                DragPicPtr n = listTask(++serial, centre);
                owner->mPics->push_back(n);
                if (depth < 3)
                    grow(n, depth + 1);
                else if (!leaf)
                    leaf = n;
            }
        };
        for (int i = 0; i < 10; ++i) {
            DragPicPtr goal = listTask(++serial, pad.mSavedPics->at(0));
            pad.mSavedPics->push_back(goal);
            grow(goal, 1);
        }
        // The canvas shows the leaf's level, so the list opens down to it.
        pad.NavHome();
        DragPicPtr p = leaf;
        std::vector<DragPicPtr> path;
        while (p) {
            path.push_back(p);
            const DragPicPtr c = p->centralNode();
            p = c ? c->parentNode() : nullptr;
        }
        for (size_t i = path.size(); i-- > 1;) {
            pad.Highlit = path[i];
            pad.NavDownTmode();
        }
        pad.Highlit = leaf;
    });
    enterTree(w);
    int row = -1;
    for (int r = 0; r < w.LB1->ListCount(); ++r)
        if (tasklists::rowNode(*w.LB1, r) == leaf) row = r;
    for (auto _ : state) {
        w.LB1_CellClick(row, tasklists::DoneColumn, 5, 5);
        state.PauseTiming();
        w.LB1_CellClick(row, tasklists::DoneColumn, 5, 5);
        state.ResumeTiming();
    }
    state.counters["row"] = row;
    leaveTree(w);
}
BENCHMARK(BM_TickDoneDeep)->Unit(benchmark::kMillisecond);

// Each iteration enters the tree view from the map and leaves it again, untimed; `before` (when
// given, untimed too) sets the canvas up for the entry. The counters give each entry's cost, and
// `first_ms` the first entry's, which also makes the list's memory.
void timeTreeEntries(benchmark::State& state, Window1& w, const std::function<void()>& before)
{
    benchsupport::StepCost cost;
    double first = -1;
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        cost.begin();
        const double start = benchsupport::threadCpuMs();
        enterTree(w);
        if (first < 0) first = benchsupport::threadCpuMs() - start;
        cost.end();
        state.PauseTiming();
        state.counters["rows"] = w.LB1->ListCount();
        leaveTree(w);
        state.ResumeTiming();
    }
    cost.report(state);
    state.counters["first_ms"] = first;
}

// From the map view into the tree view, a generated project's nodes all on the top level.
void BM_EnterTreeOneLevel(benchmark::State& state)
{
    Window1& w = listWindow([&](DragCanvas& pad) { benchsupport::addGeneratedTopTasks(pad, state.range(0)); });
    w.show();
    timeTreeEntries(state, w, nullptr);
}
BENCHMARK(BM_EnterTreeOneLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the map view into the tree view of a generated project, the canvas on the level of the
// last node of the tree: the top level and every level on the way down are listed.
void BM_EnterGeneratedTree(benchmark::State& state)
{
    Window1& w = listWindow([&](DragCanvas& pad) { benchsupport::useGeneratedProject(pad, state.range(0)); });
    w.show();
    std::vector<DragPicPtr> path;
    for (DragPicPtr n = w.Pad1->mSavedPics->back(); n;) {
        path.push_back(n);
        n = n->hasSubLevel() ? n->mPics->back() : nullptr;
    }
    timeTreeEntries(state, w, [&] {
        std::vector<DragPicPtr> down(path.rbegin(), path.rend());
        tasklists::takeCanvasAlong(w, down);
    });
}
BENCHMARK(BM_EnterGeneratedTree)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A page down and its repaint in the tree view of a generated project's nodes on one level.
void BM_ScrollPageOneLevel(benchmark::State& state)
{
    Window1& w = listWindow([&](DragCanvas& pad) { benchsupport::addGeneratedTopTasks(pad, state.range(0)); });
    w.show();
    enterTree(w);
    benchsupport::scrollPagesAndRepaint(state, *w.LB1);
    leaveTree(w);
}
BENCHMARK(BM_ScrollPageOneLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
