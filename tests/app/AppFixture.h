#pragma once
// The application object as the program's start-up leaves it, put back between tests (it lives
// as long as the test program), and the main window made on a screen of a chosen size.
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/rules/Files.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
        fresh();
    }
    void TearDown() override
    {
        qmtest::closeAllWindows();
        fresh();
        kit::folders::setInstalledOverride(-1);
        kit::folders::setHomeOverride(QString());
        kit::folders::setApplicationFolderOverride(QString());
    }
    static void fresh()
    {
        App& app = App::instance();
        app.settings() = AppSettings {};
        app.AddMenuHandlers();
        MenuBar1::instance().EnableMenuItems();
    }

    // The main screen, and the part of it free for windows.
    static void screen(int w, int h, int availableHeight)
    {
        kit::seams().screenGeometry = [w, h] { return QRect(0, 0, w, h); };
        kit::seams().availableGeometry = [w, availableHeight] { return QRect(0, 0, w, availableHeight); };
    }

    // The main window, shown and in front.
    static Window1& mainWindow()
    {
        Window1& w = Window1::instance();
        w.activateWindow();
        // The platform answers with events, not after a time: running them is enough.
        qmtest::processEvents();
        EXPECT_TRUE(w.isActiveWindow());
        return w;
    }

    static int menuBarHeight(const Window1& w) { return w.menuBar()->sizeHint().height(); }

    // The picture a canvas shows, compared by name.
    static bool shows(const kit::Canvas* c, const char* picture)
    {
        return c->Backdrop() == pictures::named(QString::fromLatin1(picture)).composite();
    }
};
