#pragma once
// The main window: the one document window that holds the project canvas.
#include "kit/Window.h"

class DragCanvas;
class QLineEdit;
namespace kit {
class Canvas;
}

class Window1 : public kit::Window {
    Q_OBJECT
public:
    Window1();
    ~Window1() override;

    // The main window's single instance, created on first use.
    static Window1& instance();
    static Window1* existing();

    // The form's size.
    static constexpr int kFormWidth = 885;
    static constexpr int kFormHeight = 645;

    DragCanvas* Pad1 = nullptr;
    // The status face.
    kit::Canvas* Button18 = nullptr;
    // The answer of the last message-window question (callers preset and read it).
    int MsgRes = 0;
    // The in-place caption editor over a node of the canvas; hidden with width 0 while closed.
    QLineEdit* EField1 = nullptr;

    // The canvas's open event: its size and the values its hit test and presses rely on.
    void Pad1_Open();
    // The caption editor's keys: Return applies the text to the selected node, Escape drops it;
    // both close the editor. Returns true when the key was handled.
    bool EField1_KeyDown(QKeyEvent* event);

protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
