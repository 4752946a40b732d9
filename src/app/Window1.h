#pragma once
// The main window: the one document window that holds the project canvas.
#include "kit/Window.h"

#include <QStringList>

class DragCanvas;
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

    // The canvas's open event: its size and the values its hit test and presses rely on.
    void Pad1_Open();

    // --- Project files (src/projectfile) -------------------------------------------------
    // The project's recipients, and whether they changed since the list file was written.
    QStringList EmailNameList;
    bool SaveList = false;
    // Makes sure the folder "Backup" beside the program exists; true when it does.
    bool CheckBackUp();
    // Writes nothing: no copy of a project is kept in the backup folder.
    void UpdateBackUp();
    // Writes the recipients into the list file beside the project file when they changed.
    void UpdateEmailList();

protected:
    void Event_Open() override;
};
