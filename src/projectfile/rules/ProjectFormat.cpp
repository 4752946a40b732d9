#include "projectfile/rules/ProjectFormat.h"

#include "kit/rules/Utf8.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace projectfile {

namespace {

// Seconds from 1904-01-01 to 0001-01-01 and to 9999-12-31 23:59:59: dates outside are nonsense
// that the calendar arithmetic must never see.
const double kFirstSecond = static_cast<double>(kit::Date::daysFromCivil(1, 1, 1)) * 86400.0;
const double kLastSecond = static_cast<double>(kit::Date::daysFromCivil(9999, 12, 31)) * 86400.0 + 86399.0;

// Only this much of a line is looked at for its number.
constexpr qsizetype kNumberSpan = 400;

// The length of the decimal number at the start of `s` (after `start`), 0 when there is none.
qsizetype numberLength(const char* s, qsizetype n, qsizetype start)
{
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
    if (digits == 0) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        const qsizetype expStart = j;
        while (j < n && s[j] >= '0' && s[j] <= '9')
            ++j;
        if (j > expStart) i = j;
    }
    return i - start;
}

// The number of [s, end) (as numberLength found it) when it is exactly representable on the way:
// at most fifteen digits, scaled by a power of ten that is itself exact, is rounded once and so
// comes out as from_chars gives it. Nearly every number of a file is such; nothing otherwise.
std::optional<double> exactNumber(const char* s, const char* end)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    const bool negative = *s == '-';
    if (negative) ++s;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool fraction = false;
    for (; s < end && *s != 'e' && *s != 'E'; ++s) {
        if (*s == '.') {
            fraction = true;
            continue;
        }
        // Leading zeros add nothing to the mantissa's size.
        if (mantissa != 0 || *s != '0') ++digits;
        if (digits > 15) return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*s - '0');
        if (fraction) --scale;
    }
    if (s < end) {
        ++s; // the 'e'
        const bool down = *s == '-';
        if (*s == '+' || *s == '-') ++s;
        int exponent = 0;
        for (; s < end; ++s) {
            exponent = exponent * 10 + (*s - '0');
            if (exponent > 1000) return std::nullopt;
        }
        scale += down ? -exponent : exponent;
    }
    if (scale < -22 || scale > 22) return std::nullopt;
    double value = static_cast<double>(mantissa);
    value = scale >= 0 ? value * kPowers[scale] : value / kPowers[-scale];
    return negative ? -value : value;
}

// The number at the start of the first n characters of buf (blanks skipped).
double numberAt(const char* buf, qsizetype n)
{
    qsizetype start = 0;
    while (start < n && (buf[start] == ' ' || buf[start] == '\t'))
        ++start;
    const qsizetype len = numberLength(buf, n, start);
    if (len == 0) return 0;
    const char* first = buf + start;
    if (*first == '+') ++first; // from_chars takes no plus sign
    if (const std::optional<double> exact = exactNumber(first, buf + start + len)) return *exact;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, buf + start + len, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: only the sign and the size are left.
        const std::string_view number(buf + start, static_cast<size_t>(len));
        const size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-') return 0;
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (ec != std::errc()) return 0;
    return value;
}

int clampToInt(double v)
{
    if (!(v > -kIntLimit)) return -kIntLimit;
    if (!(v < kIntLimit)) return kIntLimit;
    return static_cast<int>(v); // towards zero
}

double inDateRange(double seconds)
{
    return std::clamp(seconds, kFirstSecond, kLastSecond);
}

// Base64 as the reader has always taken it: every character outside the alphabet (padding, blanks,
// anything else) is skipped. Writes at most three quarters of the input to out; returns the count.
qsizetype fromBase64(QByteArrayView in, char* out)
{
    unsigned buf = 0;
    int bits = 0;
    qsizetype n = 0;
    static constexpr auto kDigits = [] {
        std::array<signed char, 256> t {};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i])]
                = static_cast<signed char>(i);
        return t;
    }();
    for (const char ch : in) {
        const int d = kDigits[static_cast<unsigned char>(ch)];
        if (d < 0) continue;
        buf = (buf << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[n++] = static_cast<char>(buf >> bits);
            buf &= (1u << bits) - 1;
        }
    }
    return n;
}

using Decoded = QVarLengthArray<char, 256>;

void decodeBase64(QByteArrayView line, Decoded& out)
{
    out.resize(line.size() / 4 * 3 + 3);
    out.resize(fromBase64(line, out.data()));
}

// Base64 of n bytes at o (room for (n + 2) / 3 * 4); returns the end.
char* base64Into(char* o, const char* bytes, qsizetype n)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (i < n) {
        const unsigned v = (in[i] << 16) | (i + 1 < n ? in[i + 1] << 8 : 0);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return o;
}

void appendBase64(FileBuffer& out, const char* bytes, qsizetype n)
{
    out.advance(base64Into(out.room((n + 2) / 3 * 4), bytes, n));
}

