// The clipboard area: moving loose nodes into it, clearing it, gathering it before another project
// is opened, and loose nodes of a project saved on a canvas of another size.
#include "ZoneFixture.h"
#include "support/rules/Trees.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using qmtest::node;
using qmtest::subLevel;

namespace {

// Answers the question box by the text of one of its buttons.
void answer(const QString& button)
{
    // The tests call this before the command that raises the box; the handler looks for the button
    // by its shown text, so a renamed button fails here.
    qmtest::whenModal([button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        // Reached only when no button's text matched, and the failure names the button that was
        // looked for.
        FAIL() << "no button " << button.toStdString();
    });
}

} // namespace

TEST_F(ZoneTest, MoveLooseAndClearActOnLooseNodesByTheAreaEdge)
{
    // The edge itself counts as inside: a node at x 821 is left where it is, while one at x 820 is
    // treated as outside.
    DragCanvas& c = makeZoneCanvas(); // the area starts at x = 821
    const DragPicPtr atEdge = add(QStringLiteral("At edge"), 821, 300, false);
    const DragPicPtr outside = add(QStringLiteral("Outside"), 820, 300, false);
    const DragPicPtr far = add(QStringLiteral("Far"), 100, 300, false);
    // The last argument marks a ring node; ring nodes are never moved, even when they lie beyond
    // the area edge.
    const DragPicPtr ring = add(QStringLiteral("Ring"), 900, 500, true);
    const DragPicPtr centre = c.mPics->front();
    const QPoint centreAt(centre->x, centre->y);

    // In focus mode neither does anything.
    c.FocusOn = true;
    // The count of five is the centre plus the four nodes added above, so nothing was removed
    // either.
    c.CBmoveLoose();
    c.CBclear();
    EXPECT_EQ(outside->x, 820);
    EXPECT_EQ(c.mPics->size(), 5u);
    c.FocusOn = false;

    // Both outside loose nodes land on the same spot, (836, 300), whatever their start; the node
    // at the edge, the ring node and the centre keep their places.
    c.CBmoveLoose();
    EXPECT_EQ(atEdge->x, 821);
    EXPECT_EQ(QPoint(outside->x, outside->y), QPoint(836, 300));
    EXPECT_EQ(QPoint(far->x, far->y), QPoint(836, 300));
    EXPECT_EQ(ring->x, 900);
    EXPECT_EQ(QPoint(centre->x, centre->y), centreAt);
    EXPECT_EQ(c.mClipBoard.size(), 2u);

    // projmod is reset and a cleared node is selected, so the checks below show that clearing
    // drops that selection and marks the project modified.
    c.projmod = false;
    select(outside);
    c.CBclear();
    // Clearing removes every loose node, both the moved ones and the one at the edge, and keeps
    // the centre and the ring node in their order.
    EXPECT_EQ(*c.mPics, (CanvasLevel { centre, ring }));
    EXPECT_FALSE(c.Highlit);
    EXPECT_TRUE(c.mClipBoard.empty());
    EXPECT_TRUE(c.projmod);
}

TEST_F(ZoneTest, ClearAsksForNodesWithSubTasksAndTearsThemDown)
{
    DragCanvas& c = makeZoneCanvas();
    // Two loose nodes, one owning a sub-level whose task is in the focus zone, so clearing has
    // something to ask about.
    const DragPicPtr parked = add(QStringLiteral("Parked shed"), 900, 300, false);
    const DragPicPtr felt = node(QStringLiteral("Felt"));
    subLevel(parked, { felt });
    felt->Fernlock = true;
    zone->Add(felt);
    const DragPicPtr zoned = add(QStringLiteral("Parked task"), 900, 420, false);
    zoned->Fernlock = true;
    zone->Add(zoned);
    c.projmod = false;

    // Cancel leaves all three nodes and the modified flag untouched.
    answer(QStringLiteral("Cancel"));
    c.CBclear();
    EXPECT_EQ(c.mPics->size(), 3u);
    EXPECT_FALSE(c.projmod);

    // With Yes, both loose nodes go and only the centre is left.
    answer(QStringLiteral("Yes"));
    c.CBclear();
    EXPECT_EQ(c.mPics->size(), 1u);
    EXPECT_TRUE(c.projmod);
    // Nothing deleted stays in the focus zone or keeps its sub-tree.
    EXPECT_FALSE(felt->Fernlock || zoned->Fernlock);
    EXPECT_EQ(zone->Fernlock.size(), 1u);
    EXPECT_EQ(zone->mpics->size(), 1u);
    // The deleted node's sub-level is emptied and its sub-task loses its link to a centre.
    EXPECT_TRUE(parked->mPics->empty());
    EXPECT_FALSE(felt->centralNode());
}

TEST_F(ZoneTest, GatheringTheAreaBeforeOpeningDropsFocusFlags)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr parked = add(QStringLiteral("Parked"), 821, 300, false);
    parked->Fernlock = true;
    zone->Add(parked);
    const DragPicPtr inside = node(QStringLiteral("Inside"));
    inside->Fernlock = true;
    subLevel(parked, { inside });
    const DragPicPtr outside = add(QStringLiteral("Outside"), 820, 300, false);
    add(QStringLiteral("Ring"), 900, 500, true);

    // Just after focus mode the first gathering gathers nothing, and only clears the flag.
    c.ZoneOut = true;
    // The first call after ZoneOut is set only resets the flag and leaves the focus flags on.
    c.CBpicsExtract2();
    EXPECT_FALSE(c.ZoneOut);
    EXPECT_TRUE(c.mClipBoard.empty());
    EXPECT_TRUE(parked->Fernlock);

    // The second call gathers the node at the edge but not the one at x 820 or the ring node,
    // clears the focus flag down its sub-tree and leaves both loose nodes shown.
    c.CBpicsExtract2();
    EXPECT_EQ(c.mClipBoard, (CanvasLevel { parked }));
    EXPECT_FALSE(parked->Fernlock || inside->Fernlock);
    EXPECT_TRUE(c.IsShown(parked));
    EXPECT_TRUE(c.IsShown(outside));
}

TEST_F(ZoneTest, LooseNodesOfAProjectSavedOnAnotherCanvasSizeMoveAndStayInside)
{
    DragCanvas& c = makeZoneCanvas();
    struct Case {
        int x, y, dx, dy;
        bool ring;
        QPoint after;
    };
    // Worked cases: 700 + 200 gives 900, which fits; 900 + 200 gives 1100, pulled back to 956;
    // (100 − 80, 60 − 30) = (20, 30), raised to (50, 50); 650 + 40 gives 690, lowered to 670; a
    // ring node does not move at all.
    const Case cases[] = {
        { 700, 300, 200, 0, false, { 900, 300 } },
        { 900, 300, 200, 0, false, { 956, 300 } },
        { 100, 60, -80, -30, false, { 50, 50 } },
        { 500, 650, 0, 40, false, { 500, 670 } },
        { 700, 300, 200, 100, true, { 700, 300 } },
    };
    for (const Case& k : cases) {
        // A fresh node for each case, so one case's move cannot carry into the next.
        auto n = node(QStringLiteral("n"), { .ring = k.ring });
        n->x = k.x;
        n->y = k.y;
        c.Updatedpxy(n, k.dx, k.dy);
        EXPECT_EQ(QPoint(n->x, n->y), k.after) << k.x << "," << k.y;
    }
}
