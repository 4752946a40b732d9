// The roll-up after an edit: levels on the path summarised into their centres and copied to their
// twins, the status face, the warning and completion flags, and the operations around it.
#include "app/Window1.h"
#include "status/NodePictures.h"
#include "status/TreeBuilder.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;

namespace {

// The top band of a card, where no text goes: it tells the status image apart.
bool showsImage(const kit::Picture& p, const QString& name)
{
    // A null picture never matches.
    if (p.isNull()) return false;
    // Only row 8, columns 10 to 99, is compared, the band above the text.
    const QImage& want = pictures::named(name).image();
    for (int x = 10; x < 100; ++x) {
        if (p.image().pixel(x, 8) != want.pixel(x, 8)) return false;
    }
    return true;
}

// Fixture for roll-ups through real levels, entered with goDown.
class RollUp : public StatusTest {
protected:
    // Project -> A -> a1, with a sibling B and a sibling S whose sub-level is off the path.
    DragPicPtr A, B, S, R, a1, a2, b1, b2, sRed;

    // R is loose and red on the top level; S's sub-level holds a red node that no roll-up from A's
    // path reaches.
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
};

} // namespace

TEST_F(RollUp, FromTheDeepestLevelToTheProjectNode)
{
    buildPath();
    // The twin's due date object is shared with another holder (as a zone copy shares it).
    a1->dateD = day(50);
    const kit::DatePtr sharedDue = a1->dateD;
    // After both steps the shown level is a1's, with b1 and b2.
    goDown(A);
    goDown(a1);
    canvas->UpdateUpLinks();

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
    // b0: (30 + 60) / 2 = 45, due the later of 5 and 2, start the earlier of -2 and -5. a0: (45 +
    // 100) / 2 = 72 truncated. Project: (72 + 40 + 20) / 3 = 44, with R left out.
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
    // The red loose top-level node makes the face angry, though it does not count for the project.
    EXPECT_TRUE(canvas->WarningFlag);
    EXPECT_TRUE(angry());
    EXPECT_FALSE(canvas->JustCompleted);
}

// Two of three children green gives 66 truncated. The centre gets code 4 but the word blue; A's
// redraw reads code 3 from that word.
TEST_F(RollUp, AGreyLevelWithProgressShowsBlueAndItsTwinCountsAsBlue)
{
    A = add(top(), "A", { "grey" });
    const LevelPtr level = sub(A);
    add(level, "g1", { "green" });
    add(level, "g2", { "green" });
    add(level, "g3", { "grey" });
    goDown(A);
    canvas->UpdateUpLinks();
    const DragPicPtr centre = level->front();
    EXPECT_EQ(centre->statuscode, 4);
    EXPECT_EQ(centre->status, "blue");
    EXPECT_EQ(centre->PDone, 66);
    // The twin's redraw takes its code from the word, and the level above counts that.
    EXPECT_EQ(A->status, "blue");
    EXPECT_EQ(A->statuscode, 3);
    EXPECT_EQ(project()->statuscode, 3);
    EXPECT_EQ(project()->status, "blue");
    EXPECT_TRUE(happy());
}

// With the centre itself selected and edited, its values are carried up as they are, not
// recomputed from t's 10 % and day 4.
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
    canvas->Highlit = centre;
    canvas->UpdateUpLinks();
    EXPECT_EQ(centre->PDone, 80);
    EXPECT_EQ(A->statuscode, 1);
    EXPECT_EQ(A->PDone, 80);
    EXPECT_EQ(daysOf(A->dateD), -1);
    EXPECT_EQ(project()->statuscode, 1);
    EXPECT_EQ(project()->PDone, 80);
    EXPECT_TRUE(angry());
    EXPECT_EQ(canvas->Highlit, centre);
}

// A selected project node is not summarised, but the warning, the face and JustCompleted are still
// worked out again.
TEST_F(RollUp, TheSelectedProjectNodeKeepsItsValuesButTheFlagsAreSetAgain)
{
    add(top(), "A", { "yellow", 10, 1 });
    add(top(), "R", { "red", 0, -1, {}, {}, false, false });
    project()->PDone = 33;
    project()->status = QStringLiteral("deepblue");
    canvas->Highlit = project();
    canvas->WarningFlag = false;
    canvas->JustCompleted = true;
    canvas->UpdateUpLinks();
    EXPECT_EQ(project()->PDone, 33);
    EXPECT_EQ(project()->status, "deepblue");
    EXPECT_EQ(project()->dateD, nullptr);
    EXPECT_TRUE(canvas->WarningFlag);
    EXPECT_TRUE(angry());
    EXPECT_FALSE(canvas->JustCompleted);
}

