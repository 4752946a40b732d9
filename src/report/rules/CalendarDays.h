#pragma once
// The dated tasks of one list grouped by day, for the report calendar: built in one pass over the
// list, so that marking a year touches only that year's days instead of reading every task's
// date again from its node. A day's captions keep the list's order; tasks without a date, or
// whose node has gone, are left out, as the calendar leaves them out.
#include "report/rules/DateInfo.h"

#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

namespace report {

class CalendarDays {
public:
    struct Day {
        std::int64_t number = 0; // kit::Date::DayNumber
        QStringList captions;
    };

    CalendarDays() = default;
    explicit CalendarDays(std::span<const DateInfo> list);

    // The days with tasks from day number `first` up to, not including, `end`, in day order.
    std::span<const Day> between(std::int64_t first, std::int64_t end) const;

private:
    std::vector<Day> days_;
};

} // namespace report
