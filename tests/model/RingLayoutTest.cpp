/*
 * Checks the ring layout of a DragCanvas on a fresh 800 by 600 canvas from the fixture. Nodes are
 * added with the fixture's add, RedrawCluster places the level's centre (the front of mPics) and
 * positions and numbers the ring nodes after it, and SortCluster gives each ring node its angle
 * and puts the last node back into ring order. Further tests cover the advice box for a crowded
 * ring, loose nodes under Updatexy, and the alert for a level with no centre.
 */
#include "CanvasFixture.h"
#include "messages/MsgWin.h"
#include "util/rules/Module1.h"

#include <cmath>

namespace {

// A point at the angle (degrees clockwise from the top) and distance from the centre.
QPoint at(const DragCanvas& c, double degrees, double radius = 200)
{
    // The angle is turned into radians, and lround rounds to the nearest pixel instead of
    // truncating. For example, at(c, 90) has a cosine of about 6e-17, so truncating would give cy
    // - 1 rather than cy.
    const double a = degrees * 3.141592653589793 / 180;
    // y is subtracted because screen y grows downward, so 0 degrees points straight up: at(c, 0)
    // gives (cx, cy - 200).
    return QPoint(static_cast<int>(std::lround(c.cx + std::sin(a) * radius)),
        static_cast<int>(std::lround(c.cy - std::cos(a) * radius)));
}

} // namespace

