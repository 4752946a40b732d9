// The tree view's hot paths on a project of 10,000 tasks: filling the list, scrolling a page and
// repainting it, opening a row of 5,000 children, and ticking Done deep in the tree (with the
// roll-up and the parent rows).
#include "app/Window1.h"
#include "kit/ListBox.h"
#include "model/DragCanvas.h"
#include "tasklists/TreeRows.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

DragPicPtr task(int serial, const DragPicPtr& centre)
{
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task number %1 of the plan").arg(serial);
    n->status = QStringLiteral("grey");
    n->statuscode = 4;
    n->BelongToCluster = true;
    n->cposition = serial;
    n->PDone = serial % 100;
    n->dateS = kit::Date::make(2024, 1 + serial % 12, 1 + serial % 28);
    n->dateD = kit::Date::make(2025, 1 + serial % 12, 1 + serial % 28);
    n->CentralNode = centre;
    return n;
}

DragPicPtr centreOf(const DragPicPtr& owner)
{
    if (owner->mPics->empty()) {
        auto centre = std::make_shared<DragPic>();
        centre->Text = owner->Text;
        centre->ParentNode = owner;
        owner->mPics->push_back(centre);
        owner->HasLink = true;
    }
    return owner->mPics->at(0);
}

// The main window with a project made by `grow` on the top level (the previous one dropped).
Window1& window(const std::function<void(DragCanvas&)>& grow)
{
    Window1& w = Window1::instance();
    w.resize(885, 700);
    DragCanvas& pad = *w.Pad1;
    w.LBreset();
    w.viewmode = 0;
    pad.Highlit = nullptr;
    pad.NavHome();
    pad.mSavedPics->resize(1);
    pad.mPics = pad.mSavedPics;
    grow(pad);
    return w;
}

void enterTree(Window1& w)
{
    w.ModeSwitch(1);
    QApplication::processEvents();
}

void leaveTree(Window1& w)
{
    w.LBreset();
    w.viewmode = 0;
    w.Pad1->NavHome();
    w.Pad1->Highlit = nullptr;
}

// 10,000 tasks on the top level, all listed at once.
void BM_FillTenThousandRows(benchmark::State& state)
{
    Window1& w = window([](DragCanvas& pad) {
        for (int i = 1; i <= 10000; ++i)
            pad.mSavedPics->push_back(task(i, pad.mSavedPics->at(0)));
    });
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

// A page down and its repaint, in the list of 10,000 rows.
void BM_ScrollPageAndRepaint(benchmark::State& state)
{
    Window1& w = window([](DragCanvas& pad) {
        for (int i = 1; i <= 10000; ++i)
            pad.mSavedPics->push_back(task(i, pad.mSavedPics->at(0)));
    });
    w.show();
    enterTree(w);
    kit::ListBox& list = *w.LB1;
    list.SetListIndex(3);
    const int page = list.viewport()->height() / kit::ListBox::kRowHeight;
    int top = 0;
    for (auto _ : state) {
        top = (top + page) % (list.ListCount() - page);
        list.SetScrollPosition(top);
        list.viewport()->repaint();
    }
    state.counters["rows_per_page"] = page;
}
BENCHMARK(BM_ScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

// Two top-level goals of 5,000 tasks each; the first is opened and closed with the expander.
void BM_ExpandFiveThousandChildren(benchmark::State& state)
{
    Window1& w = window([](DragCanvas& pad) {
        int serial = 0;
        for (int g = 0; g < 2; ++g) {
            DragPicPtr goal = task(++serial, pad.mSavedPics->at(0));
            pad.mSavedPics->push_back(goal);
            const DragPicPtr centre = centreOf(goal);
            for (int i = 0; i < 5000; ++i)
                goal->mPics->push_back(task(++serial, centre));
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
    Window1& w = window([&](DragCanvas& pad) {
        int serial = 0;
        // 10 + 100 + 1000 goals, and 8,890 tasks below the last level of goals.
        std::function<void(const DragPicPtr&, int)> grow = [&](const DragPicPtr& owner, int depth) {
            const DragPicPtr centre = centreOf(owner);
            const int children = depth < 3 ? 10 : 9;
            for (int i = 0; i < children && serial < 10000; ++i) {
                DragPicPtr n = task(++serial, centre);
                owner->mPics->push_back(n);
                if (depth < 3)
                    grow(n, depth + 1);
                else if (!leaf)
                    leaf = n;
            }
        };
        for (int i = 0; i < 10; ++i) {
            DragPicPtr goal = task(++serial, pad.mSavedPics->at(0));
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

} // namespace
