#pragma once
// The picture window that greets the user at start. It stays up for two seconds or until it is
// clicked; its closing opens a project document handed over meanwhile, and the guided tutorial
// starts after it.
#include "kit/rules/Timer.h"
#include "kit/Window.h"

class SplashWin : public kit::Window, public kit::ImplicitInstance<SplashWin> {
    Q_OBJECT
public:
    SplashWin();
    ~SplashWin() override;

    static constexpr int kFormWidth = 263;
    static constexpr int kFormHeight = 241;
    static constexpr int kShowMs = 2000;

    // Single shot, running from the window's creation.
    kit::Timer* Timer1 = nullptr;
    void Timer1_Action();
    // A press anywhere closes the window as the timer does; false: the press goes no further.
    bool Event_MouseDown(int x, int y);

protected:
    void Event_Open() override;
    void Event_Close() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Closes the window, then starts the guided tutorial; once only.
    void closeAndStartTutorial();
    bool finishing_ = false;
};
