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

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include <curl/curl.h>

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

EmailMessage Message(const QString& subject, const QStringList& to, const QByteArray& body = "Hello.\n")
{
    EmailMessage m;
    m.FromAddress = QStringLiteral("me@example.test");
    m.Subject = subject;
    m.Headers.SetHeader(QStringLiteral("Content-type"), QStringLiteral("text/plain;charset=UTF-8"));
    m.BodyPlainText = body;
    for (const QString& r : to) m.AddRecipient(r);
    return m;
}

// The refusal of "longrefusal@": 5,000 lines.
QString LongRefusal()
{
    QString text;
    for (int i = 1; i < 5000; ++i) text += QStringLiteral("550-5.1.1 line %1\r\n").arg(i);
    return text + QStringLiteral("550 5.1.1 last line\r\n");
}

// A port of the loopback where nothing listens.
int ClosedPort()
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

// Every line of the message ends with CR LF: no lone CR or LF anywhere.
bool OnlyCrLf(const QByteArray& raw)
{
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) return false;
        if (raw[i] == '\r' && (i + 1 == raw.size() || raw[i + 1] != '\n')) return false;
    }
    return true;
}

TEST_F(SMTPSocketTest, AMessageArrivesAsComposed)
{
    qmtest::setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3), QTimeZone(3600)));
    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();

    EmailMessage m;
    m.FromAddress = QStringLiteral("Jörg Groß <joerg@example.test>");
    // A line break in the subject must not start a header of its own.
    const QString longTail = QString(u'ä').repeated(150);
    m.Subject = QStringLiteral("Ünïcode Report\r\nBcc: evil@x.test ") + longTail;
    m.Headers.SetHeader(QStringLiteral("Content-type"), QStringLiteral("text/plain;charset=UTF-8"));
    // Lines that a server would take for the end of the message, or strip a dot from, unless
    // stuffed; mixed line ends; a line longer than a mail line may be; text beyond ASCII.
    const QString longLine = QStringLiteral("x").repeated(1500);
    const QString body = QStringLiteral(".\n.leading dot\r\n..two\rend of mixed\n") + longLine
        + QStringLiteral("\nGrüße €\n");
    m.BodyPlainText = body.toUtf8();
    for (const char* r : { "Ann Example <ann@x.test>", "  bob@x.test  ", "\"Doe, Carl\" <carl@x.test>" })
        m.AddRecipient(QString::fromUtf8(r));
    net::EmailAttachment chart;
    QByteArray png("\x89PNG\r\n\x1a\n");
    for (int i = 0; i < 3000; ++i) png.append(static_cast<char>(i * 7 % 256));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("repchart.png"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    ASSERT_TRUE(chart.LoadFromFile(path));
    m.Attachments.append(chart);
    s.Messages.append(m);
    s.SendMail();
    EXPECT_TRUE(s.Messages.isEmpty());
    ASSERT_TRUE(ev.waitForEnd());

    EXPECT_EQ(ev.all, QStringList({ "Connected", "MessageSent " + m.Subject, "MailSent", "Error 102" }));
    EXPECT_TRUE(ev.greeting.startsWith(QLatin1String("220 "))) << ev.greeting.toStdString();
    ASSERT_FALSE(ev.progress.isEmpty());
    for (qsizetype i = 1; i < ev.progress.size(); ++i) {
        EXPECT_GE(ev.progress[i].first, ev.progress[i - 1].first);
        EXPECT_EQ(ev.progress[i].first + ev.progress[i].second, ev.progress[0].first + ev.progress[0].second);
    }
    EXPECT_EQ(ev.progress.last().second, 0);

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    const auto& got = mails[0];
    EXPECT_EQ(got.from, QStringLiteral("joerg@example.test"));
    EXPECT_EQ(got.to, QStringList({ "ann@x.test", "bob@x.test", "carl@x.test" }));
    EXPECT_TRUE(OnlyCrLf(got.raw));
    EXPECT_TRUE(got.raw.contains("\r\nDate: Thu, 5 Mar 2026 09:07:03 +0100\r\n")) << got.raw.left(400).toStdString();
    EXPECT_EQ(got.header(QStringLiteral("From")), m.FromAddress);
    EXPECT_EQ(got.header(QStringLiteral("To")), QStringLiteral("Ann Example <ann@x.test>, bob@x.test, \"Doe, Carl\" <carl@x.test>"));
    EXPECT_EQ(got.headerCount(QStringLiteral("Subject")), 1);
    EXPECT_EQ(got.header(QStringLiteral("Subject")), QStringLiteral("Ünïcode Report  Bcc: evil@x.test ") + longTail);
    EXPECT_EQ(got.headerCount(QStringLiteral("Bcc")), 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[^<>@\\s]+@example\\.test>$")).match(got.header(QStringLiteral("Message-ID"))).hasMatch())
        << got.header(QStringLiteral("Message-ID")).toStdString();

    ASSERT_EQ(got.parts.size(), 2);
    EXPECT_EQ(got.parts[0].type, QStringLiteral("text/plain;charset=UTF-8"));
    EXPECT_EQ(QString::fromUtf8(got.parts[0].bytes),
        QStringLiteral(".\r\n.leading dot\r\n..two\r\nend of mixed\r\n") + longLine + QStringLiteral("\r\nGrüße €\r\n"));
    EXPECT_EQ(got.parts[1].type, QStringLiteral("image/png"));
    EXPECT_EQ(got.parts[1].fileName, QStringLiteral("repchart.png"));
    EXPECT_EQ(got.parts[1].bytes, png);
}

// The body that goes is the one the content type names; the queue's messages go in order over
// one exchange.
TEST_F(SMTPSocketTest, TheContentTypeChoosesTheBody)
{
    struct Case {
        const char* subject;
        const char* contentType; // "" leaves it unset
        const char* plain;
        const char* html;
        const char* sentType;
        const char* sentBody;
    };
    const Case cases[] = {
        { "plain", "text/plain;charset=UTF-8", "Report\n", "<p>not this</p>", "text/plain;charset=UTF-8", "Report\r\n" },
        { "html", "text/html;charset=UTF-8", "not this", "<html>\n<b>R&amp;D</b><br>\n</html>", "text/html;charset=UTF-8",
            "<html>\r\n<b>R&amp;D</b><br>\r\n</html>" },
        { "only html", "", "", "<p>x</p>", "text/html;charset=UTF-8", "<p>x</p>" },
        { "only plain", "", "y", "", "text/plain;charset=UTF-8", "y" },
    };
    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    QStringList expected { QStringLiteral("Connected") };
    for (const Case& c : cases) {
        EmailMessage m;
        m.FromAddress = QStringLiteral("me@example.test");
        m.Subject = QString::fromUtf8(c.subject);
        if (*c.contentType) m.Headers.SetHeader(QStringLiteral("Content-type"), QString::fromUtf8(c.contentType));
        m.BodyPlainText = c.plain;
        m.BodyHTML = c.html;
        m.AddRecipient(QStringLiteral("a@x.test"));
        s.Messages.append(m);
        expected << QStringLiteral("MessageSent ") + m.Subject;
    }
    s.SendMail();
    ASSERT_TRUE(ev.waitForEnd());
    EXPECT_EQ(ev.all, expected + QStringList({ "MailSent", "Error 102" }));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), std::size(cases));
    for (qsizetype i = 0; i < mails.size(); ++i) {
        SCOPED_TRACE(cases[i].subject);
        EXPECT_EQ(mails[i].header(QStringLiteral("Subject")), QString::fromUtf8(cases[i].subject));
        ASSERT_EQ(mails[i].parts.size(), 1);
        EXPECT_EQ(mails[i].parts[0].type, QString::fromUtf8(cases[i].sentType));
        EXPECT_EQ(mails[i].parts[0].bytes, QByteArray(cases[i].sentBody));
    }
}

