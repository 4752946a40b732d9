// Editing in the tree list by mouse and keys: the Done box, the percent drag, dates through the
// picker, captions in place and the cells' menu; every change rolled up into the parent rows.
#include "TreeListFixture.h"

#include "calendar/CalWin.h"
#include "calendar/MiniCalendar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

using namespace tasklists;

// Drives the tree list with mouse and keys over a small project and checks both the DragPic nodes
// and the cells the list shows. SetUp builds two top rows and a nested level under Roof. open
// switches to the tree view and expands Roof, and Tiles when asked, which puts Nail on row 2.
// press, move and release aim at an x measured from the list's right edge, so the Status band is
// hit in the same place whatever the width. Looping tests return to the map view and home between
// cases, so each case builds the tree view afresh from the changed nodes.
class TreeEditing : public TreeListTest {
protected:
    // Roof { Tiles { Nail }, Gutter }, Walls. Today is 13 March 2024, 14:00.
    DragPicPtr Roof, Tiles, Nail, Gutter, Walls;
    void SetUp() override
    {
        TreeListTest::SetUp();
        Roof = top(QStringLiteral("Roof"));
        Walls = top(QStringLiteral("Walls"));
        // Tiles and Gutter come from qmtest::node rather than top, so they enter the tree only as
        // children through subLevel.
        Tiles = qmtest::node(QStringLiteral("Tiles"));
        Gutter = qmtest::node(QStringLiteral("Gutter"));
        qmtest::subLevel(Roof, { Tiles, Gutter });
        Nail = qmtest::node(QStringLiteral("Nail"));
        qmtest::subLevel(Tiles, { Nail });
    }
    // The tree view with Roof (and Tiles when asked) opened.
    void open(bool tiles = false)
    {
        treeView();
        click(0, ExpanderColumn);
        if (tiles) click(rowOf(Tiles), ExpanderColumn);
    }
    // Measuring from the right edge keeps the Status band positions below independent of the
    // list's width.
    int listX(int fromRight) { return list().width() - fromRight; }
    void press(int x, int row)
    {
        // The y is that of the row's first cell, so only x chooses the column.
        QTest::mousePress(list().viewport(), Qt::LeftButton, {}, QPoint(x, cellPoint(row, 0).y()));
    }
    void move(int x, int row) { QTest::mouseMove(list().viewport(), QPoint(x, cellPoint(row, 0).y())); }
    void release(int x, int row)
    {
        QTest::mouseRelease(list().viewport(), Qt::LeftButton, {}, QPoint(x, cellPoint(row, 0).y()));
        // Pending events are processed so the release's effects show in nodes and cells before the
        // test reads them.
        qmtest::processEvents(1);
    }
    // The cell text for the fixed today, 13 March 2024.
    QString today() { return cellText(QDate(2024, 3, 13)); }
};

