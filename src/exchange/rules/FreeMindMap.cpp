#include "exchange/rules/FreeMindMap.h"

#include "exchange/rules/HtmlWords.h"
#include "kit/rules/TextCodec.h"
#include "model/rules/ImportedTree.h"
#include "status/rules/StatusWords.h"
#include "util/rules/Module1.h"

#include <QSet>
#include <QStringView>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

namespace exchange {

namespace {

const QString kIcon = QStringLiteral("<icon BUILTIN=\"button_ok\" />");

// The five entity forms, '&' first so that the others are not escaped again. Characters XML 1.0
// cannot hold are left out, and tabs and line breaks are written as references, which a parser
// gives back as they were (a literal one would read as a blank).
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) out += c;
        }
    }
    return out;
}

// The text of a task row's node: the ordinal stays on the top level (the import takes it off
// again), deeper nodes carry the caption alone.
QString taskText(const report::ReportRow& row, int level)
{
    QString text = escaped(row.name);
    if (level <= 33) {
        if (text.startsWith(QStringLiteral("▼")))
            text.remove(0, 1);
        else if (text.startsWith(QStringLiteral("●▼")))
            text.remove(0, 2);
        else if (text.startsWith(QStringLiteral("● ")))
            text.remove(0, 4);
    }
    text = Module1::TrimBlanks(text);
    if (level > 0) text = Module1::RemoveTag(text);
    return text;
}

QString tail(bool open, bool done)
{
    if (open) return done ? QStringLiteral(">") + kIcon : QStringLiteral(">");
    return done ? QStringLiteral(">") + kIcon + QStringLiteral("</node>") : QStringLiteral("/>");
}

QString closings(int count)
{
    return count > 0 ? QStringLiteral("</node>").repeated(count) : QString();
}

} // namespace

QString mapComment()
{
    return QStringLiteral("<!-- To view this file, download free mind mapping software FreeMind from "
                          "https://freemind.sourceforge.io/ -->");
}

QString MapProjectCaption(report::RowSpan rows)
{
    return rows.isEmpty() ? QString() : rows.at(0).name.mid(4);
}

QStringList FreeMindMapLines(const MapExportInput& in)
{
    const report::RowSpan rows = in.rows;
    QStringList lines;
    if (rows.isEmpty()) return lines;
    lines.reserve(rows.size() + 4);
    std::int64_t counter = in.startMs;
    const int rightCount = std::max(0, in.topLevelElements) / 2;

    lines << QStringLiteral("<map version=\"0.8.0\">") << mapComment();

    counter += in.elapsedMs ? in.elapsedMs() : 0;
    const auto stamp = [](std::int64_t v) { return QString::number(v); };
    {
        const report::ReportRow project = rows.at(0);
        QString line = QStringLiteral("<node CREATED=\"") + stamp(counter) + QStringLiteral("\" ID=\"Freemind_Link_")
            + QString::number(in.drawId()) + QStringLiteral("\" MODIFIED=\"") + stamp(counter + 1)
            + QStringLiteral("\" TEXT=\"") + escaped(MapProjectCaption(rows)) + QLatin1Char('"');
        counter += 1;
        line += tail(rows.size() > 1, project.percent == QLatin1String("100"));
        lines << line;
    }

    QSet<std::uint32_t> used;
    used.reserve(rows.size());
    int placed = 0;
    QString waiting; // the line begun for the row before, finished once the next row's level is known
    int waitingLevel = 0;
    bool waitingDone = false;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const report::ReportRow row = rows.at(i);
        const int level = std::max(0, row.level);
        const bool done = row.percent == QLatin1String("100");
        if (i > 1) {
            if (level > waitingLevel)
                waiting += tail(true, waitingDone);
            else
                waiting += tail(false, waitingDone) + closings(waitingLevel - level);
            lines << waiting;
        }
        std::uint32_t id = in.drawId();
        for (int redraws = 0; used.contains(id) && redraws < 10; ++redraws)
            id = in.drawId();
        used.insert(id);

        waiting = QStringLiteral("<node CREATED=\"") + stamp(counter + 1) + QStringLiteral("\" ID=\"Freemind_Link_")
            + QString::number(id) + QStringLiteral("\" MODIFIED=\"") + stamp(counter + 2) + QLatin1Char('"');
        counter += 2;
        if (level == 0) {
            waiting += placed < rightCount ? QStringLiteral(" POSITION=\"right\"") : QStringLiteral(" POSITION=\"left\"");
            ++placed;
        }
        waiting += QStringLiteral(" TEXT=\"") + taskText(row, level) + QLatin1Char('"');
        waitingLevel = level;
        waitingDone = done;
    }
    if (rows.size() > 1) {
        lines << waiting + tail(false, waitingDone) + closings(waitingLevel);
        lines << QStringLiteral("</node>");
    }
    lines << QStringLiteral("</map>");
    return lines;
}

