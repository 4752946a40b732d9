// The goal map's rows: one row of ring nodes per depth of the tree, the number of leaf columns
// under every level owner, and the tree's links back up, set on the way.
#include "model/DragCanvas.h"

#include <vector>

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
    // One level of the walk: its row of the map and the next element to visit. The walk keeps its
    // own stack of levels: a tree may be far deeper than the call stack.
    struct Visit {
        LevelPtr level;
        DragPicPtr owner;
        size_t row = 0;
        size_t next = 0;
    };
    std::vector<Visit> stack;
    const auto enter = [&](const LevelPtr& l, const DragPicPtr& o) {
        if (static_cast<int>(Gvector.size()) - 1 < ylevel) Gvector.push_back(Grow());
        o->nsub = 0;
        stack.push_back(Visit { l, o, static_cast<size_t>(ylevel) });
    };
    enter(level, owner);
    while (!stack.empty()) {
        Visit& v = stack.back();
        if (v.next >= v.level->size()) {
            const DragPicPtr done = v.owner;
            stack.pop_back();
            if (stack.empty()) break;
            // The owner of the finished sub-level takes its leaves up to its own level's owner.
            ylevel = ylevel - 1;
            Visit& up = stack.back();
            up.owner->nsub = up.owner->nsub + done->nsub;
            if (up.next > 0) Gvector[up.row].dp.push_back(done);
            ++up.next;
            continue;
        }
        const size_t i = v.next;
        const DragPicPtr p = v.level->at(i);
        if (!p->BelongToCluster) {
            ++v.next;
            continue;
        }
        p->CentralNode = v.level->front();
        if (p->hasSubLevel()) {
            p->mPics->front()->ParentNode = p;
            ylevel = ylevel + 1;
            if (nlevel < ylevel) nlevel = ylevel;
            enter(p->mPics, p);
            continue;
        }
        if (i > 0) {
            nleaves = nleaves + 1;
            v.owner->nsub = v.owner->nsub + 1;
            Gvector[v.row].dp.push_back(p);
        }
        ++v.next;
    }
}