// The eighth field marks "link", which the percents leave out: first 100, then (50 + 100) / 2 =
// 75. The finish date is the later of -2 and -1.
TEST_F(RollUp, CompletingTheProjectAndTakingItBack)
{
    const DragPicPtr a = add(top(), "A", { "green", 100, {}, {}, -2, true });
    add(top(), "B", { "green", 100, {}, {}, -1, true });
    add(top(), "link", { "grey", 0, {}, {}, {}, false, true, true });
    canvas->UpdateUpLinks();
    EXPECT_TRUE(project()->Done);
    EXPECT_EQ(project()->PDone, 100);
    EXPECT_EQ(daysOf(project()->dateF), -1);
    EXPECT_TRUE(canvas->JustCompleted);

    // The project was already done before this call, so JustCompleted is not set again.
    canvas->UpdateUpLinks();
    EXPECT_FALSE(canvas->JustCompleted) << "already done before this roll-up";

    a->status = QStringLiteral("yellow");
    a->statuscode = 2;
    a->Done = false;
    a->PDone = 50;
    canvas->UpdateUpLinks();
    EXPECT_FALSE(project()->Done);
    EXPECT_EQ(project()->PDone, 75);
    EXPECT_FALSE(canvas->JustCompleted);
}

// Only loose nodes on the top level raise the warning; a red one lower down does not.
TEST_F(RollUp, ARedLooseNodeBelowTheTopLevelLeavesTheFaceHappy)
{
    A = add(top(), "A", { "blue" });
    const LevelPtr level = sub(A);
    add(level, "late", { "red", 0, -4, {}, {}, false, false });
    add(level, "fine", { "blue", 50, 9 });
    goDown(A);
    // The face starts angry, so turning happy shows that the roll-up redrew it.
    faceButton.setBackdrop(pictures::named(QStringLiteral("AngryFace")).composite());
    canvas->UpdateUpLinks();
    EXPECT_EQ(A->statuscode, 3);
    EXPECT_FALSE(canvas->WarningFlag);
    EXPECT_TRUE(happy());
}

// The shown level's centre is redrawn directly with UpdateZnode.
TEST_F(RollUp, CentreCardGoesByThePercent)
{
    // A level centre at 100 % that is not done shows the done card; at 99 % the open card.
    for (const int pct : { 100, 99 }) {
        SCOPED_TRACE(pct);
        const DragPicPtr centre = canvas->mPics->front();
        centre->PDone = pct;
        centre->Done = false;
        canvas->UpdateZnode(centre);
        EXPECT_TRUE(showsImage(centre->image, pct == 100 ? "deepblueOK" : "deepblue"));
    }
    // The open card's mask is the plain one, whatever look the centre had.
    canvas->Highlit = canvas->mPics->front();
    // Drawing the highlit mask into the centre first checks that the redraw puts back the plain
    // mask.
    canvas->mPics->front()->image.mask().graphics().DrawPicture(
        pictures::named(QStringLiteral("highlitmask")), 0, 0);
    canvas->UpdateZnode(canvas->mPics->front());
    EXPECT_EQ(canvas->mPics->front()->image.mask().image(), nodepic::make().mask().image());
    // A null node is accepted.
    canvas->UpdateZnode(nullptr);
}

// With the centre selected, CheckParentUpdate gives its twin the same date objects rather than
// copies, so a later change to one shows in both.
TEST_F(RollUp, CheckParentUpdateSharesTheCentresObjectsWithItsTwin)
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
    canvas->Highlit = centre;
    canvas->CheckParentUpdate();
    EXPECT_EQ(A->Text, "Renamed");
    EXPECT_EQ(A->dateD, centre->dateD);
    // The centre had no start date, so the twin's start date is cleared as well.
    EXPECT_EQ(A->dateS, nullptr);
    EXPECT_EQ(A->PDone, 25);
    EXPECT_EQ(A->statuscode, 2);
    centre->dateD->SetDay(centre->dateD->Day() + 1);
    EXPECT_EQ(daysOf(A->dateD), 9);
    EXPECT_EQ(canvas->Highlit, centre);

    // A selection other than the centre changes nothing.
    canvas->Highlit = add(level, "t", { "red" });
    canvas->CheckParentUpdate();
    EXPECT_EQ(A->statuscode, 2);
}

