// The FTP socket against a real server on the loopback: what reaches the server, and which events
// come back in which order, for the good path and for each way a server or the network lets it down.
#include "net/rules/FTPSocket.h"
#include "kit/rules/Seams.h"
#include "kit/rules/Timer.h"
#include "support/rules/FtpServer.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using net::FTPResponse;
using net::FTPSocket;
using qmtest::FtpServer;

// Every event of a socket, as text, in the order it arrived.
struct Events {
    // Every event in arrival order, including the Progress entries, which endings_() filters back
    // out.
    QStringList all;
    // Counts only ending events, never Progress or TransferProgress, so a test can check totals
    // such as 3 for a login, a folder change and one transfer.
    int endings = 0;
    // Stays at -1 until the first TransferProgress, so waiting for lastDone > 0 means real bytes
    // have been counted.
    qint64 lastDone = -1;
    qint64 lastTotal = -1;
    // The reply of the latest LoginFailed or ProtocolError; each one overwrites the last.
    FTPResponse reply;

    // The connections are made here, so the Events must be built before the socket is driven or
    // early events are lost; the lambdas capture this, so it must stay alive while the socket can
    // emit.
    explicit Events(FTPSocket& s)
    {
        // Shared by every ending signal: the event is added to the log and counted in one place,
        // so the two can't drift apart.
        auto end = [this](const QString& e) {
            all << e;
            ++endings;
        };
        QObject::connect(&s, &FTPSocket::LoggedIn, [end] { end(QStringLiteral("LoggedIn")); });
        QObject::connect(&s, &FTPSocket::ChangedDirectory,
            [end](const QString& f, bool) { end(QStringLiteral("ChangedDirectory ") + f); });
        QObject::connect(&s, &FTPSocket::FileComplete,
            [end](const QString& name, const QString&) { end(QStringLiteral("FileComplete ") + name); });
        QObject::connect(&s, &FTPSocket::AbortSuccess, [end] { end(QStringLiteral("AbortSuccess")); });
        QObject::connect(
            &s, &FTPSocket::TCPError, [end](int code) { end(QStringLiteral("TCPError %1").arg(code)); });
        QObject::connect(&s, &FTPSocket::LoginFailed, [this, end](const FTPResponse& r) {
            reply = r;
            end(QStringLiteral("LoginFailed %1").arg(r.Code));
        });
        QObject::connect(&s, &FTPSocket::ProtocolError, [this, end](const FTPResponse& r) {
            reply = r;
            end(QStringLiteral("ProtocolError %1").arg(r.Code));
        });
        QObject::connect(
            &s, &FTPSocket::TimedOut, [end](const FTPResponse&) { end(QStringLiteral("TimedOut")); });
        // Progress lines go into all but not through end(), so next() never returns one and
        // endings stays unchanged.
        QObject::connect(&s, &FTPSocket::ProgressChange,
            [this](const QString&, const QString& detail) { all << QStringLiteral("Progress ") + detail; });
        // Only the latest pair is kept; a test sees the last report, e.g. 49152 of 49152 after the
        // 48 KiB picture.
        QObject::connect(&s, &FTPSocket::TransferProgress, [this](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
        });
    }

    // Waits for the next ending event and returns it.
    QString next()
    {
        // The count before waiting, so only events arriving from now on satisfy the wait.
        const int before = endings;
        // The wait's result is checked, so a missing event fails the test here as well as at the
        // caller's comparison.
        EXPECT_TRUE(qmtest::runUntil([&] { return endings > before; }));
        // Returns the newest ending, not necessarily the first after before; when nothing arrived
        // the empty string makes the caller's comparison fail instead of reading an empty list.
        return endings > before ? endings_().back() : QString();
    }
    // Rebuilt from all on each call, dropping every entry that begins with "Progress ".
    QStringList endings_() const
    {
        QStringList out;
        for (const QString& e : all)
            if (!e.startsWith(QStringLiteral("Progress "))) out << e;
        return out;
    }
};

