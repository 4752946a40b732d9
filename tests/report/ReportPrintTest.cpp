// The status report window's Save and Print in each view, its printed pages as PDF files, the
// page setup it keeps between prints, its keys and its held year arrow.
#include "app/App.h"
#include "calendar/FSScrollingCalendar.h"
#include "commands/PendingWindows.h"
#include "help/AboutWin.h"
#include "help/HelpWin.h"
#include "kit/Controls.h"
#include "kit/rules/Files.h"
#include "kit/rules/Timer.h"
#include "projectfile/ProjectFiles.h"
#include "report/PageSetup.h"
#include "report/ReportFixture.h"
#include "support/CanvasSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class ReportPrintTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        useOwnProgramFolder();
        kit::seams().openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        commands::pendingWindows().showReportUpload = [this] { ++uploads; };
        // The printer dialog: each print goes to a PDF file of its own, on A4 with 5-point
        // margins unless a test chooses otherwise.
        kit::seams().printDialog = [this](QPrinter& printer) {
            seen.push_back(report::PageSetupString(printer));
            if (!print) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            pdf = folder.filePath(QStringLiteral("print%1.pdf").arg(seen.size()));
            printer.setOutputFileName(pdf);
            if (choose) choose(printer);
            const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
            origin = area.topLeft();
            printable = area.size();
            return true;
        };
        kit::seams().fileDialog = [this](const kit::FileDialogRequest& r) {
            asked.push_back(r);
            return save.isEmpty() ? QString() : folder.filePath(save);
        };
    }
    void TearDown() override
    {
        commands::resetPendingWindows();
        ReportTest::TearDown();
    }

    static void a4(QPrinter& printer, QPageLayout::Orientation orientation)
    {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Point);
    }

    static QString tool(const char* name)
    {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        EXPECT_FALSE(path.isEmpty()) << name << " is missing: scripts/packages.sh installs poppler-utils";
        return path;
    }
    static QByteArray run(const char* name, const QStringList& args)
    {
        QProcess p;
        p.start(tool(name), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.readAllStandardOutput();
    }
    static int pages(const QString& file)
    {
        const QString info = QString::fromUtf8(run("pdfinfo", { file }));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    static QString pageText(const QString& file, int page)
    {
        const QString n = QString::number(page);
        return QString::fromUtf8(run("pdftotext", { "-layout", "-f", n, "-l", n, file, "-" }));
    }
    // A page rendered at 72 dpi: one pixel a point.
    QImage rendered(const QString& file, int page = 1)
    {
        const QString n = QString::number(page);
        const QString stem = folder.filePath(QStringLiteral("page"));
        run("pdftoppm", { "-r", "72", "-png", "-singlefile", "-f", n, "-l", n, file, stem });
        const QImage image(stem + QStringLiteral(".png"));
        qmtest::keep(image, QString::number(++kept_));
        return image;
    }

    // The grey levels around a point of the printable area on a rendered page (a line drawn on a
    // picture placed at a fraction of a point may fall between two pixels).
    std::pair<int, int> around(const QImage& page, double x, double y) const
    {
        int low = 255, high = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int g = qGray(
                    page.pixel(static_cast<int>(origin.x() + x) + dx, static_cast<int>(origin.y() + y) + dy));
                low = std::min(low, g);
                high = std::max(high, g);
            }
        }
        return { low, high };
    }

    QList<QUrl> opened;
    int uploads = 0;
    std::vector<QString> seen; // the page setup each printer dialog opened with
    bool print = true;
    std::function<void(QPrinter&)> choose = [](QPrinter& p) { a4(p, QPageLayout::Portrait); };
    QString pdf;
    QPointF origin; // the last print's printable area on its paper, in points
    QSizeF printable;
    std::vector<kit::FileDialogRequest> asked;
    QString save; // the file name the save dialog answers; empty: cancelled
    int kept_ = 0;
};

