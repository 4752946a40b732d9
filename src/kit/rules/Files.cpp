#include "kit/rules/Files.h"
#include "kit/rules/BuildPaths.h"
#include "kit/rules/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The whole file: one byte-order mark is skipped, and the decoder skips a second one.
QString decode(const QByteArray& bytes)
{
    QByteArrayView v(bytes);
    if (v.startsWith(kByteOrderMark)) v = v.sliced(3);
    return QString::fromUtf8(v);
}

} // namespace

QString fromUtf8Inside(QByteArrayView bytes)
{
    if (!bytes.startsWith(kByteOrderMark)) return QString::fromUtf8(bytes);
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

std::unique_ptr<TextInputStream> TextInputStream::open(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return nullptr;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return nullptr;
    }
    return std::make_unique<TextInputStream>(bytes);
}

std::unique_ptr<TextInputStream> TextInputStream::openInBlocks(
    const QString& path, QString* error, qsizetype blockSize)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        if (error) *error = file->errorString();
        return nullptr;
    }
    std::unique_ptr<TextInputStream> in(new TextInputStream);
    in->file_ = std::move(file);
    in->blockSize_ = std::max<qsizetype>(blockSize, 4);
    in->more_ = true;
    in->refill(0);
    if (in->failed_) {
        if (error) *error = in->file_->errorString();
        return nullptr;
    }
    if (QByteArrayView(in->bytes_).startsWith(kByteOrderMark)) in->start_ = in->pos_ = 3;
    in->first_ = in->bytes_.constData() + in->start_;
    return in;
}

TextInputStream::TextInputStream(const QByteArray& bytes)
    : bytes_(bytes)
{
    if (QByteArrayView(bytes_).startsWith(kByteOrderMark)) start_ = pos_ = 3;
    first_ = bytes_.constData() + start_;
}

TextInputStream::~TextInputStream() = default;

void TextInputStream::refill(qsizetype from)
{
    const qsizetype rest = bytes_.size() - from;
    // A line longer than a block gets twice its room, so that it is copied a bounded number of times.
    const qsizetype size = std::max(blockSize_, rest * 2);
    QByteArray next = std::move(spare_);
    spare_ = QByteArray();
    next.resize(size);
    if (rest > 0) std::memcpy(next.data(), bytes_.constData() + from, static_cast<size_t>(rest));
    qsizetype filled = rest;
    while (more_ && filled < size) {
        const qint64 got = file_->read(next.data() + filled, size - filled);
        if (got < 0) failed_ = true;
        if (got <= 0)
            more_ = false;
        else
            filled += got;
    }
    next.resize(filled);
    // The first line, not handed out yet, moves with the rest.
    if (first_ && first_ >= bytes_.constData() + from && first_ <= bytes_.constData() + bytes_.size())
        first_ = next.constData() + (first_ - (bytes_.constData() + from));
    // Lines handed out may still point into the old block.
    if (!bytes_.isEmpty()) retired_.push_back(std::move(bytes_));
    bytes_ = std::move(next);
    pos_ -= from;
    nextLf_ = nextCr_ = -1;
}

void TextInputStream::Release(QByteArrayView line)
{
    if (retired_.empty()) return;
    const char* data = bytes_.constData();
    if (line.data() < data || line.data() > data + bytes_.size()) return; // still in an older block
    for (const QByteArray& old : retired_) {
        if (first_ >= old.constData() && first_ <= old.constData() + old.size()) first_ = nullptr;
    }
    spare_ = std::move(retired_.back());
    retired_.clear();
}

QByteArrayView TextInputStream::ReadLineBytes()
{
    qsizetype n, begin, end;
    const char* data;
    // The next CR and the next LF are each searched for once and kept until the read passes them,
    // so that a file of one kind of line end is still scanned only once.
    const auto find = [&](char c, qsizetype& cached) {
        if (cached < begin) {
            const void* hit = std::memchr(data + begin, c, static_cast<size_t>(n - begin));
            cached = hit ? static_cast<const char*>(hit) - data : n;
        }
        return cached;
    };
    for (;;) {
        n = bytes_.size();
        data = bytes_.constData();
        begin = pos_;
        if (begin >= n) return QByteArrayView(data + n, 0);
        end = std::min(find('\n', nextLf_), find('\r', nextCr_));
        // A line read in blocks is whole once its end is in the block, and a CR once the byte after
        // it is known.
        if (!more_ || (end < n && !(data[end] == '\r' && end + 1 == n))) break;
        refill(begin);
    }
    qsizetype next = end;
    if (next < n) {
        if (data[next] == '\r' && next + 1 < n && data[next + 1] == '\n') ++next;
        ++next;
    }
    pos_ = next;
    const QByteArrayView line(data + begin, end - begin);
    // The end of the file is known as soon as the last line is read.
    if (pos_ >= n && more_) refill(pos_);
    return line;
}