class FTPSocketTest : public ::testing::Test {
protected:
    // The flag lives in the shared seams, so it is set again before each test; the time-out tests
    // fire the socket's kit::Timer by hand rather than wait for it.
    void SetUp() override { kit::seams().timersRun = false; }

    // Writes into this test's own temporary folder, replacing a file of the same name, and returns
    // its full path; a failed open is reported but the path is still returned.
    QString localFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(local_.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // An absent file reads as "<missing>", so a comparison fails with a readable value rather than
    // matching an empty expectation.
    static QByteArray serverFile(const FtpServer& server, const QString& relative)
    {
        QFile f(QDir(server.root()).filePath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A picture-like file whose bytes a text transfer would change: CR LF pairs, lone LFs and CRs.
    static QByteArray binaryBytes(int size)
    {
        // Seeded with 35, so every run and every call of the same size produces the same bytes.
        QByteArray b(size, '\0');
        QRandomGenerator rng(35);
        for (int i = 0; i < size; ++i)
            b[i] = static_cast<char>(rng.bounded(256));
        // A CR LF pair every 97 bytes from 0: for 48 KiB that is 507 pairs, and the random bytes
        // around them add lone CRs and LFs.
        for (int i = 0; i + 1 < size; i += 97) {
            b[i] = '\r';
            b[i + 1] = '\n';
        }
        return b;
    }
    // Logs in as the test user and changes to `folder`.
    void connectTo(FTPSocket& s, Events& ev, const FtpServer& server, const QString& folder)
    {
        s.setPort(server.port());
        s.Login(QStringLiteral("127.0.0.1"), QString::fromLatin1(FtpServer::user()),
            QString::fromLatin1(FtpServer::password()));
        // ASSERT_EQ in a void helper returns only from the helper; the calling test keeps running
        // and its own checks then fail.
        ASSERT_EQ(ev.next(), QStringLiteral("LoggedIn"));
        s.ChangeDirectory(folder);
        // An empty folder is reported back as "/".
        ASSERT_EQ(ev.next(),
            QStringLiteral("ChangedDirectory ") + (folder.isEmpty() ? QStringLiteral("/") : folder));
    }

    QTemporaryDir local_;
};

TEST_F(FTPSocketTest, UploadsTextAsTypeAAndPicturesByteForByte)
{
    FtpServer server;
    ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("reports")));
    FTPSocket s;
    Events ev(s);
    connectTo(s, ev, server, QStringLiteral("reports"));

    // Lone LFs only, so the server copy equals the local bytes only if the text transfer leaves
    // them as they are.
    const QByteArray page("<html>\nline two\nline three\n</html>\n");
    s.UploadFile(
        localFile(QStringLiteral("report.html"), page), QStringLiteral("my report.html"), false, true);
    EXPECT_EQ(ev.next(), QStringLiteral("FileComplete my report.html"));
    // 48 KiB of binaryBytes, so any line-ending conversion in transit would make the stored file
    // differ.
    const QByteArray picture = binaryBytes(48 * 1024);
    s.UploadFile(
        localFile(QStringLiteral("repchart.png"), picture), QStringLiteral("my report.png"), false, true);
    EXPECT_EQ(ev.next(), QStringLiteral("FileComplete my report.png"));
    // Both equal the full size, so the last progress report covers the whole file.
    EXPECT_EQ(ev.lastDone, picture.size());
    EXPECT_EQ(ev.lastTotal, picture.size());
    s.Disconnect();

    EXPECT_EQ(serverFile(server, QStringLiteral("reports/my report.html")), page);
    EXPECT_EQ(serverFile(server, QStringLiteral("reports/my report.png")), picture);
    // The commands as the server logged them, with the password shown masked.
    const QStringList cmds = server.commands();
    // The position of the first matching command in the server's log.
    const auto at = [&](const QString& c) { return cmds.indexOf(c); };
    EXPECT_EQ(cmds.value(0), QStringLiteral("USER u"));
    EXPECT_EQ(cmds.value(1), QStringLiteral("PASS ****"));
    EXPECT_GE(at(QStringLiteral("CWD reports")), 0);
    EXPECT_LT(at(QStringLiteral("TYPE A")), at(QStringLiteral("STOR my report.html")));
    EXPECT_LT(at(QStringLiteral("STOR my report.html")), at(QStringLiteral("TYPE I")));
    EXPECT_LT(at(QStringLiteral("TYPE I")), at(QStringLiteral("STOR my report.png")));
    // The folder is changed once; the second upload in the same folder sends no further CWD.
    EXPECT_EQ(cmds.filter(QStringLiteral("CWD reports")).size(), 1) << cmds.join(u'|').toStdString();
    // QUIT reaches the server after Disconnect returns, so the test waits for it.
    EXPECT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("QUIT")); }));
    // The progress detail names the local file, not the name it gets on the server.
    EXPECT_TRUE(ev.all.contains(QStringLiteral("Progress Transferring \"report.html\"")));
    EXPECT_TRUE(ev.all.contains(QStringLiteral("Progress Transferring \"repchart.png\"")));
}

