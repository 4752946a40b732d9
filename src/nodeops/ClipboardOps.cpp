// The clipboard area, the strip along the right edge where loose nodes are parked: moving every
// loose node there, clearing it, gathering it before another project is opened, and moving the
// loose nodes of a project saved on a canvas of another size.
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

bool inArea(const DragPic& node, int width)
{
    return !node.BelongToCluster && node.x >= width - 185;
}

// Carried nodes arrive in another project, whose focus zone never held them.
void dropFocusFlags(const DragPicPtr& node)
{
    if (node->Fernlock) {
        node->Fernlock = false;
        // Made again without the focus mark when its level is shown.
        if (node->image.Width() == 110 && node->image.Height() == 110) node->image = kit::Picture();
    }
    for (const DragPicPtr& n : *node->mPics)
        dropFocusFlags(n);
}

// Whether the user agrees to delete parked nodes that hold sub-tasks.
bool confirmClearWithSubTasks()
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
        QStringLiteral("Some items in the Clipboard Area contain sub-tasks. Are you sure you want to delete "
                       "them?"),
        QMessageBox::NoButton, QApplication::activeWindow());
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::AcceptRole);
    box.setDefaultButton(yes);
    QTimer::singleShot(0, &box, [&box] { kit::runModalScript(&box); });
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

void DragCanvas::CBpicsExtract2()
{
    if (ZoneOut && !FocusOn) {
        ZoneOut = false;
        return;
    }
    mClipBoard.clear();
    for (size_t i = mPics->size(); i-- > 0;) {
        const DragPicPtr node = mPics->at(i);
        if (!inArea(*node, Width())) continue;
        dropFocusFlags(node);
        mClipBoard.push_back(node);
    }
}

void DragCanvas::CBmoveLoose()
{
    if (FocusOn) return;
    for (size_t i = mPics->size(); i-- > 0;) {
        const DragPicPtr node = mPics->at(i);
        if (node->BelongToCluster || node->x >= Width() - 185) continue;
        node->x = Width() - 170;
        mClipBoard.push_back(node);
    }
    FullRedraw();
}

void DragCanvas::CBclear()
{
    if (FocusOn) return;
    bool any = false;
    bool withSubTasks = false;
    for (const DragPicPtr& node : *mPics) {
        if (!inArea(*node, Width())) continue;
        any = true;
        withSubTasks = withSubTasks || node->hasSubLevel();
    }
    if (withSubTasks && !confirmClearWithSubTasks()) return;

    for (size_t i = mPics->size(); i-- > 0;) {
        const DragPicPtr node = mPics->at(i);
        if (!inArea(*node, Width())) continue;
        if (Highlit == node) Highlit = nullptr;
        if (mDragging == node) mDragging = nullptr;
        // Taken apart as a deletion does: nothing below it stays in the zone or keeps links.
        if (node->hasSubLevel()) DelTree(node->mPics, node);
        if (node->Fernlock && HS) HS->Remove2(node);
        node->Fernlock = false;
        node->CentralNode.reset();
        node->ParentNode.reset();
        mPics->erase(mPics->begin() + static_cast<std::ptrdiff_t>(i));
    }
    mClipBoard.clear();
    if (any) ProjectEdited(Edit::Mark);
    FullRedraw();
}

void DragCanvas::Updatedpxy(const DragPicPtr& node, int dx, int dy)
{
    if (!node || node->BelongToCluster) return;
    node->x += dx;
    if (node->x < 50) node->x = 50;
    if (node->x > Width() - 50) node->x = Width() - 50;
    node->y += dy;
    if (node->y < 50) node->y = 50;
    if (node->y > Height() - 50) node->y = Height() - 50;
}
