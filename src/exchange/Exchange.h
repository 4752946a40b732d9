#pragma once
// The Software Integration menu's exchange commands on the canvas: the project written as a mind
// map and a map read in as a new project, the tasks sent to the task store and their progress
// taken back.
#include "exchange/rules/OutlookRows.h"
#include "model/rules/DragPic.h"

#include <QString>
#include <vector>

class DragCanvas;

namespace exchange {

// --- Mind maps (MindMapCommands.cpp) ----------------------------------------------------------
// "Export to Freemind": the report rows rebuilt, the map written where the person chooses, then
// handed to the program that opens maps.
void exportMindMap(DragCanvas& canvas);
// Writes the map of the report rows FillReportS left.
void GenFMData(DragCanvas& canvas);
// "Import from Freemind": a map chosen by the person is read; a usable one replaces the project.
void importMindMap(DragCanvas& canvas);
// Reads the map. A refused map is told to the person and leaves the project as it was, with
// readerr set (readerrnum 1 for a file that cannot be read, 2 for a map without nodes); a map
// read replaces the project.
void OpenFMProjectFile(DragCanvas& canvas, const QString& file);
// Shows a tree read from another program's file as the project: the clipboard-area nodes stay,
// the project has no file of its own yet and is not modified.
void showImportedProject(DragCanvas& canvas, const LevelPtr& top, const QString& fileName);

// --- The task store (TaskStoreCommands.cpp) -----------------------------------------------------
// "Export to Outlook": the rows of the tree sent to the store folder named after the project.
void exportTasks(DragCanvas& canvas);
void OutlookExport(const std::vector<OutlookTaskLine>& rows);
// "Import from Outlook": every item of that folder updates the task of its subject or becomes a
// new loose node of the level shown; then the tree is rolled up and drawn. A recurring task's
// occurrence is not the task and is passed over; an item that cannot be read is skipped and named
// to the person, also when the import stops early. When no item was taken the project stays as it
// was, not even rolled up. The caller has left the focus zone first.
void importTasks(DragCanvas& canvas);
void OutlookImport(DragCanvas& canvas, const std::vector<DragPicPtr>& TaskX);
// A new grey loose node of the level shown, below the ones made before it in this import (cby is
// the offset of the next one); null when its picture cannot be made (the import tells the person,
// with what it skipped before).
DragPicPtr AddQuickTask2(DragCanvas& canvas, const QString& caption, int& cby);
// The roll-up of the whole tree after an import; the level shown is drawn again.
void UpdateTreeOutlook(DragCanvas& canvas);

} // namespace exchange
