// The focus zone on the canvas: the add command's checks, the zone shown as a level, edits
// travelling between a task and its copy, and tasks taken out of the zone.
#include "ZoneFixture.h"
#include "kit/rules/Date.h"
#include "model/rules/RingGeometry.h"

#include <gtest/gtest.h>

TEST_F(ZoneTest, AddCommandRefusesWhatCannotJoinTheZone)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr plain = add(QStringLiteral("Plain"), 100, 100, true);
    const DragPicPtr link = add(QStringLiteral("Supplier site"), 100, 100, true);
    link->isLink = true;
    const DragPicPtr parent = add(QStringLiteral("Has a sub-level"), 100, 100, true);
    // A sub-level holding only its centre still counts as one.
    parent->mPics->push_back(std::make_shared<DragPic>());
    c.RedrawCluster();

    struct Case {
        const char* what;
        DragPicPtr selection;
        int message; // -1: no message at all
    };
    const Case cases[] = {
        { "nothing selected", nullptr, 33 },
        { "the level centre", c.mPics->front(), -1 },
        { "a link", link, 38 },
        { "a task with a sub-level", parent, 35 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.Highlit = k.selection;
        c.CallAddToFocus();
        EXPECT_EQ(takeMessage(), k.message);
        EXPECT_EQ(zone->mpics->size(), 1u);
        EXPECT_FALSE(k.selection && k.selection->Fernlock);
    }

    // Once in, a task is refused as being there already; so is its copy in focus mode.
    addToZone(plain);
    EXPECT_EQ(takeMessage(), -1);
    c.CallAddToFocus();
    EXPECT_EQ(takeMessage(), 39);
    enter();
    c.CallAddToFocus();
    EXPECT_EQ(takeMessage(), 33);
    c.Highlit = zone->mSpics[1];
    c.CallAddToFocus();
    EXPECT_EQ(takeMessage(), 39);
    EXPECT_EQ(zone->mpics->size(), 2u);
    EXPECT_FALSE(c.projmod);
}

TEST_F(ZoneTest, AddedTaskStaysSelectedWithItsMarkAndGetsACopyOnOrOffTheRing)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr ring = add(QStringLiteral("Dig the beds"), 100, 100, true, QStringLiteral("yellow"));
    const DragPicPtr loose = add(QStringLiteral("Ideas"), 600, 100, false, QStringLiteral("blue"));
    c.RedrawCluster();
    c.FullRedraw();

    for (const DragPicPtr& node : { ring, loose }) {
        SCOPED_TRACE(node->Text.toStdString());
        const QImage unmarked = region(node->image, markArea());
        const DragPicPtr copy = addToZone(node);

        EXPECT_TRUE(node->Fernlock);
        EXPECT_EQ(c.Highlit, node);
        EXPECT_EQ(node->image.maskRed(2, 55), 0) << "the task keeps its selected look";
        EXPECT_NE(region(node->image, markArea()), unmarked) << "the task shows the focus mark";
        // The copy is an image of the marked task, not selected.
        EXPECT_EQ(region(copy->image, markArea()), region(node->image, markArea()));
        EXPECT_EQ(copy->image.maskRed(2, 55), 255);
        EXPECT_TRUE(copy->Fernlock);
        EXPECT_EQ(copy->BelongToCluster, node->BelongToCluster);
        EXPECT_EQ(copy->Text, node->Text);
    }
    EXPECT_EQ(zone->Fernlock.size(), 3u);
    // Membership alone does not mark the project modified.
    EXPECT_FALSE(c.projmod);
    EXPECT_EQ(takeMessage(), -1);
}

