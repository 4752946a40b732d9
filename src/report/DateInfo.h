#pragma once
// One dated task of the report calendar: the caption it is listed under and its date. The date is
// the node's own, so the calendar sees the date the node holds at the time it is read; the node is
// held with it.
#include "model/DragPic.h"

#include <QString>

struct DateInfo {
    QString Name;
    DragPicPtr Node;
    const NodeDate* Date = nullptr;
};
