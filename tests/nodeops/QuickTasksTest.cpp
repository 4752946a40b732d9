// Quick tasks: each line of the brainstorm window joins the ring of the level shown, last.
#include "ZoneFixture.h"
#include "nodeops/NodeOpsShared.h"

#include <gtest/gtest.h>

TEST_F(ZoneTest, QuickTasksJoinTheRingInTheOrderTyped)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr centre = c.mPics->front();
    const int cx = c.CentreX();
    const int cy = c.CentreY();
    const QString longCaption(60, QLatin1Char('x'));

    c.projmod = false;
    c.AddQuickTask(QStringLiteral("Buy seeds"));
    const DragPicPtr first = c.mPics->back();
    EXPECT_TRUE(first->BelongToCluster);
    EXPECT_EQ(first->centralNode(), centre);
    EXPECT_EQ(first->statuscode, 4);
    EXPECT_EQ(first->status, QStringLiteral("grey"));
    // The ring layout places the only ring node to the right of the centre, the second to the
    // left, and from the third on the newest straight above, where it started.
    auto near = [](const DragPicPtr& n, QPoint p) { return (QPoint(n->x, n->y) - p).manhattanLength() <= 4; };
    EXPECT_TRUE(near(first, QPoint(cx + 200, cy))) << first->x << "," << first->y;
    EXPECT_EQ(c.Highlit, first);
    EXPECT_EQ(c.NewTask, first);
    EXPECT_TRUE(c.projmod);

    c.AddQuickTask(QStringLiteral("Dig beds"));
    EXPECT_TRUE(near(c.mPics->back(), QPoint(cx - 200, cy)));
    c.AddQuickTask(longCaption);
    const DragPicPtr third = c.mPics->back();
    EXPECT_EQ(third->Text, longCaption);
    EXPECT_TRUE(near(third, QPoint(cx, cy - 200))) << third->x << "," << third->y;
    EXPECT_EQ(c.Highlit, third);
    EXPECT_EQ(third->cposition, 3);
    EXPECT_EQ(c.mPics->at(1), first);
    EXPECT_EQ(first->cposition, 1);
}

TEST_F(ZoneTest, AQuickTaskReopensADoneLevel)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr done = add(QStringLiteral("Done already"), 583, 360, true, QStringLiteral("green"));
    done->Done = true;
    done->PDone = 100;
    c.Highlit = done;
    c.UpdateUpLinks();
    ASSERT_EQ(c.mPics->front()->PDone, 100);

    c.AddQuickTask(QStringLiteral("One more thing"));
    EXPECT_FALSE(c.mPics->front()->Done);
    EXPECT_LT(c.mPics->front()->PDone, 100);
}

TEST_F(ZoneTest, EveryTaskCaptionIsDrawnInOneFontWhicheverCommandMadeIt)
{
    DragCanvas& c = makeZoneCanvas();
    c.AddTask();
    const DragPicPtr added = c.mPics->back();
    c.AddQuickTask(QStringLiteral("Buy seeds"));
    const DragPicPtr quick = c.mPics->back();
    const DragPicPtr link = nodeops::addNewNode(c, QStringLiteral("extlink"), 10);
    ASSERT_TRUE(link);
    link->isLink = true;
    link->Text = QStringLiteral("Seed catalogue");

    // The caption as TextPicRefresh draws it, in the font the node's picture holds.
    const auto captionFont = [&c](const DragPicPtr& node) {
        std::vector<kit::TextDraw> drawn;
        kit::Graphics::setTextRecorder([&](const kit::TextDraw& d) { drawn.push_back(d); });
        const DragPicPtr kept = c.Highlit;
        c.Highlit = node;
        c.TextPicRefresh();
        c.Highlit = kept;
        kit::Graphics::setTextRecorder(nullptr);
        for (const kit::TextDraw& d : drawn) {
            if (d.text == node->Text) return d.font + QString::number(d.size);
        }
        return QString();
    };
    added->Text = QStringLiteral("Water");
    const QString font = captionFont(added);
    EXPECT_FALSE(font.isEmpty());
    EXPECT_EQ(captionFont(quick), font) << "a task of the brainstorm window";
    EXPECT_EQ(captionFont(link), font) << "a link node";

    // The level is left for the focus zone (its pictures go) and shown again.
    c.RedrawCluster();
    c.FullRedraw();
    addToZone(quick);
    enter();
    leave();
    EXPECT_EQ(captionFont(link), font) << "a link node after a visit to the focus zone";
}