TEST_F(ZoneTest, ShowingTheZoneStacksTheLevelShownAndLaysTheCopiesAroundTheRoot)
{
    DragCanvas& c = makeZoneCanvas();
    add(QStringLiteral("Design"), 100, 100, true);
    const DragPicPtr shed = add(QStringLiteral("Build the shed"), 100, 100, true);
    c.RedrawCluster();
    descendInto(c, shed);
    const LevelPtr shedLevel = c.mPics;
    const DragPicPtr walls = add(QStringLiteral("Walls"), 100, 100, true, QStringLiteral("blue"));
    const DragPicPtr roof = add(QStringLiteral("Roof"), 100, 100, true, QStringLiteral("red"));
    const DragPicPtr paint = add(QStringLiteral("Paint"), 560, 120, false);
    c.RedrawCluster();
    const DragPicPtr wallsCopy = addToZone(walls);
    const DragPicPtr paintCopy = addToZone(paint);
    select(roof);

    enter();

    ASSERT_EQ(c.TaskList.size(), 2u);
    EXPECT_EQ(c.TaskList.back().mPics, shedLevel);
    EXPECT_EQ(c.TaskList.back().Node, shedLevel->front()) << "the level's centre, nothing being selected";
    EXPECT_EQ(c.TaskList.front().Node, shed);
    EXPECT_EQ(c.mPics, zone->mpics);
    EXPECT_EQ(c.Highlit, nullptr);

    const DragPicPtr zoneRoot = c.mPics->front();
    EXPECT_EQ(QPoint(zoneRoot->x, zoneRoot->y), QPoint(c.CentreX(), c.CentreY()));
    EXPECT_EQ(QPoint(wallsCopy->x, wallsCopy->y), ring::place(c.Width(), c.Height(), 1, 1));
    EXPECT_EQ(QPoint(paintCopy->x, paintCopy->y), QPoint(560, 120));
    EXPECT_TRUE(c.WindowTitleText().endsWith(QStringLiteral(": Fernlock Zone")));
    // The copies got their pictures when the zone was drawn; the level left let go of its own.
    EXPECT_EQ(wallsCopy->image.Width(), 110);
    EXPECT_TRUE(walls->image.isNull());

    // Asking again while the zone is shown stacks nothing more.
    c.ShowFernlock();
    EXPECT_EQ(c.TaskList.size(), 2u);
    EXPECT_EQ(c.mPics, zone->mpics);
}

TEST_F(ZoneTest, ShowingTheZoneFirstBringsEveryCopyUpToItsTask)
{
    // A task finished elsewhere (a task list, a date rule) while its copy waited in the zone: the
    // zone must show it finished, and work on the copy must not undo it.
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr dig = add(QStringLiteral("Dig the beds"), 100, 100, true, QStringLiteral("yellow"));
    const DragPicPtr fence = add(QStringLiteral("Paint the fence"), 100, 100, true, QStringLiteral("blue"));
    c.RedrawCluster();
    const DragPicPtr digCopy = addToZone(dig);
    addToZone(fence);

    dig->Done = true;
    dig->PDone = 100;
    dig->status = QStringLiteral("green");
    dig->statuscode = 5;
    dig->Text = QStringLiteral("Beds dug");
    dig->dateF = kit::Date::make(2024, 5, 14);

    DrawnTexts drawn;
    enter();
    EXPECT_TRUE(digCopy->Done);
    EXPECT_EQ(digCopy->PDone, 100);
    EXPECT_EQ(digCopy->status, "green");
    EXPECT_EQ(digCopy->dateF, dig->dateF);
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("Beds dug"))) << "the copy is drawn from its new data";

    // An edit carried from the copy (here, with nothing changed on it) leaves the task finished.
    c.Highlit = digCopy;
    c.W2UpdateFernlock();
    EXPECT_TRUE(dig->Done);
    EXPECT_EQ(dig->status, "green");
    EXPECT_EQ(dig->Text, "Beds dug");
}

TEST_F(ZoneTest, EditsTravelFromCopyToTaskInTheZoneAndBackOutsideIt)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr order = add(QStringLiteral("Order materials"), 100, 100, true, QStringLiteral("blue"));
    const DragPicPtr other = add(QStringLiteral("Not in the zone"), 100, 100, true);
    c.RedrawCluster();
    const DragPicPtr copy = addToZone(order);

    // In the zone: the copy's edit goes onto its task, the copy stays selected.
    enter();
    c.Highlit = copy;
    const kit::DatePtr due = kit::Date::make(2024, 6, 30);
    copy->Text = QStringLiteral("Order timber");
    copy->status = QStringLiteral("red");
    copy->statuscode = 1;
    copy->PDone = 20;
    copy->dateD = due;
    c.W2UpdateFernlock();
    EXPECT_EQ(c.Highlit, copy);
    EXPECT_TRUE(c.projmod);
    EXPECT_EQ(order->Text, "Order timber");
    EXPECT_EQ(order->status, "red");
    EXPECT_EQ(order->PDone, 20);
    EXPECT_EQ(order->dateD, due);
    EXPECT_TRUE(order->image.isNull()) << "the task is drawn afresh when its level is shown";
    // The roll-up reaches the same exchange through the canvas.
    EXPECT_EQ(c.FernlockUpdateDP(copy), order);
    EXPECT_EQ(c.FernlockUpdateDP(other), other);

    // Back on the project level the task shows its new caption.
    {
        DrawnTexts drawn;
        leave();
        EXPECT_TRUE(drawn.texts.contains(QStringLiteral("Order timber")));
    }

    // Outside the zone: the task's edit goes onto its copy.
    c.projmod = false;
    select(order);
    order->Text = QStringLiteral("Order timber and screws");
    order->Notes = QStringLiteral("two boxes");
    c.W2UpdateFernlock();
    EXPECT_EQ(c.Highlit, order);
    EXPECT_TRUE(c.projmod);
    EXPECT_EQ(copy->Text, "Order timber and screws");
    EXPECT_EQ(copy->Notes, "two boxes");

    // A task that is not in the zone has no copy to update.
    c.projmod = false;
    select(other);
    other->Text = QStringLiteral("Changed");
    c.W2UpdateFernlock();
    EXPECT_FALSE(c.projmod);
    EXPECT_EQ(zone->mpics->size(), 2u);
}

