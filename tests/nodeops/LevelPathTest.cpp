// The level path: which label a point hits, the climb by a click on a label, and the silent
// descent of the task lists.
#include "ZoneFixture.h"
#include "support/rules/Trees.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using qmtest::node;
using qmtest::subLevel;

TEST_F(ZoneTest, LevelPathLabelHitBoxes)
{
    DragCanvas& c = makeZoneCanvas();
    c.LDw = { 100, 60 };
    c.LDy = { 30, 54 };
    // At the top level nothing is hit, whatever the arrays still hold.
    EXPECT_EQ(c.LDHit(30, 25), 0);
    c.TaskList.push_back(Task { c.mPics, c.mPics->front() });
    struct Case {
        int x, y, label;
    };
    const Case cases[] = {
        { 19, 25, 0 },
        { 20, 25, 1 },
        { 124, 25, 1 },
        { 125, 25, 0 },
        { 50, 14, 1 },
        { 50, 13, 0 },
        { 50, 32, 1 },
        { 50, 33, 0 },
        { 50, 37, 0 },
        { 50, 38, 2 },
        { 84, 50, 2 },
        { 85, 50, 0 },
        { 50, 56, 2 },
        { 50, 57, 0 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        EXPECT_EQ(c.LDHit(k.x, k.y), k.label);
    }
    c.FocusOn = true;
    EXPECT_EQ(c.LDHit(30, 25), 0);
}

TEST_F(ZoneTest, ClickOnTheTopLabelClimbsThreeLevelsAndDropsOnlyTheEmptyLevelShown)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr garden = add(QStringLiteral("Garden"), 583, 360, true);
    add(QStringLiteral("Taxes"), 183, 360, true);
    c.RedrawCluster();
    const DragPicPtr beds = node(QStringLiteral("Beds"));
    beds->x = 583;
    beds->y = 360;
    subLevel(garden, { beds, node(QStringLiteral("Hedge")) });
    const DragPicPtr roses = node(QStringLiteral("Roses"));
    subLevel(beds, { roses });
    subLevel(roses, {}); // a sub-level with nothing but its centre

    // Down through Garden, Beds and Roses as the task lists go down.
    for (const DragPicPtr& n : { garden, beds, roses }) {
        c.Highlit = n;
        c.NavDownTmode();
    }
    ASSERT_EQ(c.TaskList.size(), 3u);
    ASSERT_EQ(c.mPics, roses->mPics);
    c.Highlit = c.mPics->front();
    c.HighlitStack = { garden, beds };
    c.RedrawCluster();
    c.FullRedraw();
    c.show();
    qmtest::processEvents();
    ASSERT_EQ(c.LDy.size(), 4u);
    qmtest::grab(&c, QStringLiteral("path"));

    // The label of the level shown changes nothing.
    const QPoint framed(25, c.LDy[3] - 5);
    QTest::mouseClick(&c, Qt::LeftButton, {}, framed);
    EXPECT_EQ(c.TaskList.size(), 3u);
    EXPECT_EQ(c.mPics, roses->mPics);

    // The project's label goes straight to the top level.
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(25, c.LDy[0] - 5));
    EXPECT_TRUE(c.TaskList.empty());
    EXPECT_EQ(c.mPics, c.mSavedPics);
    EXPECT_EQ(c.Highlit, garden);
    EXPECT_TRUE(c.HighlitStack.empty());
    // Only the empty level left behind is dropped, from its own owner.
    EXPECT_FALSE(roses->hasSubLevel());
    EXPECT_EQ(beds->mPics->size(), 2u);
    EXPECT_EQ(garden->mPics->size(), 3u);
    qmtest::grab(&c, QStringLiteral("top"));
}

TEST_F(ZoneTest, ClimbingOneLevelByItsLabelKeepsALevelThatHoldsTasks)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr garden = add(QStringLiteral("Garden"), 583, 360, true);
    subLevel(garden, { node(QStringLiteral("Hedge")) });
    c.Highlit = garden;
    c.NavDownTmode();
    c.Highlit = nullptr;
    c.NavUp(1);
    EXPECT_TRUE(c.TaskList.empty());
    EXPECT_EQ(c.Highlit, garden);
    EXPECT_EQ(garden->mPics->size(), 2u);
}

TEST_F(ZoneTest, NavDownTmodeGoesOnlyIntoASubLevel)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr leaf = add(QStringLiteral("Leaf"), 583, 360, true);
    const DragPicPtr loose = add(QStringLiteral("Loose"), 300, 100, false);
    subLevel(loose, { node(QStringLiteral("Inside")) });
    const LevelPtr top = c.mPics;

    c.NavDownTmode(); // nothing selected
    c.Highlit = leaf;
    c.NavDownTmode();
    EXPECT_TRUE(c.TaskList.empty());
    EXPECT_EQ(c.mPics, top);

    c.Highlit = loose;
    c.NavDownTmode();
    ASSERT_EQ(c.TaskList.size(), 1u);
    EXPECT_EQ(c.TaskList[0].mPics, top);
    EXPECT_EQ(c.TaskList[0].Node, loose);
    EXPECT_EQ(c.mPics, loose->mPics);
    EXPECT_EQ(c.Highlit, loose);
}

TEST_F(ZoneTest, ClimbByLabelCarriesOnlyTheClipboardAreaOfTheLevelShown)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr garden = add(QStringLiteral("Garden"), 583, 360, true);
    const DragPicPtr beds = node(QStringLiteral("Beds"));
    const DragPicPtr between = node(QStringLiteral("Parked between"), { .ring = false });
    between->x = 900;
    between->y = 200;
    subLevel(garden, { beds, between });
    const DragPicPtr parked = node(QStringLiteral("Parked here"), { .ring = false });
    parked->x = 900;
    parked->y = 300;
    subLevel(beds, { node(QStringLiteral("Roses")), parked });
    c.Highlit = garden;
    c.NavDownTmode();
    c.Highlit = beds;
    c.NavDownTmode();
    ASSERT_EQ(c.mPics, beds->mPics);
    // The descent carried the node parked in between down too: it is parked back on that level.
    std::erase(*c.mPics, between);
    garden->mPics->push_back(between);
    ASSERT_TRUE(c.IsShown(parked));

    c.NavUp(1);

    EXPECT_EQ(c.mPics, c.mSavedPics);
    EXPECT_TRUE(c.IsShown(parked));
    EXPECT_FALSE(c.IsShown(between));
    EXPECT_NE(std::find(garden->mPics->begin(), garden->mPics->end(), between), garden->mPics->end());
    EXPECT_EQ(std::count(beds->mPics->begin(), beds->mPics->end(), parked), 0);
    // Roses keeps the level below Beds alive.
    EXPECT_EQ(beds->mPics->size(), 2u);
}
