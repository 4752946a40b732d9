#pragma once
// "Sending Email ...": the small window that follows one sending of the report e-mail, from SEND
// until the person dismisses the outcome. The compose window writes its text, bar, button and
// title as the exchange goes on; the window itself fits its height to an error text, and its
// button cancels an exchange still under way or, once there is a result, closes both windows.
#include "kit/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;

class EmailSendingWin : public kit::Window, public kit::ImplicitInstance<EmailSendingWin> {
    Q_OBJECT
public:
    EmailSendingWin();

    // Fits the window's height to the status text: a line of 15 pixels for every 40 characters,
    // and 45 more; the button moves with the bottom. The text widens by 50 on every call. The
    // window never grows taller than the screen: a longer text is cut with "…" where it ends.
    void AdjustSize();
    void PushButton1_Action();

    QLabel* StaticText1 = nullptr;
    // A maximum of 0 shows the bar busy while the connection is made.
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PushButton1 = nullptr;
};
