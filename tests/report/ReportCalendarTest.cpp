// The status report's calendar view as a person meets it: entered by the calendar button, the
// tasks' captions in their days, the kind menu, the year arrows, the wheel, a click on a day
// opening its details, and the text/chart switch leading back to the text report.
#include "calendar/CalDetails.h"
#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "kit/Controls.h"
#include "report/ReportFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

using qmtest::TextLog;

class ReportCalendarTest : public ReportTest {
protected:
    static kit::DatePtr on(int m, int d, int y = 2024) { return kit::Date::make(y, m, d, 9, 0); }

    static DragPicPtr task(const LevelPtr& level, const QString& caption, kit::DatePtr due = {})
    {
        const DragPicPtr n = ReportTest::task(level, caption);
        n->dateD = std::move(due);
        return n;
    }
    // Launch in March: A, B (with B1 and B2), C without dates and D.
    void buildLaunch()
    {
        project()->Text = QStringLiteral("Launch");
        project()->dateD = on(3, 31);
        project()->dateS = on(3, 1);
        const DragPicPtr a = task(top(), QStringLiteral("A"), on(3, 11));
        a->dateF = on(3, 3);
        a->Done = true;
        a->PDone = 100;
        const DragPicPtr b = task(top(), QStringLiteral("B"));
        const DragPicPtr b1 = qmtest::node(QStringLiteral("B1"));
        b1->dateD = on(3, 15);
        b1->dateF = on(3, 5);
        b1->Done = true;
        b1->PDone = 100;
        const DragPicPtr b2 = qmtest::node(QStringLiteral("B2"));
        b2->dateD = on(3, 21);
        qmtest::subLevel(b, { b1, b2 })->dateD = on(3, 21);
        task(top(), QStringLiteral("C"));
        task(top(), QStringLiteral("D"), on(3, 30));
    }

    static void calendarButton(Report& r) { click(r.Canvas2); }
    // A click on a day of the calendar as it is scrolled.
    static void clickDay(Report& r, int index)
    {
        const DateObject* cell = r.Calendar1->GetDate(index);
        ASSERT_NE(cell, nullptr);
        click(r.Calendar1, QPoint(cell->Left() + 40, cell->Top() + r.Calendar1->YOffset() + 40));
    }
    static QStringList captions(Report& r, int index) { return r.Calendar1->GetDate(index)->name; }
    // Every caption written into the year's days.
    static int captionCount(Report& r)
    {
        int n = 0;
        for (int i = 0; i < r.Calendar1->DateCount(); ++i)
            n += static_cast<int>(r.Calendar1->GetDate(i)->name.size());
        return n;
    }
    // The calendar painted as it shows now, with every text drawn recorded.
    static QImage paint(Report& r)
    {
        r.Calendar1->Redraw();
        return r.Calendar1->grab().toImage();
    }
};

TEST_F(ReportCalendarTest, CalendarButtonEntersTheViewAtTodayAndTheSwitchLeadsBack)
{
    buildLaunch();
    Report& r = open();
    ASSERT_EQ(r.Width(), 700);
    calendarButton(r);

    EXPECT_TRUE(r.CalendarMode);
    EXPECT_EQ(r.Width(), 716);
    EXPECT_EQ(r.Title(), "Status Report - Calendar: Due Dates");
    for (QWidget* shown : { (QWidget*)r.Calendar1, (QWidget*)r.ScrollBar2, (QWidget*)r.PopupMenu1,
             (QWidget*)r.StaticText2, (QWidget*)r.Rectangle5, (QWidget*)r.LittleArrows1 })
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    EXPECT_FALSE(r.Canvas1->isVisible());
    EXPECT_EQ(r.StaticText2->text(), "2024");
    EXPECT_EQ(r.ScrollBar2->geometry(), QRect(691, 50, 16, 440));
    // March at the top, today selected.
    EXPECT_EQ(r.ScrollBar2->maximum(), 4840);
    EXPECT_EQ(r.ScrollBar2->value(), 880);
    EXPECT_EQ(r.Calendar1->YOffset(), -880);
    EXPECT_EQ(r.Calendar1->SelectedDate(), 72);
    // The switch offers the text report, and the focus button is off while the calendar shows.
    EXPECT_EQ(r.report_mode, 1);
    EXPECT_EQ(r.Button5->toolTip(), "View Report");
    EXPECT_FALSE(r.Canvas3->isEnabled());
    qmtest::grab(&r, QStringLiteral("march"));

    // The button again brings the view back to today without leaving it.
    r.ScrollBar2->setValue(3000);
    r.Calendar1->SetSelectedDate(3);
    calendarButton(r);
    EXPECT_TRUE(r.CalendarMode);
    EXPECT_EQ(r.Width(), 716);
    EXPECT_EQ(r.Calendar1->YOffset(), -880);
    EXPECT_EQ(r.Calendar1->SelectedDate(), 72);

    click(r.Button5);
    EXPECT_FALSE(r.CalendarMode);
    EXPECT_EQ(r.report_mode, 0);
    EXPECT_EQ(r.Width(), 700);
    EXPECT_EQ(r.Title(), "Status Report");
    EXPECT_TRUE(r.Canvas1->isVisible());
    EXPECT_TRUE(r.Canvas3->isEnabled());
    for (QWidget* hidden : { (QWidget*)r.Calendar1, (QWidget*)r.ScrollBar2, (QWidget*)r.PopupMenu1,
             (QWidget*)r.StaticText2, (QWidget*)r.Rectangle5, (QWidget*)r.LittleArrows1, (QWidget*)r.HB })
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(kit::pictureOf(r.Button5), "graphB");
}

