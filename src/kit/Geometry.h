#pragma once
// One-coordinate moves and resizes of a control, as the forms change a single edge or size at a time.
#include <QWidget>

namespace kit {

inline void moveLeft(QWidget* w, int left)
{
    w->move(left, w->y());
}
inline void moveTop(QWidget* w, int top)
{
    w->move(w->x(), top);
}
inline void setWidth(QWidget* w, int width)
{
    w->resize(width, w->height());
}
inline void setHeight(QWidget* w, int height)
{
    w->resize(w->width(), height);
}

} // namespace kit
