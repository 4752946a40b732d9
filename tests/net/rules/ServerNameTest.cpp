// The server's name in what was typed for one: a scheme, a user, a path and a port are taken off,
// told apart from an IPv6 address's own colons; what leaves no plain name is answered as none.
#include "net/rules/CurlMulti.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerName, TheNameIsWhatIsLeftOnceTheRestIsTakenOff)
{
    const struct {
        const char* typed;
        const char* name; // "": no plain name is left
    } cases[] = {
        { "mail.example.org:587", "mail.example.org" },
        { "  ftp.example.org:2121 ", "ftp.example.org" },
        { "mail.example.org:", "mail.example.org" },
        { "127.0.0.1:21", "127.0.0.1" },
        { "mail.example.org:smtp", "mail.example.org" },
        { "[2001:db8::1]:2121", "[2001:db8::1]" },
        { "[::1] : 25", "[::1]" },
        { "mail.example.org", "mail.example.org" },
        { " mail.example.org ", "mail.example.org" },
        { "2001:db8::1", "2001:db8::1" },
        { "[2001:db8::1]", "[2001:db8::1]" },
        { "[::1]", "[::1]" },
        { "b\u00FCcher.example", "b\u00FCcher.example" },
        { "   ", "" },
        { "smtp://mail.example.org", "mail.example.org" },
        { "smtp://mail.example.org:587", "mail.example.org" },
        { "ftp://ftp.example.org", "ftp.example.org" },
        { "ftp://me:p@ss@ftp.example.org:21/reports?x#y", "ftp.example.org" },
        { "mail.example.org:587/mail", "mail.example.org" },
        { "me@mail.example.org:587", "mail.example.org" },
        { "me@mail.example.org", "mail.example.org" },
        { "smtp://[2001:db8::1]:25", "[2001:db8::1]" },
        { "mail.example.org :587", "mail.example.org" },
        { "me @ mail.example.org", "mail.example.org" },
        { ":587", "" },
        { "smtp://", "" },
        { "me@", "" },
        { "mail example.org", "" },
        { "mail.example.org, backup.example.org", "" },
        { "mail.example.org::587", "" },
        { "[2001:db8::1]x", "" },
        { "[2001:db8::1", "" },
        { "[mail.example.org]", "" },
        { "[]", "" },
        { "mail.ex%41mple.org", "" },
        // A direction mark has no ASCII spelling.
        { "a\u202Eb.example", "" },
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(net::ServerNameIn(typed), name) << c.typed;
        // Answered unless it is its own plain name, or blanks, which the windows answer themselves.
        const bool plain = name == typed.trimmed();
        EXPECT_EQ(
            net::ServerNameMessage(typed, QStringLiteral("FTP"), QStringLiteral("Port 21.")).isEmpty(), plain)
            << c.typed;
        // The sockets take as it is exactly what the windows let through.
        if (!typed.trimmed().isEmpty()) {
            EXPECT_EQ(net::PlainHostName(typed.trimmed()), plain) << c.typed;
        }
    }
}

} // namespace
