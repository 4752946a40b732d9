#pragma once
// What the application shell brings up of other parts of the program: their windows. Until a part
// is built its entry here does nothing (OtherPartsPending.cpp); the part replaces the body with its
// own window.
#include <QString>

#include <functional>

class DragCanvas;

// The splash window, with its title.
void showSplashWindow(const QString& title);
// The help centre, with its title.
void showHelpCentre(const QString& title);
// The about box, switched to its technical-support text.
void showAboutSupport();
// The export chooser over the canvas, with its title; it offers the view export chosen last time
// (lastChoice) and tells onChoice each one chosen (see ExportWin::instance).
void showExportChooser(
    DragCanvas& canvas, const QString& title, int lastChoice, std::function<void(int)> onChoice);
