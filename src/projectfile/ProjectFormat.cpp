/*
 * Converts each field of a project record to and from its text line, and parses the version line.
 * Numbers are read leniently from the start of a line and clamped. Dates are written as seconds in
 * a trimmed scientific form. Status words and notes are stored as base64, and captions and notes
 * are also shifted by kShiftAmount. The reader and writer call these field by field, so each *Line
 * function here must be undone by its *Value partner.
 */
#include "projectfile/ProjectFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace projectfile {

namespace {

// Seconds from 1904-01-01 to 0001-01-01 and to 9999-12-31 23:59:59: dates outside are nonsense
// that the calendar arithmetic must never see.
const double kFirstSecond = static_cast<double>(kit::Date::daysFromCivil(1, 1, 1)) * 86400.0;
// 86399 is 23:59:59 in seconds, the last second of the last day.
const double kLastSecond = static_cast<double>(kit::Date::daysFromCivil(9999, 12, 31)) * 86400.0 + 86399.0;

QByteArray latin1(QStringView line)
{
    return line.toLatin1();
}

// The length of the decimal number at the start of `s` (after `start`), 0 when there is none.
qsizetype numberLength(const char* s, qsizetype n, qsizetype start)
{
    // For "-1.5e3x" from 0, the sign, "1", the point, "5" and "e3" are consumed, and the result is
    // 6.
    qsizetype i = start;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const qsizetype intStart = i;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        ++i;
    qsizetype digits = i - intStart;
    if (i < n && s[i] == '.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i;
        digits += i - fracStart;
    }
    // A lone sign or point, as in "-" or ".", is no number.
    if (digits == 0) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        const qsizetype expStart = j;
        while (j < n && s[j] >= '0' && s[j] <= '9')
            ++j;
        // An exponent is taken only with digits, so "2e" measures 1 and reads as 2.
        if (j > expStart) i = j;
    }
    return i - start;
}

} // namespace

QString versionLine()
{
    return QLatin1StringView(kVersionPrefix) + QLatin1StringView(kVersion);
}

const QString& endMarkerLine()
{
    // Built once: the marker is the base64 form of kEndText.
    static const QString line = QString::fromLatin1(QByteArray(kEndText).toBase64());
    return line;
}

bool is(QStringView line, const char* literal)
{
    return line.compare(QLatin1StringView(literal), Qt::CaseInsensitive) == 0;
}

bool isEndMarker(QStringView line)
{
    // Only a line of the marker's length can decode to it; longer garbage is not decoded at all.
    if (line.size() < 20 || line.size() > 32) return false;
    // The decoded text is compared without letter case, like the other marker tests.
    const QByteArray decoded = QByteArray::fromBase64(latin1(line));
    return QLatin1StringView(decoded).compare(QLatin1StringView(kEndText), Qt::CaseInsensitive) == 0;
}

QString shift(const QString& text)
{
    // With no shift, the text comes back unchanged.
    if (kShiftAmount == 0) return text;
    QString out = text;
    for (QChar& c : out) {
        // Only code units below kShiftBound move; all others are kept as they are.
        if (c.unicode() < kShiftBound) c = QChar(static_cast<char16_t>(c.unicode() + kShiftAmount));
    }
    return out;
}

QString unshift(const QString& text)
{
    if (kShiftAmount == 0) return text;
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < kShiftBound) c = QChar(static_cast<char16_t>(c.unicode() - kShiftAmount));
    }
    return out;
}

QByteArray unshiftBytes(QByteArray bytes)
{
    // This is the byte-wise form of unshift, used by textValue on the decoded base64 before the
    // UTF-8 conversion.
    if (kShiftAmount == 0) return bytes;
    for (char& b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u < kShiftBound) b = static_cast<char>(u - kShiftAmount);
    }
    return bytes;
}

double leadingNumber(QStringView line)
{
    // Numbers are ASCII; only the start of the line is looked at.
    char buf[400];
    // At most 400 characters are copied, and any non-ASCII one becomes '?', which ends a number.
    const qsizetype n = std::min<qsizetype>(line.size(), static_cast<qsizetype>(sizeof buf));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = line[i].unicode();
        buf[i] = u < 128 ? static_cast<char>(u) : '?';
    }
    qsizetype start = 0;
    while (start < n && (buf[start] == ' ' || buf[start] == '\t'))
        ++start;
    const qsizetype len = numberLength(buf, n, start);
    if (len == 0) return 0;
    const char* first = buf + start;
    if (*first == '+') ++first; // from_chars takes no plus sign
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, buf + start + len, value);
    (void)ptr;
    // "1e999" gives HUGE_VAL, "-1e999" gives -HUGE_VAL, and a negative exponent, as in "5e-999",
    // gives 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: only the sign and the size are left.
        const std::string_view number(buf + start, static_cast<size_t>(len));
        const size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-') return 0;
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    // Any other failure gives 0, and text after the number is ignored.
    if (ec != std::errc()) return 0;
    return value;
}

