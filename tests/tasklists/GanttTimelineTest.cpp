// The Gantt view's month window, timeline geometry, header click zones and bars, as values.
#include "tasklists/GanttTimeline.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace tasklists;

namespace {

// Builds, as plain values, the Gantt view's month window, its timeline geometry, the hit zones in
// its header and the task bars, and checks each against hand-worked pixel numbers. windowOf sets a
// fresh window from the 14th of a month, so each test starts on a known month. stepMonth and
// monthTitle then work on that window. ganttTimeline turns a header width into left and right
// edges and a day width. headerZone and ganttBar read that geometry, and doneWidth sizes the
// finished part of a bar.
GCdata windowOf(int year, int month)
{
    GCdata w;
    setMonthWindow(w, kit::Date(year, month, 14, 9, 30).TotalSeconds());
    return w;
}

QDate day(const kit::DatePtr& d)
{
    return d->toQDate();
}

// Index 0 is blank so that a month number 1 to 12 picks its name directly.
const QStringList kMonths
    = { "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
// Only the second entry, 240, shows up in the results, as the timeline's left edge.
const std::vector<int> kHeadingx = { 90, 240, 85 };

} // namespace

TEST(GanttTimeline, TheWindowRunsFromTheFirstToTheLastDayOfTheMonth)
{
    struct Case {
        QDateTime now;
        QDate first, last;
    } cases[] = {
        { QDateTime(QDate(2024, 1, 31), QTime(23, 59)), QDate(2024, 1, 1), QDate(2024, 1, 31) },
        { QDateTime(QDate(2024, 1, 30), QTime(0, 0)), QDate(2024, 1, 1), QDate(2024, 1, 31) },
        { QDateTime(QDate(2024, 2, 10), QTime(12, 0)), QDate(2024, 2, 1), QDate(2024, 2, 29) },
        { QDateTime(QDate(2023, 2, 28), QTime(12, 0)), QDate(2023, 2, 1), QDate(2023, 2, 28) },
        { QDateTime(QDate(2024, 12, 15), QTime(8, 0)), QDate(2024, 12, 1), QDate(2024, 12, 31) },
        { QDateTime(QDate(2024, 4, 30), QTime(8, 0)), QDate(2024, 4, 1), QDate(2024, 4, 30) },
    };
    // The window starts in an unrelated month and is reused, so every case must overwrite both
    // dates rather than build new ones.
    GCdata w = windowOf(2008, 6);
    const kit::Date* d1 = w.d1.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // The cases cover the last minute of a month, midnight, a leap February, a common
        // February, December and a 30-day month.
        setMonthWindow(w, kit::Date::fromQDateTime(c.now)->TotalSeconds());
        EXPECT_EQ(day(w.d1), c.first);
        EXPECT_EQ(day(w.d2), c.last);
        EXPECT_EQ(w.nmonth, 1);
    }
    EXPECT_EQ(w.d1.get(), d1) << "setting the window keeps its dates";
}

