#pragma once
// The product logo "fernlocknew2007": the backdrop of the splash window (263 by 241, its exact
// size) and of the picture areas of the about box and the help centre. A white card with the
// planner's rings of goals, a fern frond curling through them and the product's name.
namespace pictures {

void registerLogoPictures();

} // namespace pictures
