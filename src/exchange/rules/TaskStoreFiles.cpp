#include "exchange/rules/TaskStoreFiles.h"

#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "kit/rules/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace exchange {

namespace {

// Components nested deeper than any calendar program writes them make the file unreadable.
constexpr int kMaxNesting = 32;

// Calls `take` with every content line of the bytes. A line end followed by a blank or a tab is
// taken out first: lines are folded by octets (RFC 5545 3.1), so a fold may fall inside a UTF-8
// character, and only the unfolded line can be decoded. LF, CRLF and CR end a line; empty lines
// are passed over. The view lives for the call.
template <typename Take> void forEachContentLine(QByteArrayView bytes, Take take)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QByteArrayView line; // the line being unfolded, while it has no fold
    QByteArray joined; // the same once a fold was met
    bool have = false;
    bool folded = false;
    const auto flush = [&] {
        if (have) take(folded ? QByteArrayView(joined) : line);
        have = false;
    };
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype from = 0;
    while (from < n) {
        qsizetype end = from;
        while (end < n && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end > from) {
            if ((data[from] == ' ' || data[from] == '\t') && have) {
                if (!folded) {
                    joined = line.toByteArray();
                    folded = true;
                }
                joined.append(data + from + 1, end - from - 1);
            } else {
                flush();
                line = QByteArrayView(data + from, end - from);
                have = true;
                folded = false;
            }
        }
        from = end + 1;
        if (end + 1 < n && data[end] == '\r' && data[end + 1] == '\n') ++from;
    }
    flush();
}

// The length of the well-formed UTF-8 sequence at the start of the bytes (RFC 3629: no overlong
// form, no surrogate, nothing past U+10FFFF); 0 when they do not start with one.
qsizetype utf8SequenceAt(QByteArrayView bytes)
{
    const auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    const auto within = [&](qsizetype i, unsigned char low, unsigned char high) {
        return i < bytes.size() && at(i) >= low && at(i) <= high;
    };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// A content line in UTF-8; in a line that is not UTF-8 throughout, each byte that is no part of a
// UTF-8 character is read as Windows-1252. A file another program wrote in UTF-8 may hold a line
// that a third program added to in a single-byte encoding: the characters the first program wrote
// stay what they were.
QString decodeLine(QByteArrayView line)
{
    if (line.isValidUtf8()) return kit::fromUtf8Inside(line);
    QString text;
    text.reserve(line.size());
    qsizetype from = 0;
    while (from < line.size()) {
        qsizetype end = from;
        qsizetype length = 0;
        while (end < line.size() && (length = utf8SequenceAt(line.sliced(end))) > 0)
            end += length;
        if (end > from) text += kit::fromUtf8Inside(line.sliced(from, end - from));
        if (end < line.size()) text += kit::fromWindows1252(line.sliced(end, 1));
        from = end + 1;
    }
    return text;
}

// A value, line or subject as a message quotes it: its head alone when it is long, since a file
// may hold one of any length and the person only needs to recognise it.
QString quoted(QStringView text)
{
    constexpr qsizetype kHead = 40;
    if (text.size() <= kHead) return text.toString();
    // Never half of a character made of two UTF-16 units.
    const qsizetype cut = text.at(kHead - 1).isHighSurrogate() ? kHead - 1 : kHead;
    return text.first(cut).toString() + QChar(0x2026);
}

QStringList decodedLines(QByteArrayView bytes)
{
    QStringList out;
    forEachContentLine(bytes, [&out](QByteArrayView line) { out << decodeLine(line); });
    return out;
}

// Where the value of a content line begins: after the first colon outside a quoted parameter.
qsizetype valueStart(const QString& line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            return i + 1;
    }
    return -1;
}

QString rawValue(const QString& line)
{
    const qsizetype at = valueStart(line);
    return at < 0 ? QString() : line.mid(at);
}

// The name and parameters of a content line, before its value.
QString headOf(const QString& line)
{
    const qsizetype at = valueStart(line);
    return at < 0 ? line : line.left(at - 1);
}

