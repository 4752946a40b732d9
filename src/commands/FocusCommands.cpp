// Focus mode on the main window's side: entering and leaving it, the swap of the toolbar and the
// label, the two zone buttons, the keyboard toggle and the commands that take copies out of the
// zone again.
#include "app/App.h"
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "model/DragCanvas.h"
#include "model/DrawingSuspended.h"
#include "nodeops/FernlockSpace.h"
#include "pictures/rules/Pictures.h"
#include "views/BrainStormWin.h"

#include <QLabel>
#include <QMenu>

using commands::showMessage;
using kit::setPicture;

namespace {

// Takes the selection look off the selected node and clears the selection.
void clearSelection(DragCanvas* pad)
{
    if (!pad->Highlit) return;
    if (kit::Picture* p = pad->PictureToDraw(pad->Highlit))
        p->mask().graphics().DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);
    pad->Highlit.reset();
}

void setLabel(QLabel* label, const QString& text, const QColor& colour, int dx)
{
    label->move(label->x() + dx, label->y());
    label->setText(text);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Draws a task again without its focus mark, through the selection, which is put back.
void rerenderTask(DragCanvas* pad, const DragPicPtr& task)
{
    const DragPicPtr kept = pad->Highlit;
    pad->Highlit = task;
    pad->StatusRefresh();
    pad->TextPicRefresh();
    pad->RefreshPic(task);
    pad->Highlit = kept;
}

} // namespace

void Window1::FernLockOn()
{
    if (Pad1->FocusOn) return;
    CloseCaptionEditor(true);
    Pad1->FocusOn = true;
    Pad1->ZoneOut = true;
    Pad1->BackFromFocus = true;
    if (BrainstormOn) {
        if (BrainStormWin* brainstorm = BrainStormWin::existing()) brainstorm->Close();
        BrainstormOn = false;
    }
    ShowFernlockToolBar();
    clearSelection(Pad1);
    setLabel(StaticText1, QStringLiteral("Focus On"), QColor(0xFF, 0x80, 0x00), -9);
}

void Window1::FernLockOff()
{
    if (!Pad1->FocusOn) return;
    CloseCaptionEditor(true);
    Pad1->FocusOn = false;
    HideFernlockToolbar();
    clearSelection(Pad1);
    setLabel(StaticText1, QStringLiteral("Focus"), QColor(0, 0, 0), 9);
}

void Window1::ShowFernlockToolBar()
{
    Button16->hide();
    Button19->hide();
    Canvas4->hide();
    Button13->hide();
    setPicture(Button11, QStringLiteral("focusrem"));
    setPicture(Button12, QStringLiteral("recycle"));
    // The actions act on project levels only.
    ActionButton->hide();
}

void Window1::HideFernlockToolbar()
{
    Button16->show();
    Button19->show();
    Canvas4->show();
    Button13->show();
    setPicture(Button11, QStringLiteral("Plus"));
    setPicture(Button12, QStringLiteral("PlusDown"));
    ActionButton->show();
}

void Window1::Canvas3_MouseUp(int, int)
{
    setPicture(Canvas3, QStringLiteral("focusB"));
    GoToFocus();
}

void Window1::GoToFocus()
{
    CloseCaptionEditor(true);
    // The zone is shown on the map, never under a list.
    {
        DrawingSuspended toTheMap(*Pad1, DrawingSuspended::Level | DrawingSuspended::Paint);
        ModeCheck();
    }
    if (Pad1->FocusOn) {
        FernLockOff();
        Pad1->NavUp();
    } else {
        FernLockOn();
        Pad1->ShowFernlock();
    }
}

void Window1::Canvas4_MouseUp(int, int)
{
    setPicture(Canvas4, QStringLiteral("focusaddB"));
    CloseCaptionEditor(true);
    Pad1->CallAddToFocus();
}

void Window1::FocusRemove()
{
    if (!Pad1->FocusOn) return;
    if (!Pad1->Highlit) {
        showMessage(40);
        return;
    }
    if (!Pad1->HS) return;
    const DragPicPtr copy = Pad1->Highlit;
    const DragPicPtr task = Pad1->HS->Remove(copy);
    Pad1->Refresh2();
    rerenderTask(Pad1, task);
    // The copy has left the zone level: nothing there stays selected, so a second removal asks
    // for a selection instead of acting on a node that is gone.
    Pad1->Highlit.reset();
}

void Window1::FocusRemoveDone()
{
    if (!Pad1->HS) return;
    const LevelPtr zone = Pad1->HS->mpics;
    for (std::size_t i = zone->size(); i-- > 1;) {
        // A removal may have emptied the zone down to its root.
        if (i >= zone->size()) continue;
        const DragPicPtr copy = zone->at(i);
        if (!copy->Done) continue;
        const DragPicPtr task = Pad1->HS->Remove(copy);
        Pad1->Refresh2();
        rerenderTask(Pad1, task);
        if (Pad1->Highlit == copy) Pad1->Highlit.reset();
    }
}

void Window1::FocusRemoveAll()
{
    if (!Pad1->HS) return;
    const LevelPtr zone = Pad1->HS->mpics;
    for (std::size_t i = zone->size(); i-- > 1;) {
        if (i >= zone->size()) continue;
        const DragPicPtr copy = zone->at(i);
        const DragPicPtr task = Pad1->HS->Remove(copy);
        Pad1->Refresh2();
        rerenderTask(Pad1, task);
        if (Pad1->Highlit == copy) Pad1->Highlit.reset();
    }
    Pad1->HS->Reset();
}

void Window1::ContextualMenu4_Open()
{
    for (const QString& item : QStringLiteral("Remove Done,Remove All").split(QLatin1Char(',')))
        ContextualMenu4->addAction(item);
}

void Window1::ContextualMenu4_Action(const QString& item)
{
    if (item.compare(QLatin1String("Remove Done"), Qt::CaseInsensitive) == 0)
        FocusRemoveDone();
    else if (item.compare(QLatin1String("Remove All"), Qt::CaseInsensitive) == 0)
        FocusRemoveAll();
}
