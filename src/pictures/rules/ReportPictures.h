#pragma once
namespace kit {
class Graphics;
}

namespace pictures {

// The corner pieces C1 to C4 over the corners of a preview frame of the given size.
void DrawFrameCorners(kit::Graphics& g, int width, int height);

// The status report's task marks: blankmark, yellowmark, redmark, greenmark.
void registerReportPictures();

} // namespace pictures
