/*
 * Wraps a QTimer whose timeouts go through fire(), which obeys the timer's own running flag;
 * start() sets that flag even when the seam keeps the QTimer from starting.
 */
#include "kit/rules/Timer.h"

#include "kit/rules/Seams.h"

#include <QTimer>

namespace kit {

Timer::Timer(QObject* parent)
    : QObject(parent)
    , clock_(new QTimer(this))
{
    connect(clock_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int ms)
{
    clock_->setInterval(ms);
}
int Timer::interval() const
{
    return clock_->interval();
}
void Timer::setSingleShot(bool single)
{
    clock_->setSingleShot(single);
}
bool Timer::isSingleShot() const
{
    return clock_->isSingleShot();
}

void Timer::start()
{
    active_ = true;
    if (seams().timersRun) clock_->start();
}

void Timer::stop()
{
    active_ = false;
    clock_->stop();
}

void Timer::fire()
{
    if (!active_) return;
    // Stopping before emitting lets a timeout handler start the timer again.
    if (isSingleShot()) stop();
    Q_EMIT timeout();
}

} // namespace kit
