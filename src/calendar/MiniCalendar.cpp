/*
 * Draws one month as a grid of 17 by 14 pixel cells starting at (5, 20): seven Sunday-first
 * columns and six rows. Paint rebuilds pNumbers from the current date every time, and MouseDown
 * rebuilds it too before mapping a click to a cell, so the hit test and the picture share one
 * layout. Every step edits the shared date object in place, then raises onDateChanged and
 * repaints.
 */
#include "calendar/MiniCalendar.h"

#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QStringList>

namespace {

// The light blue block under the current day.
const QColor kHighlight(196, 224, 251);

} // namespace

MiniCalendar::MiniCalendar(QWidget* parent)
    : kit::Canvas(parent)
{
    setObjectName(QStringLiteral("MiniCalendar"));
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
}

void MiniCalendar::Open()
{
    // The size is set again here, so an owner that resized the control gets the fixed size back;
    // onOpen runs after DateChanged has already fired for today.
    resize(kWidth, kHeight);
    SetCurrentDate(kit::Date::now());
    if (onOpen) onOpen();
}

void MiniCalendar::changed()
{
    if (onDateChanged) onDateChanged();
}

void MiniCalendar::SetCurrentDate(const kit::DatePtr& date)
{
    pDate = date;
    changed();
    Refresh();
}

kit::DatePtr MiniCalendar::FirstOfMonth() const
{
    // Works on a copy so the shared current date keeps its day; a null date gives null.
    kit::DatePtr d = CopyDate(pDate);
    if (d) d->SetDay(1);
    return d;
}

kit::DatePtr MiniCalendar::CopyDate(const kit::DatePtr& date)
{
    return date ? kit::Date::make(date->TotalSeconds()) : nullptr;
}

void MiniCalendar::MonthIncrease()
{
    // A step into February lands on the 28th at most, and a 31st always becomes the 30th.
    if (pDate->Month() == 1 && pDate->Day() > 28) pDate->SetDay(28);
    if (pDate->Day() == 31) pDate->SetDay(30);
    pDate->SetMonth(pDate->Month() + 1);
    changed();
    Refresh();
}

void MiniCalendar::MonthDecrease()
{
    // Mirror of the February guard for a step back: March 31 first becomes March 28, then February
    // 28.
    if (pDate->Month() == 3 && pDate->Day() > 28) pDate->SetDay(28);
    if (pDate->Day() == 31) pDate->SetDay(30);
    pDate->SetMonth(pDate->Month() - 1);
    changed();
    Refresh();
}

void MiniCalendar::DayIncrease()
{
    pDate->SetDay(pDate->Day() + 1);
    changed();
    Refresh();
}

void MiniCalendar::DayDecrease()
{
    pDate->SetDay(pDate->Day() - 1);
    changed();
    Refresh();
}

void MiniCalendar::YearIncrease()
{
    pDate->SetYear(pDate->Year() + 1);
    changed();
    Refresh();
}

void MiniCalendar::YearDecrease()
{
    pDate->SetYear(pDate->Year() - 1);
    changed();
    Refresh();
}

QString MiniCalendar::MonthStr() const
{
    static const QStringList names = QStringLiteral(
        "January,February,March,April,May,June,July,August,September,October,November,December")
                                         .split(QLatin1Char(','));
    const int m = pDate ? pDate->Month() : 0;
    return (m >= 1 && m <= 12) ? names[m - 1] : QString();
}

void MiniCalendar::Today()
{
    SetCurrentDate(kit::Date::now());
}

void MiniCalendar::Paint(kit::Graphics& g)
{
    // The grid is refilled here so it always matches the current date, and the highlight is filled
    // before the numbers so they are drawn on top of it.
    g.DrawPicture(pictures::named(QStringLiteral("calbacknice")), 0, -2);
    DrawHeader(g);
    FillArray();
    DrawHighlight(g);
    DrawArray(g);
}

void MiniCalendar::DrawHeader(kit::Graphics& g)
{
    g.TextFont = QStringLiteral("SmallSystem");
    g.TextSize = 0;
    const QStringList labels = QStringLiteral("S,M,T,W,T,F,S").split(QLatin1Char(','));
    for (int i = 1; i <= 7; ++i) {
        const QString& s = labels[i - 1];
        // Centres each letter on the middle of column i, the columns 17 pixels apart.
        g.DrawString(s, static_cast<int>(17 * i - 3 - g.StringWidth(s) / 2), 16);
    }
}

void MiniCalendar::FillArray()
{
    // Empty cells stay 0, which DrawArray skips and MouseDown ignores.
    pNumbers = {};
    if (!pDate) return;
    kit::DatePtr d = FirstOfMonth();
    const int m = d->Month();
    const int first = d->DayOfWeek();
    // Weeks run Sunday to Saturday: the row of a day is its Sunday-based week of the month.
    while (d->Month() == m) {
        const int day = d->Day();
        // With first as the weekday of the 1st counted from Sunday as 1, a month starting on
        // Wednesday (4) puts day 1 in row (1+2)/7 = 0 and Sunday the 5th in row (5+2)/7 = 1,
        // column 0.
        pNumbers[(day + first - 2) / 7][d->DayOfWeek() - 1] = day;
        // The loop ends once stepping the day carries d out of month m.
        d->SetDay(day + 1);
    }
}

void MiniCalendar::DrawHighlight(kit::Graphics& g)
{
    if (!pDate) return;
    const int first = FirstOfMonth()->DayOfWeek();
    const int c = pDate->DayOfWeek() - 1;
    // Same row formula as FillArray, so the block lands under the current day's number.
    const int r = (pDate->Day() + first - 2) / 7;
    g.ForeColor = kHighlight;
    g.FillRect(5 + 17 * c, 20 + 14 * r, 17, 14);
}

void MiniCalendar::DrawArray(kit::Graphics& g)
{
    g.TextFont = QStringLiteral("SmallSystem");
    g.TextSize = 10;
    g.ForeColor = palette::kBlack;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            if (pNumbers[r][c] == 0) continue;
            const QString s = QString::number(pNumbers[r][c]);
            g.DrawString(s, static_cast<int>(13 + 17 * c - g.StringWidth(s) / 2), 31 + 14 * r);
        }
    }
}

bool MiniCalendar::MouseDown(int x, int y)
{
    // Clicks outside the grid are not taken; an x up to 139 can still give column 7, which the
    // check below rejects.
    if (x < 5 || x > 139 || y < 17 || y > 101) return false;
    // Division toward zero: the three lines above row 0's cells (y 17 to 19) still belong to it.
    const int column = (x - 5) / 17;
    const int row = (y - 20) / 14;
    // The grid follows the current date even when no paint has run since it last changed.
    FillArray();
    // A click on an empty cell leaves the date alone but is still taken and reported to the owner.
    if (pDate && row >= 0 && row <= 5 && column >= 0 && column <= 6 && pNumbers[row][column] != 0) {
        pDate->SetDay(pNumbers[row][column]);
        Refresh();
        changed();
    }
    if (onCalendarMouseDown) onCalendarMouseDown(x, y);
    return true;
}