TEST_F(TreeEditing, TickingAndUntickingRollUpIntoTheParentRows)
{
    // Gutter starts done, so Nail is the last open task under Roof.
    Gutter->Done = true;
    Gutter->PDone = 100;
    Gutter->dateS = kit::Date::make(2024, 3, 1);
    Gutter->dateF = kit::Date::make(2024, 3, 4);
    Gutter->statuscode = 5;
    Gutter->status = QStringLiteral("green");
    open(true);
    const int row = rowOf(Nail);
    ASSERT_EQ(row, 2);
    // Walls' cells are captured so the roll-up can be shown to touch only Nail's ancestors.
    const QStringList walls
        = { list().Cell(rowOf(Walls), StatusColumn), list().Cell(rowOf(Walls), FinishColumn) };
    // Ticking sets 100 %, green, and today as both start and finish, and keeps Nail selected.
    click(row, DoneColumn);
    EXPECT_TRUE(Nail->Done);
    EXPECT_EQ(Nail->PDone, 100);
    EXPECT_EQ(Nail->status, "green");
    EXPECT_EQ(day(Nail->dateS), QDate(2024, 3, 13));
    EXPECT_EQ(day(Nail->dateF), QDate(2024, 3, 13));
    EXPECT_EQ(list().Cell(row, StartColumn), today());
    EXPECT_EQ(list().Cell(row, FinishColumn), today());
    EXPECT_EQ(list().Cell(row, StatusColumn), "100");
    EXPECT_TRUE(list().CellCheck(row, DoneColumn));
    EXPECT_EQ(list().ListIndex(), row);
    // The ticked task was the last open one: both parent rows show the roll-up.
    for (const DragPicPtr& parent : { Tiles, Roof }) {
        const int r = rowOf(parent);
        EXPECT_TRUE(parent->Done);
        EXPECT_TRUE(list().CellCheck(r, DoneColumn)) << r;
        EXPECT_EQ(list().Cell(r, StatusColumn), "100") << r;
        EXPECT_EQ(list().Cell(r, FinishColumn), today()) << r;
    }
    EXPECT_EQ(
        QStringList({ list().Cell(rowOf(Walls), StatusColumn), list().Cell(rowOf(Walls), FinishColumn) }),
        walls);
    EXPECT_TRUE(win().Pad1->projmod);

    // Unticking drops Nail to 70 % and clears its finish, and each parent falls below 100 % with
    // an empty Finish cell.
    click(row, DoneColumn);
    EXPECT_FALSE(Nail->Done);
    EXPECT_EQ(Nail->PDone, 70);
    EXPECT_EQ(Nail->dateF, nullptr);
    EXPECT_EQ(list().Cell(row, FinishColumn), "");
    // Started today without a due date and under way: on schedule.
    EXPECT_EQ(Nail->status, "blue");
    for (const DragPicPtr& parent : { Tiles, Roof }) {
        const int r = rowOf(parent);
        EXPECT_FALSE(list().CellCheck(r, DoneColumn)) << r;
        EXPECT_EQ(list().Cell(r, StatusColumn), Module1::FormatN(parent->PDone)) << r;
        EXPECT_LT(parent->PDone, 100);
        EXPECT_EQ(list().Cell(r, FinishColumn), "") << r;
    }
    EXPECT_FALSE(win().LBDateUpdateFlag);
}

