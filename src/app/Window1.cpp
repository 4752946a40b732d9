#include "app/Window1.h"

#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"
#include "pictures/Pictures.h"

Window1::Window1() : kit::Window(kit::Window::Document)
{
    setObjectName(QStringLiteral("Window1"));
    SetTitle(QStringLiteral("Quillmere"));
    setFormSize(kFormWidth, kFormHeight);
    Pad1 = new DragCanvas(form());
    Pad1->setObjectName(QStringLiteral("Pad1"));
    Pad1->setGeometry(10, 50, kFormWidth - 20, kFormHeight - 60);
    Button18 = new kit::Canvas(form());
    Button18->setObjectName(QStringLiteral("Button18"));
    Button18->setGeometry(778, 5, 38, 34);
    Button18->setBackdrop(pictures::named(QStringLiteral("HappyFace")).composite());
}

Window1::~Window1() = default;

Window1& Window1::instance() { return kit::implicitInstance<Window1>(); }
Window1* Window1::existing() { return kit::existingInstance<Window1>(); }

void Window1::Pad1_Open()
{
    Pad1->SetWidth(Width() - 20);
    Pad1->SetHeight(Height() - 50);
    Pad1->maskHitValue = 128;
    Pad1->bringToFrontOnClick = true;
}

void Window1::Event_Open()
{
    Pad1_Open();
    Pad1->SetWidth(Width() - 20);
    Pad1->SetHeight(Height() - 60);
    Pad1->Init();
    Pad1->HS = std::make_shared<FernlockSpace>();
    Pad1->StatusFlagButton = Button18;
}
