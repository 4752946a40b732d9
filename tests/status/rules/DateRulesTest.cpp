// The date rules and the level summary as pure rules on nodes, at the fixed clock.
#include "status/rules/DateRules.h"
#include "support/rules/ModelTree.h"

using namespace statustest;

// Table rows leave out the fields they do not need.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Offsets are days from kToday, and an empty one means no date. Hours and minutes default to 0, so
// a date given by offset alone is at midnight.
struct Dates {
    std::optional<int> due, start;
    int dueHour = 0, dueMinute = 0, startHour = 0;
};

// Returns the node by value, and an empty offset leaves that date unset. The table rows use
// designated order, for example { 5, -5 } is due in 5 days and started 5 days ago.
DragPic nodeWith(const Dates& d, int pct, bool done = false)
{
    DragPic n;
    if (d.due) n.dateD = day(*d.due, d.dueHour, d.dueMinute);
    if (d.start) n.dateS = day(*d.start, d.startHour);
    n.PDone = pct;
    n.Done = done;
    return n;
}

// The moment as kit::Date's TotalSeconds, on the same scale as the node dates. at(0, 14) is today
// at 14:00, and at(0, 0, 0, 1) is one second past today's midnight.
double at(int offset, int hour, int minute = 0, int second = 0)
{
    const QDate d = kToday.addDays(offset);
    return kit::Date(d.year(), d.month(), d.day(), hour, minute, second).TotalSeconds();
}

} // namespace

TEST(LeafDateRule, WordsByDueStartAndPercent)
{
    struct Case {
        const char* what;
        Dates dates;
        int pct;
        bool done;
        // The leaf rule returns an optional word, and an empty one means the node keeps its
        // present word.
        const char* word; // nullptr: the node keeps its word
    };
    // The rows fix the boundaries. A node due yesterday at 23:59 is already red, and a node due
    // today stays yellow even at 100%. With half the span gone, 60% is blue, while 50% and 40% are
    // yellow. A start later today counts as begun, a start tomorrow with no due date keeps the
    // word, and a done node keeps its word even when overdue.
    const Case cases[] = {
        { "due yesterday late", { -1, {}, 23, 59 }, 0, false, "red" },
        { "due today at midnight", { 0 }, 0, false, "yellow" },
        { "due today in the evening", { 0, {}, 23, 59 }, 100, false, "yellow" },
        { "due tomorrow, no start", { 1 }, 0, false, "grey" },
        { "no dates", {}, 50, false, "grey" },
        { "start today, no due, nothing done", { {}, 0 }, 0, false, "yellow" },
        { "start today, no due, some done", { {}, 0 }, 1, false, "blue" },
        { "start later today counts as begun", { {}, 0, 0, 0, 18 }, 0, false, "yellow" },
        { "start tomorrow, no due", { {}, 1 }, 0, false, nullptr },
        { "half the span gone, ahead", { 5, -5 }, 60, false, "blue" },
        { "half the span gone, level", { 5, -5 }, 50, false, "yellow" },
        { "half the span gone, behind", { 5, -5 }, 40, false, "yellow" },
        { "start day today, some done", { 10, 0 }, 1, false, "blue" },
        { "start day today, nothing done", { 10, 0 }, 0, false, "yellow" },
        { "start tomorrow, long span: share cut to 0", { 201, 1 }, 0, false, "yellow" },
        { "start in 10 days: share below 0", { 20, 10 }, 0, false, nullptr },
        { "start later in a day counts from the next day", { 10, 0, 0, 0, 9 }, 0, false, nullptr },
        { "start after the due date, both ahead", { 5, 7 }, 0, false, "yellow" },
        { "start day equal to the due day", { 7, 7 }, 0, false, nullptr },
        { "done, overdue", { -10, -20 }, 0, true, nullptr },
    };
    // Every row is judged at today 14:00.
    const double now = at(0, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto word = status::leafDateWord(nodeWith(c.dates, c.pct, c.done), now);
        if (c.word)
            EXPECT_EQ(word.value_or(QStringLiteral("(kept)")), QString::fromLatin1(c.word));
        else
            EXPECT_FALSE(word.has_value()) << word->toStdString();
    }
}

