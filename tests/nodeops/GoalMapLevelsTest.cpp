// The goal map's rows: ring nodes by depth, leaf columns, and the links back up set on the way.
#include "ZoneFixture.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

using qmtest::node;
using qmtest::subLevel;

// Each GenGmap call rebuilds the map from the current tree, so the empty-canvas results here must
// not carry over into the later calls.
TEST_F(ZoneTest, GoalMapRowsCountLeavesAndLinkTheTree)
{
    DragCanvas& c = makeZoneCanvas();
    c.GenGmap();
    ASSERT_EQ(c.Gvector.size(), 1u);
    // With only the root present, the single row is empty and the root counts no sub-nodes.
    EXPECT_TRUE(c.Gvector[0].dp.empty());
    EXPECT_EQ(c.nleaves, 0);
    EXPECT_EQ(c.nlevel, 1);
    EXPECT_EQ(c.mSavedPics->front()->nsub, 0);

    const DragPicPtr a = add(QStringLiteral("A"), 383, 160, true);
    const DragPicPtr b = add(QStringLiteral("B"), 583, 360, true);
    const DragPicPtr cc = add(QStringLiteral("C"), 183, 360, true);
    const DragPicPtr looseOne = add(QStringLiteral("Loose"), 900, 300, false);
    // A node off the ring is left out of row 0, and so is everything below it, such as Hidden.
    subLevel(looseOne, { node(QStringLiteral("Hidden")) });
    const DragPicPtr b1 = node(QStringLiteral("B1"));
    const DragPicPtr b2 = node(QStringLiteral("B2"));
    // Loose B is off the ring, so the second row holds only B1 and B2, and B counts two sub-nodes.
    const DragPicPtr bCentre = subLevel(b, { b1, node(QStringLiteral("Loose B"), { .ring = false }), b2 });
    // Both upward links are cleared so the test can check that GenGmap sets them again.
    bCentre->ParentNode.reset();
    b1->CentralNode.reset();
    subLevel(cc, {}); // a sub-level with its centre only

    // A second run must give the same rows and counts, which shows the rows and totals are reset
    // between calls rather than added to.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        c.GenGmap();
        ASSERT_EQ(c.Gvector.size(), 2u);
        EXPECT_EQ(c.Gvector[0].dp, (std::vector<DragPicPtr> { a, b, cc }));
        EXPECT_EQ(c.Gvector[1].dp, (std::vector<DragPicPtr> { b1, b2 }));
        EXPECT_EQ(c.nleaves, 3);
        EXPECT_EQ(c.nlevel, 2);
        EXPECT_EQ(b->nsub, 2);
        EXPECT_EQ(cc->nsub, 0);
        EXPECT_EQ(c.mSavedPics->front()->nsub, 3);
        EXPECT_EQ(b1->centralNode(), bCentre);
        EXPECT_EQ(bCentre->parentNode(), b);
        EXPECT_EQ(a->centralNode(), c.mSavedPics->front());
    }
}
