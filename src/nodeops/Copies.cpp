// Single copies: the selected node again as a loose grey task with a copy of its whole sub-tree
// (structure, captions and layout, none of its progress, dates, notes or links).
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"
#include "status/rules/StatusWords.h"

#include <vector>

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
    // One level being copied: the node it goes into, the node it comes from, and the element at
    // `next` with the node made for it, held while its own sub-level is being copied. The walk
    // keeps its own stack of levels: a tree may be far deeper than the call stack.
    struct Visit {
        DragPicPtr copy;
        DragPicPtr source;
        size_t next = 0;
        DragPicPtr from {};
        DragPicPtr made {};
    };
    std::vector<Visit> stack;
    stack.push_back(Visit { copy, source });
    while (!stack.empty()) {
        Visit& v = stack.back();
        if (!v.made) {
            // The source's level is read afresh on every pass.
            if (v.next >= v.source->mPics->size()) {
                stack.pop_back();
                continue;
            }
            v.from = v.source->mPics->at(v.next);
            v.made = std::make_shared<DragPic>();
            if (v.next == 0) v.made->ParentNode = v.copy;
            v.made->Text = v.from->Text;
            if (v.from->hasSubLevel()) {
                Visit below { v.made, v.from };
                stack.push_back(std::move(below));
                continue;
            }
        }
        const DragPicPtr o = std::move(v.from);
        const DragPicPtr n = std::move(v.made);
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
        v.copy->mPics->push_back(n);
        if (n->BelongToCluster && v.next != 0) n->CentralNode = v.copy->mPics->front();
        ++v.next;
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
