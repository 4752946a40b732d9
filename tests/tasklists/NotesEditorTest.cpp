// The notes editor opened from a row's Notes cell: OK, the keys that apply, the close box.
#include "TreeListFixture.h"

#include "dialogs/NotesWin.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace tasklists;

// Drives the notes dialog opened from a row's Notes cell over two top rows. Report has preset
// notes, and Other is highlit so the tests can show the selection is left alone. openNotes clicks
// the cell and fetches the open dialog through NotesWin::existing, recording a non-fatal failure
// if none appeared, so callers still guard with ASSERT_NE. OK and Alt+Return write the node, its
// cell and the project's modified flag, while the close box leaves the notes as they were.
class NotesEditor : public TreeListTest {
protected:
    DragPicPtr Report, Other;
    void SetUp() override
    {
        TreeListTest::SetUp();
        Report = top(QStringLiteral("Report"));
        Report->Notes = QStringLiteral("ask Ann");
        Other = top(QStringLiteral("Other"));
        // Other is highlit before the view is built, so editing Report must not move the
        // highlight.
        win().Pad1->Highlit = Other;
        treeView();
    }
    NotesWin* openNotes(const DragPicPtr& n)
    {
        // A single click on the Notes cell opens the editor.
        click(rowOf(n), NotesColumn);
        NotesWin* notes = NotesWin::existing();
        EXPECT_NE(notes, nullptr);
        return notes;
    }
};

TEST_F(NotesEditor, OKWritesTheNodeAndItsCellAndKeepsTheSelection)
{
    NotesWin* notes = openNotes(Report);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Title(), "Notes - Report");
    EXPECT_EQ(notes->NotesField->toPlainText(), "ask Ann");
    EXPECT_EQ(notes->form()->size(), QSize(490, 300));
    notes->NotesField->selectAll();
    QTest::keyClicks(notes->NotesField, QStringLiteral("first"));
    // Return in the field starts a new line.
    QTest::keyClick(notes->NotesField, Qt::Key_Return);
    QTest::keyClicks(notes->NotesField, QStringLiteral("second"));
    qmtest::grab(notes);
    QTest::mouseClick(notes->PushButton1, Qt::LeftButton);
    qmtest::processEvents();
    // OK closes the dialog.
    EXPECT_EQ(NotesWin::existing(), nullptr);
    EXPECT_EQ(Report->Notes, "first\nsecond");
    EXPECT_EQ(list().Cell(rowOf(Report), NotesColumn), "first\nsecond");
    EXPECT_EQ(win().Pad1->Highlit, Other);
    EXPECT_TRUE(win().Pad1->projmod);
}

TEST_F(NotesEditor, AltReturnAppliesAndTheCloseBoxDiscards)
{
    NotesWin* notes = openNotes(Report);
    ASSERT_NE(notes, nullptr);
    notes->NotesField->clear();
    // Closing the window discards the cleared text and leaves the project unmodified.
    notes->close();
    qmtest::processEvents();
    EXPECT_EQ(Report->Notes, "ask Ann");
    EXPECT_FALSE(win().Pad1->projmod);

    notes = openNotes(Other);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->NotesField->toPlainText(), "") << "every opening starts afresh";
    QTest::keyClicks(notes->NotesField, QStringLiteral("new"));
    // Alt+Return applies and closes like OK, whereas a plain Return only adds a line.
    QTest::keyClick(notes->NotesField, Qt::Key_Return, Qt::AltModifier);
    qmtest::processEvents();
    EXPECT_EQ(NotesWin::existing(), nullptr);
    EXPECT_EQ(Other->Notes, "new");
    EXPECT_EQ(list().Cell(rowOf(Other), NotesColumn), "new");

    // Clearing and OK empties the notes.
    notes = openNotes(Report);
    ASSERT_NE(notes, nullptr);
    notes->NotesField->clear();
    QTest::mouseClick(notes->PushButton1, Qt::LeftButton);
    qmtest::processEvents();
    // An empty field is written as empty notes, not ignored.
    EXPECT_EQ(Report->Notes, "");
    EXPECT_EQ(list().Cell(rowOf(Report), NotesColumn), "");
}
