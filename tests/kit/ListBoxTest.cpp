// The list control's own contract: the order of a press's events, also on the selected row, the
// press a MouseDown takes, check boxes left to the owner, and the in-place editor's events.
#include "kit/ListBox.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct Recorded {
    QStringList events;
    bool takePress = false;
    bool handleClick = false;
};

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
    list.onChange = [&r, &list] { r.events << QStringLiteral("change %1").arg(list.ListIndex()); };
    list.onCellAction = [&r](int row, int column) { r.events << QStringLiteral("action %1,%2").arg(row).arg(column); };
    list.onCellKeyDown = [&r](int, int, QKeyEvent*) {
        r.events << QStringLiteral("key");
        return false;
    };
}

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
    list.show();
    for (int i = 0; i < 3; ++i) list.AddRow(QString::number(i));
    Recorded r;
    wire(list, r);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 1, 0));
    EXPECT_EQ(r.events, QStringList({ "down", "click 1,0", "change 1", "down", "click 1,0", "change 1" }));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.RowFromXY(5, centre(list, 2, 0).y()), 2);
    EXPECT_EQ(centre(list, 2, 0).y() / kit::ListBox::kRowHeight, 2);

    // A handled click: no selection, no change, and the box is the owner's to tick.
    r.events.clear();
    r.handleClick = true;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 2, 2));
    EXPECT_EQ(r.events, QStringList({ "down", "click 2,2" }));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_FALSE(list.CellCheck(2, 2));

    // A taken press: drag and release follow, nothing else.
    r.events.clear();
    r.takePress = true;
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
    EXPECT_EQ(list.ActiveCell(), nullptr) << "the first click selects";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(list, 0, 1));
    QLineEdit* editor = list.ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Roof");
    r.events.clear();
    editor->setCursorPosition(4);
    QTest::keyClick(editor, Qt::Key_S);
    QTest::keyClick(editor, Qt::Key_Return);
    qmtest::processEvents();
    EXPECT_EQ(r.events, QStringList({ "key", "key", "action 0,1" }));
    EXPECT_EQ(list.Cell(0, 1), "Roofs");

    // Escape ends the edit without its action.
    list.EditCell(0, 1);
    editor = list.ActiveCell();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("gone"));
    r.events.clear();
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
    list.InsertRows(1, 2);
    EXPECT_EQ(list.ListIndex(), 5);
    EXPECT_EQ(list.Cell(5, 0), "3");
    list.RemoveRows(0, 2);
    EXPECT_EQ(list.ListIndex(), 3);
    list.RemoveRow(3);
    EXPECT_EQ(list.ListIndex(), -1);
    {
        const kit::ListBox::HeldUpdates held(list);
        for (int i = 0; i < 3; ++i) list.AddRow();
    }
    EXPECT_EQ(list.ListCount(), 7);
    EXPECT_EQ(list.model()->rowCount(), 7);
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
}
