// Taking sub-trees apart before their nodes are dropped: every link inside them (sub-levels, the
// links back up to ring centres and owners) is cut, and every task in them leaves the focus zone,
// so that no dropped node is still reached from the zone or keeps others alive.
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"

void DragCanvas::DelTree(const LevelPtr& level, const DragPicPtr& /*owner*/)
{
    if (!level) return;
    // From the end, so that each removal leaves the nodes still to visit in place; each sub-level
    // goes completely before the node that holds it.
    for (size_t i = level->size(); i-- > 0;) {
        const DragPicPtr node = level->at(i);
        if (node->hasSubLevel()) DelTree(node->mPics, node);
        if (node->Fernlock && HS) HS->Remove2(node);
        node->CentralNode.reset();
        node->ParentNode.reset();
        level->erase(level->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DragCanvas::ResetCircular()
{
    // Nodes lying in the clipboard area travel on to the next project as they are.
    const int clipboardLeft = Width() - 185;
    for (size_t i = mSavedPics->size(); i-- > 0;) {
        const DragPicPtr node = mSavedPics->at(i);
        if (node->x >= clipboardLeft) continue;
        if (node->hasSubLevel()) DelTree(node->mPics, node);
        node->mPics->clear();
        node->CentralNode.reset();
        node->ParentNode.reset();
        mSavedPics->erase(mSavedPics->begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The goal map's rows hold nodes of the tree let go.
    Gvector.clear();
}