// The head's parts: the name, then each parameter, split at semicolons outside quotes.
QStringList headParts(const QString& head)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    for (const QChar c : head) {
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

bool isParameter(const QString& part, const QString& name)
{
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    return eq >= 0 && QStringView(part).left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

// The parameter's value (quotes taken off), empty when the line has none of that name.
QString parameter(const QString& line, const QString& name)
{
    const QStringList parts = headParts(headOf(line));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!isParameter(parts.at(i), name)) continue;
        QString value = parts.at(i).mid(parts.at(i).indexOf(QLatin1Char('=')) + 1);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// The line's head without the parameter of that name.
QString headWithout(const QString& line, const QString& name)
{
    QStringList parts = headParts(headOf(line));
    for (qsizetype i = parts.size() - 1; i >= 1; --i)
        if (isParameter(parts.at(i), name)) parts.removeAt(i);
    return parts.join(QLatin1Char(';'));
}

QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case ';': out += QLatin1String("\\;"); break;
        case ',': out += QLatin1String("\\,"); break;
        case '\r':
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            out += QLatin1String("\\n");
            break;
        case '\n': out += QLatin1String("\\n"); break;
        default:
            // Control characters other than the tab have no place in a content line.
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t')) out += c;
        }
    }
    return out;
}

QString unescapeText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            out += QLatin1Char('\n');
        else
            out += next; // \\ \; \, and anything a lenient writer escaped
    }
    return out;
}

int digits(QStringView s, qsizetype from, qsizetype count, bool& ok)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (i >= s.size() || s.at(i) < QLatin1Char('0') || s.at(i) > QLatin1Char('9')) {
            ok = false;
            return 0;
        }
        v = v * 10 + (s.at(i).unicode() - '0');
    }
    return v;
}

// The zone of that name, invalid for a name the system does not know. Only known zones are looked
// up (Qt remembers a lookup of any other name, and a file may hold many), each once: a lookup reads
// the zone's rules from disk.
QTimeZone zoneNamed(const QByteArray& id)
{
    static const QSet<QByteArray> known = [] {
        const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        return QSet<QByteArray>(ids.begin(), ids.end());
    }();
    static QHash<QByteArray, QTimeZone> zones;
    if (!known.contains(id)) return QTimeZone();
    auto it = zones.find(id);
    if (it == zones.end()) it = zones.insert(id, QTimeZone(id));
    return *it;
}

// The line's TZID as written (a leading "/" of a globally unique name taken off).
QString zoneId(const QString& line)
{
    QString zone = parameter(line, QStringLiteral("TZID"));
    if (zone.startsWith(QLatin1Char('/'))) zone.remove(0, 1);
    return zone;
}

// A DATE or DATE-TIME value: a day, a UTC moment ("Z"), a moment in the named time zone, or a
// floating local time. The result is on the local clock.
std::optional<kit::TaskDate> dateOf(const QString& line)
{
    const QString value = rawValue(line).trimmed();
    bool ok = true;
    const int y = digits(value, 0, 4, ok), mo = digits(value, 4, 2, ok), d = digits(value, 6, 2, ok);
    const QDate day(y, mo, d);
    if (!ok || !day.isValid() || y < 1) return std::nullopt;
    if (value.size() == 8) return kit::TaskDate { QDateTime(day, QTime(0, 0)), true };
    if (value.size() < 15 || value.at(8) != QLatin1Char('T')) return std::nullopt;
    const int h = digits(value, 9, 2, ok), mi = digits(value, 11, 2, ok), s = digits(value, 13, 2, ok);
    const QTime time(h, mi, std::min(s, 59));
    if (!ok || !time.isValid() || s > 60) return std::nullopt;
    const QString rest = value.mid(15);
    if (rest == QLatin1String("Z"))
        return kit::TaskDate { QDateTime(day, time, QTimeZone::utc()).toLocalTime(), false };
    if (!rest.isEmpty()) return std::nullopt;
    const QString zone = zoneId(line);
    const QTimeZone tz = zoneNamed(zone.toUtf8());
    // A zone the system does not know (a name only the file's own VTIMEZONE defines) is read as
    // local time: the day and hour stay as written.
    if (!zone.isEmpty() && tz.isValid()) return kit::TaskDate { QDateTime(day, time, tz).toLocalTime(), false };
    return kit::TaskDate { QDateTime(day, time), false };
}

// How a date line writes its value, so that a new value is written the same way.
struct DateForm {
    enum Kind { Day, Floating, Utc, Zoned } kind = Day;
    QString head; // the name and parameters before the value
    QString zoneId; // Zoned: the TZID
};

// The form of a line that holds a date; none for a line that does not.
std::optional<DateForm> formOf(const QString& line)
{
    const std::optional<kit::TaskDate> date = dateOf(line);
    if (!date) return std::nullopt;
    DateForm form { DateForm::Day, headOf(line), QString() };
    if (date->wholeDay) return form;
    if (rawValue(line).trimmed().endsWith(QLatin1Char('Z'))) {
        form.kind = DateForm::Utc;
    } else {
        form.zoneId = zoneId(line);
        form.kind = form.zoneId.isEmpty() ? DateForm::Floating : DateForm::Zoned;
    }
    return form;
}

