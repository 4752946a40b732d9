// Single copies: the selected node again as a loose grey task with a copy of its whole sub-tree
// (structure, captions and layout, none of its progress, dates, notes or links).
#include "kit/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"
#include "status/StatusWords.h"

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
    // The source's level is read afresh on every pass.
    for (size_t i = 0; i < source->mPics->size(); ++i) {
        const DragPicPtr o = source->mPics->at(i);
        auto n = std::make_shared<DragPic>();
        if (i == 0) n->ParentNode = copy;
        n->Text = o->Text;
        if (o->hasSubLevel()) CloneSubtask(n, o);
        // Made only after the sub-level is copied, so a deep tree holds one new card at a time.
        // A card that cannot be made is left null: it is made from the fields when shown.
        n->image = nodeops::copiedCard(
            o->hasSubLevel() ? QStringLiteral("greylk") : QStringLiteral("grey"), n->Text);
        n->status = status::kWordGrey;
        n->statuscode = 4;
        n->x = o->x;
        n->y = o->y;
        n->BelongToCluster = o->BelongToCluster;
        n->cangle = o->cangle;
        n->cposition = o->cposition;
        n->BelongToClipBoard = o->BelongToClipBoard;
        copy->mPics->push_back(n);
        if (n->BelongToCluster && i != 0) n->CentralNode = copy->mPics->front();
    }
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
