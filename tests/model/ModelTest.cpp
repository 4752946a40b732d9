/*
 * Checks the node and task records and the canvas that holds them. A new DragPic or Task starts
 * blank but already owns an empty level. A node's level is a shared pointer, so copies of the node
 * see one level until the pointer is replaced. Parent and centre links do not keep their targets
 * alive, so dropping the owner frees a whole sub-tree. The last tests check the canvas's start-up
 * state, the angles AddPicture gives, and the window title built from the file, project, depth and
 * level shown.
 */
#include "CanvasFixture.h"
#include "app/Window1.h"
#include "model/DragCanvas.h"

#include <gtest/gtest.h>

TEST(Model, NewRecordsStartEmpty)
{
    const DragPic node;
    EXPECT_TRUE(node.image.isNull());
    EXPECT_FALSE(node.dateD || node.dateS || node.dateF);
    EXPECT_TRUE(node.Text.isEmpty());
    EXPECT_EQ(node.PDone, 0);
    // mPics is never null, even on a leaf, so readers can dereference it without a check.
    ASSERT_TRUE(node.mPics);
    EXPECT_TRUE(node.mPics->empty());
    EXPECT_FALSE(node.parentNode() || node.centralNode());

    const Task task;
    ASSERT_TRUE(task.mPics);
    EXPECT_TRUE(task.mPics->empty());
    EXPECT_FALSE(task.Node);
}

// A leaf holds no level until one is needed; once made, every holder sees the same one.
TEST(Model, ALeafsLevelIsMadeWhenNeededAndShared)
{
    auto leaf = std::make_shared<DragPic>();
    const DragPic& reader = *leaf;
    EXPECT_TRUE(reader.mPics->empty());
    EXPECT_FALSE(leaf->hasSubLevel());

    const DragPic copy = *leaf; // a copy of the node shares its level, made or not
    auto other = std::make_shared<DragPic>();
    EXPECT_FALSE(leaf->mPics == other->mPics) << "two leaves have two levels";
    // A copy of the LevelPtr is one more holder of the same vector, so a push through it shows up
    // through the leaf and through the copied node.
    const LevelPtr handedOn = leaf->mPics; // as when the level is shown to be filled
    handedOn->push_back(std::make_shared<DragPic>());
    EXPECT_TRUE(leaf->hasSubLevel());
    EXPECT_EQ(copy.mPics->size(), 1u);
    EXPECT_TRUE(leaf->mPics == handedOn);
    EXPECT_TRUE(other->mPics->empty());

    // Giving the leaf a fresh level detaches only the leaf; the copy still holds the old one-node
    // level.
    leaf->mPics = newLevel();
    EXPECT_FALSE(leaf->hasSubLevel());
    EXPECT_EQ(copy.mPics->size(), 1u);
}

// The centre and child live only through owner's level. If ParentNode or CentralNode held a strong
// reference back, the cycle would keep all three alive after owner is reset.
TEST(Model, ASubTreeNothingHoldsIsFreed)
{
    auto owner = std::make_shared<DragPic>();
    auto centre = std::make_shared<DragPic>();
    auto child = std::make_shared<DragPic>();
    centre->ParentNode = owner;
    child->CentralNode = centre;
    owner->mPics->push_back(centre);
    owner->mPics->push_back(child);
    std::weak_ptr<DragPic> watchOwner = owner, watchCentre = centre, watchChild = child;
    centre.reset();
    child.reset();
    // After the local pointers are reset, both nodes still exist because owner->mPics holds them.
    EXPECT_EQ(watchChild.lock()->centralNode(), watchCentre.lock());
    EXPECT_EQ(watchCentre.lock()->parentNode(), owner);
    owner.reset();
    EXPECT_TRUE(watchOwner.expired());
    EXPECT_TRUE(watchCentre.expired());
    EXPECT_TRUE(watchChild.expired());
}

