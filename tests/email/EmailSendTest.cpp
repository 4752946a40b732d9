// SEND end to end, as a person does it: the settings dialog, the compose window, a click on SEND
// and the sending window until its result, against a real SMTP server on the loopback. What the
// server receives (envelope, headers, both bodies with the notes, the chart), what the window
// shows for a success, a refusal and a failed connection, Cancel, and the secure connections.
#include "app/App.h"
#include "email/EmailFixture.h"
#include "email/EmailSendingWin.h"
#include "email/EmailViewWin.h"
#include "email/EmailWin.h"
#include "email/rules/EmailSending.h"
#include "model/DragCanvas.h"
#include "net/rules/SMTPSocket.h"
#include "report/ReportFixture.h"
#include "support/rules/FtpServer.h" // runUntil
#include "support/rules/SmtpServer.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

namespace {

using qmtest::SmtpServer;

// Each test starts from a report built by buildLaunch(0, true) after the e-mail place is entered,
// and holds at most one server, which serve() replaces and server.reset() closes.
class EmailSendTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // From here on alerts land in place.alerts and the settings folder is the temporary one,
        // so the report built next and every window the test opens see both.
        place.enter();
        buildLaunch(0, true);
    }
    void TearDown() override
    {
        // Teardown undoes SetUp in reverse: windows first, then the route, then the place, then
        // the report fixture beneath it.
        qmtest::closeAllWindows();
        net::smtpRoute() = {};
        place.leave();
        ReportTest::TearDown();
    }

    // A server in `mode`, which the sockets reach under any name and whose certificates they trust.
    SmtpServer& serve(const QString& mode = QStringLiteral("plain"))
    {
        // Assigning a new server destroys the one before it, and the route then carries the new
        // port and CA file, so a second serve() in one test, as in the Cancel test, leaves only
        // the new server answering.
        server = std::make_unique<SmtpServer>(mode);
        net::smtpRoute() = { QStringLiteral("127.0.0.1"), server->port(), server->caFile() };
        return *server;
    }

    // Call sites change one field at a time with designated initializers, e.g. { .login = true }
    // keeps the test server's name and plain text.
    struct Settings {
        QString server = SmtpServer::host();
        bool plainText = true;
        bool login = false;
    };
    // The compose window as the settings dialog's Continue opens it, with a sender and recipients.
    EmailViewWin& compose(const Settings& s)
    {
        EmailWin& settings = EmailWin::instance();
        settings.sname->setText(s.server);
        (s.plainText ? settings.RadioButton2 : settings.RadioButton1)->setChecked(true);
        settings.CheckBox1->setChecked(s.login);
        // User and password are typed only for a login; without one the fields are left as they
        // are and only CheckBox1 says no login.
        if (s.login) {
            settings.EditField1->setText(SmtpServer::user());
            settings.EditField2->setText(SmtpServer::password());
        }
        // Continue on the settings dialog is what opens the compose window that existing() then
        // finds.
        click(settings.PushButton1, QPoint(5, 5));
        EmailViewWin* w = EmailViewWin::existing();
        EXPECT_NE(w, nullptr);
        w->EditField1->setText(QStringLiteral("me@x.test"));
        w->EditField2->setPlainText(QStringLiteral("a@x.test"));
        w->CheckBox2->setChecked(false);
        return *w;
    }

    // The sending window's text once the exchange has ended and every event of it has arrived.
    static QString sendAndWait(EmailViewWin& w)
    {
        // The result lambda matches the three final texts: success, a refusal quoted from the
        // server ("SERVER ERROR") and a failure of the socket or libcurl ("SMTP Error").
        click(w.PushButton1, QPoint(5, 5));
        const auto result = [] {
            EmailSendingWin* s = EmailSendingWin::existing();
            const QString text = s ? s->StaticText1->text() : QString();
            return text == QStringLiteral("Email Sent OK") || text.startsWith(QStringLiteral("SERVER ERROR"))
                || text.startsWith(QStringLiteral("SMTP Error"));
        };
        // A final text alone is not enough: "Email Sent OK" can show while QUIT is still
        // unanswered, so both sockets must also be idle before the wait ends.
        EXPECT_TRUE(qmtest::runUntil([&] { return result() && !w.SMTP1->busy() && !w.SMTPSecure->busy(); }));
        // Events still queued from the exchange are let in, so the text read next is the last one
        // and not one a late event replaces.
        qmtest::processEvents(20);
        EmailSendingWin* s = EmailSendingWin::existing();
        // A missing window shows in the failing comparison as this placeholder rather than as an
        // empty string.
        return s ? s->StaticText1->text() : QStringLiteral("(no sending window)");
    }

    // Bytes off the wire end their lines with CRLF; turned to LF they compare with the bodies that
    // email::PlainBody and email::HtmlBody build from the same text.
    static QString crlfToLf(const QByteArray& bytes) { return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

    QString tmp(const QString& name = QString()) const
    {
        // tmp() is the Tmp folder inside the test's folder, tmp("repchart.png") a file in it, e.g.
        // <folder>/Tmp/repchart.png, where the chart is written.
        return place.folder.filePath(QStringLiteral("Tmp") + (name.isEmpty() ? QString() : QLatin1Char('/') + name));
    }

    qmtest::EmailPlace place;
    QStringList& alerts = place.alerts;
    std::unique_ptr<SmtpServer> server;
};

