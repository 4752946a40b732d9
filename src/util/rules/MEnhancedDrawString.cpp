#include "util/rules/MEnhancedDrawString.h"

#include "kit/rules/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qsizetype kAllLines = std::numeric_limits<qsizetype>::max();
// A line up to this long is measured whole first, as most lines fit.
constexpr qsizetype kShortLine = 256;

// Cuts the text into lines at its line ends (CR LF, CR or LF: notes and captions typed on any
// system) and breaks every line wider than the breaking width, the rest going on as the next line;
// after the first break the breaking width becomes widthAfterBreak. Stops after maxLines lines: a
// caller that draws the first lines of a long text measures and copies only those, never the rest
// of the text.
QStringList wrap(const QString& text, int width, int widthAfterBreak,
    const MEnhancedDrawString::WidthOf& widthOf, qsizetype maxLines, int* finalWidth)
{
    int limit = width;
    // Widths are truncated for breaking; compared as doubles so that no width can overflow an int.
    const auto fits = [&](qsizetype from, qsizetype length) {
        return std::trunc(widthOf(text.mid(from, length))) <= limit;
    };
    const auto isLineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    // The length of the line from `from` up to its line end or the end of the text, looking at no
    // more than `cap` characters (a longer line gives cap).
    const auto lengthWithin = [&](qsizetype from, qsizetype cap) {
        const qsizetype end = std::min(text.size(), from + cap);
        for (qsizetype i = from; i < end; ++i) {
            if (isLineEnd(text.at(i))) return i - from;
        }
        return end - from;
    };

    QStringList lines;
    qsizetype pos = 0;
    while (lines.size() < maxLines) {
        // The first prefix that no longer fits is found by galloping and halving from the line's
        // start: prefix widths never shrink as characters are added, so a few measurements of
        // short prefixes settle it, however long the rest of the paragraph is.
        qsizetype fitting = 1; // longest prefix known to fit (the first character always stays)
        qsizetype failing = 0; // shortest prefix known not to fit; 0 while none is known
        qsizetype whole = lengthWithin(pos, kShortLine); // the line's length, once its end is seen
        if (whole < kShortLine) {
            if (whole >= 2 && !fits(pos, whole)) failing = whole;
        } else {
            whole = -1;
        }
        for (qsizetype probe = 2; failing != 0 ? probe < failing : whole < 0; probe *= 2) {
            if (whole < 0) {
                const qsizetype len = lengthWithin(pos, probe);
                if (len < probe) {
                    whole = len;
                    if (len >= 2 && !fits(pos, len)) failing = len;
                    continue;
                }
            }
            if (!fits(pos, probe)) {
                failing = probe;
                break;
            }
            fitting = probe;
        }
        if (failing == 0) {
            // The line fits as it is (or has fewer than two characters).
            lines.append(text.mid(pos, whole));
            pos += whole;
            if (pos >= text.size()) break;
            if (text.at(pos) == QLatin1Char('\r') && pos + 1 < text.size()
                && text.at(pos + 1) == QLatin1Char('\n'))
                ++pos;
            ++pos;
            if (pos == text.size() && lines.size() < maxLines) lines.append(QString());
            if (pos >= text.size()) break;
            continue;
        }
        while (failing - fitting > 1) {
            const qsizetype mid = fitting + (failing - fitting) / 2;
            if (fits(pos, mid))
                fitting = mid;
            else failing = mid;
        }
        // n (1-based) is the first character that no longer fits, and at least 2.
        const qsizetype n = std::max<qsizetype>(failing, 2);
        qsizetype keep = n - 1;
        if (text.at(pos + n - 1) != QLatin1Char(' ')) {
            // Break after the nearest blank before it, unless that blank opens the line.
            const QStringView head = QStringView(text).mid(pos, n - 1);
            const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
            if (blank >= 1) keep = blank + 1;
        }
        lines.append(text.mid(pos, keep));
        pos += keep;
        limit = widthAfterBreak;
    }
    if (finalWidth) *finalWidth = limit;
    return lines;
}