// A field written on its own, as the line functions give it.
// Base64 of the text's UTF-8, after a "0" when asked. Short texts are made on the stack, longer
// ones in a scratch buffer kept from one value to the next.
void appendUtf8Base64(FileBuffer& out, QStringView text, bool leadingZero)
{
    const qsizetype most = text.size() * 3 + 1;
    char* utf8;
    char small[256];
    thread_local std::string scratch;
    if (most <= qsizetype(sizeof small)) {
        utf8 = small;
    } else {
        scratch.resize(static_cast<size_t>(most));
        utf8 = scratch.data();
    }
    char* o = utf8;
    if (leadingZero) *o++ = '0';
    o = kit::utf8Into(o, text);
    appendBase64(out, utf8, o - utf8);
}

template <typename Value, typename Append> QByteArray lineOf(const Value& value, Append append)
{
    FileBuffer out(nullptr, 64);
    append(out, value);
    return out.take();
}

// The words a status line nearly always holds, shared instead of made for every node.
const std::array<QString, 8>& commonWords()
{
    static const std::array<QString, 8> words = { QStringLiteral("grey"), QStringLiteral("deepblue"),
        QStringLiteral("green"), QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("yellow"),
        QStringLiteral("other"), QStringLiteral("link") };
    return words;
}

// The literals compared are ASCII, and so are the bytes they are compared with.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A control character or line separator would end the caption's line early.
bool breaksLine(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

} // namespace

QString versionLine()
{
    return QLatin1StringView(kVersionPrefix) + QLatin1StringView(kVersion);
}

const QString& endMarkerLine()
{
    static const QString line = QString::fromLatin1(QByteArray(kEndText).toBase64());
    return line;
}

bool is(QStringView line, const char* literal)
{
    return is(QByteArrayView(line.toUtf8()), literal);
}

bool is(QByteArrayView line, const char* literal)
{
    // Letter case is ignored as Unicode folds it: besides the ASCII letters, the long s (U+017F)
    // folds to "s" and the Kelvin sign (U+212A) to "k".
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (const char* l = literal; *l; ++l) {
        if (i >= n) return false;
        const char want = asciiLower(*l);
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x80) {
            if (asciiLower(static_cast<char>(b)) != want) return false;
            ++i;
        } else if (want == 's' && b == 0xC5 && i + 1 < n && static_cast<unsigned char>(line[i + 1]) == 0xBF) {
            i += 2;
        } else if (want == 'k' && b == 0xE2 && i + 2 < n && static_cast<unsigned char>(line[i + 1]) == 0x84
            && static_cast<unsigned char>(line[i + 2]) == 0xAA) {
            i += 3;
        } else {
            return false;
        }
    }
    return i == n;
}

bool isEndMarker(QStringView line)
{
    // Only a line of the marker's length can decode to it; longer garbage is not decoded at all.
    if (line.size() < 20 || line.size() > 32) return false;
    return isEndMarker(QByteArrayView(line.toUtf8()));
}

bool isEndMarker(QByteArrayView line)
{
    // The length that counts is the line's length in characters, as the text form measures it.
    if (line.size() < 20) return false;
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        QStringDecoder decoder(
            QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder(line);
        if (text.size() < 20 || text.size() > 32) return false;
    } else if (line.size() > 32) {
        return false;
    }
    Decoded decoded;
    decodeBase64(line, decoded);
    return QLatin1StringView(decoded.data(), decoded.size())
               .compare(QLatin1StringView(kEndText), Qt::CaseInsensitive)
        == 0;
}

QString shift(const QString& text)
{
    if (kShiftAmount == 0) return text;
    QString out = text;
    for (QChar& c : out) {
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
    char buf[kNumberSpan];
    const qsizetype n = std::min<qsizetype>(line.size(), kNumberSpan);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = line[i].unicode();
        buf[i] = u < 128 ? static_cast<char>(u) : '?';
    }
    return numberAt(buf, n);
}

double leadingNumber(QByteArrayView line)
{
    // A byte of a longer character is no digit, so the number ends where the text form's would.
    return numberAt(line.data(), std::min(line.size(), kNumberSpan));
}

int intValue(QStringView line)
{
    return clampToInt(leadingNumber(line));
}

int intValue(QByteArrayView line)
{
    return clampToInt(leadingNumber(line));
}

void appendNumber(FileBuffer& out, int value)
{
    constexpr qsizetype kDigits = 12;
    char* o = out.room(kDigits);
    out.advance(std::to_chars(o, o + kDigits, value).ptr);
}

QByteArray dateLine(const kit::DatePtr& date)
{
    return lineOf(date, [](FileBuffer& out, const kit::DatePtr& d) { appendDate(out, d.get()); });
}

void appendDate(FileBuffer& out, const kit::Date* date)
{
    if (!date) {
        out.append("-1", 2);
        return;
    }
    // Written in place, then the mantissa's trailing zeros and the exponent's leading zeros are
    // closed up: "3.7920960000000000e+09" becomes "3.792096e+9".
    constexpr qsizetype kRoom = 64;
    char* const o = out.room(kRoom);
    const auto [end, ec]
        = std::to_chars(o, o + kRoom, date->TotalSeconds(), std::chars_format::scientific, 16);
    if (ec != std::errc()) {
        out.append("0.e+0");
        return;
    }
    char* e = std::find(o, end, 'e');
    char* m = e;
    while (m - o > 1 && m[-1] == '0')
        --m;
    *m++ = 'e';
    const char* x = e + 1;
    *m++ = x < end ? *x++ : '+';
    while (end - x > 1 && *x == '0')
        ++x;
    while (x < end)
        *m++ = *x++;
    out.advance(m);
}

