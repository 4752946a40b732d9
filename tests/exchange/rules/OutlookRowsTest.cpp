// The task-store rows and the tasks an item may update, walked from one tree, and the roll-up of
// the whole tree after an import.
#include "exchange/rules/OutlookRows.h"
#include "status/rules/StatusWords.h"
#include "support/rules/RulesSupport.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

namespace {

// Converts a May 2009 day and an hour into seconds: the day count from kit::Date::daysFromCivil
// times 86400, plus hour times 3600. For example, day(20, 14) adds 14 * 3600 = 50400 seconds to
// the start of 20 May. The days lambda in the roll-up test turns such values back into day
// numbers.
double day(int d, int hour = 0)
{
    return static_cast<double>(kit::Date::daysFromCivil(2009, 5, d)) * 86400.0 + hour * 3600.0;
}

// A node whose word is the one its code rolls up to.
DragPicPtr node(const QString& caption, int code = 4, int pct = 0, bool ring = true)
{
    // A code of 0 takes the deep-blue word instead of a rolled-up one. The node is done exactly
    // when pct is 100. A ring of false makes what these tests call a loose node.
    return qmtest::node(caption,
        { .word = code == 0 ? status::kWordDeepBlue : status::rollUpWord(code),
            .code = code,
            .ring = ring,
            .angle = 0,
            .pct = pct,
            .done = pct == 100 });
}

// Returns the node it appends, so a node can be placed and kept in one expression.
DragPicPtr add(const LevelPtr& level, const DragPicPtr& n)
{
    level->push_back(n);
    return n;
}

// Website: Plan (Draft, Review, and Empty, whose level holds its centre alone), a loose node, a
// link (with a level of its own), Build, and a second "Review".
struct Tree {
    // The top level of the tree; its first node, Website, is what the row test expects to see
    // first.
    LevelPtr top = newLevel();
    DragPicPtr project, plan, draft, review, empty, loose, link, build, review2;

    // The order of the add calls is the order the expected rows and tasks follow. Plan, Empty and
    // Link have levels of their own and give no row. Empty shows this holds even when its level
    // holds nothing but its centre.
    Tree()
    {
        project = add(top, node("Website", 1, 40));
        plan = add(top, node("Plan"));
        // Gives plan a level of its own. Judging by the roll-up test, the level's first entry is a
        // centre node, so children added after it sit from index 1 on.
        qmtest::subLevel(plan);
        draft = add(plan->mPics, node("Draft", 5, 100));
        draft->dateD = kit::Date::make(day(10));
        draft->dateS = kit::Date::make(day(1));
        draft->dateF = kit::Date::make(day(9));
        draft->Notes = "Two\nlines";
        // The tab in this caption comes back as a blank in the row subject "Review now".
        review = add(plan->mPics, node("Review\tnow", 2, 50));
        review->dateD = kit::Date::make(day(20, 14));
        empty = add(plan->mPics, node("Empty"));
        qmtest::subLevel(empty);
        // Although it is loose (ring false), this node is still listed as a row and as a task.
        loose = add(top, node("Loose", 4, 0, false));
        link = add(top, node("Link"));
        // Marked as a link, this node gives no row, and neither does the node on its level.
        link->isLink = true;
        qmtest::subLevel(link);
        add(link->mPics, node("Behind the link"));
        // The angle brackets and ampersand reach the row subject unchanged.
        build = add(top, node("Build <A&B>", 1, 5));
        build->Notes = "Call Bob,\tTue";
        // A second node with the same caption gives a second row and a second task; duplicates are
        // not merged.
        review2 = add(top, node("Review\tnow"));
    }
};

} // namespace

// The project comes first, then each task in tree order. Draft's dates are cut to whole days, and
// its notes pass through unchanged.
TEST(OutlookRowsTest, TheProjectThenEveryTaskWithoutTasksBelowIt)
{
    const Tree t;
    const std::vector<exchange::OutlookTaskLine> rows = exchange::OutlookTaskRows(t.top);
    QStringList subjects;
    for (const auto& r : rows)
        subjects << r.subject;
    EXPECT_EQ(subjects, QStringList({ "Website", "Draft", "Review now", "Loose", "Build <A&B>", "Review now" }));
    const exchange::OutlookTaskLine& draft = rows[1];
    EXPECT_EQ(draft.due, QDate(2009, 5, 10));
    EXPECT_EQ(draft.start, QDate(2009, 5, 1));
    EXPECT_EQ(draft.finish, QDate(2009, 5, 9));
    EXPECT_EQ(draft.percent, 100);
    EXPECT_EQ(draft.body, "Two\nlines");
    // Review's due time of 14:00 is dropped; only the date 20 May remains.
    EXPECT_EQ(rows[2].due, QDate(2009, 5, 20));
    // Start and finish are optional and stay empty when the node has no such date.
    EXPECT_FALSE(rows[2].start || rows[2].finish);
    EXPECT_EQ(rows[4].body, "Call Bob, Tue"); // a tab travels as a blank
    EXPECT_EQ(rows[4].percent, 5);
}