// A body far larger than one of libcurl's reads, with line ends of every kind at irregular places:
// wherever a read ends, inside a CR LF or after a CR or LF that becomes two bytes, each line end
// arrives as one CR LF and every other byte as it was; it travels in base64 lines of 76
// characters, as mail lines must be short.
TEST_F(SMTPSocketTest, EveryLineEndOfALongBodyArrivesAsCrLf)
{
    QByteArray body;
    const char* const ends[] = { "\r\n", "\r", "\n", "\n\r", "\r\r\n" };
    for (int i = 0; body.size() < 600 * 1024; ++i)
        body += QByteArray("line ").repeated(i * 7 % 13) + "\xc3\xa9" + ends[i % 5];
    QByteArray expected = body;
    expected.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");

    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    s.Messages.append(Message(QStringLiteral("long"), { QStringLiteral("a@x.test") }, body));
    s.SendMail();
    ASSERT_TRUE(ev.waitForEnd());
    EXPECT_EQ(ev.all, QStringList({ "Connected", "MessageSent long", "MailSent", "Error 102" }));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    ASSERT_EQ(mails[0].parts.size(), 1);
    EXPECT_TRUE(mails[0].parts[0].bytes == expected) << "the body arrived otherwise";
    const QByteArray& raw = mails[0].raw;
    const qsizetype from = raw.indexOf("Content-Transfer-Encoding: base64\r\n\r\n");
    ASSERT_GE(from, 0);
    const qsizetype start = from + qstrlen("Content-Transfer-Encoding: base64\r\n\r\n");
    const QList<QByteArray> lines = raw.mid(start, raw.indexOf("\r\n--", start) - start).split('\n');
    ASSERT_GT(lines.size(), 1000);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        ASSERT_TRUE(lines[i].size() == 77 && lines[i].endsWith('\r'))
            << "line " << i << ": " << lines[i].toStdString();
    EXPECT_TRUE(lines.last().size() > 0 && lines.last().size() <= 76 && !lines.last().contains('\r'));
}

