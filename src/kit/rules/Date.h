#pragma once
// A mutable calendar date and time of day, counted in seconds since 1904-01-01 00:00 local
// wall-clock time. The arithmetic is civil (no time zones, no daylight saving): every multiple of
// 86400 seconds is a local midnight. Setting a field out of its range normalises the date
// (31 January with month + 1 becomes 3 March).
//
// Dates are shared by reference (DatePtr): a value written into one object is seen by every
// holder of that object. A null DatePtr is an absent date.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <memory>

namespace kit {

class Date;
using DatePtr = std::shared_ptr<Date>;

class Date {
public:
    // The current local date and time (through the clock seam).
    Date();
    explicit Date(double totalSeconds);
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DatePtr now();
    static DatePtr make(double totalSeconds);
    static DatePtr make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DatePtr fromQDate(const QDate& d);
    static DatePtr fromQDateTime(const QDateTime& dt);
    DatePtr clone() const;

    double TotalSeconds() const { return total_; }
    void SetTotalSeconds(double seconds) { total_ = seconds; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 = Sunday .. 7 = Saturday.
    int DayOfWeek() const;
    // 1 = 1 January.
    int DayOfYear() const;

    // Normalising setters: any integer is accepted, and the other fields carry over.
    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetSecond(int second);

    // Whole days since 1904-01-01 (taken down).
    std::int64_t DayNumber() const;

    QDate toQDate() const;
    QDateTime toQDateTime() const;

    // The system's short-date text ("3/5/07" under a US locale, "05.03.07" under a German one),
    // through the locale seam. It is always written in digits (see numericShortFormat).
    QString ShortDate() const;
    // The system's long-date text.
    QString LongDate() const;
    // "yyyy-mm-dd".
    QString SQLDate() const;

    // Days since 1904-01-01 of a civil date; month and day may be out of range (normalised).
    static std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
    static void civilFromDays(std::int64_t days, int& year, int& month, int& day);

    // A locale's short-date format with day, month and year in digits (numericDateFormat of its
    // own); the C locale writes as the C library does, "MM/dd/yy".
    static QString numericShortFormat(const QLocale& locale);
    // A date format ("d. MMM yyyy 'г'.") with day, month and year in digits: the format's order,
    // digit counts and separator, and nothing else ("d.MM.yyyy"). A spelled month becomes two
    // digits, weekday names and words are left out, and a format without a separator of its own
    // ("/", "." or "-") gets "/". "" when the format lacks the day, the month or the year.
    static QString numericDateFormat(const QString& format);
    // The day's text in a date format, as the C locale writes it. Formats of digit fields and
    // separators (numericDateFormat's) are written digit by digit, the rest through QLocale.
    static QString numericText(const QDate& date, const QString& format);

private:
    void fields(int& y, int& m, int& d, int& hh, int& mm, int& ss) const;
    int field(int which) const;
    void setField(int which, int value);
    void setFields(std::int64_t y, std::int64_t m, std::int64_t d, std::int64_t hh, std::int64_t mm,
                   std::int64_t ss);
    double total_ = 0;
};

} // namespace kit