TEST_F(ReportPrintTest, PageSetupRoundTripsAndIsKeptBetweenPrints)
{
    // The setup text carries paper, orientation and margins from one printer to another.
    struct Setup {
        QPageSize size;
        QPageLayout::Orientation orientation;
        QMarginsF margins;
    };
    const Setup setups[] = {
        { QPageSize(QPageSize::A4), QPageLayout::Portrait, { 5, 5, 5, 5 } },
        { QPageSize(QPageSize::Letter), QPageLayout::Landscape, { 36, 18, 36, 18 } },
        { QPageSize(QSizeF(400, 300), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, { 10, 20, 30, 40 } },
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.size.name().toStdString());
        QPrinter from;
        from.setOutputFormat(QPrinter::PdfFormat);
        from.setPageSize(s.size);
        from.setPageOrientation(s.orientation);
        from.setPageMargins(s.margins, QPageLayout::Point);
        QPrinter to;
        to.setOutputFormat(QPrinter::PdfFormat);
        report::ApplyPageSetup(report::PageSetupString(from), to);
        EXPECT_EQ(report::PageSetupString(to), report::PageSetupString(from));
        EXPECT_EQ(to.pageLayout().orientation(), s.orientation);
        EXPECT_EQ(to.pageLayout().margins(QPageLayout::Point), s.margins);
        EXPECT_EQ(report::PrintableArea(to).size(), report::PrintableArea(from).size());
    }

    buildLaunch();
    Report& r = open();
    // Cancelled: nothing printed, nothing kept.
    print = false;
    r.GenPrn();
    EXPECT_TRUE(r.PS.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList({ "*.pdf" }).isEmpty());

    // The first print keeps the setup chosen in its dialog ...
    print = true;
    choose = [](QPrinter& p) { a4(p, QPageLayout::Landscape); };
    r.GenPrn();
    const QString landscape = r.PS;
    EXPECT_TRUE(landscape.contains("landscape")) << landscape.toStdString();
    // ... and the next dialog opens with it, where another choice replaces it.
    choose = [](QPrinter& p) { a4(p, QPageLayout::Portrait); };
    r.KDgraph();
    r.GenPlotPrn();
    EXPECT_EQ(seen.back(), landscape);
    EXPECT_TRUE(r.PS.contains("portrait")) << r.PS.toStdString();
    const QString portrait = r.PS;
    const QImage page = rendered(pdf);
    EXPECT_LT(page.width(), page.height()) << "printed as chosen in the dialog";

    // A cancelled dialog leaves the setup as the last print left it.
    print = false;
    r.GenPlotPrn();
    EXPECT_EQ(seen.back(), portrait);
    EXPECT_EQ(r.PS, portrait);
}

