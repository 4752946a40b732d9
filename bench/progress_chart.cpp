// The milestones chart of a wide top level: the two series built afresh and the whole chart
// composed into the report window's picture, as the switch to the chart does.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Picture.h"
#include "model/DragCanvas.h"
#include "support/ReportTree.h"

#include <benchmark/benchmark.h>

namespace {

const QStringList kMonths = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
    "DEC", "" };

void BM_SeriesAndChartOfAWideTopLevel(benchmark::State& state)
{
    DragCanvas c;
    c.resize(865, 585);
    c.Init();
    const int count = static_cast<int>(state.range(0));
    benchtree::grow(c.mSavedPics, count, count, benchtree::task);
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
BENCHMARK(BM_SeriesAndChartOfAWideTopLevel)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
