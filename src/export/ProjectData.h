#pragma once
// Reading a project data file (the comma-separated exchange file of a whole project) into a new
// project tree. Pure: the text in, the tree or the reason for refusing it out; the canvas puts
// the tree in place (DragCanvas::OpenXProjectFile).
#include "model/rules/DragPic.h"

#include <QByteArray>
#include <QString>

namespace exportfile {

struct ProjectDataRead {
    bool refused = false;
    // Why it was refused: 1 for an exported status report, 0 for anything else.
    int reason = 0;
    // The new top level: the project node, then the tasks of the top level, each task with tasks
    // below it holding its sub-level (its centre twin first).
    LevelPtr top;
    // Date cells whose text is no date, read as no date; the line of the file the first of them
    // stands on (1 for the first line), 0 when every date was read.
    int unreadDates = 0;
    int firstUnreadDateLine = 0;
};

// The file's bytes: UTF-8 (a byte-order mark is skipped), or Windows-1252 when they are not valid
// UTF-8, which is what older spreadsheets write. Any line ends.
//
// The rows are records of comma-separated cells. Double quotes enclose a cell, whose commas and
// line ends stay in it (a cell may run over several lines, as spreadsheets write them), and a
// doubled quote inside one stands for a quote; lines of older writers, whose quoted cells hold
// unescaped quotes, read as they were meant. Blank lines are skipped.
//
// Refused: fewer than two rows, or no project row ("-1" in the first cell) as row 1 or 2. Dates
// are read as yyyy-mm-dd or in the system's date order.
ProjectDataRead ReadProjectData(const QByteArray& bytes);
ProjectDataRead ReadProjectData(const QString& text);

} // namespace exportfile
