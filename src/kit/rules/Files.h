#pragma once
// Text files in and out, and the folders the program keeps its files in.
//
// Reading accepts LF, CRLF and lone CR line ends and skips a UTF-8 byte-order mark.
// Writing goes to a temporary file beside the target that is renamed over it only when every
// byte was written: a failed write is reported and the old file stays whole.
#include "kit/rules/LargeTable.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

// Decodes UTF-8 that does not start a file: a byte-order mark at its start is a character of the
// text, where QString::fromUtf8 would drop it.
QString fromUtf8Inside(QByteArrayView bytes);

// Splits text into lines at LF, CRLF and CR. A final line end does not start another line.
QStringList splitLines(const QString& text);

// The lines of a text held whole in memory: each line is a view into the bytes, decoded only when
// asked for, so that a file of millions of lines is neither copied nor decoded line by line.
class TextInputStream {
public:
    // Reads a whole file; returns null and sets the error when it cannot be read.
    static std::unique_ptr<TextInputStream> open(const QString& path, QString* error = nullptr);
    // Reads a file a block at a time, so that only the part being read is held: lines stay valid
    // until Release is handed a later line. A file that cannot be read to its end reads as if it
    // ended there, and says so (failed).
    static std::unique_ptr<TextInputStream> openInBlocks(
        const QString& path, QString* error = nullptr, qsizetype blockSize = 1 << 20);
    // Reads the bytes as they are (use QByteArray::fromRawData to read memory held elsewhere).
    explicit TextInputStream(const QByteArray& bytes);
    ~TextInputStream();

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // The next line without its line end; the empty text at the end of the file.
    QString ReadLine() { return Decode(ReadLineBytes()); }
    // The next line as it stands in the file (UTF-8), valid as long as the stream (a stream read in
    // blocks: until a later line is released).
    QByteArrayView ReadLineBytes();
    // The text of a line this stream returned: the same text as if the whole file had been decoded
    // at once and then split.
    QString Decode(QByteArrayView line) const;
    // Everything not read yet.
    QString ReadAll();
    // The lines before `line` (one this stream returned) are not needed any more.
    void Release(QByteArrayView line);
    // The file could not be read to its end.
    bool failed() const { return failed_; }

private:
    TextInputStream() = default;
    // Moves the bytes from `from` on into a fresh block and reads more of the file after them.
    void refill(qsizetype from);

    QByteArray bytes_;
    qsizetype start_ = 0; // after a byte-order mark
    qsizetype pos_ = 0;
    qsizetype nextLf_ = -1; // where the next line ends were found (-1 not searched yet)
    qsizetype nextCr_ = -1;
    const char* first_ = nullptr; // where the first line starts, while it is held
    // Read in blocks: the file, the blocks lines handed out may still point into, and one to reuse.
    std::unique_ptr<QFile> file_;
    std::vector<QByteArray> retired_;
    QByteArray spare_;
    qsizetype blockSize_ = 0;
    bool more_ = false; // the file has bytes not read yet
    bool failed_ = false;
};

// Reads a whole file as it is. False, with the reason in the system's words, when it cannot: a
// folder gives the system's "is a directory".
bool readFileBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
// The same into a table: a large file's bytes then come from memory backed by huge pages, read
// without a page fault every 4 KB.
bool readFileBytes(const QString& path, LargeVector<char>& bytes, QString* error = nullptr);

// Reads a whole text file as UTF-8 (without a byte-order mark). Returns false when it cannot.
bool readTextFile(const QString& path, QString& text, QString* error = nullptr);

class TextOutputStream {
public:
    explicit TextOutputStream(const QString& path);
    ~TextOutputStream();
    // Creates the temporary file; false (with errorString) when it cannot.
    bool open();
    void Write(const QString& text);
    void WriteLine(const QString& line);
    void WriteBytes(QByteArrayView bytes);
    // Renames the finished file over the target; false when anything failed on the way.
    bool commit();
    // Drops the temporary file; the target is left as it was.
    void cancel();
    QString errorString() const { return error_; }

private:
    // Marks the stream failed, keeping the first reason.
    void fail(const QString& reason);

    QSaveFile file_;
    QString error_;
    bool failed_ = false;
};

// What writes a file's bytes into the stream, a piece at a time, so that a large file is never
// held whole in memory.
using FileBody = std::function<void(TextOutputStream&)>;

// Writes a whole file atomically; false (with the reason) when it could not.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with the bytes written by `body`; once a write has failed, later writes do nothing.
bool writeFileAtomically(const QString& path, const FileBody& body, QString* error = nullptr);
bool writeTextFileAtomically(const QString& path, const QString& text, QString* error = nullptr);

namespace folders {

// The folder that holds the program.
QString applicationFolder();
// True when the program runs from its installed place (not from a build tree).
bool runningInstalled();
// Where settings files live: ~/.config/Quillmere when installed, else beside the program.
// Created when missing.
QString SettingsFolder();
// A private per-user folder for temporary files (mode 0700, owned by the user), made on first use.
QString privateTempFolder();
// Where the program's own files (Examples, help) are: the installed data folder, or the
// resources folder of the source tree beside a build.
QString resourcesFolder();

// Tests point these elsewhere; an empty text goes back to the real place.
void setApplicationFolderOverride(const QString& path);
void setInstalledOverride(int installed); // -1 real, 0 no, 1 yes
void setHomeOverride(const QString& path);

} // namespace folders

} // namespace kit
