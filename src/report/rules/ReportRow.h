#pragma once
// One row of the status report, as the walk over the tree makes it: the texts the report shows,
// each in a field of its own, so that nothing a caption or a note holds (a tab, a line end, a text
// that looks like a date) can move another field.
#include <QList>
#include <QString>

namespace report {

// The date fields' text for an absent date.
inline const QString kNoDate = QStringLiteral("     --    ");

struct ReportRow {
    int level = 0; // the depth of the task: 0 for the top level and the project
    QString name; // the marker, the ordinal, one blank and the caption, as the report shows it
    QString caption; // the node's caption alone
    QString due; // the short date texts, kNoDate when unset
    QString start;
    QString percent; // the percent done, right-aligned (Module1::FormatN)
    QString finish;
    QString note; // the node's note as it stands

    bool operator==(const ReportRow&) const = default;
};

// Row 0 is the project, then one row per task in outline order.
using ReportRows = QList<ReportRow>;

} // namespace report

// Texts and numbers alone: a growing list of a million rows moves them as bytes.
Q_DECLARE_TYPEINFO(report::ReportRow, Q_RELOCATABLE_TYPE);
