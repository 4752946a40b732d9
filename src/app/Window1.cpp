#include "app/Window1.h"

#include "model/DragCanvas.h"

Window1::Window1() : kit::Window(kit::Window::Document)
{
    setObjectName(QStringLiteral("Window1"));
    SetTitle(QStringLiteral("Quillmere"));
    setFormSize(kFormWidth, kFormHeight);
    Pad1 = new DragCanvas(form());
    Pad1->setObjectName(QStringLiteral("Pad1"));
    Pad1->setGeometry(10, 50, kFormWidth - 20, kFormHeight - 60);
}

Window1::~Window1() = default;

Window1& Window1::instance() { return kit::implicitInstance<Window1>(); }
Window1* Window1::existing() { return kit::existingInstance<Window1>(); }

void Window1::Event_Open() {}
