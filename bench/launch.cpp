// Launch to the first paint of the map: the program started as a user starts it, with a project
// file on the command line, in a child process that exits as soon as the map has been painted.
// Measured over generated projects of 10k, 100k and 1M nodes, against a start with a project of
// its project node alone (the file's own work is the difference) and a start without a file.
#include "rules/GeneratedProject.h"

#include "app/App.h"
#include "kit/rules/Date.h"
#include "model/DragCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kChildFlag[] = "--launch-child";

// The child's own peak resident memory in kilobytes. The rusage the parent gets is no use here: a
// child spawned sharing the parent's memory until it starts the program inherits the parent's peak.
long ownPeakKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    }
    std::fclose(f);
    return kb;
}

// Quits the child once the first paint of a canvas that shows a project has been made.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock)
        : clock_(clock)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && dynamic_cast<DragCanvas*>(watched)) {
            seen_ = true;
            QTimer::singleShot(0, [this] {
                std::printf("%lld %ld\n", static_cast<long long>(clock_.nsecsElapsed()), ownPeakKb());
                std::fflush(stdout);
                _exit(0); // the tree is not freed: the user does not wait for that either
            });
        }
        return false;
    }

private:
    QElapsedTimer& clock_;
    bool seen_ = false;
};

struct Launch {
    double seconds = 0;
    double inProcessSeconds = 0; // from main to the first paint
    double peakMB = 0;
    double cpuSeconds = 0; // user and system time of the child: what a busy machine does not change
    bool ok = false;
};

Launch launchChild(const QString& file)
{
    Launch result;
    int out[2];
    if (pipe(out) != 0) return result;
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray path = file.toLocal8Bit();
    std::vector<char*> argv { const_cast<char*>(self.constData()), const_cast<char*>(kChildFlag) };
    if (!file.isEmpty()) argv.push_back(const_cast<char*>(path.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long long nsecs = 0;
    long peakKb = -1;
    std::sscanf(text.c_str(), "%lld %ld", &nsecs, &peakKb);
    result.inProcessSeconds = static_cast<double>(nsecs) / 1e9;
    result.peakMB = static_cast<double>(peakKb) / 1024.0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
    return result;
}

// nodes: 0 starts without a file, 1 with a project of its project node alone.
void BM_LaunchToFirstPaint(benchmark::State& state)
{
    const long nodes = state.range(0);
    const QString file = nodes == 0 ? QString() : benchsupport::generatedProjectFile(nodes);
    if (nodes > 0 && file.isEmpty()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    double peak = 0;
    double inProcess = 0;
    double cpu = 0;
    for (auto _ : state) {
        const Launch run = launchChild(file);
        if (!run.ok) {
            state.SkipWithError("the program did not paint");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMB);
        inProcess += run.inProcessSeconds;
        cpu += run.cpuSeconds;
    }
    state.counters["peak_MB"] = peak;
    state.counters["main_to_paint_ms"]
        = benchmark::Counter(inProcess * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LaunchToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LaunchToFirstPaint)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

// The child: main.cpp's start-up, timed from here to the first paint of the map.
extern "C" int qmBenchChild(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], kChildFlag) != 0) return -1;
    QElapsedTimer clock;
    clock.start();
    std::vector<char*> args { argv[0] };
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    QApplication app(count, args.data());
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    FirstPaint watch(clock);
    app.installEventFilter(&watch);
    App::instance().StartUp(QApplication::arguments());
    return QApplication::exec();
}
