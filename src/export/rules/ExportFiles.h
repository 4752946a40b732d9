#pragma once
// How the exports reach files: the save dialog with its default name, the whole file written at
// once, and what the user is told when a file cannot be written or read.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace exportfile {

// "<name> seems to be locked by other application." and, on a line of its own, what to do.
QString LockedFileMessage(const QString& fileName);

// What the user is told when a file could not be written: the locked-file message when another
// program holds the file, else the system's reason.
QString WriteFailureMessage(const QString& fileName, const QString& reason);
// What the user is told when a file could not be read, with the system's reason.
QString ReadFailureMessage(const QString& fileName, const QString& reason);

// A file name made from a caption: a "/" would name a folder, so it becomes "-".
QString FileNameFromCaption(const QString& caption);

// Where "report.html" and the chart picture are written: the private temporary folder of the user
// when the program runs installed, else the folder "Tmp" beside the program (made for this user
// only). Empty when it cannot be made.
QString ReportTempFolder();

// The system's short date text of today, the reports' "Updated on".
QString ReportToday();

} // namespace exportfile
