// The menu bar, its shortcuts typed as keys, and the File commands.
#include "AppFixture.h"

#include "messages/MsgWin.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Builds one line per action: "-" for a separator, otherwise object name, text and shortcut joined
// by spaces, so an item with no shortcut keeps a trailing space, as in "HelpAbout Quillmere Help
// ".
QString describe(const QMenu* menu)
{
    QStringList lines;
    for (QAction* a : menu->actions())
        lines << (a->isSeparator() ? QStringLiteral("-")
                                   : a->objectName() + QLatin1Char(' ') + a->text() + QLatin1Char(' ')
                    + a->shortcut().toString());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST_F(AppTest, TheFileAndHelpMenus)
{
    Window1& w = mainWindow();
    MenuBar1& bar = MenuBar1::instance();
    ASSERT_EQ(w.menuBar(), &bar);
    // Exactly two menus, File and Help, and no others.
    EXPECT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.FileMenu->title(), "&File");
    EXPECT_EQ(bar.HelpMenu->title(), "Help");
    EXPECT_EQ(describe(bar.FileMenu),
        "FileOpen Open Ctrl+O\n"
        "FileNew New Ctrl+N\n"
        "-\n"
        "FileSave Save Ctrl+S\n"
        "FileSaveAS Save As Ctrl+Shift+S\n"
        "-\n"
        "FileImport Import Ctrl+Shift+I\n"
        "FileExport Export Ctrl+Shift+X\n"
        "-\n"
        "FileQuit E&xit Ctrl+Q");
    // Neither Help item has a shortcut, so both lines end in the space before the empty shortcut
    // text.
    EXPECT_EQ(describe(bar.HelpMenu), "HelpAbout Quillmere Help \nAbout About ");
    // The fixture's fresh() calls EnableMenuItems, so every item of both menus starts enabled.
    for (QMenu* menu : { bar.FileMenu, bar.HelpMenu })
        for (QAction* a : menu->actions())
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(AppTest, ShortcutsRunTheHandlerOfTheirItemInEveryWindow)
{
    Window1& w = mainWindow();
    QStringList ran;
    App& app = App::instance();
    // Each handler is swapped for one that only records its item's name and returns false, so a
    // key shows which handler ran without that handler doing its work; the name is copied into the
    // lambda because a structured binding cannot be captured directly before C++20.
    for (auto& [name, handler] : app.MenuHandlers) {
        handler = [&ran, name = name] {
            ran << name;
            return false;
        };
    }
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* item;
    };
    // The six File shortcuts; Exit's Ctrl+Q has its own test below.
    const Key keys[] = {
        { Qt::Key_O, Qt::ControlModifier, "FileOpen" },
        { Qt::Key_N, Qt::ControlModifier, "FileNew" },
        { Qt::Key_S, Qt::ControlModifier, "FileSave" },
        { Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "FileSaveAS" },
        { Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "FileImport" },
        { Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, "FileExport" },
    };
    // Another window of the program in front answers the same shortcuts.
    kit::Window other(kit::Window::Document);
    other.setFormSize(300, 200);
    other.open();
    // The same keys are sent with each window in front in turn, and the assert stops the test if
    // the platform did not activate it, since the keys would then prove nothing.
    for (QWidget* front : { static_cast<QWidget*>(&w), static_cast<QWidget*>(&other) }) {
        SCOPED_TRACE(front->objectName().toStdString());
        front->activateWindow();
        qmtest::processEvents();
        ASSERT_TRUE(front->isActiveWindow());
        for (const Key& k : keys) {
            // Cleared before each key, so the expectation sees that one key ran one handler, once.
            ran.clear();
            QTest::keyClick(front, k.key, k.modifiers);
            EXPECT_EQ(ran, QStringList { QString::fromLatin1(k.item) });
        }
    }
    other.Close();

    // Choosing an item runs the same handler.
    ran.clear();
    // Triggering the action goes through the same handler table as the shortcut.
    MenuBar1::instance().item(QStringLiteral("HelpAbout"))->trigger();
    EXPECT_EQ(ran, QStringList { "HelpAbout" });
}

TEST_F(AppTest, QuitClosesTheMainWindow)
{
    Window1& w = mainWindow();
    // The pointer turns null if the window is deleted, so the test passes whether Quit deletes the
    // window or only closes it.
    QPointer<Window1> alive(&w);
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    qmtest::processEvents();
    EXPECT_TRUE(!alive || alive->isClosed());
    EXPECT_EQ(Window1::existing(), nullptr);
}

TEST_F(AppTest, NewOpensTheCaptionEditorOverTheProjectNode)
{
    Window1& w = mainWindow();
    // Seeded so the test can see that New empties the list and clears the flag.
    w.EmailNameList << QStringLiteral("ann@example.org");
    w.SaveList = true;
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    qmtest::processEvents();

    DragCanvas& pad = *w.Pad1;
    // The first picture of the canvas is the project node, which New highlights and opens for
    // editing.
    const DragPicPtr project = pad.mPics->front();
    EXPECT_EQ(pad.Highlit, project);
    EXPECT_EQ(pad.TEfield, w.EField1);
    EXPECT_TRUE(pad.EditingText);
    EXPECT_TRUE(w.EmailNameList.isEmpty());
    EXPECT_FALSE(w.SaveList);
    QLineEdit* editor = w.EField1;
    EXPECT_TRUE(editor->isVisible());
    // The editor's place is given in the window's coordinates, 40 pixels left of the node and
    // 39 below it.
    EXPECT_EQ(
        QRect(w.FormPosition(editor), editor->size()), QRect(project->x - 40, project->y + 39, 100, 22));
    EXPECT_EQ(editor->text(), "MyProjectName");
    EXPECT_EQ(editor->selectedText(), "MyProjectName");
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_FALSE(App::instance().NewW);
    qmtest::grab(&w);

    // The editor takes at most 45 characters.
    editor->clear();
    // Fifty keys typed, forty-five kept.
    QTest::keyClicks(editor, QString(50, QLatin1Char('a')));
    EXPECT_EQ(editor->text().size(), 45);
}

