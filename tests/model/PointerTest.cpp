// The pointer on the canvas of a shown main window (865 x 585, centre (312, 292)), through real
// mouse events.
#include "CanvasFixture.h"
#include "app/Window1.h"
#include "dialogs/Window2.h"
#include "pictures/rules/Pictures.h"

#include <QTest>

namespace {

class PointerTest : public CanvasTest {
protected:
    Window1* window = nullptr;

    void SetUp() override
    {
        CanvasTest::SetUp();
        qint64* clock = &ticks;
        kit::seams().ticks = [clock] { return *clock; };
        openWindow();
    }

    // The main window made 40 pixels taller than its form, for a canvas of 865 x 585.
    void openWindow()
    {
        window = &Window1::instance();
        window->setFormSize(Window1::kFormWidth, Window1::kFormHeight + 40);
        canvas = window->Pad1;
        qmtest::processEvents();
    }

    qint64 ticks = 1000;

    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(canvas, b, {}, p); }
    void move(QPoint p) { QTest::mouseMove(canvas, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(canvas, b, {}, p);
        ticks += 60; // a second between releases: no double clicks unless a test asks
    }
    // Presses a node at its centre, drags it in a few steps to the point and lets go there.
    void drag(const DragPicPtr& node, QPoint to)
    {
        const QPoint from(node->x, node->y);
        press(from);
        for (int i = 1; i <= 4; ++i)
            move(from + (to - from) * i / 4);
        release(to);
    }
    // The ring members after the centre, in array order.
    std::vector<DragPicPtr> ring() const
    {
        std::vector<DragPicPtr> out;
        for (size_t i = 1; i < canvas->mPics->size(); ++i) {
            if (canvas->mPics->at(i)->BelongToCluster) out.push_back(canvas->mPics->at(i));
        }
        return out;
    }
    void ringOf(int n)
    {
        for (int i = 0; i < n; ++i)
            add(QStringLiteral("R%1").arg(i + 1), 100, 100, true);
        canvas->RedrawCluster();
        canvas->FullRedraw();
    }
};

QImage maskLook(std::initializer_list<const char*> names)
{
    kit::Picture p = nodepic::make();
    for (const char* n : names)
        nodepic::drawNamedIntoMask(p, QString::fromLatin1(n));
    return p.mask().image();
}

} // namespace

TEST_F(PointerTest, ANodeJoinsTheRingWithin220PixelsOfTheCentre)
{
    struct Case {
        int dropX;
        bool onRing;
    };
    for (const Case& k : { Case { 532, true }, Case { 533, false } }) {
        SCOPED_TRACE(k.dropX);
        qmtest::closeAllWindows();
        openWindow();
        ringOf(2);
        const DragPicPtr node = add(QStringLiteral("loose"), 150, 520, false);
        canvas->projmod = false;
        const QPoint from(node->x, node->y);
        press(from);
        move(QPoint(400, 300));
        move(QPoint(k.dropX, 292));
        EXPECT_EQ(node->BelongToCluster, k.onRing); // during the drag already
        release(QPoint(k.dropX, 292));
        EXPECT_EQ(node->BelongToCluster, k.onRing);
        EXPECT_EQ(canvas->projmod, k.onRing);
        EXPECT_TRUE(canvas->MouseIsUp);
        if (k.onRing) {
            EXPECT_EQ(node->centralNode(), canvas->mPics->front());
            EXPECT_EQ(ring().size(), 3u);
            EXPECT_GE(node->cposition, 1);
        } else {
            EXPECT_EQ(node->centralNode(), nullptr);
            EXPECT_EQ(node->cposition, -1);
            EXPECT_EQ(QPoint(node->x, node->y), QPoint(533, 292));
        }
    }
}

TEST_F(PointerTest, ADraggedNodeStopsAtTheMarginAndFollowsAlongIt)
{
    const DragPicPtr node = add(QStringLiteral("loose"), 150, 480, false);
    press(QPoint(150, 480));
    move(QPoint(100, 400));
    move(QPoint(10, 300));
    EXPECT_EQ(QPoint(node->x, node->y), QPoint(50, 300));
    move(QPoint(5, 200));
    EXPECT_EQ(QPoint(node->x, node->y), QPoint(50, 200));
    move(QPoint(-30, 700));
    EXPECT_EQ(QPoint(node->x, node->y), QPoint(50, 535));
    release(QPoint(-30, 700));
}

