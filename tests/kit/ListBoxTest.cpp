// The list control's own contract: the order of a press's events, also on the selected row, the
// press a MouseDown takes, check boxes left to the owner, and the in-place editor's events.
#include "kit/ListBox.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Each wired handler appends a short tag to `events`. `takePress` is what onMouseDown returns, and
// the test expects true to claim the press so that only drag and up follow. `handleClick` is what
// onCellClick returns, and the test expects true to leave the selection and the check box alone.
struct Recorded {
    QStringList events;
    bool takePress = false;
    bool handleClick = false;
};

// Hooks every list handler to append its tag to `r.events`. Both `r` and `list` are captured by
// reference, so they must outlive any event the list raises after this.
void wire(kit::ListBox& list, Recorded& r)
{
    list.onMouseDown = [&r](int, int) {
        r.events << QStringLiteral("down");
        return r.takePress;
    };
    list.onMouseDrag = [&r](int, int) { r.events << QStringLiteral("drag"); };
    list.onMouseUp = [&r](int, int) { r.events << QStringLiteral("up"); };
    list.onCellClick = [&r](int row, int column, int, int) {
        r.events << QStringLiteral("click %1,%2").arg(row).arg(column);
        return r.handleClick;
    };
    // Reading ListIndex inside the handler logs the index the change reports, not the one the test
    // reads afterwards.
    list.onChange = [&r, &list] { r.events << QStringLiteral("change %1").arg(list.ListIndex()); };
    list.onCellAction = [&r](int row, int column) { r.events << QStringLiteral("action %1,%2").arg(row).arg(column); };
    // Returning false leaves each key to the editor; the test relies on this for the typed 'S' to
    // reach the cell.
    list.onCellKeyDown = [&r](int, int, QKeyEvent*) {
        r.events << QStringLiteral("key");
        return false;
    };
}

// The middle of a cell in viewport coordinates, which is where the QTest clicks below are aimed.
QPoint centre(kit::ListBox& list, int row, int column)
{
    return list.visualRect(list.model()->index(row, column)).center();
}

} // namespace

TEST(ListBox, APressRaisesItsEventsInOrderAlsoOnTheSelectedRow)
{
    kit::ListBox list;
    list.SetColumnWidths(QStringLiteral("20,*,40"));
    list.SetColumnType(1, kit::ListBox::TextField);
    list.SetColumnType(2, kit::ListBox::CheckBox);
    list.resize(300, 200);
    // The list is shown before clicking so that visualRect gives real on-screen geometry.
    list.show();
    for (int i = 0; i < 3; ++i) list.AddRow(QString::number(i));
    Recorded r;
    wire(list, r);

    // Row 1 is clicked twice. The second press, on the already selected row, still raises down,
    // click and change in the same order, and change is reported again although the index stays 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 1, 0));
    EXPECT_EQ(r.events, QStringList({ "down", "click 1,0", "change 1", "down", "click 1,0", "change 1" }));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.RowFromXY(5, centre(list, 2, 0).y()), 2);
    // If rows are kRowHeight tall from the top, row 2's centre lies near 2.5 × kRowHeight, which
    // integer division brings down to 2.
    EXPECT_EQ(centre(list, 2, 0).y() / kit::ListBox::kRowHeight, 2);

    // A handled click: no selection, no change, and the box is the owner's to tick.
    r.events.clear();
    r.handleClick = true;
    // The check box cell of row 2 is clicked with onCellClick returning true.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 2, 2));
    EXPECT_EQ(r.events, QStringList({ "down", "click 2,2" }));
    EXPECT_EQ(list.ListIndex(), 1);
    // The handled click left the box unticked, since ticking is the owner's job here.
    EXPECT_FALSE(list.CellCheck(2, 2));

    // A taken press: drag and release follow, nothing else.
    r.events.clear();
    r.takePress = true;
    // With the press taken, moving to row 2 and releasing there raises drag and up only: no click,
    // no change, and row 1 stays selected.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centre(list, 0, 1));
    QTest::mouseMove(list.viewport(), centre(list, 2, 1));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centre(list, 2, 1));
    EXPECT_EQ(r.events, QStringList({ "down", "drag", "up" }));
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ListBox, TheEditorOpensOnTheSelectedRowAndReportsItsKeysAndItsEnd)
{
    kit::ListBox list;
    list.SetColumnWidths(QStringLiteral("20,*"));
    list.SetColumnType(1, kit::ListBox::TextField);
    list.resize(300, 200);
    list.show();
    list.AddRow();
    list.SetCell(0, 1, QStringLiteral("Roof"));
    Recorded r;
    wire(list, r);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 0, 1));
    // Row 0 was not selected, so this click only selects it.
    EXPECT_EQ(list.ActiveCell(), nullptr) << "the first click selects";
    // A second click on the already selected row's text-field cell opens the in-place editor.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 0, 1));
    QLineEdit* editor = list.ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Roof");
    r.events.clear();
    // Position 4 is the end of "Roof", so the typed 'S' appends and gives "Roofs".
    editor->setCursorPosition(4);
    QTest::keyClick(editor, Qt::Key_S);
    QTest::keyClick(editor, Qt::Key_Return);
    // Events are flushed so the editor's end is handled before the log and the cell are read.
    qmtest::processEvents();
    // Both keys pass through onCellKeyDown. Return then commits the text and raises the action for
    // cell 0,1.
    EXPECT_EQ(r.events, QStringList({ "key", "key", "action 0,1" }));
    EXPECT_EQ(list.Cell(0, 1), "Roofs");

    // Escape ends the edit without its action.
    list.EditCell(0, 1);
    editor = list.ActiveCell();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("gone"));
    r.events.clear();
    // Escape throws away "gone"; the cell keeps the committed "Roofs" and no action follows.
    QTest::keyClick(editor, Qt::Key_Escape);
    qmtest::processEvents();
    EXPECT_EQ(list.Cell(0, 1), "Roofs");
    EXPECT_FALSE(r.events.contains("action 0,1"));
}

