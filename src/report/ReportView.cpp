// The status report window's opening and closing, the text view's painting and scrolling, the
// wheel and "Show Notes".
#include "report/Report.h"

#include "calendar/CustomScrollBar.h"
#include "kit/Canvas.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/ReportPictures.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QColor& kFrame = palette::kSilver;

// The report area's grey rounded outline on a surface placed as BackCanvas.
void frameOutline(kit::Graphics& g, int width, int height)
{
    g.ForeColor = kFrame;
    g.DrawRoundRect(0, 0, width, height, 16, 16);
}

} // namespace

Report& Report::Reopen(DragCanvas& pad)
{
    if (Report* open = existing()) open->Close();
    Report& report = kit::implicitInstance<Report>(pad);
    // While the window was built, the calendar's kind of date gave it a calendar title.
    report.SetTitle(QStringLiteral("Status Report"));
    pad.FillReport();
    pad.FillProgress();
    return report;
}

void Report::Event_Open()
{
    // The painting lays out the rows and measures their notes itself, and only when they show.
    pad_->FillReportS(true);
    rows = report::ReportSource::of(*pad_);
    if (!rows.hasNotes) ShowNotes->hide();

    // A first guess from the counted lines; the painting settles it from the rows it lays out.
    if (rows.lineTotal > 15) {
        widen(kBarRoom);
        ScrollBar1->show();
        ScrollBar1->setMaximum(static_cast<int>(rows.lineTotal * 1.25));
        long_report = true;
    } else {
        ScrollBar1->hide();
        long_report = false;
    }

    rBuffer = kit::Picture(kPictureWidth, kPictureHeight);
    if (rBuffer.isNull()) {
        kit::alert(QStringLiteral("Low Memory Error"));
        Close();
        return;
    }
    rtop = 5;
    FillrBuffer();
    Canvas1->Refresh();
}

void Report::Event_Close()
{
    rBuffer = kit::Picture();
    sBuffer = kit::Picture();
    text = report::TextReport();
    rows = report::ReportSource();
    pendingDetails_.reset();
    // Hidden first, so that the main window takes the keyboard at once.
    hide();
    if (kit::Window* main = kit::mainWindow()) {
        main->activateWindow();
        main->setFocus();
    }
}

void Report::FillrBuffer()
{
    if (rBuffer.isNull()) return;
    kit::Graphics& g = rBuffer.graphics();
    // The picture holds the report from the line shown at the canvas's top.
    rBufferTop = -rtop;
    g.SetOrigin(0, rtop);
    const report::TextReportLayout layout = text.FillrBuffer(
        g, rows, report::ReportFocusFilter { FernLockMode, FernLockCode }, ShowNotes->isChecked());
    g.SetOrigin(0, 0);

    ScrollBar1->setMaximum(layout.scrollMaximum);
    if (layout.longReport) {
        if (!long_report) {
            widen(kBarRoom);
            ScrollBar1->show();
            long_report = true;
        }
    } else {
        ScrollBar1->hide();
        if (long_report) widen(-kBarRoom);
        long_report = false;
    }
}

void Report::repaintText()
{
    if (rBuffer.isNull()) return;
    rBuffer.graphics().ClearRect(0, 0, rBuffer.Width(), rBuffer.Height());
    FillrBuffer();
    Canvas1->Refresh();
}

bool Report::textShown() const
{
    return report_mode == 0 && !CalendarMode;
}

void Report::widen(int by)
{
    setFixedSize(width() + by, height());
    Rectangle4->resize(Rectangle4->width() + by, Rectangle4->height());
}

void Report::UpdateBlueCorners(kit::Graphics& g)
{
    pictures::DrawFrameCorners(g, BackCanvas->width(), BackCanvas->height());
}

void Report::BackCanvas_Paint(kit::Graphics& g)
{
    UpdateBlueCorners(g);
    frameOutline(g, BackCanvas->width(), BackCanvas->height());
}

void Report::Canvas1_Paint(kit::Graphics& g)
{
    g.ForeColor = Qt::white;
    g.FillRoundRect(0, 0, Canvas1->width(), Canvas1->height(), 16, 16);
    g.DrawPicture(rBuffer, 5, rtop + rBufferTop);
    // The frame's corners and outline lie over the report's edges; the canvas sits one pixel in.
    const QPoint inFrame = -Canvas1->pos();
    g.SetOrigin(inFrame.x(), inFrame.y());
    BackCanvas_Paint(g);
    g.SetOrigin(0, 0);
}

void Report::ScrollBar1_ValueChanged()
{
    const int value = ScrollBar1->value();
    rtop += kScrollStep * (oldrtop - value);
    oldrtop = value;
    // The text view paints the rows that came into view; another view's picture just moves.
    if (textShown()) {
        repaintText();
    } else {
        Canvas1->Refresh();
    }
}

void Report::ShowNotes_Action()
{
    repaintText();
}

bool Report::Event_MouseWheel(int, int, int, int dy)
{
    QScrollBar* bar = CalendarMode ? static_cast<QScrollBar*>(ScrollBar2) : ScrollBar1;
    const int step = CalendarMode ? 10 * dy : dy;
    bar->setValue(std::clamp(bar->value() + step, 0, bar->maximum()));
    return false;
}

void Report::wheelEvent(QWheelEvent* event)
{
    // One notch is one line; a turn towards the user scrolls down.
    wheelRest_ += event->angleDelta().y();
    const int lines = wheelRest_ / 120;
    wheelRest_ -= lines * 120;
    const QPoint at = event->position().toPoint();
    if (lines != 0) Event_MouseWheel(at.x(), at.y(), 0, -lines);
    event->accept();
}
