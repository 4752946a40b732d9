// The compose window "Email Report" over the generated projects of 20,000 and 100,000 nodes:
// opening it in either mode (the rows and the chart series built, the plain-text body, the HTML
// body, the chart composed, and the first showing of the preview), the parts of that opening, and
// scroll steps of the preview all along the report. Run one size per process
// (--benchmark_filter='/20000/' or '/100000/'): memory freed by a larger project stays with the
// process. The opening's time is its CPU time (`wall_ms` its wall-clock time); `above_MB` is the
// peak resident memory during the opening less the resident memory before it, with the project
// open (`project_MB` what the project holds).
#include "app/App.h"
#include "chart/rules/ChartFile.h"
#include "email/EmailViewWin.h"
#include "email/rules/EmailText.h"
#include "kit/Canvas.h"
#include "kit/rules/Picture.h"
#include "kit/rules/Seams.h"
#include "report/rules/TextReport.h"
#include "support/MainWindowProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <malloc.h>
#include <optional>
#include <vector>

namespace {

// Shows what the preview shows, as a repaint of the window does.
void paintPreview(EmailViewWin& w)
{
    benchmark::DoNotOptimize(w.Canvas1->grab().toImage().constBits());
}

void closeCompose(EmailViewWin& w)
{
    w.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window opened as the settings dialog's Continue opens it, in HTML mode (0) or plain-text
// mode (1), and the preview shown.
void BM_Open(benchmark::State& state)
{
    // Closing rewrites the settings file, which the bench has none of: the alert goes nowhere.
    kit::seams().alert = [](const QString&) {};
    const double projectMb = benchtree::openMainProject(state.range(0));
    App::instance().emailtextmode = state.range(1) == 1;
    double above = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double startMb = static_cast<double>(benchtree::residentKb()) / 1024.0;
        benchtree::resetPeak();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double cpu = benchtree::threadCpuMs();
        EmailViewWin& w = EmailViewWin::instance();
        paintPreview(w);
        state.SetIterationTime((benchtree::threadCpuMs() - cpu) / 1e3);
        wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        above = benchtree::peakMb() - startMb;
        state.PauseTiming();
        closeCompose(w);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Window1::instance().Pad1->RepLine.size());
    state.counters["wall_ms"] = wall;
    state.counters["above_MB"] = above;
    state.counters["project_MB"] = projectMb;
}
BENCHMARK(BM_Open)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

double heapInUseMb()
{
    return static_cast<double>(benchsupport::heapInUse()) / (1 << 20);
}

// The parts of the opening and of SEND, each made afresh: the report rows (0), the chart series
// (1), the plain-text lines (2), the plain-text body (3), the HTML body (4), the chart composed (5)
// and the HTML preview's first painting, which lays out every row (6). The opening makes 0, 1, 5
// and 6; SEND makes the body of its mode (2 and 3, or 4) from the rows the opening kept. `held_MB` is
// what the part's result holds, `above_MB` the peak resident memory during the part less the
// resident memory before it.
void BM_OpeningParts(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    DragCanvas* pad = Window1::instance().Pad1;
    pad->FillReportS();
    pad->FillProgress();
    const QStringList lines = pad->GenTXTemail();
    QStringList madeLines;
    QString madeBody;
    kit::Picture plot;
    kit::Picture view;
    std::optional<report::TextReport> painter;
    double held = 0;
    double above = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pad->GEmailText.clear();
        if (state.range(1) == 0) pad->RepLine = report::RowList();
        plot = kit::Picture(680, 440);
        view = kit::Picture(670, 440);
        const report::ReportSource rows = report::ReportSource::of(*pad);
        malloc_trim(0);
        const double before = heapInUseMb();
        const double startMb = static_cast<double>(benchtree::residentKb()) / 1024.0;
        benchtree::resetPeak();
        state.ResumeTiming();
        switch (state.range(1)) {
        case 0:
            pad->FillReportS();
            break;
        case 1:
            pad->FillProgress();
            break;
        case 2:
            madeLines = pad->GenTXTemail();
            break;
        case 3:
            madeBody = email::TextBody(lines);
            break;
        case 4:
            pad->GenHTML(false, true, false, QString());
            break;
        case 5:
            chart::ComposeFileChart(plot, *pad);
            break;
        default:
            painter.emplace();
            painter->FillrBuffer(view.graphics(), rows, {}, false);
        }
        state.PauseTiming();
        held = heapInUseMb() - before;
        above = benchtree::peakMb() - startMb;
        state.ResumeTiming();
    }
    state.counters["held_MB"] = held;
    state.counters["above_MB"] = above;
}
BENCHMARK(BM_OpeningParts)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1, 2, 3, 4, 5, 6 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Scroll steps of one unit at 200 places spread over the preview, from its top to its end, in
// HTML mode (0) or plain-text mode (1). The time is the median step's CPU time; `max_ms` is the
// slowest step's.
void BM_ScrollStep(benchmark::State& state)
{
    kit::seams().alert = [](const QString&) {};
    benchtree::openMainProject(state.range(0));
    App::instance().emailtextmode = state.range(1) == 1;
    EmailViewWin& w = EmailViewWin::instance();
    paintPreview(w);
    benchsupport::scrollSteps(state, *w.ScrollBar1, [&w] { paintPreview(w); });
    closeCompose(w);
}
BENCHMARK(BM_ScrollStep)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
