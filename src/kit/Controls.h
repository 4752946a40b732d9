#pragma once
// Small helpers for the kit's controls that every window uses: picture buttons shown by picture
// name, pop-up menus answered by the chosen item's text, and text cut to the room it has.
#include <QString>
#include <functional>

class QMenu;
class QMessageBox;

namespace kit {

class Canvas;

// Shows a named picture on a picture button and remembers its name.
void setPicture(Canvas* button, const QString& name);
// The name of the picture a picture button shows (empty when none was set by name).
QString pictureOf(const Canvas* button);
// Pops a menu up at the mouse and returns the text of the chosen item (empty when none).
QString popUp(QMenu* menu);

// `text` when `heightOf` finds it no taller than `maxHeight`; else its longest start that, ended
// with "…", is (at least that start's first character, so that the cut shows).
QString cutToHeight(const QString& text, int maxHeight, const std::function<int(const QString&)>& heightOf);
// Gives a message box its text as plain text, never read as markup (what a server, a file or a
// person wrote is shown as it was written), cut with "…" where the screen has no room for it.
void setBoxText(QMessageBox& box, const QString& text);

} // namespace kit