TEST_F(ReportPrintTest, PrintInEachView)
{
    buildLaunch(30); // 33 rows: two pages
    Report& r = open();

    // The text view offers both prints.
    QStringList menus;
    qmtest::chooseFromMenus(QStringLiteral("Print Report"), &menus);
    click(r.Button2);
    EXPECT_EQ(menus, QStringList { "Print Report,Print As Shown" });
    ASSERT_EQ(pages(pdf), 2);
    const QString page2 = pageText(pdf, 2);
    EXPECT_TRUE(page2.contains("Project Name: Launch")) << "each page under its header";
    EXPECT_TRUE(page2.contains("Task 30"));
    EXPECT_FALSE(page2.contains("Task 26"));
    // The second page's first row is unshaded, its second shaded (at position 8, 155 points down).
    const QImage second = rendered(pdf, 2);
    ASSERT_FALSE(second.isNull());
    // A4 is narrower than the layout: the page is scaled to fit.
    const double fit = std::min({ 1.0, printable.width() / 680, printable.height() / 745 });
    EXPECT_LT(fit, 1.0);
    EXPECT_GT(around(second, 600 * fit, 145 * fit).first, 250);
    EXPECT_NEAR(around(second, 600 * fit, 165 * fit).first, 0xD3, 10);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s+2\\s*\\f?$")).match(page2).hasMatch())
        << "numbered at its foot: " << page2.toStdString();

    // As shown: the picture in view on one page.
    qmtest::chooseFromMenus(QStringLiteral("Print As Shown"));
    click(r.Button2);
    EXPECT_EQ(pages(pdf), 1);
    const QImage shown = rendered(pdf);
    ASSERT_FALSE(shown.isNull());
    // Wider than the printable area: scaled to fit, the title band 125 points down at full size.
    const double scale = std::min(1.0, printable.width() / 675);
    EXPECT_LT(scale, 1.0);
    const auto band = around(shown, 300, 125 * scale);
    EXPECT_NEAR(band.first, 0xD3, 10) << "the grey title band";
    EXPECT_NEAR(band.second, 0xD3, 10);

    // The chart view prints the chart without asking which print.
    r.KDgraph();
    qmtest::chooseFromMenus(QString(), nullptr, [](QMenu*) { ADD_FAILURE() << "no menu in the chart view"; });
    const std::size_t dialogs = seen.size();
    click(r.Button2);
    EXPECT_EQ(seen.size(), dialogs + 1);
    EXPECT_EQ(pages(pdf), 1);

    // The calendar view prints nothing.
    click(r.Canvas2);
    ASSERT_TRUE(r.CalendarMode);
    click(r.Button2);
    QTest::keyClick(&r, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(seen.size(), dialogs + 1);
}

TEST_F(ReportPrintTest, PrintedChartPageInEitherOrientation)
{
    buildLaunch();
    Report& r = open();
    r.KDgraph();
    struct Case {
        QPageLayout::Orientation orientation;
        int left, top, bottom, right;
    };
    for (const Case& c : { Case { QPageLayout::Portrait, 60, 100, 375, 555 },
             Case { QPageLayout::Landscape, 160, 150, 425, 655 } }) {
        SCOPED_TRACE(c.left);
        choose = [&c](QPrinter& p) { a4(p, c.orientation); };
        QTest::keyClick(&r, Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(pages(pdf), 1);
        const QImage page = rendered(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width() < page.height(), c.orientation == QPageLayout::Portrait);
        // Points from the printable area's top-left.
        EXPECT_LT(around(page, c.left, (c.top + c.bottom) / 2).first, 60) << "percent axis";
        EXPECT_LT(around(page, c.right - 50, c.bottom).first, 60) << "base line";
        EXPECT_NEAR(around(page, c.right - 50, c.top + 55).first, 192, 25) << "grid";
        EXPECT_GT(around(page, c.left + 100, c.top + 30).first, 240) << "white inside the box";
        EXPECT_GT(around(page, c.right + 20, c.top + 30).first, 240) << "white beyond it";
        EXPECT_GT(around(page, c.left, c.top - 20).first, 240) << "white above the axis";
    }
}

TEST_F(ReportPrintTest, LetterPaperFitsTheReportOnItsPage)
{
    buildLaunch(27); // 30 rows
    Report& r = open();
    choose = [](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    };
    qmtest::chooseFromMenus(QStringLiteral("Print Report"));
    click(r.Button2);
    ASSERT_EQ(pages(pdf), 1);
    // Every row and the page number within the printable area (720 points high, 36 from the top).
    const QString words = QString::fromUtf8(run("pdftotext", { "-bbox", pdf, "-" }));
    // The lowest place the word stands.
    auto bottomOf = [&](const QString& word) {
        double bottom = -1;
        auto all
            = QRegularExpression(QStringLiteral("yMax=\"([0-9.]+)\">%1</word>").arg(word)).globalMatch(words);
        while (all.hasNext())
            bottom = std::max(bottom, all.next().captured(1).toDouble());
        EXPECT_GE(bottom, 0) << word.toStdString();
        return bottom;
    };
    EXPECT_LE(bottomOf(QStringLiteral("27")), 36 + 720);
    const double number = bottomOf(QStringLiteral("1"));
    EXPECT_LE(number, 36 + 720);
    EXPECT_GT(number, bottomOf(QStringLiteral("27"))) << "the number below the last row";
}

TEST_F(ReportPrintTest, SaveWritesTheChosenFormat)
{
    buildLaunch();
    Report& r = open();
    struct Case {
        QString item;
        QString offered;
        QString begins; // the file's first bytes
        QString holds;
    };
    const Case cases[] = {
        { "HTML", "report.html", "<", "Launch" },
        { "Plain Text", "Report.txt", "", "Launch" },
        { "CSV", "Report.csv", "", "Launch" },
        { "XML", "Report.xml", "<?xml", "Launch" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        QStringList menus;
        qmtest::chooseFromMenus(c.item, &menus);
        asked.clear();
        save = QStringLiteral("saved-") + c.offered;
        click(r.Button1);
        EXPECT_EQ(menus, QStringList { "HTML,Plain Text,CSV,XML" });
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, kit::FileDialogRequest::Save);
        EXPECT_EQ(asked[0].defaultName, c.offered);
        QFile file(folder.filePath(save));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.startsWith(c.begins)) << text.left(40).toStdString();
        EXPECT_TRUE(text.contains(c.holds));
    }

    // Dismissing the menu saves nothing.
    qmtest::chooseFromMenus(QString());
    asked.clear();
    click(r.Button1);
    EXPECT_TRUE(asked.empty());

    // The chart view saves the chart as a picture; the calendar view saves nothing.
    r.KDgraph();
    save = QStringLiteral("chart.png");
    click(r.Button1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].defaultName, "repchart.png");
    EXPECT_EQ(QImage(folder.filePath(save)).size(), QSize(690, 450));
    click(r.Canvas2);
    click(r.Button1);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ReportPrintTest, KeysInEachView)
{
    buildLaunch(30);
    Report& r = open();
    auto key = [&](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(&r, &e);
        qmtest::processEvents();
        return e.isAccepted();
    };

    // Up and Down scroll the text view a line, taken even at either end.
    ASSERT_GT(r.ScrollBar1->maximum(), 0);
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_EQ(r.ScrollBar1->value(), 0);
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(r.ScrollBar1->value(), 1);
    r.ScrollBar1->setValue(r.ScrollBar1->maximum());
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(r.ScrollBar1->value(), r.ScrollBar1->maximum());
    r.ScrollBar1->setValue(0);

    // The focus filters: with Ctrl on the digits, alone on F7 and F8; digits alone do nothing.
    struct Filter {
        int key;
        Qt::KeyboardModifiers mods;
        bool on;
        int code;
    };
    const Filter filters[] = {
        { Qt::Key_7, Qt::NoModifier, false, 0 },
        { Qt::Key_7, Qt::ControlModifier, true, 0 },
        { Qt::Key_F7, Qt::NoModifier, false, 0 },
        { Qt::Key_F8, Qt::NoModifier, true, 1 },
        { Qt::Key_8, Qt::ControlModifier, false, 0 },
        { Qt::Key_8, Qt::NoModifier, false, 0 },
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(testing::Message() << f.key << (f.mods ? " with Ctrl" : ""));
        EXPECT_FALSE(key(f.key, f.mods)) << "a command key is not taken";
        EXPECT_EQ(r.FernLockMode, f.on);
        if (f.on) {
            EXPECT_EQ(r.FernLockCode, f.code);
        }
    }

    // HTML page and upload.
    key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("report.html"));
    key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(uploads, 1);

    // Ctrl+S saves the project: the project has no file yet, so it asks for one.
    QTest::keyClick(&r, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, kit::FileDialogRequest::Save);
    EXPECT_NE(asked[0].defaultName, "report.html");

    // The chart view: the switch by its key; arrows are not taken there.
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(r.report_mode, 1);
    EXPECT_FALSE(key(Qt::Key_Down));
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(r.report_mode, 0);

    // The calendar key enters the calendar at today, then brings the year shown back to today.
    EXPECT_FALSE(key(Qt::Key_6));
    EXPECT_FALSE(r.CalendarMode);
    key(Qt::Key_F6);
    ASSERT_TRUE(r.CalendarMode);
    EXPECT_EQ(r.StaticText2->text(), "2024");
    EXPECT_FALSE(key(Qt::Key_Down)) << "not taken in the calendar view";
    click(r.LittleArrows1, QPoint(6, 5));
    ASSERT_EQ(r.StaticText2->text(), "2025");
    key(Qt::Key_6, Qt::ControlModifier);
    EXPECT_TRUE(r.CalendarMode);
    EXPECT_EQ(r.StaticText2->text(), "2024");
    EXPECT_EQ(r.Calendar1->SelectedDate(), 72) << "13 March";

    // Help: Ctrl+/ keeps the window open, "?" alone does nothing, Ctrl+? closes the window.
    EXPECT_FALSE(key(Qt::Key_Question));
    EXPECT_EQ(HelpWin::existing(), nullptr);
    key(Qt::Key_Slash, Qt::ControlModifier);
    ASSERT_NE(HelpWin::existing(), nullptr);
    EXPECT_EQ(HelpWin::existing()->Title(), "HELP - Quillmere");
    EXPECT_EQ(Report::existing(), &r);
    HelpWin::existing()->Close();
    qmtest::processEvents();
    key(Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Report::existing(), nullptr);
    ASSERT_NE(HelpWin::existing(), nullptr);
    EXPECT_EQ(HelpWin::existing()->Title(), "HELP - Quillmere");
}

