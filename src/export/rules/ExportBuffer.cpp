#include "export/rules/ExportBuffer.h"

#include "kit/rules/Files.h"
#include "kit/rules/Utf8.h"

#include <algorithm>
#include <cstring>

namespace exportfile {

namespace {

// The most bytes one UTF-16 unit can take in any form written here ("&quot;").
constexpr qsizetype kMostPerUnit = 6;

bool pairAt(QStringView s, qsizetype i)
{
    return QChar::isHighSurrogate(s[i].unicode()) && i + 1 < s.size()
        && QChar::isLowSurrogate(s[i + 1].unicode());
}

// The characters XML 1.0 cannot hold in any form, for one unit that is not half of a pair: the
// controls other than tab, line feed and carriage return, a lone surrogate, U+FFFE and U+FFFF.
bool xmlForbidden(char16_t c)
{
    if (c < 0x20) return c != 0x9 && c != 0xA && c != 0xD;
    return QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF;
}

// Writes the unit at i (and its pair's second half, moving i onto it) in UTF-8.
void utf8Unit(char*& out, QStringView s, qsizetype& i)
{
    const char16_t* p = s.utf16() + i;
    out = kit::utf8Char(out, p, s.utf16() + s.size());
    i = p - s.utf16() - 1;
}

} // namespace

ExportBuffer::ExportBuffer(qsizetype expected, bool keepLines)
    : keepLines_(keepLines)
{
    bytes_.resize(std::max<qsizetype>(expected, 4096));
    at_ = bytes_.data();
    end_ = at_ + bytes_.size();
}

ExportBuffer::ExportBuffer(kit::TextOutputStream& file, qsizetype chunk)
    : ExportBuffer([&file](QByteArrayView bytes) { file.WriteBytes(bytes); }, chunk)
{
}

ExportBuffer::ExportBuffer(std::function<void(QByteArrayView)> sink, qsizetype chunk)
    : ExportBuffer(chunk)
{
    sink_ = std::move(sink);
}

void ExportBuffer::reserveMore(qsizetype n)
{
    if (sink_) {
        finish();
        if (end_ - at_ >= n) return;
    }
    const qsizetype used = at_ - bytes_.data();
    bytes_.resize(std::max(bytes_.size() * 2, used + n + 4096));
    at_ = bytes_.data() + used;
    end_ = bytes_.data() + bytes_.size();
}

void ExportBuffer::finish()
{
    if (!sink_ || at_ == bytes_.constData()) return;
    sink_(QByteArrayView(bytes_.constData(), at_ - bytes_.constData()));
    at_ = bytes_.data();
}

std::function<void(kit::TextOutputStream&)> streamedBody(
    std::function<void(ExportBuffer&)> write, qsizetype chunk)
{
    return [write = std::move(write), chunk](kit::TextOutputStream& file) {
        ExportBuffer out(file, chunk);
        write(out);
        out.finish();
    };
}

void ExportBuffer::ascii(const char* text, qsizetype size)
{
    char* out = room(size);
    std::memcpy(out, text, static_cast<size_t>(size));
    at_ = out + size;
}

void ExportBuffer::ascii(char c)
{
    *room(1) = c;
    ++at_;
}

void ExportBuffer::blanks(qsizetype n)
{
    if (n <= 0) return;
    char* out = room(n);
    std::memset(out, ' ', static_cast<size_t>(n));
    at_ = out + n;
}

void ExportBuffer::number(long long value)
{
    char digits[24];
    int k = 0;
    unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        digits[k++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    char* out = room(k + 1);
    if (value < 0) *out++ = '-';
    while (k > 0)
        *out++ = digits[--k];
    at_ = out;
}

void ExportBuffer::text(QStringView s)
{
    at_ = kit::utf8Into(room(3 * s.size()), s);
}

qsizetype ExportBuffer::oneLine(QStringView s)
{
    char* out = room(3 * s.size());
    qsizetype characters = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        ++characters;
        if (c == '\r' || c == '\n' || c == '\t') {
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n')) ++i;
            *out++ = ' ';
            continue;
        }
        utf8Unit(out, s, i);
    }
    at_ = out;
    return characters;
}

void ExportBuffer::quoted(QStringView s, bool separators)
{
    ascii('"');
    quotedInside(s, separators);
    ascii('"');
}

void ExportBuffer::quotedInside(QStringView s, bool separators)
{
    char* out = room(3 * s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == '"') {
            *out++ = '"';
            *out++ = '"';
        } else if (separators && c == '\n') {
            *out++ = '\xE2', *out++ = '\x80', *out++ = '\xA8'; // U+2028
        } else if (separators && c == '\r') {
            *out++ = '\xE2', *out++ = '\x80', *out++ = '\xA9'; // U+2029
        } else {
            utf8Unit(out, s, i);
        }
    }
    at_ = out;
}

void ExportBuffer::markup(QStringView s, Markup kind)
{
    char* out = room(kMostPerUnit * s.size());
    bool afterReturn = false; // a line feed right after a carriage return ends no second line
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (pairAt(s, i)) {
            afterReturn = false;
            utf8Unit(out, s, i);
            continue;
        }
        if (xmlForbidden(c)) continue; // left out, so a CR and an LF around it still make one line end
        if (kind == Markup::Breaks && (c == '\r' || c == '\n')) {
            if (c == '\n' && afterReturn) {
                afterReturn = false;
                continue;
            }
            afterReturn = c == '\r';
            std::memcpy(out, "<br>", 4);
            out += 4;
            continue;
        }
        afterReturn = false;
        switch (c) {
        case '&':
            std::memcpy(out, "&amp;", 5);
            out += 5;
            break;
        case '<':
            std::memcpy(out, "&lt;", 4);
            out += 4;
            break;
        case '>':
            std::memcpy(out, "&gt;", 4);
            out += 4;
            break;
        case '"':
            if (kind == Markup::Attribute) {
                std::memcpy(out, "&quot;", 6);
                out += 6;
            } else {
                *out++ = '"';
            }
            break;
        default:
            utf8Unit(out, s, i);
        }
    }
    at_ = out;
}

void ExportBuffer::endLine()
{
    if (keepLines_) lineEnds_.push_back(at_ - bytes_.constData());
    ascii('\n');
}

QByteArray ExportBuffer::takeBytes()
{
    bytes_.resize(at_ - bytes_.constData());
    QByteArray out = std::move(bytes_);
    bytes_ = QByteArray();
    at_ = end_ = nullptr;
    lineEnds_.clear();
    return out;
}

QStringList ExportBuffer::lines() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(lineEnds_.size()));
    qsizetype from = 0;
    for (const qsizetype end : lineEnds_) {
        out.append(QString::fromUtf8(bytes_.constData() + from, end - from));
        from = end + 1;
    }
    return out;
}

} // namespace exportfile