// The form of another line for a property of that name: its value type and zone, no more.
DateForm formFor(const QString& name, DateForm like)
{
    like.head = name;
    if (like.kind == DateForm::Day) like.head += QStringLiteral(";VALUE=DATE");
    if (like.kind == DateForm::Zoned) {
        const bool quote = like.zoneId.contains(QLatin1Char(':')) || like.zoneId.contains(QLatin1Char(';'))
            || like.zoneId.contains(QLatin1Char(','));
        like.head += QStringLiteral(";TZID=")
            + (quote ? QLatin1Char('"') + like.zoneId + QLatin1Char('"') : like.zoneId);
    }
    return like;
}

QString dateValue(const DateForm& form, const QDateTime& local)
{
    static const QString moment = QStringLiteral("yyyyMMdd'T'HHmmss");
    switch (form.kind) {
    case DateForm::Day:
        return local.date().toString(QStringLiteral("yyyyMMdd"));
    case DateForm::Utc:
        return local.toUTC().toString(moment) + QLatin1Char('Z');
    case DateForm::Zoned: {
        // A zone only the file defines was read as local time, and is written so.
        const QTimeZone tz = zoneNamed(form.zoneId.toUtf8());
        return (tz.isValid() ? local.toTimeZone(tz) : local).toString(moment);
    }
    case DateForm::Floating:
        break;
    }
    return local.toString(moment);
}

QString utcStamp()
{
    return kit::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Whether the content line is a property of that name (upper case).
bool hasName(const QString& line, QLatin1StringView name)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != QLatin1Char(';') && line.at(end) != QLatin1Char(':'))
        ++end;
    return QStringView(line).left(end).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

QString lineNamed(const CalComponent& c, QLatin1StringView name)
{
    for (const QString& line : c.lines)
        if (hasName(line, name)) return line;
    return {};
}

bool isOccurrence(const CalComponent& todo)
{
    return !lineNamed(todo, QLatin1StringView("RECURRENCE-ID")).isEmpty();
}

// Sets a property: the first line of that name takes the new line (or goes, for an empty one) and
// any further lines of that name go; a property the component did not have is added. Whether any
// line changed.
bool setProperty(CalComponent& c, QLatin1StringView name, const QString& line)
{
    bool placed = false;
    bool changed = false;
    for (qsizetype i = 0; i < c.lines.size();) {
        if (!hasName(c.lines.at(i), name)) {
            ++i;
        } else if (!placed && !line.isEmpty()) {
            if (c.lines.at(i) != line) {
                c.lines[i] = line;
                changed = true;
            }
            placed = true;
            ++i;
        } else {
            c.lines.removeAt(i);
            changed = true;
        }
    }
    if (!placed && !line.isEmpty()) {
        c.lines << line;
        changed = true;
    }
    return changed;
}

// A text property. Its line stays as it stands while the text is the same; a new text keeps the
// line's parameters (LANGUAGE, ...) but ALTREP, which points at a rendering of the old text. An
// empty text takes the property away when `emptyRemoves`.
bool setText(CalComponent& c, QLatin1StringView name, const QString& text, bool emptyRemoves)
{
    if (text.isEmpty() && emptyRemoves) return setProperty(c, name, QString());
    const QString own = lineNamed(c, name);
    // Compared as the text reads back: a line end of any kind is a line end.
    const QString escaped = escapeText(text);
    if (!own.isEmpty() && textValue(own) == unescapeText(escaped)) return false;
    const QString head = own.isEmpty() ? QString(name) : headWithout(own, QStringLiteral("ALTREP"));
    return setProperty(c, name, head + QLatin1Char(':') + escaped);
}

// A date property. Its line stays as it stands when it holds the same day (for a day) or moment.
// Otherwise the value is written as the line wrote it (a day, a UTC, zoned or floating time; a day
// keeps the time of day the line had); a new line takes the value type of the first of `alike`
// the item has, since DTSTART, DUE and RECURRENCE-ID are of one value type (RFC 5545 3.8.2.3,
// 3.8.4.4); else it is a day, or a local time. COMPLETED is always a UTC time.
bool setDate(CalComponent& c, QLatin1StringView name, const kit::TaskDate& date,
    std::initializer_list<QLatin1StringView> alike)
{
    const bool utcOnly = name == QLatin1StringView("COMPLETED");
    const QString own = lineNamed(c, name);
    const std::optional<kit::TaskDate> current = own.isEmpty() ? std::nullopt : dateOf(own);
    if (current && (date.wholeDay ? current->at.date() == date.at.date() : current->at == date.at))
        return false;
    const QDateTime moment = !date.wholeDay
        ? date.at
        : QDateTime(date.at.date(), current && !current->wholeDay ? current->at.time() : QTime(0, 0));
    std::optional<DateForm> form = current ? formOf(own) : std::nullopt;
    for (const QLatin1StringView other : alike) {
        if (form) break;
        if (const std::optional<DateForm> like = formOf(lineNamed(c, other))) form = formFor(name, *like);
    }
    if (!form) form = formFor(name, DateForm { date.wholeDay ? DateForm::Day : DateForm::Floating, {}, {} });
    if (utcOnly && form->kind != DateForm::Utc) form = DateForm { DateForm::Utc, QString(name), {} };
    return setProperty(c, name, form->head + QLatin1Char(':') + dateValue(*form, moment));
}

