#pragma once
// A text link of the help windows: a one-line static text that acts on its own mouse events. It
// is no button and takes no keyboard focus; a press it claims sends the release to it as well,
// wherever the pointer is then.
#include <QLabel>
#include <functional>

namespace kit {
class Window;
}

namespace help {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& name, const QString& text, QWidget* parent);

    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;
    // True claims the press, so that the release comes here too.
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A multi-line static text whose lines, wrapped ones included, stand a fixed distance apart, so
// that its empty lines leave room for the link labels placed over it.
class SpacedText : public QLabel {
    Q_OBJECT
public:
    SpacedText(const QString& name, QWidget* parent);
    // Distance from one line's top to the next one's.
    int lineHeight() const { return lineHeight_; }
    void setLineHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineHeight_ = 17;
};

// The window's cursor over a link: the pointing hand, and the arrow back when the pointer leaves.
void showFingerCursor(QWidget* link);
void showArrowCursor(QWidget* link);

// A help window's white form of the given size, centred on the window it belongs to.
void whiteFormCentred(kit::Window& window, int width, int height);

} // namespace help
