#pragma once
// The artwork of the month grid: "calbacknice", the backdrop under the weekday letters and the day
// cells (130 by 115, drawn at (0, -2) of the grid: a white card with a light weekday band and the
// weekend columns faintly tinted). Pictures are opaque, so the card lies on the date picker's own
// background colour.
namespace pictures {

void registerCalendarPictures();

} // namespace pictures
