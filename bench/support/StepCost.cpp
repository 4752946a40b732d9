/*
 * Measures benchmark steps on Linux: helpers read fields of /proc/self/status, reset the kernel's
 * resident peak and read this thread's CPU clock. StepCost brackets each step with begin and end
 * and stores its CPU milliseconds. report sorts a copy of those times for the median and the worst
 * step, and adds the peak and starting resident memory. scrollSteps uses the same clock but keeps
 * its own list, refilled on each iteration.
 */
#include "StepCost.h"

#include <QByteArray>
#include <QFile>
#include <QScrollBar>

#include <algorithm>
#include <ctime>
#include <malloc.h>

namespace benchsupport {

long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void StepCost::begin()
{
    // Only the first begin resets the peak and records the starting size, so later steps never
    // clear the peak that earlier steps set.
    if (!peakReset_) {
        resetPeak();
        peakReset_ = true;
        startMb_ = static_cast<double>(statusKb("VmRSS:")) / 1024.0;
    }
    started_ = threadCpuMs();
}

void StepCost::end()
{
    steps_.push_back(threadCpuMs() - started_);
}

void StepCost::report(benchmark::State& state) const
{
    if (steps_.empty()) return;
    std::vector<double> sorted = steps_;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this takes the upper middle value: steps 1, 2, 3, 4 give 3.
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.back();
    state.counters["peak_MB"] = static_cast<double>(statusKb("VmHWM:")) / 1024.0;
    state.counters["start_MB"] = startMb_;
}

void scrollSteps(benchmark::State& state, QScrollBar& bar, const std::function<void()>& show, int places)
{
    std::vector<double> steps;
    for (auto _ : state) {
        steps.clear();
        for (int place = 0; place < places; ++place) {
            // Places spread over 0 .. maximum-1 so each one still has a unit to step down. With
            // maximum 1001 and 200 places, place 199 lands on 1000. The long long product avoids
            // int overflow, places must exceed 1, and std::max clamps the negative result that a
            // maximum of 0 gives.
            const int at = static_cast<int>(static_cast<long long>(bar.maximum() - 1) * place / (places - 1));
            bar.setValue(std::max(0, at));
            show();
            // Only the one-unit step and its show are timed; the jump to the place is shown first,
            // untimed.
            const double start = threadCpuMs();
            bar.setValue(bar.value() + 1);
            show();
            steps.push_back(threadCpuMs() - start);
        }
        std::sort(steps.begin(), steps.end());
        state.SetIterationTime(steps[steps.size() / 2] / 1e3);
    }
    // After the loop, steps holds the last iteration's sorted times, so this is that iteration's
    // slowest step.
    if (!steps.empty()) state.counters["max_ms"] = steps.back();
    state.counters["scroll_units"] = bar.maximum();
}

} // namespace benchsupport