TEST_F(AppTest, NewWithNoWindowOpenMakesOneWithTheEditorHidden)
{
    // TearDown closes every window, so this test starts with no main window.
    ASSERT_EQ(Window1::existing(), nullptr);
    App::instance()._FileNew_Action();
    Window1* w = Window1::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Pad1->EditingText);
    // The canvas is in editing mode, yet the editor is hidden within its window.
    EXPECT_FALSE(w->EField1->isVisibleTo(w));
    EXPECT_EQ(w->EField1->width(), 100);
    EXPECT_EQ(w->EField1->text(), "MyProjectName");
    EXPECT_FALSE(App::instance().NewW);
}

TEST_F(AppTest, AModifiedProjectIsNotReplacedWithoutAsking)
{
    // Yes saves: a save that writes nothing keeps the question up, and the next answer decides.
    struct Case {
        const char* what;
        std::vector<const char*> buttons;
        bool saved; // the save asks for a file and gets one
        bool goesOn;
    };
    // E.g. "yes, no file chosen, cancel": Yes finds no file and the box stays, Cancel then closes
    // it; both clicks find the box up, so stillUp is 2.
    const Case cases[] = {
        { "cancel", { "PushButton3" }, false, false },
        { "no", { "PushButton1" }, false, true },
        { "yes, no file chosen, cancel", { "PushButton2", "PushButton3" }, false, false },
        { "yes, saved", { "PushButton2" }, true, true },
    };
    const QTemporaryDir folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The save dialog returns a path in the temporary folder only in the case that saves.
        kit::seams().fileDialog = [&](const kit::FileDialogRequest&) {
            return k.saved ? folder.filePath(QStringLiteral("plan.qmx")) : QString();
        };
        Window1& w = mainWindow();
        // Marked modified so New asks first; EditingText starts false so it shows whether New went
        // on.
        w.Pad1->projmod = true;
        w.Pad1->EditingText = false;
        int stillUp = 0;
        qmtest::whenModal([&](QWidget* box) {
            // As a window manager does, the box is given the activation before it is answered;
            // the main window gets it back only once the box is gone.
            box->activateWindow();
            qmtest::processEvents();
            EXPECT_TRUE(box->isActiveWindow());
            for (const char* b : k.buttons) {
                if (MsgWin::existing()) ++stillUp;
                QTest::mouseClick(qmtest::child(box, QString::fromLatin1(b)), Qt::LeftButton);
            }
        });
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        qmtest::processEvents();
        // Equal to the number of clicks only if the box was still up before every one of them.
        EXPECT_EQ(stillUp, static_cast<int>(k.buttons.size()));
        EXPECT_EQ(w.Pad1->EditingText, k.goesOn) << "New went on";
        EXPECT_TRUE(w.isActiveWindow());
        if (k.goesOn) {
            EXPECT_TRUE(w.EField1->hasFocus()) << "the editor keeps the keyboard once the box is gone";
            // Typed into the window, as the keyboard does: the keys reach whatever has the focus.
            for (const char c : { 'A', 'l', 'p', 'h', 'a' })
                QTest::keyClick(w.windowHandle(), c);
            QTest::keyClick(w.windowHandle(), Qt::Key_Return);
            EXPECT_EQ(w.Pad1->mPics->front()->Text, QStringLiteral("Alpha"));
        }
        // Empty once every scripted modal answer has been used.
        EXPECT_TRUE(kit::seams().modalScript.empty());
        // Each case starts from a fresh main window.
        qmtest::closeAllWindows();
    }
}

TEST_F(AppTest, OpenAndImportPrepareTheWindowForAnotherProject)
{
    Window1& w = mainWindow();
    // The person cancels every file dialog.
    QList<kit::FileDialogRequest> asked;
    kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
        asked << r;
        return QString();
    };
    w.EmailNameList << QStringLiteral("ann@example.org");
    w.SaveList = true;
    // The person cancels the dialog, yet the list and flag are already cleared: Open prepares the
    // window before the file is known.
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(w.EmailNameList.isEmpty());
    EXPECT_FALSE(w.SaveList);

    asked.clear();
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, kit::FileDialogRequest::Open);
    // Import asks once, for an open dialog limited to the CSV type.
    EXPECT_EQ(asked[0].fileTypes, QStringList { "CSV import-file" });
}

TEST_F(AppTest, SaveAnnouncesOnlyASaveThatWrote)
{
    Window1& w = mainWindow();
    // The project has no file yet and the person cancels the save dialog: nothing was written,
    // so there is no notice.
    kit::seams().fileDialog = [](const kit::FileDialogRequest&) { return QString(); };
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    qmtest::processEvents();
    // With nothing written SaveErr is set, and no message window appears.
    EXPECT_TRUE(w.Pad1->SaveErr);
    EXPECT_EQ(MsgWin::existing(), nullptr);
}
