// The chart's geometry, time scale and point rules.
#include "chart/rules/ProgressChart.h"

#include <algorithm>
#include <cmath>

namespace chart {

// Every field but keptRows keeps the struct's defaults; 430 matches the plot rows ChartFilePicture
// keeps under its 20-pixel title band.
ChartGeometry ChartGeometry::screen()
{
    ChartGeometry geo;
    // A chart file holds the picture under its title line down to this row.
    geo.keptRows = 430;
    return geo;
}

ChartGeometry ChartGeometry::saver()
{
    ChartGeometry geo;
    geo.plotLeft = 30;
    geo.dateAxisRight = 670;
    geo.captionSplitX = 335;
    geo.font = QStringLiteral("Arial");
    geo.joinBlankAchieved = false;
    return geo;
}

// Portrait gives plotLeft 60, axisRight 555, captionSplitX 277.5 and lowCaptionY 350; landscape
// gives 160, 655, 327.5 and 400.
ChartGeometry ChartGeometry::page(bool portrait)
{
    ChartGeometry geo;
    geo.plotLeft = portrait ? 60 : 160;
    geo.plotTop = portrait ? 100 : 150;
    geo.plotWidth = 495;
    geo.plotHeight = 275;
    geo.axisRight = geo.plotLeft + geo.plotWidth;
    geo.dateAxisRight = geo.axisRight;
    geo.captionSplitX = geo.axisRight / 2.0;
    geo.lowCaptionY = geo.plotTop + geo.plotHeight - 25;
    geo.font = QStringLiteral("Arial");
    geo.joinBlankAchieved = false;
    geo.printed = true;
    return geo;
}

int PixelOf(double v, int fallback)
{
    if (!std::isfinite(v)) return fallback;
    // A point a million pixels away is off every surface; holding it there keeps the samples
    // towards it few enough to walk.
    constexpr double far = 1 << 20;
    // The cast truncates toward zero, so -0.7 becomes 0 and 3.9 becomes 3.
    return static_cast<int>(std::clamp(v, -far, far));
}

int RoundHalfUp(double v, int fallback)
{
    // Halves round towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
    return PixelOf(std::floor(v + 0.5), fallback);
}

int WholeDays(double seconds)
{
    if (!std::isfinite(seconds)) return 0;
    // The widest span a project's dates can make, from 1 January of the year 1 to the end of 9999.
    static const double most
        = static_cast<double>(kit::Date::daysFromCivil(10000, 1, 1) - kit::Date::daysFromCivil(1, 1, 1));
    // Partial days truncate toward zero, so a day and a half of seconds gives 1.
    return static_cast<int>(std::clamp(seconds / 86400, -most, most));
}

// A series counts only with two dates or more. With both, the scale runs from the earlier first
// date to the later last one. With one, it is that series's own first-to-last span, fromBothSeries
// stays false, and a zero span is left as it is. With neither, found stays false.
TimeScale TimeScaleOf(const std::vector<kit::DatePtr>& planned, const std::vector<kit::DatePtr>& achieved)
{
    TimeScale s;
    const auto p = static_cast<long>(planned.size()) - 1;
    const auto a = static_cast<long>(achieved.size()) - 1;
    if (p >= 1 && a >= 1) {
        const double plannedFirst = planned.front()->TotalSeconds();
        const double achievedFirst = achieved.front()->TotalSeconds();
        const double plannedLast = planned.back()->TotalSeconds();
        const double achievedLast = achieved.back()->TotalSeconds();
        s.start = achievedFirst < plannedFirst ? achievedFirst : plannedFirst;
        const double end = plannedLast < achievedLast ? achievedLast : plannedLast;
        s.span = end - s.start;
        s.days = WholeDays(s.span);
        // Everything on one day still needs a width to spread the points over.
        if (s.span == 0) s.span = 86000;
        s.fromBothSeries = true;
        s.found = true;
    } else if (p >= 1 || a >= 1) {
        const auto& d = p >= 1 ? planned : achieved;
        s.start = d.front()->TotalSeconds();
        s.span = d.back()->TotalSeconds() - s.start;
        s.days = WholeDays(s.span);
        s.found = true;
    }
    return s;
}

// Shifts the dates in place and gives the span measured before any same-first-day nudging. For
// three equal dates and chartDays 2, the last moves 43000 seconds and the span becomes 43000. Then
// d[1] also moves 43000, and the loop stops at the last date, which no longer equals the first.
double SameDayShift(std::vector<kit::DatePtr>& d, int chartDays)
{
    if (d.empty()) return 0;
    const std::size_t last = d.size() - 1;
    double span = d[last]->TotalSeconds() - d[0]->TotalSeconds();
    if (span == 0) {
        if (chartDays == 0) {
            for (std::size_t i = 1; i <= last; ++i) d[i]->SetTotalSeconds(d[i]->TotalSeconds() + 86000);
        } else {
            d[last]->SetTotalSeconds(d[last]->TotalSeconds() + 43000);
        }
        span = d[last]->TotalSeconds() - d[0]->TotalSeconds();
    }
    if (last > 1 && d[1]->TotalSeconds() == d[0]->TotalSeconds()) {
        const double first = d[0]->TotalSeconds();
        for (std::size_t i = 1; i <= last && d[i]->TotalSeconds() == first; ++i)
            d[i]->SetTotalSeconds(d[i]->TotalSeconds() + 43000);
    }
    return span;
}

// With SkipBlank a single-space caption is dropped, and a single-space last caption takes the next
// one with no comma; otherwise captions are joined with ", ".
void JoinCaption(QString& last, const QString& next, CaptionJoin rule)
{
    const QString blank = QStringLiteral(" ");
    if (rule == CaptionJoin::SkipBlank) {
        if (next == blank) return;
        if (last == blank) {
            last += next;
            return;
        }
    }
    last += QStringLiteral(", ");
    last += next;
}

int PercentY(const ChartGeometry& geo, double percent)
{
    // For plotTop 100 and plotHeight 275, 40% gives 100 + 165 = 265; a non-finite result falls
    // back to the base line.
    return PixelOf(geo.plotTop + ((100 - percent) * geo.plotHeight) / 100, geo.plotTop + geo.plotHeight);
}

// Only the first n entries, n being the shortest list's length, are read. With no usable span
// every x is plotLeft, so all points fold into one.
ChartPoints BuildChartPoints(const std::vector<kit::DatePtr>& dates, const std::vector<int>& percents,
    const QStringList& captions, const ChartGeometry& geo, double origin, double span, CaptionJoin join)
{
    ChartPoints pts;
    const std::size_t n = std::min({ dates.size(), percents.size(), static_cast<std::size_t>(captions.size()) });
    if (n == 0) return pts;
    const bool spread = std::isfinite(span) && span != 0;
    auto xOf = [&](double t) {
        if (!spread) return geo.plotLeft;
        return PixelOf(geo.plotLeft + (geo.plotWidth * (t - origin)) / span, geo.plotLeft);
    };
    pts.x.push_back(xOf(dates[0]->TotalSeconds()));
    pts.y.push_back(PercentY(geo, percents[0]));
    pts.captions.append(captions[0]);
    int running = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const int x = xOf(dates[i]->TotalSeconds());
        const auto q = static_cast<qsizetype>(i);
        // A date landing in the last point's column adds no point: it raises that point's y to the
        // column's running maximum percent and joins its caption.
        if (x != pts.x.back()) {
            pts.x.push_back(x);
            pts.y.push_back(PercentY(geo, percents[i]));
            pts.captions.append(captions[q]);
            running = percents[i];
        } else {
            running = std::max(running, percents[i]);
            pts.y.back() = PercentY(geo, running);
            // Appended in place: a column of many points grows its caption without copying it.
            JoinCaption(pts.captions.back(), captions[q], join);
        }
    }
    return pts;
}

// Left of captionSplitX the caption goes below-right of the point, or beside it once the point is
// at or below lowCaptionY. Right of it, the caption ends 5 pixels before the point, so x 400 and
// width 60 give (335, y - 4).
QPoint CaptionPlacement(const ChartGeometry& geo, int x, int y, double width)
{
    if (x < geo.captionSplitX) {
        if (y < geo.lowCaptionY) return { x + 2, y + 12 };
        return { x + 12, y };
    }
    return { PixelOf((x - 5) - width, x - 5), y - 4 };
}

} // namespace chart
