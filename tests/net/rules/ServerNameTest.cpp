// A server's name typed with a port, told apart from an IPv6 address's own colons and from other
// text that is no name: only a port after a name is taken off.
#include "net/rules/CurlMulti.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerName, APortAfterANameIsTakenOffAndNothingElse)
{
    const struct {
        const char* typed;
        const char* name; // nullptr: no port
    } cases[] = {
        { "mail.example.org:587", "mail.example.org" },
        { "  ftp.example.org:2121 ", "ftp.example.org" },
        { "mail.example.org:", "mail.example.org" },
        { "127.0.0.1:21", "127.0.0.1" },
        { "mail.example.org:smtp", "mail.example.org" },
        { "[2001:db8::1]:2121", "[2001:db8::1]" },
        { "mail.example.org", nullptr },
        { "2001:db8::1", nullptr },
        { "[2001:db8::1]", nullptr },
        { ":587", nullptr },
        { "smtp://mail.example.org", nullptr },
        { "mail.example.org:587/mail", nullptr },
        { "me@mail.example.org:587", nullptr },
        { "[2001:db8::1]x", nullptr },
    };
    for (const auto& c : cases) {
        const std::optional<QString> name = net::NameWithoutPort(QString::fromLatin1(c.typed));
        if (c.name)
            EXPECT_EQ(name, std::optional<QString>(QString::fromLatin1(c.name))) << c.typed;
        else
            EXPECT_EQ(name, std::nullopt) << c.typed;
        EXPECT_EQ(net::PortTypedMessage(
                      QString::fromLatin1(c.typed), QStringLiteral("FTP"), QStringLiteral("Port 21."))
                      .isEmpty(),
            c.name == nullptr)
            << c.typed;
    }
}

} // namespace