bool setPercent(CalComponent& c, int percent)
{
    const QLatin1StringView name("PERCENT-COMPLETE");
    const QString own = lineNamed(c, name);
    bool ok = false;
    if (!own.isEmpty() && rawValue(own).trimmed().toInt(&ok) == percent && ok) return false;
    return setProperty(
        c, name, (own.isEmpty() ? QString(name) : headOf(own)) + QLatin1Char(':') + QString::number(percent));
}

// A STATUS that says otherwise than the percent follows it: other programs show a task done or
// open by its status.
bool setStatus(CalComponent& c, int percent)
{
    const QLatin1StringView name("STATUS");
    const QString own = lineNamed(c, name);
    if (own.isEmpty()) return false;
    const QString status = rawValue(own).trimmed().toUpper();
    QString wanted = status;
    if (percent < 100 && status == QLatin1String("COMPLETED"))
        wanted = percent > 0 ? QStringLiteral("IN-PROCESS") : QStringLiteral("NEEDS-ACTION");
    else if (percent == 100
        && (status == QLatin1String("NEEDS-ACTION") || status == QLatin1String("IN-PROCESS")))
        wanted = QStringLiteral("COMPLETED");
    if (wanted == status) return false;
    return setProperty(c, name, headOf(own) + QLatin1Char(':') + wanted);
}

