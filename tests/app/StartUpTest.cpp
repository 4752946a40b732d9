// The program's start-up, the main window's form as it stands after its own start-up, the fit to
// small screens, a press on the window, and the window's close.
#include "AppFixture.h"

#include "app/FileTypes.h"
#include "kit/rules/FileTypeRegistry.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include "kit/ListBox.h"
#include <QHeaderView>

namespace {

// One expected placement of a named child of the main window: its rectangle as FormPosition
// reports it, paired with the widget's own size, whether it is visible within the window, and its
// tooltip text, which is empty when it has none.
struct Place {
    const char* name;
    QRect rect;
    bool shown;
    const char* tag;
};

} // namespace

// Runs the whole start-up with a 144 dpi display probe and checks what it leaves behind: the
// registered file types, the menu handlers, the large-font flag, and a shown main window with its
// canvas, single project node, day number and repeating timer.
TEST_F(AppTest, StartUpPreparesEverythingBeforeTheMainWindow)
{
    // 144 lies above the 120 dpi threshold checked in the next test, so ldpi must come out as 1.
    kit::seams().logicalDpi = [] { return 144.0; };
    App& app = App::instance();
    // Emptying the handler table first makes the count of eight depend only on what StartUp
    // registers, not on what earlier tests left there.
    app.MenuHandlers.clear();
    app.StartUp({ QStringLiteral("quillmere") });

    EXPECT_EQ(kit::fileTypeFilter(QStringLiteral("Quillmere-Project")), "Quillmere-Project (*.qmx)");
    EXPECT_EQ(app.MenuHandlers.size(), 8u);
    EXPECT_TRUE(MenuBar1::instance().item(QStringLiteral("FileSaveAS"))->isEnabled());
    EXPECT_EQ(app.ldpi, 1);
    EXPECT_FALSE(app.DirectCall);

    Window1* w = Window1::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->menuBar(), &MenuBar1::instance());
    EXPECT_EQ(w->Title(), "Quillmere  -  [Untitled]  -  MyProjectName: Top Level");
    // The last step of the start-up makes the window one pixel taller and lays it out.
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(885, 646));
    // The canvas sits 10 pixels in and 50 down: 885 - 20 = 865 wide and 646 - 100 = 546 high, one
    // pixel more than at a form height of 645.
    EXPECT_EQ(w->Pad1->geometry(), QRect(10, 50, 865, 546));
    // The centre follows the extra pixel: cy is 273 here, against 272 at height 645 in the resize
    // test, while cx stays 312.
    EXPECT_EQ(QPoint(w->Pad1->cx, w->Pad1->cy), QPoint(312, 273));
    ASSERT_EQ(w->Pad1->mPics->size(), 1u);
    const DragPicPtr project = w->Pad1->mPics->front();
    EXPECT_EQ(project->Text, "MyProjectName");
    // The single project node is placed on the canvas centre.
    EXPECT_EQ(QPoint(project->x, project->y), QPoint(312, 273));
    EXPECT_EQ(w->Pad1->maskHitValue, 128);
    EXPECT_TRUE(w->Pad1->bringToFrontOnClick);
    EXPECT_EQ(w->Pad1->StatusFlagButton, w->Button18);
    EXPECT_EQ(w->Wday, 13);
    // Index 0 is empty, so month numbers 1 to 12 index their abbreviations directly.
    EXPECT_EQ(w->strmonth[0], "");
    EXPECT_EQ(w->strmonth[1], "Jan");
    EXPECT_EQ(w->strmonth[12], "Dec");
    EXPECT_TRUE(w->Timer1->isActive());
    // 60000 ms is one minute, and the timer repeats rather than firing once.
    EXPECT_EQ(w->Timer1->interval(), 60000);
    EXPECT_FALSE(w->Timer1->isSingleShot());
    qmtest::grab(w);
}

// Probes both sides of the threshold: 119.9 keeps small fonts, exactly 120.0 switches to large
// ones, and the flag for a direct launch stays off because no document is given.
TEST_F(AppTest, TheDisplayProbeAsksForLargeFontsFrom120Dpi)
{
    for (const auto& [dpi, ldpi] : { std::pair { 96.0, 0 }, { 119.9, 0 }, { 120.0, 1 }, { 192.0, 1 } }) {
        SCOPED_TRACE(dpi);
        // Reset before each case so that the value checked is the one this call of Event_Open
        // produced.
        App::instance().ldpi = 0;
        // The binding is copied into an init-capture because a structured binding cannot be
        // captured by name before C++20.
        kit::seams().logicalDpi = [dpi = dpi] { return dpi; };
        App::instance().Event_Open();
        EXPECT_EQ(App::instance().ldpi, ldpi);
        EXPECT_FALSE(App::instance().DirectCall);
    }
}

