#pragma once
// The goal/task properties dialog.
#include "kit/Window.h"

class Window2 : public kit::Window {
    Q_OBJECT
public:
    Window2();
    ~Window2() override;

    static Window2& instance();
    static Window2* existing();

    // The user agreed to re-open the completed project.
    bool ReopenProject = false;

    // Applies the dialog's fields to the selected node; true keeps the dialog open.
    bool Bye();
};
