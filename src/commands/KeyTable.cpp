// The main window's keys: plain keys move between levels and around the ring, Ctrl (the
// Command key) with a letter or digit runs a command, and while the tutorial runs the paging
// keys turn its pages. Keys are taken from the key event itself, never from the text a
// modifier makes of them (Ctrl+H is a backspace character, Ctrl+A a Home character).
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "commands/PendingWindows.h"
#include "help/HelpWin.h"
#include "model/DragCanvas.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A key that is also a File menu shortcut runs the menu's command.
void runMenuItem(const char* name)
{
    if (QAction* item = MenuBar1::instance().item(QString::fromLatin1(name))) item->trigger();
}

} // namespace

bool Window1::Event_KeyDown(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool command = mods & Qt::ControlModifier;
    const bool option = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    DragCanvas* pad = Pad1;
    commands::PendingWindows& windows = commands::pendingWindows();

    if (App::instance().Tutorial) {
        if (key == Qt::Key_Right || key == Qt::Key_PageDown)
            windows.tutorialNext();
        else if (key == Qt::Key_Left || key == Qt::Key_PageUp)
            windows.tutorialBack();
        else if (key == Qt::Key_Escape)
            windows.tutorialClose();
    }

    switch (key) {
    case Qt::Key_Up:
        // Up and Home leave focus mode as the Go Up and Top Level buttons do.
        CloseCaptionEditor(true);
        FernLockOff();
        pad->NavUp();
        return false;
    case Qt::Key_Down:
        CloseCaptionEditor(true);
        pad->NavDown();
        return false;
    case Qt::Key_Right:
        CloseCaptionEditor(true);
        pad->RotRight();
        return false;
    case Qt::Key_Left:
        CloseCaptionEditor(true);
        pad->RotLeft();
        return false;
    case Qt::Key_Home:
        CloseCaptionEditor(true);
        FernLockOff();
        pad->NavHome();
        return false;
    case Qt::Key_F1:
        // The tutorial tells the user to press F1 for help.
        HelpWin::showTitled(QStringLiteral("HELP - Quillmere"));
        return false;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!pad->FocusOn) {
            pad->DelPic();
            if (pad->EditingText)
                CloseCaptionEditor(pad->Highlit && (!CaptionNode || CaptionNode == pad->Highlit));
        }
        return false;
    default:
        break;
    }
    if (!command) return false;

    switch (key) {
    case Qt::Key_O:
        runMenuItem("FileOpen");
        return false;
    case Qt::Key_N:
        runMenuItem("FileNew");
        return false;
    case Qt::Key_M:
        windows.showEmailSettings();
        return false;
    case Qt::Key_K:
        CloseCaptionEditor(true);
        if (option) {
            if (!pad->FocusOn) pad->AddSubTask();
        } else {
            pad->TEfield = EField1;
            if (!pad->FocusOn) pad->AddTask();
        }
        return false;
    case Qt::Key_1:
        KDOK();
        return false;
    case Qt::Key_E:
        KDedit();
        return false;
    case Qt::Key_L:
        CloseCaptionEditor(true);
        pad->TEfield = EField1;
        if (!pad->FocusOn) pad->AddLink();
        return false;
    case Qt::Key_D:
        CloseCaptionEditor(true);
        if (pad->FocusOn) {
            FocusRemoveDone();
        } else {
            pad->Clone();
            pad->ProjectEdited(DragCanvas::Edit::Mark);
        }
        return false;
    case Qt::Key_7:
        CloseCaptionEditor(true);
        pad->CallAddToFocus();
        return false;
    case Qt::Key_R:
        KDreport();
        return false;
    case Qt::Key_P:
        // The shortcut list names Ctrl+P for the toolbar's Print, which it runs without the picture.
        CloseCaptionEditor(true);
        ModeCheck();
        commands::printView(*this);
        return false;
    case Qt::Key_X:
        if (option && !shift && pad->FocusOn) FocusRemove();
        return false;
    case Qt::Key_A:
        if (option && pad->FocusOn) {
            FocusRemoveAll();
            return false;
        }
        break;
    default:
        break;
    }
    if (key == Qt::Key_Question || key == Qt::Key_Slash) {
        HelpWin::showTitled(QStringLiteral("HELP - Quillmere"));
    } else if (key == Qt::Key_8) {
        GoToFocus();
    }
    return false;
}
