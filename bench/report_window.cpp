// The status report window over the generated projects of 100,000 and 1,000,000 nodes (notes with
// line feeds): opening it (the rows built, laid out and the first screen painted), scroll steps of
// its text view all along the report, with and without the notes, and the memory it holds. Run
// with --benchmark_repetitions=5 for the median and spread, one size per process
// (--benchmark_filter='/100000/' or '/1000000/'): memory freed by a larger project stays with the
// process. `peak_MB` is the process's peak resident memory during the command, `project_MB` what
// the open project holds.
#include "kit/Canvas.h"
#include "report/Report.h"
#include "StepCost.h"
#include "support/MainWindowProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>

#include <algorithm>
#include <malloc.h>
#include <vector>

namespace {

// Paints what the report area shows, as a repaint of the window does: into the same surface each
// time, as the window's backing store is.
void paintArea(Report& r)
{
    static kit::Picture area;
    if (area.Width() != r.Canvas1->width() || area.Height() != r.Canvas1->height())
        area = kit::Picture(r.Canvas1->width(), r.Canvas1->height());
    r.Canvas1_Paint(area.graphics());
    benchmark::DoNotOptimize(area.image().constBits());
}

void closeReport(Report& r)
{
    r.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenTextView(benchmark::State& state)
{
    const double projectMb = benchtree::openMainProject(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        benchtree::resetPeak();
        Report& r = Report::Reopen(*Window1::instance().Pad1);
        paintArea(r);
        peak = std::max(peak, benchtree::peakMb());
        state.PauseTiming();
        closeReport(r);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Window1::instance().Pad1->RepLine.size());
    state.counters["peak_MB"] = peak;
    state.counters["project_MB"] = projectMb;
}
BENCHMARK(BM_OpenTextView)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Openings one after another over the same project, as a user opens the window, closes it and
// opens it again: the median opening and the worst, which is the first in the process (fresh
// memory, fonts measured for the first time). Run one size per process for a true first opening.
void BM_OpenAgain(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    benchsupport::StepCost cost;
    for (auto _ : state) {
        for (int k = 0; k < 6; ++k) {
            cost.begin();
            Report& r = Report::Reopen(*Window1::instance().Pad1);
            paintArea(r);
            cost.end();
            state.PauseTiming();
            closeReport(r);
            state.ResumeTiming();
        }
    }
    cost.report(state);
}
BENCHMARK(BM_OpenAgain)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The parts of an opening: the rows built as the window builds them (0), and the first painting (1),
// which lays out every row.
void BM_OpeningParts(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    DragCanvas* pad = Window1::instance().Pad1;
    for (auto _ : state) {
        if (state.range(1) == 0) {
            pad->FillReportS(true);
        } else {
            state.PauseTiming();
            pad->FillReportS(true);
            kit::Picture view(Report::kPictureWidth, Report::kPictureHeight);
            report::TextReport painter;
            state.ResumeTiming();
            benchmark::DoNotOptimize(painter.FillrBuffer(view.graphics(), *pad, {}, false));
        }
    }
}
BENCHMARK(BM_OpeningParts)
    ->ArgsProduct({ { 100000, 1000000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Scroll steps of one line at 200 places spread over the report, from its top to its end, with
// the notes hidden (0) or shown (1; the first showing measures them, outside the timing). The
// time is the median step's; `max_ms` is the slowest step's CPU time.
void BM_ScrollStep(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    Report& r = Report::Reopen(*Window1::instance().Pad1);
    if (state.range(1) == 1) {
        r.ShowNotes->setChecked(true);
        r.ShowNotes_Action();
    }
    paintArea(r); // the window's first showing, part of the opening
    benchsupport::scrollSteps(state, *r.ScrollBar1, [&r] { paintArea(r); });
    closeReport(r);
}
BENCHMARK(BM_ScrollStep)
    ->ArgsProduct({ { 100000, 1000000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What the open window holds beyond the project and the canvas's rows.
void BM_WindowMemory(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    Window1::instance().Pad1->FillReportS();
    double held = 0;
    for (auto _ : state) {
        const size_t before = benchsupport::heapInUse();
        Report& r = Report::Reopen(*Window1::instance().Pad1);
        r.ScrollBar1->setValue(r.ScrollBar1->maximum());
        paintArea(r);
        held = static_cast<double>(benchsupport::heapInUse()) - static_cast<double>(before);
        state.PauseTiming();
        closeReport(r);
        state.ResumeTiming();
    }
    state.counters["window_KB"] = held / 1024;
    state.counters["bytes_per_node"] = held / static_cast<double>(state.range(0));
}
BENCHMARK(BM_WindowMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
