#pragma once
// The day-details window of the report calendar: the captions of one day's tasks, one a line, in a
// read-only field under the day's date as the title. The captions can be copied, all of them or
// the part selected, and printed on one page. The report window fills it.
#include "kit/Window.h"

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class CalDetails : public kit::Window, public kit::ImplicitInstance<CalDetails> {
    Q_OBJECT
public:
    CalDetails();

    static constexpr int kFormWidth = 298;
    static constexpr int kFormHeight = 300;

    // The captions, each followed by a line end; the title is the day's long date.
    void SetText(const QString& text);
    QString Text() const;

    QPushButton* PushButton3 = nullptr; // Copy All
    QPushButton* PushButton2 = nullptr; // Print
    QPushButton* PushButton1 = nullptr; // Close
    QWidget* Rectangle1 = nullptr;
    QPlainTextEdit* EditField1 = nullptr;
    QMenu* ContextualMenu1 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    // A contextual click in the field pops the menu up; the field then handles the press itself.
    void EditField1_ContextualClick();
    void ContextualMenu1_Action(const QString& item);
};
