#pragma once
// The goal/task properties dialog: the caption, the due, start and finish dates, the done flag,
// the percent done and the notes of the canvas's selected node.
//
// The dialog does not block its opener. While it is up its controls hold one another consistent
// (slider, progress bar, percent field, done box and finish date move together); the node is
// written only by OK, and only once every field has been checked, so a refused OK leaves the node
// as it was. A node whose dates are determined by its sub-tasks (a node with sub-tasks, or the
// centre of the level shown) can only have its caption and notes edited.
#include "kit/rules/Date.h"
#include "kit/Window.h"

#include <QPointer>
#include <QString>

class DragCanvas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;

namespace dialogs {
class MaskedDateEdit;
}

class Window2 : public kit::Window, public kit::ImplicitInstance<Window2> {
    Q_OBJECT
public:
    explicit Window2(DragCanvas* canvas);
    ~Window2() override;

    // The open dialog, else a fresh one over the canvas's selection.
    static Window2& instance(DragCanvas* canvas);

    // The user agreed to re-open the completed project (one apply only).
    bool ReopenProject = false;
    // The system's short-date pattern, shown by a date field that holds no date.
    QString ds;

    // Applies the dialog's fields to the selected node; true keeps the dialog open (a question or
    // a warning is up, or the dialog is hidden under the completion message).
    bool Bye();
    // Checks percent done against the start and finish fields; false after message 8 or 10.
    bool CheckPdone();
    // Carries the edit between the node and its focus-zone copy.
    void UpdateFernlock();

    // Handlers, named after their control and event.
    void OKButton_Action();
    void CancelButton_Action();
    void ClearButton_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void Slider1_ValueChanged();
    void CheckBox1_Action();
    void EditField5_TextChange();
    void ContextualMenu1_Action(const QString& item);
    void ContextualMenu2_Action(const QString& item);

    // What the rules left for OK and for the close check.
    bool MarkedDone() const { return markedDone_; }
    bool Modified() const { return modified_; }
    bool OKpressed() const { return okPressed_; }

    // Controls, in the order they are created.
    QWidget* Rectangle7 = nullptr;
    QPlainTextEdit* EF6 = nullptr; // notes
    QWidget* Rectangle1 = nullptr;
    QLineEdit* EditField2 = nullptr; // name
    QWidget* Rectangle2 = nullptr;
    dialogs::MaskedDateEdit* EditField1 = nullptr; // due date
    QWidget* Rectangle5 = nullptr;
    QLineEdit* EditField5 = nullptr; // percent done
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QWidget* Rectangle3 = nullptr;
    dialogs::MaskedDateEdit* EditField3 = nullptr; // start date
    QWidget* Rectangle4 = nullptr;
    dialogs::MaskedDateEdit* EditField4 = nullptr; // finish date
    QToolButton* BevelButton1 = nullptr;
    QToolButton* BevelButton2 = nullptr;
    QToolButton* BevelButton3 = nullptr;
    QLabel* StaticText7 = nullptr;
    QSlider* Slider1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* StaticText8 = nullptr;
    QPushButton* OKButton = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QWidget* Separator1 = nullptr;
    QMenu* ContextualMenu1 = nullptr;
    QPushButton* ClearButton = nullptr;
    QMenu* ContextualMenu2 = nullptr;
    QLabel* StaticText10 = nullptr;
    QPushButton* CancelButton = nullptr;

    static constexpr int kFormWidth = 600;
    static constexpr int kFormHeight = 300;

protected:
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragCanvas* pad() const;
    // The date a field holds, null when it holds none.
    kit::DatePtr fieldDate(const QLineEdit* field) const;
    bool isEmptyDate(const QLineEdit* field) const;
    void emptyField(QLineEdit* field);
    void putDate(QLineEdit* field, const kit::Date& date);
    void putToday(QLineEdit* field);
    // The selected node has a finish date stored.
    bool nodeHasFinish() const;
    // The date fields' keys: Backspace and Delete empty the whole field.
    bool dateFieldKey(QLineEdit* field, QKeyEvent* event);
    void contextClick(QWidget* field, QMenu* menu, QMouseEvent* press);
    void openPicker(QLineEdit* field, const QString& title, bool checksDone);
    // A refused apply: the edits stay in the dialog only, so leaving it still asks first.
    bool refused();
    void scaleLargeFont();

    QPointer<DragCanvas> pad_;
    bool markedDone_ = false;
    bool okPressed_ = false;
    bool modified_ = false;
};
