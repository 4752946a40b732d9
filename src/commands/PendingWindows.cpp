#include "commands/PendingWindows.h"

#include "views/ProjNav.h"

namespace commands {

namespace {

void fill(PendingWindows& w)
{
    w.showEmailSettings = [] { };
    w.showRemoteProject = [](const QString&) { };
    w.showProjectNavigator = [] { ::showProjectNavigator(); };
    w.tutorialNext = [] { };
    w.tutorialBack = [] { };
    w.tutorialClose = [] { };
    w.showTutorial = [] { };
    w.showReportUpload = [] { };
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
