#include "commands/CommandSupport.h"

#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/Seams.h"
#include "messages/MsgWin.h"
#include "pictures/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace commands {

namespace {
const char* const kPictureName = "qmPicture";
}

void setPicture(kit::Canvas* button, const QString& name)
{
    button->setBackdrop(pictures::named(name).composite());
    button->setProperty(kPictureName, name);
}

QString pictureOf(const kit::Canvas* button)
{
    return button->property(kPictureName).toString();
}

bool mainInFront(const Window1& window)
{
    return QApplication::activeWindow() == &window;
}

QString popUp(QMenu* menu)
{
    QAction* chosen = kit::popupMenu(menu, QCursor::pos());
    return chosen ? chosen->text() : QString();
}

void showMessage(int code)
{
    MsgWin::instance().SetCode(code);
}

} // namespace commands
