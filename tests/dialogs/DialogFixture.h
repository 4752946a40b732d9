#pragma once
// The node editing dialogs as a person reaches them: the shown main window, its toolbar buttons
// and menus clicked, nodes clicked on its canvas, and the dialogs filled in with real clicks and
// keys.
#include "app/AppFixture.h"
#include "messages/MsgWin.h"
#include "model/CanvasFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

class DialogTest : public AppTest {
protected:
    Window1* w = nullptr;
    DragCanvas* pad = nullptr;

    void SetUp() override
    {
        AppTest::SetUp();
        // Every reading of the clock is two seconds after the last: no two clicks make a double click.
        kit::seams().ticks = [n = qint64(0)]() mutable { return n += 120; };
        w = &mainWindow();
        pad = w->Pad1;
        pad->TEfield = w->EField1;
        pad->projmod = false;
    }

    // A task on the ring (or loose, low in the clipboard area, clear of the ring and of new nodes),
    // drawn for its word, with the ring laid out again.
    DragPicPtr addTask(
        const QString& caption, bool onRing = true, const std::function<void(DragPic&)>& fields = {})
    {
        const DragPicPtr node = addDrawnNode(*pad, caption, 750, 460, onRing, QStringLiteral("grey"), fields);
        pad->RedrawCluster();
        pad->FullRedraw();
        qmtest::processEvents();
        return node;
    }

    // The person's clicks.
    static void click(kit::Canvas* button)
    {
        QTest::mouseMove(button, QPoint(10, 10));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    }
    static void click(QAbstractButton* button)
    {
        // On the button's indicator for radio buttons and check boxes, in the middle otherwise.
        const bool indicator = qobject_cast<QRadioButton*>(button) || button->inherits("QCheckBox");
        QTest::mouseClick(button, Qt::LeftButton, {},
            indicator ? QPoint(8, button->height() / 2) : button->rect().center());
    }
    void clickNode(const DragPicPtr& node, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(pad, b, {}, QPoint(node->x, node->y));
        qmtest::processEvents();
    }
    // Replaces a field's text by typing: everything selected first.
    static void retype(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

    // Every menu that pops up is answered with the item of this text (none: dismissed).
    static void choose(const QString& item) { qmtest::chooseFromMenus(item); }

    // The code and title of the message box on the screen (closing it); -1 when none shows.
    static std::pair<int, QString> takeMessage()
    {
        MsgWin* box = MsgWin::existing();
        if (!box || !box->isVisible()) return { -1, QString() };
        const std::pair<int, QString> shown { box->CurrentCode, box->Title() };
        box->Close();
        qmtest::processEvents();
        return shown;
    }
    static QString messageText()
    {
        MsgWin* box = MsgWin::existing();
        return box ? box->Mbox->text() : QString();
    }

    static QDate dayOf(const kit::DatePtr& d) { return d ? d->toQDate() : QDate(); }
    static kit::DatePtr date(const QDate& d)
    {
        return d.isValid() ? kit::Date::make(d.year(), d.month(), d.day(), 9, 30) : nullptr;
    }
};
