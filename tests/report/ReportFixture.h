#pragma once
// The status report window's tests: the main window over a project, the report window opened by
// the Get Status face, clicks on its controls and its report area as the window paints it.
#include "app/AppFixture.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "report/Report.h"
#include "kit/rules/Files.h"
#include "support/rules/Trees.h"

#include <QTemporaryDir>

class ReportTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp(); // today is Wednesday 13 March 2024
        main = &mainWindow();
    }

    // The program's files (settings, the report's temporary folder) go to a folder of the test's own.
    void useOwnProgramFolder()
    {
        ASSERT_TRUE(folder.isValid());
        kit::folders::setInstalledOverride(0);
        kit::folders::setApplicationFolderOverride(folder.path());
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

    static kit::DatePtr on(int m, int d) { return kit::Date::make(2024, m, d, 9, 0); }

    // Launch: started 1 March, A finished on the 3rd, B and C due later, `more` tasks without dates.
    void buildLaunch(int more = 0, bool notes = false)
    {
        project()->Text = QStringLiteral("Launch");
        project()->dateS = on(3, 1);
        auto dueTask = [&](const QString& caption, kit::DatePtr due) {
            const DragPicPtr n = task(top(), caption);
            n->dateD = std::move(due);
            return n;
        };
        const DragPicPtr a = dueTask(QStringLiteral("A"), on(3, 11));
        a->dateF = on(3, 3);
        a->Done = true;
        a->PDone = 100;
        dueTask(QStringLiteral("B"), on(3, 21))->Notes = notes ? QStringLiteral("Call Ann") : QString();
        dueTask(QStringLiteral("C"), on(3, 30));
        for (int i = 1; i <= more; ++i)
            dueTask(QStringLiteral("Task %1").arg(i), {});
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
    QTemporaryDir folder; // the program folder of tests that use one of their own
};
