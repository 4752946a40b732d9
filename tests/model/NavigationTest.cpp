// Going down, up and home through the levels of a project, and starting a new one, on the shown
// main window.
#include "MapFixture.h"

#include "kit/rules/Date.h"

namespace {

class Navigation : public MapTest {
protected:
    // The window title holds the file name, project name, depth and the centre of the level shown,
    // so it serves as the test's view of where the user is.
    QString levelTitle() const { return window->Title(); }
};

} // namespace

// Builds three levels: the top ring, the shed's sub-level and the roof's. projmod is cleared so
// the end can show that moving about never marks the project changed.
TEST_F(Navigation, ThroughThreeLevelsAndBack)
{
    const auto top = ring({ "Plan the garden", "Build the shed", "Paint the fence" });
    const DragPicPtr shed = top[1];
    shed->dateD = kit::Date::make(2024, 6, 30);
    shed->PDone = 30;
    shed->status = QStringLiteral("blue");
    const auto shedKids = subLevel(shed, { "Walls", "Roof", "Door" });
    const DragPicPtr roof = shedKids[1];
    const auto roofKids = subLevel(roof, { "Rafters", "Felt" });
    canvas->projmod = false;

    // Going down adds one Task per level entered and clears the selection, since the old selection
    // lies on the level left behind.
    doubleClick(shed);
    ASSERT_EQ(canvas->mPics, shed->mPics);
    EXPECT_EQ(canvas->TaskList.size(), 1u);
    EXPECT_EQ(canvas->Highlit, nullptr);
    const DragPicPtr centre = canvas->mPics->front();
    // The level's centre is the entered node's twin.
    EXPECT_EQ(centre->Text, "Build the shed");
    // dateD compares as a pointer here, so the centre holds the entered node's date object itself.
    EXPECT_EQ(centre->dateD, shed->dateD) << "the same date object";
    EXPECT_EQ(centre->PDone, 30);
    EXPECT_EQ(centre->status, "blue");
    EXPECT_EQ(levelTitle(), "Quillmere  -  [Untitled]  -  MyProjectName: subtask level 1  >  Build the shed");
    qmtest::grab(window, QStringLiteral("1 shed"));

    click(shedKids[0]);
    doubleClick(roof);
    ASSERT_EQ(canvas->mPics, roof->mPics);
    EXPECT_EQ(levelTitle(), "Quillmere  -  [Untitled]  -  MyProjectName: subtask level 2  >  Roof");
    EXPECT_EQ(canvas->LDy, (std::vector<int> { 30, 54, 78 }));
    qmtest::grab(window, QStringLiteral("2 roof"));

    // Up: the entered node is selected, and the selection left behind is remembered.
    click(roofKids[1]);
    // NavUp pushes the selection of the level being left onto HighlitStack and selects the node
    // that was entered, so the way back down is one step.
    canvas->NavUp();
    ASSERT_EQ(canvas->mPics, shed->mPics);
    EXPECT_EQ(canvas->Highlit, roof);
    EXPECT_TRUE(looksSelected(roof));
    EXPECT_EQ(canvas->HighlitStack, (std::vector<DragPicPtr> { roofKids[1] }));
    // The roof's level is its centre plus two kids.
    EXPECT_EQ(roof->mPics->size(), 3u) << "a level with nodes is kept";
    qmtest::grab(window, QStringLiteral("3 back in the shed"));

    // Down again: the remembered selection comes back.
    canvas->NavDown();
    ASSERT_EQ(canvas->mPics, roof->mPics);
    EXPECT_EQ(canvas->Highlit, roofKids[1]);
    EXPECT_TRUE(looksSelected(roofKids[1]));
    EXPECT_TRUE(canvas->HighlitStack.empty());

    // NavHome empties both the Task list and HighlitStack, and clears the selection, whatever the
    // depth.
    canvas->NavHome();
    EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
    EXPECT_TRUE(canvas->TaskList.empty());
    EXPECT_TRUE(canvas->HighlitStack.empty());
    EXPECT_EQ(canvas->Highlit, nullptr);
    EXPECT_EQ(levelTitle(), "Quillmere  -  [Untitled]  -  MyProjectName: Top Level");
    EXPECT_FALSE(canvas->projmod) << "moving changes nothing of the project";
    qmtest::grab(window, QStringLiteral("4 home"));

    // At the top, going up changes nothing.
    canvas->NavUp();
    EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
}