// Roof has children, so ticking it, picking its due or finish date, or dragging its percent is
// refused with message 50. Each attempt leaves its Done box, its percent and the picker untouched.
TEST_F(TreeEditing, ParentsRefuseDatesDoneAndPercentWithMessage50)
{
    open();
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        { "Done box", [&] { click(0, DoneColumn); } },
        { "due date", [&] { selectAndClick(0, DueColumn); } },
        { "finish date", [&] { selectAndClick(0, FinishColumn); } },
        { "percent",
            [&] {
                click(0, CaptionColumn);
                // listX(245) is inside the Status band; the drag ends 30 pixels further right.
                press(listX(245), 0);
                move(listX(215), 0);
                release(listX(215), 0);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(takeMessage(), 50);
        EXPECT_FALSE(list().CellCheck(0, DoneColumn));
        EXPECT_EQ(Roof->PDone, 0);
        EXPECT_EQ(CalWin::existing(), nullptr);
    }
}

// The band starts at listX(280) and is 70 pixels wide: percent = x × 100 / 70 rounded down, so 35
// → 50, 7 → 10, 69 → 98 (98.6). Positions left or right of the band clamp to 0 or 100.
TEST_F(TreeEditing, ThePercentFollowsTheDragAcrossTheStatusBand)
{
    open();
    const int row = rowOf(Gutter);
    struct Case {
        int x; // from the band's left edge
        int percent;
    } cases[] = { { 35, 50 }, { 7, 10 }, { 69, 98 }, { 0, 0 }, { 70, 100 }, { -200, 0 }, { 200, 100 } };
    // The row is selected first, because a press on an unselected row only selects it.
    click(row, CaptionColumn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        press(listX(245), row);
        move(listX(280) + c.x, row);
        EXPECT_EQ(Gutter->PDone, c.percent);
        EXPECT_EQ(list().Cell(row, StatusColumn), Module1::FormatN(c.percent));
        // The Status cell is bold while the drag is under way; the release clears it.
        EXPECT_TRUE(list().CellBold(row, StatusColumn));
        // Moving onto other rows keeps editing the same one.
        move(listX(280) + c.x, 0);
        EXPECT_EQ(Gutter->PDone, c.percent);
        release(listX(280) + c.x, 0);
        EXPECT_FALSE(list().CellBold(row, StatusColumn));
        // Done follows the released percent: set only at 100.
        EXPECT_EQ(Gutter->Done, c.percent == 100);
    }
}

TEST_F(TreeEditing, ReleasingCommitsThePercent)
{
    open();
    const int row = rowOf(Gutter);
    // A press on a row that is not selected only selects it.
    press(listX(245), row);
    release(listX(245), row);
    EXPECT_EQ(Gutter->PDone, 0);
    EXPECT_EQ(list().ListIndex(), row);

    // An untouched task dragged to 50 %: started today.
    press(listX(245), row);
    // A move is what sets the percent: press and move at band x 35 give 50.
    move(listX(245), row);
    release(listX(245), row);
    EXPECT_EQ(Gutter->PDone, 50);
    // Leaving 0 % on a task with no start stamps today as its start and turns it blue.
    EXPECT_EQ(day(Gutter->dateS), QDate(2024, 3, 13));
    EXPECT_EQ(list().Cell(row, StartColumn), today());
    EXPECT_EQ(Gutter->status, "blue");

    // To the right edge: done and finished today.
    press(listX(245), row);
    // listX(100) is band x 180, clamped to 100 %.
    move(listX(100), row);
    release(listX(100), row);
    EXPECT_TRUE(Gutter->Done);
    EXPECT_EQ(Gutter->status, "green");
    EXPECT_EQ(day(Gutter->dateF), QDate(2024, 3, 13));
    EXPECT_TRUE(list().CellCheck(row, DoneColumn));
    // Roof's Status cell follows at 50, written with the leading blanks the list uses for numbers.
    EXPECT_EQ(list().Cell(0, StatusColumn), "  50") << "the parent row follows";

    // Back to 60 %: not done, no finish date.
    press(listX(245), row);
    // Band x 42: 42 × 100 / 70 = 60.
    move(listX(280) + 42, row);
    release(listX(280) + 42, row);
    EXPECT_EQ(Gutter->PDone, 60);
    EXPECT_FALSE(Gutter->Done);
    EXPECT_EQ(Gutter->dateF, nullptr);
    EXPECT_EQ(list().Cell(row, FinishColumn), "");
    EXPECT_FALSE(list().CellCheck(row, DoneColumn));
    EXPECT_TRUE(win().Pad1->projmod);
}

// The whole subtree under Roof is already done, finished 20 February. A press and release on Nail
// at one point (band x 65) must keep that finish on Nail and on both ancestors rather than
// restamping today, though the project is still marked modified.
TEST_F(TreeEditing, ANoOpReleaseOnADoneTaskLeavesTheAncestorsFinishDates)
{
    for (const DragPicPtr& n : { Tiles, Nail, Gutter }) {
        n->Done = true;
        n->PDone = 100;
        n->dateS = kit::Date::make(2024, 2, 1);
        n->dateF = kit::Date::make(2024, 2, 20);
        n->status = QStringLiteral("green");
        n->statuscode = 5;
    }
    // The first child of Roof is Tiles and that of Tiles is Nail; both read as done at 100 %.
    for (const DragPicPtr& n : { Roof, Tiles }) {
        n->mPics->at(0)->Done = true;
        n->mPics->at(0)->PDone = 100;
    }
    Roof->Done = true;
    Roof->PDone = 100;
    Roof->dateF = kit::Date::make(2024, 2, 20);
    open(true);
    const int row = rowOf(Nail);
    click(row, CaptionColumn);
    press(listX(215), row);
    release(listX(215), row);
    EXPECT_EQ(day(Nail->dateF), QDate(2024, 2, 20));
    EXPECT_EQ(day(Tiles->dateF), QDate(2024, 2, 20));
    EXPECT_EQ(day(Roof->dateF), QDate(2024, 2, 20));
    EXPECT_EQ(list().Cell(0, FinishColumn), cellText(QDate(2024, 2, 20)));
    EXPECT_TRUE(win().Pad1->projmod);
}

// The first click on an unselected row only selects it; the second opens the picker titled Set Due
// Date on Gutter's date.
TEST_F(TreeEditing, DatesArePickedForTheSelectedRow)
{
    Gutter->dateD = kit::Date::make(2024, 4, 2);
    open();
    const int row = rowOf(Gutter);
    // The first click only selects.
    click(row, DueColumn);
    EXPECT_EQ(CalWin::existing(), nullptr);
    click(row, DueColumn);
    CalWin* picker = CalWin::existing();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Title(), "Set Due Date");
    EXPECT_EQ(day(picker->MiniCalendar1->CurrentDate()), QDate(2024, 4, 2));
    EXPECT_NE(picker->MiniCalendar1->CurrentDate(), Gutter->dateD) << "the picker works on a copy";
    QImage shown = qmtest::grab(&win(), QStringLiteral("picking"));
    // Moving the picker on a month leaves the node alone until OK, which then writes 2 May.
    picker->MiniCalendar1->MonthIncrease();
    EXPECT_EQ(day(Gutter->dateD), QDate(2024, 4, 2));
    QTest::mouseClick(picker->OKButton, Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(day(Gutter->dateD), QDate(2024, 5, 2));
    EXPECT_EQ(list().Cell(row, DueColumn), cellText(QDate(2024, 5, 2)));
    EXPECT_EQ(list().Cell(0, DueColumn), cellText(QDate(2024, 5, 2)))
        << "the parent takes the latest due date";
    // LBDateMode is off once the picker has closed.
    EXPECT_FALSE(win().LBDateMode);
    EXPECT_TRUE(win().Pad1->projmod);
}

// Each case sets Gutter's percent and dates, opens the picker on one column, may pick a day, and
// presses OK. A positive message is a refusal: the picker stays open and dates and percent are
// unchanged. Otherwise the column stores the day at midnight, and the start and status word are
// checked. A start after today is refused while the task is under way (8). A start after the
// finish, or a finish before the start, is refused (10), except on a done task, whose start
// follows the earlier finish.
TEST_F(TreeEditing, PickedStartAndFinishDatesAreChecked)
{
    const QDate today(2024, 3, 13);
    struct Case {
        const char* what;
        int column;
        int percent; // 100: a done task
        QDate start, finish;
        QDate picked; // none: OK on the picker as it opened, on an empty cell (now)
        int message; // -1 accepted
        const char* status; // the status word after an accepted edit
        QDate storedStart; // the start after an accepted edit
    } cases[] = {
        { "start tomorrow while under way", StartColumn, 50, {}, {}, QDate(2024, 3, 14), 8, nullptr, {} },
        { "start tomorrow, not started", StartColumn, 0, {}, {}, QDate(2024, 3, 14), -1, "grey",
            QDate(2024, 3, 14) },
        { "start on an empty cell, as the picker opened", StartColumn, 40, {}, {}, {}, -1, "blue", today },
        { "start after the finish", StartColumn, 40, QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 8),
            10, nullptr, {} },
        { "start after the finish of a done task", StartColumn, 100, QDate(2024, 3, 1), QDate(2024, 3, 5),
            QDate(2024, 3, 8), 10, nullptr, {} },
        { "start on the finish's own day", StartColumn, 40, QDate(2024, 3, 1), QDate(2024, 3, 5),
            QDate(2024, 3, 5), -1, "blue", QDate(2024, 3, 5) },
        { "finish before the start", FinishColumn, 40, QDate(2024, 3, 5), {}, QDate(2024, 3, 1), 10, nullptr,
            {} },
        { "finish on the start's own day", FinishColumn, 40, QDate(2024, 3, 5), {}, QDate(2024, 3, 5), -1,
            "green", QDate(2024, 3, 5) },
        { "finish after the start", FinishColumn, 40, QDate(2024, 2, 1), {}, QDate(2024, 2, 20), -1, "green",
            QDate(2024, 2, 1) },
        { "finish without a start", FinishColumn, 40, {}, {}, QDate(2024, 3, 1), -1, "green",
            QDate(2024, 3, 1) },
        { "finish before the start of a done task: the start follows", FinishColumn, 100, QDate(2024, 3, 10),
            QDate(2024, 3, 12), QDate(2024, 3, 5), -1, "green", QDate(2024, 3, 5) },
        { "due before today", DueColumn, 40, QDate(2024, 3, 1), {}, QDate(2024, 3, 10), -1, "red",
            QDate(2024, 3, 1) },
        { "due today", DueColumn, 40, QDate(2024, 3, 1), {}, today, -1, "yellow", QDate(2024, 3, 1) },
        { "due before today for a done task", DueColumn, 100, QDate(2024, 3, 1), QDate(2024, 3, 5),
            QDate(2024, 3, 10), -1, "green", QDate(2024, 3, 1) },
    };
    // Any column other than Due and Start is read as the finish date.
    auto field = [this](int column) -> kit::DatePtr {
        return column == DueColumn ? Gutter->dateD : column == StartColumn ? Gutter->dateS : Gutter->dateF;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gutter->PDone = c.percent;
        Gutter->Done = c.percent == 100;
        // Done tasks start green and others with an empty status, so the status after OK comes
        // only from the edit.
        Gutter->status = Gutter->Done ? QStringLiteral("green") : QString();
        Gutter->dateD = nullptr;
        Gutter->dateS = c.start.isValid() ? kit::Date::fromQDate(c.start) : nullptr;
        Gutter->dateF = c.finish.isValid() ? kit::Date::fromQDate(c.finish) : nullptr;
        open();
        const int row = rowOf(Gutter);
        selectAndClick(row, c.column);
        CalWin* picker = CalWin::existing();
        ASSERT_NE(picker, nullptr);
        // Without a pick, OK takes the date the picker opened on, which for an empty cell is
        // today.
        if (c.picked.isValid()) picker->MiniCalendar1->SetCurrentDate(kit::Date::fromQDate(c.picked));
        QTest::mouseClick(picker->OKButton, Qt::LeftButton);
        qmtest::processEvents();
        EXPECT_EQ(takeMessage(), c.message);
        if (c.message > 0) {
            EXPECT_NE(CalWin::existing(), nullptr) << "the picker stays open";
            EXPECT_EQ(day(Gutter->dateS), c.start);
            EXPECT_EQ(day(Gutter->dateF), c.finish);
            EXPECT_EQ(Gutter->PDone, c.percent);
            CalWin::existing()->Close();
        } else {
            const QDate picked = c.picked.isValid() ? c.picked : today;
            const kit::DatePtr stored = field(c.column);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(day(stored), picked);
            // Equal seconds with a date made from a plain QDate show midnight was stored, not the
            // fixture's 14:00.
            EXPECT_EQ(stored->TotalSeconds(), kit::Date::fromQDate(picked)->TotalSeconds()) << "at midnight";
            EXPECT_EQ(list().Cell(row, c.column), cellText(picked));
            EXPECT_EQ(day(Gutter->dateS), c.storedStart);
            EXPECT_EQ(list().Cell(row, StartColumn), cellText(c.storedStart));
            EXPECT_EQ(Gutter->status, c.status);
            // Any accepted finish date makes the task done at 100 %.
            if (c.column == FinishColumn) {
                EXPECT_TRUE(Gutter->Done);
                EXPECT_EQ(Gutter->PDone, 100);
                EXPECT_TRUE(list().CellCheck(row, DoneColumn));
            }
        }
        EXPECT_FALSE(win().LBDateUpdateFlag);
        // Map view, home and no highlit node reset the list so the next case opens the tree view
        // afresh.
        mapView();
        win().Pad1->NavHome();
        win().Pad1->Highlit = nullptr;
    }
}