TEST_F(FTPSocketTest, AnonymousLoginAndTheRootFolder)
{
    FtpServer server;
    FTPSocket s;
    Events ev(s);
    s.setPort(server.port());
    // Empty user and password make the socket log in as anonymous, checked below.
    s.Login(QStringLiteral("127.0.0.1"), QString(), QString());
    ASSERT_EQ(ev.next(), QStringLiteral("LoggedIn"));
    // An empty folder is sent as CWD /.
    s.ChangeDirectory(QString());
    ASSERT_EQ(ev.next(), QStringLiteral("ChangedDirectory /"));
    s.UploadFile(localFile(QStringLiteral("a.txt"), "x\n"), QStringLiteral("a.txt"), false, false);
    ASSERT_EQ(ev.next(), QStringLiteral("FileComplete a.txt"));
    EXPECT_EQ(server.commands().value(0), QStringLiteral("USER anonymous"));
    EXPECT_TRUE(server.commands().contains(QStringLiteral("CWD /")));
    EXPECT_EQ(serverFile(server, QStringLiteral("a.txt")), QByteArray("x\n"));
}

TEST_F(FTPSocketTest, DownloadsIntoTheLocalFile)
{
    FtpServer server;
    ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("p")));
    // 20000 bytes with CR LF pairs, so a text transfer would change them.
    const QByteArray project = binaryBytes(20000);
    QFile f(QDir(server.root()).filePath(QStringLiteral("p/plan.qmx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(project);
    f.close();
    FTPSocket s;
    Events ev(s);
    connectTo(s, ev, server, QStringLiteral("p"));
    const QString target = QDir(local_.path()).filePath(QStringLiteral("plan.qmx"));
    s.DownloadFile(QStringLiteral("plan.qmx"), target, false, true);
    ASSERT_EQ(ev.next(), QStringLiteral("FileComplete plan.qmx"));
    QFile got(target);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), project);
    // The last progress report counts every byte of the download.
    EXPECT_EQ(ev.lastDone, project.size());
}

