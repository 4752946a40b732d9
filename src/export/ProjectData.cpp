#include "export/ProjectData.h"

#include "dialogs/DateEntry.h"
#include "kit/rules/Files.h"
#include "kit/rules/Pool.h"
#include "kit/rules/TextCodec.h"
#include "model/rules/ImportedTree.h"
#include "projectfile/rules/ProjectFormat.h"
#include "util/rules/Module1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace exportfile {

namespace {

// How many lines a quoted cell may run over before its opening quote is taken as an older
// writer's unescaped quote instead: enough for any note, and a stray quote costs no more than this.
constexpr size_t kMaxRecordLines = 10000;

// The cells a node is made from; any later cells of a row are read past.
constexpr size_t kFields = 7;

// Distinct date texts whose reading is kept; a file of more reads the rest each time.
constexpr size_t kRememberedDates = 1 << 16;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The characters QChar::isSpace takes for space below 128.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A whole number from the leading number of a cell, rounded to the nearest and kept in range.
// Numbers are ASCII, so the cell's bytes are read as they stand, whatever their encoding.
int roundedNumber(QByteArrayView cell, double factor)
{
    const double v = projectfile::leadingNumber(cell) * factor;
    if (!(v == v)) return 0;
    const double limit = projectfile::kIntLimit;
    return static_cast<int>(std::lround(std::clamp(v, -limit, limit)));
}

// The fraction done, written with a full stop or (by older writers on some systems) a comma.
int percentOf(QByteArrayView cell)
{
    const qsizetype comma = cell.indexOf(',');
    if (comma < 0) return roundedNumber(cell, 100.0);
    std::string fraction(cell.data(), static_cast<size_t>(cell.size()));
    fraction[static_cast<size_t>(comma)] = '.';
    return roundedNumber(QByteArrayView(fraction.data(), cell.size()), 100.0);
}

// A caption or note as the writer put it on one line: the line and paragraph separators stand
// for its line feeds and carriage returns.
QString textOf(QString cell)
{
    for (QChar& c : cell) {
        if (c == QChar(0x2028))
            c = QLatin1Char('\n');
        else if (c == QChar(0x2029))
            c = QLatin1Char('\r');
    }
    return cell;
}

// A date written yyyy-mm-dd (the month and day may have one digit).
kit::DatePtr isoDate(const QString& t)
{
    const qsizetype n = t.size();
    if (n < 8 || n > 10 || t.at(4) != QLatin1Char('-')) return nullptr;
    const qsizetype second = t.indexOf(QLatin1Char('-'), 5);
    if (second < 6 || second > 7 || n - second - 1 < 1 || n - second - 1 > 2) return nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == 4 || i == second) continue;
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return nullptr;
    }
    const int year = QStringView(t).first(4).toInt();
    const int month = QStringView(t).sliced(5, second - 5).toInt();
    const int day = QStringView(t).sliced(second + 1).toInt();
    if (year < 1 || !QDate(year, month, day).isValid()) return nullptr;
    return kit::Date::make(year, month, day);
}

bool isBlank(const QString& line)
{
    for (const QChar c : line)
        if (!c.isSpace()) return false;
    return true;
}

// The text of a cell's bytes in the file's encoding.
class Decoder {
public:
    bool utf8 = true;
    QString operator()(QByteArrayView cell) const
    {
        if (cell.isEmpty()) return QString();
        return utf8 ? kit::fromUtf8Inside(cell) : kit::fromWindows1252(cell);
    }
    // A caption or note: the separators are looked for only where their first byte stands (in
    // UTF-8; Windows-1252 has none).
    QString text(QByteArrayView cell) const
    {
        if (utf8 && cell.contains('\xE2')) return textOf((*this)(cell));
        return (*this)(cell);
    }
};

// A row's first cells as bytes: views into the file, or into the row's own buffers for a cell whose
// doubled quotes were undone or whose lines were joined. Valid until the row is read into again.
struct Row {
    int line = 0; // the line of the file the row starts on
    std::array<QByteArrayView, kFields> cells {};
    std::array<std::string, kFields> rebuilt;
    std::string line_; // an older writer's line without its quotes

    Row() = default;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    QByteArrayView field(size_t k) const { return cells[k - 1]; }
};

// The dates of the rows, counting the cells that hold text that is no date. Projects hold few
// distinct date texts, so each is read once and its reading kept.
class DateReader {
public:
    DateReader(ProjectDataRead& result, const Decoder& decode)
        : result_(result)
        , decode_(decode)
        , pattern_(Module1::GetDateFormat())
    {
    }
    void read(NodeDate& date, QByteArrayView cell, int line)
    {
        const std::string_view key(cell.data(), static_cast<size_t>(cell.size()));
        auto known = read_.find(key);
        Reading reading;
        if (known != read_.end()) {
            reading = known->second;
        } else {
            reading = readText(decode_(cell));
            if (read_.size() < kRememberedDates) read_.emplace(key, reading);
        }
        if (reading.kind == Reading::Date)
            date.setSeconds(reading.seconds);
        else if (reading.kind == Reading::NoDate && result_.unreadDates++ == 0)
            result_.firstUnreadDateLine = line;
    }

private:
    struct Reading {
        enum Kind { Empty, Date, NoDate } kind = Empty;
        double seconds = 0;
    };
    Reading readText(const QString& text) const
    {
        const QString t = text.trimmed();
        if (t.isEmpty()) return {};
        kit::DatePtr date = isoDate(t);
        if (!date) date = dialogs::parseDateField(t, pattern_);
        if (!date) return { Reading::NoDate };
        return { Reading::Date, date->TotalSeconds() };
    }
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    ProjectDataRead& result_;
    const Decoder& decode_;
    const QString pattern_;
    std::unordered_map<std::string, Reading, Hash, std::equal_to<>> read_;
};