// Recipients split on line ends, blank lines, spaces, commas and semicolons keep their order: the
// five addresses typed arrive as five envelope recipients, a to e.
TEST_F(EmailSendTest, PlainTextReportArrivesWithNotesToEveryRecipientInOrder)
{
    SmtpServer& smtp = serve();
    EmailViewWin& w = compose({});
    // Spaces around the sender are dropped, and the display name stays in the From header while
    // the envelope carries only the bare address.
    w.EditField1->setText(QStringLiteral("  Me Myself <me@x.test> "));
    w.EditField2->setPlainText(QStringLiteral("a@x.test\n\n  b@x.test  \nc@x.test, d@x.test; e@x.test"));
    // Spaces and the trailing line feed of the subject are trimmed, and the header appears exactly
    // once.
    w.EditField3->setText(QStringLiteral(" Launch Report \n"));
    // The second note line starts with a dot; the received body must still equal PlainBody of the
    // notes as typed, so the dot arrives as written.
    w.EditField4->setPlainText(QStringLiteral("Hi all\n.See chart"));
    EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));

    EmailSendingWin* s = EmailSendingWin::existing();
    ASSERT_NE(s, nullptr);
    // On success the title changes to "Finished Sending Email"; the refusal and failure cases keep
    // "Sending Email ...".
    EXPECT_EQ(s->Title(), QStringLiteral("Finished Sending Email"));
    EXPECT_EQ(s->PushButton1->text(), QStringLiteral("OK"));
    EXPECT_EQ(s->ProgressBar1->maximum(), 100);
    EXPECT_EQ(s->ProgressBar1->value(), 100);
    EXPECT_EQ(s->StaticText1->x(), 94);
    // The success layout keeps the base height of 85 that the refusal and failure layouts grow
    // from.
    EXPECT_EQ(s->form()->height(), 85);
    qmtest::grab(s, QStringLiteral("sent"));

    const QList<qmtest::ReceivedMail> mails = smtp.mails();
    ASSERT_EQ(mails.size(), 1);
    const qmtest::ReceivedMail& m = mails[0];
    EXPECT_EQ(m.from, QStringLiteral("me@x.test"));
    EXPECT_EQ(m.to, (QStringList { "a@x.test", "b@x.test", "c@x.test", "d@x.test", "e@x.test" }));
    EXPECT_EQ(m.header(QStringLiteral("From")), QStringLiteral("Me Myself <me@x.test>"));
    EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringLiteral("Launch Report"));
    EXPECT_EQ(m.headerCount(QStringLiteral("Subject")), 1);
    // Every line feed in the raw message must belong to a CRLF pair.
    EXPECT_EQ(m.raw.count('\n'), m.raw.count("\r\n")) << "a bare line feed on the wire";
    ASSERT_EQ(m.parts.size(), 1);
    EXPECT_TRUE(m.raw.contains("\r\nContent-Type: text/plain;charset=UTF-8\r\n"));
    EXPECT_EQ(crlfToLf(m.parts[0].bytes),
        QString::fromUtf8(email::PlainBody(w.TEXTFull(), QStringLiteral("Hi all\n.See chart"))));
    // The report text is that of the project SetUp built.
    EXPECT_TRUE(w.TEXTFull().contains("Launch"));

    // OK closes both windows; the server's closing of the connection opens nothing again.
    click(s->PushButton1);
    // The server closes the connection after OK; the events of that closing are let in here and
    // must open neither window again.
    qmtest::processEvents(20);
    EXPECT_EQ(EmailSendingWin::existing(), nullptr);
    EXPECT_EQ(EmailViewWin::existing(), nullptr);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('|')).toStdString();
}

