#pragma once
// The guided tutorial's tests: the main window up with the real openers of the tutorial, and the
// tutorial (with the report's own tutorial and the report window) closed after each test, hidden
// or not.
#include "app/AppFixture.h"

#include "commands/PendingWindows.h"
#include "help/SplashWin.h"
#include "help/rules/TutorialPages.h"
#include "help/tutorial/Bla.h"
#include "help/tutorial/Bla2.h"
#include "help/tutorial/Tutorial.h"
#include "report/Report.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

class TutorialTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        commands::resetPendingWindows();
    }
    void TearDown() override
    {
        // A hidden tutorial is not among the visible windows the common close takes.
        if (Bla* guide = Bla::existing()) guide->Close();
        App::instance().ldpi = 0;
        AppTest::TearDown();
    }

    // The main window with the splash gone (it would start a tutorial of its own when it closes).
    Window1& main()
    {
        Window1& w = mainWindow();
        if (SplashWin* splash = SplashWin::existing()) {
            const bool running = App::instance().Tutorial;
            splash->Timer1->stop();
            splash->Close();
            App::instance().Tutorial = running;
        }
        qmtest::processEvents();
        return w;
    }

    // The tutorial started as the help centre or the splash starts it.
    Bla& start()
    {
        commands::pendingWindows().showTutorial();
        qmtest::processEvents();
        Bla* guide = Bla::existing();
        EXPECT_NE(guide, nullptr);
        return *guide;
    }

    static void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        qmtest::processEvents();
    }

    // Next clicked until the page is shown.
    static void turnTo(Bla& guide, int page)
    {
        while (guide.State < page)
            click(guide.Pnext);
        while (guide.State > page)
            click(guide.Pback);
        EXPECT_EQ(guide.State, page);
    }

    // The report window opened by the main window's Get Status face, and activated.
    Report& openReport(Window1& w)
    {
        QTest::mouseClick(w.Button18, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
        Report* r = Report::existing();
        EXPECT_NE(r, nullptr);
        if (r && !r->isActiveWindow()) {
            r->activateWindow();
            qmtest::processEvents();
        }
        return *r;
    }
};
