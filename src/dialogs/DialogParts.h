#pragma once
// Pieces shared by the node editing dialogs: their framed shapes, the number pop-ups
// and the way a dialog that does not block its opener still takes a scripted answer.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

#include "kit/Geometry.h"
#include "kit/Window.h"

class QComboBox;
class QLabel;
class QPushButton;

class DragCanvas;

namespace dialogs {

// The dialogs' background colour.
QColor background();
// Gives a dialog its background and its form size (fixed: the dialogs are not resizable).
void setUpDialog(kit::Window& window, int width, int height);
// Gives the form a new size, which the user cannot change.
void resizeForm(kit::Window& window, int width, int height);

// A rectangle (radius 0) or a rounded rectangle drawn with a fill and a one-pixel border.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, const QColor& fill, const QColor& border, int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
    int radius_;
};

// A push button that Return and Enter never press unless `pressedByReturn` is set.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
    const QFont& font, bool pressedByReturn = false);
QLabel* label(
    QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font);

// Fills a number pop-up with the items "1" to "30" from their list text and chooses the first.
void fillOneToThirty(QComboBox* popup);

// A window shown without blocking its opener takes the next scripted modal answer, when one waits,
// once the event loop runs (a dialog nobody scripted simply stays up).
void answerWhenScripted(kit::Window& window);

// The implicit instance of a dialog over a canvas: the open one, else a fresh one made over the
// canvas its opener hands it, given the rest of what it needs by `ready` before it opens, opened
// without blocking and ready for a scripted answer.
template <class T>
T& canvasDialog(DragCanvas* canvas, const std::function<void(T&)>& ready = {})
{
    if (T* open = kit::existingInstance<T>()) return *open;
    auto* dialog = new T(canvas);
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    kit::implicitInstanceSlot<T>() = dialog;
    if (ready) ready(*dialog);
    dialog->open();
    answerWhenScripted(*dialog);
    return *dialog;
}

// Places a control inside a group box by form coordinates.
void placeIn(QWidget* group, QWidget* control, const QRect& formGeometry);

using kit::moveLeft;
using kit::moveTop;
using kit::setHeight;
using kit::setWidth;

// Carries out a field's "Cut", "Copy" or "Paste" menu item; true when the item was "Paste".
template <class Field> bool editMenuAction(Field* field, const QString& item)
{
    if (item == QLatin1String("Cut"))
        field->cut();
    else if (item == QLatin1String("Copy"))
        field->copy();
    else if (item == QLatin1String("Paste"))
        field->paste();
    return item == QLatin1String("Paste");
}

// A control whose text (its widest line `widest`, plus `extra` pixels) is wider in its font than
// its place: first it takes the room up to x `right` of its parent, then its font shrinks (to 8
// pixels at the least) until the text fits.
void fitToRight(QWidget* w, const QString& widest, int extra, int right);
// A label wider in its font than the room left of x `right` moves left to end there, but no
// further left than x `leftmost`.
void fitLeftOf(QLabel* label, int right, int leftmost);
// The room a check box's box and the gap before its text take.
int checkBoxIndent();

} // namespace dialogs
