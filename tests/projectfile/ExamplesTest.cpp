// The example projects installed with the program are made by this writer: each is built here and
// must equal the file in resources/Examples. Run with QM_WRITE_EXAMPLES=1 to write them afresh.
#include "model/rules/RingGeometry.h"
#include "support/rules/TestPaths.h"
#include "projectfile/ProjectFiles.h"
#include "projectfile/ProjectFixture.h"
#include "util/rules/Module1.h"

using namespace pftest;

namespace {

// Canvas size of the main window; with the 240-pixel clipboard strip on the right, the centre
// lands at x (865 - 240) * 0.5 = 312.5, cut to 312, and y 272.
constexpr int W = 865;
constexpr int H = 545;

// Examples are dated in 2027 unless a year is given.
kit::DatePtr on(int m, int d, int y = 2027)
{
    return kit::Date::make(day(y, m, d));
}

// The values of one ring node; finish, percent, notes and zone are optional, and zone becomes the
// node's Fernlock flag.
struct Item {
    Item(QString c, QString w, kit::DatePtr d, kit::DatePtr s, kit::DatePtr f = nullptr, int p = 0,
        QString n = QString(), bool z = false)
        : caption(std::move(c))
        , word(std::move(w))
        , due(std::move(d))
        , start(std::move(s))
        , finish(std::move(f))
        , percent(p)
        , notes(std::move(n))
        , zone(z)
    {
    }
    QString caption;
    QString word;
    kit::DatePtr due, start, finish;
    int percent;
    QString notes;
    bool zone;
};

// A level: its centre (the twin of `owner`, or the project node) and ring nodes in ring order.
LevelPtr level(const DragPicPtr& centre, const QList<Item>& items)
{
    LevelPtr l = newLevel();
    const int cx = static_cast<int>((W - 240) * 0.5);
    const int cy = static_cast<int>(H * 0.5);
    centre->x = cx;
    centre->y = cy;
    centre->BelongToCluster = true;
    // The centre takes angle 360 and position 0; ring nodes take positions 1 to n.
    centre->cangle = 360;
    centre->cposition = 0;
    l->push_back(centre);
    const int n = static_cast<int>(items.size());
    // j starts at 1, so ring::place gets the node's place among n and the position matches; the
    // angle is measured from the centre the level was given.
    for (int j = 1; j <= n; ++j) {
        const Item& it = items[j - 1];
        const QPoint p = ring::place(W, H, n, j);
        auto node = qmtest::node(it.caption,
            { .word = it.word,
                .x = p.x(),
                .y = p.y(),
                .angle = Module1::GetCangle(p.x(), p.y(), cx, cy),
                .position = j });
        node->dateD = it.due;
        node->dateS = it.start;
        node->dateF = it.finish;
        node->PDone = it.percent;
        // Only the word "green" marks a node done, whatever its percent.
        node->Done = it.word == u"green";
        node->Notes = it.notes;
        node->Fernlock = it.zone;
        // Each ring node points back to the centre it was placed around.
        node->CentralNode = centre;
        l->push_back(node);
    }
    return l;
}

// Gives a ring node its sub-level.
void subLevel(const DragPicPtr& owner, const QList<Item>& items)
{
    // The twin takes the owner's task values and points back to it as ParentNode; it becomes the
    // centre of the owner's new level.
    auto twin = qmtest::node(owner->Text, { .angle = 0 });
    takeTaskValues(*twin, *owner);
    twin->ParentNode = owner;
    owner->mPics = level(twin, items);
    owner->HasLink = true;
}

// A loose node: off the ring, with angle and position -1, holding the link type and path as given.
DragPicPtr link(const QString& caption, int x, int y, int type, const QString& path)
{
    auto n = qmtest::node(caption, { .ring = false, .x = x, .y = y, .angle = -1, .position = -1 });
    n->isLink = true;
    n->LinkType = type;
    n->LinkPath = path;
    return n;
}

// One level with four ring nodes and no sub-levels.
LevelPtr garden()
{
    auto project
        = qmtest::node(QStringLiteral("Vegetable Garden"), { .word = QStringLiteral("blue"), .angle = 0 });
    project->dateD = on(5, 31);
    project->dateS = on(3, 1);
    project->PDone = 35;
    project->Notes = QStringLiteral("A small plot behind the house: four beds and a compost bin.");
    return level(project,
        { { QStringLiteral("Dig the beds"), QStringLiteral("green"), on(3, 15), on(3, 1), on(3, 12), 100 },
            { QStringLiteral("Buy seeds"), QStringLiteral("blue"), on(3, 31), on(3, 10), nullptr, 50,
                QStringLiteral("Carrots, beans, lettuce, tomatoes.") },
            { QStringLiteral("Sow and plant"), QStringLiteral("grey"), on(5, 15), on(4, 15) },
            { QStringLiteral("Build a compost bin"), QStringLiteral("grey"), on(5, 31), on(5, 1) } });
}

LevelPtr launch()
{
    auto project
        = qmtest::node(QStringLiteral("Product Launch"), { .word = QStringLiteral("blue"), .angle = 0 });
    project->dateD = on(9, 30);
    project->dateS = on(1, 11);
    project->PDone = 30;
    project->Notes = QStringLiteral("Launch of the new app version.\nSub-goals hold the details; the focus "
                                    "zone holds this week's tasks.");
    // at(0) is always the centre, so at(1) is Design, at(3) Development and at(4) Marketing;
    // inside Development, at(1) is Backend.
    LevelPtr top = level(project,
        { { QStringLiteral("Research"), QStringLiteral("green"), on(2, 26), on(1, 11), on(2, 24), 100 },
            { QStringLiteral("Design"), QStringLiteral("blue"), on(4, 30), on(2, 15), nullptr, 60 },
            { QStringLiteral("Development"), QStringLiteral("blue"), on(7, 30), on(3, 1), nullptr, 25 },
            { QStringLiteral("Marketing"), QStringLiteral("grey"), on(9, 15), on(6, 1) },
            { QStringLiteral("Launch day"), QStringLiteral("grey"), on(9, 30), on(9, 30) } });
    subLevel(top->at(1),
        { { QStringLiteral("Sketches"), QStringLiteral("green"), on(3, 15), on(2, 15), on(3, 12), 100 },
            { QStringLiteral("Style guide"), QStringLiteral("blue"), on(4, 10), on(3, 15), nullptr, 40,
                QStringLiteral("Colours and type from the brand book.") },
            { QStringLiteral("User tests"), QStringLiteral("grey"), on(4, 30), on(4, 15), nullptr, 0,
                QString(), true } });
    subLevel(top->at(3),
        { { QStringLiteral("Backend"), QStringLiteral("blue"), on(6, 30), on(3, 1), nullptr, 30 },
            { QStringLiteral("Mobile app"), QStringLiteral("blue"), on(7, 30), on(3, 15), nullptr, 20 } });
    subLevel(top->at(3)->mPics->at(1),
        { { QStringLiteral("Login screen"), QStringLiteral("blue"), on(4, 15), on(3, 15), nullptr, 80,
              QString(), true },
            { QStringLiteral("Offline mode"), QStringLiteral("grey"), on(6, 30), on(5, 1) },
            { QStringLiteral("Store listing"), QStringLiteral("grey"), on(7, 30), on(7, 1), nullptr, 0,
                QStringLiteral("Screenshots in three sizes.") } });
    subLevel(top->at(4),
        { { QStringLiteral("Press release"), QStringLiteral("grey"), on(9, 1), on(8, 15) },
            { QStringLiteral("Newsletter"), QStringLiteral("grey"), on(9, 15), on(9, 1), nullptr, 0,
                QString(), true } });
    // Loose nodes stand where the ring, the information block and the clipboard area leave room.
    top->at(4)->mPics->push_back(
        link(QStringLiteral("Press contacts"), 560, 470, 2, QStringLiteral("press@example.org")));
    // Loose nodes are pushed after the ring nodes, so they follow them in the level's order.
    top->push_back(
        link(QStringLiteral("Project site"), 60, 60, 1, QStringLiteral("https://example.org/launch")));
    top->push_back(
        link(QStringLiteral("Budget sheet"), 60, 340, 3, QStringLiteral("~/Documents/launch-budget.ods")));
    // A loose node that is not a link: only its place and notes are set.
    auto idea = qmtest::node(QStringLiteral("Idea: beta group"),
        { .ring = false, .x = 540, .y = 80, .angle = -1, .position = -1 });
    idea->Notes = QStringLiteral("Not placed yet: drag onto the ring to make it a goal.");
    top->push_back(idea);
    return top;
}

class Examples : public ProjectTest { };

} // namespace

