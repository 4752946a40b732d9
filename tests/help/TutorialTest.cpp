// The guided tutorial as a person meets it: opened by the splash's close or the help centre,
// paged by its buttons and by the keys of the main window and its own, handing over to the status
// report's tutorial while the report window is up, and back.
#include "TutorialFixture.h"

#include "help/AboutWin.h"
#include "help/LinkLabel.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Files.h"
#include "messages/MsgWin.h"
#include "support/CanvasSupport.h"

#include <QPointer>
#include <QTemporaryDir>

TEST_F(TutorialTest, OpensBesideTheMainWindowOnItsFirstPage)
{
    struct Case {
        int ldpi;
        int height;
        int bodyHeight;
        int barTop;
        int buttonTop;
        int nextWidth;
    };
    // Cases are ldpi, window height, body height, bar top, button top and Next width. The
    // large-font case adds 75 to the height (300 to 375), 65 to the body, 63 to the bar top, 68 to
    // the button top and 5 to Next's width. The position (655, 300) is the same in both cases.
    for (const Case& c : { Case { 0, 300, 163, 250, 270, 70 }, Case { 1, 375, 228, 313, 338, 75 } }) {
        SCOPED_TRACE(c.ldpi);
        App::instance().ldpi = c.ldpi;
        Window1& w = main();
        // Putting the main window at a known left and top makes the guide's absolute position
        // something the test can check.
        w.SetLeft(100);
        w.SetTop(50);
        ASSERT_EQ(w.Width(), 885);
        Bla& guide = start();
        EXPECT_TRUE(App::instance().Tutorial);
        EXPECT_TRUE(guide.isVisible());
        EXPECT_EQ(guide.Title(), "Quillmere Tutorial");
        EXPECT_TRUE(guide.windowFlags() & Qt::Tool) << "floats over the main window";
        EXPECT_EQ(guide.parentWidget(), &w);
        EXPECT_EQ(QPoint(guide.Left(), guide.Top()), QPoint(655, 300));
        EXPECT_EQ(QSize(guide.Width(), guide.Height()), QSize(300, c.height));
        EXPECT_EQ(guide.ST1->geometry(), QRect(34, 68, 232, c.bodyHeight));
        EXPECT_EQ(guide.PBar1->geometry(), QRect(50, c.barTop, 200, 12));
        EXPECT_EQ(guide.Pback->geometry(), QRect(50, c.buttonTop, 69, 22));
        EXPECT_EQ(guide.Pnext->geometry(), QRect(184, c.buttonTop, c.nextWidth, 22));

        // Page 0 as the form holds it.
        EXPECT_EQ(guide.State, 0);
        EXPECT_EQ(guide.TT->text(), "Easy Start");
        EXPECT_EQ(guide.TT->font().pixelSize(), 40);
        EXPECT_TRUE(guide.ST1->font().bold());
        EXPECT_TRUE(guide.Canvas1->isVisible());
        EXPECT_EQ(kit::pictureOf(guide.Canvas1), "mhappy");
        EXPECT_EQ(guide.Canvas1->geometry(), QRect(160, 127, 100, 100));
        EXPECT_FALSE(guide.Canvas2->isVisible() || guide.ST2->isVisible() || guide.cv1->isVisible());
        // On page 0 Back reads Close, because Back there ends the tutorial, as the next test
        // shows.
        EXPECT_EQ(guide.Pback->text(), "Close");
        EXPECT_EQ(guide.Pnext->text(), "Next >>");
        EXPECT_EQ(guide.PBar1->value(), 0);
        qmtest::grab(&guide, QStringLiteral("ldpi%1").arg(c.ldpi));

        // Asked for again while open: the same window, at the page it shows.
        click(guide.Pnext);
        // Starting again while the guide is open returns the same window. It stays on page 1 and
        // is not reset to the first page.
        start();
        EXPECT_EQ(Bla::existing(), &guide);
        EXPECT_EQ(guide.State, 1);
        // The guide is closed at the end of each case, so the next case lays out a new one for its
        // own ldpi.
        guide.Close();
        qmtest::processEvents();
    }
}

