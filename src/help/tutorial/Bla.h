#pragma once
// The guided tutorial: a small floating window beside the main window that pages through the
// tutorial's 53 pages with Back and Next (and the paging keys of the main and report windows).
// While it is open the application's Tutorial flag is set. It hides while the status report's
// own tutorial (Bla2) has the stage, and shows again when that one closes.
#include "help/rules/TutorialPages.h"
#include "kit/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;
namespace kit {
class Canvas;
}

class Bla : public kit::Window, public kit::ImplicitInstance<Bla> {
    Q_OBJECT
public:
    Bla();
    ~Bla() override;

    static constexpr int kFormWidth = 300;
    static constexpr int kFormHeight = 300;

    // Controls, in the order they are created (later ones lie over earlier ones).
    QPushButton* Pnext = nullptr;
    QPushButton* Pback = nullptr;
    QLabel* ST1 = nullptr; // the body
    kit::Canvas* Canvas1 = nullptr;
    kit::Canvas* Canvas2 = nullptr;
    QLabel* ST2 = nullptr; // the hint line's text before its picture
    QLabel* ST3 = nullptr; // and after it
    QProgressBar* PBar1 = nullptr;
    QLabel* TT = nullptr; // the title
    kit::Canvas* cv1 = nullptr; // the hint line's picture

    // The page shown, 0 to 52.
    int State = 0;

    // Next ends the tutorial on the last page, Back on the first.
    void Pnext_Action();
    void Pback_Action();

    // What the pages have set, as the window shows it.
    const tutorial::TutorialLook& look() const { return look_; }

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;

private:
    // Shows page State over what the page before left.
    void UpdateT();
    // Puts look_ on the controls.
    void render();
    bool largeFont_ = false;
    tutorial::TutorialLook look_;
};