TEST_F(PointerTest, ALooseNodeIsKeptOffTheClipboardBorder)
{
    // W 865: the strip starts at 680, the border at 625.
    struct Case {
        int dropX;
        int endX;
    };
    for (const Case& k :
        { Case { 650, 680 }, Case { 600, 570 }, Case { 625, 570 }, Case { 560, 560 }, Case { 700, 700 } }) {
        SCOPED_TRACE(k.dropX);
        const DragPicPtr node = add(QStringLiteral("loose"), 450, 80, false);
        drag(node, QPoint(k.dropX, 80));
        EXPECT_EQ(node->x, k.endX);
        EXPECT_FALSE(canvas->projmod);
    }
}

TEST_F(PointerTest, PressingAndReleasingARingNodeChangesNothing)
{
    ringOf(4);
    canvas->projmod = false;
    const std::vector<DragPicPtr> before = ring();
    const DragPicPtr second = before[1];
    press(QPoint(second->x, second->y));
    EXPECT_FALSE(canvas->MouseIsUp);
    EXPECT_EQ(canvas->mPics->back(), second); // brought to the front while held
    release(QPoint(second->x, second->y));
    EXPECT_EQ(ring(), before);
    EXPECT_FALSE(canvas->projmod);
    EXPECT_EQ(canvas->Highlit, second);
}

TEST_F(PointerTest, DraggingARingNodeAroundReordersTheRing)
{
    ringOf(4);
    const std::vector<DragPicPtr> before = ring(); // positions 1 to 4: right, down, left, top
    // Position 3 (left) dropped just clockwise of position 1 (right): it becomes position 2.
    drag(before[2], QPoint(312 + 150, 292 + 80));
    EXPECT_EQ(ring(), (std::vector<DragPicPtr> { before[0], before[2], before[1], before[3] }));
    EXPECT_TRUE(canvas->projmod);
    EXPECT_EQ(before[2]->cposition, 2);
    EXPECT_EQ(QPoint(before[2]->x, before[2]->y), QPoint(312, 492));
    // Dragged far off the ring it leaves it, and the ring closes up. Mid-way the screen shows the
    // node where the pointer is, its line gone, and no trail behind it.
    const DragPicPtr node = before[2];
    press(QPoint(node->x, node->y));
    move(QPoint(250, 520));
    move(QPoint(150, 560));
    const QImage mid = qmtest::grab(window, QStringLiteral("dragging"));
    EXPECT_FALSE(node->BelongToCluster);
    release(QPoint(150, 560));
    EXPECT_EQ(ring(), (std::vector<DragPicPtr> { before[0], before[1], before[3] }));
    EXPECT_EQ(before[2]->cposition, -1);
}

TEST_F(PointerTest, PressesGoThroughTheTransparentPartsOfAPicture)
{
    const DragPicPtr below = add(QStringLiteral("below"), 220, 170, false);
    const DragPicPtr above = add(QStringLiteral("above"), 260, 210, false);
    canvas->FullRedraw();
    ASSERT_GT(above->image.maskRed(1, 1), 128) << "the card's corner lets presses through";
    ASSERT_LE(above->image.maskRed(55, 55), 128);
    const QPoint corner(260 - 55 + 1, 210 - 55 + 1);
    press(corner);
    release(corner);
    EXPECT_EQ(canvas->Highlit, below);
    // The node selected comes to the front; a press on the part of the other it does not cover
    // selects that one.
    EXPECT_EQ(canvas->mPics->back(), below);
    press(QPoint(300, 250));
    release(QPoint(300, 250));
    EXPECT_EQ(canvas->Highlit, above);
    // With nothing beneath the corner the press clears the selection.
    below->x = 700;
    press(corner);
    EXPECT_EQ(canvas->Highlit, nullptr);
    EXPECT_TRUE(canvas->MouseIsUp); // no drag
}

