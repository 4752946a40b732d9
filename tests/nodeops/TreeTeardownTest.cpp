// Taking sub-trees apart: every array below emptied, every link cut, every zone member out of the
// zone, and the clipboard area's nodes spared when the whole project goes.
#include "ZoneFixture.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

using qmtest::node;
using qmtest::subLevel;

namespace {

// Every node of the sub-tree below the level, with the level arrays it had.
void collect(const LevelPtr& level, std::vector<DragPicPtr>& nodes, std::vector<LevelPtr>& levels)
{
    levels.push_back(level);
    for (const DragPicPtr& n : *level) {
        nodes.push_back(n);
        if (n->hasSubLevel()) collect(n->mPics, nodes, levels);
    }
}

} // namespace

TEST_F(ZoneTest, DelTreeEmptiesEveryLevelBelowAndTakesItsTasksOutOfTheZone)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr shed = node(QStringLiteral("Shed"));
    const DragPicPtr roof = node(QStringLiteral("Roof"));
    const DragPicPtr felt = node(QStringLiteral("Felt"));
    const DragPicPtr rafters = node(QStringLiteral("Rafters"));
    const DragPicPtr walls = node(QStringLiteral("Walls"));
    subLevel(shed, { walls, roof });
    subLevel(roof, { rafters, felt });
    // Two tasks deep in the sub-tree are in the zone, with a third task from elsewhere.
    const DragPicPtr elsewhere = node(QStringLiteral("Elsewhere"));
    for (const DragPicPtr& n : { felt, elsewhere, walls }) {
        n->Fernlock = true;
        zone->Add(n);
    }
    const DragPicPtr elsewhereCopy = zone->mSpics[2];
    std::vector<DragPicPtr> nodes;
    std::vector<LevelPtr> levels;
    collect(shed->mPics, nodes, levels);
    ASSERT_EQ(nodes.size(), 6u);
    ASSERT_EQ(levels.size(), 2u);

    c.DelTree(shed->mPics, shed);

    for (const LevelPtr& l : levels)
        EXPECT_TRUE(l->empty());
    for (const DragPicPtr& n : nodes) {
        SCOPED_TRACE(n->Text.toStdString());
        EXPECT_FALSE(n->parentNode());
        EXPECT_FALSE(n->centralNode());
        EXPECT_FALSE(n->Fernlock);
    }
    EXPECT_EQ(zone->Fernlock, (CanvasLevel { zone->Fernlock[0], elsewhere }));
    EXPECT_EQ(*zone->mpics, (CanvasLevel { zone->mpics->front(), elsewhereCopy }));

    // An empty array has nothing to take apart.
    c.DelTree(shed->mPics, shed);
    EXPECT_TRUE(shed->mPics->empty());
}

TEST_F(ZoneTest, ResetCircularSparesOnlyTheClipboardAreaOfTheTopLevel)
{
    DragCanvas& c = makeZoneCanvas();
    const int W = c.Width();
    const DragPicPtr project = c.mSavedPics->front();
    const DragPicPtr a = add(QStringLiteral("A"), 100, 100, true);
    const DragPicPtr b = add(QStringLiteral("B"), 100, 100, true);
    c.RedrawCluster();
    const DragPicPtr edge = add(QStringLiteral("At the edge"), W - 185, 300, false);
    const DragPicPtr inside = add(QStringLiteral("Just inside"), W - 186, 300, false);
    const DragPicPtr parked = add(QStringLiteral("Parked"), W - 100, 500, false);
    // Sub-trees under a torn-down node and under a spared one.
    const DragPicPtr bKid = node(QStringLiteral("B1"));
    subLevel(b, { bKid });
    const DragPicPtr parkedKid = node(QStringLiteral("P1"));
    const DragPicPtr parkedCentre = subLevel(parked, { parkedKid });
    const LevelPtr bLevel = b->mPics;
    c.GenGmap();
    ASSERT_FALSE(c.Gvector.empty());

    c.ResetCircular();

    EXPECT_TRUE(c.Gvector.empty()) << "the goal map's rows held nodes of the old tree";

    EXPECT_EQ(*c.mSavedPics, (CanvasLevel { edge, parked }));
    EXPECT_EQ(c.mSavedPics, c.mPics) << "emptied in place";
    for (const DragPicPtr& n : { project, a, b, inside, bKid }) {
        SCOPED_TRACE(n->Text.toStdString());
        EXPECT_TRUE(n->mPics->empty());
        EXPECT_FALSE(n->centralNode());
        EXPECT_FALSE(n->parentNode());
    }
    EXPECT_TRUE(bLevel->empty());
    // The spared node keeps its sub-level and its links, untouched.
    EXPECT_EQ(*parked->mPics, (CanvasLevel { parkedCentre, parkedKid }));
    EXPECT_EQ(parkedCentre->parentNode(), parked);
    EXPECT_EQ(parkedKid->centralNode(), parkedCentre);
}

TEST_F(ZoneTest, DelTreeTakesApartATreeFarDeeperThanTheCallStack)
{
    DragCanvas& c = makeZoneCanvas();
    constexpr int kDepth = 100000;
    const DragPicPtr root = node(QStringLiteral("Root"));
    std::vector<DragPicPtr> chain { root };
    for (int depth = 1; depth < kDepth; ++depth) {
        chain.push_back(node(QStringLiteral("Level %1").arg(depth)));
        subLevel(chain[chain.size() - 2], { chain.back() });
    }
    // The bottom task is in the zone.
    chain.back()->Fernlock = true;
    zone->Add(chain.back());
    ASSERT_EQ(zone->Fernlock.size(), 2u);

    c.DelTree(root->mPics, root);

    EXPECT_TRUE(root->mPics->empty());
    for (const DragPicPtr& n : { chain[1], chain[kDepth / 2], chain.back() }) {
        SCOPED_TRACE(n->Text.toStdString());
        EXPECT_TRUE(n->mPics->empty());
        EXPECT_FALSE(n->centralNode());
        EXPECT_FALSE(n->Fernlock);
    }
    EXPECT_EQ(zone->Fernlock.size(), 1u);
}
