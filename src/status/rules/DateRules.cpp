/*
 * Turns a node's dates, percent and done flag into a status word, and sums up a level's ring into
 * its centre. Both word rules work on whole day numbers, but they differ in detail. leafDateWord
 * rounds the start and due dates up to days and may return nothing. editDateWord always returns a
 * word and counts both end days in its span. summariseLevel reads child fields that earlier rules
 * set, and it extends `found` across calls. Through setDateValue it writes into date objects that
 * other nodes may share.
 */
#include "status/rules/DateRules.h"

#include "status/rules/StatusWords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace status {

namespace {

double floorDay(double seconds)
{
    return std::floor(seconds / kSecondsPerDay);
}

double ceilDay(double seconds)
{
    return std::ceil(seconds / kSecondsPerDay);
}

// A share in percent cut toward zero; the divisor is never zero here.
std::int64_t share(double elapsedDays, double spanDays)
{
    return static_cast<std::int64_t>(std::trunc(elapsedDays * 100.0 / spanDays));
}

} // namespace

std::optional<QString> leafDateWord(const DragPic& node, double nowSeconds)
{
    if (node.Done) return std::nullopt;
    // Midnight of the current day, in seconds. For example, nowSeconds 200000 gives day 2, so
    // today is 172800 and T is 2.
    const double today = floorDay(nowSeconds) * kSecondsPerDay;
    const double T = today / kSecondsPerDay;
    // A due date before today gives red, and a due date during today gives yellow.
    if (node.dateD && node.dateD->TotalSeconds() < today) return kWordRed;
    if (node.dateD && node.dateD->TotalSeconds() < today + kSecondsPerDay) return kWordYellow;
    if (node.dateS) {
        if (!node.dateD) {
            if (node.dateS->TotalSeconds() < today + kSecondsPerDay)
                return node.PDone < 1 ? kWordYellow : kWordBlue;
            return std::nullopt;
        }
        // Dates are rounded up to day numbers, so a time exactly at midnight stays on its own day
        // and any later time moves to the next day.
        const double S = ceilDay(node.dateS->TotalSeconds());
        const double D = ceilDay(node.dateD->TotalSeconds());
        if (D == S) return std::nullopt;
        // For example, with S 10, D 20 and T 15, the share is 50. A PDone of 60 then gives blue,
        // and a PDone of 50 gives yellow.
        const std::int64_t s = share(T - S, D - S);
        if (s < 0) return std::nullopt;
        return s < node.PDone ? kWordBlue : kWordYellow;
    }
    // Only reached with no start date, where there is either no due date or a due date after
    // today.
    return kWordGrey;
}

QString editDateWord(const DragPic& node, double nowSeconds)
{
    const double today = floorDay(nowSeconds) * kSecondsPerDay;
    if (node.dateD && node.dateD->TotalSeconds() < today) return kWordRed;
    // The due date falls on today's day number.
    if (node.dateD && floorDay(node.dateD->TotalSeconds()) == floorDay(nowSeconds)) return kWordYellow;
    if (node.dateS && !node.dateD) {
        if (nowSeconds >= node.dateS->TotalSeconds()) return node.PDone > 0 ? kWordBlue : kWordYellow;
        return kWordGrey;
    }
    if (node.dateS) {
        const double startDay = floorDay(node.dateS->TotalSeconds());
        // The span counts both end days. For example, start day 10 and due day 19 give a span of
        // 10.
        const double span = floorDay(node.dateD->TotalSeconds()) - startDay + 1;
        // A due day just before the start day counts no day at all: nothing has begun.
        if (span == 0) return kWordGrey;
        // Rounding now up counts today as elapsed. For example, during day 14 with a span of 10, e
        // is (15 - 10) * 100 / 10 = 50. A PDone of 50 then gives blue, and 49 gives yellow.
        const std::int64_t e = share(ceilDay(nowSeconds) - startDay, span);
        if (e <= 0) return kWordGrey;
        return e <= node.PDone ? kWordBlue : kWordYellow;
    }
    return kWordGrey;
}

void setDateValue(NodeDate& field, double seconds)
{
    field.setSeconds(seconds);
}

void takeCentre(DragPic& owner, const DragPic& centre)
{
    takeTaskValues(owner, centre);
}

void summariseLevel(const CanvasLevel& level, FoundDates& found, bool openWithoutDueClearsDue)
{
    if (level.empty()) return;
    DragPic& centre = *level.front();
    std::int64_t green = 0;
    std::int64_t counted = 0;
    std::int64_t sum = 0;
    int worst = kGreen;
    bool openWithoutDue = false;
    // Index 0 is the centre itself, so the loop starts at 1.
    for (size_t k = 1; k < level.size(); ++k) {
        const DragPic& child = *level[k];
        if (!child.BelongToCluster || child.isLink) continue;
        ++counted;
        if (child.statuscode == kGreen)
            ++green;
        else
            sum += child.PDone;
        worst = std::min(worst, child.statuscode);
        if (child.dateD) {
            const double v = child.dateD->TotalSeconds();
            // A value of 0 stands for "none found". Values left by earlier calls take part, so the
            // result is the latest due date over every level summarised with this `found`.
            if (found.due == 0 || v > found.due) found.due = v;
        } else if (!child.Done) {
            openWithoutDue = true;
        }
        if (child.dateS) {
            const double v = child.dateS->TotalSeconds();
            if (found.start == 0 || v < found.start) found.start = v;
        }
        if (child.dateF) {
            const double v = child.dateF->TotalSeconds();
            if (found.finish == 0 || v > found.finish) found.finish = v;
        }
    }

    // A level with no counted children is rolled up as grey.
    if (counted == 0) worst = kGrey;
    centre.statuscode = worst;
    centre.status = rollUpWord(worst);

    if (found.due != 0 && !(openWithoutDueClearsDue && openWithoutDue))
        setDateValue(centre.dateD, found.due);
    else
        centre.dateD = nullptr;
    if (found.start != 0)
        setDateValue(centre.dateS, found.start);
    else
        centre.dateS = nullptr;

    // For example, four counted children with one green and percents 20, 30 and 0 give (100 + 50)
    // / 4 = 37.
    if (green > 0 || sum > 0) {
        // A green child counts as done whatever its own percent.
        centre.PDone = static_cast<int>((100 * green + sum) / counted);
        // Some progress on a level that has not started: shown as on its way, judged as grey.
        if (worst == kGrey) centre.status = kWordBlue;
    } else {
        centre.PDone = 0;
    }

    // A finish date marks the centre done only when every counted child is green.
    if (found.finish != 0 && worst == kGreen) {
        setDateValue(centre.dateF, found.finish);
        centre.Done = true;
        centre.PDone = 100;
    } else {
        centre.dateF = nullptr;
    }
    // Clears a done flag that an earlier summary left on a centre whose percent is now below 100.
    if (centre.PDone < 100) centre.Done = false;
}

} // namespace status
