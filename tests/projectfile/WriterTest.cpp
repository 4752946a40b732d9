// Writing projects: the exact file of a known project, the smallest file, nesting, and round trips
// that keep every stored field of every node.
#include "projectfile/ProjectFixture.h"
#include "projectfile/rules/ProjectFormat.h"
#include "projectfile/rules/ProjectIO.h"

using namespace pftest;

namespace {

// Adds nothing to ProjectTest; the tests use its canvas, save and read helpers.
class ProjectWriter : public ProjectTest { };

// A project that uses every field: non-ASCII captions, notes, three dates with a time of day, done
// and percent, links of all three kinds, focus-zone members, sub-levels five deep, loose nodes.
LevelPtr everyField()
{
    LevelPtr top = newLevel();
    auto project = qmtest::node(QStringLiteral("Über-Projekt ✓ 日本"),
        { .word = QStringLiteral("yellow"), .x = 312, .y = 272, .angle = 360 });
    project->dateD = kit::Date::make(day(2024, 6, 30));
    project->dateS = kit::Date::make(day(2024, 1, 2));
    project->PDone = 40;
    // Notes with a non-ASCII start, blank lines and 300 more characters check that long,
    // multi-line notes keep their lines.
    project->Notes = QStringLiteral("Café – ü ✓\nline two\n\n") + QString(300, QLatin1Char('n'));
    top->push_back(project);

    DragPicPtr owner = qmtest::node(QStringLiteral("Level 1 → down"),
        { .word = QStringLiteral("red"), .x = 512, .y = 272, .angle = 90, .position = 1 });
    owner->dateD = kit::Date::make(day(2024, 2, 1));
    owner->dateS = kit::Date::make(day(2024, 1, 5));
    owner->dateF = kit::Date::make(day(2024, 2, 3) + 45296); // 12:34:56
    owner->PDone = 10;
    top->push_back(owner);
    // Each pass gives owner a sub-level, adds a task that becomes the next owner plus a done node
    // and a loose node, and then moves down. This builds levels 2 to 5 in a chain.
    for (int depth = 2; depth <= 5; ++depth) {
        DragPicPtr centre = qmtest::subLevel(
            owner, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
        auto next = qmtest::node(QStringLiteral("Level %1 ∂").arg(depth),
            { .word = QStringLiteral("blue"), .x = 312, .y = 72, .angle = 360, .position = 1 });
        // Percent per depth: 39, 59, 79, 99, so each level's value differs.
        next->PDone = 20 * depth - 1;
        next->dateD = kit::Date::make(day(2024, 5, depth));
        owner->mPics->push_back(next);
        auto done = qmtest::node(QStringLiteral("done at %1").arg(depth),
            { .word = QStringLiteral("green"), .x = 112, .y = 272, .angle = 270, .position = 2 });
        done->Done = true;
        done->PDone = 100;
        done->dateF = kit::Date::make(day(2024, 4, depth));
        // Only depths 2 and 4 put their done node in the focus zone.
        done->Fernlock = depth % 2 == 0;
        owner->mPics->push_back(done);
        auto loose = qmtest::node(QStringLiteral("loose %1").arg(depth),
            { .ring = false, .x = 80 + depth, .y = 480, .angle = 500, .position = -1 });
        loose->Notes = QStringLiteral("note %1").arg(depth);
        owner->mPics->push_back(loose);
        owner = next;
    }
    const struct {
        const char* caption;
        const char* path;
        int type;
    } links[] = { { "web", "https://example.org/a?b=c&d=é", 1 }, { "mail", "team@example.org", 2 },
        { "file", "/home/user/Plans/Ünïcode file.pdf", 3 } };
    int x = 300;
    // One link node of each type 1 to 3, placed 120 apart from x = 300.
    for (const auto& l : links) {
        auto link = qmtest::node(
            QString::fromLatin1(l.caption), { .ring = false, .x = x, .y = 460, .angle = -1, .position = -1 });
        link->isLink = true;
        link->LinkPath = QString::fromUtf8(l.path);
        link->LinkType = l.type;
        top->push_back(link);
        x += 120;
    }
    auto member
        = qmtest::node(QStringLiteral("in the zone"), { .x = 112, .y = 272, .angle = 270, .position = 2 });
    member->Fernlock = true;
    member->dateS = kit::Date::make(day(2024, 3, 20));
    top->push_back(member);
    // A loose node at the canvas width less 100, placed as the clipboard test places its parked
    // node.
    auto clip = qmtest::node(
        QStringLiteral("parked"), { .ring = false, .x = 865 - 100, .y = 200, .angle = -1, .position = -1 });
    clip->Notes = QStringLiteral("clipboard note");
    top->push_back(clip);
    return top;
}

} // namespace

TEST_F(ProjectWriter, WritesTheKnownProjectLineForLine)
{
    setProject(websiteProject());
    saveAs(path(QStringLiteral("Website.qmx")));
    ASSERT_FALSE(canvas->SaveErr);
    // Compared byte for byte against the known file, so any change to the format fails here.
    EXPECT_EQ(readBytes(path(QStringLiteral("Website.qmx"))), websiteFile());
}

TEST_F(ProjectWriter, AProjectNodeAloneGivesTwentyThreeLines)
{
    // make sets an 800 by 600 canvas, which appears in the header as 800, 600 and their sum, 1400.
    make(800, 600);
    saveAs(path(QStringLiteral("one.qmx")));
    const QStringList lines = linesOf(path(QStringLiteral("one.qmx")));
    ASSERT_EQ(lines.size(), 23);
    // Twenty-three lines: four header lines, one 18-line record and the end marker.
    EXPECT_EQ(lines.mid(0, 4), (QStringList { "qmxv1.7", "800", "600", "1400" }));
    // Record offsets: 11 is the caption, 12 the empty notes, 13 the sub-level flag, 14 the empty
    // link path, 17 the record end, and 6–8 the three missing dates.
    EXPECT_EQ(lines[4 + 11], QStringLiteral("MyProjectName"));
    EXPECT_EQ(lines[4 + 12], QStringLiteral("MA=="));
    EXPECT_EQ(lines[4 + 13], QStringLiteral("0"));
    EXPECT_EQ(lines[4 + 14], QStringLiteral("MA=="));
    EXPECT_EQ(lines[4 + 17], QStringLiteral("eeEnNn"));
    EXPECT_EQ(lines[22], QStringLiteral("RW5kT2ZQcm9qZWN0RmlsZQ=="));
    for (int i : { 6, 7, 8 })
        EXPECT_EQ(lines[4 + i], QStringLiteral("-1"));
}

TEST_F(ProjectWriter, NestedBlocksCloseTogetherAndEmptySubLevelsWriteNone)
{
    LevelPtr top = newLevel();
    top->push_back(qmtest::node(QStringLiteral("P"), { .x = 312, .y = 272 }));
    auto a = qmtest::node(QStringLiteral("A"), { .x = 512, .y = 272 });
    a->HasLink = true; // no sub-level holds a node: no block, whatever the flag says
    top->push_back(a);
    auto b = qmtest::node(QStringLiteral("B"), { .x = 112, .y = 272 });
    top->push_back(b);
    qmtest::subLevel(b, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
    auto c = qmtest::node(QStringLiteral("C"), { .x = 512, .y = 272 });
    b->mPics->push_back(c);
    qmtest::subLevel(c, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
    setProject(top);
    saveAs(path(QStringLiteral("n.qmx")));
    const QStringList lines = linesOf(path(QStringLiteral("n.qmx")));
    // A's record: flag 0 and no block after it.
    EXPECT_EQ(lines[4 + 18 + 13], QStringLiteral("0"));
    // B's ring flag comes right after A's 18 lines, so no sub-level block was written for A.
    EXPECT_EQ(lines[4 + 18 + 18], QStringLiteral("1")); // B's first line
    // C's sub-level block closes inside B's, so both ends come last, just before the end marker.
    // There are two blocks in all.
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList { "EENXX", "EENXX", "RW5kT2ZQcm9qZWN0RmlsZQ==" }));
    EXPECT_EQ(lines.count(QStringLiteral("SSXNNX")), 2);
}

TEST_F(ProjectWriter, RoundTripKeepsEveryFieldOfEveryNode)
{
    const LevelPtr original = everyField();
    setProject(original);
    const QString first = path(QStringLiteral("all.qmx"));
    saveAs(first);
    ASSERT_FALSE(canvas->SaveErr);

    // A fresh canvas of the same size, so that the read does not move loose nodes.
    make(865, 545);
    read(first);
    EXPECT_FALSE(canvas->readerr);
    // readerrnum 1 is the outcome of a complete read.
    EXPECT_EQ(canvas->readerrnum, 1);
    expectSameTree(*original, *canvas->mSavedPics);

    // What is derived from the file on reading.
    const CanvasLevel& top = *canvas->mSavedPics;
    EXPECT_EQ(top[0]->cangle, -1);
    EXPECT_EQ(top[0]->statuscode, 0);
    EXPECT_TRUE(top[1]->HasLink);
    EXPECT_EQ(top[1]->mPics->at(0)->parentNode(), top[1]);
    EXPECT_EQ(top[1]->mPics->at(1)->centralNode(), top[1]->mPics->at(0));
    EXPECT_EQ(top[2]->statuscode, 10); // a grey link node

    // Writing what was read gives the same file again.
    setProject(canvas->mSavedPics);
    const QString second = path(QStringLiteral("again.qmx"));
    saveAs(second);
    EXPECT_EQ(readBytes(second), readBytes(first));
}

TEST_F(ProjectWriter, CaptionsWithLineBreaksStillReadBack)
{
    LevelPtr top = newLevel();
    top->push_back(qmtest::node(QStringLiteral("Plan\nwith\r\nbreaks"), { .x = 312, .y = 272 }));
    auto t = qmtest::node(QStringLiteral("tab\there"), { .x = 512, .y = 272 });
    t->Notes = QStringLiteral("notes keep\ntheir lines");
    top->push_back(t);
    setProject(top);
    saveAs(path(QStringLiteral("b.qmx")));
    read(path(QStringLiteral("b.qmx")));
    EXPECT_FALSE(canvas->readerr);
    ASSERT_EQ(canvas->mSavedPics->size(), 2u);
    // Each control character becomes one blank, so "\r\n" gives two: "Plan with  breaks". Notes
    // keep their line breaks.
    EXPECT_EQ(canvas->mSavedPics->at(0)->Text, QStringLiteral("Plan with  breaks"));
    EXPECT_EQ(canvas->mSavedPics->at(1)->Text, QStringLiteral("tab here"));
    EXPECT_EQ(canvas->mSavedPics->at(1)->Notes, QStringLiteral("notes keep\ntheir lines"));
    // The project in memory keeps its caption as it was.
    EXPECT_EQ(top->at(0)->Text, QStringLiteral("Plan\nwith\r\nbreaks"));
}

// Whatever depth a project reaches goes through Save As and File > Open on the canvas (the writer
// and reader alone take 5,000 levels, ReaderTest.cpp).
TEST_F(ProjectWriter, AnyDepthIsSavedAndOpenedAgain)
{
    setProject(nestedProject(1001));
    const QString file = path(QStringLiteral("deep.qmx"));
    saveAs(file);
    ASSERT_FALSE(canvas->SaveErr);
    make(865, 545);
    // File > Open takes its file from the dialog hook, which here returns the deep file.
    kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
    canvas->OpenProject(false);
    // No message is shown on opening.
    EXPECT_EQ(shownCode(), -1);
    EXPECT_FALSE(canvas->readerr);
    EXPECT_EQ(depthOf(*canvas->mSavedPics), 1001);
    EXPECT_EQ(canvas->PFilenameLong, QFileInfo(file).absoluteFilePath());
}

// A project of several megabytes, with notes longer than the blocks the file is read and written
// in: Save As writes the bytes the writer gives in memory, and reading the file gives the tree that
// reading those bytes gives, which is written the same.
TEST_F(ProjectWriter, AProjectLargerThanTheReadAndWriteBlocksRoundTripsByteForByte)
{
    LevelPtr top = newLevel();
    auto project
        = qmtest::node(QStringLiteral("Big ✓"), { .word = QStringLiteral("yellow"), .x = 312, .y = 272 });
    // Notes of 1.5 million characters, longer than one read or write block.
    project->Notes = QString(1500000, QChar(u'é'));
    top->push_back(project);
    // Forty owners, each with a sub-level of a centre and 60 tasks: 50 on the ring and 10 loose.
    for (int i = 0; i < 40; ++i) {
        auto owner = qmtest::node(
            QStringLiteral("Part %1 – ü").arg(i), { .word = QStringLiteral("blue"), .x = 512, .y = 72 + i });
        owner->dateD = kit::Date::make(day(2024, 4, 1 + i % 28));
        owner->Notes = QString(900 + i, QLatin1Char('a' + i % 26));
        top->push_back(owner);
        qmtest::subLevel(owner, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
        for (int k = 0; k < 60; ++k) {
            auto task = qmtest::node(QStringLiteral("Task %1.%2").arg(i).arg(k),
                { .word = QStringLiteral("red"),
                    .ring = k < 50,
                    .x = 400 + k,
                    .y = 100,
                    .angle = k < 50 ? 0 : -1,
                    .position = k < 50 ? 0 : -1 });
            // Each task's start date is k hours after the first day.
            task->dateS = kit::Date::make(day(2024, 1, 1) + 3600.0 * k);
            task->Notes = QString(k * 13, QLatin1Char('n'));
            owner->mPics->push_back(task);
        }
    }
    setProject(top);
    const QString file = path(QStringLiteral("big.qmx"));
    saveAs(file);
    ASSERT_FALSE(canvas->SaveErr);
    const QByteArray bytes = projectfile::writeProject(*top, 865, 545);
    // More than 4 MiB (4 << 20 bytes).
    ASSERT_GT(bytes.size(), 4 << 20);
    // Using == inside EXPECT_TRUE keeps a failure from printing both multi-megabyte arrays.
    EXPECT_TRUE(readBytes(file) == bytes);

    const projectfile::ReadResult fromFile = projectfile::readProjectFile(file, 865, 545);
    const projectfile::ReadResult fromBytes = projectfile::readProject(bytes, 865, 545);
    EXPECT_EQ(fromFile.outcome, projectfile::kReadComplete);
    // Reading the file and reading the bytes stop at the same line, and give the same tree as the
    // one written.
    EXPECT_EQ(fromFile.line, fromBytes.line);
    expectSameTree(*fromBytes.top, *fromFile.top);
    expectSameTree(*top, *fromFile.top);
    EXPECT_TRUE(projectfile::writeProject(*fromFile.top, 865, 545)
        == projectfile::writeProject(*fromBytes.top, 865, 545));
}
