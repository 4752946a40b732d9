// The report upload window as a person uses it: opened by the report window's FTP button, the
// report (and its chart) uploaded to a real FTP server on the loopback, each way it can fail, Stop,
// and the settings kept between openings (the password in a keyring, never in the file).
#include "dialogs/DialogParts.h"
#include "remote/FTPWin.h"
#include "kit/rules/Files.h"
#include "kit/rules/Timer.h"
#include "net/SecretStore.h"
#include "net/rules/FTPSocket.h"
#include "net/rules/RemoteSettingsFile.h"
#include "remote/FTPWin2.h"
#include "remote/RemoteFixture.h"
#include "support/PrivateKeyring.h"
#include "support/rules/FtpServer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using qmtest::FtpServer;

// One expected text serves both the dropped-transfer case and the unresolvable-host case. The
// alert list is compared exactly, so the embedded line break must match the window's own text.
const QString kConnectionError = QStringLiteral("Connection error: please check your Internet connection "
                                                "\nand also make sure your servername, username and "
                                                "password are correct.");

// Members such as project(), task(), top(), open(), click(), alerts and folder are used here
// without being declared in this class. Each test builds on the state that RemoteWindowTest::SetUp
// prepares.
class FTPWinTest : public RemoteWindowTest {
protected:
    void SetUp() override
    {
        RemoteWindowTest::SetUp();
        // The openUrl seam is replaced with one that reports success without opening anything, so
        // any link the windows follow stays inside the test.
        kit::seams().openUrl = [](const QUrl&) { return true; };
    }

    // Every test date falls in 2024 at 09:00, so only month and day vary; on(3, 6) is 6 March
    // 2024, 09:00.
    static kit::DatePtr on(int m, int d) { return kit::Date::make(2024, m, d, 9, 0); }

    // "My Big Project": started 1 March, A finished on the 6th, B due later.
    void buildProject(const QString& caption = QStringLiteral("My Big Project"))
    {
        project()->Text = caption;
        project()->dateS = on(3, 1);
        const DragPicPtr a = task(top(), QStringLiteral("A"));
        a->dateD = on(3, 11);
        a->dateF = on(3, 6);
        // Marking A done at 100 puts one finished and one open task into the report, so the
        // uploaded page has content from both.
        a->Done = true;
        a->PDone = 100;
        task(top(), QStringLiteral("B"))->dateD = on(3, 21);
    }

    // The upload window as the report window's FTP button opens it.
    FTPWin& openUpload()
    {
        // The upload window is not returned by the click; it is fetched afterwards through
        // FTPWin::existing(), which must then be non-null.
        Report& r = open();
        click(r.Button4);
        FTPWin* w = FTPWin::existing();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Points the window at the loopback test server. The port goes onto the FTPS socket rather
    // than into the server field, because the server field is refused when it holds anything but a
    // bare name. The default password is the server's own, so only the wrong-login case passes
    // another.
    static void fill(FTPWin& w, const FtpServer& server, const QString& dir,
        const QString& password = QString::fromLatin1(FtpServer::password()))
    {
        w.txtServer->setText(QStringLiteral("127.0.0.1"));
        w.txtUsername->setText(QString::fromLatin1(FtpServer::user()));
        w.txtPassword->setText(password);
        w.txtDir->setText(dir);
        w.FTPS->setPort(server.port());
    }
    // Presses Start and waits until the window is idle again. No event is handled between the press
    // and the first look, or a quick upload could end before it.
    static void upload(FTPWin& w)
    {
        // QTest::mouseClick is followed at once by the two checks. While the upload runs, the
        // button must read Stop and the server fields must be disabled.
        QTest::mouseClick(w.StartBtn, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Stop"));
        EXPECT_FALSE(w.ServerDetails->isEnabled());
        // The button reading Start again is the sign that the window has gone idle, whether the
        // upload succeeded or failed.
        EXPECT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() == QStringLiteral("Start"); }));
    }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so the failure message shows that
        // text rather than an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString tmp(const char* name) const
    {
        // Builds a path under the fixture folder's Tmp directory. The window leaves its local
        // report.html and repchart.png there, and tests compare those against what the server
        // received.
        return QDir(folder.path()).filePath(QStringLiteral("Tmp/") + QLatin1String(name));
    }
};

