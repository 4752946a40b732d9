#pragma once
// The date picker: a small movable modal window with the month grid, month and year arrows, the
// long date, and Today, Cancel and OK. The opener sets the title (SetTitle), the edit field that
// receives the accepted date (Target), optionally a check box ticked on acceptance
// (TargetCheckBox) and the starting date (MiniCalendar1->SetCurrentDate with a copy).
//
// OK or a double click on the grid accepts: a dialog's date field gets the date itself (in its own
// form, with the whole year), any other target the system short date. A list that edits a cell's
// date through the picker gives onListDate (list mode): the accepted date goes to it too, and the
// list may refuse it and keep the picker open. Backspace (and Delete in list mode) in the month or
// year field empties the target and closes.
#include "calendar/MiniCalendar.h"
#include "kit/rules/Date.h"
#include "kit/Window.h"

#include <QFont>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CalWin : public kit::Window, public kit::ImplicitInstance<CalWin> {
    Q_OBJECT
public:
    // A fresh instance takes a scripted answer in tests, as the modal windows do.
    static void InstanceOpened(CalWin& opened);
    CalWin();
    ~CalWin() override;

    static constexpr int kFormWidth = 200;
    static constexpr int kFormHeight = 235;

    // Receives the accepted date as text.
    QPointer<QLineEdit> Target;
    // Ticked when a date is accepted; may be absent.
    QPointer<QCheckBox> TargetCheckBox;
    // List mode, set by the list that opens the picker on one of its cells. Each accepted date is
    // handed over as its short text and a copy of the date (empty text and no date when the date
    // was cleared); the answer is true when the list refused it and the picker stays open.
    std::function<bool(const QString& text, const kit::DatePtr& date)> onListDate;
    // Called once as the picker leaves list mode by closing, however it closes.
    std::function<void()> onListClosed;
    // Ticks of the latest grid release, and of the last one that completed no double click.
    qint64 ClickNow = 0;
    qint64 ClickLast = 0;

    // Controls.
    QPushButton* MonthDecrease = nullptr;
    QLineEdit* MonthField = nullptr;
    QPushButton* MonthIncrease = nullptr;
    QPushButton* YearDecrease = nullptr;
    QLineEdit* YearField = nullptr;
    QPushButton* YearIncrease = nullptr;
    MiniCalendar* MiniCalendar1 = nullptr;
    QLabel* LongDateST = nullptr;
    QPushButton* TodayButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    void MiniCalendar1_DateChanged();
    void MiniCalendar1_MouseUp(int x, int y);
    void OKButton_Action();
    void CancelButton_Action();
    void TodayButton_Action();
    // Backspace (8) in either mode, Delete (127) in list mode: clears and closes; true when handled.
    bool MonthField_KeyDown(int key);
    bool YearField_KeyDown(int key);
    // Empties the target (and, in list mode, the list cell's date).
    void ClearDate();

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool Event_KeyDown(QKeyEvent* event) override;

private:
    // Writes the date out; false when the list refused it and the picker stays open.
    bool Accept();
    // Whether a list edits a cell's date through the picker.
    bool listMode() const { return static_cast<bool>(onListDate); }
    // Hands a date to the list; true when the list refused it.
    bool handToList(const QString& text, const kit::DatePtr& date);
    // Shows the long date in the label's font, made smaller until the text fits the label.
    void showLongDate(const QString& text);
    // A release on the grid happened since the picker opened.
    bool clicked_ = false;
    QFont longDateFont_;
};
