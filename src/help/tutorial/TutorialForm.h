#pragma once
// The pieces both tutorial windows are made of: a cream form of fixed size (dialogs::resizeForm
// gives it another), one-line and
// several-line static texts, push buttons, picture canvases.
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
namespace kit {
class Canvas;
class Window;
}

namespace tutorial {

void creamForm(kit::Window& window, int width, int height);
// Black text in Arial, size 12, top-left; several lines wrap at the text's width.
QLabel* staticText(QWidget* form, const char* name, const QRect& where, bool severalLines);
QPushButton* pushButton(QWidget* form, const char* name, const QString& caption, const QRect& where);
// A canvas that shows a named picture; it takes no keyboard focus.
kit::Canvas* pictureCanvas(QWidget* form, const char* name, const QRect& where);

} // namespace tutorial
