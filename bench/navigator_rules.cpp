// The navigator's scan without its window: every project file of a folder read into a tree of its
// own, rolled up against today and summed up as a row. Folders of generated projects (fan-out 10,
// dates on most nodes), varied in the number of files and in their size, so that the cost per node
// shows whether the scan is linear in the total of nodes.
#include "rules/GeneratedProject.h"
#include "kit/rules/Date.h"
#include "navigator/rules/Navigator.h"
#include "projectfile/rules/ProjectIO.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// A folder of `files` copies of a project of `nodes` nodes, made once per size for the process.
QString folderOf(long files, long nodes)
{
    static std::map<std::pair<long, long>, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& dir = folders[{ files, nodes }];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QByteArray bytes = projectfile::writeProject(*benchsupport::generateProject(nodes), 865, 545);
        for (long i = 0; i < files; ++i) {
            QFile f(dir->filePath(QStringLiteral("project%1.qmx").arg(i, 5, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        }
    }
    return dir->path();
}

void BM_NavigatorScan(benchmark::State& state)
{
    const long files = state.range(0);
    const long nodes = state.range(1);
    const QString folder = folderOf(files, nodes);
    const double now = kit::Date().TotalSeconds();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QFileInfo& item : navigator::folderItems(folder)) {
            if (!navigator::isProjectName(item.fileName()) || !navigator::isReadableItem(item)) continue;
            navigator::ProjRow row;
            if (navigator::readProjectRow(item.absoluteFilePath(), now, row) == navigator::ReadOutcome::Filled) ++rows;
            benchmark::DoNotOptimize(row);
        }
    }
    if (rows != files) state.SkipWithError("a project gave no row");
    const double total = static_cast<double>(files) * static_cast<double>(nodes);
    state.counters["nodes"] = total;
    state.counters["per_node"]
        = benchmark::Counter(total * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavigatorScan)
    ->Args({ 1000, 100 })
    ->Args({ 500, 100 })
    ->Args({ 1000, 200 })
    ->Args({ 100, 1000 })
    ->Args({ 10, 10000 })
    ->Unit(benchmark::kMillisecond);

} // namespace
