// Single and recurring copies: the structure and layout of a sub-tree copied without its progress,
// and recurring copies with their dates moved on, over month and year ends.
#include "ZoneFixture.h"
#include "kit/rules/Date.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

#include <array>

using qmtest::node;
using qmtest::subLevel;

namespace {

// Walks two copied levels side by side and checks what a copy keeps and what it leaves behind.
void expectCopiedLevel(const LevelPtr& copy, const LevelPtr& source, const DragPicPtr& copyOwner)
{
    // An assert here, because the index walk below would read past the shorter level.
    ASSERT_EQ(copy->size(), source->size());
    for (size_t i = 0; i < copy->size(); ++i) {
        const DragPic& c = *copy->at(i);
        const DragPic& s = *source->at(i);
        SCOPED_TRACE(s.Text.toStdString());
        EXPECT_EQ(c.Text, s.Text);
        EXPECT_EQ(c.x, s.x);
        EXPECT_EQ(c.y, s.y);
        EXPECT_EQ(c.BelongToCluster, s.BelongToCluster);
        EXPECT_EQ(c.cangle, s.cangle);
        EXPECT_EQ(c.cposition, s.cposition);
        EXPECT_EQ(c.BelongToClipBoard, s.BelongToClipBoard);
        // Every copied node loses its progress: grey with status code 4, not done, 0 percent, no
        // notes, no finish date, no link and no focus flag.
        EXPECT_EQ(c.status, QStringLiteral("grey"));
        EXPECT_EQ(c.statuscode, 4);
        EXPECT_FALSE(c.Done);
        EXPECT_EQ(c.PDone, 0);
        EXPECT_TRUE(c.Notes.isEmpty());
        EXPECT_FALSE(c.dateF);
        EXPECT_FALSE(c.isLink);
        EXPECT_TRUE(c.LinkPath.isEmpty());
        EXPECT_FALSE(c.Fernlock);
        // Index 0 is the level's centre, tied to the copied owner; clustered nodes point to the
        // copy's centre, and loose nodes point to none.
        if (i == 0)
            EXPECT_EQ(c.parentNode(), copyOwner);
        else if (c.BelongToCluster)
            EXPECT_EQ(c.centralNode(), copy->front());
        else
            EXPECT_FALSE(c.centralNode());
        // Recurses into each pair of sub-levels, with the copied node as the owner the next
        // level's centre must point to.
        expectCopiedLevel(c.mPics, s.mPics, copy->at(i));
    }
}

// A missing date becomes an invalid QDate, so the expected tables can write a missing date as
// QDate().
QDate dayOf(const kit::DatePtr& d)
{
    return d ? d->toQDate() : QDate();
}

} // namespace

