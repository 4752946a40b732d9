#include "app/App.h"

App::App()
{
    for (int i = 0; i <= 40; ++i) Sp.append(QString(i, QLatin1Char(' ')));
}

App& App::instance()
{
    static App app;
    return app;
}