// Event_Open decides from the installed override where settings live, and creates the
// configuration folder only when installed.
TEST_F(AppTest, SettingsLiveInTheUsersConfigurationOnlyWhenInstalled)
{
    QTemporaryDir home;
    QTemporaryDir program;
    kit::folders::setHomeOverride(home.path());
    kit::folders::setApplicationFolderOverride(program.path());
    const QString config = home.path() + QStringLiteral("/.config/Quillmere");

    // Not installed: pgf stays false, no configuration folder appears under the home, the settings
    // folder is the program folder, and nothing is written into it.
    kit::folders::setInstalledOverride(0);
    App::instance().Event_Open();
    EXPECT_FALSE(App::instance().pgf);
    EXPECT_FALSE(QFileInfo::exists(config)) << "a program run from its own folder makes no folder";
    EXPECT_EQ(App::SettingsFolder(), program.path());
    EXPECT_TRUE(QDir(program.path()).isEmpty());

    // Installed: pgf becomes true and the Quillmere folder under the home's .config is created.
    kit::folders::setInstalledOverride(1);
    App::instance().Event_Open();
    EXPECT_TRUE(App::instance().pgf);
    EXPECT_TRUE(QFileInfo(config).isDir());
    // Already there: it is used as it is.
    QFile keep(config + QStringLiteral("/email.cfd"));
    // A file put into the existing folder must survive another Event_Open, so the folder is
    // neither recreated nor emptied.
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    App::instance().Event_Open();
    EXPECT_TRUE(QFileInfo::exists(config + QStringLiteral("/email.cfd")));
    EXPECT_EQ(App::SettingsFolder(), config);
}

// The order of the registered types is compared as one list; QuillmereProject returns the same
// object on each call.
TEST_F(AppTest, NineFileTypesOnlyTheProjectTypeHasAnAccessor)
{
    QStringList names;
    for (const FileType* t : FileTypes::All())
        names << t->Name;
    EXPECT_EQ(names,
        QStringList({ "text", "Quillmere-Project", "HTML", "CSV", "XML", "image/png", "CSV import-file",
            "FreeMind Map", "XYZ" }));
    EXPECT_EQ(&FileTypes::QuillmereProject(), &FileTypes::QuillmereProject());
    EXPECT_EQ(FileTypes::QuillmereProject().MacCreator, "QMXP");
    EXPECT_EQ(kit::fileTypeExtensions(QStringLiteral("CSV")), QStringList { "csv" });
    // Two registered types share the csv extension.
    EXPECT_EQ(kit::fileTypeExtensions(QStringLiteral("CSV import-file")), QStringList { "csv" });
    EXPECT_EQ(kit::fileTypeFilter(QStringLiteral("text")), "text (*.txt)");
    // A name that was never registered gives back its bare name as the filter, without a pattern.
    EXPECT_EQ(kit::fileTypeFilter(QStringLiteral("Quillmere-Template")), "Quillmere-Template")
        << "not a registered type";
}

TEST_F(AppTest, ALaunchDocumentOpensWithoutTheSplash)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Garden.qmx");
    // A project of one node, as the project writer leaves it.
    ASSERT_TRUE(kit::writeTextFileAtomically(file,
        QStringLiteral("qmxv1.7\n865\n545\n1410\n1\n360\n0\n312\n272\nZGVlcGJsdWU=\n-1\n-1\n-1\n0\n0\n"
                       "Garden\nMA==\n0\nMA==\n0\n0\neeEnNn\nRW5kT2ZQcm9qZWN0RmlsZQ==\n")));

    // The second argument is taken as the launch document and opened without the splash.
    App& app = App::instance();
    app.StartUp({ QStringLiteral("quillmere"), file });
    EXPECT_TRUE(app.DirectCall) << "it stays set for the rest of the run";
    EXPECT_EQ(app.Directfname, file);
    Window1* w = Window1::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // A project just loaded from the launch document is not marked modified.
    EXPECT_FALSE(w->Pad1->projmod);
}

