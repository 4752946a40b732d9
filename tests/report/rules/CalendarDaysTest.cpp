// The report calendar's dated tasks grouped by day: a day's captions in list order, a year's days
// found by their numbers, and the entries the calendar cannot read left out.
#include "report/rules/CalendarDays.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

namespace {

std::int64_t dayOf(int y, int m, int d)
{
    return kit::Date::daysFromCivil(y, m, d);
}

// Each day of the range as "yyyy-mm-dd: caption, caption".
QStringList shown(const report::CalendarDays& days, std::int64_t first, std::int64_t end)
{
    QStringList out;
    for (const report::CalendarDays::Day& day : days.between(first, end)) {
        const kit::Date date(day.number * 86400.0);
        out << QStringLiteral("%1-%2-%3: ")
                    .arg(date.Year())
                    .arg(date.Month(), 2, 10, QLatin1Char('0'))
                    .arg(date.Day(), 2, 10, QLatin1Char('0'))
                + day.captions.join(QStringLiteral(", "));
    }
    return out;
}

struct Dated {
    const char* caption;
    int y, m, d;
};

// The nodes hold the dates; the list points at them as the report rows do.
struct DueList {
    std::vector<DragPicPtr> nodes;
    std::vector<DateInfo> list;

    explicit DueList(const std::vector<Dated>& tasks)
    {
        for (const Dated& t : tasks) {
            const DragPicPtr n = qmtest::node(QString::fromLatin1(t.caption));
            n->dateD = kit::Date::make(t.y, t.m, t.d, 9, 30);
            nodes.push_back(n);
            list.push_back(DateInfo { n->Text, n, &n->dateD });
        }
    }
};

TEST(CalendarDays, AYearsDaysComeInDayOrderWithTheirCaptionsInListOrder)
{
    // Close together the days are counted in a table, centuries apart they are sorted: both ways
    // must give the same days, each day's captions in the order of the list.
    const struct {
        const char* name;
        std::vector<Dated> tasks;
        int year;
        QStringList expected;
    } cases[] = {
        { "a project's few years",
            { { "Walls", 2024, 3, 21 }, { "Roof", 2024, 1, 1 }, { "Paint", 2024, 12, 31 },
                { "Doors", 2024, 3, 21 }, { "Keys", 2025, 1, 1 }, { "Survey", 2023, 12, 31 },
                { "Beams", 2024, 3, 21 } },
            2024, { "2024-01-01: Roof", "2024-03-21: Walls, Doors, Beams", "2024-12-31: Paint" } },
        { "dates centuries apart",
            { { "Late", 2190, 6, 1 }, { "Walls", 2024, 3, 21 }, { "Early", 1850, 6, 1 },
                { "Doors", 2024, 3, 21 }, { "Roof", 2024, 2, 29 } },
            2024, { "2024-02-29: Roof", "2024-03-21: Walls, Doors" } },
        { "dates centuries apart, the far year",
            { { "Late", 2190, 6, 1 }, { "Early", 1850, 6, 1 }, { "Later", 2190, 6, 1 } }, 2190,
            { "2190-06-01: Late, Later" } },
        { "no task in the year", { { "Walls", 2024, 3, 21 } }, 2025, {} },
    };
    for (const auto& c : cases) {
        const DueList due(c.tasks);
        const report::CalendarDays days(due.list);
        EXPECT_EQ(shown(days, dayOf(c.year, 1, 1), dayOf(c.year + 1, 1, 1)), c.expected) << c.name;
    }
}

TEST(CalendarDays, TasksWithoutADateOrWhoseNodeHasGoneAreLeftOut)
{
    DueList due({ { "Kept", 2024, 5, 2 }, { "Cleared", 2024, 5, 2 }, { "Also kept", 2024, 5, 2 } });
    // The date taken away after the list was made.
    due.nodes[1]->dateD = nullptr;
    // An entry without a date.
    due.list.insert(due.list.begin() + 1, DateInfo { QStringLiteral("No date"), due.nodes.front(), nullptr });
    {
        // A node deleted since: its date is not read.
        const DueList deleted({ { "Deleted", 2024, 5, 2 } });
        due.list.insert(due.list.begin() + 1, deleted.list.front());
    }

    const report::CalendarDays days(due.list);
    EXPECT_EQ(
        shown(days, dayOf(2024, 1, 1), dayOf(2025, 1, 1)), QStringList { "2024-05-02: Kept, Also kept" });
    EXPECT_TRUE(
        report::CalendarDays(std::vector<DateInfo> {}).between(dayOf(1900, 1, 1), dayOf(2200, 1, 1)).empty());
}

} // namespace
