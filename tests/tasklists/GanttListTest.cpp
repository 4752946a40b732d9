// The Gantt view as a person uses it: the header's month timeline and its arrows, the date column's
// menu, the bars under the timeline, the rows opened along the canvas's path, and editing captions
// and dates in place through the mouse and keys.
#include "TreeListFixture.h"

#include "calendar/CalWin.h"
#include "calendar/MiniCalendar.h"
#include "kit/Canvas.h"
#include "support/rules/TestPaths.h"
#include "tasklists/GanttTimeline.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tasklists;

// The Gantt list fixture: House and Garden on the top level, Roof and Gutter under House, Tiles
// and Nail under Roof. Its helpers click the timeline header, script menu answers, paint single
// cells and drive the date picker. Tests open rows with expander clicks on row 0, then row 1,
// because row 1 is Roof only once House is open.
class GanttList : public TreeListTest {
protected:
    // House { Roof { Tiles, Nail }, Gutter }, Garden. Today is Wednesday 13 March 2024, 14:00.
    DragPicPtr House, Roof, Tiles, Nail, Gutter, Garden;
    void SetUp() override
    {
        TreeListTest::SetUp();
        House = top(QStringLiteral("House"));
        Garden = top(QStringLiteral("Garden"));
        Roof = qmtest::node(QStringLiteral("Roof"));
        Gutter = qmtest::node(QStringLiteral("Gutter"));
        // subLevel gives House a centre and then Roof and Gutter at ring positions 1 and 2; Roof
        // gets Tiles and Nail the same way.
        qmtest::subLevel(House, { Roof, Gutter });
        Tiles = qmtest::node(QStringLiteral("Tiles"));
        Nail = qmtest::node(QStringLiteral("Nail"));
        qmtest::subLevel(Roof, { Tiles, Nail });
    }
    // Dates and progress of a three-level plan, the goals' dates rolled up as a saved project has them.
    void plan()
    {
        // An invalid QDate leaves that date null. The Roof and House values set below are their
        // kids' spans: Roof from Tiles' 4 March start to Nail's 22 March due, and House from
        // Gutter's 20 February start to 22 March.
        auto set = [](const DragPicPtr& n, QDate s, QDate d, int percent, int code) {
            n->dateS = s.isValid() ? kit::Date::fromQDate(s) : nullptr;
            n->dateD = d.isValid() ? kit::Date::fromQDate(d) : nullptr;
            n->PDone = percent;
            n->statuscode = code;
        };
        set(Tiles, QDate(2024, 3, 4), QDate(2024, 3, 12), 60, 1);
        set(Nail, QDate(2024, 3, 11), QDate(2024, 3, 22), 30, 3);
        set(Gutter, QDate(2024, 2, 20), QDate(2024, 3, 8), 100, 5);
        // Gutter is done, finished on 6 March, two days before its 8 March due date.
        Gutter->Done = true;
        Gutter->dateF = kit::Date::make(2024, 3, 6);
        set(Garden, QDate(2024, 3, 18), QDate(2024, 4, 10), 0, 4);
        set(Roof, QDate(2024, 3, 4), QDate(2024, 3, 22), 45, 1);
        set(House, QDate(2024, 2, 20), QDate(2024, 3, 22), 63, 1);
    }
    kit::Canvas& header() { return *win().LBhd2; }
    void clickHeader(int x)
    {
        // Clicks near the top edge of the header; the x coordinate alone decides between the month
        // arrows and the date column's menu arrow.
        QTest::mouseClick(&header(), Qt::LeftButton, {}, QPoint(x, 5));
        qmtest::processEvents(1);
    }
    // The header's month title, for example "Mar/24".
    QString shownMonth() { return monthTitle(*win().GCdata, win().strmonth); }
    // The list's picture of one cell.
    QImage cellImage(int row, int column)
    {
        // Paints the cell into an image of its own size over white, so pixel coordinates count
        // from the cell's top-left corner.
        const QRect rect = list().visualRect(list().model()->index(row, column));
        QImage img(rect.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        list().paintCell(p, QRect(QPoint(0, 0), rect.size()), row, column);
        return img;
    }
    void chooseInMenu(const QString& item)
    {
        // Replaces the popup seam: the action whose text matches exactly is chosen, and null comes
        // back when no action has that text.
        kit::seams().popupMenu = [item](QMenu* menu, const QPoint&) -> QAction* {
            for (QAction* a : menu->actions())
                if (a->text() == item) return a;
            return nullptr;
        };
    }
    // The Gantt view with House and Roof opened; Nail's row.
    int showNail()
    {
        // House is opened first so that Roof sits on row 1 for the second click; Nail then lands
        // on row 3.
        ganttView();
        click(0, GanttExpanderColumn);
        click(1, GanttExpanderColumn);
        return rowOf(Nail);
    }
    CalWin* pickFor(int row)
    {
        // The picker opens only for a date click on a row already selected (see the clicks test
        // below); existing() returns null when none opened.
        selectAndClick(row, GanttDateColumn);
        return CalWin::existing();
    }
    void pickAndOk(CalWin* picker, const QDate& d)
    {
        // The calendar's date is set directly before OK, so the click accepts that date.
        picker->MiniCalendar1->SetCurrentDate(kit::Date::fromQDate(d));
        QTest::mouseClick(picker->OKButton, Qt::LeftButton);
        qmtest::processEvents();
    }
};

namespace {

// Each of red, green and blue must lie within `slack` of the wanted colour; alpha is ignored.
bool isColour(const QColor& c, const QColor& want, int slack = 0)
{
    return std::abs(c.red() - want.red()) <= slack && std::abs(c.green() - want.green()) <= slack
        && std::abs(c.blue() - want.blue()) <= slack;
}
// Green must exceed both red and blue by more than 40.
bool greenish(const QColor& c)
{
    return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}
// Blue must lead red by more than 60 and green by more than 50, with red below 80.
bool deepBlue(const QColor& c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 50 && c.red() < 80;
}
const QColor kWeekend(192, 192, 192);
const QColor kToday(255, 205, 72);

} // namespace

// Walking the canvas down House and Roof with Nail selected makes the Gantt view open those rows
// and select Nail's. House's date cell shows the earliest start among its rows, 20 February.
TEST_F(GanttList, AThreeLevelProjectInTheCurrentMonth)
{
    plan();
    DragCanvas& pad = *win().Pad1;
    pad.Highlit = House;
    pad.NavDownTmode();
    pad.Highlit = Roof;
    pad.NavDownTmode();
    pad.Highlit = Nail;
    ganttView();
    EXPECT_EQ(captions(),
        QStringList({ "House", "    Roof", "        Tiles", "        Nail", "    Gutter", "Garden" }));
    EXPECT_EQ(win().Opened, std::vector<bool>({ true, true, false, false, false, false }));
    EXPECT_EQ(rowLevel(list(), 3), 2);
    EXPECT_EQ(list().ListIndex(), 3);
    EXPECT_EQ(shownMonth(), "Mar/24");
    EXPECT_EQ(header().Width(), 865);
    EXPECT_EQ(list().Cell(2, GanttDateColumn), cellText(QDate(2024, 3, 4)));
    EXPECT_EQ(list().Cell(0, GanttDateColumn), cellText(QDate(2024, 2, 20))) << "the earliest start";
    qmtest::grab(&win());

    // Every bar stands where the timeline puts its days: parents deep blue, the done part green.
    const Timeline t = ganttTimeline(header().Width(), win().Headingx2, *win().GCdata);
    // The clock is read once so that every bar is computed against the same moment.
    const double now = kit::Date().TotalSeconds();
    for (int row = 0; row < list().ListCount(); ++row) {
        SCOPED_TRACE(list().Cell(row, GanttCaptionColumn).trimmed().toStdString());
        const DragPicPtr n = rowNode(list(), row);
        // ganttBar gives the bar's expected x and width from the timeline's day width; the painted
        // cell is checked against it.
        const std::optional<GanttBar> bar = ganttBar(*n, *win().GCdata, t.dayWidth, now);
        ASSERT_TRUE(bar.has_value());
        const QImage img = cellImage(row, GanttBarColumn);
        // A selected row paints a different background from the others.
        const QColor background = list().Selected(row) ? QColor(251, 253, 206) : QColor(255, 255, 255);
        // The pixels just left of x1 and just past x1 + width, and the one at y 1 above the bar,
        // are background, so the bar spans exactly x1 to x1 + width - 1 and does not reach the
        // cell's top.
        EXPECT_EQ(QColor(img.pixel(bar->x1 - 1, 8)), background);
        EXPECT_EQ(QColor(img.pixel(bar->x1 + bar->width, 8)), background);
        EXPECT_EQ(QColor(img.pixel(bar->x1, 1)), background);
        // Samples one pixel inside each end of the bar, on the same line.
        const QColor start(img.pixel(bar->x1 + 1, 8));
        const QColor end(img.pixel(bar->x1 + bar->width - 1, 8));
        // Parents are deep blue at both ends and fully done rows green at both ends. Otherwise the
        // done part grows from the left, so the start is green only when PDone is above 0 and the
        // end never is.
        if (n->hasSubLevel()) {
            EXPECT_TRUE(deepBlue(start) && deepBlue(end));
        } else if (n->PDone == 100) {
            EXPECT_TRUE(greenish(start) && greenish(end));
        } else {
            EXPECT_EQ(greenish(start), n->PDone > 0);
            EXPECT_FALSE(greenish(end));
        }
    }
}

TEST_F(GanttList, WeekendAndTodayBoxesMarkTheDaysOfTheMonthShown)
{
    // March 2024 begins on a Friday: Saturdays 2, 9, 16, ..., Sundays 3, 10, 17, ...
    struct Case {
        QDate today;
        std::vector<int> grey, yellow, plain;
    } cases[] = {
        { QDate(2024, 3, 13), { 2, 9, 16, 30 }, { 13 }, { 1, 4, 12, 14, 29 } },
        { QDate(2024, 3, 16), { 2, 23 }, { 16 }, { 13, 15 } },
        { QDate(2024, 3, 17), { 16 }, { 17 }, { 13 } },
        { QDate(2024, 3, 1), { 2 }, { 1 }, { 13, 29 } },
    };
    const int dayWidth = 17;
    // Day 1's box starts at 243, and each day adds 17; for example, day 13 starts at 245 + 12 * 17
    // - 2 = 447.
    auto boxX = [&](int day) { return 245 + (day - 1) * dayWidth - 2; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        qmtest::setNow(QDateTime(c.today, QTime(9, 0)));
        // GCreset makes the month follow the new clock for each case.
        win().GCreset();
        ganttView();
        const QImage img = header().grab().toImage();
        // A pixel 15 pixels into a day's box: inside a Saturday's box and today's, past a Sunday's.
        auto at = [&](int day) { return QColor(img.pixel(boxX(day) + 15, 15)); };
        // Only Saturdays are listed as grey because the sample lies past a Sunday's shorter box.
        // The 16th and 17th as today show yellow instead of grey.
        for (int d : c.grey)
            EXPECT_TRUE(isColour(at(d), kWeekend)) << d;
        for (int d : c.yellow)
            EXPECT_TRUE(isColour(at(d), kToday)) << d;
        for (int d : c.plain) {
            EXPECT_FALSE(isColour(at(d), kWeekend)) << d;
            EXPECT_FALSE(isColour(at(d), kToday)) << d;
        }
        // A Sunday's box ends four pixels short of Monday's.
        EXPECT_TRUE(isColour(QColor(img.pixel(boxX(3), 15)), kWeekend));
        // The Sunday of the 3rd starts at 277; 14 pixels in already lies outside its box.
        EXPECT_FALSE(isColour(QColor(img.pixel(boxX(3) + 14, 15)), kWeekend));
        qmtest::grab(&header(), c.today.toString(QStringLiteral("dd")));

        // Another month shows no today.
        clickHeader(765);
        EXPECT_EQ(shownMonth(), "Apr/24");
        const QImage april = header().grab().toImage();
        for (int d = 1; d <= 30; ++d)
            EXPECT_FALSE(isColour(QColor(april.pixel(boxX(d) + 1, 15)), kToday)) << d;
        // Back to the map view so the next case's ganttView builds the list and header again.
        mapView();
    }
}

TEST_F(GanttList, TheArrowsStepTheMonthAndTheBarsFollow)
{
    plan();
    ganttView();
    const int garden = rowOf(Garden);
    // The first non-white x on the bar's line, or -1 when the whole line is white.
    auto barStart = [&](int row) {
        const QImage img = cellImage(row, GanttBarColumn);
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, 8)) != QColor(255, 255, 255)) return x;
        return -1;
    };
    // Garden starts on the 18th: 17 days at 17 pixels each plus the 7-pixel offset of day 1 gives
    // 296.
    EXPECT_EQ(barStart(garden), 17 * 17 + 7) << "from the 18th";
    struct Step {
        int x;
        const char* month;
        int garden; // x of Garden's bar, -1 none
    } steps[]
        = { { 238, "Mar/24", 296 }, { 256, "Mar/24", 296 }, { 250, "Feb/24", -1 }, { 239, "Jan/24", -1 },
              { 774, "Feb/24", -1 }, { 757, "Mar/24", 296 }, { 765, "Apr/24", 7 }, { 765, "May/24", -1 } };
    // Traced from the table: clicks at 238 and 256 leave March, 250 and 239 step back twice to
    // January, and 774, 757 and 765 step forward. April shows Garden's bar from day 1, at 7,
    // because Garden runs to 10 April; May shows none.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        clickHeader(s.x);
        EXPECT_EQ(shownMonth(), s.month);
        EXPECT_EQ(barStart(garden), s.garden);
    }

    // A wider window widens the timeline; the arrows move with its right end.
    win().resize(1120, win().height());
    qmtest::processEvents();
    ASSERT_EQ(header().Width(), 1100);
    // With the header 1100 wide, 1100 - 92 - 5 = 1003 is the forward arrow, moving May to June.
    clickHeader(1100 - 92 - 5);
    EXPECT_EQ(shownMonth(), "Jun/24");

    // The month shown stays over a round trip through the map view, and a new project shows the
    // current month again.
    mapView();
    ganttView();
    EXPECT_EQ(shownMonth(), "Jun/24");
    // Button1 is the toolbar's New, after which the header shows the current month again.
    QTest::mouseClick(win().Button1, Qt::LeftButton, {}, QPoint(5, 5));
    qmtest::processEvents();
    EXPECT_EQ(shownMonth(), "Mar/24");
}