TEST_F(CanvasTest, RingPlacesOnAnEightHundredBySixHundredCanvas)
{
    struct Case {
        int n;
        std::vector<QPoint> places;
    };
    // These are the expected pixels of ring positions 1 to n around the centre (280, 300), 200
    // out. With four nodes they run clockwise from the right and end at the top.
    const Case cases[] = {
        { 1, { { 479, 298 } } },
        { 2, { { 480, 300 }, { 80, 300 } } },
        { 3, { { 453, 399 }, { 106, 400 }, { 279, 100 } } },
        { 4, { { 480, 300 }, { 280, 499 }, { 80, 300 }, { 279, 100 } } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        DragCanvas& c = make(800, 600);
        for (int i = 0; i < k.n; ++i)
            add(QString::number(i), 100 + 10 * i, 100, true);
        c.RedrawCluster();
        EXPECT_EQ(c.mPics->front()->x, 280);
        EXPECT_EQ(c.mPics->front()->y, 300);
        for (int i = 0; i < k.n; ++i) {
            const DragPicPtr& node = c.mPics->at(static_cast<size_t>(i + 1));
            EXPECT_EQ(QPoint(node->x, node->y), k.places[static_cast<size_t>(i)]) << "position " << i + 1;
            EXPECT_EQ(node->cposition, i + 1);
        }
        // cangle is checked only after SortCluster, not after the layout alone.
        c.SortCluster();
        if (k.n == 1) {
            // (479, 298) is 199 right of and 2 above the centre, about 89.4 degrees clockwise from
            // the top, and its angle is kept as 89.
            EXPECT_EQ(c.mPics->at(1)->cangle, 89);
        }
        if (k.n == 4) {
            std::vector<int> angles;
            for (size_t i = 1; i < 5; ++i)
                angles.push_back(c.mPics->at(i)->cangle);
            // The top node reads 360, not 0.
            EXPECT_EQ(angles, (std::vector<int> { 90, 180, 270, 360 }));
        }
    }
}

TEST_F(CanvasTest, SortPutsTheLastNodeBackIntoRingOrder)
{
    struct Case {
        const char* what;
        int moved; // ring position moved to the end, 0 for a loose node joining the ring
        double dropAngle; // where it is dropped
        bool wasTop; // it was pressed at the top of the ring
        int endsAt; // its ring position after the layout
    };
    // Four ring nodes sit at 90, 180, 270 and 360 degrees, a step of 90. A new node at 30 is less
    // than half a step past the top and goes last (5). At 50 it is past half a step and becomes
    // position 1. The top node, pressed with mDraggingLast set, keeps position 4 even when dropped
    // at 60.
    const Case cases[] = {
        { "new node right of the top", 0, 30, false, 5 },
        { "new node past half a step", 0, 50, false, 1 },
        { "top node dropped before position 1", 4, 60, true, 4 },
        { "other node dropped before position 1", 2, 60, false, 1 },
        { "node dropped between 2 and 3", 1, 200, false, 2 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DragCanvas& c = make(800, 600);
        for (int i = 0; i < 4; ++i)
            add(QString::number(i + 1), 100, 100, true);
        c.RedrawCluster();
        c.SortCluster();
        DragPicPtr q;
        if (k.moved == 0) {
            // The node is added loose at the top right, then marked as belonging to the ring so
            // that the sort takes it in.
            q = add(QStringLiteral("new"), 700, 50, false);
            q->BelongToCluster = true;
        } else {
            q = c.mPics->at(static_cast<size_t>(k.moved));
            // BringToFront moves the node to the back of mPics, and the assert below checks that
            // it is the last node when SortCluster runs.
            c.BringToFront(q);
        }
        ASSERT_EQ(c.mPics->back(), q);
        const QPoint p = at(c, k.dropAngle);
        q->x = p.x();
        q->y = p.y();
        c.mDraggingLast = k.wasTop;
        c.SortCluster();
        c.RedrawCluster();
        EXPECT_EQ(q->cposition, k.endsAt);
    }
}

TEST_F(CanvasTest, SortLeavesTheOrderWhenTheLastNodeIsLoose)
{
    DragCanvas& c = make(800, 600);
    const DragPicPtr a = add(QStringLiteral("a"), 100, 100, true);
    const DragPicPtr b = add(QStringLiteral("b"), 100, 100, true);
    c.RedrawCluster();
    const DragPicPtr loose = add(QStringLiteral("loose"), 650, 80, false);
    // add gives a loose node the angle 500. SortCluster resets it to -1 and leaves the list order,
    // and the angles 90 and 270 of the two-node ring, as they were.
    EXPECT_EQ(loose->cangle, 500);
    const CanvasLevel before = *c.mPics;
    c.SortCluster();
    EXPECT_EQ(*c.mPics, before);
    EXPECT_EQ(loose->cangle, -1);
    EXPECT_EQ(a->cangle, 90);
    EXPECT_EQ(b->cangle, 270);
}

TEST_F(CanvasTest, AdviceAboutCrowdedRingsComesOncePerRun)
{
    DragCanvas& c = make(800, 600);
    for (int i = 0; i < 7; ++i)
        add(QString::number(i), 100, 100, true);
    c.RedrawCluster();
    EXPECT_EQ(MsgWin::existing(), nullptr);
    add(QStringLiteral("eighth"), 100, 100, true);
    c.RedrawCluster();
    MsgWin* box = MsgWin::existing();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "Advice");
    EXPECT_EQ(box->CurrentCode, 11);
    EXPECT_TRUE(c.AdviceM);
    box->Close();
    // Processing events lets the closed box go, so existing() then shows only what the ninth node
    // brings.
    qmtest::processEvents();
    add(QStringLiteral("ninth"), 100, 100, true);
    c.RedrawCluster();
    EXPECT_EQ(MsgWin::existing(), nullptr);
}

TEST_F(CanvasTest, LooseNodesFollowASizeChangeInsideTheMargin)
{
    DragCanvas& c = make(800, 600);
    const DragPicPtr ringNode = add(QStringLiteral("ring"), 480, 300, true);
    const DragPicPtr near = add(QStringLiteral("near"), 600, 60, false);
    const DragPicPtr clip = add(QStringLiteral("clip"), 700, 540, false);
    // Updatexy(100, 0) moves each loose node 100 to the right and holds x between 50 and the width
    // less 50. So near goes from 600 to 700, and clip goes to 750 instead of 800. Ring nodes and
    // the centre stay put.
    c.Updatexy(100, 0);
    EXPECT_EQ(QPoint(near->x, near->y), QPoint(700, 60));
    EXPECT_EQ(QPoint(clip->x, clip->y), QPoint(750, 540)); // no further than the width less 50
    EXPECT_EQ(QPoint(ringNode->x, ringNode->y), QPoint(480, 300));
    EXPECT_EQ(c.mPics->front()->x, 280);
    // near would land at (-300, 1060) and is held at (50, 550), 50 in from the left and bottom
    // edges of the 800 by 600 canvas.
    c.Updatexy(-1000, 1000);
    EXPECT_EQ(QPoint(near->x, near->y), QPoint(50, 550));
}

TEST_F(CanvasTest, LayingOutALevelWithoutCentreReportsIt)
{
    DragCanvas& c = make(800, 600);
    // The level is replaced with an empty one, so there is no front node to centre on.
    c.mPics = newLevel();
    QStringList alerts;
    // The alert seam is replaced so that each message the layout reports is collected.
    kit::seams().alert = [&](const QString& t) { alerts << t; };
    c.RedrawCluster();
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Graphic Memory Access Error # 9761") });
}
