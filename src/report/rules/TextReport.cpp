#include "report/rules/TextReport.h"

#include "kit/rules/Graphics.h"
#include "model/rules/CanvasModel.h"
#include "chart/rules/ChartFile.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"
#include "report/rules/ReportRows.h"
#include "util/rules/MEnhancedDrawString.h"

#include <QColor>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>

namespace report {

namespace {

const QString kFilled = QStringLiteral("\u25A0");
const QString kHollowFive = QStringLiteral("\u25A1\u25A1\u25A1\u25A1\u25A1");
const QString kTriangle = QStringLiteral("\u25BC");
const QString kDot = QStringLiteral("\u25CF");

// The number a text starts with, after leading blanks (0 when it starts with none).
long long leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i).isDigit() && value < 1000000000LL; ++i)
        value = value * 10 + text.at(i).digitValue();
    return negative ? -value : value;
}

// The band of a line position: 670 wide, 20 high, its text baseline 15 below its top.
void fillBand(kit::Graphics& g, int position)
{
    const QColor keep = g.ForeColor;
    g.ForeColor = palette::kLightGrey;
    g.FillRect(5, 20 * position - 5, 670, 20);
    g.ForeColor = keep;
}

// A row's indent from its level: 10 on the top level, 11 more per level below it and 2 more below
// the top, at most 295.
int indentOf(int level)
{
    long long d = static_cast<long long>(level) * 11;
    d = d == 0 ? 10 : d + 2;
    return static_cast<int>(std::min<long long>(d, 295));
}

// The note as the report draws it: the line end that closes the row goes with it.
QString noteText(const QString& note)
{
    return QStringLiteral("* Note: ") + note + QChar(13);
}

// The header and the column titles end above this line.
constexpr int kHeaderBottom = 140;
// Room around a row's reach for the glyphs' ascent and descent.
constexpr int kReachMargin = 20;
// The lines of a wrapped name up to this long are counted when the row comes near the view.
constexpr qsizetype kCountedLater = 64;

} // namespace

int StatusSquareCount(const QString& percentText)
{
    const long long v = leadingNumber(percentText);
    long long n = v / 20;
    if (n == 0 && v > 0) n = 1;
    return static_cast<int>(std::clamp<long long>(n, 0, 5));
}

void TextReport::InitSb()
{
    stg.clear();
    for (int n = 0; n <= 5; ++n)
        stg.append(kFilled.repeated(n));
    stm = chart::MonthTable();
}

void TextReport::DrawStatusSquares(kit::Graphics& g, const QString& percentText, int x, int y)
{
    const int n = StatusSquareCount(percentText);
    if (n >= 1) {
        g.ForeColor = palette::kRed;
        g.DrawString(kFilled.repeated(5), x, y);
        g.ForeColor = palette::kGreen;
        g.DrawString(stg.value(n, kFilled.repeated(n)), x, y);
    } else {
        g.ForeColor = palette::kBlack;
        g.DrawString(kHollowFive, x, y);
    }
    g.ForeColor = palette::kBlack;
}

ReportSource ReportSource::of(const CanvasModel& canvas)
{
    return ReportSource { canvas.RepLine, canvas.RepLineCode, canvas.RepLineFL, canvas.RepLineSel,
        canvas.MapViewName, canvas.ReportHasNotes, canvas.RepLineTotal };
}

TextReportLayout TextReport::FillrBuffer(
    kit::Graphics& g, const CanvasModel& canvas, const ReportFocusFilter& filter, bool showNotes)
{
    return FillrBuffer(g, ReportSource::of(canvas), filter, showNotes);
}

