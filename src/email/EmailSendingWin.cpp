#include "email/EmailSendingWin.h"

#include "dialogs/DialogParts.h"
#include "email/EmailViewWin.h"
#include "email/rules/EmailSending.h"
#include "kit/Controls.h"
#include "kit/rules/Seams.h"
#include "net/rules/SMTPSocket.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

EmailSendingWin::EmailSendingWin()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("EmailSendingWin"));
    SetTitle(QStringLiteral("Sending Email ..."));
    dialogs::resizeForm(*this, 400, 85);
    const QFont font = kit::formFont(QStringLiteral("System"), 12);
    StaticText1 = dialogs::label(
        form(), QStringLiteral("StaticText1"), QStringLiteral("Connecting ..."), QRect(94, 14, 286, 54), font);
    StaticText1->setWordWrap(true);
    ProgressBar1 = new QProgressBar(form());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(100, 46, 200, 12);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    PushButton1 = dialogs::button(
        form(), QStringLiteral("PushButton1"), QStringLiteral("Cancel"), QRect(318, 46, 69, 22), font);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void EmailSendingWin::AdjustSize()
{
    const int delta = email::StatusTextHeight(StaticText1->text().size()) - StaticText1->height();
    StaticText1->resize(StaticText1->width() + 50, StaticText1->height() + delta);
    dialogs::resizeForm(*this, form()->width(), form()->height() + delta);
    PushButton1->move(PushButton1->x(), PushButton1->y() + delta);
    StaticText1->update();
}

void EmailSendingWin::PushButton1_Action()
{
    EmailViewWin* compose = EmailViewWin::existing();
    if (compose) {
        compose->SMTP1->DisconnectFromServer();
        compose->SMTPSecure->DisconnectFromServer();
    }
    QPointer<EmailSendingWin> self(this);
    if (compose && (compose->EmailDone || compose->EmailError)) {
        compose->Close();
    } else {
        // The compose window stays as it was, for another SEND.
        kit::alert(QStringLiteral("Message Aborted."));
    }
    if (self) Close();
}
