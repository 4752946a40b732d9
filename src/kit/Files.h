#pragma once
// Text files in and out, and the folders the program keeps its files in.
//
// Reading accepts LF, CRLF and lone CR line ends and skips a UTF-8 byte-order mark.
// Writing goes to a temporary file beside the target that is renamed over it only when every
// byte was written: a failed write is reported and the old file stays whole.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace kit {

// Splits text into lines at LF, CRLF and CR. A final line end does not start another line.
QStringList splitLines(const QString& text);

class TextInputStream {
public:
    // Opens a file; returns null and sets the error when it cannot be read.
    static std::unique_ptr<TextInputStream> open(const QString& path, QString* error = nullptr);
    explicit TextInputStream(const QByteArray& bytes);

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The next line without its line end; the empty text at the end of the file.
    QString ReadLine();
    // Everything not read yet.
    QString ReadAll();

private:
    QString text_;
    qsizetype pos_ = 0;
};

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
    void WriteBytes(const QByteArray& bytes);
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

// Writes a whole file atomically; false (with the reason) when it could not.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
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
