#pragma once
// Windows the main window's commands open that other parts of the program bring. Until a part is
// built its entry does nothing; the part sets the function to open its own window.
#include <QString>
#include <array>
#include <functional>

namespace commands {

struct PendingWindows {
    // The e-mail settings dialog.
    std::function<void()> showEmailSettings;
    // The remote project window: a title beginning with "Open" downloads, any other uploads.
    std::function<void(const QString& title)> showRemoteProject;
    // The project navigator.
    std::function<void()> showProjectNavigator;
    // The guided tutorial: next page, previous page (when past page 0), closing.
    std::function<void()> tutorialNext;
    std::function<void()> tutorialBack;
    std::function<void()> tutorialClose;
    // The guided tutorial window shown (created on its first page when none is open).
    std::function<void()> showTutorial;
    // The report upload window, handed the "report.html" just written.
    std::function<void()> showReportUpload;
};

// The program's one set; every entry does nothing until its window is built.
PendingWindows& pendingWindows();
// Puts every entry back to doing nothing.
void resetPendingWindows();

} // namespace commands
