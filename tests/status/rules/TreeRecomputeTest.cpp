// The whole-tree recompute on the model: the leaf date rule on every ring node, codes lowered up the
// tree, the owners given their centres, the warning flag, and what is reported.
#include "support/rules/StatusSink.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;
using Why = status::ChangeSink::Why;

namespace {

class TreeRecompute : public EngineTest {
protected:
    void recompute() { status::recomputeTree(model, now(), sink); }
};

} // namespace

TEST_F(TreeRecompute, TheLeafRuleKeepsWhatItDoesNotJudgeAndLeavesTheSelection)
{
    const DragPicPtr other = add(top(), "other", { "grey" });
    const DragPicPtr late = add(top(), "late", { "blue", 0, -1 });
    const DragPicPtr later = add(top(), "later", { "blue", 0, {}, 1 });
    model.Highlit = other;
    status::applyLeafRule(model, late, now(), sink);
    status::applyLeafRule(model, later, now(), sink);
    status::applyLeafRule(model, nullptr, now(), sink);
    EXPECT_EQ(model.Highlit, other);
    EXPECT_EQ(late->status, "red");
    EXPECT_EQ(late->statuscode, 1);
    // A start on a later day without a due date: word and code stay, and nothing is reported.
    EXPECT_EQ(later->status, "blue");
    EXPECT_EQ(later->statuscode, 3);
    EXPECT_EQ(sink.changed(Why::Word), QStringList { "late" });
    EXPECT_EQ(sink.nodes.size(), 1u);
}

TEST_F(TreeRecompute, ARedTaskDeepDownReddensEveryCentreAndOwnerAbove)
{
    const DragPicPtr A = add(top(), "A", { "blue", 0, 9, -1 });
    add(top(), "B", { "blue", 50, 5, -5 });
    const LevelPtr aLevel = sub(A);
    const DragPicPtr a1 = add(aLevel, "a1", { "blue", 0, 9, -1 });
    const LevelPtr a1Level = sub(a1);
    const DragPicPtr c = add(a1Level, "c", { "blue", 0, -1 });
    add(a1Level, "d", { "green", 100, {}, {}, -2, true });
    project()->status = QStringLiteral("blue");
    project()->statuscode = 3;

    recompute();

    EXPECT_EQ(c->status, "red");
    for (const DragPicPtr& n : { a1Level->front(), a1, aLevel->front(), A, project() }) {
        EXPECT_EQ(n->statuscode, 1) << n->Text.toStdString();
        EXPECT_EQ(n->status, "red") << n->Text.toStdString();
    }
    // The owners take their centres' date objects.
    EXPECT_EQ(a1->dateD, a1Level->front()->dateD);
    EXPECT_EQ(A->dateD, aLevel->front()->dateD);
    EXPECT_TRUE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { true });
    // The walk keeps the tree's links.
    EXPECT_EQ(c->centralNode(), a1Level->front());
    EXPECT_EQ(a1Level->front()->parentNode(), a1);
    // Every node the rule judged is reported in the walk's order (the done task and the project
    // node are not judged), then each owner as it takes its lowered centre.
    EXPECT_EQ(sink.changed(Why::Word), (QStringList { "A", "A", "a1", "a1", "c", "B" }));
    EXPECT_EQ(sink.changed(Why::Values), (QStringList { "a1", "A" }));
}

TEST_F(TreeRecompute, LooseSubTreesAndTheProjectNodesOwnDatesAreLeftOut)
{
    // An overdue task under a loose node is not visited.
    const DragPicPtr loose = add(top(), "loose", { "blue", 0, {}, {}, {}, false, false });
    const DragPicPtr hidden = add(sub(loose), "hidden", { "blue", 0, -5 });
    // A node whose own dates make it yellow stays so over blue children.
    const DragPicPtr owner = add(top(), "owner", { "blue", 0, 0 });
    const LevelPtr level = sub(owner);
    level->front()->dateD = owner->dateD;
    add(level, "b1", { "grey", 60, 5, -5 });
    add(level, "b2", { "grey", 60, 5, -5 });
    // A link on the ring is visited and never lowers a code.
    const DragPicPtr link = add(top(), "link", { "grey", 0, {}, {}, {}, false, true, true });
    // The project node is judged only by its ring, never by its own (overdue) dates.
    project()->status = QStringLiteral("blue");
    project()->statuscode = 3;
    project()->dateD = day(-3);
    model.WarningFlag = true;

    recompute();

    EXPECT_EQ(hidden->status, "blue");
    EXPECT_EQ(loose->status, "blue");
    EXPECT_EQ(owner->status, "yellow");
    EXPECT_EQ(owner->statuscode, 2);
    for (size_t i = 1; i < level->size(); ++i)
        EXPECT_EQ((*level)[i]->status, "blue");
    EXPECT_EQ(link->statuscode, 10);
    EXPECT_EQ(project()->status, "yellow");
    EXPECT_EQ(project()->statuscode, 2);
    EXPECT_FALSE(model.WarningFlag);
    EXPECT_EQ(sink.warnings, std::vector<bool> { false });
}

TEST_F(TreeRecompute, TheCentreOfTheLevelShownKeepsItsCodeWhenTheRuleGivesItAWord)
{
    // The same tree, once with the top level shown and once with A's level shown: A's centre is
    // overdue by its own dates but holds the green code of an earlier roll-up over a blue ring.
    struct Case {
        const char* what;
        bool showA;
        int centreCode;
        const char* centreWord;
    };
    const Case cases[] = {
        { "centre of a level not shown: its word's code, not lowered", false, 1, "red" },
        { "centre of the level shown: its code lowered to its ring's", true, 3, "blue" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = CanvasModel();
        SetUp();
        const DragPicPtr A = add(top(), "A", { "blue", 0, -1 });
        const LevelPtr level = sub(A);
        level->front()->dateD = A->dateD;
        level->front()->statuscode = 5;
        add(level, "a1", { "blue", 50, 9, -1 });
        if (c.showA) goDown(A);
        recompute();
        EXPECT_EQ(level->front()->statuscode, c.centreCode);
        EXPECT_EQ(level->front()->status, QString::fromLatin1(c.centreWord));
    }
}

TEST_F(TreeRecompute, ATreeFarDeeperThanTheCallStackIsWalkedAndLetGo)
{
    // A chain of sub-levels, one task on each, with a late task at the bottom.
    constexpr int kDepth = 100000;
    DragPicPtr owner = add(top(), "level 1", { "blue", 0, 9, -1 });
    DragPicPtr first = owner;
    std::weak_ptr<DragPic> bottom;
    for (int depth = 2; depth <= kDepth; ++depth) {
        const LevelPtr level = sub(owner);
        owner = add(level, QStringLiteral("level %1").arg(depth),
            depth == kDepth ? NodeFields { "blue", 0, -1 } : NodeFields { "blue", 0, 9, -1 });
    }
    bottom = owner;
    owner.reset();
    project()->status = QStringLiteral("blue");
    project()->statuscode = 3;

    status::NoChanges quiet;
    status::recomputeTree(model, now(), quiet);

    EXPECT_EQ(bottom.lock()->status, "red");
    EXPECT_EQ(first->status, "red");
    EXPECT_EQ(project()->statuscode, 1);
    EXPECT_TRUE(model.WarningFlag);

    // Nothing else holds the chain: letting go of its first node frees every level below.
    top()->pop_back();
    EXPECT_EQ(first.use_count(), 1);
    const std::weak_ptr<DragPic> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(bottom.expired());
}
