#pragma once
// Reading a project data file (the comma-separated exchange file of a whole project) into a new
// project tree. Pure: the text in, the tree or the reason for refusing it out; the canvas puts
// the tree in place (DragCanvas::OpenXProjectFile).
#include "model/DragPic.h"

namespace kit {
class TextInputStream;
}

#include <QString>
#include <QStringList>

namespace exportfile {

// The cells of one line of comma-separated text. Double quotes enclose a cell (commas inside it
// stay) and a doubled quote inside one stands for a quote; files whose cells hold unescaped quotes
// read as they were meant.
QStringList SplitCsvLine(const QString& line);

struct ProjectDataRead {
    bool refused = false;
    // Why it was refused: 1 for an exported status report, 0 for anything else.
    int reason = 0;
    // The new top level: the project node, then the tasks of the top level, each task with tasks
    // below it holding its sub-level (its centre twin first).
    LevelPtr top;
};

// The file's text, whatever its line ends. Refused: fewer than two lines, or no project row
// ("-1" in the first cell) on line 1 or 2.
// Lines are taken one at a time, so a file that is refused is never read further than its second.
ProjectDataRead ReadProjectData(kit::TextInputStream& in);
ProjectDataRead ReadProjectData(const QString& text);

} // namespace exportfile
