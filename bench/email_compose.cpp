// The compose window "Email Report" over the generated projects of 20,000 and 100,000 nodes:
// opening it in either mode (the rows and the chart series built, the chart composed, and the
// first showing of the preview), the parts of that opening and of SEND, scroll steps of the
// preview all along the report, and SEND (on 100,000 and 1,000,000 nodes) to a mail server on the
// loopback. Run one size per process (--benchmark_filter='/20000/', '/100000/' or '/1000000/'):
// memory freed by a larger project stays with the process. The opening's time is its CPU time
// (`wall_ms` its wall-clock time); `above_MB` is the peak resident memory during the opening less
// the resident memory before it, with the project open (`project_MB` what the project holds).
#include "app/App.h"
#include "chart/rules/ChartFile.h"
#include "email/EmailSendingWin.h"
#include "email/EmailViewWin.h"
#include "email/rules/EmailSending.h"
#include "export/rules/ExportFiles.h"
#include "export/rules/ReportFormats.h"
#include "kit/Canvas.h"
#include "kit/rules/Picture.h"
#include "kit/rules/Seams.h"
#include "net/rules/SMTPSocket.h"
#include "report/rules/TextReport.h"
#include "support/MainWindowProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Shows what the preview shows, as a repaint of the window does.
void paintPreview(EmailViewWin& w)
{
    benchmark::DoNotOptimize(w.Canvas1->grab().toImage().constBits());
}

void closeCompose(EmailViewWin& w)
{
    w.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a command cost: its wall-clock time, and the peak resident memory while it ran less the
// resident memory before it.
struct Cost {
    double wallMs = 0;
    double aboveMb = 0;
};

// One iteration of a benchmark with manual time: `timed` runs with its CPU time as the iteration's
// time, then `rest`, the part of the command that holds nothing of the window's thread; the cost
// covers both.
Cost measure(
    benchmark::State& state, const std::function<void()>& timed, const std::function<void()>& rest = {})
{
    state.PauseTiming();
    malloc_trim(0);
    const double startMb = static_cast<double>(benchtree::residentKb()) / 1024.0;
    benchtree::resetPeak();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    const double cpu = benchtree::threadCpuMs();
    timed();
    state.SetIterationTime((benchtree::threadCpuMs() - cpu) / 1e3);
    if (rest) rest();
    return { static_cast<double>(clock.nsecsElapsed()) / 1e6, benchtree::peakMb() - startMb };
}

// The window opened as the settings dialog's Continue opens it, in HTML mode (0) or plain-text
// mode (1), and the preview shown.
void BM_Open(benchmark::State& state)
{
    // Closing rewrites the settings file, which the bench has none of: the alert goes nowhere.
    kit::seams().alert = [](const QString&) {};
    const double projectMb = benchtree::openMainProject(state.range(0));
    App::instance().emailtextmode = state.range(1) == 1;
    Cost cost;
    for (auto _ : state) {
        EmailViewWin* w = nullptr;
        cost = measure(state, [&w] {
            w = &EmailViewWin::instance();
            paintPreview(*w);
        });
        state.PauseTiming();
        closeCompose(*w);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Window1::instance().Pad1->RepLine.size());
    state.counters["wall_ms"] = cost.wallMs;
    state.counters["above_MB"] = cost.aboveMb;
    state.counters["project_MB"] = projectMb;
}
BENCHMARK(BM_Open)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

double heapInUseMb()
{
    return static_cast<double>(benchsupport::heapInUse()) / (1 << 20);
}

// The parts of the opening and of SEND, each made afresh: the report rows (0), the chart series
// (1), the plain-text lines (2), the plain-text body (3), the HTML body (4), the chart composed (5)
// and the HTML preview's first painting, which lays out every row (6). The opening makes 0, 1, 5
// and 6; SEND makes the body of its mode (3 or 4) from the rows the opening kept, the plain-text
// preview the lines in view (2). `held_MB` is what the part's result holds, `above_MB` the peak
// resident memory during the part less the resident memory before it.
void BM_OpeningParts(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    DragCanvas* pad = Window1::instance().Pad1;
    pad->FillReportS();
    pad->FillProgress();
    QStringList madeLines;
    QByteArray madeBody;
    kit::Picture plot;
    kit::Picture view;
    std::optional<report::TextReport> painter;
    double held = 0;
    double above = 0;
    for (auto _ : state) {
        state.PauseTiming();
        madeBody.clear();
        if (state.range(1) == 0) pad->RepLine = report::RowList();
        plot = kit::Picture(680, 440);
        view = kit::Picture(670, 440);
        const report::ReportSource rows = report::ReportSource::of(*pad);
        const exportfile::ReportInput in { rows.rows, rows.codes, exportfile::ReportToday() };
        malloc_trim(0);
        const double before = heapInUseMb();
        const double startMb = static_cast<double>(benchtree::residentKb()) / 1024.0;
        benchtree::resetPeak();
        state.ResumeTiming();
        switch (state.range(1)) {
        case 0:
            pad->FillReportS();
            break;
        case 1:
            pad->FillProgress();
            break;
        case 2:
            madeLines = pad->GenTXTemail();
            break;
        case 3:
            madeBody = email::PlainBody(exportfile::TextBytes(in), QString());
            break;
        case 4:
            madeBody = email::HtmlBody(exportfile::HtmlEmailBytes(in, false, QString()), QString());
            break;
        case 5:
            chart::ComposeFileChart(plot, *pad);
            break;
        default:
            painter.emplace();
            painter->FillrBuffer(view.graphics(), rows, {}, false);
        }
        state.PauseTiming();
        held = heapInUseMb() - before;
        above = benchtree::peakMb() - startMb;
        state.ResumeTiming();
    }
    state.counters["held_MB"] = held;
    state.counters["above_MB"] = above;
}
BENCHMARK(BM_OpeningParts)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1, 2, 3, 4, 5, 6 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Scroll steps of one unit at 200 places spread over the preview, from its top to its end, in
// HTML mode (0) or plain-text mode (1). The time is the median step's CPU time; `max_ms` is the
// slowest step's.
void BM_ScrollStep(benchmark::State& state)
{
    kit::seams().alert = [](const QString&) {};
    benchtree::openMainProject(state.range(0));
    App::instance().emailtextmode = state.range(1) == 1;
    EmailViewWin& w = EmailViewWin::instance();
    paintPreview(w);
    benchsupport::scrollSteps(state, *w.ScrollBar1, [&w] { paintPreview(w); });
    closeCompose(w);
}
BENCHMARK(BM_ScrollStep)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A mail server on the loopback, on a thread of its own, that takes every message and keeps nothing
// of it but the size of its body (the first part, decoded): SEND's exchange costs the process only
// its own side.
class SinkServer {
public:
    SinkServer()
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(listen_, 4) != 0
            || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            int fd;
            while ((fd = ::accept(listen_, nullptr, nullptr)) >= 0) {
                talk(fd);
                ::close(fd);
            }
        });
    }
    ~SinkServer()
    {
        ::shutdown(listen_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }
    // The body of the last message taken, in bytes.
    long long bodyBytes() const { return body_.load(); }

private:
    void talk(int fd)
    {
        const auto say = [fd](const char* reply) { ::send(fd, reply, std::strlen(reply), MSG_NOSIGNAL); };
        say("220 sink ESMTP\r\n");
        enum { Commands, Headers, PartHeaders, Body, Rest } step = Commands;
        long long body = 0;
        std::string line;
        std::vector<char> buffer(1 << 16);
        ssize_t got;
        while ((got = ::recv(fd, buffer.data(), buffer.size(), 0)) > 0) {
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[static_cast<size_t>(i)] != '\n') {
                    line += buffer[static_cast<size_t>(i)];
                    continue;
                }
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (step == Commands) {
                    const std::string verb = line.substr(0, 4);
                    if (verb == "DATA") {
                        step = Headers;
                        body = 0;
                        say("354 go on\r\n");
                    } else if (verb == "QUIT") {
                        say("221 bye\r\n");
                        return;
                    } else {
                        say("250 OK\r\n");
                    }
                } else if (line == ".") {
                    body_ = body;
                    step = Commands;
                    say("250 OK\r\n");
                } else if (step == Headers || step == PartHeaders) {
                    // The body's part is the first that is base64; its text starts after a blank line.
                    if (line.rfind("Content-Transfer-Encoding: base64", 0) == 0) step = PartHeaders;
                    if (line.empty() && step == PartHeaders) step = Body;
                } else if (step == Body) {
                    if (line.empty() || line[0] == '-') {
                        step = Rest;
                    } else {
                        const auto pads
                            = static_cast<long long>(line.size() - line.find_last_not_of('=') - 1);
                        body += static_cast<long long>(line.size()) / 4 * 3 - pads;
                    }
                }
                line.clear();
            }
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<long long> body_ { 0 };
};