kit::DatePtr dateValue(QStringView line)
{
    if (line == u"-1") return nullptr;
    return kit::Date::make(inDateRange(leadingNumber(line)));
}

std::optional<double> dateSeconds(QByteArrayView line)
{
    if (line.size() == 2 && line[0] == '-' && line[1] == '1') return std::nullopt;
    return inDateRange(leadingNumber(line));
}

QByteArray statusLine(const QString& word)
{
    return lineOf(word, [](FileBuffer& out, const QString& w) { appendStatus(out, w); });
}

void appendStatus(FileBuffer& out, const QString& word)
{
    appendUtf8Base64(out, word, false);
}

QString statusValue(QStringView line)
{
    return statusValue(QByteArrayView(line.toUtf8()));
}

QString statusValue(QByteArrayView line)
{
    Decoded decoded;
    decodeBase64(line, decoded);
    const QByteArrayView bytes(decoded.data(), decoded.size());
    for (const QString& word : commonWords()) {
        if (QLatin1StringView(bytes) == word) return word;
    }
    return QString::fromUtf8(bytes);
}

QByteArray textLine(const QString& text)
{
    return lineOf(text, [](FileBuffer& out, const QString& t) { appendText(out, t); });
}

void appendText(FileBuffer& out, const QString& text)
{
    if (text.isEmpty()) {
        out.append("MA==", 4); // "0"
        return;
    }
    if constexpr (kShiftAmount != 0) {
        const QByteArray utf8 = shift(QLatin1Char('0') + text).toUtf8();
        appendBase64(out, utf8.constData(), utf8.size());
        return;
    }
    appendUtf8Base64(out, text, true);
}

QString textValue(QStringView line)
{
    return textValue(QByteArrayView(line.toUtf8()));
}

QString textValue(QByteArrayView line)
{
    Decoded decoded;
    decodeBase64(line, decoded);
    if constexpr (kShiftAmount != 0) {
        for (char& b : decoded) {
            const auto u = static_cast<unsigned char>(b);
            if (u < kShiftBound) b = static_cast<char>(u - kShiftAmount);
        }
    }
    if (decoded.isEmpty()) return QString();
    return QString::fromUtf8(decoded.data() + 1, decoded.size() - 1);
}

QString captionLine(const QString& caption)
{
    QString clean = caption;
    for (QChar& c : clean) {
        if (breaksLine(c)) c = QLatin1Char(' ');
    }
    return shift(clean);
}

void appendCaption(FileBuffer& out, const QString& caption)
{
    const QString& line = kShiftAmount == 0 && std::none_of(caption.begin(), caption.end(), breaksLine)
        ? caption
        : captionLine(caption);
    out.advance(kit::utf8Into(out.room(line.size() * 3), line));
}

void FileBuffer::append(const char* bytes, qsizetype n)
{
    std::memcpy(room(n), bytes, static_cast<size_t>(n));
    cursor_ += n;
}

FileBuffer::FileBuffer(Sink sink, qsizetype block)
    : block_(block)
    , sink_(std::move(sink))
{
}

void FileBuffer::handOn(QByteArrayView bytes)
{
    if (sink_) {
        sink_(bytes);
        return;
    }
    // The room doubles ahead of need: appending alone would copy the whole file each time.
    const qsizetype need = whole_.size() + bytes.size();
    if (need > whole_.capacity()) whole_.reserve(std::max(need, whole_.capacity() * 2));
    whole_.append(bytes);
}

void FileBuffer::grow(qsizetype n)
{
    if (const qsizetype full = used(); full > 0) handOn(QByteArrayView(bytes_.constData(), full));
    // The block is reused: it stays in the cache while it is filled again.
    if (std::max(n, block_) > bytes_.size()) bytes_.resize(std::max(n, block_));
    cursor_ = bytes_.data();
    end_ = bytes_.data() + bytes_.size();
}

QByteArray FileBuffer::take()
{
    if (const qsizetype rest = used(); rest > 0) handOn(QByteArrayView(bytes_.constData(), rest));
    cursor_ = end_ = nullptr;
    bytes_ = QByteArray();
    return std::move(whole_);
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
    v.text = ec == std::errc() ? QString::fromLatin1(buf, end - buf) : QStringLiteral("0");
    // Ordinal comparison of the two texts, as the version is compared everywhere.
    v.newer = std::string_view(buf, static_cast<size_t>(end - buf)) > std::string_view(kVersion);
    v.layout14 = v.text == u"1.4";
    const double wide = static_cast<double>(v.number);
    v.notes = wide > 1.4;
    v.linkLines = wide > 1.67;
    return v;
}

} // namespace projectfile
