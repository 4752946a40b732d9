#include "kit/Controls.h"

#include "kit/Canvas.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Pictures.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace kit {

namespace {

// The dynamic property that keeps a picture button's picture name, so that tests and the
// highlight logic can tell which face is up.
const char* const kPictureName = "qmPicture";

} // namespace

void setPicture(Canvas* button, const QString& name)
{
    button->setBackdrop(pictures::named(name).composite());
    button->setProperty(kPictureName, name);
}

QString pictureOf(const Canvas* button)
{
    return button->property(kPictureName).toString();
}

QString popUp(QMenu* menu)
{
    QAction* chosen = popupMenu(menu, QCursor::pos());
    return chosen ? chosen->text() : QString();
}

} // namespace kit
