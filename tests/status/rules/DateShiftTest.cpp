// Shifting dates on the model: one date by working days, days, weeks and months, and a walk over a
// sub-tree that moves tasks' dates, judges them again and sums their levels up.
#include "support/rules/StatusSink.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;
using Why = status::ChangeSink::Why;

namespace {

class DateShift : public EngineTest {
protected:
    bool shift(const DragPicPtr& node, int n, int unit, int which)
    {
        return status::shiftDates(model, node, n, unit, which, now(), sink);
    }
};

} // namespace

TEST_F(DateShift, OneDateByUnit)
{
    struct Case {
        const char* what;
        QDate from;
        int n, unit;
        QDate to;
    };
    const Case cases[] = {
        // Working days: one weekend stepped over at most.
        { "Fri + 1", { 2024, 3, 15 }, 1, 0, { 2024, 3, 18 } },
        { "Thu + 2", { 2024, 3, 14 }, 2, 0, { 2024, 3, 18 } },
        { "Mon + 4", { 2024, 3, 18 }, 4, 0, { 2024, 3, 22 } },
        { "Mon + 5", { 2024, 3, 18 }, 5, 0, { 2024, 3, 25 } },
        { "Fri + 0", { 2024, 3, 15 }, 0, 0, { 2024, 3, 15 } },
        { "Sat + 0", { 2024, 3, 16 }, 0, 0, { 2024, 3, 18 } },
        { "Sun + 0", { 2024, 3, 17 }, 0, 0, { 2024, 3, 17 } },
        { "Sat + 1", { 2024, 3, 16 }, 1, 0, { 2024, 3, 19 } },
        { "Fri + 6", { 2024, 3, 15 }, 6, 0, { 2024, 3, 23 } },
        { "Mon - 1", { 2024, 3, 18 }, -1, 0, { 2024, 3, 15 } },
        { "Tue - 1", { 2024, 3, 19 }, -1, 0, { 2024, 3, 18 } },
        { "Sat - 1", { 2024, 3, 16 }, -1, 0, { 2024, 3, 15 } },
        { "Sun - 1", { 2024, 3, 17 }, -1, 0, { 2024, 3, 14 } },
        { "Fri + 1 over a month end", { 2024, 5, 31 }, 1, 0, { 2024, 6, 3 } },
        // Days, weeks, months.
        { "days over a year end", { 2023, 12, 30 }, 3, 1, { 2024, 1, 2 } },
        { "days back over a year start", { 2024, 1, 1 }, -1, 1, { 2023, 12, 31 } },
        { "weeks + 2", { 2024, 3, 13 }, 2, 2, { 2024, 3, 27 } },
        { "15 Dec + 1 month", { 2023, 12, 15 }, 1, 3, { 2024, 1, 15 } },
        { "31 Jan + 1 month", { 2023, 1, 31 }, 1, 3, { 2023, 3, 3 } },
        { "31 Jan + 1 month in a leap year", { 2024, 1, 31 }, 1, 3, { 2024, 3, 2 } },
        { "31 Mar - 1 month", { 2024, 3, 31 }, -1, 3, { 2024, 3, 2 } },
        { "15 Jan - 2 months", { 2024, 1, 15 }, -2, 3, { 2023, 11, 15 } },
        { "no such unit", { 2024, 3, 13 }, 5, 7, { 2024, 3, 13 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kit::DatePtr d = kit::Date::make(c.from.year(), c.from.month(), c.from.day(), 10, 30);
        status::adjustDate(d.get(), c.n, c.unit);
        EXPECT_EQ(d->toQDate(), c.to);
        EXPECT_EQ(d->Hour(), 10);
        EXPECT_EQ(d->Minute(), 30);
    }
    status::adjustDate(nullptr, 1, 1);
}

TEST_F(DateShift, ASubTreeMovesItsOpenRingTasksAndTheCentreAndTwinFollow)
{
    const DragPicPtr X = add(top(), "X", { "blue" });
    const LevelPtr level = sub(X);
    const DragPicPtr t1 = add(level, "T1", { "red", 0, 7, -1 });
    const DragPicPtr t2 = add(level, "T2", { "green", 100, 12, -20, -2, true });
    const DragPicPtr loose = add(level, "L", { "grey", 0, 5, {}, {}, false, false });
    // The task's due date is also held by its zone copy.
    const kit::DatePtr copyDue = t1->dateD;
    model.Highlit = X;
    EXPECT_TRUE(shift(X, 1, 2, 1));

    EXPECT_EQ(daysOf(t1->dateD), 14);
    EXPECT_EQ(daysOf(copyDue), 14);
    EXPECT_EQ(daysOf(t1->dateS), -1) << "only due dates move";
    EXPECT_EQ(t1->status, "yellow"); // started yesterday, nothing done
    EXPECT_EQ(daysOf(t2->dateD), 12) << "a done task keeps its dates";
    EXPECT_EQ(t2->status, "green");
    EXPECT_EQ(daysOf(loose->dateD), 5) << "a loose node keeps its dates";
    const DragPicPtr centre = level->front();
    EXPECT_EQ(daysOf(centre->dateD), 14);
    EXPECT_EQ(daysOf(centre->dateS), -20) << "done tasks count for the earliest start";
    EXPECT_EQ(centre->statuscode, 2);
    EXPECT_EQ(centre->status, "yellow");
    // The twin takes the centre's objects and values.
    EXPECT_EQ(X->dateD, centre->dateD);
    EXPECT_EQ(X->statuscode, 2);
    EXPECT_EQ(model.Highlit, X);
    EXPECT_FALSE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { false });
    // Each ring task is judged by the edit rule (the done one keeps its word), then the twin takes
    // its centre.
    EXPECT_EQ(sink.changed(Why::Edit), (QStringList { "T1", "T2" }));
    EXPECT_EQ(sink.changed(Why::Values), QStringList { "X" });
}

TEST_F(DateShift, WhichDatesMove)
{
    struct Case {
        int which;
        int due, start;
    };
    const Case cases[] = { { 1, 3, -4 }, { 2, 2, -3 }, { 3, 3, -3 }, { 0, 2, -4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        const DragPicPtr t = add(top(), "t", { "red", 10, 2, -4 });
        shift(t, 1, 1, c.which);
        EXPECT_EQ(daysOf(t->dateD), c.due);
        EXPECT_EQ(daysOf(t->dateS), c.start);
        // Moved or not, the edit rule judges it again.
        EXPECT_NE(t->status, "red");
    }
}

TEST_F(DateShift, StatusesOfTheWalkedTreeWithoutMovingAnything)
{
    // The centre of the level shown stands for its twin's sub-level.
    const DragPicPtr X = add(top(), "X", { "blue" });
    const LevelPtr level = sub(X);
    const DragPicPtr done1 = add(level, "d1", { "green", 100, -9, {}, -9, true });
    const DragPicPtr Y = add(level, "Y", { "blue" });
    const LevelPtr yLevel = sub(Y);
    yLevel->front()->dateD = day(30);
    const kit::DatePtr yDue = yLevel->front()->dateD;
    add(yLevel, "y1", { "green", 100, {}, {}, -1, true });
    goDown(X);
    model.Highlit = level->front();
    shift(level->front(), 5, 1, 0);

    EXPECT_EQ(daysOf(done1->dateD), -9);
    // A sub-level whose ring nodes are all done is green, centre and twin alike; without a due
    // date among its ring nodes its centre's due date stays as it was, and its twin holds it.
    EXPECT_EQ(yLevel->front()->statuscode, 5);
    EXPECT_EQ(yLevel->front()->status, "green");
    EXPECT_EQ(Y->statuscode, 5);
    EXPECT_EQ(Y->dateD, yDue);
    EXPECT_EQ(daysOf(yDue), 30);
    EXPECT_EQ(level->front()->statuscode, 5);
    EXPECT_EQ(daysOf(level->front()->dateD), 30);
}

TEST_F(DateShift, AnOverdueTaskSetsTheWarningAndTheLooseSelectionMoves)
{
    const DragPicPtr loose = add(top(), "loose", { "grey", 0, -10, {}, {}, false, false });
    shift(loose, 3, 1, 1);
    EXPECT_EQ(daysOf(loose->dateD), -7);
    EXPECT_EQ(loose->status, "red");
    EXPECT_EQ(sink.changed(Why::Edit), QStringList { "loose" });

    // In a walk an open red task sets the warning.
    const DragPicPtr X = add(top(), "X", { "blue" });
    add(sub(X), "late", { "blue", 0, -10 });
    shift(X, 1, 1, 1);
    EXPECT_EQ(X->statuscode, 1);
    EXPECT_TRUE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, (std::vector<bool> { false, true }));
}

TEST_F(DateShift, NothingSelectedOrTheZoneRootShiftsNothing)
{
    const DragPicPtr A = add(top(), "A", { "blue", 0, 4 });
    auto root = std::make_shared<DragPic>();
    root->Text = QStringLiteral("Fernlock Zone");
    root->BelongToCluster = true;
    auto zone = std::make_shared<CanvasLevel>(CanvasLevel { root });
    const DragPicPtr copy = add(zone, "A", { "blue" });
    copy->dateD = A->dateD;
    model.TaskList.push_back(Task { model.mPics, project() });
    model.mPics = zone;
    model.WarningFlag = true;

    EXPECT_FALSE(shift(nullptr, 7, 1, 3));
    EXPECT_FALSE(shift(root, 7, 1, 3));
    EXPECT_EQ(daysOf(A->dateD), 4);
    EXPECT_TRUE(model.WarningFlag);
    EXPECT_EQ(root->status, "");
    EXPECT_TRUE(sink.nodes.empty());
    EXPECT_TRUE(sink.warnings.empty());
}