TEST_F(ReportCalendarTest, EachKindOfDateMarksItsDaysInItsColour)
{
    buildLaunch();
    Report& r = open();
    calendarButton(r);
    struct Case {
        int kind;
        QString title;
        std::vector<std::pair<int, QStringList>> days;
        QColor colour;
    };
    const QColor blue(0, 0, 166);
    const QColor green(0, 128, 0);
    const Case cases[] = {
        { 0, QStringLiteral("Due Dates"),
            { { 70, { "A" } }, { 74, { "B1" } }, { 80, { "B", "B2" } }, { 89, { "D" } },
                { 90, { "Launch" } } },
            blue },
        { 1, QStringLiteral("Start Dates"), { { 60, { "Launch" } } }, blue },
        { 2, QStringLiteral("Finish Dates"), { { 62, { "A" } }, { 64, { "B1" } } }, green },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        r.PopupMenu1->setCurrentIndex(c.kind);
        EXPECT_EQ(r.CalSel, c.kind);
        EXPECT_EQ(r.Title(), "Status Report - Calendar: " + c.title);
        int marked = 0;
        for (const auto& [index, names] : c.days) {
            EXPECT_EQ(captions(r, index), names) << "day " << index;
            marked += static_cast<int>(names.size());
        }
        EXPECT_EQ(captionCount(r), marked);

        // Drawn in the cell's picture 10 pixels in, baselines 11 apart from 27, in the kind's colour.
        TextLog log;
        const QImage shown = paint(r);
        const auto& [index, names] = c.days.back();
        const std::vector<kit::TextDraw> last = log.of(names.back());
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0].x, 10);
        EXPECT_EQ(last[0].y, 27 + 11 * (names.size() - 1));
        EXPECT_EQ(last[0].colour, c.colour);
        // On the screen: ink of that colour inside the day, under its number.
        const DateObject* cell = r.Calendar1->GetDate(index);
        int inked = 0;
        for (int y = cell->Top() + r.Calendar1->YOffset() + 17; y < cell->Bottom() + r.Calendar1->YOffset();
             ++y)
            for (int x = cell->Left() + 10; x < cell->Right() - 2; ++x) {
                const QColor p = shown.pixelColor(x, y);
                inked += p.red() < 120 && (c.colour == green ? p.green() > 60 : p.blue() > 100);
            }
        EXPECT_GT(inked, 5);
    }
    // A year's view as a person sees it: the finish dates in green.
    qmtest::grab(&r, QStringLiteral("finish"));
}

TEST_F(ReportCalendarTest, ClickOnADayListsAllItsTasksInTheDetailsWindow)
{
    for (int i = 1; i <= 6; ++i)
        task(top(), QStringLiteral("Review chapter %1").arg(i), on(3, 20));
    Report& r = open();
    calendarButton(r);

    // Five captions fit the cell's picture; the details list all six.
    TextLog log;
    paint(r);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(log.of(QStringLiteral("Review chapter %1").arg(i)).size(), i <= 5 ? 1u : 0u) << i;

    clickDay(r, 79);
    EXPECT_EQ(r.Calendar1->SelectedDate(), 79) << "the click still selects the day";
    CalDetails* details = CalDetails::existing();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(details->Text(),
        "Review chapter 1\nReview chapter 2\nReview chapter 3\nReview chapter 4\nReview chapter 5\n"
        "Review chapter 6\n");
    EXPECT_EQ(details->Title(), kit::Date(2024, 3, 20).LongDate());
    qmtest::grab(details, QStringLiteral("details"));
    details->Close();
    qmtest::processEvents();

    // A day without tasks opens nothing and is selected.
    clickDay(r, 81);
    EXPECT_EQ(r.Calendar1->SelectedDate(), 81);
    EXPECT_EQ(CalDetails::existing(), nullptr);
}

