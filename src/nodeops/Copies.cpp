// Single copies: the selected node again as a loose grey task with a copy of its whole sub-tree
// (structure, captions and layout, none of its progress, dates, notes or links).
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"
#include "nodeops/rules/SubTreeCopy.h"
#include "status/rules/StatusWords.h"

void DragCanvas::Clone()
{
    if (!Highlit) {
        MsgWin::instance().SetCode(22);
        return;
    }
    if (Highlit->isLink) {
        CloneLink();
        return;
    }
    const DragPicPtr source = Highlit;
    const DragPicPtr copy = nodeops::addNewNode(*this, status::kWordGrey, 4);
    if (!copy) return;
    copy->Text = source->Text;
    if (source->hasSubLevel()) CloneSubtask(copy, source);

    nodeops::setSelectedLook(*this, source, false);
    RefreshPic(source);
    Highlit = copy;
    TextPicRefresh();
    RepaintRect(copy->x - 55, copy->y - 55, 110, 110);
}

void DragCanvas::CloneSubtask(const DragPicPtr& copy, const DragPicPtr& source)
{
    nodeops::copySubTree(copy, source, [](const DragPicPtr& n, const DragPicPtr& o) {
        // The copies stand on levels not shown: like the nodes of a file just read, they hold no
        // picture; it is made from their fields when their level is shown.
        n->status = status::kWordGrey;
        n->statuscode = 4;
        n->x = o->x;
        n->y = o->y;
        n->BelongToCluster = o->BelongToCluster;
        n->cangle = o->cangle;
        n->cposition = o->cposition;
        n->BelongToClipBoard = o->BelongToClipBoard;
    });
}

void DragCanvas::CloneLink()
{
    const DragPicPtr source = Highlit;
    if (!source) return;
    const DragPicPtr copy = nodeops::addNewNode(*this, QStringLiteral("extlink"), 10);
    if (!copy) return;
    copy->Text = source->Text;
    copy->LinkPath = source->LinkPath;
    copy->LinkType = source->LinkType;
    copy->isLink = true;

    nodeops::setSelectedLook(*this, source, false);
    RefreshPic(source);
    Highlit = copy;
    TextPicRefresh();
    RepaintRect(copy->x - 55, copy->y - 55, 110, 110);
}