// A refusal reports the server's reply as received and drops that message only: the next one
// in the queue still goes, and nothing refused is reported sent.
TEST_F(SMTPSocketTest, ARefusalIsReportedAsTheServerSentIt)
{
    struct Case {
        const char* from;
        const char* to;
        int code;
        QString reply;
    };
    const Case cases[] = {
        { "refused@example.test", "a@x.test", 550, "550 5.7.1 Sender refused\r\n" },
        { "me@example.test", "nouser@x.test", 550, "550 5.1.1 <nouser@x.test>: no such user\r\n" },
        { "me@example.test", "bad@x.test", 501, "501 5.1.3 Bad recipient address syntax\r\n" },
        { "me@example.test", "multi@x.test", 550, "550-5.1.1 first line\r\n550-5.1.1 second line\r\n550 5.1.1 third line\r\n" },
        { "me@example.test", "nodata@x.test", 554, "554 5.3.4 DATA refused here\r\n" },
        { "me@example.test", "late@x.test", 554, "554 5.7.0 Refused after reading\r\n" },
        // A passing refusal is the server's answer too, not a lost connection.
        { "me@example.test", "busy@x.test", 450, "450 4.2.1 Mailbox busy\r\n" },
        { "me@example.test", "longrefusal@x.test", 550, LongRefusal() },
    };
    SmtpServer server;
    route(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        SMTPSocket s;
        Events ev(s);
        s.Address = SmtpServer::host();
        EmailMessage refused = Message(QStringLiteral("refused"), { QStringLiteral("ok@x.test"), QString::fromUtf8(c.to) });
        refused.FromAddress = QString::fromUtf8(c.from);
        s.Messages = { refused, Message(QStringLiteral("next"), { QStringLiteral("ok@x.test") }) };
        const qsizetype before = server.mails().size();
        s.SendMail();
        ASSERT_TRUE(ev.waitForEnd());
        EXPECT_EQ(ev.all,
            QStringList({ "Connected", QStringLiteral("ServerError %1 refused").arg(c.code), "MessageSent next", "MailSent",
                "Error 102" }));
        EXPECT_EQ(ev.refusal, c.reply);
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), before + 1);
        EXPECT_EQ(mails.last().header(QStringLiteral("Subject")), QStringLiteral("next"));
    }
}

