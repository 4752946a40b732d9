#include "help/HelpWin.h"

#include "help/LinkLabel.h"
#include "kit/Anchors.h"
#include "kit/rules/Seams.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace help {

// The picture canvas: paints the page at its offset and carries the image map.
class HelpCanvas : public QWidget {
public:
    HelpCanvas(HelpWin* owner, QWidget* parent)
        : QWidget(parent)
        , owner_(owner)
    {
        setObjectName(QStringLiteral("Canvas1"));
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->Canvas1_Paint(p);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        owner_->Canvas1_MouseDown(at.x(), at.y());
    }
    void wheelEvent(QWheelEvent* event) override { owner_->Event_MouseWheel(event); }

private:
    HelpWin* owner_;
};

// An invisible area over the overview: it only shows the pointing hand. A click on it goes to the
// image map at the same place of the picture canvas.
class HoverRegion : public QWidget {
public:
    HoverRegion(HelpWin* owner, QWidget* canvas)
        : QWidget(canvas)
        , owner_(owner)
    {
        setMouseTracking(true);
    }

protected:
    void enterEvent(QEnterEvent*) override { owner_->HoverRegion_MouseEnter(this); }
    void leaveEvent(QEvent*) override { owner_->HoverRegion_MouseExit(this); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = mapToParent(event->position().toPoint());
        owner_->Canvas1_MouseDown(at.x(), at.y());
    }
    void wheelEvent(QWheelEvent* event) override { owner_->Event_MouseWheel(event); }

private:
    HelpWin* owner_;
};

} // namespace help

HelpWin::HelpWin()
    : kit::Window(kit::Window::Document, kit::Window::CloseBox)
{
    setObjectName(QStringLiteral("HelpWin"));
    SetTitle(QStringLiteral("HELP - Quillmere 1.4"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    form()->setPalette(pal);
    form()->setAutoFillBackground(true);
    setFormSize(kFormWidth, kFormHeight);

    Canvas1 = new help::HelpCanvas(this, form());
    Canvas1->setGeometry(0, 0, 745, 639);
    Canvas2 = addRegion("Canvas2", 26, 100, 108, 75);
    Canvas3 = addRegion("Canvas3", 169, 100, 109, 95);
    Canvas4 = addRegion("Canvas4", 539, 282, 107, 67);
    Canvas5 = addRegion("Canvas5", 218, 400, 190, 57);
    Canvas6 = addRegion("Canvas6", 290, 100, 166, 75);
    Canvas7 = addRegion("Canvas7", 468, 169, 66, 32);
    Canvas8 = addRegion("Canvas8", 356, 290, 100, 90);
    Canvas10 = addRegion("Canvas10", 601, 177, 73, 48);

    ScrollBar1 = new QScrollBar(Qt::Vertical, form());
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setGeometry(747, 0, 16, 639);
    ScrollBar1->setRange(0, kScrollMax);
    ScrollBar1->setValue(0);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(20);
    ScrollBar1->setTracking(true);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });
    // The scroll bar follows the window's right and bottom edges; the canvas keeps its size.
    auto* anchors = new kit::Anchors(form());
    anchors->add(ScrollBar1, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    Canvas1_Open();
    setFixedSize(size());
}

HelpWin::~HelpWin() = default;

HelpWin& HelpWin::showTitled(const QString& title)
{
    HelpWin& page = instance();
    page.SetTitle(title);
    page.show();
    page.raise();
    page.activateWindow();
    return page;
}

QWidget* HelpWin::addRegion(const char* name, int left, int top, int width, int height)
{
    auto* region = new help::HoverRegion(this, Canvas1);
    region->setObjectName(QString::fromLatin1(name));
    region->setGeometry(left, top, width, height);
    return region;
}

void HelpWin::Event_Open()
{
    // A short screen gets a shorter window; the canvas is cut off by its lower edge.
    if (kit::screenGeometry().width() < 1024) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFormSize(kFormWidth, kSmallScreenHeight);
        setFixedSize(size());
    }
}

void HelpWin::Canvas1_Paint(QPainter& p)
{
    p.fillRect(Canvas1->rect(), Qt::white);
    if (Cpic && !Cpic->isNull()) p.drawImage(0, ptop, Cpic->image());
}

void HelpWin::ScrollBar1_ValueChanged()
{
    const int value = ScrollBar1->value();
    const int d = oldy - value;
    ptop += d * kPictureStep;
    // The hover regions move by less than the picture does, so they stay over the overview only
    // near the top of the page; the map stops acting there too.
    for (QWidget* region : { Canvas2, Canvas3, Canvas4, Canvas5, Canvas6, Canvas7, Canvas8, Canvas10 })
        region->move(region->x(), region->y() + d * kRegionStep);
    oldy = value;
    Canvas1->update();
}

int HelpWin::jumpFor(int x, int y)
{
    if (y < 220 && x < 549) {
        if (x < 140) return 20;
        if (x < 290) return 35;
        if (x < 486) return y < 180 ? 46 : -1;
        return 129;
    }
    if (x > 600 && x < 675 && y < 250) return 146;
    if (x > 539 && x < 660 && y > 282) return 226;
    if (y > 333 && y < 477 && x > 200 && x < 410) return 204;
    if (y > 220 && y < 380 && x > 350 && x < 500) return 269;
    return -1;
}

bool HelpWin::Canvas1_MouseDown(int x, int y)
{
    if (ScrollBar1->value() >= kMapLimit) return false;
    const int value = jumpFor(x, y);
    if (value >= 0) ScrollBar1->setValue(value);
    return false;
}

void HelpWin::HoverRegion_MouseEnter(QWidget* region)
{
    if (ScrollBar1->value() < kMapLimit) help::showFingerCursor(region);
}

void HelpWin::HoverRegion_MouseExit(QWidget* region)
{
    help::showArrowCursor(region);
}

void HelpWin::wheelEvent(QWheelEvent* event)
{
    Event_MouseWheel(event);
}

void HelpWin::Event_MouseWheel(QWheelEvent* event)
{
    // One notch is one scroll step; a turn towards the user scrolls down.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0) ScrollBar1->setValue(ScrollBar1->value() - steps);
    // Taken here, so that the window does not scroll a second time for the same turn.
    event->accept();
}

void HelpWin::mousePressEvent(QMouseEvent* event)
{
    show();
    raise();
    activateWindow();
    kit::Window::mousePressEvent(event);
}
