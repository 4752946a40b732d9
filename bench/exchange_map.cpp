// "Import from Freemind" and "Export to Freemind" of 100,000 nodes as the commands run them on a
// canvas: the map file read, its goals worked out and the project shown; the report rows rebuilt
// and the map written to its file. CPU time of the whole process. BM_ImportMapFirst is the first
// import of the process, before the heap has grown to a tree of that size. The reader and writer
// alone: exchange_map_rules.cpp.
#include "exchange/Exchange.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "rules/GeneratedProject.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

// A generated map in a temporary folder, made once.
const QString& mapFile(long nodes)
{
    static QTemporaryDir dir;
    static const QString path = [nodes] {
        const QString p = dir.filePath(QStringLiteral("generated.mm"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(benchsupport::generatedMap(nodes));
        return p;
    }();
    return path;
}

std::unique_ptr<DragCanvas> canvas()
{
    auto c = std::make_unique<DragCanvas>();
    c->resize(865, 585);
    c->Init();
    return c;
}

void BM_ImportMap(benchmark::State& state)
{
    const QString& file = mapFile(state.range(0));
    QStringList alerts;
    kit::seams().alert = [&alerts](const QString& text) { alerts << text; };
    const std::unique_ptr<DragCanvas> c = canvas();
    for (auto _ : state) {
        exchange::OpenFMProjectFile(*c, file);
        state.PauseTiming();
        // The old tree goes when the next project comes; that is not this import's time.
        c->Reset();
        state.ResumeTiming();
    }
    if (!alerts.isEmpty()) state.SkipWithError(alerts.join(QLatin1Char('|')).toUtf8().constData());
    state.counters["nodes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ImportMap)
    ->Name("BM_ImportMapFirst")
    ->Arg(100000)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMap)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ExportMap(benchmark::State& state)
{
    const std::unique_ptr<DragCanvas> c = canvas();
    c->mSavedPics = benchsupport::generateProject(state.range(0));
    c->mPics = c->mSavedPics;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("exported.mm"));
    kit::seams().fileDialog = [&out](const kit::FileDialogRequest&) { return out; };
    kit::seams().openUrl = [](const QUrl&) { return true; };
    QStringList alerts;
    kit::seams().alert = [&alerts](const QString& text) { alerts << text; };
    for (auto _ : state)
        exchange::exportMindMap(*c);
    if (!alerts.isEmpty()) state.SkipWithError(alerts.join(QLatin1Char('|')).toUtf8().constData());
    state.counters["rows"] = static_cast<double>(c->RepLine.size());
    state.counters["file_MB"] = static_cast<double>(QFileInfo(out).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportMap)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