// The details window belongs to one press and its release: a press whose release never reached the
// calendar leaves nothing behind, and a release opens the day it pressed once.
TEST_F(ReportCalendarTest, TheDetailsOpenForTheDayPressedOnceItIsReleased)
{
    task(top(), QStringLiteral("Review"), on(3, 20));
    Report& r = open();
    calendarButton(r);

    // The press on 20 March reached the calendar, its release went elsewhere.
    r.Calendar1_DateClick(79);
    clickDay(r, 81);
    EXPECT_EQ(CalDetails::existing(), nullptr) << "a click on an empty day opened another day";
    EXPECT_EQ(r.Calendar1->SelectedDate(), 81);

    clickDay(r, 79);
    CalDetails* details = CalDetails::existing();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->Text(), QStringLiteral("Review\n"));
    details->Close();
    qmtest::processEvents();
    // A second release without a press opens nothing.
    r.Calendar1_MouseUp();
    qmtest::processEvents();
    EXPECT_EQ(CalDetails::existing(), nullptr);
}

TEST_F(ReportCalendarTest, YearArrowsStepTheYearAndTheButtonReturnsToToday)
{
    buildLaunch();
    task(top(), QStringLiteral("Next year"), on(6, 1, 2025));
    task(top(), QStringLiteral("New Year's Eve"), on(12, 31, 2025));
    Report& r = open();
    calendarButton(r);
    const int marked = captionCount(r);
    EXPECT_EQ(captions(r, 151), QStringList());

    // Up steps forward a year, keeping the scroll position and the day of the year.
    click(r.LittleArrows1, QPoint(6, 5));
    EXPECT_EQ(r.StaticText2->text(), "2025");
    EXPECT_EQ(r.CalStart->toQDate(), QDate(2025, 1, 1));
    EXPECT_EQ(r.CalEnd->toQDate(), QDate(2025, 12, 31));
    EXPECT_EQ(r.Calendar1->DateCount(), 365);
    EXPECT_EQ(captions(r, 151), QStringList { "Next year" });
    EXPECT_EQ(r.Calendar1->SelectedDate(), 72);
    EXPECT_EQ(r.Calendar1->YOffset(), -880);
    click(r.LittleArrows1, QPoint(6, 18));
    EXPECT_EQ(r.StaticText2->text(), "2024");

    // 31 December of the leap year selected, then a common year: the selection stays on a day.
    r.ScrollBar2->setValue(r.ScrollBar2->maximum());
    clickDay(r, 365);
    ASSERT_EQ(r.Calendar1->SelectedDate(), 365);
    click(r.LittleArrows1, QPoint(6, 5));
    EXPECT_EQ(r.Calendar1->SelectedDate(), 364);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(r.Calendar1, &key);
    EXPECT_TRUE(r.HB->isVisible()) << "the hint box shows the day's first caption";
    qmtest::grab(&r, QStringLiteral("hint"));

    // The calendar button: back to this year, March at the top, today selected, captions once each.
    calendarButton(r);
    EXPECT_EQ(r.StaticText2->text(), "2024");
    EXPECT_EQ(r.ScrollBar2->value(), 880);
    EXPECT_EQ(r.Calendar1->SelectedDate(), 72);
    EXPECT_EQ(captionCount(r), marked);
    EXPECT_EQ(captions(r, 80), (QStringList { "B", "B2" }));
}

// The window stays open while the project is edited: the calendar button reads the dates again,
// of every kind, while the year arrows step through the dates as the view was entered with.
TEST_F(ReportCalendarTest, TheCalendarButtonShowsDatesChangedSinceTheViewWasEntered)
{
    buildLaunch();
    const DragPicPtr e = task(top(), QStringLiteral("E"), on(5, 1));
    e->dateS = on(4, 1);
    Report& r = open();
    calendarButton(r);
    ASSERT_EQ(captions(r, 121), QStringList { "E" });

    e->dateD->SetDay(3);
    e->dateS->SetDay(2);
    click(r.LittleArrows1, QPoint(6, 5));
    click(r.LittleArrows1, QPoint(6, 18));
    EXPECT_EQ(captions(r, 121), QStringList { "E" });
    // Coming back to the window (after an edit in the main window) reads them again at the next step.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&r, &activation);
    click(r.LittleArrows1, QPoint(6, 5));
    click(r.LittleArrows1, QPoint(6, 18));
    EXPECT_EQ(captions(r, 121), QStringList());
    EXPECT_EQ(captions(r, 123), QStringList { "E" });
    EXPECT_EQ(captions(r, 121), QStringList());
    EXPECT_EQ(captions(r, 123), QStringList { "E" });
    r.PopupMenu1->setCurrentIndex(1);
    EXPECT_EQ(captions(r, 92), QStringList { "E" });
    EXPECT_EQ(captionCount(r), 2);
}

