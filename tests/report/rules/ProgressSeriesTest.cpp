// The planned and achieved series of the progress chart, built from the top level's ring tasks.
#include "report/rules/ProgressSeries.h"
#include "support/rules/ModelTree.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using statustest::fields;
using statustest::NodeFields;

// A point as (day from today, percent, caption).
using Point = std::tuple<int, int, QString>;

// Pairs the i-th date, percent and caption of one series into a point, reading each date as whole
// days from today.
std::vector<Point> points(
    const std::vector<kit::DatePtr>& dates, const std::vector<int>& pct, const QStringList& labels)
{
    // Unequal lengths fail the test, but the loop still stops at the shortest array so a mismatch
    // cannot index past an end.
    EXPECT_EQ(dates.size(), pct.size());
    EXPECT_EQ(dates.size(), static_cast<size_t>(labels.size()));
    std::vector<Point> out;
    for (size_t i = 0; i < dates.size() && i < pct.size() && i < static_cast<size_t>(labels.size()); ++i) {
        // Every point must sit exactly on midnight: its total seconds must be a whole number of
        // 86400-second days.
        EXPECT_EQ(std::fmod(dates[i]->TotalSeconds(), 86400.0), 0.0)
            << "point " << i << " is not at midnight";
        out.emplace_back(*statustest::daysOf(dates[i]), pct[i], labels[static_cast<qsizetype>(i)]);
    }
    return out;
}

class ProgressSeriesTest : public statustest::ModelTest {
protected:
    // The planned series reads vdue, vestimated and vlabel; the achieved series reads vdate,
    // vprogress and vlabel2.
    std::vector<Point> planned() const { return points(canvas->vdue, canvas->vestimated, canvas->vlabel); }
    std::vector<Point> achieved() const { return points(canvas->vdate, canvas->vprogress, canvas->vlabel2); }
    // The one-blank caption that the start point and the today point carry in these expectations.
    const QString blank = QStringLiteral(" ");
};

TEST_F(ProgressSeriesTest, ProjectWithoutTasks)
{
    // With no tasks and no start date, a fill leaves all six arrays empty.
    canvas->FillProgress();
    EXPECT_TRUE(canvas->vdue.empty() && canvas->vestimated.empty() && canvas->vlabel.isEmpty());
    EXPECT_TRUE(canvas->vdate.empty() && canvas->vprogress.empty() && canvas->vlabel2.isEmpty());

    // With a start date each series holds the start point alone; links and loose nodes never count.
    project()->dateS = statustest::day(-3, 15);
    add(top(), QStringLiteral("Link"), fields(100, 1, -1, true, true));
    add(top(), QStringLiteral("Loose"), fields(100, 1, -1, false));
    canvas->FillProgress();
    EXPECT_EQ(planned(), (std::vector<Point> { { -3, 0, blank } }));
    EXPECT_EQ(achieved(), (std::vector<Point> { { -3, 0, blank } }));
}

// The link and the loose node are due before B and C, yet they add neither points nor shares. B
// and C share day -5 and keep the order they were added in.
TEST_F(ProgressSeriesTest, PlannedPointsRunInDayOrderAndSameDaysKeepArrayOrder)
{
    project()->dateS = statustest::day(-9);
    add(top(), QStringLiteral("A"), fields(0, 0));
    add(top(), QStringLiteral("Link"), fields(0, -8, {}, true, true));
    add(top(), QStringLiteral("B"), fields(0, -5));
    add(top(), QStringLiteral("Loose"), fields(0, -8, {}, false));
    add(top(), QStringLiteral("C"), fields(0, -5, -5));
    canvas->FillProgress();
    EXPECT_EQ(planned(),
        (std::vector<Point> { { -9, 0, blank }, { -5, 33, "B" }, { -5, 66, "C" }, { 0, 100, "A" } }));
}

