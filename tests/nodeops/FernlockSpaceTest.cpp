// The focus zone's model on its own: the root pair, copies that share their task's dates, the
// exchange in both directions, and taking tasks out again.
#include "nodeops/FernlockSpace.h"
#include "kit/rules/Date.h"
#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A task on a level, drawn as a node card with a caption, the way a level shown holds it.
DragPicPtr task(const QString& caption, bool onRing = true, int x = 200, int y = 150)
{
    auto node = std::make_shared<DragPic>();
    node->image = nodepic::make();
    node->Text = caption;
    node->status = QStringLiteral("blue");
    node->statuscode = 3;
    node->BelongToCluster = onRing;
    node->x = x;
    node->y = y;
    node->Fernlock = true;
    return node;
}

// Puts the task into the zone as the add command does: flagged first.
DragPicPtr addTo(FernlockSpace& zone, const DragPicPtr& node)
{
    node->Fernlock = true;
    zone.Add(node);
    return zone.mSpics.back();
}

// Alerts a test expects, recorded instead of failing.
struct AlertLog {
    QStringList texts;
    AlertLog()
    {
        kit::seams().alert = [this](const QString& text) { texts << text; };
    }
};

} // namespace

TEST(FernlockSpace, NewModelHoldsOnlyTheRootPair)
{
    FernlockSpace zone;
    ASSERT_EQ(zone.Fernlock.size(), 1u);
    ASSERT_EQ(zone.mSpics.size(), 1u);
    ASSERT_EQ(zone.mpics->size(), 1u);

    const DragPicPtr root = zone.Fernlock[0];
    const DragPicPtr zoneRoot = zone.mpics->front();
    EXPECT_EQ(zone.mSpics[0], zoneRoot);
    EXPECT_NE(root, zoneRoot);
    EXPECT_EQ(zoneRoot->Text, "Fernlock Zone");
    EXPECT_EQ(zoneRoot->x, 312);
    EXPECT_EQ(zoneRoot->y, 272);
    EXPECT_TRUE(zoneRoot->BelongToCluster);
    EXPECT_FALSE(zoneRoot->Fernlock);
    EXPECT_FALSE(zoneRoot->dateD);
    EXPECT_TRUE(zoneRoot->status.isEmpty());

    // The ZoneRoot shows the root's own 120 x 120 picture.
    EXPECT_EQ(zoneRoot->image.Width(), 120);
    EXPECT_EQ(zoneRoot->image.Height(), 120);
    EXPECT_EQ(zoneRoot->image.image().cacheKey(), root->image.image().cacheKey());
    // The disc is drawn one pixel in: the first column is not part of the picture, the middle is.
    EXPECT_EQ(zoneRoot->image.maskRed(0, 60), 255);
    EXPECT_EQ(zoneRoot->image.maskRed(60, 60), 0);
    EXPECT_EQ(zoneRoot->image.maskRed(119, 0), 255);
}