TEST_F(CanvasTest, StartUpMakesTheProjectNodeTheTopLevel)
{
    DragCanvas& c = make(800, 600);
    ASSERT_EQ(c.mPics->size(), 1u);
    // At start the shown level and the saved top level are one vector, so edits made on the top
    // level change the project itself.
    EXPECT_EQ(c.mSavedPics, c.mPics); // one array, not a copy
    const DragPicPtr project = c.mPics->front();
    EXPECT_EQ(project->Text, "MyProjectName");
    EXPECT_EQ(project->status, "deepblue");
    EXPECT_EQ(project->x, 280);
    EXPECT_EQ(project->y, 300);
    EXPECT_TRUE(project->BelongToCluster);
    EXPECT_EQ(project->image.Width(), 110);
    EXPECT_EQ(std::make_pair(c.cx, c.cy), std::make_pair(280, 300));
    EXPECT_EQ(c.pnote.Width(), 13);
    EXPECT_EQ(c.pnote.Height(), 16);
    EXPECT_EQ(c.pfocus.Width(), 18);
}

TEST_F(CanvasTest, AddingNodes)
{
    DragCanvas& c = make(800, 600);
    const DragPicPtr centre = c.mPics->front();
    c.AddPic(centre);
    EXPECT_EQ(c.mPics->size(), 1u);

    c.AddPicture(nodepic::make(), 700, 40, false);
    // A node off the ring gets cangle 500 however it is placed.
    EXPECT_EQ(c.mPics->back()->cangle, 500);
    EXPECT_FALSE(c.mPics->back()->BelongToCluster);
    c.AddPicture(nodepic::make(), 400, 300, true); // straight right of the centre
    // Ring angles are counted from straight up: (400, 300) lies right of the centre (280, 300) and
    // gives 90, and (280, 150) straight above gives 360, not 0.
    EXPECT_EQ(c.mPics->back()->cangle, 90);
    c.AddPicture(nodepic::make(), 280, 150, true); // straight above
    EXPECT_EQ(c.mPics->back()->cangle, 360);
    // Not placed on the circle until the ring is laid out.
    EXPECT_EQ(c.mPics->back()->y, 150);
    EXPECT_EQ(c.mPics->size(), 4u);
}

TEST(WindowTitle, NamesTheFileTheProjectAndTheLevel)
{
    Window1& w = Window1::instance();
    DragCanvas& c = *w.Pad1;
    EXPECT_EQ(w.Title(), "Quillmere  -  [Untitled]  -  MyProjectName: Top Level");
    EXPECT_EQ(c.maskHitValue, 128);
    EXPECT_TRUE(c.bringToFrontOnClick);
    EXPECT_EQ(c.StatusFlagButton, w.Button18);
    EXPECT_EQ(c.Width(), 865);
    EXPECT_EQ(c.Height(), 546);

    c.PFileName = QStringLiteral("Plan.qmx");
    c.mSavedPics->front()->Text = QStringLiteral("House");
    auto twin = std::make_shared<DragPic>();
    twin->Text = QStringLiteral("Roof");
    // Two Task entries make the depth read "subtask level 2". The project name comes from the
    // saved top level's first node, "House", and the shown level's first node, "Roof", ends the
    // title.
    c.TaskList.push_back(Task { c.mSavedPics, c.mSavedPics->front() });
    c.TaskList.push_back(Task { c.mSavedPics, c.mSavedPics->front() });
    c.mPics = newLevel();
    c.mPics->push_back(twin);
    c.UpdateWindowTitle();
    EXPECT_EQ(w.Title(), "Quillmere  -  [Plan.qmx]  -  House: subtask level 2  >  Roof");
    // With FocusOn the depth and path give way to the focus name.
    c.FocusOn = true;
    c.UpdateWindowTitle();
    EXPECT_EQ(w.Title(), "Quillmere  -  [Plan.qmx]  -  House: Fernlock Zone");
}
