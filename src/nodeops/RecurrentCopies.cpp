// Recurring copies: the selected task copied several times, each copy with its whole sub-tree and
// its dates moved one interval further than the copy before, stacked loose near the top right.
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"
#include "nodeops/rules/SubTreeCopy.h"
#include "status/rules/StatusEngine.h"
#include "status/rules/StatusWords.h"

namespace {

// A date of its own, equal to the source's and moved k intervals on; null when there is none.
// Out-of-range fields carry over (day 32 into the next month, month 13 into the next year).
// Only the top copy's due date is held to the last day of a shorter month.
kit::DatePtr shifted(const kit::Date* source, int mode, int days, int k, bool holdMonthEnd)
{
    if (!source) return nullptr;
    kit::DatePtr d = kit::Date::make(source->TotalSeconds());
    if (mode == 0) {
        d->SetDay(d->Day() + k * days);
    } else {
        const int day = d->Day();
        d->SetMonth(d->Month() + k);
        if (holdMonthEnd && d->Day() != day) d->SetDay(0);
    }
    return d;
}

} // namespace

void DragCanvas::CloneDialog()
{
    if (!Highlit) {
        MsgWin::instance().SetCode(22);
        return;
    }
    if (Highlit->isLink) {
        MsgWin::instance().SetCode(36);
        return;
    }
    OpenCloneWin();
}

void DragCanvas::CloneRecurrent(int mode, int interval, int ncopies)
{
    const DragPicPtr source = Highlit;
    if (!source || ncopies < 1) return;
    rfmode = mode;
    rndays = interval;
    const int x0 = static_cast<int>(Width() * 0.9 - 95);
    const int y0 = static_cast<int>(Height() * 0.12 + 27);

    for (int k = ncopies; k >= 1; --k) {
        rcopynumber = k;
        const kit::Picture picture = nodeops::newCard(QStringLiteral("grey"), false);
        if (picture.isNull()) {
            kit::alert(nodeops::outOfMemoryText());
            return;
        }
        AddPicture(picture, x0, y0 + 5 * k, false);
        const DragPicPtr copy = mPics->back();
        copy->status = status::kWordGrey;
        copy->statuscode = 4;
        copy->Text = source->Text;
        copy->dateD = shifted(source->dateD.get(), rfmode, rndays, k, true);
        copy->dateS = shifted(source->dateS.get(), rfmode, rndays, k, false);
        if (source->hasSubLevel()) CloneRSubtask(copy, source);

        nodeops::setSelectedLook(*this, source, false);
        RefreshPic(source);
        Highlit = copy;
        TextPicRefresh();
        RepaintRect(x0 - 55, y0 + 5 * k - 55, 110, 110);
        Highlit = source;
    }

    Highlit = mPics->back();
    nodeops::setSelectedLook(*this, Highlit, true);
    TextPicRefresh();
}

void DragCanvas::CloneRSubtask(const DragPicPtr& copy, const DragPicPtr& source)
{
    nodeops::copySubTree(copy, source, [this](const DragPicPtr& c, const DragPicPtr& s) {
        // The copies stand on levels not shown: they hold no picture until their level is shown, and
        // take the code of their word only.
        c->status = status::kWordGrey;
        c->statuscode = 4;
        c->x = s->x;
        c->y = s->y;
        c->BelongToClipBoard = s->BelongToClipBoard;
        c->BelongToCluster = s->BelongToCluster;
        c->cangle = s->cangle;
        c->cposition = s->cposition;
        c->dateD = shifted(s->dateD.get(), rfmode, rndays, rcopynumber, false);
        c->dateS = shifted(s->dateS.get(), rfmode, rndays, rcopynumber, false);
        status::takeWordCode(*this, *c);
    });
}