TEST_F(GanttList, TheMonthGoesBackOnlyWhenAnotherProjectIsShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file dialog seam returns whatever `chosen` holds when it runs, so each case sets it just
    // before its command.
    QString chosen; // the file dialogs' answer; empty: cancelled
    kit::seams().fileDialog = [&chosen](const kit::FileDialogRequest&) { return chosen; };
    // This project as a project data file, written by its export, and a file that is none.
    chosen = dir.filePath(QStringLiteral("house"));
    // The export writes the project data file, house.csv, next to the chosen name.
    win().Pad1->FillReportS();
    win().Pad1->GenRData();
    const QString data = chosen + QStringLiteral(".csv");
    ASSERT_TRUE(QFile::exists(data));
    const QString notData = dir.filePath(QStringLiteral("notes.csv"));
    {
        QFile f(notData);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file that the import should refuse, so its case expects the month to stay.
        f.write("Project Name: House\nDue Date:      --    \n");
    }
    const QString example = qmtest::sourcePath("resources/Examples/Garden.qmx");

    auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&win(), k, modifiers);
        qmtest::processEvents();
    };
    auto toolbarNew = [this] {
        QTest::mouseClick(win().Button1, Qt::LeftButton, {}, QPoint(5, 5));
        qmtest::processEvents();
    };
    auto toolbarOpen = [this](const QString& item) {
        chooseInMenu(item);
        QTest::mouseClick(win().Button2, Qt::LeftButton, {}, QPoint(5, 5));
        qmtest::processEvents();
    };
    struct Case {
        const char* what;
        std::function<void()> command;
        bool replaced;
    } cases[] = {
        { "toolbar New", toolbarNew, true },
        { "toolbar New, the save question cancelled",
            [&] {
                win().Pad1->projmod = true;
                // The scripted answer clicks PushButton3 on the save question, the case's cancel.
                qmtest::whenModal([](QWidget* box) {
                    QTest::mouseClick(qmtest::child(box, QStringLiteral("PushButton3")), Qt::LeftButton);
                });
                toolbarNew();
            },
            false },
        { "File New", [&] { key(Qt::Key_N, Qt::ControlModifier); }, true },
        { "File Open", [&] { chosen = example, key(Qt::Key_O, Qt::ControlModifier); }, true },
        { "File Open, the dialog cancelled", [&] { chosen.clear(), key(Qt::Key_O, Qt::ControlModifier); },
            false },
        { "toolbar Open", [&] { chosen = example, toolbarOpen(QStringLiteral("Open")); }, true },
        { "toolbar Open, the dialog cancelled", [&] { chosen.clear(), toolbarOpen(QStringLiteral("Open")); },
            false },
        { "toolbar Open menu dismissed", [&] { toolbarOpen(QString()); }, false },
        { "File Import", [&] { chosen = data, key(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier); },
            true },
        { "toolbar Import", [&] { chosen = data, toolbarOpen(QStringLiteral("Import")); }, true },
        { "toolbar Import, the dialog cancelled",
            [&] { chosen.clear(), toolbarOpen(QStringLiteral("Import")); }, false },
        { "File Import of a file that is no project data",
            [&] { chosen = notData, key(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is looked up again each round because the previous round closed every window.
        Window1& w = mainWindow();
        // Clearing projmod means no save question comes up unless a case sets it itself.
        w.Pad1->projmod = false;
        // Three steps from March make June, so each case starts away from the current month.
        stepMonth(*w.GCdata, 3);
        ASSERT_EQ(shownMonth(), "Jun/24");
        c.command();
        // Takes any message the command left behind, so it does not spill into the next round.
        takeMessage();
        EXPECT_EQ(shownMonth(), c.replaced ? "Mar/24" : "Jun/24");
        // Every scripted modal answer must have been used.
        EXPECT_TRUE(kit::seams().modalScript.empty());
        // Cleared again so that closing the windows asks nothing.
        win().Pad1->projmod = false;
        qmtest::closeAllWindows();
    }
}

TEST_F(GanttList, TheDateColumnSwitchesBetweenStartAndDueDates)
{
    Tiles->dateS = kit::Date::make(2024, 3, 4);
    Nail->dateD = kit::Date::make(2024, 3, 22);
    Garden->dateS = kit::Date::make(2024, 3, 18);
    ganttView();
    click(0, GanttExpanderColumn);
    click(1, GanttExpanderColumn);
    const int tiles = rowOf(Tiles);
    const int nail = rowOf(Nail);
    const int garden = rowOf(Garden);
    auto dates = [&] {
        return QStringList({ list().Cell(tiles, GanttDateColumn), list().Cell(nail, GanttDateColumn),
            list().Cell(garden, GanttDateColumn) });
    };
    // Nail has no start date, so its cell is empty while Tiles and Garden show their starts.
    EXPECT_EQ(dates(), QStringList({ cellText(QDate(2024, 3, 4)), "", cellText(QDate(2024, 3, 18)) }));

    chooseInMenu(QStringLiteral("Due Date"));
    // A click at 845 hits the date column's menu arrow; Heading2Mode 1 means due dates.
    clickHeader(845);
    EXPECT_EQ(win().Heading2Mode, 1);
    EXPECT_EQ(win().HeadingText2.at(2), "Due Date");
    EXPECT_EQ(dates(), QStringList({ "", cellText(QDate(2024, 3, 22)), "" }));
    // Choosing the mode shown leaves the rows as they are.
    list().SetCell(tiles, GanttDateColumn, QStringLiteral("kept"));
    clickHeader(845);
    EXPECT_EQ(list().Cell(tiles, GanttDateColumn), "kept");
    // Rows opened now show due dates too, and so does the list after a round trip.
    click(1, GanttExpanderColumn);
    click(1, GanttExpanderColumn);
    EXPECT_EQ(list().Cell(rowOf(Tiles), GanttDateColumn), "");
    EXPECT_EQ(list().Cell(rowOf(Nail), GanttDateColumn), cellText(QDate(2024, 3, 22)));
    qmtest::grab(&win(), QStringLiteral("due"));

    chooseInMenu(QStringLiteral("Start Date"));
    clickHeader(845);
    EXPECT_EQ(win().Heading2Mode, 0);
    EXPECT_EQ(list().Cell(rowOf(Tiles), GanttDateColumn), cellText(QDate(2024, 3, 4)));
    EXPECT_EQ(list().Cell(rowOf(Nail), GanttDateColumn), "");
    // A press beside the menu's arrow opens nothing.
    kit::seams().popupMenu = [](QMenu*, const QPoint&) -> QAction* {
        ADD_FAILURE() << "no menu";
        return nullptr;
    };
    // Clicks at 835 and 855 fall beside the arrow, so the failing popup seam must never run.
    clickHeader(835);
    clickHeader(855);
}

// Rows far down the list get their cells when reached, so a switch of the date column reaches
// them too: one read before the switch (its cells made, off screen) and one never shown before.
TEST_F(GanttList, FarRowsShowTheDateColumnChosenWhileTheyWereOffScreen)
{
    // Dates cycle through days 1 to 28; task 400 falls on day 9 (400 % 28 is 8) and task 550 on
    // day 19.
    std::vector<DragPicPtr> tasks;
    for (int i = 0; i < 600; ++i) {
        DragPicPtr n = top(QStringLiteral("T%1").arg(i));
        n->dateS = kit::Date::make(2024, 2, 1 + i % 28);
        n->dateD = kit::Date::make(2024, 4, 1 + i % 28);
        tasks.push_back(n);
    }
    ganttView();
    const int early = rowOf(tasks[400]);
    const int late = rowOf(tasks[550]);
    EXPECT_EQ(list().Cell(early, GanttDateColumn), cellText(QDate(2024, 2, 1 + 400 % 28)));
    chooseInMenu(QStringLiteral("Due Date"));
    clickHeader(845);
    ASSERT_EQ(win().Heading2Mode, 1);
    // Row 400 already had its cells made before the switch, and they are rewritten.
    EXPECT_EQ(list().Cell(early, GanttDateColumn), cellText(QDate(2024, 4, 1 + 400 % 28)));
    // Scrolling to three rows above row 550 brings it into view for the first time.
    list().SetScrollPosition(late - 3);
    qmtest::processEvents();
    EXPECT_EQ(list().Cell(late, GanttDateColumn), cellText(QDate(2024, 4, 1 + 550 % 28)));
    EXPECT_EQ(list().Cell(late, GanttCaptionColumn), "T550");
}

TEST_F(GanttList, RowsOpenAlongTheCanvasPathAndDeepRowsIndentAsFortyLevels)
{
    // A chain 43 levels deep below Garden, the canvas showing its deepest level.
    std::vector<DragPicPtr> chain { Garden };
    for (int i = 1; i <= 43; ++i) {
        DragPicPtr n = qmtest::node(QStringLiteral("L%1").arg(i));
        qmtest::subLevel(chain.back(), { n });
        chain.push_back(n);
    }
    DragCanvas& pad = *win().Pad1;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        pad.Highlit = chain[i];
        pad.NavDownTmode();
    }
    pad.Highlit = chain.back();
    ganttView();
    // Two top rows plus the 43 chain rows gives 45.
    ASSERT_EQ(list().ListCount(), 2 + 43);
    const int last = list().ListCount() - 1;
    EXPECT_EQ(list().ListIndex(), last);
    EXPECT_EQ(rowLevel(list(), last), 43) << "the depth keeps counting, so the row still closes";
    // The indent is four spaces a level, capped at 40 levels: L43 gets 160 spaces and L39 gets 39
    // * 4 = 156. Closing L40's row (last - 3) drops L41 to L43, leaving 42 rows.
    EXPECT_EQ(list().Cell(last, GanttCaptionColumn), QString(160, QLatin1Char(' ')) + "L43");
    EXPECT_EQ(list().Cell(last - 4, GanttCaptionColumn), QString(156, QLatin1Char(' ')) + "L39");
    click(last - 3, GanttExpanderColumn);
    EXPECT_EQ(list().ListCount(), last - 2);
    EXPECT_EQ(static_cast<int>(win().Opened.size()), list().ListCount());

    // Back in the map view the canvas shows the selected row's level with its node selected.
    click(4, GanttCaptionColumn);
    mapView();
    EXPECT_EQ(pad.Highlit, chain[3]);
    EXPECT_EQ(pad.TaskList.size(), 3u);
    ganttView();
    EXPECT_EQ(rowNode(list(), list().ListIndex()), chain[3]);
}

TEST_F(GanttList, ClicksOpenRowsAndStartDateEditsOnTheSelectedRowOnly)
{
    Nail->dateS = kit::Date::make(2024, 3, 11);
    ganttView();
    // No row is selected when the view first opens.
    EXPECT_EQ(list().ListIndex(), -1);
    click(0, GanttExpanderColumn);
    EXPECT_EQ(captions(), QStringList({ "House", "    Roof", "    Gutter", "Garden" }));
    click(1, GanttExpanderColumn);
    const int nail = rowOf(Nail);
    // House 0, Roof 1, Tiles 2 and Nail 3.
    ASSERT_EQ(nail, 3);
    // The first click on the date cell selects the row, the second opens the picker on its date.
    click(nail, GanttDateColumn);
    EXPECT_EQ(list().ListIndex(), nail);
    EXPECT_EQ(CalWin::existing(), nullptr);
    EXPECT_FALSE(win().LBDateMode);
    click(nail, GanttDateColumn);
    CalWin* picker = CalWin::existing();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Title(), "Set Start Date");
    EXPECT_EQ(day(picker->MiniCalendar1->CurrentDate()), QDate(2024, 3, 11));
    // The picker holds its own date object, not Nail's.
    EXPECT_NE(picker->MiniCalendar1->CurrentDate(), Nail->dateS) << "the picker works on a copy";
    // The cell being picked is blue across its whole width.
    const QImage cell = cellImage(nail, GanttDateColumn);
    EXPECT_EQ(QColor(cell.pixel(1, 8)), QColor(49, 106, 197));
    EXPECT_EQ(QColor(cell.pixel(cell.width() - 1, 8)), QColor(49, 106, 197));
    qmtest::grab(&win(), QStringLiteral("picking"));
    picker->Close();
    qmtest::processEvents();
    EXPECT_FALSE(win().LBDateMode);

    // A goal's date cell answers with message 50; a click on its bar ends nothing open.
    click(1, GanttCaptionColumn);
    click(1, GanttDateColumn);
    EXPECT_EQ(takeMessage(), 50);
    EXPECT_EQ(CalWin::existing(), nullptr);
    // Collapsing drops every deeper row.
    click(0, GanttExpanderColumn);
    EXPECT_EQ(captions(), QStringList({ "House", "Garden" }));
    EXPECT_EQ(win().Opened, std::vector<bool>({ false, false }));
}