// Folds a line at 75 octets, never inside a character.
void appendFolded(QByteArray& out, const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype from = 0;
    qsizetype limit = 75;
    while (bytes.size() - from > limit) {
        qsizetype cut = from + limit;
        while (cut > from && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        out.append(bytes.constData() + from, cut - from);
        out += "\r\n ";
        from = cut;
        limit = 74;
    }
    out.append(bytes.constData() + from, bytes.size() - from);
    out += "\r\n";
}

void appendComponent(QByteArray& out, const CalComponent& c)
{
    // Nesting is bounded when a file is read, so this stays shallow.
    appendFolded(out, QStringLiteral("BEGIN:") + c.name);
    for (const QString& line : c.lines)
        appendFolded(out, line);
    for (const CalComponent& child : c.children)
        appendComponent(out, child);
    appendFolded(out, QStringLiteral("END:") + c.name);
}

QString& storeFolderOverride()
{
    static QString folder;
    return folder;
}

// The subject a find filter names: "[Subject] = '...'" with doubled apostrophes.
std::optional<QString> filterSubject(const QString& filter)
{
    const QString head = QStringLiteral("[Subject] = '");
    if (!filter.startsWith(head) || !filter.endsWith(QLatin1Char('\'')) || filter.size() < head.size() + 1)
        return std::nullopt;
    QString s = filter.mid(head.size(), filter.size() - head.size() - 1);
    return s.replace(QStringLiteral("''"), QStringLiteral("'"));
}

// The store's key of an item: its UID and RECURRENCE-ID, or its place for an item without a UID.
QString itemKey(const CalComponent& todo, qsizetype place)
{
    const QString uid = textValue(lineNamed(todo, QLatin1StringView("UID")));
    if (uid.isEmpty()) return QStringLiteral("#%1").arg(place);
    return uid + QLatin1Char('\n') + lineNamed(todo, QLatin1StringView("RECURRENCE-ID"));
}

class DiskFolder : public kit::TaskFolder {
public:
    DiskFolder(QString path, QString name, std::vector<CalComponent> file)
        : path_(std::move(path))
        , name_(std::move(name))
        , file_(std::move(file))
    {
        calendar_ = static_cast<size_t>(std::find_if(file_.begin(), file_.end(), [](const CalComponent& c) {
            return c.name == QLatin1String("VCALENDAR");
        }) - file_.begin());
        if (calendar_ == file_.size()) file_.push_back(CalComponent { QStringLiteral("VCALENDAR"), {}, {} });
        const std::vector<CalComponent>& children = calendar().children;
        for (size_t k = 0; k < children.size(); ++k)
            if (children[k].name == QLatin1String("VTODO")) listItem(k);
    }

    QString Name() override { return name_; }

    int count() override { return static_cast<int>(todos_.size()); }

    kit::TaskItem item(int i) override
    {
        if (i < 1 || i > count())
            throw kit::TaskStoreError(
                QStringLiteral("The task folder \"%1\" has no task %2.").arg(quoted(name_)).arg(i));
        QString problem;
        kit::TaskItem item = itemAt(i - 1, &problem);
        // An occurrence is not the task, so what it holds stops nothing.
        if (!problem.isEmpty() && !item.occurrence) {
            // Named by its subject; an item without one by its UID, or else by its number.
            const QString uid = textValue(lineNamed(todoAt(i - 1), QLatin1StringView("UID")));
            const QString name = !item.Subject.isEmpty()
                ? QLatin1Char('"') + quoted(item.Subject) + QLatin1Char('"')
                : !uid.isEmpty() ? QStringLiteral("UID ") + quoted(uid)
                                 : QStringLiteral("task %1").arg(i);
            throw kit::UnreadableTaskItem(
                QStringLiteral("Task %1 (%2) of the task folder \"%3\" cannot be read: %4")
                    .arg(i)
                    .arg(name, quoted(name_), problem),
                name);
        }
        return item;
    }

    std::optional<kit::TaskItem> Find(const QString& filter) override
    {
        const std::optional<QString> subject = filterSubject(filter);
        if (!subject)
            throw kit::TaskStoreError(QStringLiteral("The filter %1 is not understood.").arg(quoted(filter)));
        if (subjectsStale_) {
            bySubject_.clear();
            bySubject_.reserve(static_cast<qsizetype>(todos_.size()));
            for (size_t k = 0; k < todos_.size(); ++k)
                firstOfSubject(k);
            subjectsStale_ = false;
        }
        const auto it = bySubject_.constFind(*subject);
        if (it == bySubject_.cend()) return std::nullopt;
        QString problem; // the fields are only written, so one that cannot be read does not matter
        return itemAt(*it, &problem);
    }

    kit::TaskItem Add() override { return kit::TaskItem {}; }

    void save(kit::TaskItem& item) override
    {
        const auto known = item.id.isEmpty() ? ids_.cend() : ids_.constFind(item.id);
        const bool fresh = known == ids_.cend();
        size_t k = fresh ? 0 : *known;
        if (fresh) {
            CalComponent todo { QStringLiteral("VTODO"), {}, {} };
            const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@quillmere");
            todo.lines << QStringLiteral("UID:") + uid << QStringLiteral("DTSTAMP:") + utcStamp();
            calendar().children.push_back(std::move(todo));
            k = listItem(calendar().children.size() - 1);
            item.id = keys_[k];
        }
        CalComponent& todo = todoAt(k);
        const QString subject = subjectAt(k);
        if (!writeItem(todo, item) && !fresh) return;
        if (!fresh) {
            // The item was revised in the store now.
            const QString now = utcStamp();
            setProperty(todo, QLatin1StringView("DTSTAMP"), QStringLiteral("DTSTAMP:") + now);
            if (!lineNamed(todo, QLatin1StringView("LAST-MODIFIED")).isEmpty())
                setProperty(todo, QLatin1StringView("LAST-MODIFIED"), QStringLiteral("LAST-MODIFIED:") + now);
        }
        if (!subjectsStale_) {
            if (fresh)
                firstOfSubject(k);
            else if (subjectAt(k) != subject)
                subjectsStale_ = true; // another item of the old subject may be the first one now
        }
        dirty_ = true;
    }

    void commit() override
    {
        if (!dirty_) return;
        QString reason;
        if (!kit::writeFileAtomically(path_, WriteCalendar(file_), &reason))
            throw kit::TaskStoreError(
                QStringLiteral("The task folder \"%1\" could not be written: %2").arg(quoted(name_), reason));
        dirty_ = false;
    }

private:
    CalComponent& calendar() { return file_[calendar_]; }
    CalComponent& todoAt(size_t k) { return calendar().children[todos_[k]]; }
    QString subjectAt(size_t k) { return textValue(lineNamed(todoAt(k), QLatin1StringView("SUMMARY"))); }

    kit::TaskItem itemAt(size_t k, QString* problem)
    {
        kit::TaskItem item = readItem(todoAt(k), problem);
        item.id = keys_[k];
        return item;
    }

    // Finds the item by its subject unless an earlier item has that subject. An occurrence of a
    // recurring task is never found: the series is the item that stands for the task, and a task
    // whose subject no series has is a task of its own.
    void firstOfSubject(size_t k)
    {
        if (isOccurrence(todoAt(k))) return;
        const QString subject = subjectAt(k);
        if (!bySubject_.contains(subject)) bySubject_.insert(subject, k);
    }

    // Lists the calendar's child at that place as the next item; returns the item's number from 0.
    size_t listItem(size_t child)
    {
        const size_t k = todos_.size();
        todos_.push_back(child);
        // A key two items share (a UID written twice) is made unique by the later one's place.
        QString key = itemKey(calendar().children[child], static_cast<qsizetype>(k) + 1);
        while (ids_.contains(key))
            key += QStringLiteral("#%1").arg(k + 1);
        ids_.insert(key, k);
        keys_.push_back(key);
        return k;
    }

    QString path_;
    QString name_;
    std::vector<CalComponent> file_;
    size_t calendar_ = 0;
    std::vector<size_t> todos_; // the places of the VTODOs among the calendar's children
    std::vector<QString> keys_; // each item's key
    QHash<QString, size_t> ids_; // the item of each key
    QHash<QString, size_t> bySubject_; // the first item of each subject that is no occurrence
    bool subjectsStale_ = true;
    bool dirty_ = false;
};

QString cannotRead(const QString& path, const QString& why)
{
    return QStringLiteral("The task file \"%1\" cannot be read: %2").arg(QFileInfo(path).fileName(), why);
}

// The folder's name a file holds: the first X-WR-CALNAME of its first calendar, else the file's
// name without the percent-encoding.
QString nameFromFile(const QString& path)
{
    return QUrl::fromPercentEncoding(QFileInfo(path).completeBaseName().toUtf8());
}

// The folder's name in a file, found without reading its components, so that a file this store
// cannot read still has a name (and never stops another folder's command). The same name as
// reading the file whole gives, for a file that can be read.
QString folderNameIn(QByteArrayView bytes, const QString& path)
{
    const auto nameOf = [](QByteArrayView line) {
        qsizetype end = 0;
        while (end < line.size() && line.at(end) != ';' && line.at(end) != ':')
            ++end;
        return line.first(end).trimmed();
    };
    const auto valueOf = [](QByteArrayView line) {
        const qsizetype colon = line.indexOf(':');
        return colon < 0 ? QByteArrayView() : line.sliced(colon + 1).trimmed();
    };
    int depth = 0;
    bool inCalendar = false;
    bool calendarSeen = false;
    QString nameLine;
    bool named = false;
    forEachContentLine(bytes, [&](QByteArrayView line) {
        const QByteArrayView name = nameOf(line);
        if (name.compare("BEGIN", Qt::CaseInsensitive) == 0) {
            if (depth == 0 && !calendarSeen && valueOf(line).compare("VCALENDAR", Qt::CaseInsensitive) == 0)
                inCalendar = calendarSeen = true;
            ++depth;
        } else if (name.compare("END", Qt::CaseInsensitive) == 0) {
            if (--depth == 0) inCalendar = false;
        } else if (inCalendar && depth == 1 && !named
            && name.compare("X-WR-CALNAME", Qt::CaseInsensitive) == 0) {
            nameLine = decodeLine(line);
            named = true;
        }
    });
    return named ? textValue(nameLine) : nameFromFile(path);
}

struct FolderFile {
    QString path;
    QString name;
    std::vector<CalComponent> components;
};

// Reads a folder's file whole; a file that is not an iCalendar file is an error that names it.
FolderFile readFolderFile(const QString& path)
{
    QByteArray bytes;
    QString why;
    if (!kit::readFileBytes(path, bytes, &why)) throw kit::TaskStoreError(cannotRead(path, why));
    std::optional<std::vector<CalComponent>> read = ReadCalendar(bytes, &why);
    if (!read) throw kit::TaskStoreError(cannotRead(path, why));
    FolderFile f { path, nameFromFile(path), std::move(*read) };
    for (const CalComponent& c : f.components)
        if (c.name == QLatin1String("VCALENDAR")) {
            const QString line = lineNamed(c, QLatin1StringView("X-WR-CALNAME"));
            if (!line.isEmpty()) f.name = textValue(line);
            break;
        }
    return f;
}

class DiskStore : public kit::TaskStore {
public:
    explicit DiskStore(QString folder)
        : folder_(std::move(folder))
    {
    }

    int FoldersCount() override
    {
        files_ = QDir(folder_).entryList(QStringList { QStringLiteral("*.ics") }, QDir::Files | QDir::Hidden, QDir::Name);
        return static_cast<int>(files_.size());
    }

    QString FolderName(int k) override
    {
        if (files_.isEmpty()) FoldersCount();
        if (k < 1 || k > files_.size())
            throw kit::TaskStoreError(QStringLiteral("The task store has no folder %1.").arg(k));
        return nameOf(files_.at(k - 1));
    }

    std::unique_ptr<kit::TaskFolder> Folder(const QString& name) override
    {
        const QString ownFile = folderFileName(name);
        if (QFileInfo::exists(QDir(folder_).filePath(ownFile)) && nameOf(ownFile) == name)
            return opened(ownFile);
        // A file renamed by hand still holds its folder's name.
        FoldersCount();
        for (const QString& file : std::as_const(files_))
            if (nameOf(file) == name) return opened(file);
        throw kit::TaskStoreError(QStringLiteral("The task store has no folder \"%1\".").arg(quoted(name)));
    }

    std::unique_ptr<kit::TaskFolder> AddFolder(const QString& name) override
    {
        const QString path = QDir(folder_).filePath(folderFileName(name));
        if (QFileInfo::exists(path))
            throw kit::TaskStoreError(
                QStringLiteral("The task file \"%1\" is in the way of a new folder \"%2\".")
                    .arg(folderFileName(name), quoted(name)));
        CalComponent calendar { QStringLiteral("VCALENDAR"), {}, {} };
        calendar.lines << QStringLiteral("VERSION:2.0") << QStringLiteral("PRODID:-//Quillmere//Tasks//EN")
                       << QStringLiteral("X-WR-CALNAME:") + escapeText(name);
        std::vector<CalComponent> file { calendar };
        QString reason;
        if (!kit::writeFileAtomically(path, WriteCalendar(file), &reason))
            throw kit::TaskStoreError(
                QStringLiteral("The task folder \"%1\" could not be made: %2").arg(quoted(name), reason));
        files_.clear();
        names_.insert(folderFileName(name), name);
        return std::make_unique<DiskFolder>(path, name, std::move(file));
    }

private:
    // The name a file of the store holds, each file looked at once; a file that cannot be opened
    // goes by its own name.
    QString nameOf(const QString& file)
    {
        const auto known = names_.constFind(file);
        if (known != names_.cend()) return *known;
        const QString path = QDir(folder_).filePath(file);
        QByteArray bytes;
        const QString name = kit::readFileBytes(path, bytes) ? folderNameIn(bytes, path) : nameFromFile(path);
        names_.insert(file, name);
        return name;
    }

    std::unique_ptr<kit::TaskFolder> opened(const QString& file)
    {
        FolderFile f = readFolderFile(QDir(folder_).filePath(file));
        return std::make_unique<DiskFolder>(f.path, f.name, std::move(f.components));
    }

    QString folder_;
    QStringList files_;
    QHash<QString, QString> names_; // by file name
};

} // namespace

