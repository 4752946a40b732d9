// The help centre as the Help menu and the toolbar's Help button bring it up, and its seven links.
#include "HelpFixture.h"

#include "help/AboutAboutWin.h"
#include "help/AboutWin.h"
#include "help/HelpWin.h"
#include "help/LinkLabel.h"
#include "kit/rules/Files.h"

#include <QPointer>
#include <QTemporaryDir>

namespace {

// Triggers the HelpAbout menu item and pumps events, then returns whatever help centre exists.
AboutWin& chooseHelp()
{
    MenuBar1::instance().item(QStringLiteral("HelpAbout"))->trigger();
    qmtest::processEvents();
    AboutWin* centre = AboutWin::existing();
    EXPECT_NE(centre, nullptr);
    return *centre;
}

// One expected label of the help centre: its object name, its text, its geometry and its pixel
// font size at rest.
struct Link {
    const char* name;
    const char* text;
    QRect rect;
    int size;
};

} // namespace

TEST_F(HelpTest, TheHelpCentreAndItsLinks)
{
    mainWindow();
    AboutWin& centre = chooseHelp();
    EXPECT_TRUE(centre.isVisible());
    EXPECT_EQ(centre.Title(), "Quillmere Fernlock");
    EXPECT_EQ(QSize(centre.Width(), centre.Height()), QSize(592, 236));
    // The Qt::Tool flag makes the centre a tool window that stays above the main window.
    EXPECT_TRUE(centre.windowFlags() & Qt::Tool) << "floats over the main window";
    // The picture canvas fills the left 270 of the 592 pixels. Every link starts at x 310 or more,
    // to its right.
    EXPECT_EQ(centre.Canvas1->geometry(), QRect(0, 0, 270, 236));
    clearTheWayTo(&centre);

    // HELP is the only 16-pixel link; every other link is 12.
    const Link links[] = {
        { "StaticText1", "HELP", { 310, 135, 55, 20 }, 16 },
        { "StaticText2", "QuickStart", { 310, 40, 74, 23 }, 12 },
        { "StaticText3", "About", { 310, 185, 55, 14 }, 12 },
        { "StaticText4", "Examples", { 461, 135, 72, 23 }, 12 },
        { "StaticText5", "Support", { 461, 87, 72, 19 }, 12 },
        { "StaticText6", "Hotkeys", { 461, 42, 72, 19 }, 12 },
        { "StaticText7", "Online Tutorials", { 310, 87, 110, 19 }, 12 },
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.name);
        auto* link = static_cast<help::LinkLabel*>(qmtest::child(&centre, QString::fromLatin1(l.name)));
        // ASSERT_NE returns from the whole test, so a missing label also skips the links after it.
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->text(), l.text);
        EXPECT_EQ(link->geometry(), l.rect);
        EXPECT_EQ(link->font().pixelSize(), l.size);
        EXPECT_TRUE(link->font().bold() && link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);

        // Hover: the finger and two points more; off again, the arrow and its own size.
        QTest::mouseMove(link, QPoint(3, 3));
        EXPECT_EQ(centre.cursor().shape(), Qt::PointingHandCursor);
        // Hovering grows the font by two pixels, for example 12 to 14 and 16 to 18, while the
        // geometry stays the same.
        EXPECT_EQ(link->font().pixelSize(), l.size + 2);
        EXPECT_EQ(link->geometry(), l.rect) << "the field keeps its size";
        // Size 16 matches only the HELP link, so only one hover picture is kept.
        if (l.size == 16) qmtest::grab(&centre, QStringLiteral("hover"));
        // The point (280, 5) lies right of the canvas's 270 pixels and above the highest link at y
        // 40. Nothing is there, so every link loses its hover.
        QTest::mouseMove(centre.form(), QPoint(280, 5));
        EXPECT_EQ(centre.cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(link->font().pixelSize(), l.size);
    }
    qmtest::grab(&centre);

    // Chosen again while open: the same window, titled again.
    centre.SetTitle(QStringLiteral("other"));
    EXPECT_EQ(&chooseHelp(), &centre);
    EXPECT_EQ(centre.Title(), "Quillmere Fernlock");
}

