// The sending window against servers that keep it waiting or say no: silent after the message,
// slow to answer QUIT, a passing refusal, and a failure of libcurl's own. The servers hold their
// answers until the test lets them go, so whatever the window shows meanwhile came while the
// server was still silent.
#include "email/EmailFixture.h"
#include "email/EmailSendingWin.h"
#include "email/EmailViewWin.h"
#include "email/EmailWin.h"
#include "kit/rules/Timer.h"
#include "net/rules/SMTPSocket.h"
#include "report/ReportFixture.h"
#include "support/rules/FtpServer.h" // runUntil
#include "support/rules/SmtpServer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <curl/curl.h>

#include <memory>

namespace {

using qmtest::SmtpServer;

class EmailHostileServerTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        place.enter();
    }
    void TearDown() override
    {
        qmtest::closeAllWindows();
        net::smtpRoute() = {};
        place.leave();
        ReportTest::TearDown();
    }

    // SEND pressed in a compose window as the settings dialog's Continue opens it, with the
    // server's traffic led to `port`.
    static EmailViewWin& send(int port, const QString& to)
    {
        net::smtpRoute() = { QStringLiteral("127.0.0.1"), port, QString() };
        EmailWin& settings = EmailWin::instance();
        settings.sname->setText(SmtpServer::host());
        QTest::mouseClick(settings.PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
        EmailViewWin* w = EmailViewWin::existing();
        EXPECT_NE(w, nullptr);
        w->EditField1->setText(QStringLiteral("me@x.test"));
        w->EditField2->setPlainText(to);
        w->CheckBox2->setChecked(false);
        QTest::mouseClick(w->PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
        return *w;
    }
    static EmailViewWin& send(const SmtpServer& server, const QString& to) { return send(server.port(), to); }

    static QString status()
    {
        EmailSendingWin* s = EmailSendingWin::existing();
        return s ? s->StaticText1->text() : QString();
    }
    static bool logged(const SmtpServer& server, const QString& line) { return server.commands().contains(line); }

    qmtest::EmailPlace place;
    QStringList& alerts = place.alerts;
};

// Cancel while the server weighs the message acts at once: the box, the sending window gone, the
// connection cut off while the server is still silent; then the compose window sends again.
TEST_F(EmailHostileServerTest, CancelWhileTheServerWeighsTheMessageActsAtOnce)
{
    SmtpServer server;
    EmailViewWin& w = send(server, QStringLiteral("silentdot@x.test"));
    ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("HELD DATA")); }));
    // What came before the server fell silent was posted before it: it is handled now.
    qmtest::processEvents(5);
    EXPECT_EQ(status(), QStringLiteral("Connected. Sending Email ..."));
    QTest::mouseClick(EmailSendingWin::existing()->PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Message Aborted.") });
    EXPECT_EQ(EmailSendingWin::existing(), nullptr);
    ASSERT_EQ(EmailViewWin::existing(), &w);
    ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("CLOSED")); }));
    server.release();
    qmtest::processEvents(20);
    EXPECT_EQ(EmailSendingWin::existing(), nullptr) << "an event of the cancelled exchange";
    EXPECT_TRUE(server.mails().isEmpty());

    w.EditField2->setPlainText(QStringLiteral("a@x.test"));
    QTest::mouseClick(w.PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(qmtest::runUntil([&] { return status() == QStringLiteral("Email Sent OK"); }));
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(server.mails()[0].to, QStringList { QStringLiteral("a@x.test") });
}

// The sending window's clock gives up on a server silent after the message: the time-out is shown
// with libcurl's words for it, and what the server says later changes nothing.
TEST_F(EmailHostileServerTest, ATimeOutAfterTheMessageStaysTheResult)
{
    SmtpServer server;
    EmailViewWin& w = send(server, QStringLiteral("silentdot@x.test"));
    ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("HELD DATA")); }));
    // What came before the server fell silent was posted before it: it is handled now.
    qmtest::processEvents(5);
    auto* clock = w.SMTP1->findChild<kit::Timer*>();
    ASSERT_TRUE(clock && clock->isActive());
    clock->fire();
    const QString timedOut = QStringLiteral("SMTP Error # 1028 (Timeout was reached)    Message couldn't be sent!");
    ASSERT_TRUE(qmtest::runUntil([&] { return status() == timedOut; }));
    ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("CLOSED")); }));
    server.release();
    qmtest::processEvents(20);
    EXPECT_EQ(status(), timedOut);
    EXPECT_EQ(EmailSendingWin::existing()->PushButton1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(server.mails().isEmpty());
}

// A server slow to answer QUIT: "Email Sent OK" comes as soon as the message was taken, and OK
// closes both windows while the goodbye is still unanswered.
TEST_F(EmailHostileServerTest, ASlowGoodbyeHoldsNeitherTheResultNorTheClosing)
{
    SmtpServer server;
    send(server, QStringLiteral("silentquit@x.test"));
    ASSERT_TRUE(qmtest::runUntil([&] { return status() == QStringLiteral("Email Sent OK"); }));
    ASSERT_EQ(server.mails().size(), 1);
    ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("HELD QUIT")); }));
    QTest::mouseClick(EmailSendingWin::existing()->PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(EmailSendingWin::existing(), nullptr);
    EXPECT_EQ(EmailViewWin::existing(), nullptr);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('|')).toStdString();
}

// What the window shows is what was said: a passing refusal is the server's own answer, and a
// failure of libcurl's own carries its words beside its number.
TEST_F(EmailHostileServerTest, TheResultSaysWhoSaidNo)
{
    const struct {
        const char* what;
        bool listening;
        QString to;
        QString text;
    } cases[] = {
        { "a mailbox busy for now", true, "busy@x.test", "SERVER ERROR #  450:    450 4.2.1 Mailbox busy\r\n" },
        { "nothing listens", false, "a@x.test",
            QStringLiteral("SMTP Error # %1 (Couldn't connect to server)    Message couldn't be sent!")
                .arg(1000 + CURLE_COULDNT_CONNECT) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto server = std::make_unique<SmtpServer>();
        const int port = server->port();
        if (!c.listening) server.reset(); // the port it had is closed now
        send(port, c.to);
        ASSERT_TRUE(qmtest::runUntil([] {
            EmailSendingWin* s = EmailSendingWin::existing();
            return s && s->PushButton1->text() == QStringLiteral("OK");
        }));
        EXPECT_EQ(status(), c.text);
        qmtest::closeAllWindows();
    }
}

} // namespace
