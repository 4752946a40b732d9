// Moving the canvas between the levels of the tree: down into a ring node's sub-level, up one
// level, home to the top level, and a fresh empty project. The clipboard-area nodes travel along.
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "pictures/rules/Pictures.h"

void DragCanvas::NavDown()
{
    const DragPicPtr node = Highlit;
    if (!node || !IsShown(node)) return;
    if (node->isLink) {
        FollowLink();
        return;
    }
    if (!node->hasSubLevel()) return;
    if (!node->BelongToCluster) {
        MsgWin::instance().SetCode(1);
        return;
    }

    Task task { mPics, node };
    masklook::reset(*this, node);
    CBpicsExtract();
    TaskList.push_back(task);
    mPics = node->mPics;
    CBpicsAdd();
    InitNode(node->Text);
    Highlit = nullptr;
    if (!HighlitStack.empty()) {
        const DragPicPtr remembered = HighlitStack.back();
        HighlitStack.pop_back();
        // The stack is not tied to a level: a node remembered elsewhere means the stack no longer
        // matches the way down, and none of it is selected.
        if (IsShown(remembered)) {
            Highlit = remembered;
            masklook::select(*this, remembered);
        } else {
            HighlitStack.clear();
        }
    }
    RedrawCluster();
    FullRedraw();
    UpdateWindowTitle();
}

void DragCanvas::NavUp()
{
    if (TaskList.empty()) return;
    const Task task = TaskList.back();
    TaskList.pop_back();
    CBpicsExtract();
    if (Highlit) masklook::reset(*this, Highlit);
    // A level holding nothing but its centre (clipboard nodes already taken out) is dissolved.
    const bool dissolve = mPics->size() <= 1 && !BackFromFocus;
    if (Highlit) HighlitStack.push_back(Highlit);
    BackFromFocus = false;
    mPics = task.mPics;
    Highlit = task.Node;
    masklook::select(*this, Highlit);
    if (dissolve) RemoveLink();
    CBpicsAdd();
    RedrawCluster();
    FullRedraw();
    UpdateWindowTitle();
}

void DragCanvas::NavHome()
{
    if (Highlit) masklook::reset(*this, Highlit);
    // Only the level shown is dissolved, and before anything is extracted from it.
    if (mPics->size() <= 1 && !BackFromFocus && !TaskList.empty()) {
        const Task task = TaskList.back();
        TaskList.pop_back();
        mPics = task.mPics;
        Highlit = task.Node;
        RemoveLink();
    }
    BackFromFocus = false;
    CBpicsExtract();
    HighlitStack.clear();
    if (!TaskList.empty()) Highlit = nullptr;
    TaskList.clear();
    mPics = mSavedPics;
    CBpicsAdd();
    // A selection kept at the top level looks selected again.
    if (Highlit) {
        if (IsShown(Highlit))
            masklook::select(*this, Highlit);
        else
            Highlit = nullptr;
    }
    RedrawCluster();
    FullRedraw();
    UpdateWindowTitle();
}

void DragCanvas::Reset()
{
    if (FocusOn) {
        // Focus mode ends first, as its own switch ends it: the clipboard nodes parked while the
        // zone was shown then reach the top level, and the zone's own nodes stay in the zone.
        if (Highlit) masklook::reset(*this, Highlit);
        Highlit = nullptr;
        FocusOn = false;
        NavHome();
    }
    projmod = false;
    CBpicsExtract();
    CBpicsremoveFL();
    ResetCircular();
    ResetFocusZone();
    // Fresh arrays: the old ones may still be held by the nodes of the tree being let go.
    mPics = newLevel();
    mSavedPics = newLevel();
    TaskList.clear();
    HighlitStack.clear();
    FTPproject = false;
    PFileName.clear();
    PFilenameCSV.clear();
    // Nothing of the new project may be written beside the old one.
    PFilenameLong.clear();
    mDragging = nullptr;
    Highlit = nullptr;
    InitState = false;
    Init();
    mRepaint = true;
    CBpicsAdd();
    mSavedPics = mPics;
    FullRedraw();
    UpdateWindowTitle();
    if (StatusFlagButton)
        StatusFlagButton->setBackdrop(pictures::named(QStringLiteral("HappyFace")).composite());
}
