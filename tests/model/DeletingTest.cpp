// Deleting nodes and sub-trees from the level shown, with the question asked first, on the shown
// main window.
#include "MapFixture.h"

#include "nodeops/FernlockSpace.h"

namespace {

class Deleting : public MapTest { };

} // namespace

TEST_F(Deleting, ASubTreeGoesOnlyWhenTheUserSaysYes)
{
    const auto top = ring({ "Plan", "Build the shed", "Paint" });
    const DragPicPtr shed = top[1];
    std::weak_ptr<DragPic> walls;
    std::weak_ptr<DragPic> rafters;
    {
        const auto kids = subLevel(shed, { "Walls", "Roof" });
        walls = kids[0];
        const DragPicPtr r = subLevel(kids[1], { "Rafters" })[0];
        rafters = r;
        // A project file may leave a node with sub-tasks in the focus zone, and one of its sub-tasks.
        for (const DragPicPtr& member : { shed, r }) {
            member->Fernlock = true;
            canvas->HS->Add(member);
        }
    }
    const auto inZone = [this](const DragPicPtr& node) {
        const CanvasLevel& tasks = canvas->HS->Fernlock;
        return std::find(tasks.begin(), tasks.end(), node) != tasks.end();
    };
    canvas->FullRedraw();
    click(shed);
    canvas->projmod = false;

    canvas->DelPic();
    EXPECT_EQ(boxText(), messageText(6));
    EXPECT_EQ(buttonCaptions(), "Cancel|Yes");
    qmtest::grab(MsgWin::existing(), QStringLiteral("question"));
    EXPECT_EQ(shown().size(), 3u) << "nothing goes before the answer";

    answer("PushButton1");
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(shed->mPics->size(), 3u);
    EXPECT_TRUE(shed->Fernlock) << "Cancel leaves it in the focus zone";
    EXPECT_TRUE(inZone(shed));
    EXPECT_EQ(canvas->Highlit, shed);
    EXPECT_FALSE(canvas->projmod);

    canvas->DelPic();
    answer("PushButton2");
    EXPECT_EQ(MsgWin::existing(), nullptr) << "no congratulation: the project is not complete";
    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { top[0], top[2] }));
    EXPECT_TRUE(shed->mPics->empty());
    EXPECT_EQ(canvas->HS->Fernlock.size(), 1u) << "the zone keeps only its root";
    EXPECT_EQ(shed->centralNode(), nullptr);
    EXPECT_TRUE(canvas->projmod);
    // The node on top is selected now.
    EXPECT_EQ(canvas->Highlit, canvas->mPics->back());
    EXPECT_TRUE(looksSelected(canvas->Highlit));
    qmtest::grab(window, QStringLiteral("deleted"));

    // Nothing holds the sub-tree any more.
    EXPECT_TRUE(walls.expired());
    EXPECT_TRUE(rafters.expired());
}

TEST_F(Deleting, WhatIsSelectedAfterwards)
{
    // A loose node: no selection and no roll-up, but the project is modified.
    {
        ring({ "Plan", "Build" });
        const DragPicPtr loose = add(QStringLiteral("Loose"), 150, 480, false);
        canvas->FullRedraw();
        click(loose);
        canvas->projmod = false;
        canvas->DelPic();
        EXPECT_EQ(canvas->Highlit, nullptr);
        EXPECT_TRUE(canvas->projmod);
        EXPECT_EQ(shown().size(), 2u);
    }
    // A ring node while a loose node lies on top: the loose node is selected.
    {
        const DragPicPtr ringNode = shown()[0];
        const DragPicPtr loose = add(QStringLiteral("On top"), 450, 520, false);
        canvas->BringToFront(ringNode);
        canvas->SortCluster();
        ASSERT_EQ(canvas->mPics->back(), loose);
        canvas->DelPic();
        EXPECT_EQ(canvas->Highlit, loose);
        EXPECT_TRUE(looksSelected(loose));
    }
    // The only ring node of a sub-level: the centre is left alone, nothing selected.
    {
        const DragPicPtr owner = shown()[0];
        const auto kids = subLevel(owner, { "Only kid" });
        canvas->BringToFront(owner);
        canvas->NavDown();
        ASSERT_EQ(canvas->mPics, owner->mPics);
        click(kids[0]);
        canvas->DelPic();
        EXPECT_EQ(canvas->mPics->size(), 1u);
        EXPECT_EQ(canvas->Highlit, nullptr);
        qmtest::grab(window, QStringLiteral("centre alone"));
    }
}

TEST_F(Deleting, TheCentreAndSelectionsFromElsewhereStay)
{
    const auto top = ring({ "Plan", "Shed" });
    subLevel(top[1], { "Walls" });
    const auto roofKids = subLevel(top[0], { "Roof" });
    subLevel(roofKids[0], { "Rafters" });
    const DragPicPtr centre = canvas->mPics->front();
    canvas->projmod = false;

    click(centre);
    canvas->DelPic();
    EXPECT_EQ(canvas->mPics->front(), centre);
    // In a sub-level, too.
    doubleClick(top[1]);
    click(canvas->mPics->front());
    canvas->DelPic();
    EXPECT_EQ(canvas->mPics->size(), 2u);
    canvas->NavUp();

    // A node of a level not shown, with a sub-tree: neither asked about nor emptied.
    canvas->Highlit = roofKids[0];
    canvas->DelPic();
    canvas->DelPic2();
    qmtest::processEvents();
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(roofKids[0]->mPics->size(), 2u);
    EXPECT_EQ(top[0]->mPics->size(), 2u);
    EXPECT_FALSE(canvas->projmod);
}

TEST_F(Deleting, ALevelWithOnlyItsCentreStillAsks)
{
    const auto top = ring({ "Plan", "Shed" });
    subLevel(top[1], {});
    click(top[1]);
    canvas->DelPic();
    EXPECT_EQ(boxText(), messageText(6));
    answer("PushButton1");
    EXPECT_EQ(shown().size(), 2u);
}
