// The main window's commands driven as a person drives them: clicks on the toolbar's picture
// buttons and keys typed into the shown main window.
#include "app/AppFixture.h"

#include "commands/PendingWindows.h"
#include "kit/Controls.h"
#include "messages/MsgWin.h"
#include "nodeops/FernlockSpace.h"
#include "report/Report.h"
#include "support/CanvasSupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {

class CommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        commands::resetPendingWindows();
        commands::PendingWindows& p = commands::pendingWindows();
        p.showEmailSettings = [this] { calls << "email"; };
        kit::seams().printDialog = [this](QPrinter&) {
            calls << "print";
            return false;
        };
        p.tutorialNext = [this] { calls << "next"; };
    }
    void TearDown() override
    {
        commands::resetPendingWindows();
        AppTest::TearDown();
    }

    // Answers every menu that pops up: its items are noted, and the item of that text (if any) is
    // chosen; an empty text dismisses the menu.
    void choose(const QString& item) { qmtest::chooseFromMenus(item, &menus); }

    static void click(kit::Canvas* button)
    {
        QTest::mouseMove(button, QPoint(10, 10));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    }

    QStringList calls;
    QStringList menus;
};

} // namespace

TEST_F(CommandsTest, EveryToolbarButtonRunsItsCommandOnTheRelease)
{
    Window1& w = mainWindow();
    struct Row {
        kit::Canvas* button;
        const char* highlighted;
        QString call; // what the command reached, or the menu it popped up
    };
    const std::vector<Row> rows = {
        { w.Button2, "OpenDocB", "Open,Import,Open Remote,Proj Nav" },
        { w.Button3, "DiskB", "Save,Save As,Export,Make Template,Save Remote" },
        { w.Button4, "PrinterB", "print" },
        { w.Button5, "EnvelopeB", "email" },
        { w.Button6, "HomeB", QString() },
        { w.Button7, "DownB", QString() },
        { w.Button8, "UpB", QString() },
        { w.Button12, "PlusDownB", QString() },
        { w.Button14, "OKB", QString() },
        { w.Button15, "EditB", QString() },
        { w.Canvas4, "focusaddB", QString() },
        { w.Button16, "cloneB", "Single Copy,Recurrent" },
        { w.Button19, "linkB", QString() },
        { w.Button17, "HelpB", QString() },
        { w.GmapButton, "gmapB", QString() },
        { w.SyncButton, "SyncB", "Import from Freemind,Export to Freemind,Export to Outlook,Import from Outlook" },
        { w.ActionButton, "megB", "Move loose items to Clipboard,Clear Clipboard,Adjust Multiple Dates" },
        { w.Button13, "DelB", QString() },
        { w.Button11, "PlusB", QString() },
        { w.Button1, "NewDocB", QString() },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button->objectName().toStdString());
        calls.clear();
        menus.clear();
        QTest::mouseMove(r.button, QPoint(10, 10));
        EXPECT_EQ(kit::pictureOf(r.button), r.highlighted);
        QTest::mousePress(r.button, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_NE(kit::pictureOf(r.button), r.highlighted);
        choose(QString());
        if (r.button == w.Button1) {
            // A new project asks first about the modified one; the person answers "No".
            qmtest::whenModal([](QWidget* box) { static_cast<MsgWin*>(box)->PushButton1_Action(); });
        }
        QTest::mouseRelease(r.button, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
        bool boxShown = false;
        for (QWidget* other : QApplication::topLevelWidgets())
            boxShown = boxShown || (other != &w && other->isVisible() && other->isWindow());
        // A box that the command raised takes the pointer away; otherwise the button stays lit.
        if (!boxShown) {
            EXPECT_EQ(kit::pictureOf(r.button), r.highlighted);
        }
        if (!r.call.isEmpty()) {
            EXPECT_TRUE(calls.contains(r.call) || menus.contains(r.call)) << calls.join('|').toStdString();
        }
        // The person closes whatever the command opened (a dialog or a message) before going on.
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &w && other->isVisible() && other->isWindow()) other->close();
        qmtest::processEvents();
        QTest::mouseMove(w.Pad1, QPoint(300, 300));
        qmtest::processEvents();
    }
    // New Project left the caption editor open over the project node.
    EXPECT_TRUE(w.Pad1->EditingText);
    EXPECT_EQ(w.EField1->text(), "MyProjectName");
}