// A failure before the result ends the exchange with one Error, its code telling what went
// wrong, and never with MessageSent or MailSent.
TEST_F(SMTPSocketTest, AFailedConnectionEndsInOneError)
{
    SmtpServer server;
    struct Case {
        const char* what;
        QString address;
        int port; // 0: the server's
        QStringList to;
        int code;
        bool reachesServer;
        int orCode = 0; // where the moment of the failure decides between two codes
        QString attachment = {}; // the name of an attachment the message carries
    };
    const Case cases[] = {
        { "nothing listens", SmtpServer::host(), ClosedPort(), { "a@x.test" }, 1000 + CURLE_COULDNT_CONNECT, false },
        { "the name does not resolve", QStringLiteral("nohost.invalid"), -1, { "a@x.test" }, 103, false },
        { "a blank in the name", QStringLiteral("mail example.test"), 0, { "a@x.test" }, 103, false },
        { "dropped during the message", SmtpServer::host(), 0, { "drop@x.test" }, 1000 + CURLE_RECV_ERROR, true,
            1000 + CURLE_SEND_ERROR },
        { "no recipient", SmtpServer::host(), 0, {}, 1043, false },
        { "a recipient smuggling a command", SmtpServer::host(), 0, { "a@x.test>\r\nRCPT TO:<b@x.test" }, 1043, false },
        { "an attachment name starting a header", SmtpServer::host(), 0, { "a@x.test" }, 1043, false, 0,
            QStringLiteral("chart.png\r\nBcc: evil@x.test") },
        { "an attachment name with a NUL", SmtpServer::host(), 0, { "a@x.test" }, 1043, false, 0,
            QStringLiteral("chart") + QChar(0) + QStringLiteral(".png") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype commandsBefore = server.commands().size();
        if (c.port < 0) net::smtpRoute() = {};
        else net::smtpRoute() = { QStringLiteral("127.0.0.1"), c.port ? c.port : server.port(), QString() };
        SMTPSocket s;
        Events ev(s);
        s.Address = c.address;
        EmailMessage m = Message(QStringLiteral("m"), c.to);
        if (!c.attachment.isEmpty()) {
            net::EmailAttachment a;
            a.FileName = c.attachment;
            a.MIMEType = QStringLiteral("image/png");
            a.Data = "x";
            m.Attachments.append(a);
        }
        s.Messages.append(m);
        s.SendMail();
        ASSERT_TRUE(ev.waitForEnd());
        EXPECT_FALSE(ev.all.contains(QStringLiteral("MailSent")));
        ASSERT_EQ(ev.all.filter(QStringLiteral("Error")).size(), 1);
        if (s.LastErrorCode() != c.orCode) {
            EXPECT_EQ(s.LastErrorCode(), c.code);
        }
        EXPECT_EQ(ev.all.filter(QStringLiteral("Sent")), QStringList());
        EXPECT_EQ(server.commands().size() > commandsBefore, c.reachesServer);
        EXPECT_TRUE(s.Messages.isEmpty());
        EXPECT_FALSE(s.busy());
    }
    EXPECT_TRUE(server.mails().isEmpty());
}
// TLS: STARTTLS whenever offered, TLS from the first byte on the secure socket, a certificate
// checked for its authority and its host, and a login only ever over TLS.
TEST_F(SMTPSocketTest, TlsAndLogin)
{
    enum Outcome { Sent, Refused535, Failed };
    struct Case {
        const char* what;
        const char* mode;
        bool secureSocket;
        bool trust;
        const char* password; // nullptr: no login
        Outcome outcome;
        int code;             // the Error's code when Failed
        bool overTls;
        QStringList certificateHosts = {};
        QString address = SmtpServer::host();
    };
    const QString right = SmtpServer::password();
    const Case cases[] = {
        { "STARTTLS taken when offered", "starttls", false, true, nullptr, Sent, 0, true },
        { "plain when not offered and no login", "plain", false, true, nullptr, Sent, 0, false },
        { "STARTTLS to an untrusted certificate", "starttls", false, false, nullptr, Failed, 1000 + CURLE_PEER_FAILED_VERIFICATION, false },
        { "no login without STARTTLS", "auth", false, true, "pw:ä ß", Failed, 1000 + CURLE_USE_SSL_FAILED, false },
        { "no login after STARTTLS refused", "starttls-refused", false, true, "pw:ä ß", Failed, 1000 + CURLE_USE_SSL_FAILED, false },
        { "plain after STARTTLS refused, without a login", "starttls-refused", false, true, nullptr, Sent, 0, false },
        { "login after STARTTLS", "starttls-auth", false, true, "pw:ä ß", Sent, 0, true },
        { "login refused", "starttls-auth", false, true, "wrong", Refused535, 0, true },
        { "TLS from the first byte", "tls", true, true, nullptr, Sent, 0, true },
        { "TLS with a login", "tls-auth", true, true, "pw:ä ß", Sent, 0, true },
        { "TLS to the secure provider's server, named in capitals", "tls", true, true, nullptr, Sent, 0, true, {},
            QStringLiteral("SMTP.") + QString::fromLatin1(net::SecureSmtpDomain).toUpper() },
        { "TLS to an untrusted certificate", "tls", true, false, nullptr, Failed, 1000 + CURLE_PEER_FAILED_VERIFICATION, false },
        { "TLS to a certificate for another host", "tls", true, true, nullptr, Failed, 1000 + CURLE_PEER_FAILED_VERIFICATION, false,
            { QStringLiteral("other.example.test") } },
        { "TLS to a server that speaks plain", "plain", true, true, nullptr, Failed, 1000 + CURLE_SSL_CONNECT_ERROR, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpServer server(QString::fromUtf8(c.mode), c.certificateHosts);
        route(server, c.trust);
        std::unique_ptr<SMTPSocket> s = c.secureSocket ? std::make_unique<SMTPSecureSocket>() : std::make_unique<SMTPSocket>();
        Events ev(*s);
        s->Address = c.address;
        if (c.password) {
            s->Username = SmtpServer::user();
            s->Password = QString::fromUtf8(c.password);
        }
        s->Messages.append(Message(QStringLiteral("m"), { QStringLiteral("a@x.test") }));
        s->SendMail();
        ASSERT_TRUE(ev.waitForEnd());
        QStringList results = ev.all;
        results.removeAll(QStringLiteral("Connected"));
        const auto mails = server.mails();
        switch (c.outcome) {
        case Sent:
            EXPECT_EQ(results, QStringList({ "MessageSent m", "MailSent", "Error 102" }));
            ASSERT_EQ(mails.size(), 1);
            EXPECT_EQ(mails[0].tls, c.overTls);
            EXPECT_EQ(mails[0].auth, c.password != nullptr);
            break;
        case Refused535:
            EXPECT_EQ(results, QStringList({ "ServerError 535 m", "MailSent", "Error 102" }));
            EXPECT_TRUE(ev.refusal.startsWith(QLatin1String("535 "))) << ev.refusal.toStdString();
            EXPECT_TRUE(mails.isEmpty());
            break;
        case Failed:
            EXPECT_EQ(results, QStringList { QStringLiteral("Error %1").arg(c.code) });
            EXPECT_TRUE(mails.isEmpty());
            // Nothing of the message, and no login, reached the server.
            EXPECT_EQ(server.commands().filter(QRegularExpression(QStringLiteral("^(AUTH|MAIL|RCPT|DATA)"))), QStringList());
            break;
        }
    }
}

// A server that greets and falls silent: the socket gives up on its own clock, once.
TEST_F(SMTPSocketTest, ASilentServerTimesOutOnTheSocketsClock)
{
    SmtpServer server(QStringLiteral("silent"));
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    s.Messages.append(Message(QStringLiteral("m"), { QStringLiteral("a@x.test") }));
    s.SendMail();
    ASSERT_TRUE(qmtest::runUntil([&] { return ev.all.contains(QStringLiteral("Connected")); }));
    auto* timer = s.findChild<kit::Timer*>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), net::SmtpTimeoutSeconds * 1000);
    EXPECT_EQ(net::SmtpTimeoutSeconds, 60);
    timer->fire();
    ASSERT_TRUE(ev.waitForEnd());
    EXPECT_EQ(ev.all, QStringList({ "Connected", QStringLiteral("Error %1").arg(1000 + CURLE_OPERATION_TIMEDOUT) }));
    EXPECT_FALSE(s.busy());
    EXPECT_FALSE(timer->isActive());
}

