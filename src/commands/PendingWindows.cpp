#include "commands/PendingWindows.h"

#include "remote/FTPWin.h"
#include "remote/FTPWin2.h"

namespace commands {

namespace {

void fill(PendingWindows& w)
{
    w.showEmailSettings = [] { };
    w.showRemoteProject = [](const QString& title) { FTPWin2::show(title); };
    w.showProjectNavigator = [] { };
    w.tutorialNext = [] { };
    w.tutorialBack = [] { };
    w.tutorialClose = [] { };
    w.showTutorial = [] { };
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