TEST_F(HelpTest, TheToolbarHelpButtonOpensTheHelpCentre)
{
    Window1& w = mainWindow();
    QTest::mouseClick(w.Button17, Qt::LeftButton, {}, QPoint(10, 10));
    qmtest::processEvents();
    ASSERT_NE(AboutWin::existing(), nullptr);
    EXPECT_TRUE(AboutWin::existing()->isVisible());
    EXPECT_EQ(AboutWin::existing()->Title(), "Quillmere Fernlock");
}

TEST_F(HelpTest, EachLinkClosesTheHelpCentreThenOpensItsTarget)
{
    mainWindow();
    // The splash's own timer would start the tutorial on a slow run; only the links may here.
    if (SplashWin* splash = SplashWin::existing()) splash->Close();
    struct Case {
        const char* link;
        QStringList calls;
        QStringList urls;
        const char* aboutEmail; // the about box's e-mail label afterwards; null: no about box
    };
    const Case cases[] = {
        { "StaticText1", { "HELP - Quillmere Fernlock" }, {}, nullptr },
        { "StaticText2", { "tutorial" }, {}, nullptr },
        { "StaticText3", {}, {}, "info@qm.example" },
        { "StaticText5", {}, {}, "support@qm.example" },
        { "StaticText7", {}, { AboutWin::kOnlineTutorials }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The fixture's lists grow across cases, so each case clears them first.
        calls.clear();
        urls.clear();
        // A QPointer turns null once the centre is deleted. This lets both the hooks and the check
        // after the click tell that the centre is gone.
        QPointer<AboutWin> centre = &chooseHelp();
        bool closedFirst = false;
        // Replaces the fixture's tutorial hook. The new hook also records whether the centre was
        // already closed or deleted when the tutorial was asked for.
        commands::pendingWindows().showTutorial = [&] {
            closedFirst = !centre || centre->isClosed();
            calls << "tutorial";
        };
        bool pageAtClose = false;
        // Records whether a help page already existed when the centre sent closed. If none did,
        // the page opened only after the centre closed.
        QObject::connect(centre, &kit::Window::closed, [&] { pageAtClose = HelpWin::existing() != nullptr; });
        kit::seams().openUrl = [&](const QUrl& url) {
            closedFirst = !centre || centre->isClosed();
            urls << url.toString();
            return true;
        };
        QWidget* link = qmtest::child(centre, QString::fromLatin1(c.link));
        // Pressed on the link and released well outside it: the release still acts.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-200, 150));
        qmtest::processEvents();
        // The HELP link builds a real help page, not a call to the showHelpPage hook. The page's
        // title stands in for the call, and the page is closed so the next case starts without it.
        if (HelpWin* page = HelpWin::existing()) {
            closedFirst = !pageAtClose;
            calls << page->Title();
            page->Close();
            qmtest::processEvents();
        }
        EXPECT_FALSE(centre) << "the help centre is gone";
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(urls, c.urls);
        // Order is checked only for links that start something. About and Support are checked
        // through the about box below.
        if (!c.calls.isEmpty() || !c.urls.isEmpty()) {
            EXPECT_TRUE(closedFirst);
        }
        AboutAboutWin* box = AboutAboutWin::existing();
        // The About link leaves the box in its plain form and Support puts it in its support form.
        // The e-mail label shows which form it is in.
        if (c.aboutEmail) {
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->StaticText3->text(), c.aboutEmail);
            // Closes the box so the next case's existing() is null unless that case's link opens
            // one.
            box->Close();
            qmtest::processEvents();
        } else {
            EXPECT_EQ(box, nullptr);
        }
    }
}

