/*
 * Keeps anchored controls in place as their container resizes: an event filter on the container
 * calls apply on each resize, and apply moves or stretches every added control by the size change
 * since the last size it saw.
 */
#include "kit/Anchors.h"

#include <QEvent>

namespace kit {

Anchors::Anchors(QWidget* container)
    : QObject(container)
    , container_(container)
    , last_(container->size())
{
    container->installEventFilter(this);
}

void Anchors::add(QWidget* control, Qt::Edges edges)
{
    entries_.push_back(Entry { control, edges });
}

void Anchors::apply()
{
    if (!container_) return;
    const QSize now = container_->size();
    const int dw = now.width() - last_.width();
    const int dh = now.height() - last_.height();
    // last_ is stored before the early return, so each change is counted once, from the last size
    // seen.
    last_ = now;
    if (dw == 0 && dh == 0) return;
    for (const Entry& e : entries_) {
        QWidget* w = e.control.data();
        // A control destroyed since it was added shows as null and is skipped.
        if (!w) continue;
        QRect r = w->geometry();
        if (e.edges & Qt::RightEdge) {
            if (e.edges & Qt::LeftEdge)
                r.setWidth(std::max(0, r.width() + dw));
            else
                r.moveLeft(r.left() + dw);
        }
        if (e.edges & Qt::BottomEdge) {
            if (e.edges & Qt::TopEdge)
                r.setHeight(std::max(0, r.height() + dh));
            else
                r.moveTop(r.top() + dh);
        }
        w->setGeometry(r);
    }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize) apply();
    // The base filter's result is returned, so the resize still reaches the container.
    return QObject::eventFilter(watched, event);
}

} // namespace kit
