#pragma once
// The accomplished-milestones chart: a percent axis, a date axis, the planned line (dotted grey)
// and the achieved line (thick dark blue) with their captions, composed into a picture's surface.
//
// One engine serves every chart of the report (the window's picture, the saver picture, and the
// printed, mailed and uploaded charts later); what differs between them is the geometry.
//
// Everything here is pixel-exact: the other charts and the tests rely on the same integer
// positions. Reals become integers by dropping the fraction (toward zero) unless a rule says it
// rounds first; a real that is not finite is never converted.
#include "kit/rules/Date.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class CanvasModel;
namespace kit {
class Graphics;
}

namespace chart {

// Where a chart stands in its picture.
struct ChartGeometry {
    int plotLeft = 25; // x of the percent axis and of the chart's first date
    int plotWidth = 640; // pixels over which the chart's span is spread
    int plotTop = 15; // y of the 100 % line
    int plotHeight = 385; // pixels from the 100 % line down to the 0 % line
    int axisRight = 665; // right end of the base line and of the grid
    int dateAxisRight = 665; // the right end handed to the date axis (only its 0-day case reads it)
    double captionSplitX = 332.5; // a point left of it gets its caption on its right
    int lowCaptionY = 375; // a point in the left half at this y or lower gets its caption level
    QString font; // set before drawing; empty keeps the font the surface has
    int keptRows = 0; // the rows a chart file keeps of the surface (0: all of them)
    bool joinBlankAchieved = true; // an achieved blank caption adds nothing when merged
    // The printed chart: percent labels placed from the box, a title line over the grid and the
    // date axis laid out under the box (xaxisprn) rather than on the window's grid.
    bool printed = false;

    static ChartGeometry screen();
    static ChartGeometry saver();
    // The printed page's box: portrait pages (narrower than high) and all others differ in place.
    static ChartGeometry page(bool portrait);
};

// The chart's time scale, worked out from both series before any point is placed.
struct TimeScale {
    double start = 0; // seconds since 1904 of the axis's first day
    double span = 0; // the seconds the plot width stands for
    int days = 0; // the date axis's whole days
    bool fromBothSeries = false; // each series has two points or more
    bool found = false; // start holds a date (else the axis starts today)
};

// The whole days of a span of seconds, the fraction dropped (0 for a span that is not finite).
int WholeDays(double seconds);

TimeScale TimeScaleOf(const std::vector<kit::DatePtr>& planned, const std::vector<kit::DatePtr>& achieved);

// Moves, in place, the dates of a series that coincide with its first date so that they show
// apart from it: a series lying on one instant spreads to the next day (or half a day when the
// axis spans days), a run of dates equal to the first moves half a day. Returns the series' span
// (last date minus first) after the moves.
double SameDayShift(std::vector<kit::DatePtr>& dates, int chartDays);

enum class CaptionJoin {
    Always, // "a, b" whatever either caption is
    SkipBlank, // a blank caption adds nothing, one joined to a blank follows it directly
};
// Joins `next` onto the caption `last` of the point it merges into.
void JoinCaption(QString& last, const QString& next, CaptionJoin rule);

// Chart points in pixels, index-aligned.
struct ChartPoints {
    std::vector<int> x;
    std::vector<int> y;
    QStringList captions;
};

// A real pixel position as an integer: the fraction dropped, or `fallback` when the real is not
// finite; far-off values are held to a range that keeps pixel loops short.
int PixelOf(double v, int fallback);
// The same after rounding to the nearest whole pixel, halfway going up.
int RoundHalfUp(double v, int fallback);

// The y of a percent.
int PercentY(const ChartGeometry& geo, double percent);

// The chart points of a series: consecutive points of one pixel column merge into one, at the y
// of the larger percent, their captions joined. `origin` is the time at `plotLeft`; a span that is
// zero or not finite puts every point at `plotLeft`.
ChartPoints BuildChartPoints(const std::vector<kit::DatePtr>& dates, const std::vector<int>& percents,
    const QStringList& captions, const ChartGeometry& geo, double origin, double span, CaptionJoin join);

// The left end and baseline of a point's caption of width `width`.
QPoint CaptionPlacement(const ChartGeometry& geo, int x, int y, double width);

// Draws each point's caption in the surface's font, size and colour where CaptionPlacement puts
// it, as far as it shows on the surface.
void DrawCaptions(kit::Graphics& g, const ChartGeometry& geo, const ChartPoints& pts);

// The two line renderings: each sample of a segment is spread over the four pixels around it,
// blended with what the picture shows there. Pixels outside the surface are left alone.
inline const QColor kSolidLineColour(0, 0, 166);
inline const QColor kDotLineColour(128, 128, 128);
void DrawNiceLine(kit::Graphics& g, const std::vector<int>& x, const std::vector<int>& y);
void DrawDotLine(kit::Graphics& g, const std::vector<int>& x, const std::vector<int>& y);

// The date axis under the base line at y 400: what is written and drawn where.
struct AxisText {
    QString text;
    int x = 0;
    int y = 0;
    bool operator==(const AxisText&) const = default;
};
struct AxisLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const AxisLine&) const = default;
};
struct AxisMarks {
    std::vector<AxisText> texts;
    std::vector<AxisLine> lines; // ticks and span lines, in drawing order
};
// `monthNames` holds "JAN" to "DEC" at 0 to 11.
AxisMarks DateAxisMarks(double start, int chartDays, int right, const QStringList& monthNames);
// The printed chart's date axis, under a box from `left` to `right` whose base line is at
// `baseline`: the same marks, placed from the box.
AxisMarks xaxisprn(
    double start, int chartDays, int left, int right, int baseline, const QStringList& monthNames);
// Where the ink of the chart's labels may lie: within the part of the surface that is shown and
// kept, clear of the edges around it.
QRect LabelFrame(const kit::Graphics& g, const ChartGeometry& geo);
// Draws labels with the surface's font, size and colour at their places, each moved inward only
// as far as its ink needs to lie within `frame` (a label wider than the frame stays where it is);
// the labels of one baseline keep it in common.
void DrawLabels(kit::Graphics& g, const std::vector<AxisText>& labels, const QRect& frame);
// Draws the marks with the surface's font, size and colour, the texts as DrawLabels does.
void DrawDateAxis(kit::Graphics& g, const AxisMarks& marks, const QRect& frame);

// What a composition did, for its callers and tests.
struct ChartRun {
    TimeScale scale;
    ChartPoints planned;
    ChartPoints achieved;
};

// Composes the whole chart into the surface from the canvas's series (whose dates it may move,
// see SameDayShift). The white background covers the window's size from the top-left corner. A
// printed chart carries `title` centred over its box.
ChartRun ComposeChart(kit::Graphics& g, CanvasModel& canvas, const ChartGeometry& geo,
    const QStringList& monthNames, int windowWidth, int windowHeight, const QString& title = QString());

} // namespace chart