// A launch document that does not exist raises one alert ending in its path, leaves DirectCall
// off, and the main window is still created.
TEST_F(AppTest, AMissingLaunchDocumentIsReported)
{
    QStringList alerts;
    kit::seams().alert = [&](const QString& text) { alerts << text; };
    const QString missing = QDir::tempPath() + QStringLiteral("/no-such-project-here.qmx");
    App::instance().StartUp({ QStringLiteral("quillmere"), missing });
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Cannot locate project file: ") + missing });
    EXPECT_FALSE(App::instance().DirectCall);
    EXPECT_NE(Window1::existing(), nullptr);
}

TEST_F(AppTest, TheFormAfterStartUp)
{
    Window1& w = mainWindow();
    // The minimum stays the designed 885 by 645 even though the window itself is 646 high after
    // start-up.
    EXPECT_EQ(w.FormMinimumSize(), QSize(885, 645));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0xD8, 0xE9, 0xEC));

    // Bottom and all-edge controls have followed the start-up's one extra pixel of height; the
    // list headers are as wide as the canvas.
    const Place places[] = {
        { "Pad1", { 10, 50, 865, 546 }, true, "" },
        { "EField1", { 15, 53, 0, 22 }, false, "" },
        { "Button1", { 10, 5, 36, 36 }, true, "New Project" },
        { "Button2", { 46, 5, 36, 36 }, true, "Open" },
        { "Button3", { 82, 5, 36, 36 }, true, "Save" },
        { "Button4", { 118, 5, 37, 36 }, true, "Print" },
        { "Button5", { 156, 5, 38, 36 }, true, "Email Report" },
        { "Separator1", { 206, 10, 1, 31 }, true, "" },
        { "Button6", { 213, 5, 36, 36 }, true, "Top Level" },
        { "Button7", { 249, 5, 36, 36 }, true, "Go Down" },
        { "Button8", { 285, 5, 36, 36 }, true, "Go Up" },
        { "Button11", { 334, 5, 36, 36 }, true, "Add Goal/Task" },
        { "Button12", { 370, 5, 36, 36 }, true, "Add Subgoal/Subtask Level" },
        { "Button13", { 406, 5, 36, 36 }, true, "Delete Task" },
        { "Button14", { 442, 5, 36, 36 }, true, "Done" },
        { "Button15", { 478, 5, 36, 36 }, true, "Edit Task" },
        { "Button16", { 557, 5, 36, 36 }, true, "Clone" },
        { "Button17", { 740, 5, 38, 36 }, true, "Help" },
        { "Button18", { 778, 5, 38, 34 }, true, "Get Status" },
        { "Separator2", { 327, 10, 1, 31 }, true, "" },
        { "ClipSateC", { 720, 115, 100, 20 }, true, "" },
        { "ClipState", { 720, 115, 100, 20 }, false,
            "Use the ClipBoard Area\n below to transfer tasks\nbetween different levels." },
        { "StaticText2", { 780, 33, 36, 20 }, true, "" },
        { "PushButton1", { 818, 18, 39, 22 }, false, "" },
        { "Tag", { 700, 65, 112, 22 }, true,
            "Use the ClipBoard Area\n below to transfer tasks\nbetween different levels." },
        { "Button19", { 593, 5, 45, 36 }, true, "Add Hyperlink" },
        { "Canvas3", { 698, 5, 36, 36 }, true, "Fernlock Zone" },
        { "Canvas4", { 520, 5, 36, 36 }, true, "Add to Fernlock Zone" },
        { "StaticText1", { 702, 33, 48, 20 }, true, "" },
        { "GmapButton", { 10, 605, 36, 36 }, true, "G-map" },
        { "BrainStormButton", { 60, 605, 36, 36 }, true, "Brainstorm Mode" },
        { "SyncButton", { 100, 605, 36, 36 }, true, "Software Integration" },
        { "LB1", { 15, 172, 140, 101 }, false, "" },
        { "LBhd", { 206, 121, 865, 26 }, false, "" },
        { "LBEfield", { 38, 453, 80, 22 }, false, "" },
        { "GroupBox1", { 151, 597, 147, 46 }, true, "" },
        { "Mode3", { 257, 612, 27, 27 }, true, "Gantt Chart View" },
        { "Mode1", { 167, 612, 27, 27 }, true, "Map View" },
        { "Mode2", { 212, 612, 27, 27 }, true, "Tree View" },
        { "LB2", { 201, 172, 140, 101 }, false, "" },
        { "LBhd2", { 249, 121, 865, 26 }, false, "" },
        { "ActionButton", { 309, 605, 36, 36 }, true, "Actions" },
    };
    // Each child is found by its object name; a null lookup stops the test rather than
    // dereferencing it.
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* c = qmtest::child(&w, QString::fromLatin1(p.name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(QRect(w.FormPosition(c), c->size()), p.rect);
        // isVisibleTo compares against the window, so hidden controls are told apart from shown
        // ones whether or not the window itself is on screen.
        EXPECT_EQ(c->isVisibleTo(&w), p.shown);
        EXPECT_EQ(c->toolTip(), QString::fromLatin1(p.tag));
    }
    // Each context menu must exist as a named QMenu child of the window.
    for (const char* menu : { "ContextualMenu1", "ContextualMenu2", "ContextualMenu4", "ContextualMenu5",
             "ContextualMenu6", "ContextualMenu7", "ContextualMenu8", "ContextualMenu9", "ContextualMenu10" })
        EXPECT_NE(w.findChild<QMenu*>(QString::fromLatin1(menu)), nullptr) << menu;

    // Pictures, texts and fonts.
    EXPECT_TRUE(shows(w.Button1, "NewDoc"));
    EXPECT_TRUE(shows(w.Button18, "HappyFace"));
    EXPECT_TRUE(shows(w.Canvas3, "focusp"));
    EXPECT_TRUE(shows(w.ActionButton, "meg"));
    EXPECT_TRUE(shows(w.Mode1, "mapxss"));
    EXPECT_TRUE(shows(w.Mode2, "treexs"));
    EXPECT_TRUE(shows(w.Mode3, "gttc"));
    EXPECT_EQ(w.ClipState->text(), "Clipboard Area");
    EXPECT_EQ(w.StaticText1->text(), "Focus");
    EXPECT_EQ(w.StaticText2->text(), "Status");
    EXPECT_EQ(w.GroupBox1->title(), "Mode");
    EXPECT_EQ(w.GroupBox1->font().pixelSize(), 10);
    EXPECT_EQ(w.EField1->maxLength(), 45);
    EXPECT_EQ(w.EField1->font().pixelSize(), 12);
    // The caption edit field is a child of the canvas, not of the form.
    EXPECT_EQ(w.EField1->parentWidget(), w.Pad1);
    EXPECT_FALSE(w.PushButton1->isEnabled());
    EXPECT_EQ(w.Tag->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w.Button1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.LB1->ColumnCount(), 8);
    EXPECT_EQ(w.LB2->ColumnCount(), 4);
    EXPECT_TRUE(w.LB1->horizontalHeader()->isHidden());
    EXPECT_EQ(w.LB1->font().pixelSize(), 12);
}

