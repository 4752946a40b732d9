#pragma once
// One dated task of the report calendar: the caption it is listed under and its date. The date is
// the node's own object, so the calendar sees the date the node holds at the time it is read.
#include "kit/Date.h"

#include <QString>

struct DateInfo {
    QString Name;
    kit::DatePtr Date;
};
