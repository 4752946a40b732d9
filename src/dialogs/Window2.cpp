#include "dialogs/Window2.h"

Window2::Window2() : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("Window2"));
    SetTitle(QStringLiteral("Change Properties"));
}

Window2::~Window2() = default;

Window2& Window2::instance() { return kit::implicitInstance<Window2>(); }
Window2* Window2::existing() { return kit::existingInstance<Window2>(); }

bool Window2::Bye()
{
    // The dialog's fields arrive with the node editing dialogs; nothing to apply yet.
    ReopenProject = false;
    return false;
}
