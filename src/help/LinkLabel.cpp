/*
 * Supplies the link labels and evenly spaced text of the help windows, plus helpers for the window
 * cursor and the white form. A LinkLabel passes its enter, leave, press and release events on to
 * whichever callbacks are set. SpacedText paints its own text in bands of fixed height.
 */
#include "help/LinkLabel.h"

#include "kit/rules/Graphics.h"
#include "kit/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace help {

LinkLabel::LinkLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    // Hover is watched without a button held.
    setMouseTracking(true);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (onMouseEnter) onMouseEnter();
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (onMouseExit) onMouseExit();
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // An ignored press goes on to the parent widget, while an accepted one makes this label the
    // mouse grabber, so the release comes back here. An unset onMouseDown counts as not claiming
    // the press.
    if (onMouseDown && onMouseDown(p.x(), p.y()))
        event->accept();
    else
        event->ignore();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    if (onMouseUp) onMouseUp(p.x(), p.y());
}

SpacedText::SpacedText(const QString& name, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

void SpacedText::setLineHeight(int height)
{
    lineHeight_ = height;
    update();
}

void SpacedText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const QFontMetricsF metrics(font());
    // Each line sits at the foot of its own band of lineHeight pixels.
    const qreal drop = (lineHeight_ - metrics.height()) / 2;
    qreal top = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Every wrapped line, not just every paragraph, moves down by lineHeight_, and the lines
        // wrap at the widget's width.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            line.setPosition(QPointF(0, top + drop));
            top += lineHeight_;
        }
        layout.endLayout();
        // The lines already carry their position in the widget, so the layout is drawn at the
        // origin.
        layout.draw(&p, QPointF(0, 0));
    }
}

void showFingerCursor(QWidget* link)
{
    // The cursor is set on the top-level window, so it stays the hand anywhere in that window
    // until showArrowCursor resets it.
    link->window()->setCursor(Qt::PointingHandCursor);
}

void showArrowCursor(QWidget* link)
{
    link->window()->setCursor(Qt::ArrowCursor);
}

void whiteFormCentred(kit::Window& window, int width, int height)
{
    window.setMinimumSize(64, 64);
    window.setMaximumSize(32000, 32000);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.setFormSize(width, height);
    if (QWidget* parent = window.parentWidget()) {
        const QRect p = parent->geometry();
        // Centres the window on its parent: a parent at x 100 that is 800 wide and a window 263
        // wide give x = 100 + 537 / 2 = 368. Without a parent the position is left as it is.
        window.move(p.x() + (p.width() - window.width()) / 2, p.y() + (p.height() - window.height()) / 2);
    }
}

} // namespace help