TEST_F(FTPWinTest, TheFTPButtonUploadsTheReportAndThenItsChart)
{
    buildProject();
    FtpServer server;
    // The target directory must exist beforehand; the failure cases show that a missing directory
    // is reported, not created.
    ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("reports")));
    FTPWin& w = openUpload();
    EXPECT_EQ(w.Title(), QStringLiteral("FTP Report Upload"));
    // The file name comes from the caption, lowercased with its spaces removed: "My Big Project"
    // becomes "mybigproject.html".
    EXPECT_EQ(w.txtFname->text(), QStringLiteral("mybigproject.html"));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: mybigproject.html"));
    fill(w, server, QStringLiteral("reports"));
    // Ticking CheckBox3 makes the upload send the chart as well, and link the page to it.
    w.CheckBox3->setChecked(true);
    QList<int> bar;
    // Every value the progress bar takes is recorded, so the test can later check that it reached
    // 100.
    QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, [&](int v) { bar << v; });
    QStringList lines;
    // The status line is sampled at each progress signal, giving the sequence of "Transferring …"
    // lines the user saw.
    QObject::connect(w.FTPS, &net::FTPSocket::ProgressChange, [&] { lines << w.Status->text(); });
    upload(w);

    EXPECT_EQ(alerts, QStringList());
    EXPECT_EQ(w.Status->text(), QStringLiteral("Transmission Succesful for mybigproject.html !"));
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_TRUE(w.ServerDetails->isEnabled());
    const QByteArray page
        = fileBytes(QDir(server.root()).filePath(QStringLiteral("reports/mybigproject.html")));
    EXPECT_TRUE(page.contains("View Progress Chart")) << page.left(200).toStdString();
    EXPECT_TRUE(page.contains("mybigproject.png"));
    // The stored page is byte-identical to the local Tmp/report.html, even though it is stored
    // under the project-derived name.
    EXPECT_EQ(page, fileBytes(tmp("report.html")));
    const QByteArray chart
        = fileBytes(QDir(server.root()).filePath(QStringLiteral("reports/mybigproject.png")));
    EXPECT_EQ(chart, fileBytes(tmp("repchart.png")));
    // The chart is a real image of 690 by 450 pixels, not just a byte copy.
    EXPECT_EQ(QImage::fromData(chart).size(), QSize(690, 450));
    const QStringList cmds = server.commands();
    // The server's command log shows the page stored before the chart.
    EXPECT_LT(cmds.indexOf(QStringLiteral("STOR mybigproject.html")),
        cmds.indexOf(QStringLiteral("STOR mybigproject.png")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Transferring mybigproject.html")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Transferring mybigproject.png")));
    // The status lines name only the remote file names, never the local temporary report.html.
    EXPECT_FALSE(lines.filter(QStringLiteral("report.html")).size());
    EXPECT_TRUE(bar.contains(100));

    // The next upload without the chart sends no picture, and its page links to none.
    w.CheckBox3->setChecked(false);
    upload(w);
    // After the second upload, the log holds one chart STOR and two page STORs, so the picture was
    // not sent again.
    EXPECT_EQ(server.commands().filter(QStringLiteral("STOR mybigproject.png")).size(), 1);
    EXPECT_EQ(server.commands().filter(QStringLiteral("STOR mybigproject.html")).size(), 2);
    EXPECT_FALSE(fileBytes(QDir(server.root()).filePath(QStringLiteral("reports/mybigproject.html")))
                     .contains("View Progress Chart"));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Transmission Succesful for mybigproject.html !"));
}