// Finishing today, by tick or by a drag to 100 %, pulls a start that lies ahead (20 March) back to
// today. An earlier start (6 March) is kept, and a missing one becomes today, so the start never
// follows the finish.
TEST_F(TreeEditing, TickingOrDraggingToDoneStartsTheTaskNoLaterThanItFinished)
{
    const QDate today(2024, 3, 13);
    struct Case {
        const char* what;
        bool drag; // to 100 % across the Status band, else a tick in the Done box
        QDate start;
        QDate storedStart;
    } cases[] = {
        { "tick, start ahead", false, QDate(2024, 3, 20), today },
        { "drag, start ahead", true, QDate(2024, 3, 20), today },
        { "tick, started last week", false, QDate(2024, 3, 6), QDate(2024, 3, 6) },
        { "drag, started last week", true, QDate(2024, 3, 6), QDate(2024, 3, 6) },
        { "drag, no start", true, {}, today },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gutter->Done = false;
        Gutter->PDone = 0;
        Gutter->dateF = nullptr;
        Gutter->dateS = c.start.isValid() ? kit::Date::fromQDate(c.start) : nullptr;
        open();
        const int row = rowOf(Gutter);
        if (c.drag) {
            click(row, CaptionColumn);
            press(listX(245), row);
            move(listX(100), row);
            release(listX(100), row);
        } else {
            click(row, DoneColumn);
        }
        EXPECT_TRUE(Gutter->Done);
        ASSERT_NE(Gutter->dateS, nullptr);
        ASSERT_NE(Gutter->dateF, nullptr);
        EXPECT_EQ(day(Gutter->dateF), today);
        EXPECT_EQ(day(Gutter->dateS), c.storedStart);
        EXPECT_LE(Gutter->dateS->TotalSeconds(), Gutter->dateF->TotalSeconds());
        EXPECT_EQ(list().Cell(row, StartColumn), cellText(c.storedStart));
        EXPECT_EQ(list().Cell(row, FinishColumn), cellText(today));
        // The parent's row shows the start rolled up from it.
        EXPECT_EQ(day(Roof->dateS), c.storedStart);
        EXPECT_EQ(list().Cell(0, StartColumn), cellText(c.storedStart));
        mapView();
        win().Pad1->NavHome();
        win().Pad1->Highlit = nullptr;
    }
}