TEST_F(ReportPrintTest, HelpKeyClosesTheWindowForTheHelpCentre)
{
    for (int k : { int(Qt::Key_F1), int(Qt::Key_Help) }) {
        SCOPED_TRACE(k);
        Report& r = open();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&r, &e);
        qmtest::processEvents();
        EXPECT_EQ(Report::existing(), nullptr);
        ASSERT_NE(AboutWin::existing(), nullptr);
        AboutWin::existing()->Close();
        qmtest::processEvents();
    }
}

TEST_F(ReportPrintTest, HeldYearArrowStepsUntilReleased)
{
    buildLaunch();
    Report& r = open();
    click(r.Canvas2);
    ASSERT_EQ(r.StaticText2->text(), "2024");
    kit::Timer* timer = r.findChild<kit::Timer*>();
    ASSERT_NE(timer, nullptr);

    // Down on the upper arrow: one year at once, one more each time the timer fires.
    QTest::mousePress(r.LittleArrows1, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(r.StaticText2->text(), "2025");
    timer->fire();
    timer->fire();
    EXPECT_EQ(r.StaticText2->text(), "2027");
    EXPECT_EQ(r.CalStart->toQDate(), QDate(2027, 1, 1));
    QTest::mouseRelease(r.LittleArrows1, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_FALSE(timer->isActive());
    timer->fire();
    EXPECT_EQ(r.StaticText2->text(), "2027");

    // The lower arrow held steps back the same way.
    QTest::mousePress(r.LittleArrows1, Qt::LeftButton, {}, QPoint(6, 18));
    timer->fire();
    QTest::mouseRelease(r.LittleArrows1, Qt::LeftButton, {}, QPoint(6, 18));
    EXPECT_EQ(r.StaticText2->text(), "2025");
}

TEST_F(ReportPrintTest, ExampleProjectPrintsEveryRowAndItsChart)
{
    qmtest::setNow(QDateTime(QDate(2027, 6, 1), QTime(9, 0)));
    const QString file = projectfile::examplesFolder() + QStringLiteral("/Product Launch.qmx");
    kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
    App::instance().RunMenuHandler(QStringLiteral("FileOpen"));
    qmtest::processEvents();
    Report& r = open();
    const report::ReportRows rows = pad()->RepLine.texts();
    ASSERT_GT(rows.size(), 5);
    r.ShowNotes->setChecked(true);

    qmtest::chooseFromMenus(QStringLiteral("Print Report"));
    click(r.Button2);
    const int count = pages(pdf);
    ASSERT_GE(count, 1);
    QString all;
    for (int p = 1; p <= count; ++p) {
        const QString text = pageText(pdf, p);
        EXPECT_TRUE(text.contains("Project Name: Product Launch")) << p;
        all += text;
        rendered(pdf, p);
    }
    // Every task's row, once (captions kept short enough in the example to stay on one line).
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QString name = rows[i]
                                 .name.trimmed()
                                 .remove(QStringLiteral("\u25BC"))
                                 .remove(QStringLiteral("\u25CF"))
                                 .trimmed();
        EXPECT_EQ(all.count(name), 1) << name.toStdString();
    }

    r.KDgraph();
    choose = [](QPrinter& p) { a4(p, QPageLayout::Landscape); };
    click(r.Button2);
    EXPECT_EQ(pages(pdf), 1);
    rendered(pdf);
}

} // namespace
