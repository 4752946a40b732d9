// An edit carried from a zone copy rolls up along its task's own levels.
#include "ZoneFixture.h"

#include <gtest/gtest.h>

TEST_F(ZoneTest, EditOfACopyRollsUpFromItsTasksLevel)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr shed = add(QStringLiteral("Build the shed"), 100, 100, true, QStringLiteral("blue"));
    c.RedrawCluster();
    // The shed's sub-level, walls and roof on its ring, both open.
    const DragPicPtr centre = qmtest::subLevel(shed);
    c.TaskList.push_back(Task { c.mPics, shed });
    c.mPics = shed->mPics;
    c.RedrawCluster();
    const DragPicPtr walls = add(QStringLiteral("Walls"), 100, 100, true, QStringLiteral("blue"));
    add(QStringLiteral("Roof"), 100, 100, true, QStringLiteral("blue"));
    c.RedrawCluster();
    const DragPicPtr copy = addToZone(walls);
    c.Highlit = nullptr;
    const Task up = c.TaskList.back();
    c.TaskList.pop_back();
    c.mPics = up.mPics;
    c.FullRedraw();

    enter();
    c.Highlit = copy;
    copy->Done = true;
    copy->PDone = 100;
    copy->status = QStringLiteral("green");
    copy->statuscode = 5;
    c.W2UpdateFernlock();

    EXPECT_TRUE(walls->Done);
    EXPECT_EQ(walls->PDone, 100);
    EXPECT_EQ(centre->PDone, 50);
    EXPECT_EQ(shed->PDone, 50);
    EXPECT_TRUE(c.projmod);
    EXPECT_EQ(c.Highlit, copy);
}
