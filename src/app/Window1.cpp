#include "app/Window1.h"

#include "kit/Graphics.h"
#include "model/DragCanvas.h"
#include "pictures/Pictures.h"

#include <QKeyEvent>
#include <QLineEdit>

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

    EField1 = new QLineEdit(Pad1);
    EField1->setObjectName(QStringLiteral("EField1"));
    EField1->setGeometry(0, 0, 0, 22);
    EField1->setMaxLength(45);
    QFont font(kit::Graphics::familyFor(QStringLiteral("System")));
    font.setPixelSize(12);
    EField1->setFont(font);
    EField1->hide();
    EField1->installEventFilter(this);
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
    Pad1->StatusFlagButton = Button18;
}

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EField1 && event->type() == QEvent::KeyPress
        && EField1_KeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return kit::Window::eventFilter(watched, event);
}

bool Window1::EField1_KeyDown(QKeyEvent* event)
{
    const int key = event->key();
    const bool apply = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!apply && key != Qt::Key_Escape) return false;
    if (apply && Pad1->Highlit) Pad1->Highlit->Text = EField1->text();
    EField1->resize(0, EField1->height());
    EField1->setVisible(false);
    Pad1->EditingText = false;
    Pad1->TextPicRefresh();
    EField1->clear();
    setFocus();
    return true;
}