// The report goes out as it stood when the window opened, its day included: a window opened at a
// minute to midnight and sent after it says the day it was opened on, in either mode.
TEST_F(EmailSendTest, TheReportKeepsTheDayOfTheOpeningPastMidnight)
{
    // Both days go through the application's own shortDate, so the expected texts hold under any
    // date format.
    const QString opened = QStringLiteral("Updated on ") + kit::seams().shortDate(QDate(2024, 3, 13));
    const QString sent = QStringLiteral("Updated on ") + kit::seams().shortDate(QDate(2024, 3, 14));
    for (const bool plainText : { true, false }) {
        SCOPED_TRACE(plainText ? "plain text" : "HTML");
        SmtpServer& smtp = serve();
        // The clock is set before compose(), which fixes the report's day; it moves two minutes
        // on, past midnight, before SEND.
        qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(23, 59)));
        EmailViewWin& w = compose({ .plainText = plainText });
        qmtest::setNow(QDateTime(QDate(2024, 3, 14), QTime(0, 1)));
        EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
        const QList<qmtest::ReceivedMail> mails = smtp.mails();
        ASSERT_EQ(mails.size(), 1);
        // CheckBox1 is left unchecked here, so both modes send one part with no chart.
        ASSERT_EQ(mails[0].parts.size(), 1);
        const QString body = QString::fromUtf8(mails[0].parts[0].bytes);
        EXPECT_TRUE(body.contains(opened)) << body.left(300).toStdString();
        EXPECT_FALSE(body.contains(sent));
        EmailSendingWin* s = EmailSendingWin::existing();
        ASSERT_NE(s, nullptr);
        click(s->PushButton1);
        // OK closed both windows, so the next round's compose() opens a fresh one under the new
        // server.
        ASSERT_EQ(EmailViewWin::existing(), nullptr);
    }
}