// LB1 has eight columns of fixed widths except column 1, and LB2 four columns except column 2;
// that one column takes whatever width the viewport has left.
TEST_F(AppTest, ListColumnsTakeTheirWidthsAndTheStarTheRest)
{
    Window1& w = mainWindow();
    w.LB1->setGeometry(0, 0, 800, 300);
    w.LB2->setGeometry(0, 0, 800, 300);
    w.LB1->show();
    w.LB2->show();
    qmtest::processEvents();
    // The viewport width leaves out the frame and any scroll bar, so the star column is checked
    // against the room the columns really share.
    const int room1 = w.LB1->viewport()->width();
    const int room2 = w.LB2->viewport()->width();
    const std::vector<int> fixed1 { 23, 0, 70, 70, 100, 40, 70, 77 };
    for (int i = 0; i < 8; ++i) {
        // Column 1 is the star column; its 0 in fixed1 is never compared.
        if (i == 1) continue;
        EXPECT_EQ(w.LB1->columnWidth(i), fixed1[static_cast<size_t>(i)]) << i;
    }
    // The fixed columns add up to 450, so a viewport 796 wide gives column 1 exactly 346.
    EXPECT_EQ(w.LB1->columnWidth(1), room1 - (23 + 70 + 70 + 100 + 40 + 70 + 77));
    EXPECT_EQ(w.LB2->columnWidth(0), 23);
    EXPECT_EQ(w.LB2->columnWidth(1), 210);
    EXPECT_EQ(w.LB2->columnWidth(3), 70);
    // LB2's fixed columns add up to 23 + 210 + 70 = 303, and column 2 gets the rest.
    EXPECT_EQ(w.LB2->columnWidth(2), room2 - (23 + 210 + 70));
}

