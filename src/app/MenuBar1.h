#pragma once
// The program's one menu bar with its File and Help menus. Each item carries its name; choosing
// it, or typing its shortcut in any window of the program, runs the application's handler
// registered under that name.
//
// On Linux the bar sits inside the main window, which takes it when it is made and gives it back
// when it goes; the bar itself lives as long as the program.
#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // The one menu bar, made on first use.
    static MenuBar1& instance();

    QMenu* FileMenu = nullptr;
    QMenu* HelpMenu = nullptr;

    // An item by its name ("FileSave"), or null.
    QAction* item(const QString& name) const;
    // Enables the items that have a handler (the quit item always has one).
    void EnableMenuItems();

private:
    MenuBar1();
    void Constructor();
    // Builds the File menu.
    void Untitled1();
    // Builds the Help menu.
    void Untitled2();
    QAction* addItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut);
};
