// Every key of the main window's key table typed into the shown main window: the plain keys that
// move between levels and around the ring, the Ctrl (Command) keys with and without Alt and Shift,
// in and out of focus mode, and the paging keys while the tutorial runs.
#include "app/AppFixture.h"

#include "commands/PendingWindows.h"
#include "dialogs/Window2.h"
#include "help/HelpWin.h"
#include "model/CanvasFixture.h"
#include "nodeops/FernlockSpace.h"
#include "report/Report.h"
#include "support/rules/Trees.h"

#include <QLabel>
#include <QPrinter>

namespace {

// A top level of four ring nodes: Alpha (selected), Beta with a sub-level holding Gamma, Delta
// and the link Site.
struct Tree {
    // The four top-level nodes that rows click and check. Gamma is reached only through Beta's
    // sub-level.
    DragPicPtr alpha, beta, delta, site;
};

class KeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Each test starts from the default pending-window hooks, then replaces the ones the rows
        // check with hooks that record into calls.
        commands::resetPendingWindows();
        commands::PendingWindows& p = commands::pendingWindows();
        p.showEmailSettings = [this] { calls << "email"; };
        p.tutorialNext = [this] { calls << "next page"; };
        p.tutorialBack = [this] { calls << "previous page"; };
        p.tutorialClose = [this] { calls << "tutorial closed"; };
        // A second between clicks: no click is taken for a double click.
        kit::seams().ticks = [this] { return clock += 60; };
        // The file dialog answers with an empty string. The opened check relies on this to expect
        // the project to be kept.
        kit::seams().fileDialog = [this](const kit::FileDialogRequest& r) {
            if (r.kind == kit::FileDialogRequest::Open) calls << "open dialog";
            return QString();
        };
        // Answering false from the print dialog lets rows check that printing was requested
        // without anything being printed.
        kit::seams().printDialog = [this](QPrinter&) {
            calls << "print dialog";
            return false;
        };
    }
    void TearDown() override
    {
        // Rows may switch the tutorial on, so it is cleared before the hooks are reset and the
        // base fixture tears down.
        App::instance().Tutorial = false;
        commands::resetPendingWindows();
        AppTest::TearDown();
    }

    // Closes every visible top-level window except the main one, then lets the closes take effect.
    static void closeOtherWindows(Window1& w)
    {
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &w && other->isVisible() && other->isWindow()) other->close();
        qmtest::processEvents();
    }

    // Every row gets this fresh tree so that no row sees another's changes. The caption editor and
    // any open windows are shut before the pad is reset.
    Tree build(Window1& w)
    {
        DragCanvas* pad = w.Pad1;
        w.CloseCaptionEditor(false);
        closeOtherWindows(w);
        // As a new project does.
        w.BeforeAnotherProject();
        pad->Reset();
        Tree t;
        t.alpha = addDrawnNode(*pad, QStringLiteral("Alpha"), 100, 100, true, QStringLiteral("grey"));
        t.beta = addDrawnNode(*pad, QStringLiteral("Beta"), 100, 100, true, QStringLiteral("grey"));
        t.delta = addDrawnNode(*pad, QStringLiteral("Delta"), 100, 100, true, QStringLiteral("grey"));
        t.site = addDrawnNode(*pad, QStringLiteral("Site"), 100, 100, true, QStringLiteral("grey"),
            [](DragPic& n) { n.isLink = true; });
        qmtest::subLevel(t.beta, { qmtest::node(QStringLiteral("Gamma")) });
        // The cluster is redrawn before the click, which aims at Alpha's x and y.
        pad->RedrawCluster();
        pad->FullRedraw();
        click(w, t.alpha);
        // The selecting click may itself set TEfield or projmod. Clearing them here means the
        // checks on these fields see only what the key did.
        pad->TEfield = nullptr;
        pad->projmod = false;
        // Focus is put on the main window because the key events are sent to it.
        w.setFocus();
        calls.clear();
        return t;
    }

    // The person's click on a node of the level shown.
    static void click(Window1& w, const DragPicPtr& node)
    {
        // Clicks the pad at the node's own coordinates, then processes events so the selection is
        // in place before anything else runs.
        QTest::mouseClick(w.Pad1, Qt::LeftButton, {}, QPoint(node->x, node->y));
        qmtest::processEvents();
    }

    QStringList calls;
    // Starts at 1000. The ticks seam adds 60 on each read, so any two clicks are at least 60
    // apart.
    qint64 clock = 1000;
};