// HighlitStack remembers firstKids[0]. Entering top[1] instead must not restore it, because that
// node is not on the level entered, and the stack is still emptied.
TEST_F(Navigation, GoingDownSelectsOnlyANodeOfTheLevelShown)
{
    const auto top = ring({ "First", "Second" });
    const auto firstKids = subLevel(top[0], { "first kid" });
    const auto secondKids = subLevel(top[1], { "second kid" });
    doubleClick(top[0]);
    click(firstKids[0]);
    canvas->NavUp();
    ASSERT_EQ(canvas->HighlitStack, (std::vector<DragPicPtr> { firstKids[0] }));

    click(top[1]);
    doubleClick(top[1]);
    ASSERT_EQ(canvas->mPics, top[1]->mPics);
    EXPECT_EQ(canvas->Highlit, nullptr) << "the node remembered lies on another level";
    EXPECT_TRUE(canvas->HighlitStack.empty());
    EXPECT_TRUE(looksPlain(secondKids[0]));
}

// A table of selections for which NavDown keeps the top level. Only the loose node with a
// sub-level puts up a message; it is answered with the first button so the next case starts with
// no box up.
TEST_F(Navigation, GoingDownDoesNothingOrExplainsWhy)
{
    const auto top = ring({ "Leaf", "Parent" });
    subLevel(top[1], { "Kid" });
    const DragPicPtr looseParent = add(QStringLiteral("Loose parent"), 150, 480, false);
    subLevel(looseParent, { "Kid" });
    const DragPicPtr looseLeaf = add(QStringLiteral("Loose leaf"), 150, 120, false);
    const DragPicPtr link = add(QStringLiteral("Link"), 450, 500, false);
    link->isLink = true;
    subLevel(link, { "Kid" });
    struct Case {
        const char* what;
        DragPicPtr selected;
        int code;
    };
    const Case cases[] = {
        { "nothing", nullptr, 0 },
        { "centre", canvas->mPics->front(), 0 },
        { "ring leaf", top[0], 0 },
        { "loose leaf", looseLeaf, 0 },
        { "link", link, 0 }, // followed instead, the level stays
        { "loose with a sub-level", looseParent, 1 },
        { "another level's node", top[1]->mPics->back(), 0 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Highlit is set directly, not by a click, so a node the canvas cannot hit, such as one on
        // another level, can be tried.
        canvas->Highlit = k.selected;
        canvas->NavDown();
        qmtest::processEvents();
        // Each case must leave the level, the Task list and the selection as they were.
        EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
        EXPECT_TRUE(canvas->TaskList.empty());
        EXPECT_EQ(canvas->Highlit, k.selected);
        EXPECT_EQ(boxText(), k.code ? messageText(k.code) : QString());
        if (k.code) answer("PushButton1");
    }
}

TEST_F(Navigation, ClimbingOutOfALevelWithOnlyItsCentre)
{
    const auto top = ring({ "Plan", "Shed", "Barn" });
    const DragPicPtr shed = top[1];
    const DragPicPtr barn = top[2];
    // A sub-level with no kids holds only its centre.
    subLevel(shed, {});
    subLevel(barn, {});
    // At x 740 the node lies in the clipboard area, which starts at 680, so it follows the user
    // from level to level.
    const DragPicPtr carried = add(QStringLiteral("Carried"), 740, 200, false);
    canvas->FullRedraw();

    // Up from a level whose only other node lies in the clipboard area: the node goes up too.
    doubleClick(shed);
    ASSERT_EQ(canvas->mPics, shed->mPics);
    // After the centre, the shed's level shows only the node brought down from the clipboard area.
    ASSERT_EQ(shown(), (std::vector<DragPicPtr> { carried }));
    // Going up takes the clipboard node along and puts it last on the top level, so it is drawn
    // over the others.
    canvas->NavUp();
    EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
    EXPECT_EQ(canvas->mPics->back(), carried);
    EXPECT_EQ(canvas->Highlit, shed);
    EXPECT_TRUE(looksSelected(shed));
    qmtest::grab(window, QStringLiteral("up"));

    // Home from there: the clipboard node keeps the level, and goes up with the user.
    doubleClick(barn);
    ASSERT_EQ(shown(), (std::vector<DragPicPtr> { carried }));
    canvas->NavHome();
    EXPECT_EQ(canvas->mPics->back(), carried);
    EXPECT_EQ(canvas->Highlit, nullptr);
    // After NavHome the barn's level holds only its centre again, because the clipboard node went
    // up with the user.
    EXPECT_EQ(barn->mPics->size(), 1u);

    // Home from the level with nothing but its centre: the level is left through its owner, which
    // stays selected and looks it; the top level's clipboard nodes are taken out and put back on top.
    drag(carried, QPoint(450, 520));
    doubleClick(barn);
    ASSERT_TRUE(shown().empty());
    // This node sits in the clipboard area but at index 1, not at the end; NavHome must take it
    // out and append it.
    auto fromFile = std::make_shared<DragPic>(); // as a project file may leave one, among the others
    fromFile->Text = QStringLiteral("From the file");
    fromFile->status = QStringLiteral("grey");
    fromFile->x = 740;
    fromFile->y = 420;
    canvas->mSavedPics->insert(canvas->mSavedPics->begin() + 1, fromFile);
    canvas->NavHome();
    EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
    EXPECT_TRUE(canvas->TaskList.empty());
    EXPECT_EQ(canvas->Highlit, barn);
    EXPECT_TRUE(looksSelected(barn));
    EXPECT_EQ(canvas->mPics->back(), fromFile);
    qmtest::grab(window, QStringLiteral("home"));
}

// Reset starts a new project from a sub-level. The nodes in the clipboard area of the level shown
// (x 740) survive in their order, while the loose node at x 150 on the top level is dropped. File
// names, the FTP flag and projmod are cleared, and the status button goes back to its happy face.
TEST_F(Navigation, ANewProjectKeepsTheClipboardNodesOfTheLevelShown)
{
    const auto top = ring({ "Plan", "Shed" });
    subLevel(top[1], { "Walls" });
    const DragPicPtr n1 = add(QStringLiteral("Keep one"), 740, 150, false);
    const DragPicPtr n2 = add(QStringLiteral("Keep two"), 740, 320, false);
    const DragPicPtr dropped = add(QStringLiteral("Stays on its level"), 150, 480, false);
    doubleClick(top[1]);
    ASSERT_EQ(shown().size(), 3u);
    canvas->PFileName = QStringLiteral("garden.qmx");
    canvas->PFilenameLong = QStringLiteral("/home/ann/garden.qmx");
    canvas->FTPproject = true;
    canvas->projmod = true;
    window->Button18->setBackdrop(pictures::named(QStringLiteral("AngryFace")).composite());

    canvas->Reset();
    // The three nodes are the new project node and the two clipboard nodes kept.
    ASSERT_EQ(canvas->mPics->size(), 3u);
    EXPECT_EQ(canvas->mPics->front()->Text, "MyProjectName");
    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { n1, n2 }));
    EXPECT_EQ(canvas->mSavedPics, canvas->mPics);
    EXPECT_TRUE(canvas->TaskList.empty());
    EXPECT_TRUE(canvas->HighlitStack.empty());
    EXPECT_EQ(canvas->Highlit, nullptr);
    EXPECT_FALSE(canvas->projmod);
    EXPECT_FALSE(canvas->FTPproject);
    EXPECT_TRUE(canvas->PFileName.isEmpty());
    EXPECT_TRUE(canvas->PFilenameLong.isEmpty()) << "nothing is written beside the old project";
    EXPECT_EQ(window->Title(), "Quillmere  -  [Untitled]  -  MyProjectName: Top Level");
    EXPECT_EQ(window->Button18->Backdrop(), pictures::named(QStringLiteral("HappyFace")).composite());
    EXPECT_EQ(std::count(canvas->mPics->begin(), canvas->mPics->end(), dropped), 0);
    qmtest::grab(window);
}
