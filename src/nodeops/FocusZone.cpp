// The focus zone on the canvas: putting the selected task into the zone, showing the zone as the
// level of the canvas, taking tasks out again, and carrying an edit between a task and its copy.
// The zone's arrays and the exchange itself are FernlockSpace's.
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"
#include "pictures/rules/Pictures.h"
#include "status/rules/StatusEngine.h"

namespace {

void showMessage(int code)
{
    MsgWin::instance().SetCode(code);
}

} // namespace

void DragCanvas::Refresh2()
{
    RedrawCluster();
    FullRedraw();
}

void DragCanvas::RefreshBack()
{
    StatusRefresh();
    TextPicRefresh();
    // A node of another level (a task while the zone is shown, a copy while a project level is)
    // has no square on the canvas; its picture is made again when its level is shown.
    if (IsShown(Highlit)) RefreshPic(Highlit);
}

void DragCanvas::CallAddToFocus()
{
    if (!Highlit) {
        showMessage(33);
        return;
    }
    if (IsLevelCentre(Highlit)) return;
    if (Highlit->isLink) {
        showMessage(38);
        return;
    }
    if (Highlit->Fernlock) {
        showMessage(39);
        return;
    }
    AddToFernlock();
}

void DragCanvas::AddToFernlock()
{
    if (!Highlit) {
        showMessage(33);
        return;
    }
    if (Highlit->hasSubLevel()) {
        showMessage(35);
        return;
    }
    if (!HS) return;
    Highlit->Fernlock = true;
    // The task is drawn with its focus mark first, so that its copy starts from that picture.
    RefreshBack();
    HS->Add(Highlit);
}

void DragCanvas::ShowFernlock()
{
    // Shown already: the zone must never be stacked on itself.
    if (!HS || mPics == HS->mpics) return;

    // Every copy first takes its task's present data: a task may have changed elsewhere (task
    // lists, the day's date rule, date shifts) while the zone was not shown, and the next roll-up
    // from the zone would otherwise write the stale copy back onto it. The copy is drawn again
    // from that data when the zone is shown.
    for (size_t i = 1; i < HS->Fernlock.size(); ++i) {
        const DragPicPtr task = HS->Fernlock[i];
        const DragPicPtr copy = HS->UpdateFL(task);
        if (copy == task) continue;
        copy->look = DragPic::Look::Full;
        copy->image = kit::Picture();
    }

    if (!Highlit && !mPics->empty()) Highlit = mPics->front();
    if (Highlit) {
        if (kit::Picture* p = PictureToDraw(Highlit)) {
            kit::Graphics& mask = p->mask().graphics();
            mask.DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);
            if (IsLevelCentre(Highlit)) mask.DrawPicture(pictures::named(QStringLiteral("bmaskdb")), 0, 0);
        }
    }
    Task entry;
    entry.mPics = mPics;
    entry.Node = Highlit;
    CBpicsExtract();
    TaskList.push_back(entry);
    mPics = HS->mpics;
    Highlit = nullptr;
    Refresh2();
    UpdateWindowTitle();
}

void DragCanvas::RemovefromFernlock()
{
    const DragPicPtr node = Highlit;
    // A node that is not in the zone has nothing to leave.
    if (!node || !node->Fernlock) return;
    node->Fernlock = false;
    if (HS) HS->Remove2(node);
    RefreshBack();
}

void DragCanvas::W2UpdateFernlock()
{
    W2UpdateFernlock(Highlit);
}

void DragCanvas::W2UpdateFernlock(const DragPicPtr& node)
{
    if (!node || !HS) return;
    DragPicPtr other;
    if (FocusOn) {
        other = HS->UpdateDP(node);
    } else if (node->Fernlock) {
        other = HS->UpdateFL(node);
    } else {
        return;
    }
    if (other) {
        status::takeWordCode(*this, *other);
        DrawRefresh(other);
    }
    ProjectEdited(other ? Edit::RollUp : Edit::Mark, other);
    RefreshInfo();
}

void DragCanvas::CBpicsremoveFL()
{
    if (!HS) return;
    const DragPicPtr kept = Highlit;
    bool keptLeft = false;
    for (size_t i = HS->mpics->size(); i-- > 1;) {
        const LevelPtr zone = HS->mpics;
        // The zone was reset on an inconsistency: no copies are left to visit.
        if (i >= zone->size()) break;
        const DragPicPtr copy = zone->at(i);
        const DragPicPtr task = HS->Remove(copy);
        if (task == copy) continue;
        if (copy == kept) keptLeft = true;
        Refresh2();
        Highlit = task;
        RefreshBack();
        Highlit = kept;
    }
    // A copy that left the zone is no node of the project: it stays selected nowhere.
    if (keptLeft) Highlit = nullptr;
}

DragPicPtr DragCanvas::FernlockUpdateDP(const DragPicPtr& node)
{
    return HS ? HS->UpdateDP(node) : node;
}

void DragCanvas::ResetFocusZone()
{
    if (HS) HS->Reset();
}
