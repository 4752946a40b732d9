// Whether a transfer ever holds the window's event loop, against the test servers (Debian's
// aiosmtpd and pyftpdlib, tests/fixtures/net) in the modes that keep a client waiting: silent after
// a message's final "." and at QUIT, silent once a file's data is through, slow to answer QUIT, and
// a download of 2 GiB whose size the server does not tell; and a refusal of 5,000 lines. Counters,
// per run:
//   gap_ms      the longest gap between two ticks of a 10 ms timer on the event loop;
//   held_ms     the same without the time the thread waited, runnable, for a processor: how long
//               the program itself kept its loop from running (on a loaded machine gap_ms is
//               mostly that wait, as the idle loop's figures show);
//   over50_permille  how many gaps in a thousand were longer than 50 ms;
//   act_ms      from the moment Cancel or Stop was asked for (100 ms into the server's silence,
//               asked from another thread, as a person's click would come) until it was done;
//   result_ms   from the start until the result was reported;
//   peak_mb     the process's peak memory during the run above what it held before.
// Run from the source folder or from a build folder inside it: the servers' scripts are looked
// for upwards from the program.
#include "net/rules/FTPSocket.h"
#include "net/rules/SMTPSocket.h"
#include "rules/ServerScript.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "net_transfers_rules";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

QString fixture(const char* name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    for (int up = 0; up < 6; ++up) {
        const QString candidate = dir.filePath(QStringLiteral("tests/fixtures/net/") + QLatin1String(name));
        if (QFileInfo::exists(candidate)) return candidate;
        if (!dir.cdUp()) break;
    }
    const QString here = QDir::current().filePath(QStringLiteral("tests/fixtures/net/") + QLatin1String(name));
    return QFileInfo::exists(here) ? here : QString();
}

// One test server: its process, its port and its log.
class Server {
public:
    Server(const char* script, QStringList arguments)
    {
        const QString path = fixture(script);
        if (path.isEmpty()) return;
        log_ = work_.filePath(QStringLiteral("commands.log"));
        // "@work" stands for a folder of the server's own.
        arguments.replaceInStrings(QStringLiteral("@work"), work_.path());
        port_ = benchsupport::launchServerScript(
            process_, path, QStringList { QStringLiteral("--log"), log_ } + arguments);
    }
    ~Server()
    {
        process_.kill();
        process_.waitForFinished(60000);
    }
    int port() const { return port_; }
    // Read from any thread: the file, not the process.
    bool logged(const char* line) const
    {
        QFile f(log_);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray(line) + '\n');
    }

private:
    QTemporaryDir work_;
    QProcess process_;
    QString log_;
    int port_ = 0;
};

long statusKb(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) kb = std::atol(line + n);
    }
    std::fclose(f);
    return kb;
}

// How long this thread has waited, runnable, for a processor: what a loaded machine adds to a gap.
double runQueueMs()
{
    FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f) return 0;
    unsigned long long run = 0;
    unsigned long long wait = 0;
    const bool read = std::fscanf(f, "%llu %llu", &run, &wait) == 2;
    std::fclose(f);
    return read ? wait / 1e6 : 0;
}

