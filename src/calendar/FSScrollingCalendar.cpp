/*
 * Draws a calendar that scrolls vertically, one fixed-height block per month, each with a title
 * strip, a weekday bar and up to six rows of day cells. ResetCalendar builds one DateObject per
 * day of the range, and place() puts each in content coordinates. Paint re-places every cell to
 * the current width, then draws the cells and the month headers shifted by mYOffset. The on*
 * callbacks let the owner paint any part itself, or take over clicks, keys and drops. A press
 * records a pending day, and the release selects it or reports a double click.
 */
#include "calendar/FSScrollingCalendar.h"

#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Palette.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <cmath>

namespace {

// Single step of the scroll bar, in pixels.
constexpr int kLineStep = 60;
// A drag of the pressed day counts from this distance to the press.
constexpr double kDragDistance = 10;
// The calendar's own greys: behind the months, the weekday bar and outer border, the title's and
// weekday bar's edges.
const QColor kBackgroundGrey(200, 200, 200);
const QColor kBarGrey(100, 100, 100);
const QColor kEdgeGrey(50, 50, 50);

} // namespace

FSScrollingCalendar::FSScrollingCalendar(QWidget* parent)
    : kit::Canvas(parent)
{
    setDefaults();
    // Uses the widget's width at construction. Open and every Paint take it again.
    mCalWidth = width();
}

FSScrollingCalendar::~FSScrollingCalendar() = default;

void FSScrollingCalendar::setDefaults()
{
    mBackgroundColor = kBackgroundGrey;
    mTitleColor = palette::kWhite;
    mTitleBgColor = palette::kBlack;
    mBorderColor = kBarGrey;
    mWeekDaysColor = palette::kWhite;
    mDateBackgroundColor = palette::kWhite;
    mTitleBorderColor = kEdgeGrey;
    mDateBorderColor = palette::kBlack;
    mDateColor = palette::kBlack;
    mWeekDaysBackgroundColor = kBarGrey;
    mWeekDaysBorderColor = kEdgeGrey;
    mDateFont = Font { QStringLiteral("System"), 12, true, false, false };
    mTitleFont = Font { QStringLiteral("System"), 24, false, false, false };
    mWeekDaysFont = Font { QStringLiteral("System"), 12, true, false, false };
}

void FSScrollingCalendar::Open()
{
    const kit::DatePtr now = kit::Date::now();
    mStartDate = now->clone();
    // Sets the day before the month, and the month before the day for the end date. SetDay rolls
    // over, so on 31 April-less dates, setting day 31 in April first would land on 1 May and then
    // 1 December.
    mStartDate->SetDay(1);
    mStartDate->SetMonth(1);
    mEndDate = now->clone();
    mEndDate->SetMonth(12);
    mEndDate->SetDay(31);
    mCalHeight = 380;
    mCalTitleHeight = 30;
    // With a 380-pixel block, a 30-pixel title and a 20-pixel weekday bar, each day row is int(330
    // / 6) = 55 pixels high.
    mCalDayTitleHeight = 20;
    mCalWidth = width();
    setDefaults();
    // Passes fresh copies made by StartDate and EndDate, which ResetCalendar writes back into the
    // members.
    ResetCalendar(StartDate(), EndDate());
    // Cleared before the callbacks run, so onOpen and onChange see no selection.
    mSelectedDate = -1;
    if (onOpen) onOpen();
    if (onChange) onChange();
    // Run after the cells exist, since the range depends on the number of months.
    ResetScrollbar();
}

// --- Range and cells ------------------------------------------------------------------------