std::optional<std::vector<CalComponent>> ReadCalendar(QByteArrayView bytes, QString* problem)
{
    const QStringList lines = decodedLines(bytes);
    std::vector<CalComponent> top;
    std::vector<CalComponent> open;
    const auto fail = [problem](const QString& why) {
        if (problem) *problem = why;
        return std::nullopt;
    };
    for (const QString& line : lines) {
        const QString name = propertyName(line);
        if (name == QLatin1String("BEGIN")) {
            if (open.size() >= static_cast<size_t>(kMaxNesting)) return fail(QStringLiteral("components nested too deep"));
            open.push_back(CalComponent { rawValue(line).trimmed().toUpper(), {}, {} });
        } else if (name == QLatin1String("END")) {
            if (open.empty() || rawValue(line).trimmed().toUpper() != open.back().name)
                return fail(QStringLiteral("\"%1\" closes no open component").arg(quoted(line)));
            CalComponent done = std::move(open.back());
            open.pop_back();
            (open.empty() ? top : open.back().children).push_back(std::move(done));
        } else if (open.empty()) {
            return fail(QStringLiteral("\"%1\" stands outside every component").arg(quoted(line)));
        } else {
            open.back().lines << line;
        }
    }
    if (!open.empty()) return fail(QStringLiteral("%1 is not closed").arg(quoted(open.back().name)));
    if (top.empty()) return fail(QStringLiteral("there is no calendar in it"));
    return top;
}

