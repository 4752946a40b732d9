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

#include <algorithm>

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
    StaticText1->resize(StaticText1->width() + 50, StaticText1->height());
    int height = email::StatusTextHeight(StaticText1->text().size());
    // The window stays on the screen, its OK button with it: a text taller than the room the
    // screen leaves is shown as far as it fits, cut with "…".
    const QRect screen = kit::availableGeometry();
    const int frame = frameGeometry().height() - geometry().height();
    const int room = std::max(45, screen.height() - frame - (form()->height() - StaticText1->height()));
    if (height > room) {
        // A server's reply may be one run without a place to break: cut to the text's width too,
        // and as tall as what is left.
        const QFontMetrics metrics = StaticText1->fontMetrics();
        const int width = StaticText1->width();
        StaticText1->setText(kit::cutToBox(StaticText1->text(), width, room, metrics));
        const QRect needed
            = metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, StaticText1->text());
        height = std::min(room, needed.height());
    }
    const int delta = height - StaticText1->height();
    StaticText1->resize(StaticText1->width(), height);
    dialogs::resizeForm(*this, form()->width(), form()->height() + delta);
    PushButton1->move(PushButton1->x(), PushButton1->y() + delta);
    if (frameGeometry().bottom() > screen.bottom())
        move(x(), std::max(screen.top(), screen.bottom() + 1 - frameGeometry().height()));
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
