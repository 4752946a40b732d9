/*
 * Works out the month window that the Gantt header and bars share, the timeline's pixel extent,
 * which header zone a click lands in, and each row's bar. A bar's bar covers where the task starts
 * and ends within the month, which picture it takes, and how much of it shows as done. Bars and
 * header use one Timeline from ganttTimeline, so a bar's day width matches the header's.
 */
#include "tasklists/GanttTimeline.h"

#include "tasklists/ListPainters.h"

namespace tasklists {

namespace {

// Moves a date to the last day of its month: day 1, next month, day 0.
void toMonthEnd(kit::Date& d)
{
    d.SetDay(1);
    d.SetMonth(d.Month() + 1);
    d.SetDay(0);
}

} // namespace

void setMonthWindow(GCdata& window, double now)
{
    if (!window.d1) window.d1 = kit::Date::make(now);
    if (!window.d2) window.d2 = kit::Date::make(now);
    // Both dates are set to now before trimming: from the 14th of a 31-day month the window runs
    // from the 1st to the 31st.
    window.d1->SetTotalSeconds(now);
    window.d2->SetTotalSeconds(now);
    window.d1->SetDay(1);
    toMonthEnd(*window.d2);
    window.nmonth = 1;
}

void stepMonth(GCdata& window, int direction)
{
    kit::Date& d1 = *window.d1;
    kit::Date& d2 = *window.d2;
    d1.SetMonth(d1.Month() + direction);
    // Day 1 first, so a 29th to 31st does not spill into a later month.
    d2.SetDay(1);
    if (direction > 0) d2.SetMonth(d2.Month() + 2);
    d2.SetDay(0);
}

QString monthTitle(const GCdata& window, const QStringList& strmonth)
{
    const int month = window.d1->Month();
    // The month is used as an index into strmonth; one outside it gives an empty name, and the
    // year shows as its last two digits.
    const QString name = month >= 0 && month < strmonth.size() ? strmonth.at(month) : QString();
    return name + QLatin1Char('/') + QString::number(window.d1->Year()).right(2);
}

Timeline ganttTimeline(int width, const std::vector<int>& headingx, const GCdata& window)
{
    Timeline t;
    t.left = headingx.at(1);
    t.right = width - headingx.at(2) - 7;
    t.days = window.d2 ? window.d2->Day() : 30;
    // The day width is truncated: from 90 to 500 pixels over 31 days gives 410 / 31 = 13.
    t.dayWidth = t.days > 0 ? static_cast<int>(static_cast<double>(t.right - t.left) / t.days) : 0;
    return t;
}

HeaderZone headerZone(const Timeline& t, int width, int x)
{
    // Forward is tested before Back and the menu, so where zones overlap the forward arrow wins.
    if (x > t.right - 17 && x < t.right + 2) return HeaderZone::Forward;
    if (x > t.left - 2 && x < t.left + 16) return HeaderZone::Back;
    if (x > width - 30 && x < width - 10) return HeaderZone::Menu;
    return HeaderZone::None;
}

int doneWidth(int width, int percent)
{
    const int full = static_cast<int>(width * (percent / 100.0));
    // Near full, a sliver under 5 pixels is left open. At width 200 and 98 percent the rest is 4,
    // so 195 is drawn instead of 196. At 90 percent the rest is 20 and 180 is drawn.
    if (percent >= 86 && percent <= 99) {
        const int rest = static_cast<int>(width * ((100 - percent) / 100.0));
        return rest <= 4 ? width - 5 : full;
    }
    return full;
}

std::optional<GanttBar> ganttBar(const DragPic& n, const GCdata& window, int dayWidth, double now)
{
    if (!n.dateS && !n.dateD) return std::nullopt;
    const kit::Date& d1 = *window.d1;
    const kit::Date& d2 = *window.d2;
    // A node without a start date begins its bar on its due date.
    const kit::Date start(n.dateS ? n.dateS->TotalSeconds() : n.dateD->TotalSeconds());
    kit::Date end(start.TotalSeconds());
    if (n.dateF) {
        end.SetTotalSeconds(n.dateF->TotalSeconds());
    } else if (n.dateD) {
        end.SetTotalSeconds(n.dateD->TotalSeconds());
    } else {
        // Started and still open: it runs up to today.
        const kit::Date today(now);
        if (today.DayNumber() >= start.DayNumber()) end.SetTotalSeconds(now);
    }
    // An end before the start takes the start's day, within the end's own month.
    if (end.TotalSeconds() < start.TotalSeconds()) end.SetDay(start.Day());
    if (start.DayNumber() > d2.DayNumber() || end.DayNumber() < d1.DayNumber()) return std::nullopt;
    int first = start.Day();
    // A bar starting before the window's month is clipped to day 1; one ending after it is clipped
    // to the window's last day.
    if (start.Month() < d1.Month() || start.Year() < d1.Year()) first = 1;
    int last = end.Day();
    if (d2.Month() < end.Month() || d2.Year() < end.Year()) last = d2.Day();
    GanttBar bar;
    // Seven pixels of margin come before day 1. Day 3 to day 5 at 13 pixels a day gives x1 = 33
    // and width 65 + 7 - 33 = 39.
    bar.x1 = (first - 1) * dayWidth + 7;
    bar.width = last * dayWidth + 7 - bar.x1;
    // An end that rolled over to the left of its start leaves nothing to draw.
    if (bar.width <= 0) return std::nullopt;
    if (n.hasSubLevel()) {
        // A node with a sub-level shows a fixed picture and no done part; a leaf shows its status
        // colour, filled by its percent.
        bar.picture = "rcdb";
    } else {
        bar.picture = statusPictureName(n.statuscode);
        bar.done = std::max(0, doneWidth(bar.width, n.PDone));
    }
    return bar;
}

} // namespace tasklists