QByteArray WriteCalendar(const std::vector<CalComponent>& components)
{
    QByteArray out;
    for (const CalComponent& c : components)
        appendComponent(out, c);
    return out;
}

QString propertyName(const QString& line)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != QLatin1Char(';') && line.at(end) != QLatin1Char(':'))
        ++end;
    return line.left(end).trimmed().toUpper();
}

QString textValue(const QString& line)
{
    return unescapeText(rawValue(line));
}

QString propertyLine(const CalComponent& c, const QString& name)
{
    for (const QString& line : c.lines)
        if (propertyName(line) == name) return line;
    return {};
}

kit::TaskItem readItem(const CalComponent& todo, QString* problem)
{
    kit::TaskItem item;
    item.Subject = textValue(lineNamed(todo, QLatin1StringView("SUMMARY")));
    item.Body = textValue(lineNamed(todo, QLatin1StringView("DESCRIPTION")));
    item.occurrence = isOccurrence(todo);
    const auto date = [&](QLatin1StringView name, std::optional<kit::TaskDate>& into) {
        const QString line = lineNamed(todo, name);
        if (line.isEmpty()) return;
        into = dateOf(line);
        if (!into && problem && problem->isEmpty())
            *problem = QStringLiteral("%1 \"%2\" is no date").arg(name, quoted(rawValue(line)));
    };
    date(QLatin1StringView("DTSTART"), item.StartDate);
    date(QLatin1StringView("DUE"), item.DueDate);
    date(QLatin1StringView("COMPLETED"), item.DateCompleted);
    const QString percent = lineNamed(todo, QLatin1StringView("PERCENT-COMPLETE"));
    if (!percent.isEmpty()) {
        bool ok = false;
        const int value = rawValue(percent).trimmed().toInt(&ok);
        if (ok && value >= 0 && value <= 100)
            item.PercentComplete = value;
        else if (problem && problem->isEmpty())
            *problem = QStringLiteral("PERCENT-COMPLETE \"%1\" is no percent").arg(quoted(rawValue(percent)));
    } else if (rawValue(lineNamed(todo, QLatin1StringView("STATUS")))
                   .trimmed()
                   .compare(QLatin1String("COMPLETED"), Qt::CaseInsensitive)
        == 0) {
        item.PercentComplete = 100; // programs that mark a task completed without a percent
    }
    return item;
}

