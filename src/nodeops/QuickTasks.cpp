// Quick tasks: one line of the brainstorm window becomes a grey task that joins the ring of the
// level shown at once, last in ring order.
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"
#include "status/rules/StatusWords.h"

void DragCanvas::AddQuickTask(const QString& caption)
{
    // Straight above the ring's centre, so the node sorts to the end of the ring.
    const int x = static_cast<int>((Width() - 240) * 0.5);
    const int y = static_cast<int>(Height() * 0.5) - 200;
    const kit::Picture picture = nodeops::newCard(QStringLiteral("grey"), true);
    if (picture.isNull()) {
        kit::alert(nodeops::outOfMemoryText());
        return;
    }
    AddPicture(picture, x, y, false);
    const DragPicPtr node = mPics->back();
    node->status = status::kWordGrey;
    node->statuscode = 4;
    if (Highlit) {
        nodeops::setSelectedLook(*this, Highlit, false);
        RefreshPic(Highlit);
    }
    Highlit = node;
    NewTask = node;
    node->Text = caption;
    mDragging = node;
    DockCluster();
}

void DragCanvas::DockCluster()
{
    const DragPicPtr node = mDragging;
    if (!node || mPics->empty()) return;
    DragEvent = true;
    node->BelongToCluster = true;
    node->CentralNode = mPics->front();
    PicHasMoved = true;
    MouseIsUp = true;
    unsetCursor();

    SortCluster();
    RedrawCluster();
    RepaintRect(0, 0, Width() - 240, Height());
    ProjectEdited(Edit::RollUp);

    const int w = Width();
    if (w - 240 < node->x && node->x < w - 185)
        RepaintRect(w - 295, node->y - 55, 220, 110);
    else if (w - 295 < node->x && node->x <= w - 240)
        RepaintRect(w - 350, node->y - 55, 220, 110);
}
