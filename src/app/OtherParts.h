#pragma once
// What the application shell brings up of other parts of the program: their windows. Until a part
// is built its entry here does nothing (OtherPartsPending.cpp); the part replaces the body with its
// own window.
#include <QString>

// The splash window, with its title.
void showSplashWindow(const QString& title);
// The help centre, with its title.
void showHelpCentre(const QString& title);
// The about box, switched to its technical-support text.
void showAboutSupport();
// The export chooser, with its title.
void showExportChooser(const QString& title);
