// Saving and reading a project of 100,000 nodes: ten goals, each with sub-levels four deep of ten
// nodes a level (111,111 nodes with the project node, and the centres of their 11,111 sub-levels);
// and the generated balanced projects of 100k and 1M nodes. The reader and writer alone, without
// a window: projectfile_rules.cpp.
#include "rules/GeneratedProject.h"
#include "kit/rules/Date.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

// Bytes of the heap in use (freed memory that the allocator keeps does not count).
double heapInUse()
{
    // mallinfo2 reports its counts as size_t, so a heap of several gigabytes does not wrap the way
    // the int fields of mallinfo can.
    return static_cast<double>(mallinfo2().uordblks);
}

// Picked by serial % 5, so the index always stays within these five words.
const char* const kWords[] = { "grey", "blue", "yellow", "red", "green" };

// Every field comes from the serial, so a run always builds the same tree; for example serial 14
// gives status "green", Done (14 % 5 == 4), start 2024-03-15, a finish date, PDone 14, and x = y =
// 114. Days stop at 28, so each month and day is valid.
DragPicPtr makeNode(int serial, bool ring)
{
    auto node = std::make_shared<DragPic>();
    node->Text = QStringLiteral("Task number %1 of the plan").arg(serial);
    node->status = QString::fromLatin1(kWords[serial % 5]);
    node->Done = serial % 5 == 4;
    node->dateS = kit::Date::make(2024, 1 + serial % 12, 1 + serial % 28);
    node->dateD = kit::Date::make(2025, 1 + serial % 12, 1 + serial % 28);
    if (node->Done) node->dateF = kit::Date::make(2025, 2, 1 + serial % 28, 9, 30);
    node->PDone = serial % 100;
    if (serial % 7 == 0) node->Notes = QStringLiteral("Check with the supplier before ordering");
    if (serial % 50 == 0) {
        node->isLink = true;
        node->LinkType = 1;
        node->LinkPath = QStringLiteral("https://example.org/item/%1").arg(serial);
    }
    node->Fernlock = serial % 997 == 0;
    node->BelongToCluster = ring;
    node->cposition = ring ? serial % 10 : -1;
    node->cangle = ring ? serial % 360 : -1;
    node->x = 100 + serial % 400;
    node->y = 100 + serial % 300;
    return node;
}

// Each call adds a centre that takes the owner's text, then ten nodes. Only the first eight are
// ring members, and only those that are not links (serial % 50 == 0) grow a sub-level one step
// shallower.
void grow(const DragPicPtr& owner, int depth, int& serial, long& count)
{
    if (depth == 0) return;
    auto centre = makeNode(++serial, true);
    centre->Text = owner->Text;
    owner->mPics->push_back(centre);
    ++count;
    for (int i = 0; i < 10; ++i) {
        DragPicPtr node = makeNode(++serial, i < 8);
        owner->mPics->push_back(node);
        ++count;
        if (node->BelongToCluster && !node->isLink) grow(node, depth - 1, serial, count);
    }
}

// nodes starts at 1. The loop adds whole goals until the count reaches 100,000, so the total can
// pass it by up to one goal's tree.
struct BigProject {
    QTemporaryDir dir;
    QString file;
    long nodes = 1;

    BigProject()
    {
        DragCanvas c;
        c.resize(865, 545);
        c.Init();
        int serial = 0;
        while (nodes < 100000) {
            DragPicPtr goal = makeNode(++serial, true);
            c.mSavedPics->push_back(goal);
            ++nodes;
            grow(goal, 4, serial, nodes);
        }
        file = dir.filePath(QStringLiteral("big.qmx"));
        // The save asks the file dialog seam for a path; this answer sends it to big.qmx without a
        // window.
        kit::seams().fileDialog = [this](const kit::FileDialogRequest&) { return file; };
        c.SaveProject(2);
    }
};

// Built on the first call and kept for the process, so both 100k benchmarks use one file, and the
// build happens before any timed loop.
BigProject& big()
{
    static BigProject project;
    return project;
}

// Saves the project read from `file` as File > Save As does, again and again.
void saveOnCanvas(benchmark::State& state, const QString& file, double nodes)
{
    DragCanvas c;
    c.resize(865, 545);
    c.Init();
    c.OpenProjectFile(file);
    if (c.readerr) {
        state.SkipWithError("read error");
        return;
    }
    // Puts the read top level on the canvas as the current level, as after opening a project.
    c.mPics = c.mSavedPics;
    // Each save overwrites this one file next to the input, so file_MB is the size of the last
    // save.
    const QString out = QFileInfo(file).absolutePath() + QStringLiteral("/saved.qmx");
    kit::seams().fileDialog = [out](const kit::FileDialogRequest&) { return out; };
    for (auto _ : state) {
        c.SaveProject(2);
        if (c.SaveErr) state.SkipWithError("not saved");
    }
    state.counters["nodes"] = nodes;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(out).size()) / (1024.0 * 1024.0);
}

// Reads `file` onto a fresh canvas again and again, the tree's heap counted.
void readOnCanvas(benchmark::State& state, const QString& file, double nodes)
{
    for (auto _ : state) {
        // The canvas is built and torn down with timing paused, so only OpenProjectFile is timed.
        state.PauseTiming();
        auto c = std::make_unique<DragCanvas>();
        c->resize(865, 545);
        c->Init();
        // Allocated before the heap is sampled, so this level is not counted in tree_MB.
        c->mPics = newLevel();
        const double before = heapInUse();
        state.ResumeTiming();
        c->OpenProjectFile(file);
        state.PauseTiming();
        if (c->readerr) state.SkipWithError("read error");
        const double after = heapInUse();
        state.counters["tree_MB"] = (after - before) / (1024.0 * 1024.0);
        // For example, a heap that grows by 50 MiB over 100,000 nodes gives about 524 bytes a
        // node. Each iteration overwrites the counters, so the last read is the one reported.
        state.counters["bytes_per_node"] = (after - before) / nodes;
        // Destroying the tree here returns its heap before the next iteration samples the heap
        // again.
        c.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

void BM_WriteProject100k(benchmark::State& state)
{
    // Passes the count that was actually built, so the per-node figures use the real total.
    saveOnCanvas(state, big().file, static_cast<double>(big().nodes));
}
BENCHMARK(BM_WriteProject100k)->Unit(benchmark::kMillisecond);

void BM_ReadProject100k(benchmark::State& state)
{
    readOnCanvas(state, big().file, static_cast<double>(big().nodes));
}
BENCHMARK(BM_ReadProject100k)->Unit(benchmark::kMillisecond);

// Saving and reading the generated projects.
void BM_SaveGenerated(benchmark::State& state)
{
    saveOnCanvas(
        state, benchsupport::generatedProjectFile(state.range(0)), static_cast<double>(state.range(0)));
}
BENCHMARK(BM_SaveGenerated)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadGenerated(benchmark::State& state)
{
    readOnCanvas(
        state, benchsupport::generatedProjectFile(state.range(0)), static_cast<double>(state.range(0)));
}
BENCHMARK(BM_ReadGenerated)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
