// The status report's calendar view over the generated projects of 100,000 and 1,000,000 nodes
// (notes with line feeds), the clock set in the year their due dates fall in: a step of the year
// (the day cells rebuilt and marked afresh from the due-date list, the month in view painted), the
// whole year painted month by month, and the first entry into the view. Run with
// --benchmark_repetitions=5 for the median and spread, one size per process
// (--benchmark_filter='/100000/' or '/1000000/'). `peak_MB` is the process's peak resident memory
// during the command, `project_MB` what the open project holds. The report window is painted once
// before the calendar is entered, as a person sees it first, so that the entry and the steps do not
// carry the process's first text drawing.
#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "kit/rules/Seams.h"
#include "report/Report.h"
#include "support/MainWindowProject.h"
#include "support/StepCost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

// The generated projects' due dates lie in 2027, their start dates in 2026.
double openProject(long nodes)
{
    kit::seams().now = [] { return QDateTime(QDate(2027, 6, 15), QTime(10, 0)); };
    return benchtree::openMainProject(nodes);
}

void paintCalendar(Report& r)
{
    r.Calendar1->Redraw();
    const QImage shown = r.Calendar1->grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
}

// A fresh report window as a person first sees it: its text view painted.
Report& shownReport()
{
    Report& r = Report::Reopen(*Window1::instance().Pad1);
    const QImage shown = r.grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
    return r;
}

// The report in its calendar view, as the calendar button leaves it and shows it.
Report& calendarView()
{
    Report& r = shownReport();
    r.ToggleCalendar(true);
    paintCalendar(r);
    return r;
}

void closeReport(Report& r)
{
    r.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Steps forward and back between the year of the due dates and the next; the time is the median
// step's, `max_ms` the slowest step's CPU time.
void BM_YearStep(benchmark::State& state)
{
    const double projectMb = openProject(state.range(0));
    Report& r = calendarView();
    std::vector<double> steps;
    double peak = 0;
    for (auto _ : state) {
        steps.clear();
        benchtree::resetPeak();
        for (int step = 0; step < 20; ++step) {
            const double start = benchtree::threadCpuMs();
            if (step % 2 == 0)
                r.LittleArrows1_Up();
            else
                r.LittleArrows1_Down();
            paintCalendar(r);
            steps.push_back(benchtree::threadCpuMs() - start);
        }
        peak = std::max(peak, benchtree::peakMb());
        std::sort(steps.begin(), steps.end());
        state.SetIterationTime(steps[steps.size() / 2] / 1e3);
    }
    state.counters["max_ms"] = steps.back();
    state.counters["dated"] = static_cast<double>(r.DueDates->size());
    state.counters["peak_MB"] = peak;
    state.counters["project_MB"] = projectMb;
    closeReport(r);
}
BENCHMARK(BM_YearStep)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Every month of the year painted, scrolled into view by the bar.
void BM_YearRedraw(benchmark::State& state)
{
    openProject(state.range(0));
    Report& r = calendarView();
    for (auto _ : state) {
        for (int month = 0; month < 12; ++month) {
            r.ScrollBar2->setValue(month * r.Calendar1->CalendarHeight());
            paintCalendar(r);
        }
    }
    closeReport(r);
}
BENCHMARK(BM_YearRedraw)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The calendar button on a freshly opened report, shown as it opened: cells built, marked and the
// month painted. Five entries, each into a new window; `median_ms` and `max_ms` are their CPU times.
void BM_EnterView(benchmark::State& state)
{
    const double projectMb = openProject(state.range(0));
    benchsupport::StepCost cost;
    for (auto _ : state) {
        for (int entry = 0; entry < 5; ++entry) {
            Report& r = shownReport();
            cost.begin();
            r.ToggleCalendar(true);
            paintCalendar(r);
            cost.end();
            closeReport(r);
        }
    }
    cost.report(state);
    state.counters["project_MB"] = projectMb;
}
BENCHMARK(BM_EnterView)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
