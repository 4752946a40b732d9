// The status report window's chart view: the switch between the text report and the milestones
// chart, the chart composed into the window's pictures, and the chart saved as a PNG file.
#include "chart/rules/ChartFile.h"
#include "chart/rules/ProgressChart.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "report/Report.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QImageWriter>
#include <QLabel>
#include <QScrollBar>

void Report::FillrPlotBuffer()
{
    if (rBuffer.isNull() || !pad_) return;
    // The chart is drawn from the picture's top, which the canvas shows at the top of its view.
    rBufferTop = 0;
    // Cleared first: the rounded background leaves the corner pixels, where the "100%" label
    // starts, and a chart drawn over an earlier one would darken the label there each time.
    rBuffer.graphics().ClearRect(0, 0, rBuffer.Width(), rBuffer.Height());
    chart::ComposeChart(
        rBuffer.graphics(), *pad_, chart::ChartGeometry::screen(), text.stm, width(), height());
    Canvas1->Refresh();
}

void Report::FillSaverPlotBuffer()
{
    // Made at its first use, while the window is open: most openings never save a chart.
    if (rBuffer.isNull() || !pad_) return;
    if (sBuffer.isNull()) sBuffer = kit::Picture(680, 440);
    if (sBuffer.isNull()) return;
    sBuffer.graphics().ClearRect(0, 0, sBuffer.Width(), sBuffer.Height());
    chart::ComposeChart(sBuffer.graphics(), *pad_, chart::ChartGeometry::saver(), text.stm, width(), height());
}

QImage Report::SavedChartPicture() const
{
    QString caption;
    if (pad_ && pad_->mSavedPics && !pad_->mSavedPics->empty()) caption = pad_->mSavedPics->front()->Text;
    return chart::ChartFilePicture(rBuffer.isNull() ? QImage() : rBuffer.image(), caption);
}

void Report::SavePlot()
{
    const QImage picture = SavedChartPicture();
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Save;
    request.defaultName = QStringLiteral("repchart.png");
    request.fileTypes = QStringList { QStringLiteral("image/png") };
    const QString path = kit::fileDialog(request);
    if (path.isEmpty()) return;
    // Written whole, or not at all: an old file stays as it was when the new one cannot be made.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "png");
    if (picture.isNull() || !writer.write(picture) || !kit::writeFileAtomically(path, png, nullptr))
        kit::alert(QStringLiteral("Save Progress Chart Failed!"));
}

QString Report::switchPicture() const
{
    return report_mode == 0 ? QStringLiteral("graph") : QStringLiteral("rep");
}

QString Report::switchTag() const
{
    return report_mode == 0 ? QStringLiteral("View Chart") : QStringLiteral("View Report");
}

void Report::KDgraph()
{
    kit::setPicture(Button5, switchPicture());
    switchView(false);
}

void Report::switchView(bool byButton)
{
    if (CalendarMode) leaveCalendar();
    if (report_mode == 0) {
        if (long_report) widen(-kBarRoom);
        ScrollBar1->hide();
        if (byButton) FocusVisible(false);
        ShowNotes->hide();
        // In the chart view first, so that the scroll back to the top moves the picture without
        // painting the text report under the chart.
        report_mode = 1;
        ScrollBar1->setValue(0);
        FillrPlotBuffer();
        SetTitle(QStringLiteral("Status Report - Milestones"));
    } else {
        if (long_report) {
            ScrollBar1->show();
            widen(kBarRoom);
        }
        if (byButton) FocusVisible(true);
        if (rows.hasNotes) ShowNotes->show();
        SetTitle(QStringLiteral("Status Report"));
        report_mode = 0;
        repaintText();
    }
    kit::setPicture(Button5, switchPicture() + QLatin1Char('B'));
    Button5->setToolTip(switchTag());
    StaticText2->hide();
    Rectangle5->hide();
    LittleArrows1->hide();
}