TEST(ListBox, RowsComeAndGoAroundTheSelection)
{
    kit::ListBox list;
    list.SetColumnWidths(QStringLiteral("*"));
    for (int i = 0; i < 5; ++i) list.AddRow(QString::number(i));
    list.SetListIndex(3);
    // Two rows inserted at 1 push the selected row from 3 to 5, and its text "3" moves with it.
    list.InsertRows(1, 2);
    EXPECT_EQ(list.ListIndex(), 5);
    EXPECT_EQ(list.Cell(5, 0), "3");
    // Removing rows 0 and 1 brings the selection back from 5 to 3.
    list.RemoveRows(0, 2);
    EXPECT_EQ(list.ListIndex(), 3);
    // Removing the selected row itself leaves no selection (-1).
    list.RemoveRow(3);
    EXPECT_EQ(list.ListIndex(), -1);
    {
        // Rows added while updates are held still count once the scope ends: 4 remaining rows plus
        // 3 gives 7, in the list and in its model.
        const kit::ListBox::HeldUpdates held(list);
        for (int i = 0; i < 3; ++i) list.AddRow();
    }
    EXPECT_EQ(list.ListCount(), 7);
    EXPECT_EQ(list.model()->rowCount(), 7);
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
}

// A list long enough to keep its rows in a table of its own: rows put in between and taken out
// again, and columns taken away and added, leave every row's item, depth and cells in place.
TEST(ListBox, ALongListKeepsEachRowWholeAsRowsAndColumnsChange)
{
    kit::ListBox list;
    list.SetColumnWidths(QStringLiteral("40,*,20"));
    const QStringList names { "Walls", "Roof", "Doors" };
    for (int i = 0; i < 3; ++i) {
        list.AddRow(names[i]);
        list.SetCell(i, 1, names[i] + QStringLiteral(" notes"));
        list.SetCell(i, 2, QString::number(i));
        // The third argument is the row's depth, which RowDepth returns. Row 0, for example, gets
        // depth 1.
        list.SetRowItem(i, std::make_shared<int>(i), i + 1);
    }
    constexpr int kMany = 300000;
    {
        const kit::ListBox::HeldUpdates held(list);
        // 300000 rows go in between Walls and Roof. Walls stays at row 0; Roof and Doors move to
        // kMany+1 and kMany+2.
        list.InsertRows(1, kMany);
        // Row kMany/2 (150000) lies inside the inserted block. It gets item -1 and depth 7, with
        // empty cells.
        list.SetRowItem(kMany / 2, std::make_shared<int>(-1), 7);
    }
    // Renders a row as its three cells joined by '|', then its item value (99 when there is none)
    // and its depth. Row 0, for example, renders as "Walls|Walls notes|0 #0 d1".
    const auto row = [&](int r) {
        const auto& item = list.RowItem(r);
        return QStringList { list.Cell(r, 0), list.Cell(r, 1), list.Cell(r, 2) }.join(QLatin1Char('|'))
            + QStringLiteral(" #%1 d%2")
                  .arg(item ? *std::static_pointer_cast<const int>(item) : 99)
                  .arg(list.RowDepth(r));
    };
    EXPECT_EQ(list.ListCount(), kMany + 3);
    EXPECT_EQ(row(0), "Walls|Walls notes|0 #0 d1");
    EXPECT_EQ(row(kMany / 2), "|| #-1 d7");
    EXPECT_EQ(row(kMany + 1), "Roof|Roof notes|1 #1 d2");
    EXPECT_EQ(row(kMany + 2), "Doors|Doors notes|2 #2 d3");

    // With the column list cut to two, reading column 2 yields "".
    list.SetColumnWidths(QStringLiteral("40,*"));
    EXPECT_EQ(list.Cell(kMany + 1, 1), "Roof notes");
    EXPECT_EQ(list.Cell(kMany + 1, 2), "") << "no third column";
    // Widening to four columns brings column 2 back empty rather than "2", and column 3 can be
    // written.
    list.SetColumnWidths(QStringLiteral("40,*,20,20"));
    EXPECT_EQ(row(kMany + 2), "Doors|Doors notes| #2 d3") << "a column taken away comes back empty";
    list.SetCell(kMany + 2, 3, QStringLiteral("new"));
    EXPECT_EQ(list.Cell(kMany + 2, 3), "new");

    // Taking the inserted block out again leaves 3 rows. Roof returns to row 1 with its third cell
    // still empty.
    list.RemoveRows(1, kMany);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(row(1), "Roof|Roof notes| #1 d2");
}