TEST_F(HelpTest, AboutAndSupportReachAnAboutBoxAlreadyOpen)
{
    mainWindow();
    MenuBar1::instance().item(QStringLiteral("About"))->trigger();
    // The box is asked for without pumping events, so the About command builds it at once.
    AboutAboutWin* box = AboutAboutWin::existing();
    ASSERT_NE(box, nullptr);
    // "About" on the support form: unchanged.
    QTest::mouseClick(qmtest::child(&chooseHelp(), QStringLiteral("StaticText3")), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(AboutAboutWin::existing(), box);
    EXPECT_EQ(box->StaticText3->text(), AboutAboutWin::kSupportEmail);

    box->Close();
    qmtest::processEvents();
    // instance() builds a box in the plain form, which the Support link then switches without
    // replacing it.
    AboutAboutWin& plain = AboutAboutWin::instance();
    // "Support" switches the open box in place.
    QTest::mouseClick(qmtest::child(&chooseHelp(), QStringLiteral("StaticText5")), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(AboutAboutWin::existing(), &plain);
    EXPECT_EQ(plain.StaticText4->text(), AboutAboutWin::kSupportPage);
}

TEST_F(HelpTest, ExamplesWritesTheRecipientsAndOpensTheChosenExample)
{
    QTemporaryDir program;
    // Points the application folder at a temporary directory. The Backup folder created during
    // Examples then lands where the test can find it.
    kit::folders::setApplicationFolderOverride(program.path());
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/Plan.qmx");
    const QString example = dir.path() + QStringLiteral("/Garden.qmx");
    // Writes the example project that the file dialog hook returns later.
    ASSERT_TRUE(kit::writeTextFileAtomically(example,
        QStringLiteral("qmxv1.7\n865\n545\n1410\n1\n360\n0\n312\n272\nZGVlcGJsdWU=\n-1\n-1\n-1\n0\n0\n"
                       "Garden\nMA==\n0\nMA==\n0\n0\neeEnNn\nRW5kT2ZQcm9qZWN0RmlsZQ==\n")));

    Window1& w = mainWindow();
    DragCanvas* pad = w.Pad1;
    // Giving the project a file name and path lets the recipient list be written beside it, as
    // Plan_email.lst.
    pad->PFileName = QStringLiteral("Plan.qmx");
    pad->PFilenameLong = project;
    w.EmailNameList = QStringList { "ann@example.org", "bob@example.org" };
    w.SaveList = true;
    // Keeps the shown level so the test can confirm that cancelling leaves the project untouched.
    const LevelPtr shown = pad->mSavedPics;

    // Cancelled: the list was written before the dialog, and the project keeps it.
    QStringList titles;
    bool listWritten = false;
    // An empty return means the dialog was cancelled. The hook checks at that moment whether the
    // list file already exists, which proves it was written before the dialog opened.
    kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
        titles << r.title;
        listWritten = QFileInfo::exists(dir.path() + QStringLiteral("/Plan_email.lst"));
        return QString();
    };
    QTest::mouseClick(qmtest::child(&chooseHelp(), QStringLiteral("StaticText4")), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(AboutWin::existing(), nullptr);
    EXPECT_EQ(titles, QStringList { "Select an Example" });
    EXPECT_TRUE(listWritten);
    EXPECT_EQ(pad->mSavedPics, shown);
    EXPECT_EQ(w.EmailNameList, QStringList({ "ann@example.org", "bob@example.org" }));
    EXPECT_TRUE(pad->MouseIsUp);
    // The Backup folder is made under the application folder even when the dialog is cancelled.
    EXPECT_TRUE(QFileInfo(program.path() + QStringLiteral("/Backup")).isDir());

    // Chosen: the example replaces the project and starts with no recipients.
    kit::seams().fileDialog = [&](const kit::FileDialogRequest&) { return example; };
    QTest::mouseClick(qmtest::child(&chooseHelp(), QStringLiteral("StaticText4")), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(pad->mSavedPics->front()->Text, "Garden");
    EXPECT_EQ(pad->PFilenameLong, example);
    // The loaded example starts with an empty recipient list that is not marked to be saved.
    EXPECT_TRUE(w.EmailNameList.isEmpty());
    EXPECT_FALSE(w.SaveList);
}

TEST_F(HelpTest, CancelledExamplesKeepTheRecipientsOfAProjectWithoutAFile)
{
    Window1& w = mainWindow();
    w.EmailNameList = QStringList { "ann@example.org" };
    w.SaveList = true;
    // With no project file there is nowhere to write the list. Cancelling therefore keeps the
    // recipients and leaves SaveList set.
    kit::seams().fileDialog = [](const kit::FileDialogRequest&) { return QString(); };
    QTest::mouseClick(qmtest::child(&chooseHelp(), QStringLiteral("StaticText4")), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(w.EmailNameList, QStringList { "ann@example.org" });
    EXPECT_TRUE(w.SaveList) << "still to be written once the project has a file";
}