// Each way an operation can fail ends it with one event, and nothing follows.
TEST_F(FTPSocketTest, EachFailureEndsWithOneEvent)
{
    struct Case {
        const char* mode;
        const char* password;
        const char* folder; // nullptr: the login is expected to fail
        bool upload;
        const char* ending;
    };
    // Each row: the server's mode, the password, the folder to enter or nullptr, whether to
    // upload, and the single ending expected last.
    const Case cases[] = {
        { "normal", "wrong", nullptr, false, "LoginFailed 530" },
        { "normal", FtpServer::password(), "nodir", false, "ProtocolError 550" },
        { "multiline", FtpServer::password(), "reports", false, "ProtocolError 550" },
        { "reply451", FtpServer::password(), "", true, "ProtocolError 451" },
        { "drop", FtpServer::password(), "", true, "TCPError 102" },
    };
    for (const Case& c : cases) {
        // Failures inside the loop are labelled with the mode and the expected ending.
        SCOPED_TRACE(std::string(c.mode) + " " + c.ending);
        FtpServer server(QString::fromLatin1(c.mode));
        FTPSocket s;
        Events ev(s);
        s.setPort(server.port());
        s.Login(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QString::fromLatin1(c.password));
        // Either LoggedIn or, with the wrong password, LoginFailed, which ends the case.
        QString last = ev.next();
        // An empty folder still changes to "/", so the reply451 and drop rows log in and change
        // folder before uploading.
        if (c.folder) {
            ASSERT_EQ(last, QStringLiteral("LoggedIn"));
            s.ChangeDirectory(QString::fromLatin1(c.folder));
            last = ev.next();
        }
        if (c.upload) {
            // 2 MiB, large enough for the drop row to have the connection cut mid-transfer.
            s.UploadFile(localFile(QStringLiteral("big.png"), binaryBytes(2 * 1024 * 1024)),
                QStringLiteral("big.png"), false, false);
            last = ev.next();
        }
        EXPECT_EQ(last, QString::fromLatin1(c.ending));
        // Gives any later events time to arrive, so a second ending would be counted.
        qmtest::processEvents(20);
        EXPECT_EQ(ev.all.filter(QStringLiteral("FileComplete")).size(), 0);
        // One ending per step taken: the drop row counts 3 (login, folder, upload), the wrong
        // password only 1.
        EXPECT_EQ(ev.endings, 1 + (c.folder ? 1 : 0) + (c.upload ? 1 : 0));
        // A multi-line reply keeps every line, joined by "\n", with each code prefix intact.
        if (QLatin1String(c.mode) == QLatin1String("multiline")) {
            EXPECT_EQ(
                ev.reply.Text, QStringLiteral("550-No such folder\n550-not here either\n550 Really not."));
        }
        if (QLatin1String(c.ending) == QLatin1String("LoginFailed 530")) {
            EXPECT_TRUE(ev.reply.Text.startsWith(QStringLiteral("530")));
        }
    }
}

TEST_F(FTPSocketTest, ConnectionFailuresGiveTheirCodes)
{
    // A port nobody listens on: take a free one and close it again.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&at), &len), 0);
    // The port comes back in network byte order and is turned into a host number.
    const int closedPort = ntohs(at.sin_port);
    ::close(probe);
    struct Case {
        QString host;
        int port;
        QString ending;
    } cases[] = {
        { QStringLiteral("127.0.0.1"), closedPort, QStringLiteral("TCPError 102") },
        { QStringLiteral("nosuchhost.invalid"), 21, QStringLiteral("TCPError 103") },
        { QStringLiteral("user@127.0.0.1"), closedPort, QStringLiteral("TCPError 103") },
    };
    // A closed port gives 102; an unresolvable name gives 103, and so does a host with a user part
    // before "@".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        FTPSocket s;
        Events ev(s);
        s.setPort(c.port);
        s.Login(c.host, QStringLiteral("u"), QStringLiteral("p"));
        EXPECT_EQ(ev.next(), c.ending);
        qmtest::processEvents(10);
        // Exactly one ending per failed connection, with nothing following it.
        EXPECT_EQ(ev.endings, 1);
    }
}

TEST_F(FTPSocketTest, ASilentServerTimesOutOnTheSocketsClock)
{
    FtpServer server(QStringLiteral("silent"));
    FTPSocket s;
    Events ev(s);
    s.setPort(server.port());
    // The time-out is given in seconds; 17 becomes an interval of 17000 ms on the socket's timer.
    s.setTimeout(17);
    s.Login(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"));
    // The server marks the connection, so the socket is waiting for the greeting and its timer
    // should be running.
    ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("CONNECTED")); }));
    // findChild returns the first kit::Timer child of the socket.
    auto* timer = s.findChild<kit::Timer*>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 17000);
    // fire() runs the time-out now instead of after 17 s.
    timer->fire();
    EXPECT_EQ(ev.next(), QStringLiteral("TimedOut"));
    qmtest::processEvents(10);
    EXPECT_EQ(ev.endings, 1);
    // After the time-out the socket no longer counts as busy.
    EXPECT_FALSE(s.busy());
}

