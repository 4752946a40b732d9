#include "model/DragCanvas.h"

#include <QPaintEvent>
#include <QPainter>

DragCanvas::DragCanvas(QWidget* parent)
    : kit::Canvas(parent)
{
    // Releases are compared with the previous one to find double clicks; the first release of a
    // run has none before it.
    ClickLast = -(qint64(1) << 40);
}

DragCanvas::~DragCanvas() = default;

void DragCanvas::paintEvent(QPaintEvent* event)
{
    // The screen shows the buffer; the whole level is drawn into it afresh only when the buffer is
    // new (first showing, a change of size). Other changes draw their own rectangles into it.
    if (!paintskip && (bufferStale_ || mBuffer.Width() != width() || mBuffer.Height() != height())) {
        RedrawBuffer();
    }
    if (mBuffer.isNull()) return;
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), mBuffer.image(), r);
}

void DragCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bufferStale_ = true;
}
