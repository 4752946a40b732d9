#pragma once
// The task lists' benchmark projects: tasks with captions, progress and dates in the current month
// (so every Gantt bar is drawn), put on the main window's canvas in place of the project it held.
#include "model/rules/DragPic.h"

#include <benchmark/benchmark.h>

#include <functional>

class DragCanvas;
class Window1;
namespace kit {
class ListBox;
}

namespace benchsupport {

// A ring task of the level centred on `centre`.
DragPicPtr listTask(int serial, const DragPicPtr& centre);
// The centre of a node's sub-level, made when the node has none yet.
DragPicPtr subLevelCentre(const DragPicPtr& owner);
// The main window, on the map view with both lists empty, with a project made by `grow` on the top
// level (the previous one dropped).
Window1& listWindow(const std::function<void(DragCanvas&)>& grow);

// Back on the top level without drawing it: the project may have a level of 100,000 nodes, whose
// map is no part of what is measured and whose cards would take gigabytes.
void navHomeQuietly(DragCanvas& pad);

// `count` tasks on the top level.
void addTopTasks(DragCanvas& pad, int count);
// `count` tasks on the top level with the generated projects' captions, dates, progress and notes
// (some with line feeds): the nodes of a generated project of about that size, put on one level.
void addGeneratedTopTasks(DragCanvas& pad, long count);
// The generated project of `nodes` records becomes the top level (the project node kept first).
void useGeneratedProject(DragCanvas& pad, long nodes);
// Each iteration scrolls the list a page down (around at the end) and repaints it at once; the
// counters give each step's median and worst CPU time.
void scrollPagesAndRepaint(benchmark::State& state, kit::ListBox& list);

} // namespace benchsupport