// TaskMatrix returns the same tasks as the rows, in the same order, but without the project. An
// empty level gives none.
TEST(OutlookRowsTest, TheTasksAnItemMayUpdate)
{
    const Tree t;
    const std::vector<DragPicPtr> tasks = exchange::TaskMatrix(t.top);
    EXPECT_EQ(tasks, (std::vector<DragPicPtr> { t.draft, t.review, t.loose, t.build, t.review2 }));
    EXPECT_TRUE(exchange::TaskMatrix(newLevel()).empty());
}

TEST(OutlookRowsTest, RollUpOfALevel)
{
    // A default Child is a counted grey child (code 4) at 0 % with no dates and not done. Cases
    // fill it positionally: code, pct, due, start, finish, ring, done.
    struct Child {
        int code = 4;
        int pct = 0;
        std::optional<int> due = {}, start = {}, finish = {};
        bool ring = true;
        bool done = false;
    };
    // The expected code, word, percent and done flag are checked on both the owner and its centre.
    // Dates are day numbers of May 2009, and angry is what UpdateTreeOutlook returns.
    struct Case {
        const char* what;
        std::vector<Child> children;
        int code;
        QString word;
        int pct;
        bool done;
        std::optional<int> due, start, finish;
        bool angry = false;
    };
    // Worked numbers: green 100 with grey 0 averages to 50; 10 with a done 100 gives 55; 20 with
    // 40 gives 30. With all children green, the due date is the latest one, for example 4 from 3
    // and 4. The start is the earliest, for example 1 from 1 and 2. The finish is the latest, for
    // example 8 from 8 and 6.
    const std::vector<Case> cases = {
        { "no counted children", {}, 4, "grey", 0, false, {}, {}, {} },
        { "all green, finish dates: done at the latest",
            { { 5, 100, 3, 1, 8, true, true }, { 5, 100, 4, 2, 6, true, true } }, 5, "green", 100, true, 4, 1, 8 },
        { "all green, no finish date: 100 % but the done flag as it was",
            { { 5, 100, 3, {}, {}, true, true } }, 5, "green", 100, false, 3, {}, {} },
        { "one green and one grey at 0 %: half, blue in word only", { { 5, 100 }, { 4, 0 } }, 4, "blue", 50, false,
            {}, {}, {} },
        { "green, 50 % and 0 %", { { 5, 100 }, { 3, 50 }, { 4, 0 } }, 3, "blue", 50, false, {}, {}, {} },
        { "an open child without a due date leaves none", { { 3, 10, 7 }, { 3, 10 } }, 3, "blue", 10, false, {}, {},
            {} },
        { "a done child without a due date does not", { { 3, 10, 7 }, { 5, 100, {}, {}, {}, true, true } }, 3, "blue",
            55, false, 7, {}, {} },
        { "the earliest start of those that have one", { { 3, 10, {}, 9 }, { 3, 10, {}, 4 }, { 3, 10 } }, 3, "blue",
            10, false, {}, 4, {} },
        { "an overdue child", { { 1, 20, 2 }, { 3, 40, 9 } }, 1, "red", 30, false, 9, {}, {}, true },
        { "loose nodes do not count, overdue or not", { { 1, 0, 2, {}, {}, false }, { 3, 40, 9 } }, 3, "blue", 40,
            false, 9, {}, {} },
        { "a child without a status of its own counts as grey", { { 0, 0 }, { 5, 100 } }, 4, "blue", 50, false, {},
            {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPtr top = newLevel();
        // The project is the top level's first node. It gets code 0 so that its rolled-up code can
        // be checked below.
        const DragPicPtr project = add(top, node("P", 0));
        const DragPicPtr owner = add(top, node("Owner", 2, 33));
        // The owner's finish on day 30 and the centre's due on day 31 are preset. Cases that
        // expect no dates therefore show the roll-up clears them rather than keeping them.
        owner->dateF = kit::Date::make(day(30));
        const DragPicPtr centre = qmtest::subLevel(owner);
        centre->dateD = kit::Date::make(day(31));
        // The done flag is preset only when the single child is done. This lets the "done flag as
        // it was" case tell a kept flag from a set one.
        centre->Done = c.children.size() == 1 && c.children[0].done; // "the done flag as it was"
        owner->Done = centre->Done;
        for (const Child& k : c.children) {
            const DragPicPtr n = add(owner->mPics, node("k", k.code, k.pct, k.ring));
            n->Done = k.done;
            if (k.due) n->dateD = kit::Date::make(day(*k.due));
            if (k.start) n->dateS = kit::Date::make(day(*k.start));
            if (k.finish) n->dateF = kit::Date::make(day(*k.finish));
        }
        const DragPicPtr selected = owner;
        const bool angry = exchange::UpdateTreeOutlook(top);
        EXPECT_EQ(angry, c.angry);
        // Done is expected when the case says so. It is also expected for a lone done child at 100
        // %, whose flag was preset true and kept.
        const bool expectDone = c.done || (c.children.size() == 1 && c.children[0].done && c.pct == 100);
        // The rolled-up values must land on the centre and on the owner alike.
        for (const DragPicPtr& n : { centre, owner }) {
            SCOPED_TRACE(n == centre ? "centre" : "owner");
            EXPECT_EQ(n->statuscode, c.code);
            EXPECT_EQ(n->status, c.word);
            EXPECT_EQ(n->PDone, c.pct);
            EXPECT_EQ(n->Done, expectDone);
            // Inverts day(): for example, day(9) gives (daysFromCivil(2009,5,9) −
            // daysFromCivil(2009,5,1)) + 1 = 9, so day numbers read back as written.
            const auto days = [](const NodeDate& d) {
                return d ? std::optional<int>(static_cast<int>(d->TotalSeconds() / 86400.0 - kit::Date::daysFromCivil(2009, 5, 1)) + 1)
                         : std::nullopt;
            };
            EXPECT_EQ(days(n->dateD), c.due);
            EXPECT_EQ(days(n->dateS), c.start);
            EXPECT_EQ(days(n->dateF), c.finish);
        }
        // Rolling up must keep the links between nodes: the centre's parent is the owner, and each
        // clustered child still points to the centre.
        EXPECT_EQ(centre->parentNode(), owner);
        for (size_t i = 1; i < owner->mPics->size(); ++i)
            if (owner->mPics->at(i)->BelongToCluster) {
                EXPECT_EQ(owner->mPics->at(i)->centralNode(), centre);
            }
        // The project's level holds the owner: it takes the owner's code.
        EXPECT_EQ(project->statuscode, c.code == 0 ? 4 : c.code);
    }
}

// A chain of levels P, A, B and C, with a done top-level sibling Z, and a loose node whose own
// level holds a red node.
TEST(OutlookRowsTest, DeeperLevelsRollUpFirstAndTheWholeTreeIsReached)
{
    LevelPtr top = newLevel();
    const DragPicPtr project = add(top, node("P", 0));
    const DragPicPtr a = add(top, node("A", 4));
    qmtest::subLevel(a);
    const DragPicPtr b = add(a->mPics, node("B", 4));
    qmtest::subLevel(b);
    const DragPicPtr c = add(b->mPics, node("C", 5, 100));
    c->Done = true;
    c->dateF = kit::Date::make(day(12));
    add(top, node("Z", 5, 100))->Done = true;
    // A loose node's own level is not visited.
    const DragPicPtr loose = add(top, node("L", 1, 0, false));
    // The loose node's centre is expected to keep "deepblue", because its level is never rolled
    // up.
    const DragPicPtr hidden = qmtest::subLevel(loose);
    add(loose->mPics, node("red", 1));

    std::vector<QString> order;
    // The callback is given each rolled-up level's centre and owner; at the top level the owner is
    // null and is recorded as "-". The expected order B, A, P shows the innermost level is handled
    // first and the top level last.
    EXPECT_FALSE(exchange::UpdateTreeOutlook(top, [&order](const DragPicPtr& centre, const DragPicPtr& owner) {
        order.push_back(centre->Text + QLatin1Char('>') + (owner ? owner->Text : QStringLiteral("-")));
    }));
    EXPECT_EQ(order, (std::vector<QString> { "B>B", "A>A", "P>-" }));
    EXPECT_TRUE(a->Done);
    EXPECT_EQ(a->PDone, 100);
    // The project reaches 100 % because A, carrying C's 100 % up through B, and Z both count while
    // loose L does not. C's finish on day 12 is carried up to the project in the same way.
    EXPECT_EQ(project->PDone, 100);
    EXPECT_EQ(project->status, "green");
    ASSERT_TRUE(project->dateF);
    EXPECT_EQ(project->dateF->TotalSeconds(), day(12));
    EXPECT_EQ(hidden->status, "deepblue");
}