TEST_F(TreeEditing, ClearingTheFinishDateTakesTheDoneMarkAway)
{
    Gutter->Done = true;
    Gutter->PDone = 100;
    Gutter->dateS = kit::Date::make(2024, 3, 1);
    Gutter->dateF = kit::Date::make(2024, 3, 4);
    open();
    const int row = rowOf(Gutter);
    // Backspace in the picker's month field clears the finish and closes the picker; the task then
    // loses Done and drops to 70 %, as an untick does.
    selectAndClick(row, FinishColumn);
    CalWin* picker = CalWin::existing();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Title(), "Set Finish Date");
    QTest::keyClick(picker->MonthField, Qt::Key_Backspace);
    qmtest::processEvents();
    EXPECT_EQ(CalWin::existing(), nullptr);
    EXPECT_FALSE(Gutter->Done);
    EXPECT_EQ(Gutter->dateF, nullptr);
    EXPECT_EQ(Gutter->PDone, 70);
    EXPECT_FALSE(list().CellCheck(row, DoneColumn));
    EXPECT_EQ(list().Cell(row, FinishColumn), "");
}

// Nail sits at level 2, so the editor shows eight blanks of indent before the caption, and the
// limit is 8 + 45 = 53.
TEST_F(TreeEditing, CaptionsAreTypedAfterTheIndentAndCommitted)
{
    open(true);
    const int row = rowOf(Nail);
    click(row, CaptionColumn);
    click(row, CaptionColumn);
    QLineEdit* editor = list().ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "        Nail");
    // Position 3 is inside the indent, yet the x lands right after it: typing never goes into the
    // indent.
    editor->setCursorPosition(3);
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->text(), "        xNail");
    EXPECT_EQ(editor->maxLength(), 53);
    // On commit the node keeps the caption trimmed at both ends, while the cell shows the indent
    // and the caption's trailing blanks.
    editor->setText(QStringLiteral("  Foo  "));
    QTest::keyClick(editor, Qt::Key_Return);
    qmtest::processEvents();
    EXPECT_EQ(Nail->Text, "Foo");
    EXPECT_EQ(list().Cell(row, CaptionColumn), "        Foo  ");
    EXPECT_TRUE(win().Pad1->projmod);

    // Cut in the cells' menu takes the selection only.
    click(row, CaptionColumn);
    editor = list().ActiveCell();
    ASSERT_NE(editor, nullptr);
    // Characters 9 and 10 of "        Foo  " are the two o's.
    editor->setSelection(9, 2);
    // The seam stands in for showing the menu and answers with its first action.
    kit::seams().popupMenu = [](QMenu* menu, const QPoint&) {
        EXPECT_EQ(menu->actions().size(), 3);
        return menu->actions().at(0);
    };
    QTest::mouseClick(editor, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(editor->text(), "        F  ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "oo");
    QTest::keyClick(editor, Qt::Key_Return);
    qmtest::processEvents();
    EXPECT_EQ(Nail->Text, "F");
}

// The limit is 45 characters after the indent, or the caption's own length when that is longer. A
// level-1 row gets 4 + 45 = 49, and a 60-character top caption gets 60. It must hold for keys, a
// menu paste and a caption read in longer than 45.
TEST_F(TreeEditing, TheCaptionLimitHoldsOnEveryPath)
{
    const QString longCaption(60, QLatin1Char('L')); // read from a file
    auto many = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    enum Path { None, Keys, MenuPaste, IndentAwayThenKeys };
    // The editor opens with its whole text selected. Keys are "k", the clipboard holds 100 "p".
    struct Case {
        const char* what;
        bool gantt;
        bool deep; // Tiles, a level-1 row; else Walls at the top
        QString caption;
        Path path;
        QString stored;
    } cases[] = {
        { "keys, top level", false, false, "Walls", Keys, many(45, 'k') },
        { "menu Paste, top level", false, false, "Walls", MenuPaste, many(45, 'p') },
        { "menu Paste over the indent, level 1", false, true, "Tiles", MenuPaste, many(45, 'p') },
        { "menu Paste in the Gantt list", true, true, "Tiles", MenuPaste, many(45, 'p') },
        // Backspace at the indent's end takes a blank, then letters of the caption: "   es" takes
        // 45 more characters.
        { "the indent backspaced away leaves no room", false, true, "Tiles", IndentAwayThenKeys,
            "e" + many(44, 'k') },
        { "a longer caption opened and closed", false, false, longCaption, None, longCaption },
        { "a longer caption takes no key", false, true, longCaption, Keys, longCaption },
        { "a longer caption pasted over grows no longer", true, false, longCaption, MenuPaste,
            many(60, 'p') },
    };
    // Every menu answers with its third action, which the cases treat as Paste.
    kit::seams().popupMenu = [](QMenu* menu, const QPoint&) { return menu->actions().at(2); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DragPicPtr n = c.deep ? Tiles : Walls;
        n->Text = c.caption;
        // The clipboard is refilled each case with 100 characters, more than any limit, so a paste
        // must be cut short.
        QGuiApplication::clipboard()->setText(many(100, 'p'));
        c.gantt ? ganttView() : treeView();
        if (c.deep) click(0, ExpanderColumn);
        const int row = rowOf(n);
        // Level-1 rows carry four blanks of indent, top rows none.
        const QString indent(c.deep ? 4 : 0, QLatin1Char(' '));
        click(row, CaptionColumn);
        click(row, CaptionColumn);
        QLineEdit* editor = list().ActiveCell();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), indent + c.caption);
        // In place before anything reaches the editor (a drop, a menu).
        EXPECT_EQ(editor->maxLength(), indent.size() + std::max<qsizetype>(45, c.caption.size()));
        if (c.path == IndentAwayThenKeys) {
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
        }
        // 60 keys exceed the room left, so the surplus is refused.
        if (c.path == Keys || c.path == IndentAwayThenKeys) QTest::keyClicks(editor, many(60, 'k'));
        if (c.path == MenuPaste) QTest::mouseClick(editor, Qt::RightButton, {}, QPoint(5, 5));
        // Return commits; the node's text is checked without the indent and the cell with it.
        QTest::keyClick(editor, Qt::Key_Return);
        qmtest::processEvents();
        EXPECT_EQ(n->Text, c.stored);
        EXPECT_EQ(list().Cell(row, CaptionColumn), indent + c.stored);
        mapView();
        win().Pad1->NavHome();
    }
}

