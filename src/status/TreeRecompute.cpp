// The whole-tree recompute after opening a project and at the change of day: every ring node of the
// tree gets the leaf date rule, depth first, and a centre's code is only ever lowered to the worst
// code of its ring, copied then to the node that owns the level.
#include "model/DragCanvas.h"
#include "status/rules/DateRules.h"
#include "status/NodePictures.h"
#include "status/Selection.h"
#include "status/rules/StatusWords.h"

#include <algorithm>

namespace {

double nowSeconds()
{
    return kit::Date().TotalSeconds();
}

// The nodes of the level shown: only they have pictures to draw and places on the canvas to repaint.
class ShownNodes {
public:
    explicit ShownNodes(const DragCanvas& canvas)
    {
        for (const DragPicPtr& node : *canvas.mPics)
            nodes_.push_back(node.get());
        std::sort(nodes_.begin(), nodes_.end());
    }
    bool has(const DragPic* node) const { return std::binary_search(nodes_.begin(), nodes_.end(), node); }

private:
    std::vector<const DragPic*> nodes_;
};

void applyLeafRule(DragCanvas& canvas, const DragPicPtr& node, double now, bool shown)
{
    const auto word = status::leafDateWord(*node, now);
    if (!word) return;
    if (!shown) {
        node->status = *word;
        nodepic::restatusUnshown(*node);
        return;
    }
    status::SelectedFor sel(canvas, node);
    canvas.SetStatus(*word);
}

// One level of the walk: its nodes are visited in order, a sub-level completely before the node
// after its owner, and the worst code of its ring so far is carried along.
struct Visit {
    LevelPtr level;
    DragPicPtr owner;
    DragPicPtr centre;
    size_t next = 0;
    int worst = status::kGreen;
};

// The clock is read once for the whole walk, so every node is judged against the same day. The walk
// keeps its own stack of levels: a tree may be far deeper than the call stack.
void walk(DragCanvas& canvas, const LevelPtr& top, const DragPicPtr& topOwner, const DragPicPtr& project,
    double now)
{
    if (!top || top->empty()) return;
    const ShownNodes shown(canvas);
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
            if (r != project) applyLeafRule(canvas, r, now, shown.has(r.get()));
            if (r->hasSubLevel()) {
                r->mPics->front()->ParentNode = r;
                // The owner is counted into this level once its sub-level has been rolled up.
                const LevelPtr& sub = r->mPics;
                stack.push_back(Visit { sub, r, sub->front() });
                continue;
            }
            v.worst = std::min(v.worst, r->statuscode);
            if (r->statuscode == status::kRed) canvas.WarningFlag = true;
            ++v.next;
            continue;
        }
        // The level is done: its centre takes the worst code of its ring, and so does its owner.
        const Visit done = std::move(v);
        stack.pop_back();
        if (done.worst < done.centre->statuscode) {
            done.centre->statuscode = done.worst;
            done.centre->status = status::rollUpWord(done.worst);
            if (done.centre != project && done.owner) {
                status::takeCentre(*done.owner, *done.centre);
                if (shown.has(done.owner.get())) {
                    status::SelectedFor sel(canvas, done.owner);
                    canvas.TextPicRefresh();
                } else {
                    nodepic::restatusUnshown(*done.owner);
                }
            }
        }
        if (stack.empty()) break;
        Visit& up = stack.back();
        const DragPic& owner = *(*up.level)[up.next];
        up.worst = std::min(up.worst, owner.statuscode);
        if (owner.statuscode == status::kRed) canvas.WarningFlag = true;
        ++up.next;
    }
}

} // namespace

bool DragCanvas::UpdateNodeStatus(const DragPicPtr& node)
{
    if (node) applyLeafRule(*this, node, nowSeconds(), true);
    return false;
}

void DragCanvas::UpdateCluster(const LevelPtr& level, const DragPicPtr& owner)
{
    const DragPicPtr project = mSavedPics->empty() ? nullptr : mSavedPics->front();
    walk(*this, level, owner, project, nowSeconds());
}

void DragCanvas::UpdateTree()
{
    WarningFlag = false;
    if (!mSavedPics->empty()) UpdateCluster(mSavedPics, mSavedPics->front());
    ShowStatusFace();
}
