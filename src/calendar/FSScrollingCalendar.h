#pragma once
// The scrolling calendar: a run of months one under the other, each a block of fixed height with a
// title strip, a weekday strip and six Sunday-first week rows of day cells (DateObject). It
// scrolls vertically under a scroll bar its owner attaches, and lets the owner colour and annotate
// days, paint pieces of it through hooks (a hook that answers true takes that piece over) and act
// on clicks, double clicks, drags, keys and drops on days.
//
// Cells live in content coordinates (from the top of the first month block); a content y is shown
// at y + the scroll offset, which is 0 or negative. The owner keeps the offset equal to minus its
// bar's value by passing every change of the bar to ScrollV.
//
// Drawing happens in the paint only: the scroll bar's range is settled when a redraw is asked
// for, before the paint that follows, and nothing raised while painting may yield or open a
// window.
#include "calendar/DateObject.h"
#include "kit/Canvas.h"
#include "kit/rules/Date.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QScrollBar;

class FSScrollingCalendar : public kit::Canvas {
    Q_OBJECT
public:
    explicit FSScrollingCalendar(QWidget* parent = nullptr);
    ~FSScrollingCalendar() override;

    // The opening: the current year's range and cells, the default sizes, colours and fonts, no
    // selection; raises Open (the owner's chance to set properties and attach the bar), then
    // Change, and fits the bar.
    void Open();

    // Rebuilds the range and its cells (the owner's colours and captions on the old cells are
    // gone). Neither redraws nor touches the selection, the scroll offset or the bar. A start in a
    // later year than the end gives an empty range.
    void ResetCalendar(const kit::DatePtr& start, const kit::DatePtr& end);
    kit::DatePtr StartDate() const;
    kit::DatePtr EndDate() const;
    // The cell at an index, or null when there is none.
    DateObject* GetDate(int index) const;
    // The first cell whose date has exactly the given total seconds, or null.
    DateObject* GetDate(const kit::Date& date) const;
    int DateCount() const { return static_cast<int>(mDateObjects.size()); }

    int SelectedDate() const { return mSelectedDate; }
    // Stores any index (-1: none), raises Change and redraws, even when it is unchanged.
    void SetSelectedDate(int index);

    // Adds to the scroll offset and redraws; 0 does nothing.
    void ScrollV(int delta);
    void SetScrollbar(QScrollBar* bar);
    int ScrollMax() const;
    int ScrollPosition() const;
    int YOffset() const { return mYOffset; }
    // Fits the bar to the content and asks for a paint.
    void Redraw();

    static int DaysInYear(int year);
    static QString DayToString(int weekday);
    static QString MonthToString(int month);

