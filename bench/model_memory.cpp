// What a large tree costs to hold: resident memory of a generated project of 100k and 1M nodes
// shown on a canvas at its top level. Run one size a process to read the peak:
//   model_memory --benchmark_filter='/100000/'
#include "rules/GeneratedProject.h"

#include "model/DragCanvas.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

// A field of /proc/self/status in kilobytes: VmRSS (resident now) or VmHWM (the peak so far).
long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key(field);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void BM_ProjectResidentMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const long before = statusKb("VmRSS:");
        DragCanvas c;
        c.resize(865, 585);
        c.Init();
        c.mSavedPics = benchsupport::generateProject(state.range(0));
        c.mPics = c.mSavedPics;
        c.RedrawCluster();
        c.FullRedraw();
        const long after = statusKb("VmRSS:");
        const double nodes = static_cast<double>(benchsupport::countNodes(*c.mSavedPics));
        state.counters["nodes"] = nodes;
        state.counters["MB"] = static_cast<double>(after - before) / 1024.0;
        state.counters["bytes_per_node"] = static_cast<double>(after - before) * 1024.0 / nodes;
        state.counters["peak_MB"] = static_cast<double>(statusKb("VmHWM:")) / 1024.0;
    }
}
BENCHMARK(BM_ProjectResidentMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
