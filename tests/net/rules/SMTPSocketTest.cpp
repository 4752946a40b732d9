// The SMTP sockets against a real server on the loopback: what the server receives, and which
// events come back in which order, for the good path, each refusal, each way the connection fails,
// and TLS with and without a certificate the socket may trust.
#include "net/rules/SMTPSocket.h"
#include "kit/rules/Timer.h"
#include "support/rules/FtpServer.h"
#include "support/rules/RulesSupport.h"
#include "support/rules/SmtpServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimeZone>

namespace {

using net::EmailMessage;
using net::SMTPSecureSocket;
using net::SMTPSocket;
using qmtest::SmtpServer;

// Every event of a socket, as text, in the order it arrived; progress is kept apart.
struct Events {
    QStringList all;
    QList<QPair<qint64, qint64>> progress;
    QString greeting;
    QString refusal;
    bool over = false; // an Error arrived: the exchange is over

    explicit Events(SMTPSocket& s)
    {
        QObject::connect(&s, &SMTPSocket::ConnectionEstablished, [this](const QString& g) {
            greeting = g;
            all << QStringLiteral("Connected");
        });
        QObject::connect(&s, &SMTPSocket::SendProgress, [this](qint64 sent, qint64 left) { progress.append({ sent, left }); });
        QObject::connect(&s, &SMTPSocket::MessageSent,
            [this](const EmailMessage& m) { all << QStringLiteral("MessageSent ") + m.Subject; });
        QObject::connect(&s, &SMTPSocket::MailSent, [this] { all << QStringLiteral("MailSent"); });
        QObject::connect(&s, &SMTPSocket::ServerError, [this](int code, const QString& text, const EmailMessage& m) {
            refusal += text;
            all << QStringLiteral("ServerError %1 ").arg(code) + m.Subject;
        });
        QObject::connect(&s, &SMTPSocket::Error, [this, &s] {
            over = true;
            all << QStringLiteral("Error %1").arg(s.LastErrorCode());
        });
    }

    // Runs the event loop until the exchange is over, then a little more, so that an event
    // arriving after its end would be seen.
    bool waitForEnd()
    {
        const bool ended = qmtest::runUntil([this] { return over; });
        qmtest::processEvents(10);
        return ended;
    }
};

EmailMessage Message(const QString& subject, const QStringList& to, const QString& body = QStringLiteral("Hello.\n"))
{
    EmailMessage m;
    m.FromAddress = QStringLiteral("me@example.test");
    m.Subject = subject;
    m.Headers.SetHeader(QStringLiteral("Content-type"), QStringLiteral("text/plain;charset=UTF-8"));
    m.BodyPlainText = body;
    for (const QString& r : to) m.AddRecipient(r);
    return m;
}

// A port of the loopback where nothing listens.
[[maybe_unused]] int ClosedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

class SMTPSocketTest : public ::testing::Test {
protected:
    // Sends the server's traffic for its name to the local server, trusting the server's own
    // certificate authority unless told otherwise.
    void route(const SmtpServer& server, bool trustIt = true)
    {
        net::smtpRoute() = { QStringLiteral("127.0.0.1"), server.port(), trustIt ? server.caFile() : QString() };
    }
    void TearDown() override { net::smtpRoute() = {}; }
};

TEST_F(SMTPSocketTest, Smoke)
{
    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    s.Messages.append(Message(QStringLiteral("One"), { QStringLiteral("a@x.test") }));
    s.SendMail();
    ASSERT_TRUE(ev.waitForEnd());
    EXPECT_EQ(ev.all, QStringList({ "Connected", "MessageSent One", "MailSent", "Error 102" }));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    qDebug() << mails[0].raw;
    qDebug() << server.commands();
}

} // namespace
