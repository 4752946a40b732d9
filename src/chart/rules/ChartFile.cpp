/*
 * Turns a canvas's series into the picture written as the chart file. ChartFileOf first rebuilds
 * the series with FillReportS and FillProgress. It then composes the chart on a 680 × 440 picture
 * through ComposeFileChart and ComposeChart, and frames it under a title with ChartFilePicture.
 * WriteChartFile stands apart: it encodes a given picture as PNG and writes it in the report's
 * temporary folder.
 */
#include "chart/rules/ChartFile.h"

#include "chart/rules/ProgressChart.h"
#include "export/rules/ExportFiles.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "model/rules/CanvasModel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace chart {

QStringList MonthTable()
{
    return QStringList { QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC"), QString() };
}

QImage ChartFilePicture(const QImage& plot, const QString& projectName)
{
    // The frame is 690 × 450 and the plot sits at y 20, so only plot rows 0 to 429 land on it (20
    // + 430 = 450), which is the keptRows the screen geometry gives the labels.
    QImage picture(690, 450, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(Qt::white);
    kit::Graphics g(&picture);
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    if (!plot.isNull()) g.DrawImage(plot, 5, 20);
    const QString title = QStringLiteral("Accomplished Milestones - ") + projectName;
    // A 200-pixel title starts at x 230; the frame inset by one pixel lets DrawLabels shift it
    // whole when a long name would run off an edge.
    DrawLabels(g, { { title, PixelOf(330 - g.StringWidth(title) / 2, 0), 10 } },
        g.VisibleRect().adjusted(1, 1, -1, -1));
    return picture;
}

void ComposeFileChart(kit::Picture& plot, CanvasModel& canvas)
{
    if (plot.isNull()) return;
    // The picture's own face: the chart's places were laid out for its widths and heights, in
    // which the month and year labels fit between their lines and the last row the file keeps.
    plot.graphics().TextFont = QStringLiteral("Arial");
    ComposeChart(plot.graphics(), canvas, ChartGeometry::screen(), MonthTable(), plot.Width(), plot.Height());
}

QImage ChartFileOf(CanvasModel& canvas)
{
    canvas.FillReportS();
    canvas.FillProgress();
    kit::Picture plot(680, 440);
    if (plot.isNull()) return {};
    ComposeFileChart(plot, canvas);
    const QString name
        = canvas.mSavedPics && !canvas.mSavedPics->empty() ? canvas.mSavedPics->front()->Text : QString();
    return ChartFilePicture(plot.image(), name);
}

QString WriteChartFile(const QImage& picture)
{
    const QString folder = exportfile::ReportTempFolder();
    if (folder.isEmpty()) return {};
    const QString path = QDir(folder).filePath(QStringLiteral("repchart.png"));
    // The removal comes before the null check, so a null picture still clears the earlier file.
    QFile::remove(path);
    if (QFileInfo::exists(path) || picture.isNull()) return {};
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!picture.save(&out, "PNG") || !kit::writeFileAtomically(path, png)) return {};
    return path;
}

} // namespace chart
