#include "navigator/rules/Navigator.h"

#include "model/rules/CanvasModel.h"
#include "projectfile/rules/ProjectIO.h"
#include "status/rules/StatusEngine.h"
#include "status/rules/StatusWords.h"

#include <QDir>
#include <new>

namespace navigator {

void navigatorRollUp(const LevelPtr& top, double now)
{
    if (!top || top->empty()) return;
    // The whole-tree recompute on a model of its own: with no project node of its own, the private
    // project node is judged like every other ring node, and no node of the private tree is the
    // centre of a level shown. The top level has no owner to copy its centre onto.
    CanvasModel scratch;
    status::NoChanges quiet;
    status::recomputeLevel(scratch, top, nullptr, now, quiet);
}

ReadOutcome readProjectRow(const QString& path, double now, ProjRow& row)
{
    const QFileInfo info(path);
    if (!info.exists()) return ReadOutcome::NoProject;
    try {
        // The canvas size only moves loose nodes, which the row does not show.
        projectfile::ReadResult read = projectfile::readProjectFile(path, 0, 0);
        if (!read.headerRead) return ReadOutcome::Unreadable;
        if (!read.headerAccepted) return ReadOutcome::NoProject;
        if (read.markerOutOfPlace || read.top->empty()) return ReadOutcome::Damaged;
        navigatorRollUp(read.top, now);
        const DragPic& project = *read.top->front();
        row.Name = project.Text;
        row.Status = project.status;
        row.Pdone = project.PDone;
        row.Scode = project.statuscode;
        return ReadOutcome::Filled;
    } catch (const std::bad_alloc&) {
        return ReadOutcome::OutOfMemory;
    }
}

int navigatorStatusCode(const QString& word)
{
    for (const auto& [w, code] : { std::pair { &status::kWordGreen, status::kGreen },
             { &status::kWordYellow, status::kYellow }, { &status::kWordBlue, status::kBlue },
             { &status::kWordRed, status::kRed } }) {
        if (word.compare(*w, Qt::CaseInsensitive) == 0) return code;
    }
    return status::kGrey;
}

bool isProjectName(const QString& name)
{
    return name.endsWith(QLatin1StringView(".qmx"), Qt::CaseInsensitive);
}

std::vector<QFileInfo> folderItems(const QString& folder)
{
    const QDir dir(folder);
    const QFileInfoList items = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    return { items.begin(), items.end() };
}

bool isReadableItem(const QFileInfo& item)
{
    // QFileInfo follows links: a link to a regular file is a file, a link to nothing is not.
    return item.isFile();
}

QString percentText(int percent)
{
    return QString::number(percent) + QStringLiteral(" %");
}

} // namespace navigator
