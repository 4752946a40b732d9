#pragma once
// Names and places shared by the save and open commands of project files, and what they ask of
// the canvas and the user. The reader and writer themselves need no window (ProjectIO.h).
#include "model/rules/DragPic.h"
#include "projectfile/rules/ProjectIO.h"

#include <QString>

class DragCanvas;

namespace projectfile {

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

// Replaces the project shown by the one in a file picked outside the open dialog (the project
// navigator), as the open dialog's choice would: a damaged file leaves a new empty project and
// message 12, a newer one message 18.
void openPickedProject(DragCanvas& canvas, const QString& file);

// The focus-zone model of the canvas: a node read with its focus-zone flag joins it, and a
// project being replaced empties it.
void addToFocusZone(DragCanvas& canvas, const DragPicPtr& node);
void emptyFocusZone(DragCanvas& canvas);

} // namespace projectfile
