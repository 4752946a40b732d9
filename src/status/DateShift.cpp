// Shifting the due and start dates of a task, or of every task below a node, by days, working days,
// weeks or months. Dates move in place, so every holder of a date object sees the new value.
#include "model/DragCanvas.h"
#include "status/DateRules.h"
#include "status/Selection.h"
#include "status/StatusWords.h"

#include <algorithm>
#include <cstdint>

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

} // namespace

void DragCanvas::AdjustDate(kit::Date* date, int n, int unit)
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

void DragCanvas::AdjustTreeDate(const LevelPtr& level, const DragPicPtr& node, int n, int unit, int which)
{
    (void)level;
    if (!node || mPics->empty()) return;
    const bool isProject = !mSavedPics->empty() && node == mSavedPics->front();
    const bool shownCentre = node == mPics->front();
    // A centre that heads no sub-level of the tree (the focus zone's root) has nothing to shift.
    if (shownCentre && !isProject && !node->parentNode()) return;

    WarningFlag = false;
    if (shownCentre) {
        if (isProject) {
            AdjustClusterDate(mSavedPics, nullptr, n, unit, which);
        } else {
            const DragPicPtr twin = node->parentNode();
            AdjustClusterDate(twin->mPics, twin, n, unit, which);
        }
    } else if (!node->hasSubLevel()) {
        if (node->dateD && !node->Done && movesDue(which)) AdjustDate(node->dateD.get(), n, unit);
        if (node->dateS && !node->Done && movesStart(which)) AdjustDate(node->dateS.get(), n, unit);
        XnodeUpdate(node);
    } else {
        AdjustClusterDate(node->mPics, node, n, unit, which);
    }
    ShowStatusFace();
    RefreshInfo();
}

void DragCanvas::AdjustClusterDate(const LevelPtr& level, const DragPicPtr& owner, int n, int unit, int which)
{
    if (!level || level->empty()) return;
    const DragPicPtr centre = level->front();
    int lowest = status::kGreen;
    double latestDue = 0;
    double earliestStart = 0;
    for (size_t i = 1; i < level->size(); ++i) {
        const DragPicPtr r = (*level)[i];
        if (!r->BelongToCluster) continue;
        r->CentralNode = centre;
        if (!r->hasSubLevel()) {
            if (r->dateD && !r->Done && movesDue(which)) AdjustDate(r->dateD.get(), n, unit);
            if (r->dateS && !r->Done && movesStart(which)) AdjustDate(r->dateS.get(), n, unit);
            XnodeUpdate(r);
        } else {
            r->mPics->front()->ParentNode = r;
            AdjustClusterDate(r->mPics, r, n, unit, which);
        }
        if (!r->Done) {
            lowest = std::min(lowest, r->statuscode);
            if (r->statuscode == status::kRed) WarningFlag = true;
        }
        if (r->dateD) {
            const double v = r->dateD->TotalSeconds();
            if (latestDue == 0 || v > latestDue) latestDue = v;
        }
        if (r->dateS) {
            const double v = r->dateS->TotalSeconds();
            if (earliestStart == 0 || v < earliestStart) earliestStart = v;
        }
    }
    centre->statuscode = lowest;
    centre->status = status::rollUpWord(lowest);
    if (latestDue != 0) status::setDateValue(centre->dateD, latestDue);
    if (earliestStart != 0) status::setDateValue(centre->dateS, earliestStart);

    const bool isProject = !mSavedPics->empty() && centre == mSavedPics->front();
    if (isProject || !owner) return;
    status::takeCentre(*owner, *centre);
    status::SelectedFor sel(*this, owner);
    TextPicRefresh();
}
