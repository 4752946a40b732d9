// The remote project window against servers that keep it waiting or let it down: silent once a
// file's data is through, slow to answer QUIT, refusing a finished upload, a download larger than
// any project, and a failure of libcurl's own. The servers hold their answers until the test lets
// them go, so whatever the window shows meanwhile came while the server was still silent.
#include "kit/rules/Files.h"
#include "kit/rules/Timer.h"
#include "net/SecretStore.h"
#include "net/rules/FTPSocket.h"
#include "remote/FTPWin2.h"
#include "remote/RemoteFixture.h"
#include "support/CanvasSupport.h"
#include "support/rules/FtpServer.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using qmtest::FtpServer;

const QString kOpen = QStringLiteral("Open Project from Remote Location");
const QString kSave = QStringLiteral("Upload Project to Remote Location");

class FTPHostileServerTest : public RemoteWindowTest {
protected:
    void SetUp() override
    {
        RemoteWindowTest::SetUp();
        canvas = pad();
        canvas->Reset();
        canvas->mSavedPics->front()->Text = QStringLiteral("Shown");
        qmtest::addDrawnNode(*canvas, QStringLiteral("Dig"), 100, 100, true);
        canvas->projmod = false;
    }

    // The window with `title`, filled in for `server` and the file `name`, Start pressed.
    static FTPWin2& start(const QString& title, const FtpServer& server, const QString& name,
        const QString& host = QStringLiteral("127.0.0.1"))
    {
        FTPWin2& w = FTPWin2::show(title);
        w.txtServer->setText(host);
        w.txtUsername->setText(QString::fromLatin1(FtpServer::user()));
        w.txtPassword->setText(QString::fromLatin1(FtpServer::password()));
        w.txtFname->setText(name);
        w.FTPS->setPort(server.port());
        QTest::mouseClick(w.StartBtn, Qt::LeftButton, {}, QPoint(10, 10));
        return w;
    }
    // A project file on the server, other than the one shown.
    void serverProject(const FtpServer& server, const QString& name, qsizetype padding = 0)
    {
        const QString local = QDir(folder.path()).filePath(QStringLiteral("other.qmx"));
        canvas->mSavedPics->front()->Text = QStringLiteral("Other");
        kit::seams().fileDialog = [local](const kit::FileDialogRequest&) { return local; };
        canvas->SaveProject(2);
        canvas->Reset();
        canvas->mSavedPics->front()->Text = QStringLiteral("Shown");
        canvas->PFileName.clear();
        canvas->projmod = false;
        QFile from(local);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        QFile to(QDir(server.root()).filePath(name));
        ASSERT_TRUE(to.open(QIODevice::WriteOnly));
        to.write(from.readAll() + QByteArray(padding, ' '));
    }
    static bool logged(const FtpServer& server, const QString& line) { return server.commands().contains(line); }

    DragCanvas* canvas = nullptr;
};

// Stop while the server holds its word on a file's data acts at once: the box, Ready, and the
// connection cut off while the server is still silent; a download is not opened, then or later.
TEST_F(FTPHostileServerTest, StopWhileTheServerIsSilentAfterTheDataActsAtOnce)
{
    for (const bool download : { false, true }) {
        SCOPED_TRACE(download ? "download" : "upload");
        alerts.clear();
        FtpServer server(QStringLiteral("silentdata"));
        serverProject(server, QStringLiteral("plan.qmx"));
        FTPWin2& w = start(download ? kOpen : kSave, server, QStringLiteral("plan.qmx"));
        ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("HELD DATA")); }));
        EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Stop"));
        QTest::mouseClick(w.StartBtn, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(alerts, QStringList { QStringLiteral("Transmission Aborted by the User") });
        ASSERT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() == QStringLiteral("Start"); }));
        EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: plan.qmx"));
        ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("CLOSED")); }));
        server.release();
        qmtest::processEvents(20);
        EXPECT_EQ(alerts.size(), 1);
        EXPECT_EQ(canvas->mSavedPics->front()->Text, QStringLiteral("Shown"));
        EXPECT_TRUE(canvas->PFileName.isEmpty());
        w.Close();
    }
}

