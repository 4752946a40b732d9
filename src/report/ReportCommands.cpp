// The status report window's HTML and upload commands.
#include "commands/PendingWindows.h"
#include "export/rules/ExportFiles.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool Report::CheckTmp()
{
    const QString folder = exportfile::ReportTempFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return true;
    kit::alert(QStringLiteral("Cannot access Tmp directory"));
    return false;
}

void Report::showHtml()
{
    if (!pad_ || !CheckTmp()) return;
    if (ShowNotes->isChecked()) pad_->ShowHTMLNotes = true;
    // An old page is never shown as the current one.
    if (!pad_->GenHTML(true, false, false, QString())) return;
    kit::openUrl(QUrl::fromLocalFile(QDir(exportfile::ReportTempFolder()).filePath(QStringLiteral("report.html"))));
}

void Report::upload()
{
    if (!pad_ || !CheckTmp()) return;
    // An old page is never sent as the current one.
    if (!pad_->GenHTML(true, false, false, QString())) return;
    commands::pendingWindows().showReportUpload();
}

void Report::Button3_MouseUp()
{
    showHtml();
    kit::setPicture(Button3, QStringLiteral("htmlB"));
}

void Report::KDHTML()
{
    showHtml();
}

void Report::Button4_MouseUp()
{
    kit::setPicture(Button4, QStringLiteral("ftpB"));
    upload();
}

void Report::KDFTP()
{
    upload();
}
