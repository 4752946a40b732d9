#include "export/ProjectData.h"

#include "dialogs/DateEntry.h"
#include "kit/rules/Files.h"
#include "kit/rules/TextCodec.h"
#include "model/rules/ImportedTree.h"
#include "projectfile/rules/ProjectFormat.h"
#include "util/rules/Module1.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace exportfile {

namespace {

// How many lines a quoted cell may run over before its opening quote is taken as an older
// writer's unescaped quote instead: enough for any note, and a stray quote costs no more than this.
constexpr size_t kMaxRecordLines = 10000;

QString field(const QStringList& cells, qsizetype k)
{
    return cells.value(k - 1);
}

// A whole number from the leading number of a text, rounded to the nearest and kept in range.
int roundedNumber(const QString& text, double factor)
{
    const double v = projectfile::leadingNumber(text) * factor;
    if (!(v == v)) return 0;
    const double limit = projectfile::kIntLimit;
    return static_cast<int>(std::lround(std::clamp(v, -limit, limit)));
}

// The fraction done, written with a full stop or (by older writers on some systems) a comma.
int percentOf(QString fraction)
{
    const qsizetype comma = fraction.indexOf(QLatin1Char(','));
    if (comma >= 0) fraction[comma] = QLatin1Char('.');
    return roundedNumber(fraction, 100.0);
}

// A caption or note as the writer put it on one line: the line and paragraph separators stand
// for its line feeds and carriage returns.
QString textOf(const QString& cell)
{
    if (!cell.contains(QChar(0x2028)) && !cell.contains(QChar(0x2029))) return cell;
    QString out = cell;
    for (QChar& c : out) {
        if (c == QChar(0x2028))
            c = QLatin1Char('\n');
        else if (c == QChar(0x2029))
            c = QLatin1Char('\r');
    }
    return out;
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

bool isProjectRow(const QStringList& cells)
{
    return field(cells, 1).trimmed() == QLatin1String("-1");
}

struct Row {
    int line = 0; // the line of the file the row starts on
    QStringList cells;
};

// The dates of the rows, counting the cells that hold text that is no date.
class DateReader {
public:
    explicit DateReader(ProjectDataRead& result)
        : result_(result)
        , pattern_(Module1::GetDateFormat())
    {
    }
    kit::DatePtr operator()(const QString& text, int line)
    {
        const QString t = text.trimmed();
        if (t.isEmpty()) return nullptr;
        kit::DatePtr date = isoDate(t);
        if (!date) date = dialogs::parseDateField(t, pattern_);
        if (!date && result_.unreadDates++ == 0) result_.firstUnreadDateLine = line;
        return date;
    }

private:
    ProjectDataRead& result_;
    const QString pattern_;
};

DragPicPtr nodeOf(const Row& row, DateReader& dates)
{
    const QStringList& cells = row.cells;
    auto node = std::make_shared<DragPic>();
    node->BelongToCluster = true;
    node->Text = textOf(field(cells, 2));
    node->dateD = dates(field(cells, 3), row.line);
    node->dateS = dates(field(cells, 4), row.line);
    node->dateF = dates(field(cells, 6), row.line);
    node->PDone = percentOf(field(cells, 5));
    node->Done = node->PDone == 100;
    node->status = node->Done ? QStringLiteral("green") : QStringLiteral("grey");
    node->Notes = textOf(field(cells, 7));
    node->x = -100;
    node->y = -100;
    return node;
}

bool isBlank(const QString& line)
{
    for (const QChar c : line)
        if (!c.isSpace()) return false;
    return true;
}

// The cells of a record as far as it has been read, quoted cells by the rules of RFC 4180.
class CellParser {
public:
    enum State { Complete, Open, Malformed };

    // Reads one line of the record; Open when it ends inside a quoted cell.
    State feed(const QString& line)
    {
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = line.at(i);
            if (quoted_) {
                if (c != QLatin1Char('"')) {
                    cell_ += c;
                } else if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                    cell_ += c; // a doubled quote
                    ++i;
                } else if (i + 1 == n || line.at(i + 1) == QLatin1Char(',')) {
                    quoted_ = false;
                } else {
                    return Malformed;
                }
            } else if (c == QLatin1Char(',')) {
                cells_ << cell_;
                cell_.clear();
            } else if (c == QLatin1Char('"') && cell_.isEmpty()) {
                quoted_ = true;
            } else {
                cell_ += c;
            }
        }
        if (quoted_) {
            // The line end belongs to the cell; spreadsheets write a line feed there.
            cell_ += QLatin1Char('\n');
            return Open;
        }
        cells_ << cell_;
        return Complete;
    }
    QStringList take() { return std::move(cells_); }

private:
    QStringList cells_;
    QString cell_;
    bool quoted_ = false;
};