TEST_F(ProgressSeriesTest, PlannedPercentsAddTheShareRepeatedly)
{
    // Here tasks is how many tasks are added and dated is how many of the first ones get a due
    // date. Only dated tasks give planned points, but every task counts in the share.
    const struct {
        int tasks;
        int dated;
        std::vector<int> percents;
    } cases[] = {
        { 4, 2, { 25, 50 } },
        { 7, 7, { 14, 28, 42, 57, 71, 85, 100 } },
        { 12, 12, { 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 99 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tasks);
        // Cuts the top level back to its first entry, so each case starts without the previous
        // case's tasks.
        top()->resize(1);
        for (int i = 0; i < c.tasks; ++i) {
            NodeFields s;
            if (i < c.dated) s.due = i;
            add(top(), QStringLiteral("T%1").arg(i), s);
        }
        canvas->FillProgress();
        EXPECT_EQ(canvas->vestimated, c.percents);
    }
}

// The start is day 0 at 10:00 and T is due on day -1. The planned series loses its start point,
// while the achieved series, whose first entry is on day 0, keeps it.
TEST_F(ProgressSeriesTest, StartPointDropsOnlyWhenAnEntryLiesBeforeIt)
{
    project()->dateS = statustest::day(0, 10);
    const DragPicPtr t = add(top(), QStringLiteral("T"), fields(100, -1, 0));
    canvas->FillProgress();
    EXPECT_EQ(planned(), (std::vector<Point> { { -1, 100, "T" } }));
    // Each series judges its own first entry.
    EXPECT_EQ(achieved(), (std::vector<Point> { { 0, 0, blank }, { 0, 100, "T" } }));

    // A due date at 23:59 of the start day counts as the start day.
    t->dateD = statustest::day(0, 23, 59);
    // The check is by day, not by time: the same-day due date brings the start point back.
    canvas->FillProgress();
    EXPECT_EQ(planned(), (std::vector<Point> { { 0, 0, blank }, { 0, 100, "T" } }));
}

TEST_F(ProgressSeriesTest, AchievedPercentsTravelWithTheirTasks)
{
    // Start six days ago; A finished four days ago, B unfinished at 50 %, in both array orders.
    for (const bool aFirst : { true, false }) {
        SCOPED_TRACE(aFirst);
        top()->resize(1);
        project()->dateS = statustest::day(-6);
        const auto addA = [&] { add(top(), QStringLiteral("A"), fields(100, {}, -4)); };
        const auto addB = [&] { add(top(), QStringLiteral("B"), fields(50)); };
        if (aFirst) {
            addA();
            addB();
        } else {
            addB();
            addA();
        }
        canvas->FillProgress();
        // A's 100 % over two tasks gives 50 on day -4. The today point adds B's 50 / 2, giving 75.
        // The result is the same in either array order.
        EXPECT_EQ(achieved(), (std::vector<Point> { { -6, 0, blank }, { -4, 50, "A" }, { 0, 75, blank } }));
    }

    // No start date; both finished the same day.
    top()->resize(1);
    project()->dateS = nullptr;
    add(top(), QStringLiteral("A"), fields(100, {}, -11));
    add(top(), QStringLiteral("B"), fields(40, {}, -11));
    canvas->FillProgress();
    // Without a start date there is no start point. A adds 100 / 2 = 50 and B adds 40 / 2 = 20, so
    // both points fall on day -11.
    EXPECT_EQ(achieved(), (std::vector<Point> { { -11, 50, "A" }, { -11, 70, "B" } }));
}

TEST_F(ProgressSeriesTest, FutureStartWithNothingDoneLeavesEveryPointOnToday)
{
    project()->dateS = statustest::day(5);
    add(top(), QStringLiteral("A"), fields(0, 7));
    add(top(), QStringLiteral("B"), fields(0, 9));
    canvas->FillProgress();
    // With a start five days ahead and no progress, both achieved points fall on today at 0, while
    // the planned series begins at day 5.
    EXPECT_EQ(achieved(), (std::vector<Point> { { 0, 0, blank }, { 0, 0, blank } }));
    EXPECT_EQ(planned(), (std::vector<Point> { { 5, 0, blank }, { 7, 50, "A" }, { 9, 100, "B" } }));
}

TEST_F(ProgressSeriesTest, PointsOwnTheirDatesAndRebuildsRefillInPlace)
{
    project()->dateS = statustest::day(-2);
    const DragPicPtr a = add(top(), QStringLiteral("A"), fields(100, 1, -1));
    canvas->FillProgress();
    const std::vector<Point> plannedBefore = planned();
    const std::vector<Point> achievedBefore = achieved();

    // Shifting a point (as the chart does) or editing the tree moves nothing else.
    canvas->vdue[0]->SetTotalSeconds(canvas->vdue[0]->TotalSeconds() + 43000);
    EXPECT_EQ(*statustest::daysOf(project()->dateS), -2);
    EXPECT_NE(canvas->vdue[0], canvas->vdate[0]);
    // Moving A's due date three days later leaves the planned point it produced at day 1.
    a->dateD->SetDay(a->dateD->Day() + 3);
    EXPECT_EQ(*statustest::daysOf(canvas->vdue[1]), 1);

    // Emptying the achieved days and percents and rebuilding gives the same series again.
    const std::vector<kit::DatePtr>* held = &canvas->vdate;
    // FillReport leaves the achieved days and percents empty. The due date is then put back before
    // the rebuild.
    canvas->FillReport();
    EXPECT_TRUE(canvas->vdate.empty() && canvas->vprogress.empty());
    a->dateD->SetDay(a->dateD->Day() - 3);
    canvas->FillProgress();
    EXPECT_EQ(planned(), plannedBefore);
    EXPECT_EQ(achieved(), achievedBefore);
    EXPECT_EQ(held->size(), canvas->vdate.size());
}

} // namespace
