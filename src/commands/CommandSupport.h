#pragma once
// Small helpers the main window's commands share.
#include <QString>

class QImage;
class QPainter;
class QRect;
class Window1;

namespace commands {

// The main window is the application's window in front.
bool mainInFront(const Window1& window);
// Shows numbered message `code` of the message window.
void showMessage(int code);

// Prints the view shown, after the printer dialog: one page, the window's title over the level.
void printView(Window1& window);
// Lays a view out on a page: the title on the first line, the view below it as large as it fits.
void paintPrintedView(QPainter& painter, const QRect& page, const QImage& view, const QString& title);

// Hands the caption editor's keys, presses and contextual clicks to the main window.
void hookCaptionEditor(Window1& window);

} // namespace commands
