// What the map's editing leaves to the status engine: the word a new level's owner gets, the
// roll-up after a deletion with its congratulation, and an empty level dissolved on the way up.
#include "MapFixture.h"

#include "kit/rules/Date.h"

namespace {

class RollUpPaths : public MapTest {
protected:
    // A finished goal of the level shown.
    DragPicPtr finished(const char* caption)
    {
        const DragPicPtr node = add(QString::fromUtf8(caption), 100, 100, true, QStringLiteral("green"));
        node->Done = true;
        node->PDone = 100;
        node->dateF = kit::Date::make(2024, 5, 10);
        return node;
    }
};

} // namespace

TEST_F(RollUpPaths, ANewLevelsOwnerTakesItsWordFromItsDueDate)
{
    struct Case {
        int dueInDays; // 99: no due date
        const char* word;
    };
    for (const Case& k :
        { Case { -1, "red" }, Case { 0, "yellow" }, Case { 3, "grey" }, Case { 99, "grey" } }) {
        SCOPED_TRACE(k.dueInDays);
        canvas->Reset();
        const DragPicPtr design = ring({ "Design" })[0];
        if (k.dueInDays != 99) design->dateD = kit::Date::make(2024, 5, 15 + k.dueInDays);
        design->dateS = kit::Date::make(2024, 5, 1);
        design->PDone = 40;
        canvas->BringToFront(design);
        canvas->AddSubTask();
        ASSERT_EQ(canvas->mPics, design->mPics);
        EXPECT_EQ(design->status, k.word);
        EXPECT_EQ(design->dateD, nullptr);
        EXPECT_EQ(design->PDone, 0);
        EXPECT_EQ(canvas->mPics->front()->status, k.word) << "the centre is the owner's twin";
    }
}

TEST_F(RollUpPaths, DeletingTheLastOpenGoalCompletesTheProject)
{
    finished("Dig");
    finished("Plant");
    const DragPicPtr open = add(QStringLiteral("Water"), 100, 100, true);
    canvas->RedrawCluster();
    canvas->FullRedraw();
    click(open);

    canvas->DelPic();
    EXPECT_TRUE(canvas->JustCompleted);
    EXPECT_TRUE(canvas->mSavedPics->front()->Done);
    EXPECT_EQ(boxText(), messageText(4));
    EXPECT_TRUE(MsgWin::existing()->Target.isNull());
    qmtest::grab(window);
    answer("PushButton1");
    EXPECT_EQ(MsgWin::existing(), nullptr) << "said once";
}

TEST_F(RollUpPaths, YesToDeletingASubTreeCanCompleteTheProject)
{
    finished("Dig");
    const DragPicPtr open = add(QStringLiteral("Water"), 100, 100, true);
    subLevel(open, { "Buy a hose" });
    canvas->RedrawCluster();
    canvas->FullRedraw();
    click(open);

    canvas->DelPic();
    ASSERT_EQ(boxText(), messageText(6));
    answer("PushButton2");
    ASSERT_NE(MsgWin::existing(), nullptr);
    EXPECT_EQ(boxText(), messageText(4)) << "announced in a box of its own";
    answer("PushButton1");
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(RollUpPaths, AnEmptyLevelIsDissolvedOnTheWayUp)
{
    const auto top = ring({ "Plan", "Shed" });
    const DragPicPtr shed = top[1];
    subLevel(shed, {});
    const DragPicPtr carried = add(QStringLiteral("Carried"), 740, 200, false);

    // Up: the clipboard node does not keep the level.
    doubleClick(shed);
    canvas->NavUp();
    EXPECT_TRUE(shed->mPics->empty()) << "the owner is a leaf again";
    EXPECT_EQ(canvas->Highlit, shed);
    EXPECT_EQ(canvas->mPics->back(), carried);
    qmtest::grab(window, QStringLiteral("up"));

    // Home: here the clipboard node keeps it.
    subLevel(shed, {});
    doubleClick(shed);
    canvas->NavHome();
    EXPECT_EQ(shed->mPics->size(), 1u);

    // Home from a level with nothing but its centre.
    drag(carried, QPoint(450, 520));
    doubleClick(shed);
    canvas->NavHome();
    EXPECT_TRUE(shed->mPics->empty());
    EXPECT_EQ(canvas->Highlit, shed);
    EXPECT_TRUE(looksSelected(shed));
}