// A list of 200 unfilled rows, six of them on screen: only what is shown or touched gets its
// cells, each row once, from the filler, and without a change reported for it.
TEST(ListBox, UnfilledRowsGetTheirCellsWhenFirstShownOrTouched)
{
    kit::ListBox list;
    list.SetColumnWidths(QStringLiteral("40,*,20"));
    list.SetColumnType(2, kit::ListBox::CheckBox);
    // The list is exactly six rows tall.
    list.resize(200, 6 * kit::ListBox::kRowHeight);
    std::vector<int> fills;
    // The filler gets a row index. It writes text into column 1 and ticks column 2 on even rows;
    // items and depths are set elsewhere.
    list.onFillRow = [&](int row) {
        fills.push_back(row);
        list.SetCell(row, 1, QStringLiteral("row %1").arg(row));
        list.SetCellCheck(row, 2, row % 2 == 0);
    };
    int changes = 0;
    // Counts dataChanged signals, to show that fills raise none.
    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    {
        const kit::ListBox::HeldUpdates held(list);
        list.InsertRows(0, 200);
        for (int r = 0; r < 200; ++r) {
            list.SetRowItem(r, std::make_shared<int>(r), r % 3);
            list.SetRowUnfilled(r);
        }
    }
    list.show();
    qmtest::processEvents();
    ASSERT_FALSE(fills.empty());
    // Seven allows one row beyond the six the height fits.
    EXPECT_LE(fills.size(), 7u) << "only the rows on screen";
    EXPECT_EQ(*std::static_pointer_cast<const int>(list.RowItem(150)), 150) << "items need no fill";
    // Row 151 got depth 151 % 3 = 1.
    EXPECT_EQ(list.RowDepth(151), 1);
    EXPECT_FALSE(list.RowFilled(150));

    // Every read or write of a far row's cell fills that row first, and only once.
    struct Case {
        const char* name;
        int row;
        std::function<QString()> touch;
        QString expected;
    } cases[] = {
        { "text", 100, [&] { return list.Cell(100, 1); }, "row 100" },
        { "check", 102, [&] { return QString::number(list.CellCheck(102, 2)); }, "1" },
        { "bold", 104, [&] { return QString::number(list.CellBold(104, 1)); }, "0" },
        { "kind", 106, [&] { return QString::number(list.CellType(106, 2)); }, "2" },
        { "view's data", 108, [&] { return list.model()->index(108, 1).data().toString(); }, "row 108" },
        { "written cell", 110,
            [&] {
                list.SetCell(110, 0, QStringLiteral("typed"));
                return list.Cell(110, 0) + QLatin1Char('/') + list.Cell(110, 1);
            },
            "typed/row 110" },
    };
    for (const Case& c : cases) {
        fills.clear();
        // Each touch runs twice, and the filler must still have run exactly once, for that row
        // alone.
        EXPECT_EQ(c.touch(), c.expected) << c.name;
        EXPECT_EQ(c.touch(), c.expected) << c.name << ", again";
        EXPECT_EQ(fills, std::vector<int>({ c.row })) << c.name;
    }
    EXPECT_EQ(changes, 2) << "fills change nothing shown; the cell written (twice) does";

    // A row set unfilled again drops its cells and is filled afresh.
    list.SetRowUnfilled(110);
    fills.clear();
    // The filler never writes column 0, so after the refill the "typed" text written earlier is
    // gone.
    EXPECT_EQ(list.Cell(110, 0), "");
    EXPECT_EQ(fills, std::vector<int>({ 110 }));

    // Rows coming and going above keep each row's item, depth and cells together.
    list.InsertRows(0, 5);
    list.RemoveRows(1, 2);
    EXPECT_EQ(*std::static_pointer_cast<const int>(list.RowItem(103)), 100);
    EXPECT_EQ(list.RowDepth(103), 1);
    EXPECT_EQ(list.Cell(103, 1), "row 100");
    EXPECT_EQ(list.RowItem(0), nullptr);
}