void FSScrollingCalendar::ResetCalendar(const kit::DatePtr& start, const kit::DatePtr& end)
{
    if (!mStartDate) mStartDate = std::make_shared<kit::Date>();
    // Existing date objects are rewritten in place, so any holder of these pointers sees the new
    // range.
    if (!mEndDate) mEndDate = std::make_shared<kit::Date>();
    mStartDate->SetTotalSeconds(start->TotalSeconds());
    mEndDate->SetTotalSeconds(end->TotalSeconds());
    mDateObjects.clear();

    const int ys = mStartDate->Year();
    const int ye = mEndDate->Year();
    // Compares years only. A start later than the end within one year gives a negative day count,
    // clamped to 0 below, and a month count of 0: for 1 March to 28 February, 0 * 12 + 2 - 3 + 1 =
    // 0.
    if (ys > ye) {
        mNumberOfDays = 0;
        mNumberOfMonths = 0;
    } else {
        // Counts both ends: 1 January to 31 December of a common year gives 365.
        const std::int64_t days = mEndDate->DayNumber() - mStartDate->DayNumber() + 1;
        mNumberOfDays = static_cast<int>(std::max<std::int64_t>(0, days));
        // Also counts both ends: November to the next February gives 12 + 2 - 11 + 1 = 4 blocks.
        mNumberOfMonths = std::max(0, (ye - ys) * 12 + mEndDate->Month() - mStartDate->Month() + 1);
    }

    mDateObjects.reserve(mNumberOfDays);
    int month = mStartDate->Month();
    int block = 0;
    for (int i = 0; i < mNumberOfDays; ++i) {
        const kit::DatePtr d = kit::Date::make(mStartDate->TotalSeconds() + 86400.0 * i);
        // The block index rises each time the day's month differs from the previous one, so cells
        // of the first month get 0.
        if (d->Month() != month) {
            month = d->Month();
            ++block;
        }
        auto cell = std::make_unique<DateObject>(d, i, block);
        place(*cell);
        mDateObjects.push_back(std::move(cell));
    }
}

void FSScrollingCalendar::place(DateObject& cell) const
{
    // Column width stays fractional for the left edges, while the cell width is truncated. At 700
    // pixels both are 100.
    const double column = mCalWidth / 7.0;
    const int w = static_cast<int>(column);
    const int h = static_cast<int>((mCalHeight - mCalDayTitleHeight - mCalTitleHeight) / 6.0);
    const kit::Date& date = *cell.GetDate();
    cell.SetWidth(w);
    cell.SetHeight(h);
    cell.SetLeft(static_cast<int>((date.DayOfWeek() - 1) * column));
    // For example, block 2 in week row 2 starts at 2 * 380 + 50 + 2 * 55 = 920.
    cell.SetTop(
        cell.MonthsSinceStart() * mCalHeight + mCalDayTitleHeight + mCalTitleHeight + WeekOfMonth(date) * h);
}

void FSScrollingCalendar::ResizeObjects()
{
    for (const auto& cell : mDateObjects)
        place(*cell);
}

kit::DatePtr FSScrollingCalendar::StartDate() const
{
    // Returns a new date each call, holding 0 seconds when none is set.
    return kit::Date::make(mStartDate ? mStartDate->TotalSeconds() : 0);
}

kit::DatePtr FSScrollingCalendar::EndDate() const
{
    return kit::Date::make(mEndDate ? mEndDate->TotalSeconds() : 0);
}

DateObject* FSScrollingCalendar::GetDate(int index) const
{
    if (index < 0 || index >= DateCount()) return nullptr;
    return mDateObjects[index].get();
}

DateObject* FSScrollingCalendar::GetDate(const kit::Date& date) const
{
    for (const auto& cell : mDateObjects)
        if (cell->GetDate()->TotalSeconds() == date.TotalSeconds()) return cell.get();
    return nullptr;
}

int FSScrollingCalendar::WeekOfMonth(const kit::Date& date)
{
    const kit::Date first(date.Year(), date.Month(), 1);
    // Counts weekday 1 as the first column. For a month whose day 1 is weekday 7, day 1 gives (1 +
    // 7 - 2) / 7 = 0 and day 2 gives 1. Day 31 at most gives 36 / 7 = 5, the sixth row.
    return (date.Day() + first.DayOfWeek() - 2) / 7;
}

int FSScrollingCalendar::DaysInYear(int year)
{
    kit::Date d(year, 2, 28);
    d.SetDay(29);
    // 28 February plus one day rolls into March only in a common year.
    return d.Month() == 3 ? 365 : 366;
}

