// The whole chart composed into one surface: frame, percent axis, date axis, then the planned
// line under the achieved one, each with its captions.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "model/rules/CanvasModel.h"

namespace chart {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(192, 192, 192);

// Places a series on the scale: a series that did not share the scale spreads over its own span.
ChartPoints PlaceSeries(std::vector<kit::DatePtr>& dates, const std::vector<int>& percents,
    const QStringList& captions, const ChartGeometry& geo, TimeScale& scale, CaptionJoin join)
{
    // SameDayShift moves the canvas's own dates. Unless the scale came from both series, the
    // series's shifted span replaces scale.span, which the caller's run.scale keeps, and the
    // origin is the series's first date.
    const double span = SameDayShift(dates, scale.days);
    if (!scale.fromBothSeries) scale.span = span;
    const double origin = scale.fromBothSeries ? scale.start : dates.front()->TotalSeconds();
    return BuildChartPoints(dates, percents, captions, geo, origin, scale.span, join);
}

} // namespace

// Draws in painting order, each step over the last: white rounded fill, black axes and ticks,
// percent labels, grey grid, the date axis, the dotted planned line, then the solid achieved line
// on top. The returned run holds the scale and both series' points.
ChartRun ComposeChart(kit::Graphics& g, CanvasModel& canvas, const ChartGeometry& geo,
    const QStringList& monthNames, int windowWidth, int windowHeight, const QString& title)
{
    ChartRun run;
    if (!geo.font.isEmpty()) g.TextFont = geo.font;

    g.ForeColor = kWhite;
    g.FillRoundRect(0, 0, windowWidth, windowHeight, 16, 16);
    // Read back after the fill and restored as ForeColor at the end.
    const QColor background = g.ForeColor;

    const int left = geo.plotLeft;
    const int bottom = geo.plotTop + geo.plotHeight;
    const int gridY[] = { PercentY(geo, 20), PercentY(geo, 40), PercentY(geo, 60), PercentY(geo, 80),
        PercentY(geo, 100) };
    g.ForeColor = kBlack;
    g.DrawLine(left, bottom, geo.axisRight, bottom);
    g.DrawLine(left, geo.plotTop, left, bottom);
    for (int y : gridY) g.DrawLine(left - 5, y, left, y);

    g.TextSize = 10;
    const QRect frame = LabelFrame(g, geo);
    if (geo.printed) {
        // On paper the labels stand just above their grid lines, and the title over the box.
        const int step = static_cast<int>((bottom - geo.plotTop) / 5.0);
        const int labelY = geo.plotTop - 2;
        DrawLabels(g,
            { { QStringLiteral("100%"), left - 27, labelY },
                { QStringLiteral("80%"), left - 25, labelY + step },
                { QStringLiteral("60%"), left - 25, labelY + 2 * step },
                { QStringLiteral("40%"), left - 25, labelY + 3 * step },
                { QStringLiteral("20%"), left - 25, labelY + 4 * step },
                { QStringLiteral("0%"), left - 22, labelY + 5 * step } },
            frame);
        const double middle = left + (geo.axisRight - left) / 2.0;
        DrawLabels(
            g, { { title, PixelOf(middle - g.StringWidth(title) / 2, left), geo.plotTop - 10 } }, frame);
    } else {
        // The window layout uses fixed rows whatever the geometry's top and height.
        DrawLabels(g,
            { { QStringLiteral("100%"), left - 27, 13 }, { QStringLiteral("80%"), left - 25, 89 },
                { QStringLiteral("60%"), left - 25, 163 }, { QStringLiteral("40%"), left - 25, 243 },
                { QStringLiteral("20%"), left - 25, 320 }, { QStringLiteral("0%"), left - 22, 397 } },
            frame);
    }

    g.ForeColor = kGrey;
    // Grey grid lines start at the axis, so the black ticks left of it stay black.
    for (int y : gridY) g.DrawLine(left, y, geo.axisRight, y);

    run.scale = TimeScaleOf(canvas.vdue, canvas.vdate);
    // With no scale found, the axis starts at the seconds of a default kit::Date.
    const double axisStart = run.scale.found ? run.scale.start : kit::Date().TotalSeconds();
    g.ForeColor = kBlack;
    // Only the printed axis is placed by the geometry's left end and base line; the window's axis
    // uses its fixed grid and reads only dateAxisRight.
    DrawDateAxis(g,
        geo.printed ? xaxisprn(axisStart, run.scale.days, left, geo.dateAxisRight, bottom, monthNames)
                    : DateAxisMarks(axisStart, run.scale.days, geo.dateAxisRight, monthNames),
        frame);
    g.ForeColor = kGrey;

    if (!canvas.vdue.empty()) {
        run.planned = PlaceSeries(
            canvas.vdue, canvas.vestimated, canvas.vlabel, geo, run.scale, CaptionJoin::Always);
        DrawDotLine(g, run.planned.x, run.planned.y);
        // Grey captions would vanish on a chart without an achieved line to read them against.
        if (canvas.vdate.size() < 2) g.ForeColor = kBlack;
        DrawCaptions(g, geo, run.planned);
        g.ForeColor = kGrey;
    }

    if (!canvas.vdate.empty()) {
        run.achieved = PlaceSeries(canvas.vdate, canvas.vprogress, canvas.vlabel2, geo, run.scale,
            geo.joinBlankAchieved ? CaptionJoin::SkipBlank : CaptionJoin::Always);
        DrawNiceLine(g, run.achieved.x, run.achieved.y);
        g.ForeColor = kBlack;
        DrawCaptions(g, geo, run.achieved);
    }

    g.ForeColor = background;
    return run;
}

} // namespace chart
