#include "commands/PendingWindows.h"

#include "email/EmailWin.h"
#include "remote/FTPWin.h"

namespace commands {

namespace {

void fill(PendingWindows& w)
{
    w.showEmailSettings = [] { EmailWin::instance(); };
    w.showRemoteProject = [](const QString&) { };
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
