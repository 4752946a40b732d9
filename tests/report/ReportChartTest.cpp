// The status report window's chart and commands as a person meets them: the switch between the
// text report and the milestones chart (also through the calendar), the buttons under the mouse,
// the chart saved as a PNG file, the HTML page and the hand-off to the upload window.
#include "commands/PendingWindows.h"
#include "kit/Controls.h"
#include "kit/rules/Files.h"
#include "report/ReportFixture.h"
#include "support/CanvasSupport.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cerrno>

namespace {

const QColor kSolid(0, 0, 166);

class ReportChartTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        useOwnProgramFolder();
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        kit::seams().openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        commands::pendingWindows().showReportUpload = [this] { ++uploads; };
    }
    void TearDown() override
    {
        commands::resetPendingWindows();
        ReportTest::TearDown();
    }

    static void enter(QWidget* w)
    {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }

    QStringList alerts;
    QList<QUrl> opened;
    int uploads = 0;
};

TEST_F(ReportChartTest, SwitchShowsTheChartAndBackAtTheWidthsOfEachView)
{
    struct Case {
        const char* name;
        int more; // tasks enough for a long report
        int textWidth;
    };
    for (const Case& c : { Case { "short report", 0, 700 }, Case { "long report", 30, 716 } }) {
        SCOPED_TRACE(c.name);
        top()->resize(1);
        buildLaunch(c.more, true);
        Report& r = open();
        ASSERT_EQ(r.Width(), c.textWidth);
        r.ScrollBar1->setValue(r.ScrollBar1->maximum());
        r.ScrollBar1->setValue(0);
        const QImage text = area(r);

        click(r.Button5);
        EXPECT_EQ(r.report_mode, 1);
        EXPECT_EQ(r.Title(), "Status Report - Milestones");
        EXPECT_EQ(r.Width(), 700);
        EXPECT_FALSE(r.ScrollBar1->isVisible());
        EXPECT_FALSE(r.ShowNotes->isVisible());
        EXPECT_FALSE(r.Canvas3->isEnabled());
        EXPECT_EQ(kit::pictureOf(r.Button5), "repB");
        EXPECT_EQ(r.Button5->toolTip(), "View Report");
        // The achieved line starts at the project's start, on the chart's first day and 0 %.
        EXPECT_EQ(QColor(r.rBuffer.image().pixel(25, 400)), kSolid);
        EXPECT_EQ(QColor(area(r).pixel(30, 405)), kSolid);
        const QImage chart = area(r);
        qmtest::grab(&r, QStringLiteral("chart"));

        click(r.Button5);
        EXPECT_EQ(r.report_mode, 0);
        EXPECT_EQ(r.Title(), "Status Report");
        EXPECT_EQ(r.Width(), c.textWidth);
        EXPECT_EQ(r.ScrollBar1->isVisible(), c.more > 0);
        EXPECT_TRUE(r.ShowNotes->isVisible());
        EXPECT_TRUE(r.Canvas3->isEnabled());
        EXPECT_EQ(kit::pictureOf(r.Button5), "graphB");
        EXPECT_EQ(r.Button5->toolTip(), "View Chart");
        EXPECT_TRUE(area(r) == text);

        // The chart a second time is the same chart.
        click(r.Button5);
        EXPECT_TRUE(area(r) == chart);

        // Through the calendar: from the chart the switch leads back to the chart.
        click(r.Canvas2);
        EXPECT_TRUE(r.CalendarMode);
        EXPECT_EQ(r.Width(), 716);
        click(r.Button5);
        EXPECT_FALSE(r.CalendarMode);
        EXPECT_EQ(r.report_mode, 1);
        EXPECT_EQ(r.Width(), 700);
        EXPECT_TRUE(area(r) == chart);
        // And from the text view back to the text view.
        click(r.Button5);
        click(r.Canvas2);
        click(r.Button5);
        EXPECT_EQ(r.report_mode, 0);
        EXPECT_EQ(r.Width(), c.textWidth);
        EXPECT_TRUE(area(r) == text);
        r.Close();
        qmtest::processEvents();
    }
}

TEST_F(ReportChartTest, SwitchFromAScrolledReportPaintsOnlyTheChart)
{
    buildLaunch(30);
    Report& r = open();
    struct Case {
        const char* name;
        int value; // of the report's scroll bar before the switch
    };
    for (const Case& c : { Case { "at the top", 0 }, Case { "a line down", 1 }, Case { "at the end", -1 } }) {
        SCOPED_TRACE(c.name);
        r.ScrollBar1->setValue(c.value < 0 ? r.ScrollBar1->maximum() : c.value);
        std::vector<kit::TextDraw> drawn;
        {
            qmtest::TextLog log;
            click(r.Button5);
            drawn = log.draws;
        }
        EXPECT_EQ(r.report_mode, 1);
        EXPECT_EQ(r.ScrollBar1->value(), 0);
        EXPECT_EQ(r.rtop, 5);
        EXPECT_EQ(QColor(area(r).pixel(30, 405)), kSolid);
        for (const kit::TextDraw& d : drawn)
            EXPECT_FALSE(d.text.startsWith(QStringLiteral("Project Name: ")))
                << "the text report was painted";
        click(r.Button5);
        EXPECT_EQ(r.report_mode, 0);
    }
}

TEST_F(ReportChartTest, KeySwitchLeavesTheFocusButtonAlone)
{
    buildLaunch();
    Report& r = open();
    r.KDgraph();
    EXPECT_EQ(r.report_mode, 1);
    EXPECT_EQ(r.Title(), "Status Report - Milestones");
    EXPECT_TRUE(r.Canvas3->isEnabled());
    EXPECT_EQ(kit::pictureOf(r.Button5), "repB");
    r.KDgraph();
    EXPECT_EQ(r.report_mode, 0);
    EXPECT_EQ(kit::pictureOf(r.Button5), "graphB");
}

