#pragma once
// The product logo "fernlocknew2007": the backdrop of the splash window (263 by 241, its exact
// size) and of the picture areas of the about box and the help centre. A white card with the
// planner's rings of goals, a fern frond curling through them and the product's name.
#include <QImage>

namespace pictures {

void registerLogoPictures();

// The logo's rings and frond as the program's icon (a white disc) and as the icon of its project
// files (a sheet with a folded corner): square, `size` pixels, transparent around.
QImage applicationIcon(int size);
QImage projectFileIcon(int size);

} // namespace pictures
