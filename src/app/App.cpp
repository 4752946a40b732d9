#include "app/App.h"

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

#include <QFileInfo>

App& App::instance()
{
    static App app;
    return app;
}

QString App::SettingsFolder()
{
    return kit::folders::SettingsFolder();
}

void App::StartUp(const QStringList& arguments)
{
    FileTypes::Init();
    MenuBar1::instance();
    AddMenuHandlers();
    MenuBar1::instance().EnableMenuItems();
    Event_Open();

    // A project file given to the program is its launch document. It is taken before the main
    // window is made, so that the window starts without the splash and opens the file once.
    if (arguments.size() > 1) {
        const QString document = QFileInfo(arguments.at(1)).absoluteFilePath();
        if (QFileInfo(document).isFile())
            Event_OpenDocument(document);
        else
            kit::alert(QStringLiteral("Cannot locate project file: ") + document);
    }
    Window1::instance();
}

void App::Event_Open()
{
    pgf = kit::folders::runningInstalled();
    // The installed program keeps its settings in the user's configuration folder, made here
    // when missing; a program run from its own folder keeps them beside itself.
    if (pgf) (void)SettingsFolder();
    // File dialogs start in the folder used last, in an earlier run too.
    kit::keepLastFolderIn(SettingsFolder() + QStringLiteral("/folders.cfd"));

    DirectCall = true;
    if (isdpilarge()) ldpi = 1;
    DirectCall = false;
}

bool App::isdpilarge()
{
    // Large fonts are for screens set to 120 dpi or more.
    return kit::seams().logicalDpi() >= 120.0;
}

void App::Event_OpenDocument(const QString& document)
{
    // A modified project in the open main window is not replaced without asking.
    if (Window1* open = Window1::existing(); open && !open->AskToSaveChanges()) return;

    DirectCall = true;
    Directfname = document;
    Window1& main = Window1::instance();
    main.Pad1->projmod = false;
    main.show();
    main.raise();
    main.activateWindow();
    main.Pad1->OpenDirect(Directfname);
}

void App::AddMenuHandlers()
{
    MenuHandlers[QStringLiteral("HelpAbout")] = [this] { return _HelpAbout_Action(); };
    MenuHandlers[QStringLiteral("FileNew")] = [this] { return _FileNew_Action(); };
    MenuHandlers[QStringLiteral("About")] = [this] { return _About_Action(); };
    MenuHandlers[QStringLiteral("FileExport")] = [this] { return _FileExport_Action(); };
    MenuHandlers[QStringLiteral("FileImport")] = [this] { return _FileImport_Action(); };
    MenuHandlers[QStringLiteral("FileOpen")] = [this] { return _FileOpen_Action(); };
    MenuHandlers[QStringLiteral("FileSave")] = [this] { return _FileSave_Action(); };
    MenuHandlers[QStringLiteral("FileSaveAS")] = [this] { return _FileSaveAS_Action(); };
}

bool App::HasMenuHandler(const QString& itemName) const
{
    const auto it = MenuHandlers.find(itemName);
    return it != MenuHandlers.end() && it->second;
}

bool App::RunMenuHandler(const QString& itemName)
{
    const auto it = MenuHandlers.find(itemName);
    if (it == MenuHandlers.end() || !it->second) return false;
    // A copy: the handler may replace the table's entries while it runs.
    const std::function<bool()> handler = it->second;
    handler();
    return true;
}
