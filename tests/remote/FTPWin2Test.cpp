// The remote project window as a person uses it: opened from the toolbar's "Save Remote" and "Open
// Remote", a project uploaded to and downloaded from a real FTP server on the loopback, each way it
// can fail, Stop, and the window's own form.
#include "app/AppFixture.h"

#include "commands/PendingWindows.h"
#include "kit/rules/Files.h"
#include "kit/rules/Timer.h"
#include "messages/MsgWin.h"
#include "net/SecretStore.h"
#include "net/rules/FTPSocket.h"
#include "net/rules/RemoteSettingsFile.h"
#include "remote/FTPWin.h"
#include "remote/FTPWin2.h"
#include "support/PrivateKeyring.h"
#include "support/CanvasSupport.h"
#include "support/rules/FtpServer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using qmtest::FtpServer;

// The password the loopback test server accepts; fill uses it unless a case passes another, as the
// wrong-login case does.
const QString kPassword = QString::fromLatin1(FtpServer::password());

// Fixture for a running app: each test gets a temporary application folder, no keyring, alerts
// gathered into a list instead of shown, and a project of two drawn nodes captioned "Big Goal
// 2024", which the naming test turns into "biggoal2024.qmx".
class FTPWin2Test : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every file a test saves or reads goes through this folder, so it must exist before
        // anything is written.
        ASSERT_TRUE(folder.isValid());
        kit::folders::setInstalledOverride(0);
        kit::folders::setApplicationFolderOverride(folder.path());
        // Windows left pending by an earlier test would otherwise open during this one.
        commands::resetPendingWindows();
        // Without a keyring a kept password lives only for this run and the user is told so; the
        // keyring test swaps in its own backend.
        net::secretBackend() = net::noKeyring();
        // Tests that must act while a box is up replace this seam with their own and append to the
        // same list.
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        pad = mainWindow().Pad1;
        pad->Reset();
        pad->mSavedPics->front()->Text = QStringLiteral("Big Goal 2024");
        qmtest::addDrawnNode(*pad, QStringLiteral("Dig"), 100, 100, true);
        qmtest::addDrawnNode(*pad, QStringLiteral("Plant"), 300, 100, true);
    }
    void TearDown() override
    {
        // Windows are closed before the secret backend and pending windows are reset, so a window
        // that keeps its settings on close still finds the backend it was opened with.
        qmtest::closeAllWindows();
        net::resetSecretBackend();
        commands::resetPendingWindows();
        AppTest::TearDown();
    }

    static void click(QWidget* button)
    {
        QTest::mouseMove(button, QPoint(10, 10));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        // Lets the signals and queued calls the click set off run before the caller checks the
        // window.
        qmtest::processEvents();
    }
    // The window as the toolbar's Save or Open menu opens it.
    FTPWin2& openFromToolbar(bool download)
    {
        Window1& w = Window1::instance();
        // Only queues the menu choice; the choice is made once the click opens the menu.
        qmtest::chooseFromMenus(download ? QStringLiteral("Open Remote") : QStringLiteral("Save Remote"));
        if (download) {
            // Opening a remote project first shows a box with code 49; it is answered before the
            // window appears, so the handler is set before the click.
            qmtest::whenModal([](QWidget* box) {
                EXPECT_EQ(static_cast<MsgWin*>(box)->CurrentCode, 49);
                static_cast<MsgWin*>(box)->Close();
            });
        }
        click(download ? w.Button2 : w.Button3);
        FTPWin2* win = FTPWin2::existing();
        // EXPECT rather than ASSERT because this returns a reference; a missing window still ends
        // the test when the caller uses it.
        EXPECT_NE(win, nullptr);
        return *win;
    }
    static void fill(FTPWin2& w, const FtpServer& server, const QString& dir, const QString& name,
        const QString& password = kPassword)
    {
        w.txtServer->setText(QStringLiteral("127.0.0.1"));
        w.txtUsername->setText(QString::fromLatin1(FtpServer::user()));
        w.txtPassword->setText(password);
        w.txtDir->setText(dir);
        w.txtFname->setText(name);
        // The server listens on a port of its own choosing, so the socket is pointed at it rather
        // than at the usual FTP port.
        w.FTPS->setPort(server.port());
    }
    // Presses Start and waits until the transfer ended.
    static void transfer(FTPWin2& w)
    {
        click(w.StartBtn);
        // The button leaves "Stop" both on success ("Close") and on failure ("Start"), so this
        // waits for either end.
        EXPECT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() != QStringLiteral("Stop"); }));
    }
    // The next message box is answered "No"; its code is noted.
    void answerNo()
    {
        // Only the next modal box is answered; its code is kept in asked so the test can check
        // which question came up.
        qmtest::whenModal([this](QWidget* w) {
            auto* box = static_cast<MsgWin*>(w);
            asked << box->CurrentCode;
            for (QPushButton* b : { box->PushButton1, box->PushButton2, box->PushButton3 }) {
                if (b->isVisible() && b->text() == QStringLiteral("No")) return b->click();
            }
            // With no visible No button the box is still closed, so the modal loop ends and the
            // test does not hang.
            ADD_FAILURE() << "no button No";
            box->Close();
        });
    }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        // An unreadable file yields a marker instead of empty bytes, so it never matches an empty
        // expected file by chance.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The project saved to a local file, as Save As writes it.
    QByteArray localSave(const QString& name)
    {
        const QString path = QDir(folder.path()).filePath(name);
        // The save dialog is answered with this path, so SaveProject writes there without a
        // prompt.
        kit::seams().fileDialog = [path](const kit::FileDialogRequest&) { return path; };
        pad->SaveProject(2);
        return fileBytes(path);
    }

    QTemporaryDir folder;
    QStringList alerts;
    QList<int> asked;
    DragCanvas* pad = nullptr;
};

