// Windows and models of parts of the program that are not built yet: each does nothing until
// its part replaces it.
#include "app/OtherParts.h"

// SplashWin comes with the help, tutorial and about windows.
void showSplashWindow(const QString& title)
{
    (void)title;
}

// AboutWin comes with the help, tutorial and about windows.
void showHelpCentre(const QString& title)
{
    (void)title;
}

// AboutAboutWin and its SetSupport come with the help, tutorial and about windows.
void showAboutSupport() { }

// ExportWin comes with the node editing dialogs.
void showExportChooser(const QString& title)
{
    (void)title;
}