TEST(FernlockSpace, CopySharesDatesAndParentAndKeepsItsOwnPicture)
{
    FernlockSpace zone;
    const auto parent = std::make_shared<DragPic>();
    const DragPicPtr ring = task(QStringLiteral("Ring task"), true, 210, 160);
    ring->dateD = kit::Date::make(2024, 6, 1);
    ring->dateS = kit::Date::make(2024, 5, 1);
    ring->dateF = kit::Date::make(2024, 5, 20);
    ring->Done = true;
    ring->PDone = 100;
    ring->Notes = QStringLiteral("call the supplier");
    ring->ParentNode = parent;
    ring->CentralNode = parent;
    ring->cangle = 90;
    ring->cposition = 2;
    const DragPicPtr loose = task(QStringLiteral("Loose task"), false, 640, 90);

    const DragPicPtr ringCopy = addTo(zone, ring);
    const DragPicPtr looseCopy = addTo(zone, loose);

    ASSERT_EQ(zone.Fernlock, (CanvasLevel { zone.Fernlock[0], ring, loose }));
    ASSERT_EQ(*zone.mpics, (CanvasLevel { zone.mpics->front(), ringCopy, looseCopy }));
    EXPECT_EQ(zone.mSpics, *zone.mpics);

    EXPECT_EQ(ringCopy->dateD, ring->dateD);
    EXPECT_EQ(ringCopy->dateS, ring->dateS);
    EXPECT_EQ(ringCopy->dateF, ring->dateF);
    EXPECT_EQ(ringCopy->parentNode(), parent);
    EXPECT_TRUE(ringCopy->Done);
    EXPECT_EQ(ringCopy->PDone, 100);
    EXPECT_EQ(ringCopy->Notes, "call the supplier");
    EXPECT_EQ(ringCopy->status, "blue");
    EXPECT_EQ(ringCopy->statuscode, 3);
    EXPECT_EQ(ringCopy->Text, "Ring task");
    EXPECT_TRUE(ringCopy->Fernlock);
    EXPECT_EQ(QPoint(ringCopy->x, ringCopy->y), QPoint(210, 160));
    // Not copied: the task's place on its own ring and its sub-level.
    EXPECT_FALSE(ringCopy->centralNode());
    EXPECT_EQ(ringCopy->cangle, 0);
    EXPECT_EQ(ringCopy->cposition, 0);
    EXPECT_NE(ringCopy->mPics, ring->mPics);
    EXPECT_TRUE(ringCopy->mPics->empty());

    // A ring task's copy is on the zone's ring, a loose task's copy is loose.
    EXPECT_TRUE(ringCopy->BelongToCluster);
    EXPECT_FALSE(looseCopy->BelongToCluster);
    EXPECT_EQ(QPoint(looseCopy->x, looseCopy->y), QPoint(640, 90));

    // A date changed inside its object shows on both sides at once.
    ring->dateD->SetDay(9);
    EXPECT_EQ(ringCopy->dateD->Day(), 9);
}

TEST(FernlockSpace, CopyStartsAsAPlainImageOfTheTaskWhichKeepsItsSelectedLook)
{
    FernlockSpace zone;
    const DragPicPtr node = task(QStringLiteral("Paint the fence"));
    node->image.graphics().DrawPicture(pictures::named(QStringLiteral("blue")), 0, 0);
    node->image.mask().graphics().DrawPicture(pictures::named(QStringLiteral("highlitmask")), 0, 0);
    const QImage before = node->image.image();

    const DragPicPtr copy = addTo(zone, node);

    ASSERT_EQ(copy->image.Width(), 110);
    // Inside the card the copy shows what the task showed.
    for (const QPoint p : { QPoint(55, 10), QPoint(30, 60), QPoint(80, 95) })
        EXPECT_EQ(copy->image.image().pixel(p), before.pixel(p)) << p.x() << "," << p.y();
    // The copy's mask is the plain one; the task keeps the selected one (the ring outside the
    // card shows only when selected).
    EXPECT_EQ(copy->image.maskRed(2, 55), 255);
    EXPECT_EQ(copy->image.maskRed(55, 55), 0);
    EXPECT_EQ(node->image.maskRed(2, 55), 0);
    // Separate pictures: drawing into the task's picture leaves the copy alone.
    node->image.graphics().FillRect(0, 0, 110, 110);
    EXPECT_EQ(copy->image.image().pixel(55, 10), before.pixel(55, 10));
}

TEST(FernlockSpace, TaskWithoutPixelsGivesACopyWithoutPixels)
{
    // Nodes of levels not shown (read from a file) hold no picture; neither does their copy,
    // which is drawn from its own data when the zone is shown.
    FernlockSpace zone;
    const DragPicPtr node = task(QStringLiteral("Read from file"));
    node->image = kit::Picture();
    node->look = DragPic::Look::JustRead;
    const DragPicPtr copy = addTo(zone, node);
    EXPECT_TRUE(copy->image.isNull());
    EXPECT_TRUE(node->image.isNull());
    EXPECT_EQ(copy->look, DragPic::Look::JustRead);
}