TEST_F(FTPWin2Test, SaveRemoteUploadsTheProjectAsALocalSaveWritesItAndNamesIt)
{
    FtpServer server;
    // The upload goes into this folder; the "nodir" failure case shows that a missing folder is
    // refused.
    ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("plans")));
    // A changed project is saved before it is uploaded; afterwards projmod is false and the file
    // name is the uploaded one.
    pad->projmod = true;
    FTPWin2& w = openFromToolbar(false);
    EXPECT_EQ(w.Title(), QStringLiteral("Upload Project to Remote Location"));
    EXPECT_EQ(w.txtFname->text(), QStringLiteral("biggoal2024.qmx"));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission"));
    EXPECT_TRUE(w.CancelBtn->isVisible());
    EXPECT_FALSE(w.CheckBox3->isVisible());

    // "My Plan" has no extension; the window adds ".qmx", which the name field, the status and the
    // server path then show.
    fill(w, server, QStringLiteral("plans"), QStringLiteral("My Plan"));
    QStringList lines;
    // The "Transferring" line lasts only while the file goes out, so each status at every progress
    // change is kept.
    QObject::connect(w.FTPS, &net::FTPSocket::ProgressChange, [&] { lines << w.Status->text(); });
    transfer(w);

    EXPECT_EQ(alerts, QStringList());
    EXPECT_EQ(w.txtFname->text(), QStringLiteral("My Plan.qmx"));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Transmission Succesful for My Plan.qmx !"));
    EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Close"));
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_TRUE(lines.contains(QStringLiteral("Transferring My Plan.qmx")));
    EXPECT_TRUE(server.commands().contains(QStringLiteral("TYPE I")));
    EXPECT_FALSE(pad->projmod);
    EXPECT_EQ(pad->PFileName, QStringLiteral("My Plan.qmx"));
    EXPECT_TRUE(Window1::instance().windowTitle().contains(QStringLiteral("My Plan.qmx")));
    const QByteArray uploaded = fileBytes(QDir(server.root()).filePath(QStringLiteral("plans/My Plan.qmx")));
    // The uploaded bytes must match what a local Save As of the same project writes.
    EXPECT_EQ(uploaded, localSave(QStringLiteral("local.qmx")));

    // After success the button reads "Close", and pressing it closes the window.
    click(w.StartBtn);
    EXPECT_EQ(FTPWin2::existing(), nullptr) << "Close closes the window";
}