TEST_F(AppTest, TheSameWindowWhileOpenAFreshOneAfterClosing)
{
    Window1& a = mainWindow();
    // While a window is open, instance returns that same window.
    EXPECT_EQ(&a, &Window1::instance());
    EXPECT_EQ(a.viewmode, 0);
    EXPECT_EQ(a.ExportSelection, 0);
    EXPECT_FALSE(a.SaveList);
    EXPECT_TRUE(a.EmailNameList.isEmpty());
    EXPECT_EQ(a.sd.size(), 41);
    // The tree list's header titles, set when the header opened.
    EXPECT_EQ(a.HeadingText.size(), 7);
    // Both changes are made so the next window can show it does not inherit them.
    a.EmailNameList << QStringLiteral("ann@example.org");
    a.Pad1->mPics->front()->Text = QStringLiteral("House");
    a.Close();
    qmtest::processEvents();

    Window1& b = mainWindow();
    EXPECT_TRUE(b.EmailNameList.isEmpty());
    EXPECT_EQ(b.Pad1->mPics->front()->Text, "MyProjectName");
    // The single MenuBar1 instance is handed to the newly built window.
    EXPECT_EQ(b.menuBar(), &MenuBar1::instance()) << "the new window takes the menu bar";
    EXPECT_TRUE(MenuBar1::instance().isVisible());
}

TEST_F(AppTest, TheWindowFitsTheScreensFreeHeight)
{
    // The menu bar is inside the window here, so it counts with the form's height.
    int bar = 0;
    {
        // A window is opened and closed once only to measure the menu bar, since the expected
        // heights depend on it.
        Window1& probe = Window1::instance();
        bar = menuBarHeight(probe);
        probe.Close();
        qmtest::processEvents();
    }
    struct Case {
        int available;
        int formHeight;
    };
    // With 645 + bar free the form fits and the start-up pixel makes 646; one pixel less and the
    // height becomes 644 + bar - 20 - bar + 1 = 625 whatever the bar's height; with 600 free it is
    // 581 - bar.
    for (const Case& k : { Case { 645 + bar, 646 }, Case { 644 + bar, 644 + bar - 20 - bar + 1 },
             Case { 600, 600 - 20 - bar + 1 } }) {
        SCOPED_TRACE(k.available);
        screen(1280, 1024, k.available);
        Window1& w = Window1::instance();
        EXPECT_EQ(w.Height(), k.formHeight);
        EXPECT_EQ(w.Width(), 885) << "a wide screen keeps the form's width";
        // The canvas keeps 100 pixels less than the form, and the bottom row sits 41 above the
        // form's bottom edge.
        EXPECT_EQ(w.Pad1->Height(), k.formHeight - 100);
        EXPECT_EQ(w.GmapButton->y(), k.formHeight - 41);
        w.Close();
        qmtest::processEvents();
    }
}

TEST_F(AppTest, CompactLayoutOnScreensNarrowerThan1024)
{
    struct Case {
        int screenWidth;
        bool compact;
        int formWidth;
    };
    // 1024 wide keeps the normal layout; 1023 switches to compact but keeps 885; 800 is compact
    // and narrows the form to the screen.
    for (const Case& k : { Case { 1024, false, 885 }, Case { 1023, true, 885 }, Case { 800, true, 800 } }) {
        SCOPED_TRACE(k.screenWidth);
        screen(k.screenWidth, 1000, 980);
        Window1& w = Window1::instance();
        const int W = w.Width();
        EXPECT_EQ(W, k.formWidth);
        if (k.compact) {
            // In compact layout the clipboard area shrinks to 50 wide at W - 65, and the label
            // over it shortens its text.
            EXPECT_EQ(w.ClipSateC->geometry(), QRect(W - 65, 115, 50, 20));
            EXPECT_EQ(QRect(w.FormPosition(w.ClipState), w.ClipState->size()), QRect(W - 65, 115, 50, 20));
            EXPECT_EQ(w.ClipState->text(), "Clipboard");
            EXPECT_EQ(w.Button17->x(), W - 76);
            EXPECT_EQ(w.Button18->x(), W - 40);
            EXPECT_EQ(w.Canvas3->x(), W - 110);
            EXPECT_EQ(w.StaticText1->x(), W - 106);
            // The label moves 5 pixels further left only when the window had to be narrowed.
            EXPECT_EQ(w.StaticText2->x(), W - 38 - (W < 885 ? 5 : 0));
            // Compact layout lowers the minimum to 784 by 484, the smallest size used in the
            // resize test.
            EXPECT_EQ(w.FormMinimumSize(), QSize(784, 484));
        } else {
            EXPECT_EQ(w.Button17->x(), 740);
            EXPECT_EQ(w.StaticText2->x(), 780);
            EXPECT_EQ(w.ClipState->text(), "Clipboard Area");
            EXPECT_EQ(w.FormMinimumSize(), QSize(885, 645));
        }
        // The canvas always keeps 10 pixels on each side.
        EXPECT_EQ(w.Pad1->Width(), W - 20);
        w.Close();
        qmtest::processEvents();
    }
}

