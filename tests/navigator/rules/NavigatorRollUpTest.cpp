// The navigator's roll-up of a private tree against a fixed day, its status codes, and which items
// of a folder it lists and hands to the reader.
#include "navigator/rules/Navigator.h"
#include "support/rules/ProjectTrees.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace pftest;

namespace {

// Every date below is set relative to midnight of kToday. The roll-up runs at kNow, 10:00 of that
// day, and kDay is one day in seconds.
const double kToday = day(2024, 3, 5);
const double kNow = kToday + 10 * 3600;
constexpr double kDay = 86400;

// A top level holding only its project node, on its ring with code 0 as the reader leaves it.
LevelPtr projectLevel(const QString& caption = QStringLiteral("P"))
{
    // The project node is the front of the level, with the word deepblue and code 0.
    LevelPtr top = newLevel();
    top->push_back(
        qmtest::node(caption, { .word = QStringLiteral("deepblue"), .code = 0, .x = 400, .y = 300 }));
    return top;
}

// A ring node of the level, with the code its word gives when read.
DragPicPtr task(const LevelPtr& level, const QString& caption, int code = 4)
{
    // The node's other fields are qmtest::node's defaults; the loose case below sets
    // BelongToCluster to false itself.
    DragPicPtr n = qmtest::node(caption, { .code = code });
    level->push_back(n);
    return n;
}

} // namespace

TEST(NavigatorRollUp, LoweredCentreIsCopiedOntoItsOwner)
{
    LevelPtr top = projectLevel();
    DragPicPtr owner = task(top, QStringLiteral("Owner"));
    // The sub-level's centre is ahead of schedule by its own dates; one of its tasks is overdue.
    DragPicPtr centre
        = qmtest::subLevel(owner, {}, { .twin = true, .centreAngle = -1, .centreX = 400, .centreY = 300 });
    centre->Text = QStringLiteral("Centre");
    // Five days gone of a ten-day span, with 60 percent done, puts the centre ahead of schedule by
    // its own dates.
    centre->dateS.setSeconds(kToday - 5 * kDay);
    centre->dateD.setSeconds(kToday + 5 * kDay);
    centre->PDone = 60;
    // This task of the sub-level was due a day before kToday, so it is overdue, and it turns the
    // centre red with code 1.
    task(owner->mPics, QStringLiteral("Late"))->dateD.setSeconds(kToday - kDay);

    navigator::navigatorRollUp(top, kNow);

    EXPECT_EQ(centre->status, QStringLiteral("red"));
    EXPECT_EQ(centre->statuscode, 1);
    // The owner takes the centre's caption, its very date objects and its percent.
    EXPECT_EQ(owner->status, QStringLiteral("red"));
    EXPECT_EQ(owner->Text, QStringLiteral("Centre"));
    EXPECT_EQ(owner->dateD, centre->dateD);
    EXPECT_EQ(owner->dateS, centre->dateS);
    EXPECT_EQ(owner->PDone, 60);
    // The red reaches the project node at the top through the owner.
    EXPECT_EQ(top->front()->status, QStringLiteral("red"));
    // The roll-up ties the levels together for the time the tree lives.
    EXPECT_EQ(centre->parentNode(), owner);
    EXPECT_EQ(owner->centralNode(), top->front());
}