// Each failure: one box with its text, then the idle window with the ready line.
TEST_F(FTPWinTest, EachFailureShowsOneMessageAndReturnsToIdle)
{
    buildProject();
    struct Case {
        const char* mode;
        QString host;
        QString password;
        QString dir;
        QString message;
    };
    // Each case pairs a server mode with the field values to use and the single alert expected.
    // The "drop" and unresolvable-host cases share kConnectionError.
    const std::vector<Case> cases = {
        { "normal", QStringLiteral("127.0.0.1"), QStringLiteral("wrong"), QStringLiteral("reports"),
            QStringLiteral("Login Failed: Please make sure your username and password are correct.") },
        { "normal", QStringLiteral("127.0.0.1"), QString::fromLatin1(FtpServer::password()),
            QStringLiteral("nodir"), QStringLiteral("Invalid server directory: nodir") },
        { "reply451", QStringLiteral("127.0.0.1"), QString::fromLatin1(FtpServer::password()), QString(),
            QStringLiteral("451 Local error in processing.") },
        { "drop", QStringLiteral("127.0.0.1"), QString::fromLatin1(FtpServer::password()), QString(),
            kConnectionError },
        { "normal", QStringLiteral("nosuchhost.invalid"), QStringLiteral("x"), QString(), kConnectionError },
        { "silent", QStringLiteral("127.0.0.1"), QStringLiteral("x"), QString(),
            QStringLiteral("Connection Response Timed Out") },
    };
    // One window serves all cases, so each case also checks that the previous failure left it
    // ready for another Start.
    FTPWin& w = openUpload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        alerts.clear();
        // A fresh server is made per case, started in that case's mode.
        FtpServer server(QString::fromLatin1(c.mode));
        fill(w, server, c.dir, c.password);
        // The host field overrides the loopback address set by fill; this matters only for the
        // unresolvable-host case.
        w.txtServer->setText(c.host);
        // A report big enough to be under way when the server lets go.
        if (QLatin1String(c.mode) == QLatin1String("drop")) {
            // 4 MiB of 'x' are written into Tmp/report.html.
            QByteArray big(4 * 1024 * 1024, 'x');
            QFile f(tmp("report.html"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(big);
        }
        click(w.StartBtn);
        // For the silent server, the test waits until the server has logged CONNECTED. It then
        // fires the socket's kit::Timer child directly instead of waiting out its 17000 ms
        // interval.
        if (QLatin1String(c.mode) == QLatin1String("silent")) {
            ASSERT_TRUE(
                qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("CONNECTED")); }));
            auto* clock = w.FTPS->findChild<kit::Timer*>();
            ASSERT_TRUE(clock);
            EXPECT_EQ(clock->interval(), 17000);
            clock->fire();
        }
        ASSERT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() == QStringLiteral("Start"); }));
        // Extra event rounds let any late second alert arrive, so the exact one-element comparison
        // also catches duplicate boxes.
        qmtest::processEvents(10);
        EXPECT_EQ(alerts, QStringList { c.message });
        EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: mybigproject.html"));
        EXPECT_FALSE(w.ProgressBar1->isVisible());
        EXPECT_TRUE(w.ServerDetails->isEnabled());
    }
}

TEST_F(FTPWinTest, StopAbandonsTheTransferAndSendsNoChart)
{
    buildProject();
    // The "throttle" server mode is used together with a 16 MiB page, so that Stop can be pressed
    // while the page is being sent.
    FtpServer server(QStringLiteral("throttle"));
    FTPWin& w = openUpload();
    fill(w, server, QString());
    w.CheckBox3->setChecked(true);
    {
        QFile f(tmp("report.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16 * 1024 * 1024, 'x'));
    }
    // The page is written again with the chart's link: only what is sent matters here, so the
    // big page is put back once Start has written it.
    QObject::connect(w.FTPS, &net::FTPSocket::LoggedIn, [&] {
        QFile f(tmp("report.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16 * 1024 * 1024, 'x'));
    });
    click(w.StartBtn);
    // Either a moved progress bar or a logged STOR shows the page transfer is under way before
    // Stop is pressed.
    ASSERT_TRUE(qmtest::runUntil([&] {
        return w.ProgressBar1->value() > 0
            || server.commands().contains(QStringLiteral("STOR mybigproject.html"));
    }));
    // The second click on the same button is Stop. Its box is recorded during the click itself, as
    // the next check shows.
    click(w.StartBtn);
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Transmission Aborted by the User") });
    ASSERT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() == QStringLiteral("Start"); }));
    qmtest::processEvents(10);
    EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: mybigproject.html"));
    // After the events settle, there is still only the Stop box: abandoning the transfer raises no
    // connection or server error of its own.
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(server.commands().filter(QStringLiteral(".png")).isEmpty());
}

// An error the upload still reports while the Stop box is up is shown once that box is dismissed,
// then the idle window; the chart does not follow.
TEST_F(FTPWinTest, AnErrorWhileTheStopBoxIsUpIsShownOnceItIsDismissed)
{
    buildProject();
    // The "held451" server logs HELD DATA and holds the transfer until release() is called. Its
    // reply then produces the 451 alert expected below.
    FtpServer server(QStringLiteral("held451"));
    FTPWin& w = openUpload();
    fill(w, server, QString());
    w.CheckBox3->setChecked(true);
    bool refused = false;
    QObject::connect(w.FTPS, &net::FTPSocket::ProtocolError, [&] { refused = true; });
    click(w.StartBtn);
    ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("HELD DATA")); }));
    QString statusBehindTheStopBox;
    // The replaced alert seam records the first box (Stop) and, from inside it, releases the
    // server. It then runs events until the protocol error arrives and notes the status shown
    // behind the box. Later boxes are only recorded.
    kit::seams().alert = [&](const QString& text) {
        alerts << text;
        if (alerts.size() > 1) return;
        server.release();
        EXPECT_TRUE(qmtest::runUntil([&] { return refused; }));
        qmtest::processEvents(10);
        statusBehindTheStopBox = w.Status->text();
    };
    click(w.StartBtn);
    // The order proves the error is held back while the Stop box is up and shown only after it is
    // dismissed.
    EXPECT_EQ(alerts,
        (QStringList { QStringLiteral("Transmission Aborted by the User"),
            QStringLiteral("451 Local error in processing.") }));
    // While the Stop box was up, the status still named the page transfer; the error had not yet
    // reset the window.
    EXPECT_EQ(statusBehindTheStopBox, QStringLiteral("Transferring mybigproject.html"));
    EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Start"));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: mybigproject.html"));
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    qmtest::processEvents(10);
    // No third box appears after the window is idle.
    EXPECT_EQ(alerts.size(), 2);
    EXPECT_TRUE(server.commands().filter(QStringLiteral(".png")).isEmpty());
}