// The event loop watched while a scenario runs: the longest gap between the ticks of a 10 ms
// timer, and a stop asked for from another thread 100 ms into the server's silence.
class Watch {
public:
    Watch()
    {
        ticker_.setTimerType(Qt::PreciseTimer);
        ticker_.setInterval(10);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
            const double waited = runQueueMs();
            gap_ = std::max(gap_, gap);
            held_ = std::max(held_, gap - (waited - lastWaited_));
            lastWaited_ = waited;
            ticks_ += 1;
            over_ += gap > 50 ? 1 : 0;
            last_ = now;
        });
        last_ = start_ = Clock::now();
        lastWaited_ = runQueueMs();
        ticker_.start();
    }
    ~Watch()
    {
        stopWatching_ = true;
        if (watcher_.joinable()) watcher_.join();
    }
    // Once `heard` holds (checked off the event loop's thread), `stop` runs on the event loop
    // 100 ms later, or as soon after as the loop lets it.
    void stopWhen(std::function<bool()> heard, std::function<void()> stop)
    {
        watcher_ = std::thread([this, heard = std::move(heard), stop = std::move(stop)] {
            while (!stopWatching_ && !heard()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (stopWatching_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            asked_ = Clock::now();
            QMetaObject::invokeMethod(QCoreApplication::instance(), stop, Qt::QueuedConnection);
        });
    }
    double sinceAsked() const { return std::chrono::duration<double, std::milli>(Clock::now() - asked_.load()).count(); }
    double sinceStart() const { return msSince(start_); }
    // Runs the event loop, waiting in it as a window's loop waits, until `done` holds or
    // `seconds` passed since the watch began.
    bool runUntil(const std::function<bool()>& done, int seconds = 300)
    {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done() || msSince(start_) > seconds * 1000.0) loop.quit();
        });
        check.start(5);
        if (!done()) loop.exec();
        return done();
    }
    double gap() const { return gap_; }
    double held() const { return held_; }
    // The share of the gaps longer than 50 ms, in thousandths.
    double overPerMille() const { return ticks_ ? 1000.0 * over_ / ticks_ : 0; }

private:
    QTimer ticker_;
    Clock::time_point start_;
    Clock::time_point last_;
    double gap_ = 0;
    double lastWaited_ = 0;
    double held_ = 0;
    long ticks_ = 0;
    long over_ = 0;
    std::thread watcher_;
    std::atomic<bool> stopWatching_ { false };
    std::atomic<Clock::time_point> asked_ { Clock::time_point() };
};

net::EmailMessage Message(const QStringList& to)
{
    net::EmailMessage m;
    m.FromAddress = QStringLiteral("me@example.test");
    m.Subject = QStringLiteral("Report");
    m.BodyPlainText = "Hello.\n";
    for (const QString& r : to) m.AddRecipient(r);
    return m;
}

// The SMTP script's server, the route to it, and a socket with one message to `to` queued.
struct SmtpRun {
    explicit SmtpRun(const QStringList& to)
        : server("smtpserver.py", { QStringLiteral("--dir"), QStringLiteral("@work"), QStringLiteral("--mode"), QStringLiteral("plain") })
    {
        net::smtpRoute() = { QStringLiteral("127.0.0.1"), server.port(), QString() };
        socket.Address = QStringLiteral("mail.example.test");
        socket.Messages = { Message(to) };
    }
    ~SmtpRun() { net::smtpRoute() = {}; }
    Server server;
    net::SMTPSocket socket;
};

