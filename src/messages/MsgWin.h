#pragma once
// The small modal box through which every part of the program tells the user something or asks a
// question, by message number (the texts are in MessageCatalogue.h).
//
// SetCode fills and shows the box and returns at once; showmodal returns when the box has closed,
// for callers that read the answer from Window1::MsgRes afterwards. A caller may set the title and
// mstring before the call and Target after it.
#include "kit/Window.h"

#include <QPointer>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

class MsgWin : public kit::Window {
    Q_OBJECT
public:
    MsgWin();
    ~MsgWin() override;

    // The box's single instance: created and shown on first use, fresh after it was closed.
    static MsgWin& instance();
    static MsgWin* existing();

    // A window closed together with the box by its first button.
    QPointer<QWidget> Target;
    // The code last given to SetCode; it chooses the second button's follow-up.
    int CurrentCode = 0;
    // The caller's value for the messages that insert one (a version, a path, a file name).
    QString mstring;
    // The button that Return and Enter push: 1, 2 or 3.
    int Focus = 1;

    void SetCode(int code);
    void showmodal(int code);

    // Controls, in the order they are created.
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QLabel* Mbox = nullptr;
    QPushButton* PushButton1 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton1_GotFocus() { Focus = 1; }
    void PushButton2_GotFocus() { Focus = 2; }
    void PushButton3_GotFocus() { Focus = 3; }

    // The form's size.
    static constexpr int kFormWidth = 287;
    static constexpr int kFormHeight = 112;

protected:
    void Event_Open() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resizeForm(int width, int height);
    void reshapeForShortScreen();
    void sizeToText(int extraLines);
};