TEST_F(PointerTest, SelectionShowsInTheMasks)
{
    ringOf(2);
    const DragPicPtr a = ring()[0];
    const DragPicPtr b = ring()[1];
    const DragPicPtr centre = canvas->mPics->front();
    press(QPoint(a->x, a->y));
    release(QPoint(a->x, a->y));
    EXPECT_EQ(a->image.mask().image(), maskLook({ "bmask", "highlitmask" }));
    press(QPoint(b->x, b->y));
    release(QPoint(b->x, b->y));
    EXPECT_EQ(a->image.mask().image(), maskLook({ "bmask", "highlitmask", "bmask" }));
    EXPECT_EQ(canvas->Highlit, b);

    // The centre is selected in place and never dragged.
    EXPECT_FALSE(canvas->Event_MouseDown(centre->x, centre->y));
    EXPECT_EQ(canvas->Highlit, centre);
    EXPECT_EQ(canvas->mPics->front(), centre);
    EXPECT_EQ(canvas->mDragging, nullptr);
    EXPECT_TRUE(canvas->MouseIsUp);
    EXPECT_EQ(centre->image.mask().image(), maskLook({ "bmask", "highlitmask", "highlitmaskdb" }));
    press(QPoint(a->x, a->y));
    release(QPoint(a->x, a->y));
    EXPECT_EQ(centre->image.mask().image(),
        maskLook({ "bmask", "highlitmask", "highlitmaskdb", "bmask", "bmaskdb" }));

    // A press on empty canvas clears the selection.
    press(QPoint(700, 500));
    EXPECT_EQ(canvas->Highlit, nullptr);
    EXPECT_EQ(a->image.mask().image(), maskLook({ "bmask", "highlitmask", "bmask" }));
}

TEST_F(PointerTest, AContextualClickOpensTheNodesProperties)
{
    ringOf(1);
    const DragPicPtr node = ring()[0];
    const DragPicPtr link = add(QStringLiteral("link"), 150, 480, false);
    link->isLink = true;

    press(QPoint(700, 500), Qt::RightButton);
    EXPECT_EQ(Window2::existing(), nullptr);

    press(QPoint(link->x, link->y), Qt::RightButton);
    EXPECT_EQ(canvas->Highlit, link);
    EXPECT_EQ(Window2::existing(), nullptr); // a link has its own dialog

    const DragPicPtr centre = canvas->mPics->front();
    for (const DragPicPtr& target : { node, centre }) {
        press(QPoint(target->x, target->y), Qt::RightButton);
        EXPECT_TRUE(canvas->MouseIsUp);
        EXPECT_EQ(canvas->Highlit, target);
        Window2* dialog = Window2::existing();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title(), "Change Properties");
        dialog->Close();
        qmtest::processEvents();
    }
}

TEST_F(PointerTest, ArrowKeysStepTheSelectionAroundTheRing)
{
    auto& c = *canvas;
    c.RotRight();
    EXPECT_EQ(c.Highlit, nullptr); // a ring of its centre alone
    ringOf(4);
    const std::vector<DragPicPtr> r = ring();
    const DragPicPtr loose = add(QStringLiteral("loose"), 150, 520, false);
    struct Case {
        DragPicPtr selected;
        bool right;
        DragPicPtr expected;
    };
    const Case cases[] = {
        { r[3], true, r[0] },
        { r[0], false, r[3] },
        { r[1], true, r[2] },
        { r[2], false, r[1] },
        { nullptr, true, r[0] },
        { nullptr, false, r[3] },
        { loose, true, r[0] },
        { loose, false, r[3] },
        { c.mPics->front(), true, r[0] },
        { c.mPics->front(), false, r[3] },
    };
    for (const Case& k : cases) {
        c.BringToFront(k.selected);
        c.SortCluster();
        if (k.right)
            c.RotRight();
        else
            c.RotLeft();
        EXPECT_EQ(c.Highlit, k.expected);
        EXPECT_EQ(ring(), r); // sorted back into ring order
    }
}

TEST_F(PointerTest, ASecondReleaseWithin19TicksIsADoubleClick)
{
    // Releases are timed in ticks: a second release 19 ticks after the first goes down into the
    // node's sub-level, one 20 ticks after it does not.
    for (const int gap : { 19, 20 }) {
        SCOPED_TRACE(gap);
        qmtest::closeAllWindows();
        openWindow();
        ringOf(1);
        const DragPicPtr owner = ring().front();
        const DragPicPtr centre = qmtest::subLevel(owner);
        auto below = std::make_shared<DragPic>();
        below->Text = QStringLiteral("below");
        below->status = QStringLiteral("grey");
        below->statuscode = 4;
        below->BelongToCluster = true;
        below->CentralNode = centre;
        owner->mPics->push_back(below);
        const QPoint at(owner->x, owner->y);
        ticks = 5000;
        press(at);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
        EXPECT_EQ(canvas->ClickLast, 5000);
        EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
        ticks += gap;
        press(at);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
        EXPECT_EQ(canvas->ClickNow, 5000 + gap);
        EXPECT_EQ(canvas->mPics == owner->mPics, gap == 19);
    }
}