TEST_F(TreeEditing, TopLevelCaptionsTakeFortyFiveCharacters)
{
    treeView();
    click(0, CaptionColumn);
    click(0, CaptionColumn);
    QLineEdit* editor = list().ActiveCell();
    ASSERT_NE(editor, nullptr);
    // With no indent at the top, 45 of the 60 typed characters are kept.
    QTest::keyClicks(editor, QString(60, QLatin1Char('a')));
    EXPECT_EQ(editor->text().size(), 45);
}

// A screenshot while Gutter's start date is being picked: its Start cell is blue and its Notes
// cell the selection's pale yellow, the colours the painters use.
TEST_F(TreeEditing, AThreeLevelProjectWithADateBeingPicked)
{
    Nail->dateS = kit::Date::make(2024, 3, 1);
    Nail->dateD = kit::Date::make(2024, 3, 13);
    Nail->PDone = 30;
    Nail->statuscode = 2;
    Nail->Notes = QStringLiteral("two boxes");
    Gutter->dateD = kit::Date::make(2024, 3, 10);
    Gutter->PDone = 40;
    Gutter->statuscode = 1;
    Walls->Done = true;
    Walls->PDone = 100;
    Walls->statuscode = 5;
    Walls->dateF = kit::Date::make(2024, 3, 2);
    open(true);
    selectAndClick(rowOf(Gutter), StartColumn);
    ASSERT_NE(CalWin::existing(), nullptr);
    const QImage shown = qmtest::grab(&win());
    // The cell being picked is blue; the selected row pale yellow.
    const QPoint start = cellPoint(rowOf(Gutter), StartColumn);
    const QPoint at = list().viewport()->mapTo(&win(), start);
    EXPECT_EQ(QColor(shown.pixel(at)), QColor(49, 106, 197));
    const QPoint notes = list().viewport()->mapTo(&win(), cellPoint(rowOf(Gutter), NotesColumn));
    EXPECT_EQ(QColor(shown.pixel(notes)), QColor(251, 253, 206));
    // Closing the picker turns LBDateMode off again.
    CalWin::existing()->Close();
    qmtest::processEvents();
    EXPECT_FALSE(win().LBDateMode);
}