QString TextInputStream::Decode(QByteArrayView line) const
{
    if (line.data() == first_) return QString::fromUtf8(line);
    return fromUtf8Inside(line);
}

QString TextInputStream::ReadAll()
{
    const bool first = bytes_.constData() + pos_ == first_;
    while (more_)
        refill(pos_);
    const QByteArrayView rest = QByteArrayView(bytes_).sliced(pos_);
    pos_ = bytes_.size();
    return first ? QString::fromUtf8(rest) : fromUtf8Inside(rest);
}

namespace {

// Opens a file to be read whole; false, with the reason, for a folder or a file that cannot be
// opened.
bool openWhole(const QString& path, QFile& in, QString* error)
{
    if (QFileInfo(path).isDir()) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    in.setFileName(path);
    if (in.open(QIODevice::ReadOnly)) return true;
    if (error) *error = in.errorString();
    return false;
}

} // namespace

bool readFileBytes(const QString& path, QByteArray& bytes, QString* error)
{
    QFile in;
    if (!openWhole(path, in, error)) return false;
    bytes = in.readAll();
    if (in.error() == QFileDevice::NoError) return true;
    if (error) *error = in.errorString();
    return false;
}

bool readFileBytes(const QString& path, LargeVector<char>& bytes, QString* error)
{
    QFile in;
    if (!openWhole(path, in, error)) return false;
    const auto expected = static_cast<std::size_t>(std::max<qint64>(in.size(), 0));
    bytes.resize(expected);
    std::size_t got = 0;
    while (got < expected) {
        const qint64 read = in.read(bytes.data() + got, static_cast<qint64>(expected - got));
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    // A file that grew while it was read is read to its end.
    if (got == expected) {
        const QByteArray rest = in.readAll();
        bytes.insert(bytes.end(), rest.begin(), rest.end());
    }
    if (in.error() == QFileDevice::NoError) return true;
    if (error) *error = in.errorString();
    return false;
}

bool readTextFile(const QString& path, QString& text, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    text = decode(bytes);
    return true;
}

namespace {

QString systemReason(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError != 0 ? systemError : EIO));
}

// Why a write failed: Qt's text when it says more than "Unknown error", else the system's words.
QString writeFailure(const QFileDevice& file, int systemError)
{
    const QString qt = file.errorString();
    if (!qt.isEmpty() && qt != QLatin1String("Unknown error")) return qt;
    return systemReason(systemError);
}

int injectedFault(const QString& path, FileStep step)
{
    const auto& fault = seams().fileFault;
    return fault ? fault(path, step) : 0;
}

} // namespace

TextOutputStream::TextOutputStream(const QString& path) : file_(path) {}

TextOutputStream::~TextOutputStream()
{
    if (file_.isOpen()) file_.cancelWriting();
}

bool TextOutputStream::open()
{
    if (!file_.open(QIODevice::WriteOnly)) {
        error_ = file_.errorString();
        failed_ = true;
        return false;
    }
    return true;
}

void TextOutputStream::fail(const QString& reason)
{
    if (!failed_) error_ = reason;
    failed_ = true;
}

void TextOutputStream::WriteBytes(QByteArrayView bytes)
{
    if (failed_ || !file_.isOpen()) {
        failed_ = true;
        return;
    }
    if (const int e = injectedFault(file_.fileName(), FileStep::Write)) {
        fail(systemReason(e));
        return;
    }
    errno = 0;
    if (file_.write(bytes.data(), bytes.size()) != bytes.size()) fail(writeFailure(file_, errno));
}

