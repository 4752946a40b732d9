/*
 * Shared command helpers: whether the main window is the active one, and showing numbered
 * messages.
 */
#include "commands/CommandSupport.h"

#include "app/Window1.h"
#include "messages/MsgWin.h"

#include <QApplication>

namespace commands {

bool mainInFront(const Window1& window)
{
    return QApplication::activeWindow() == &window;
}

void showMessage(int code)
{
    MsgWin::instance().SetCode(code);
}

} // namespace commands
