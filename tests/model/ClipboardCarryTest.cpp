// Loose nodes in the clipboard area travel with the user from level to level, and wait while the
// focus zone is shown.
#include "MapFixture.h"

#include "nodeops/FernlockSpace.h"

#include <QCoreApplication>
#include <QDir>

namespace {

class ClipboardCarry : public MapTest {
protected:
    // Focus mode starts as the main window starts it, then the zone is shown.
    void enterFocusMode()
    {
        canvas->FocusOn = true;
        canvas->ZoneOut = true;
        canvas->BackFromFocus = true;
        canvas->BringToFront(nullptr);
        canvas->ShowFernlock();
    }

    // Focus mode ends as the main window ends it; the caller then moves the canvas.
    void leaveFocusMode()
    {
        canvas->FocusOn = false;
        canvas->BringToFront(nullptr);
    }

    // A task put into the focus zone as the "Add to Fernlock Zone" command puts it.
    DragPicPtr zoneTask(const char* caption)
    {
        const DragPicPtr task = add(QString::fromUtf8(caption), 150, 480, false);
        canvas->BringToFront(task);
        canvas->CallAddToFocus();
        canvas->BringToFront(nullptr);
        return task;
    }
    DragPicPtr copyOf(const DragPicPtr& task) const
    {
        const FernlockSpace& zone = *canvas->HS;
        for (size_t i = 1; i < zone.Fernlock.size(); ++i)
            if (zone.Fernlock[i] == task) return zone.mSpics[i];
        return nullptr;
    }
};

} // namespace

TEST_F(ClipboardCarry, OnlyLooseNodesInTheStripAreCarried)
{
    const int W = canvas->Width();
    ASSERT_EQ(W, 865);
    const DragPicPtr edge = add(QStringLiteral("at W-185"), W - 185, 120, false);
    const DragPicPtr beside = add(QStringLiteral("at W-186"), W - 186, 260, false);
    const DragPicPtr ringInStrip = add(QStringLiteral("ring"), W - 100, 400, true);
    const DragPicPtr far = add(QStringLiteral("far right"), W - 50, 500, false);

    canvas->CBpicsExtract();
    EXPECT_EQ(canvas->mClipBoard, (CanvasLevel { far, edge })) << "walked from the last node down";
    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { beside, ringInStrip }));

    canvas->CBpicsAdd();
    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { beside, ringInStrip, edge, far })) << "order kept, on top";
    EXPECT_EQ(canvas->mClipBoard.size(), 2u) << "the batch is read, not emptied";
    EXPECT_EQ(at(edge), QPoint(W - 185, 120));

    // A level without clipboard nodes empties the batch, and appending it then changes nothing.
    edge->x = far->x = 400;
    canvas->CBpicsExtract();
    EXPECT_TRUE(canvas->mClipBoard.empty());
    canvas->CBpicsAdd();
    EXPECT_EQ(shown().size(), 4u);
}

TEST_F(ClipboardCarry, NodesDroppedInTheClipboardAreaGoDownAndUpWithTheUser)
{
    const auto top = ring({ "Plan the garden", "Build the shed", "Paint the fence" });
    const DragPicPtr shed = top[1];
    const DragPicPtr paint = top[2];
    const auto shedKids = subLevel(shed, { "Walls", "Roof" });
    const DragPicPtr spare = add(QStringLiteral("Spare task"), 450, 500, false);
    canvas->FullRedraw();

    // One node taken off the ring, one loose node: both dropped in the clipboard area.
    drag(paint, QPoint(740, 180));
    drag(spare, QPoint(650, 420)); // let go short of the strip: kept inside it
    EXPECT_FALSE(paint->BelongToCluster);
    EXPECT_EQ(at(paint), QPoint(740, 180));
    EXPECT_EQ(at(spare), QPoint(680, 420));
    qmtest::grab(window, QStringLiteral("top"));

    doubleClick(shed);
    ASSERT_EQ(canvas->mPics, shed->mPics);
    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { shedKids[0], shedKids[1], paint, spare }));
    EXPECT_EQ(at(paint), QPoint(740, 180));
    EXPECT_EQ(at(spare), QPoint(680, 420));
    const QImage below = qmtest::grab(window, QStringLiteral("shed"));
    // The carried node is drawn where it was dropped (its grey card shows at its centre).
    EXPECT_NE(below.pixelColor(canvas->mapTo(window, QPoint(740, 180))), QColor(255, 255, 255));

    canvas->NavUp();
    EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
    EXPECT_EQ(canvas->mPics->back(), spare);
    EXPECT_EQ(canvas->mPics->at(canvas->mPics->size() - 2), paint);
    EXPECT_EQ(shed->mPics->size(), 3u) << "nothing is left behind below";
}