// An error the transfer still reports while the Stop box is up: the bar stands still behind the
// box, the error's own box follows it, then Ready, and a download is not opened.
TEST_F(FTPHostileServerTest, AnErrorWhileTheStopBoxIsUpIsShownOnceItIsDismissed)
{
    struct Case {
        const char* what;
        const char* mode;
        bool download;
        QString message;
    };
    const Case cases[] = {
        { "the socket's clock gives up while the file comes in", "throttle", true,
            QStringLiteral("Connection Response Timed Out") },
        { "the server refuses the upload it took", "held451", false,
            QStringLiteral("451 Local error in processing.") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        const bool throttled = QLatin1String(c.mode) == QLatin1String("throttle");
        FtpServer server(QString::fromLatin1(c.mode));
        serverProject(server, QStringLiteral("plan.qmx"), 256 * 1024);
        FTPWin2& w = start(c.download ? kOpen : kSave, server, QStringLiteral("plan.qmx"));
        bool ended = false;
        int progress = 0;
        QObject::connect(w.FTPS, &net::FTPSocket::TimedOut, [&] { ended = true; });
        QObject::connect(w.FTPS, &net::FTPSocket::ProtocolError, [&] { ended = true; });
        QObject::connect(w.FTPS, &net::FTPSocket::TransferProgress, [&] { ++progress; });
        if (throttled)
            ASSERT_TRUE(qmtest::runUntil([&] { return w.ProgressBar1->value() > 0; }));
        else
            ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("HELD DATA")); }));
        int barAtTheStop = -1;
        int barAtTheError = -1;
        kit::seams().alert = [&](const QString& text) {
            alerts << text;
            if (alerts.size() > 1) return;
            barAtTheStop = w.ProgressBar1->value();
            if (throttled) {
                // The file still comes in behind the box, until the socket's clock gives up.
                const int seen = progress;
                EXPECT_TRUE(qmtest::runUntil([&] { return progress > seen + 1; }));
                auto* clock = w.FTPS->findChild<kit::Timer*>();
                ASSERT_NE(clock, nullptr);
                clock->fire();
            } else {
                server.release();
            }
            EXPECT_TRUE(qmtest::runUntil([&] { return ended; }));
            qmtest::processEvents(10);
            barAtTheError = w.ProgressBar1->value();
        };
        QTest::mouseClick(w.StartBtn, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(alerts, (QStringList { QStringLiteral("Transmission Aborted by the User"), c.message }));
        EXPECT_EQ(barAtTheError, barAtTheStop);
        EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Start"));
        EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: plan.qmx"));
        EXPECT_FALSE(w.ProgressBar1->isVisible());
        qmtest::processEvents(10);
        EXPECT_EQ(alerts.size(), 2);
        EXPECT_EQ(canvas->mSavedPics->front()->Text, QStringLiteral("Shown"));
        w.Close();
    }
}

// A server slow to answer QUIT after a good upload: the success line comes at once, and Close
// closes the window while the goodbye is still unanswered.
TEST_F(FTPHostileServerTest, ASlowGoodbyeHoldsNeitherTheSuccessNorTheWindow)
{
    FtpServer server(QStringLiteral("slowquit"));
    FTPWin2& w = start(kSave, server, QStringLiteral("plan.qmx"));
    ASSERT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() == QStringLiteral("Close"); }));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Transmission Succesful for plan.qmx !"));
    ASSERT_TRUE(qmtest::runUntil([&] { return logged(server, QStringLiteral("HELD QUIT")); }));
    QTest::mouseClick(w.StartBtn, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(FTPWin2::existing(), nullptr);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'|').toStdString();
}

// Each of these failures shows its own message; behind the box the bar is empty and the status
// says the transfer failed; then Ready, and the project shown stays.
TEST_F(FTPHostileServerTest, EachFailureSaysSoInItsBoxAndBehindIt)
{
    struct Case {
        const char* what;
        const char* mode;
        bool download;
        QString host;
        qint64 limit; // 0: the socket's own
        QString message;
    };
    const Case cases[] = {
        { "the server refuses the finished upload", "reply451", false, QStringLiteral("127.0.0.1"), 0,
            QStringLiteral("451 Local error in processing.") },
        { "a download over the limit", "nosize", true, QStringLiteral("127.0.0.1"), 16 * 1024,
            QStringLiteral("\"plan.qmx\" is larger than 16 KiB, the most a download may bring; it was not kept.") },
        { "a failure libcurl names", "oddgreeting", false, QStringLiteral("127.0.0.1"), 0,
            QStringLiteral("1008 (Weird server reply)") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        FtpServer server(QString::fromLatin1(c.mode));
        serverProject(server, QStringLiteral("plan.qmx"), 64 * 1024);
        // An upload saves a changed project first; a download would ask about it.
        canvas->projmod = !c.download;
        int barAtTheBox = -1;
        QString statusAtTheBox;
        kit::seams().alert = [&](const QString& text) {
            alerts << text;
            barAtTheBox = FTPWin2::existing()->ProgressBar1->value();
            statusAtTheBox = FTPWin2::existing()->Status->text();
        };
        FTPWin2& again = start(c.download ? kOpen : kSave, server, QStringLiteral("plan.qmx"), c.host);
        // In time: the download starts once the server has taken the login and the folder.
        if (c.limit) again.FTPS->setDownloadLimit(c.limit);
        ASSERT_TRUE(qmtest::runUntil([&] { return !alerts.isEmpty() && again.StartBtn->text() == QStringLiteral("Start"); }));
        EXPECT_EQ(alerts, QStringList { c.message });
        EXPECT_EQ(barAtTheBox, 0);
        EXPECT_EQ(statusAtTheBox, QStringLiteral("Transmission Failed for plan.qmx"));
        EXPECT_EQ(again.Status->text(), QStringLiteral("Ready for Transmission: plan.qmx"));
        EXPECT_EQ(canvas->mSavedPics->front()->Text, QStringLiteral("Shown"));
        again.Close();
    }
}

} // namespace
