// The milestones chart of a wide top level: the switch of the status report window from its text
// to the chart over the generated projects' tasks put on one level, their dates spread over two
// years (median_ms and max_ms are the switch's CPU time), and the two series built afresh
// with the whole chart composed into a picture as that switch does. Goals: the switch at 100,000
// tasks under 200 ms, the chart of 10,000 tasks due on one day (one point whose caption joins them
// all) under 100 ms.
#include "app/App.h"
#include "app/Window1.h"
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Picture.h"
#include "model/DragCanvas.h"
#include "report/Report.h"
#include "support/ListProject.h"
#include "support/ReportTree.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

const QStringList kMonths = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
    "DEC", "" };

// A task due on the same day as all the others, half of them finished a week before.
DragPicPtr dueOnOneDay(int serial, const DragPicPtr& centre)
{
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task %1").arg(serial);
    const double today = kit::Date().TotalSeconds();
    n->dateD = kit::Date::make(today + 7 * 86400.0);
    if (serial % 2 == 0) n->dateF = kit::Date::make(today - 7 * 86400.0);
    n->PDone = serial % 101;
    n->BelongToCluster = true;
    n->CentralNode = centre;
    return n;
}

template <class Make> void chartOf(benchmark::State& state, Make&& make)
{
    DragCanvas c;
    c.resize(865, 585);
    c.Init();
    const int count = static_cast<int>(state.range(0));
    benchtree::grow(c.mSavedPics, count, count, make);
    kit::Picture picture(670, 500);
    picture.graphics().TextFont = QStringLiteral("Arial");
    for (auto _ : state) {
        c.FillProgress();
        const chart::ChartRun run
            = chart::ComposeChart(picture.graphics(), c, chart::ChartGeometry::screen(), kMonths, 700, 500);
        benchmark::DoNotOptimize(run.achieved.x.size());
    }
    state.counters["planned"] = static_cast<double>(c.vdue.size());
    state.counters["achieved"] = static_cast<double>(c.vdate.size());
}

void BM_SwitchToTheChartOfAWideTopLevel(benchmark::State& state)
{
    App::instance().DirectCall = true; // no splash window
    const long count = state.range(0);
    Window1& w = benchsupport::listWindow(
        [count](DragCanvas& pad) { benchsupport::addGeneratedTopTasks(pad, count); });
    Report& r = Report::Reopen(*w.Pad1);
    QApplication::processEvents();
    benchsupport::StepCost cost;
    for (auto _ : state) {
        cost.begin();
        r.KDgraph();
        QApplication::processEvents();
        cost.end();
        state.PauseTiming();
        r.KDgraph();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    cost.report(state);
    r.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SwitchToTheChartOfAWideTopLevel)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_SeriesAndChartOfAWideTopLevel(benchmark::State& state)
{
    chartOf(state, benchtree::task);
}
BENCHMARK(BM_SeriesAndChartOfAWideTopLevel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SeriesAndChartOfTasksDueOnOneDay(benchmark::State& state)
{
    chartOf(state, dueOnOneDay);
}
BENCHMARK(BM_SeriesAndChartOfTasksDueOnOneDay)->Arg(10000)->Unit(benchmark::kMillisecond);

// The date axis of a span of about eight thousand years (a task due in 9999 on a project of 2009).
void BM_DateAxisOfEightThousandYears(benchmark::State& state)
{
    const double start = kit::Date(2009, 3, 1).TotalSeconds();
    const int days = chart::WholeDays(kit::Date(9999, 12, 31).TotalSeconds() - start);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart::DateAxisMarks(start, days, 665, kMonths).texts.size());
    state.counters["days"] = days;
}
BENCHMARK(BM_DateAxisOfEightThousandYears)->Unit(benchmark::kMillisecond);

} // namespace
