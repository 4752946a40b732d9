// The view switch: the three mode buttons clicked as a person clicks them, what each view shows,
// and the walk that takes the canvas to the node of the list row that was selected.
#include "AppFixture.h"

#include "status/StatusPicture.h"

#include <QFrame>
#include "kit/ListBox.h"

namespace {

// Runs a full press and release, since the view only switches on the release, and then processes
// pending events so the switch and its relayout are done before the caller checks visibility or
// geometry.
void click(kit::Canvas* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(13, 13));
    qmtest::processEvents();
}

// The widgets shown only with the map: every one must be hidden in either list view and visible
// again once Mode1 brings the map back.
std::vector<QWidget*> editingControls(Window1& w)
{
    return { w.Button7, w.Button8, w.Separator2, w.Button11, w.Button12, w.Button13, w.Button14, w.Button15,
        w.Canvas4, w.Button16, w.Button19 };
}

// The pictures of the three mode buttons, by name.
QString modePictures(const Window1& w)
{
    // For each button the backdrop is compared with the composite of each candidate picture. The
    // last match wins, and "?" stands for a backdrop that is neither. For example, with the map
    // current the result is "mapxss treexs gttc".
    QStringList names;
    const std::pair<const kit::Canvas*, std::vector<const char*>> buttons[] = {
        { w.Mode1, { "mapxs", "mapxss" } },
        { w.Mode2, { "treexs", "treexss" } },
        { w.Mode3, { "gttc", "gttcs" } },
    };
    for (const auto& [button, candidates] : buttons) {
        QString found = QStringLiteral("?");
        for (const char* name : candidates)
            if (button->Backdrop() == pictures::named(QString::fromLatin1(name)).composite())
                found = QString::fromLatin1(name);
        names << found;
    }
    return names.join(QLatin1Char(' '));
}

} // namespace

TEST_F(AppTest, TheModeButtonsSwitchTheViews)
{
    Window1& w = mainWindow();
    // At start the map view is current: only the map button shows its second candidate picture.
    EXPECT_EQ(modePictures(w), "mapxss treexs gttc");

    click(w.Mode2);
    // viewmode counts the buttons from zero: Mode1 gives 0, Mode2 gives 1 and Mode3 gives 2.
    EXPECT_EQ(w.viewmode, 1);
    EXPECT_EQ(modePictures(w), "mapxs treexss gttc");
    EXPECT_TRUE(w.LB1->isVisible());
    EXPECT_TRUE(w.LBhd->isVisible());
    EXPECT_FALSE(w.Pad1->isVisible());
    EXPECT_FALSE(w.ActionButton->isVisible());
    for (QWidget* c : editingControls(w))
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    // The list lies where the canvas lay, below its header.
    EXPECT_EQ(w.LB1->geometry(), QRect(10, 50 + 19, 865, 546 - 19));
    // The header keeps the canvas's top at y 50. The list starts 19 lower, at 69, and is 546 - 19
    // = 527 high, so its bottom stays at 596 = 50 + 546.
    EXPECT_EQ(w.LBhd->geometry(), QRect(10, 50, 865, 26));
    qmtest::grab(&w, QStringLiteral("tree"));

    click(w.Mode3);
    EXPECT_EQ(w.viewmode, 2);
    EXPECT_EQ(modePictures(w), "mapxs treexs gttcs");
    EXPECT_FALSE(w.LB1->isVisible());
    EXPECT_FALSE(w.LBhd->isVisible());
    EXPECT_TRUE(w.LB2->isVisible());
    EXPECT_TRUE(w.LBhd2->isVisible());
    // The second list takes exactly the box of the first one.
    EXPECT_EQ(w.LB2->geometry(), QRect(10, 69, 865, 527));
    for (QWidget* c : editingControls(w))
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_FALSE(w.ActionButton->isVisible());

    click(w.Mode1);
    EXPECT_EQ(w.viewmode, 0);
    EXPECT_EQ(modePictures(w), "mapxss treexs gttc");
    EXPECT_TRUE(w.Pad1->isVisible());
    EXPECT_TRUE(w.ActionButton->isVisible());
    for (QWidget* c : editingControls(w))
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    // The casts give the braced list a single element type, which std::initializer_list needs when
    // the four widgets have different classes.
    for (QWidget* c : { static_cast<QWidget*>(w.LB1), static_cast<QWidget*>(w.LB2),
             static_cast<QWidget*>(w.LBhd), static_cast<QWidget*>(w.LBhd2) })
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
}