TEST(EditDateRule, WordsByDueStartPercentAndTheMoment)
{
    // Unlike the leaf rule, the edit rule always returns a word, and each row gives its own
    // moment.
    struct Case {
        const char* what;
        Dates dates;
        int pct;
        double now;
        const char* word;
    };
    // The names give the expected percent e. A percent at or above e is blue and below it is
    // yellow, for example 40 against 39 when started 3 days ago and due in 6. Exactly midnight of
    // the start day is still grey, while one second later is yellow. A due day before the start
    // counts no day and gives grey.
    const Case cases[] = {
        { "due yesterday 23:59", { -1, {}, 23, 59 }, 0, at(0, 14), "red" },
        { "due today 00:00", { 0 }, 0, at(0, 14), "yellow" },
        { "due today 18:00", { 0, {}, 18 }, 0, at(0, 14), "yellow" },
        { "due tomorrow, no start", { 1 }, 0, at(0, 14), "grey" },
        { "no dates", {}, 0, at(0, 14), "grey" },
        { "start 09:00, no due, before it", { {}, 0, 0, 0, 9 }, 0, at(0, 8, 59), "grey" },
        { "start 09:00, no due, at it", { {}, 0, 0, 0, 9 }, 0, at(0, 9), "yellow" },
        { "start 09:00, no due, at it with progress", { {}, 0, 0, 0, 9 }, 1, at(0, 9), "blue" },
        { "start today, due in 9 days: e 10, level", { 9, 0 }, 10, at(0, 14), "blue" },
        { "start today, due in 9 days: e 10, behind", { 9, 0 }, 9, at(0, 14), "yellow" },
        { "start 3 days ago, due in 6: e 40, level", { 6, -3 }, 40, at(0, 14), "blue" },
        { "start 3 days ago, due in 6: e 40, behind", { 6, -3 }, 39, at(0, 14), "yellow" },
        { "start tomorrow, due next week: e 0", { 7, 1 }, 0, at(0, 14), "grey" },
        { "start in two days: e below 0", { 7, 2 }, 0, at(0, 14), "grey" },
        { "150 days counted, on the start day: e 0", { 149, 0 }, 0, at(0, 14), "grey" },
        { "150 days counted, the next day: e 1", { 148, -1 }, 0, at(0, 14), "yellow" },
        { "exactly midnight of the start day", { 9, 0 }, 0, at(0, 0), "grey" },
        { "one second after midnight of the start day", { 9, 0 }, 0, at(0, 0, 0, 1), "yellow" },
        { "due the day before the start: no day counted", { 5, 6 }, 0, at(0, 14), "grey" },
        { "start two days after the due date, both ahead", { 3, 5 }, 0, at(0, 14), "yellow" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(status::editDateWord(nodeWith(c.dates, c.pct), c.now), QString::fromLatin1(c.word));
    }
}

namespace {

// code is the child's statuscode. ring sets BelongToCluster and link sets isLink. The offsets give
// the due, start and finish days.
struct Child {
    int code;
    int pct = 0;
    std::optional<int> due, start, finish;
    bool ring = true, link = false, done = false;
};

// The centre comes first with the word "deepblue", and a done centre starts at 100%. Each child's
// word comes from rollUpWord of its code, so word and code always agree.
CanvasLevel levelOf(const std::vector<Child>& children, bool centreDone = false)
{
    CanvasLevel level;
    auto centre = std::make_shared<DragPic>();
    centre->status = QStringLiteral("deepblue");
    centre->Done = centreDone;
    centre->PDone = centreDone ? 100 : 0;
    level.push_back(centre);
    for (const Child& c : children) {
        auto n = std::make_shared<DragPic>();
        n->statuscode = c.code;
        n->status = status::rollUpWord(c.code);
        n->PDone = c.pct;
        n->BelongToCluster = c.ring;
        n->isLink = c.link;
        n->Done = c.done;
        if (c.due) n->dateD = day(*c.due);
        if (c.start) n->dateS = day(*c.start);
        if (c.finish) n->dateF = day(*c.finish);
        level.push_back(n);
    }
    return level;
}

} // namespace

TEST(LevelSummary, WorstCodePercentAndDone)
{
    struct Case {
        const char* what;
        std::vector<Child> children;
        bool centreDone;
        int code;
        const char* word;
        int pct;
        bool done;
        std::optional<int> finish;
    };
    // The centre takes the lowest counted code and the average percent, cut down. Green counts as
    // 100 whatever its own percent, so green and blue 50 gives 75, and green, green, grey 0 gives
    // 200/3 = 66. A grey code with progress reads "blue". All green is done if some child has a
    // finish date, then taking the latest, or if the centre was already done. Loose and link nodes
    // do not count.
    const Case cases[] = {
        { "green, green, grey at 0", { { 5 }, { 5 }, { 4 } }, false, 4, "blue", 66, false, {} },
        { "yellow 30, blue 60", { { 2, 30 }, { 3, 60 } }, false, 2, "yellow", 45, false, {} },
        { "green, blue 50", { { 5, 10 }, { 3, 50 } }, false, 3, "blue", 75, false, {} },
        { "green, yellow 50, grey 0", { { 5 }, { 2, 50 }, { 4 } }, false, 2, "yellow", 50, false, {} },
        { "grey 30, green", { { 4, 30 }, { 5 } }, false, 4, "blue", 65, false, {} },
        { "green and two at 0", { { 5 }, { 3 }, { 2 } }, false, 2, "yellow", 33, false, {} },
        { "grey at 0 only", { { 4 } }, false, 4, "grey", 0, false, {} },
        { "all green, two finish dates", { { 5, 0, {}, {}, -10 }, { 5, 0, {}, {}, -8 } }, false, 5, "green",
            100, true, -8 },
        { "all green, no finish date, not done before", { { 5 }, { 5 } }, false, 5, "green", 100, false, {} },
        { "all green, no finish date, done before", { { 5 }, { 5 } }, true, 5, "green", 100, true, {} },
        { "blue at 100 among greens", { { 5, 0, {}, {}, -3 }, { 3, 100 } }, true, 3, "blue", 100, true, {} },
        { "only loose, clipboard and link nodes",
            { { 1, 50, 3, -3, {}, false }, { 2, 0, 4, {}, {}, false }, { 10, 0, 2, -1, {}, true, true } },
            true, 4, "grey", 0, false, {} },
        { "a link on the ring does not count", { { 3, 40 }, { 10, 0, {}, {}, {}, true, true } }, false, 3,
            "blue", 40, false, {} },
        { "a deepblue child", { { 0 }, { 3 } }, false, 0, "red", 0, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is new for each row, and a fresh FoundDates means dates cannot carry over from
        // an earlier row.
        CanvasLevel level = levelOf(c.children, c.centreDone);
        status::FoundDates found;
        status::summariseLevel(level, found);
        const DragPic& centre = *level.front();
        EXPECT_EQ(centre.statuscode, c.code);
        EXPECT_EQ(centre.status, QString::fromLatin1(c.word));
        EXPECT_EQ(centre.PDone, c.pct);
        EXPECT_EQ(centre.Done, c.done);
        EXPECT_EQ(daysOf(centre.dateF), c.finish);
    }
}

TEST(LevelSummary, LatestDueEarliestStartWrittenIntoTheCentresObjects)
{
    // The centre takes the latest counted due date, 9, and the earliest start, -4. The loose
    // child's due 30 and start -30 are skipped. The centre's own value of day 100 is simply
    // overwritten, not compared.
    CanvasLevel level
        = levelOf({ { 3, 10, 5, -2 }, { 2, 0, 9, 1 }, { 3, 0, {}, -4 }, { 1, 0, 30, -30, {}, false } });
    const kit::DatePtr due = day(100);
    const kit::DatePtr start = day(100);
    level.front()->dateD = due;
    level.front()->dateS = start;
    level.front()->dateF = day(1);
    const kit::DatePtr finish = level.front()->dateF;
    status::FoundDates found;
    status::summariseLevel(level, found);
    const DragPic& centre = *level.front();
    // The objects the centre holds take the values, so whoever shares them sees them.
    EXPECT_EQ(centre.dateD, due);
    EXPECT_EQ(centre.dateS, start);
    EXPECT_EQ(daysOf(due), 9);
    EXPECT_EQ(daysOf(start), -4);
    // No finish date found: the centre lets go of its object, which keeps its value.
    EXPECT_EQ(centre.dateF, nullptr);
    EXPECT_EQ(daysOf(finish), 1);
}

TEST(LevelSummary, ADateAtTheScalesStartCountsAsNone)
{
    CanvasLevel level = levelOf({ { 3 } });
    // A date at 0 seconds, the start of the date scale, counts as no date, so no due date is found
    // for the centre.
    level[1]->dateD = kit::Date::make(0.0);
    status::FoundDates found;
    status::summariseLevel(level, found);
    EXPECT_EQ(level.front()->dateD, nullptr);
}

TEST(LevelSummary, DatesCarriedOverLevelsAndTheOpenTaskWithoutDue)
{
    // Found dates kept from an earlier level reach a level of loose nodes only.
    CanvasLevel lower = levelOf({ { 3, 0, 5, -2 } });
    // This level holds only a loose child. Its centre still gets due 5 and start -2 from the
    // FoundDates kept by the earlier call, and code 4.
    CanvasLevel looseOnly = levelOf({ { 1, 0, 40, -40, {}, false } });
    status::FoundDates found;
    status::summariseLevel(lower, found);
    status::summariseLevel(looseOnly, found);
    EXPECT_EQ(daysOf(looseOnly.front()->dateD), 5);
    EXPECT_EQ(daysOf(looseOnly.front()->dateS), -2);
    EXPECT_EQ(looseOnly.front()->statuscode, 4);

    // An open counted task without a due date leaves the top's centre without one; a done one
    // does not, and elsewhere the latest due date stands.
    const std::vector<Child> open = { { 3, 0, 5 }, { 2 } };
    const std::vector<Child> done = { { 3, 0, 5 }, { 5, 0, {}, {}, {}, true, false, true } };
    // Each tuple is the children, the clears argument and the expected due day. With clears set,
    // the open child without a due date leaves the centre with none, and without it the due 5
    // stands. A done child without a due date does not clear.
    for (const auto& [children, clears, due] :
        { std::tuple { open, true, std::optional<int>() }, std::tuple { open, false, std::optional<int>(5) },
            std::tuple { done, true, std::optional<int>(5) } }) {
        CanvasLevel level = levelOf(children);
        // Fresh FoundDates for each case, so the due day found in one case cannot reach the next.
        status::FoundDates fresh;
        status::summariseLevel(level, fresh, clears);
        EXPECT_EQ(daysOf(level.front()->dateD), due);
    }
}