TEST_F(ZoneTest, TakingTheSelectedTaskOutDropsItsCopyAndMark)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr t1 = add(QStringLiteral("Dig"), 100, 100, true, QStringLiteral("blue"));
    const DragPicPtr t2 = add(QStringLiteral("Plant"), 100, 100, true, QStringLiteral("blue"));
    c.RedrawCluster();
    c.FullRedraw();
    const QImage unmarked = region(t1->image, markArea());
    addToZone(t1);
    const DragPicPtr c2 = addToZone(t2);

    select(t1);
    c.RemovefromFernlock();
    EXPECT_FALSE(t1->Fernlock);
    EXPECT_EQ(c.Highlit, t1) << "the callers go on working on the selection";
    EXPECT_EQ(region(t1->image, markArea()), unmarked);
    EXPECT_EQ(zone->Fernlock.size(), 2u);
    EXPECT_EQ(zone->Fernlock.back(), t2);
    ASSERT_EQ(zone->mpics->size(), 2u);
    EXPECT_EQ(zone->mpics->back(), c2);

    // A node that is not in the zone, and no selection at all, change nothing.
    c.RemovefromFernlock();
    c.Highlit = nullptr;
    c.RemovefromFernlock();
    EXPECT_EQ(zone->mpics->size(), 2u);
    EXPECT_TRUE(t2->Fernlock);
}

TEST_F(ZoneTest, EmptyingTheZoneUnflagsEveryTaskAndKeepsAProjectSelection)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr a = add(QStringLiteral("A"), 100, 100, true, QStringLiteral("blue"));
    const DragPicPtr b = add(QStringLiteral("B"), 100, 100, true, QStringLiteral("blue"));
    const DragPicPtr d = add(QStringLiteral("D"), 600, 100, false, QStringLiteral("blue"));
    c.RedrawCluster();
    c.FullRedraw();
    const QImage unmarked = region(a->image, markArea());
    for (const DragPicPtr& n : { a, b, d })
        addToZone(n);
    // A task of a level not shown, as the project reader puts it into the zone.
    auto far = std::make_shared<DragPic>();
    far->Fernlock = true;
    zone->Add(far);
    select(b);

    c.CBpicsremoveFL();

    EXPECT_EQ(zone->mpics->size(), 1u);
    EXPECT_EQ(zone->Fernlock.size(), 1u);
    for (const DragPicPtr& n : { a, b, d, far })
        EXPECT_FALSE(n->Fernlock);
    EXPECT_EQ(region(a->image, markArea()), unmarked);
    EXPECT_EQ(c.Highlit, b);
    EXPECT_FALSE(c.projmod);
}

TEST_F(ZoneTest, EmptyingTheZoneWhileItIsShownLeavesNoCopySelected)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr a = add(QStringLiteral("A"), 100, 100, true);
    const DragPicPtr b = add(QStringLiteral("B"), 100, 100, true);
    c.RedrawCluster();
    addToZone(a);
    const DragPicPtr copyB = addToZone(b);
    enter();
    c.Highlit = copyB;

    c.CBpicsremoveFL();

    EXPECT_EQ(c.Highlit, nullptr);
    EXPECT_EQ(c.mPics->size(), 1u) << "the zone shown holds only its root";
    EXPECT_FALSE(a->Fernlock);
    EXPECT_FALSE(b->Fernlock);
}

TEST_F(ZoneTest, EmptyingAZoneWhoseListsDisagreeReportsItOnceAndStops)
{
    QStringList alerts;
    kit::seams().alert = [&](const QString& text) { alerts << text; };
    DragCanvas& c = makeZoneCanvas();
    std::vector<DragPicPtr> tasks;
    for (const char* caption : { "A", "B", "C" })
        tasks.push_back(add(QString::fromLatin1(caption), 100, 100, true));
    c.RedrawCluster();
    for (const DragPicPtr& n : tasks)
        addToZone(n);
    // A node that is no copy got onto the zone level: the last copy now stands beyond the
    // places the model searches.
    zone->mpics->insert(zone->mpics->begin() + 1, std::make_shared<DragPic>());

    c.CBpicsremoveFL();

    EXPECT_EQ(alerts, QStringList { QStringLiteral("Fernlock Update Error, FZ will be reset") });
    EXPECT_EQ(zone->mpics->size(), 1u);
    for (const DragPicPtr& n : tasks)
        EXPECT_FALSE(n->Fernlock) << n->Text.toStdString();
}
