#pragma once
// The bytes of an export file, written straight from the rows' fields in UTF-8: no line is made as
// a string of its own. The bytes either grow in one buffer, whose line ends can be remembered so
// that the same writing also gives the file's lines (an e-mail body, the tests), or go on to a file
// a chunk at a time, so that a file of a million rows is never held whole beside the rows.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace kit {
class TextOutputStream;
}

namespace exportfile {

class ExportBuffer {
public:
    // The bytes kept in memory (about `expected` of them); with `keepLines`, lines() can be asked.
    explicit ExportBuffer(qsizetype expected = 0, bool keepLines = false);
    // The bytes handed on to the file whenever about `chunk` of them are waiting; finish() hands on
    // the rest.
    explicit ExportBuffer(kit::TextOutputStream& file, qsizetype chunk = qsizetype(1) << 20);
    // The same, with the bytes handed on to `sink`.
    explicit ExportBuffer(std::function<void(QByteArrayView)> sink, qsizetype chunk = qsizetype(1) << 20);
    ExportBuffer(const ExportBuffer&) = delete;
    ExportBuffer& operator=(const ExportBuffer&) = delete;

    // ASCII text as it is.
    template <qsizetype N> void ascii(const char (&text)[N]) { ascii(text, N - 1); }
    void ascii(const char* text, qsizetype size);
    void ascii(char c);
    void blanks(qsizetype n);
    // A whole number in decimal digits.
    void number(long long value);

    // The text in UTF-8 (an unpaired surrogate as QString::toUtf8 writes it).
    void text(QStringView s);
    // The text with every line end (CR LF, CR or LF) and tab written as a blank, as the fixed-column
    // text report keeps a caption on its line. Returns the characters written (a character beyond
    // the BMP counts once).
    qsizetype oneLine(QStringView s);
    // The text inside double quotes, a quote in it doubled; with `separators`, a line feed written
    // as U+2028 and a carriage return as U+2029 (the project data file's cells).
    void quoted(QStringView s, bool separators = false);
    // The same without the quotes around it, for a cell written in parts.
    void quotedInside(QStringView s, bool separators = false);

    // Markup text (HTML and XML): the characters XML cannot hold are left out, & < > escaped.
    enum class Markup {
        Text,
        Attribute, // also " escaped
        Breaks, // also every line end (CR LF, CR or LF) written as <br>
    };
    void markup(QStringView s, Markup kind = Markup::Text);

    // The end of a line.
    void endLine();

    // The file's bytes; the buffer is empty afterwards.
    QByteArray takeBytes();
    // The lines written, each without its line end (a buffer that keeps its lines).
    QStringList lines() const;
    // Hands the bytes still waiting on to the file or the sink.
    void finish();

private:
    void reserveMore(qsizetype n);
    char* room(qsizetype n)
    {
        if (end_ - at_ < n) reserveMore(n);
        return at_;
    }

    QByteArray bytes_;
    char* at_ = nullptr; // the next byte to write
    char* end_ = nullptr; // the end of the room bytes_ holds
    std::function<void(QByteArrayView)> sink_; // where the bytes go on to, if anywhere
    bool keepLines_ = false;
    std::vector<qsizetype> lineEnds_;
};

// What writes a file (a kit::FileBody) by having `write` fill a buffer that hands its bytes on to
// the file a chunk of about `chunk` bytes at a time, the rest when `write` is done.
std::function<void(kit::TextOutputStream&)> streamedBody(
    std::function<void(ExportBuffer&)> write, qsizetype chunk = qsizetype(1) << 20);

} // namespace exportfile
