#include "commands/PendingWindows.h"

#include "help/tutorial/Tutorial.h"
#include "remote/FTPWin.h"
#include "views/ProjNav.h"

namespace commands {

namespace {

void fill(PendingWindows& w)
{
    w.showEmailSettings = [] { };
    w.showRemoteProject = [](const QString&) { };
    w.showProjectNavigator = [] { ::showProjectNavigator(); };
    w.tutorialNext = tutorial::next;
    w.tutorialBack = tutorial::back;
    w.tutorialClose = tutorial::close;
    w.showTutorial = tutorial::show;
    w.showReportUpload = [] { FTPWin::instance(); };
}

} // namespace

PendingWindows& pendingWindows()
{
    static PendingWindows windows = [] {
        PendingWindows w;
        fill(w);
        return w;
    }();
    return windows;
}

void resetPendingWindows()
{
    fill(pendingWindows());
}

} // namespace commands