TEST_F(CommandsTest, AddTaskThenReturnNamesOnlyTheNewNode)
{
    Window1& w = mainWindow();
    w.Pad1->Reset();
    click(w.Button11);
    ASSERT_TRUE(w.Pad1->EditingText);
    const DragPicPtr fresh = w.Pad1->Highlit;
    ASSERT_TRUE(fresh);
    QTest::keyClicks(w.EField1, "X");
    // A change of level first writes the caption into its own node.
    click(w.Button8);
    EXPECT_FALSE(w.Pad1->EditingText);
    EXPECT_TRUE(fresh->Text.endsWith("X"));
    EXPECT_FALSE(w.EField1->isVisible());
}

TEST_F(CommandsTest, CaptionEditorKeys)
{
    Window1& w = mainWindow();
    w.Pad1->Reset();
    click(w.Button11);
    const DragPicPtr fresh = w.Pad1->Highlit;
    ASSERT_TRUE(fresh && w.Pad1->EditingText);
    const QString before = fresh->Text;
    w.EField1->setText("Typed");
    QTest::keyClick(w.EField1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w.Pad1->EditingText) << "the keypad's Enter does not commit";
    QTest::keyClick(w.EField1, Qt::Key_Escape);
    EXPECT_FALSE(w.Pad1->EditingText);
    EXPECT_EQ(fresh->Text, before);
    EXPECT_EQ(w.EField1->text(), "");
}

TEST_F(CommandsTest, FocusModeToolbarGrabs)
{
    Window1& w = mainWindow();
    QTest::mouseMove(w.Pad1, QPoint(300, 300));
    qmtest::processEvents();
    qmtest::grab(&w, "normal");
    EXPECT_TRUE(kit::pictureOf(w.Button11).startsWith("Plus"));
    click(w.Canvas3);
    ASSERT_TRUE(w.Pad1->FocusOn);
    QTest::mouseMove(w.Pad1, QPoint(300, 300));
    qmtest::processEvents();
    EXPECT_EQ(kit::pictureOf(w.Button11), "focusrem");
    EXPECT_EQ(kit::pictureOf(w.Button12), "recycle");
    EXPECT_EQ(w.StaticText1->text(), "Focus On");
    for (QWidget* hidden : { (QWidget*)w.Button13, (QWidget*)w.Button16, (QWidget*)w.Button19,
             (QWidget*)w.Canvas4, (QWidget*)w.ActionButton })
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    qmtest::grab(&w, "focus");
    // In focus mode Add Goal/Task asks for a selection and the brainstorm refuses.
    click(w.Button11);
    EXPECT_EQ(MsgWin::instance().CurrentCode, 40);
    click(w.BrainStormButton);
    EXPECT_EQ(MsgWin::instance().CurrentCode, 43);
    click(w.Canvas3);
    EXPECT_FALSE(w.Pad1->FocusOn);
    EXPECT_EQ(w.StaticText1->text(), "Focus");
    EXPECT_TRUE(w.ActionButton->isVisible());
}

TEST_F(CommandsTest, TheFaceButtonOpensTheReportOnThePress)
{
    Window1& w = mainWindow();
    QTest::mouseMove(w.Button18, QPoint(10, 10));
    EXPECT_TRUE(shows(w.Button18, "HappyFaceB"));
    QTest::mouseClick(w.Button18, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(Report::existing(), nullptr);
    EXPECT_EQ(Report::existing()->Title(), "Status Report");
    EXPECT_TRUE(shows(w.Button18, "HappyFace"));
}