TEST(FernlockSpace, RemovingByCopyFindsItAfterTheCanvasReorderedTheZone)
{
    FernlockSpace zone;
    const DragPicPtr t1 = task(QStringLiteral("T1"));
    const DragPicPtr t2 = task(QStringLiteral("T2"));
    const DragPicPtr t3 = task(QStringLiteral("T3"));
    const DragPicPtr c1 = addTo(zone, t1);
    const DragPicPtr c2 = addTo(zone, t2);
    const DragPicPtr c3 = addTo(zone, t3);
    c1->CentralNode = zone.mpics->front();
    // The canvas re-sorts the ring: the zone level no longer follows the task order.
    std::reverse(zone.mpics->begin() + 1, zone.mpics->end());

    EXPECT_EQ(zone.Remove(c1), t1);
    EXPECT_FALSE(t1->Fernlock);
    EXPECT_FALSE(c1->centralNode());
    EXPECT_EQ(zone.Fernlock, (CanvasLevel { zone.Fernlock[0], t2, t3 }));
    EXPECT_EQ(zone.mSpics, (CanvasLevel { zone.mSpics[0], c2, c3 }));
    EXPECT_EQ(*zone.mpics, (CanvasLevel { zone.mSpics[0], c3, c2 }));

    // By task: the matching copy leaves, wherever it stands on the level.
    zone.Remove2(t3);
    EXPECT_FALSE(t3->Fernlock);
    EXPECT_EQ(zone.Fernlock, (CanvasLevel { zone.Fernlock[0], t2 }));
    EXPECT_EQ(zone.mSpics, (CanvasLevel { zone.mSpics[0], c2 }));
    EXPECT_EQ(*zone.mpics, (CanvasLevel { zone.mSpics[0], c2 }));
    EXPECT_TRUE(t2->Fernlock);
}

TEST(FernlockSpace, RemovingWhatIsNotInTheZoneChangesNothing)
{
    AlertLog alerts;
    FernlockSpace zone;
    const DragPicPtr t1 = task(QStringLiteral("T1"));
    const DragPicPtr c1 = addTo(zone, t1);
    const DragPicPtr outsider = task(QStringLiteral("Flagged elsewhere"));
    const DragPicPtr zoneRoot = zone.mpics->front();
    const auto unchanged = [&] {
        EXPECT_EQ(zone.mpics->front(), zoneRoot);
        EXPECT_EQ(*zone.mpics, (CanvasLevel { zoneRoot, c1 }));
        EXPECT_EQ(zone.Fernlock.back(), t1);
        EXPECT_TRUE(t1->Fernlock);
    };

    // The ZoneRoot, a task given where a copy is expected, a stranger.
    for (const DragPicPtr& n : { zoneRoot, t1, outsider }) {
        EXPECT_EQ(zone.Remove(n), n);
        unchanged();
    }
    // A copy given where a task is expected, the root node, a stranger.
    for (const DragPicPtr& n : { c1, zone.Fernlock[0], outsider }) {
        zone.Remove2(n);
        unchanged();
    }
    // Removed twice: the second time finds nothing.
    EXPECT_EQ(zone.Remove(c1), t1);
    EXPECT_EQ(zone.Remove(c1), c1);
    EXPECT_EQ(zone.mpics->size(), 1u);
    EXPECT_TRUE(alerts.texts.isEmpty());
    EXPECT_TRUE(outsider->Fernlock);
}

TEST(FernlockSpace, ListsThatDisagreeAreReportedAndTheZoneStartsAgain)
{
    // A copy missing from the zone level: each way of removal reports it and leaves a fresh
    // zone, with no task left flagged without a copy.
    for (const bool byCopy : { true, false }) {
        SCOPED_TRACE(byCopy ? "Remove" : "Remove2");
        AlertLog alerts;
        FernlockSpace zone;
        const DragPicPtr t1 = task(QStringLiteral("T1"));
        const DragPicPtr t2 = task(QStringLiteral("T2"));
        const DragPicPtr c1 = addTo(zone, t1);
        addTo(zone, t2);
        const LevelPtr level = zone.mpics;
        const DragPicPtr oldRoot = level->front();
        level->erase(level->begin() + 1);

        if (byCopy)
            EXPECT_EQ(zone.Remove(c1), t1);
        else
            zone.Remove2(t1);

        EXPECT_EQ(alerts.texts, QStringList { QStringLiteral("Fernlock Update Error, FZ will be reset") });
        EXPECT_EQ(zone.mpics, level);
        ASSERT_EQ(level->size(), 1u);
        EXPECT_NE(level->front(), oldRoot);
        EXPECT_EQ(level->front()->Text, "Fernlock Zone");
        EXPECT_EQ(zone.Fernlock.size(), 1u);
        EXPECT_EQ(zone.mSpics.size(), 1u);
        EXPECT_FALSE(t1->Fernlock);
        EXPECT_FALSE(t2->Fernlock);
        // T2's picture with its focus mark is let go, to be made again without it.
        EXPECT_TRUE(t2->image.isNull());
    }
}