TEST_F(TutorialTest, TheButtonsPageThroughAndEndItAtEitherEnd)
{
    main();
    QPointer<Bla> guide = &start();
    // Back on the first page ends it.
    click(guide->Pback);
    // Back on page 0 deletes the guide (the QPointer goes null) and clears App's Tutorial flag.
    EXPECT_FALSE(guide);
    EXPECT_FALSE(App::instance().Tutorial);

    guide = &start();
    for (int page = 1; page <= tutorial::kLastPage; ++page) {
        click(guide->Pnext);
        ASSERT_EQ(guide->State, page);
        // The bar shows page × 100 / 49, rounded and capped at 100. For example, page 10 gives
        // 20.4, which is 20. From page 49 on, the value stays at 100.
        EXPECT_EQ(guide->PBar1->value(), std::min(100, qRound(page * 100.0 / 49))) << page;
    }
    EXPECT_EQ(guide->PBar1->value(), guide->PBar1->maximum()) << "full, not emptied by a value above it";
    EXPECT_EQ(guide->Pnext->text(), "Close");
    // On the last page Next reads Close, and clicking it ends the tutorial just as Back does on
    // the first.
    click(guide->Pnext);
    EXPECT_FALSE(guide);
    EXPECT_FALSE(App::instance().Tutorial);
    // A new start begins at the first page again.
    EXPECT_EQ(start().State, 0);
}

TEST_F(TutorialTest, KeysOfTheMainWindowAndOfTheTutorialPageIt)
{
    Window1& w = main();
    QPointer<Bla> guide = &start();
    struct Step {
        QWidget* at;
        Qt::Key key;
        int page;
    };
    // Right and PageDown step forward, and Left and PageUp step back, whether typed in the main
    // window or in the guide.
    const Step steps[] = {
        { &w, Qt::Key_Right, 1 },
        { &w, Qt::Key_PageDown, 2 },
        { &w, Qt::Key_Left, 1 },
        { &w, Qt::Key_PageUp, 0 },
        // Never closed from the first page by a key.
        { &w, Qt::Key_Left, 0 },
        { &w, Qt::Key_PageUp, 0 },
        { guide, Qt::Key_Right, 1 },
        { guide, Qt::Key_PageDown, 2 },
        { guide, Qt::Key_PageUp, 1 },
        { guide, Qt::Key_Left, 0 },
        { guide, Qt::Key_Left, 0 },
    };
    for (const Step& s : steps) {
        QTest::keyClick(s.at, s.key);
        qmtest::processEvents();
        // ASSERT, because a key that closed the guide would leave the QPointer null, and the next
        // line would dereference it.
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->State, s.page) << (s.at == &w ? "main " : "tutorial ") << s.key;
    }
    // Escape in the main window deletes the guide and clears the Tutorial flag.
    QTest::keyClick(&w, Qt::Key_Escape);
    qmtest::processEvents();
    EXPECT_FALSE(guide);
    EXPECT_FALSE(App::instance().Tutorial);
    // Afterwards the arrows are the main window's alone.
    QTest::keyClick(&w, Qt::Key_Right);
    qmtest::processEvents();
    EXPECT_EQ(Bla::existing(), nullptr);
}

