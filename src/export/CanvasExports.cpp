// The canvas's exports and the import of a project data file: the rows FillReportS built are
// turned into lines by the formats of ReportFormats.h and written through the save dialog.
#include "dialogs/DateEntry.h"
#include "export/ProjectData.h"
#include "export/rules/ExportBuffer.h"
#include "export/rules/ExportFiles.h"
#include "export/rules/ReportFormats.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "report/rules/ReportRows.h"
#include "util/rules/Module1.h"

#include <QFileInfo>

#include <algorithm>

bool DragCanvas::SaveExport(
    const QString& fileType, const QString& defaultName, const QString& extension, const kit::FileBody& body)
{
    return onSaveExportRequested && onSaveExportRequested(fileType, defaultName, extension, body);
}

bool DragCanvas::GenHTML(bool toTempFile, bool toEmailText, bool withChartLink, const QString& chartURL)
{
    const bool withNotes = ShowHTMLNotes;
    // Notes are asked for one page at a time: the next page (an upload, an e-mail) has none.
    ShowHTMLNotes = false;
    const exportfile::ReportInput input { RepLine, RepLineCode, exportfile::ReportToday() };
    if (toEmailText) {
        GEmailText = QString::fromUtf8(exportfile::HtmlEmailBytes(input, withChartLink, chartURL));
        return true;
    }
    if (!toTempFile) return false;
    const QString folder = exportfile::ReportTempFolder();
    if (folder.isEmpty()) return false;
    QString reason;
    const auto page = [&](exportfile::ExportBuffer& out) {
        exportfile::WriteHtml(out, input, withNotes, withChartLink, chartURL);
    };
    if (!kit::writeFileAtomically(
            folder + QStringLiteral("/report.html"), exportfile::streamedBody(page), &reason)) {
        kit::alert(exportfile::WriteFailureMessage(QStringLiteral("report.html"), reason));
        return false;
    }
    return true;
}

QStringList DragCanvas::GenTXTemail()
{
    return exportfile::TextLines(exportfile::ReportInput { RepLine, RepLineCode, exportfile::ReportToday() });
}

void DragCanvas::GenTXT()
{
    const exportfile::ReportInput input { RepLine, RepLineCode, exportfile::ReportToday() };
    SaveExport(QStringLiteral("text"), QStringLiteral("Report.txt"), QStringLiteral(".txt"),
        exportfile::streamedBody(
            [&input](exportfile::ExportBuffer& out) { exportfile::WriteText(out, input); }));
}

void DragCanvas::GenCSV()
{
    const exportfile::ReportInput input { RepLine, RepLineCode, exportfile::ReportToday() };
    SaveExport(QStringLiteral("CSV"), QStringLiteral("Report.csv"), QStringLiteral(".csv"),
        exportfile::streamedBody(
            [&input](exportfile::ExportBuffer& out) { exportfile::WriteCsv(out, input); }));
}

void DragCanvas::GenXML()
{
    const exportfile::ReportInput input { RepLine, RepLineCode, exportfile::ReportToday() };
    SaveExport(QStringLiteral("XML"), QStringLiteral("Report.xml"), QStringLiteral(".xml"),
        exportfile::streamedBody(
            [&input](exportfile::ExportBuffer& out) { exportfile::WriteXml(out, input); }));
}

void DragCanvas::GenRData()
{
    // Dates go out with four-digit years, so that a date outside 2000-2099 reads back as it was.
    // Each row's are the node's dates as the row is written; while any row's node is gone, every
    // row writes its own date texts.
    const QString caption = mSavedPics->empty() ? QString() : mSavedPics->front()->Text;
    const auto save = [&](const std::function<void(exportfile::ExportBuffer&)>& write) {
        SaveExport(QStringLiteral("CSV"), exportfile::FileNameFromCaption(caption) + QStringLiteral(".csv"),
            QStringLiteral(".csv"), exportfile::streamedBody(write));
    };
    if (RepLineNode.size() != static_cast<size_t>(RepLine.size())
        || std::any_of(RepLineNode.cbegin(), RepLineNode.cend(),
            [](const std::weak_ptr<DragPic>& node) { return node.expired(); })) {
        save([&](exportfile::ExportBuffer& out) { exportfile::WriteProjectData(out, RepLine); });
        return;
    }
    const QString pattern = Module1::GetDateFormat();
    const exportfile::DayText dayText = [&pattern](std::int64_t day) {
        return dialogs::dateFieldText(kit::Date(static_cast<double>(day) * 86400.0), pattern);
    };
    const exportfile::RowDaysAt days = [this](qsizetype first, std::span<exportfile::RowDays> out) {
        for (size_t k = 0; k < out.size(); ++k) {
            const DragPicPtr node = RepLineNode[static_cast<size_t>(first) + k].lock();
            out[k] = { report::DayNumberOf(node->dateD), report::DayNumberOf(node->dateS),
                report::DayNumberOf(node->dateF) };
        }
    };
    save([&](exportfile::ExportBuffer& out) { exportfile::WriteProjectData(out, RepLine, days, dayText); });
}

void DragCanvas::OpenXProjectFile(const QString& file)
{
    readerr = false;
    readerrnum = 0;
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    kit::LargeVector<char> bytes;
    QString reason;
    if (!kit::readFileBytes(file, bytes, &reason)) {
        kit::alert(exportfile::ReadFailureMessage(info.fileName(), reason));
        return;
    }
    const exportfile::ProjectDataRead read = exportfile::ReadProjectData(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    bytes = kit::LargeVector<char>();
    if (read.refused) {
        // The project shown stays as it was.
        readerr = true;
        readerrnum = read.reason;
        MsgWin& box = MsgWin::instance();
        if (read.reason == 1) {
            box.SetCode(37);
        } else {
            box.SetTitle(QStringLiteral("Read Error"));
            box.SetCode(12);
        }
        return;
    }

    // Not a project file: a plain save asks where to write it. The old project goes as the open
    // command lets it go; the clipboard-area nodes stay.
    PFileName.clear();
    PFilenameLong.clear();
    PFilenameCSV = info.fileName();
    FTPproject = false;
    projmod = false;
    ReplaceProject(read.top);

    // Dates written in another order than the system's are not guessed at: the user hears which.
    if (read.unreadDates > 0) {
        const QString where = QString::number(read.firstUnreadDateLine);
        const QString file
            = QStringLiteral(" in \"") + info.fileName() + QStringLiteral("\" could not be read and ");
        const QString told = read.unreadDates == 1
            ? QStringLiteral("1 date") + file + QStringLiteral("was left empty: it is on line ") + where
            : QString::number(read.unreadDates) + QStringLiteral(" dates") + file
                + QStringLiteral("were left empty; the first is on line ") + where;
        kit::alert(told + QStringLiteral(".\nDates are read as ") + Module1::GetDateFormat()
            + QStringLiteral(" or as yyyy-mm-dd."));
    }
}
