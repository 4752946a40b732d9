// Orders and places the ring of the level shown: the centre at the canvas centre, the ring nodes
// evenly on a circle of 200 pixels in array order, and loose nodes kept inside the canvas when
// its size changes.
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/rules/RingGeometry.h"
#include "util/rules/Module1.h"

void DragCanvas::SortCluster()
{
    int count = 0;
    for (const DragPicPtr& node : *mPics) {
        if (node->BelongToCluster) {
            node->cangle = Module1::GetCangle(node->x, node->y, cx, cy);
            ++count;
        } else {
            node->cangle = -1;
        }
    }
    const int n = std::max(1, count - 1);
    const int halfStep = (360 / n) / 2;

    if (mPics->size() <= 1 || !mPics->back()->BelongToCluster) return;
    const DragPicPtr q = mPics->back();
    mPics->pop_back();
    for (size_t j = 1; j < mPics->size(); ++j) {
        const DragPicPtr& other = mPics->at(j);
        if (!other->BelongToCluster || other->cangle <= q->cangle) continue;
        // The node at the top of the ring goes back to the top unless it was dropped well
        // clockwise of it; so does a node dropped within half a step clockwise of the top.
        if (mDraggingLast && other->cposition == 1) break;
        if (q->cangle >= halfStep) {
            mPics->insert(mPics->begin() + static_cast<std::ptrdiff_t>(j), q);
            return;
        }
        break;
    }
    mPics->push_back(q);
}

void DragCanvas::RedrawCluster()
{
    const int W = Width();
    const int H = Height();
    std::vector<DragPicPtr> members;
    for (const DragPicPtr& node : *mPics) {
        if (!node->BelongToCluster) continue;
        node->cangle = Module1::GetCangle(node->x, node->y, cx, cy);
        members.push_back(node);
    }
    cx = static_cast<int>((W - 240) * 0.5);
    cy = static_cast<int>(H * 0.5);
    if (members.empty()) {
        kit::alert(QStringLiteral("Graphic Memory Access Error # 9761"));
        return;
    }
    members[0]->x = cx;
    members[0]->y = cy;
    const int n = static_cast<int>(members.size()) - 1;
    for (int j = 1; j <= n; ++j) {
        const QPoint p = ring::place(W, H, n, j);
        const DragPicPtr& node = members[static_cast<size_t>(j)];
        node->x = p.x();
        node->y = p.y();
        node->cposition = j;
    }
    if (!AdviceM && n >= 8) {
        MsgWin& box = MsgWin::instance();
        box.SetTitle(QStringLiteral("Advice"));
        box.SetCode(11);
        AdviceM = true;
    }
}

void DragCanvas::Updatexy(int dx, int dy)
{
    const int W = Width();
    const int H = Height();
    for (const DragPicPtr& node : *mPics) {
        if (node->BelongToCluster) continue;
        node->x = std::min(std::max(node->x + dx, 50), W - 50);
        node->y = std::min(std::max(node->y + dy, 50), H - 50);
    }
}