QByteArray MapFileBytes(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

namespace {

// One node of the map in document order.
struct Row {
    int level = 0; // -1 for the project row
    QString caption;
    bool done = false;
    bool dated = false; // done by an icon of the root node: due and start on the day of its change
};

bool named(const pugi::xml_node& n, const char* name)
{
    return n.type() == pugi::node_element && strcasecmp(n.name(), name) == 0;
}

// The rich text of a node, an XHTML document held as elements, read as the words it shows.
QString richWords(const pugi::xml_node& content)
{
    HtmlWords words;
    pugi::xml_node n = content.first_child();
    while (n && n != content) {
        if (n.type() == pugi::node_element) {
            words.startTag(QString::fromUtf8(n.name()));
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            words.endTag(QString::fromUtf8(n.name()));
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            words.text(QString::fromUtf8(n.value()));
        }
        while (n != content && !n.next_sibling()) {
            n = n.parent();
            if (n != content) words.endTag(QString::fromUtf8(n.name()));
        }
        if (n != content) n = n.next_sibling();
    }
    return words.words();
}

// A node's caption: its text, or the words of its rich text. Mind-map programs keep formatted text
// either in "TEXT" as an HTML document or, without a "TEXT" (or with an empty one), in a
// "richcontent" element of type "NODE".
QString textOf(const pugi::xml_node& n)
{
    const char* text = n.attribute("TEXT").value();
    if (*text) {
        const QString caption = QString::fromUtf8(text);
        return isHtmlText(caption) ? htmlWords(caption) : caption;
    }
    for (const pugi::xml_node& c : n.children()) {
        if (named(c, "richcontent") && strcasecmp(c.attribute("TYPE").value(), "NODE") == 0)
            return richWords(c);
    }
    return QString();
}

// The root node: the map's first "node" element, whatever the mind-map program writes before it
// (comments, an attribute registry).
pugi::xml_node rootOf(const pugi::xml_node& map)
{
    for (const pugi::xml_node& c : map.children()) {
        if (named(c, "node")) return c;
    }
    return {};
}

// Whether the root node holds anything but white space between elements.
bool holdsAnything(const pugi::xml_node& root)
{
    for (const pugi::xml_node& c : root.children()) {
        if (c.type() != pugi::node_pcdata) return true;
        for (const char* p = c.value(); *p; ++p) {
            if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return true;
        }
    }
    return false;
}

// Our own export writes a top-level task as its ordinal, a blank and its caption, the ordinals
// counting 1, 2, 3 ... down the top level. A map of another program has no ordinal there: a text
// whose first word is not the node's number on the top level ("2024 budget" as the first node) is
// kept whole.
QString topLevelCaption(const QString& text, int ordinal)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank <= 0 || QStringView(text).first(blank) != QString::number(ordinal)) return text;
    const QString rest = Module1::TrimBlanks(text.mid(blank));
    return rest.isEmpty() ? text : rest;
}

// The leading number of a text, as a number of milliseconds (0 when it starts with none).
double leadingNumber(const char* text)
{
    double value = 0;
    bool any = false;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        any = true;
    }
    return any ? value : 0;
}

bool hasWideByteOrderMark(QByteArrayView b)
{
    return b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF") || b.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
}

// The encoding the declaration names, lower case; empty without one.
QByteArray declaredEncoding(QByteArrayView bytes)
{
    if (!bytes.startsWith("<?xml")) return {};
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray decl = bytes.first(end < 0 ? std::min<qsizetype>(bytes.size(), 200) : end).toByteArray();
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0) return {};
    qsizetype q = at + 8;
    while (q < decl.size() && (decl.at(q) == ' ' || decl.at(q) == '=' || decl.at(q) == '\t'))
        ++q;
    if (q >= decl.size() || (decl.at(q) != '"' && decl.at(q) != '\'')) return {};
    const char quote = decl.at(q);
    const qsizetype close = decl.indexOf(quote, q + 1);
    if (close < 0) return {};
    return decl.mid(q + 1, close - q - 1).toLower();
}

