#pragma once
// The brainstorm quick-entry window: a small floating scratch pad in which every line ended with
// the Return key becomes a grey task on the ring of the level the main window shows at that
// moment. The text stays in the pad; the tasks live in the project from the Return on. The opener
// adds the task (onTaskTyped): the window knows neither the main window nor its canvas.
#include "kit/Window.h"

#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

class BrainStormWin : public kit::Window, public kit::ImplicitInstance<BrainStormWin> {
    Q_OBJECT
public:
    BrainStormWin();
    ~BrainStormWin() override;

    // The form's declared size; opening trims the height so that only the entry field shows.
    static constexpr int kFormWidth = 300;
    static constexpr int kFormHeight = 300;
    static constexpr int kOpenHeight = 270;
    // The longest caption a line gives.
    static constexpr int kCaptionLimit = 45;

    // Controls, in the order they are created.
    QPlainTextEdit* EditField1 = nullptr;
    // Below the visible area and never shown: EditField2 is unused, EditField3 holds lnum.
    QLineEdit* EditField2 = nullptr;
    QLineEdit* EditField3 = nullptr;

    // Notes whether this key press is the Return key; false lets every key reach the field.
    bool EditField1_KeyDown(const QKeyEvent& key);
    void EditField1_TextChange();
    void EditField1_SelChange() { }
    void EditField1_Open() { }

    // Set to 0 after each task.
    int ccount = 0;
    // The line (from 0) the last text change concerns, and its text; empty between changes.
    int lnum = 0;
    QString LineBuffer;
    // The last key press in the entry field was the Return key.
    bool NewLine = false;
    // A line ended with Return: its caption, cut to kCaptionLimit, becomes a task.
    std::function<void(const QString& caption)> onTaskTyped;

protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field's text as the last change left it.
    QString shownText_;
};
