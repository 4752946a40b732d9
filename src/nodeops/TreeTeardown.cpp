// Taking sub-trees apart before their nodes are dropped: every link inside them (sub-levels, the
// links back up to ring centres and owners) is cut, and every task in them leaves the focus zone,
// so that no dropped node is still reached from the zone or keeps others alive.
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"

void DragCanvas::DelTree(const LevelPtr& level, const DragPicPtr& /*owner*/)
{
    if (!level) return;
    // From the end, so that each removal leaves the nodes still to visit in place; each sub-level
    // goes completely before the node that holds it. The levels under way are kept here rather than
    // on the call stack, which a deep tree would exhaust.
    std::vector<LevelPtr> open { level };
    while (!open.empty()) {
        const LevelPtr current = open.back();
        if (current->empty()) {
            open.pop_back();
            continue;
        }
        const DragPicPtr node = current->back();
        if (node->hasSubLevel()) {
            open.push_back(node->mPics);
            continue;
        }
        if (node->Fernlock && HS) HS->Remove2(node);
        node->CentralNode.reset();
        node->ParentNode.reset();
        current->pop_back();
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