// A cancelled exchange reports nothing more, leaves nothing queued and delivers nothing cut
// short: the next SendMail sends its own message only, exactly once.
TEST_F(SMTPSocketTest, DisconnectDropsTheExchangeAndItsQueue)
{
    enum When { AtOnce, WhileTheServerHoldsARecipient, WhileTheMessageIsWritten, WhileTheServerWeighsTheMessage };
    struct Case {
        const char* what;
        When when;
        const char* to;
    };
    const Case cases[] = {
        { "at once", AtOnce, "a@x.test" },
        { "while the server holds a recipient", WhileTheServerHoldsARecipient, "hold@x.test" },
        { "while the message is written", WhileTheMessageIsWritten, "slow@x.test" },
        // libcurl waits for the answer to the final "." inside its call: the stop still ends the wait.
        { "while the server weighs the message", WhileTheServerWeighsTheMessage, "silentdot@x.test" },
    };
    SmtpServer server;
    route(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SMTPSocket s;
        Events ev(s);
        s.Address = SmtpServer::host();
        const qsizetype before = server.mails().size();
        const qsizetype closedBefore = server.commands().count(QStringLiteral("CLOSED"));
        EmailMessage first = Message(QStringLiteral("cancelled"), { QString::fromUtf8(c.to) });
        if (c.when == WhileTheMessageIsWritten) {
            // More than the connection's buffers hold, so that the writing is under way for a while.
            net::EmailAttachment big;
            big.FileName = QStringLiteral("big.bin");
            big.Data = QByteArray(12 * 1024 * 1024, 'x');
            first.Attachments.append(big);
        }
        s.Messages = { first, Message(QStringLiteral("queued behind"), { QStringLiteral("a@x.test") }) };
        s.SendMail();
        if (c.when == WhileTheServerHoldsARecipient) {
            ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("RCPT TO:<hold@x.test>")); }));
        } else if (c.when == WhileTheMessageIsWritten) {
            ASSERT_TRUE(qmtest::runUntil([&] { return !ev.progress.isEmpty() && ev.progress.last().first > 1024 * 1024; }));
            ASSERT_GT(ev.progress.last().second, 0);
        } else if (c.when == WhileTheServerWeighsTheMessage) {
            ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("HELD DATA")); }));
        }
        const QStringList seen = ev.all;
        s.DisconnectFromServer();
        EXPECT_TRUE(s.Messages.isEmpty());
        EXPECT_FALSE(s.busy());
        if (c.when != AtOnce) {
            ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().count(QStringLiteral("CLOSED")) > closedBefore; }));
        }
        qmtest::processEvents(20);
        EXPECT_EQ(ev.all, seen);
        EXPECT_EQ(server.mails().size(), before);

        s.Messages.append(Message(QStringLiteral("after"), { QStringLiteral("a@x.test") }));
        s.SendMail();
        ASSERT_TRUE(ev.waitForEnd());
        EXPECT_EQ(ev.all.mid(seen.size()), QStringList({ "Connected", "MessageSent after", "MailSent", "Error 102" }));
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), before + 1);
        EXPECT_EQ(mails.last().header(QStringLiteral("Subject")), QStringLiteral("after"));
    }
}

