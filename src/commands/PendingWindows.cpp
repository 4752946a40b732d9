/*
 * Keeps one shared table of callbacks that open other windows or turn the tutorial's pages.
 * Commands reach these windows through the table. pendingWindows builds the table on its first
 * call, and resetPendingWindows binds every entry again.
 */
#include "commands/PendingWindows.h"

#include "email/EmailWin.h"
#include "help/tutorial/Tutorial.h"
#include "remote/FTPWin.h"
#include "remote/FTPWin2.h"
#include "views/ProjNav.h"

namespace commands {

namespace {

// Binds each entry to its target. The e-mail settings and report upload entries call their
// window's instance(), and the remote project entry passes the title through.
void fill(PendingWindows& w)
{
    w.showEmailSettings = [] { EmailWin::instance(); };
    w.showRemoteProject = [](const QString& title) { FTPWin2::show(title); };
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

// Puts every callback back as fill sets it, replacing anything a caller has assigned into the
// shared table since.
void resetPendingWindows()
{
    fill(pendingWindows());
}

} // namespace commands
