#include "export/rules/ExportRows.h"

#include "projectfile/rules/ProjectFormat.h"
#include "util/rules/Module1.h"

#include <QRegularExpression>

#include <algorithm>

namespace exportfile {

int ReportRowLevel(const ReportRow& row)
{
    return std::clamp(row.level, 0, 7);
}

QString ReportProjectCaption(const ReportRow& row0)
{
    return row0.caption;
}

QStringView ReportTaskNameView(const ReportRow& row, MarkerRule rule)
{
    if (rule == MarkerRule::Data) return Module1::TrimBlanksView(row.caption);
    static const QString down = QStringLiteral("\u25BC");
    static const QString dotDown = QStringLiteral("\u25CF\u25BC");
    static const QString dot = QStringLiteral("\u25CF ");
    const QString& name = row.name;
    qsizetype drop = 0;
    if (name.startsWith(down))
        drop = 1;
    else if (name.startsWith(dotDown))
        drop = 2;
    else if (name.startsWith(dot))
        drop = 4;
    else
        drop = rule == MarkerRule::Text ? 2 : 0;
    return QStringView(name).mid(std::min(drop, name.size()));
}

QString ReportPercentText(const ReportRow& row)
{
    const QString cell = projectfile::leadingNumber(row.percent) == 100
        ? QLatin1Char(' ') + row.percent.trimmed()
        : row.percent.right(4);
    return cell + QStringLiteral("% ");
}

bool IsUnsetDate(const QString& text)
{
    return text == report::kNoDate;
}

QString ReplaceLineEnds(const QString& text, const QString& by)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return text;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString s = text;
    return s.replace(lineEnd, by);
}

qsizetype CharacterCount(const QString& text)
{
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --n;
            ++i;
        }
    }
    return n;
}

} // namespace exportfile
