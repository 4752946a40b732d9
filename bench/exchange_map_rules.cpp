// Mind maps of 100,000 nodes, on the rules alone: a map read into a new tree (fan-out 10, a note
// or an attribute on every third node, as mind-map programs save them), and the map written from
// the report rows of a generated project.
#include "rules/GeneratedProject.h"
#include "exchange/rules/FreeMindMap.h"
#include "model/rules/CanvasModel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <vector>

namespace {

// A balanced map of `nodes` nodes, fan-out 10, written breadth first into nested elements.
QByteArray generatedMap(long nodes)
{
    // The children of node k are 10k+1 .. 10k+10: written depth first by an explicit stack.
    QByteArray out = "<map version=\"1.0.1\">\n<!-- generated -->\n";
    out.reserve(nodes * 120);
    struct Frame {
        long node;
        long nextChild;
    };
    std::vector<Frame> stack { Frame { 0, 1 } };
    const auto open = [&out](long k) {
        out += "<node CREATED=\"1242813600000\" ID=\"ID_" + QByteArray::number(static_cast<qlonglong>(k))
            + "\" MODIFIED=\"1242813600000\" TEXT=\"Task " + QByteArray::number(static_cast<qlonglong>(k)) + " of the plan\">";
        if (k % 3 == 1)
            out += "<richcontent TYPE=\"NOTE\"><html><body><p>A note of a few words</p></body></html></richcontent>";
        else if (k % 3 == 2)
            out += "<attribute NAME=\"owner\" VALUE=\"Ann\"/>";
        out += '\n';
    };
    open(0);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const long child = f.node * 10 + f.nextChild;
        if (f.nextChild > 10 || child >= nodes) {
            out += "</node>\n";
            stack.pop_back();
            continue;
        }
        ++f.nextChild;
        open(child);
        stack.push_back(Frame { child, 1 });
    }
    out += "</map>\n";
    return out;
}

void BM_ReadMap(benchmark::State& state)
{
    const QByteArray map = generatedMap(state.range(0));
    int nodes = 0;
    for (auto _ : state) {
        exchange::MapRead read = exchange::ReadFreeMindMap(map, 3e9);
        nodes = read.nodes;
        state.PauseTiming();
        read = exchange::MapRead(); // the tree's release is not the reader's time
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["MB"] = static_cast<double>(map.size()) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * map.size());
}
BENCHMARK(BM_ReadMap)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteMap(benchmark::State& state)
{
    // The report rows measure notes in the report's font, which needs a GUI application.
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "exchange_map_rules";
        static char* argv[] = { name, nullptr };
        static QGuiApplication app(argc, argv);
    }
    CanvasModel model;
    model.mSavedPics = benchsupport::generateProject(state.range(0));
    model.mPics = model.mSavedPics;
    model.FillReportS();
    qsizetype size = 0;
    for (auto _ : state) {
        std::uint32_t next = 0;
        const QStringList lines = exchange::FreeMindMapLines(exchange::MapExportInput {
            model.RepLine, static_cast<int>(model.mSavedPics->size()), 1242813600000, [] { return 0; },
            [&next] { return next += 7; } });
        const QByteArray bytes = exchange::MapFileBytes(lines);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["rows"] = static_cast<double>(model.RepLine.size());
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_WriteMap)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
