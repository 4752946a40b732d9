// The main window following real size changes: anchored controls, the canvas and its centre,
// loose nodes, the list headers, and the day timer.
#include "AppFixture.h"

#include "status/StatusPicture.h"

#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include "kit/ListBox.h"

namespace {

// A loose node on the level shown.
DragPicPtr looseNode(DragCanvas& pad, int x, int y)
{
    pad.AddPicture(nodepic::make(), x, y, false);
    return pad.mPics->back();
}

// The person drags the window's corner.
void resizeForm(Window1& w, int width, int height)
{
    w.setFormSize(width, height);
    qmtest::processEvents();
}

void tick(Window1& w)
{
    w.Timer1->fire();
}

} // namespace

TEST_F(AppTest, AnchoredControlsFollowTheirEdges)
{
    Window1& w = mainWindow();
    resizeForm(w, 885, 645);
    resizeForm(w, 985, 645);
    EXPECT_EQ(w.Button17->x(), 840);
    EXPECT_EQ(w.Tag->x(), 800);
    EXPECT_EQ(w.Canvas3->x(), 798);
    EXPECT_EQ(w.Button18->x(), 878);
    EXPECT_EQ(w.StaticText1->x(), 802);
    EXPECT_EQ(w.ClipSateC->x(), 820);
    EXPECT_EQ(w.Button16->x(), 557);
    EXPECT_EQ(w.Canvas4->x(), 520);
    EXPECT_EQ(w.LB1->width(), 240) << "a list stretches with the window";

    resizeForm(w, 885, 745);
    for (kit::Canvas* c : { w.GmapButton, w.BrainStormButton, w.SyncButton, w.ActionButton })
        EXPECT_EQ(c->y(), 704) << c->objectName().toStdString();
    EXPECT_EQ(w.GroupBox1->y(), 696);
    for (kit::Canvas* c : { w.Mode1, w.Mode2, w.Mode3 })
        EXPECT_EQ(w.FormPosition(c).y(), 711) << c->objectName().toStdString();
    EXPECT_EQ(w.Button17->x(), 740);
    EXPECT_EQ(w.Button1->pos(), QPoint(10, 5));
    EXPECT_EQ(w.LB1->height(), 200);

    // The user cannot make the window smaller than the form, nor larger than 32000 pixels.
    resizeForm(w, 700, 400);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(885, 645));
    qmtest::grab(&w);
}

TEST_F(AppTest, TheCanvasFillsTheWindowAroundItsCentre)
{
    screen(800, 600, 1000);
    Window1& w = mainWindow();
    struct Case {
        QSize form;
        QSize canvas;
        QPoint centre;
    };
    const Case cases[] = {
        { { 885, 645 }, { 865, 545 }, { 312, 272 } },
        { { 784, 484 }, { 764, 384 }, { 262, 192 } },
        { { 886, 645 }, { 866, 545 }, { 313, 272 } },
        { { 887, 645 }, { 867, 545 }, { 313, 272 } },
    };
    for (const Case& k : cases) {
        resizeForm(w, k.form.width(), k.form.height());
        EXPECT_EQ(w.Pad1->size(), k.canvas);
        EXPECT_EQ(w.Pad1->pos(), QPoint(10, 50));
        EXPECT_EQ(QPoint(w.Pad1->cx, w.Pad1->cy), k.centre);
        const DragPicPtr project = w.Pad1->mPics->front();
        EXPECT_EQ(QPoint(project->x, project->y), k.centre) << "the ring follows";
        EXPECT_EQ(w.LBhd->width(), k.canvas.width());
        EXPECT_EQ(w.LBhd2->width(), k.canvas.width());
    }
}

TEST_F(AppTest, LooseNodesMoveWithTheCanvasAndStayInside)
{
    Window1& w = mainWindow();
    resizeForm(w, 985, 645);
    DragCanvas& pad = *w.Pad1; // 965 wide
    const DragPicPtr left = looseNode(pad, 100, 200);
    const DragPicPtr clip = looseNode(pad, 965 - 120, 300);
    resizeForm(w, 905, 645); // 80 narrower
    EXPECT_EQ(left->x, 50) << "moved to 20, then kept 50 from the edge";
    EXPECT_EQ(clip->x, 885 - 120) << "the clipboard node keeps its distance to the right edge";
    resizeForm(w, 905, 745);
    EXPECT_EQ(left->y, 300);

    // A size report without a change still keeps every loose node inside the margins.
    left->x = 10;
    left->y = 2000;
    QResizeEvent same(w.size(), w.size());
    QApplication::sendEvent(&w, &same);
    EXPECT_EQ(QPoint(left->x, left->y), QPoint(50, pad.Height() - 50));
}

TEST_F(AppTest, TheDayTimerRecomputesTheTreeOnceADay)
{
    Window1& w = mainWindow();
    ASSERT_EQ(w.Wday, 13);
    const QImage angry = pictures::named(QStringLiteral("AngryFace")).composite();
    const QImage happy = pictures::named(QStringLiteral("HappyFace")).composite();
    w.Button18->setBackdrop(angry);

    // The same day: nothing is recomputed, so the face the tree had stays.
    qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(23, 59)));
    tick(w);
    EXPECT_EQ(w.Button18->Backdrop(), angry);

    // After midnight the whole tree is recomputed once; the tree has no red node.
    qmtest::setNow(QDateTime(QDate(2024, 3, 14), QTime(0, 0, 30)));
    tick(w);
    EXPECT_EQ(w.Wday, 14);
    EXPECT_EQ(w.Button18->Backdrop(), happy);
    w.Button18->setBackdrop(angry);
    tick(w);
    EXPECT_EQ(w.Button18->Backdrop(), angry) << "later ticks of the day do nothing";

    // Any other day counts, a clock set back too; only the day of the month is compared.
    for (const QDate& d : { QDate(2024, 3, 13), QDate(2024, 4, 13) }) {
        qmtest::setNow(QDateTime(d, QTime(9, 0)));
        w.Button18->setBackdrop(angry);
        tick(w);
        EXPECT_EQ(w.Button18->Backdrop(), d.month() == 3 ? happy : angry) << d.toString().toStdString();
        EXPECT_EQ(w.Wday, 13);
    }
}
