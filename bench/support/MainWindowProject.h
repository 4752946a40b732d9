#pragma once
// The generated project (rules/GeneratedProject.h) on the main window's canvas, for benchmarks of
// the windows that open over it.
#include "app/App.h"
#include "app/Window1.h"
#include "model/DragCanvas.h"
#include "rules/GeneratedProject.h"
#include "ReportTree.h"

#include <malloc.h>

namespace benchtree {

// Puts the generated project of `nodes` records on the main window's canvas, once per size; the
// resident memory it took, in megabytes.
inline double openMainProject(long nodes)
{
    static long made = 0;
    static double projectMb = 0;
    if (made == nodes) return projectMb;
    App::instance().DirectCall = true; // no splash window
    DragCanvas* pad = Window1::instance().Pad1;
    pad->mSavedPics = newLevel();
    pad->mPics = pad->mSavedPics;
    pad->RepLine.clear();
    malloc_trim(0);
    const long before = residentKb();
    pad->mSavedPics = benchsupport::generateProject(nodes);
    pad->mPics = pad->mSavedPics;
    projectMb = static_cast<double>(residentKb() - before) / 1024.0;
    made = nodes;
    return projectMb;
}

} // namespace benchtree
