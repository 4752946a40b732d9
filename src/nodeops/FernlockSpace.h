#pragma once
// The focus zone ("Fernlock Zone"): chosen leaf tasks from anywhere in the tree gathered on one
// extra level. The zone holds a copy of each task, not the task; the copy shares the task's date
// objects and exchanges nine fields with it on request (UpdateDP, UpdateFL).
//
// Three arrays kept index-parallel: Fernlock (the tasks) and mSpics (their copies), and the level
// the canvas shows, mpics, which holds the same copies in whatever order the canvas left them.
// Element 0 of each is the zone's root pair: the root node in Fernlock and its copy, the ZoneRoot,
// in the other two.
//
// The operations neither draw nor mark the project modified; their callers on the canvas do.
#include "model/rules/DragPic.h"

#include <memory>

class FernlockSpace {
public:
    FernlockSpace();

    // The zone level: element 0 the ZoneRoot, then the copies. While the zone is shown the canvas
    // shows this very array, so it is emptied in place, never replaced.
    LevelPtr mpics = newLevel();
    // The tasks in the zone, in the order they were added (element 0 the root node).
    CanvasLevel Fernlock;
    // The copies, element i the copy of task i.
    CanvasLevel mSpics;

    // Empties the zone and builds the root pair again. The tasks' own flags are left as they are.
    void Reset();
    // Puts the node into the zone with a new copy. Checks nothing and sets no flag: the callers
    // check the node and set its flag (and draw its focus mark) first.
    void Add(const DragPicPtr& node);
    // Builds the root pair.
    void Constructor();
    // Takes a copy and its task out of the zone; returns the task (the argument itself when it is
    // not a copy, which changes nothing).
    DragPicPtr Remove(const DragPicPtr& copy);
    // Takes a task and its copy out of the zone; a node that is not in the zone changes nothing.
    void Remove2(const DragPicPtr& node);
    // Copies a copy's data onto its task and returns the task, or returns the argument unchanged
    // when it is not a copy.
    DragPicPtr UpdateDP(const DragPicPtr& copy);
    // Copies a task's data onto its copy and returns the copy, or returns the argument unchanged
    // when it is not in the zone.
    DragPicPtr UpdateFL(const DragPicPtr& node);
    // Nothing needs tidying beyond what Remove and Reset do.
    void CleanUp() { }
    // The constructor's steps, on an emptied zone.
    void Reconstructor();

private:
    // The lists disagree: the user is told, every task still listed leaves the zone and the zone
    // starts again with its root only.
    void failAndReset();
};

// A new, empty focus zone for the canvas.
std::shared_ptr<FernlockSpace> newFernlockSpace();