TEST(GanttTimeline, StepsMoveAWholeMonthAcrossYearsAndMonthEnds)
{
    struct Case {
        int year, month, direction;
        QString title;
        QDate last;
    } cases[] = {
        { 2008, 12, 1, "Jan/09", QDate(2009, 1, 31) },
        { 2009, 1, -1, "Dec/08", QDate(2008, 12, 31) },
        { 2008, 1, 1, "Feb/08", QDate(2008, 2, 29) },
        { 2009, 1, 1, "Feb/09", QDate(2009, 2, 28) },
        { 2009, 3, -1, "Feb/09", QDate(2009, 2, 28) },
        { 2024, 8, 1, "Sep/24", QDate(2024, 9, 30) },
        { 2024, 10, -1, "Sep/24", QDate(2024, 9, 30) },
        { 2005, 6, 1, "Jul/05", QDate(2005, 7, 31) },
        { 2010, 6, -1, "May/10", QDate(2010, 5, 31) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        GCdata w = windowOf(c.year, c.month);
        stepMonth(w, c.direction);
        EXPECT_EQ(monthTitle(w, kMonths), c.title);
        EXPECT_EQ(day(w.d1), QDate(c.last.year(), c.last.month(), 1));
        EXPECT_EQ(day(w.d2), c.last);
    }
    // Twelve steps forward from a 31-day month pass every month once.
    GCdata w = windowOf(2023, 1);
    // Starting in January 2023, m runs 2 to 13; at m = 13 the expected month is (12 % 12) + 1 = 1,
    // January 2024.
    for (int m = 2; m <= 13; ++m) {
        stepMonth(w, 1);
        EXPECT_EQ(w.d2->Month(), (m - 1) % 12 + 1);
    }
}

TEST(GanttTimeline, TheDayWidthIsTheTimelineDividedByTheDaysDroppingTheFraction)
{
    struct Case {
        int width, days, dayWidth;
    } cases[] = { { 865, 31, 17 }, { 865, 30, 17 }, { 865, 29, 18 }, { 865, 28, 19 }, { 764, 31, 13 },
        { 764, 30, 14 }, { 764, 29, 14 }, { 764, 28, 15 }, { 1000, 31, 21 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.days << " days");
        // The month is picked for its day count: February 2023 has 28 days, February 2024 has 29,
        // April has 30 and March has 31.
        const GCdata w = windowOf(c.days == 28 ? 2023 : 2024, c.days == 31 ? 3 : c.days == 30 ? 4 : 2);
        const Timeline t = ganttTimeline(c.width, kHeadingx, w);
        EXPECT_EQ(t.left, 240);
        // Worked example at 865 px: right = 773, span = 773 − 240 = 533, and 533 / 31 = 17.19,
        // which gives 17; 533 / 29 = 18.38, which gives 18.
        EXPECT_EQ(t.right, c.width - 92);
        EXPECT_EQ(t.days, c.days);
        EXPECT_EQ(t.dayWidth, c.dayWidth);
    }
    const Timeline t = ganttTimeline(865, kHeadingx, windowOf(2024, 3));
    // Day 1 sits at 245 and each later day adds 17, so day 31 is at 245 + 30 × 17 = 755.
    EXPECT_EQ(t.dayX(1), 245);
    EXPECT_EQ(t.dayX(31), 755);
}

TEST(GanttTimeline, HeaderPressesReachTheArrowsAndTheMenuInsideStrictBounds)
{
    struct Case {
        int width, x;
        HeaderZone zone;
    } cases[] = {
        { 865, 238, HeaderZone::None },
        { 865, 239, HeaderZone::Back },
        { 865, 255, HeaderZone::Back },
        { 865, 256, HeaderZone::None },
        { 865, 756, HeaderZone::None },
        { 865, 757, HeaderZone::Forward },
        { 865, 774, HeaderZone::Forward },
        { 865, 775, HeaderZone::None },
        { 865, 835, HeaderZone::None },
        { 865, 836, HeaderZone::Menu },
        { 865, 854, HeaderZone::Menu },
        { 865, 855, HeaderZone::None },
        { 1200, 1091, HeaderZone::None },
        { 1200, 1092, HeaderZone::Forward },
        { 1200, 1109, HeaderZone::Forward },
        { 1200, 1171, HeaderZone::Menu },
        { 1200, 240, HeaderZone::Back },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.x);
        const GCdata w = windowOf(2024, 3);
        // At 865 px, Back covers 239 to 255, from left − 1 to left + 15. Forward covers 757 to
        // 774, from right − 16 to right + 1, with right = 773. Menu covers 836 to 854, from width
        // − 29 to width − 11. The 1200 px rows confirm that Forward and Menu track the width.
        EXPECT_EQ(headerZone(ganttTimeline(c.width, kHeadingx, w), c.width, c.x), c.zone);
    }
}

