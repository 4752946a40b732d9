// The canvas's answer to the pointer: the hit test through the visible part of each picture,
// selection, dragging a node on and off the ring, the release with its re-sort, and the double
// click; and the arrow keys that step the selection around the ring.
#include "kit/rules/Seams.h"
#include "model/CardSize.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "util/rules/Module1.h"

#include <cstdlib>

namespace {

// A null picture, as on a node of a level not shown, is skipped, so callers may pass PictureToDraw
// results straight in.
void drawIntoMask(kit::Picture* picture, const char* name)
{
    if (picture) picture->mask().graphics().DrawPicture(pictures::named(QString::fromLatin1(name)), 0, 0);
}


} // namespace

// Walks the array from its end, which is drawn last and so lies on top, and returns the first node
// whose mask at the point has a red value no higher than maskHitValue. Node x and y are the card
// centre, so with a 110 wide card at x 300, a click at 320 reads mask column 320 - 300 + 55 = 75.
DragPicPtr DragCanvas::PicHit(int x, int y)
{
    for (size_t i = mPics->size(); i-- > 0;) {
        const DragPicPtr& node = mPics->at(i);
        // A card not made yet is a node card's size: only the cards under the point are made, not
        // every card of a crowded ring above the node hit.
        if (std::abs(x - node->x) >= cardsize::width(*node) / 2 || std::abs(y - node->y) >= cardsize::height(*node) / 2)
            continue;
        // The size is read again below because making the card can change it.
        EnsurePicture(node);
        const int w2 = cardsize::width(*node) / 2;
        const int h2 = cardsize::height(*node) / 2;
        if (std::abs(x - node->x) < w2 && std::abs(y - node->y) < h2) {
            if (node->image.maskRed(x - node->x + w2, y - node->y + h2) <= maskHitValue) return node;
        }
    }
    return nullptr;
}

// Moves the selection to p, or clears it when p is null, then moves p to the array's end so it is
// drawn on top. The loop stops above index 0, so the level centre never leaves element 0; it gets
// the extra "highlitmaskdb" layer instead.
void DragCanvas::BringToFront(const DragPicPtr& p)
{
    const auto deselect = [this](const DragPicPtr& old) {
        kit::Picture* pic = PictureToDraw(old);
        drawIntoMask(pic, "bmask");
        if (IsLevelCentre(old)) drawIntoMask(pic, "bmaskdb");
        RefreshPic(old);
    };
    if (p && p != Highlit) {
        drawIntoMask(PictureToDraw(p), "highlitmask");
        if (Highlit) deselect(Highlit);
        Highlit = p;
    } else if (!p && Highlit) {
        const DragPicPtr old = Highlit;
        deselect(old);
        Highlit = nullptr;
    }
    if (!p) return;
    for (size_t i = mPics->size(); i-- > 1;) {
        if (mPics->at(i) != p) continue;
        mPics->erase(mPics->begin() + static_cast<std::ptrdiff_t>(i));
        mPics->push_back(p);
        RefreshPic(p);
        return;
    }
    if (IsLevelCentre(p)) drawIntoMask(PictureToDraw(p), "highlitmaskdb");
    RefreshPic(p);
}

namespace {

// The ring members of the level in array order, their angles measured afresh.
std::vector<DragPicPtr> ringMembers(const CanvasLevel& level, int cx, int cy)
{
    std::vector<DragPicPtr> list;
    for (const DragPicPtr& node : level) {
        if (!node->BelongToCluster) continue;
        node->cangle = Module1::GetCangle(node->x, node->y, cx, cy);
        list.push_back(node);
    }
    return list;
}

} // namespace

// list[0] is the first ring member, which RedrawCluster places at the centre, so only indices 1 to
// m-1 are chosen. With m 5 and the selection at cposition 4, 4 + 1 < 5 fails and k wraps to 1.
void DragCanvas::RotRight()
{
    const std::vector<DragPicPtr> list = ringMembers(*mPics, cx, cy);
    const int m = static_cast<int>(list.size());
    if (m < 2) return;
    int k = 1;
    if (Highlit && Highlit->BelongToCluster) k = Highlit->cposition + 1 < m ? Highlit->cposition + 1 : 1;
    // A cposition left from an older layout may lie outside the list; it falls back to the first
    // step.
    if (k < 1 || k >= m) k = 1;
    BringToFront(list[static_cast<size_t>(k)]);
    SortCluster();
}

void DragCanvas::RotLeft()
{
    const std::vector<DragPicPtr> list = ringMembers(*mPics, cx, cy);
    const int m = static_cast<int>(list.size());
    if (m < 2) return;
    int k = m - 1;
    // With m 5 and the selection at cposition 1, k wraps to 4.
    if (Highlit && Highlit->BelongToCluster) k = Highlit->cposition >= 2 ? Highlit->cposition - 1 : m - 1;
    if (k < 1 || k >= m) k = m - 1;
    BringToFront(list[static_cast<size_t>(k)]);
    SortCluster();
}