void TextOutputStream::Write(const QString& text)
{
    WriteBytes(text.toUtf8());
}

void TextOutputStream::WriteLine(const QString& line)
{
    QByteArray b = line.toUtf8();
    b.append('\n');
    WriteBytes(b);
}

bool TextOutputStream::commit()
{
    if (!file_.isOpen()) {
        if (error_.isEmpty()) error_ = QStringLiteral("The file was not opened.");
        return false;
    }
    // What is still buffered goes to the disk here, so that a disk that fills now is reported in
    // the system's words; QSaveFile's own commit would only say "Unknown error".
    errno = 0;
    if (!failed_ && !file_.flush()) fail(writeFailure(file_, errno));
    if (!failed_) {
        if (const int e = injectedFault(file_.fileName(), FileStep::Replace)) fail(systemReason(e));
    }
    if (failed_) {
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    errno = 0;
    if (!file_.commit()) {
        error_ = writeFailure(file_, errno);
        return false;
    }
    return true;
}

void TextOutputStream::cancel()
{
    if (file_.isOpen()) {
        file_.cancelWriting();
        file_.commit();
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeFileAtomically(path, [&bytes](TextOutputStream& out) { out.WriteBytes(bytes); }, error);
}

bool writeFileAtomically(const QString& path, const FileBody& body, QString* error)
{
    TextOutputStream out(path);
    if (!out.open()) {
        if (error) *error = out.errorString();
        return false;
    }
    body(out);
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

bool writeTextFileAtomically(const QString& path, const QString& text, QString* error)
{
    return writeFileAtomically(path, text.toUtf8(), error);
}

namespace folders {

namespace {
QString& appOverride()
{
    static QString s;
    return s;
}
int& installedOverride()
{
    static int v = -1;
    return v;
}
QString& homeOverride()
{
    static QString s;
    return s;
}

// A folder that only this user can enter: exists (or is made) with mode 0700, is no link,
// and belongs to the user.
bool ensurePrivateFolder(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st { };
    if (::lstat(p.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0) return false;
    return true;
}
} // namespace

void setApplicationFolderOverride(const QString& path)
{
    appOverride() = path;
}
void setInstalledOverride(int installed)
{
    installedOverride() = installed;
}
void setHomeOverride(const QString& path)
{
    homeOverride() = path;
}

QString applicationFolder()
{
    if (!appOverride().isEmpty()) return appOverride();
    return QCoreApplication::applicationDirPath();
}

bool runningInstalled()
{
    if (installedOverride() >= 0) return installedOverride() == 1;
    const QString dir = QDir(applicationFolder()).canonicalPath();
    const QString bindir = QDir(QString::fromUtf8(build::installBinDir())).canonicalPath();
    return (!bindir.isEmpty() && dir == bindir) || dir.startsWith(QLatin1String("/usr/"))
        || dir.startsWith(QLatin1String("/opt/"));
}

QString SettingsFolder()
{
    QString path;
    if (runningInstalled()) {
        const QString home = homeOverride().isEmpty() ? QDir::homePath() : homeOverride();
        path = home + QStringLiteral("/.config/Quillmere");
    } else {
        path = applicationFolder();
    }
    QDir().mkpath(path);
    return path;
}

QString privateTempFolder()
{
    static QString cached;
    if (!cached.isEmpty() && QFileInfo(cached).isDir()) return cached;
    const QString base = QDir::tempPath() + QStringLiteral("/quillmere-") + QString::number(::getuid());
    if (ensurePrivateFolder(base)) {
        cached = base;
        return cached;
    }
    // Someone else holds the usual name: make a fresh one of our own.
    QString tmpl = QDir::tempPath() + QStringLiteral("/quillmere-XXXXXX");
    QByteArray t = QFile::encodeName(tmpl);
    if (char* made = ::mkdtemp(t.data())) {
        cached = QFile::decodeName(made);
        return cached;
    }
    return QString();
}

QString resourcesFolder()
{
    if (runningInstalled()) return QString::fromUtf8(build::installDataDir());
    const QString beside = applicationFolder() + QStringLiteral("/resources");
    if (QFileInfo(beside).isDir()) return beside;
    return QString::fromUtf8(build::sourceResources());
}

} // namespace folders

} // namespace kit
