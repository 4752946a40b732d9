/*
 * Rebinds the model to a new top level, shown at once, clearing the level path and selection.
 */
#include "model/rules/ProjectBinding.h"

#include <utility>

namespace model {

void bindTree(CanvasModel& model, LevelPtr top)
{
    if (!top) top = newLevel();
    model.mSavedPics = std::move(top);
    model.mPics = model.mSavedPics;
    model.TaskList.clear();
    model.HighlitStack.clear();
    model.Highlit.reset();
}

} // namespace model
