// The chart's time scale and point rules: shifting same-day dates, merging points of one pixel
// column, joining their captions and placing captions.
#include "chart/rules/ProgressChart.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Dates are built as whole seconds: each day offset times 86400 is added to the 1 March base, so
// 0.995 days becomes 85968 seconds.
constexpr double kDay = 86400;
// Every case's days and every expected start are measured from this instant.
const double kMar1 = kit::Date(2009, 3, 1).TotalSeconds();

// A series of dates given in days (fractions allowed) from 1 March 2009.
std::vector<kit::DatePtr> dates(const std::vector<double>& days)
{
    std::vector<kit::DatePtr> out;
    for (double d : days) out.push_back(kit::Date::make(kMar1 + d * kDay));
    return out;
}

// This is the inverse of dates(), so the shift cases can state their results as plain seconds from
// 1 March.
std::vector<double> secondsFromStart(const std::vector<kit::DatePtr>& ds)
{
    std::vector<double> out;
    for (const auto& d : ds) out.push_back(d->TotalSeconds() - kMar1);
    return out;
}

TEST(ChartTimeScale, CasesOfTheTwoSeries)
{
    struct Case {
        const char* name;
        std::vector<double> planned, achieved;
        // A NaN start marks a case with no scale; it is tested with isnan, because NaN never
        // compares equal.
        double start; // days from 1 March (NAN: no scale)
        double span; // seconds
        int days;
        bool both;
    };
    // This NaN is shared by the cases that expect no scale at all.
    const double none = std::nan("");
    const std::vector<Case> cases = {
        { "both series, planned ends later", { 0, 5, 20 }, { 0, 3, 6 }, 0, 20 * kDay, 20, true },
        { "achieved starts earlier and ends later", { 2, 10 }, { 0, 15 }, 0, 15 * kDay, 15, true },
        { "both on one day: the span is not left at zero", { 4, 4 }, { 4, 4, 4 }, 4, 86000, 0, true },
        { "planned alone has two points", { 1, 11 }, { 3 }, 1, 10 * kDay, 10, false },
        { "planned alone on one day keeps a zero span", { 1, 1 }, {}, 1, 0, 0, false },
        { "achieved alone has two points", {}, { 2, 9 }, 2, 7 * kDay, 7, false },
        { "one point each: no scale", { 1 }, { 2 }, none, 0, 0, false },
        { "both empty: no scale", {}, {}, none, 0, 0, false },
        { "a moved date makes the days fractional, taken down", { 0, 0.995 }, { 0, 0.5 }, 0, 0.995 * kDay, 0,
            true },
        { "a due date in 9999: millions of days", { 0, 2918592 }, { 0, 3 }, 0, 2918592 * kDay, 2918592,
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const chart::TimeScale s = chart::TimeScaleOf(dates(c.planned), dates(c.achieved));
        // A scale counts as found exactly when the case gives a real start day.
        EXPECT_EQ(s.found, !std::isnan(c.start));
        // Start is compared only for found scales; span, days and the both-series flag are checked
        // in every case, including the ones that expect zeros.
        if (s.found) {
            EXPECT_DOUBLE_EQ(s.start, kMar1 + c.start * kDay);
        }
        EXPECT_DOUBLE_EQ(s.span, c.span);
        EXPECT_EQ(s.days, c.days);
        EXPECT_EQ(s.fromBothSeries, c.both);
    }
}

// SameDayShift rewrites the dates in place and returns a span. On a 0-day axis the coinciding
// dates move by 86000 seconds, and on a wider axis by 43000.
TEST(ChartSameDayShift, MovesOnlyDatesThatCoincideWithTheFirst)
{
    struct Case {
        const char* name;
        std::vector<double> days;
        int chartDays;
        std::vector<double> after; // seconds from 1 March
        double span;
    };
    const std::vector<Case> cases = {
        { "one instant on a 0-day axis spreads to the next day", { 0, 0, 0 }, 0, { 0, 86000, 86000 }, 86000 },
        { "one instant on a wider axis: all but the first half a day later", { 0, 0, 0 }, 10,
            { 0, 43000, 43000 }, 43000 },
        { "two equal points on a wider axis: only the second moves", { 0, 0 }, 10, { 0, 43000 }, 43000 },
        { "a lone point on a wider axis moves itself", { 0 }, 10, { 43000 }, 0 },
        { "a lone point on a 0-day axis stays", { 0 }, 0, { 0 }, 0 },
        { "a spanning series: the leading run moves, the span stays", { 0, 0, 0, 3 }, 5,
            { 0, 43000, 43000, 3 * kDay }, 3 * kDay },
        { "a spanning series with two points moves nothing", { 0, 3 }, 5, { 0, 3 * kDay }, 3 * kDay },
        { "dates equal to each other but not to the first stay", { 0, 0, 1, 1 }, 5,
            { 0, 43000, kDay, kDay }, kDay },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ds = dates(c.days);
        // The returned span is checked first, then the moved dates. For example, { 0, 0, 0, 3 } on
        // 5 days becomes { 0, 43000, 43000, 3 days } with its span left at 3 days.
        EXPECT_DOUBLE_EQ(chart::SameDayShift(ds, c.chartDays), c.span);
        EXPECT_EQ(secondsFromStart(ds), c.after);
    }

    // A second shift of what the first moved moves nothing: the dates no longer equal the first.
    auto ds = dates({ 0, 0, 0, 3 });
    // After the first shift the moved dates sit 43000 seconds past the first one, so none of them
    // equals it any longer.
    chart::SameDayShift(ds, 5);
    const auto once = secondsFromStart(ds);
    chart::SameDayShift(ds, 5);
    EXPECT_EQ(secondsFromStart(ds), once);
}

// JoinCaption appends the next caption into the one it is given. Always puts ", " between them
// even when both are blank. SkipBlank drops the separator after a lone " " and ignores a " " that
// is added. An empty string does not count as blank, so it still gets ", ".
TEST(ChartCaptions, JoiningOfMergedCaptions)
{
    using chart::CaptionJoin;
    struct Case {
        QString last, next;
        CaptionJoin rule;
        QString joined;
    };
    const QString blank = QStringLiteral(" ");
    const std::vector<Case> cases = {
        { blank, "A", CaptionJoin::Always, " , A" },
        { blank, blank, CaptionJoin::Always, " ,  " },
        { "A", "B", CaptionJoin::Always, "A, B" },
        { blank, "Alpha", CaptionJoin::SkipBlank, " Alpha" },
        { " Alpha", "Beta", CaptionJoin::SkipBlank, " Alpha, Beta" },
        { " Alpha, Beta", blank, CaptionJoin::SkipBlank, " Alpha, Beta" },
        { "", "A", CaptionJoin::SkipBlank, ", A" },
    };
    for (const Case& c : cases) {
        // This copy is needed because JoinCaption changes its first argument.
        QString joined = c.last;
        chart::JoinCaption(joined, c.next, c.rule);
        EXPECT_EQ(joined, c.joined) << c.last.toStdString() << " + " << c.next.toStdString();
    }
}

TEST(ChartPoints, PointsOfOnePixelColumnMerge)
{
    // On the screen geometry x runs from 25 to 665 over the span and y from 400 at 0 % to 15 at
    // 100 %. Over 100 days that is 6.4 pixels a day, so the half-day shift is 3.2 pixels and lands
    // at 28.
    const auto geo = chart::ChartGeometry::screen();
    const double span = 100 * kDay;
    // Two tasks due on the start day (moved half a day: 3 pixels on 100 days), three due on one
    // later day, the last with a lower percent that must not lower the merged point.
    auto ds = dates({ 0, 0, 0, 50, 50, 50, 100 });
    chart::SameDayShift(ds, 100);
    const std::vector<int> pct = { 0, 10, 20, 30, 60, 40, 100 };
    const QStringList caps = { " ", "A", "B", "C", "D", "E", "F" };
    const auto pts = chart::BuildChartPoints(ds, pct, caps, geo, kMar1, span, chart::CaptionJoin::Always);
    // The start point keeps column 25. A and B merge at 28, taking the higher percent of 20, which
    // is row 323. C, D and E merge at 345 with 60 %, which is row 169, because E's 40 % does not
    // lower it.
    EXPECT_EQ(pts.x, (std::vector<int> { 25, 28, 345, 665 }));
    EXPECT_EQ(pts.y, (std::vector<int> { 400, 323, 169, 15 }));
    EXPECT_EQ(pts.captions, (QStringList { " ", "A, B", "C, D, E", "F" }));

    // On a 1000-day chart the same shift is under a pixel: the tasks merge into the start point,
    // whose percent the running percent does not start from.
    auto wide = dates({ 0, 0, 500 });
    chart::SameDayShift(wide, 1000);
    const auto merged = chart::BuildChartPoints(
        wide, { 0, 50, 100 }, { " ", "A", "B" }, geo, kMar1, 1000 * kDay, chart::CaptionJoin::Always);
    EXPECT_EQ(merged.x, (std::vector<int> { 25, 345 }));
    EXPECT_EQ(merged.y, (std::vector<int> { 207, 15 }));
    EXPECT_EQ(merged.captions, (QStringList { " , A", "B" }));
}

TEST(ChartPoints, SpansWithoutWidthPutPointsAtTheLeft)
{
    // A lone point has a span of 0; nothing may turn 0 / 0 into a column.
    const auto geo = chart::ChartGeometry::saver();
    const auto one = dates({ 3 });
    // Zero, infinite and NaN spans all put the point at the left column instead of producing a
    // division result.
    for (double span : { 0.0, std::numeric_limits<double>::infinity(), std::nan("") }) {
        const auto pts = chart::BuildChartPoints(one, { 40 }, { "A" }, geo, kMar1 + 3 * kDay, span,
            chart::CaptionJoin::SkipBlank);
        EXPECT_EQ(pts.x, (std::vector<int> { 30 }));
        EXPECT_EQ(pts.y, (std::vector<int> { 246 }));
        EXPECT_EQ(pts.captions, (QStringList { "A" }));
    }
    // PixelOf truncates toward zero, so -2.7 gives -2, and a NaN gives back the fallback.
    EXPECT_EQ(chart::PixelOf(std::nan(""), 7), 7);
    EXPECT_EQ(chart::PixelOf(-2.7, 0), -2);
    EXPECT_EQ(chart::PixelOf(2.7, 0), 2);
}

// Rounding adds a half and then floors: -2.5 goes to -2 and -2.51 to -3. NaN and infinity both
// return the fallback 7.
TEST(ChartPoints, RoundingToTheNearestPixelGoesUpHalfway)
{
    struct Case {
        double v;
        int pixel;
    };
    const Case cases[] = { { 2.5, 3 }, { 2.49, 2 }, { 2.0, 2 }, { -2.5, -2 }, { -2.51, -3 },
        { std::nan(""), 7 }, { std::numeric_limits<double>::infinity(), 7 } };
    for (const Case& c : cases) EXPECT_EQ(chart::RoundHalfUp(c.v, 7), c.pixel) << c.v;
}

// The rows are 77 pixels per 20 %. Between them the value is truncated, so 33 % gives 272 rather
// than 273. Percents past 100 run above the plot, so 110 % gives row -23.
TEST(ChartPoints, PercentsMapToTheGridRows)
{
    const auto geo = chart::ChartGeometry::screen();
    const std::vector<std::pair<int, int>> rows = { { 100, 15 }, { 80, 92 }, { 60, 169 }, { 40, 246 },
        { 20, 323 }, { 0, 400 }, { 33, 272 }, { 110, -23 } };
    for (auto [pct, y] : rows) EXPECT_EQ(chart::PercentY(geo, pct), y) << pct << " %";
}

// CaptionPlacement returns the caption's corner. Left of the split it is (x + 2, y + 12). From the
// split rightwards it is (x - width - 5, y - 4), truncated, so a width of 60.9 gives 434. Near the
// bottom on the left side it becomes (x + 12, y). The split falls between 332 and 333 on the
// screen and between 334 and 335 on the saver. Wide captions are not clamped: x 400 with width 700
// gives -305.
TEST(ChartCaptions, PlacementAroundThePoint)
{
    struct Case {
        chart::ChartGeometry geo;
        int x, y;
        double width;
        QPoint at;
    };
    const auto screen = chart::ChartGeometry::screen();
    const auto saver = chart::ChartGeometry::saver();
    // The printed page splits at half its right end and lowers captions from 25 above its bottom.
    const auto portrait = chart::ChartGeometry::page(true);
    const auto landscape = chart::ChartGeometry::page(false);
    const std::vector<Case> cases = {
        { screen, 332, 200, 60, { 334, 212 } },
        { screen, 333, 200, 60, { 268, 196 } },
        { screen, 500, 200, 60, { 435, 196 } },
        { screen, 500, 200, 60.9, { 434, 196 } },
        { screen, 100, 374, 10, { 102, 386 } },
        { screen, 100, 375, 10, { 112, 375 } },
        { screen, 600, 400, 10, { 585, 396 } },
        { saver, 334, 200, 60, { 336, 212 } },
        { saver, 335, 200, 60, { 270, 196 } },
        { screen, 20, 100, 700, { 22, 112 } },
        { screen, 400, 100, 700, { -305, 96 } },
        { portrait, 277, 200, 60, { 279, 212 } },
        { portrait, 278, 200, 60, { 213, 196 } },
        { landscape, 327, 200, 60, { 329, 212 } },
        { landscape, 328, 200, 60, { 263, 196 } },
        { portrait, 100, 349, 10, { 102, 361 } },
        { portrait, 100, 350, 10, { 112, 350 } },
        { landscape, 200, 399, 10, { 202, 411 } },
        { landscape, 200, 400, 10, { 212, 400 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart::CaptionPlacement(c.geo, c.x, c.y, c.width), c.at) << c.x << "," << c.y;
}

} // namespace
