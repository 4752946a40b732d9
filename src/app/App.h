#pragma once
// The application object: the program's start-up, the settings that many windows read, the
// project document handed over at launch, and the handlers of the File and Help menus.
#include "kit/rules/Graphics.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// The application-wide settings that many windows read and write, in one plain value: a new
// setting goes here, so that putting the value back (as the tests do between tests) covers it.
struct AppSettings {
    // The program runs installed: its settings live in the user's configuration folder.
    bool pgf = false;
    // A project document was handed over at launch (true while the display probe runs as well).
    bool DirectCall = false;
    // The document handed over, as an absolute path; empty when there is none.
    QString Directfname;
    // The main window is being made by New with no window open.
    bool NewW = false;
    // The guided tutorial is open.
    bool Tutorial = false;
    // E-mail settings.
    bool emailtextmode = false;
    QString SMTPserver_name;
    bool SMTPneedsat = false;
    QString SMTPuname;
    QString SMTPpwd;
    // The project navigator is open, and the folder it shows (empty when none is chosen).
    bool ProjNavOpen = false;
    QString Mfolder;
    // The handlers of the File and Help menus by menu item name (a handler answers whether it
    // handled more than its item).
    std::map<QString, std::function<bool()>> MenuHandlers;
};

// The settings are a base, so the windows name them as members of the application object.
class App : public AppSettings {
public:
    static App& instance();

    // --- Application-wide settings -----------------------------------------------------------
    // The settings as one value: assigning AppSettings {} puts them all back as at launch.
    AppSettings& settings() { return *this; }
    // 1 on a large-font screen, else 0. Not part of the value above: the kit holds it, so that
    // windows and pictures read it without knowing the application object.
    int& ldpi = kit::ldpi();

    // Where settings files live: ~/.config/Quillmere when installed, else the program's folder.
    static QString SettingsFolder();

    // --- Start-up ----------------------------------------------------------------------------
    // The whole start-up: file types, menu bar, menu handlers, the open event, the launch
    // document among the arguments (program name first), and the main window.
    void StartUp(const QStringList& arguments);
    // Runs once, before the main window is made.
    void Event_Open();
    // A project document handed over by the system, as a path.
    void Event_OpenDocument(const QString& document);

    // --- Menu commands -----------------------------------------------------------------------
    bool _HelpAbout_Action();
    bool _FileNew_Action();
    bool _About_Action();
    bool _FileExport_Action();
    bool _FileImport_Action();
    bool _FileOpen_Action();
    bool _FileSave_Action();
    bool _FileSaveAS_Action();

    // Registers the menu handlers by item name.
    void AddMenuHandlers();
    // Runs the handler registered under a menu item's name; false when there is none.
    bool RunMenuHandler(const QString& itemName);
    bool HasMenuHandler(const QString& itemName) const;

protected:
    // The display probe: whether the main screen asks for large fonts.
    bool isdpilarge();

private:
    App() = default;
};