TextReportLayout TextReport::FillrBuffer(
    kit::Graphics& g, const ReportSource& source, const ReportFocusFilter& filter, bool showNotes)
{
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 14;
    g.Bold = false;
    g.ForeColor = palette::kBlack;
    InitSb();
    const QRect view = g.VisibleRect();

    // Header, from the project row whatever the filter, and the column titles above the rows.
    if (view.top() < kHeaderBottom) {
        const ReportRow head = source.rows.isEmpty() ? ReportRow() : source.rows.row(0);
        QString suffix;
        if (filter.on)
            suffix = filter.code == 0 ? QStringLiteral(" (Focus)")
                                      : QStringLiteral(" (") + source.mapViewName + QStringLiteral(")");
        g.Bold = true;
        g.DrawString(QStringLiteral("Project Name: ") + head.caption + suffix, 15, 30);
        g.Bold = false;
        g.DrawString(QStringLiteral("Due Date:    ") + head.due, 15, 45);
        g.DrawString(QStringLiteral("Start Date:   ") + head.start, 15, 60);
        g.DrawString(QStringLiteral("Status:         ") + head.percent + QStringLiteral("%"), 15, 75);
        DrawStatusSquares(g, head.percent, 150, 75);
        g.DrawString(QStringLiteral("Finish Date: ") + head.finish, 15, 90);

        fillBand(g, 6);
        g.Bold = true;
        g.DrawString(QStringLiteral("   Task Name") + QString(37, QLatin1Char(' '))
                + QStringLiteral("Due Date") + QString(8, QLatin1Char(' ')) + QStringLiteral("Start Date")
                + QString(10, QLatin1Char(' ')) + QStringLiteral("Status") + QString(11, QLatin1Char(' '))
                + QStringLiteral("Finish Date"),
            60, 130);
        g.Bold = false;
    }

    const RowList& rows = source.rows;
    if (measuredRows_.identity() != rows.identity() || measures_.size() != static_cast<size_t>(rows.size())) {
        measuredRows_ = rows;
        measures_.assign(static_cast<size_t>(rows.size()), RowMeasure {});
        placement_ = Placement {};
    }
    g.Bold = true;
    if (!boldWidths_) boldWidths_.emplace(g.font());
    const int captionHeight = g.TextHeight();
    g.Bold = false;
    if (!plainWidths_) plainWidths_.emplace(g.font());
    const int noteHeight = g.TextHeight();

    const Placement& placed = Place(source, filter, showNotes, captionHeight, noteHeight);
    const int last = placed.last;
    // The reach only grows down the rows: the first row that can show is found by a search. The
    // reach may pass the rows' true one (uncounted captions count at their bound), which only
    // starts the search a few rows early: each is measured in full before it is drawn or passed.
    const auto first = std::partition_point(placed.rows.begin(), placed.rows.end(),
        [&view](const PlacedRow& r) { return r.reach + kReachMargin < view.top(); });
    for (auto it = first; it != placed.rows.end(); ++it) {
        if (20 * it->p - 5 - kReachMargin > view.bottom()) break;
        const auto at = static_cast<size_t>(it->row);
        if (std::max(it->bottom, CaptionBottom(measures_[at], it->p, captionHeight)) + kReachMargin < view.top())
            continue;
        const RowMeasure& m = CountCaptionLines(rows, it->row);
        if (std::max(it->bottom, CaptionBottom(m, it->p, captionHeight)) + kReachMargin < view.top()) continue;
        const int code = at < source.codes.size() ? source.codes[at] : 0;
        // Every second drawn row is banded, counting the rows that pass the filter.
        const bool banded = (it - placed.rows.begin()) % 2 == 1;
        DrawRow(g, rows.row(it->row), code, banded, it->p, it->q, m, showNotes);
    }

    TextReportLayout layout;
    layout.lastPosition = last;
    // The last row's positions end the report, unless a caption or note of a row above runs
    // further: going up from the last row, each row whose reach (a bound while its caption's lines
    // are not counted) passes the bottom so far is counted in full.
    layout.bottom = std::max(kHeaderBottom, placed.rows.empty() ? 0 : placed.rows.back().bottom);
    for (auto it = placed.rows.rbegin(); it != placed.rows.rend() && it->reach > layout.bottom; ++it) {
        const RowMeasure& m = CountCaptionLines(rows, it->row);
        layout.bottom = std::max({ layout.bottom, it->bottom, CaptionBottom(m, it->p, captionHeight) });
    }
    const double m = std::trunc((20.0 * last + 10.0) / 20.0 + 5.0 - 20.0);
    layout.scrollMaximum = std::max(0, static_cast<int>(m));
    layout.longReport = last > 20;
    return layout;
}