TEST(NavigatorRollUp, WhatPassesNothingUp)
{
    struct Case {
        const char* what;
        std::function<void(const LevelPtr& top)> build;
        const char* projectWord;
        int projectCode;
    };
    const Case cases[] = {
        { "a done centre keeps an overdue task of its level from its owner",
            [](const LevelPtr& top) {
                DragPicPtr owner = task(top, QStringLiteral("Owner"));
                // Due in three days with no start date, the owner is grey by its own dates.
                owner->dateD.setSeconds(kToday + 3 * kDay); // grey by its own dates
                DragPicPtr centre = qmtest::subLevel(owner, {}, { .twin = true, .centreAngle = -1 });
                // Because the centre is done, the overdue task under it leaves both the owner and
                // the project grey, code 4.
                centre->Done = true;
                centre->status = QStringLiteral("green");
                task(owner->mPics, QStringLiteral("Late"))->dateD.setSeconds(kToday - kDay);
            },
            "grey", 4 },
        { "a grey link leaf ranks above every status",
            [](const LevelPtr& top) {
                // The project started today with 10 percent done, which gives it blue, code 3.
                top->front()->dateS.setSeconds(kToday);
                top->front()->PDone = 10;
                // The link carries code 10, higher than any status code, yet the project still
                // ends blue with code 3.
                DragPicPtr link = task(top, QStringLiteral("Link"), 10);
                link->isLink = true;
            },
            "blue", 3 },
        { "a loose node does not count",
            [](const LevelPtr& top) {
                top->front()->dateS.setSeconds(kToday);
                top->front()->PDone = 10;
                DragPicPtr loose = task(top, QStringLiteral("Loose"));
                // Off the ring, this node is ten days overdue and still leaves the project blue,
                // as in the case above.
                loose->BelongToCluster = false;
                loose->dateD.setSeconds(kToday - 10 * kDay);
            },
            "blue", 3 },
        { "all done: the stored word, code 0",
            [](const LevelPtr& top) {
                // With every node done, the project keeps its stored word green and gets code 0,
                // though navigatorStatusCode gives green 5. The task's old due date counts for
                // nothing.
                top->front()->Done = true;
                top->front()->status = QStringLiteral("green");
                DragPicPtr t = task(top, QStringLiteral("Done"), 5);
                t->Done = true;
                t->status = QStringLiteral("green");
                t->dateD.setSeconds(kToday - 10 * kDay);
            },
            "green", 0 },
        { "due within today, even at 100 percent",
            [](const LevelPtr& top) {
                // Due at 23:00 of kToday, thirteen hours after kNow, the project is yellow with
                // code 2 even though 100 percent is done.
                top->front()->dateD.setSeconds(kToday + 23 * 3600);
                top->front()->PDone = 100;
            },
            "yellow", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPtr top = projectLevel();
        c.build(top);
        navigator::navigatorRollUp(top, kNow);
        EXPECT_EQ(top->front()->status, QString::fromLatin1(c.projectWord));
        EXPECT_EQ(top->front()->statuscode, c.projectCode);
    }
}

TEST(NavigatorStatusCode, WordsInAnyCase)
{
    // Words match whole and in any case: red 1, yellow 2, blue 3, green 5. Every other word,
    // including the empty one, deepblue and greenish, gives 4.
    const std::pair<const char*, int> cases[]
        = { { "red", 1 }, { "YELLOW", 2 }, { "Blue", 3 }, { "grEEn", 5 }, { "grey", 4 }, { "deepblue", 4 },
              { "", 4 }, { "other", 4 }, { "link", 4 }, { "greenish", 4 } };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(navigator::navigatorStatusCode(QString::fromLatin1(word)), code) << word;
}

TEST(NavigatorFolder, ItemsByNameAndWhatIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    // The file contents do not matter here; only the listing and the readability checks are
    // tested.
    for (const char* name : { "b.QMX", "a.qmx", "notes.txt", ".hidden.qmx" })
        ASSERT_TRUE(writeBytes(d + "/" + name, "x"));
    ASSERT_TRUE(QDir(d).mkpath(QStringLiteral("dir.qmx")));
    ASSERT_TRUE(QDir(d).mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(writeBytes(d + "/sub/c.qmx", "x"));
    // A named pipe, a link to a real file and a link to nothing test what counts as readable.
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/f.qmx").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(d + "/a.qmx", d + "/Good.qmx"));
    ASSERT_TRUE(QFile::link(d + "/nothing.qmx", d + "/gone.qmx"));

    QStringList names;
    QStringList read;
    // folderItems lists the folder's own items, hidden ones included, but not what is inside sub.
    for (const QFileInfo& item : navigator::folderItems(d)) {
        names << item.fileName();
        if (navigator::isProjectName(item.fileName()) && navigator::isReadableItem(item))
            read << item.fileName();
    }
    // The order is by name ignoring case: gone.qmx comes before Good.qmx, which a plain byte order
    // would reverse.
    EXPECT_EQ(names,
        QStringList({ ".hidden.qmx", "a.qmx", "b.QMX", "dir.qmx", "f.qmx", "gone.qmx", "Good.qmx",
            "notes.txt", "sub" }));
    // Only project names that are readable files reach the reader. The extension matches in any
    // case (b.QMX), and Good.qmx counts through its link. dir.qmx, the pipe f.qmx and the dangling
    // gone.qmx are left out, and so is notes.txt by its name.
    EXPECT_EQ(read, QStringList({ ".hidden.qmx", "a.qmx", "b.QMX", "Good.qmx" }));
}
