#pragma once
// One dated task of the report calendar: the caption it is listed under and its date. The date is
// the node's own, so the calendar sees the date the node holds at the time it is read. The node is
// not kept alive by the list: a date whose node has gone is passed over.
#include "kit/rules/LargeTable.h"
#include "model/rules/DragPic.h"

#include <QString>

struct DateInfo {
    QString Name;
    std::weak_ptr<DragPic> Node;
    const NodeDate* Date = nullptr;
};

// The dated tasks of one kind, in report order.
using DateInfoList = kit::LargeVector<DateInfo>;