TEST_F(FTPWin2Test, OpenRemoteAsksToSaveThenOpensTheDownloadUnderTheServersName)
{
    FtpServer server;
    // The project on the server: the one built here, saved.
    writeFile(QDir(server.root()).filePath(QStringLiteral("team.qmx")), localSave(QStringLiteral("team.qmx")));
    // The project shown: another, with its own file and a changed recipient list.
    pad->Reset();
    pad->mSavedPics->front()->Text = QStringLiteral("Old");
    localSave(QStringLiteral("old.qmx"));
    Window1& main = Window1::instance();
    // A recipient list marked for saving; opening another project writes it next to the old file
    // as old_email.lst and clears it.
    main.EmailNameList = QStringList { QStringLiteral("ann@example.org") };
    main.SaveList = true;
    pad->projmod = true;

    FTPWin2& w = openFromToolbar(true);
    EXPECT_EQ(w.Title(), QStringLiteral("Open Project from Remote Location"));
    // The mode is chosen by the title regardless of case, so the lowercase title still downloads
    // (mode 2).
    w.SetTitle(QStringLiteral("open project from remote location")); // any case downloads
    fill(w, server, QString(), QStringLiteral("team"));
    // The changed project prompts a box with code 16; answering No opens the download without
    // saving the old project.
    answerNo();
    transfer(w);

    // "team" without extension is fetched as team.qmx, as the RETR line shows.
    EXPECT_EQ(asked, QList<int> { 16 });
    EXPECT_EQ(alerts, QStringList());
    EXPECT_EQ(w.mode, 2);
    EXPECT_TRUE(server.commands().contains(QStringLiteral("RETR team.qmx")));
    EXPECT_EQ(w.Status->text(), QStringLiteral("Transmission Succesful for team.qmx !"));
    EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Close"));
    EXPECT_EQ(pad->mSavedPics->front()->Text, QStringLiteral("Big Goal 2024"));
    EXPECT_EQ(pad->mPics, pad->mSavedPics) << "the top level is shown";
    EXPECT_EQ(pad->PFileName, QStringLiteral("team.qmx"));
    EXPECT_FALSE(pad->projmod);
    EXPECT_TRUE(pad->FTPproject);
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("team.qmx")));
    EXPECT_EQ(fileBytes(QDir(folder.path()).filePath(QStringLiteral("old_email.lst"))).trimmed(), "ann@example.org");
    EXPECT_TRUE(main.EmailNameList.isEmpty());
}

