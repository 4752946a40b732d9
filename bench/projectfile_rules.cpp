// The project file reader and writer alone, on bytes in memory: the generated balanced projects of
// 100k and 1M nodes, with no application and no canvas (this program links only the rules).
#include "rules/GeneratedProject.h"
#include "projectfile/rules/ProjectIO.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

void BM_ReadAlone(benchmark::State& state)
{
    QFile f(benchsupport::generatedProjectFile(state.range(0)));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no file");
        return;
    }
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        projectfile::ReadResult r = projectfile::readProject(bytes, 865, 545);
        if (r.error) state.SkipWithError("read error");
        state.PauseTiming();
        r = projectfile::ReadResult(); // the tree's release is not the reader's time
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_WriteAlone(benchmark::State& state)
{
    const LevelPtr top = benchsupport::generateProject(state.range(0));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = projectfile::writeProject(*top, 865, 545);
        size = bytes.size();
    }
    state.counters["nodes"] = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_WriteAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
