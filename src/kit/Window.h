#pragma once
// Windows as the forms describe them: a fixed form of controls placed in pixels, a title, a kind
// (document, modal dialog, movable modal dialog, floating), events named after what happens, and
// one implicit instance per window class (see implicitInstance below).
//
// Form coordinates are those of the window's content area (below the menu bar when the window
// has one): controls are children of form().
#include <QPointer>
#include <QWidget>

#include <utility>

class QMenuBar;

namespace kit {

class Window : public QWidget {
    Q_OBJECT
public:
    enum Kind { Document, Modal, MovableModal, Floating, Plain };

    explicit Window(Kind kind, QWidget* parent = nullptr);
    ~Window() override;

    Kind kind() const { return kind_; }
    QWidget* form() const { return form_; }

    // Geometry of the form area, in screen coordinates (Left, Top) and pixels (Width, Height).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Sizes the window so that its form area is width x height.
    void setFormSize(int width, int height);

    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }

    // Puts a menu bar above the form; the form keeps its own coordinates.
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }

    // Shows the window (modal windows block the rest of the application but return at once).
    void open();
    // Shows the window modally and returns when it has closed.
    void showModal();
    // Closes the window; it is then gone for good (the implicit instance is made afresh).
    void Close();
    bool isClosed() const { return closed_; }

protected:
    // The window's own events.
    virtual void Event_Open() {}
    // Return true to keep the window open.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    // Return true when the key was handled. Return and Enter that neither a control nor this
    // event took press the window's default button, as in a dialog.
    virtual bool Event_KeyDown(QKeyEvent* event) { return false; }
    virtual void Event_Resized() {}
    virtual void Event_Activate() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

Q_SIGNALS:
    void closed();

private:
    void layoutForm();
    Kind kind_;
    QWidget* form_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    bool opened_ = false;
    bool closed_ = false;
};

// The application's main window, registered by it: boxes open over it when no other window is
// active, and the keyboard goes back to it when they close. Null while none is up.
Window* mainWindow();
void setMainWindow(Window* window);

// The implicit instance of a window class: created (and opened) on first use, the same object
// while it stays open, and a fresh one after it was closed. A window that is handed what it works
// on (a canvas) takes it as constructor arguments, used only when a fresh instance is made.
template <class T>
QPointer<T>& implicitInstanceSlot()
{
    static QPointer<T> slot;
    return slot;
}

template <class T>
T* existingInstance()
{
    T* w = implicitInstanceSlot<T>().data();
    return (w && !w->isClosed()) ? w : nullptr;
}

template <class T, class... Args>
T& implicitInstance(Args&&... args)
{
    if (T* w = existingInstance<T>()) return *w;
    T* w = new T(std::forward<Args>(args)...);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    implicitInstanceSlot<T>() = w;
    w->open();
    if constexpr (requires { T::InstanceOpened(*w); }) T::InstanceOpened(*w);
    return *w;
}

// The accessors of a window class's implicit instance, inherited by the class:
//   class HelpWin : public kit::Window, public kit::ImplicitInstance<HelpWin>
// A class whose fresh instance needs a step once it is open declares
// `static void InstanceOpened(T&)`.
template <class T>
struct ImplicitInstance {
    static T& instance() { return implicitInstance<T>(); }
    static T* existing() { return existingInstance<T>(); }
};

} // namespace kit
