#pragma once
// The main window up, with the hooks of the windows that are not built yet noting their calls and
// the system's web and mail handlers noting the addresses they are given.
#include "app/AppFixture.h"

#include "commands/PendingWindows.h"
#include "help/SplashWin.h"

#include <QUrl>

class HelpTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        commands::resetPendingWindows();
        commands::PendingWindows& p = commands::pendingWindows();
        p.showTutorial = [this] { calls << "tutorial"; };
        p.showHelpPage = [this](const QString& title) { calls << title; };
        kit::seams().openUrl = [this](const QUrl& url) {
            urls << url.toString();
            return true;
        };
    }
    void TearDown() override
    {
        commands::resetPendingWindows();
        AppTest::TearDown();
    }

    // The offscreen platform hands a pointer move to the first window that holds the point, not
    // the front one: the splash goes and the main window steps aside so that hovering reaches `front`.
    static void clearTheWayTo(QWidget* front)
    {
        if (SplashWin* splash = SplashWin::existing()) splash->Close();
        if (Window1* main = Window1::existing()) main->move(front->frameGeometry().right() + 50, 0);
        qmtest::processEvents();
    }

    QStringList calls;
    QStringList urls;
};
