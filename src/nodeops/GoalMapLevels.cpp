// The goal map's rows: one row of ring nodes per depth of the tree, the number of leaf columns
// under every level owner, and the tree's links back up, set on the way.
#include "model/DragCanvas.h"

void DragCanvas::GenGmap()
{
    Gvector.clear();
    nleaves = 0;
    ylevel = 0;
    nlevel = 0;
    if (!mSavedPics->empty()) ParseLevel(mSavedPics, mSavedPics->front());
    nlevel = nlevel + 1;
}

void DragCanvas::ParseLevel(const LevelPtr& level, const DragPicPtr& owner)
{
    if (static_cast<int>(Gvector.size()) - 1 < ylevel) Gvector.push_back(Grow());
    const size_t row = static_cast<size_t>(ylevel);
    owner->nsub = 0;
    for (size_t i = 0; i < level->size(); ++i) {
        const DragPicPtr p = level->at(i);
        if (!p->BelongToCluster) continue;
        p->CentralNode = level->front();
        if (p->hasSubLevel()) {
            p->mPics->front()->ParentNode = p;
            ylevel = ylevel + 1;
            if (nlevel < ylevel) nlevel = ylevel;
            ParseLevel(p->mPics, p);
            ylevel = ylevel - 1;
            owner->nsub = owner->nsub + p->nsub;
        } else if (i > 0) {
            nleaves = nleaves + 1;
            owner->nsub = owner->nsub + 1;
        }
        if (i > 0) Gvector[row].dp.push_back(p);
    }
}
