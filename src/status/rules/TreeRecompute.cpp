// The whole-tree recompute after opening a project and at the change of day: every ring node of the
// tree gets the leaf date rule, depth first, and a centre's code is only ever lowered to the worst
// code of its ring, copied then to the node that owns the level.
#include "status/rules/StatusEngine.h"

#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

#include <algorithm>
#include <vector>

namespace status {

using Why = ChangeSink::Why;

namespace {

// One level of the walk: its nodes are visited in order, a sub-level completely before the node
// after its owner, and the worst code of its ring so far is carried along.
struct Visit {
    LevelPtr level;
    DragPicPtr owner;
    DragPicPtr centre;
    size_t next = 0;
    int worst = kGreen;
};

} // namespace

// The clock is read once for the whole walk, so every node is judged against the same day. The walk
// keeps its own stack of levels: a tree may be far deeper than the call stack.
void recomputeLevel(
    CanvasModel& model, const LevelPtr& top, const DragPicPtr& topOwner, double now, ChangeSink& sink)
{
    if (!top || top->empty()) return;
    const DragPicPtr project = model.mSavedPics->empty() ? nullptr : model.mSavedPics->front();
    std::vector<Visit> stack;
    stack.push_back(Visit { top, topOwner, top->front() });
    while (!stack.empty()) {
        Visit& v = stack.back();
        if (v.next < v.level->size()) {
            const size_t i = v.next;
            const DragPicPtr& r = (*v.level)[i];
            if (!r->BelongToCluster) {
                ++v.next;
                continue;
            }
            if (i > 0) r->CentralNode = v.centre;
            if (r != project) applyLeafRule(model, r, now, sink);
            if (r->hasSubLevel()) {
                r->mPics->front()->ParentNode = r;
                // The owner is counted into this level once its sub-level has been rolled up.
                const LevelPtr& sub = r->mPics;
                stack.push_back(Visit { sub, r, sub->front() });
                continue;
            }
            v.worst = std::min(v.worst, r->statuscode);
            if (r->statuscode == kRed) model.WarningFlag = true;
            ++v.next;
            continue;
        }
        // The level is done: its centre takes the worst code of its ring, and so does its owner.
        const Visit done = std::move(v);
        stack.pop_back();
        if (done.worst < done.centre->statuscode) {
            done.centre->statuscode = done.worst;
            done.centre->status = rollUpWord(done.worst);
            if (done.centre != project && done.owner) {
                takeCentre(*done.owner, *done.centre);
                takeWordCode(model, *done.owner);
                sink.nodeChanged(done.owner, Why::Values);
            }
        }
        if (stack.empty()) break;
        Visit& up = stack.back();
        const DragPic& owner = *(*up.level)[up.next];
        up.worst = std::min(up.worst, owner.statuscode);
        if (owner.statuscode == kRed) model.WarningFlag = true;
        ++up.next;
    }
}

void recomputeTree(CanvasModel& model, double now, ChangeSink& sink)
{
    model.WarningFlag = false;
    if (!model.mSavedPics->empty())
        recomputeLevel(model, model.mSavedPics, model.mSavedPics->front(), now, sink);
    sink.warningChanged(model.WarningFlag);
}

} // namespace status
