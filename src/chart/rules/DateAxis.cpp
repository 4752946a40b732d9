// The date axis under the chart's base line. It is laid out on the window chart's grid (from x 25
// over 640 pixels) whatever chart calls it; only the single-date case reads the caller's right end.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "util/rules/Module1.h"

namespace chart {

namespace {

constexpr int kLeft = 25;
constexpr int kWidth = 640;
constexpr int kRight = kLeft + kWidth;
constexpr int kAxisY = 400;
constexpr int kDayBaseline = 415;
constexpr int kSpanY = 420;
constexpr int kLabelBaseline = 430;

struct Mark {
    QString text;
    int x;
    int day = 0; // day of the month, for the day list
};

QString MonthLabel(const kit::Date& d, const QStringList& monthNames)
{
    const QString name = monthNames.value(d.Month() - 1);
    return name + QLatin1Char('/') + QStringLiteral("%1").arg(d.Year() % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

AxisMarks DateAxisMarks(double start, int chartDays, int right, const QStringList& monthNames)
{
    AxisMarks out;
    auto text = [&](const QString& t, double x, int y) { out.texts.push_back({ t, PixelOf(x, 0), y }); };
    auto line = [&](int x1, int y1, int x2, int y2) { out.lines.push_back({ x1, y1, x2, y2 }); };
    kit::Date day(start);

    if (chartDays <= 0) {
        const QString abbreviated = kit::timeLocale().toString(day.toQDate(), QStringLiteral("MMM d, yyyy"));
        text(abbreviated, right / 2.0 - 40, kDayBaseline);
        return out;
    }
    if (chartDays < 10) {
        std::vector<Mark> days;
        double x = 50;
        const double step = 615.0 / chartDays;
        for (int i = 0; i <= chartDays; ++i) {
            days.push_back({ Module1::GetDateShort(day), PixelOf(x, 0) });
            day.SetTotalSeconds(day.TotalSeconds() + 86400);
            x += step;
        }
        if (chartDays == 1) {
            text(days[0].text, 155, kDayBaseline);
            text(days[1].text, 490, kDayBaseline);
        } else {
            for (std::size_t i = 0; i < days.size(); ++i)
                text(days[i].text, days[i].x - (i + 1 == days.size() ? 40 : 25), kDayBaseline);
        }
        return out;
    }

    std::vector<Mark> days, months, years;
    const double step = static_cast<double>(kWidth) / chartDays;
    double x = kLeft;
    months.push_back({ MonthLabel(day, monthNames), kLeft });
    years.push_back({ QString::number(day.Year()), kLeft });
    int month = day.Month();
    int year = day.Year();
    for (int i = 0; i <= chartDays; ++i) {
        // Halfway goes up, as on the printed axis.
        days.push_back({ QString::number(day.Day()), RoundHalfUp(x, 0), day.Day() });
        if (day.Month() != month) {
            months.push_back({ MonthLabel(day, monthNames), PixelOf(x, 0) });
            month = day.Month();
        }
        if (day.Year() != year) {
            years.push_back({ QString::number(day.Year()), PixelOf(x, 0) });
            year = day.Year();
        }
        day.SetTotalSeconds(day.TotalSeconds() + 86400);
        x += step;
    }

    for (const Mark& d : days) {
        if (chartDays < 45) {
            text(d.text, d.x - (d.day < 10 ? 3 : 6), kDayBaseline);
        } else if (chartDays < 190 && (d.day == 1 || d.day == 15)) {
            text(d.text, d.x - 3, kDayBaseline);
        }
        const bool tick = chartDays < 190 || (chartDays < 367 && (d.day == 1 || d.day == 15))
            || (chartDays < 7320 && d.day == 1);
        if (tick) line(d.x, kAxisY + 5, d.x, kAxisY);
    }

    for (std::size_t k = 0; k < months.size(); ++k) {
        const int s = months[k].x;
        const bool lastOne = k + 1 == months.size();
        const int next = lastOne ? kRight : months[k + 1].x;
        if (chartDays < 367) {
            line(s, kSpanY, lastOne ? kRight - 5 : next - 5, kSpanY);
            if (lastOne) {
                if (s < 630) text(months[k].text, (s + kRight) / 2.0 - 17, kLabelBaseline);
                else if (s < 635) text(months[k].text, 630, kLabelBaseline);
                else text(months[k].text.left(3), s, kLabelBaseline);
            } else if (k == 0 && next - s < 30) {
                if (next - s > 5) text(months[k].text, (s + next) / 2.0 - 30, kLabelBaseline);
            } else {
                text(months[k].text, (s + next) / 2.0 - 17, kLabelBaseline);
            }
        } else if (chartDays < 1830) {
            if (!lastOne) text(months[k].text.left(1), (s + next) / 2.0 - 2, kDayBaseline);
            else if (s < 630) text(months[k].text.left(1), (s + kRight) / 2.0 - 2, kDayBaseline);
        }
    }

    if (chartDays >= 367) {
        for (std::size_t k = 0; k < years.size(); ++k) {
            const int s = years[k].x;
            const bool lastOne = k + 1 == years.size();
            const int next = lastOne ? kRight : years[k + 1].x;
            if (chartDays < 7320) {
                line(s, kSpanY, lastOne ? kRight - 5 : next - 5, kSpanY);
            } else if (k % 5 != 0) {
                continue;
            }
            text(years[k].text, (s + next) / 2.0 - 17, kLabelBaseline);
        }
    }
    return out;
}

void DrawDateAxis(kit::Graphics& g, const AxisMarks& marks)
{
    for (const AxisText& t : marks.texts) g.DrawString(t.text, t.x, t.y);
    for (const AxisLine& l : marks.lines) g.DrawLine(l.x1, l.y1, l.x2, l.y2);
}

} // namespace chart