TEST_F(ReportChartTest, ButtonsLightUpUnderTheMouse)
{
    buildLaunch();
    Report& r = open();
    struct Case {
        kit::Canvas* button;
        QString plain, tag;
    };
    const std::vector<Case> text = {
        { r.Button1, "Disk", "Save" },
        { r.Button2, "Printer", "Print" },
        { r.Button3, "html", "View HTML" },
        { r.Button4, "ftp", "FTP Upload" },
        { r.Button5, "graph", "View Chart" },
    };
    // Save and Print pop their menus up on the release: dismissed here.
    qmtest::chooseFromMenus(QString());
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.plain.toStdString());
            enter(c.button);
            EXPECT_EQ(kit::pictureOf(c.button), c.plain + "B");
            QTest::mousePress(c.button, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(kit::pictureOf(c.button), c.plain);
            // Released away from the button: only Button5 acts on any release.
            if (c.button != r.Button5) QTest::mouseRelease(c.button, Qt::LeftButton, {}, QPoint(-50, -50));
            leave(c.button);
            EXPECT_EQ(kit::pictureOf(c.button), c.plain);
            EXPECT_EQ(c.button->toolTip(), c.tag);
        }
    };
    check(text);
    r.KDgraph();
    check({ { r.Button5, "rep", "View Report" } });
}

TEST_F(ReportChartTest, SavedChartPicture)
{
    buildLaunch();
    Report& r = open();
    click(r.Button5);
    const QString path = folder.filePath(QStringLiteral("chart.png"));
    QStringList proposed;
    kit::seams().fileDialog = [&](const kit::FileDialogRequest& request) {
        proposed << request.defaultName;
        return path;
    };
    r.SavePlot();
    EXPECT_EQ(proposed, QStringList { "repchart.png" });
    EXPECT_TRUE(alerts.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    EXPECT_FALSE(png.contains("gAMA"));
    // 8-bit RGB without alpha.
    ASSERT_GT(png.size(), 26);
    EXPECT_EQ(png.at(24), 8);
    EXPECT_EQ(png.at(25), 2);
    const QImage saved = QImage::fromData(png);
    ASSERT_EQ(saved.size(), QSize(690, 450));
    const QImage& chart = r.rBuffer.image();
    int differ = 0;
    for (int y = 0; y < 430; ++y)
        for (int x = 0; x < 670; ++x) differ += saved.pixel(x + 5, y + 20) != chart.pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(QColor(saved.pixel(30, 420)), kSolid);
    // The margins are white; the title lies in the top rows, around x 330.
    int left = 690, right = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 690; ++x)
            if (saved.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 330, 3);
    for (int y = 20; y < 450; ++y) {
        EXPECT_EQ(saved.pixel(2, y), qRgb(255, 255, 255));
        EXPECT_EQ(saved.pixel(680, y), qRgb(255, 255, 255));
    }
    // Every label whole ("100%" at the left, the 30th at the right end): no ink on the picture's
    // outermost pixels, nor below the rows the file keeps.
    int edge = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            edge += (x == 0 || x == chart.width() - 1 || y == 0 || y >= 430)
                && chart.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(edge, 0);

    // Cancel writes nothing and says nothing; a target that cannot be written says so once.
    QFile::remove(path);
    kit::seams().fileDialog = [](const kit::FileDialogRequest&) { return QString(); };
    r.SavePlot();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(alerts.isEmpty());
    kit::seams().fileDialog
        = [&](const kit::FileDialogRequest&) { return folder.filePath(QStringLiteral("none/chart.png")); };
    r.SavePlot();
    EXPECT_EQ(alerts, QStringList { "Save Progress Chart Failed!" });
}

TEST_F(ReportChartTest, SaverPictureLeavesTheWindowsPictureAlone)
{
    buildLaunch();
    Report& r = open();
    click(r.Button5);
    const QImage before = r.rBuffer.image().copy();
    r.FillSaverPlotBuffer();
    EXPECT_TRUE(r.rBuffer.image() == before);
    EXPECT_EQ(QColor(r.sBuffer.image().pixel(30, 400)), kSolid);
}

TEST_F(ReportChartTest, HtmlPageAndUpload)
{
    buildLaunch(0, true);
    Report& r = open();
    const QString page = folder.filePath(QStringLiteral("Tmp/report.html"));

    r.ShowNotes->setChecked(true);
    click(r.Button3);
    ASSERT_EQ(opened, (QList<QUrl> { QUrl::fromLocalFile(page) }));
    EXPECT_EQ(kit::pictureOf(r.Button3), "htmlB");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Call Ann")) << "the notes go with the page";
    file.close();

    click(r.Button4);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(kit::pictureOf(r.Button4), "ftpB");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Call Ann")) << "the uploaded page has no notes";
    file.close();

    // A page that cannot be written is neither shown nor sent as the current one.
    opened.clear();
    kit::seams().fileFault = [](const QString& path, kit::FileStep) { return path.endsWith("report.html") ? EACCES : 0; };
    r.KDHTML();
    r.KDFTP();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(uploads, 1);
    kit::seams().fileFault = nullptr;

    // "Tmp" a file: nothing is written, the folder cannot be used.
    alerts.clear();
    QDir(folder.filePath(QStringLiteral("Tmp"))).removeRecursively();
    QFile blocker(folder.filePath(QStringLiteral("Tmp")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click(r.Button3);
    click(r.Button4);
    EXPECT_EQ(alerts, (QStringList { "Cannot access Tmp directory", "Cannot access Tmp directory" }));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(uploads, 1);
}

} // namespace
