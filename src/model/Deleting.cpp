// Deleting the selected node from the level shown, alone or with its whole sub-tree, and what
// follows: a new selection, the roll-up and the congratulation when that completes the project.
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"

namespace {

// The selection can be deleted: a node of the level shown other than its centre. A selection
// remembered from another level is never acted on.
bool deletable(const DragCanvas& canvas, const DragPicPtr& node)
{
    return node && !canvas.IsLevelCentre(node) && canvas.IsShown(node);
}

// Takes the selection out of the level shown; after a ring node, the node on top is selected and
// the level is rolled up.
void removeSelected(DragCanvas& c, bool onRing)
{
    const DragPicPtr node = c.Highlit;
    for (size_t n = c.mPics->size(); n-- > 0;) {
        if (c.mPics->at(n) != node) continue;
        node->mPics->clear();
        node->CentralNode.reset();
        node->ParentNode.reset();
        c.Highlit = nullptr;
        c.mPics->erase(c.mPics->begin() + static_cast<std::ptrdiff_t>(n));
        break;
    }
    // Taken off a ring with others left on it: the level's summary changes and goes up.
    const bool rollUp = c.mPics->size() > 1 && onRing;
    if (rollUp) {
        c.Highlit = c.mPics->back();
        masklook::select(c, c.Highlit);
        c.JustCompleted = false;
    }
    c.ProjectEdited(rollUp ? DragCanvas::Edit::RollUp : DragCanvas::Edit::Mark);
    if (rollUp && c.JustCompleted) {
        MsgWin& box = MsgWin::instance();
        box.SetCode(4);
        box.Target = nullptr;
    }
    c.RedrawCluster();
    c.FullRedraw();
}

} // namespace

void DragCanvas::DelPic()
{
    const DragPicPtr node = Highlit;
    if (!deletable(*this, node)) return;
    // The question comes first: answered with Cancel, it leaves the node as it was, in the focus
    // zone too.
    if (node->hasSubLevel()) {
        MsgWin::instance().SetCode(6, [self = QPointer<DragCanvas>(this)] {
            if (self) self->DelPic2();
            return true;
        });
        return;
    }
    if (node->Fernlock) RemovefromFernlock();
    removeSelected(*this, node->BelongToCluster);
}

void DragCanvas::DelPic2()
{
    const DragPicPtr node = Highlit;
    if (!deletable(*this, node)) return;
    if (node->Fernlock) RemovefromFernlock();
    const bool onRing = node->BelongToCluster;
    if (node->hasSubLevel()) DelTree(node->mPics, node);
    removeSelected(*this, onRing);
}
