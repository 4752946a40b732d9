// The status report window's keys: Ctrl (the Command key) with a letter or digit runs a toolbar
// command, F6, F7 and F8 reach the calendar and the focus filters without it, F1 (and Help) and
// Ctrl+? lead to help, and in the text view Up and Down scroll the report a line.
//
// Keys are taken from the key event itself, never from the text a modifier makes of them.
#include "app/App.h"
#include "app/OtherParts.h"
#include "help/HelpWin.h"
#include "help/tutorial/Tutorial.h"
#include "report/Report.h"

#include <QKeyEvent>
#include <QScrollBar>

bool Report::Event_KeyDown(QKeyEvent* event)
{
    // While the guided tutorial runs, the paging keys turn the report tutorial's pages first; its
    // last page closes this window, and then nothing below may touch it.
    if (tutorial::reportKey(event->key()) && isClosed()) return true;

    const int typed = event->key();
    // F6, F7 and F8 act as Ctrl+6, Ctrl+7 and Ctrl+8.
    const bool functionKey = typed == Qt::Key_F6 || typed == Qt::Key_F7 || typed == Qt::Key_F8;
    const int key = functionKey ? Qt::Key_6 + (typed - Qt::Key_F6) : typed;
    const bool command = functionKey || (event->modifiers() & Qt::ControlModifier);

    // A command that closes the window ends the handler there: nothing below may touch it.
    auto closeThen = [this](auto&& next) {
        Close();
        next();
        return false;
    };
    if (key == Qt::Key_F1 || key == Qt::Key_Help)
        return closeThen([] { showHelpCentre(QStringLiteral("Quillmere Fernlock")); });
    if (command) {
        switch (key) {
        case Qt::Key_S:
            // The shortcut list names Ctrl+S in this window "Save Project", as in the File menu.
            App::instance().RunMenuHandler(QStringLiteral("FileSave"));
            break;
        case Qt::Key_P:
            PrintCommand();
            break;
        case Qt::Key_H:
            KDHTML();
            break;
        case Qt::Key_T:
            KDFTP();
            break;
        case Qt::Key_G:
            KDgraph();
            break;
        case Qt::Key_Question:
            return closeThen([] { HelpWin::showTitled(QStringLiteral("HELP - Quillmere")); });
        case Qt::Key_6:
            ToggleCalendar(false);
            break;
        case Qt::Key_7:
            FernLockButton();
            break;
        case Qt::Key_8:
            MapViewButton();
            break;
        case Qt::Key_Slash:
            HelpWin::showTitled(QStringLiteral("HELP - Quillmere"));
            break;
        default:
            break;
        }
    }

    // Up and Down scroll the text view a line, and are taken even where the bar cannot move.
    if (!textShown()) return false;
    if (key == Qt::Key_Down) {
        if (ScrollBar1->value() < ScrollBar1->maximum()) ScrollBar1->setValue(ScrollBar1->value() + 1);
        return true;
    }
    if (key == Qt::Key_Up) {
        if (ScrollBar1->value() > 0) ScrollBar1->setValue(ScrollBar1->value() - 1);
        return true;
    }
    return false;
}