// The pointing hand shows only over the Status band of the selected row. Row 0 at the same x, and
// the selected row at listX(350) to the left of the band, keep the arrow.
TEST_F(TreeEditing, TheFingerShowsOverTheSelectedRowsStatusBand)
{
    open();
    const int row = rowOf(Gutter);
    click(row, CaptionColumn);
    QTest::mouseMove(list().viewport(), QPoint(listX(245), cellPoint(row, 0).y()));
    EXPECT_EQ(list().viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(list().viewport(), QPoint(listX(245), cellPoint(0, 0).y()));
    EXPECT_EQ(list().viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(list().viewport(), QPoint(listX(350), cellPoint(row, 0).y()));
    EXPECT_EQ(list().viewport()->cursor().shape(), Qt::ArrowCursor);
}

// A 1998 due date opens the picker on that day, and an unchanged OK stores and shows 4 May 1998 as
// it was.
TEST_F(TreeEditing, ADateOfAnotherCenturySurvivesAnUnchangedOK)
{
    Gutter->dateD = kit::Date::make(1998, 5, 4);
    open();
    const int row = rowOf(Gutter);
    selectAndClick(row, DueColumn);
    CalWin* picker = CalWin::existing();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(day(picker->MiniCalendar1->CurrentDate()), QDate(1998, 5, 4));
    QTest::mouseClick(picker->OKButton, Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(day(Gutter->dateD), QDate(1998, 5, 4));
    EXPECT_EQ(list().Cell(row, DueColumn), cellText(QDate(1998, 5, 4)));
}
