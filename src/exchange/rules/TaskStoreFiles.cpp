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

namespace exchange {

namespace {

// Components nested deeper than any calendar program writes them make the file unreadable.
constexpr int kMaxNesting = 32;

QString decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : kit::fromWindows1252(bytes);
}

// The content lines of the text: any line ends, and a line that begins with a blank or a tab
// continues the one before it.
QStringList unfolded(const QString& text)
{
    QStringList out;
    qsizetype from = 0;
    const qsizetype n = text.size();
    while (from <= n) {
        qsizetype end = from;
        while (end < n && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        const QStringView line = QStringView(text).sliced(from, end - from);
        if (!line.isEmpty() && (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t')) && !out.isEmpty())
            out.back() += line.sliced(1);
        else if (!line.isEmpty())
            out << line.toString();
        if (end >= n) break;
        from = end + 1;
        if (text.at(end) == QLatin1Char('\r') && from < n && text.at(from) == QLatin1Char('\n')) ++from;
    }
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

// The parameter's value (quotes taken off), empty when the line has none of that name.
QString parameter(const QString& line, const QString& name)
{
    const qsizetype end = valueStart(line);
    const QString head = end < 0 ? line : line.left(end - 1);
    // The parameters are the ;-separated parts after the name, quoted parts kept whole.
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
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts.at(i).indexOf(QLatin1Char('='));
        if (eq < 0 || parts.at(i).left(eq).compare(name, Qt::CaseInsensitive) != 0) continue;
        QString value = parts.at(i).mid(eq + 1);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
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
    QString zone = parameter(line, QStringLiteral("TZID"));
    if (zone.startsWith(QLatin1Char('/'))) zone.remove(0, 1);
    const QTimeZone tz = zoneNamed(zone.toUtf8());
    // A zone the system does not know (a name only the file's own VTIMEZONE defines) is read as
    // local time: the day and hour stay as written.
    if (!zone.isEmpty() && tz.isValid()) return kit::TaskDate { QDateTime(day, time, tz).toLocalTime(), false };
    return kit::TaskDate { QDateTime(day, time), false };
}

QString dateLine(const QString& name, const kit::TaskDate& date)
{
    if (date.wholeDay) return name + QStringLiteral(";VALUE=DATE:") + date.at.date().toString(QStringLiteral("yyyyMMdd"));
    return name + QLatin1Char(':') + date.at.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// COMPLETED is always a UTC moment.
QString completedLine(const kit::TaskDate& date)
{
    return QStringLiteral("COMPLETED:") + date.at.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString utcStamp()
{
    return kit::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Sets a property: the first line of that name takes the new line (or goes, for an empty one) and
// any further lines of that name go; a property the component did not have is added.
void setProperty(CalComponent& c, const QString& name, const QString& line)
{
    bool placed = false;
    for (qsizetype i = 0; i < c.lines.size();) {
        if (propertyName(c.lines.at(i)) != name) {
            ++i;
        } else if (!placed && !line.isEmpty()) {
            c.lines[i] = line;
            placed = true;
            ++i;
        } else {
            c.lines.removeAt(i);
        }
    }
    if (!placed && !line.isEmpty()) c.lines << line;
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
        out += bytes.mid(from, cut - from);
        out += "\r\n ";
        from = cut;
        limit = 74;
    }
    out += bytes.mid(from);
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

class DiskFolder : public kit::TaskFolder {
public:
    DiskFolder(QString path, QString name, std::vector<CalComponent> file)
        : path_(std::move(path))
        , name_(std::move(name))
        , file_(std::move(file))
    {
        for (CalComponent& c : file_)
            if (c.name == QLatin1String("VCALENDAR")) {
                calendar_ = &c;
                break;
            }
        if (!calendar_) {
            file_.push_back(CalComponent { QStringLiteral("VCALENDAR"), {}, {} });
            calendar_ = &file_.back();
        }
    }

    QString Name() override { return name_; }

    int count() override { return static_cast<int>(todos().size()); }

    kit::TaskItem item(int i) override
    {
        const std::vector<CalComponent*> all = todos();
        if (i < 1 || i > static_cast<int>(all.size()))
            throw kit::TaskStoreError(QStringLiteral("The task folder \"%1\" has no task %2.").arg(name_).arg(i));
        QString problem;
        kit::TaskItem item = readItem(*all[i - 1], &problem);
        if (!problem.isEmpty())
            throw kit::TaskStoreError(QStringLiteral("Task %1 (\"%2\") of the task folder \"%3\" cannot be read: %4")
                                          .arg(i)
                                          .arg(item.Subject, name_, problem));
        item.id = idOf(*all[i - 1], i);
        return item;
    }

    std::optional<kit::TaskItem> Find(const QString& filter) override
    {
        const std::optional<QString> subject = filterSubject(filter);
        if (!subject) throw kit::TaskStoreError(QStringLiteral("The filter %1 is not understood.").arg(filter));
        const std::vector<CalComponent*> all = todos();
        for (size_t k = 0; k < all.size(); ++k) {
            if (textValue(propertyLine(*all[k], QStringLiteral("SUMMARY"))) != *subject) continue;
            QString problem; // the fields are only written, so one that cannot be read does not matter
            kit::TaskItem item = readItem(*all[k], &problem);
            item.id = idOf(*all[k], static_cast<int>(k) + 1);
            return item;
        }
        return std::nullopt;
    }

    kit::TaskItem Add() override { return kit::TaskItem {}; }

    void save(kit::TaskItem& item) override
    {
        CalComponent* todo = nullptr;
        if (!item.id.isEmpty()) {
            const std::vector<CalComponent*> all = todos();
            for (size_t k = 0; k < all.size() && !todo; ++k)
                if (idOf(*all[k], static_cast<int>(k) + 1) == item.id) todo = all[k];
        }
        if (!todo) {
            CalComponent fresh { QStringLiteral("VTODO"), {}, {} };
            const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@quillmere");
            fresh.lines << QStringLiteral("UID:") + uid << QStringLiteral("DTSTAMP:") + utcStamp();
            calendar_->children.push_back(std::move(fresh));
            todo = &calendar_->children.back();
            item.id = uid;
        }
        writeItem(*todo, item);
        setProperty(*todo, QStringLiteral("DTSTAMP"), QStringLiteral("DTSTAMP:") + utcStamp());
        QString reason;
        if (!kit::writeFileAtomically(path_, WriteCalendar(file_), &reason))
            throw kit::TaskStoreError(
                QStringLiteral("The task folder \"%1\" could not be written: %2").arg(name_, reason));
    }

private:
    std::vector<CalComponent*> todos()
    {
        std::vector<CalComponent*> out;
        for (CalComponent& c : calendar_->children)
            if (c.name == QLatin1String("VTODO")) out.push_back(&c);
        return out;
    }
    // The item's UID, or its place for an item written without one.
    static QString idOf(const CalComponent& todo, int place)
    {
        const QString uid = textValue(propertyLine(todo, QStringLiteral("UID")));
        return uid.isEmpty() ? QStringLiteral("#%1").arg(place) : uid;
    }

    QString path_;
    QString name_;
    std::vector<CalComponent> file_;
    CalComponent* calendar_ = nullptr;
};

struct FolderFile {
    QString path;
    QString name;
    std::vector<CalComponent> components;
};

// Reads a folder's file; a file that is not an iCalendar file is an error that names it.
FolderFile readFolderFile(const QString& path)
{
    QFile in(path);
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw kit::TaskStoreError(
            QStringLiteral("The task file \"%1\" cannot be read: %2").arg(QFileInfo(path).fileName(), in.errorString()));
    QString problem;
    std::optional<std::vector<CalComponent>> read = ReadCalendar(bytes, &problem);
    if (!read)
        throw kit::TaskStoreError(
            QStringLiteral("The task file \"%1\" cannot be read: %2").arg(QFileInfo(path).fileName(), problem));
    FolderFile f { path, QString(), std::move(*read) };
    for (const CalComponent& c : f.components)
        if (c.name == QLatin1String("VCALENDAR")) {
            const QString line = propertyLine(c, QStringLiteral("X-WR-CALNAME"));
            if (!line.isEmpty()) f.name = textValue(line);
            else f.name = QUrl::fromPercentEncoding(QFileInfo(path).completeBaseName().toUtf8());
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
        return readFolderFile(QDir(folder_).filePath(files_.at(k - 1))).name;
    }

    std::unique_ptr<kit::TaskFolder> Folder(const QString& name) override
    {
        const QString own = QDir(folder_).filePath(folderFileName(name));
        if (QFileInfo::exists(own)) {
            FolderFile f = readFolderFile(own);
            if (f.name == name) return std::make_unique<DiskFolder>(f.path, f.name, std::move(f.components));
        }
        // A file renamed by hand still holds its folder's name.
        FoldersCount();
        for (const QString& file : files_) {
            FolderFile f = readFolderFile(QDir(folder_).filePath(file));
            if (f.name == name) return std::make_unique<DiskFolder>(f.path, f.name, std::move(f.components));
        }
        throw kit::TaskStoreError(QStringLiteral("The task store has no folder \"%1\".").arg(name));
    }

    std::unique_ptr<kit::TaskFolder> AddFolder(const QString& name) override
    {
        const QString path = QDir(folder_).filePath(folderFileName(name));
        if (QFileInfo::exists(path))
            throw kit::TaskStoreError(QStringLiteral("The task file \"%1\" is in the way of a new folder \"%2\".")
                                          .arg(folderFileName(name), name));
        CalComponent calendar { QStringLiteral("VCALENDAR"), {}, {} };
        calendar.lines << QStringLiteral("VERSION:2.0") << QStringLiteral("PRODID:-//Quillmere//Tasks//EN")
                       << QStringLiteral("X-WR-CALNAME:") + escapeText(name);
        std::vector<CalComponent> file { calendar };
        QString reason;
        if (!kit::writeFileAtomically(path, WriteCalendar(file), &reason))
            throw kit::TaskStoreError(QStringLiteral("The task folder \"%1\" could not be made: %2").arg(name, reason));
        files_.clear();
        return std::make_unique<DiskFolder>(path, name, std::move(file));
    }

private:
    QString folder_;
    QStringList files_;
};

} // namespace

std::optional<std::vector<CalComponent>> ReadCalendar(QByteArrayView bytes, QString* problem)
{
    const QStringList lines = unfolded(decode(bytes));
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
                return fail(QStringLiteral("\"%1\" closes no open component").arg(line));
            CalComponent done = std::move(open.back());
            open.pop_back();
            (open.empty() ? top : open.back().children).push_back(std::move(done));
        } else if (open.empty()) {
            return fail(QStringLiteral("\"%1\" stands outside every component").arg(line.left(40)));
        } else {
            open.back().lines << line;
        }
    }
    if (!open.empty()) return fail(QStringLiteral("%1 is not closed").arg(open.back().name));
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
    item.Subject = textValue(propertyLine(todo, QStringLiteral("SUMMARY")));
    item.Body = textValue(propertyLine(todo, QStringLiteral("DESCRIPTION")));
    const auto date = [&](const char* name, std::optional<kit::TaskDate>& into) {
        const QString line = propertyLine(todo, QString::fromLatin1(name));
        if (line.isEmpty()) return;
        into = dateOf(line);
        if (!into && problem && problem->isEmpty())
            *problem = QStringLiteral("%1 \"%2\" is no date").arg(QString::fromLatin1(name), rawValue(line));
    };
    date("DTSTART", item.StartDate);
    date("DUE", item.DueDate);
    date("COMPLETED", item.DateCompleted);
    const QString percent = propertyLine(todo, QStringLiteral("PERCENT-COMPLETE"));
    if (!percent.isEmpty()) {
        bool ok = false;
        const int value = rawValue(percent).trimmed().toInt(&ok);
        if (ok && value >= 0 && value <= 100)
            item.PercentComplete = value;
        else if (problem && problem->isEmpty())
            *problem = QStringLiteral("PERCENT-COMPLETE \"%1\" is no percent").arg(rawValue(percent));
    } else if (rawValue(propertyLine(todo, QStringLiteral("STATUS"))).trimmed().compare(
                   QLatin1String("COMPLETED"), Qt::CaseInsensitive)
        == 0) {
        item.PercentComplete = 100; // programs that mark a task completed without a percent
    }
    return item;
}

void writeItem(CalComponent& todo, const kit::TaskItem& item)
{
    setProperty(todo, QStringLiteral("SUMMARY"), QStringLiteral("SUMMARY:") + escapeText(item.Subject));
    // An empty date leaves the item's own as it is.
    if (item.StartDate) setProperty(todo, QStringLiteral("DTSTART"), dateLine(QStringLiteral("DTSTART"), *item.StartDate));
    if (item.DateCompleted) setProperty(todo, QStringLiteral("COMPLETED"), completedLine(*item.DateCompleted));
    if (item.DueDate) setProperty(todo, QStringLiteral("DUE"), dateLine(QStringLiteral("DUE"), *item.DueDate));
    setProperty(todo, QStringLiteral("PERCENT-COMPLETE"),
        QStringLiteral("PERCENT-COMPLETE:") + QString::number(std::clamp(item.PercentComplete, 0, 100)));
    setProperty(todo, QStringLiteral("DESCRIPTION"),
        item.Body.isEmpty() ? QString() : QStringLiteral("DESCRIPTION:") + escapeText(item.Body));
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

std::unique_ptr<kit::TaskStore> openTaskStore(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder)) return nullptr;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isWritable() || !info.isExecutable()) return nullptr;
    return std::make_unique<DiskStore>(folder);
}

QString folderFileName(const QString& folderName)
{
    // Dots too, so that no name becomes "." or "..", or a hidden file.
    return QString::fromLatin1(QUrl::toPercentEncoding(folderName, QByteArray(), "."))
        + QStringLiteral(".ics");
}

} // namespace exchange
