// The status report window over a project of 100,000 nodes: opening it (the rows built, laid out
// and the first screen painted), a scroll step of its text view, and the memory it holds as the
// report grows.
#include "app/App.h"
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "model/DragCanvas.h"
#include "report/Report.h"
#include "support/ReportTree.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <malloc.h>

namespace {

// `count` tasks below the project node of the main window's canvas, ten to a level; every
// eleventh has a caption that wraps.
void buildProject(int count)
{
    App::instance().DirectCall = true; // no splash window
    DragCanvas* pad = Window1::instance().Pad1;
    pad->mSavedPics->resize(1);
    benchtree::grow(pad->mSavedPics, count, 10, [](int serial, const DragPicPtr& centre) {
        DragPicPtr n = benchtree::task(serial, centre);
        if (serial % 11 == 0)
            n->Text += QStringLiteral(" with a caption long enough to wrap below the due date");
        return n;
    });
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
        Report& r = Report::Reopen(*Window1::instance().Pad1);
        paintArea(r);
        state.PauseTiming();
        r.Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Window1::instance().Pad1->RepLine.size());
}
BENCHMARK(BM_OpenTextView)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The parts of an opening: the rows built, and the first painting, which lays out every row.
void BM_OpeningParts(benchmark::State& state)
{
    buildProject(100000);
    DragCanvas* pad = Window1::instance().Pad1;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            pad->FillReportS();
        } else {
            state.PauseTiming();
            pad->FillReportS();
            kit::Picture view(Report::kPictureWidth, Report::kPictureHeight);
            report::TextReport painter;
            state.ResumeTiming();
            benchmark::DoNotOptimize(painter.FillrBuffer(view.graphics(), *pad, {}, false));
        }
    }
}
BENCHMARK(BM_OpeningParts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollStep(benchmark::State& state)
{
    buildProject(static_cast<int>(state.range(0)));
    Report& r = Report::Reopen(*Window1::instance().Pad1);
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

// Heap bytes in use, the large blocks (pictures) included.
size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What the open window holds beyond the project and its rows, for reports of growing length.
void BM_WindowMemory(benchmark::State& state)
{
    buildProject(static_cast<int>(state.range(0)));
    Window1::instance().Pad1->FillReportS();
    double held = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        Report& r = Report::Reopen(*Window1::instance().Pad1);
        r.ScrollBar1->setValue(r.ScrollBar1->maximum());
        paintArea(r);
        held = static_cast<double>(heapInUse()) - static_cast<double>(before);
        state.PauseTiming();
        r.Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["window KB"] = held / 1024;
    state.counters["bytes per row"] = held / static_cast<double>(state.range(0));
}
BENCHMARK(BM_WindowMemory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
