/*
 * Turns Windows-1252 bytes into text one character per byte: a 32-entry table covers 0x80 to 0x9F,
 * and every other byte keeps its own code.
 */
#include "kit/rules/TextCodec.h"

namespace kit {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252.
constexpr char16_t kWindows1252[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kWindows1252[u - 0x80] : char16_t(u));
    }
    return text;
}

} // namespace kit