    // --- Properties: stored for the next paint, which lays the cells out anew --------------------
    QColor BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const QColor& c) { mBackgroundColor = c; }
    QColor BorderColor() const { return mBorderColor; }
    void SetBorderColor(const QColor& c) { mBorderColor = c; }
    QColor TitleColor() const { return mTitleColor; }
    void SetTitleColor(const QColor& c) { mTitleColor = c; }
    QColor TitleBackgroundColor() const { return mTitleBgColor; }
    void SetTitleBackgroundColor(const QColor& c) { mTitleBgColor = c; }
    QColor TitleBorderColor() const { return mTitleBorderColor; }
    void SetTitleBorderColor(const QColor& c) { mTitleBorderColor = c; }
    QColor WeekDaysColor() const { return mWeekDaysColor; }
    void SetWeekDaysColor(const QColor& c) { mWeekDaysColor = c; }
    QColor WeekDaysBackgroundColor() const { return mWeekDaysBackgroundColor; }
    void SetWeekDaysBackgroundColor(const QColor& c) { mWeekDaysBackgroundColor = c; }
    QColor WeekDaysBorderColor() const { return mWeekDaysBorderColor; }
    void SetWeekDaysBorderColor(const QColor& c) { mWeekDaysBorderColor = c; }
    QColor DateColor() const { return mDateColor; }
    void SetDateColor(const QColor& c) { mDateColor = c; }
    QColor DateBackgroundColor() const { return mDateBackgroundColor; }
    void SetDateBackgroundColor(const QColor& c) { mDateBackgroundColor = c; }
    QColor DateBorderColor() const { return mDateBorderColor; }
    void SetDateBorderColor(const QColor& c) { mDateBorderColor = c; }

    // A font of the calendar: face by form name, pixel size, style.
    struct Font {
        QString name;
        int size = 12;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    QString TitleFont() const { return mTitleFont.name; }
    void SetTitleFont(const QString& v) { mTitleFont.name = v; }
    int TitleSize() const { return mTitleFont.size; }
    void SetTitleSize(int v) { mTitleFont.size = v; }
    bool TitleBold() const { return mTitleFont.bold; }
    void SetTitleBold(bool v) { mTitleFont.bold = v; }
    bool TitleItalic() const { return mTitleFont.italic; }
    void SetTitleItalic(bool v) { mTitleFont.italic = v; }
    bool TitleUnderline() const { return mTitleFont.underline; }
    void SetTitleUnderline(bool v) { mTitleFont.underline = v; }
    QString DateFont() const { return mDateFont.name; }
    void SetDateFont(const QString& v) { mDateFont.name = v; }
    int DateSize() const { return mDateFont.size; }
    void SetDateSize(int v) { mDateFont.size = v; }
    bool DateBold() const { return mDateFont.bold; }
    void SetDateBold(bool v) { mDateFont.bold = v; }
    bool DateItalic() const { return mDateFont.italic; }
    void SetDateItalic(bool v) { mDateFont.italic = v; }
    bool DateUnderline() const { return mDateFont.underline; }
    void SetDateUnderline(bool v) { mDateFont.underline = v; }
    QString WeekDaysFont() const { return mWeekDaysFont.name; }
    void SetWeekDaysFont(const QString& v) { mWeekDaysFont.name = v; }
    int WeekDaysSize() const { return mWeekDaysFont.size; }
    void SetWeekDaysSize(int v) { mWeekDaysFont.size = v; }
    bool WeekDaysBold() const { return mWeekDaysFont.bold; }
    void SetWeekDaysBold(bool v) { mWeekDaysFont.bold = v; }
    bool WeekDaysItalic() const { return mWeekDaysFont.italic; }
    void SetWeekDaysItalic(bool v) { mWeekDaysFont.italic = v; }
    bool WeekDaysUnderline() const { return mWeekDaysFont.underline; }
    void SetWeekDaysUnderline(bool v) { mWeekDaysFont.underline = v; }

    int CalendarHeight() const { return mCalHeight; }
    void SetCalendarHeight(int v) { mCalHeight = v; }
    int TitleHeight() const { return mCalTitleHeight; }
    void SetTitleHeight(int v) { mCalTitleHeight = v; }
    int WeekDaysHeight() const { return mCalDayTitleHeight; }
    void SetWeekDaysHeight(int v) { mCalDayTitleHeight = v; }
    bool ShortWeekDays() const { return mShortWeekDays; }
    void SetShortWeekDays(bool v) { mShortWeekDays = v; }

    // --- Events for the owner; a paint hook or a click answered true takes that piece over, and
    // an unset one counts as false ---------------------------------------------------------------
    std::function<void()> onOpen;
    std::function<void()> onChange;
    // A second click on the selected day within the desktop's double-click interval.
    std::function<void()> onDayDoubleClick;
    std::function<bool(int index)> onDateClick;
    // A fresh picture of the cell's size, filled with the cell's background.
    std::function<bool(kit::Graphics& g, int index)> onDateBackgroundPaint;
    std::function<bool(kit::Graphics& g, int x, int y, int w, int h, int index)> onDateTextPaint;
    std::function<bool(kit::Graphics& g, int month, int year)> onMonthTitlePaint;
    std::function<bool(kit::Graphics& g)> onWeekDaysBackgroundPaint;
    std::function<bool(kit::Graphics& g, int x, int y, int w, int h, int weekday)> onWeekDayTextPaint;
    std::function<bool(kit::Graphics& g)> onBackgroundPaint;
    // The pressed day dragged 10 pixels or more from the press: its top-left corner in window
    // coordinates.
    std::function<void(int index, int x, int y)> onDateDrag;
    std::function<bool(const QMimeData* item, int index)> onDateDropObject;
    std::function<void(const QMimeData* item)> onDropObject;
    std::function<bool(int index, const QString& key)> onDateKeyDown;

protected:
    bool MouseDown(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y) override;
    void Paint(kit::Graphics& g) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void ResetScrollbar();
    void ResizeObjects();
    void DrawDate(kit::Graphics& g, int index);
    bool WasDoubleClick();
    // Week row 0-5 of the date in its month.
    static int WeekOfMonth(const kit::Date& date);
    // The cell under a point in content coordinates (the earliest on a shared edge), or -1.
    int cellAt(int x, int y) const;

    int mSelectedDate = -1;
    int mYOffset = 0;
    QPointer<QScrollBar> mScrollbar;
    int mTempSelection = 0;
    kit::DatePtr mStartDate;
    kit::DatePtr mEndDate;
    int mNumberOfDays = 0;
    int mNumberOfMonths = 0;
    std::vector<std::unique_ptr<DateObject>> mDateObjects;
    int mCalTitleHeight = 30;
    int mCalHeight = 380;
    int mCalDayTitleHeight = 20;
    int mCalWidth = 0;
    QColor mBackgroundColor;
    QColor mTitleColor;
    QColor mTitleBgColor;
    QColor mBorderColor;
    QColor mWeekDaysColor;
    QColor mDateBackgroundColor;
    QColor mTitleBorderColor;
    QColor mDateBorderColor;
    QColor mDateColor;
    QColor mWeekDaysBackgroundColor;
    QColor mWeekDaysBorderColor;
    Font mDateFont;
    Font mTitleFont;
    Font mWeekDaysFont;
    double mLastClickTicks = 0;
    bool mShortWeekDays = false;
    int mTempClickX = 0;
    int mTempClickY = 0;

private:
    void setDefaults();
    void releaseDay(int x, int y);
    void place(DateObject& cell) const;
    static void useFont(kit::Graphics& g, const Font& f);
};
