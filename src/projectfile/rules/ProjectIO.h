#pragma once
// Reading and writing whole project files, without a window: the reader returns a new tree with
// how the read went, the writer returns the file's bytes. The open and save commands
// (ProjectFiles.h) bind the tree, write the file and tell the user.
#include "model/rules/DragPic.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

namespace projectfile {

// The outcome of a read (DragCanvas::readerrnum).
inline constexpr int kReadDamaged = 0; // nothing usable, or a fault anywhere in the file
inline constexpr int kReadComplete = 1;
inline constexpr int kReadNewer = 2; // a newer version, read as far as this version's layout goes
// Stopped at a misplaced sub-level marker after reading the project node: what was read is kept and
// shown, but it is not the file's content, so the file is not taken as the project's file.
inline constexpr int kReadPartly = 3;

// What a read gives: a new tree that nothing else holds yet, and how the read went. The caller
// binds the tree and tells the user; the reader itself touches no window and no canvas.
struct ReadResult {
    LevelPtr top = newLevel(); // the top level read, as far as the read got
    bool error = true; // a fault or a newer version (DragCanvas::readerr)
    int outcome = kReadDamaged; // kReadDamaged .. kReadPartly
    int line = 0; // the line (1 = the version line) where the first fault was found; 0 when none
    QString versionText; // a newer file's version, as message 18 shows it (kept whatever the outcome)
    bool headerRead = false; // the file was there and oldw, oldh hold its canvas size
    bool headerAccepted = false; // line 1 names the format and lines 2 to 4 agree
    bool markerOutOfPlace = false; // a sub-level marker with no level to open or close ended the read
    int oldw = 0;
    int oldh = 0;
    std::vector<DragPicPtr> focusZone; // the tasks read with their focus-zone flag, in file order
};

// Reads a project from the bytes of a file, for a canvas of the given size (loose nodes of a file
// made on another size move by the difference).
ReadResult readProject(QByteArrayView bytes, int width, int height);
// Reads the file at the path; a missing file or a folder is an error without a header.
ReadResult readProjectFile(const QString& path, int width, int height);

// The whole file of a project: the header for a canvas of the given size, the records of every
// level depth first, and the end marker. A template has no progress, dates or notes; `keep`, when
// given, decides for each link node of a template whether it (and its sub-levels) is written.
QByteArray writeProject(const CanvasLevel& top, int width, int height);
QByteArray writeTemplate(
    const CanvasLevel& top, int width, int height, const std::function<bool(const DragPic&)>& keep);
// The same files handed to `sink` a block at a time as they are made, so that no copy of the whole
// file is held; a block is valid only during the call.
using FileSink = std::function<void(QByteArrayView)>;
void writeProject(const CanvasLevel& top, int width, int height, const FileSink& sink);
void writeTemplate(const CanvasLevel& top, int width, int height,
    const std::function<bool(const DragPic&)>& keep, const FileSink& sink);

} // namespace projectfile