TEST_F(FTPSocketTest, AbortEndsATransferWithoutItsCompletion)
{
    FtpServer server(QStringLiteral("throttle"));
    FTPSocket s;
    Events ev(s);
    connectTo(s, ev, server, QString());
    // More than the buffers on both ends hold, so the transfer is still under way when stopped.
    s.UploadFile(localFile(QStringLiteral("big.png"), binaryBytes(16 * 1024 * 1024)),
        QStringLiteral("big.png"), false, false);
    // The abort must land mid-transfer, so the test waits until some bytes have been counted.
    ASSERT_TRUE(qmtest::runUntil([&] { return ev.lastDone > 0; }));
    s.Abort(false);
    EXPECT_EQ(ev.next(), QStringLiteral("AbortSuccess"));
    qmtest::processEvents(20);
    EXPECT_EQ(ev.all.filter(QStringLiteral("FileComplete")).size(), 0);
    // LoggedIn, ChangedDirectory / and AbortSuccess, with no FileComplete after.
    EXPECT_EQ(ev.endings, 3);

    // With nothing under way the answer comes at once, still from the event loop.
    s.Abort(false);
    // Still 3 right after the call: the answer is not emitted inside Abort.
    EXPECT_EQ(ev.endings, 3);
    EXPECT_EQ(ev.next(), QStringLiteral("AbortSuccess"));
}

TEST_F(FTPSocketTest, NothingArrivesAfterDisconnectOrTheSocketsEnd)
{
    FtpServer server;
    // Held in a unique_ptr so the socket can be destroyed partway through while the Events lives
    // on.
    auto s = std::make_unique<FTPSocket>();
    Events ev(*s);
    connectTo(*s, ev, server, QString());
    // Disconnect follows at once, before the upload can finish.
    s->UploadFile(localFile(QStringLiteral("a.html"), "a\n"), QStringLiteral("a.html"), false, true);
    s->Disconnect();
    qmtest::processEvents(20);
    // Only LoggedIn and ChangedDirectory; nothing of the cut-off upload arrives.
    EXPECT_EQ(ev.endings, 2);
    // A login left in progress when the socket is destroyed on the next line must emit nothing.
    s->Login(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QString::fromLatin1(FtpServer::password()));
    s.reset();
    qmtest::processEvents(20);
    EXPECT_EQ(ev.endings, 2);
}

