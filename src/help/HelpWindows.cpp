// How the main window, its menus and its start-up bring up the help, splash and about windows.
#include "app/OtherParts.h"
#include "help/AboutAboutWin.h"
#include "help/AboutWin.h"
#include "help/SplashWin.h"

void showSplashWindow(const QString& title)
{
    SplashWin::instance().SetTitle(title);
}

void showHelpCentre(const QString& title)
{
    AboutWin::instance().SetTitle(title);
}

void showAboutSupport()
{
    AboutAboutWin& box = AboutAboutWin::instance();
    box.raise();
    box.activateWindow();
    box.SetSupport();
}
