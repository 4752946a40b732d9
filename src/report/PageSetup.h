#pragma once
// A printer's page setup as a text that can be kept and applied to a printer again: the printer,
// the paper size, the orientation and the margins. The report window keeps one between prints.
#include <QRectF>
#include <QString>

class QPrinter;

namespace report {

QString PageSetupString(const QPrinter& printer);
// Applies a kept setup; an empty or unreadable text leaves the printer as it is, and a printer
// no longer installed is not asked for.
void ApplyPageSetup(const QString& setup, QPrinter& printer);

// The printable area in points, its top-left corner at (0, 0).
QRectF PrintableArea(const QPrinter& printer);

} // namespace report