TEST(FernlockSpace, ExchangeCarriesTheNineFieldsEachWay)
{
    FernlockSpace zone;
    const DragPicPtr node = task(QStringLiteral("Order materials"), true, 200, 150);
    node->dateD = kit::Date::make(2024, 6, 1);
    const DragPicPtr copy = addTo(zone, node);

    // Copy to task: a new due date object on the copy becomes the task's.
    const kit::DatePtr newDue = kit::Date::make(2024, 7, 4);
    copy->dateD = newDue;
    copy->dateS = kit::Date::make(2024, 6, 20);
    copy->dateF = kit::Date::make(2024, 7, 2);
    copy->Done = true;
    copy->Notes = QStringLiteral("paid");
    copy->PDone = 100;
    copy->status = QStringLiteral("green");
    copy->statuscode = 5;
    copy->Text = QStringLiteral("Order materials (done)");
    copy->x = 900;
    copy->BelongToCluster = false;
    EXPECT_EQ(zone.UpdateDP(copy), node);
    EXPECT_EQ(node->dateD, newDue);
    EXPECT_EQ(node->dateS, copy->dateS);
    EXPECT_EQ(node->dateF, copy->dateF);
    EXPECT_TRUE(node->Done);
    EXPECT_EQ(node->Notes, "paid");
    EXPECT_EQ(node->PDone, 100);
    EXPECT_EQ(node->status, "green");
    EXPECT_EQ(node->statuscode, 5);
    EXPECT_EQ(node->Text, "Order materials (done)");
    // Positions and ring membership stay each node's own.
    EXPECT_EQ(node->x, 200);
    EXPECT_TRUE(node->BelongToCluster);
    newDue->SetDay(10);
    EXPECT_EQ(node->dateD->Day(), 10);

    // Task to copy.
    node->Text = QStringLiteral("Reopened");
    node->Done = false;
    node->dateF.reset();
    node->status = QStringLiteral("red");
    EXPECT_EQ(zone.UpdateFL(node), copy);
    EXPECT_EQ(copy->Text, "Reopened");
    EXPECT_FALSE(copy->Done);
    EXPECT_FALSE(copy->dateF);
    EXPECT_EQ(copy->status, "red");
    EXPECT_EQ(copy->x, 900);

    // Anything else comes back as it was given, and nothing changes.
    const DragPicPtr stranger = task(QStringLiteral("Stranger"));
    for (const DragPicPtr& n : { zone.mpics->front(), node, stranger })
        EXPECT_EQ(zone.UpdateDP(n), n);
    for (const DragPicPtr& n : { copy, zone.Fernlock[0], stranger })
        EXPECT_EQ(zone.UpdateFL(n), n);
    EXPECT_EQ(node->Text, "Reopened");
    EXPECT_EQ(copy->Text, "Reopened");
    EXPECT_EQ(stranger->Text, "Stranger");
}

TEST(FernlockSpace, ResetEmptiesTheSameLevelAndLeavesTheTasksFlags)
{
    FernlockSpace zone;
    const LevelPtr shown = zone.mpics; // what a canvas showing the zone holds
    const DragPicPtr t1 = task(QStringLiteral("T1"));
    const DragPicPtr c1 = addTo(zone, t1);
    c1->CentralNode = shown->front();
    const DragPicPtr oldRoot = shown->front();

    zone.Reset();

    EXPECT_EQ(zone.mpics, shown);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_NE(shown->front(), oldRoot);
    EXPECT_EQ(shown->front()->Text, "Fernlock Zone");
    EXPECT_EQ(zone.mSpics, *shown);
    EXPECT_EQ(zone.Fernlock.size(), 1u);
    EXPECT_FALSE(c1->centralNode());
    // Emptying the zone is not taking tasks out: their callers do that first.
    EXPECT_TRUE(t1->Fernlock);
}