TEST_F(Examples, TheInstalledExamplesAreThisWritersFiles)
{
    // Each example pairs its file name with the function that builds its tree.
    const struct {
        const char* name;
        LevelPtr (*build)();
    } examples[] = { { "Garden.qmx", garden }, { "Product Launch.qmx", launch } };
    // Rewriting happens only when the variable is exactly 1.
    const bool rewrite = qEnvironmentVariableIntValue("QM_WRITE_EXAMPLES") == 1;
    const QString folder = qmtest::sourcePath("resources/Examples");
    for (const auto& e : examples) {
        // Each example starts on a fresh canvas, so nothing from the previous one is saved with
        // it.
        make(W, H);
        setProject(e.build());
        const QString written = path(QString::fromLatin1(e.name));
        saveAs(written);
        ASSERT_FALSE(canvas->SaveErr);
        const QString installed = folder + QLatin1Char('/') + QLatin1StringView(e.name);
        if (rewrite) {
            QDir().mkpath(folder);
            // In rewrite mode the installed file is replaced by the one just written, so the
            // comparison below holds trivially.
            ASSERT_TRUE(writeBytes(installed, readBytes(written)));
        }
        // The installed file must match the written one byte for byte.
        EXPECT_EQ(readBytes(installed), readBytes(written)) << e.name;

        make(W, H);
        // Reading the installed file back on a fresh canvas must give the tree a new build
        // produces; each build makes new nodes, so the comparison is by value.
        read(installed);
        EXPECT_FALSE(canvas->readerr) << e.name;
        expectSameTree(*e.build(), *canvas->mSavedPics);
    }
}

