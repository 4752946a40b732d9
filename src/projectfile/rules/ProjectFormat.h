#pragma once
// The values of a project file (.qmx): one value a line, numbers in decimal, dates as seconds since
// 1904 in scientific notation, status words and text values in Base64, captions as plain lines, and
// the markers that frame sub-levels, records and the file.
//
// Everything here is a pure conversion between a field and its line; the walks that write and read
// whole files are writeProject and readProject (ProjectIO.h). The reader works on the lines as they
// stand in the file (UTF-8 bytes): each byte form gives what its text form gives for the decoded
// line. The writer appends each field straight to the file's buffer.
#include "kit/rules/Date.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <string>

namespace projectfile {

// The buffer a file is written into. Fields are written straight at the cursor into room made
// ahead of them, so a field costs no call into the byte array and no temporary of its own. Full
// blocks go to the sink, or are kept together when there is none.
class FileBuffer {
public:
    using Sink = std::function<void(QByteArrayView)>;
    FileBuffer() = default;
    explicit FileBuffer(Sink sink, qsizetype block = kBlock);
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Room for at least n bytes at the cursor; what is written there counts once passed to advance.
    char* room(qsizetype n)
    {
        if (end_ - cursor_ < n) grow(n);
        return cursor_;
    }
    void advance(char* to) { cursor_ = to; }
    void append(char c) { *room(1) = c, ++cursor_; }
    void append(const char* bytes, qsizetype n);
    void append(const char* text)
    {
        append(text, static_cast<qsizetype>(std::char_traits<char>::length(text)));
    }
    // Hands on what is left; without a sink, gives all that was written. The buffer is empty after.
    QByteArray take();

private:
    static constexpr qsizetype kBlock = 256 * 1024;
    void grow(qsizetype n);
    void handOn(QByteArrayView bytes);
    qsizetype used() const { return cursor_ ? cursor_ - bytes_.constData() : 0; }
    QByteArray bytes_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    qsizetype block_ = kBlock;
    Sink sink_;
    QByteArray whole_;
};

// The version this program writes.
inline constexpr char kVersion[] = "1.7";
// Line 1 of every file written.
QString versionLine();

inline constexpr char kVersionPrefix[] = "qmxv";
inline constexpr char kSubLevelStart[] = "SSXNNX";
inline constexpr char kSubLevelEnd[] = "EENXX";
inline constexpr char kRecordEnd[] = "eeEnNn";
inline constexpr char kEndText[] = "EndOfProjectFile";

// The last line of every file: the Base64 of "EndOfProjectFile".
const QString& endMarkerLine();
// The line decodes to "EndOfProjectFile" (letter case ignored).
bool isEndMarker(QStringView line);

// The line is the literal, letter case ignored.
bool is(QStringView line, const char* literal);
bool is(QByteArrayView line, const char* literal);
bool isEndMarker(QByteArrayView line);

// The text shift of captions, notes and link paths. Characters below the bound move by the amount;
// the amount is 0, so every text comes back exactly as it was written.
inline constexpr char16_t kShiftBound = 0x20;
inline constexpr int kShiftAmount = 0;
QString shift(const QString& text);
QString unshift(const QString& text);
QByteArray unshiftBytes(QByteArray bytes);

// Flags: "1" or "0"; read as true only for "1".
inline QByteArray flagLine(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}
inline bool flagValue(QStringView line)
{
    return line == u"1";
}
inline bool flagValue(QByteArrayView line)
{
    return line.size() == 1 && line.front() == '1';
}

// The number at the start of a line (blanks before it skipped); 0 when the line starts with none.
// Only plain decimal notation with an optional fraction and exponent counts as a number.
double leadingNumber(QStringView line);
double leadingNumber(QByteArrayView line);

// Integers are kept within this range, so that no sum of coordinates can overflow.
inline constexpr int kIntLimit = 100000000;
// The number at the start of the line, its fraction dropped, kept within +-kIntLimit.
int intValue(QStringView line);
int intValue(QByteArrayView line);
void appendNumber(FileBuffer& out, int value);

// Dates: "-1" when absent, else the total seconds as one digit, ".", up to sixteen digits without
// trailing zeros, "e", the exponent's sign and digits ("3.792096e+9").
QByteArray dateLine(const kit::DatePtr& date);
// "-1" gives no date; any other line a new date of the number read (0 when none). Seconds outside
// the years 1 to 9999 are taken as the nearest end of that range.
kit::DatePtr dateValue(QStringView line);
// The seconds of a date line as dateValue takes them, without making a date object; none for "-1".
std::optional<double> dateSeconds(QByteArrayView line);
void appendDate(FileBuffer& out, const kit::Date* date);

// Status words: Base64 of the word.
QByteArray statusLine(const QString& word);
QString statusValue(QStringView line);
QString statusValue(QByteArrayView line);
void appendStatus(FileBuffer& out, const QString& word);

// Text values (notes, link paths): Base64 of the shifted "0" followed by the text, never empty.
QByteArray textLine(const QString& text);
QString textValue(QStringView line);
QString textValue(QByteArrayView line);
void appendText(FileBuffer& out, const QString& text);

// Captions: the shifted caption as a plain line. A line break or any other control character
// would break the file's lines, so each is written as a blank.
QString captionLine(const QString& caption);
QString captionValue(const QString& line);
void appendCaption(FileBuffer& out, const QString& caption);

// The version of a file, from line 1 without its first four characters.
struct FileVersion {
    float number = 0; // the number at the start of the text (0 when none)
    QString text; // the shortest text that reads back as the same single-precision number
    bool newer = false; // the text sorts after "1.7"
    bool layout14 = false; // thirteen-line records without a record end
    bool notes = false; // line 13 holds notes
    bool linkLines = false; // lines 15 and 16 hold the link path and type
};
FileVersion fileVersion(QStringView afterPrefix);

} // namespace projectfile