TEST_F(FTPWinTest, ClosingDuringATransferEndsItQuietly)
{
    buildProject();
    FtpServer server(QStringLiteral("throttle"));
    FTPWin& w = openUpload();
    fill(w, server, QString());
    QObject::connect(w.FTPS, &net::FTPSocket::LoggedIn, [&] {
        QFile f(tmp("report.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16 * 1024 * 1024, 'x'));
    });
    click(w.StartBtn);
    ASSERT_TRUE(qmtest::runUntil(
        [&] { return server.commands().contains(QStringLiteral("STOR mybigproject.html")); }));
    // Cancel closes the window at once, so existing() is null right after the click.
    click(w.CancelBtn);
    EXPECT_EQ(FTPWin::existing(), nullptr);
    // Twenty event rounds give late socket events a chance to arrive; none of them raises a box
    // once the window is gone.
    qmtest::processEvents(20);
    EXPECT_EQ(alerts, QStringList());
}

// A server named with a port is answered before anything connects, in both FTP windows: they
// reach a server on their own port, which the message names.
TEST_F(FTPWinTest, AServerNameWithMoreThanTheNameIsAnsweredBeforeConnecting)
{
    buildProject();
    FtpServer server;
    // The running server's real port is used, so that a connection would succeed if the typed port
    // were honoured.
    const QString port = QString::number(server.port());
    const QString port21 = QStringLiteral("The transfer uses port 21 of the server.");
    const auto alone = [&](const QString& typed) {
        return QStringLiteral("Please enter the FTP server's name alone: \"127.0.0.1\" in place of \"%1\". ")
                   .arg(typed)
            + port21;
    };
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        { QStringLiteral("127.0.0.1:") + port, alone(QStringLiteral("127.0.0.1:") + port) },
        { QStringLiteral("ftp://127.0.0.1:") + port, alone(QStringLiteral("ftp://127.0.0.1:") + port) },
        { QStringLiteral("ftp://127.0.0.1"), alone(QStringLiteral("ftp://127.0.0.1")) },
        { QStringLiteral("u@127.0.0.1:") + port, alone(QStringLiteral("u@127.0.0.1:") + port) },
        { QStringLiteral("127.0.0.1 :") + port, alone(QStringLiteral("127.0.0.1 :") + port) },
        { QStringLiteral("ftp://:") + port,
            QStringLiteral("Please enter the FTP server's name: \"ftp://:%1\" is not a server's name. ")
                    .arg(port)
                + port21 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Both window types are driven through RemoteForm, so one check covers the report upload
        // and both FTPWin2 windows.
        const auto refused = [&](RemoteForm& w) {
            w.txtServer->setText(c.typed);
            w.txtUsername->setText(QString::fromLatin1(FtpServer::user()));
            w.txtPassword->setText(QString::fromLatin1(FtpServer::password()));
            // The status is saved beforehand, because a refused name must leave it unchanged.
            const QString status = w.Status->text();
            alerts.clear();
            click(w.StartBtn);
            EXPECT_EQ(alerts, QStringList { c.message });
            EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Start"));
            EXPECT_TRUE(w.ServerDetails->isEnabled());
            EXPECT_FALSE(w.ProgressBar1->isVisible());
            EXPECT_EQ(w.Status->text(), status);
            // Each window is closed after its check, so the next case starts from a freshly opened
            // one.
            w.Close();
        };
        {
            SCOPED_TRACE("report upload");
            refused(openUpload());
        }
        for (const char* title :
            { "Upload Project to Remote Location", "Open Project from Remote Location" }) {
            SCOPED_TRACE(title);
            refused(FTPWin2::show(QString::fromLatin1(title)));
        }
    }
    qmtest::processEvents(10);
    // The command log stays empty, so no refused name ever reached the server.
    EXPECT_EQ(server.commands(), QStringList());
}

// A line break in any field would smuggle a second command to the server: nothing is sent.
TEST_F(FTPWinTest, LineBreaksInTheFieldsAreRefused)
{
    buildProject();
    FtpServer server;
    FTPWin& w = openUpload();
    // Each of the five text fields gets its own pass.
    QLineEdit* fields[] = { w.txtServer, w.txtUsername, w.txtPassword, w.txtDir, w.txtFname };
    for (QLineEdit* f : fields) {
        SCOPED_TRACE(f->objectName().toStdString());
        // The fields are refilled each pass, so only one field carries the line break at a time.
        fill(w, server, QStringLiteral("reports"));
        w.txtFname->setText(QStringLiteral("r.html"));
        // CR LF followed by a further command is appended to the chosen field's current text.
        f->setText(f->text() + QStringLiteral("\r\nDELE index.html"));
        alerts.clear();
        click(w.StartBtn);
        // Exactly one box is shown; its text is not checked, only that the window stays idle.
        EXPECT_EQ(alerts.size(), 1);
        EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Start"));
    }
    qmtest::processEvents(10);
    EXPECT_EQ(server.commands(), QStringList());
}

TEST_F(FTPWinTest, ReportAndChartNames)
{
    const struct {
        QString caption;
        QString report;
    } names[] = {
        { QStringLiteral("My Big Project"), QStringLiteral("mybigproject.html") },
        { QStringLiteral("Tab\there") + QChar(0xA0) + QStringLiteral("X"),
            QStringLiteral("tab\there") + QChar(0xA0) + QStringLiteral("x.html") },
        { QStringLiteral("   "), QStringLiteral(".html") },
    };
    for (const auto& n : names) {
        project()->Text = n.caption;
        // FTPWin::instance() opens the window without going through the report window.
        FTPWin& w = FTPWin::instance();
        EXPECT_EQ(w.txtFname->text(), n.report);
        w.txtFname->clear();
        // Clearing the name field updates the status at once, leaving the ready line with nothing
        // after the colon.
        EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: "));
        w.Close();
    }
    EXPECT_EQ(FTPWin::ChartName(QStringLiteral("status.html")), QStringLiteral("status.png"));
    EXPECT_EQ(FTPWin::ChartName(QStringLiteral("my.report.html")), QStringLiteral("my.report.png"));
    // ChartName swaps what follows the last dot for "png": "my.report.html" gives "my.report.png".
    // A name with no dot yields an empty base, giving ".png".
    EXPECT_EQ(FTPWin::ChartName(QStringLiteral("status")), QStringLiteral(".png"));
}

// In the fonts of this desktop the chart's box keeps its whole text inside its frame.
TEST_F(FTPWinTest, TheChartBoxTextFitsInsideItsFrame)
{
    FTPWin& w = FTPWin::instance();
    const QCheckBox* box = w.CheckBox3;
    // The needed width is the text's advance in the box's own font plus the indent from
    // dialogs::checkBoxIndent().
    const int need = box->fontMetrics().horizontalAdvance(box->text()) + dialogs::checkBoxIndent();
    EXPECT_LE(need, box->width());
    EXPECT_TRUE(w.GroupBox1->geometry().contains(box->geometry()));
    w.Close();
}

TEST_F(FTPWinTest, TheSaveBoxesGoTogether)
{
    FTPWin& w = FTPWin::instance();
    struct Step {
        QCheckBox* box;
        bool tick;
        bool settings;
        bool password;
    } steps[] = {
        { w.CheckBox2, true, true, true },
        { w.CheckBox2, false, true, false },
        { w.CheckBox2, true, true, true },
        { w.CheckBox1, false, false, false },
        { w.CheckBox1, true, true, false },
    };
    for (const Step& s : steps) {
        s.box->setChecked(s.tick);
        EXPECT_EQ(w.CheckBox1->isChecked(), s.settings);
        EXPECT_EQ(w.CheckBox2->isChecked(), s.password);
    }
}

// Without a keyring the password serves this run only; the file never holds it.
TEST_F(FTPWinTest, SettingsAreKeptWithoutThePassword)
{
    const QString path = FTPWin::settingsPath();
    {
        FTPWin& w = FTPWin::instance();
        // No settings file exists yet, so CheckBox1 starts unticked.
        EXPECT_FALSE(w.CheckBox1->isChecked());
        w.txtServer->setText(QStringLiteral("ftp.example-host.com"));
        w.txtUsername->setText(QStringLiteral("anna"));
        w.txtPassword->setText(QStringLiteral("s3cret"));
        w.txtDir->setText(QStringLiteral("reports"));
        // Ticking CheckBox2 also ticks CheckBox1, so closing the window writes the settings.
        w.CheckBox2->setChecked(true);
        w.Close();
    }
    // No keyring is available here, so closing shows one box that mentions the keyring.
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.value(0).contains(QStringLiteral("keyring")));
    QByteArray bytes;
    ASSERT_TRUE(kit::readFileBytes(path, bytes));
    EXPECT_FALSE(bytes.contains("s3cret"));
    // The file holds the server, user and directory, with an empty password.
    EXPECT_EQ(net::ReadRemoteSettings(bytes),
        (net::RemoteSettings {
            QStringLiteral("ftp.example-host.com"), QStringLiteral("anna"), {}, QStringLiteral("reports") }));
    // The settings file has its group and other read permissions cleared.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    {
        FTPWin& w = FTPWin::instance();
        EXPECT_EQ(w.txtServer->text(), QStringLiteral("ftp.example-host.com"));
        // The password is still filled in on reopening, although the file does not hold it.
        EXPECT_EQ(w.txtPassword->text(), QStringLiteral("s3cret"));
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_TRUE(w.CheckBox2->isChecked());
        // Unticking CheckBox1 before closing removes the settings file altogether, as the next
        // check shows.
        w.CheckBox1->setChecked(false);
        w.Close();
    }
    EXPECT_FALSE(QFile::exists(path));
    FTPWin& w = FTPWin::instance();
    EXPECT_EQ(w.txtServer->text(), QString());
    EXPECT_EQ(w.txtPassword->text(), QString());
    EXPECT_FALSE(w.CheckBox1->isChecked());
}

