// The main window's start-up, its compact layout on small screens, a press on its own surface,
// its activation and its close.
#include "app/App.h"
#include "app/OtherParts.h"
#include "app/Window1.h"
#include "kit/Anchors.h"
#include "kit/Canvas.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

namespace {

int menuBarHeight(const Window1& w)
{
    return w.menuBar() ? w.menuBar()->sizeHint().height() : 0;
}

} // namespace

void Window1::Pad1_Open()
{
    Pad1->SetWidth(Width() - 20);
    Pad1->SetHeight(Height() - 50);
    Pad1->maskHitValue = 128;
    Pad1->bringToFrontOnClick = true;
    Pad1->SpInit();
}

void Window1::Event_Open()
{
    Pad1->resize(Width() - 20, Height() - 60);
    InitStrMonth();
    setFocus();
    Tag->setAttribute(Qt::WA_MacShowFocusRect, false);

    // The window fits the screen's free height. The menu bar sits inside the window here, so it
    // counts with the form; the form may then be shorter than its usual smallest size.
    const int bar = menuBarHeight(*this);
    const int available = kit::availableGeometry().height();
    if (available < Height() + bar) {
        const int h = std::max(1, available - 20 - bar);
        if (h < FormMinimumSize().height()) SetFormMinimumSize(FormMinimumSize().width(), h);
        SetHeight(h);
    }
    if (kit::screenGeometry().width() < 1024) CompactLayout();

    Pad1->Init();
    Pad1->HS = newFernlockSpace();
    Pad1->StatusFlagButton = Button18;
    Wday = kit::now().date().day();
    const App& app = App::instance();
    if (!app.DirectCall && !app.NewW) showSplashWindow(QStringLiteral("OK"));

    // The last size change lays the window out with the canvas's first level. The window is not
    // shown yet, so the layout runs here rather than waiting for the size to be reported.
    SetHeight(Height() + 1);
    anchors_->apply();
    ResizeLayout();
}

void Window1::CompactLayout()
{
    const int W = Width();
    ClipSateC->setGeometry(W - 65, ClipSateC->y(), 50, ClipSateC->height());
    MoveInForm(ClipState, W - 65, FormPosition(ClipState).y());
    ClipState->resize(50, ClipState->height());
    ClipState->setText(QStringLiteral("Clipboard"));
    Button17->move(W - 76, Button17->y());
    Button18->move(W - 40, Button18->y());
    Canvas3->move(W - 110, Canvas3->y());
    StaticText2->move(W - 38, StaticText2->y());
    StaticText1->move(W - 106, StaticText1->y());
    SetFormMinimumSize(kCompactMinWidth, std::min(kCompactMinHeight, FormMinimumSize().height()));
    if (kit::screenGeometry().width() < W) {
        SetWidth(kit::availableGeometry().width());
        // The anchored controls follow the new width before the label moves on its own.
        anchors_->apply();
        StaticText2->move(StaticText2->x() - 5, StaticText2->y());
    }
}

bool Window1::Event_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    if (Pad1->EditingText) {
        if (Pad1->Highlit) Pad1->Highlit->Text = EField1->text();
        EField1->resize(0, EField1->height());
        EField1->hide();
        Pad1->EditingText = false;
        Pad1->TextPicRefresh();
        EField1->clear();
        // A hidden push button cannot hold the keyboard focus; the window takes it instead.
        setFocus();
    }
    return false;
}

void Window1::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = form()->mapFrom(this, event->position().toPoint());
    Event_MouseDown(p.x(), p.y());
    kit::Window::mousePressEvent(event);
}

bool Window1::AskToSaveChanges()
{
    if (!Pad1 || !Pad1->projmod) return true;
    QPointer<Window1> self(this);
    // Yes saves; a save that wrote nothing keeps the question up, so the box closes on a saved
    // project, on No, or on the third button, which cancels.
    const int button = MsgWin::instance().showmodal(16, [pad = QPointer<DragCanvas>(Pad1)] {
        if (!pad) return true;
        pad->SaveErr = false;
        pad->SaveProject(1);
        return !pad || !pad->SaveErr;
    });
    return !self || button != 3;
}

bool Window1::Event_CancelClose()
{
    if (!AskToSaveChanges()) return true;
    UpdateEmailList();

    // Every other window closes with the main window. The list is taken first, since each close
    // changes the set of open windows; closing is immediate, so the walk does not wait in between.
    // A window that stays open (a dialog whose changes the person kept) keeps the main window open.
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isWindow() || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        others << w;
    }
    for (const QPointer<QWidget>& w : others) {
        if (w && w->isVisible() && !w->close() && w && w->isVisible()) return true;
    }
    return false;
}

void Window1::Event_Close()
{
    // The menu bar goes free at once, for a main window made before this one is gone.
    if (QMenuBar* bar = menuBar(); bar && bar->parentWidget() == this) {
        bar->hide();
        bar->setParent(nullptr);
    }
}

void Window1::Event_Activate()
{
    // An open caption editor keeps the keys: a window manager hands the activation back after a
    // message box has closed, later than the command behind the box gave the editor the focus.
    if (Pad1 && Pad1->EditingText && EField1->isVisible())
        EField1->setFocus();
    else
        setFocus();
}
