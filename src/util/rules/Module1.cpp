#include "util/rules/Module1.h"

#include "kit/rules/Date.h"
#include "kit/rules/Seams.h"

#include <cmath>

namespace {

// Positions below count from 1, as the date texts are described; these never hand Qt a negative
// count (QString::left/right return the whole string for one).
QString leftN(const QString& s, qsizetype n)
{
    return n <= 0 ? QString() : s.left(n);
}

QString rightN(const QString& s, qsizetype n)
{
    return n <= 0 ? QString() : s.right(n);
}

QString midN(const QString& s, qsizetype pos, qsizetype n)
{
    if (pos < 1 || n <= 0 || pos > s.size()) return {};
    return s.mid(pos - 1, n);
}

// The number a short piece of text spells, 0 when it spells none.
int spelled(const QString& s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

void replaceFirst(QString& s, QLatin1StringView token, const QString& by)
{
    const qsizetype at = s.indexOf(token, 0, Qt::CaseSensitive);
    if (at >= 0) s.replace(at, token.size(), by);
}

// Fills a date pattern the way the short date text is written. Only the first occurrence of each
// token is taken, so a four-letter month part leaves its fourth "M".
QString fillPattern(QString pattern, const QString& month, const QString& day, const QString& year)
{
    replaceFirst(pattern, QLatin1StringView("mm"), month);
    replaceFirst(pattern, QLatin1StringView("MMM"), month);
    replaceFirst(pattern, QLatin1StringView("dd"), day);
    replaceFirst(pattern, QLatin1StringView("yyyy"), year);
    return pattern;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

int Module1::GetCangle(int px, int py, int cx, int cy)
{
    const double dx = px - cx;
    const double dy = cy - py;
    // Measured from straight up, clockwise: dx takes the ordinate's place.
    const double degrees = std::atan2(dx, dy) * 180.0 / 3.141592653589793;
    int angle = static_cast<int>(degrees);
    if (angle < 0) angle += 360;
    if (angle == 0) angle = 360;
    return angle;
}

QString Module1::GetDate(const kit::Date& d)
{
    return d.ShortDate();
}

namespace {

// Where GetDateShort writes the month's two digits, the day's two digits and the year's last two
// characters. Private-use characters: a date pattern holds none.
constexpr char16_t kMonthPlace = 0xE001;
constexpr char16_t kDayPlace = 0xE002;
constexpr char16_t kYearPlace = 0xE003;

QString probedDateFormat()
{
    // 1 February 4003 has a distinct digit for each part, so the system's text of it shows where
    // day, month and year stand.
    const QString text = kit::Date(4003, 2, 1).ShortDate();

    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('1')) {
            pattern += QLatin1String("dd");
        } else if (c == QLatin1Char('2')) {
            pattern += QLatin1String("mm");
        } else if (c == QLatin1Char('3')) {
            pattern += QLatin1String("yyyy");
        } else if (isDigit(c)) {
            // other digits of the probe say nothing about the order
        } else if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            pattern += c;
        } else {
            pattern += QLatin1Char('M');
        }
    }
    return pattern;
}

// The short-date pattern and the shape of the texts filled from it, worked out again only after a
// change of the date seams: a list writes thousands of dates with the same ones.
struct ShortDateForm {
    QString pattern;
    QString shape;
    std::uint64_t workedOutAt = 0;
};

const ShortDateForm& shortDateForm()
{
    static ShortDateForm form;
    const std::uint64_t now = kit::dateTextsGeneration();
    if (form.workedOutAt != now) {
        form.pattern = probedDateFormat();
        form.shape = fillPattern(form.pattern, QString(QChar(kMonthPlace)), QString(QChar(kDayPlace)),
                                 QString(QChar(kYearPlace)));
        form.workedOutAt = now;
    }
    return form;
}

void appendTwoDigits(QString& out, int v)
{
    out += QLatin1Char(static_cast<char>('0' + v / 10 % 10));
    out += QLatin1Char(static_cast<char>('0' + v % 10));
}

// The last two characters of the year written in decimal: "7" for the year 7, "-5" for -5.
void appendYearEnd(QString& out, int year)
{
    const std::int64_t y = year;
    if (y >= 10 || y <= -10) {
        appendTwoDigits(out, static_cast<int>((y < 0 ? -y : y) % 100));
    } else {
        if (y < 0) out += QLatin1Char('-');
        out += QLatin1Char(static_cast<char>('0' + (y < 0 ? -y : y)));
    }
}

} // namespace

QString Module1::GetDateFormat()
{
    return shortDateForm().pattern;
}

QString Module1::GetDateShort(const kit::Date& d)
{
    const QString& shape = shortDateForm().shape;
    int year, month, day;
    kit::Date::civilFromDays(d.DayNumber(), year, month, day);
    QString text;
    text.reserve(shape.size() + 4);
    for (const QChar c : shape) {
        if (c.unicode() == kMonthPlace)
            appendTwoDigits(text, month);
        else if (c.unicode() == kDayPlace)
            appendTwoDigits(text, day);
        else if (c.unicode() == kYearPlace)
            appendYearEnd(text, year);
        else
            text += c;
    }
    return text;
}

QString Module1::GetDateMask(const QString& pattern)
{
    QString mask = pattern;
    for (QChar& c : mask) {
        if (c == QLatin1Char('m')) {
            c = QLatin1Char('#');
        } else if (c == QLatin1Char('M')) {
            c = QLatin1Char('A');
        } else if (c == QLatin1Char('y') || c == QLatin1Char('Y') || c == QLatin1Char('d')
            || c == QLatin1Char('D')) {
            c = QLatin1Char('#');
        } else if (c == QLatin1Char('.') || c == QLatin1Char('-')) {
            c = QLatin1Char('/');
        }
    }
    return mask;
}

QString Module1::ExtendYear(const QString& text)
{
    if (text.contains(QLatin1String("--"))) return {};
    return leftN(text, text.size() - 2) + QString::number(2000 + spelled(rightN(text, 2)));
}

QString Module1::ExtendYear2(const QString& text)
{
    qsizetype run = 0;
    while (run < text.size() && isDigit(text.at(text.size() - 1 - run)))
        ++run;
    if (run >= 4) return text;
    if (text.contains(QLatin1String("--"))) return {};

    const QString pattern = GetDateFormat();
    if (!pattern.contains(QLatin1String("yyyy"))) return text;
    // The year's place in the typed text is its place in what GetDateShort writes, where a month
    // name has become two digits (taking it from the pattern would misplace it by the name's
    // extra letters).
    const QChar yearMark(0xE000);
    const QString shape = fillPattern(pattern, QStringLiteral("mm"), QStringLiteral("dd"), QString(yearMark));
    const qsizetype p = shape.indexOf(yearMark) + 1;

    return leftN(text, p - 1) + QString::number(2000 + spelled(midN(text, p, 2)))
        + rightN(text, text.size() - p - 1);
}

QString Module1::FormatN(int n)
{
    if (n < 10) return QLatin1String("    ") + QString::number(n);
    if (n < 100) return QLatin1String("  ") + QString::number(n);
    return QString::number(n);
}

QString Module1::GetFileBaseName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.left(dot);
}

QString Module1::RemoveTag(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) return TrimBlanks(text);
    return TrimBlanks(text.mid(blank));
}

QString Module1::TrimBlanks(const QString& text)
{
    const QStringView trimmed = TrimBlanksView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView Module1::TrimBlanksView(QStringView text)
{
    while (!text.isEmpty() && text.front() == QLatin1Char(' '))
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}
