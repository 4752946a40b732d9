#include "kit/rules/TextCodec.h"

#include <gtest/gtest.h>

// Windows-1252 differs from Latin-1 only in bytes 0x80 to 0x9F; the five codes it leaves undefined
// stay the control characters of those codes.
TEST(TextCodec, Windows1252BytesBecomeTheirCharacters)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        { "empty", QByteArray(), QString() },
        { "ASCII", "Plan 1", QStringLiteral("Plan 1") },
        { "euro and quotes", "\x80 \x93q\x94", QStringLiteral("\u20AC \u201Cq\u201D") },
        { "ends of the range", "\x82\x9F", QStringLiteral("\u201A\u0178") },
        { "undefined codes", "\x81\x8D\x8F\x90\x9D", QStringLiteral("\u0081\u008D\u008F\u0090\u009D") },
        { "Latin-1 above the range", "\xA0\xE9\xFF", QStringLiteral("\u00A0\u00E9\u00FF") },
        { "a zero byte", QByteArray("a\0b", 3),
            QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::fromWindows1252(c.bytes), c.text) << c.name;
}