// A name with a line break or NUL would smuggle in a second command: refused, nothing sent.
TEST_F(FTPSocketTest, NamesThatWouldEndTheCommandAreRefused)
{
    FtpServer server;
    FTPSocket s;
    Events ev(s);
    connectTo(s, ev, server, QString());
    // A CR LF, a lone LF and an embedded NUL, each of which would end the command early.
    const QString bad[] = { QStringLiteral("x\r\nDELE keep.html"), QStringLiteral("x\nDELE keep.html"),
        QStringLiteral("x") + QChar(0) + QStringLiteral("y") };
    const QString file = localFile(QStringLiteral("a.html"), "a\n");
    // Each name is refused with 501 both as a folder and as an upload name, and the same socket
    // takes the next one.
    for (const QString& name : bad) {
        s.ChangeDirectory(name);
        EXPECT_EQ(ev.next(), QStringLiteral("ProtocolError 501"));
        s.UploadFile(file, name, false, true);
        EXPECT_EQ(ev.next(), QStringLiteral("ProtocolError 501"));
    }
    FTPSocket fresh;
    Events freshEvents(fresh);
    fresh.setPort(server.port());
    // The password gets the same check: a fresh socket's login is refused with 501.
    fresh.Login(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p\r\nDELE keep.html"));
    EXPECT_EQ(freshEvents.next(), QStringLiteral("ProtocolError 501"));
    s.Disconnect();
    // The server's log must hold no DELE and no STOR from any of the refused names.
    for (const QString& c : server.commands()) {
        EXPECT_FALSE(c.startsWith(QStringLiteral("DELE"))) << c.toStdString();
        EXPECT_FALSE(c.startsWith(QStringLiteral("STOR"))) << c.toStdString();
    }
}

// The transfer type follows the name's extension, in any capitals.
TEST_F(FTPSocketTest, TextFilesAreKnownByTheirExtensionInAnyCapitals)
{
    // A name without a dot, such as "html", is not text, and only the last extension counts, so
    // "report.html.png" is binary.
    const std::pair<const char*, bool> cases[] = {
        { "report.html", true }, { "REPORT.HTML", true }, { "notes.Txt", true }, { "a.b.CSV", true },
        { "repchart.png", false }, { "plan.qmx", false }, { "html", false }, { "report.html.png", false },
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(net::IsTextFileName(QString::fromLatin1(name)), text) << name;
}

// A file of exactly the limit is kept; one a byte larger is stopped, whether or not the server tells
// its size first: the local file stays as it was and no temporary file is left beside it.
TEST_F(FTPSocketTest, ADownloadOfTheLimitIsKeptAndOneByteMoreIsNot)
{
    // 64 KiB, the value the expected message's "64 KiB" reflects.
    constexpr qint64 kLimit = 64 * 1024;
    // "nosize" runs the same sizes against a server that does not tell a file's size first.
    for (const char* mode : { "normal", "nosize" }) {
        // Exactly the limit, one byte more and four times the limit; only the first is kept.
        for (const qint64 size : { kLimit, kLimit + 1, 4 * kLimit }) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(size));
            const bool kept = size <= kLimit;
            FtpServer server(QString::fromLatin1(mode));
            const QByteArray bytes = binaryBytes(static_cast<int>(size));
            QFile big(QDir(server.root()).filePath(QStringLiteral("big.qmx")));
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            big.write(bytes);
            big.close();
            FTPSocket s;
            Events ev(s);
            // The limit is set before connecting, so it holds for the download below.
            s.setDownloadLimit(kLimit);
            connectTo(s, ev, server, QString());
            QTemporaryDir into;
            const QString target = QDir(into.path()).filePath(QStringLiteral("big.qmx"));
            // Existing content that a refused download must leave as it was.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old file");
            old.close();
            s.DownloadFile(QStringLiteral("big.qmx"), target, false, true);
            if (kept) {
                EXPECT_EQ(ev.next(), QStringLiteral("FileComplete big.qmx"));
            } else {
                // Code 0 with the socket's own text, not a reply from the server.
                EXPECT_EQ(ev.next(), QStringLiteral("ProtocolError 0"));
                EXPECT_EQ(ev.reply.Text,
                    QStringLiteral("\"big.qmx\" is larger than 64 KiB, the most a download may bring; it was "
                                   "not kept."));
            }
            qmtest::processEvents(10);
            // Three endings: LoggedIn, ChangedDirectory and the download's own.
            EXPECT_EQ(ev.endings_().size(), 3) << ev.all.join(u'|').toStdString();
            QFile got(target);
            ASSERT_TRUE(got.open(QIODevice::ReadOnly));
            EXPECT_EQ(got.readAll(), kept ? bytes : QByteArray("the old file"));
            // Only big.qmx remains in the folder, so no temporary file is left beside it.
            EXPECT_EQ(QDir(into.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList { QStringLiteral("big.qmx") });
            // With a size told first, an oversized file is refused before RETR; without it, RETR
            // is sent and the data is stopped as it arrives.
            EXPECT_EQ(server.commands().contains(QStringLiteral("RETR big.qmx")),
                kept || QLatin1String(mode) == QLatin1String("nosize"))
                << "a size told first is refused before the data flows";
        }
    }
}

// Bytes going out keep the operation alive: each step starts the clock again.
TEST_F(FTPSocketTest, TheTimeOutStartsAgainAsTheFileGoesOut)
{
    FtpServer server(QStringLiteral("throttle"));
    FTPSocket s;
    Events ev(s);
    connectTo(s, ev, server, QString());
    s.UploadFile(localFile(QStringLiteral("big.png"), binaryBytes(16 * 1024 * 1024)), QStringLiteral("big.png"), false, false);
    ASSERT_TRUE(qmtest::runUntil([&] { return ev.lastDone > 0; }));
    auto* timer = s.findChild<kit::Timer*>();
    ASSERT_TRUE(timer);
    // Stopped by hand; if later bytes restart it, it is active again below.
    timer->stop();
    const qint64 seen = ev.lastDone;
    // More bytes went out after the timer was stopped.
    ASSERT_TRUE(qmtest::runUntil([&] { return ev.lastDone > seen; }));
    EXPECT_TRUE(timer->isActive());
    // Ends the throttled transfer so the test does not wait for 16 MiB.
    s.Abort(false);
    EXPECT_EQ(ev.next(), QStringLiteral("AbortSuccess"));
}

// A server silent once a file's data is through: Abort and the time-out end the wait at once and
// cut the connection off while the server still holds its word; nothing of the file arrives after.
TEST_F(FTPSocketTest, SilenceAfterTheDataEndsWithAbortOrTheClock)
{
    struct Case {
        const char* what;
        bool download;
        bool abort; // else the time-out
        const char* ending;
    };
    const Case cases[] = {
        { "upload, Abort", false, true, "AbortSuccess" },
        { "download, Abort", true, true, "AbortSuccess" },
        { "upload, time-out", false, false, "TimedOut" },
        { "download, time-out", true, false, "TimedOut" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "silentdata" sends or takes the file's data but holds back the reply that would end the
        // transfer.
        FtpServer server(QStringLiteral("silentdata"));
        QFile f(QDir(server.root()).filePath(QStringLiteral("plan.qmx")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(binaryBytes(20000));
        f.close();
        FTPSocket s;
        Events ev(s);
        connectTo(s, ev, server, QString());
        const QString target = QDir(local_.path()).filePath(QStringLiteral("got.qmx"));
        if (c.download) s.DownloadFile(QStringLiteral("plan.qmx"), target, false, true);
        else s.UploadFile(localFile(QStringLiteral("a.qmx"), binaryBytes(20000)), QStringLiteral("a.qmx"), false, true);
        // The server marks when it holds its reply, so Abort or the time-out comes while the
        // socket is waiting for it.
        ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("HELD DATA")); }));
        if (c.abort) s.Abort(false);
        else s.findChild<kit::Timer*>()->fire();
        EXPECT_EQ(ev.next(), QString::fromLatin1(c.ending));
        // The server sees the connection closed while still holding its reply.
        ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("CLOSED")); }));
        // Ends the server's hold; the events processed after it give any late reply time to reach
        // the socket.
        server.release();
        qmtest::processEvents(20);
        EXPECT_EQ(ev.all.filter(QStringLiteral("FileComplete")), QStringList());
        // The download's target was never created from the half-finished transfer.
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(s.busy());
    }
}

