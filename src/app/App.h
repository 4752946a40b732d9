#pragma once
// The application object: settings that many windows read.
#include <QString>
#include <QStringList>

class App {
public:
    static App& instance();

    // 1 on a large-font screen, else 0.
    int ldpi = 0;
    // Indent strings: entry i holds i blanks (0 to 40).
    QStringList Sp;

private:
    App();
};