int intValue(QStringView line)
{
    const double v = leadingNumber(line);
    // The negated tests also hold for the infinities from leadingNumber. "3.9" gives 3, "-3.9"
    // gives -3, and "1e99" gives kIntLimit.
    if (!(v > -kIntLimit)) return -kIntLimit;
    if (!(v < kIntLimit)) return kIntLimit;
    return static_cast<int>(v); // towards zero
}

QByteArray dateLine(const kit::DatePtr& date)
{
    // A missing date is written "-1", which dateValue matches exactly and turns back into null.
    if (!date) return QByteArrayLiteral("-1");
    const double seconds = date->TotalSeconds();
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::scientific, 16);
    if (ec != std::errc()) return QByteArrayLiteral("0.e+0");
    const std::string_view all(buf, static_cast<size_t>(end - buf));
    const size_t e = all.find('e');
    std::string_view mantissa = all.substr(0, e);
    std::string_view exponent = all.substr(e + 1); // "+09"
    // With 3600000000 seconds, "3.6000000000000000e+09" becomes "3.6e+9". With exactly 1e9 it
    // becomes "1.e+9", because the point stops the trimming.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.remove_suffix(1);
    const char sign = exponent.empty() ? '+' : exponent.front();
    std::string_view digits = exponent.substr(1);
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    QByteArray out(mantissa.data(), static_cast<qsizetype>(mantissa.size()));
    out += 'e';
    out += sign;
    out.append(digits.data(), static_cast<qsizetype>(digits.size()));
    return out;
}

kit::DatePtr dateValue(QStringView line)
{
    if (line == u"-1") return nullptr;
    const double v = leadingNumber(line);
    // Text that is no number reads as 0 seconds, which lies inside the range and is kept.
    return kit::Date::make(std::clamp(v, kFirstSecond, kLastSecond));
}

QByteArray statusLine(const QString& word)
{
    return word.toUtf8().toBase64();
}

QString statusValue(QStringView line)
{
    return QString::fromUtf8(QByteArray::fromBase64(latin1(line)));
}

QByteArray textLine(const QString& text)
{
    // The leading '0' makes even empty text produce a non-empty line, and textValue drops that
    // first byte again. A line that decodes to nothing reads as empty text.
    return shift(QLatin1Char('0') + text).toUtf8().toBase64();
}

QString textValue(QStringView line)
{
    const QByteArray bytes = unshiftBytes(QByteArray::fromBase64(latin1(line)));
    if (bytes.isEmpty()) return QString();
    return QString::fromUtf8(bytes.constData() + 1, bytes.size() - 1);
}

QString captionLine(const QString& caption)
{
    // Captions are written unencoded on one line, so a line break would split the record. Control
    // characters and separators therefore become spaces.
    QString clean = caption;
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return shift(clean);
}

QString captionValue(const QString& line)
{
    return unshift(line);
}

FileVersion fileVersion(QStringView afterPrefix)
{
    FileVersion v;
    v.number = static_cast<float>(leadingNumber(afterPrefix));
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.number);
    // The text is the float's shortest form, so "1.40" and "1.4" both become "1.4".
    v.text = ec == std::errc() ? QString::fromLatin1(buf, end - buf) : QStringLiteral("0");
    // Ordinal comparison of the two texts, as the version is compared everywhere.
    v.newer = std::string_view(buf, static_cast<size_t>(end - buf)) > std::string_view(kVersion);
    v.layout14 = v.text == u"1.4";
    const double wide = static_cast<double>(v.number);
    // These are compared as the widened float. 1.4f is slightly below 1.4, so a "1.4" file has no
    // notes, and 1.67f is below 1.67, so a "1.67" file has no link lines.
    v.notes = wide > 1.4;
    v.linkLines = wide > 1.67;
    return v;
}

} // namespace projectfile