// A server that takes its time over QUIT: Disconnect does not wait for the answer, and the same
// socket logs in and sends again while the first goodbye is still unanswered.
TEST_F(FTPSocketTest, AServerSlowToAnswerQuitHoldsNothing)
{
    // "slowquit" receives QUIT but holds its answer.
    FtpServer server(QStringLiteral("slowquit"));
    FTPSocket s;
    Events ev(s);
    connectTo(s, ev, server, QString());
    s.UploadFile(localFile(QStringLiteral("a.html"), "one\n"), QStringLiteral("a.html"), false, true);
    ASSERT_EQ(ev.next(), QStringLiteral("FileComplete a.html"));
    s.Disconnect();
    // The server has QUIT and has not answered it when the socket logs in again.
    ASSERT_TRUE(qmtest::runUntil([&] { return server.commands().contains(QStringLiteral("HELD QUIT")); }));
    // The same socket logs in and enters the root folder again without waiting for the first
    // goodbye.
    connectTo(s, ev, server, QString());
    s.UploadFile(localFile(QStringLiteral("b.html"), "two\n"), QStringLiteral("b.html"), false, true);
    EXPECT_EQ(ev.next(), QStringLiteral("FileComplete b.html"));
    EXPECT_EQ(serverFile(server, QStringLiteral("b.html")), QByteArray("two\n"));
}

} // namespace
