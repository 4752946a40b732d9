#pragma once
// Small helpers for the kit's controls that every window uses: picture buttons shown by picture
// name, pop-up menus answered by the chosen item's text, and text cut to the room it has.
#include <QString>
#include <functional>

class QFontMetrics;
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
// `text` as a box `width` pixels wide shows it in `metrics`' font, no taller than `maxHeight`: a run
// no line can hold (a value, a path, a word without a place to break) cut to the width with "…", the
// whole cut by height as `cutToHeight` does. Only as much of the text as such a box can show is
// ever laid out, however long the text.
QString cutToBox(const QString& text, int width, int maxHeight, const QFontMetrics& metrics);
// Gives a message box its text as plain text, never read as markup (what a server, a file or a
// person wrote is shown as it was written), cut with "…" where the screen has no room for it.
void setBoxText(QMessageBox& box, const QString& text);

} // namespace kit
