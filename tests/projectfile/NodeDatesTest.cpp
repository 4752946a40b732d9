// A node's dates: its own until something shares them, and then one object for every holder. A
// project opened, recomputed, reported and saved keeps the dates of its tasks as their own.
#include "projectfile/ProjectFixture.h"
#include "status/rules/DateRules.h"

#include <functional>

using namespace pftest;

namespace {

// Builds, saves and searches dated projects for the date-sharing tests.
class NodeDates : public ProjectTest {
protected:
    // A project with dated tasks on two levels: "Build" owns a level of two dated tasks.
    static LevelPtr datedProject()
    {
        // The project node is the centre of the top level, at (312, 272) with angle 360, and is
        // pushed first.
        LevelPtr top = newLevel();
        auto project = qmtest::node(
            QStringLiteral("House"), { .word = QStringLiteral("yellow"), .x = 312, .y = 272, .angle = 360 });
        project->dateD = kit::Date::make(day(2024, 9, 30));
        project->dateS = kit::Date::make(day(2024, 1, 8));
        top->push_back(project);
        const struct {
            const char* caption;
            double due;
            double start;
            double finish;
        } tasks[] = {
            { "Plan", day(2024, 2, 1), day(2024, 1, 8), day(2024, 1, 30) },
            { "Build", day(2024, 8, 1), day(2024, 2, 5), 0 },
            { "Paint", day(2024, 9, 20), 0, 0 },
        };
        // slot is read and then raised, so Plan is at x 312 with position 1 and angle 90, Build at
        // 462 with 2 and 180, and Paint at 612 with 3 and 270.
        int slot = 0;
        for (const auto& t : tasks) {
            const int x = 312 + 150 * slot++;
            auto n = qmtest::node(
                QString::fromLatin1(t.caption), { .x = x, .y = 120, .angle = 90 * slot, .position = slot });
            n->dateD = kit::Date::make(t.due);
            // A zero in the table means no date; only a task with a finish date is made done, 100
            // per cent and green.
            if (t.start != 0) n->dateS = kit::Date::make(t.start);
            if (t.finish != 0) {
                n->dateF = kit::Date::make(t.finish);
                n->Done = true;
                n->PDone = 100;
                n->status = QStringLiteral("green");
            }
            top->push_back(n);
        }
        const DragPicPtr build = named(*top, QStringLiteral("Build"));
        // Build gets a level whose centre is its twin; Frame and Roof follow as its ring nodes.
        qmtest::subLevel(build, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
        auto frame = qmtest::node(QStringLiteral("Frame"),
            { .word = QStringLiteral("blue"), .x = 312, .y = 72, .angle = 360, .position = 1 });
        frame->PDone = 30;
        frame->dateD = kit::Date::make(day(2024, 5, 1));
        frame->dateS = kit::Date::make(day(2024, 2, 5));
        build->mPics->push_back(frame);
        auto roof = qmtest::node(QStringLiteral("Roof"), { .x = 112, .y = 272, .angle = 270, .position = 2 });
        roof->dateD = kit::Date::make(day(2024, 8, 1));
        build->mPics->push_back(roof);
        return top;
    }

    // Saves the dated project as house.qmx through Save As and returns the path.
    QString savedDatedProject()
    {
        setProject(datedProject());
        const QString file = path(QStringLiteral("house.qmx"));
        saveAs(file);
        EXPECT_FALSE(canvas->SaveErr);
        return file;
    }

    // The node of the level with the caption (the ring's order is the file's, not the tree's made).
    static DragPicPtr named(const CanvasLevel& level, const QString& caption)
    {
        // Finds the first node with that caption; on a miss it records a failure and returns an
        // empty node, so callers never dereference null.
        for (const DragPicPtr& n : level)
            if (n->Text == caption) return n;
        ADD_FAILURE() << "no " << caption.toStdString();
        return std::make_shared<DragPic>();
    }

    // The dates of the tasks that neither own a level nor stand for their owner as its centre.
    static std::vector<const NodeDate*> leafDates(const CanvasLevel& level)
    {
        std::vector<const NodeDate*> dates;
        // Index 1 skips the centre; a node with a level adds that level's dates instead of its
        // own, so Build adds none itself.
        for (size_t i = 1; i < level.size(); ++i) {
            const DragPic& n = *level[i];
            if (n.hasSubLevel()) {
                const std::vector<const NodeDate*> below = leafDates(*n.mPics);
                dates.insert(dates.end(), below.begin(), below.end());
                continue;
            }
            for (const NodeDate* d : { &n.dateD, &n.dateS, &n.dateF })
                if (*d) dates.push_back(d);
        }
        return dates;
    }
};

TEST_F(NodeDates, HoldersLinkedByCopyOrHandleSeeEachOthersWrites)
{
    // Each case links two nodes in a different way; every case must end with both holding the same
    // date object.
    const struct {
        const char* how;
        std::function<void(DragPic& from, DragPic& to)> link;
    } cases[] = {
        { "task values taken", [](DragPic& from, DragPic& to) { takeTaskValues(to, from); } },
        { "centre rolled up into its owner",
            [](DragPic& from, DragPic& to) { status::takeCentre(to, from); } },
        { "node copied", [](DragPic& from, DragPic& to) { to = from; } },
        { "node copy made", [](DragPic& from, DragPic& to) { to = DragPic(from); } },
        { "handle kept and handed on",
            [](DragPic& from, DragPic& to) {
                const kit::DatePtr kept = from.dateD;
                to.dateD = kept;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        DragPic from;
        DragPic to;
        // Writing into an empty date makes one the node owns alone.
        from.dateD.setSeconds(day(2024, 3, 1));
        ASSERT_FALSE(from.dateD.isShared());
        c.link(from, to);
        EXPECT_TRUE(from.dateD.isShared());
        EXPECT_EQ(to.dateD, from.dateD);

        // A day change through one holder is seen by the other: 1 March becomes 20 March.
        to.dateD->SetDay(20);
        EXPECT_EQ(from.dateD->TotalSeconds(), day(2024, 3, 20));
        status::setDateValue(from.dateD, day(2024, 4, 2));
        EXPECT_EQ(to.dateD->TotalSeconds(), day(2024, 4, 2));
        // Dropping the date on one side leaves the other its date.
        to.dateD = nullptr;
        EXPECT_EQ(from.dateD->TotalSeconds(), day(2024, 4, 2));
    }
}

TEST_F(NodeDates, AHandleGivenAwayIsTheNodesOwnAndAHandleKeptIsShared)
{
    DragPic n;
    // A date made and handed straight over is the node's own; a copy of the handle still held
    // elsewhere makes it shared.
    n.dateD = kit::Date::make(day(2024, 5, 6));
    EXPECT_FALSE(n.dateD.isShared());
    EXPECT_EQ(n.dateD->TotalSeconds(), day(2024, 5, 6));

    const kit::DatePtr kept = kit::Date::make(day(2024, 5, 7));
    n.dateS = kept;
    EXPECT_TRUE(n.dateS.isShared());
    kept->SetDay(9);
    EXPECT_EQ(n.dateS->TotalSeconds(), day(2024, 5, 9));

    // An absent date made by a write is the node's own.
    status::setDateValue(n.dateF, day(2024, 5, 8));
    EXPECT_FALSE(n.dateF.isShared());
    EXPECT_TRUE(n.dateF != nullptr);
    n.dateF.reset();
    EXPECT_TRUE(n.dateF == nullptr);
    EXPECT_FALSE(n.dateF);
}

TEST_F(NodeDates, ADateReadFromAFileIsWrittenAndReadBack)
{
    const QString file = savedDatedProject();
    make(865, 545);
    read(file);
    ASSERT_FALSE(canvas->readerr);
    const LevelPtr first = canvas->mSavedPics;
    const DragPicPtr frame = named(*named(*first, QStringLiteral("Build"))->mPics, QStringLiteral("Frame"));
    // A date read from a file belongs to its node alone.
    EXPECT_FALSE(frame->dateD.isShared());
    status::setDateValue(frame->dateD, day(2024, 6, 3));
    // The month change moves the start date, 5 February, to 5 March, as checked after the second
    // read.
    frame->dateS->SetMonth(3);
    // The extra hour must survive the save and read, so time of day is kept.
    frame->dateF.setSeconds(day(2024, 6, 4) + 3600);

    const QString again = path(QStringLiteral("again.qmx"));
    saveAs(again);
    make(865, 545);
    read(again);
    ASSERT_FALSE(canvas->readerr);
    const DragPicPtr back
        = named(*named(*canvas->mSavedPics, QStringLiteral("Build"))->mPics, QStringLiteral("Frame"));
    EXPECT_EQ(back->dateD->TotalSeconds(), day(2024, 6, 3));
    EXPECT_EQ(back->dateS->TotalSeconds(), day(2024, 3, 5));
    EXPECT_EQ(back->dateF->TotalSeconds(), day(2024, 6, 4) + 3600);
    // The first tree was edited in place, so this compares the edited dates with what was read
    // back.
    expectSameTree(*first, *canvas->mSavedPics);
}

TEST_F(NodeDates, OpeningRecomputingReportingAndSavingLeaveTheTasksDatesTheirOwn)
{
    const QString file = savedDatedProject();
    make(865, 545);
    // The full open path, as the Open command uses it.
    canvas->OpenDirect(file);
    ASSERT_FALSE(canvas->readerr);
    const LevelPtr top = canvas->mSavedPics;
    const std::vector<const NodeDate*> dates = leafDates(*top);
    // Plan's three dates, Paint's due date, Frame's due and start and Roof's due make seven.
    ASSERT_EQ(dates.size(), 7u);

    // The day timer's recompute, with the level shown and drawn; the report's rows; a save.
    canvas->UpdateTree();
    canvas->FillReportS();
    ASSERT_FALSE(canvas->DueDates.empty());
    saveAs(path(QStringLiteral("saved.qmx")));
    ASSERT_FALSE(canvas->SaveErr);
    for (const NodeDate* d : dates)
        EXPECT_FALSE(d->isShared()) << (*d)->TotalSeconds();

    // The owner of a level and its centre share theirs once the roll-up has joined them.
    const DragPicPtr build = named(*top, QStringLiteral("Build"));
    const DragPicPtr centre = build->mPics->front();
    // The roll-up is what joins an owner's dates to its centre's.
    status::takeCentre(*build, *centre);
    EXPECT_TRUE(build->dateD.isShared());
    EXPECT_EQ(build->dateD, centre->dateD);
}

} // namespace
