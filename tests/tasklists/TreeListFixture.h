#pragma once
// The main window with a small project on its canvas, entered into the tree view or the Gantt view
// through its button, and the clicks, drags and keys a person gives the list shown.
#include "app/AppFixture.h"
#include "kit/ListBox.h"
#include "messages/MsgWin.h"
#include "support/rules/Trees.h"
#include "tasklists/TreeRows.h"
#include "util/rules/Module1.h"

#include <QTest>

class TreeListTest : public AppTest {
protected:
    // The top level of the canvas: nodes on the project's ring.
    DragPicPtr top(const QString& caption)
    {
        DragCanvas& pad = *win().Pad1;
        DragPicPtr n = qmtest::node(caption);
        n->CentralNode = pad.mSavedPics->at(0);
        n->cposition = static_cast<int>(pad.mSavedPics->size());
        pad.mSavedPics->push_back(n);
        return n;
    }

    Window1& win() { return Window1::instance(); }
    // The list of the view shown (the tree list outside the Gantt view).
    kit::ListBox& list() { return win().viewmode == 2 ? *win().LB2 : *win().LB1; }

    // Enters the tree view or the Gantt view with the view switch's button.
    void treeView() { enterView(win().Mode2, 1); }
    void ganttView() { enterView(win().Mode3, 2); }
    void enterView(kit::Canvas* button, int mode)
    {
        win().activateWindow();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(13, 13));
        qmtest::processEvents();
        ASSERT_EQ(win().viewmode, mode);
    }
    void mapView()
    {
        QTest::mouseClick(win().Mode1, Qt::LeftButton, {}, QPoint(13, 13));
        qmtest::processEvents();
    }

    // The row showing a node, -1 when none does.
    int rowOf(const DragPicPtr& n)
    {
        for (int r = 0; r < list().ListCount(); ++r)
            if (tasklists::rowNode(list(), r) == n) return r;
        return -1;
    }
    QStringList captions()
    {
        QStringList out;
        for (int r = 0; r < list().ListCount(); ++r)
            out << list().Cell(r, tasklists::CaptionColumn);
        return out;
    }

    QPoint cellPoint(int row, int column, int dx = -1)
    {
        const QRect cell = list().visualRect(list().model()->index(row, column));
        return QPoint(dx < 0 ? cell.center().x() : cell.x() + dx, cell.center().y());
    }
    void click(int row, int column, int dx = -1)
    {
        list().scrollTo(list().model()->index(row, column));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, cellPoint(row, column, dx));
        qmtest::processEvents(1);
    }
    // Selects a row (a click on its caption) and clicks a cell of it.
    void selectAndClick(int row, int column)
    {
        if (!list().Selected(row)) click(row, tasklists::CaptionColumn);
        click(row, column);
    }

    // The number of the message shown, -1 for none; closes it.
    static int takeMessage()
    {
        MsgWin* box = MsgWin::existing();
        const int code = box && !box->isClosed() ? box->CurrentCode : -1;
        if (box) box->Close();
        qmtest::processEvents();
        return code;
    }

    static QDate day(const kit::DatePtr& d) { return d ? d->toQDate() : QDate(); }
    static QString cellText(const QDate& d) { return Module1::GetDateShort(*kit::Date::fromQDate(d)); }
};
