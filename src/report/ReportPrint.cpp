// The status report window's prints: the text report on numbered pages, the report picture as the
// window shows it, and the milestones chart on one page. Each shows the printer dialog over the
// page setup the window keeps, and keeps the setup chosen there.
//
// Pages are drawn in points from the top-left of the printable area. A printable area smaller
// than the layout (US Letter) gets the page's content scaled to fit. A page is begun only just
// before something is drawn on it, so that no blank sheet comes out; a job with nothing drawn is
// given up.
#include "chart/rules/ProgressChart.h"
#include "kit/Canvas.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "report/PageSetup.h"
#include "report/Report.h"
#include "report/rules/PrintedReport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// The factor that fits content of the extent into the printable area (1 when it fits).
double fitting(const QSizeF& area, const QSizeF& extent)
{
    return std::min({ 1.0, area.width() / extent.width(), area.height() / extent.height() });
}

// A printer job whose pages are begun when first drawn on, drawing in points scaled by `scale`.
class PrinterJob {
public:
    PrinterJob(QPrinter& printer, double scale)
        : printer_(printer)
        , scale_(scale)
    {
    }
    ~PrinterJob() { finish(); }

    // The painter, on a begun page; null when the printer cannot be drawn on.
    QPainter* page()
    {
        if (!painter_.isActive()) {
            if (failed_ || !painter_.begin(&printer_)) {
                failed_ = true;
                return nullptr;
            }
            place();
        } else if (pending_) {
            printer_.newPage();
            place();
        }
        pending_ = false;
        return &painter_;
    }
    void nextPage()
    {
        if (painter_.isActive()) pending_ = true;
    }
    // Ends the job; a job with nothing drawn never began and sends nothing.
    void finish()
    {
        if (painter_.isActive()) painter_.end();
    }
    bool failed() const { return failed_; }

private:
    void place()
    {
        const double s = printer_.resolution() / 72.0 * scale_;
        painter_.resetTransform();
        painter_.scale(s, s);
        painter_.setClipRect(QRectF(QPointF(0, 0), report::PrintableArea(printer_).size() / scale_));
    }
    QPrinter& printer_;
    double scale_;
    QPainter painter_;
    bool pending_ = false;
    bool failed_ = false;
};

// The printed text report's pages on a printer.
class PrinterPages : public report::PageSink {
public:
    explicit PrinterPages(QPrinter& printer)
        : area_(report::PrintableArea(printer).size())
        , scale_(fitting(area_, QSizeF(report::kPrintedReportWidth, report::kPrintedReportHeight)))
        , job_(printer, scale_)
        , plain_(kit::formFont(QStringLiteral("Arial"), 12))
        , bold_(kit::formFont(QStringLiteral("Arial"), 12, true))
        , plainMetrics_(plain_)
        , boldMetrics_(bold_)
    {
    }

    QSizeF pageSize() const override { return area_ / scale_; }
    double textWidth(const QString& text, bool bold) const override
    {
        return (bold ? boldMetrics_ : plainMetrics_).horizontalAdvance(text);
    }
    int lineHeight(bool bold) const override
    {
        return static_cast<int>(std::ceil((bold ? boldMetrics_ : plainMetrics_).height()));
    }
    void text(const QString& text, double x, double y, bool bold, const QColor& colour) override
    {
        if (text.isEmpty()) return;
        if (QPainter* p = job_.page()) {
            p->setFont(bold ? bold_ : plain_);
            p->setPen(colour);
            p->drawText(QPointF(x, y), text);
        }
    }
    void fillRect(const QRect& r, const QColor& colour) override
    {
        if (QPainter* p = job_.page()) p->fillRect(r, colour);
    }
    void clearRect(const QRect& r) override
    {
        if (QPainter* p = job_.page()) p->fillRect(r, Qt::white);
    }
    void picture(const QString& name, int x, int y) override
    {
        if (QPainter* p = job_.page()) p->drawImage(QPoint(x, y), pictures::named(name).composite());
    }
    void nextPage() override { job_.nextPage(); }
    bool failed() const { return job_.failed(); }

private:
    QSizeF area_;
    double scale_;
    PrinterJob job_;
    QFont plain_;
    QFont bold_;
    QFontMetricsF plainMetrics_;
    QFontMetricsF boldMetrics_;
};

const QString kCannotPrint = QStringLiteral("The report could not be printed.");

// Prints a picture at its own size (a pixel a point) with its top-left corner at `at`, on one page
// scaled down when the picture reaches beyond the printable area.
void printPicture(QPrinter& printer, const QImage& picture, const QPoint& at)
{
    const QSizeF reach(at.x() + picture.width(), std::max(1, at.y() + picture.height()));
    PrinterJob job(printer, fitting(report::PrintableArea(printer).size(), reach));
    if (QPainter* p = job.page()) p->drawImage(at, picture);
    job.finish();
    if (job.failed()) kit::alert(kCannotPrint);
}

} // namespace

bool Report::openPrinter(QPrinter& printer)
{
    const QString file = pad_ ? pad_->PFileName : QString();
    printer.setDocName(file.isEmpty() ? QStringLiteral("Status Report") : QFileInfo(file).completeBaseName());
    report::ApplyPageSetup(PS, printer);
    if (!kit::printDialog(printer)) return false;
    PS = report::PageSetupString(printer);
    return true;
}

void Report::PrintRp()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!openPrinter(printer) || rBuffer.isNull()) return;
    printPicture(printer, rBuffer.composite(), QPoint(5, rtop + rBufferTop));
}

void Report::GenPrn()
{
    if (!pad_) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!openPrinter(printer)) return;
    InitSb();
    PrinterPages pages(printer);
    report::PrintReport(pages, pad_->RepLine, pad_->RepLineCode, ShowNotes->isChecked(), text.stg);
    if (pages.failed()) kit::alert(kCannotPrint);
}

void Report::GenPlotPrn()
{
    if (!pad_) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!openPrinter(printer)) return;
    InitSb();
    const QSizeF area = report::PrintableArea(printer).size();
    const bool portrait = area.width() < area.height();
    // The chart is drawn pixel by pixel into a white 72-dpi picture of the printable area (at least
    // the chart's own extent), which then goes onto the page.
    const QSize extent = portrait ? QSize(580, 420) : QSize(680, 470);
    QImage picture(std::max(extent.width(), static_cast<int>(std::ceil(area.width()))),
        std::max(extent.height(), static_cast<int>(std::ceil(area.height()))), QImage::Format_RGB32);
    if (picture.isNull()) {
        kit::alert(kCannotPrint);
        return;
    }
    picture.fill(Qt::white);
    kit::Graphics g(&picture);
    QString caption;
    if (pad_->mSavedPics && !pad_->mSavedPics->empty()) caption = pad_->mSavedPics->front()->Text;
    chart::ComposeChart(g, *pad_, chart::ChartGeometry::page(portrait), text.stm, width(), height(),
        QStringLiteral("Accomplished Milestones - ") + caption);

    printPicture(printer, picture, QPoint(0, 0));
}
