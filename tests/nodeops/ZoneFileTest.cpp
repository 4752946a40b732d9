// The zone of a project read from a file: every node stored with its focus flag joins the zone,
// and opening another project starts the zone again.
#include "ZoneFixture.h"
#include "support/rules/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray websiteFile()
{
    QFile f(qmtest::fixturePath("projectfile/website.qmx"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ZoneTest, OpeningAProjectRebuildsTheZoneFromItsFlaggedNodes)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr old = add(QStringLiteral("Old task"), 100, 100, true);
    c.RedrawCluster();
    addToZone(old);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Website.qmx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(websiteFile()), 0);
    }
    kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
    c.OpenProject(false);
    ASSERT_FALSE(c.readerr);

    // "Build" is the one node of the file in the zone.
    ASSERT_EQ(zone->Fernlock.size(), 2u);
    const DragPicPtr build = zone->Fernlock[1];
    EXPECT_EQ(build->Text, "Build");
    EXPECT_TRUE(build->Fernlock);
    EXPECT_EQ(build, c.mSavedPics->at(2));
    const DragPicPtr copy = zone->mSpics[1];
    EXPECT_EQ(copy->dateD, build->dateD);
    EXPECT_EQ(*zone->mpics, (CanvasLevel { zone->mpics->front(), copy }));

    // Shown, the copy is drawn from its data; an edit made on it reaches the node read.
    DrawnTexts drawn;
    enter();
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("Build")));
    EXPECT_EQ(copy->image.Width(), 110);
    c.Highlit = copy;
    copy->Text = QStringLiteral("Build the pages");
    c.W2UpdateFernlock();
    EXPECT_EQ(build->Text, "Build the pages");
}

TEST_F(ZoneTest, AFlaggedLevelCentreInAFileGetsNoCopyOfItsOwn)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr owner = add(QStringLiteral("Owner"), 100, 100, true);
    c.RedrawCluster();
    // The owner's sub-level: its centre (the owner's twin) carries the flag, as a file may have it.
    const DragPicPtr centre = qmtest::subLevel(owner);
    centre->Fernlock = true;
    auto task = std::make_shared<DragPic>();
    task->Text = QStringLiteral("Task below");
    task->status = QStringLiteral("grey");
    task->BelongToCluster = true;
    task->CentralNode = centre;
    task->Fernlock = true;
    owner->mPics->push_back(task);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Flagged.qmx"));
    kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
    c.SaveProject(2);
    ASSERT_FALSE(c.SaveErr);
    c.projmod = false;
    c.OpenProject(false);
    ASSERT_FALSE(c.readerr);

    // Only the task below has a copy; the centre read with the flag is no member of its own.
    ASSERT_EQ(zone->Fernlock.size(), 2u);
    EXPECT_EQ(zone->Fernlock[1]->Text, "Task below");
    takeMessage();
}