// The HTML body must equal the canvas's e-mail page wrapped with the notes, and the chart must be
// the one written for this send.
TEST_F(EmailSendTest, HtmlReportWithEscapedNotesAndAFreshChart)
{
    SmtpServer& smtp = serve();
    EmailViewWin& w = compose({ .plainText = false });
    // An older chart lies where this one is written: it must not be the one that goes.
    ASSERT_TRUE(QDir().mkpath(tmp()));
    // The old file holds text, not a picture; the attachment has to decode as a 690 by 450 PNG and
    // equal the file left on disk, so the old bytes cannot pass.
    ASSERT_TRUE(kit::writeFileAtomically(tmp(QStringLiteral("repchart.png")), "an old chart"));
    w.EditField4->setPlainText(QStringLiteral("<b>l1</b> & co\nl2"));
    w.CheckBox1->setChecked(true);
    EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('|')).toStdString();

    const QList<qmtest::ReceivedMail> mails = smtp.mails();
    ASSERT_EQ(mails.size(), 1);
    const qmtest::ReceivedMail& m = mails[0];
    ASSERT_EQ(m.parts.size(), 2);
    EXPECT_TRUE(m.raw.contains("\r\nContent-Type: text/html;charset=UTF-8\r\n"));
    const QString html = crlfToLf(m.parts[0].bytes);
    // GenHTML fills GEmailText with the page that HtmlBody wraps with the notes in the comparison
    // next.
    ASSERT_TRUE(pad()->GenHTML(false, true, false, QString())); // the canvas's e-mail page of the same rows
    EXPECT_EQ(html,
        QString::fromUtf8(email::HtmlBody(pad()->GEmailText.toUtf8(), QStringLiteral("<b>l1</b> & co\nl2"))));
    // The notes are escaped and each line end becomes <br>: "<b>l1</b> & co\nl2" turns into
    // "&lt;b&gt;l1&lt;/b&gt; &amp; co<br>l2<br>".
    EXPECT_TRUE(html.endsWith(QStringLiteral(
        "<br>Notes:<br><br>\n&lt;b&gt;l1&lt;/b&gt; &amp; co<br>l2<br>\n</body>\n</html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Launch")));

    // Only the type before the first semicolon is compared, so parameters after it do not matter.
    EXPECT_EQ(m.parts[1].type.section(QLatin1Char(';'), 0, 0), QStringLiteral("image/png"));
    EXPECT_EQ(m.parts[1].fileName, QStringLiteral("repchart.png"));
    QFile written(tmp(QStringLiteral("repchart.png")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(m.parts[1].bytes, written.readAll());
    const QImage chart = QImage::fromData(m.parts[1].bytes, "PNG");
    EXPECT_EQ(chart.size(), QSize(690, 450));
}

// In both cases the alert is raised once, the mail still goes with its one body part, and no chart
// file is left under Tmp.
TEST_F(EmailSendTest, ChartThatCannotBeWrittenStaysBehindAndTheMailGoes)
{
    const struct {
        const char* what;
        bool tmpIsAFile;
        QString alert;
    } cases[] = {
        { "Tmp is a file", true, "Cannot access Tmp directory" },
        { "the chart cannot be written", false, "Save Progress Chart Failed!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpServer& smtp = serve();
        alerts.clear();
        // Whatever the round before left is removed, as a file in Tmp, as a folder or as a file
        // named Tmp, so each case starts from nothing.
        QFile::remove(tmp(QStringLiteral("repchart.png")));
        QDir(tmp()).removeRecursively();
        QFile::remove(tmp());
        if (c.tmpIsAFile) {
            ASSERT_TRUE(kit::writeFileAtomically(tmp(), "not a folder"));
        } else {
            ASSERT_TRUE(QDir().mkpath(tmp()));
            ASSERT_TRUE(kit::writeFileAtomically(tmp(QStringLiteral("repchart.png")), "an old chart"));
            // The fault seam fails any file step on a path ending in repchart.png with ENOSPC and
            // lets every other path through with 0.
            kit::seams().fileFault = [](const QString& path, kit::FileStep) {
                return path.endsWith(QStringLiteral("repchart.png")) ? ENOSPC : 0;
            };
        }
        EmailViewWin& w = compose({});
        w.CheckBox1->setChecked(true);
        EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
        // The seam is cleared at once, so no later file step in this round or the next fails.
        kit::seams().fileFault = nullptr;
        EXPECT_EQ(alerts, QStringList { c.alert });
        const QList<qmtest::ReceivedMail> mails = smtp.mails();
        ASSERT_EQ(mails.size(), 1);
        EXPECT_EQ(mails[0].parts.size(), 1);
        // In the second case an old chart lay there before; after the failed write it is gone too,
        // not left behind and not sent.
        EXPECT_FALSE(QFileInfo(tmp(QStringLiteral("repchart.png"))).exists());
        if (c.tmpIsAFile) {
            QFile file(tmp());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // A file named Tmp is left exactly as it was; nothing writes over it to make the
            // folder.
            EXPECT_EQ(file.readAll(), QByteArray("not a folder"));
        }
        qmtest::closeAllWindows();
    }
}

// A second recipient refused, a bad syntax answer with its hint, a reply of several lines kept
// whole with its CRLFs, and a refusal after the message: each shows the server's reply and sends
// no mail.
TEST_F(EmailSendTest, RefusalShowsTheServersReplyAndOkClosesBoth)
{
    const struct {
        const char* to;
        QString text;
    } cases[] = {
        { "a@x.test\nnouser@x.test", "SERVER ERROR #  550:    550 5.1.1 <nouser@x.test>: no such user\r\n" },
        { "bad@x.test", "SERVER ERROR #  501:    501 5.1.3 Bad recipient address syntax\r\n"
                        "  Please double check your email addresses and try again." },
        { "multi@x.test", "SERVER ERROR #  550:    550-5.1.1 first line\r\n550-5.1.1 second line\r\n"
                          "550 5.1.1 third line\r\n" },
        { "late@x.test", "SERVER ERROR #  554:    554 5.7.0 Refused after reading\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        SmtpServer& smtp = serve();
        EmailViewWin& w = compose({});
        w.EditField2->setPlainText(QString::fromUtf8(c.to));
        EXPECT_EQ(sendAndWait(w), c.text);
        EmailSendingWin* s = EmailSendingWin::existing();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Title(), QStringLiteral("Sending Email ..."));
        EXPECT_EQ(s->StaticText1->geometry(),
            QRect(10, 14, 336, email::StatusTextHeight(c.text.size())));
        EXPECT_EQ(s->form()->height(), 85 + email::StatusTextHeight(c.text.size()) - 54);
        EXPECT_FALSE(s->ProgressBar1->isVisible());
        EXPECT_EQ(s->PushButton1->text(), QStringLiteral("OK"));
        EXPECT_TRUE(smtp.mails().isEmpty());
        // The comparison goes through string_view, so the characters of c.to are compared and not
        // its pointer.
        if (c.to == std::string_view("bad@x.test")) qmtest::grab(s, QStringLiteral("refused-501"));
        // OK after a refusal closes the compose window as well as the sending window.
        click(s->PushButton1);
        EXPECT_EQ(EmailSendingWin::existing(), nullptr);
        EXPECT_EQ(EmailViewWin::existing(), nullptr);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(EmailSendTest, FailedConnectionShowsItsCodeInAFreshWindow)
{
    const QString unresolved = QStringLiteral("SMTP Error # 103    Message couldn't be sent!\n"
                                              "Please double check your SMTP server name.\n"
                                              "Also make sure you are connected to the Internet.\n"
                                              "It could also mean that your SMTP server is down or busy.");
    const struct {
        const char* what;
        QString mode; // empty: no server
        QString to;
        QString text; // a code from 1000 on: libcurl's own
    } cases[] = {
        { "name not resolved", "", "a@x.test", unresolved },
        { "nothing listens", "", "a@x.test", "SMTP Error # 10" },
        { "dropped during the message", "plain", "drop@x.test", "SMTP Error # 10" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        // The unresolved case is told by its text; with the route cleared the name is looked up as
        // typed, and .invalid is a name reserved never to resolve.
        if (c.text == unresolved) {
            net::smtpRoute() = {};
            settings.server = QStringLiteral("nosuchhost.invalid");
        } else if (c.mode.isEmpty()) {
            serve();
            server.reset(); // the port it had is closed now
        } else {
            serve(c.mode);
        }
        EmailViewWin& w = compose(settings);
        w.EditField2->setPlainText(c.to);
        const QString text = sendAndWait(w);
        EXPECT_TRUE(text.startsWith(c.text)) << text.toStdString();
        // Every failure ends with "Message couldn't be sent!" except the unresolved one, whose
        // text goes on with three lines of hints.
        EXPECT_TRUE(text.endsWith(QStringLiteral("Message couldn't be sent!")) || text == unresolved);
        EmailSendingWin* s = EmailSendingWin::existing();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Title(), QStringLiteral("Sending Email ..."));
        EXPECT_EQ(s->StaticText1->geometry(), QRect(10, 14, 336, email::StatusTextHeight(text.size())));
        EXPECT_EQ(s->form()->height(), 85 + email::StatusTextHeight(text.size()) - 54);
        // The button moves down by the same amount the form grows.
        EXPECT_EQ(s->PushButton1->y(), 46 + email::StatusTextHeight(text.size()) - 54);
        EXPECT_FALSE(s->ProgressBar1->isVisible());
        EXPECT_EQ(s->PushButton1->text(), QStringLiteral("OK"));
        if (text == unresolved) {
            // 151 = 85 + h - 54 gives a label height h of 120 for the four lines of the unresolved
            // text.
            EXPECT_EQ(s->form()->height(), 151);
            qmtest::grab(s, QStringLiteral("unresolved"));
        }
        click(s->PushButton1);
        EXPECT_EQ(EmailSendingWin::existing(), nullptr);
        EXPECT_EQ(EmailViewWin::existing(), nullptr);
    }
}

// A server that offers STARTTLS and then refuses it, while a login is set: the exchange ends
// before the login, and the window says why in place of the server's refusal.
TEST_F(EmailSendTest, ARefusedStartTlsWithALoginSaysThePasswordWasNotSent)
{
    SmtpServer& smtp = serve(QStringLiteral("starttls-refused"));
    EmailViewWin& w = compose({ .login = true });
    const QString text = sendAndWait(w);
    // 1064 is libcurl's CURLE_USE_SSL_FAILED plus 1000, and the window's text must be exactly what
    // SocketErrorText makes of it with the flag set.
    EXPECT_EQ(text, email::SocketErrorText(1064, true));
    EXPECT_TRUE(text.endsWith(QStringLiteral("so your password was not sent."))) << text.toStdString();
    EmailSendingWin* s = EmailSendingWin::existing();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->StaticText1->geometry(), QRect(10, 14, 336, email::StatusTextHeight(text.size())));
    EXPECT_FALSE(s->ProgressBar1->isVisible());
    EXPECT_EQ(s->PushButton1->text(), QStringLiteral("OK"));
    const QStringList commands = smtp.commands();
    EXPECT_TRUE(commands.contains(QStringLiteral("STARTTLS"))) << commands.join(u'|').toStdString();
    // The pattern is anchored at the start of each logged command, so no login, sender, recipient
    // or message command followed the refused STARTTLS.
    EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^(AUTH|MAIL|RCPT|DATA)"))), QStringList());
    EXPECT_TRUE(smtp.mails().isEmpty());
}

// Neither Return nor Escape presses the sending window's button, on the window or on the button
// with the focus: while the exchange runs they cancel nothing, and once the outcome is shown,
// sent, refused or failed, they close nothing; a click on OK closes both windows. A key that
// closed a window ends the test there, before anything touches that window again.
TEST_F(EmailSendTest, ReturnAndEscapePressNeitherCancelNorOk)
{
    // Each of the three keys, Return, the keypad's Enter and Escape, goes both to the window and
    // to the focused button, six presses, with events let in after each before both windows are
    // checked.
    const auto keysPressNothing = [](EmailSendingWin* s, EmailViewWin& w) {
        s->PushButton1->setFocus();
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
            for (QWidget* target : { static_cast<QWidget*>(s), static_cast<QWidget*>(s->PushButton1) }) {
                QTest::keyClick(target, key);
                qmtest::processEvents();
                ASSERT_EQ(EmailSendingWin::existing(), s) << "key " << key << " closed the sending window";
                ASSERT_EQ(EmailViewWin::existing(), &w) << "key " << key << " closed the compose window";
            }
        }
        qmtest::processEvents(20);
        ASSERT_EQ(EmailSendingWin::existing(), s);
        ASSERT_EQ(EmailViewWin::existing(), &w);
    };
    {
        SmtpServer& smtp = serve();
        EmailViewWin& w = compose({});
        w.EditField2->setPlainText(QStringLiteral("hold@x.test"));
        click(w.PushButton1, QPoint(5, 5));
        ASSERT_TRUE(
            qmtest::runUntil([&] { return smtp.commands().join(' ').contains(QStringLiteral("RCPT")); }));
        EmailSendingWin* s = EmailSendingWin::existing();
        ASSERT_NE(s, nullptr);
        ASSERT_NO_FATAL_FAILURE(keysPressNothing(s, w));
        EXPECT_EQ(alerts, QStringList()) << "a key cancelled the exchange";
        // The alert appears only with this click, so any alert before it would mean a key had
        // cancelled.
        click(s->PushButton1);
        EXPECT_EQ(alerts, QStringList { "Message Aborted." });
        alerts.clear();
        ASSERT_EQ(EmailViewWin::existing(), &w);
        // The compose window is closed so that each case below opens its own.
        w.Close();
    }
    const struct {
        const char* what;
        QString server; // empty: the test's server
        QString to;
    } cases[] = {
        { "sent", "", "a@x.test" },
        { "refused", "", "nouser@x.test" },
        { "failed", "nosuchhost.invalid", "a@x.test" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A server is started even for the failed case; its route is cleared next, so the
        // unresolvable name is looked up as typed.
        serve();
        Settings settings;
        if (!c.server.isEmpty()) {
            net::smtpRoute() = {};
            settings.server = c.server;
        }
        EmailViewWin& w = compose(settings);
        w.EditField2->setPlainText(c.to);
        sendAndWait(w);
        EmailSendingWin* s = EmailSendingWin::existing();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->PushButton1->text(), QStringLiteral("OK"));
        // The OK button is not the default one, so Return has no button to press.
        EXPECT_FALSE(s->PushButton1->isDefault());
        ASSERT_NO_FATAL_FAILURE(keysPressNothing(s, w));
        click(s->PushButton1);
        EXPECT_EQ(EmailSendingWin::existing(), nullptr);
        EXPECT_EQ(EmailViewWin::existing(), nullptr);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(EmailSendTest, CancelAbortsAndTheNextSendGoesAlone)
{
    // A server that greets and then never answers: the exchange stays under way.
    SmtpServer& silent = serve(QStringLiteral("silent"));
    EmailViewWin& w = compose({});
    w.EditField2->setPlainText(QStringLiteral("first@x.test"));
    click(w.PushButton1, QPoint(5, 5));
    ASSERT_TRUE(qmtest::runUntil([&] {
        EmailSendingWin* s = EmailSendingWin::existing();
        return s && s->StaticText1->text() == QStringLiteral("Connected. Sending Email ...");
    }));
    EmailSendingWin* s = EmailSendingWin::existing();
    EXPECT_EQ(s->PushButton1->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(s->ProgressBar1->maximum(), 100);
    qmtest::grab(s, QStringLiteral("sending"));
    // Cancel acts without waiting on the silent server: the alert, the sending window gone and the
    // compose window kept are checked right after the click.
    click(s->PushButton1);
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Message Aborted.") });
    EXPECT_EQ(EmailSendingWin::existing(), nullptr);
    ASSERT_EQ(EmailViewWin::existing(), &w);
    qmtest::processEvents(20);
    EXPECT_EQ(EmailSendingWin::existing(), nullptr) << "an event of the cancelled exchange";
    // The silent server did take the connection, so the cancel came during an exchange and not
    // before one.
    EXPECT_TRUE(silent.commands().contains(QStringLiteral("CONNECTED")));

    // The next SEND, to a server that answers, carries its own message only.
    SmtpServer& smtp = serve();
    w.EditField2->setPlainText(QStringLiteral("a@x.test"));
    EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
    const QList<qmtest::ReceivedMail> mails = smtp.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].to, QStringList { QStringLiteral("a@x.test") });
}

TEST_F(EmailSendTest, ClosedSendingWindowComesBackWithTheResult)
{
    SmtpServer& smtp = serve();
    EmailViewWin& w = compose({});
    // No event is handled between SEND and the closing, or a quick exchange could end before it.
    QTest::mouseClick(w.PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(EmailSendingWin::existing(), nullptr);
    EXPECT_TRUE(w.SMTP1->busy());
    EmailSendingWin::existing()->close();
    ASSERT_EQ(EmailSendingWin::existing(), nullptr);
    // With no window to watch, the wait is on the server having the mail and the socket falling
    // idle.
    ASSERT_TRUE(qmtest::runUntil([&] { return !smtp.mails().isEmpty() && !w.SMTP1->busy(); }));
    qmtest::processEvents(20);
    // The result reopens the sending window, with its success text and the OK button.
    EmailSendingWin* s = EmailSendingWin::existing();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->StaticText1->text(), QStringLiteral("Email Sent OK"));
    EXPECT_EQ(s->PushButton1->text(), QStringLiteral("OK"));
}

TEST_F(EmailSendTest, SecureConnectionsByServerNameAndLogin)
{
    const struct {
        const char* what;
        QString mode;
        QString server;
        bool login;
        int port;
    } cases[] = {
        { "the secure provider, any capitals: TLS from the first byte", "tls", "SMTP.GMail.com", false, 465 },
        { "the secure provider with a login", "tls-auth", "smtp.gmail.com", true, 465 },
        { "another server offering STARTTLS, with a login", "starttls-auth", SmtpServer::host(), true, 25 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpServer& smtp = serve(c.mode);
        EmailViewWin& w = compose({ .server = c.server, .login = c.login });
        EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
        // Only the secure provider uses port 465, so the port picks which of the two sockets to
        // inspect.
        const bool secure = c.port == 465;
        const net::SMTPSocket& used = secure ? *w.SMTPSecure : *w.SMTP1;
        EXPECT_EQ(used.Port, c.port);
        // The socket keeps the name as typed, capitals included, while the route still leads its
        // traffic to the local server.
        EXPECT_EQ(used.Address, c.server);
        EXPECT_EQ(used.Username, c.login ? SmtpServer::user() : QString());
        const QList<qmtest::ReceivedMail> mails = smtp.mails();
        ASSERT_EQ(mails.size(), 1);
        // Every case arrives over TLS, and a login is used only where one was set.
        EXPECT_TRUE(mails[0].tls);
        EXPECT_EQ(mails[0].auth, c.login);
        qmtest::closeAllWindows();
    }
}

TEST_F(EmailSendTest, LoginTurnedOffSinceTheLastSendIsNotUsedAgain)
{
    serve(QStringLiteral("starttls-auth"));
    EmailViewWin& w = compose({ .login = true });
    ASSERT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
    // The login is turned off in the application's setting itself, without the settings dialog,
    // before the same window sends again.
    App::instance().SMTPneedsat = false;
    SmtpServer& plain = serve(QStringLiteral("plain"));
    EXPECT_EQ(sendAndWait(w), QStringLiteral("Email Sent OK"));
    // The socket used before with a login holds neither name nor password for this send.
    EXPECT_EQ(w.SMTP1->Username, QString());
    EXPECT_EQ(w.SMTP1->Password, QString());
    const QList<qmtest::ReceivedMail> mails = plain.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_FALSE(mails[0].auth);
}

} // namespace