TEST(GanttTimeline, BarsSpanTheTasksDaysInsideTheMonthShown)
{
    // March 2024 under a header 865 pixels wide: 17 pixels a day. Today is the 20th.
    const GCdata march = windowOf(2024, 3);
    const double now = kit::Date(2024, 3, 20, 15, 0).TotalSeconds();
    struct Case {
        const char* what;
        QDate start, due, finish;
        // Bar x is 7 + (day − 1) × 17. The bar starts at the start of the start day and stops at
        // the end of the last day. So "3rd to 10th" gives x1 = 41 and x2 = 7 + 10 × 17 = 177.
        int x1, x2; // x2 0: no bar
    } cases[] = {
        { "start the 3rd, due the 10th", QDate(2024, 3, 3), QDate(2024, 3, 10), QDate(), 41, 177 },
        { "finished the 20th", QDate(2024, 3, 3), QDate(2024, 3, 10), QDate(2024, 3, 20), 41, 347 },
        { "due alone", QDate(), QDate(2024, 3, 10), QDate(), 160, 177 },
        { "finish alone", QDate(), QDate(), QDate(2024, 3, 10), 0, 0 },
        { "start alone runs to today", QDate(2024, 3, 3), QDate(), QDate(), 41, 347 },
        { "start alone after today", QDate(2024, 3, 25), QDate(), QDate(), 415, 432 },
        { "from the month before to the month after", QDate(2024, 2, 10), QDate(2024, 4, 2), QDate(), 7,
            534 },
        { "from the year before", QDate(2023, 11, 10), QDate(2024, 3, 2), QDate(), 7, 41 },
        { "into the next year", QDate(2024, 3, 30), QDate(2025, 1, 2), QDate(), 500, 534 },
        { "both in the month before", QDate(2024, 2, 1), QDate(2024, 2, 20), QDate(), 0, 0 },
        { "both in the month after", QDate(2024, 4, 1), QDate(2024, 4, 20), QDate(), 0, 0 },
        { "start after the due date", QDate(2024, 3, 12), QDate(2024, 3, 5), QDate(), 194, 211 },
        { "due in an earlier month than the start", QDate(2024, 3, 12), QDate(2024, 2, 5), QDate(), 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragPic n;
        n.statuscode = 3;
        // An invalid QDate becomes nullptr, so a missing date is absent rather than zero.
        auto date = [](const QDate& d) { return d.isValid() ? kit::Date::fromQDate(d) : nullptr; };
        n.dateS = date(c.start);
        n.dateD = date(c.due);
        n.dateF = date(c.finish);
        const std::optional<GanttBar> bar = ganttBar(n, march, 17, now);
        if (c.x2 == 0) {
            EXPECT_FALSE(bar.has_value());
            continue;
        }
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(bar->x1, c.x1);
        EXPECT_EQ(bar->x1 + bar->width, c.x2);
        EXPECT_STREQ(bar->picture, "rcb");
    }

    // February 2008 (29 days, 18 pixels a day): a task due in a later year ends at the 29th.
    DragPic n;
    n.dateS = kit::Date::make(2008, 2, 4);
    n.dateD = kit::Date::make(2010, 1, 1);
    const std::optional<GanttBar> bar = ganttBar(n, windowOf(2008, 2), 18, now);
    ASSERT_TRUE(bar.has_value());
    // 7 + 29 × 18 = 529 is the end of 29 February, because the due year is clipped to the month
    // shown.
    EXPECT_EQ(bar->x1 + bar->width, 529);
}

TEST(GanttTimeline, BarsTakeTheStatusColourAndAGreenDonePart)
{
    const GCdata march = windowOf(2024, 3);
    const double now = kit::Date(2024, 3, 20).TotalSeconds();
    struct Case {
        int code, percent;
        bool subTasks;
        const char* picture;
        int done;
    } cases[] = { { 1, 40, false, "rcr", 54 }, { 2, 0, false, "rcy", 0 }, { 3, 85, false, "rcb", 115 },
        { 4, 97, false, "rcgy", 131 }, { 5, 100, false, "rcg", 136 }, { 1, 60, true, "rcdb", 0 },
        { 5, 100, true, "rcdb", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " " << c.percent);
        DragPic n;
        n.statuscode = c.code;
        n.PDone = c.percent;
        n.dateS = kit::Date::make(2024, 3, 3);
        n.dateD = kit::Date::make(2024, 3, 10);
        // A single child is enough to switch the picture to "rcdb" and drop the done part to 0,
        // whatever the status or percent.
        if (c.subTasks) n.mPics->push_back(std::make_shared<DragPic>());
        const std::optional<GanttBar> bar = ganttBar(n, march, 17, now);
        ASSERT_TRUE(bar.has_value());
        // The 3rd to the 10th is 8 days × 17 = 136 px, so each done value below is 136 × percent /
        // 100 rounded down: 40 % gives 54.4, which becomes 54.
        EXPECT_EQ(bar->width, 136);
        EXPECT_STREQ(bar->picture, c.picture);
        EXPECT_EQ(bar->done, c.done);
    }
}

TEST(GanttTimeline, NearlyDoneBarsKeepFivePixelsOfTheirOwnColour)
{
    struct Case {
        int width, percent, done;
    } cases[] = { { 136, 0, 0 }, { 136, 1, 1 }, { 136, 50, 68 }, { 136, 85, 115 }, { 136, 86, 116 },
        { 136, 90, 122 }, { 136, 96, 130 }, { 136, 97, 131 }, { 136, 99, 131 }, { 136, 100, 136 },
        { 17, 1, 0 }, { 17, 50, 8 }, { 17, 85, 14 }, { 17, 86, 12 }, { 17, 92, 12 }, { 17, 99, 12 },
        { 17, 100, 17 }, { 170, 70, 118 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.percent << " %");
        EXPECT_EQ(doneWidth(c.width, c.percent), c.done);
    }
}
