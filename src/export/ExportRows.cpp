/*
 * Takes report rows apart at their tabs and applies the rules the exports share to the fields.
 * SplitRow locates the due date by the shapes of four fields in a row, using looksLikeDate and
 * looksLikePercent, so tabs typed into a caption or note stay in that text. The other functions
 * each work on one field of a split row or on a code, and keep no state between calls.
 */
#include "export/ExportRows.h"

#include "projectfile/ProjectFormat.h"
#include "report/ReportRows.h"
#include "util/Module1.h"

#include <QRegularExpression>

namespace exportfile {

namespace {

const QChar kTab(9);

// A date field as the rows write it: the unset text, or digits and separators.
bool looksLikeDate(const QString& s)
{
    if (s == report::kNoDate) return true;
    // Twelve characters bound the scan. A field counts as a date only if it holds a digit and no
    // letter, digit-like numeral or blank besides digits.
    if (s.isEmpty() || s.size() > 12) return false;
    bool digit = false;
    for (const QChar c : s) {
        if (c.isDigit()) {
            digit = true;
        } else if (c.isLetterOrNumber() || c.isSpace()) {
            return false;
        }
    }
    return digit;
}

// A percent field: blanks, then an integer.
bool looksLikePercent(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || t.size() > 12) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c.isDigit() || (i == 0 && c == QLatin1Char('-')))) return false;
    }
    // A lone minus sign passes the loop above but is no number.
    return t != QLatin1String("-");
}

QString joined(const QStringList& parts, qsizetype from, qsizetype to)
{
    QString s;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from) s += kTab;
        s += parts.at(i);
    }
    return s;
}

QString withoutRowEnd(QString note)
{
    if (note.endsWith(QLatin1String("\r\n")))
        note.chop(2);
    else if (note.endsWith(QLatin1Char('\r')) || note.endsWith(QLatin1Char('\n')))
        note.chop(1);
    return note;
}

} // namespace

RowFields SplitRow(const QString& row)
{
    const QStringList parts = row.split(kTab);
    const qsizetype n = parts.size();
    RowFields f;
    f.level = parts.value(0);
    // Where the due date stands: right after the name, unless the caption held tabs of its own.
    qsizetype due = 2;
    // Seven parts is a row with no extra tab, so the search runs only when a caption or note added
    // some. It stops at the first fit: in "1, A, B, 01/02/24, 01/01/24, 50, 01/03/24, n", "B"
    // fails at k = 2, so due = 3 and the name is "A<tab>B".
    if (n > 7) {
        for (qsizetype k = 2; k + 4 < n; ++k) {
            if (looksLikeDate(parts.at(k)) && looksLikeDate(parts.at(k + 1))
                && looksLikePercent(parts.at(k + 2)) && looksLikeDate(parts.at(k + 3))) {
                due = k;
                break;
            }
        }
    }
    f.name = n > 1 ? joined(parts, 1, std::min(due, n)) : QString();
    f.due = parts.value(due);
    f.start = parts.value(due + 1);
    f.percent = parts.value(due + 2);
    f.finish = parts.value(due + 3);
    // Only one closing line end is chopped, so a note's own trailing line ends stay.
    f.note = due + 4 < n ? withoutRowEnd(joined(parts, due + 4, n)) : QString();
    return f;
}

int ReportRowLevel(const RowFields& row)
{
    const double v = projectfile::leadingNumber(row.level);
    // This also catches NaN; 2.9 truncates to 2.
    if (!(v > 0)) return 0;
    return v >= 7 ? 7 : static_cast<int>(v);
}

QString ReportProjectCaption(const RowFields& row0)
{
    return row0.name.mid(4);
}

QString ReportTaskName(const QString& name, MarkerRule rule)
{
    static const QString down = QStringLiteral("\u25BC");
    static const QString dotDown = QStringLiteral("\u25CF\u25BC");
    static const QString dot = QStringLiteral("\u25CF ");
    qsizetype drop = 0;
    // The dot marker drops four characters, the marker and what follows it. An unmarked name drops
    // two only under MarkerRule::Text.
    if (name.startsWith(down))
        drop = 1;
    else if (name.startsWith(dotDown))
        drop = 2;
    else if (name.startsWith(dot))
        drop = 4;
    else
        drop = rule == MarkerRule::Text ? 2 : 0;
    QString rest = name.mid(drop);
    if (rule != MarkerRule::Data) return rest;
    // The ordinal and the blank after it; a task without a caption keeps nothing.
    rest = rest.trimmed();
    return rest.contains(QLatin1Char(' ')) ? Module1::RemoveTag(rest) : QString();
}

QString ReportDoneMark(int code)
{
    return code == 5 ? QStringLiteral("[X]") : QStringLiteral("[ ]");
}

QString ReportPercentText(const RowFields& row)
{
    // A field reading 100 keeps every character, e.g. "100" becomes " 100". Any other value keeps
    // its last four.
    const QString cell = projectfile::leadingNumber(row.percent) == 100
        ? QLatin1Char(' ') + row.percent.trimmed()
        : row.percent.right(4);
    return cell + QStringLiteral("% ");
}

bool IsUnsetDate(const QString& text)
{
    return text == report::kNoDate;
}

QString DateOrEmpty(const QString& text)
{
    return IsUnsetDate(text) ? QString() : text;
}

QString ReplaceLineEnds(const QString& text, const QString& by)
{
    // CRLF comes first in the alternation, so it is replaced once, not twice.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString s = text;
    return s.replace(lineEnd, by);
}

} // namespace exportfile