TEST_F(GanttList, PickedDatesAreCheckedStoredAndRolledUp)
{
    const QDate today(2024, 3, 13);
    // A case gives Nail's progress and dates, the date picked and the message expected (-1 when
    // the edit is accepted), then what must be stored. Start dates are refused with 8 for a future
    // start once under way and with 10 after the finish; due dates before the start are refused
    // with 10.
    struct Case {
        const char* what;
        int mode; // 0 start dates, 1 due dates
        int percent;
        QDate start, due, finish;
        QDate picked; // none: OK on the picker as it opened, on an empty cell (now)
        int message; // -1 accepted
        QDate storedStart;
        const char* status; // the status word after an accepted edit
    } cases[] = {
        { "start tomorrow while under way", 0, 40, QDate(2024, 3, 1), {}, {}, QDate(2024, 3, 14), 8, {},
            nullptr },
        { "start tomorrow, not started", 0, 0, {}, {}, {}, QDate(2024, 3, 14), -1, QDate(2024, 3, 14),
            "grey" },
        { "start on an empty cell, as the picker opened", 0, 0, {}, {}, {}, {}, -1, today, "yellow" },
        { "start after the finish", 0, 40, QDate(2024, 3, 1), {}, QDate(2024, 3, 5), QDate(2024, 3, 8), 10,
            {}, nullptr },
        { "due before the start", 1, 50, QDate(2024, 3, 5), QDate(2024, 3, 20), {}, QDate(2024, 3, 3), 10, {},
            nullptr },
        { "due on the start's own day", 1, 50, QDate(2024, 3, 5), QDate(2024, 3, 20), {}, QDate(2024, 3, 5),
            -1, QDate(2024, 3, 5), "red" },
        { "due after the start", 1, 50, QDate(2024, 3, 5), QDate(2024, 3, 20), {}, QDate(2024, 3, 25), -1,
            QDate(2024, 3, 5), "blue" },
        { "due today", 1, 50, QDate(2024, 3, 5), {}, {}, today, -1, QDate(2024, 3, 5), "yellow" },
        { "done with a future start", 1, 100, QDate(2024, 3, 20), {}, {}, QDate(2024, 3, 28), -1, today,
            "blue" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nail->PDone = c.percent;
        Nail->status.clear();
        Nail->dateS = c.start.isValid() ? kit::Date::fromQDate(c.start) : nullptr;
        Nail->dateD = c.due.isValid() ? kit::Date::fromQDate(c.due) : nullptr;
        Nail->dateF = c.finish.isValid() ? kit::Date::fromQDate(c.finish) : nullptr;
        win().Heading2Mode = c.mode;
        win().Pad1->projmod = false;
        // Garden is selected on the canvas so the test can check that the selection comes back
        // after the edit.
        win().Pad1->Highlit = Garden;
        const int row = showNail();
        CalWin* picker = pickFor(row);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Title(), c.mode == 1 ? "Set Due Date" : "Set Start Date");
        if (c.picked.isValid()) {
            pickAndOk(picker, c.picked);
        } else {
            QTest::mouseClick(picker->OKButton, Qt::LeftButton);
            qmtest::processEvents();
        }
        EXPECT_EQ(takeMessage(), c.message);
        // The update flag is clear after both outcomes.
        EXPECT_FALSE(win().LBDateUpdateFlag);
        if (c.message > 0) {
            // On a refusal the picker stays open and Nail's dates are left as they were.
            EXPECT_NE(CalWin::existing(), nullptr) << "the picker stays open";
            EXPECT_EQ(day(Nail->dateS), c.start);
            EXPECT_EQ(day(Nail->dateD), c.due);
            EXPECT_EQ(win().Pad1->Highlit, Garden) << "the canvas's selection comes back";
            EXPECT_FALSE(win().Pad1->projmod);
            CalWin::existing()->Close();
        } else {
            const QDate picked = c.picked.isValid() ? c.picked : today;
            EXPECT_EQ(CalWin::existing(), nullptr);
            const kit::DatePtr& stored = c.mode == 1 ? Nail->dateD : Nail->dateS;
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(day(stored), picked);
            // The stored seconds equal those of fromQDate for the same day, that is midnight.
            EXPECT_EQ(stored->TotalSeconds(), kit::Date::fromQDate(picked)->TotalSeconds()) << "at midnight";
            EXPECT_EQ(day(Nail->dateS), c.storedStart);
            EXPECT_EQ(list().Cell(row, GanttDateColumn), cellText(picked));
            EXPECT_EQ(Nail->status, c.status);
            // The parents' rows show their rolled-up dates.
            for (const DragPicPtr& parent : { Roof, House }) {
                const kit::DatePtr& d = c.mode == 1 ? parent->dateD : parent->dateS;
                EXPECT_EQ(day(d), picked);
                EXPECT_EQ(list().Cell(rowOf(parent), GanttDateColumn), cellText(picked));
            }
            EXPECT_TRUE(win().Pad1->projmod);
            EXPECT_EQ(win().Pad1->Highlit, Garden);
        }
        // The map view and NavHome put the canvas back at the top before the next case.
        mapView();
        win().Pad1->NavHome();
    }
    // Puts the date column back to start dates.
    win().Heading2Mode = 0;
}

