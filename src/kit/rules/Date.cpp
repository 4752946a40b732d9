/*
 * Converts between a Date's seconds since 1904-01-01 and its civil fields, and writes dates as
 * text. Each field getter splits total_ into a day number and a time of day and turns the days
 * into year, month and day. Each setter reads all six fields, replaces one and rebuilds total_
 * through daysFromCivil, which carries any out-of-range value. The factories make shared Dates in
 * the small-object pool. numericDateFormat reduces a locale's format to digit fields and one
 * separator, and numericText writes such formats itself, handing any other to QLocale.
 */
#include "kit/rules/Date.h"

#include "kit/rules/Pool.h"
#include "kit/rules/Seams.h"

#include <cmath>

namespace kit {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity, where C++ division truncates: floorDiv(-1, 400) is -1, not 0,
// so years and days before the epoch fall into the right era.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
constexpr std::int64_t daysFromCivil1970(std::int64_t y, unsigned m, unsigned d)
{
    // Counts the year from March so the leap day comes last; January and February belong to the
    // previous year.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives (0 + 2) / 5 + 0 = 0, and February (m = 2)
    // starts at (153 * 11 + 2) / 5 = 337.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 come out as 0: y = 1969, era 4, doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays1970(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year for January and February.
    y += m <= 2;
}

// constexpr, so that dates made during static start-up already count from the right day.
constexpr std::int64_t kEpoch1904 = daysFromCivil1970(1904, 1, 1);

} // namespace

std::int64_t Date::daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // Normalise the month into 1..12 first, carrying whole years; the day carries as days.
    const std::int64_t m0 = month - 1;
    // Month 13 gives m0 = 12, one year on and month 1; month 0 gives m0 = -1, one year back and
    // month 12.
    year += floorDiv(m0, 12);
    const unsigned m = static_cast<unsigned>(m0 - floorDiv(m0, 12) * 12 + 1);
    // The day is added as days, so 32 January lands on 1 February.
    return daysFromCivil1970(year, m, 1) - kEpoch1904 + (day - 1);
}

void Date::civilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    std::int64_t y;
    unsigned m, d;
    // Shifts the 1904-based count into the 1970-based one the helper expects.
    civilFromDays1970(days + kEpoch1904, y, m, d);
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