// Returns true only when a node other than the level centre is grabbed for dragging; the centre
// can still be selected or opened by a contextual click, except in focus mode, where it is ignored
// outright.
bool DragCanvas::Event_MouseDown(int x, int y)
{
    MouseIsUp = false;
    mDraggingState = false;
    PicHasMoved = false;
    mDraggingLast = false;

    DismissEfield();

    mDragging = PicHit(x, y);
    mLastX = x;
    mLastY = y;
    if (FocusOn && !mPics->empty() && mDragging == mPics->front()) mDragging = nullptr;

    const bool contextual = IsContextualClick();
    if (!mDragging && !contextual) {
        // Only an empty, non-contextual spot is tested this way; a positive result goes up through
        // NavUp(k).
        const int k = LDHit(x, y);
        if (k > 0) {
            MouseIsUp = true;
            NavUp(k);
            return false;
        }
    }

    if (bringToFrontOnClick) BringToFront(mDragging);

    if (contextual && mDragging) {
        MouseIsUp = true;
        SortCluster();
        if (mDragging->isLink) {
            OpenLinkProperties();
        } else if (onPropertiesRequested) {
            onPropertiesRequested();
        }
        return false;
    }

    if (mDragging) {
        mDraggingState = mDragging->BelongToCluster;
        if (mDraggingState) mDragging->cangle = Module1::GetCangle(mDragging->x, mDragging->y, cx, cy);
        // SortCluster reads this flag on release.
        mDraggingLast = mDraggingState && mDragging->cangle == 360;
    }
    if (!mPics->empty() && mDragging == mPics->front()) mDragging = nullptr;
    if (!mDragging) MouseIsUp = true;
    return mDragging != nullptr;
}

void DragCanvas::Event_MouseDrag(int x, int y)
{
    const DragPicPtr node = mDragging;
    if (!node) return;
    if (x == mLastX && y == mLastY) return;
    const int W = Width();
    const int H = Height();

    const int ox = node->x;
    const int oy = node->y;
    // The node moves by the pointer's step and is kept 50 pixels inside the canvas.
    int nx = x + ox - mLastX;
    int ny = y + oy - mLastY;
    nx = std::min(std::max(nx, 50), W - 50);
    ny = std::min(std::max(ny, 50), H - 50);

    PrepareBuffer();

    const int w = cardsize::width(*node);
    const int h = cardsize::height(*node);
    // The repainted area spans old and new cards: ox 200, nx 230 and width 110 give left 145 and
    // width 140.
    int left = std::min(ox, nx) - w / 2;
    int top = std::min(oy, ny) - h / 2;
    int width = std::max(ox, nx) - w / 2 + w - left;
    int height = std::max(oy, ny) - h / 2 + h - top;

    const bool wasOnRing = node->BelongToCluster;
    const int ccx = static_cast<int>((W - 240) * 0.5);
    const int ccy = static_cast<int>(H * 0.5);
    const long long dx = nx - ccx;
    const long long dy = ny - ccy;
    // 48400 is 220 squared: a drop within 220 pixels of the canvas centre puts the node on the
    // ring. The products are taken in long long.
    if (dx * dx + dy * dy > 48400) {
        node->BelongToCluster = false;
        node->CentralNode.reset();
    } else {
        node->BelongToCluster = true;
        node->CentralNode = mPics->empty() ? DragPicPtr() : mPics->front();
    }
    if (nx != ox || ny != oy) PicHasMoved = true;

    // Widening the area to the centre point repaints the line the node leaves behind.
    if (wasOnRing) {
        // The line from the centre goes with the node.
        if (ccx < left) {
            width += left - ccx;
            left = ccx;
        } else if (left + width < ccx) {
            width = ccx - left;
        }
        if (ccy < top) {
            height += top - ccy;
            top = ccy;
        } else if (top + height < ccy) {
            height = ccy - top;
        }
    }

    node->x = nx;
    node->y = ny;
    RepaintRect(left, top, width, height);
    mLastX = x;
    mLastY = y;
}

void DragCanvas::Event_MouseUp(int x, int y)
{
    const int W = Width();
    const int H = Height();
    MouseIsUp = true;
    setCursor(Qt::ArrowCursor);

    const qint64 t = kit::ticks();
    // A release fewer than 20 ticks after the previous one counts as a double click.
    const bool doubleClick = t - ClickLast < 20;
    ClickNow = t;
    ClickLast = t;

    SortCluster();

    const DragPicPtr node = mDragging;
    if (node) {
        // The ring is laid out again and the change rolled up only when ring membership changed or
        // a ring node was moved.
        if (node->BelongToCluster != mDraggingState || (PicHasMoved && node->BelongToCluster)) {
            RedrawCluster();
            RepaintRect(0, 0, W - 240, H);
            ProjectEdited(Edit::RollUp);
        }
        // A loose node is kept off the border of the clipboard strip: inside the strip, or with its
        // picture ending at the border. Ring nodes keep the places the layout gave them.
        if (!node->BelongToCluster) {
            // The strip starts at W - 240 and a card is 110 wide: a centre within 55 pixels right
            // of the border goes to W - 185, wholly inside; one up to 55 pixels left goes to W -
            // 295, its card ending at the border.
            if (W - 240 < node->x && node->x < W - 185) {
                node->x = W - 185;
                RepaintRect(W - 295, node->y - 55, 220, 110);
            } else if (W - 295 < node->x && node->x <= W - 240) {
                node->x = W - 295;
                RepaintRect(W - 350, node->y - 55, 220, 110);
            }
            node->cposition = -1;
        }
    }

    // A double click acts on the selection, which BringToFront may have set on the press, not on a
    // fresh hit test.
    if (doubleClick) {
        if (Highlit && Highlit->isLink)
            FollowLink();
        else
            NavDown();
    }
}