// The FTP script's server in `mode` on `root`, and a socket that logs in, changes to the root
// and then does `inFolder`.
struct FtpRun {
    FtpRun(const QString& mode, const QString& root, std::function<void(net::FTPSocket&)> inFolder)
        : server("ftpserver.py", { QStringLiteral("--root"), root, QStringLiteral("--mode"), mode })
    {
        socket.setPort(server.port());
        socket.setTimeout(17);
        QObject::connect(&socket, &net::FTPSocket::LoggedIn, [this] { socket.ChangeDirectory(QString()); });
        QObject::connect(&socket, &net::FTPSocket::ChangedDirectory, [this, inFolder] { inFolder(socket); });
    }
    void start() { socket.Login(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p:w@/x")); }
    Server server;
    net::FTPSocket socket;
};

// The counters every run has: the event loop's gaps.
void countGaps(benchmark::State& state, const Watch& watch)
{
    state.counters["gap_ms"] = watch.gap();
    state.counters["held_ms"] = watch.held();
    state.counters["over50_permille"] = watch.overPerMille();
}

// A file of `size` bytes.
bool writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// A send to a server silent after the final "." and at QUIT, cancelled 100 ms into the silence.
void BM_SendCancelledWhileTheServerIsSilent(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        SmtpRun run({ QStringLiteral("silentdot@x.test"), QStringLiteral("silentquit@x.test") });
        if (!run.server.port()) return state.SkipWithError("no server");
        const Server* s = &run.server;
        net::SMTPSocket& socket = run.socket;
        bool cancelled = false;
        QStringList events;
        QObject::connect(&socket, &net::SMTPSocket::Error, [&] { events << QString::number(socket.LastErrorCode()); });
        QObject::connect(&socket, &net::SMTPSocket::MailSent, [&] { events << QStringLiteral("MailSent"); });
        Watch watch;
        double act = 0;
        watch.stopWhen([s] { return s->logged("HELD DATA"); }, [&] {
            socket.DisconnectFromServer();
            act = watch.sinceAsked();
            cancelled = true;
        });
        socket.SendMail();
        if (!watch.runUntil([&] { return cancelled; })) state.SkipWithError("never cancelled");
        // A little longer, for whatever the cancelling left behind.
        const auto after = Clock::now();
        watch.runUntil([&] { return msSince(after) > 300; });
        countGaps(state, watch);
        state.counters["act_ms"] = act;
        state.counters["events_before_cancel"] = events.size();
    }
}
BENCHMARK(BM_SendCancelledWhileTheServerIsSilent)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A send to a server that takes the message at once and never answers QUIT.
void BM_SendToAServerSilentAtQuit(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        SmtpRun run({ QStringLiteral("silentquit@x.test") });
        if (!run.server.port()) return state.SkipWithError("no server");
        net::SMTPSocket& socket = run.socket;
        double result = -1;
        bool closed = false;
        Watch watch;
        QObject::connect(&socket, &net::SMTPSocket::MailSent, [&] { result = watch.sinceStart(); });
        QObject::connect(&socket, &net::SMTPSocket::Error, [&] { closed = true; });
        socket.SendMail();
        if (!watch.runUntil([&] { return closed; })) state.SkipWithError("no result");
        countGaps(state, watch);
        state.counters["result_ms"] = result;
        state.counters["closed_ms"] = watch.sinceStart();
    }
}
BENCHMARK(BM_SendToAServerSilentAtQuit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A refusal of 5,000 lines: how long until it is reported, whole.
void BM_SendALongRefusal(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        SmtpRun run({ QStringLiteral("longrefusal@x.test") });
        if (!run.server.port()) return state.SkipWithError("no server");
        net::SMTPSocket& socket = run.socket;
        qsizetype length = -1;
        double result = -1;
        Watch watch;
        QObject::connect(&socket, &net::SMTPSocket::ServerError, [&](int, const QString& text) {
            result = watch.sinceStart();
            length = text.size();
        });
        socket.SendMail();
        if (!watch.runUntil([&] { return length >= 0; })) state.SkipWithError("no refusal");
        countGaps(state, watch);
        state.counters["result_ms"] = result;
        state.counters["reply_chars"] = static_cast<double>(length);
    }
}
BENCHMARK(BM_SendALongRefusal)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An FTP transfer of a 1 MiB file (upload or download) to a server silent once the data is
// through, stopped 100 ms into the silence.
void BM_FtpStoppedWhileTheServerIsSilent(benchmark::State& state)
{
    ensureApplication();
    const bool download = state.range(0) != 0;
    for (auto _ : state) {
        QTemporaryDir local;
        QTemporaryDir root;
        const QString file = QDir(download ? root.path() : local.path()).filePath(QStringLiteral("plan.qmx"));
        if (!writeFile(file, 1 << 20)) return state.SkipWithError("no file");
        FtpRun run(QStringLiteral("silentdata"), root.path(), [&](net::FTPSocket& socket) {
            if (download) socket.DownloadFile(QStringLiteral("plan.qmx"), QDir(local.path()).filePath(QStringLiteral("got.qmx")), false, true);
            else socket.UploadFile(file, QStringLiteral("plan.qmx"), false, true);
        });
        if (!run.server.port()) return state.SkipWithError("no server");
        const Server* s = &run.server;
        bool aborted = false;
        double act = 0;
        Watch watch;
        QObject::connect(&run.socket, &net::FTPSocket::AbortSuccess, [&] {
            act = watch.sinceAsked();
            aborted = true;
        });
        watch.stopWhen([s] { return s->logged("HELD DATA"); }, [&] { run.socket.Abort(false); });
        run.start();
        if (!watch.runUntil([&] { return aborted; })) state.SkipWithError("never stopped");
        run.socket.Disconnect();
        const auto after = Clock::now();
        watch.runUntil([&] { return msSince(after) > 300; });
        countGaps(state, watch);
        state.counters["act_ms"] = act;
    }
}
BENCHMARK(BM_FtpStoppedWhileTheServerIsSilent)->ArgName("download")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An FTP upload to a server that never answers QUIT: the success, then the goodbye.
void BM_FtpUploadToAServerSlowAtQuit(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        QTemporaryDir local;
        QTemporaryDir root;
        const QString file = QDir(local.path()).filePath(QStringLiteral("report.html"));
        if (!writeFile(file, 64 * 1024)) return state.SkipWithError("no file");
        FtpRun run(QStringLiteral("slowquit"), root.path(),
            [&](net::FTPSocket& socket) { socket.UploadFile(file, QStringLiteral("report.html"), false, true); });
        if (!run.server.port()) return state.SkipWithError("no server");
        double result = -1;
        double closed = -1;
        Watch watch;
        QObject::connect(&run.socket, &net::FTPSocket::FileComplete, [&] {
            result = watch.sinceStart();
            run.socket.Disconnect();
            closed = watch.sinceStart();
        });
        run.start();
        if (!watch.runUntil([&] { return closed >= 0; })) state.SkipWithError("no result");
        const auto after = Clock::now();
        watch.runUntil([&] { return msSince(after) > 300; });
        countGaps(state, watch);
        state.counters["result_ms"] = result;
        state.counters["closed_ms"] = closed;
    }
}
BENCHMARK(BM_FtpUploadToAServerSlowAtQuit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A download of a file of 2 GiB whose size the server does not tell: stopped at the limit, with
// the memory it took.
void BM_FtpDownloadOfTwoGiB(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        QTemporaryDir local;
        QTemporaryDir root;
        // Sparse: it takes no room on the disk.
        if (!writeFile(QDir(root.path()).filePath(QStringLiteral("big.qmx")), qint64(2) << 30)) return state.SkipWithError("no file");
        FtpRun run(QStringLiteral("nosize"), root.path(), [&](net::FTPSocket& socket) {
            socket.DownloadFile(QStringLiteral("big.qmx"), QDir(local.path()).filePath(QStringLiteral("big.qmx")), false, true);
        });
        if (!run.server.port()) return state.SkipWithError("no server");
        QString ending;
        QObject::connect(&run.socket, &net::FTPSocket::FileComplete, [&] { ending = QStringLiteral("complete"); });
        QObject::connect(&run.socket, &net::FTPSocket::ProtocolError, [&](const net::FTPResponse& r) { ending = r.Text; });
        QObject::connect(&run.socket, &net::FTPSocket::TCPError, [&](int code) { ending = QString::number(code); });
        QObject::connect(&run.socket, &net::FTPSocket::TimedOut, [&] { ending = QStringLiteral("timed out"); });
        const long before = statusKb("VmRSS:");
        // The peak starts again from what the process holds now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        clear.close();
        Watch watch;
        run.start();
        if (!watch.runUntil([&] { return !ending.isEmpty(); }, 600)) state.SkipWithError("no result");
        countGaps(state, watch);
        state.counters["result_ms"] = watch.sinceStart();
        state.counters["peak_mb"] = (statusKb("VmHWM:") - before) / 1024.0;
        state.SetLabel(ending.left(60).toStdString());
        run.socket.Disconnect();
    }
}
BENCHMARK(BM_FtpDownloadOfTwoGiB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same watch over an event loop with nothing to do, for as long as the download takes: what
// the machine's load alone makes of the gaps.
void BM_IdleEventLoop(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        Watch watch;
        watch.runUntil([&] { return watch.sinceStart() > 10000; }, 60);
        countGaps(state, watch);
    }
}
BENCHMARK(BM_IdleEventLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
