#include "chart/rules/ChartFile.h"

#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "model/rules/CanvasModel.h"

namespace chart {

QStringList MonthTable()
{
    return QStringList { QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC"), QString() };
}

QImage ChartFilePicture(const QImage& plot, const QString& projectName)
{
    QImage picture(690, 450, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(Qt::white);
    kit::Graphics g(&picture);
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    if (!plot.isNull()) g.DrawImage(plot, 5, 20);
    const QString title = QStringLiteral("Accomplished Milestones - ") + projectName;
    g.DrawString(title, PixelOf(330 - g.StringWidth(title) / 2, 0), 10);
    return picture;
}

QImage ChartFileOf(CanvasModel& canvas)
{
    canvas.FillReportS();
    canvas.FillProgress();
    kit::Picture plot(680, 440);
    if (plot.isNull()) return {};
    ComposeChart(plot.graphics(), canvas, ChartGeometry::screen(), MonthTable(), plot.Width(), plot.Height());
    const QString name = canvas.mSavedPics && !canvas.mSavedPics->empty() ? canvas.mSavedPics->front()->Text : QString();
    return ChartFilePicture(plot.image(), name);
}

} // namespace chart