QString FSScrollingCalendar::DayToString(int weekday)
{
    static const char* const names[]
        = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    // Out-of-range weekdays and months give an empty string.
    if (weekday < 1 || weekday > 7) return QString();
    return QString::fromLatin1(names[weekday - 1]);
}

QString FSScrollingCalendar::MonthToString(int month)
{
    static const char* const names[] = { "January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December" };
    if (month < 1 || month > 12) return QString();
    return QString::fromLatin1(names[month - 1]);
}

// --- Selection and scrolling ------------------------------------------------------------------

void FSScrollingCalendar::SetSelectedDate(int index)
{
    mSelectedDate = index;
    if (onChange) onChange();
    Redraw();
}

void FSScrollingCalendar::ScrollV(int delta)
{
    if (delta == 0) return;
    mYOffset += delta;
    Redraw();
}

void FSScrollingCalendar::SetScrollbar(QScrollBar* bar)
{
    mScrollbar = bar;
}

int FSScrollingCalendar::ScrollMax() const
{
    // May be negative when the content is shorter than the widget. ResetScrollbar clamps it at 0.
    return mNumberOfMonths * mCalHeight - height();
}

int FSScrollingCalendar::ScrollPosition() const
{
    // Cells are drawn at Top + mYOffset, so showing later months needs a negative offset. The
    // position is its size.
    return std::abs(mYOffset);
}

void FSScrollingCalendar::ResetScrollbar()
{
    if (!mScrollbar) return;
    // Plain assignments: a value the new range clamps reaches the owner like a move by the user.
    // Content shorter than the control leaves the bar at 0.
    mScrollbar->setMinimum(0);
    mScrollbar->setMaximum(std::max(0, ScrollMax()));
    mScrollbar->setPageStep(mCalHeight);
    mScrollbar->setSingleStep(kLineStep);
}

void FSScrollingCalendar::Redraw()
{
    // Refreshes the bar's range before repainting, since the height may have changed.
    ResetScrollbar();
    Refresh();
}

// --- Drawing ----------------------------------------------------------------------------------

void FSScrollingCalendar::useFont(kit::Graphics& g, const Font& f)
{
    g.TextFont = f.name;
    g.TextSize = f.size;
    g.Bold = f.bold;
    g.Italic = f.italic;
    g.Underline = f.underline;
}

