/*
 * Reads and writes the settings file as a run of length-prefixed UTF-8 fields, with one flag byte
 * between the sender fields and the login. Fields walks a file from its start, and every reader
 * here asks for the fields in file order, so a cut field ends all later ones. WriteEmailSettings
 * and WithSender each rebuild the whole file, copying the part they do not own from the old bytes,
 * so the settings dialog and the compose window do not overwrite each other's fields. WrapPassword
 * builds the password frame and UnwrapPassword takes it apart; both rely on the same six fixed
 * bytes around the layered text.
 */
#include "email/rules/EmailSettingsFile.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <optional>
#include <vector>

namespace email {

namespace {

const QByteArray kMarker("QM");
// Layer counts stay single digits, since the frame's last byte holds the count as one digit.
constexpr int kMostLayers = 7;
// The most that one length byte can state.
constexpr qsizetype kLongestField = 255;

std::optional<QByteArray> Base64Decoded(const QByteArray& bytes)
{
    // AbortOnBase64DecodingErrors makes a damaged layer fail instead of being partly decoded.
    auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return std::move(*decoded);
}

QString StrictUtf8(const QByteArray& bytes)
{
    // Any invalid byte sequence gives an empty text rather than replacement characters.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    return decode.hasError() ? QString() : text;
}

// Walks the fields from the start; once one is cut, every later one is missing too.
class Fields {
public:
    explicit Fields(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    std::optional<QByteArray> text()
    {
        // A length byte of n needs n more bytes: "\x03abc" gives "abc" and moves to 4, while
        // "\x05abc" fails.
        if (at_ >= bytes_.size()) return fail();
        const qsizetype n = static_cast<unsigned char>(bytes_[at_]);
        if (n > bytes_.size() - at_ - 1) return fail();
        QByteArray out = bytes_.mid(at_ + 1, n);
        at_ += n + 1;
        return out;
    }
    std::optional<unsigned char> byte()
    {
        if (at_ >= bytes_.size()) return std::nullopt;
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    qsizetype at() const { return at_; }
    bool atEnd() const { return at_ >= bytes_.size(); }

private:
    std::optional<QByteArray> fail()
    {
        // Jumping to the end is what makes every later text() and byte() report missing.
        at_ = bytes_.size();
        return std::nullopt;
    }
    // Refers to the caller's bytes, so a Fields must not outlive the array it was given.
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

void PutField(QByteArray& out, const QByteArray& bytes)
{
    // The size fits one byte only because every caller here passes at most 255 bytes.
    out.append(static_cast<char>(bytes.size()));
    out.append(bytes);
}

QByteArray Layered(QByteArray bytes, int layers)
{
    for (int i = 0; i < layers; ++i)
        bytes = bytes.toBase64();
    return bytes;
}

} // namespace

QByteArray FieldBytes(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= kLongestField) return bytes;
    qsizetype cut = kLongestField;
    // Back over continuation bytes to the start of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

QByteArray WrapPassword(const QString& password, QRandomGenerator& random)
{
    // Each frame character is drawn from 0 to 127, so it is one ASCII byte.
    const auto drawn = [&random] { return static_cast<char>(random.bounded(128)); };
    const char c1 = drawn();
    const char c2 = drawn();
    const char c3 = drawn();
    const auto frameOf = [&](const QByteArray& layered, int layers) {
        // Six fixed bytes surround the layered password, one before it and five after with the
        // count digit last; the whole frame is then Base64-encoded twice more.
        return Layered(c2 + layered + c1 + kMarker + c3 + QByteArray::number(layers), 2);
    };
    const QByteArray bytes = password.toUtf8();
    std::vector<int> fitting;
    for (int n = 1; n <= kMostLayers; ++n) {
        // Every count from 1 to 7 is tried; a longer password leaves fewer counts that fit.
        if (frameOf(Layered(bytes, n), n).size() <= kLongestField) fitting.push_back(n);
    }
    // The empty password's frame is six bytes, 12 after the two outer layers, so this recursion
    // ends at once.
    if (fitting.empty()) return WrapPassword(QString(), random);
    // The count is drawn at random among those that fit.
    const int n = fitting[random.bounded(static_cast<quint32>(fitting.size()))];
    return frameOf(Layered(bytes, n), n);
}

QString UnwrapPassword(const QByteArray& stored)
{
    auto once = Base64Decoded(stored);
    // The two outer layers come off first; if either fails, the password is empty.
    auto frame = once ? Base64Decoded(*once) : std::nullopt;
    if (!frame || frame->isEmpty()) return {};
    const char last = frame->back();
    // A last byte that is not a digit means no inner layers, and the middle bytes are read as they
    // are.
    const int layers = last >= '0' && last <= '9' ? last - '0' : 0;
    // Drops the leading random byte and the trailing five; a frame of six bytes or fewer holds no
    // password.
    QByteArray bytes = frame->size() > 6 ? frame->mid(1, frame->size() - 6) : QByteArray();
    for (int i = 0; i < layers; ++i) {
        auto decoded = Base64Decoded(bytes);
        if (!decoded) return {};
        bytes = std::move(*decoded);
    }
    // Invalid UTF-8 after the layers also yields an empty password.
    return StrictUtf8(bytes);
}

EmailSettings ReadEmailSettings(const QByteArray& file)
{
    EmailSettings s;
    Fields in(file);
    const auto utf8 = [](const std::optional<QByteArray>& b) { return b ? StrictUtf8(*b) : QString(); };
    s.server = utf8(in.text());
    s.senderAddress = utf8(in.text());
    s.senderName = utf8(in.text());
    // A missing flag byte, or any value but 1, leaves the login fields at their defaults.
    if (in.byte() != 1) return s;
    const auto user = in.text();
    const auto frame = in.text();
    // A file cut inside the login gives no half of it.
    if (!user || !frame) return s;
    s.needsAuthentication = true;
    s.user = utf8(user);
    s.password = UnwrapPassword(*frame);
    return s;
}

QByteArray WriteEmailSettings(const EmailSettings& settings, const QByteArray& old, QRandomGenerator& random)
{
    Fields before(old);
    // The old server field is skipped, since the new one replaces it.
    before.text();
    // Raw bytes are copied, not re-encoded; a cut or missing field becomes empty.
    const QByteArray address = before.text().value_or(QByteArray());
    const QByteArray name = before.text().value_or(QByteArray());
    QByteArray out;
    PutField(out, FieldBytes(settings.server));
    PutField(out, address);
    PutField(out, name);
    // Written as 1 or 0, matching the 1 that ReadEmailSettings takes as set.
    out.append(settings.needsAuthentication ? '\1' : '\0');
    PutField(out, FieldBytes(settings.user));
    PutField(out, WrapPassword(settings.password, random));
    return out;
}

QByteArray WithSender(const QByteArray& old, const QString& address, const QString& name)
{
    Fields in(old);
    const QByteArray server = in.text().value_or(QByteArray());
    in.text();
    in.text();
    const qsizetype loginStart = in.at();
    // The login fields as far as they are whole: a cut one and what follows are left out.
    qsizetype loginEnd = loginStart;
    // Any present flag byte is kept, 0 included, since the optional's presence is tested, not its
    // value.
    if (in.byte()) {
        loginEnd = in.at();
        if (in.text()) {
            loginEnd = in.at();
            if (in.text()) loginEnd = in.at();
        }
    }
    QByteArray out;
    PutField(out, server);
    PutField(out, FieldBytes(address));
    PutField(out, FieldBytes(name));
    // Copies the login part unchanged; when an earlier field was cut, loginStart is the file's end
    // and nothing is copied.
    out.append(old.mid(loginStart, loginEnd - loginStart));
    return out;
}

} // namespace email
