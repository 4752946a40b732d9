// The compose window's texts apart from the window: the plain-text preview's lines, the point at
// which the preview scrolls and how far, and recipients from a list file and from the To field.
#include "email/rules/EmailText.h"

#include <gtest/gtest.h>

namespace {

TEST(EmailText, PreviewLinesStepBy15)
{
    EXPECT_EQ(email::TextLineAt(0), QPoint(15, 10));
    EXPECT_EQ(email::TextLineAt(3), QPoint(15, 55));
}

TEST(EmailText, PreviewScrollsFromSixteenRowsAsFarAsItsBottom)
{
    const struct {
        int rows;
        bool scrolls;
    } bar[] = { { 0, false }, { 15, false }, { 16, true } };
    for (const auto& c : bar)
        EXPECT_EQ(email::PreviewScrolls(c.rows), c.scrolls) << c.rows;
    // A preview drawn from 5 pixels down in an area 440 high, 16 pixels a step.
    const struct {
        int height;
        int maximum;
    } range[] = { { 0, 0 }, { 435, 0 }, { 436, 1 }, { 451, 1 }, { 452, 2 }, { 20000015, 1249974 } };
    for (const auto& c : range)
        EXPECT_EQ(email::ScrollMaximum(c.height, 440), c.maximum) << c.height;
}

TEST(EmailText, RecipientFileLinesWhateverTheLineEnds)
{
    const QString longLine = QString(3000, u'a') + QStringLiteral("@example.com");
    const struct {
        const char* what;
        QByteArray file;
        QStringList lines;
    } cases[] = {
        { "empty", QByteArray(), {} },
        { "one line, no end", "a@x.org", { "a@x.org" } },
        { "LF", "a@x.org\nb@x.org\nc@x.org\n", { "a@x.org", "b@x.org", "c@x.org" } },
        { "CRLF", "a@x.org\r\nb@x.org\r\n", { "a@x.org", "b@x.org" } },
        { "CR", "a@x.org\rb@x.org", { "a@x.org", "b@x.org" } },
        { "blank lines and blanks", "\n\n  a@x.org \n\t\nb@x.org\n\n", { "a@x.org", "b@x.org" } },
        { "very long line", longLine.toUtf8() + "\nb@x.org", { longLine, "b@x.org" } },
        { "UTF-8", "J\xc3\xb6rg <j@x.org>", { QStringLiteral("Jörg <j@x.org>") } },
        { "single-byte", "J\xf6rg <j@x.org>\r\n", { QStringLiteral("Jörg <j@x.org>") } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(email::RecipientFileLines(c.file), c.lines) << c.what;
}

TEST(EmailText, RecipientsFromTheToFieldTrimmedInOrder)
{
    EXPECT_EQ(email::Recipients(QStringLiteral("  a@x.org\n\n\n b@x.org  \r\n\nc@x.org")),
        (QStringList { "a@x.org", "b@x.org", "c@x.org" }));
    EXPECT_EQ(email::Recipients(QStringLiteral(" \n \n")), QStringList());
    const QStringList three { "a@x.org", "b@x.org", "c@x.org" };
    EXPECT_EQ(email::ToText(three), QStringLiteral("a@x.org\nb@x.org\nc@x.org"));
    EXPECT_EQ(email::Recipients(email::ToText(three)), three);
}

} // namespace
