#pragma once
// Small helpers for the kit's controls that every window uses: picture buttons shown by picture
// name, and pop-up menus answered by the chosen item's text.
#include <QString>

class QMenu;

namespace kit {

class Canvas;

// Shows a named picture on a picture button and remembers its name.
void setPicture(Canvas* button, const QString& name);
// The name of the picture a picture button shows (empty when none was set by name).
QString pictureOf(const Canvas* button);
// Pops a menu up at the mouse and returns the text of the chosen item (empty when none).
QString popUp(QMenu* menu);

} // namespace kit
