#include "util/MEnhancedDrawString.h"

#include "kit/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

QStringList cutAtLineEnds(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        pieces.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    pieces.append(text.mid(start));
    return pieces;
}

// Breaks every line wider than the breaking width, inserting the rest as the next line (which is
// broken in its turn). After the first break the breaking width becomes widthAfterBreak.
QStringList wrap(QStringList lines, int width, int widthAfterBreak,
    const MEnhancedDrawString::WidthOf& widthOf, int* finalWidth)
{
    int limit = width;
    // Widths are truncated for breaking; compared as doubles so that no width can overflow an int.
    const auto fits = [&](const QString& s) { return std::trunc(widthOf(s)) <= limit; };

    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString line = lines.at(k);
        const qsizetype len = line.size();
        if (len < 2 || fits(line)) continue;

        // n (1-based) is the first character that no longer fits, and at least 2: the first
        // character always stays on the line. Prefix widths never shrink as characters are added,
        // so the first prefix that does not fit is found by galloping and halving: a few
        // measurements of short prefixes, however long the rest of the paragraph is.
        qsizetype fitting = 1;   // longest prefix known to fit (the first character counts as kept)
        qsizetype failing = len; // shortest prefix known not to fit
        for (qsizetype probe = 2; probe < failing; probe *= 2) {
            if (!fits(line.left(probe))) {
                failing = probe;
                break;
            }
            fitting = probe;
        }
        while (failing - fitting > 1) {
            const qsizetype mid = fitting + (failing - fitting) / 2;
            if (fits(line.left(mid))) fitting = mid;
            else failing = mid;
        }
        const qsizetype n = std::max<qsizetype>(failing, 2);

        qsizetype keep = n - 1;
        if (line.at(n - 1) != QLatin1Char(' ')) {
            // Break after the nearest blank before it, unless that blank opens the line.
            const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), n - 2);
            if (blank >= 1) keep = blank + 1;
        }
        lines[k] = line.left(keep);
        lines.insert(k + 1, line.mid(keep));
        limit = widthAfterBreak;
    }
    if (finalWidth) *finalWidth = limit;
    return lines;
}

} // namespace

QStringList MEnhancedDrawString::LineList(const QString& text, int width, const WidthOf& widthOf)
{
    return wrap(cutAtLineEnds(text), width, width, widthOf, nullptr);
}

QStringList MEnhancedDrawString::ParagraphLineList(
    const QString& text, int width, int indent, const WidthOf& widthOf, int* finalWidth)
{
    indent = std::max(indent, 0);
    return wrap(text.split(QChar(13)), width, width + indent, widthOf, finalWidth);
}

int MEnhancedDrawString::Render(const Surface& s, Form form, const QString& text, int x, int y, int width,
    int indent, int align, int limit)
{
    int boxWidth = width;
    QStringList lines;
    if (form == Form::Paragraph) {
        indent = std::max(indent, 0);
        lines = ParagraphLineList(text, width, indent, s.widthOf, &boxWidth);
    } else {
        indent = 0;
        lines = LineList(text, width, s.widthOf);
    }

    long long step = s.textHeight;
    long long first = y;
    long long reach = limit;
    if (form == Form::Fix) {
        step -= 2;
        if (lines.size() >= 3) first -= 7;
        reach += 4;
    }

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
    return Render(surfaceOf(g), Form::Paragraph, text, x, y, width, indent, align, limit);
}
