#pragma once
// The canvas control: a rectangle the program draws into, with the mouse events of the forms.
//
// The canvas keeps what was drawn on it (its screen) until it is drawn over; Paint runs when the
// screen must be made afresh (first showing, a change of size, Refresh). MouseDown returns whether
// the canvas takes the gesture: only then do MouseDrag and MouseUp follow. A press with the right
// button is a contextual click.
//
// Handlers are either overridden in a subclass or set as functions on a plain canvas of a form.
#include "kit/rules/Graphics.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace kit {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int v) { move(v, y()); }
    void SetTop(int v) { move(x(), v); }
    void SetWidth(int v) { resize(v, height()); }
    void SetHeight(int v) { resize(width(), v); }

    // The backdrop picture, drawn under the screen.
    void setBackdrop(const QImage& image);
    const QImage& Backdrop() const { return backdrop_; }

    // The surface on the canvas's screen; what is drawn shows at the next repaint.
    Graphics& graphics();
    // Makes the whole screen afresh through Paint.
    void Refresh();
    // Repaints a rectangle of the screen from what it holds.
    void RefreshRect(int x, int y, int w, int h);

    // The last press was a contextual click.
    bool IsContextualClick() const { return contextual_; }
    // The mouse is inside the canvas.
    bool MouseIsOver() const { return mouseOver_; }

    std::function<bool(int, int)> onMouseDown;
    std::function<void(int, int)> onMouseDrag;
    std::function<void(int, int)> onMouseUp;
    std::function<void(int, int)> onMouseMove;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;
    std::function<bool(int, int, int, int)> onMouseWheel;
    std::function<void(Graphics&)> onPaint;
    std::function<void(int, int)> onDoubleClick;

protected:
    virtual bool MouseDown(int x, int y) { return onMouseDown ? onMouseDown(x, y) : false; }
    virtual void MouseDrag(int x, int y) { if (onMouseDrag) onMouseDrag(x, y); }
    virtual void MouseUp(int x, int y) { if (onMouseUp) onMouseUp(x, y); }
    virtual void MouseMove(int x, int y) { if (onMouseMove) onMouseMove(x, y); }
    virtual void MouseEnter() { if (onMouseEnter) onMouseEnter(); }
    virtual void MouseExit() { if (onMouseExit) onMouseExit(); }
    virtual bool MouseWheel(int x, int y, int dx, int dy) { return onMouseWheel ? onMouseWheel(x, y, dx, dy) : false; }
    virtual void Paint(Graphics& g) { if (onPaint) onPaint(g); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ensureScreen();
    QImage screen_;
    QImage backdrop_;
    Graphics graphics_;
    bool screenValid_ = false;
    bool gesture_ = false;
    bool contextual_ = false;
    bool mouseOver_ = false;
};

} // namespace kit
