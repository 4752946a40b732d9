#pragma once
// What the benchmarks of interactive commands report besides the mean: the CPU time of each step
// (median and worst, since a scroll that stalls once in a while is felt), and the process's peak
// resident memory during the command.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <vector>

class QScrollBar;

namespace benchsupport {

// A field of /proc/self/status in kilobytes: VmRSS (resident now) or VmHWM (the peak so far).
long statusKb(const char* field);
// Starts a new peak: the kernel's high-water mark of resident memory is set to the current size.
void resetPeak();
// The calling thread's CPU time in milliseconds.
double threadCpuMs();
// Heap bytes in use, the large blocks (pictures) included.
size_t heapInUse();

// Times each step of a benchmark loop in CPU time: `begin` and `end` around the step, `report`
// after the loop sets the counters median_ms and max_ms, peak_MB (the peak since the first step
// began) and start_MB (the resident memory then: what the project and the program held).
class StepCost {
public:
    void begin();
    void end();
    void report(benchmark::State& state) const;

private:
    std::vector<double> steps_;
    double started_ = 0;
    double startMb_ = 0;
    bool peakReset_ = false;
};

// Runs the benchmark's loop over scroll steps of one unit at `places` places spread over a scroll
// bar's range, from its top to its end: at each place the bar is set there and `show` runs, then
// the step down by one and `show` again are timed in CPU time. The iteration's time is the median
// step's; the counters are max_ms (the slowest step) and scroll_units (the bar's range). For a
// benchmark with manual time.
void scrollSteps(
    benchmark::State& state, QScrollBar& bar, const std::function<void()>& show, int places = 200);

} // namespace benchsupport
