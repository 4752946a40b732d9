/*
 * Exercises kit::Window and kit::Canvas through small subclasses. An implicit instance is made
 * once, can refuse to close, and is made afresh once closed, while counters kept in statics track
 * opens and closes. A modal show is answered by a scripted callback, and a menu bar leaves the
 * form's own coordinates unchanged. A canvas reports drag and up only after a press it takes, and
 * its painted image is reused until a Refresh. Return presses a window's shown, enabled default
 * button unless a control or the window's key handler takes it.
 */
#include "kit/Canvas.h"
#include "kit/Window.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// `opens` and `closes` are statics, so the counts carry across the fresh instance made after a
// close. `keepOpen` is returned by Event_CancelClose, where true refuses the close.
class Probe : public kit::Window {
public:
    Probe() : kit::Window(kit::Window::MovableModal) { setFormSize(200, 100); }
    // The test shows the same object is returned until it closes, and that reaching it opens and
    // shows it.
    static Probe& instance() { return kit::implicitInstance<Probe>(); }
    static inline int opens = 0;
    static inline int closes = 0;
    bool keepOpen = false;

protected:
    void Event_Open() override { ++opens; }
    bool Event_CancelClose() override { return keepOpen; }
    void Event_Close() override { ++closes; }
};

// Logs each mouse event with its coordinates, tagging a contextual click with " ctx". `take` is
// MouseDown's return value. Paint fills a green 10×10 square at the top left so a screenshot can
// find it.
struct Recorder : kit::Canvas {
    QStringList events;
    bool take = true;
    bool MouseDown(int x, int y) override
    {
        events << QString("down %1,%2%3").arg(x).arg(y).arg(IsContextualClick() ? " ctx" : "");
        return take;
    }
    void MouseDrag(int x, int y) override { events << QString("drag %1,%2").arg(x).arg(y); }
    void MouseUp(int x, int y) override { events << QString("up %1,%2").arg(x).arg(y); }
    void Paint(kit::Graphics& g) override
    {
        events << "paint";
        g.ForeColor = QColor(0, 128, 0);
        g.FillRect(0, 0, 10, 10);
    }
};

} // namespace

TEST(Window, ImplicitInstanceIsMadeOnceAndAfreshAfterClosing)
{
    // The statics persist between tests, so they are zeroed first.
    Probe::opens = Probe::closes = 0;
    Probe& a = Probe::instance();
    EXPECT_EQ(&a, &Probe::instance());
    EXPECT_EQ(Probe::opens, 1);
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.Width(), 200);
    EXPECT_EQ(a.Height(), 100);

    a.keepOpen = true;
    // With keepOpen set, Close is refused and the window stays open.
    a.Close();
    EXPECT_FALSE(a.isClosed()) << "the window may refuse to close";
    a.keepOpen = false;
    a.Close();
    EXPECT_EQ(Probe::closes, 1);
    Probe& b = Probe::instance();
    EXPECT_FALSE(b.isClosed());
    EXPECT_EQ(Probe::opens, 2) << "reaching a closed window makes a fresh one";
    qmtest::processEvents();
}

TEST(Window, ShowModalBlocksUntilThePersonAnswers)
{
    bool answered = false;
    qmtest::whenModal([&](QWidget* w) {
        answered = true;
        static_cast<kit::Window*>(w)->Close();
    });
    Probe::instance().showModal();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(kit::seams().modalScript.empty());
}

TEST(Window, MenuBarLeavesTheFormItsOwnCoordinates)
{
    kit::Window w(kit::Window::Document);
    w.setFormSize(300, 200);
    auto* bar = new QMenuBar;
    bar->addMenu("File");
    w.setMenuBar(bar);
    auto* button = new QPushButton("OK", w.form());
    button->setGeometry(10, 20, 50, 22);
    w.show();
    // Width and Height give the form's size, not counting the bar. The form starts just below the
    // bar, so a child at y 20 sits at 20 + bar height in the window.
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 200);
    EXPECT_EQ(w.form()->y(), bar->height());
    EXPECT_EQ(button->mapTo(&w, QPoint(0, 0)).y(), 20 + bar->height());
}

TEST(Canvas, DragAndUpFollowOnlyATakenPress)
{
    kit::Window w(kit::Window::Document);
    w.setFormSize(200, 200);
    auto* c = new Recorder;
    c->setParent(w.form());
    c->setGeometry(0, 0, 100, 100);
    w.show();
    qmtest::processEvents();

    // The first press is taken, so its drag and up are logged. The second, a right-button press
    // that is not taken, logs only its down, marked contextual.
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseMove(c, QPoint(30, 40));
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(30, 40));
    c->take = false;
    QTest::mousePress(c, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(c, Qt::RightButton, {}, QPoint(5, 6));
    // Paint entries are dropped since painting may fall between the mouse events.
    c->events.removeAll("paint");
    EXPECT_EQ(c->events, (QStringList{"down 10,12", "drag 30,40", "up 30,40", "down 5,6 ctx"}));
}

