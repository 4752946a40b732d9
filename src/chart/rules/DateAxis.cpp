// The date axis under the chart's base line. The window's charts lay it out on the window chart's
// grid (from x 25 over 640 pixels) whatever chart calls it, only the single-date case reading the
// caller's right end; the printed chart lays it out under its own box.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "util/rules/Module1.h"

namespace chart {

namespace {

// Where an axis lies: from its left end over to its right end under a base line, with its marks
// in rows below that line. The window's chart and the printed page differ only in these.
struct AxisFrame {
    int left;
    int right;
    int baseline;
    double dayOneRightX; // the second date of a one-day span
    double singleX; // the one date of a span of no days
};

struct Mark {
    QString text;
    int x;
    int day = 0; // day of the month, for the day list
};

bool LeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

QString MonthLabel(int year, int month, const QStringList& monthNames)
{
    const QString name = monthNames.value(month - 1);
    return name + QLatin1Char('/') + QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

AxisMarks Marks(double start, int chartDays, const AxisFrame& f, const QStringList& monthNames)
{
    AxisMarks out;
    auto text = [&](const QString& t, double x, int y) { out.texts.push_back({ t, PixelOf(x, 0), y }); };
    auto line = [&](int x1, int y1, int x2, int y2) { out.lines.push_back({ x1, y1, x2, y2 }); };
    kit::Date day(start);
    const int dayBaseline = f.baseline + 15;
    const int spanY = f.baseline + 20;
    const int labelBaseline = f.baseline + 30;

    if (chartDays <= 0) {
        const QString abbreviated = kit::timeLocale().toString(day.toQDate(), QStringLiteral("MMM d, yyyy"));
        text(abbreviated, f.singleX, dayBaseline);
        return out;
    }
    if (chartDays < 10) {
        std::vector<Mark> days;
        double x = 2.0 * f.left;
        const double step = (f.right - 2.0 * f.left) / chartDays;
        for (int i = 0; i <= chartDays; ++i) {
            days.push_back({ Module1::GetDateShort(day), PixelOf(x, 0) });
            day.SetTotalSeconds(day.TotalSeconds() + 86400);
            x += step;
        }
        if (chartDays == 1) {
            text(days[0].text, f.left + 130, dayBaseline);
            text(days[1].text, f.dayOneRightX, dayBaseline);
        } else {
            for (std::size_t i = 0; i < days.size(); ++i)
                text(days[i].text, days[i].x - (i + 1 == days.size() ? 40 : f.left), dayBaseline);
        }
        return out;
    }

    // The walk steps a calendar of its own: a span of thousands of years is millions of days, and
    // only the marks that are drawn need a text.
    std::vector<Mark> days, months, years;
    const double step = static_cast<double>(f.right - f.left) / chartDays;
    double x = f.left;
    int dayOfMonth = day.Day();
    int month = day.Month();
    int year = day.Year();
    const bool monthMarks = chartDays < 1830;
    const bool yearMarks = chartDays >= 367;
    if (monthMarks) months.push_back({ MonthLabel(year, month, monthNames), f.left });
    if (yearMarks) years.push_back({ QString::number(year), f.left });
    bool newMonth = false;
    bool newYear = false;
    for (int i = 0; i <= chartDays; ++i) {
        // Ticks and numbers stand on every day of a short span, on the 1st and 15th or the 1st alone
        // of longer ones, and on no day from twenty years.
        const bool marked = chartDays < 190 || (chartDays < 7320 && (dayOfMonth == 1 || dayOfMonth == 15));
        // Halfway goes up, as on the printed axis.
        if (marked) {
            days.push_back(
                { chartDays < 190 ? QString::number(dayOfMonth) : QString(), RoundHalfUp(x, 0), dayOfMonth });
        }
        if (newMonth && monthMarks) months.push_back({ MonthLabel(year, month, monthNames), PixelOf(x, 0) });
        if (newYear && yearMarks) years.push_back({ QString::number(year), PixelOf(x, 0) });
        newMonth = newYear = false;
        if (++dayOfMonth > DaysInMonth(year, month)) {
            dayOfMonth = 1;
            newMonth = true;
            if (++month > 12) {
                month = 1;
                ++year;
                newYear = true;
            }
        }
        x += step;
    }

    for (const Mark& d : days) {
        if (chartDays < 45) {
            text(d.text, d.x - (d.day < 10 ? 3 : 6), dayBaseline);
        } else if (chartDays < 190 && (d.day == 1 || d.day == 15)) {
            text(d.text, d.x - 3, dayBaseline);
        }
        const bool tick = chartDays < 190 || (chartDays < 367 && (d.day == 1 || d.day == 15))
            || (chartDays < 7320 && d.day == 1);
        if (tick) line(d.x, f.baseline + 5, d.x, f.baseline);
    }

    // A last month starting this far right has no room left for its label's middle (a page x,
    // whatever the axis's right end).
    constexpr int kNarrowLastMonth = 630;
    for (std::size_t k = 0; k < months.size(); ++k) {
        const int s = months[k].x;
        const bool lastOne = k + 1 == months.size();
        const int next = lastOne ? f.right : months[k + 1].x;
        if (chartDays < 367) {
            line(s, spanY, next - 5, spanY);
            if (lastOne) {
                if (s < kNarrowLastMonth) {
                    if (f.right - s > 30) text(months[k].text, (s + f.right) / 2.0 - 17, labelBaseline);
                } else if (f.right - s > 30) {
                    text(months[k].text, f.right - 35, labelBaseline);
                } else {
                    text(months[k].text.left(3), s, labelBaseline);
                }
            } else if (k == 0 && next - s < 30) {
                if (next - s > 5) text(months[k].text, (s + next) / 2.0 - 30, labelBaseline);
            } else {
                text(months[k].text, (s + next) / 2.0 - 17, labelBaseline);
            }
        } else if (chartDays < 1830) {
            if (!lastOne || s < kNarrowLastMonth) text(months[k].text.left(1), (s + next) / 2.0 - 2, dayBaseline);
        }
    }

    if (chartDays >= 367) {
        for (std::size_t k = 0; k < years.size(); ++k) {
            const int s = years[k].x;
            const bool lastOne = k + 1 == years.size();
            const int next = lastOne ? f.right : years[k + 1].x;
            if (chartDays < 7320) {
                line(s, spanY, next - 5, spanY);
            } else if (k % 5 != 0) {
                continue;
            }
            text(years[k].text, (s + next) / 2.0 - 17, labelBaseline);
        }
    }
    return out;
}

} // namespace

AxisMarks DateAxisMarks(double start, int chartDays, int right, const QStringList& monthNames)
{
    // The window's grid, from x 25 over 640 pixels under the base line at y 400.
    return Marks(start, chartDays, AxisFrame { 25, 665, 400, 490, right / 2.0 - 40 }, monthNames);
}

AxisMarks xaxisprn(double start, int chartDays, int left, int right, int baseline, const QStringList& monthNames)
{
    return Marks(start, chartDays, AxisFrame { left, right, baseline, right - 135.0, right / 2.0 + left / 2.0 - 40 },
        monthNames);
}

void DrawDateAxis(kit::Graphics& g, const AxisMarks& marks, const QRect& frame)
{
    DrawLabels(g, marks.texts, frame);
    for (const AxisLine& l : marks.lines)
        g.DrawLine(l.x1, l.y1, l.x2, l.y2);
}

} // namespace chart