const TextReport::Placement& TextReport::Place(const ReportSource& source, const ReportFocusFilter& filter,
    bool showNotes, int captionHeight, int noteHeight)
{
    const int kind = !filter.on ? -1 : filter.code == 0 ? 0 : 1;
    Placement& placed = placement_;
    if (placed.filterKind == kind && placed.showNotes == showNotes && placed.captionHeight == captionHeight
        && placed.noteHeight == noteHeight)
        return placed;
    placed = Placement { kind, showNotes, captionHeight, noteHeight, {}, 0 };
    const RowList& rows = source.rows;
    if (kind < 0) placed.rows.reserve(static_cast<size_t>(std::max<qsizetype>(0, rows.size() - 1)));
    int used = 0; // line positions used by rows so far
    int reach = 0;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const auto at = static_cast<size_t>(i);
        if (kind >= 0) {
            const bool keep = kind == 0 ? (at < source.inFocusZone.size() && source.inFocusZone[at])
                                        : (at < source.inLevelShown.size() && source.inLevelShown[at]);
            if (!keep) continue;
        }
        const RowMeasure& m = Measure(rows, i, showNotes);
        ++used;
        const int p = used + 6;
        // A caption that does not fit before the due-date column takes a second position.
        if (m.wraps) ++used;
        // A note takes the next position, and more when it runs to several lines.
        int q = 0;
        if (showNotes && m.noteLast >= 0) {
            ++used;
            q = used + 6;
            if (m.noteLast >= 2) used += static_cast<int>(m.noteLast * 0.8);
        }
        placed.last = used + 6;

        // The row's reach: its positions, and the lines of a long caption or note that run past them.
        int bottom = 20 * placed.last + 15;
        if (q > 0) bottom = std::max(bottom, 20 * q + 10 + (m.noteLast + 1) * noteHeight);
        reach = std::max({ reach, bottom, CaptionBottom(m, p, captionHeight) });
        placed.rows.push_back(PlacedRow { static_cast<int>(i), p, q, bottom, reach });
    }
    return placed;
}

const TextReport::RowMeasure& TextReport::Measure(const RowList& rows, qsizetype row, bool withNote)
{
    RowMeasure& m = measures_[static_cast<size_t>(row)];
    if (m.measured && (!withNote || m.noteLast != -2)) return m;
    const RowFacts& facts = rows.facts(row);
    if (!m.measured) {
        const int d = indentOf(facts.level);
        // Most names are measured in place from their characters' advances; a name that must be
        // shaped is made as a string.
        const QStringView name = nameOf(rows, row);
        double width = boldWidths_->summedWidth(name);
        if (width < 0) {
            rows.nameInto(row, name_);
            width = (*boldWidths_)(name_);
        }
        m.wraps = d + width >= 295;
        if (m.wraps) {
            // A line holds one character at least, or ends at a line end. A long name is counted
            // now, so that no bound reaches far beyond the row.
            m.captionBound = static_cast<int>(name.size());
            m.captionLast = -1;
            if (name.size() > kCountedLater) CountCaptionLines(rows, row);
        }
        m.measured = true;
    }
    if (withNote && m.noteLast == -2) {
        if (facts.note.isEmpty()) {
            m.noteLast = -1;
        } else {
            m.noteLast = static_cast<int>(
                MEnhancedDrawString::ParagraphLineList(noteText(facts.note), 350, 1, std::cref(*plainWidths_))
                    .size()
                - 1);
        }
    }
    return m;
}

const TextReport::RowMeasure& TextReport::CountCaptionLines(const RowList& rows, qsizetype row)
{
    RowMeasure& m = measures_[static_cast<size_t>(row)];
    if (!m.wraps || m.captionLast >= 0) return m;
    const int d = indentOf(rows.facts(row).level);
    const QStringView name = nameOf(rows, row);
    qsizetype lines = 0;
    if (boldWidths_->summedWidth(name) >= 0) {
        lines = boldWidths_->summedParagraphLines(name, 295 - d, d - 10);
    } else {
        rows.nameInto(row, name_);
        lines = boldWidths_->paragraphLines(name_, 295 - d, d - 10);
    }
    m.captionLast = static_cast<int>(lines - 1);
    m.captionBound = m.captionLast;
    return m;
}

