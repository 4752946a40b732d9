#pragma once
// The Gantt view's month window and the timeline geometry that its header and its bars share, as
// plain values and functions: the day width, where each day stands, the header's click zones, and
// the bar of a task inside the month shown.
#include "kit/rules/Date.h"
#include "model/rules/DragPic.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The month shown: its first and last day (only their day, month and year count; the last day's day
// of the month is the number of days shown).
struct GCdata {
    kit::DatePtr d1;
    kit::DatePtr d2;
    int nmonth = 1;
};

namespace tasklists {

// Sets the window to the month of the moment `now` (in seconds); the same date objects are kept.
void setMonthWindow(GCdata& window, double now);
// Moves the window one month forward (+1) or back (-1).
void stepMonth(GCdata& window, int direction);
// "Mar/08": the month's abbreviation and the year's last two digits.
QString monthTitle(const GCdata& window, const QStringList& strmonth);

// The timeline across the header: from `left` to `right`, `dayWidth` pixels a day for `days` days.
struct Timeline {
    int left = 0;
    int right = 0;
    int dayWidth = 0;
    int days = 0;
    // Where day i's number stands; its boxes start 2 pixels further left.
    int dayX(int day) const { return left + 5 + (day - 1) * dayWidth; }
};
// The timeline of a header `width` wide, with the header's positions (entry 1 the timeline's left
// end, entry 2 the date title's distance from the right edge).
Timeline ganttTimeline(int width, const std::vector<int>& headingx, const GCdata& window);

enum class HeaderZone { None, Back, Forward, Menu };
// What a press at x on a header `width` wide reaches.
HeaderZone headerZone(const Timeline& timeline, int width, int x);

// A task's bar in the Gantt cell: from x1, `width` wide, in the named picture, with the done part
// (from the left, in green) `done` wide.
struct GanttBar {
    int x1 = 0;
    int width = 0;
    const char* picture = "";
    int done = 0;
};
// The bar of a node in the month shown, none when nothing of it falls inside. `now` is the moment
// of painting: a task with a start date only runs up to today.
std::optional<GanttBar> ganttBar(const DragPic& node, const GCdata& window, int dayWidth, double now);
// The green part of a bar `width` wide at `percent`; nearly done keeps 5 pixels of its own colour.
int doneWidth(int width, int percent);

} // namespace tasklists