// The TaskList entry names A as the node the zone was entered from; its root is selected, yet A
// must stay as it was.
TEST_F(RollUp, CheckParentUpdateLeavesTheNodeTheZoneWasEnteredFrom)
{
    A = add(top(), "A", { "blue", 10, 3 });
    // The focus zone is shown below the top level: its root heads no sub-level of A.
    auto root = std::make_shared<DragPic>();
    root->Text = QStringLiteral("Fernlock Zone");
    root->BelongToCluster = true;
    auto zone = std::make_shared<CanvasLevel>(CanvasLevel { root });
    canvas->TaskList.push_back(Task { canvas->mPics, A });
    canvas->mPics = zone;
    canvas->FocusOn = true;
    canvas->Highlit = root;
    canvas->CheckParentUpdate();
    EXPECT_EQ(A->Text, "A");
    EXPECT_EQ(daysOf(A->dateD), 3);
}

// RemoveLink drops A's sub-level, redraws A as a yellow leaf with its own values, then rolls up:
// (20 + 60) / 2 = 40, due the later of 0 and 4.
TEST_F(RollUp, RemoveLinkMakesALeafAndRollsUp)
{
    A = add(top(), "A", { "yellow", 20, 0 });
    add(top(), "B", { "blue", 60, 4 });
    sub(A);
    canvas->Highlit = A;
    canvas->RemoveLink();
    EXPECT_FALSE(A->hasSubLevel());
    EXPECT_TRUE(showsImage(A->image, "yellow"));
    EXPECT_EQ(A->statuscode, 2);
    EXPECT_EQ(A->PDone, 20);
    EXPECT_EQ(project()->statuscode, 2);
    EXPECT_EQ(project()->PDone, 40);
    EXPECT_EQ(daysOf(project()->dateD), 4);
}

// Runs a whole roll-up in the real main window, with the face on Button18.
TEST(RollUpScene, ADoneSubLevelInTheMainWindow)
{
    setClock(0, 14);
    Window1& w = Window1::instance();
    DragCanvas& c = *w.Pad1;
    // The status face is drawn onto Button18.
    c.StatusFlagButton = w.Button18;
    const DragPicPtr project = c.mPics->front();
    project->Text = QStringLiteral("Kitchen");
    const auto addNode = [&c](const LevelPtr& level, const QString& caption) {
        auto n = std::make_shared<DragPic>();
        n->Text = caption;
        n->BelongToCluster = true;
        n->CentralNode = level->front();
        level->push_back(n);
        return n;
    };
    const DragPicPtr cupboards = addNode(c.mPics, QStringLiteral("Fit the cupboards"));
    cupboards->status = QStringLiteral("blue");
    const DragPicPtr tiles = addNode(c.mPics, QStringLiteral("Order tiles"));
    tiles->status = QStringLiteral("red");
    tiles->statuscode = 1;
    tiles->dateD = day(-2);
    // A level centre is made for the cupboards node; below, three done, green children fill its
    // level.
    const DragPicPtr centre = qmtest::addLevelCentre(cupboards);
    for (const char* caption : { "Measure", "Buy units", "Hang doors" }) {
        const DragPicPtr n = addNode(cupboards->mPics, QString::fromLatin1(caption));
        n->status = QStringLiteral("green");
        n->statuscode = 5;
        n->Done = true;
        n->PDone = 100;
        n->dateF = day(-1);
    }
    // The top level goes onto TaskList and the cupboards level is shown, as on entering it.
    c.TaskList.push_back(Task { c.mPics, cupboards });
    c.mPics = cupboards->mPics;
    c.RedrawCluster();
    c.UpdateUpLinks();
    c.FullRedraw();
    const QImage shot = qmtest::grab(&w);
    EXPECT_TRUE(showsImage(centre->image, "deepblueOK"));
    EXPECT_TRUE(cupboards->Done);
    // The red tiles node makes the project red; its percent is (100 + 0) / 2 = 50 with cupboards
    // now done.
    EXPECT_EQ(project->statuscode, 1);
    EXPECT_EQ(project->PDone, 50);
    EXPECT_EQ(w.Button18->Backdrop(), pictures::named(QStringLiteral("AngryFace")).composite());
    EXPECT_FALSE(shot.isNull());
}
