#pragma once
// The status report's own two-page tutorial. The report window shows it (and hides the guided
// tutorial) the first time it is activated while the guided tutorial runs. Leaving it in any way
// closes the report window too and brings the guided tutorial back, one page on when it was left
// with Next from its last page. The report window's close closes it as well.
#include "kit/Window.h"

class QLabel;
class QPushButton;
namespace kit {
class Canvas;
}

class Bla2 : public kit::Window, public kit::ImplicitInstance<Bla2> {
    Q_OBJECT
public:
    Bla2();
    ~Bla2() override;

    static constexpr int kFormWidth = 300;
    static constexpr int kFormHeight = 300;

    // Controls, in form order.
    QLabel* ST1 = nullptr; // the page's text
    QLabel* ST2 = nullptr; // the instruction line: "Click ", the chart button's picture, the rest
    kit::Canvas* Cv1 = nullptr;
    QLabel* ST3 = nullptr;
    QPushButton* Pback = nullptr;
    QPushButton* Pnext = nullptr;

    void Pnext_Action();
    void Pback_Action();

    // The page shown, 0 or 1 (2 and -1 only on the way out).
    int state() const { return State; }

protected:
    void Event_Open() override;
    void Event_Close() override;

private:
    // The way out past either end: the report window closes, then this window.
    void leave();
    int State = 0;
};
