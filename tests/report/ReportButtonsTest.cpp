// The status report window's toolbar buttons as a person uses them: what a release runs, over the
// button or where the press slid off to, and the notes of the HTML page asked for by a ticked
// "Show Notes", hidden or not.
#include "commands/PendingWindows.h"
#include "report/ReportFixture.h"
#include "support/CanvasSupport.h"

#include <QCheckBox>
#include <QFile>

namespace {

class ReportButtonsTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        useOwnProgramFolder();
        kit::seams().openUrl = [this](const QUrl&) {
            events << "page";
            return true;
        };
        commands::pendingWindows().showReportUpload = [this] { events << "upload"; };
        // Save and Print ask with a menu, dismissed here.
        qmtest::chooseFromMenus(QString(), &menus);
    }
    void TearDown() override
    {
        commands::resetPendingWindows();
        ReportTest::TearDown();
    }

    // What the last actions did: pages opened, uploads started and menus shown, in order.
    QStringList done()
    {
        for (const QString& items : menus)
            events << "menu " + items;
        menus.clear();
        QStringList out = events;
        events.clear();
        return out;
    }

    // The page written for the browser.
    QByteArray page() const
    {
        QFile file(folder.filePath(QStringLiteral("Tmp/report.html")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList events;
    QStringList menus;
};

} // namespace

// Save and Print act only when released over their button; the others wherever the press ends.
TEST_F(ReportButtonsTest, WhatAReleaseRunsOverTheButtonAndOffIt)
{
    buildLaunch();
    Report& r = open();
    const QPoint over(5, 5);
    const QPoint off(-50, -50);
    struct Case {
        const char* name;
        kit::Canvas* button;
        QPoint release;
        QStringList done;
        int mode; // the view after it: 0 text, 1 chart
    };
    const Case cases[] = {
        { "Save", r.Button1, over, { "menu HTML,Plain Text,CSV,XML" }, 0 },
        { "Save, slid off", r.Button1, off, {}, 0 },
        { "Print", r.Button2, over, { "menu Print Report,Print As Shown" }, 0 },
        { "Print, slid off", r.Button2, off, {}, 0 },
        { "View HTML", r.Button3, over, { "page" }, 0 },
        { "View HTML, slid off", r.Button3, off, { "page" }, 0 },
        { "FTP Upload", r.Button4, over, { "upload" }, 0 },
        { "FTP Upload, slid off", r.Button4, off, { "upload" }, 0 },
        { "View Chart", r.Button5, over, {}, 1 },
        { "View Chart, slid off", r.Button5, off, {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mousePress(c.button, Qt::LeftButton, {}, over);
        QTest::mouseRelease(c.button, Qt::LeftButton, {}, c.release);
        qmtest::processEvents();
        EXPECT_EQ(done(), c.done);
        EXPECT_EQ(r.report_mode, c.mode);
        if (r.report_mode == 1) r.KDgraph();
    }
}

// "Show Notes" ticked asks the next HTML page for the notes, also while the chart view hides it.
TEST_F(ReportButtonsTest, TheHtmlPageCarriesTheNotesWhenTheBoxIsTicked)
{
    struct Case {
        const char* name;
        bool ticked;
        bool chart; // switched to the chart view after ticking
    };
    const Case cases[] = {
        { "ticked", true, false },
        { "ticked, then the chart shown", true, true },
        { "not ticked, the chart shown", false, true },
        { "not ticked", false, false },
    };
    buildLaunch(0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report& r = open();
        if (c.ticked) r.ShowNotes->click();
        if (c.chart) click(r.Button5);
        ASSERT_EQ(r.ShowNotes->isVisible(), !c.chart);
        click(r.Button3);
        ASSERT_EQ(done(), QStringList { "page" });
        EXPECT_EQ(page().contains("Call Ann"), c.ticked);
        EXPECT_FALSE(pad()->ShowHTMLNotes) << "the page took the request";
        r.Close();
        qmtest::processEvents();
    }
}
