// The values of a project file line by line: dates, numbers, flags, status words, texts, captions,
// the end marker and the version.
#include "projectfile/rules/ProjectFormat.h"
#include "support/rules/ProjectTrees.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

using namespace projectfile;

// Dates are stored as seconds, written with the shortest mantissa and always with a point: 86400
// gives "8.64e+4" and 3e9 gives "3.e+9". Each value is read back to exactly the same seconds.
TEST(ProjectFormat, DatesAreWrittenInScientificNotationAndReadBackExactly)
{
    const struct {
        double seconds;
        const char* line;
    } cases[] = {
        { pftest::day(2024, 3, 1), "3.792096e+9" },
        { pftest::day(2024, 3, 15), "3.7933056e+9" },
        { pftest::day(2024, 3, 1) + 13 * 3600 + 7 * 60 + 59, "3.792143279e+9" },
        { 0, "0.e+0" },
        { 3e9, "3.e+9" },
        { 86400, "8.64e+4" },
        { -86400 * 365.0, "-3.1536e+7" },
    };
    for (const auto& c : cases) {
        const QByteArray line = dateLine(kit::Date::make(c.seconds));
        EXPECT_EQ(line, QByteArray(c.line)) << c.line;
        const kit::DatePtr back = dateValue(QString::fromLatin1(line));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->TotalSeconds(), c.seconds) << c.line;
    }
    // A missing date is written as "-1", and "-1" reads as no date. "-1.0" is a number and reads
    // as -1 second.
    EXPECT_EQ(dateLine(nullptr), QByteArray("-1"));
    EXPECT_FALSE(dateValue(u"-1"));
    // Other writers' renderings of the same number.
    for (const char* text : { "3.792096E+09", "3792096000", "  3.792096e9", "3.792096e+9xyz" })
        EXPECT_EQ(dateValue(QString::fromLatin1(text))->TotalSeconds(), pftest::day(2024, 3, 1)) << text;
    // No number: 1904-01-01. Nonsense beyond the calendar is held at its ends.
    EXPECT_EQ(dateValue(u"soon")->TotalSeconds(), 0);
    EXPECT_EQ(dateValue(u"-1.0")->TotalSeconds(), -1);
    // An exponent that overflows is held at year 9999, and a huge negative at year 1. "inf" counts
    // as no number and gives 0.
    EXPECT_EQ(dateValue(u"1e400")->Year(), 9999);
    EXPECT_EQ(dateValue(u"-1e300")->Year(), 1);
    EXPECT_EQ(dateValue(u"inf")->TotalSeconds(), 0);
}

// Every number is read as the correctly rounded double of its text, whichever way it is read:
// short mantissas, long ones, large and small scales, signs, zeros and leading zeros.
TEST(ProjectFormat, NumbersAreReadCorrectlyRounded)
{
    // std::from_chars gives the correctly rounded value to expect. It rejects a leading '+', so
    // that sign is stripped first, and it stops at trailing junk such as "12e". Comparing bit
    // patterns tells -0 from 0.
    for (const char* text : { "0", "-0", "+7", "007", "-0.0e5", "123456789012345", "1234567890123456",
             "9007199254740993", "3.792096e+9", "3.7920960000000000e+09", "3.9116736e+9", "0.1", "-0.3",
             "1e22", "1e23", "4.35e-22", "1.5e-23", "123456789012345e22", "0.000000000000000000001",
             "1e0000000000000000000000005", "2.5e-0310", "1.7976931348623157e308", "5e-324",
             "0.30000000000000004", "1.", ".5", "12e", "12e+x" }) {
        const std::string_view s(text);
        std::string_view number = s.front() == '+' ? s.substr(1) : s;
        double want = 0;
        std::from_chars(number.data(), number.data() + number.size(), want);
        const double got = leadingNumber(QByteArrayView(s.data(), qsizetype(s.size())));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << text;
    }
}

TEST(ProjectFormat, IntegersFlagsAndStatusWords)
{
    // Integers take the leading number and cut toward zero: 3.9 gives 3 and -3.9 gives -3.
    // Exponents count ("1e3" is 1000), no number gives 0, and out-of-range values are held at plus
    // or minus kIntLimit.
    EXPECT_EQ(intValue(u"-17"), -17);
    EXPECT_EQ(intValue(u"42abc"), 42);
    EXPECT_EQ(intValue(u"3.9"), 3);
    EXPECT_EQ(intValue(u"-3.9"), -3);
    EXPECT_EQ(intValue(u"x1"), 0);
    EXPECT_EQ(intValue(u""), 0);
    EXPECT_EQ(intValue(u"1e3"), 1000);
    EXPECT_EQ(intValue(u"99999999999999999999"), kIntLimit);
    EXPECT_EQ(intValue(u"-1e99"), -kIntLimit);

    // Only the exact text "1" is true; a leading blank or "true" reads false.
    EXPECT_TRUE(flagValue(u"1"));
    EXPECT_FALSE(flagValue(u"true"));
    EXPECT_FALSE(flagValue(u" 1"));

    const struct {
        const char* word;
        const char* line;
    } words[] = { { "grey", "Z3JleQ==" }, { "deepblue", "ZGVlcGJsdWU=" }, { "green", "Z3JlZW4=" },
        { "red", "cmVk" }, { "blue", "Ymx1ZQ==" }, { "yellow", "eWVsbG93" }, { "other", "b3RoZXI=" },
        { "link", "bGluaw==" } };
    // Each status word must give its line and read back from it.
    for (const auto& w : words) {
        EXPECT_EQ(statusLine(QString::fromLatin1(w.word)), QByteArray(w.line));
        EXPECT_EQ(statusValue(QString::fromLatin1(w.line)), QString::fromLatin1(w.word));
    }
}

