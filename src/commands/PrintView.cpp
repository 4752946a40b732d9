// Printing the view shown: the level on the canvas as the person sees it, on one page under the
// window's title.
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace commands {

void paintPrintedView(QPainter& painter, const QRect& page, const QImage& view, const QString& title)
{
    QFont font(kit::Graphics::familyFor(QStringLiteral("Arial")));
    font.setPointSize(12);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect titleLine(page.left(), page.top(), page.width(), metrics.height());
    painter.setPen(Qt::black);
    painter.drawText(
        titleLine, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title, Qt::ElideRight, page.width()));

    // The view below, as large as the rest of the page allows, its proportions kept.
    const int gap = metrics.height() / 2;
    const QRect area = page.adjusted(0, titleLine.height() + gap, 0, 0);
    if (view.isNull() || area.isEmpty()) return;
    const QSize size = view.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(
        area.left() + (area.width() - size.width()) / 2, area.top(), size.width(), size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, view);
    QPen frame(QColor(0x80, 0x80, 0x80));
    frame.setWidth(std::max(1, page.width() / 1000));
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
}

void printView(Window1& window)
{
    QPrinter printer(QPrinter::HighResolution);
    // The job (and a PDF's suggested file) is named after the project, not the window's title.
    const QString file = window.Pad1->PFileName;
    printer.setDocName(file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file).completeBaseName());
    // The canvas is wider than it is high.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!kit::printDialog(printer)) return;

    const QImage view = window.Pad1->grab().toImage();
    QPainter painter;
    if (!painter.begin(&printer)) {
        kit::alert(QStringLiteral("The view could not be printed."));
        return;
    }
    const QRect page(QPoint(0, 0), printer.pageRect(QPrinter::DevicePixel).size().toSize());
    paintPrintedView(painter, page, view, window.Title());
    if (!painter.end()) kit::alert(QStringLiteral("The view could not be printed."));
}

} // namespace commands
