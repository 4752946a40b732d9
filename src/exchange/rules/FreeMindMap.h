#pragma once
// Mind maps (".mm"): the map written from the status report's rows, and a map of any mind-map
// program read into a new project tree. Pure: rows, clock and random numbers in, lines out; bytes
// in, a tree or the reason for refusing it out. The canvas writes the file and binds the tree.
#include "model/rules/DragPic.h"
#include "report/rules/ReportRow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace exchange {

// What the map's lines are made from.
struct MapExportInput {
    // The status report's rows as DragCanvas::FillReportS leaves them: row 0 the project.
    report::RowSpan rows;
    // The number of elements of the top level (the project node, link and loose nodes included):
    // half of it, rounded down, is how many top-level tasks go to the map's right-hand side.
    int topLevelElements = 0;
    // The local wall-clock time at the start, in milliseconds since 1970-01-01 00:00 of that clock,
    // taken to the whole second.
    std::int64_t startMs = 0;
    // Milliseconds since the start, read once, when the project node's line is made.
    std::function<std::int64_t()> elapsedMs;
    // One random number from 0 to kMaxMapId inclusive.
    std::function<std::uint32_t()> drawId;
};

constexpr std::uint32_t kMaxMapId = 2000000000;

// The second line of every map written.
QString mapComment();

// The map's lines without line ends: the map element, the comment, one line per row, the closing
// tags. Empty when there are no rows at all.
QStringList FreeMindMapLines(const MapExportInput& in);

// The project caption a map of these rows is named after ("" when there are none).
QString MapProjectCaption(report::RowSpan rows);

// The lines as the file holds them: UTF-8, each line followed by a line feed.
QByteArray MapFileBytes(const QStringList& lines);

struct MapRead {
    // Why the map was refused: kNotXml for a file that is not well-formed XML (or holds no element),
    // kNoNode for a map with no node to import. A tree is given only when not refused.
    enum Refusal { Accepted, NotXml, NoNode };
    Refusal refused = Accepted;
    // What the XML parser said about a file that is not well-formed, and where (byte offset).
    QString problem;
    std::ptrdiff_t problemOffset = -1;
    // The project node, then the top-level tasks, each task with tasks below it holding its
    // sub-level (its centre twin first). Nodes carry no pictures: they are made when a level is
    // shown.
    LevelPtr top;
    // The number of nodes read (the project node included).
    int nodes = 0;
};

// Reads a map. The root node is the first "node" element of the document element, whatever stands
// before it. Every "node" element below it is a task, at the depth of the "node" elements around
// it. A node's caption is its "TEXT"; formatted text gives its plain words, from an HTML document
// in "TEXT" or, without a "TEXT", from the node's "richcontent" element of type "NODE". An "icon"
// element marks the node it is a child of as done (a "node" element, or the root node); an icon
// inside any other element (style definitions, hooks) marks nothing. A top-level text that starts
// with its ordinal and a blank (1 for the first top-level node, as the map export writes them)
// loses that number. `importSeconds` is the moment of the import in the seconds of a node's dates:
// done nodes finish then.
//
// The bytes: UTF-8 or UTF-16/32 with a byte-order mark, Latin-1 when the declaration says so, and
// Windows-1252 when they are not valid UTF-8. A document type is skipped: its entities are never
// expanded or fetched.
MapRead ReadFreeMindMap(QByteArrayView bytes, double importSeconds);

} // namespace exchange