// A line of an older writer, which quoted every cell without doubling the quotes inside: the cells
// are what stands between the quotes around the line and its quote-comma-quote separators.
QStringList olderWritersCells(const QString& line)
{
    const qsizetype n = line.size();
    if (n >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return line.mid(1, n - 2).split(QStringLiteral("\",\""));
    QString bare = line;
    return bare.remove(QLatin1Char('"')).split(QLatin1Char(','));
}

// The records of the file one at a time, so that a file that is refused is read no further than
// its second row.
class Records {
public:
    explicit Records(const QByteArray& bytes)
        : in_(bytes)
    {
        QByteArrayView body(bytes);
        if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);
        utf8_ = body.isValidUtf8();
    }

    // The next record that is not a blank line, and the line it starts on; false at the end.
    bool next(QStringList& cells, int& line)
    {
        QString first;
        do {
            if (!take(first, line)) return false;
        } while (isBlank(first));

        CellParser parser;
        CellParser::State state = parser.feed(first);
        std::vector<std::pair<QString, int>> more; // the lines a quoted cell ran over
        while (state == CellParser::Open && more.size() < kMaxRecordLines) {
            QString text;
            int number = 0;
            if (!take(text, number)) break;
            more.emplace_back(std::move(text), number);
            state = parser.feed(more.back().first);
        }
        if (state == CellParser::Complete) {
            cells = parser.take();
            return true;
        }
        // Not a record of quoted cells after all: the first line alone, as older writers wrote it,
        // and the lines read past it are read again.
        for (auto k = more.rbegin(); k != more.rend(); ++k)
            back_.push_front(std::move(*k));
        cells = olderWritersCells(first);
        return true;
    }

private:
    bool take(QString& text, int& number)
    {
        if (!back_.empty()) {
            text = std::move(back_.front().first);
            number = back_.front().second;
            back_.pop_front();
            return true;
        }
        if (in_.AtEnd()) return false;
        const QByteArrayView bytes = in_.ReadLineBytes();
        text = utf8_ ? in_.Decode(bytes) : kit::fromWindows1252(bytes);
        number = ++lines_;
        return true;
    }

    kit::TextInputStream in_;
    bool utf8_ = true;
    int lines_ = 0;
    std::deque<std::pair<QString, int>> back_;
};

} // namespace

ProjectDataRead ReadProjectData(const QString& text)
{
    return ReadProjectData(text.toUtf8());
}

ProjectDataRead ReadProjectData(const QByteArray& bytes)
{
    ProjectDataRead result;
    Records records(bytes);
    Row first;
    Row second;
    const bool hasFirst = records.next(first.cells, first.line);
    if (!hasFirst || !records.next(second.cells, second.line)) {
        result.refused = true;
        return result;
    }
    // Each row becomes its node as it is read, so that the cells of the whole file are never held.
    DateReader dates(result);
    std::vector<std::pair<int, DragPicPtr>> nodes; // each node with its level
    int previous = -1;
    const auto add = [&](const Row& row) {
        // The levels as the tree can hold them: no task above the top level, the first task on it,
        // and no row more than one level below the row before it.
        int level = 0;
        if (!nodes.empty()) {
            level = std::clamp(roundedNumber(field(row.cells, 1), 1.0), 0, previous + 1);
            previous = level;
        }
        nodes.emplace_back(level, nodeOf(row, dates));
    };
    if (isProjectRow(first.cells)) {
        add(first);
        add(second);
    } else if (isProjectRow(second.cells)) {
        add(second);
    } else {
        result.refused = true;
        result.reason
            = field(second.cells, 1).left(3).compare(QLatin1String("Due"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        return result;
    }
    Row row;
    while (records.next(row.cells, row.line))
        add(row);

    result.top = model::importedTree(
        nodes.size(), [&nodes](size_t i) { return nodes[i].first; },
        [&nodes](size_t i) { return std::move(nodes[i].second); });
    return result;
}

} // namespace exportfile
