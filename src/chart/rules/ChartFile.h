#pragma once
// The chart as a picture file shows it ("repchart.png"): the composed chart under a white title
// band, the same for every window that writes it.
#include <QImage>
#include <QString>
#include <QStringList>

class CanvasModel;
namespace kit {
class Picture;
}

namespace chart {

// The month table of the date axis: "JAN" to "DEC", then an empty entry.
QStringList MonthTable();

// The picture of a chart file: 690 × 450, white, the plot's rows 0 to 429 at (5, 20) and the title
// "Accomplished Milestones - " and the project's name centred on x 330 with its baseline at 10.
// Null when the picture cannot be made.
QImage ChartFilePicture(const QImage& plot, const QString& projectName);

// The chart of a chart file composed into its picture (680 × 440) as the report window's chart is,
// from the canvas's series as they stand.
void ComposeFileChart(kit::Picture& plot, CanvasModel& canvas);

// The chart composed afresh on a new 680 × 440 picture as the report window shows it, then framed
// as a file; the canvas's series are rebuilt first.
QImage ChartFileOf(CanvasModel& canvas);

// Writes `picture` as "repchart.png" in the report's temporary folder and gives its path; empty when
// the folder cannot be had or the file cannot be written. The file of an earlier run goes first, so
// a failed write never leaves another project's chart to be sent as this one's.
QString WriteChartFile(const QImage& picture);

} // namespace chart