TEST_F(AppTest, TheCurrentViewsButtonChangesNothing)
{
    Window1& w = mainWindow();
    click(w.Mode1);
    EXPECT_EQ(w.viewmode, 0);
    EXPECT_EQ(modePictures(w), "mapxss treexs gttc");
    click(w.Mode2);
    // A press alone switches nothing; the release does.
    QTest::mousePress(w.Mode3, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.viewmode, 1);
    QTest::mouseRelease(w.Mode3, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.viewmode, 2);
    // Even a picture set by hand stays as it is.
    w.Mode3->setBackdrop(pictures::named(QStringLiteral("gttc")).composite());
    // Mode3 is already current, so this click leaves the hand-set "gttc" picture and viewmode 2
    // untouched: clicking the current view's button redraws nothing.
    click(w.Mode3);
    EXPECT_EQ(modePictures(w), "mapxs treexs gttc");
    EXPECT_EQ(w.viewmode, 2);
}

TEST_F(AppTest, ModeCheckReturnsToTheMapFromAList)
{
    Window1& w = mainWindow();
    // With the map already current, ModeCheck keeps viewmode 0 and the same pictures.
    w.ModeCheck();
    EXPECT_EQ(w.viewmode, 0);
    EXPECT_EQ(modePictures(w), "mapxss treexs gttc");
    for (kit::Canvas* list : { w.Mode2, w.Mode3 }) {
        click(list);
        // ASSERT stops here if the click did not leave the map, because ModeCheck would then prove
        // nothing.
        ASSERT_NE(w.viewmode, 0);
        w.ModeCheck();
        EXPECT_EQ(w.viewmode, 0);
        EXPECT_EQ(modePictures(w), "mapxss treexs gttc");
        EXPECT_TRUE(w.Pad1->isVisible());
        EXPECT_TRUE(w.Button11->isVisible());
    }
}

TEST_F(AppTest, LeavingAListSelectsItsRowsNodeOnTheCanvas)
{
    Window1& w = mainWindow();
    DragCanvas& pad = *w.Pad1;
    // The added node is the last picture of mPics. It is tied to the first picture through
    // CentralNode.
    pad.AddPicture(nodepic::make(), 100, 100, true);
    const DragPicPtr node = pad.mPics->back();
    node->Text = QStringLiteral("Roof");
    node->CentralNode = pad.mPics->front();
    pad.RedrawCluster();
    pad.FullRedraw();
    // The unselected mask is taken before any list is entered, so the final check can show that
    // selection changed it.
    const QImage plainMask = node->image.mask().image();

    // The list records the path of its selected row, here a node of the top level.
    for (kit::Canvas* list : { w.Mode2, w.Mode3 }) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Each round starts unselected: Highlit is cleared and the mask is overdrawn with "bmask".
        // Without this, the first round's result would already satisfy the second round's checks.
        pad.Highlit = nullptr;
        node->image.mask().graphics().DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);
        click(list);
        (list == w.Mode2 ? w.LB1 : w.LB2)->SetListIndex(0);
        click(w.Mode1);
        EXPECT_EQ(pad.Highlit, node);
        EXPECT_TRUE(w.nodelist.empty());
        // The node is drawn selected.
        kit::Picture selected = nodepic::make();
        // The expected look is a fresh node picture with "highlitmask" drawn into its mask.
        nodepic::drawNamedIntoMask(selected, QStringLiteral("highlitmask"));
        EXPECT_EQ(node->image.mask().image(), selected.mask().image());
        EXPECT_NE(node->image.mask().image(), plainMask);
    }
    qmtest::grab(&w);

    // Without a selected row the canvas keeps its selection.
    click(w.Mode2);
    // No SetListIndex this time, so returning to the map leaves Highlit on the node picked
    // earlier.
    click(w.Mode1);
    EXPECT_EQ(pad.Highlit, node);
}

TEST_F(AppTest, ASwitchLeavesTheCaptionEditorAsItIs)
{
    Window1& w = mainWindow();
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w.Pad1->EditingText);
    // Ctrl+N has opened the caption editor. Neither switch closes it, and its field keeps its
    // text.
    click(w.Mode2);
    EXPECT_TRUE(w.Pad1->EditingText);
    click(w.Mode1);
    EXPECT_TRUE(w.Pad1->EditingText);
    EXPECT_TRUE(w.EField1->isVisible());
    EXPECT_EQ(w.EField1->text(), "MyProjectName");
}

TEST_F(AppTest, AListEnteredAfterAResizeLiesWhereTheCanvasLies)
{
    Window1& w = mainWindow();
    click(w.Mode2);
    // The list header is shown while the form grows. It is 985 - 965 = 20 narrower than the form,
    // matching the x of 10 on each side. LB2, hidden during the resize, must still take the new
    // size when Mode3 shows it.
    w.setFormSize(985, 745);
    qmtest::processEvents();
    EXPECT_EQ(w.LBhd->width(), 965);
    click(w.Mode3);
    EXPECT_EQ(w.LB2->geometry(), QRect(10, 69, 965, 645 - 19));
    EXPECT_EQ(w.LBhd2->geometry(), QRect(10, 50, 965, 26));
    click(w.Mode1);
    // The canvas is 745 - 100 = 645 high, and the list above is 645 - 19 high, so both end at the
    // same bottom edge.
    EXPECT_EQ(w.Pad1->geometry(), QRect(10, 50, 965, 645));
}
