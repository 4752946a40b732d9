#pragma once
// Sub-trees built the way the project reader leaves them: nodes of levels not shown, no pictures.
#include "model/rules/DragPic.h"

#include <QString>
#include <memory>
#include <vector>

namespace treehelp {

inline DragPicPtr node(const QString& caption, bool onRing = true)
{
    auto n = std::make_shared<DragPic>();
    n->Text = caption;
    n->status = QStringLiteral("grey");
    n->statuscode = 4;
    n->BelongToCluster = onRing;
    n->cangle = onRing ? 90 : 500;
    return n;
}

// Gives the owner a sub-level: its centre twin, then the nodes given (ring or loose as they are).
inline DragPicPtr giveSubLevel(const DragPicPtr& owner, const std::vector<DragPicPtr>& kids)
{
    auto centre = node(owner->Text);
    centre->ParentNode = owner;
    owner->mPics->push_back(centre);
    int position = 1;
    for (const DragPicPtr& k : kids) {
        if (k->BelongToCluster) {
            k->CentralNode = centre;
            k->cposition = position++;
        }
        owner->mPics->push_back(k);
    }
    return centre;
}

// The number of nodes of the whole sub-tree below a level.
inline int countNodes(const LevelPtr& level)
{
    int n = 0;
    for (const DragPicPtr& p : *level)
        n += 1 + countNodes(p->mPics);
    return n;
}

} // namespace treehelp
