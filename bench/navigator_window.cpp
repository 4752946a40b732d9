// The navigator window's scan of a folder of 1,000 projects of 100 nodes: the files read and rolled
// up, a row listed for each, the bar repainted between files as a person would see it.
#include "app/App.h"
#include "projectfile/rules/ProjectIO.h"
#include "rules/GeneratedProject.h"
#include "views/ProjNav.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

void BM_NavigatorWindowScan(benchmark::State& state)
{
    const long files = state.range(0);
    QTemporaryDir dir;
    const QByteArray bytes = projectfile::writeProject(*benchsupport::generateProject(100), 865, 545);
    for (long i = 0; i < files; ++i) {
        QFile f(dir.filePath(QStringLiteral("project%1.qmx").arg(i, 5, 10, QLatin1Char('0'))));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    ProjNav& nav = ProjNav::instance();
    for (auto _ : state) {
        nav.LBPN->clear();
        nav.ScanFolder(dir.path());
    }
    if (nav.RowCount() != files) state.SkipWithError("rows missing");
    state.counters["files"] = static_cast<double>(files);
    nav.Close();
}
BENCHMARK(BM_NavigatorWindowScan)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
