// Shifting the due and start dates of a task, or of every task below a node, by days, working days,
// weeks or months. Dates move in place, so every holder of a date object sees the new value.
#include "status/rules/StatusEngine.h"

#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace status {

using Why = ChangeSink::Why;

namespace {

constexpr int kWorkingDays = 0;
constexpr int kDays = 1;
constexpr int kWeeks = 2;
constexpr int kMonths = 3;

bool movesDue(int which)
{
    return which == 1 || which == 3;
}

bool movesStart(int which)
{
    return which == 2 || which == 3;
}

void addDays(kit::Date& date, std::int64_t days)
{
    // The day field carries over into months and years; the time of day stays.
    const std::int64_t day = std::clamp<std::int64_t>(date.Day() + days, INT32_MIN, INT32_MAX);
    date.SetDay(static_cast<int>(day));
}

// One level of the shift: its ring is visited in order, a sub-level completely before the node
// after its owner, and what the centre takes from its ring is carried along.
struct ShiftVisit {
    LevelPtr level;
    DragPicPtr owner;
    DragPicPtr centre;
    size_t next = 1;
    int lowest = kGreen;
    double latestDue = 0;
    double earliestStart = 0;
};

// A ring node, its dates already moved, counted into its level's centre.
void countInto(ShiftVisit& v, const DragPic& r, bool& warning)
{
    if (!r.Done) {
        v.lowest = std::min(v.lowest, r.statuscode);
        if (r.statuscode == kRed) warning = true;
    }
    if (r.dateD) {
        const double d = r.dateD->TotalSeconds();
        if (v.latestDue == 0 || d > v.latestDue) v.latestDue = d;
    }
    if (r.dateS) {
        const double d = r.dateS->TotalSeconds();
        if (v.earliestStart == 0 || d < v.earliestStart) v.earliestStart = d;
    }
}

// A task's own dates moved, and the task judged again.
void shiftTask(
    CanvasModel& model, const DragPicPtr& r, int n, int unit, int which, double now, ChangeSink& sink)
{
    if (r->dateD && !r->Done && movesDue(which)) adjustDate(r->dateD.get(), n, unit);
    if (r->dateS && !r->Done && movesStart(which)) adjustDate(r->dateS.get(), n, unit);
    applyEditRule(model, r, now, sink);
}

} // namespace

// The walk keeps its own stack of levels: a tree may be far deeper than the call stack.
void shiftLevel(CanvasModel& model, const LevelPtr& level, const DragPicPtr& owner, int n, int unit,
    int which, double now, ChangeSink& sink)
{
    if (!level || level->empty()) return;
    const DragPicPtr project = model.mSavedPics->empty() ? nullptr : model.mSavedPics->front();
    std::vector<ShiftVisit> stack;
    stack.push_back(ShiftVisit { level, owner, level->front() });
    while (!stack.empty()) {
        ShiftVisit& v = stack.back();
        if (v.next < v.level->size()) {
            const DragPicPtr r = (*v.level)[v.next];
            if (!r->BelongToCluster) {
                ++v.next;
                continue;
            }
            r->CentralNode = v.centre;
            if (r->hasSubLevel()) {
                // The owner is counted into this level once its sub-level is done.
                r->mPics->front()->ParentNode = r;
                const LevelPtr& sub = r->mPics;
                stack.push_back(ShiftVisit { sub, r, sub->front() });
                continue;
            }
            shiftTask(model, r, n, unit, which, now, sink);
            countInto(v, *r, model.WarningFlag);
            ++v.next;
            continue;
        }

        // The level is done: its centre takes the lowest code and the date range of its ring, and
        // its owner takes the centre's values.
        const ShiftVisit done = std::move(v);
        stack.pop_back();
        const DragPicPtr& centre = done.centre;
        centre->statuscode = done.lowest;
        centre->status = rollUpWord(done.lowest);
        if (done.latestDue != 0) setDateValue(centre->dateD, done.latestDue);
        if (done.earliestStart != 0) setDateValue(centre->dateS, done.earliestStart);
        if (centre != project && done.owner) {
            takeCentre(*done.owner, *centre);
            takeWordCode(model, *done.owner);
            sink.nodeChanged(done.owner, Why::Values);
        }
        if (stack.empty()) break;
        ShiftVisit& up = stack.back();
        countInto(up, *done.owner, model.WarningFlag);
        ++up.next;
    }
}

void adjustDate(kit::Date* date, int n, int unit)
{
    if (!date) return;
    const std::int64_t amount = n;
    switch (unit) {
    case kWorkingDays: {
        // One weekend at most is stepped over; the dialog widens longer amounts beforehand.
        const int w = date->DayOfWeek();
        if (amount >= 0 && w + amount % 7 > 6) addDays(*date, 2);
        if (amount < 0 && w - (-amount) % 7 < 2) addDays(*date, -2);
        addDays(*date, amount);
        break;
    }
    case kDays:
        addDays(*date, amount);
        break;
    case kWeeks:
        addDays(*date, 7 * amount);
        break;
    case kMonths: {
        // The day of the month stays and overflows: 31 January + 1 month is 3 March.
        const std::int64_t month = std::clamp<std::int64_t>(date->Month() + amount, INT32_MIN, INT32_MAX);
        date->SetMonth(static_cast<int>(month));
        break;
    }
    default:
        break;
    }
}

bool shiftDates(
    CanvasModel& model, const DragPicPtr& node, int n, int unit, int which, double now, ChangeSink& sink)
{
    if (!node || model.mPics->empty()) return false;
    const bool isProject = !model.mSavedPics->empty() && node == model.mSavedPics->front();
    const bool shownCentre = node == model.mPics->front();
    // A centre that heads no sub-level of the tree (the focus zone's root) has nothing to shift.
    if (shownCentre && !isProject && !node->parentNode()) return false;

    model.WarningFlag = false;
    if (shownCentre) {
        if (isProject) {
            shiftLevel(model, model.mSavedPics, nullptr, n, unit, which, now, sink);
        } else {
            const DragPicPtr twin = node->parentNode();
            shiftLevel(model, twin->mPics, twin, n, unit, which, now, sink);
        }
    } else if (!node->hasSubLevel()) {
        shiftTask(model, node, n, unit, which, now, sink);
    } else {
        shiftLevel(model, node->mPics, node, n, unit, which, now, sink);
    }
    sink.warningChanged(model.WarningFlag);
    return true;
}

} // namespace status
