#pragma once
// One day cell of the scrolling calendar: its day, its place in the calendar's cell list, the
// month block it belongs to, its rectangle in content coordinates (below the top of the first
// month block, before scrolling) and the owner's colours for it. Context and name are the owner's;
// the calendar never reads them.
#include "kit/rules/Date.h"
#include "pictures/rules/Palette.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <any>

class DateObject {
public:
    // Keeps the date object itself, not a copy.
    DateObject(const kit::DatePtr& date, int index, int monthsSinceStart)
        : mDate(date)
        , mIndex(index)
        , mMonthsSinceStart(monthsSinceStart)
    {
    }

    int Left() const { return mLeft; }
    int Top() const { return mTop; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Right() const { return mLeft + mWidth; }
    int Bottom() const { return mTop + mHeight; }
    void SetLeft(int v) { mLeft = v; }
    void SetTop(int v) { mTop = v; }
    void SetWidth(int v) { mWidth = v; }
    void SetHeight(int v) { mHeight = v; }
    int Index() const { return mIndex; }
    void SetIndex(int v) { mIndex = v; }
    const kit::DatePtr& GetDate() const { return mDate; }
    int MonthsSinceStart() const { return mMonthsSinceStart; }

    // Setting a colour switches it on; the flags alone switch it off again.
    QColor BgColor() const { return mBgColor; }
    void SetBgColor(const QColor& c)
    {
        mBgColor = c;
        mHasBgColor = true;
    }
    bool HasBgColor() const { return mHasBgColor; }
    void SetHasBgColor(bool v) { mHasBgColor = v; }
    QColor DateColor() const { return mDateColor; }
    void SetDateColor(const QColor& c)
    {
        mDateColor = c;
        mHasDateColor = true;
    }
    bool HasDateColor() const { return mHasDateColor; }
    void SetHasDateColor(bool v) { mHasDateColor = v; }

    // Content coordinates; all four edges belong to the cell, so neighbours share a line and the
    // scans from index 0 give it to the earlier day.
    bool PointInBounds(int x, int y) const
    {
        return x >= mLeft && x <= Right() && y >= mTop && y <= Bottom();
    }

    std::any Context;
    QStringList name;

protected:
    int mTop = 0;
    int mLeft = 0;
    int mWidth = 0;
    int mHeight = 0;
    kit::DatePtr mDate;
    int mIndex = 0;
    QColor mBgColor = palette::kWhite;
    int mMonthsSinceStart = 0;
    bool mHasBgColor = false;
    QColor mDateColor = palette::kBlack;
    bool mHasDateColor = false;
};
