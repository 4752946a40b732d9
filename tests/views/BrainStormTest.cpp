// The brainstorm window driven from the main window: its button opens and closes it, and every line
// ended with Return becomes a grey task on the ring of the level shown.
#include "app/AppFixture.h"

#include "messages/MsgWin.h"
#include "views/BrainStormWin.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include <functional>

namespace {

// Shared helpers for the four tests; each test calls start() first, so every check begins from a
// reset pad whose unsaved-changes flag is clear.
class BrainStormTest : public AppTest {
protected:
    // The main window on a fresh project with no unsaved changes.
    Window1& start()
    {
        Window1& w = mainWindow();
        w.Pad1->Reset();
        w.CloseCaptionEditor(false);
        // Cleared after the reset and the editor close, so a later true projmod can only come from
        // what the test itself does.
        w.Pad1->projmod = false;
        return w;
    }

    static void click(kit::Canvas* button)
    {
        // The pointer moves onto the button before clicking, as a real pointer would;
        // processEvents then runs whatever the click queued, so callers can assert at once.
        QTest::mouseMove(button, QPoint(10, 10));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    }

    static void typeLine(BrainStormWin& b, const QString& line)
    {
        // The text goes in key by key and Return follows, since the tests below show that it is
        // the Return press, not the text, that turns a line into a task.
        QTest::keyClicks(b.EditField1, line);
        QTest::keyClick(b.EditField1, Qt::Key_Return);
    }

    // The captions of the ring of a level, in ring order.
    static QStringList ring(const LevelPtr& level)
    {
        QStringList captions;
        // Index 0 is the level's centre, so the loop starts at 1, and only nodes marked
        // BelongToCluster count as ring members.
        for (size_t i = 1; i < level->size(); ++i)
            if (level->at(i)->BelongToCluster) captions << level->at(i)->Text;
        return captions;
    }
};

} // namespace

TEST_F(BrainStormTest, LinesBecomeGreyTasksOnTheLevelShown)
{
    Window1& w = start();
    click(w.BrainStormButton);
    BrainStormWin* b = BrainStormWin::existing();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(w.BrainstormOn);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->Title(), "Brainstorm Quick Entry Mode");
    // The pad sits 200 pixels below the main window's top.
    EXPECT_EQ(b->Top(), w.Top() + 200);
    // With the pad 300 wide, Left + Width - 304 puts its right edge 4 pixels inside the main
    // window's right edge.
    EXPECT_EQ(b->Left(), w.Left() + w.Width() - 304);
    EXPECT_EQ(QSize(b->Width(), b->Height()), QSize(300, 270));
    EXPECT_EQ(QApplication::focusWidget(), b->EditField1);

    const QString fifty = QStringLiteral("Write the invitation letters for the garden party.");
    // Guards the truncation check below: a 50-character line is stored as its first 45 characters
    // only.
    ASSERT_EQ(fifty.size(), 50);
    typeLine(*b, QStringLiteral("Buy paint"));
    typeLine(*b, QStringLiteral("Sand the door"));
    typeLine(*b, fifty);
    EXPECT_EQ(ring(w.Pad1->mPics), QStringList({ "Buy paint", "Sand the door", fifty.left(45) }));
    for (size_t i = 1; i < w.Pad1->mPics->size(); ++i) {
        // Every ring node from index 1 on must be status code 4 with the name "grey".
        EXPECT_EQ(w.Pad1->mPics->at(i)->statuscode, 4);
        EXPECT_EQ(w.Pad1->mPics->at(i)->status, "grey");
    }
    // The last task added is highlighted.
    EXPECT_EQ(w.Pad1->Highlit, w.Pad1->mPics->back());
    EXPECT_TRUE(w.Pad1->projmod);
    // The pad keeps what was typed, in full.
    EXPECT_EQ(b->EditField1->toPlainText(), "Buy paint\nSand the door\n" + fifty + "\n");

    // What a person sees: the pad over the right-hand side of the map.
    QImage screen = w.grab().toImage();
    {
        QPainter p(&screen);
        // The pad is a separate window that the main window's grab does not hold, so its grab is
        // painted in at its offset from the main window, with a one-pixel frame around it.
        const QPoint at = b->geometry().topLeft() - w.geometry().topLeft();
        p.drawImage(at, b->grab().toImage());
        p.setPen(Qt::darkGray);
        p.drawRect(QRect(at, b->size()).adjusted(-1, -1, 0, 0));
    }
    qmtest::keep(screen, "beside");

    // A new level shown: the next line goes there, and the level left keeps its three tasks.
    const LevelPtr top = w.Pad1->mPics;
    // Button12 shows another level, and the assertion proves mPics changed before typing on.
    click(w.Button12);
    ASSERT_NE(w.Pad1->mPics, top);
    typeLine(*b, QStringLiteral("Pick a colour"));
    EXPECT_EQ(ring(w.Pad1->mPics), QStringList { "Pick a colour" });
    EXPECT_EQ(ring(top).size(), 3);
}

