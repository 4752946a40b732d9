#pragma once
// UTF-8 written straight into room a writer made in its byte buffer, byte for byte as
// QString::toUtf8 writes it (an unpaired surrogate as '?'), so that a field costs no QByteArray of
// its own. At most three bytes are written per UTF-16 unit.
#include <QStringView>

namespace kit {

// The character at p (a surrogate pair whole) at o; moves p past it and returns the end of what
// was written.
inline char* utf8Char(char* o, const char16_t*& p, const char16_t* end)
{
    char32_t u = *p++;
    if (u < 0x80) {
        *o++ = static_cast<char>(u);
    } else if (u < 0x800) {
        *o++ = static_cast<char>(0xC0 | (u >> 6));
        *o++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
        if (u <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00);
            *o++ = static_cast<char>(0xF0 | (u >> 18));
            *o++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *o++ = '?';
        }
    } else {
        *o++ = static_cast<char>(0xE0 | (u >> 12));
        *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    return o;
}

// The whole text at o; returns the end of what was written.
inline char* utf8Into(char* o, QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end)
        o = utf8Char(o, p, end);
    return o;
}

} // namespace kit
