/*
 * Builds the task lists' benchmark projects on the main window's canvas and times page scrolls of
 * a list. listWindow empties the window's lists and the canvas's top level without drawing, then
 * hands the canvas to a grow callback such as addTopTasks, addGeneratedTopTasks or
 * useGeneratedProject. listTask and subLevelCentre make the nodes that those callbacks place.
 */
#include "ListProject.h"

#include "StepCost.h"
#include "rules/GeneratedProject.h"

#include "app/Window1.h"
#include "kit/rules/Date.h"
#include "kit/ListBox.h"
#include "model/DragCanvas.h"
#include "model/DrawingSuspended.h"

namespace benchsupport {

DragPicPtr listTask(int serial, const DragPicPtr& centre)
{
    const kit::Date today;
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task number %1 of the plan").arg(serial);
    n->status = QStringLiteral("grey");
    n->statuscode = 1 + serial % 5;
    n->BelongToCluster = true;
    n->cposition = serial;
    n->PDone = serial % 100;
    // Serial 7 starts on day 8 and is due on day 12, one month after today's month, since 7 % 3 is
    // 1.
    n->dateS = kit::Date::make(today.Year(), today.Month(), 1 + serial % 20);
    n->dateD = kit::Date::make(today.Year(), today.Month() + serial % 3, 5 + serial % 20);
    n->CentralNode = centre;
    return n;
}

DragPicPtr subLevelCentre(const DragPicPtr& owner)
{
    // The centre is made only once, as element 0 of the sub-level, and is returned on every later
    // call.
    if (owner->mPics->empty()) {
        auto centre = std::make_shared<DragPic>();
        centre->Text = owner->Text;
        centre->ParentNode = owner;
        owner->mPics->push_back(centre);
        owner->HasLink = true;
    }
    return owner->mPics->at(0);
}

Window1& listWindow(const std::function<void(DragCanvas&)>& grow)
{
    Window1& w = Window1::instance();
    w.resize(885, 700);
    DragCanvas& pad = *w.Pad1;
    w.LBreset();
    w.LBreset2();
    w.viewmode = 0;
    pad.Highlit = nullptr;
    navHomeQuietly(pad);
    // NavHome runs first so the canvas is on the top level before everything but its project node
    // is cut away.
    pad.mSavedPics->resize(1);
    pad.mPics = pad.mSavedPics;
    grow(pad);
    return w;
}

void navHomeQuietly(DragCanvas& pad)
{
    const DrawingSuspended quiet(pad, DrawingSuspended::Level | DrawingSuspended::Pictures);
    pad.NavHome();
}

void addTopTasks(DragCanvas& pad, int count)
{
    for (int i = 1; i <= count; ++i)
        pad.mSavedPics->push_back(listTask(i, pad.mSavedPics->at(0)));
}

void addGeneratedTopTasks(DragCanvas& pad, long count)
{
    // Breadth first, so the first `count` nodes make a mix of every depth's kind of node.
    const LevelPtr tree = generateProject(count + count / 10 + 11);
    const DragPicPtr centre = pad.mSavedPics->at(0);
    std::vector<LevelPtr> levels { tree };
    std::vector<DragPicPtr> taken;
    taken.reserve(static_cast<size_t>(count));
    for (size_t l = 0; l < levels.size() && static_cast<long>(taken.size()) < count; ++l) {
        const CanvasLevel& level = *levels[l];
        for (size_t i = 1; i < level.size() && static_cast<long>(taken.size()) < count; ++i) {
            taken.push_back(level[i]);
            if (level[i]->hasSubLevel()) levels.push_back(level[i]->mPics);
        }
    }
    levels.clear();
    int position = 0;
    for (const DragPicPtr& n : taken) {
        // Each taken node loses its sub-level and becomes a leaf on the top level, numbered from
        // 1.
        n->mPics = LevelPtr();
        n->HasLink = false;
        n->CentralNode = centre;
        n->cposition = ++position;
    }
    pad.mSavedPics->insert(pad.mSavedPics->end(), taken.begin(), taken.end());
}

void useGeneratedProject(DragCanvas& pad, long nodes)
{
    const LevelPtr top = generateProject(nodes);
    pad.mSavedPics->assign(top->begin(), top->end());
    pad.mPics = pad.mSavedPics;
}

void scrollPagesAndRepaint(benchmark::State& state, kit::ListBox& list)
{
    list.SetListIndex(3);
    const int page = list.viewport()->height() / kit::ListBox::kRowHeight;
    int top = 0;
    StepCost cost;
    for (auto _ : state) {
        cost.begin();
        // The list needs more rows than a page. With 1000 rows and 25 to a page, the top runs 25,
        // 50, … 950 and then wraps to 0.
        top = (top + page) % (list.ListCount() - page);
        list.SetScrollPosition(top);
        list.viewport()->repaint();
        cost.end();
    }
    cost.report(state);
    state.counters["rows"] = list.ListCount();
    state.counters["rows_per_page"] = page;
}

} // namespace benchsupport
