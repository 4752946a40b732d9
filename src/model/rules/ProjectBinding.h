#pragma once
// The model's part of replacing the project: a new tree is bound as the project, with nothing of the
// old one left in the level path or the selection. The canvas's part (the focus zone, the clipboard
// area, drawing) is DragCanvas::BindProject, which every open and import goes through.
#include "model/rules/CanvasModel.h"

namespace model {

// Makes `top` the project's top level and the level shown; the levels above, their selections
// and the selection are let go. A null level binds an empty one.
void bindTree(CanvasModel& model, LevelPtr top);

} // namespace model
