// What SEND makes of the compose window's fields before anything goes out, and what the sending
// window shows of an exchange, apart from any window: address checks and their messages, the
// recipients, subject and bodies, the bar, the result texts and the status text's height.
#include "email/rules/EmailSending.h"

#include <gtest/gtest.h>

namespace {

TEST(EmailSending, ValidEmailAcceptsBareAddressesAndNamedOnes)
{
    // The inputs are kept as UTF-8 literals and decoded on each check, so the streamed failure
    // message can print the raw case.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        { "a@b.c", true },
        { "  a@b.c\t", true },
        { "@b.c", false },  // four characters
        { "a@b.", false },  // a dot at the end
        { "a@bc", false },  // no dot
        { "a@b@c.d", false },
        { "ab.cd", false }, // no at-sign
        { "", false },
        { "     ", false },
        { "Joe <j@x.org>", true },
        { "Joe Bloggs <j@x.org> (work)", true },
        { "<j@x.org>", true },
        { "a>b@c.d<", true }, // without a blank the brackets may stand anywhere
        { "Joe j@x.org", false },
        { "j@x.org John", false },
        { "j@x.org>", false },
        { "<j@x.org", false },
        { "Joe <j@x.org", false },
        { "j@x.org <k@y.org>", false },
        { "j@x.org <Joe>", false },     // the at-sign before the "<"
        { "Joe <jx.org> @y.z", false }, // the at-sign after the ">"
        // A control character would end an SMTP command or header and start another.
        { "a@b.c\rDATA", false },
        { "a@b.c\nRCPT", false },
        { "Joe\t<j@x.org>", false },
        { "a\x01@b.c", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(email::ValidEmail(QString::fromUtf8(c.address)), c.valid) << c.address;
    // Letters beyond ASCII in the name or in either part of the address do not make it invalid.
    EXPECT_TRUE(email::ValidEmail(QStringLiteral("Jörg Müller <jörg@bücher.de>")));
    // The line separator U+2028 is refused just as CR, LF, tab and other control characters are.
    EXPECT_FALSE(email::ValidEmail(QStringLiteral("a@b.c") + QChar(0x2028) + QStringLiteral("x")));
}

TEST(EmailSending, ToEntriesSplitAtLinesAndTheFirstCommaAndSemicolon)
{
    const struct {
        const char* what;
        const char* to;
        QStringList entries;
    } cases[] = {
        { "lines, blanks and empty lines", "a@x.org\n\n  b@x.org  \nc@x.org\n",
            { "a@x.org", "b@x.org", "c@x.org" } },
        { "CRLF and CR", "a@x.org\r\nb@x.org\rc@x.org", { "a@x.org", "b@x.org", "c@x.org" } },
        { "one comma and one semicolon", "a@x.org, b@x.org; c@x.org", { "a@x.org", "b@x.org", "c@x.org" } },
        { "semicolon first", "a@x.org; b@x.org, c@x.org", { "a@x.org", "b@x.org", "c@x.org" } },
        { "a second comma stays", "a@x.org, b@x.org, c@x.org", { "a@x.org", "b@x.org, c@x.org" } },
        { "comma on a later line", "a@x.org\nb@x.org,c@x.org\nd@x.org,e@x.org",
            { "a@x.org", "b@x.org", "c@x.org", "d@x.org,e@x.org" } },
        { "blank lines only", " \n\t\n ", {} },
        { "empty", "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(email::ToEntries(QString::fromUtf8(c.to)), c.entries) << c.what;
}

// From is checked before To, and only one message comes back, so "both empty" names only the
// missing From. A From of blanks counts as given but invalid, while a To of blank lines counts as
// missing. A bad From is quoted untrimmed, as typed; a bad To entry is quoted trimmed, and only
// the first bad entry is named.
TEST(EmailSending, CheckFieldsShowsTheFirstFailureOnly)
{
    const QString notValid = QStringLiteral("doesn't appear to be a valid email address.");
    const QString fromMissing = QStringLiteral("Please enter a \"From:\" email address.");
    // The "valid" prefixes end in a line break; after it comes the entry in double quotes, and
    // notValid follows the closing quote without a blank.
    const QString fromBad = QStringLiteral("Please enter a valid \"From:\" email address.\n");
    const QString toMissing = QStringLiteral("Please enter a \"To:\" email address.");
    const QString toBad = QStringLiteral("Please enter valid \"To:\" email addresses.\n");
    const struct {
        const char* what;
        QString from;
        QString to;
        QString message;
    } cases[] = {
        { "both empty", "", "", fromMissing },
        { "From of blanks, quoted as typed", "   ", "a@x.org", fromBad + "\"   \"" + notValid },
        { "From cut short", "joe@", "a@x.org", fromBad + "\"joe@\"" + notValid },
        { "From untrimmed in the message", " a@b. ", "", fromBad + "\" a@b. \"" + notValid },
        { "From with a line break", "me@x.org\rDATA", "a@x.org", fromBad + "\"me@x.org\rDATA\"" + notValid },
        { "To empty", "me@x.org", "", toMissing },
        { "To of blank lines: nobody to send to", "me@x.org", "\n  \n", toMissing },
        { "two commas", "me@x.org", "a@x.org, b@x.org, c@x.org", toBad + "\"b@x.org, c@x.org\"" + notValid },
        { "first bad entry only, trimmed", "me@x.org", "a@x.org\n  bad entry \nworse",
            toBad + "\"bad entry\"" + notValid },
        { "To entry with a tab", "me@x.org", "a@x.org\tx", toBad + "\"a@x.org\tx\"" + notValid },
        { "all good", " Me <me@x.org> ", "a@x.org\nJoe <j@x.org>, b@x.org", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(email::CheckFields(c.from, c.to), c.message) << c.what;
        // Only for To failures does CheckFields return exactly what CheckToEmail gives for the To
        // text alone; the missing-To and From messages are not compared with it.
        if (c.message.startsWith(QStringLiteral("Please enter valid \"To:\""))) {
            EXPECT_EQ(email::CheckToEmail(c.to), c.message) << c.what;
        }
    }
}

// The text is trimmed, and CR, LF and tab each become one space, so "\r\n" turns into two spaces.
// "Bcc:" therefore stays inside the subject rather than starting a header line. An empty subject
// stays empty.
TEST(EmailSending, SubjectKeepsToOneHeaderLine)
{
    EXPECT_EQ(email::SubjectText(QStringLiteral("  Website Report \n")), QStringLiteral("Website Report"));
    EXPECT_EQ(email::SubjectText(QStringLiteral("Web\r\nBcc: x@y.z Report")),
        QStringLiteral("Web  Bcc: x@y.z Report"));
    EXPECT_EQ(email::SubjectText(QStringLiteral("Ünïcödé\tReport")), QStringLiteral("Ünïcödé Report"));
    EXPECT_EQ(email::SubjectText(QString()), QString());
}

// Empty notes add no section, but blanks do count. The plain body appends "\nNotes:\n" and the
// notes as typed. The HTML body appends "<br>Notes:<br><br>\n", then the notes with markup escaped
// and each line end turned into "<br>", then "<br>\n</body>\n</html>". For example, "Hi\n" becomes
// "Hi<br><br>\n".
TEST(EmailSending, BodiesCarryTheNotesInBothModes)
{
    const QString text = QStringLiteral("Website\nStatus\n");
    // The page stops before its closing tags; HtmlBody supplies "</body>\n</html>" in every case.
    const QString page = QStringLiteral("<html>\n<body>\n<table>\n</table>\n");
    const struct {
        const char* what;
        QString notes;
        QString plain;
        QString html;
    } cases[] = {
        { "no notes", "", text, page + "</body>\n</html>" },
        { "two lines", "Hi all\nSee chart", text + "\nNotes:\nHi all\nSee chart",
            page + "<br>Notes:<br><br>\nHi all<br>See chart<br>\n</body>\n</html>" },
        { "blanks count as notes", "  ", text + "\nNotes:\n  ",
            page + "<br>Notes:<br><br>\n  <br>\n</body>\n</html>" },
        { "a final line end", "Hi\n", text + "\nNotes:\nHi\n",
            page + "<br>Notes:<br><br>\nHi<br><br>\n</body>\n</html>" },
        { "markup typed is text", "<b>A & B</b>", text + "\nNotes:\n<b>A & B</b>",
            page + "<br>Notes:<br><br>\n&lt;b&gt;A &amp; B&lt;/b&gt;<br>\n</body>\n</html>" },
        { "beyond ASCII", "Grüße 😀", text + "\nNotes:\nGrüße 😀",
            page + "<br>Notes:<br><br>\nGrüße 😀<br>\n</body>\n</html>" },
    };
    // The bodies go out in UTF-8.
    for (const auto& c : cases) {
        EXPECT_EQ(email::PlainBody(text.toUtf8(), c.notes), c.plain.toUtf8()) << c.what;
        EXPECT_EQ(email::HtmlBody(page.toUtf8(), c.notes), c.html.toUtf8()) << c.what;
    }
}

// Until done, the value is 80 * sent / (sent + left), truncated: 2 and 1 give 160 / 3 = 53, and 5
// with 0 left gives 80. It reaches 100 only when done is set. 0 and 0 gives 0 rather than dividing
// by zero.
TEST(EmailSending, ProgressBarKeepsTheLastFifthForTheServer)
{
    const struct {
        // The counts are 64-bit because the 3e9/1e9 case must give 60: 80 * 3e9 would not fit in
        // an int.
        qint64 sent;
        qint64 left;
        bool done;
        int value;
    } cases[] = {
        { 1, 3, false, 20 },
        { 2, 1, false, 53 },
        { 5, 0, false, 80 },
        { 0, 0, false, 0 },
        { 0, 7, false, 0 },
        { 3'000'000'000, 1'000'000'000, false, 60 },
        { 1, 3, true, 100 },
        { 0, 0, true, 100 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(email::SendProgressValue(c.sent, c.left, c.done), c.value) << c.sent << "/" << c.left;
}

TEST(EmailSending, ResultTexts)
{
    // The server's reply is kept exactly, trailing CRLF included, after "SERVER ERROR #", the code
    // with two blanks before it and four after the colon.
    EXPECT_EQ(email::ServerErrorText(550, QStringLiteral("550 5.1.1 no such user\r\n")),
        QStringLiteral("SERVER ERROR #  550:    550 5.1.1 no such user\r\n"));
    // Code 501 alone, of the two tested, gets a sentence asking the user to check the addresses.
    EXPECT_EQ(email::ServerErrorText(501, QStringLiteral("501 Bad address\r\n")),
        QStringLiteral("SERVER ERROR #  501:    501 Bad address\r\n"
                       "  Please double check your email addresses and try again."));
    // 105 and 1007 get only the one-line text, while 1064, 1060 and 103 each add lines after a
    // line break.
    EXPECT_EQ(email::SocketErrorText(105), QStringLiteral("SMTP Error # 105    Message couldn't be sent!"));
    EXPECT_EQ(email::SocketErrorText(1007), QStringLiteral("SMTP Error # 1007    Message couldn't be sent!"));
    EXPECT_EQ(email::SocketErrorText(1064),
        QStringLiteral(
            "SMTP Error # 1064    Message couldn't be sent!\n"
            "The server would not switch to an encrypted connection, so your password was not sent."));
    EXPECT_TRUE(email::SocketErrorText(1060).endsWith(QStringLiteral("\nThe server's certificate could not be verified.")));
    const QString unresolved = email::SocketErrorText(103);
    EXPECT_EQ(unresolved,
        QStringLiteral("SMTP Error # 103    Message couldn't be sent!\n"
                       "Please double check your SMTP server name.\n"
                       "Also make sure you are connected to the Internet.\n"
                       "It could also mean that your SMTP server is down or busy."));
    // 196 characters is the length the StatusTextHeight test feeds in, where it gives a height of
    // 120.
    EXPECT_EQ(unresolved.size(), 196);
}

// The height is 45 plus 15 for each started run of forty characters. For example, 41 characters
// make two runs and give 75, and 196 characters make five runs and give 45 + 75 = 120. Zero
// characters give 45.
TEST(EmailSending, StatusTextHeightByLinesOfForty)
{
    const struct {
        qsizetype length;
        int height;
    } cases[] = { { 0, 45 }, { 1, 60 }, { 40, 60 }, { 41, 75 }, { 80, 75 }, { 160, 105 }, { 196, 120 } };
    for (const auto& c : cases)
        EXPECT_EQ(email::StatusTextHeight(c.length), c.height) << c.length;
}

} // namespace
