// The status report window over a project of 100,000 nodes: opening it (the rows built, laid out
// and the first screen painted), a scroll step of its text view, and the memory it holds as the
// report grows.
#include "app/App.h"
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/Date.h"
#include "model/DragCanvas.h"
#include "report/Report.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include <deque>

namespace {

// Resident memory of this process in kilobytes.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// A task with a mix of dates, progress, statuses, notes and long captions.
DragPicPtr task(int serial, const DragPicPtr& centre)
{
    auto n = std::make_shared<DragPic>();
    n->Text = serial % 11 == 0
        ? QStringLiteral("Task %1 with a caption long enough to wrap below the due date column").arg(serial)
        : QStringLiteral("Task %1").arg(serial);
    n->statuscode = 1 + serial % 5;
    const double today = kit::Date().TotalSeconds();
    const double day = 86400;
    if (serial % 3 != 0) n->dateD = kit::Date::make(today + (serial % 41 - 10) * day);
    if (serial % 4 != 0) n->dateS = kit::Date::make(today - (serial % 23) * day);
    if (serial % 5 == 0) n->dateF = kit::Date::make(today - (serial % 7) * day);
    n->PDone = serial % 101;
    if (serial % 7 == 0)
        n->Notes = QStringLiteral("Call the supplier about the order.\rThen check the delivery date.");
    n->BelongToCluster = true;
    n->Fernlock = serial % 13 == 0;
    n->CentralNode = centre;
    return n;
}

// `count` nodes below the project node of the main window's canvas, ten to a level.
void buildProject(int count)
{
    App::instance().DirectCall = true; // no splash window
    DragCanvas* pad = Window1::instance().Pad1;
    pad->mSavedPics->resize(1);
    std::vector<std::vector<int>> children(1);
    std::deque<int> owners { 0 };
    int serial = 0;
    while (serial < count && !owners.empty()) {
        const int owner = owners.front();
        owners.pop_front();
        for (int i = 0; i < 10 && serial < count; ++i) {
            children[static_cast<size_t>(owner)].push_back(++serial);
            children.emplace_back();
            owners.push_back(serial);
        }
    }
    std::vector<std::pair<LevelPtr, int>> work { { pad->mSavedPics, 0 } };
    while (!work.empty()) {
        const auto [level, owner] = work.back();
        work.pop_back();
        for (const int s : children[static_cast<size_t>(owner)]) {
            DragPicPtr n = task(s, level->front());
            level->push_back(n);
            if (children[static_cast<size_t>(s)].empty()) continue;
            auto centre = std::make_shared<DragPic>();
            centre->Text = n->Text;
            centre->BelongToCluster = true;
            centre->ParentNode = n;
            n->mPics->push_back(centre);
            work.emplace_back(n->mPics, s);
        }
    }
}

// Paints what the report area shows, as a repaint of the window does.
void paintArea(Report& r)
{
    kit::Picture area(r.Canvas1->width(), r.Canvas1->height());
    r.Canvas1_Paint(area.graphics());
    benchmark::DoNotOptimize(area.image().constBits());
}

void BM_OpenTextView(benchmark::State& state)
{
    buildProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Report& r = Report::Reopen();
        paintArea(r);
        state.PauseTiming();
        r.Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Window1::instance().Pad1->RepLine.size());
}
BENCHMARK(BM_OpenTextView)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollStep(benchmark::State& state)
{
    buildProject(static_cast<int>(state.range(0)));
    Report& r = Report::Reopen();
    const int half = r.ScrollBar1->maximum() / 2;
    r.ScrollBar1->setValue(half);
    int step = 1;
    for (auto _ : state) {
        r.ScrollBar1->setValue(r.ScrollBar1->value() + step);
        step = -step;
        paintArea(r);
    }
    state.counters["scroll units"] = r.ScrollBar1->maximum();
    r.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ScrollStep)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the open window holds beyond the project and its rows, for reports of growing length.
void BM_WindowMemory(benchmark::State& state)
{
    buildProject(static_cast<int>(state.range(0)));
    Window1::instance().Pad1->FillReportS();
    const long before = residentKb();
    long held = 0;
    for (auto _ : state) {
        Report& r = Report::Reopen();
        r.ScrollBar1->setValue(r.ScrollBar1->maximum());
        paintArea(r);
        held = residentKb() - before;
        state.PauseTiming();
        r.Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["window KB"] = static_cast<double>(held);
    state.counters["KB per 1000 rows"] = 1000.0 * held / static_cast<double>(state.range(0));
}
BENCHMARK(BM_WindowMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
