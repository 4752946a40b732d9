#pragma once
namespace pictures {

// The status report's task marks: blankmark, yellowmark, redmark, greenmark.
void registerReportPictures();

} // namespace pictures