void FSScrollingCalendar::Paint(kit::Graphics& g)
{
    // The cells follow the width the calendar has now.
    mCalWidth = width();
    ResizeObjects();

    const int w = g.Width();
    const int h = g.Height();
    g.PenWidth = g.PenHeight = 1;
    g.ForeColor = mBackgroundColor;
    // A hook that returns true has painted the background itself.
    if (!(onBackgroundPaint && onBackgroundPaint(g))) {
        g.ForeColor = mBackgroundColor;
        g.FillRect(0, 0, w, h);
    }

    // Days are drawn last to first, then the month titles and weekday bars on top of them.
    for (int i = DateCount() - 1; i >= 0; --i)
        DrawDate(g, i);

    const int column = static_cast<int>(mCalWidth / 7.0);
    kit::Date month(mStartDate->Year(), mStartDate->Month(), 1);
    for (int i = 0; i < mNumberOfMonths; ++i, month.SetMonth(month.Month() + 1)) {
        const int y0 = i * mCalHeight + mYOffset;
        // Skips blocks wholly above or below the visible area.
        if (!((i + 1) * mCalHeight + mYOffset > 0 && y0 < height())) continue;

        g.ForeColor = mTitleBorderColor;
        g.DrawRect(0, y0, mCalWidth, mCalHeight);

        bool painted = false;
        if (onMonthTitlePaint) {
            kit::Picture strip(mCalWidth, mCalTitleHeight);
            strip.graphics().ForeColor = mTitleColor;
            useFont(strip.graphics(), mTitleFont);
            // The owner paints a title-sized picture, and the picture is used only when the hook
            // returns true.
            painted = onMonthTitlePaint(strip.graphics(), month.Month(), month.Year());
            if (painted) g.DrawPicture(strip, 0, y0);
        }
        if (!painted) {
            g.ForeColor = mTitleBgColor;
            g.FillRect(0, y0, mCalWidth, mCalTitleHeight);
            g.ForeColor = mTitleColor;
            useFont(g, mTitleFont);
            const QString title
                = MonthToString(month.Month()) + QLatin1Char(' ') + QString::number(month.Year());
            g.DrawString(title, static_cast<int>(mCalWidth / 2.0 - g.StringWidth(title) / 2), y0 + 24);
        }

        const int stripTop = y0 + mCalTitleHeight;
        painted = false;
        if (onWeekDaysBackgroundPaint) {
            kit::Picture strip(mCalWidth, mCalDayTitleHeight);
            painted = onWeekDaysBackgroundPaint(strip.graphics());
            if (painted) g.DrawPicture(strip, 0, stripTop);
        }
        if (!painted) {
            g.ForeColor = mWeekDaysBackgroundColor;
            g.FillRect(0, stripTop, mCalWidth, mCalDayTitleHeight);
            g.ForeColor = mWeekDaysBorderColor;
            g.DrawRect(0, stripTop, mCalWidth, mCalDayTitleHeight);
        }

        int x = 0;
        for (int d = 1; d <= 7; ++d, x += column) {
            g.ForeColor = mWeekDaysColor;
            useFont(g, mWeekDaysFont);
            if (onWeekDayTextPaint && onWeekDayTextPaint(g, x, stripTop, column, mCalDayTitleHeight, d))
                continue;
            g.ForeColor = mWeekDaysColor;
            useFont(g, mWeekDaysFont);
            // Falls back to three-letter names when a column minus 4 pixels is narrower than
            // "Wednesday". At width 420 the column gives 56 pixels.
            const bool shortName
                = mShortWeekDays || mCalWidth / 7.0 - 4 < g.StringWidth(QStringLiteral("Wednesday"));
            const QString name = shortName ? DayToString(d).left(3) : DayToString(d);
            g.DrawString(name, static_cast<int>(x + column / 2.0 - g.StringWidth(name) / 2), stripTop + 14);
        }
    }

    // The frame's right edge falls outside: it shows on the left, top and bottom.
    g.ForeColor = mBorderColor;
    g.DrawRect(0, 0, w + 1, h);
}

void FSScrollingCalendar::DrawDate(kit::Graphics& g, int index)
{
    const DateObject* cell = GetDate(index);
    if (!cell) return;
    const int y = cell->Top() + mYOffset;
    // Skips cells outside the visible height.
    if (!(cell->Bottom() + mYOffset > 0 && y < height())) return;
    const QColor background = cell->HasBgColor() ? cell->BgColor() : mDateBackgroundColor;

    bool painted = false;
    if (onDateBackgroundPaint && cell->Width() > 0 && cell->Height() > 0) {
        // The hook gets a picture already filled with the cell's background and with a black pen.
        kit::Picture picture(cell->Width(), cell->Height());
        picture.graphics().ForeColor = background;
        picture.graphics().FillRect(0, 0, cell->Width(), cell->Height());
        picture.graphics().ForeColor = Qt::black;
        painted = onDateBackgroundPaint(picture.graphics(), index);
        if (painted) g.DrawPicture(picture, cell->Left(), y);
    }
    if (!painted) {
        g.ForeColor = background;
        g.FillRect(cell->Left(), y, cell->Width(), cell->Height());
    }

    // Each frame starts on the last row of the cell above and ends on the first column of the cell
    // to the right, so neighbouring frames share single-pixel lines.
    g.ForeColor = mDateBorderColor;
    g.DrawRect(cell->Left(), y - 1, cell->Width() + 1, cell->Height() + 1);

    g.ForeColor = mDateColor;
    useFont(g, mDateFont);
    if (!(onDateTextPaint && onDateTextPaint(g, cell->Left(), y, cell->Width(), cell->Height(), index))) {
        g.ForeColor = cell->HasDateColor() ? cell->DateColor() : mDateColor;
        useFont(g, mDateFont);
        g.DrawString(QString::number(cell->GetDate()->Day()), cell->Left() + 4, y + 16);
    }

    if (index == mSelectedDate) {
        g.ForeColor = palette::kBlack;
        g.PenWidth = g.PenHeight = 3;
        // A 3-pixel black frame just inside the cell marks the selection.
        g.DrawRect(cell->Left() + 1, y, cell->Width() - 1, cell->Height() - 1);
        g.PenWidth = g.PenHeight = 1;
    }
}

