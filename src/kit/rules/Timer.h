#pragma once
// A window's timer. It runs on the wall clock unless the clock seam stops timers from running on
// their own (tests), in which case it fires only when fire() is called: what a test sees never
// depends on how fast the machine is.
#include <QObject>

class QTimer;

namespace kit {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void setInterval(int ms);
    int interval() const;
    void setSingleShot(bool single);
    bool isSingleShot() const;
    void start();
    void stop();
    bool isActive() const { return active_; }
    // The period has passed: the timer acts as it would on the wall clock (a single-shot timer
    // stops first). Nothing happens when the timer is not running.
    void fire();

Q_SIGNALS:
    void timeout();

private:
    QTimer* clock_;
    bool active_ = false;
};

} // namespace kit