TEST_F(ReportCalendarTest, ChosenKindStaysAcrossLeavingAndEnteringAgain)
{
    buildLaunch();
    Report& r = open();
    calendarButton(r);
    r.PopupMenu1->setCurrentIndex(1);
    click(r.Button5);
    ASSERT_FALSE(r.CalendarMode);
    calendarButton(r);
    EXPECT_EQ(r.PopupMenu1->currentText(), "Start Dates");
    EXPECT_EQ(r.Title(), "Status Report - Calendar: Start Dates");
    EXPECT_EQ(captions(r, 60), QStringList { "Launch" });
    EXPECT_EQ(captionCount(r), 1);
}

TEST_F(ReportCalendarTest, WheelOverTheCalendarScrollsItTenPixelsALine)
{
    Report& r = open();
    calendarButton(r);
    // Over the calendar the turn reaches the window (as the platform passes on what the
    // calendar leaves).
    const QPoint at = r.Calendar1->mapTo(&r, QPoint(300, 200));
    QWheelEvent notches(at, r.mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&r, &notches);
    EXPECT_EQ(r.ScrollBar2->value(), 900);
    EXPECT_EQ(r.Calendar1->YOffset(), -900);
    r.ScrollBar2->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(r.Calendar1->YOffset(), -1340);
}

TEST_F(ReportCalendarTest, CalendarButtonShowsTodayAndFollowsThePointer)
{
    struct Case {
        QDate today;
        bool over;
        QString month;
        QPointF monthAt;
        QPointF dayAt;
        int daySize;
    };
    const Case cases[] = {
        { QDate(2024, 3, 9), false, "Mar", { 5, 15 }, { 17, 30 }, 14 },
        { QDate(2024, 3, 10), false, "Mar", { 5, 15 }, { 12, 30 }, 14 },
        { QDate(2024, 3, 9), true, "Mar", { 6, 17 }, { 19, 33 }, 15 },
        { QDate(2024, 12, 10), true, "Dec", { 6, 17 }, { 14, 33 }, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + (c.over ? " over" : ""));
        qmtest::setNow(QDateTime(c.today, QTime(10, 0)));
        Report& r = Report::Reopen(*pad());
        qmtest::processEvents();
        if (c.over) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), r.Canvas2->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(r.Canvas2, &enter);
        }
        TextLog log;
        r.Canvas2->Refresh();
        qmtest::grab(r.Canvas2, c.today.toString(Qt::ISODate) + (c.over ? "_over" : ""));
        const auto month = log.of(c.month);
        ASSERT_EQ(month.size(), 1u);
        EXPECT_EQ(QPointF(month[0].x, month[0].y), c.monthAt);
        EXPECT_EQ(month[0].colour, QColor(Qt::white));
        const auto day = log.of(QString::number(c.today.day()));
        ASSERT_EQ(day.size(), 1u);
        EXPECT_EQ(QPointF(day[0].x, day[0].y), c.dayAt);
        EXPECT_EQ(day[0].size, c.daySize);
        EXPECT_TRUE(day[0].bold);
        EXPECT_EQ(kit::pictureOf(r.Canvas2), c.over ? "CalButtonB" : "CalButton");
    }
    // Past midnight the button keeps the day until the pointer next comes over it.
    Report& r = *Report::existing();
    qmtest::setNow(QDateTime(QDate(2024, 12, 11), QTime(0, 5)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(r.Canvas2, &leave);
    TextLog log;
    r.Canvas2->grab();
    EXPECT_EQ(log.of(QStringLiteral("10")).size(), 1u);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), r.Canvas2->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(r.Canvas2, &enter);
    r.Canvas2->grab();
    EXPECT_EQ(log.of(QStringLiteral("11")).size(), 1u);
}

TEST_F(ReportCalendarTest, FocusFilterInTheCalendarWaitsForTheTextView)
{
    for (int i = 1; i <= 30; ++i)
        task(top(), QStringLiteral("Task %1").arg(i), on(4, 1));
    top()->at(1)->Fernlock = true;
    Report& r = open();
    ASSERT_TRUE(r.long_report);
    ASSERT_EQ(r.Width(), 716);
    calendarButton(r);
    EXPECT_EQ(r.Width(), 716) << "a wide window keeps its width";

    // The filter leaves one task: in the calendar only the state and the label change.
    r.FernLockButton();
    EXPECT_TRUE(r.FernLockMode);
    EXPECT_EQ(r.StaticText1->text(), "Focus On");
    EXPECT_EQ(r.Width(), 716);
    EXPECT_TRUE(r.long_report);
    EXPECT_FALSE(r.ScrollBar1->isVisible());
    EXPECT_TRUE(r.Calendar1->isVisible());

    // Back in the text view the short report settles the layout.
    click(r.Button5);
    EXPECT_FALSE(r.long_report);
    EXPECT_EQ(r.Width(), 700);
    EXPECT_FALSE(r.ScrollBar1->isVisible());
}

} // namespace