// --- Mouse, keys and drops --------------------------------------------------------------------

int FSScrollingCalendar::cellAt(int x, int y) const
{
    for (const auto& cell : mDateObjects)
        if (cell->PointInBounds(x, y)) return cell->Index();
    return -1;
}

bool FSScrollingCalendar::MouseDown(int x, int y)
{
    // Converts the widget's y to content coordinates by taking off the scroll offset.
    const int index = cellAt(x, y - mYOffset);
    if (index < 0) {
        // A press on no day leaves -1, and its release clears the selection.
        mTempSelection = -1;
        return true;
    }
    // The owner may take the press over: then nothing of it is the calendar's.
    if (onDateClick && onDateClick(index)) return false;
    mTempClickX = x;
    mTempClickY = y;
    mTempSelection = index;
    return true;
}

void FSScrollingCalendar::MouseUp(int x, int y)
{
    releaseDay(x, y);
    // The owner hears of the release once the calendar has acted on it.
    kit::Canvas::MouseUp(x, y);
}

void FSScrollingCalendar::releaseDay(int x, int y)
{
    if (mTempSelection == -1) {
        SetSelectedDate(-1);
        return;
    }
    // A release over a different day from the pressed one changes nothing.
    if (cellAt(x, y - mYOffset) != mTempSelection) return;
    // A second quick release on the already-selected day reports a double click instead of
    // selecting again.
    if (mTempSelection == mSelectedDate && WasDoubleClick()) {
        if (onDayDoubleClick) onDayDoubleClick();
        Redraw();
        return;
    }
    SetSelectedDate(mTempSelection);
    // Starts the double-click interval from this selection.
    mLastClickTicks = static_cast<double>(kit::ticks());
}

void FSScrollingCalendar::MouseDrag(int x, int y)
{
    if (mTempSelection == -1) return;
    const DateObject* cell = GetDate(mTempSelection);
    // Counts only while the pointer stays inside the pressed day's cell.
    if (!cell || !cell->PointInBounds(x, y - mYOffset)) return;
    const double dx = x - mTempClickX;
    const double dy = y - mTempClickY;
    if (std::sqrt(dx * dx + dy * dy) < kDragDistance) return;
    const QPoint origin = window() ? mapTo(window(), QPoint(0, 0)) : pos();
    if (onDateDrag)
        onDateDrag(mTempSelection, cell->Left() + origin.x(), cell->Top() + mYOffset + origin.y());
}

bool FSScrollingCalendar::WasDoubleClick()
{
    const double now = static_cast<double>(kit::ticks());
    // Converts milliseconds at 60 ticks a second: 400 ms becomes 24 ticks.
    const double interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60.0 / 1000.0;
    if (now - mLastClickTicks > interval) return false;
    // Restarts the interval, so a further quick click also counts as a double click.
    mLastClickTicks = now;
    return true;
}

void FSScrollingCalendar::keyPressEvent(QKeyEvent* event)
{
    // Offers the key's text to the owner only while a day is selected.
    if (mSelectedDate != -1 && onDateKeyDown && onDateKeyDown(mSelectedDate, event->text())) {
        event->accept();
        return;
    }
    kit::Canvas::keyPressEvent(event);
}

void FSScrollingCalendar::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting here lets drop events arrive.
    event->acceptProposedAction();
}

void FSScrollingCalendar::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void FSScrollingCalendar::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int index = cellAt(at.x(), at.y() - mYOffset);
    const QMimeData* item = event->mimeData();
    // The drop goes first to the day under it. With no day there, or when that hook refuses, it
    // goes to onDropObject.
    if (index < 0 || !(onDateDropObject && onDateDropObject(item, index))) {
        if (onDropObject) onDropObject(item);
    }
    event->acceptProposedAction();
}
