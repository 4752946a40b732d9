// Nodes are born from a finished picture: wrapped into a new node with a centre point, on the
// ring or loose, and appended to the level shown.
#include "model/DragCanvas.h"
#include "util/rules/Module1.h"

#include <algorithm>

void DragCanvas::AddPic(const DragPicPtr& node)
{
    for (auto it = mPics->rbegin(); it != mPics->rend(); ++it) {
        if (*it == node) return;
    }
    mPics->push_back(node);
}

void DragCanvas::AddPicture(const kit::Picture& picture, int x, int y, bool onRing)
{
    auto node = std::make_shared<DragPic>();
    node->image = picture;
    node->x = x;
    node->y = y;
    node->BelongToCluster = onRing;
    node->cangle = onRing ? Module1::GetCangle(x, y, cx, cy) : 500;
    AddPic(node);
}

bool DragCanvas::IsShown(const DragPic* node) const
{
    if (!node) return false;
    return std::any_of(mPics->begin(), mPics->end(), [node](const DragPicPtr& p) { return p.get() == node; });
}

bool DragCanvas::IsLevelCentre(const DragPicPtr& node) const
{
    return node && !mPics->empty() && mPics->front() == node;
}
