#pragma once
// The project navigator's reading of a folder, without a window: which items of the folder are
// project files, each project file read into a private tree that is judged against today and
// summed up as one row, and the order the rows sort in. Nothing here touches the project shown,
// its canvas or its selection: every tree read is the reader's own and goes before it returns.
#include "model/rules/DragPic.h"

#include <QFileInfo>
#include <QString>
#include <vector>

namespace navigator {

// One listed project: the project node's caption (not the file name), its status word, its percent
// done and its status code. A file that gives no project leaves the row as it was handed in.
struct ProjRow {
    QString Name;
    QString Status;
    int Pdone = 0;
    int Scode = 0;
};

// How reading one file went, and so what the user is told.
enum class ReadOutcome {
    Filled, // the row holds the project
    NoProject, // no such file, or its header names no project: nothing is said
    Unreadable, // the file is there but cannot be read: "File not Found Error"
    Damaged, // sub-level markers out of place or no project node: message 19, "Read Error"
    OutOfMemory, // "Low Memory  Error"
};

// Judges a private tree against the moment `now` (seconds, as node dates count them): the leaf date
// rule on every ring node, the project node and the level centres included, and each level centre
// lowered to the worst code of its ring and copied onto the node that owns its level. Dates,
// percents and done flags stay as read.
void navigatorRollUp(const LevelPtr& top, double now);

// Reads the project file at `path` into a tree of its own, rolls it up against `now` and, when the
// file gives a project, fills the row from the project node.
ReadOutcome readProjectRow(const QString& path, double now, ProjRow& row);

// The navigator's code of a status word, letter case ignored: red 1, yellow 2, blue 3, green 5,
// any other word (grey, deepblue, none) 4.
int navigatorStatusCode(const QString& word);

// The name ends in the project extension, in any case of letters.
bool isProjectName(const QString& name);

// The folder's own items (hidden ones included, subfolders not entered), by name ignoring case.
std::vector<QFileInfo> folderItems(const QString& folder);

// Only a regular file, a link to one included, is handed to the reader: anything else (a folder, a
// pipe, a device, a link to nothing) would fail to open or block the reading for ever.
bool isReadableItem(const QFileInfo& item);

// The percent shown in the list: "75 %".
QString percentText(int percent);

} // namespace navigator