bool writeItem(CalComponent& todo, const kit::TaskItem& item)
{
    const int percent = std::clamp(item.PercentComplete, 0, 100);
    bool changed = setText(todo, QLatin1StringView("SUMMARY"), item.Subject, false);
    // An empty date leaves the item's own as it is.
    if (item.StartDate)
        changed |= setDate(todo, QLatin1StringView("DTSTART"), *item.StartDate,
            { QLatin1StringView("DUE"), QLatin1StringView("RECURRENCE-ID") });
    if (item.DueDate)
        changed |= setDate(todo, QLatin1StringView("DUE"), *item.DueDate,
            { QLatin1StringView("DTSTART"), QLatin1StringView("RECURRENCE-ID") });
    // A task below 100 % is not completed, whatever it was before (RFC 5545 3.8.2.1).
    if (percent < 100)
        changed |= setProperty(todo, QLatin1StringView("COMPLETED"), QString());
    else if (item.DateCompleted)
        changed |= setDate(todo, QLatin1StringView("COMPLETED"), *item.DateCompleted, {});
    changed |= setPercent(todo, percent);
    changed |= setStatus(todo, percent);
    changed |= setText(todo, QLatin1StringView("DESCRIPTION"), item.Body, true);
    return changed;
}

QString taskStoreFolder()
{
    if (!storeFolderOverride().isEmpty()) return storeFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quillmere/Tasks");
}

void setTaskStoreFolderOverride(const QString& folder)
{
    storeFolderOverride() = folder;
}

std::unique_ptr<kit::TaskStore> openTaskStore(const QString& folder, QString* problem)
{
    const auto refuse = [&](const QString& what, const QString& why) -> std::unique_ptr<kit::TaskStore> {
        if (problem) *problem = what.arg(QDir::toNativeSeparators(folder), why);
        return nullptr;
    };
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return refuse(QStringLiteral("The task store's folder \"%1\" cannot be made: %2."),
            QString::fromLocal8Bit(error.message()));
    // What the store does in its folder: list it, read and write files there.
    if (::access(QFile::encodeName(folder).constData(), R_OK | W_OK | X_OK) != 0)
        return refuse(QStringLiteral("The task store's folder \"%1\" cannot be used: %2."),
            QString::fromLocal8Bit(std::strerror(errno)));
    return std::make_unique<DiskStore>(folder);
}

QString folderFileName(const QString& folderName)
{
    // Dots too, so that no name becomes "." or "..", or a hidden file.
    return QString::fromLatin1(QUrl::toPercentEncoding(folderName, QByteArray(), "."))
        + QStringLiteral(".ics");
}

} // namespace exchange
