#pragma once
// The progress chart's two cumulative series over the top level's ring tasks (links and loose
// nodes left out): planned, by due date, and achieved, by finish date (today for an unfinished
// task). Each counted task weighs 100 / (number of counted tasks) percent.
#include "model/rules/DragPic.h"

#include <QString>
#include <vector>

namespace report {

struct SeriesPoint {
    double day = 0; // seconds since 1904 of the midnight that begins the day
    int percent = 0;
    QString caption;
};

struct ProgressSeries {
    std::vector<SeriesPoint> planned;
    std::vector<SeriesPoint> achieved;
};

// The midnight that begins the day of a time in seconds since 1904.
double DayOf(double totalSeconds);

// Both series of a top level (element 0 the project node), with today at `now` seconds.
ProgressSeries BuildProgressSeries(const CanvasLevel& top, double now);

} // namespace report
