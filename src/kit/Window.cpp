#include "kit/Window.h"

#include "kit/rules/Seams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace kit {

namespace {

Qt::WindowFlags flagsFor(Window::Kind kind)
{
    switch (kind) {
    case Window::Document:
        return Qt::Window;
    case Window::Modal:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case Window::MovableModal:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case Window::Floating:
        return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case Window::Plain:
        return Qt::Dialog | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

} // namespace

Window::Window(Kind kind, QWidget* parent) : QWidget(parent, flagsFor(kind)), kind_(kind)
{
    form_ = new QWidget(this);
    form_->setObjectName(QStringLiteral("form"));
    if (kind == Modal || kind == MovableModal) setWindowModality(Qt::ApplicationModal);
}

Window::~Window() = default;

int Window::Left() const { return geometry().x(); }
int Window::Top() const { return geometry().y(); }
int Window::Width() const { return form_->width(); }
int Window::Height() const { return form_->height(); }

void Window::SetLeft(int left) { move(left - (geometry().x() - x()), y()); }
void Window::SetTop(int top) { move(x(), top - (geometry().y() - y())); }

void Window::SetWidth(int width) { setFormSize(width, Height()); }
void Window::SetHeight(int height) { setFormSize(Width(), height); }

void Window::setFormSize(int width, int height)
{
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    resize(width, height + bar);
    layoutForm();
}

void Window::setMenuBar(QMenuBar* bar)
{
    const int w = Width();
    const int h = Height();
    menuBar_ = bar;
    bar->setParent(this);
    bar->show();
    setFormSize(w, h);
}

void Window::layoutForm()
{
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), bar);
    form_->setGeometry(0, bar, width(), std::max(0, height() - bar));
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutForm();
    if (opened_) Event_Resized();
}

void Window::open()
{
    if (opened_) return;
    opened_ = true;
    Event_Open();
    if (!closed_) show();
}

void Window::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    open();
    if (closed_) return;
    if (!isVisible()) show();
    QPointer<Window> self(this);
    QEventLoop loop;
    connect(this, &Window::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!seams().modalScript.empty() || seams().unscriptedModal) {
        QTimer::singleShot(0, this, [self] {
            if (self && !self->isClosed()) runModalScript(self);
        });
    }
    if (!closed_) loop.exec();
}

void Window::Close()
{
    close();
}

void Window::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    closed_ = true;
    Event_Close();
    event->accept();
    Q_EMIT closed();
}

namespace {

// Return, or Enter with no modifier but the keypad's.
bool isDefaultButtonKey(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    return (key == Qt::Key_Return && mods == Qt::NoModifier)
        || (key == Qt::Key_Enter && (mods == Qt::NoModifier || mods == Qt::KeypadModifier));
}

// Presses the window's default button (a push button made so with setDefault) as a dialog does
// when no control took the key: the first one shown, in creation order, takes it; one that is
// disabled takes it and does nothing. A focused push button that is the default, or is pressed
// by Return while it has the focus (autoDefault), took the key itself before the window saw it.
bool pressDefaultButton(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window || !button->isDefault() || !button->isVisible()) continue;
        if (button->isEnabled()) button->click();
        return true;
    }
    return false;
}

} // namespace

void Window::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(event)) {
        event->accept();
        return;
    }
    if (!closed_ && isDefaultButtonKey(*event) && pressDefaultButton(*this)) {
        event->accept();
        return;
    }
    // Dialog-style windows take no default Escape handling: a form decides for itself.
    QWidget::keyPressEvent(event);
}

bool Window::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && opened_) Event_Activate();
    return QWidget::event(event);
}

namespace {
QPointer<Window>& mainWindowSlot()
{
    static QPointer<Window> slot;
    return slot;
}
} // namespace

Window* mainWindow()
{
    Window* w = mainWindowSlot().data();
    return (w && !w->isClosed()) ? w : nullptr;
}

void setMainWindow(Window* window)
{
    mainWindowSlot() = window;
}

} // namespace kit