// The text of a column's last cell: rows that repeat a note (a template's, or one pasted into
// each row) share one string instead of each making its own.
class LastText {
public:
    QString text(const Decoder& decode, QByteArrayView cell)
    {
        if (cell.isEmpty()) return QString();
        if (QByteArrayView(bytes_) != cell) {
            text_ = decode.text(cell);
            bytes_.assign(cell.data(), static_cast<size_t>(cell.size()));
        }
        return text_;
    }

private:
    std::string bytes_;
    QString text_;
};

DragPicPtr nodeOf(const Row& row, const Decoder& decode, DateReader& dates, LastText& notes)
{
    auto node = newReadNode();
    node->BelongToCluster = true;
    node->Text = decode.text(row.field(2));
    dates.read(node->dateD, row.field(3), row.line);
    dates.read(node->dateS, row.field(4), row.line);
    dates.read(node->dateF, row.field(6), row.line);
    node->PDone = percentOf(row.field(5));
    node->Done = node->PDone == 100;
    node->status = node->Done ? QStringLiteral("green") : QStringLiteral("grey");
    node->Notes = notes.text(decode, row.field(7));
    node->x = -100;
    node->y = -100;
    return node;
}

// The records of the file one at a time, read from its bytes (the commas, quotes and line ends
// that shape them are ASCII in both encodings), so that a file that is refused is read no further
// than its second row.
//
// A record's cells follow RFC 4180: a quoted cell keeps its commas and line ends (each line end is
// a line feed in the cell), a doubled quote inside it stands for one quote. A record that does not
// end so (a quote closed before other text, or never closed) is an older writer's line.
class Records {
public:
    explicit Records(const QByteArray& bytes)
        : bytes_(bytes)
    {
        QByteArrayView body(bytes);
        if (body.startsWith(kByteOrderMark)) pos_ = 3;
        decode.utf8 = body.sliced(pos_).isValidUtf8();
        // A second mark is dropped with the first line's decoding, as a text decoder drops it.
        if (decode.utf8 && body.sliced(pos_).startsWith(kByteOrderMark)) pos_ += 3;
    }

    // The next record that is not a blank line; false at the end.
    bool next(Row& row)
    {
        qsizetype begin = 0;
        for (;;) {
            if (pos_ >= n()) return false;
            begin = pos_;
            row.line = ++lines_;
            if (!isBlankLine(begin)) break;
            pos_ = afterLineEnd(lineEnd(begin));
        }
        if (readCells(row)) return true;
        // Not a record of quoted cells after all: the first line alone, as older writers wrote it,
        // and the lines read past it are read again.
        const qsizetype end = lineEnd(begin);
        pos_ = afterLineEnd(end);
        lines_ = row.line;
        olderWritersCells(row, QByteArrayView(data() + begin, end - begin));
        return true;
    }

    Decoder decode;

private:
    const char* data() const { return bytes_.constData(); }
    qsizetype n() const { return bytes_.size(); }

    qsizetype lineEnd(qsizetype from) const
    {
        const char* d = data();
        qsizetype i = from;
        while (i < n() && !isLineEnd(d[i]))
            ++i;
        return i;
    }
    // Where the line after a line end starts (a CR LF pair is one line end).
    qsizetype afterLineEnd(qsizetype end) const
    {
        if (end >= n()) return n();
        if (data()[end] == '\r' && end + 1 < n() && data()[end + 1] == '\n') return end + 2;
        return end + 1;
    }

    bool isBlankLine(qsizetype begin) const
    {
        const char* d = data();
        for (qsizetype i = begin; i < n() && !isLineEnd(d[i]); ++i) {
            if (isAsciiSpace(d[i])) continue;
            if (static_cast<unsigned char>(d[i]) < 0x80) return false;
            // Spaces beyond ASCII are told by their text.
            return isBlank(decode(QByteArrayView(d + begin, lineEnd(begin) - begin)));
        }
        return true;
    }

