// Edits made in the focus zone, and edits of tasks that are in it, reach the tree and roll up.
#include "nodeops/FernlockSpace.h"
#include "status/TreeBuilder.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;

namespace {

class FocusZoneEdit : public StatusTest {
protected:
    std::shared_ptr<FernlockSpace> zone;
    DragPicPtr A, a1, a2;

    void SetUp() override
    {
        StatusTest::SetUp();
        zone = std::make_shared<FernlockSpace>();
        canvas->HS = zone;
        A = add(top(), "A", { "blue" });
        add(top(), "B", { "blue", 20, 9 });
        const LevelPtr level = sub(A);
        a1 = add(level, "a1", { "yellow", 10, 6, -4 });
        a2 = add(level, "a2", { "blue", 50, 3 });
    }

    // The task put into the zone as the add command does.
    DragPicPtr putInZone(const DragPicPtr& task)
    {
        task->Fernlock = true;
        zone->Add(task);
        return zone->mSpics.back();
    }

    // Focus mode on, the zone shown from the top level.
    void showZone()
    {
        canvas->FocusOn = true;
        canvas->Highlit = nullptr;
        canvas->ShowFernlock();
    }
};

} // namespace

TEST_F(FocusZoneEdit, AnEditedCopyGoesToItsTaskAndTheTreeRollsUp)
{
    const DragPicPtr copy = putInZone(a1);
    showZone();
    ASSERT_EQ(canvas->mPics, zone->mpics);
    const DragPicPtr root = zone->mpics->front();
    const QString rootWord = root->status;

    copy->PDone = 80;
    copy->status = QStringLiteral("blue");
    copy->statuscode = 3;
    canvas->Highlit = copy;
    canvas->UpdateUpLinks();

    EXPECT_EQ(a1->PDone, 80);
    EXPECT_EQ(a1->statuscode, 3);
    EXPECT_EQ(A->mPics->front()->PDone, 65);
    EXPECT_EQ(A->PDone, 65);
    EXPECT_EQ(A->statuscode, 3);
    EXPECT_EQ(project()->PDone, 42);
    EXPECT_EQ(project()->statuscode, 3);
    EXPECT_EQ(canvas->Highlit, copy);
    // The zone's own root is never rolled up.
    EXPECT_EQ(root->status, rootWord);
    EXPECT_EQ(root->PDone, 0);
}

TEST_F(FocusZoneEdit, TheEditRuleOnACopyReachesTheTask)
{
    const DragPicPtr copy = putInZone(a1);
    showZone();
    // The copy shares its task's date objects: moving the due date moves both.
    ASSERT_EQ(copy->dateD, a1->dateD);
    copy->dateD->SetTotalSeconds(day(-1)->TotalSeconds());
    canvas->XnodeUpdate(copy);
    EXPECT_EQ(copy->status, "red");
    EXPECT_EQ(a1->status, "red");
    EXPECT_EQ(A->statuscode, 1);
    EXPECT_EQ(project()->statuscode, 1);
    EXPECT_TRUE(angry());
    EXPECT_TRUE(canvas->projmod);
}

TEST_F(FocusZoneEdit, ADoneTaskInTheZoneKeepsItsWordAndItsCopyFollows)
{
    const DragPicPtr copy = putInZone(a2);
    a2->Done = true;
    a2->PDone = 100;
    a2->dateD = nullptr;
    canvas->XnodeUpdate(a2);
    EXPECT_EQ(a2->status, "blue");
    EXPECT_TRUE(copy->Done);
    EXPECT_EQ(copy->PDone, 100);
    EXPECT_EQ(copy->dateD, nullptr);
}

TEST_F(FocusZoneEdit, WithTheZoneRootSelectedNothingChanges)
{
    putInZone(a1);
    showZone();
    const DragPicPtr root = zone->mpics->front();
    canvas->Highlit = root;
    canvas->WarningFlag = true;
    canvas->JustCompleted = true;
    canvas->UpdateUpLinks();
    canvas->AdjustTreeDate(root->mPics, root, 5, 1, 3);
    canvas->CheckParentUpdate();
    EXPECT_EQ(daysOf(a1->dateD), 6);
    EXPECT_EQ(project()->status, "deepblue");
    EXPECT_EQ(project()->Text, "MyProjectName");
    EXPECT_TRUE(canvas->WarningFlag);
    EXPECT_TRUE(canvas->JustCompleted);
}