// A press on the bare form ends a caption edit in progress, storing the typed text only when a
// node is highlighted.
TEST_F(AppTest, APressOnTheWindowEndsTheCaptionEdit)
{
    Window1& w = mainWindow();
    DragCanvas& pad = *w.Pad1;
    const DragPicPtr project = pad.mPics->front();
    for (bool selected : { true, false }) {
        SCOPED_TRACE(selected);
        project->Text = QStringLiteral("Garden");
        pad.Highlit = selected ? project : nullptr;
        w.EField1->setGeometry(20, 20, 100, 22);
        w.EField1->show();
        w.EField1->setText(QStringLiteral("Kitchen"));
        w.EField1->setFocus();
        // Set by hand so that the press meets an edit under way.
        pad.EditingText = true;
        // A place on the window between the toolbar's buttons.
        QTest::mouseClick(w.form(), Qt::LeftButton, {}, QPoint(660, 20));
        // After the press the field is hidden, shrunk to zero width, emptied and without focus.
        EXPECT_FALSE(pad.EditingText);
        EXPECT_FALSE(w.EField1->isVisible());
        EXPECT_EQ(w.EField1->width(), 0);
        EXPECT_TRUE(w.EField1->text().isEmpty());
        EXPECT_FALSE(w.EField1->hasFocus());
        // The highlighted node takes the typed text; without a highlight the typed text is
        // dropped.
        EXPECT_EQ(project->Text, selected ? "Kitchen" : "Garden") << "stored only with a selection";
    }
    // Without an edit under way a press changes nothing.
    QTest::mouseClick(w.form(), Qt::LeftButton, {}, QPoint(660, 20));
    // EditingText is already off after the loop, so this press stores nothing and the text from
    // the last round stays.
    EXPECT_EQ(project->Text, "Garden");
}

TEST_F(AppTest, ClosingTheMainWindowClosesTheOthers)
{
    // Run once with three other windows open and once with none.
    for (int others : { 3, 0 }) {
        SCOPED_TRACE(others);
        Window1& w = mainWindow();
        QList<QPointer<kit::Window>> windows;
        for (int i = 0; i < others; ++i) {
            // The first extra window is Floating, the rest Document windows.
            auto* x = new kit::Window(i == 0 ? kit::Window::Floating : kit::Window::Document);
            x->setAttribute(Qt::WA_DeleteOnClose);
            x->setFormSize(200, 100);
            x->open();
            windows << x;
        }
        EXPECT_TRUE(w.close());
        qmtest::processEvents();
        for (const QPointer<kit::Window>& x : windows)
            EXPECT_TRUE(!x || x->isClosed());
        // After the close no main window exists any more.
        EXPECT_EQ(Window1::existing(), nullptr);
    }
}

TEST_F(AppTest, AModifiedProjectIsNotClosedWithoutAsking)
{
    struct Case {
        const char* button;
        bool closes;
    };
    // PushButton3 in the question box keeps the window open and PushButton1 lets it close; close()
    // returns which of the two happened.
    for (const Case& k : { Case { "PushButton3", false }, Case { "PushButton1", true } }) {
        SCOPED_TRACE(k.button);
        Window1& w = mainWindow();
        w.Pad1->projmod = true;
        QString question;
        // The handler runs when the modal question appears, reads its Mbox label and presses the
        // case's button.
        qmtest::whenModal([&](QWidget* box) {
            question = box->findChild<QLabel*>(QStringLiteral("Mbox"))->text();
            QTest::mouseClick(qmtest::child(box, QString::fromLatin1(k.button)), Qt::LeftButton);
        });
        EXPECT_EQ(w.close(), k.closes);
        qmtest::processEvents();
        EXPECT_EQ(question, "This project has been modified. Do you want to save it ?");
        EXPECT_EQ(Window1::existing() != nullptr, !k.closes);
    }
    // Unmodified: no question.
    Window1& w = mainWindow();
    // Without projmod set no question is asked, so close succeeds with no handler for a modal box.
    EXPECT_TRUE(w.close());
}