TEST_F(BrainStormTest, OnlyAReturnPressEndsALine)
{
    Window1& w = start();
    click(w.BrainStormButton);
    BrainStormWin& b = *BrainStormWin::existing();
    QPlainTextEdit* field = b.EditField1;
    auto key = [field](Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(field, k, mods); };
    auto keys = [field](const char* text) { QTest::keyClicks(field, QString::fromUtf8(text)); };

    struct Row {
        const char* name;
        std::function<void()> act;
        QStringList tasks;
        QString text; // what the field holds afterwards
    };
    // Each row starts from a cleared field and compares only the tasks added after its actions,
    // because the ring keeps the tasks of earlier rows.
    const std::vector<Row> rows = {
        { "empty line", [&] { key(Qt::Key_Return); }, { "" }, "\n" },
        { "inside a line",
            [&] {
                keys("Buy paint");
                for (int i = 0; i < 5; ++i)
                    key(Qt::Key_Left);
                // "Buy paint" is 9 characters, so five Left presses leave the cursor after "Buy ";
                // Return splits the text there and only "Buy " becomes a task.
                key(Qt::Key_Return);
            },
            { "Buy " }, "Buy \npaint" },
        { "typing, deleting and moving",
            [&] {
                keys("abc");
                key(Qt::Key_Backspace);
                key(Qt::Key_Left);
                key(Qt::Key_Home);
                key(Qt::Key_End);
            },
            {}, "ab" },
        { "keypad Enter",
            [&] {
                keys("abc");
                // Keypad Enter inserts a newline but adds no task.
                key(Qt::Key_Enter, Qt::KeypadModifier);
            },
            {}, "abc\n" },
        { "Return held down",
            [&] {
                keys("Hold");
                key(Qt::Key_Return);
                for (int i = 0; i < 2; ++i) {
                    // Marked as auto-repeat; each repeat still ends a line, so two empty tasks
                    // follow "Hold".
                    QKeyEvent repeat(
                        QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
                    QApplication::sendEvent(field, &repeat);
                }
            },
            { "Hold", "", "" }, "Hold\n\n\n" },
        { "a paste after a Return",
            [&] {
                keys("One");
                key(Qt::Key_Return);
                QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
                // The pasted text lands in the field but adds no task, since no Return follows it.
                field->paste();
            },
            { "One" }, "One\npasted" },
        { "Shift+Return, then the next line",
            [&] {
                keys("Soft");
                // Shift+Return also ends the line, so "Soft" becomes a task before "Next" does.
                key(Qt::Key_Return, Qt::ShiftModifier);
                keys("Next");
                key(Qt::Key_Return);
            },
            { "Soft", "Next" }, "Soft\nNext\n" },
        { "Return over a selection",
            [&] {
                keys("abcdef");
                key(Qt::Key_Left, Qt::ShiftModifier);
                key(Qt::Key_Left, Qt::ShiftModifier);
                // Two Shift+Left presses select "ef"; Return replaces the selection, leaving the
                // task "abcd".
                key(Qt::Key_Return);
            },
            { "abcd" }, "abcd\n" },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        field->clear();
        const QStringList before = ring(w.Pad1->mPics);
        r.act();
        // mid(before.size()) drops the tasks that were already there before this row.
        EXPECT_EQ(ring(w.Pad1->mPics).mid(before.size()), r.tasks);
        EXPECT_EQ(field->toPlainText(), r.text);
    }
}

TEST_F(BrainStormTest, TheButtonSwitchesTheWindowAndFocusModeEndsIt)
{
    Window1& w = start();
    click(w.BrainStormButton);
    ASSERT_NE(BrainStormWin::existing(), nullptr);
    QTest::keyClicks(BrainStormWin::existing()->EditField1, "draft");

    // Pressed again, from the tree view, it goes back to the map and closes the window; a third
    // press opens a fresh, empty one.
    click(w.Mode2);
    // Mode2 switches to the tree view (viewmode 1); the brainstorm button then returns it to the
    // map (0).
    ASSERT_EQ(w.viewmode, 1);
    click(w.BrainStormButton);
    EXPECT_EQ(w.viewmode, 0);
    EXPECT_EQ(BrainStormWin::existing(), nullptr);
    EXPECT_FALSE(w.BrainstormOn);
    click(w.BrainStormButton);
    ASSERT_NE(BrainStormWin::existing(), nullptr);
    EXPECT_TRUE(BrainStormWin::existing()->EditField1->toPlainText().isEmpty());
    EXPECT_TRUE(w.BrainstormOn);

    // The close box ends the mode as well.
    BrainStormWin::existing()->close();
    // Closing the window directly must also clear the flag on the main window.
    EXPECT_FALSE(w.BrainstormOn);

    // Entering focus mode closes the window, and in focus mode the button refuses.
    click(w.BrainStormButton);
    ASSERT_TRUE(w.BrainstormOn);
    // Canvas3 turns focus mode on, which by itself closes the pad.
    click(w.Canvas3);
    ASSERT_TRUE(w.Pad1->FocusOn);
    EXPECT_EQ(BrainStormWin::existing(), nullptr);
    EXPECT_FALSE(w.BrainstormOn);
    click(w.BrainStormButton);
    // The refusal is checked through the code the message window now holds.
    EXPECT_EQ(MsgWin::instance().CurrentCode, 43);
    EXPECT_EQ(BrainStormWin::existing(), nullptr);
    EXPECT_FALSE(w.BrainstormOn);
}

TEST_F(BrainStormTest, ACaptionBeingTypedInTheMapGoesToItsOwnNode)
{
    Window1& w = start();
    click(w.BrainStormButton);
    BrainStormWin& b = *BrainStormWin::existing();
    // Button11 adds a node with its caption editor open in the map, and that node becomes Highlit.
    click(w.Button11);
    const DragPicPtr fresh = w.Pad1->Highlit;
    ASSERT_TRUE(fresh && w.Pad1->EditingText);
    w.EField1->setText(QStringLiteral("Typed in the map"));

    // A line from the pad first commits the map's pending caption to its own node and closes the
    // editor; only then is the new task added and highlighted.
    typeLine(b, QStringLiteral("From the pad"));
    EXPECT_EQ(fresh->Text, "Typed in the map");
    EXPECT_FALSE(w.EField1->isVisible());
    EXPECT_FALSE(w.Pad1->EditingText);
    EXPECT_EQ(w.Pad1->Highlit->Text, "From the pad");
}
