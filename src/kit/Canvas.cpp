/*
 * Draws through Graphics into an offscreen image, screen_, that matches the widget's size, and
 * copies it to the widget when painting, with an optional backdrop under it. Paint refills screen_
 * only after Refresh or a size change; RefreshRect only copies it again. Mouse presses, drags,
 * moves, releases, wheel turns and crossings go to the virtual mouse methods.
 */
#include "kit/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
    // Any drawing through graphics_ schedules a repaint of the widget.
    graphics_.setOnChange([this] { update(); });
}

void Canvas::setBackdrop(const QImage& image)
{
    backdrop_ = image;
    update();
}

void Canvas::ensureScreen()
{
    // A new image is made only when the size changes; it starts transparent and invalid, and a
    // zero-sized widget still gets a 1 by 1 image.
    if (screen_.size() != size()) {
        screen_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
        screen_.fill(Qt::transparent);
        screenValid_ = false;
    }
    graphics_.setTarget(&screen_);
}

Graphics& Canvas::graphics()
{
    ensureScreen();
    return graphics_;
}

void Canvas::Refresh()
{
    // The screen is made, at the canvas's size, when it is drawn on or painted: a canvas that
    // stays hidden never fills one.
    screenValid_ = false;
    update();
}

void Canvas::RefreshRect(int x, int y, int w, int h)
{
    // Nothing is invalidated here, so Paint does not run again; the region is repainted from the
    // current screen_.
    update(x, y, w, h);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    ensureScreen();
    if (!screenValid_) {
        // The flag is set before Paint, so a Refresh made during Paint leaves the screen invalid
        // for the next paint.
        screenValid_ = true;
        screen_.fill(Qt::transparent);
        Paint(graphics_);
    }
    QPainter p(this);
    const QRect r = event->rect();
    // The backdrop is drawn whole at the origin, while screen_ is copied only over the region
    // being repainted.
    if (!backdrop_.isNull()) p.drawImage(0, 0, backdrop_);
    p.drawImage(r.topLeft(), screen_, r);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    contextual_ = event->button() == Qt::RightButton;
    const QPoint p = event->position().toPoint();
    // MouseDown's result starts a gesture: MouseDrag and MouseUp are called only after it returned
    // true.
    gesture_ = MouseDown(p.x(), p.y());
    event->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A move with a button held but no gesture started reaches neither MouseDrag nor MouseMove.
    if (gesture_ && (event->buttons() != Qt::NoButton)) {
        MouseDrag(p.x(), p.y());
    } else if (event->buttons() == Qt::NoButton) {
        MouseMove(p.x(), p.y());
    }
    event->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (gesture_) {
        gesture_ = false;
        MouseUp(p.x(), p.y());
    }
    event->accept();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click arrives as a second press; the forms count clicks themselves.
    mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    // The double-click callback is optional and runs after the press has been handled.
    if (onDoubleClick) onDoubleClick(p.x(), p.y());
}

void Canvas::enterEvent(QEnterEvent* event)
{
    mouseOver_ = true;
    MouseEnter();
    QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent* event)
{
    mouseOver_ = false;
    MouseExit();
    QWidget::leaveEvent(event);
}

void Canvas::wheelEvent(QWheelEvent* event)
{
    const QPoint p = event->position().toPoint();
    // One wheel notch of 120 gives 1, and the signs are reversed, so turning up passes -1; the
    // event goes on to the parent unless MouseWheel returns true.
    const QPoint d = event->angleDelta() / 120;
    if (MouseWheel(p.x(), p.y(), -d.x(), -d.y())) event->accept();
    else event->ignore();
}

void Canvas::contextMenuEvent(QContextMenuEvent* event)
{
    // The contextual click is handled on the press itself.
    event->accept();
}

} // namespace kit
