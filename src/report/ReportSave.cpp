// The status report window's Save and Print commands, which depend on the view shown: the text
// report is saved in a format chosen from a menu and printed whole or as shown, the chart is saved
// as a picture and printed on one page, and the calendar is neither saved nor printed.
#include "export/rules/ExportBuffer.h"
#include "export/rules/ReportFormats.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QMenu>

namespace {

// A menu of fixed items, made for one choice and gone after it.
QString choose(QWidget* parent, const QStringList& items)
{
    QMenu menu(parent);
    for (const QString& item : items)
        menu.addAction(item);
    return kit::popUp(&menu);
}

} // namespace

// Save and Print act on a release over their button only: a press that slides off is taken back.
void Report::Button1_MouseUp(int x, int y)
{
    if (!Button1->rect().contains(x, y)) return;
    kit::setPicture(Button1, QStringLiteral("DiskB"));
    SaveCommand();
}

void Report::Button2_MouseUp(int x, int y)
{
    if (!Button2->rect().contains(x, y)) return;
    kit::setPicture(Button2, QStringLiteral("PrinterB"));
    PrintCommand();
}

void Report::SaveCommand()
{
    if (CalendarMode) return;
    if (report_mode == 1) {
        SavePlot();
        return;
    }
    const QString format = choose(this,
        { QStringLiteral("HTML"), QStringLiteral("Plain Text"), QStringLiteral("CSV"), QStringLiteral("XML") });
    if (!format.isEmpty()) SaveReportAs(format);
}

void Report::PrintCommand()
{
    if (CalendarMode) return;
    if (report_mode == 1) {
        GenPlotPrn();
        return;
    }
    const QString how = choose(this, { QStringLiteral("Print Report"), QStringLiteral("Print As Shown") });
    if (how == QLatin1String("Print Report"))
        GenPrn();
    else if (how == QLatin1String("Print As Shown"))
        PrintRp();
}

void Report::SaveReportAs(const QString& format)
{
    if (!pad_) return;
    if (format == QLatin1String("Plain Text")) {
        pad_->GenTXT();
    } else if (format == QLatin1String("CSV")) {
        pad_->GenCSV();
    } else if (format == QLatin1String("XML")) {
        pad_->GenXML();
    } else if (format == QLatin1String("HTML")) {
        // The page as View HTML writes it (with the notes while they show), into a chosen file.
        const exportfile::ReportInput input { pad_->RepLine, pad_->RepLineCode,
            kit::seams().shortDate(kit::now().date()) };
        const bool withNotes = ShowNotes->isChecked();
        pad_->SaveExport(QStringLiteral("HTML"), QStringLiteral("report.html"), QStringLiteral(".html"),
            exportfile::streamedBody([&](exportfile::ExportBuffer& out) {
                exportfile::WriteHtml(out, input, withNotes, false, QString());
            }));
    }
}
