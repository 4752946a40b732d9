/*
 * Writes and reads the settings file as a run of fields: a four-byte big-endian marker, then
 * server, filler, user and password frame, each behind a one-byte length, the folder behind a
 * four-byte length, and two big-endian doubles. Server, user and folder are wrapped in k + 2
 * Base64 layers, where k is the whole part of the first double; the password frame always has two.
 * Because k is only read near the end, the reader holds those fields raw until then. Reader fails
 * every read after the first that runs short, so earlier fields survive damage further on.
 */
#include "net/rules/RemoteSettingsFile.h"

#include <QtEndian>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <bit>
#include <cmath>
#include <vector>

namespace net {

namespace {

constexpr qint32 kMarker = 0x514D6366;
constexpr double kClosingValue = 1904.0;
const QByteArray kPasswordPrefix("Qm");
const QByteArray kPasswordSuffix("cF");
constexpr int kFewestDrawn = 3;
constexpr int kMostDrawn = 7;

// Each layer turns every three bytes, or fewer at the end, into four characters: 3 bytes become 4,
// then 8, then 12.
QByteArray Layered(QByteArray bytes, int layers)
{
    for (int i = 0; i < layers; ++i) bytes = bytes.toBase64();
    return bytes;
}

// A layer that is not strict Base64 gives nothing at all, never part of a decoding.
std::optional<QByteArray> Unlayered(QByteArray bytes, int layers)
{
    for (int i = 0; i < layers; ++i) {
        auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return std::nullopt;
        bytes = std::move(*decoded);
    }
    return bytes;
}

QString Utf8OrEmpty(const std::optional<QByteArray>& bytes)
{
    if (!bytes) return {};
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(*bytes);
    // Invalid UTF-8 gives an empty text rather than one with replacement characters.
    return decode.hasError() ? QString() : text;
}

// Reads the fields one after another; once one is missing, every later read fails too.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    std::optional<QByteArray> take(qint64 n)
    {
        // A negative length, which a signed folder length can give, or one past the end fails the
        // reader; comparing against the bytes left avoids overflowing at_ + n.
        if (!ok_ || n < 0 || n > bytes_.size() - at_) {
            ok_ = false;
            return std::nullopt;
        }
        QByteArray out = bytes_.mid(at_, n);
        at_ += n;
        return out;
    }
    std::optional<QByteArray> shortText()
    {
        const auto length = take(1);
        // The length byte is taken unsigned, so a short text is 0 to 255 bytes.
        return length ? take(static_cast<unsigned char>((*length)[0])) : std::nullopt;
    }
    std::optional<qint64> int32()
    {
        const auto b = take(4);
        if (!b) return std::nullopt;
        return qFromBigEndian<qint32>(b->constData());
    }
    std::optional<double> real()
    {
        const auto b = take(8);
        if (!b) return std::nullopt;
        return std::bit_cast<double>(qFromBigEndian<quint64>(b->constData()));
    }

private:
    const QByteArray& bytes_;
    qint64 at_ = 0;
    bool ok_ = true;
};

void PutInt32(QByteArray& out, qint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void PutDouble(QByteArray& out, double v)
{
    char b[8];
    qToBigEndian(std::bit_cast<quint64>(v), b);
    out.append(b, 8);
}

void PutShort(QByteArray& out, const QByteArray& text)
{
    // The size is cut to one byte, so callers keep every text here at 255 bytes or fewer.
    out.append(static_cast<char>(text.size()));
    out.append(text);
}

} // namespace

std::optional<QByteArray> WriteRemoteSettings(const RemoteSettings& settings, QRandomGenerator& random)
{
    const QByteArray server = settings.server.toUtf8();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    // The frame is the password plus five bytes under two layers: 136 bytes give 141, then 188,
    // then 252, which fits; 137 would give 256.
    if (password.size() > kLongestStoredPassword) return std::nullopt;

    QByteArray filler;
    for (int i = 0; i < 8; ++i) filler.append(static_cast<char>(random.bounded(128)));
    const char frameChar = static_cast<char>(random.bounded(128));
    // Only the layer counts at which both names fit their length byte are drawn from.
    std::vector<int> fitting;
    for (int k = kFewestDrawn; k <= kMostDrawn; ++k) {
        if (Layered(server, k + 2).size() <= 255 && Layered(user, k + 2).size() <= 255) fitting.push_back(k);
    }
    if (fitting.empty()) return std::nullopt;
    const int k = fitting[random.bounded(static_cast<quint32>(fitting.size()))];
    // A random fraction in [0, 1) is added, and reading floors it back: k = 4 is written as, say,
    // 4.37 and read as six layers.
    const double count = k + random.generateDouble();

    QByteArray out;
    PutInt32(out, kMarker);
    PutShort(out, Layered(server, k + 2));
    PutShort(out, filler.toBase64());
    PutShort(out, Layered(user, k + 2));
    // The frame is the prefix, one random character, the password and the suffix; reading strips
    // three bytes in front and two behind.
    PutShort(out, Layered(kPasswordPrefix + frameChar + password + kPasswordSuffix, 2));
    const QByteArray folder = Layered(settings.folder.toUtf8(), k + 2);
    PutInt32(out, static_cast<qint32>(folder.size()));
    out.append(folder);
    PutDouble(out, count);
    PutDouble(out, kClosingValue);
    return out;
}

RemoteSettings ReadRemoteSettings(const QByteArray& file)
{
    RemoteSettings s;
    Reader in(file);
    // The marker is read only to move past it and is not checked; the filler is likewise skipped.
    in.int32();
    const auto server = in.shortText();
    in.shortText();
    const auto user = in.shortText();
    if (const auto frame = in.shortText()) {
        const auto bytes = Unlayered(*frame, 2);
        // A frame that is not ours gives no password rather than a piece of something else.
        if (bytes && bytes->size() >= 5 && bytes->startsWith(kPasswordPrefix) && bytes->endsWith(kPasswordSuffix))
            s.password = Utf8OrEmpty(bytes->mid(3, bytes->size() - 5));
    }
    const auto folderLength = in.int32();
    const auto folder = folderLength ? in.take(*folderLength) : std::nullopt;
    const auto count = in.real();
    // A missing or non-finite count leaves server, user and folder empty, though the password may
    // already have been read.
    if (!count || !std::isfinite(*count)) return s;
    const double k = std::floor(*count);
    if (k < kFewestDrawn || k > kMostDrawn) return s;
    const int layers = static_cast<int>(k) + 2;
    const auto unwrap = [&](const std::optional<QByteArray>& b) {
        return b ? Utf8OrEmpty(Unlayered(*b, layers)) : QString();
    };
    s.server = unwrap(server);
    s.user = unwrap(user);
    s.folder = unwrap(folder);
    return s;
}

} // namespace net