TEST_F(GanttList, AnUnchangedOkKeepsTheDateAndAClearedDateEmptiesTheParentRows)
{
    Nail->dateS = kit::Date::make(1998, 5, 4);
    // UpdateTree rolls Nail's 1998 start up to Roof before the Gantt view opens.
    win().Pad1->UpdateTree();
    const int row = showNail();
    CalWin* picker = pickFor(row);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->OKButton, Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(day(Nail->dateS), QDate(1998, 5, 4));
    ASSERT_EQ(day(Roof->dateS), QDate(1998, 5, 4));
    ASSERT_EQ(list().Cell(rowOf(Roof), GanttDateColumn), cellText(QDate(1998, 5, 4)));

    // Backspace in the picker takes the date away; the roll-up leaves the parents without one.
    picker = pickFor(row);
    ASSERT_NE(picker, nullptr);
    // Backspace in the month field clears the date and closes the picker; the roll-up then leaves
    // Roof and House with no start either.
    QTest::keyClick(picker->MonthField, Qt::Key_Backspace);
    qmtest::processEvents();
    EXPECT_EQ(CalWin::existing(), nullptr);
    EXPECT_EQ(Nail->dateS, nullptr);
    EXPECT_EQ(list().Cell(row, GanttDateColumn), "");
    for (const DragPicPtr& parent : { Roof, House }) {
        EXPECT_EQ(parent->dateS, nullptr);
        EXPECT_EQ(list().Cell(rowOf(parent), GanttDateColumn), "");
    }
}

