// The whole-tree recompute after opening a project and at the change of day: every ring node of the
// tree gets the leaf date rule, depth first, and a centre's code is only ever lowered to the worst
// code of its ring, copied then to the node that owns the level.
#include "model/DragCanvas.h"
#include "status/DateRules.h"
#include "status/Selection.h"
#include "status/StatusWords.h"

#include <algorithm>

namespace {

double nowSeconds()
{
    return kit::Date().TotalSeconds();
}

void applyLeafRule(DragCanvas& canvas, const DragPicPtr& node, double now)
{
    status::SelectedFor sel(canvas, node);
    if (const auto word = status::leafDateWord(*node, now)) canvas.SetStatus(*word);
}

// The clock is read once for the whole walk, so every node is judged against the same day.
void walk(
    DragCanvas& canvas, const LevelPtr& level, const DragPicPtr& owner, const DragPicPtr& project, double now)
{
    if (!level || level->empty()) return;
    const DragPicPtr centre = level->front();
    int worst = status::kGreen;
    for (size_t i = 0; i < level->size(); ++i) {
        const DragPicPtr& r = (*level)[i];
        if (!r->BelongToCluster) continue;
        if (i > 0) r->CentralNode = centre;
        if (r != project) applyLeafRule(canvas, r, now);
        if (r->hasSubLevel()) {
            r->mPics->front()->ParentNode = r;
            walk(canvas, r->mPics, r, project, now);
        }
        worst = std::min(worst, r->statuscode);
        if (r->statuscode == status::kRed) canvas.WarningFlag = true;
    }
    if (worst >= centre->statuscode) return;
    centre->statuscode = worst;
    centre->status = status::rollUpWord(worst);
    if (centre == project || !owner) return;
    status::takeCentre(*owner, *centre);
    status::SelectedFor sel(canvas, owner);
    canvas.TextPicRefresh();
}

} // namespace

bool DragCanvas::UpdateNodeStatus(const DragPicPtr& node)
{
    if (node) applyLeafRule(*this, node, nowSeconds());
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