// How many lines the drawing loop can draw before a line would reach the limit.
qsizetype drawableLines(int limit, long long step, long long reach)
{
    if (limit == 0) return kAllLines;
    if (step >= reach) return 0;
    if (step <= 0) return kAllLines;
    return (reach + step - 1) / step - 1;
}

} // namespace

QStringList MEnhancedDrawString::LineList(const QString& text, int width, const WidthOf& widthOf)
{
    return wrap(text, width, width, widthOf, kAllLines, nullptr);
}

QStringList MEnhancedDrawString::ParagraphLineList(
    const QString& text, int width, int indent, const WidthOf& widthOf, int* finalWidth)
{
    indent = std::max(indent, 0);
    return wrap(text, width, width + indent, widthOf, kAllLines, finalWidth);
}

int MEnhancedDrawString::Render(const Surface& s, Form form, const QString& text, int x, int y, int width,
    int indent, int align, int limit, bool countAll)
{
    long long step = s.textHeight;
    long long reach = limit;
    if (form == Form::Fix) {
        step -= 2;
        reach += 4;
    }

    // Only the lines that can be drawn are built, and what the drawing depends on: whether there
    // are three lines (the fixed form), the breaking width at the end of the whole list (centred or
    // right-aligned paragraphs with an indent), or the number of lines (the counting form).
    qsizetype wanted = countAll ? kAllLines : drawableLines(limit, step, reach);
    if (form == Form::Fix) wanted = std::max<qsizetype>(wanted, 3);
    int boxWidth = width;
    QStringList lines;
    if (form == Form::Paragraph) {
        indent = std::max(indent, 0);
        if (indent > 0 && (align == 2 || align == 3)) wanted = kAllLines;
        lines = wrap(text, width, width + indent, s.widthOf, wanted, &boxWidth);
    } else {
        indent = 0;
        lines = wrap(text, width, width, s.widthOf, wanted, nullptr);
    }

    long long first = y;
    if (form == Form::Fix && lines.size() >= 3) first -= 7;

    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (limit != 0 && (k + 1) * step >= reach) break;
        const QString& line = lines.at(k);
        double left = x;
        if (align == 2) {
            left = std::trunc(x + (boxWidth - s.widthOf(line)) / 2.0);
        } else if (align == 3) {
            left = std::trunc((static_cast<double>(x) + boxWidth) - s.widthOf(line));
        }
        if (k > 0) left -= indent;
        s.draw(line, static_cast<int>(left), static_cast<int>(first + k * step));
    }
    return static_cast<int>(lines.size() - 1);
}

MEnhancedDrawString::Surface MEnhancedDrawString::surfaceOf(kit::Graphics& g)
{
    Surface s;
    s.widthOf = [&g](const QString& text) { return g.StringWidth(text); };
    s.textHeight = g.TextHeight();
    s.draw = [&g](const QString& line, int left, int baseline) { g.DrawString(line, left, baseline); };
    return s;
}

void MEnhancedDrawString::DrawString(
    kit::Graphics& g, const QString& text, int x, int y, int width, int align, int limit)
{
    Render(surfaceOf(g), Form::Plain, text, x, y, width, 0, align, limit);
}

void MEnhancedDrawString::DrawStringFix(
    kit::Graphics& g, const QString& text, int x, int y, int width, int align, int limit)
{
    Render(surfaceOf(g), Form::Fix, text, x, y, width, 0, align, limit);
}

void MEnhancedDrawString::DrawStringP(
    kit::Graphics& g, const QString& text, int x, int y, int width, int indent, int align, int limit)
{
    Render(surfaceOf(g), Form::Paragraph, text, x, y, width, indent, align, limit);
}

int MEnhancedDrawString::DrawStringPCount(
    kit::Graphics& g, const QString& text, int x, int y, int width, int indent, int align, int limit)
{
    return Render(surfaceOf(g), Form::Paragraph, text, x, y, width, indent, align, limit, true);
}
