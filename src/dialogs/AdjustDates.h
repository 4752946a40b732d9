#pragma once
// The date shifting dialog: forward or backward, by 1 to 30 working days, days, weeks or months,
// for due dates, start dates or both. It touches no node: "Adjust" leaves the choice in `v` for its
// opener, which shows the dialog modally and shifts the selected goal's sub-tree afterwards.
#include "kit/Window.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class AdjustDates : public kit::Window, public kit::ImplicitInstance<AdjustDates> {
    Q_OBJECT
public:
    AdjustDates();
    ~AdjustDates() override;

    // The result, written by "Adjust": element 1 the signed amount (positive moves dates later),
    // 2 the unit (0 working days, 1 days, 2 weeks, 3 months), 3 which dates (1 due, 2 start,
    // 3 both). Element 0 is not used. The opener hands in an array of its own and reads it after
    // the dialog has closed; "Cancel" and the close box leave it as it was.
    std::shared_ptr<std::array<int, 4>> v = std::make_shared<std::array<int, 4>>();

    void RadioButton3_Action();
    void RadioButton4_Action();
    void RadioButton5_Action();
    void PopupMenu1_Change() { }
    void PushButton1_Action();
    void PushButton2_Action();

    // Controls, in the order they are created.
    QWidget* RoundRectangle1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    static constexpr int kFormWidth = 321;
    static constexpr int kFormHeight = 364;

protected:
    void Event_Open() override;

private:
    void PopupMenu1_Open();
};