// SEND pressed in the open compose window, in HTML mode (0) or plain-text mode (1), with the mail
// going to a server on the loopback. The time is the CPU time SEND holds the window (the message
// made and handed to the socket); `wall_ms` runs until the server has taken the message. `above_MB`
// is the peak resident memory from the press to the end of the exchange, less the resident
// memory before the press (the project and the compose window open); `message_MB` the body's size
// as sent (UTF-8, CR LF line ends), and `above_x` the first over the second.
void BM_Send(benchmark::State& state)
{
    kit::seams().alert = [](const QString&) {};
    const double projectMb = benchtree::openMainProject(state.range(0));
    App& app = App::instance();
    app.emailtextmode = state.range(1) == 1;
    app.SMTPserver_name = QStringLiteral("sink.example.org");
    app.SMTPneedsat = false;
    SinkServer sink;
    net::smtpRoute() = { QStringLiteral("127.0.0.1"), sink.port(), QString() };
    EmailViewWin& w = EmailViewWin::instance();
    paintPreview(w);
    w.EditField1->setText(QStringLiteral("me@example.org"));
    w.EditField2->setPlainText(QStringLiteral("you@example.org"));
    w.CheckBox2->setChecked(false);
    const auto outcome = [] {
        EmailSendingWin* s = EmailSendingWin::existing();
        return s ? s->StaticText1->text() : QString();
    };
    Cost cost;
    for (auto _ : state) {
        cost = measure(
            state, [&w] { w.PushButton1_Action(); },
            [&] {
                while (outcome() == QStringLiteral("Connected. Sending Email ...")
                    || outcome() == QStringLiteral("Connecting ...") || w.SMTP1->busy())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            });
        state.PauseTiming();
        if (outcome() != QStringLiteral("Email Sent OK"))
            state.SkipWithError(outcome().toStdString().c_str());
        if (EmailSendingWin* s = EmailSendingWin::existing()) s->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const double messageMb = static_cast<double>(sink.bodyBytes()) / (1 << 20);
    state.counters["rows"] = static_cast<double>(Window1::instance().Pad1->RepLine.size());
    state.counters["wall_ms"] = cost.wallMs;
    state.counters["above_MB"] = cost.aboveMb;
    state.counters["message_MB"] = messageMb;
    state.counters["above_x"] = messageMb > 0 ? cost.aboveMb / messageMb : 0;
    state.counters["project_MB"] = projectMb;
    closeCompose(w);
    net::smtpRoute() = {};
}
BENCHMARK(BM_Send)
    ->ArgsProduct({ { 100000, 1000000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
