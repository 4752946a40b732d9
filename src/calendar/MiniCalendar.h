#pragma once
// The one-month calendar control: the month of its current date as six Sunday-first week rows of
// seven days, the current day marked by a light blue block. A click on a day number picks that day
// of the month shown; the steps move the date by a day, a month or a year.
//
// The control keeps the very date object it is given and changes it in place, so whoever handed it
// in sees every change (hand it a copy to keep the original).
#include "kit/Canvas.h"
#include "kit/rules/Date.h"

#include <QString>
#include <array>
#include <functional>

class MiniCalendar : public kit::Canvas {
    Q_OBJECT
public:
    explicit MiniCalendar(QWidget* parent = nullptr);

    static constexpr int kWidth = 130;
    static constexpr int kHeight = 113;

    // The opening: fixed size and today's date (DateChanged, then Open is raised).
    void Open();

    // The stored date object itself (not a copy).
    kit::DatePtr CurrentDate() const { return pDate; }
    // Stores the object (shared), raises DateChanged and repaints.
    void SetCurrentDate(const kit::DatePtr& date);
    // A copy of the current date on the 1st of its month.
    kit::DatePtr FirstOfMonth() const;

    void MonthIncrease();
    void MonthDecrease();
    void DayIncrease();
    void DayDecrease();
    void YearIncrease();
    void YearDecrease();
    // "January" .. "December" for the current date's month.
    QString MonthStr() const;
    // The present moment becomes the current date.
    void Today();

    // The day shown at (row 0..5, column 0..6) of the current month; 0 for an empty cell.
    int DayAt(int row, int column) const { return pNumbers[row][column]; }

    // Raised to the owner. MouseDown is raised for every click the control takes; the release of
    // such a click reaches the owner through onMouseUp.
    std::function<void()> onDateChanged;
    std::function<void()> onOpen;
    std::function<void(int, int)> onCalendarMouseDown;

protected:
    bool MouseDown(int x, int y) override;
    void Paint(kit::Graphics& g) override;

    void DrawHeader(kit::Graphics& g);
    void FillArray();
    void DrawHighlight(kit::Graphics& g);
    void DrawArray(kit::Graphics& g);
    static kit::DatePtr CopyDate(const kit::DatePtr& date);

    std::array<std::array<int, 7>, 6> pNumbers {};
    kit::DatePtr pDate;

private:
    void changed();
};