// The text a desktop gives with a key: Ctrl turns letters into control characters (Ctrl+H is a
// backspace, Ctrl+A a Home, Ctrl+K and Ctrl+L page up and down) and "?" into a delete.
QString desktopText(int key, Qt::KeyboardModifiers mods)
{
    const bool ctrl = mods & Qt::ControlModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt key codes for letters equal the capital letters' character codes. So Ctrl+A becomes 1
        // and Ctrl+H becomes 8, the backspace character.
        if (ctrl) return QString(QChar(key - Qt::Key_A + 1));
        const QChar letter(key);
        return (mods & Qt::ShiftModifier) ? QString(letter) : QString(letter.toLower());
    }
    // Digit key codes are also their own characters, so Ctrl does not change them here.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(key));
    switch (key) {
    case Qt::Key_Slash:
        return ctrl ? QString(QChar(0x1F)) : QStringLiteral("/");
    case Qt::Key_Question:
        return ctrl ? QString(QChar(0x7F)) : QStringLiteral("?");
    case Qt::Key_Backspace:
        return QString(QChar(0x08));
    case Qt::Key_Delete:
        return QString(QChar(0x7F));
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    default:
        return QString(); // arrows, Home and the paging keys
    }
}

// The copy of a task in the zone.
DragPicPtr copyOf(const FernlockSpace& zone, const DragPicPtr& task)
{
    for (std::size_t i = 0; i < zone.Fernlock.size(); ++i)
        if (zone.Fernlock[i] == task) return zone.mSpics[i];
    return nullptr;
}

} // namespace