// Runs `action` as the event loop hands `socket` the first event posted to it (a result of its
// exchange), before that event is handled; the events behind it are still queued.
class BeforeTheFirstResult : public QObject {
public:
    BeforeTheFirstResult(QObject& socket, std::function<void()> action)
        : socket_(socket)
        , action_(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool fired = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!fired && watched == &socket_ && event->type() == QEvent::MetaCall) {
            fired = true;
            action_();
        }
        return false;
    }

private:
    QObject& socket_;
    std::function<void()> action_;
};

// A cancel in the same turn as a result already queued, and the next exchange started in that
// turn too: nothing of the cancelled exchange arrives after the cancel, and none of its events
// ends the next exchange's wait.
TEST_F(SMTPSocketTest, ACancelWithAResultQueuedEndsThatExchangeOnly)
{
    const struct {
        const char* what;
        const char* to;
        bool taken; // the server has the cancelled message
    } cases[] = {
        { "the message taken", "a@x.test", true },
        { "the message refused", "nouser@x.test", false },
        { "the connection lost", "drop@x.test", false },
    };
    SmtpServer server;
    route(server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SMTPSocket s;
        Events ev(s);
        s.Address = SmtpServer::host();
        const qsizetype before = server.mails().size();
        QStringList seen;
        BeforeTheFirstResult cancel(s, [&] {
            seen = ev.all;
            s.DisconnectFromServer();
            s.Messages.append(Message(QStringLiteral("after"), { QStringLiteral("a@x.test") }));
            s.SendMail();
        });
        s.Messages.append(Message(QStringLiteral("cancelled"), { QString::fromUtf8(c.to) }));
        s.SendMail();
        ASSERT_TRUE(qmtest::runUntil([&] { return cancel.fired; }));
        ASSERT_TRUE(ev.waitForEnd());
        EXPECT_EQ(ev.all.mid(seen.size()),
            QStringList({ "Connected", "MessageSent after", "MailSent", "Error 102" }));
        EXPECT_TRUE(ev.all.filter(QStringLiteral("cancelled")).isEmpty()) << ev.all.join(u'|').toStdString();
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), before + (c.taken ? 2 : 1));
        EXPECT_EQ(mails.last().header(QStringLiteral("Subject")), QStringLiteral("after"));
    }
}