TEST_F(ZoneTest, CloneCopiesStructureAndLayoutButNoProgress)
{
    DragCanvas& c = makeZoneCanvas();
    // Without a selection the user is asked to pick a task and nothing is added.
    const size_t before = c.mPics->size();
    // With nothing selected, the command shows message 22 and the level keeps its size.
    c.Clone();
    EXPECT_EQ(takeMessage(), 22);
    EXPECT_EQ(c.mPics->size(), before);

    // A done, dated task with notes in the zone, three levels deep, with a link and a loose node inside.
    const DragPicPtr source = add(QStringLiteral("Build shed"), 500, 200, true);
    source->Done = true;
    source->PDone = 100;
    source->Notes = QStringLiteral("Ask the neighbour");
    source->dateD = kit::Date::make(2024, 5, 1);
    source->dateS = kit::Date::make(2024, 4, 1);
    source->dateF = kit::Date::make(2024, 4, 30);
    source->Fernlock = true;
    zone->Add(source);
    const DragPicPtr roof = node(QStringLiteral("Roof"));
    const DragPicPtr link = node(QStringLiteral("Timber merchant"));
    link->isLink = true;
    link->statuscode = 10;
    link->LinkPath = QStringLiteral("https://timber.example");
    link->LinkType = 1;
    // A loose node marked as in the clipboard, to check that a copy keeps both flags and the x
    // position.
    const DragPicPtr parked = node(QStringLiteral("Parked"), { .ring = false });
    parked->x = 900;
    parked->BelongToClipBoard = true;
    // subLevel puts the level's centre at index 0, so the link is at index 3, as the checks below
    // use.
    subLevel(source, { node(QStringLiteral("Walls")), roof, link, parked });
    const DragPicPtr felt = node(QStringLiteral("Felt"));
    felt->Done = true;
    felt->PDone = 100;
    felt->Notes = QStringLiteral("Green");
    felt->dateD = kit::Date::make(2024, 4, 20);
    subLevel(roof, { node(QStringLiteral("Rafters")), felt });
    subLevel(felt, { node(QStringLiteral("Nails")) });
    // Cleared here so the check at the end shows that cloning does not mark the project modified.
    c.projmod = false;
    select(source);

    // The copy is added at the end of the level and becomes the selection.
    c.Clone();

    const DragPicPtr copy = c.mPics->back();
    ASSERT_NE(copy, source);
    EXPECT_EQ(c.Highlit, copy);
    EXPECT_EQ(copy->Text, QStringLiteral("Build shed"));
    // The copy is placed at (689, 86), not at the source's (500, 200); the second clone lands on
    // the same point.
    EXPECT_EQ(QPoint(copy->x, copy->y), QPoint(689, 86));
    EXPECT_FALSE(copy->BelongToCluster);
    EXPECT_EQ(copy->cangle, 500);
    EXPECT_EQ(copy->statuscode, 4);
    // The top copy also drops all three dates and its focus flag.
    EXPECT_FALSE(copy->Done || copy->PDone || copy->dateD || copy->dateS || copy->dateF || copy->Fernlock);
    EXPECT_TRUE(copy->Notes.isEmpty());
    expectCopiedLevel(copy->mPics, source->mPics, copy);
    // The link inside is a plain task now; the source keeps everything.
    EXPECT_EQ(copy->mPics->at(3)->statuscode, 4);
    EXPECT_TRUE(source->Done && source->dateD && source->Fernlock);
    EXPECT_EQ(source->mPics->at(3)->LinkPath, QStringLiteral("https://timber.example"));
    EXPECT_EQ(zone->Fernlock.size(), 2u);
    EXPECT_FALSE(c.projmod);

    // Cloning again copies the first copy, on the same spot.
    c.Clone();
    EXPECT_EQ(c.mPics->back()->Text, QStringLiteral("Build shed"));
    EXPECT_EQ(QPoint(c.mPics->back()->x, c.mPics->back()->y), QPoint(689, 86));
    EXPECT_EQ(c.Highlit, c.mPics->back());
    expectCopiedLevel(c.mPics->back()->mPics, source->mPics, c.mPics->back());
}

TEST_F(ZoneTest, CloneOfALinkIsALinkToTheSameAddress)
{
    DragCanvas& c = makeZoneCanvas();
    // A link at the top level, unlike the nested one above, stays a link when copied: status code
    // 10, grey status, the same address and link type, with the notes dropped.
    const DragPicPtr link = add(QStringLiteral("Mail the council"), 300, 300, false);
    link->isLink = true;
    link->statuscode = 10;
    link->LinkPath = QStringLiteral("clerk@council.example");
    link->LinkType = 2;
    link->Notes = QStringLiteral("Office hours");
    select(link);

    c.Clone();

    const DragPicPtr copy = c.mPics->back();
    ASSERT_NE(copy, link);
    EXPECT_TRUE(copy->isLink);
    EXPECT_EQ(copy->statuscode, 10);
    EXPECT_EQ(copy->status, QStringLiteral("grey"));
    EXPECT_EQ(copy->Text, link->Text);
    EXPECT_EQ(copy->LinkPath, link->LinkPath);
    EXPECT_EQ(copy->LinkType, 2);
    EXPECT_TRUE(copy->Notes.isEmpty());
    EXPECT_FALSE(copy->BelongToCluster);
    EXPECT_EQ(c.Highlit, copy);
}

