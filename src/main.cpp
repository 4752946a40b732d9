/*
 * Creates and names the Qt application, passes its arguments to the App singleton's start-up, then
 * runs the event loop.
 */
#include "app/App.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    App::instance().StartUp(QApplication::arguments());
    return QApplication::exec();
}
