// The status engine over large trees: the whole-tree recompute (at the change of day with the top
// level shown, and after opening with drawing off) and a roll-up from the deepest level.
#include "kit/rules/Date.h"
#include "model/DragCanvas.h"
#include "status/StatusPicture.h"
#include "support/CanvasSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <deque>

namespace {

const char* const kWords[] = { "grey", "blue", "yellow", "red", "green" };

// A task with a mix of dates around today, progress, done tasks, loose nodes and links.
DragPicPtr task(int serial, const DragPicPtr& centre)
{
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task %1").arg(serial);
    n->status = QString::fromLatin1(kWords[serial % 5]);
    n->statuscode = 1 + serial % 5;
    const double today = kit::Date().TotalSeconds();
    const double day = 86400;
    if (serial % 3 != 0) n->dateD = kit::Date::make(today + (serial % 41 - 10) * day);
    if (serial % 4 != 0) n->dateS = kit::Date::make(today - (serial % 23) * day);
    n->PDone = serial % 101;
    n->Done = serial % 17 == 0;
    n->BelongToCluster = serial % 29 != 0;
    n->isLink = serial % 31 == 0;
    if (n->BelongToCluster) n->CentralNode = centre;
    n->x = 100 + serial % 400;
    n->y = 100 + serial % 300;
    return n;
}

// A canvas whose tree holds `count` nodes below the project node, ten to a level, the levels filled
// one depth after the other. The nodes are made in the order a project file lists them (each
// node followed by its sub-level), as the reader makes them; the top level is shown.
struct Tree {
    DragCanvas c;
    DragPicPtr deepest; // a node on the deepest level
    explicit Tree(int count)
    {
        qmtest::setUpLikeMainWindow(c, 865, 585);
        c.AdviceM = true;
        // The shape first: the serials of each level's nodes, level by level (0 is the top).
        std::vector<std::vector<int>> children(1);
        std::deque<int> owners { 0 };
        int serial = 0;
        while (serial < count && !owners.empty()) {
            const int owner = owners.front();
            owners.pop_front();
            for (int i = 0; i < 10 && serial < count; ++i) {
                children[static_cast<size_t>(owner)].push_back(++serial);
                children.emplace_back();
                if (serial % 29 != 0 && serial % 31 != 0) owners.push_back(serial);
            }
        }
        make(c.mSavedPics, children, 0);
        c.RedrawCluster();
        c.FullRedraw();
    }

    void make(const LevelPtr& level, const std::vector<std::vector<int>>& children, int owner)
    {
        const DragPicPtr centre = level->front();
        for (const int serial : children[static_cast<size_t>(owner)]) {
            DragPicPtr n = task(serial, centre);
            level->push_back(n);
            deepest = n;
            if (children[static_cast<size_t>(serial)].empty()) continue;
            qmtest::subLevel(n);
            make(n->mPics, children, serial);
        }
    }

    // Shows the level of the deepest node, with the level stack that leads there.
    void showDeepest()
    {
        std::vector<DragPicPtr> path;
        for (DragPicPtr centre = deepest->centralNode(); centre && centre->parentNode();
             centre = centre->parentNode()->centralNode())
            path.insert(path.begin(), centre->parentNode());
        for (const DragPicPtr& owner : path) {
            c.TaskList.push_back(Task { c.mPics, owner });
            c.mPics = owner->mPics;
        }
        c.RedrawCluster();
        c.FullRedraw();
    }
};

void BM_UpdateTreeAtTheChangeOfDay(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    for (auto _ : state)
        tree.c.UpdateTree();
    state.counters["nodes"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateTreeAtTheChangeOfDay)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UpdateTreeAfterOpening(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    tree.c.NoDraw = true;
    for (auto _ : state)
        tree.c.UpdateTree();
    state.counters["nodes"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateTreeAfterOpening)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RollUpFromTheDeepestLevel(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    tree.showDeepest();
    state.counters["levels"] = static_cast<double>(tree.c.TaskList.size() + 1);
    for (auto _ : state)
        tree.c.UpdateUpLinks();
    state.counters["nodes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RollUpFromTheDeepestLevel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