// Each failure: one box with its text, then Ready with the name as sent; an upload that failed
// leaves the project as modified as it was, a download leaves the project shown.
TEST_F(FTPWin2Test, EachFailureShowsOneMessageAndLeavesTheProject)
{
    struct Case {
        const char* mode;
        bool download;
        QString host;
        QString password;
        QString dir;
        QString name;
        QString message;
    };
    // Each case names its host, so the unresolvable host can replace the loopback one.
    const QString local = QStringLiteral("127.0.0.1");
    // Hints added after "Cannot find file" for both directions, as the download and upload cases
    // below show.
    const QString hints = QStringLiteral("\n1) Make sure you are using the correct server location."
                                         "\n2) Make sure the remote file exists, and its name is correct."
                                         "\n3) Your server might be case sensitive, try the same file name with all "
                                         "lowercase letters.");
    // In order: a wrong password, a missing folder, a missing file (".qmx" is added), an upload
    // into "ro" named "a.QMX" (the name is kept as typed), a host that never resolves, a server
    // that drops the connection, and a server that never answers.
    const std::vector<Case> cases = {
        { "normal", true, local, QStringLiteral("wrong"), QString(), QStringLiteral("a.qmx"),
            QStringLiteral("Login Failed: Please make sure your username and password are correct.") },
        { "normal", false, local, kPassword, QStringLiteral("nodir"), QStringLiteral("a.qmx"),
            QStringLiteral("Invalid server directory: nodir") },
        { "normal", true, local, kPassword, QString(), QStringLiteral("missing"),
            QStringLiteral("Cannot find file  missing.qmx") + hints },
        { "normal", false, local, kPassword, QStringLiteral("ro"), QStringLiteral("a.QMX"),
            QStringLiteral("Cannot find file  a.QMX") + hints },
        { "normal", true, QStringLiteral("nosuchhost.invalid"), kPassword, QString(), QStringLiteral("a.qmx"),
            RemoteForm::ConnectionErrorText() },
        { "drop", false, local, kPassword, QString(), QStringLiteral("a.qmx"), RemoteForm::ConnectionErrorText() },
        { "silent", true, local, kPassword, QString(), QStringLiteral("a.qmx"),
            QStringLiteral("Connection Response Timed Out") },
    };
    // A project big enough to be under way when the server lets go.
    for (int i = 0; i < 3000; ++i) pad->mSavedPics->front()->Notes += QStringLiteral("A long note. ");
    // projmod is set to true each round, so a failed upload must leave it on; a save before the
    // failure would have cleared it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.left(40).toStdString());
        alerts.clear();
        pad->projmod = true;
        // Kept so that a download that fails is shown to leave the current project in place.
        const QString caption = pad->mSavedPics->front()->Text;
        FtpServer server(QString::fromLatin1(c.mode));
        FTPWin2& w = openFromToolbar(c.download);
        fill(w, server, c.dir, c.name, c.password);
        // Set after fill, which always writes the loopback address.
        w.txtServer->setText(c.host);
        if (c.download) answerNo();
        click(w.StartBtn);
        // The silent server never answers; instead of waiting the socket's 17000 ms clock out, the
        // test fires it once the connection is made.
        if (QLatin1String(c.mode) == QLatin1String("silent")) {
            ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("CONNECTED")); }));
            auto* clock = w.FTPS->findChild<kit::Timer*>();
            ASSERT_TRUE(clock);
            EXPECT_EQ(clock->interval(), 17000);
            clock->fire();
        }
        ASSERT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() != QStringLiteral("Stop"); }));
        // Gives a second box time to appear, so one alert means exactly one.
        qmtest::processEvents(10);
        EXPECT_EQ(alerts, QStringList { c.message });
        // The extension check ignores case: "missing" becomes "missing.qmx", while "a.QMX" and
        // "a.qmx" are sent as typed.
        const QString sent = c.name.endsWith(QStringLiteral(".qmx"), Qt::CaseInsensitive) ? c.name : c.name + QStringLiteral(".qmx");
        EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: ") + sent);
        EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Start"));
        EXPECT_TRUE(w.ServerDetails->isEnabled());
        EXPECT_TRUE(pad->projmod);
        EXPECT_EQ(pad->mSavedPics->front()->Text, caption);
        w.Close();
    }
}

// A download that is no project ends as a damaged file opened from disk ends, and is no success.
TEST_F(FTPWin2Test, AnEmptyOrDamagedDownloadIsReportedAndNoSuccess)
{
    FtpServer server;
    // An empty file and a few bytes that are not a project; both must end like a damaged file
    // opened from disk.
    const std::vector<std::pair<const char*, QByteArray>> files = {
        { "empty.qmx", QByteArray() },
        { "binary.qmx", QByteArray::fromHex("00ff10fe8081c0c1") },
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        writeFile(QDir(server.root()).filePath(QString::fromLatin1(name)), bytes);
        pad->projmod = false;
        FTPWin2& w = openFromToolbar(true);
        fill(w, server, QString(), QString::fromLatin1(name));
        transfer(w);
        // Code 48, titled "Read Error", is the box a damaged local file gives; it stays open until
        // closed here.
        EXPECT_EQ(MsgWin::instance().CurrentCode, 48);
        EXPECT_EQ(MsgWin::instance().Title(), QStringLiteral("Read Error"));
        MsgWin::instance().Close();
        EXPECT_EQ(w.StartBtn->text(), QStringLiteral("Start"));
        EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: ") + QString::fromLatin1(name));
        // A download that failed to load must not take the server's name as the project's file
        // name.
        EXPECT_NE(pad->PFileName, QString::fromLatin1(name));
        w.Close();
    }
}

