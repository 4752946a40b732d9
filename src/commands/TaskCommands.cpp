// The toolbar's task and level commands, and Done. Each hands its work to the canvas, a dialog
// or the focus zone; an open caption editor is closed first, writing its caption into its own
// node, so that a change of level or selection never gives that text to another node.
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "dialogs/Window2.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Date.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"
#include "status/rules/StatusWords.h"

#include <QLineEdit>
#include <QMenu>

using commands::showMessage;
using kit::setPicture;

void Window1::Button11_MouseUp(int, int)
{
    CloseCaptionEditor(true);
    if (!Pad1->FocusOn) {
        setPicture(Button11, QStringLiteral("PlusB"));
        Pad1->TEfield = EField1;
        Pad1->AddTask();
        return;
    }
    setPicture(Button11, QStringLiteral("focusremB"));
    FocusRemove();
}

void Window1::Button12_MouseUp(int, int)
{
    CloseCaptionEditor(true);
    if (!Pad1->FocusOn) {
        setPicture(Button12, QStringLiteral("PlusDownB"));
        Pad1->AddSubTask();
        return;
    }
    setPicture(Button12, QStringLiteral("recycleB"));
    const QString item = kit::popUp(ContextualMenu4);
    if (!item.isEmpty()) ContextualMenu4_Action(item);
}

void Window1::Button13_MouseUp(int, int)
{
    setPicture(Button13, QStringLiteral("DelB"));
    Pad1->DelPic();
    if (Pad1->EditingText) {
        // The text belongs only to the node the editor was opened for, when that node is still
        // the selection (a level centre, which is never deleted); a deleted node's text is dropped.
        const bool own = Pad1->Highlit && (!CaptionNode || CaptionNode == Pad1->Highlit);
        CloseCaptionEditor(own);
    }
}

void Window1::Button15_MouseUp(int, int)
{
    setPicture(Button15, QStringLiteral("EditB"));
    CloseCaptionEditor(true);
    if (!Pad1->Highlit) return;
    if (Pad1->Highlit->isLink) {
        Pad1->OpenLinkProperties();
        return;
    }
    Window2::instance(Pad1).SetTitle(QStringLiteral("Change Properties"));
}

void Window1::KDedit()
{
    CloseCaptionEditor(true);
    if (!Pad1->Highlit) return;
    Window2::instance(Pad1).SetTitle(QStringLiteral("Change Properties"));
}

void Window1::Button19_MouseUp(int, int)
{
    setPicture(Button19, QStringLiteral("linkB"));
    CloseCaptionEditor(true);
    Pad1->TEfield = EField1;
    Pad1->AddLink();
}

void Window1::Button6_MouseUp(int, int)
{
    setPicture(Button6, QStringLiteral("HomeB"));
    CloseCaptionEditor(true);
    ModeCheck();
    FernLockOff();
    Pad1->NavHome();
}

void Window1::Button7_MouseUp(int, int)
{
    setPicture(Button7, QStringLiteral("DownB"));
    CloseCaptionEditor(true);
    Pad1->NavDown();
}

void Window1::Button8_MouseUp(int, int)
{
    setPicture(Button8, QStringLiteral("UpB"));
    CloseCaptionEditor(true);
    FernLockOff();
    Pad1->NavUp();
}

// Save opens the save menu, which holds every way of saving the project.
void Window1::Button3_MouseUp(int, int)
{
    setPicture(Button3, QStringLiteral("DiskB"));
    CloseCaptionEditor(true);
    const QString item = kit::popUp(ContextualMenu1);
    if (!item.isEmpty()) ContextualMenu1_Action(item);
}

void Window1::Button4_MouseUp(int, int)
{
    setPicture(Button4, QStringLiteral("PrinterB"));
    CloseCaptionEditor(true);
    ModeCheck();
    commands::printView(*this);
}

// --- Done ---------------------------------------------------------------------------------------

void Window1::Button14_MouseUp(int, int)
{
    setPicture(Button14, QStringLiteral("OKB"));
    KDOK();
}

void Window1::KDOK()
{
    CloseCaptionEditor(true);
    DragCanvas* pad = Pad1;
    const DragPicPtr node = pad->Highlit;
    if (!node || (!pad->mPics->empty() && pad->mPics->at(0) == node)) return;
    if (node->hasSubLevel()) {
        showMessage(0);
        return;
    }
    if (node->Done) {
        showMessage(3);
        return;
    }
    if (node->isLink) {
        showMessage(31);
        return;
    }
    node->Done = true;
    node->PDone = 100;
    node->dateF = kit::Date::now();
    if (!node->dateS) node->dateS = kit::Date::now();
    pad->SetStatus(status::kWordGreen);

    if (pad->FocusOn && pad->HS) {
        pad->Highlit = pad->HS->UpdateDP(node);
        pad->RefreshBack();
        pad->ProjectEdited(DragCanvas::Edit::RollUp);
        pad->Highlit = node;
    } else if (node->Fernlock && pad->HS) {
        pad->Highlit = pad->HS->UpdateFL(node);
        pad->RefreshBack();
        pad->Highlit = node;
        pad->ProjectEdited(DragCanvas::Edit::RollUp);
    } else {
        pad->ProjectEdited(DragCanvas::Edit::RollUp);
    }
    pad->RefreshInfo();
    if (pad->JustCompleted) showMessage(4);
}