// While the caption editor has the keyboard, the keys typed into it are its own: none pages the
// tutorial, closes it, or moves the canvas to another level.
TEST_F(TutorialTest, KeysTypedIntoTheCaptionEditorStayThere)
{
    Window1& w = main();
    DragCanvas* pad = w.Pad1;
    // Builds a node "Garage" holding a level with one node "Sweep", then moves the canvas down
    // into that level. The level is kept to show that no key moves the canvas away from it.
    const DragPicPtr garage = qmtest::addDrawnNode(*pad, QStringLiteral("Garage"), 100, 100, true);
    qmtest::subLevel(garage, { qmtest::node(QStringLiteral("Sweep")) });
    pad->RedrawCluster();
    pad->BringToFront(garage);
    pad->NavDown();
    const LevelPtr level = pad->mPics;
    ASSERT_EQ(level, garage->mPics);
    QPointer<Bla> guide = &start();
    turnTo(*guide, 10);
    // Back to work in the main window, the tutorial open beside it.
    w.activateWindow();
    qmtest::processEvents();
    pad->TEfield = w.EField1;
    // With TEfield pointing at EField1, AddTask adds a task and opens the editor on it. Highlit is
    // that new task.
    pad->AddTask();
    const DragPicPtr task = pad->Highlit;
    QTest::keyClicks(w.EField1, QStringLiteral("Wash"));
    ASSERT_TRUE(w.EField1->hasFocus());

    struct Case {
        Qt::Key key;
        bool editorOpen; // after the key
    };
    // The paging and arrow keys leave the editor open with "Wash" still in it. Escape closes the
    // editor and empties the field.
    const Case cases[] = { { Qt::Key_PageDown, true }, { Qt::Key_PageUp, true }, { Qt::Key_Up, true },
        { Qt::Key_Down, true }, { Qt::Key_Escape, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(w.EField1, c.key);
        qmtest::processEvents();
        ASSERT_TRUE(guide);
        EXPECT_TRUE(guide->isVisible());
        EXPECT_EQ(guide->State, 10);
        EXPECT_TRUE(App::instance().Tutorial);
        EXPECT_EQ(pad->mPics, level);
        EXPECT_EQ(pad->Highlit, task);
        EXPECT_EQ(w.EField1->isVisible(), c.editorOpen);
        EXPECT_EQ(pad->EditingText, c.editorOpen);
        EXPECT_EQ(w.EField1->text(), c.editorOpen ? QStringLiteral("Wash") : QString());
    }
    // Escape throws the typed text away, so the task's Text stays empty.
    EXPECT_TRUE(task->Text.isEmpty()) << "Escape keeps nothing";
    EXPECT_EQ(MsgWin::existing(), nullptr);
}

// What each page shows of its title and hint line, every page reached by Next from the one before.
TEST_F(TutorialTest, EveryPagesTitleAndHint)
{
    using tutorial::Hint;
    // A null title means the title is hidden and its size is not checked. A null picture means the
    // hint picture is not compared.
    struct Page {
        const char* title; // null: hidden
        int size;
        Hint hint;
        const char* picture; // of the hint line
    };
    // clang-format off
    const Page pages[tutorial::kPageCount] = {
        /*  0 */ { "Easy Start", 40, Hint::Hidden, nullptr },
        /*  1 */ { "Overview", 26, Hint::Hidden, nullptr },
        /*  2 */ { "How do I start?", 24, Hint::Hidden, nullptr },
        /*  3 */ { "Problems", 26, Hint::Hidden, nullptr },
        /*  4 */ { "Solutions", 26, Hint::Hidden, nullptr },
        /*  5 */ { "Solutions", 26, Hint::Hidden, nullptr },
        /*  6 */ { "Solutions", 26, Hint::Hidden, nullptr },
        /*  7 */ { "Solutions", 26, Hint::Hidden, nullptr },
        /*  8 */ { "Hands On!", 26, Hint::Hidden, nullptr },
        /*  9 */ { nullptr, 0, Hint::Shown, "NewDoc" },
        /* 10 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 11 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 12 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 13 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 14 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 15 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 16 */ { "Splitting and making it easier", 16, Hint::Hidden, nullptr },
        /* 17 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 18 */ { nullptr, 0, Hint::Shown, "PlusDown" },
        /* 19 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 20 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 21 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 22 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 23 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 24 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 25 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 26 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 27 */ { nullptr, 0, Hint::Hidden, nullptr },
        /* 28 */ { "Navigation", 16, Hint::Hidden, nullptr },
        /* 29 */ { nullptr, 0, Hint::Shown, "Up" },
        /* 30 */ { nullptr, 0, Hint::Shown, "Down" },
        /* 31 */ { nullptr, 0, Hint::Shown, "Home" },
        /* 32 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 33 */ { nullptr, 0, Hint::Shown, "Up" },
        /* 34 */ { "Setting Dates and Progress", 16, Hint::Hidden, nullptr },
        /* 35 */ { nullptr, 0, Hint::Shown, "Edit" },
        /* 36 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 37 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 38 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 39 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 40 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 41 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 42 */ { nullptr, 0, Hint::Shown, "OK" },
        /* 43 */ { nullptr, 0, Hint::Shown, "Plus" },
        /* 44 */ { nullptr, 0, Hint::PictureOnly, "mouse3" },
        /* 45 */ { nullptr, 0, Hint::Shown, "Del" },
        /* 46 */ { nullptr, 0, Hint::Shown, "HappyFace" },
        /* 47 */ { nullptr, 0, Hint::Shown, "Envelope" },
        /* 48 */ { "Congratulations!", 28, Hint::Hidden, nullptr },
        /* 49 */ { "The Quillmere Advantage", 14, Hint::Hidden, nullptr },
        /* 50 */ { "The Experiment Part I", 14, Hint::Hidden, nullptr },
        /* 51 */ { "The Experiment Part II", 14, Hint::Hidden, nullptr },
        /* 52 */ { "New Fernlock Features", 14, Hint::Hidden, nullptr },
    };
    // clang-format on
    main();
    // One guide is used for every page. turnTo moves it forward one Next at a time from the page
    // checked before.
    Bla& guide = start();
    for (int n = 0; n <= tutorial::kLastPage; ++n) {
        SCOPED_TRACE(n);
        turnTo(guide, n);
        const Page& page = pages[n];
        EXPECT_EQ(guide.TT->isVisible(), page.title != nullptr);
        if (page.title) {
            EXPECT_EQ(guide.TT->text(), QString::fromUtf8(page.title));
            EXPECT_EQ(guide.TT->font().pixelSize(), page.size);
        }
        // Hint::Shown makes ST2, ST3 and cv1 visible, PictureOnly only cv1, and Hidden none of
        // them.
        EXPECT_EQ(guide.ST2->isVisible(), page.hint == Hint::Shown);
        EXPECT_EQ(guide.ST3->isVisible(), page.hint == Hint::Shown);
        EXPECT_EQ(guide.cv1->isVisible(), page.hint != Hint::Hidden);
        if (page.picture) {
            EXPECT_EQ(kit::pictureOf(guide.cv1), QString::fromLatin1(page.picture));
        }
    }
}

// The body's box is fixed: every page's text must fit it, on either kind of screen.
TEST_F(TutorialTest, EveryPageFitsItsBody)
{
    // Both screen kinds are checked. The guide is closed at the end of each pass, so the next
    // start lays it out for the new ldpi.
    for (int ldpi : { 0, 1 }) {
        App::instance().ldpi = ldpi;
        main();
        Bla& guide = start();
        for (int page = 0; page <= tutorial::kLastPage; ++page) {
            turnTo(guide, page);
            const QLabel* body = guide.ST1;
            // heightForWidth at the body's width is the height its wrapped text needs, and it must
            // not exceed the fixed box. The next check asks the same of the title's width.
            EXPECT_LE(body->heightForWidth(body->width()), body->height())
                << "page " << page << " ldpi " << ldpi;
            EXPECT_LE(guide.TT->sizeHint().width(), guide.TT->width()) << "page " << page << " ldpi " << ldpi;
        }
        guide.Close();
        qmtest::processEvents();
    }
}

TEST_F(TutorialTest, TheConclusionAndItsPictures)
{
    for (int ldpi : { 0, 1 }) {
        SCOPED_TRACE(ldpi);
        App::instance().ldpi = ldpi;
        main();
        Bla& guide = start();
        // Page 48 is the conclusion: a bold body of 12 lines, and two pictures, "grad" and "Help".
        // The gap before "on the toolbar" is 12 spaces on a normal screen and 14 on a large-font
        // one, and the "Help" picture sits 10 pixels lower there.
        turnTo(guide, 48);
        EXPECT_EQ(guide.ST1->text().split(QLatin1Char('\n')).size(), 12);
        EXPECT_TRUE(guide.ST1->text().contains(
            "question mark" + QString(ldpi ? 14 : 12, QLatin1Char(' ')) + "on the toolbar\n"));
        EXPECT_TRUE(guide.ST1->font().bold());
        EXPECT_TRUE(guide.TT->isVisible());
        EXPECT_EQ(guide.TT->text(), "Congratulations!");
        EXPECT_EQ(guide.TT->pos(), QPoint(40, 7));
        EXPECT_TRUE(guide.Canvas1->isVisible());
        EXPECT_EQ(kit::pictureOf(guide.Canvas1), "grad");
        EXPECT_EQ(guide.Canvas1->geometry(), QRect(160, 64, 100, 100));
        EXPECT_TRUE(guide.Canvas2->isVisible());
        EXPECT_EQ(kit::pictureOf(guide.Canvas2), "Help");
        EXPECT_EQ(guide.Canvas2->geometry(), QRect(120, ldpi ? 180 : 170, 36, 36));
        EXPECT_FALSE(guide.ST2->isVisible() || guide.ST3->isVisible() || guide.cv1->isVisible());
        EXPECT_EQ(guide.Pnext->text(), "More");
        qmtest::grab(&guide, QStringLiteral("ldpi%1").arg(ldpi));

        // Going back to page 47 hides the title and both pictures, and Next reads "Next >>" again
        // instead of "More".
        click(guide.Pback);
        EXPECT_FALSE(guide.TT->isVisible() || guide.Canvas1->isVisible() || guide.Canvas2->isVisible());
        EXPECT_EQ(guide.Pnext->text(), "Next >>");
        guide.Close();
        qmtest::processEvents();
    }
}

TEST_F(TutorialTest, TheReportWindowHandsOverOnItsFirstActivationOnly)
{
    Window1& w = main();
    Bla& guide = start();
    turnTo(guide, 46);
    EXPECT_EQ(guide.ST1->text(), "This button should open the \"Status Report Window\" .");
    EXPECT_EQ(kit::pictureOf(guide.cv1), "HappyFace");

    // The report opens while the guide is on page 46. The report tutorial appears, and the guide
    // is hidden but keeps its page.
    Report& report = openReport(w);
    QPointer<Bla2> second = Bla2::existing();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(guide.isVisible());
    EXPECT_EQ(guide.State, 46) << "kept while hidden";
    EXPECT_TRUE(report.opened);
    EXPECT_EQ(second->Title(), "Quillmere Tutorial - Status Report");
    EXPECT_TRUE(second->windowFlags() & Qt::Tool);
    // The report tutorial sits 290 pixels left of the report and 350 below its top. For example, a
    // report at (400, 100) puts it at (110, 450).
    EXPECT_EQ(QPoint(second->Left(), second->Top()), QPoint(report.Left() - 290, report.Top() + 350));
    // On the hand-over, section(..., 1) drops the first line of page 0's text and keeps the rest,
    // and "This is the Status Report Window." takes the dropped line's place.
    EXPECT_EQ(second->ST1->text(),
        "This is the Status Report Window.\n" + tutorial::reportPageText(0).section(QLatin1Char('\n'), 1));
    EXPECT_FALSE(second->ST2->isVisible() || second->Cv1->isVisible() || second->ST3->isVisible());
    qmtest::grab(second);

    // Activated again: no second report tutorial.
    w.activateWindow();
    qmtest::processEvents();
    // Activating the report a second time does not make another report tutorial.
    report.activateWindow();
    qmtest::processEvents();
    EXPECT_EQ(Bla2::existing(), second.data());

    // Its second page, and back to the first: the instruction line comes and goes.
    click(second->Pnext);
    EXPECT_EQ(second->state(), 1);
    EXPECT_TRUE(second->ST2->isVisible() && second->Cv1->isVisible() && second->ST3->isVisible());
    EXPECT_EQ(kit::pictureOf(second->Cv1), "graph");
    EXPECT_TRUE(second->ST1->text().endsWith("\n\nClick on \"Next >>\" to continue."));
    qmtest::grab(second, QStringLiteral("second"));
    click(second->Pback);
    EXPECT_EQ(second->state(), 0);
    EXPECT_FALSE(second->ST2->isVisible() || second->Cv1->isVisible() || second->ST3->isVisible());
    // After going forward and back, the first page shows reportPageText(0) itself, not the text
    // with the replaced first line.
    EXPECT_EQ(second->ST1->text(), tutorial::reportPageText(0));

    // A new report window hands over again.
    report.Close();
    qmtest::processEvents();
    EXPECT_FALSE(second);
    EXPECT_TRUE(guide.isVisible());
    openReport(w);
    ASSERT_NE(Bla2::existing(), nullptr);
    EXPECT_EQ(Bla2::existing()->state(), 0);
    EXPECT_FALSE(guide.isVisible());
}

TEST_F(TutorialTest, TheReportTutorialOnALargeFontScreen)
{
    // ldpi is set before the main window and the report are built, so both tutorials are laid out
    // for the large-font screen.
    App::instance().ldpi = 1;
    Window1& w = main();
    start();
    Report& report = openReport(w);
    Bla2* tutor = Bla2::existing();
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(tutor->ST1->geometry(), QRect(20, 82, 267, 111));
    EXPECT_EQ(tutor->ST3->geometry(), QRect(100, 26, 180, 45));
    EXPECT_EQ(tutor->ST2->geometry(), QRect(20, 40, 30, 20));
    // The offset from the report is the same 290 left and 350 down as on a normal screen.
    EXPECT_EQ(QPoint(tutor->Left(), tutor->Top()), QPoint(report.Left() - 290, report.Top() + 350));
    click(tutor->Pnext);
    qmtest::grab(tutor);
}

// However the report's tutorial is left, the report window and it close once each, and the guided
// tutorial comes back: one page on only when it was finished with Next.
TEST_F(TutorialTest, LeavingTheReportTutorialBringsTheGuideBack)
{
    // Each way has a name for the trace, the action that leaves the report tutorial, and the
    // guide's page afterwards.
    struct Way {
        const char* name;
        std::function<void()> leave;
        int page;
    };
    // The report tutorial is looked up each time instead of held, because an action may have
    // deleted it.
    const auto second = [] { return Bla2::existing(); };
    const Way ways[] = {
        { "Next twice",
            [&] {
                click(second()->Pnext);
                click(second()->Pnext);
            },
            47 },
        { "Next, then its close box",
            [&] {
                click(second()->Pnext);
                second()->close();
            },
            46 },
        { "Back on its first page", [&] { click(second()->Pback); }, 46 },
        { "its close box", [&] { second()->close(); }, 46 },
        { "the report's close box", [&] { Report::existing()->close(); }, 46 },
        { "the right arrow, then page down, typed in the report window",
            [&] {
                // Right moves the report tutorial to its second page. The ASSERT makes sure the
                // report is still there before PageDown finishes it.
                QTest::keyClick(Report::existing(), Qt::Key_Right);
                ASSERT_TRUE(Report::existing());
                QTest::keyClick(Report::existing(), Qt::Key_PageDown);
            },
            47 },
        { "the left arrow typed in the report window",
            [&] { QTest::keyClick(Report::existing(), Qt::Key_Left); }, 46 },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Window1& w = main();
        Bla& guide = start();
        turnTo(guide, 46);
        QPointer<Report> report = &openReport(w);
        QPointer<Bla2> tutor = Bla2::existing();
        ASSERT_TRUE(tutor);
        int closes = 0;
        // The closed signals of both windows add to one counter, so exactly 2 means each closed
        // once, not twice.
        QObject::connect(report.data(), &kit::Window::closed, [&] { ++closes; });
        QObject::connect(tutor.data(), &kit::Window::closed, [&] { ++closes; });

        way.leave();
        qmtest::processEvents();
        EXPECT_FALSE(report);
        EXPECT_FALSE(tutor);
        EXPECT_EQ(closes, 2);
        EXPECT_FALSE(w.ReportOpen);
        EXPECT_TRUE(guide.isVisible());
        // The guide moves on to 47 only when the report tutorial was finished forward, by Next
        // twice or by Right then PageDown. Every other way returns it to 46.
        EXPECT_EQ(guide.State, way.page);
        EXPECT_TRUE(App::instance().Tutorial);
        guide.Close();
        qmtest::processEvents();
    }
}

TEST_F(TutorialTest, TheReportWindowsKeysPageItsTutorialOnly)
{
    Window1& w = main();
    // Outside the tutorial the keys are the report window's own.
    openReport(w);
    // reportKey tells whether the report tutorial took the key. Without a tutorial, Right is left
    // to the report window.
    EXPECT_FALSE(tutorial::reportKey(Qt::Key_Right));
    Report::existing()->Close();
    qmtest::processEvents();

    Bla& guide = start();
    openReport(w);
    QPointer<Bla2> tutor = Bla2::existing();
    ASSERT_TRUE(tutor);
    // The guided tutorial on its first page: the keys never step back out of it.
    EXPECT_FALSE(tutorial::reportKey(Qt::Key_Left));
    EXPECT_FALSE(tutorial::reportKey(Qt::Key_PageUp));
    EXPECT_FALSE(tutorial::reportKey(Qt::Key_Escape));
    EXPECT_FALSE(tutorial::reportKey(Qt::Key_Down));
    ASSERT_TRUE(tutor);
    EXPECT_EQ(tutor->state(), 0);
    // PageDown is taken and moves only the report tutorial; the guide stays on page 0.
    EXPECT_TRUE(tutorial::reportKey(Qt::Key_PageDown));
    EXPECT_EQ(tutor->state(), 1);
    EXPECT_EQ(guide.State, 0);
}

TEST_F(TutorialTest, EscapeInTheMainWindowClosesBothTutorialsAndTheReport)
{
    Window1& w = main();
    QPointer<Bla> guide = &start();
    turnTo(*guide, 46);
    QPointer<Report> report = &openReport(w);
    QPointer<Bla2> tutor = Bla2::existing();
    ASSERT_TRUE(tutor);
    // A single Escape in the main window deletes the guide, the report tutorial and the report,
    // and clears the Tutorial flag.
    QTest::keyClick(&w, Qt::Key_Escape);
    qmtest::processEvents();
    EXPECT_FALSE(guide);
    EXPECT_FALSE(tutor);
    EXPECT_FALSE(report);
    EXPECT_FALSE(App::instance().Tutorial);
    // Closing the report normally shows the guide again, but here the guide is gone for good.
    EXPECT_EQ(Bla::existing(), nullptr) << "nothing brought it back";
}

TEST_F(TutorialTest, ClosingTheTutorialClosesTheHelpCentre)
{
    main();
    QPointer<Bla> guide = &start();
    MenuBar1::instance().item(QStringLiteral("HelpAbout"))->trigger();
    qmtest::processEvents();
    QPointer<AboutWin> centre = AboutWin::existing();
    ASSERT_TRUE(centre);
    // close() on the guide also deletes the open help centre.
    guide->close();
    qmtest::processEvents();
    EXPECT_FALSE(centre);
}

TEST_F(TutorialTest, TheSplashsCloseAndTheHelpCentresLinkStartIt)
{
    // The splash, on its timer.
    mainWindow();
    ASSERT_NE(SplashWin::existing(), nullptr);
    // Firing the splash timer brings the guide up visible on page 0.
    SplashWin::existing()->Timer1->fire();
    qmtest::processEvents();
    ASSERT_NE(Bla::existing(), nullptr);
    EXPECT_TRUE(Bla::existing()->isVisible());
    EXPECT_EQ(Bla::existing()->State, 0);
    Bla::existing()->Close();
    qmtest::processEvents();

    // The help centre's "QuickStart", clicked.
    MenuBar1::instance().item(QStringLiteral("HelpAbout"))->trigger();
    qmtest::processEvents();
    QPointer<AboutWin> centre = AboutWin::existing();
    ASSERT_TRUE(centre);
    // A click on the help centre's StaticText2 closes the help centre and starts the guide.
    QTest::mouseClick(centre->StaticText2, Qt::LeftButton, {}, QPoint(5, 5));
    qmtest::processEvents();
    EXPECT_FALSE(centre);
    ASSERT_NE(Bla::existing(), nullptr);
    EXPECT_TRUE(Bla::existing()->isVisible());
    EXPECT_TRUE(App::instance().Tutorial);
}

TEST_F(TutorialTest, AMissingLaunchDocumentIsReportedBeforeTheTutorialStarts)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Gone.qmx");
    mainWindow();
    App& app = App::instance();
    // DirectCall and Directfname make the splash's close try to open that path. No file was ever
    // written there.
    app.DirectCall = true;
    app.Directfname = file;
    QStringList seen;
    kit::seams().alert = [&](const QString& text) {
        // Each alert records whether a guide existed at that moment, so the result shows the
        // message came before the tutorial started.
        seen << text << (Bla::existing() ? QStringLiteral("tutorial up") : QStringLiteral("no tutorial yet"));
    };
    QTest::mouseClick(SplashWin::existing(), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(
        seen, QStringList({ QStringLiteral("Cannot locate project file: ") + file, "no tutorial yet" }));
    ASSERT_NE(Bla::existing(), nullptr);
    EXPECT_TRUE(Bla::existing()->isVisible());
}
