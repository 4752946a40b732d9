#pragma once
// The notes editor: the notes of one goal or task in a window of their own. The tree list opens it
// from a row's Notes cell and gives it the node (TargetPic), the row (TargetCellRow), the title, the
// notes and what to do once they are written (onNotesWritten). OK (or Return at the window,
// Alt+Return in the field) writes the notes into the node, and the opener then shows them (the
// row's Notes cell, the node's picture); the close box leaves both as they were.
#include "kit/Window.h"
#include "model/rules/DragPic.h"

#include <functional>

class QMenu;
class QPlainTextEdit;
class QPushButton;

class NotesWin : public kit::Window, public kit::ImplicitInstance<NotesWin> {
    Q_OBJECT
public:
    NotesWin();
    ~NotesWin() override;

    // The open editor, or a new one, shown at once without blocking the caller.
    // A fresh editor takes a scripted answer once it is open.
    static void InstanceOpened(NotesWin& editor);

    static constexpr int kFormWidth = 490;
    static constexpr int kFormHeight = 300;

    DragPicPtr TargetPic;
    int TargetCellRow = -1;
    // Called after OK wrote the notes into TargetPic; `changed` when they differ from before.
    std::function<void(bool changed)> onNotesWritten;

    QPlainTextEdit* NotesField = nullptr;
    QWidget* Rectangle1 = nullptr;
    QMenu* ContextualMenu1 = nullptr;
    QPushButton* PushButton1 = nullptr;

    // Applies the notes and closes.
    void Bye();
    void PushButton1_Action();
    void ContextualMenu1_Action(const QString& item);

protected:
    bool Event_KeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ContextualMenu1_Open();
    bool NotesField_KeyDown(QKeyEvent* event);
};
