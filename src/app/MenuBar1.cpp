#include "app/MenuBar1.h"

#include "app/App.h"
#include "app/Window1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// Shortcuts are written the way the menus name them; the Command key is Control here.
QKeySequence shortcutFor(QString text)
{
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    return QKeySequence(text);
}

QPointer<MenuBar1>& slot()
{
    static QPointer<MenuBar1> bar;
    return bar;
}

// The class library's quit: the main window closes first (and may refuse), then the program ends.
void quitProgram()
{
    if (Window1* main = Window1::existing()) {
        if (!main->close()) return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace

MenuBar1& MenuBar1::instance()
{
    if (!slot()) slot() = new MenuBar1();
    return *slot();
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    // Linux desktops that would move the bar out of the window would take it from the form.
    setNativeMenuBar(false);
    Constructor();
}

void MenuBar1::Constructor()
{
    Untitled1();
    Untitled2();
    EnableMenuItems();
}

QAction* MenuBar1::addItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut)
{
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcutFor(shortcut));
        // Every window of the program answers the File and Help shortcuts.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [name] { App::instance().RunMenuHandler(name); });
    return action;
}

void MenuBar1::Untitled1()
{
    FileMenu = new QMenu(QStringLiteral("&File"), this);
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    addItem(FileMenu, QStringLiteral("FileOpen"), QStringLiteral("Open"), QStringLiteral("Cmd+O"));
    addItem(FileMenu, QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Cmd+N"));
    FileMenu->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    addItem(FileMenu, QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Cmd+S"));
    addItem(FileMenu, QStringLiteral("FileSaveAS"), QStringLiteral("Save As"), QStringLiteral("Cmd+Shift+S"));
    FileMenu->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator0"));
    addItem(FileMenu, QStringLiteral("FileImport"), QStringLiteral("Import"), QStringLiteral("Cmd+Shift+I"));
    addItem(FileMenu, QStringLiteral("FileExport"), QStringLiteral("Export"), QStringLiteral("Cmd+Shift+X"));
    // The quit item: on Linux it closes the File menu, where people look for it.
    FileMenu->addSeparator();
    auto* quit = new QAction(QStringLiteral("E&xit"), FileMenu);
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setShortcut(shortcutFor(QStringLiteral("Cmd+Q")));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    quit->setMenuRole(QAction::QuitRole);
    FileMenu->addAction(quit);
    connect(quit, &QAction::triggered, this, [] { quitProgram(); });
    addMenu(FileMenu);
    connect(FileMenu, &QMenu::aboutToShow, this, &MenuBar1::EnableMenuItems);
}

void MenuBar1::Untitled2()
{
    HelpMenu = new QMenu(QStringLiteral("Help"), this);
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    addItem(HelpMenu, QStringLiteral("HelpAbout"), QStringLiteral("Quillmere Help"), QString());
    QAction* about = addItem(HelpMenu, QStringLiteral("About"), QStringLiteral("About"), QString());
    about->setMenuRole(QAction::AboutRole);
    addMenu(HelpMenu);
    connect(HelpMenu, &QMenu::aboutToShow, this, &MenuBar1::EnableMenuItems);
}

QAction* MenuBar1::item(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MenuBar1::EnableMenuItems()
{
    for (QMenu* menu : { FileMenu, HelpMenu }) {
        if (!menu) continue;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->objectName() == QLatin1String("FileQuit")) continue;
            a->setEnabled(App::instance().HasMenuHandler(a->objectName()));
        }
    }
}
