// The zone meeting the map editing: leaving it again, nodes parked in the clipboard area, tasks
// given a sub-level or deleted while in the zone, and a new project started from the zone.
#include "ZoneFixture.h"

#include <gtest/gtest.h>

namespace {

bool holds(const CanvasLevel& level, const DragPicPtr& node)
{
    return std::find(level.begin(), level.end(), node) != level.end();
}

} // namespace

TEST_F(ZoneTest, NodesParkedOnTheLevelLeftWaitOutsideTheZoneAndComeBack)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr shed = add(QStringLiteral("Build the shed"), 100, 100, true);
    c.RedrawCluster();
    descendInto(c, shed);
    const LevelPtr shedLevel = c.mPics;
    const DragPicPtr walls = add(QStringLiteral("Walls"), 100, 100, true, QStringLiteral("blue"));
    const DragPicPtr parked = add(QStringLiteral("Parked"), 900, 300, false);
    c.RedrawCluster();
    addToZone(walls);

    enter();
    EXPECT_FALSE(holds(*zone->mpics, parked));
    EXPECT_FALSE(holds(*shedLevel, parked));
    EXPECT_TRUE(holds(c.mClipBoard, parked));

    // The zone button again: focus mode off, then one level up.
    c.FocusOn = false;
    c.Highlit = nullptr;
    c.NavUp();
    EXPECT_EQ(c.mPics, shedLevel);
    EXPECT_EQ(c.Highlit, shedLevel->front());
    EXPECT_EQ(c.TaskList.size(), 1u);
    EXPECT_TRUE(holds(*shedLevel, parked));
    EXPECT_EQ(zone->mpics->size(), 2u) << "the zone level is kept, not dropped as an empty level";
}

TEST_F(ZoneTest, GivingAZonedTaskASubLevelTakesItOutOfTheZoneFirst)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr dig = add(QStringLiteral("Dig"), 100, 100, true, QStringLiteral("blue"));
    add(QStringLiteral("Plant"), 100, 100, true);
    c.RedrawCluster();
    addToZone(dig);
    int shown = -1;
    qmtest::whenModal([&](QWidget* w) {
        shown = static_cast<MsgWin*>(w)->CurrentCode;
        w->close();
    });

    c.AddSubTask();

    EXPECT_EQ(shown, 34);
    EXPECT_FALSE(dig->Fernlock);
    EXPECT_EQ(zone->mpics->size(), 1u);
    EXPECT_EQ(zone->Fernlock.size(), 1u);
    EXPECT_TRUE(dig->hasSubLevel());
}

TEST_F(ZoneTest, DeletingATaskOrASubTreeWithZoneMembersEmptiesTheirPlacesInTheZone)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr leaf = add(QStringLiteral("Leaf"), 100, 100, true);
    const DragPicPtr shed = add(QStringLiteral("Shed"), 100, 100, true);
    const DragPicPtr keep = add(QStringLiteral("Keep"), 100, 100, true);
    c.RedrawCluster();
    addToZone(leaf);
    const DragPicPtr keepCopy = addToZone(keep);
    // Two tasks of the shed's sub-tree are in the zone too.
    descendInto(c, shed);
    const DragPicPtr roof = add(QStringLiteral("Roof"), 100, 100, true);
    const DragPicPtr walls = add(QStringLiteral("Walls"), 100, 100, true);
    c.RedrawCluster();
    addToZone(walls);
    descendInto(c, roof);
    const DragPicPtr felt = add(QStringLiteral("Felt"), 100, 100, true);
    c.RedrawCluster();
    addToZone(felt);
    c.NavHome();
    ASSERT_EQ(zone->mpics->size(), 5u);

    select(leaf);
    c.DelPic();
    EXPECT_FALSE(leaf->Fernlock);
    EXPECT_EQ(zone->mpics->size(), 4u);

    select(shed);
    c.DelPic2();
    for (const DragPicPtr& n : { walls, felt })
        EXPECT_FALSE(n->Fernlock);
    EXPECT_EQ(*zone->mpics, (CanvasLevel { zone->mpics->front(), keepCopy }));
    EXPECT_TRUE(keep->Fernlock);
}

TEST_F(ZoneTest, NewProjectFromTheZoneUnflagsEveryTaskAndCarriesTheParkedNodes)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr a = add(QStringLiteral("A"), 100, 100, true);
    const DragPicPtr shed = add(QStringLiteral("Shed"), 100, 100, true);
    const DragPicPtr parked = add(QStringLiteral("Parked"), 900, 400, false);
    c.RedrawCluster();
    addToZone(a);
    descendInto(c, shed);
    const DragPicPtr walls = add(QStringLiteral("Walls"), 100, 100, true);
    c.RedrawCluster();
    addToZone(walls);
    c.NavHome();
    enter();

    // File New in focus mode: the switch turns focus mode off, then sets the flag again so that
    // the reset leaves the zone level first.
    c.FocusOn = false;
    c.Highlit = nullptr;
    c.FocusOn = true;
    c.Reset();

    EXPECT_FALSE(c.FocusOn);
    EXPECT_FALSE(a->Fernlock);
    EXPECT_FALSE(walls->Fernlock);
    EXPECT_EQ(zone->mpics->size(), 1u);
    EXPECT_EQ(zone->Fernlock.size(), 1u);
    EXPECT_EQ(c.mPics, c.mSavedPics);
    EXPECT_TRUE(holds(*c.mPics, parked));
    EXPECT_EQ(c.mPics->size(), 2u) << "the new project node and the parked node, no copy";
}