TEST_F(ZoneTest, RecurrentCloneRefusesNothingSelectedAndLinks)
{
    DragCanvas& c = makeZoneCanvas();
    // The recurring copy refuses with message 22 when nothing is selected, and with 36 when the
    // selection is a link.
    c.CloneDialog();
    EXPECT_EQ(takeMessage(), 22);
    const DragPicPtr link = add(QStringLiteral("Site"), 300, 300, false);
    link->isLink = true;
    select(link);
    c.CloneDialog();
    EXPECT_EQ(takeMessage(), 36);
}

TEST_F(ZoneTest, RecurrentCopiesMoveDatesOverMonthEnds)
{
    struct Case {
        const char* what;
        QDate due, start, subDue;
        int mode, days, copies;
        // Per copy 1..n: due, start, sub-task due.
        std::vector<std::array<QDate, 3>> expected;
    };
    // Mode 1 moves dates by months and ignores the day count, as in the year-end case with 9 days.
    // The due date is pulled back to the month's end: 31 January gives 28 February, or 29 February
    // in 2024. Start and sub-task dates roll into the next month: 31 January gives 3 March, or 2
    // March in 2024. Mode 0 adds the day count per copy, so 28 December with 7 days gives 4 and
    // then 11 January. A missing date stays missing.
    const Case cases[] = {
        { "monthly from 31 January", QDate(2023, 1, 31), QDate(2023, 1, 31), QDate(2023, 1, 31), 1, 0, 3,
            { { QDate(2023, 2, 28), QDate(2023, 3, 3), QDate(2023, 3, 3) },
                { QDate(2023, 3, 31), QDate(2023, 3, 31), QDate(2023, 3, 31) },
                { QDate(2023, 4, 30), QDate(2023, 5, 1), QDate(2023, 5, 1) } } },
        { "monthly from 31 January of a leap year", QDate(2024, 1, 31), QDate(2024, 1, 31),
            QDate(2024, 1, 31), 1, 0, 1, { { QDate(2024, 2, 29), QDate(2024, 3, 2), QDate(2024, 3, 2) } } },
        { "monthly over the year end", QDate(2023, 11, 15), QDate(), QDate(), 1, 9, 3,
            { { QDate(2023, 12, 15), QDate(), QDate() }, { QDate(2024, 1, 15), QDate(), QDate() },
                { QDate(2024, 2, 15), QDate(), QDate() } } },
        { "weekly over the year end, weekends kept", QDate(2023, 12, 28), QDate(2023, 12, 23),
            QDate(2023, 12, 30), 0, 7, 2,
            { { QDate(2024, 1, 4), QDate(2023, 12, 30), QDate(2024, 1, 6) },
                { QDate(2024, 1, 11), QDate(2024, 1, 6), QDate(2024, 1, 13) } } },
        { "start date only", QDate(), QDate(2024, 3, 10), QDate(), 0, 3, 1,
            { { QDate(), QDate(2024, 3, 13), QDate() } } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DragCanvas& c = makeZoneCanvas();
        const DragPicPtr source = add(QStringLiteral("Monthly report"), 500, 200, true);
        // Dates are made at 9:30, so the check below can show that a copy keeps the time of day.
        auto make = [](const QDate& d) {
            return d.isValid() ? kit::Date::make(d.year(), d.month(), d.day(), 9, 30) : nullptr;
        };
        source->dateD = make(k.due);
        source->dateS = make(k.start);
        source->Done = true;
        source->PDone = 100;
        // A finish date on the source, which no copy may keep.
        source->dateF = kit::Date::make(2023, 1, 2);
        const DragPicPtr sub = node(QStringLiteral("Gather figures"));
        sub->dateD = make(k.subDue);
        sub->Done = true;
        sub->Notes = QStringLiteral("From the ledger");
        // The centre is at index 0, the dated sub-task at 1 and the loose node at 2, which the
        // per-copy checks read.
        subLevel(source, { sub, node(QStringLiteral("Loose note"), { .ring = false }) });
        select(source);
        const size_t first = c.mPics->size();

        c.CloneRecurrent(k.mode, k.days, k.copies);

        ASSERT_EQ(c.mPics->size(), first + static_cast<size_t>(k.copies));
        for (int n = 1; n <= k.copies; ++n) {
            SCOPED_TRACE(n);
            // Copy k was made first: the largest shift lies lowest in the stack.
            const DragPicPtr copy = c.mPics->at(first + static_cast<size_t>(k.copies - n));
            // Copies are stacked 5 pixels apart: copy 1 at (810, 118), copy 3 at (810, 128).
            EXPECT_EQ(QPoint(copy->x, copy->y), QPoint(810, 113 + 5 * n));
            EXPECT_FALSE(copy->BelongToCluster);
            EXPECT_EQ(copy->statuscode, 4);
            EXPECT_FALSE(copy->Done || copy->PDone || copy->dateF);
            EXPECT_EQ(dayOf(copy->dateD), k.expected[n - 1][0]);
            EXPECT_EQ(dayOf(copy->dateS), k.expected[n - 1][1]);
            if (copy->dateD) {
                EXPECT_EQ(copy->dateD->toQDateTime().time(), QTime(9, 30));
            }
            // Each copy holds its own due date object, not the source's.
            if (source->dateD) {
                EXPECT_NE(copy->dateD, source->dateD);
            }
            ASSERT_EQ(copy->mPics->size(), 3u);
            const DragPicPtr subCopy = copy->mPics->at(1);
            EXPECT_EQ(dayOf(subCopy->dateD), k.expected[n - 1][2]);
            EXPECT_FALSE(subCopy->Done);
            EXPECT_TRUE(subCopy->Notes.isEmpty());
            // The links back up that the roll-up follows.
            EXPECT_EQ(copy->mPics->front()->parentNode(), copy);
            EXPECT_EQ(subCopy->centralNode(), copy->mPics->front());
            EXPECT_FALSE(copy->mPics->at(2)->centralNode());
        }
        // Copy 1 ends selected; the source keeps its own dates.
        EXPECT_EQ(c.Highlit, c.mPics->back());
        EXPECT_EQ(dayOf(source->dateD), k.due);
        // After the run, rcopynumber is left at 1.
        EXPECT_EQ(c.rcopynumber, 1);
    }
}

TEST_F(ZoneTest, GrabOfALevelAfterSingleAndRecurringCopies)
{
    DragCanvas& c = makeZoneCanvas();
    const DragPicPtr a = add(QStringLiteral("Weekly review"), 383, 160, true);
    const DragPicPtr b = add(QStringLiteral("Garden"), 583, 360, true);
    add(QStringLiteral("Taxes"), 183, 360, true);
    subLevel(b, { node(QStringLiteral("Hedge")), node(QStringLiteral("Lawn")) });
    a->dateD = kit::Date::make(2024, 5, 31);
    c.RedrawCluster();
    select(b);
    c.Clone();
    select(a);
    // Four monthly copies of a task due 31 May, added after the single copy of "Garden".
    c.CloneRecurrent(1, 0, 4);
    c.FullRedraw();
    c.show();
    qmtest::processEvents();

    const QImage shot = qmtest::grab(&c);
    // The stack of copies stands at the top right with copy 1 on top, the single copy beside it.
    EXPECT_EQ(c.Highlit, c.mPics->back());
    EXPECT_EQ(c.mPics->back()->Text, QStringLiteral("Weekly review"));
    // The pixel where copy 1 stands must differ from a corner pixel, which shows that something is
    // drawn there.
    EXPECT_NE(shot.pixelColor(810, 118), shot.pixelColor(5, 715));
}
