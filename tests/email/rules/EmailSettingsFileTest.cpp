// The e-mail settings file: a known file read field by field, passwords through their frame at
// every layer count, texts cut to their length byte, and what damaged files still give.
#include "email/rules/EmailSettingsFile.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <set>

namespace {

using email::EmailSettings;

// Server "smtp.example.com", no sender, login "joe" with password "pw" framed with one layer.
const QByteArray kKnownFile
    = QByteArray::fromHex("10736d74702e6578616d706c652e636f6d0000"
                          "01036a6f65185556644f53566c364d554e56565446455456453950513d3d");

// Builds a field as the settings file stores text: one length byte, then the bytes. Every caller
// here passes at most 200 bytes, so the length fits its byte.
QByteArray Field(const QByteArray& bytes)
{
    return static_cast<char>(bytes.size()) + bytes;
}

// The whole struct is compared, so the sender address and name must come back at their default
// values, as in expected.
TEST(EmailSettingsFile, ReadsAKnownFile)
{
    EmailSettings expected;
    expected.server = QStringLiteral("smtp.example.com");
    expected.needsAuthentication = true;
    expected.user = QStringLiteral("joe");
    expected.password = QStringLiteral("pw");
    EXPECT_EQ(email::ReadEmailSettings(kKnownFile), expected);
}

TEST(EmailSettingsFile, EveryFrameReadsBackAndFitsItsLengthByte)
{
    // A fixed seed makes the 400 passwords, and the random parts of their frames, the same on
    // every run.
    QRandomGenerator random(37);
    std::set<char> layerCounts;
    for (int i = 0; i < 400; ++i) {
        QString password;
        // bounded(46) gives lengths 0 to 45.
        const int length = static_cast<int>(random.bounded(46));
        for (int c = 0; c < length; ++c)
            password += QChar(static_cast<char16_t>(random.bounded(0x20, 0x250)));
        const QByteArray stored = email::WrapPassword(password, random);
        // The frame must fit the one length byte that precedes it in the file, whatever the
        // password's length.
        ASSERT_LE(stored.size(), 255) << password.toStdString();
        ASSERT_EQ(email::UnwrapPassword(stored), password);
        // Each frame is decoded from Base64 twice, and its last byte is taken as the layer count.
        layerCounts.insert(QByteArray::fromBase64(QByteArray::fromBase64(stored)).back());
    }
    // Over the 400 frames, every count from '1' to '7' must appear, and no other.
    EXPECT_EQ(layerCounts, (std::set<char> { '1', '2', '3', '4', '5', '6', '7' }));
    EXPECT_EQ(email::WrapPassword(QString(), random).size(), 12);
    // No layer count fits so long a password: the frame holds none rather than a broken one.
    EXPECT_EQ(email::UnwrapPassword(email::WrapPassword(QString(200, u'x'), random)), QString());
}

// Text is stored as UTF-8 and cut to at most 255 bytes, but never inside a character. For example,
// 253 'a' plus "€" is 256 bytes, so the three-byte "€" is dropped, leaving 253. With 252 'a' it
// fits at exactly 255. A hundred "€" make 300 bytes, and 85 of them give 255.
TEST(EmailSettingsFile, LongTextsAreCutAtACharacterBoundary)
{
    const struct {
        QString text;
        qsizetype bytes;
    } cases[] = {
        { QString(255, u'a'), 255 },
        { QString(300, u'a'), 255 },
        { QString(254, u'a') + QStringLiteral("é"), 254 }, // two bytes, the second would be the 256th
        { QString(253, u'a') + QStringLiteral("€"), 253 }, // three bytes
        { QString(252, u'a') + QStringLiteral("€"), 255 },
        { QString(100, QChar(0x20AC)), 255 },
    };
    for (const auto& c : cases) {
        const QByteArray bytes = email::FieldBytes(c.text);
        EXPECT_EQ(bytes.size(), c.bytes);
        // The kept bytes must decode to a prefix of the text, which fails if half a character
        // stays.
        EXPECT_TRUE(c.text.startsWith(QString::fromUtf8(bytes))) << bytes.size();
    }
}

TEST(EmailSettingsFile, WriterCarriesTheSenderOverAndLeavesNothingBehind)
{
    QRandomGenerator random(5);
    EmailSettings s;
    s.server = QStringLiteral("mail.example.org");
    s.user = QStringLiteral("ann");
    s.needsAuthentication = true;
    const QByteArray fresh = email::WriteEmailSettings(s, QByteArray(), random);
    // With no old file, the server field is followed by two zero length bytes (an empty sender
    // address and name), then the flag byte 1, then the user.
    EXPECT_TRUE(fresh.startsWith(Field("mail.example.org") + '\0' + '\0' + '\1' + Field("ann")));
    EXPECT_EQ(email::ReadEmailSettings(fresh), s);

    // An older file with a sender and a long tail: the sender stays, the tail goes.
    const QByteArray old = Field("old.server") + Field("me@example.com") + Field("Me") + '\1'
        + Field("someone") + Field(QByteArray(200, 'Z')) + QByteArray(40, 'T');
    // The old file's sender address and name are carried into the new file. Its server, login and
    // the 40 bytes after its fields are not.
    const QByteArray rewritten = email::WriteEmailSettings(s, old, random);
    const EmailSettings back = email::ReadEmailSettings(rewritten);
    EXPECT_EQ(back.senderAddress, QStringLiteral("me@example.com"));
    EXPECT_EQ(back.senderName, QStringLiteral("Me"));
    EXPECT_EQ(back.server, s.server);
    EXPECT_FALSE(rewritten.contains("TTTT"));
}

// WithSender swaps only the sender fields. The login, including the password frame, is copied byte
// for byte and not wrapped again.
TEST(EmailSettingsFile, SenderRewriteKeepsTheOtherFieldsByteForByte)
{
    QRandomGenerator random(9);
    EmailSettings s;
    s.server = QStringLiteral("smtp.example.com");
    s.needsAuthentication = true;
    s.user = QStringLiteral("joe");
    s.password = QStringLiteral("secret");
    const QByteArray before = email::WriteEmailSettings(
        s, Field("old.server") + Field("a-much-longer-old@example.com") + Field("Old"), random);
    const QByteArray after
        = email::WithSender(before, QStringLiteral("me@example.com"), QStringLiteral("Me"));
    // In the old file, the login starts after the server (1 + 16), the address (1 + 29) and the
    // name (1 + 3), at byte 51. After the swap it starts at byte 35, since the address takes 1 +
    // 14 and the name 1 + 2.
    const qsizetype loginBefore = 1 + 16 + 1 + 29 + 1 + 3;
    const qsizetype loginAfter = 1 + 16 + 1 + 14 + 1 + 2;
    // The first 17 bytes are the server field, which must stay the same.
    EXPECT_EQ(after.left(17), before.left(17));
    EXPECT_EQ(after.mid(loginAfter), before.mid(loginBefore));
    EmailSettings expected = s;
    expected.senderAddress = QStringLiteral("me@example.com");
    expected.senderName = QStringLiteral("Me");
    EXPECT_EQ(email::ReadEmailSettings(after), expected);
}

// Fields are read in order until one runs past the end. Whatever came before is kept, and
// everything after it is lost. A flag other than 1 means no login is read. A user or frame that is
// cut short drops the whole login. A frame that is present but does not unwrap keeps the user and
// the flag, with an empty password.
TEST(EmailSettingsFile, DamagedFilesGiveWhatCouldBeRead)
{
    const QByteArray head = Field("smtp.example.com") + Field("me@x.org") + Field("Me");
    // This is the frame that the "whole" case expects to read back as "pw".
    const QByteArray frame = Field(QByteArray("UVdOSVl6MUNVVTFETVE9PQ=="));
    const struct {
        const char* what;
        QByteArray file;
        QString server, address, user, password;
        bool login;
    } cases[] = {
        { "empty", QByteArray(), {}, {}, {}, {}, false },
        { "binary", QByteArray::fromHex("ff00ff00fe"), {}, {}, {}, {}, false },
        { "cut inside the server", QByteArray("\x10smtp.ex"), {}, {}, {}, {}, false },
        { "length past the end",
            QByteArray("\x04smtp\xff"
                       "abc"),
            "smtp", {}, {}, {}, false },
        { "ends after the sender", head, "smtp.example.com", "me@x.org", {}, {}, false },
        { "flag 0 with a login", head + '\0' + Field("joe") + frame, "smtp.example.com", "me@x.org", {}, {},
            false },
        { "flag 2", head + '\2' + Field("joe") + frame, "smtp.example.com", "me@x.org", {}, {}, false },
        { "cut inside the user", head + '\1' + QByteArray("\x09jo"), "smtp.example.com", "me@x.org", {}, {},
            false },
        { "cut inside the frame", head + '\1' + Field("joe") + QByteArray("\x18UVdO"), "smtp.example.com",
            "me@x.org", {}, {}, false },
        { "frame not Base64", head + '\1' + Field("joe") + Field("!!!!"), "smtp.example.com", "me@x.org",
            "joe", {}, true },
        { "frame of six characters",
            head + '\1' + Field("joe") + Field(QByteArray("abcdef").toBase64().toBase64()),
            "smtp.example.com", "me@x.org", "joe", {}, true },
        { "whole", head + '\1' + Field("joe") + frame, "smtp.example.com", "me@x.org", "joe", "pw", true },
    };
    // SCOPED_TRACE names the case on every failure inside the loop, including the checks on the
    // rewritten file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EmailSettings s = email::ReadEmailSettings(c.file);
        EXPECT_EQ(s.server, c.server);
        EXPECT_EQ(s.senderAddress, c.address);
        EXPECT_EQ(s.needsAuthentication, c.login);
        EXPECT_EQ(s.user, c.user);
        EXPECT_EQ(s.password, c.password);
        // The compose window's rewrite of any of them reads back to the same login.
        const EmailSettings rewritten = email::ReadEmailSettings(email::WithSender(c.file, "a@b.c", "N"));
        // WithSender must set the new sender even on empty, binary or cut-short files, and it must
        // leave the login as ReadEmailSettings first found it.
        EXPECT_EQ(rewritten.senderAddress, QStringLiteral("a@b.c"));
        EXPECT_EQ(rewritten.user, c.user);
        EXPECT_EQ(rewritten.password, c.password);
    }
}

} // namespace
