#pragma once
// The list of keyboard shortcuts: two columns of fixed text under one heading. It only shows
// text; the keys themselves are handled by the menu bar, the main window and the report window.
#include "kit/Window.h"

class QFrame;
class QLabel;

class HotKeyWinMac : public kit::Window, public kit::ImplicitInstance<HotKeyWinMac> {
    Q_OBJECT
public:
    HotKeyWinMac();
    ~HotKeyWinMac() override;

    static constexpr int kFormWidth = 613;
    static constexpr int kFormHeight = 460;

    // The two columns, one line each, empty lines included.
    static QStringList leftColumn();
    static QStringList rightColumn();

    // Controls, in the order they are created.
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QFrame* Separator1 = nullptr;
    QLabel* StaticText3 = nullptr;

protected:
    void Event_Open() override;
};