TEST_F(KeysTest, EveryRowOfTheKeyTable)
{
    Window1& w = mainWindow();
    DragCanvas* pad = w.Pad1;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers all = ctrl | alt | shift;

    // The states a row starts from, on top of the fresh tree.
    using Setup = std::function<void(const Tree&)>;
    // Leaves the fresh tree as built: the top level shown with Alpha selected.
    const Setup map = [](const Tree&) {};
    const Setup onBeta = [&](const Tree& t) { click(w, t.beta); };
    const Setup onSite = [&](const Tree& t) { click(w, t.site); };
    // Selects Beta first so that NavDown opens Beta's sub-level, the one holding Gamma.
    const Setup sub = [&](const Tree& t) {
        click(w, t.beta);
        pad->NavDown();
    };
    // Alpha (done) and Delta in the zone, the zone shown with Delta's copy selected.
    const Setup focus = [&](const Tree& t) {
        w.KDOK();
        pad->CallAddToFocus();
        click(w, t.delta);
        pad->CallAddToFocus();
        w.GoToFocus();
        // The click must hit Delta's copy in the zone, not Delta itself, because the zone is what
        // is shown.
        click(w, copyOf(*pad->HS, t.delta));
        pad->TEfield = nullptr;
        pad->projmod = false;
        calls.clear();
    };
    const Setup tutorial = [&](const Tree&) { App::instance().Tutorial = true; };

    // Checks after the key.
    const std::size_t topCount = 5; // the centre and the four ring nodes
    // The top level is shown when the pad's current list is the very list saved as the top.
    auto onTop = [&] { return pad->mPics == pad->mSavedPics; };
    auto unchangedMap = [&](const Tree& t) {
        EXPECT_TRUE(onTop());
        EXPECT_EQ(pad->mPics->size(), topCount);
        EXPECT_EQ(pad->Highlit, t.alpha);
        EXPECT_FALSE(pad->FocusOn);
        EXPECT_FALSE(pad->projmod);
    };
    // The zone's Fernlock holds one entry beyond the listed tasks. For example, Alpha and Delta
    // give 3, which matches the three pics that unchangedZone expects.
    auto zoneHolds = [&](std::initializer_list<DragPicPtr> tasks) {
        EXPECT_EQ(pad->HS->Fernlock.size(), tasks.size() + 1);
        for (const DragPicPtr& task : tasks)
            EXPECT_TRUE(task->Fernlock && copyOf(*pad->HS, task)) << task->Text.toStdString();
    };
    auto unchangedZone = [&](const Tree& t) {
        EXPECT_TRUE(pad->FocusOn);
        EXPECT_EQ(pad->mPics, pad->HS->mpics);
        EXPECT_EQ(pad->mPics->size(), 3U);
        zoneHolds({ t.alpha, t.delta });
    };
    // A new project leaves one node, with its caption editor open on "MyProjectName" and all of it
    // selected.
    auto newProject = [&](const Tree&) {
        EXPECT_FALSE(pad->FocusOn);
        EXPECT_EQ(w.StaticText1->text(), "Focus");
        EXPECT_EQ(pad->mPics->size(), 1U);
        EXPECT_TRUE(pad->EditingText);
        EXPECT_EQ(w.EField1->text(), "MyProjectName");
        EXPECT_EQ(w.EField1->selectedText(), "MyProjectName");
    };
    auto opened = [&](const Tree& t) {
        EXPECT_EQ(calls, QStringList { "open dialog" });
        EXPECT_FALSE(pad->FocusOn);
        EXPECT_EQ(w.StaticText1->text(), "Focus");
        EXPECT_TRUE(w.ActionButton->isVisible());
        EXPECT_EQ(pad->mSavedPics->size(), topCount) << "a cancelled dialog keeps the project";
        (void)t;
    };
    // The call pointer is captured by value because the returned check runs after called has
    // returned. Calls must hold that one entry and nothing more.
    auto called = [&](const char* call) {
        return [&, call](const Tree&) { EXPECT_EQ(calls, QStringList { QString::fromLatin1(call) }); };
    };
    auto report = [&](const Tree&) {
        ASSERT_NE(Report::existing(), nullptr);
        EXPECT_EQ(Report::existing()->Title(), "Status Report");
        EXPECT_TRUE(calls.isEmpty()) << calls.join('|').toStdString();
    };
    auto helpPage = [&](const Tree&) {
        ASSERT_NE(HelpWin::existing(), nullptr);
        EXPECT_EQ(HelpWin::existing()->Title(), "HELP - Quillmere");
        EXPECT_TRUE(calls.isEmpty()) << calls.join('|').toStdString();
    };
    // Deleting removes the selected Alpha from the shown level, leaving one node fewer.
    auto deleted = [&](const Tree& t) {
        EXPECT_EQ(pad->mPics->size(), topCount - 1);
        EXPECT_FALSE(std::count(pad->mPics->begin(), pad->mPics->end(), t.alpha));
    };
    auto addedTask = [&](const Tree&) {
        EXPECT_EQ(pad->mPics->size(), topCount + 1);
        EXPECT_FALSE(pad->Highlit->BelongToCluster);
        EXPECT_FALSE(pad->Highlit->isLink);
        EXPECT_TRUE(pad->EditingText);
        EXPECT_TRUE(w.EField1->isVisible());
    };
    auto showsSub = [&](const Tree& t) { EXPECT_EQ(pad->mPics, t.beta->mPics); };
    auto top = [&](const Tree& t) {
        EXPECT_TRUE(onTop());
        (void)t;
    };
    // A key that must do nothing leaves the fresh tree as built and reaches no hook.
    auto nothing = [&](const Tree& t) {
        unchangedMap(t);
        EXPECT_TRUE(calls.isEmpty()) << calls.join('|').toStdString();
    };
    // The ring neighbours of Alpha, clockwise and counter-clockwise.
    auto turnedTo = [&](const char* caption) {
        return [&, caption](const Tree&) {
            ASSERT_TRUE(pad->Highlit);
            EXPECT_EQ(pad->Highlit->Text, QString::fromLatin1(caption));
        };
    };
    // Both checks are copied into the combined check, so they live as long as the row that holds
    // it.
    auto both = [](std::function<void(const Tree&)> a, std::function<void(const Tree&)> b) {
        return [a, b](const Tree& t) {
            a(t);
            b(t);
        };
    };

    struct Row {
        const char* name;
        Setup setup;
        int key;
        Qt::KeyboardModifiers mods;
        std::function<void(const Tree&)> expect;
    };
    const std::vector<Row> rows = {
        // Plain keys, the same under any modifiers.
        { "up", sub, Qt::Key_Up, {}, top },
        { "ctrl+alt+shift+up", sub, Qt::Key_Up, all, top },
        { "down", onBeta, Qt::Key_Down, {}, showsSub },
        { "shift+down", onBeta, Qt::Key_Down, shift, showsSub },
        { "right", map, Qt::Key_Right, {}, turnedTo("Beta") },
        { "ctrl+right", map, Qt::Key_Right, ctrl, turnedTo("Beta") },
        { "left", map, Qt::Key_Left, {}, turnedTo("Site") },
        { "alt+left", map, Qt::Key_Left, alt, turnedTo("Site") },
        { "home", sub, Qt::Key_Home, {}, top },
        { "ctrl+home", sub, Qt::Key_Home, ctrl, top },
        { "delete", map, Qt::Key_Delete, {}, deleted },
        { "backspace", map, Qt::Key_Backspace, {}, deleted },
        { "ctrl+shift+backspace", map, Qt::Key_Backspace, ctrl | shift, deleted },
        { "delete in focus", focus, Qt::Key_Delete, {}, unchangedZone },
        { "backspace in focus", focus, Qt::Key_Backspace, {}, unchangedZone },
        // Ctrl rows.
        { "ctrl+o", map, Qt::Key_O, ctrl, opened },
        { "ctrl+shift+o", map, Qt::Key_O, ctrl | shift, opened },
        { "ctrl+o in focus", focus, Qt::Key_O, ctrl, opened },
        { "ctrl+n", map, Qt::Key_N, ctrl, newProject },
        { "ctrl+n in focus", focus, Qt::Key_N, ctrl, newProject },
        { "ctrl+m", map, Qt::Key_M, ctrl, called("email") },
        { "ctrl+k", map, Qt::Key_K, ctrl, addedTask },
        { "ctrl+alt+k", map, Qt::Key_K, ctrl | alt,
            [&](const Tree& t) {
                EXPECT_EQ(pad->mPics, t.alpha->mPics) << "Alpha's new sub-level is shown";
                EXPECT_TRUE(t.alpha->hasSubLevel());
            } },
        { "ctrl+k in focus", focus, Qt::Key_K, ctrl,
            both(unchangedZone, [&](const Tree&) { EXPECT_EQ(pad->TEfield, w.EField1); }) },
        { "ctrl+alt+k in focus", focus, Qt::Key_K, ctrl | alt, unchangedZone },
        { "ctrl+1", map, Qt::Key_1, ctrl,
            [&](const Tree& t) {
                // Ctrl+1 marks Alpha fully done and marks the project modified.
                EXPECT_TRUE(t.alpha->Done);
                EXPECT_EQ(t.alpha->PDone, 100);
                EXPECT_TRUE(pad->projmod);
            } },
        { "ctrl+e", map, Qt::Key_E, ctrl,
            [&](const Tree&) {
                Window2* dialog = Window2::existing();
                ASSERT_TRUE(dialog && dialog->isVisible());
                EXPECT_EQ(dialog->Title(), "Change Properties");
            } },
        { "ctrl+e on a link", onSite, Qt::Key_E, ctrl,
            [&](const Tree&) {
                Window2* dialog = Window2::existing();
                ASSERT_TRUE(dialog && dialog->isVisible()) << "the keyboard edits a link in the task dialog";
                EXPECT_EQ(dialog->Title(), "Change Properties");
            } },
        { "ctrl+l", map, Qt::Key_L, ctrl,
            [&](const Tree&) {
                EXPECT_EQ(pad->mPics->size(), topCount + 1);
                EXPECT_TRUE(pad->Highlit->isLink);
                EXPECT_FALSE(pad->Highlit->BelongToCluster);
            } },
        { "ctrl+l in focus", focus, Qt::Key_L, ctrl,
            both(unchangedZone, [&](const Tree&) { EXPECT_EQ(pad->TEfield, w.EField1); }) },
        { "ctrl+d", map, Qt::Key_D, ctrl,
            [&](const Tree& t) {
                // Ctrl+D adds a new node with Alpha's caption and selects it.
                EXPECT_EQ(pad->mPics->size(), topCount + 1);
                EXPECT_NE(pad->Highlit, t.alpha);
                EXPECT_EQ(pad->Highlit->Text, "Alpha");
                EXPECT_TRUE(pad->projmod);
            } },
        { "ctrl+d in focus", focus, Qt::Key_D, ctrl,
            [&](const Tree& t) {
                // In focus mode Ctrl+D acts on the zone: the done Alpha leaves, Delta stays, and
                // the project is not marked modified.
                EXPECT_TRUE(pad->FocusOn);
                zoneHolds({ t.delta });
                EXPECT_FALSE(t.alpha->Fernlock) << "the done task left the zone";
                EXPECT_FALSE(pad->projmod);
            } },
        { "ctrl+7", map, Qt::Key_7, ctrl,
            [&](const Tree& t) {
                // Ctrl+7 puts Alpha in the zone without entering focus mode.
                zoneHolds({ t.alpha });
                EXPECT_FALSE(pad->FocusOn);
            } },
        { "ctrl+r", map, Qt::Key_R, ctrl, report },
        { "ctrl+p", map, Qt::Key_P, ctrl, both(called("print dialog"), unchangedMap) },
        { "ctrl+p in the tree view", [&](const Tree&) { w.ModeSwitch(1); }, Qt::Key_P, ctrl,
            both(called("print dialog"), [&](const Tree&) { EXPECT_EQ(w.viewmode, 0); }) },
        { "ctrl+alt+x in focus", focus, Qt::Key_X, ctrl | alt,
            [&](const Tree& t) {
                // In focus mode Ctrl+Alt+X takes only the selected Delta out of the zone.
                zoneHolds({ t.alpha });
                EXPECT_FALSE(t.delta->Fernlock);
            } },
        { "ctrl+shift+alt+x in focus", focus, Qt::Key_X, all, unchangedZone },
        { "ctrl+alt+x", map, Qt::Key_X, ctrl | alt, nothing },
        { "ctrl+alt+a in focus", focus, Qt::Key_A, ctrl | alt,
            [&](const Tree& t) {
                // In focus mode Ctrl+Alt+A empties the zone of both tasks.
                zoneHolds({});
                EXPECT_FALSE(t.alpha->Fernlock);
                EXPECT_FALSE(t.delta->Fernlock);
            } },
        { "ctrl+alt+a", map, Qt::Key_A, ctrl | alt, nothing },
        { "ctrl+/", map, Qt::Key_Slash, ctrl, helpPage },
        { "f1", map, Qt::Key_F1, {}, both(helpPage, unchangedMap) },
        { "ctrl+? is no delete", map, Qt::Key_Question, ctrl | shift, both(helpPage, unchangedMap) },
        { "ctrl+8", map, Qt::Key_8, ctrl,
            [&](const Tree&) {
                // Ctrl+8 shows the zone instead of a project level, and the label changes to
                // "Focus On".
                EXPECT_TRUE(pad->FocusOn);
                EXPECT_EQ(pad->mPics, pad->HS->mpics);
                EXPECT_EQ(w.StaticText1->text(), "Focus On");
                EXPECT_FALSE(w.ActionButton->isVisible()) << "the actions act on project levels only";
            } },
        { "ctrl+8 in focus", focus, Qt::Key_8, ctrl,
            [&](const Tree&) {
                // Ctrl+8 in focus mode returns to the top level.
                EXPECT_FALSE(pad->FocusOn);
                EXPECT_TRUE(onTop());
                EXPECT_EQ(pad->Highlit, pad->mPics->front()) << "the centre of the level left is selected";
                EXPECT_EQ(w.StaticText1->text(), "Focus");
                EXPECT_TRUE(w.ActionButton->isVisible());
            } },
        // Keys whose control characters look like other keys, and keys without Ctrl.
        { "ctrl+h is no backspace", map, Qt::Key_H, ctrl, nothing },
        { "ctrl+a is no home", sub, Qt::Key_A, ctrl, showsSub },
        { "m without ctrl", map, Qt::Key_M, {}, nothing },
        { "page down without the tutorial", map, Qt::Key_PageDown, {}, nothing },
        { "escape without the tutorial", map, Qt::Key_Escape, {}, nothing },
        // The tutorial's keys; the arrows also turn the ring.
        { "tutorial: right", tutorial, Qt::Key_Right, {}, both(called("next page"), turnedTo("Beta")) },
        { "tutorial: page down", tutorial, Qt::Key_PageDown, {}, called("next page") },
        { "tutorial: left", tutorial, Qt::Key_Left, {}, both(called("previous page"), turnedTo("Site")) },
        { "tutorial: page up", tutorial, Qt::Key_PageUp, shift, called("previous page") },
        { "tutorial: escape", tutorial, Qt::Key_Escape, {}, called("tutorial closed") },
        { "tutorial: ctrl+k turns back no page", tutorial, Qt::Key_K, ctrl,
            both(addedTask,
                [&](const Tree&) { EXPECT_TRUE(calls.isEmpty()) << calls.join('|').toStdString(); }) },
        { "tutorial: ctrl+l pages nothing", tutorial, Qt::Key_L, ctrl,
            [&](const Tree&) {
                EXPECT_TRUE(calls.isEmpty()) << calls.join('|').toStdString();
                EXPECT_TRUE(pad->Highlit->isLink);
            } },
    };

    // For each row: rebuild the tree, apply the row's starting state, send one key, let the window
    // handle it, check the result, and switch the tutorial off.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Tree t = build(w);
        r.setup(t);
        // The key is sent with the text a desktop would give. Rows such as Ctrl+H and Ctrl+A check
        // that their control characters are not taken for Backspace or Home.
        QTest::sendKeyEvent(QTest::Click, &w, Qt::Key(r.key), desktopText(r.key, r.mods), r.mods);
        qmtest::processEvents();
        r.expect(t);
        App::instance().Tutorial = false;
    }
    // Closes any dialog, report or help window left open by the last rows.
    closeOtherWindows(w);
}
