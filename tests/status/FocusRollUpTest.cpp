// The roll-up while the focus zone is shown: from the level of the tree node a zone copy stands for,
// up through the tree's own links.
#include "status/TreeBuilder.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;

namespace {

// Lets a test swap the shown level for a one-node zone level while the tree stays reachable
// through TaskList.
class FocusRollUp : public StatusTest {
protected:
    // Centre of the zone level; set only by showZone.
    DragPicPtr root;

    // Shows the focus zone, entered from the top level.
    void showZone()
    {
        root = std::make_shared<DragPic>();
        root->Text = QStringLiteral("Fernlock Zone");
        root->BelongToCluster = true;
        // The current level and the project node go onto TaskList first, so the way back up starts
        // at the top level.
        canvas->TaskList.push_back(Task { canvas->mPics, project() });
        // The shown level now holds only the zone root, not any level of the tree.
        canvas->mPics = std::make_shared<CanvasLevel>(CanvasLevel { root });
        canvas->FocusOn = true;
    }
};

} // namespace

// t sits two levels down in the tree, not in the zone level that is shown, yet the roll-up starts
// from t's own level.
TEST_F(FocusRollUp, ClimbsFromTheCopiedNodesLevelToTheProjectNode)
{
    const DragPicPtr A = add(top(), "A", { "blue" });
    const DragPicPtr S = add(top(), "S", { "blue", 20, 9 });
    const LevelPtr aLevel = sub(A);
    const DragPicPtr a1 = add(aLevel, "a1", { "blue" });
    add(aLevel, "a2", { "blue", 50, 3 });
    const LevelPtr a1Level = sub(a1);
    const DragPicPtr t = add(a1Level, "t", { "yellow", 10, 6, -4 });
    add(a1Level, "u", { "green", 100, {}, {}, -1, true });
    const LevelPtr sLevel = sub(S);
    add(sLevel, "s1", { "red", 0, -3 });
    showZone();

    canvas->Highlit = t;
    canvas->UpdateUpLinks();

    struct Expect {
        DragPicPtr node;
        int code, pct;
        std::optional<int> due;
    };
    // Percents are truncated means: a1 level (10 + 100) / 2 = 55, A level (55 + 50) / 2 = 52,
    // project (52 + 20) / 2 = 36. Due is the later of the dates seen: 6 over 3, then 9 over 6.
    const Expect expected[] = {
        { a1Level->front(), 2, 55, 6 },
        { a1, 2, 55, 6 },
        { aLevel->front(), 2, 52, 6 },
        { A, 2, 52, 6 },
        { project(), 2, 36, 9 },
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.node->Text.toStdString());
        EXPECT_EQ(e.node->statuscode, e.code);
        EXPECT_EQ(e.node->PDone, e.pct);
        EXPECT_EQ(daysOf(e.node->dateD), e.due);
    }
    // S's sub-level is off the climb and keeps its word.
    EXPECT_EQ(sLevel->front()->status, "deepblue");
    EXPECT_EQ(canvas->Highlit, t);
    EXPECT_TRUE(happy());
    EXPECT_FALSE(canvas->JustCompleted);
}

TEST_F(FocusRollUp, AnOpenTopLevelTaskWithoutDueLeavesTheProjectWithoutOne)
{
    const DragPicPtr A = add(top(), "A", { "blue", 0, 5 });
    add(top(), "B", { "yellow" });
    const DragPicPtr X = add(top(), "X", { "blue" });
    const LevelPtr level = sub(X);
    const DragPicPtr x1 = add(level, "x1", { "blue", 0, 5 });
    add(level, "x2", { "yellow" });
    // A loose node that owns a sub-level.
    const DragPicPtr L = add(top(), "L", { "grey", 0, {}, {}, {}, false, false });
    const LevelPtr looseLevel = sub(L);
    const DragPicPtr l1 = add(looseLevel, "l1", { "blue", 0, 7 });
    showZone();

    canvas->Highlit = A;
    canvas->UpdateUpLinks2();
    // B is open with no due date, so the project gets none even though A has one.
    EXPECT_EQ(project()->dateD, nullptr);

    canvas->Highlit = x1;
    canvas->UpdateUpLinks2();
    EXPECT_EQ(daysOf(level->front()->dateD), 5);
    EXPECT_EQ(daysOf(X->dateD), 5);
    EXPECT_EQ(project()->dateD, nullptr);

    canvas->Highlit = l1;
    canvas->UpdateUpLinks2();
    EXPECT_EQ(daysOf(looseLevel->front()->dateD), 7);
    // Dates still rise from a sub-level into its loose owner, but the project's due stays empty.
    EXPECT_EQ(daysOf(L->dateD), 7) << "carried up through the loose node";
    EXPECT_EQ(project()->dateD, nullptr);
}

TEST_F(FocusRollUp, NoPathUpChangesNothing)
{
    const DragPicPtr A = add(top(), "A", { "green", 100, {}, {}, -1, true });
    const DragPicPtr off = add(top(), "off", { "red", 0, -2, {}, {}, false, false });
    // Without a CentralNode the node has no link to a level centre to climb through.
    off->CentralNode.reset();
    showZone();
    // Both flags are set opposite to what a roll-up would leave, so any roll-up would show.
    canvas->WarningFlag = false;
    canvas->JustCompleted = true;
    // Covers a cut-off node, no selection and the zone root; none of them gives a path up.
    for (const DragPicPtr& selected : { off, DragPicPtr(), root }) {
        canvas->Highlit = selected;
        canvas->UpdateUpLinks();
        EXPECT_EQ(project()->status, "deepblue");
        EXPECT_FALSE(canvas->WarningFlag);
        EXPECT_TRUE(happy());
        EXPECT_TRUE(canvas->JustCompleted);
        EXPECT_EQ(canvas->Highlit, selected);
    }
}

TEST_F(FocusRollUp, CompletionAndTheWarningAtTheTop)
{
    const DragPicPtr A = add(top(), "A", { "green", 100, {}, {}, -1, true });
    // A red, overdue loose node on the top level does not stop completion but does raise the
    // warning.
    add(top(), "late", { "red", 0, -2, {}, {}, false, false });
    showZone();
    canvas->Highlit = A;
    canvas->UpdateUpLinks();
    EXPECT_TRUE(project()->Done);
    EXPECT_EQ(project()->statuscode, 5);
    EXPECT_TRUE(canvas->JustCompleted);
    EXPECT_TRUE(canvas->WarningFlag);
    EXPECT_TRUE(angry());

    // Reopening A and rolling up again must undo the completion and clear JustCompleted.
    A->status = QStringLiteral("blue");
    A->statuscode = 3;
    A->Done = false;
    A->PDone = 40;
    canvas->UpdateUpLinks();
    EXPECT_FALSE(project()->Done);
    EXPECT_FALSE(canvas->JustCompleted);
}