// With a keyring the password lives there; one found in an older file moves there at once.
TEST_F(FTPWinTest, ThePasswordGoesToTheKeyring)
{
    // The secret backend is reset before a private keyring is made for this test.
    net::resetSecretBackend();
    qmtest::PrivateKeyring keyring;
    const QString path = FTPWin::settingsPath();
    QDir().mkpath(QFileInfo(path).path());
    QRandomGenerator random(1);
    // The file is written in the older form, with the password inside it.
    ASSERT_TRUE(kit::writeFileAtomically(path,
        *net::WriteRemoteSettings(
            { QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("old pw"), {} }, random)));
    {
        FTPWin& w = FTPWin::instance();
        EXPECT_EQ(w.txtPassword->text(), QStringLiteral("old pw"));
        EXPECT_TRUE(w.CheckBox2->isChecked());
        QByteArray bytes;
        ASSERT_TRUE(kit::readFileBytes(path, bytes));
        // Merely opening the window rewrites the file without the password and puts "old pw" into
        // the keyring.
        EXPECT_EQ(net::ReadRemoteSettings(bytes).password, QString());
        EXPECT_EQ(net::readSecret(path).secret, QStringLiteral("old pw"));
        w.txtPassword->setText(QStringLiteral("new pw"));
        w.Close();
    }
    EXPECT_EQ(alerts, QStringList());
    // Closing stores the changed password in the keyring without showing any box.
    EXPECT_EQ(net::readSecret(path).secret, QStringLiteral("new pw"));
    {
        FTPWin& w = FTPWin::instance();
        EXPECT_EQ(w.txtPassword->text(), QStringLiteral("new pw"));
        // Unticking CheckBox2 removes the keyring entry on close, but the settings themselves are
        // kept, so CheckBox1 stays ticked.
        w.CheckBox2->setChecked(false);
        w.Close();
    }
    EXPECT_EQ(net::readSecret(path).status, net::SecretStatus::NotFound);
    FTPWin& w = FTPWin::instance();
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_EQ(w.txtPassword->text(), QString());
}

} // namespace
