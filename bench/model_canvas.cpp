// The map view's hot paths: holding a large tree, redrawing a crowded level, and hit-testing it.
#include "kit/rules/Date.h"
#include "model/DragCanvas.h"
#include "status/StatusPicture.h"
#include "support/CanvasSupport.h"
#include "support/ReportTree.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

namespace {

const char* const kWords[] = { "grey", "blue", "yellow", "red", "green" };

// A node as a project reader makes one: caption, word, dates, now and then a note.
DragPicPtr readNode(int serial)
{
    auto node = std::make_shared<DragPic>();
    node->Text = QStringLiteral("Task number %1 of the plan").arg(serial);
    node->status = QString::fromLatin1(kWords[serial % 5]);
    node->dateS = kit::Date::make(2024, 1 + serial % 12, 1 + serial % 28);
    node->dateD = kit::Date::make(2025, 1 + serial % 12, 1 + serial % 28);
    node->PDone = serial % 100;
    if (serial % 7 == 0) node->Notes = QStringLiteral("Check with the supplier before ordering");
    node->BelongToCluster = true;
    node->x = 100 + serial % 400;
    node->y = 100 + serial % 300;
    return node;
}

// Gives the node a sub-level of `children` nodes, and so on down to `depth` levels below it.
void grow(DragCanvas& c, const DragPicPtr& owner, int depth, int children, int& serial, long& count)
{
    if (depth == 0) return;
    const DragPicPtr centre = qmtest::subLevel(owner);
    owner->HasLink = true;
    ++count;
    for (int i = 0; i < children; ++i) {
        DragPicPtr node = readNode(++serial);
        node->CentralNode = centre;
        owner->mPics->push_back(node);
        c.InitStatus(node, kit::Picture());
        ++count;
        grow(c, node, depth - 1, children, serial, count);
    }
}

// A tree six levels deep counting the project node, ten nodes a level: 111,111 nodes and the
// 11,111 centres of their sub-levels.
void BM_LargeTreeResidentMemory(benchmark::State& state)
{
    for (auto _ : state) {
        DragCanvas c;
        c.resize(865, 585);
        c.Init();
        const long before = benchtree::residentKb();
        int serial = 0;
        long count = 1;
        for (int i = 0; i < 10; ++i) {
            c.AddPicture(nodepic::make(), 100, 100, true);
            DragPicPtr node = c.mPics->back();
            node->Text = QStringLiteral("Goal %1").arg(i);
            node->status = QStringLiteral("blue");
            c.InitStatus(node, node->image);
            ++count;
            grow(c, node, 4, 10, serial, count);
        }
        c.RedrawCluster();
        c.FullRedraw();
        const long after = benchtree::residentKb();
        state.counters["nodes"] = static_cast<double>(count);
        state.counters["MB"] = static_cast<double>(after - before) / 1024.0;
        state.counters["bytes_per_node"]
            = static_cast<double>(after - before) * 1024.0 / static_cast<double>(count);
    }
}
BENCHMARK(BM_LargeTreeResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level of 60 nodes on the main window's canvas: 12 on the ring, the rest loose.
struct Crowded {
    DragCanvas c;
    Crowded()
    {
        qmtest::setUpLikeMainWindow(c, 865, 585);
        for (int i = 0; i < 59; ++i) {
            const bool onRing = i < 12;
            c.AddPicture(nodepic::make(), 60 + (i * 97) % 560, 60 + (i * 53) % 470, onRing);
            DragPicPtr node = c.mPics->back();
            node->Text = QStringLiteral("Task number %1 of the plan").arg(i);
            node->dateD = kit::Date::make(2025, 1 + i % 12, 1 + i % 28);
            node->PDone = i;
            c.Highlit = node;
            c.SetStatus(QString::fromLatin1(kWords[i % 5]));
        }
        c.Highlit = nullptr;
        c.AdviceM = true; // no advice box in a benchmark
        c.RedrawCluster();
        c.MouseIsUp = true;
        c.FullRedraw();
    }
};

void BM_FullRedrawOf60Nodes(benchmark::State& state)
{
    Crowded level;
    for (auto _ : state)
        level.c.FullRedraw();
}
BENCHMARK(BM_FullRedrawOf60Nodes)->Unit(benchmark::kMillisecond);

// The first showing of a level whose nodes have no pictures yet: each is made from its fields.
void BM_FirstShowingOf60Nodes(benchmark::State& state)
{
    Crowded level;
    for (auto _ : state) {
        for (const DragPicPtr& node : *level.c.mPics)
            node->image = kit::Picture();
        level.c.FullRedraw();
    }
}
BENCHMARK(BM_FirstShowingOf60Nodes)->Unit(benchmark::kMillisecond);

// The same with captions never drawn before, as on a level shown for the first time: no width of
// a whole caption line is known yet.
void BM_FirstShowingOf60NewCaptions(benchmark::State& state)
{
    Crowded level;
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const DragPicPtr& node : *level.c.mPics) {
            node->Text = QStringLiteral("Order %1 boards for the shed roof").arg(++serial);
            node->image = kit::Picture();
        }
        state.ResumeTiming();
        level.c.FullRedraw();
    }
}
BENCHMARK(BM_FirstShowingOf60NewCaptions)->Unit(benchmark::kMillisecond);

void BM_HitTestMissOver60Nodes(benchmark::State& state)
{
    Crowded level;
    for (auto _ : state)
        benchmark::DoNotOptimize(level.c.PicHit(860, 580));
}
BENCHMARK(BM_HitTestMissOver60Nodes)->Unit(benchmark::kMicrosecond);

void BM_HitTestOfTheBottomNode(benchmark::State& state)
{
    Crowded level;
    const DragPicPtr centre = level.c.mPics->front();
    for (auto _ : state)
        benchmark::DoNotOptimize(level.c.PicHit(centre->x, centre->y));
}
BENCHMARK(BM_HitTestOfTheBottomNode)->Unit(benchmark::kMicrosecond);

} // namespace
