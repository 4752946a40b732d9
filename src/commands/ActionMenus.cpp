// The pop-up menus of the Clone, Software Integration and Actions buttons.
#include "app/Window1.h"
#include "commands/PendingWindows.h"
#include "dialogs/AdjustDates.h"
#include "exchange/Exchange.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "model/DragCanvas.h"

#include <QMenu>

using kit::setPicture;

// Each toolbar button's release follows one pattern: show the pressed picture, close the caption
// editor keeping its text, then pop the menu up. An empty result means the menu was dismissed, and
// nothing runs.
void Window1::Button16_MouseUp(int, int)
{
    setPicture(Button16, QStringLiteral("cloneB"));
    CloseCaptionEditor(true);
    const QString item = kit::popUp(ContextualMenu5);
    if (!item.isEmpty()) ContextualMenu5_Action(item);
}

// The texts built here must match the strings ContextualMenu5_Action compares, or a chosen entry
// does nothing.
void Window1::ContextualMenu5_Open()
{
    for (const QString& item : QStringLiteral("Single Copy,Recurrent").split(QLatin1Char(',')))
        ContextualMenu5->addAction(item);
}

void Window1::ContextualMenu5_Action(const QString& item)
{
    // Both entries change the project, so each marks it edited once the copy or the recurrence
    // dialog is done.
    if (item == QLatin1String("Single Copy")) {
        Pad1->Clone();
        Pad1->ProjectEdited(DragCanvas::Edit::Mark);
    } else if (item == QLatin1String("Recurrent")) {
        Pad1->CloneDialog();
        Pad1->ProjectEdited(DragCanvas::Edit::Mark);
    }
}

// Same pattern as the Clone button, for the import and export menu.
void Window1::SyncButton_MouseUp(int, int)
{
    setPicture(SyncButton, QStringLiteral("SyncB"));
    CloseCaptionEditor(true);
    const QString item = kit::popUp(ContextualMenu7);
    if (!item.isEmpty()) ContextualMenu7_Action(item);
}

// Separators split the menu into mind-map import, mind-map export and the two task exchanges.
void Window1::ContextualMenu7_Open()
{
    ContextualMenu7->addAction(QStringLiteral("Import from Freemind"));
    ContextualMenu7->addSeparator();
    ContextualMenu7->addAction(QStringLiteral("Export to Freemind"));
    ContextualMenu7->addSeparator();
    ContextualMenu7->addAction(QStringLiteral("Export to Outlook"));
    ContextualMenu7->addAction(QStringLiteral("Import from Outlook"));
}

void Window1::ContextualMenu7_Action(const QString& item)
{
    if (item == QLatin1String("Import from Freemind")) {
        // A map read in replaces the project, as an import does.
        if (!AskToSaveChanges()) return;
        // The import runs inside ImportFile, handed over as a callback, and only after the save
        // question was not refused.
        ImportFile([this] { exchange::importMindMap(*Pad1); });
    } else if (item == QLatin1String("Export to Freemind")) {
        exchange::exportMindMap(*Pad1);
    } else if (item == QLatin1String("Export to Outlook")) {
        exchange::exportTasks(*Pad1);
    } else if (item == QLatin1String("Import from Outlook")) {
        // New tasks join the level shown: a level of the tree, not the focus zone.
        if (Pad1->FocusOn) {
            FernLockOff();
            Pad1->NavHome();
        }
        exchange::importTasks(*Pad1);
    }
}

// Same pattern again, for the Actions menu.
void Window1::ActionButton_MouseUp(int, int)
{
    setPicture(ActionButton, QStringLiteral("megB"));
    CloseCaptionEditor(true);
    const QString item = kit::popUp(ContextualMenu10);
    if (!item.isEmpty()) ContextualMenu10_Action(item);
}

// These texts must match ContextualMenu10_Action's comparisons exactly.
void Window1::ContextualMenu10_Open()
{
    ContextualMenu10->addAction(QStringLiteral("Move loose items to Clipboard"));
    ContextualMenu10->addAction(QStringLiteral("Clear Clipboard"));
    ContextualMenu10->addAction(QStringLiteral("Adjust Multiple Dates"));
}

void Window1::ContextualMenu10_Action(const QString& item)
{
    if (item == QLatin1String("Move loose items to Clipboard")) {
        Pad1->CBmoveLoose();
    } else if (item == QLatin1String("Clear Clipboard")) {
        Pad1->CBclear();
    } else if (item == QLatin1String("Adjust Multiple Dates")) {
        // Read before the dialog opens, so the shift applies to the node selected when the command
        // was chosen.
        const DragPicPtr target = Pad1->Highlit;
        // Nothing selected: there is nothing to shift.
        if (!target) return;
        // The dialog fills this array on Adjust; Cancel leaves its zeros, which move no date.
        const auto v = std::make_shared<std::array<int, 4>>();
        AdjustDates& dialog = AdjustDates::instance();
        // The dialog and this command share the array, so its values can still be read here once
        // the dialog is closed.
        dialog.v = v;
        // Blocks until the dialog closes. The lines below run after Adjust and after Cancel alike.
        dialog.showModal();
        // Hands the node, its mPics and entries 1 to 3 of the array to the date shift. Entry 0 is
        // not passed on.
        Pad1->AdjustTreeDate(target->mPics, target, (*v)[1], (*v)[2], (*v)[3]);
        // After the shift, parents are checked for an update. Then the edit is recorded as a
        // roll-up and the info shown is refreshed.
        Pad1->CheckParentUpdate();
        Pad1->ProjectEdited(DragCanvas::Edit::RollUp);
        Pad1->RefreshInfo();
    }
}
