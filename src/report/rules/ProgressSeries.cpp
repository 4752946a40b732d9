/*
 * Builds the progress chart's two cumulative series from the top level and loads them into the
 * canvas's chart vectors. BuildProgressSeries turns the counted tasks into dated entries, and
 * cumulate sorts each list by day and turns the running sum of shares into whole percents.
 * FillProgress calls it with the current time and rebuilds the planned vectors (vdue, vestimated,
 * vlabel) and the achieved ones (vdate, vprogress, vlabel2) from the points.
 */
#include "report/rules/ProgressSeries.h"

#include "model/rules/CanvasModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace report {

namespace {

struct Entry {
    double day = 0;
    QString caption;
    int pdone = 0;
};

// Orders the entries by day (same-day entries keep their order), drops a start point that lies
// after the first entry, and adds up the entries' shares.
std::vector<SeriesPoint> cumulate(const std::optional<double>& startDay, std::vector<Entry> entries,
    const std::function<double(double sum, const Entry&)>& add)
{
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
    std::vector<SeriesPoint> points;
    points.reserve(entries.size() + 1);
    // A zero point with a blank caption opens the series only when no entry falls before the start
    // day; with no entries at all it is the only point.
    if (startDay && (entries.empty() || !(entries.front().day < *startDay)))
        points.push_back(SeriesPoint { *startDay, 0, QStringLiteral(" ") });
    double sum = 0.0;
    for (const Entry& e : entries) {
        sum = add(sum, e);
        // Percents are truncated, not rounded: with three tasks the planned points read 33 and
        // then 66.
        points.push_back(SeriesPoint { e.day, static_cast<int>(std::trunc(sum)), e.caption });
    }
    return points;
}

} // namespace

double DayOf(double totalSeconds)
{
    // Floors toward minus infinity, so 90000 s gives 86400 and a time before 1904 gives the
    // midnight before it.
    return std::floor(totalSeconds / 86400.0) * 86400.0;
}

ProgressSeries BuildProgressSeries(const CanvasLevel& top, double now)
{
    ProgressSeries result;
    if (top.empty() || !top.front()) return result;
    const DragPic& project = *top.front();
    std::optional<double> startDay;
    if (project.dateS) startDay = DayOf(project.dateS->TotalSeconds());

    std::vector<Entry> planned;
    std::vector<Entry> achieved;
    const double today = DayOf(now);
    for (size_t i = 1; i < top.size(); ++i) {
        const DragPic* node = top[i].get();
        // Element 0 is the project, so the loop starts at 1.
        if (!node || !node->BelongToCluster || node->isLink) continue;
        if (node->dateD) planned.push_back(Entry { DayOf(node->dateD->TotalSeconds()), node->Text, 0 });
        if (node->dateF)
            achieved.push_back(Entry { DayOf(node->dateF->TotalSeconds()), node->Text, node->PDone });
        else
            achieved.push_back(Entry { today, QStringLiteral(" "), node->PDone });
    }
    // Every counted task gives one achieved entry, so their number is the number of counted tasks.
    const auto counted = achieved.size();
    // With no counted task the step is 0, which avoids dividing by zero.
    const double step = counted > 0 ? 100.0 / static_cast<double>(counted) : 0.0;

    result.planned
        = cumulate(startDay, std::move(planned), [step](double sum, const Entry&) { return sum + step; });
    result.achieved = cumulate(startDay, std::move(achieved),
        [step](double sum, const Entry& e) { return sum + (step * e.pdone) / 100.0; });
    return result;
}

} // namespace report

void CanvasModel::FillReport()
{
    vdate.clear();
    vprogress.clear();
}

void CanvasModel::FillProgress()
{
    const report::ProgressSeries series
        = report::BuildProgressSeries(*mSavedPics, kit::Date().TotalSeconds());
    // Each point gets a date object of its own: the chart shifts point dates in place.
    vdue.clear();
    vestimated.clear();
    vlabel.clear();
    for (const report::SeriesPoint& p : series.planned) {
        vdue.push_back(kit::Date::make(p.day));
        vestimated.push_back(p.percent);
        vlabel.append(p.caption);
    }
    vdate.clear();
    vprogress.clear();
    vlabel2.clear();
    for (const report::SeriesPoint& p : series.achieved) {
        vdate.push_back(kit::Date::make(p.day));
        vprogress.push_back(p.percent);
        vlabel2.append(p.caption);
    }
}
