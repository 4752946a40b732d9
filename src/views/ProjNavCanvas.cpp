// The canvas's side of the project navigator: opening the project picked in it, and bringing its
// row up to date after a save.
#include "app/App.h"
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"
#include "report/Report.h"
#include "views/GmapWin.h"
#include "views/ProjNav.h"

#include <QFileInfo>
#include <QLineEdit>

void DragCanvas::ProjNavOpenProject(const QString& file)
{
    // The report and the goal map show the project being left.
    if (Report* report = Report::existing()) report->Close();
    if (GmapWin* map = GmapWin::existing()) map->Close();
    projectfile::openPickedProject(*this, file);
}

void DragCanvas::ProjNavRefresh(const QString& file)
{
    const App& app = App::instance();
    ProjNav* nav = ProjNav::existing();
    if (!nav || !app.ProjNavOpen || app.Mfolder.isEmpty() || !QFileInfo(app.Mfolder).isDir()) return;
    nav->EF1->setText(QFileInfo(app.Mfolder).absoluteFilePath());
    // The same file under another name (a link) is the same row; a name differing only in letter
    // case is another file.
    const QString saved = QFileInfo(file).canonicalFilePath();
    if (saved.isEmpty() || mSavedPics->empty()) return;
    const DragPic& project = *mSavedPics->front();
    const int code = ProjNav::GetStatusCode(project.status);
    for (int row = 0; row < nav->RowCount(); ++row) {
        if (QFileInfo(nav->RowFile(row)).canonicalFilePath() == saved) nav->UpdateRow(row, code, project.PDone);
    }
}
