#pragma once
// The recurring-copy dialog: how often (every N days or every month) and how many times the
// selected task repeats. "Create" hands the three choices to the canvas, which makes the copies.
#include "kit/Window.h"

#include <QPointer>

class DragCanvas;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CloneWin : public kit::Window, public kit::ImplicitInstance<CloneWin> {
    Q_OBJECT
public:
    // The dialog over a canvas.
    explicit CloneWin(DragCanvas* canvas);
    ~CloneWin() override;

    // The open dialog, or a new one with the opening choices, shown without blocking the caller.
    static CloneWin& instance(DragCanvas* canvas);

    // The recurrence: 0 every `frequencyvalue` days, 1 every month.
    int frequencymode = 0;
    int frequencyvalue = 1; // 1 to 30
    int ncopies = 1; // 1 to 30

    void PopupMenu1_Change();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void PopupMenu2_Change();
    void PushButton1_Action();
    void PushButton2_Action();

    // Controls, in the order they are created.
    QWidget* RoundRectangle1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* PopupMenu2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    static constexpr int kFormWidth = 294;
    static constexpr int kFormHeight = 300;

protected:
    void Event_Open() override;

private:
    void PopupMenu1_Open();
    void PopupMenu2_Open();

    QPointer<DragCanvas> pad_;
};