// Stop while a slow download runs, and the server finishing while the Stop box is up: the
// download is not opened and the window goes back to Ready.
TEST_F(FTPWin2Test, StopDuringADownloadNeverOpensIt)
{
    FtpServer server(QStringLiteral("throttle"));
    // 24000 spaces after the saved project make the throttled download take long enough to be
    // stopped partway.
    writeFile(QDir(server.root()).filePath(QStringLiteral("slow.qmx")), localSave(QStringLiteral("slow.qmx")) + QByteArray(24000, ' '));
    pad->Reset();
    pad->mSavedPics->front()->Text = QStringLiteral("Kept");
    pad->projmod = false;
    FTPWin2& w = openFromToolbar(true);
    fill(w, server, QString(), QStringLiteral("slow.qmx"));
    bool arrived = false;
    QObject::connect(w.FTPS, &net::FTPSocket::FileComplete, [&] { arrived = true; });
    click(w.StartBtn);
    ASSERT_TRUE(qmtest::runUntil([&] { return w.ProgressBar1->value() > 0; }));
    // If the file had already arrived, the test would not show that Stop holds back the open.
    ASSERT_FALSE(arrived) << "the file came too fast to be stopped";
    // The box stays up until the whole file arrived.
    kit::seams().alert = [&](const QString& text) {
        alerts << text;
        EXPECT_TRUE(qmtest::runUntil([&] { return arrived; }));
    };
    // Escape acts as Stop while a transfer runs; when the window is ready it does nothing, as the
    // form test shows.
    QTest::keyClick(&w, Qt::Key_Escape);
    ASSERT_TRUE(qmtest::runUntil([&] { return w.StartBtn->text() == QStringLiteral("Start"); }));
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Transmission Aborted by the User") });
    EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: slow.qmx"));
    EXPECT_EQ(pad->mSavedPics->front()->Text, QStringLiteral("Kept"));
    EXPECT_TRUE(pad->PFileName.isEmpty());
}