TEST_F(GanttList, CaptionsAreTypedAfterTheIndentAndTheMenuServesOnlyTheCaption)
{
    ganttView();
    click(0, GanttExpanderColumn);
    const int row = rowOf(Gutter);
    click(row, GanttCaptionColumn);
    click(row, GanttCaptionColumn);
    QLineEdit* editor = list().ActiveCell();
    ASSERT_NE(editor, nullptr);
    // The editor holds the indent too: four spaces for a row on level 1.
    EXPECT_EQ(editor->text(), "    Gutter");
    editor->setCursorPosition(1);
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->text(), "    xGutter");
    // The editor allows the 4-character indent plus 45 more characters.
    EXPECT_EQ(editor->maxLength(), 4 + 45);
    editor->setText(QStringLiteral("  Drain  "));
    QTest::keyClick(editor, Qt::Key_Return);
    qmtest::processEvents();
    // The node's caption is trimmed, while the cell's text is not.
    EXPECT_EQ(Gutter->Text, "Drain");
    EXPECT_EQ(list().Cell(row, GanttCaptionColumn), "    Drain  ");
    EXPECT_TRUE(win().Pad1->projmod);

    // The clipboard menu answers a contextual click after a caption click only.
    int menus = 0;
    // Counts the menus that open and chooses the second of three actions, which copies the
    // selection; characters 4 to 6 after the indent are "Dra".
    kit::seams().popupMenu = [&menus](QMenu* menu, const QPoint&) -> QAction* {
        ++menus;
        EXPECT_EQ(menu->actions().size(), 3);
        return menu->actions().at(1);
    };
    click(row, GanttCaptionColumn);
    editor = list().ActiveCell();
    ASSERT_NE(editor, nullptr);
    editor->setSelection(4, 3);
    QTest::mouseClick(editor, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Dra");
    QTest::keyClick(editor, Qt::Key_Escape);
    qmtest::processEvents();
    // Right clicks on the date, expander and bar columns open no menu, so the count stays at 1.
    for (int column : { GanttDateColumn, GanttExpanderColumn, GanttBarColumn }) {
        click(row, column);
        QTest::mouseClick(list().viewport(), Qt::RightButton, {}, cellPoint(row, column));
        qmtest::processEvents();
    }
    EXPECT_EQ(menus, 1);

    // A drag across the list changes no percent.
    QTest::mousePress(list().viewport(), Qt::LeftButton, {}, cellPoint(row, GanttBarColumn));
    QTest::mouseMove(list().viewport(), cellPoint(row, GanttBarColumn, 400));
    QTest::mouseRelease(list().viewport(), Qt::LeftButton, {}, cellPoint(row, GanttBarColumn, 400));
    EXPECT_EQ(Gutter->PDone, 0);
}