pugi::xml_parse_result load(pugi::xml_document& doc, QByteArrayView bytes)
{
    // White space between elements is kept: in rich text it parts words ("<b>a</b> <i>b</i>").
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata;
    if (!hasWideByteOrderMark(bytes) && !bytes.startsWith("\xEF\xBB\xBF") && !bytes.isValidUtf8()) {
        const QByteArray declared = declaredEncoding(bytes);
        const bool latin1 = declared == "iso-8859-1" || declared == "latin1" || declared == "latin-1";
        const QByteArray utf8 = (latin1 ? QString::fromLatin1(bytes) : kit::fromWindows1252(bytes)).toUtf8();
        return doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()), options, pugi::encoding_utf8);
    }
    return doc.load_buffer(bytes.data(), static_cast<size_t>(bytes.size()), options, pugi::encoding_auto);
}

// The rows of the map in document order. The walk does not recurse: it moves through the tree by
// parent and sibling links, so a map of any depth is read without deep calls. A node's level
// counts the "node" elements around it below the root node, so a level never grows by more than
// one from one row to the next, whatever elements stand between. An icon marks the node it is a
// child of: mind-map programs also keep icons in a map's style definitions and hooks, which mark
// no node.
std::vector<Row> rowsOf(const pugi::xml_node& root, double& modifiedMs)
{
    std::vector<Row> rows;
    rows.push_back(Row { -1, textOf(root), false, false });
    modifiedMs = leadingNumber(root.attribute("MODIFIED").value());

    std::vector<size_t> open; // the row of each "node" element entered below the root node
    int topLevel = 0; // top-level nodes met
    pugi::xml_node n = root.first_child();
    while (n) {
        const bool isNode = named(n, "node");
        if (isNode) {
            const bool top = open.empty();
            rows.push_back(Row { static_cast<int>(open.size()),
                top ? topLevelCaption(textOf(n), ++topLevel) : textOf(n), false, false });
        } else if (named(n, "icon")) {
            if (n.parent() == root) {
                rows.front().done = true;
                rows.front().dated = true;
            } else if (named(n.parent(), "node")) {
                rows[open.back()].done = true;
            }
        }
        if (n.type() == pugi::node_element && n.first_child()) {
            if (isNode) open.push_back(rows.size() - 1);
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) {
            n = n.parent();
            if (n != root && named(n, "node")) open.pop_back();
        }
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return rows;
}

// A node of the map; `changedDay` is the day the root node was last changed, which the dates of a
// node done by the root node's icon fall on.
DragPicPtr nodeOf(const Row& row, double importSeconds, double changedDay)
{
    auto node = std::make_shared<DragPic>();
    node->BelongToCluster = true;
    node->Text = row.caption;
    node->x = -100;
    node->y = -100;
    if (row.done) {
        node->Done = true;
        node->PDone = 100;
        node->status = status::kWordGreen;
        node->dateF = kit::Date::make(importSeconds);
    } else {
        node->status = status::kWordGrey;
    }
    if (row.dated) {
        node->dateD = kit::Date::make(changedDay);
        node->dateS = kit::Date::make(changedDay);
    }
    return node;
}

} // namespace

MapRead ReadFreeMindMap(QByteArrayView bytes, double importSeconds)
{
    MapRead result;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = load(doc, bytes);
    if (!parsed) {
        result.refused = MapRead::NotXml;
        result.problem = QString::fromUtf8(parsed.description());
        result.problemOffset = parsed.offset;
        return result;
    }
    const pugi::xml_node root = rootOf(doc.document_element());
    if (!root || !holdsAnything(root)) {
        result.refused = MapRead::NoNode;
        return result;
    }

    double modifiedMs = 0;
    const std::vector<Row> rows = rowsOf(root, modifiedMs);
    doc.reset(); // the rows hold all that is needed; the document's memory goes before the tree grows

    // The day the root node was last changed, in the seconds of a node's dates (local midnight).
    const double epoch1970 = static_cast<double>(kit::Date::daysFromCivil(1970, 1, 1)) * 86400.0;
    const double changed = epoch1970 + modifiedMs / 1000.0;
    const double changedDay = std::floor(changed / 86400.0) * 86400.0;

    result.top = model::importedTree(
        rows.size(), [&rows](size_t i) { return rows[i].level; },
        [&rows, importSeconds, changedDay](size_t i) { return nodeOf(rows[i], importSeconds, changedDay); });
    result.nodes = static_cast<int>(rows.size());
    return result;
}

} // namespace exchange
