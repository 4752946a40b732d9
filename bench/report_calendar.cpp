// The status report's calendar view over 100,000 tasks due in the year shown: a step of the year
// (the day cells rebuilt and marked afresh from the due-date list, the month in view painted), the
// whole year painted month by month, and the first entry into the view.
#include "app/App.h"
#include "app/Window1.h"
#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "model/DragCanvas.h"
#include "report/Report.h"
#include "support/ReportTree.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

namespace {

constexpr int kTasks = 100000;

// `count` tasks on the project's ring, each due on one day of the current year, spread evenly.
void buildProject(int count)
{
    App::instance().DirectCall = true; // no splash window
    DragCanvas* pad = Window1::instance().Pad1;
    pad->mSavedPics->resize(1);
    const int year = kit::Date().Year();
    benchtree::grow(pad->mSavedPics, count, count, [year](int serial, const DragPicPtr& centre) {
        auto n = std::make_shared<DragPic>();
        n->Text = QStringLiteral("Task %1").arg(serial);
        n->statuscode = 1;
        n->dateD = kit::Date::make(year, 1, 1 + serial % 365, 9, 0);
        n->BelongToCluster = true;
        n->CentralNode = centre;
        return n;
    });
}

// The report in its calendar view, as the calendar button leaves it.
Report& calendarView()
{
    Report& r = Report::Reopen(*Window1::instance().Pad1);
    r.ToggleCalendar(true);
    return r;
}

void paintCalendar(Report& r)
{
    r.Calendar1->Redraw();
    const QImage shown = r.Calendar1->grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
}

void BM_YearStep(benchmark::State& state)
{
    buildProject(kTasks);
    Report& r = calendarView();
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            r.LittleArrows1_Up();
        else
            r.LittleArrows1_Down();
        forward = !forward;
        paintCalendar(r);
    }
    state.counters["dated"] = static_cast<double>(r.DueDates->size());
    r.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_YearStep)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every month of the year painted, scrolled into view by the bar.
void BM_YearRedraw(benchmark::State& state)
{
    buildProject(kTasks);
    Report& r = calendarView();
    for (auto _ : state) {
        for (int month = 0; month < 12; ++month) {
            r.ScrollBar2->setValue(month * r.Calendar1->CalendarHeight());
            paintCalendar(r);
        }
    }
    r.Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_YearRedraw)->Unit(benchmark::kMillisecond)->Iterations(10);

// The calendar button on a freshly opened report: cells built, marked and the month painted.
void BM_EnterView(benchmark::State& state)
{
    buildProject(kTasks);
    for (auto _ : state) {
        state.PauseTiming();
        Report& r = Report::Reopen(*Window1::instance().Pad1);
        state.ResumeTiming();
        r.ToggleCalendar(true);
        paintCalendar(r);
        state.PauseTiming();
        r.Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterView)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
