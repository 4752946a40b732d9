// The roll-up after an edit, on the model: levels on the path summarised into their centres and
// passed to their twins, the warning and completion flags, what is reported, and a centre taken
// into its twin.
#include "status/rules/DateRules.h"
#include "support/rules/StatusSink.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;
using Why = status::ChangeSink::Why;

namespace {

class RollUp : public EngineTest {
protected:
    // Project -> A -> a1, with a sibling B and a sibling S whose sub-level is off the path.
    DragPicPtr A, B, S, R, a1, a2, b1, b2, sRed;

    void buildPath()
    {
        A = add(top(), "A", { "blue" });
        B = add(top(), "B", { "blue", 40, 3 });
        S = add(top(), "S", { "blue", 20 });
        R = add(top(), "R", { "red", 0, -2, {}, {}, false, false });
        const LevelPtr aLevel = sub(A);
        a1 = add(aLevel, "a1", { "blue" });
        a2 = add(aLevel, "a2", { "green", 0, {}, {}, -1, true });
        const LevelPtr a1Level = sub(a1);
        b1 = add(a1Level, "b1", { "yellow", 30, 5, -2 });
        b2 = add(a1Level, "b2", { "blue", 60, 2, -5 });
        const LevelPtr sLevel = sub(S);
        sRed = add(sLevel, "s1", { "red", 0, -3 });
    }

    void rollUp() { status::rollUp(model, model.Highlit, sink); }
};

} // namespace

TEST_F(RollUp, FromTheDeepestLevelToTheProjectNode)
{
    buildPath();
    // The twin's due date object is shared with another holder (as a zone copy shares it).
    a1->dateD = day(50);
    const kit::DatePtr sharedDue = a1->dateD;
    goDown(A);
    goDown(a1);
    rollUp();

    const DragPicPtr b0 = a1->mPics->front();
    const DragPicPtr a0 = A->mPics->front();
    struct Expect {
        const char* what;
        DragPicPtr node;
        int code;
        const char* word;
        int pct;
        std::optional<int> due, start;
    };
    const Expect expected[] = {
        { "centre of the level shown", b0, 2, "yellow", 45, 5, -5 },
        { "its twin", a1, 2, "yellow", 45, 5, -5 },
        { "centre one level up (a green child counts 100)", a0, 2, "yellow", 72, 5, -5 },
        { "its twin on the top level", A, 2, "yellow", 72, 5, -5 },
        { "project node (the loose node does not count)", project(), 2, "yellow", 44, 5, -5 },
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(e.node->statuscode, e.code);
        EXPECT_EQ(e.node->status, QString::fromLatin1(e.word));
        EXPECT_EQ(e.node->PDone, e.pct);
        EXPECT_EQ(daysOf(e.node->dateD), e.due);
        EXPECT_EQ(daysOf(e.node->dateS), e.start);
        EXPECT_FALSE(e.node->Done);
        EXPECT_EQ(e.node->dateF, nullptr);
    }
    // Values are written into the twin's own objects, which its other holders see.
    EXPECT_EQ(a1->dateD, sharedDue);
    EXPECT_EQ(daysOf(sharedDue), 5);
    EXPECT_NE(a1->dateD, b0->dateD);
    // A level off the path keeps what it had.
    EXPECT_EQ(S->mPics->front()->status, "deepblue");
    EXPECT_EQ(S->statuscode, 3);
    // The red loose top-level node sets the warning, though it does not count for the project.
    EXPECT_TRUE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { true });
    EXPECT_FALSE(model.JustCompleted);
    // Reported bottom up: each twin as it takes its centre's values, each centre once summed up;
    // nothing off the path.
    EXPECT_EQ(sink.changed(Why::Values), (QStringList { "a1", "A" }));
    EXPECT_EQ(sink.nodes.size(), 2u);
    EXPECT_EQ(sink.centres, (std::vector<DragPicPtr> { b0, a0, project() }));
}

TEST_F(RollUp, AGreyLevelWithProgressShowsBlueAndItsTwinCountsAsBlue)
{
    A = add(top(), "A", { "grey" });
    const LevelPtr level = sub(A);
    add(level, "g1", { "green" });
    add(level, "g2", { "green" });
    add(level, "g3", { "grey" });
    goDown(A);
    rollUp();
    const DragPicPtr centre = level->front();
    EXPECT_EQ(centre->statuscode, 4);
    EXPECT_EQ(centre->status, "blue");
    EXPECT_EQ(centre->PDone, 66);
    // The twin takes its code from the word, and the level above counts that.
    EXPECT_EQ(A->status, "blue");
    EXPECT_EQ(A->statuscode, 3);
    EXPECT_EQ(project()->statuscode, 3);
    EXPECT_EQ(project()->status, "blue");
    EXPECT_EQ(sink.warnings, std::vector<bool> { false });
}

TEST_F(RollUp, AnEditedSubLevelCentreGoesUpUnchanged)
{
    A = add(top(), "A", { "blue" });
    const LevelPtr level = sub(A);
    add(level, "t", { "blue", 10, 4 });
    goDown(A);
    const DragPicPtr centre = level->front();
    centre->status = QStringLiteral("red");
    centre->statuscode = 1;
    centre->PDone = 80;
    centre->dateD = day(-1);
    model.Highlit = centre;
    rollUp();
    EXPECT_EQ(centre->PDone, 80);
    EXPECT_EQ(A->statuscode, 1);
    EXPECT_EQ(A->PDone, 80);
    EXPECT_EQ(daysOf(A->dateD), -1);
    EXPECT_EQ(project()->statuscode, 1);
    EXPECT_EQ(project()->PDone, 80);
    EXPECT_EQ(sink.warnings, std::vector<bool> { true });
    EXPECT_EQ(model.Highlit, centre);
}