TEST(Canvas, PaintFillsTheScreenOnceAndItStaysShown)
{
    kit::Window w(kit::Window::Document);
    w.setFormSize(200, 200);
    auto* c = new Recorder;
    c->setParent(w.form());
    c->setGeometry(0, 0, 100, 100);
    w.show();
    const QImage shot = qmtest::grab(&w);
    // Pixel 5,5 lies inside the 10×10 square Paint fills.
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0, 128, 0));
    const int paints = static_cast<int>(c->events.count("paint"));
    EXPECT_GE(paints, 1);
    // update alone repaints from the kept image without calling Paint, while Refresh runs Paint
    // once more.
    c->update();
    qmtest::processEvents();
    EXPECT_EQ(c->events.count("paint"), paints) << "a repaint copies the screen, Paint is not run again";
    c->Refresh();
    qmtest::grab(&w);
    EXPECT_EQ(c->events.count("paint"), paints + 1);
}

namespace {

// A form with a default button among the usual controls, answering Return the window's way.
class ReturnForm : public kit::Window {
public:
    // `hiddenDefault` is a default button but hidden, and `defaultButton` is the shown default.
    // `focusPressed` is auto-default, so Return presses it while it has focus.
    ReturnForm()
        : kit::Window(kit::Window::MovableModal)
    {
        setFormSize(300, 200);
        field = new QLineEdit(form());
        notes = new QPlainTextEdit(form());
        hiddenDefault = button("hidden default");
        hiddenDefault->setDefault(true);
        hiddenDefault->hide();
        defaultButton = button("default");
        defaultButton->setDefault(true);
        other = button("other");
        focusPressed = button("focus pressed");
        focusPressed->setAutoDefault(true);
        check = new QCheckBox(form());
    }
    QPushButton* button(const char* name)
    {
        auto* b = new QPushButton(QString::fromLatin1(name), form());
        // Auto-default is turned off so a focused button does not take Return for itself.
        b->setAutoDefault(false);
        // Each click records the button's name; `name` points at a string literal, which outlives
        // the form.
        connect(b, &QPushButton::clicked, this, [this, name] { pressed << QString::fromLatin1(name); });
        return b;
    }
    QLineEdit* field;
    QPlainTextEdit* notes;
    QPushButton* hiddenDefault;
    QPushButton* defaultButton;
    QPushButton* other;
    QPushButton* focusPressed;
    QCheckBox* check;
    QStringList pressed;
    bool takeKeys = false;

protected:
    // When takeKeys is true the window's key handler claims every key before any default button is
    // considered.
    bool Event_KeyDown(QKeyEvent*) override { return takeKeys; }
};

} // namespace

// Return and Enter that no control takes press the window's default button, as a dialog does; a
// multi-line field keeps its line break, and a button pressed by Return while it has the focus
// presses itself.
TEST(Window, ReturnPressesTheDefaultButtonWhereNoControlTakesIt)
{
    const struct {
        const char* what;
        std::function<QWidget*(ReturnForm&)> target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList pressed;
    } cases[] = {
        { "in a field", [](ReturnForm& f) { return f.field; }, Qt::Key_Return, {}, { "default" } },
        { "keypad Enter", [](ReturnForm& f) { return f.field; }, Qt::Key_Enter, Qt::KeypadModifier,
            { "default" } },
        { "on a check box", [](ReturnForm& f) { return f.check; }, Qt::Key_Return, {}, { "default" } },
        { "on another button", [](ReturnForm& f) { return f.other; }, Qt::Key_Return, {}, { "default" } },
        { "on a button Return presses", [](ReturnForm& f) { return f.focusPressed; }, Qt::Key_Return, {},
            { "focus pressed" } },
        { "in the notes", [](ReturnForm& f) { return f.notes; }, Qt::Key_Return, {}, {} },
        { "with Shift", [](ReturnForm& f) { return f.field; }, Qt::Key_Return, Qt::ShiftModifier, {} },
        { "another key", [](ReturnForm& f) { return f.field; }, Qt::Key_Space, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form per case keeps presses and focus from carrying over between cases.
        ReturnForm f;
        f.open();
        QTest::keyClick(c.target(f), c.key, c.modifiers);
        EXPECT_EQ(f.pressed, c.pressed);
    }
    ReturnForm f;
    f.open();
    f.takeKeys = true;
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.pressed, QStringList()) << "the window's own key event took Return";
    f.takeKeys = false;
    // With the only shown default disabled, Return presses nothing, not even another button.
    f.defaultButton->setEnabled(false);
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.pressed, QStringList()) << "a disabled default button is not pressed, nor another";
    f.defaultButton->setEnabled(true);
    f.defaultButton->setDefault(false);
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.pressed, QStringList()) << "no default button shown";
    // Once shown, the button that was always marked default is the one Return presses.
    f.hiddenDefault->show();
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.pressed, QStringList { "hidden default" });
}