int TextReport::CaptionBottom(const RowMeasure& m, int p, int captionHeight) const
{
    if (!m.wraps) return 0;
    return 20 * p + 10 + (m.captionBound + 1) * captionHeight;
}

QStringView TextReport::nameOf(const RowList& rows, qsizetype row)
{
    RowList::NamePrefix prefix;
    const QStringView head = rows.namePrefix(row, prefix);
    const QString& caption = rows.facts(row).caption;
    nameChars_.assign(head.utf16(), head.utf16() + head.size());
    nameChars_.append(reinterpret_cast<const char16_t*>(caption.constData()), static_cast<size_t>(caption.size()));
    return QStringView(nameChars_);
}

void TextReport::DrawRow(kit::Graphics& g, const ReportRow& row, int code, bool banded, int p, int q,
    const RowMeasure& m, bool showNotes)
{
    if (banded) fillBand(g, p);

    // Caption, indented by its level, with the blank mark of a task without sub-tasks.
    g.Bold = true;
    g.ForeColor = palette::kBlack;
    const QString& caption = row.name;
    const int indent = indentOf(row.level);
    bool mark = true;
    int captionX = indent + 1;
    int markX = indent + 13;
    if (caption.startsWith(kTriangle) || caption.startsWith(kDot + kTriangle)) {
        mark = false;
    } else if (!caption.startsWith(kDot + QLatin1Char(' '))) {
        markX = indent + 5;
        captionX = indent + 8;
    }
    const int k = m.wraps ? m.captionLast : 0;
    if (m.wraps && banded) fillBand(g, p + 1);
    if (mark) g.DrawPicture(pictures::named(QStringLiteral("blankmark")), markX, 20 * p + 3);
    if (!m.wraps)
        g.DrawString(caption, captionX, 20 * p + 10);
    else
        MEnhancedDrawString::DrawStringP(g, caption, captionX, 20 * p + 10, 295 - indent, indent - 10, 0, 0);
    g.Bold = false;

    // Status mark and the due date's look.
    const int statusX = indent > 10 ? indent + 13 : indent + 5;
    const QString& due = row.due;
    if (code == 2) {
        g.Bold = true;
        g.ForeColor = palette::kYellow;
        g.DrawPicture(pictures::named(QStringLiteral("yellowmark")), statusX, 20 * p + 3);
        g.FillRect(due != kNoDate ? 300 : 400, 20 * p, 56, 10);
        g.ForeColor = palette::kBlack;
    } else if (code == 1) {
        g.Bold = true;
        g.ForeColor = palette::kRed;
        g.DrawPicture(pictures::named(QStringLiteral("redmark")), statusX, 20 * p + 3);
    } else if (code == 5) {
        g.Bold = true;
        g.ForeColor = palette::kGreen;
        g.DrawPicture(pictures::named(QStringLiteral("greenmark")), statusX, 20 * p + 3);
        g.ForeColor = palette::kBlack;
        g.Bold = false;
    }

    // Columns.
    const int baseline = 20 * p + 10;
    g.DrawString(due, 300, baseline);
    g.ForeColor = palette::kBlack;
    g.Bold = false;
    g.DrawString(row.start, 400, baseline);
    const QString& percent = row.percent;
    g.DrawString(percent + QStringLiteral("%"), 500, baseline);
    DrawStatusSquares(g, percent, 546, baseline);
    if (StatusSquareCount(percent) >= 1) g.DrawString(row.finish, 600, baseline);

    // Note, under the row; the band of a note of several lines covers all of them.
    if (!showNotes || m.noteLast < 0) return;
    if (banded) fillBand(g, p + k + 1);
    const QString text = noteText(row.note);
    MEnhancedDrawString::DrawStringP(g, text, 300, 20 * q + 10, 350, 1, 0, 0);
    if (m.noteLast >= 2 && banded) {
        const int e = static_cast<int>(m.noteLast * 0.8);
        g.ForeColor = palette::kLightGrey;
        g.FillRect(5, 20 * q + 15, 670, 20 * e);
        g.ForeColor = palette::kBlack;
        MEnhancedDrawString::DrawStringP(g, text, 300, 20 * q + 10, 350, 1, 0, 0);
    }
}

} // namespace report
