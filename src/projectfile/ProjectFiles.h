#pragma once
// Names and places shared by the save and open commands of project files.
#include "model/DragPic.h"

#include <QString>

class DragCanvas;

namespace projectfile {

// DragCanvas::readerrnum after a read.
inline constexpr int kReadDamaged = 0; // nothing usable, or a fault anywhere in the file
inline constexpr int kReadComplete = 1;
inline constexpr int kReadNewer = 2; // a newer version, read as far as this version's layout goes
// Stopped at a misplaced sub-level marker after reading the project node: what was read is kept and
// shown, but it is not the file's content, so the file is not taken as the project's file.
inline constexpr int kReadPartly = 3;

// Deeper nesting than this is no project anyone made: such a file is damaged.
inline constexpr int kMaxDepth = 1000;

// The file types the open and save dialogs offer: the registered project type by its name.
QString projectFileType();
QString templateFileType();
inline constexpr char kExtension[] = ".qmx";
inline constexpr char kTemplateSuffix[] = "_Template.qmx";

// The temporary copy for remote saving: "project.qmx" in the private per-user temporary folder
// (empty when that folder cannot be made).
QString temporaryProjectCopy();

// The example projects installed with the program.
QString examplesFolder();

// The path with ".qmx" added when its name does not end in it (letter case ignored).
QString withExtension(const QString& path);

// The focus-zone model of the canvas: a node read with its focus-zone flag joins it, and a
// project being replaced empties it.
void addToFocusZone(DragCanvas& canvas, const DragPicPtr& node);
void emptyFocusZone(DragCanvas& canvas);

// A modal question with the buttons Yes and No; true for Yes.
bool askYesNo(const QString& title, const QString& text);

} // namespace projectfile
