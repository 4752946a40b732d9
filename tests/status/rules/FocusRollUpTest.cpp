// The roll-up while the focus zone is shown, on the model: from the level of the tree node a zone
// copy stands for, up through the tree's own links.
#include "support/rules/StatusSink.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;

namespace {

class FocusRollUp : public EngineTest {
protected:
    // Root of the focus zone; showZone sets it, and the no-path test also uses it as a selection.
    DragPicPtr root;

    // Shows the focus zone, entered from the top level.
    void showZone()
    {
        root = std::make_shared<DragPic>();
        root->Text = QStringLiteral("Fernlock Zone");
        root->BelongToCluster = true;
        // The top level and the project node are recorded as the place the zone was entered from
        // before the zone's level replaces the one shown.
        model.TaskList.push_back(Task { model.mPics, project() });
        model.mPics = std::make_shared<CanvasLevel>(CanvasLevel { root });
    }
    void rollUpFrom(const DragPicPtr& node) { status::focusRollUp(model, node, sink); }
};

} // namespace

// Each centre's share is the integer mean of its counted ring nodes. Here (10 + 100) / 2 = 55,
// then (55 + 50) / 2 = 52, then (52 + 20) / 2 = 36. The due date is the latest on the ring: 6
// beats a2's 3, and S's 9 beats A's 6.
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

    model.Highlit = t;
    rollUpFrom(t);

    struct Expect {
        DragPicPtr node;
        int code, pct;
        std::optional<int> due;
    };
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
    // S's sub-level is off the climb, so it stays deepblue though it holds a red task.
    EXPECT_EQ(sLevel->front()->status, "deepblue");
    EXPECT_EQ(model.Highlit, t);
    EXPECT_EQ(sink.warnings, std::vector<bool> { false });
    EXPECT_FALSE(model.JustCompleted);
    // The zone's root is no centre of the climb.
    EXPECT_EQ(sink.centres, (std::vector<DragPicPtr> { a1Level->front(), aLevel->front(), project() }));
}

// An open top-level task with no due date (B) leaves the project without one, whichever level the
// climb starts from.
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

    // The climb from a top-level task reaches the project node directly.
    rollUpFrom(A);
    EXPECT_EQ(project()->dateD, nullptr);

    rollUpFrom(x1);
    EXPECT_EQ(daysOf(level->front()->dateD), 5);
    EXPECT_EQ(daysOf(X->dateD), 5);
    EXPECT_EQ(project()->dateD, nullptr);

    // The loose node L still carries its centre's due date up to its own, yet nothing reaches the
    // project node.
    rollUpFrom(l1);
    EXPECT_EQ(daysOf(looseLevel->front()->dateD), 7);
    EXPECT_EQ(daysOf(L->dateD), 7) << "carried up through the loose node";
    EXPECT_EQ(project()->dateD, nullptr);
}

TEST_F(FocusRollUp, NoPathUpChangesNothing)
{
    add(top(), "A", { "green", 100, {}, {}, -1, true });
    const DragPicPtr off = add(top(), "off", { "red", 0, -2, {}, {}, false, false });
    // Without a centre the node has no way up.
    off->CentralNode.reset();
    showZone();
    model.WarningFlag = false;
    model.JustCompleted = true;
    // A node with no centre, no node, and the zone root each give no climb: no flag moves and the
    // sink stays empty.
    for (const DragPicPtr& selected : { off, DragPicPtr(), root }) {
        rollUpFrom(selected);
        EXPECT_EQ(project()->status, "deepblue");
        EXPECT_FALSE(model.WarningFlag);
        EXPECT_TRUE(model.JustCompleted);
    }
    EXPECT_TRUE(sink.nodes.empty());
    EXPECT_TRUE(sink.centres.empty());
    EXPECT_TRUE(sink.warnings.empty());
}

// Every counted top-level task is done, so the project is completed with code 5. The loose red
// node does not count for completion, yet it still sets the warning.
TEST_F(FocusRollUp, CompletionAndTheWarningAtTheTop)
{
    const DragPicPtr A = add(top(), "A", { "green", 100, {}, {}, -1, true });
    add(top(), "late", { "red", 0, -2, {}, {}, false, false });
    showZone();
    rollUpFrom(A);
    EXPECT_TRUE(project()->Done);
    EXPECT_EQ(project()->statuscode, 5);
    EXPECT_TRUE(model.JustCompleted);
    EXPECT_TRUE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { true });

    // Reopening A takes the completion back and clears JustCompleted.
    A->status = QStringLiteral("blue");
    A->statuscode = 3;
    A->Done = false;
    A->PDone = 40;
    rollUpFrom(A);
    EXPECT_FALSE(project()->Done);
    EXPECT_FALSE(model.JustCompleted);
}