TEST_F(FTPWin2Test, TheFormCouplesItsBoxesOffersItsFieldMenuAndIgnoresEscapeWhenReady)
{
    FTPWin2& w = openFromToolbar(false);
    // "Save Password" never stays on without "Save Settings".
    w.CheckBox2->setChecked(true);
    EXPECT_TRUE(w.CheckBox1->isChecked());
    w.CheckBox2->setChecked(false);
    EXPECT_TRUE(w.CheckBox1->isChecked());
    w.CheckBox2->setChecked(true);
    // Turning "Save Settings" off takes "Save Password" with it; turning "Save Password" off
    // earlier left "Save Settings" on.
    w.CheckBox1->setChecked(false);
    EXPECT_FALSE(w.CheckBox2->isChecked());

    // Cut from the server field's own menu.
    w.txtServer->setText(QStringLiteral("ftp.example.org"));
    // Selects "ftp.", the part Cut should take to the clipboard.
    w.txtServer->setSelection(0, 4);
    QStringList seen;
    // Picks "Cut" from the next menu and records its entries in seen, one comma-joined string per
    // menu.
    qmtest::chooseFromMenus(QStringLiteral("Cut"), &seen);
    // Emitting the request directly opens the field's own menu at that point.
    Q_EMIT w.txtServer->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(seen, QStringList { QStringLiteral("Cut,Copy,Paste") });
    EXPECT_EQ(w.txtServer->text(), QStringLiteral("example.org"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ftp."));
    // The password field has no menu at all.
    EXPECT_EQ(w.txtPassword->contextMenuPolicy(), Qt::NoContextMenu);

    w.txtFname->clear();
    // With an empty name the status keeps its prefix and ends in ": ".
    EXPECT_EQ(w.Status->text(), QStringLiteral("Ready for Transmission: "));
    // A long status text is never hidden under a button.
    for (const QPushButton* b : { w.StartBtn, w.CancelBtn })
        EXPECT_FALSE(w.Status->geometry().intersects(b->geometry())) << b->text().toStdString();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(FTPWin2::existing(), &w);
}

TEST_F(FTPWin2Test, TheProposedNameIsTheFileNameElseTheCaptionWithoutBlanksInLowerCase)
{
    // Each case gives file name, caption and the name the window proposes.
    const struct {
        const char* file;
        const char* caption;
        const char* proposed;
    } cases[] = {
        { "My Plan.QMX", "Anything", "myplan.qmx" },
        { "", "Big Goal 2024", "biggoal2024.qmx" },
        { "", "   ", ".qmx" },
        { "", "Ärger-Plan", "ärger-plan.qmx" },
    };
    // A non-empty file name wins over the caption; either is lowercased with blanks removed, and
    // ".qmx" stays once. An all-blank caption leaves only ".qmx", and letters outside ASCII are
    // lowercased too.
    for (const auto& c : cases)
        EXPECT_EQ(FTPWin2::ProposedName(QString::fromUtf8(c.file), QString::fromUtf8(c.caption)), QString::fromUtf8(c.proposed));
}

// The settings are kept in their own file without the password, which lives for this run when no
// keyring runs.
TEST_F(FTPWin2Test, SettingsAreKeptWithoutThePassword)
{
    FTPWin2& w = openFromToolbar(false);
    w.txtServer->setText(QStringLiteral("ftp.example.org"));
    w.txtUsername->setText(QStringLiteral("me"));
    w.txtPassword->setText(QStringLiteral("s3cret"));
    w.txtDir->setText(QStringLiteral("plans"));
    // Checking "Save Password" also checks "Save Settings", so Close writes the settings file.
    w.CheckBox2->setChecked(true);
    w.Close();
    qmtest::processEvents();
    // The single alert tells the user the password is kept for this run only, since the fixture
    // has no keyring.
    EXPECT_EQ(alerts.size(), 1) << "the user hears that the password is kept for this run only";
    const QByteArray file = fileBytes(FTPWin2::settingsPath());
    EXPECT_TRUE(FTPWin2::settingsPath().endsWith(QStringLiteral("/rf.cfd")));
    EXPECT_EQ(net::ReadRemoteSettings(file),
        (net::RemoteSettings { QStringLiteral("ftp.example.org"), QStringLiteral("me"), QString(), QStringLiteral("plans") }));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Neither group nor others may read, write or run the settings file.
    EXPECT_FALSE(QFile::permissions(FTPWin2::settingsPath()) & others);

    FTPWin2& again = openFromToolbar(true);
    EXPECT_EQ(again.txtServer->text(), QStringLiteral("ftp.example.org"));
    // The password comes back from this run's memory, not from the file.
    EXPECT_EQ(again.txtPassword->text(), QStringLiteral("s3cret"));
    EXPECT_TRUE(again.CheckBox2->isChecked());
    // With "Save Settings" off, closing removes the file.
    again.CheckBox1->setChecked(false);
    again.Close();
    qmtest::processEvents();
    EXPECT_FALSE(QFile::exists(FTPWin2::settingsPath()));
}

// With a keyring the password goes there under this window's own key, apart from the report
// upload's, and nothing is said.
TEST_F(FTPWin2Test, WithAKeyringThePasswordIsKeptUnderItsOwnKey)
{
    // The fixture's no-keyring backend is dropped so the private keyring below is used.
    net::resetSecretBackend();
    qmtest::PrivateKeyring keyring;
    {
        FTPWin2& w = openFromToolbar(false);
        w.txtServer->setText(QStringLiteral("ftp.example.org"));
        w.txtPassword->setText(QStringLiteral("remote pw"));
        w.CheckBox2->setChecked(true);
        w.Close();
        qmtest::processEvents();
    }
    EXPECT_EQ(alerts, QStringList());
    EXPECT_EQ(net::ReadRemoteSettings(fileBytes(FTPWin2::settingsPath())).password, QString());
    EXPECT_EQ(net::readSecret(FTPWin2::settingsPath()).secret, QStringLiteral("remote pw"));
    // The report upload's own key stays empty, so the two windows do not share a password.
    EXPECT_EQ(net::readSecret(FTPWin::settingsPath()).status, net::SecretStatus::NotFound);
    FTPWin2& again = openFromToolbar(false);
    EXPECT_EQ(again.txtPassword->text(), QStringLiteral("remote pw"));
}

} // namespace