// A server silent after the message: the socket's clock gives up and the connection is cut off
// while the server still weighs it, so no answer it gives later is heard as a success after the
// failure.
TEST_F(SMTPSocketTest, ATimeOutAfterTheMessageCutsTheConnectionOff)
{
    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    s.Messages.append(Message(QStringLiteral("m"), { QStringLiteral("silentdot@x.test") }));
    s.SendMail();
    ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("HELD DATA")); }));
    // What came before the server fell silent was posted before it: it is handled now.
    qmtest::processEvents(5);
    auto* timer = s.findChild<kit::Timer*>();
    ASSERT_TRUE(timer && timer->isActive());
    timer->fire();
    ASSERT_TRUE(ev.waitForEnd());
    ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("CLOSED")); }));
    server.release();
    qmtest::processEvents(20);
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(ev.all, QStringList({ "Connected", QStringLiteral("Error %1").arg(1000 + CURLE_OPERATION_TIMEDOUT) }));
}

// A server that takes its time over QUIT, said after the result or by libcurl itself after a
// refusal: the result and the closing come at once, and the next exchange of the same socket goes
// while the goodbye is still unanswered.
TEST_F(SMTPSocketTest, AServerSlowToAnswerQuitHoldsNothing)
{
    const struct {
        const char* what;
        QStringList to;
        QString result;
    } cases[] = {
        { "after the message was taken", { "silentquit@x.test" }, "MessageSent first" },
        { "after a refusal", { "silentquit@x.test", "nouser@x.test" }, "ServerError 550 first" },
    };
    SmtpServer server;
    route(server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int heldBefore = server.commands().count(QStringLiteral("HELD QUIT"));
        const qsizetype mailsBefore = server.mails().size();
        SMTPSocket s;
        Events ev(s);
        s.Address = SmtpServer::host();
        s.Messages.append(Message(QStringLiteral("first"), c.to));
        s.SendMail();
        ASSERT_TRUE(ev.waitForEnd());
        EXPECT_EQ(ev.all, QStringList({ "Connected", c.result, "MailSent", "Error 102" }));
        ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().count(QStringLiteral("HELD QUIT")) > heldBefore; }));

        ev.over = false;
        s.Messages.append(Message(QStringLiteral("second"), { QStringLiteral("a@x.test") }));
        s.SendMail();
        ASSERT_TRUE(ev.waitForEnd());
        EXPECT_EQ(ev.all.mid(4), QStringList({ "Connected", "MessageSent second", "MailSent", "Error 102" }));
        EXPECT_EQ(server.mails().size(), mailsBefore + (c.result.startsWith(QLatin1String("MessageSent")) ? 2 : 1));
    }
}