TEST_F(ClipboardCarry, ParkedNodesWaitOutTheFocusZoneAndASaveInIt)
{
    ring({ "Plan", "Build" });
    const DragPicPtr first = add(QStringLiteral("Parked one"), 740, 150, false);
    const DragPicPtr second = add(QStringLiteral("Parked two"), 740, 300, false);
    const DragPicPtr task = zoneTask("Water the beds");
    const LevelPtr topLevel = canvas->mPics;
    ASSERT_NE(canvas->HS, nullptr);

    enterFocusMode();
    ASSERT_EQ(canvas->mPics, canvas->HS->mpics);
    EXPECT_EQ(canvas->mClipBoard, (CanvasLevel { second, first }));
    EXPECT_TRUE(canvas->ClipBoardParked);
    EXPECT_EQ(canvas->ParkedLevel, topLevel) << "the level the parked nodes belong to";
    EXPECT_EQ(std::count(topLevel->begin(), topLevel->end(), first), 0);
    // A zone node dragged into the zone's clipboard area stays in the zone.
    const DragPicPtr copy = copyOf(task);
    ASSERT_NE(copy, nullptr);
    drag(copy, QPoint(760, 420));
    qmtest::grab(window, QStringLiteral("zone"));

    // A save made in the zone writes the parked nodes and keeps them parked.
    const QString folder
        = QDir::temp().filePath(QStringLiteral("mapedit-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    canvas->PFileName = QStringLiteral("garden.qmx");
    canvas->PFilenameLong = folder + QStringLiteral("/garden.qmx");
    canvas->SaveProject(1);
    ASSERT_FALSE(canvas->SaveErr);
    EXPECT_EQ(canvas->mClipBoard, (CanvasLevel { second, first }));
    EXPECT_TRUE(canvas->ClipBoardParked);
    DragCanvas reader;
    reader.resize(canvas->size());
    reader.OpenProjectFile(canvas->PFilenameLong);
    QStringList saved;
    for (const DragPicPtr& n : *reader.mSavedPics)
        saved << n->Text;
    EXPECT_TRUE(saved.contains(QStringLiteral("Parked one"))) << saved.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("Parked two")));
    QDir(folder).removeRecursively();

    // An extract and add made in the zone carry the zone's own clipboard node on their own list.
    canvas->CBpicsExtract();
    canvas->CBpicsAdd();
    EXPECT_EQ(canvas->mPics->back(), copy);
    EXPECT_EQ(canvas->mClipBoard, (CanvasLevel { second, first }));

    leaveFocusMode();
    canvas->NavUp();
    EXPECT_EQ(canvas->mPics, topLevel);
    EXPECT_EQ(canvas->mPics->at(canvas->mPics->size() - 2), first);
    EXPECT_EQ(canvas->mPics->back(), second);
    EXPECT_EQ(std::count(topLevel->begin(), topLevel->end(), copy), 0) << "zone nodes stay in the zone";
    EXPECT_EQ(std::count(canvas->HS->mpics->begin(), canvas->HS->mpics->end(), copy), 1);
    EXPECT_FALSE(canvas->ZoneOut);
    EXPECT_FALSE(canvas->ClipBoardParked);
    EXPECT_EQ(canvas->ParkedLevel, nullptr);
    qmtest::grab(window, QStringLiteral("back"));

    // The next move carries as usual.
    canvas->CBpicsExtract();
    EXPECT_EQ(canvas->mClipBoard, (CanvasLevel { second, first }));
    canvas->CBpicsAdd();
}

TEST_F(ClipboardCarry, ANewProjectMadeInFocusModeKeepsTheParkedNodes)
{
    ring({ "Plan", "Build" });
    const DragPicPtr first = add(QStringLiteral("Parked one"), 740, 150, false);
    const DragPicPtr second = add(QStringLiteral("Parked two"), 740, 300, false);
    const DragPicPtr task = zoneTask("Water the beds");
    enterFocusMode();
    const DragPicPtr copy = copyOf(task);
    drag(copy, QPoint(760, 420));

    canvas->Reset();
    EXPECT_FALSE(canvas->FocusOn);
    EXPECT_TRUE(canvas->TaskList.empty());
    ASSERT_EQ(canvas->mPics->size(), 3u);
    EXPECT_EQ(canvas->mPics->front()->Text, "MyProjectName");
    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { first, second }));
    EXPECT_EQ(canvas->HS->mpics->size(), 1u) << "the zone holds its root only";
    EXPECT_EQ(window->Title(), "Quillmere  -  [Untitled]  -  MyProjectName: Top Level");
    qmtest::grab(window);
}
