// The status report's calendar view: a year of month blocks, one a screen, with the captions of
// the tasks whose due, start or finish date falls on a day written into its cell. The calendar
// button (showing today) enters the view or brings it back to today; the arrows step the year, the
// menu chooses the kind of date, and a click on a marked day lists its tasks in the day-details
// window. Only the text/chart switch leaves the view.
#include "report/Report.h"

#include "calendar/CalDetails.h"
#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Graphics.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "report/rules/CalendarDays.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The kinds of date, in menu order.
const QStringList kKinds { QStringLiteral("Due Dates"), QStringLiteral("Start Dates"),
    QStringLiteral("Finish Dates") };
const QColor& kPlannedColour = palette::kDeepBlue;
const QColor kFinishedColour(0, 128, 0);
// Captions drawn into a day cell: at most five, 11 pixels apart.
constexpr int kCellCaptions = 5;
constexpr int kCaptionLeft = 10;
constexpr int kFirstCaptionBaseline = 27;
constexpr int kCaptionStep = 11;
constexpr int kCalendarBlock = 440;

QString kindTitle(int kind)
{
    return QStringLiteral("Status Report - Calendar: ") + kKinds.value(kind);
}

} // namespace

QString Report::Month2Str(int month)
{
    static const char* const names[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    if (month < 1 || month > 12) return QStringLiteral("Mmm");
    return QString::fromLatin1(names[month - 1]);
}

void Report::Calendar1_Open()
{
    Calendar1->SetScrollbar(ScrollBar2);
    // The calendar has just built this year's days, 1 January to 31 December.
    CalStart = Calendar1->StartDate();
    CalEnd = Calendar1->EndDate();
    Calendar1->SetSelectedDate(kit::Date::now()->DayOfYear() - 1);
    Calendar1->SetCalendarHeight(kCalendarBlock);
    Calendar1->SetTitleFont(QStringLiteral("Arial"));
    Calendar1->SetTitleBackgroundColor(QColor(191, 65, 67));
    DueDates = &pad_->DueDates;
    FinishDates = &pad_->FinishDates;
    StartDates = &pad_->StartDates;
}

void Report::rebuildCalendar()
{
    Calendar1->ResetCalendar(CalStart, CalEnd);
    // The selected day of a leap year's 31 December has no cell in a common year.
    if (Calendar1->SelectedDate() >= Calendar1->DateCount())
        Calendar1->SetSelectedDate(Calendar1->DateCount() - 1);
    RefreshCalDates();
}

void Report::RefreshCalDates()
{
    // The cells are rebuilt and marked again whenever the view is entered: marking them while it
    // is hidden (the kind menu's first choice, as the window is made) would only read every date.
    if (!CalendarMode || CalSel < 0 || CalSel > 2 || !CalStart) return;
    const DateInfoList* list = CalSel == 0 ? DueDates : CalSel == 1 ? StartDates : FinishDates;
    if (!list) return;
    std::shared_ptr<const report::CalendarDays>& byDay = calendarDays_[static_cast<std::size_t>(CalSel)];
    if (!byDay) byDay = std::make_shared<const report::CalendarDays>(*list);
    // The year's days by their numbers: a cell's index is its day's distance from 1 January.
    const int year = CalStart->Year();
    const std::int64_t firstDay = kit::Date::daysFromCivil(year, 1, 1);
    const std::int64_t nextYear = kit::Date::daysFromCivil(year + 1, 1, 1);
    for (const report::CalendarDays::Day& day : byDay->between(firstDay, nextYear)) {
        DateObject* cell = Calendar1->GetDate(static_cast<int>(day.number - firstDay));
        if (!cell) continue;
        // A freshly built cell takes the day's list itself, without copying its captions.
        if (cell->name.isEmpty())
            cell->name = day.captions;
        else
            cell->name.append(day.captions);
    }
}

void Report::ToggleCalendar(bool byButton)
{
    // Entering the view, or coming back to today, reads the tasks' dates afresh.
    calendarDays_ = {};
    const kit::DatePtr now = kit::Date::now();
    CalStart->SetYear(now->Year());
    CalEnd->SetYear(now->Year());
    StaticText2->setText(QString::number(now->Year()));
    Calendar1->ResetCalendar(CalStart, CalEnd);

    auto toToday = [&] {
        // The range is settled first, so that the value lands in it.
        Calendar1->Redraw();
        ScrollBar2->setValue((now->Month() - 1) * Calendar1->height());
        Calendar1->SetSelectedDate(now->DayOfYear() - 1);
    };
    if (CalendarMode) {
        RefreshCalDates();
        toToday();
        return;
    }

    if (rows.hasNotes) {
        ShowNotes->hide();
        update();
    }
    toToday();
    ScrollBar2->setGeometry(byButton ? 691 : ScrollBar2->x(), 50, byButton ? 16 : ScrollBar2->width(), 440);
    if (width() <= kFormWidth) widen(kBarRoom);
    Calendar1->show();
    ScrollBar1->hide();
    ScrollBar2->show();
    PopupMenu1->show();
    CalendarMode = true;
    // The switch then offers the view shown before the calendar.
    report_mode = report_mode == 0 ? 1 : 0;
    kit::setPicture(Button5, switchPicture());
    Button5->setToolTip(switchTag());
    Canvas1->hide();
    SetTitle(kindTitle(CalSel));
    StaticText2->show();
    Rectangle5->show();
    LittleArrows1->show();
    RefreshCalDates();
    Calendar1->Redraw();
}

void Report::leaveCalendar()
{
    PopupMenu1->hide();
    Calendar1->hide();
    ScrollBar2->hide();
    HB->hide();
    if ((report_mode == 1 && long_report) || !long_report) widen(-kBarRoom);
    CalendarMode = false;
    Canvas1->show();
}

void Report::Button5_MouseUp(int, int)
{
    switchView(true);
}

bool Report::Calendar1_DateBackgroundPaint(kit::Graphics& g, int index)
{
    const DateObject* cell = Calendar1->GetDate(index);
    if (!cell || cell->name.isEmpty()) return false;
    g.ForeColor = CalSel == 2 ? kFinishedColour : kPlannedColour;
    const int shown = std::min<int>(kCellCaptions, static_cast<int>(cell->name.size()));
    for (int i = 0; i < shown; ++i)
        g.DrawString(cell->name[i], kCaptionLeft, kFirstCaptionBaseline + kCaptionStep * i);
    return true;
}

bool Report::Calendar1_DateClick(int index)
{
    // Each press asks afresh: what an earlier press left waiting (its release never came) goes.
    pendingDetails_.reset();
    const DateObject* cell = Calendar1->GetDate(index);
    if (!cell || cell->name.isEmpty()) return false;
    QString text;
    for (const QString& caption : cell->name)
        text += caption + QLatin1Char('\n');
    // The window opens once the click is over, so that the release still selects the day.
    pendingDetails_ = DayDetails { text, cell->GetDate()->LongDate() };
    return false;
}

void Report::Calendar1_MouseUp()
{
    if (!pendingDetails_) return;
    // Taken before anything runs, so that one press opens the window once.
    const DayDetails day = std::move(*pendingDetails_);
    pendingDetails_.reset();
    QTimer::singleShot(0, this, [day] {
        CalDetails& details = CalDetails::instance();
        details.SetText(day.text);
        details.SetTitle(day.title);
    });
}

bool Report::Calendar1_DateKeyDown(int index, const QString&)
{
    const DateObject* cell = Calendar1->GetDate(index);
    if (!cell || cell->name.isEmpty()) return false;
    const QString caption = cell->name.front();
    HB->move(200, 200);
    // The box is painted whole, so that nothing of the calendar shows through beside the caption.
    HB->onPaint = [caption](kit::Graphics& g) {
        g.ForeColor = Qt::white;
        g.FillRect(0, 0, g.Width(), g.Height());
        g.ForeColor = palette::kGrey;
        g.DrawRect(0, 0, g.Width(), g.Height());
        g.ForeColor = Qt::black;
        g.DrawString(caption, 10, 20);
    };
    HB->Refresh();
    HB->show();
    HB->raise();
    return false;
}

void Report::Canvas2_Open()
{
    Today = kit::Date::now();
}

void Report::Canvas2_Paint(kit::Graphics& g)
{
    if (!Today) return;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 10;
    g.Bold = false;
    g.ForeColor = Qt::white;
    const QString month = Month2Str(Today->Month());
    if (EnterCal)
        g.DrawString(month, 6, 17);
    else
        g.DrawString(month, 5, 15);

    g.ForeColor = Qt::black;
    g.Bold = true;
    const int day = Today->Day();
    const bool twoDigits = day >= 10;
    if (EnterCal) {
        g.TextSize = 15;
        g.DrawString(QString::number(day), twoDigits ? 14 : 19, 33);
    } else {
        g.TextSize = 14;
        g.DrawString(QString::number(day), twoDigits ? 12 : 17, 30);
    }
}

void Report::Canvas2_MouseEnter()
{
    kit::setPicture(Canvas2, QStringLiteral("CalButtonB"));
    EnterCal = true;
    Today = kit::Date::now();
    Canvas2->Refresh();
}

void Report::Canvas2_MouseExit()
{
    kit::setPicture(Canvas2, QStringLiteral("CalButton"));
    Canvas2->setToolTip(QStringLiteral("View Calendar Report"));
    EnterCal = false;
    Canvas2->Refresh();
}

bool Report::Canvas2_MouseDown(int, int)
{
    kit::setPicture(Canvas2, QStringLiteral("CalButton"));
    FocusVisible(false);
    return true;
}

void Report::Canvas2_MouseUp(int, int)
{
    kit::setPicture(Canvas2, QStringLiteral("CalButtonB"));
    ToggleCalendar(true);
}

void Report::LittleArrows1_Up()
{
    CalStart->SetYear(CalStart->Year() + 1);
    CalEnd->SetYear(CalEnd->Year() + 1);
    StaticText2->setText(QString::number(CalStart->Year()));
    rebuildCalendar();
    Calendar1->Redraw();
}

void Report::LittleArrows1_Down()
{
    CalStart->SetYear(CalStart->Year() - 1);
    CalEnd->SetYear(CalEnd->Year() - 1);
    StaticText2->setText(QString::number(CalStart->Year()));
    rebuildCalendar();
    Calendar1->Redraw();
}

void Report::PopupMenu1_Open()
{
    const QSignalBlocker quiet(PopupMenu1);
    PopupMenu1->addItems(QStringLiteral("Due Dates,Start Dates,Finish Dates").split(QLatin1Char(',')));
    PopupMenu1->setCurrentIndex(0);
    // Choosing the first entry is a change like any other.
    PopupMenu1_Change();
}

void Report::PopupMenu1_Change()
{
    const QString chosen = PopupMenu1->currentText();
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
        [&](const QString& k) { return chosen.compare(k, Qt::CaseInsensitive) == 0; });
    if (kind == kKinds.end()) return;
    CalSel = static_cast<int>(kind - kKinds.begin());
    rebuildCalendar();
    Calendar1->Redraw();
    SetTitle(kindTitle(CalSel));
}

void Report::ScrollBar2_ValueChanged(int delta)
{
    Calendar1->ScrollV(delta);
}
