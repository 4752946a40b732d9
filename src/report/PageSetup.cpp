/*
 * Turns a printer's page layout into a URL query text and back. PageSetupString writes five keys:
 * printer, paper id, size in points, orientation and margins in points. ApplyPageSetup reads each
 * key on its own and skips any key that is missing or does not parse, so a partly readable text is
 * applied in part.
 */
#include "report/PageSetup.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QUrlQuery>

namespace report {

QString PageSetupString(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("printer"), printer.printerName());
    // The size in points is kept beside the id, so a page the id cannot name can still be rebuilt.
    q.addQueryItem(QStringLiteral("paper"), QString::number(static_cast<int>(layout.pageSize().id())));
    q.addQueryItem(QStringLiteral("size"), QStringLiteral("%1x%2").arg(paper.width()).arg(paper.height()));
    q.addQueryItem(QStringLiteral("orientation"),
        layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    q.addQueryItem(QStringLiteral("margins"),
        QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()));
    // Full encoding keeps characters such as '&' or '=' in a printer name from breaking the query
    // when it is read back.
    return q.toString(QUrl::FullyEncoded);
}

void ApplyPageSetup(const QString& setup, QPrinter& printer)
{
    if (setup.isEmpty()) return;
    const QUrlQuery q(setup);
    auto item = [&q](const char* key) { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };

    const QString name = item("printer");
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull()) printer.setPrinterName(name);

    bool ok = false;
    const int id = item("paper").toInt(&ok);
    const QStringList size = item("size").split(QLatin1Char('x'));
    // A standard id wins. A Custom id, an out-of-range id or an unreadable id falls back to the
    // size; for example, "300x400" gives an exact 300 by 400 point page, not matched to a standard
    // size.
    if (ok && id >= 0 && id < QPageSize::LastPageSize && id != QPageSize::Custom) {
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    } else if (size.size() == 2 && size[0].toDouble() > 0 && size[1].toDouble() > 0) {
        printer.setPageSize(
            QPageSize(QSizeF(size[0].toDouble(), size[1].toDouble()), QPageSize::Point, QString(), QPageSize::ExactMatch));
    }
    const QString orientation = item("orientation");
    // Any value other than the two names leaves the orientation as it is.
    if (orientation == QLatin1String("landscape"))
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (orientation == QLatin1String("portrait"))
        printer.setPageOrientation(QPageLayout::Portrait);
    const QStringList m = item("margins").split(QLatin1Char(','));
    // The margins need exactly four parts; a part that is not a number becomes 0.
    if (m.size() == 4)
        printer.setPageMargins(QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble()),
            QPageLayout::Point);
}

QRectF PrintableArea(const QPrinter& printer)
{
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    // paintRect is the page less its margins. Only its size is kept, so callers paint from the
    // origin.
    return QRectF(QPointF(0, 0), area.size());
}

} // namespace report