TEST(ProjectFormat, TextValuesAndCaptions)
{
    // Empty text is written as "MA==". That line, an empty line and a line that is not valid text
    // all read as empty.
    EXPECT_EQ(textLine(QString()), QByteArray("MA=="));
    EXPECT_EQ(textLine(QStringLiteral("Use the new logo")), QByteArray("MFVzZSB0aGUgbmV3IGxvZ28="));
    EXPECT_EQ(textValue(u"MFVzZSB0aGUgbmV3IGxvZ28="), QStringLiteral("Use the new logo"));
    EXPECT_EQ(textValue(u"MA=="), QString());
    EXPECT_EQ(textValue(u""), QString());
    EXPECT_EQ(textValue(u"!!!"), QString());
    // Long notes stay on one line, and line breaks in notes are kept.
    const QString notes
        = QStringLiteral("Café – ü ✓ 日本\nsecond line\r\n\tthird ") + QString(200, QLatin1Char('x'));
    const QByteArray line = textLine(notes);
    // Notes with line breaks are still written on a single line and read back unchanged.
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_EQ(textValue(QString::fromLatin1(line)), notes);

    // Captions are plain lines: a control character would break the file and becomes a blank.
    EXPECT_EQ(captionLine(QStringLiteral("Café ✓")), QStringLiteral("Café ✓"));
    // The literal is split so that "\x01" and "\x7f" do not take in the following 'e' and 'f' as
    // hex digits. Each of the five control characters becomes one blank.
    EXPECT_EQ(captionLine(QStringLiteral("a\nb\rc\td\x01"
                                         "e\x7f"
                                         "f")),
        QStringLiteral("a b c d e f"));
    EXPECT_EQ(captionLine(QString()), QString());
}

TEST(ProjectFormat, TheTextShiftGivesBackEveryCharacterACaptionCanHold)
{
    QString all;
    for (char16_t c = 1; c < 0xD800; ++c)
        all += QChar(c);
    // Every UTF-16 unit from 1 up to the surrogate range must survive shift followed by unshift.
    EXPECT_EQ(unshift(shift(all)), all);
    EXPECT_EQ(shift(QString()), QString());
    // Nothing is ever shifted onto a line break.
    for (char16_t c = 0x20; c < 0x80; ++c) {
        const QString shifted = shift(QString(QChar(c)));
        EXPECT_NE(shifted, QStringLiteral("\n"));
        EXPECT_NE(shifted, QStringLiteral("\r"));
    }
}

TEST(ProjectFormat, EndMarker)
{
    EXPECT_EQ(endMarkerLine(), QStringLiteral("RW5kT2ZQcm9qZWN0RmlsZQ=="));
    EXPECT_TRUE(isEndMarker(u"RW5kT2ZQcm9qZWN0RmlsZQ=="));
    // The Base64 of the capitalised text is also accepted. A differing last character, the plain
    // text and an empty line are not.
    EXPECT_TRUE(isEndMarker(QString::fromLatin1(QByteArray("ENDOFPROJECTFILE").toBase64())));
    EXPECT_FALSE(isEndMarker(u"RW5kT2ZQcm9qZWN0RmlsZA=="));
    EXPECT_FALSE(isEndMarker(u"EndOfProjectFile"));
    EXPECT_FALSE(isEndMarker(u""));
}

TEST(ProjectFormat, VersionNumbersAndLayouts)
{
    const struct {
        const char* text;
        const char* rendered;
        bool newer, layout14, notes, links;
    } cases[] = {
        { "1.7", "1.7", false, false, true, true },
        { "1.70", "1.7", false, false, true, true },
        { "1.8", "1.8", true, false, true, true },
        { "1.75", "1.75", true, false, true, true },
        { "10", "10", true, false, true, true },
        { "1.10", "1.1", false, false, false, false },
        { "1.4", "1.4", false, true, false, false },
        { "1.41", "1.41", false, false, true, false },
        { "1.6", "1.6", false, false, true, false },
        { "1.67", "1.67", false, false, true, false },
        { "1.68", "1.68", false, false, true, true },
        { "", "0", false, false, false, false },
        { "beta", "0", false, false, false, false },
        { "2.0rc1", "2", true, false, true, true },
    };
    for (const auto& c : cases) {
        // Trailing zeros are dropped, so "1.10" renders as "1.1" and counts as older. "1.75" is
        // newer than 1.7, and text after the leading number is ignored ("2.0rc1" gives 2). Only
        // 1.4 has its own layout, notes start at 1.41, link lines at 1.68, and a non-number
        // renders as "0" with none of these.
        const FileVersion v = fileVersion(QString::fromLatin1(c.text));
        EXPECT_EQ(v.text, QString::fromLatin1(c.rendered)) << c.text;
        EXPECT_EQ(v.newer, c.newer) << c.text;
        EXPECT_EQ(v.layout14, c.layout14) << c.text;
        EXPECT_EQ(v.notes, c.notes) << c.text;
        EXPECT_EQ(v.linkLines, c.links) << c.text;
    }
}