    // The cells of the record at pos_, and pos_ past it; false when it is no record of quoted cells.
    bool readCells(Row& row)
    {
        const char* d = data();
        const qsizetype size = n();
        qsizetype p = pos_;
        size_t k = 0; // the cell being read
        size_t extraLines = 0;
        for (;; ++k) {
            QByteArrayView cell;
            if (p < size && d[p] == '"') {
                std::string* built = k < kFields ? &row.rebuilt[k] : nullptr;
                bool isBuilt = false;
                const auto keep = [&](qsizetype from, qsizetype to) {
                    if (!built) return;
                    if (!isBuilt) built->clear();
                    isBuilt = true;
                    built->append(d + from, static_cast<size_t>(to - from));
                };
                qsizetype from = ++p;
                for (;;) {
                    while (p < size && d[p] != '"' && !isLineEnd(d[p]))
                        ++p;
                    if (p >= size) return false; // open to the end of the file
                    const char c = d[p];
                    if (c == '"') {
                        if (p + 1 < size && d[p + 1] == '"') {
                            keep(from, p + 1); // a doubled quote: one of them
                            p += 2;
                            from = p;
                            continue;
                        }
                        if (p + 1 < size && d[p + 1] != ',' && !isLineEnd(d[p + 1])) return false;
                        if (isBuilt) {
                            keep(from, p);
                            cell = QByteArrayView(*built);
                        } else {
                            cell = QByteArrayView(d + from, p - from);
                        }
                        ++p;
                        break;
                    }
                    if (isLineEnd(c)) {
                        // The line end belongs to the cell; spreadsheets write a line feed there.
                        if (extraLines == kMaxRecordLines) return false;
                        ++extraLines;
                        keep(from, p);
                        if (built) built->push_back('\n');
                        p = afterLineEnd(p);
                        from = p;
                        if (p >= size) return false; // no line follows
                        continue;
                    }
                }
            } else {
                const qsizetype from = p;
                while (p < size && d[p] != ',' && !isLineEnd(d[p]))
                    ++p;
                cell = QByteArrayView(d + from, p - from);
            }
            if (k < kFields) row.cells[k] = cell;
            if (p < size && d[p] == ',') {
                ++p;
                continue;
            }
            break; // the record ends with its line
        }
        for (++k; k < kFields; ++k)
            row.cells[k] = {};
        lines_ += static_cast<int>(extraLines);
        pos_ = afterLineEnd(p);
        return true;
    }

    // A line of an older writer, which quoted every cell without doubling the quotes inside: the
    // cells are what stands between the quotes around the line and its quote-comma-quote
    // separators.
    static void olderWritersCells(Row& row, QByteArrayView line)
    {
        QByteArrayView rest;
        QByteArrayView separator;
        const qsizetype n = line.size();
        if (n >= 2 && line.front() == '"' && line.back() == '"') {
            rest = line.sliced(1, n - 2);
            separator = "\",\"";
        } else {
            row.line_.clear();
            for (const char c : line)
                if (c != '"') row.line_.push_back(c);
            rest = QByteArrayView(row.line_);
            separator = ",";
        }
        for (size_t k = 0; k < kFields; ++k) {
            if (rest.data() == nullptr) {
                row.cells[k] = {};
                continue;
            }
            const qsizetype at = rest.indexOf(separator);
            row.cells[k] = at < 0 ? rest : rest.first(at);
            rest = at < 0 ? QByteArrayView() : rest.sliced(at + separator.size());
        }
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    int lines_ = 0;
};

} // namespace

ProjectDataRead ReadProjectData(const QString& text)
{
    return ReadProjectData(text.toUtf8());
}

ProjectDataRead ReadProjectData(const QByteArray& bytes)
{
    ProjectDataRead result;
    // The captions and notes of a large file take about as much room again as its bytes.
    const kit::pool::TreeHeap heap(static_cast<std::size_t>(bytes.size()) / 2 * 3);
    Records records(bytes);
    const Decoder& decode = records.decode;
    Row first;
    Row second;
    const bool hasFirst = records.next(first);
    if (!hasFirst || !records.next(second)) {
        result.refused = true;
        return result;
    }
    const auto isProjectRow
        = [&decode](const Row& row) { return decode(row.field(1)).trimmed() == QLatin1String("-1"); };
    // Each row becomes its node as it is read, so that the cells of the whole file are never held.
    DateReader dates(result, decode);
    LastText notes;
    std::vector<std::pair<int, DragPicPtr>> nodes; // each node with its level
    int previous = -1;
    const auto add = [&](const Row& row) {
        // The levels as the tree can hold them: no task above the top level, the first task on it,
        // and no row more than one level below the row before it.
        int level = 0;
        if (!nodes.empty()) {
            level = std::clamp(roundedNumber(row.field(1), 1.0), 0, previous + 1);
            previous = level;
        }
        nodes.emplace_back(level, nodeOf(row, decode, dates, notes));
    };
    if (isProjectRow(first)) {
        add(first);
        add(second);
    } else if (isProjectRow(second)) {
        add(second);
    } else {
        result.refused = true;
        result.reason
            = decode(second.field(1)).left(3).compare(QLatin1String("Due"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        return result;
    }
    while (records.next(first))
        add(first);

    result.top = model::importedTree(
        nodes.size(), [&nodes](size_t i) { return nodes[i].first; },
        [&nodes](size_t i) { return std::move(nodes[i].second); });
    return result;
}

} // namespace exportfile