TEST_F(RollUp, TheSelectedProjectNodeKeepsItsValuesButTheFlagsAreSetAgain)
{
    add(top(), "A", { "yellow", 10, 1 });
    add(top(), "R", { "red", 0, -1, {}, {}, false, false });
    project()->PDone = 33;
    project()->status = QStringLiteral("deepblue");
    model.Highlit = project();
    model.WarningFlag = false;
    model.JustCompleted = true;
    rollUp();
    EXPECT_EQ(project()->PDone, 33);
    EXPECT_EQ(project()->status, "deepblue");
    EXPECT_EQ(project()->dateD, nullptr);
    EXPECT_TRUE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { true });
    EXPECT_FALSE(model.JustCompleted);
    EXPECT_TRUE(sink.nodes.empty());
}

TEST_F(RollUp, CompletingTheProjectAndTakingItBack)
{
    const DragPicPtr a = add(top(), "A", { "green", 100, {}, {}, -2, true });
    add(top(), "B", { "green", 100, {}, {}, -1, true });
    add(top(), "link", { "grey", 0, {}, {}, {}, false, true, true });
    rollUp();
    EXPECT_TRUE(project()->Done);
    EXPECT_EQ(project()->PDone, 100);
    EXPECT_EQ(daysOf(project()->dateF), -1);
    EXPECT_TRUE(model.JustCompleted);
    // A centre at 100 % shows the done card.
    EXPECT_EQ(project()->centreCard, DragPic::CentreCard::Done);

    rollUp();
    EXPECT_FALSE(model.JustCompleted) << "already done before this roll-up";

    a->status = QStringLiteral("yellow");
    a->statuscode = 2;
    a->Done = false;
    a->PDone = 50;
    rollUp();
    EXPECT_FALSE(project()->Done);
    EXPECT_EQ(project()->PDone, 75);
    EXPECT_FALSE(model.JustCompleted);
    EXPECT_EQ(project()->centreCard, DragPic::CentreCard::Open);
}

TEST_F(RollUp, ARedLooseNodeBelowTheTopLevelSetsNoWarning)
{
    A = add(top(), "A", { "blue" });
    const LevelPtr level = sub(A);
    add(level, "late", { "red", 0, -4, {}, {}, false, false });
    add(level, "fine", { "blue", 50, 9 });
    goDown(A);
    model.WarningFlag = true;
    rollUp();
    EXPECT_EQ(A->statuscode, 3);
    EXPECT_FALSE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { false });
}

TEST_F(RollUp, TheTwinOfTheLevelShownKeepsTheCodeTheRollUpGaveIt)
{
    // The project node heads the level shown: a pass to it (a focus roll-up passes the project to
    // itself) leaves the code the summary gave, whatever the word says.
    add(top(), "g", { "green" });
    add(top(), "t", { "grey" });
    status::FoundDates found;
    status::summariseLevel(*top(), found);
    ASSERT_EQ(project()->status, "blue");
    ASSERT_EQ(project()->statuscode, 4);
    status::passToTwin(model, project(), project(), sink);
    EXPECT_EQ(project()->statuscode, 4);
    // Off the level shown, the same word gives its own code.
    const DragPicPtr other = add(top(), "other", { "grey" });
    other->status = QStringLiteral("blue");
    status::takeWordCode(model, *other);
    EXPECT_EQ(other->statuscode, 3);
}

TEST_F(RollUp, ACentreTakenIntoItsTwinSharesItsObjects)
{
    A = add(top(), "A", { "blue", 10, 3 });
    const LevelPtr level = sub(A);
    goDown(A);
    const DragPicPtr centre = level->front();
    centre->Text = QStringLiteral("Renamed");
    centre->dateD = day(8);
    centre->PDone = 25;
    centre->status = QStringLiteral("yellow");
    centre->statuscode = 2;
    status::takeIntoTwin(model, centre, sink);
    EXPECT_EQ(A->Text, "Renamed");
    EXPECT_EQ(A->dateD, centre->dateD);
    EXPECT_EQ(A->dateS, nullptr);
    EXPECT_EQ(A->PDone, 25);
    EXPECT_EQ(A->statuscode, 2);
    centre->dateD->SetDay(centre->dateD->Day() + 1);
    EXPECT_EQ(daysOf(A->dateD), 9);
    EXPECT_EQ(sink.changed(Why::Values), QStringList { "Renamed" });

    // A node other than the centre of the level shown changes nothing.
    const DragPicPtr t = add(level, "t", { "red" });
    status::takeIntoTwin(model, t, sink);
    status::takeIntoTwin(model, nullptr, sink);
    EXPECT_EQ(A->statuscode, 2);
    EXPECT_EQ(sink.nodes.size(), 1u);
}

TEST_F(RollUp, ACentreTakenIntoItsTwinLeavesTheNodeTheZoneWasEnteredFrom)
{
    A = add(top(), "A", { "blue", 10, 3 });
    // The focus zone is shown below the top level: its root heads no sub-level of A.
    auto root = std::make_shared<DragPic>();
    root->Text = QStringLiteral("Fernlock Zone");
    root->BelongToCluster = true;
    auto zone = std::make_shared<CanvasLevel>(CanvasLevel { root });
    model.TaskList.push_back(Task { model.mPics, A });
    model.mPics = zone;
    status::takeIntoTwin(model, root, sink);
    EXPECT_EQ(A->Text, "A");
    EXPECT_EQ(daysOf(A->dateD), 3);
    EXPECT_TRUE(sink.nodes.empty());
}
