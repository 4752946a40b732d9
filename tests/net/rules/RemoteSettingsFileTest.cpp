// The FTP windows' settings file: what a write puts where, that every write reads back, and what a
// damaged or foreign file still gives.
#include "net/rules/RemoteSettingsFile.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QtEndian>
#include <bit>
#include <cmath>

namespace {

using net::ReadRemoteSettings;
using net::RemoteSettings;
using net::WriteRemoteSettings;

// The layout read field by field, independently of the reader: the offsets and sizes a file must
// have for the other window's files to be read by the same steps.
struct Layout {
    QByteArray server, filler, user, frame, folder;
    double count = 0;
    qsizetype end = 0;
};

Layout Parse(const QByteArray& f)
{
    Layout l;
    qsizetype at = 4;
    const auto shortText = [&] {
        const int n = static_cast<unsigned char>(f[at]);
        QByteArray t = f.mid(at + 1, n);
        at += 1 + n;
        return t;
    };
    l.server = shortText();
    l.filler = shortText();
    l.user = shortText();
    l.frame = shortText();
    const qint32 n = qFromBigEndian<qint32>(f.constData() + at);
    l.folder = f.mid(at + 4, n);
    at += 4 + n;
    l.count = std::bit_cast<double>(qFromBigEndian<quint64>(f.constData() + at));
    l.end = at + 16;
    return l;
}

QByteArray Decoded(QByteArray b, int times)
{
    for (int i = 0; i < times; ++i)
        b = QByteArray::fromBase64(b);
    return b;
}

TEST(RemoteSettingsFile, EveryWriteReadsBackAndKeepsTheLayout)
{
    const RemoteSettings cases[] = {
        { QStringLiteral("ftp.example.com"), QStringLiteral("anna"), QStringLiteral("s3cret"),
            QStringLiteral("reports") },
        { {}, {}, {}, {} },
        // A password made of the frame's own characters is still cut by position.
        { QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("QmQmcFcF"), QStringLiteral("/a/b") },
        { QStringLiteral("förster.example"), QStringLiteral("jörg"), QStringLiteral("pässwörd"),
            QStringLiteral("größe/ü") },
        // 57 bytes fit only the fewest layers; 15 bytes fit all of them.
        { QString(57, u's'), QString(15, u'u'), QString(136, u'p'), QString(5000, u'f') },
    };
    for (const RemoteSettings& s : cases) {
        SCOPED_TRACE(s.server.left(20).toStdString());
        for (quint32 seed = 0; seed < 40; ++seed) {
            QRandomGenerator random(seed);
            const auto file = WriteRemoteSettings(s, random);
            ASSERT_TRUE(file);
            EXPECT_EQ(ReadRemoteSettings(*file), s);
            const Layout l = Parse(*file);
            EXPECT_EQ(l.end, file->size());
            ASSERT_GE(l.count, 3);
            ASSERT_LT(l.count, 8);
            const int k = static_cast<int>(std::floor(l.count));
            EXPECT_EQ(QString::fromUtf8(Decoded(l.server, k + 2)), s.server);
            EXPECT_EQ(QString::fromUtf8(Decoded(l.folder, k + 2)), s.folder);
            EXPECT_EQ(l.filler.size(), 12);
            for (const char c : Decoded(l.filler, 1))
                EXPECT_GE(c, 0);
            const QByteArray frame = Decoded(l.frame, 2);
            EXPECT_EQ(QString::fromUtf8(frame.mid(3, frame.size() - 5)), s.password);
            if (s.password.isEmpty()) {
                EXPECT_EQ(l.frame.size(), 12);
            }
        }
    }
}

// A name that fits only some layer counts is written at one of those, never cut or overflowing.
TEST(RemoteSettingsFile, LayerCountsAreDrawnWhereTheNamesFit)
{
    const RemoteSettings s { QStringLiteral("ftp.example-host.com"), QStringLiteral("u"), {}, {} };
    QRandomGenerator random(35);
    QList<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const auto file = WriteRemoteSettings(s, random);
        ASSERT_TRUE(file);
        EXPECT_EQ(ReadRemoteSettings(*file), s);
        const int k = static_cast<int>(Parse(*file).count);
        if (!drawn.contains(k)) drawn << k;
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, QList<int>({ 3, 4, 5, 6 }));

    struct TooLong {
        RemoteSettings s;
        bool fits;
    } limits[] = {
        { { QString(58, u's'), {}, {}, {} }, false },
        { { {}, QString(58, u'u'), {}, {} }, false },
        { { {}, {}, QString(137, u'p'), {} }, false },
        { { QString(57, u's'), QString(57, u'u'), QString(136, u'p'), {} }, true },
    };
    for (const TooLong& c : limits)
        EXPECT_EQ(WriteRemoteSettings(c.s, random).has_value(), c.fits);
}

// A damaged file never gives a wrong value: each field is what was written or empty.
TEST(RemoteSettingsFile, DamagedFilesGiveWhatCouldBeRead)
{
    const RemoteSettings s { QStringLiteral("ftp.example.com"), QStringLiteral("anna"), QStringLiteral("pw"),
        QStringLiteral("reports") };
    QRandomGenerator random(7);
    const QByteArray file = *WriteRemoteSettings(s, random);
    for (qsizetype n = 0; n < file.size(); ++n) {
        const RemoteSettings got = ReadRemoteSettings(file.left(n));
        for (const auto& [read, written] : { std::pair { got.server, s.server }, { got.user, s.user },
                 { got.password, s.password }, { got.folder, s.folder } }) {
            EXPECT_TRUE(read.isEmpty() || read == written) << n;
        }
    }
    const Layout l = Parse(file);
    const qsizetype countAt = file.size() - 16;
    const auto withCount = [&](double v) {
        QByteArray f = file;
        qToBigEndian(std::bit_cast<quint64>(v), f.data() + countAt);
        return ReadRemoteSettings(f);
    };
    for (const double bad : { 2.99, 8.0, -5.0, std::nan(""), 1e300 }) {
        const RemoteSettings got = withCount(bad);
        EXPECT_EQ(got, (RemoteSettings { {}, {}, s.password, {} })) << bad;
    }
    // The server's bytes no longer Base64, then no longer UTF-8 once decoded.
    QByteArray notBase64 = file;
    notBase64[5] = '*';
    EXPECT_EQ(ReadRemoteSettings(notBase64), (RemoteSettings { {}, s.user, s.password, s.folder }));
    // A folder length past the end.
    QByteArray pastEnd = file;
    qToBigEndian<qint32>(0x7fffffff, pastEnd.data() + countAt - l.folder.size() - 4);
    EXPECT_EQ(ReadRemoteSettings(pastEnd), (RemoteSettings { {}, {}, s.password, {} }));
    EXPECT_EQ(ReadRemoteSettings(QByteArray("<html>not ours</html>")), RemoteSettings {});

    QRandomGenerator again(7);
    const RemoteSettings latin { QStringLiteral("x"), {}, {}, {} };
    QByteArray notUtf8 = *WriteRemoteSettings(latin, again);
    const Layout ll = Parse(notUtf8);
    const int k = static_cast<int>(ll.count);
    QByteArray wrapped("\xff\xfe");
    for (int i = 0; i < k + 2; ++i)
        wrapped = wrapped.toBase64();
    notUtf8.replace(5, ll.server.size(), wrapped);
    notUtf8[4] = static_cast<char>(wrapped.size());
    EXPECT_EQ(ReadRemoteSettings(notUtf8), RemoteSettings {});
}

} // namespace