Date::Date()
{
    // Only whole seconds reach setFields; any fraction of the clock's time is dropped.
    const QDateTime n = kit::now();
    const QDate d = n.date();
    const QTime t = n.time();
    setFields(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

Date::Date(double totalSeconds) : total_(totalSeconds) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
{
    setFields(year, month, day, hour, minute, second);
}

namespace {

// A large tree holds two dates a node: they are made in the pool of small objects.
template <typename... Args>
DatePtr pooled(Args... args)
{
    // allocate_shared takes the Date and its shared count from the pool in one allocation.
    return std::allocate_shared<Date>(PoolAllocator<Date>(), args...);
}

} // namespace

DatePtr Date::now() { return pooled(); }
DatePtr Date::make(double totalSeconds) { return pooled(totalSeconds); }
DatePtr Date::make(int year, int month, int day, int hour, int minute, int second)
{
    return pooled(year, month, day, hour, minute, second);
}

DatePtr Date::fromQDate(const QDate& d)
{
    return make(d.year(), d.month(), d.day());
}

DatePtr Date::fromQDateTime(const QDateTime& dt)
{
    return make(dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                dt.time().second());
}

DatePtr Date::clone() const { return pooled(total_); }

std::int64_t Date::DayNumber() const
{
    // Floors so that a time before the epoch falls on the previous day: total_ = -1 gives day -1.
    return static_cast<std::int64_t>(std::floor(total_ / kSecondsPerDay));
}

void Date::fields(int& y, int& m, int& d, int& hh, int& mm, int& ss) const
{
    const std::int64_t days = DayNumber();
    civilFromDays(days, y, m, d);
    // Because days is floored, rest lies in 0..86399: total_ = -1 gives rest 86399, that is
    // 23:59:59 on 1903-12-31.
    const std::int64_t rest = static_cast<std::int64_t>(std::floor(total_)) - days * kSecondsPerDay;
    hh = static_cast<int>(rest / 3600);
    mm = static_cast<int>(rest % 3600 / 60);
    ss = static_cast<int>(rest % 60);
}

void Date::setFields(std::int64_t y, std::int64_t m, std::int64_t d, std::int64_t hh, std::int64_t mm,
                     std::int64_t ss)
{
    total_ = static_cast<double>(daysFromCivil(y, m, d) * kSecondsPerDay + hh * 3600 + mm * 60 + ss);
}

namespace {
enum Field { kYear, kMonth, kDay, kHour, kMinute, kSecond };
} // namespace

int Date::field(int which) const
{
    int f[6];
    fields(f[0], f[1], f[2], f[3], f[4], f[5]);
    // which must lie in 0..5, in the order of fields' parameters (the Field enum).
    return f[which];
}

void Date::setField(int which, int value)
{
    int f[6];
    fields(f[0], f[1], f[2], f[3], f[4], f[5]);
    // Rebuilding from all six fields lets the change carry: 31 January with month 2 becomes 31
    // February, which daysFromCivil turns into 3 March in a common year. A fraction of a second is
    // lost here.
    f[which] = value;
    setFields(f[0], f[1], f[2], f[3], f[4], f[5]);
}

int Date::Year() const { return field(kYear); }
int Date::Month() const { return field(kMonth); }
int Date::Day() const { return field(kDay); }
int Date::Hour() const { return field(kHour); }
int Date::Minute() const { return field(kMinute); }
int Date::Second() const { return field(kSecond); }

int Date::DayOfWeek() const
{
    // 1904-01-01 was a Friday (6 when Sunday is 1).
    const std::int64_t w = (DayNumber() + 5) % 7;
    return static_cast<int>((w < 0 ? w + 7 : w) + 1);
}

int Date::DayOfYear() const
{
    return static_cast<int>(DayNumber() - daysFromCivil(Year(), 1, 1) + 1);
}

void Date::SetYear(int year) { setField(kYear, year); }
void Date::SetMonth(int month) { setField(kMonth, month); }
void Date::SetDay(int day) { setField(kDay, day); }
void Date::SetHour(int hour) { setField(kHour, hour); }
void Date::SetMinute(int minute) { setField(kMinute, minute); }
void Date::SetSecond(int second) { setField(kSecond, second); }

QDate Date::toQDate() const
{
    int y, m, d;
    civilFromDays(DayNumber(), y, m, d);
    return QDate(y, m, d);
}

QDateTime Date::toQDateTime() const
{
    int y, m, d, h, mi, s;
    fields(y, m, d, h, mi, s);
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

QString Date::ShortDate() const { return seams().shortDate(toQDate()); }
QString Date::LongDate() const { return seams().longDate(toQDate()); }

QString Date::numericShortFormat(const QLocale& locale)
{
    // The C library's numeric short date, also used when the locale's format lacks a field.
    const QString cLibrary = QStringLiteral("MM/dd/yy");
    if (locale.language() == QLocale::C) return cLibrary;
    const QString digits = numericDateFormat(locale.dateFormat(QLocale::ShortFormat));
    return digits.isEmpty() ? cLibrary : digits;
}

QString Date::numericDateFormat(const QString& format)
{
    // Runs of d, M and y are the fields; quoted text and every other character lie between them.
    // Only the first day, month and year count; a run of three or more d is a weekday name.
    QString fields[3];
    int found = 0;
    bool seen[3] = { false, false, false };
    QString between;
    QChar separator;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // An unclosed quote takes the rest of the format as text.
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            between += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        int part = -1;
        QString digits;
        // A run of three or more d, a weekday name, is not a field and passes into `between`.
        if (c == QLatin1Char('d') && run <= 2) {
            part = 0;
            digits = run == 1 ? QStringLiteral("d") : QStringLiteral("dd");
        } else if (c == QLatin1Char('M')) {
            part = 1;
            digits = run == 1 ? QStringLiteral("M") : QStringLiteral("MM");
        } else if (c == QLatin1Char('y')) {
            part = 2;
            // Any run of y but two, one or three included, becomes four digits.
            digits = run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        }
        if (part >= 0 && !seen[part]) {
            seen[part] = true;
            // The separator is the first '/', '.' or '-' in the text before the second field, or
            // else before the third: "d. MMM yyyy 'г'." gives '.' and so "d.MM.yyyy".
            if (found > 0 && separator.isNull()) {
                for (const QChar b : between)
                    if (b == QLatin1Char('/') || b == QLatin1Char('.') || b == QLatin1Char('-')) {
                        separator = b;
                        break;
                    }
            }
            between.clear();
            fields[found++] = digits;
        } else {
            // Other characters and repeated fields are kept only as text between fields; `between`
            // is cleared at each new field.
            between += format.mid(i, run);
        }
        i += run;
    }
    if (found < 3) return {};
    if (separator.isNull()) separator = QLatin1Char('/');
    return fields[0] + separator + fields[1] + separator + fields[2];
}

namespace {

void appendDigits(QString& out, int value, int width)
{
    // Width is at most four here (d, M at most 2, y 2 or 4); digits fill from the right, so 7 at
    // width 2 gives "07".
    char digits[4];
    for (int i = width; i-- > 0; value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    for (int i = 0; i < width; ++i)
        out += QLatin1Char(digits[i]);
}

} // namespace

QString Date::numericText(const QDate& date, const QString& format)
{
    // A list writes a date a row: QLocale would parse the format again for each. Years of four
    // digits only, where "yy" and "yyyy" need no sign or padding rules.
    const int year = date.year();
    // Out of this range, or for an invalid date, the loop does not run and QLocale writes the
    // text.
    const bool plain = date.isValid() && year >= 1000 && year <= 9999;
    QString out;
    out.reserve(format.size() + 4);
    for (qsizetype i = 0; plain && i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2) {
            // One d writes one digit only for days 1 to 9, as QLocale does.
            appendDigits(out, date.day(), date.day() < 10 && run == 1 ? 1 : 2);
        } else if (c == QLatin1Char('M') && run <= 2) {
            appendDigits(out, date.month(), date.month() < 10 && run == 1 ? 1 : 2);
        } else if (c == QLatin1Char('y') && (run == 2 || run == 4)) {
            // "yy" keeps the last two digits: 2007 gives "07".
            appendDigits(out, run == 2 ? year % 100 : year, static_cast<int>(run));
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            // Letters and quotes mean something to QLocale.
            return QLocale::c().toString(date, format);
        } else {
            for (qsizetype k = 0; k < run; ++k)
                out += c;
        }
        i += run;
    }
    return plain ? out : QLocale::c().toString(date, format);
}

QString Date::SQLDate() const
{
    int y, m, d;
    civilFromDays(DayNumber(), y, m, d);
    // Pads the year to four digits and month and day to two.
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

} // namespace kit
