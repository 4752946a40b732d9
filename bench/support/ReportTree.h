#pragma once
// What the benchmarks of the status report share: a large project tree of varied tasks, and the
// process's resident memory.
#include "kit/rules/Date.h"
#include "model/DragCanvas.h"
#include "StepCost.h"

#include <QFile>

#include <ctime>
#include <deque>
#include <vector>

namespace benchtree {

using benchsupport::resetPeak;
using benchsupport::statusKb;
using benchsupport::threadCpuMs;

// Resident memory of this process in kilobytes.
inline long residentKb()
{
    return statusKb("VmRSS:");
}

// The peak resident memory since resetPeak, in megabytes.
inline double peakMb()
{
    return static_cast<double>(statusKb("VmHWM:")) / 1024.0;
}

// A task with a mix of dates, progress, notes, loose nodes and links.
inline DragPicPtr task(int serial, const DragPicPtr& centre)
{
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task %1").arg(serial);
    n->statuscode = 1 + serial % 5;
    const double today = kit::Date().TotalSeconds();
    const double day = 86400;
    if (serial % 3 != 0) n->dateD = kit::Date::make(today + (serial % 41 - 10) * day);
    if (serial % 4 != 0) n->dateS = kit::Date::make(today - (serial % 23) * day);
    if (serial % 5 == 0) n->dateF = kit::Date::make(today - (serial % 7) * day);
    n->PDone = serial % 101;
    if (serial % 7 == 0)
        n->Notes = QStringLiteral("Call the supplier about the order.\rThen check the delivery date.");
    n->BelongToCluster = serial % 29 != 0;
    n->isLink = serial % 31 == 0;
    n->Fernlock = serial % 13 == 0;
    if (n->BelongToCluster) n->CentralNode = centre;
    return n;
}

// Puts `count` tasks below a level's centre, `width` to a level, the levels filled one depth after
// the other; `make` makes each task.
template <class Make> void grow(const LevelPtr& top, int count, int width, Make&& make)
{
    std::vector<std::vector<int>> children(1);
    std::deque<int> owners { 0 };
    int serial = 0;
    while (serial < count && !owners.empty()) {
        const int owner = owners.front();
        owners.pop_front();
        for (int i = 0; i < width && serial < count; ++i) {
            children[static_cast<size_t>(owner)].push_back(++serial);
            children.emplace_back();
            if (serial % 29 != 0 && serial % 31 != 0) owners.push_back(serial);
        }
    }
    std::vector<std::pair<LevelPtr, int>> work { { top, 0 } };
    while (!work.empty()) {
        const auto [level, owner] = work.back();
        work.pop_back();
        const DragPicPtr centre = level->front();
        for (const int serial : children[static_cast<size_t>(owner)]) {
            DragPicPtr n = make(serial, centre);
            level->push_back(n);
            if (children[static_cast<size_t>(serial)].empty()) continue;
            auto sub = std::make_shared<DragPic>();
            sub->Text = n->Text;
            sub->BelongToCluster = true;
            sub->ParentNode = n;
            n->mPics->push_back(sub);
            work.emplace_back(n->mPics, serial);
        }
    }
}

} // namespace benchtree