// The message's text going out keeps the exchange alive: each step of it starts the clock again.
TEST_F(SMTPSocketTest, TheTimeOutStartsAgainAsTheMessageGoesOut)
{
    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    EmailMessage m = Message(QStringLiteral("big"), { QStringLiteral("slow@x.test") });
    net::EmailAttachment big;
    big.FileName = QStringLiteral("big.bin");
    big.Data = QByteArray(12 * 1024 * 1024, 'x');
    m.Attachments.append(big);
    s.Messages.append(m);
    s.SendMail();
    ASSERT_TRUE(qmtest::runUntil([&] { return !ev.progress.isEmpty() && ev.progress.last().first > 1024 * 1024; }));
    auto* timer = s.findChild<kit::Timer*>();
    ASSERT_TRUE(timer);
    timer->stop();
    const qint64 seen = ev.progress.last().first;
    ASSERT_TRUE(qmtest::runUntil([&] { return ev.progress.last().first > seen; }));
    EXPECT_GT(ev.progress.last().second, 0) << "the whole message went before a step was seen";
    EXPECT_TRUE(timer->isActive());
    s.DisconnectFromServer();
}

// A display name goes quoted where it must be, and arrives as it was typed.
TEST_F(SMTPSocketTest, DisplayNamesArriveWhole)
{
    const struct {
        QString entry;
        QString name;
    } cases[] = {
        { QStringLiteral("Ann Example <ann@x.test>"), QStringLiteral("Ann Example") },
        { QStringLiteral("\"Ann \\ Co\" <ann@x.test>"), QStringLiteral("Ann \\ Co") },
        { QStringLiteral("Ann \\ Co <ann@x.test>"), QStringLiteral("Ann \\ Co") },
        { QStringLiteral("\"Doe, Carl\" <carl@x.test>"), QStringLiteral("Doe, Carl") },
        { QStringLiteral("Say \"hi\" <hi@x.test>"), QStringLiteral("Say \"hi\"") },
        { QStringLiteral("Jörg Groß <j@x.test>"), QStringLiteral("Jörg Groß") },
    };
    SmtpServer server;
    route(server);
    SMTPSocket s;
    Events ev(s);
    s.Address = SmtpServer::host();
    QStringList entries;
    QStringList names;
    for (const auto& c : cases) {
        entries << c.entry;
        names << c.name;
    }
    s.Messages.append(Message(QStringLiteral("names"), entries));
    s.SendMail();
    ASSERT_TRUE(ev.waitForEnd());
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].toNames, names);
}

} // namespace
