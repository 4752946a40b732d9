/*
 * Shows a picture for kShowMs or until a press, then closes once and asks for the tutorial. Its
 * closing stops the timer and, when the App was started with DirectCall and a file name, opens
 * that project in the main window or warns that the file is missing.
 */
#include "help/SplashWin.h"

#include "app/App.h"
#include "app/Window1.h"
#include "commands/PendingWindows.h"
#include "help/LinkLabel.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

SplashWin::SplashWin()
    : kit::Window(kit::Window::Plain, Window1::existing())
{
    setObjectName(QStringLiteral("SplashWin"));
    SetTitle(QStringLiteral("Quillmere 1.4 Splash"));
    help::whiteFormCentred(*this, kFormWidth, kFormHeight);

    Timer1 = new kit::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kShowMs);
    connect(Timer1, &kit::Timer::timeout, this, &SplashWin::Timer1_Action);
    // Started in the constructor, so the two seconds count from creation, not from when the window
    // first shows.
    Timer1->start();
}

SplashWin::~SplashWin() = default;

void SplashWin::Event_Open()
{
    // Shifts the window 200 pixels left and 50 down from where whiteFormCentred put it.
    move(x() - 200, y() + 50);
}

void SplashWin::Timer1_Action()
{
    closeAndStartTutorial();
}

bool SplashWin::Event_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    closeAndStartTutorial();
    return false;
}

void SplashWin::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = form()->mapFrom(this, event->position().toPoint());
    Event_MouseDown(p.x(), p.y());
}

void SplashWin::closeAndStartTutorial()
{
    // The timer and a click may both come while the close waits on the warning box.
    if (finishing_ || isClosed()) return;
    finishing_ = true;
    Timer1->stop();
    // finishing_ is set before Close, so a call arriving during the close returns at the guard.
    // The tutorial is asked for only after Close returns, so it comes after any launch document
    // has been opened.
    Close();
    commands::pendingWindows().showTutorial();
}

void SplashWin::Event_Close()
{
    Timer1->stop();
    const App& app = App::instance();
    // Nothing is opened unless the App was started with a direct call and carries a file name.
    if (!app.DirectCall || app.Directfname.isEmpty()) return;
    const QFileInfo info(app.Directfname);
    if (!info.exists()) {
        kit::alert(QStringLiteral("Cannot locate project file: ") + info.absoluteFilePath());
        return;
    }
    if (Window1* main = Window1::existing()) main->OpenLaunchDocument(app.Directfname);
}

void SplashWin::paintEvent(QPaintEvent* event)
{
    kit::Window::paintEvent(event);
    QPainter p(this);
    p.drawImage(
        form()->mapTo(this, QPoint(0, 0)), pictures::named(QStringLiteral("fernlocknew2007")).composite());
}
