#pragma once
// The named pictures of the program (status images, masks, marks, faces, toolbar buttons),
// drawn by code on first use and kept. A picture button's highlighted variant is the same name
// with "B" appended.
#include "kit/rules/Picture.h"

#include <QString>
#include <functional>

namespace pictures {

using Drawer = std::function<kit::Picture()>;

// The picture of that name; an empty (null) picture for a name no drawer knows.
const kit::Picture& named(const QString& name);
bool exists(const QString& name);
QStringList names();

// A picture from an image drawn with transparency: its alpha becomes the mask, so what was left
// transparent stays transparent where the picture is drawn.
kit::Picture fromAlpha(const QImage& argb);

// Adds (or replaces) a drawer. Each group of pictures registers its drawers in registerAll().
void define(const QString& name, Drawer drawer);

} // namespace pictures