TEST_F(Examples, NothingOverlapsOnAnyLevel)
{
    // What a level draws besides its nodes: the three lines of the information block of a centre
    // with dates, the level path below the top level, and the clipboard area at the right edge.
    // A node shows its card, 100 pixels square in the middle of its picture.
    const int cx = static_cast<int>((W - 240) * 0.5);
    const int cy = static_cast<int>(H * 0.5);
    // The clipboard strip: the rightmost 240 pixels, full height.
    const QRect clipboard(W - 240, 0, 240, H);
    // A std::function lets the lambda call itself for sub-levels.
    std::function<void(const LevelPtr&, int, const QString&)> check = [&](const LevelPtr& l, int depth,
                                                                          const QString& where) {
        QList<std::pair<QString, QRect>> taken;
        const DragPicPtr centre = l->front();
        // With the centre at (312, 272) the block spans x 30 to 230 and y 488 to 534, and it is
        // only there when the centre has a due or start date.
        if (centre->dateD || centre->dateS)
            taken.append({ QStringLiteral("the information block"), QRect(cx - 282, cy + 216, 200, 46) });
        // The level path grows 24 pixels per depth: at depth 1 it is 44 high, from y 15 to 59.
        if (depth > 0)
            taken.append({ QStringLiteral("the level path"), QRect(18, 15, 160, 24 * depth + 20) });
        for (const DragPicPtr& n : *l) {
            const QRect square(n->x - 50, n->y - 50, 100, 100);
            EXPECT_FALSE(square.intersects(clipboard))
                << where.toStdString() << ": " << n->Text.toStdString() << " in the clipboard area";
            for (const auto& [what, rect] : taken) {
                EXPECT_FALSE(square.intersects(rect))
                    << where.toStdString() << ": " << n->Text.toStdString() << " over " << what.toStdString();
            }
            // Each node is added after its own checks, so every later node is checked against it
            // and each pair is checked once.
            taken.append({ n->Text, square });
            // The centre is skipped; other nodes with a level are checked one depth deeper, their
            // place named by captions joined with " > ".
            if (n != centre && n->hasSubLevel()) check(n->mPics, depth + 1, where + " > " + n->Text);
        }
    };
    for (const auto build : { garden, launch }) {
        const LevelPtr top = build();
        // Each example's top level is checked at depth 0, named by its project's caption.
        check(top, 0, top->front()->Text);
    }
}
