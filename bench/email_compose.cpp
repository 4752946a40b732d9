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
#include "support/MainWindowProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <malloc.h>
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

// The opening's parts that build what is sent: the report rows (0), the chart series (1), the
// plain-text lines (2), the plain-text body (3), the HTML body (4), the chart composed (5).
void BM_OpeningParts(benchmark::State& state)
{
    benchtree::openMainProject(state.range(0));
    DragCanvas* pad = Window1::instance().Pad1;
    pad->FillReportS();
    pad->FillProgress();
    const QStringList lines = pad->GenTXTemail();
    for (auto _ : state) {
        switch (state.range(1)) {
        case 0:
            pad->FillReportS();
            break;
        case 1:
            pad->FillProgress();
            break;
        case 2:
            benchmark::DoNotOptimize(pad->GenTXTemail().size());
            break;
        case 3:
            benchmark::DoNotOptimize(email::TextBody(lines).size());
            break;
        case 4:
            pad->GenHTML(false, true, false, QString());
            break;
        default: {
            state.PauseTiming();
            kit::Picture plot(680, 440);
            state.ResumeTiming();
            chart::ComposeFileChart(plot, *pad);
        }
        }
    }
}
BENCHMARK(BM_OpeningParts)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1, 2, 3, 4, 5 } })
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
    constexpr int kPlaces = 200;
    std::vector<double> steps;
    for (auto _ : state) {
        steps.clear();
        for (int place = 0; place < kPlaces; ++place) {
            state.PauseTiming();
            const int at = static_cast<int>(
                static_cast<long long>(w.ScrollBar1->maximum() - 1) * place / (kPlaces - 1));
            w.ScrollBar1->setValue(std::max(0, at));
            paintPreview(w);
            state.ResumeTiming();
            const double start = benchtree::threadCpuMs();
            w.ScrollBar1->setValue(w.ScrollBar1->value() + 1);
            paintPreview(w);
            steps.push_back(benchtree::threadCpuMs() - start);
        }
        std::sort(steps.begin(), steps.end());
        state.SetIterationTime(steps[steps.size() / 2] / 1e3);
    }
    state.counters["max_ms"] = steps.back();
    state.counters["scroll_units"] = w.ScrollBar1->maximum();
    closeCompose(w);
}
BENCHMARK(BM_ScrollStep)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
