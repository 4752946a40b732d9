#pragma once
// The map as a person uses it: the shown main window with its canvas (865 pixels wide, the
// clipboard area from x 680), real mouse and key events, a fixed clock, and the message boxes
// answered by clicking their buttons.
#include "app/Window1.h"
#include "messages/MessageCatalogue.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"
#include "support/CanvasSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class MapTest : public ::testing::Test {
protected:
    Window1* window = nullptr;
    DragCanvas* canvas = nullptr;
    qint64 ticks = 1000;

    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 5, 15), QTime(14, 0)));
        qint64* clock = &ticks;
        kit::seams().ticks = [clock] { return *clock; };
        window = &Window1::instance();
        canvas = window->Pad1;
        // The main window's commands hand the canvas its caption editor before opening it.
        canvas->TEfield = window->EField1;
        qmtest::processEvents();
    }

    // --- The pointer --------------------------------------------------------------------------
    void press(QPoint p) { QTest::mousePress(canvas, Qt::LeftButton, {}, p); }
    void move(QPoint p) { QTest::mouseMove(canvas, p); }
    void release(QPoint p)
    {
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, p);
        ticks += 60; // a second between clicks: no double click unless asked for
    }
    void click(QPoint p)
    {
        press(p);
        release(p);
    }
    static QPoint at(const DragPicPtr& node) { return QPoint(node->x, node->y); }
    void click(const DragPicPtr& node) { click(at(node)); }
    void doubleClick(const DragPicPtr& node)
    {
        const QPoint p = at(node);
        press(p);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, p);
        ticks += 10;
        press(p);
        release(p);
    }
    // Presses the node, drags it in a few steps and lets go.
    void drag(const DragPicPtr& node, QPoint to)
    {
        const QPoint from = at(node);
        press(from);
        for (int i = 1; i <= 4; ++i)
            move(from + (to - from) * i / 4);
        release(to);
    }

    // --- Building a project ------------------------------------------------------------------
    // A node of the level shown, drawn for its word.
    DragPicPtr add(
        const QString& caption, int x, int y, bool onRing, const QString& word = QStringLiteral("grey"))
    {
        return qmtest::addDrawnNode(*canvas, caption, x, y, onRing, word);
    }
    // Ring nodes with these captions, laid out and shown.
    std::vector<DragPicPtr> ring(std::initializer_list<const char*> captions)
    {
        std::vector<DragPicPtr> out;
        for (const char* c : captions)
            out.push_back(add(QString::fromUtf8(c), 100, 100, true));
        canvas->RedrawCluster();
        canvas->FullRedraw();
        return out;
    }
    // A sub-level under the node, as a project file leaves it: its centre and ring nodes, with no
    // pictures until the level is shown.
    static std::vector<DragPicPtr> subLevel(const DragPicPtr& owner, std::initializer_list<const char*> kids)
    {
        std::vector<DragPicPtr> out;
        for (const char* caption : kids)
            out.push_back(qmtest::node(QString::fromUtf8(caption), { .x = 100, .y = 100 }));
        qmtest::subLevel(owner, out);
        return out;
    }

    // --- What a person sees -----------------------------------------------------------------
    // The nodes of the level shown after its centre, in drawing order.
    std::vector<DragPicPtr> shown() const
    {
        return std::vector<DragPicPtr>(canvas->mPics->begin() + 1, canvas->mPics->end());
    }
    static QImage maskLook(std::initializer_list<const char*> names)
    {
        kit::Picture p = nodepic::make();
        for (const char* n : names)
            nodepic::drawNamedIntoMask(p, QString::fromLatin1(n));
        return p.mask().image();
    }
    // The node looks selected: its mask ends in the selected look.
    static bool looksSelected(const DragPicPtr& node)
    {
        return !node->image.isNull() && node->image.mask().image() == maskLook({ "bmask", "highlitmask" });
    }
    static bool looksPlain(const DragPicPtr& node)
    {
        return !node->image.isNull() && node->image.mask().image() == maskLook({ "bmask" });
    }

    // --- Message boxes -----------------------------------------------------------------------
    static QString boxText()
    {
        MsgWin* box = MsgWin::existing();
        return box && box->isVisible() ? box->Mbox->text() : QString();
    }
    static QString messageText(int code) { return messages::messageText(code, {}, {}).value_or(QString()); }
    // Clicks a button of the box that is up ("PushButton1" the first, "PushButton2" Yes).
    static void answer(const char* button)
    {
        MsgWin* box = MsgWin::existing();
        ASSERT_NE(box, nullptr) << "no message is up";
        QTest::mouseClick(qmtest::child(box, QString::fromLatin1(button)), Qt::LeftButton);
        qmtest::processEvents();
    }
    static QString buttonCaptions()
    {
        MsgWin* box = MsgWin::existing();
        if (!box) return {};
        QStringList out;
        for (QPushButton* b : { box->PushButton1, box->PushButton2, box->PushButton3 })
            if (b->isVisibleTo(box->form())) out << b->text();
        return out.join(QLatin1Char('|'));
    }
};
