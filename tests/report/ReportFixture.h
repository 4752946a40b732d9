#pragma once
// The status report window's tests: the main window over a project, the report window opened by
// the Get Status face, clicks on its controls and its report area as the window paints it.
#include "app/AppFixture.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "report/Report.h"
#include "support/rules/Trees.h"

class ReportTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp(); // today is Wednesday 13 March 2024
        main = &mainWindow();
    }

    DragCanvas* pad() const { return main->Pad1; }
    DragPicPtr project() const { return pad()->mSavedPics->front(); }
    LevelPtr top() const { return pad()->mSavedPics; }

    // A ring task appended to a level.
    static DragPicPtr task(const LevelPtr& level, const QString& caption)
    {
        const DragPicPtr n = qmtest::node(caption);
        n->CentralNode = level->front();
        level->push_back(n);
        return n;
    }

    // The report window, opened by a click on the main window's Get Status face.
    Report& open() const
    {
        click(main->Button18);
        Report* r = Report::existing();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    static void click(QWidget* w, const QPoint& at = QPoint(10, 10))
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        qmtest::processEvents();
    }
    // The report area as the window paints it.
    static QImage area(Report& r)
    {
        kit::Picture pic(r.Canvas1->width(), r.Canvas1->height());
        r.Canvas1_Paint(pic.graphics());
        return pic.image();
    }

    Window1* main = nullptr;
};
