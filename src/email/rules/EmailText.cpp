/*
 * Lays out the compose window's plain-text preview on a fixed 15-pixel line pitch and turns
 * recipient text into address lists. TextLinesReaching picks the lines to pass to DrawTextLines,
 * and both set the same font, so the range measured matches what is drawn. TextLineAt is the one
 * place a line's position comes from.
 */
#include "email/rules/EmailText.h"

#include "kit/rules/Graphics.h"
#include "kit/rules/TextCodec.h"
#include "pictures/rules/Palette.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace email {

namespace {

constexpr int kLinePitch = 15;
constexpr int kFirstBaseline = 10;

} // namespace

QPoint TextLineAt(int index)
{
    return { 15, kLinePitch * index + kFirstBaseline };
}

namespace {

void setTextFont(kit::Graphics& g)
{
    g.TextSize = 12;
    g.TextFont = QStringLiteral("Courier");
    g.Bold = false;
    g.ForeColor = palette::kBlack;
}

} // namespace

LineRange TextLinesReaching(kit::Graphics& g, qsizetype total)
{
    setTextFont(g);
    // A line's glyphs lie within a text height of its baseline; twice that leaves room for marks
    // above capitals and below descenders.
    const int reach = 2 * g.TextHeight();
    const QRect view = g.VisibleRect();
    const qsizetype first = std::max(0, (view.top() - reach - kFirstBaseline) / kLinePitch - 1);
    const qsizetype last
        = std::min<qsizetype>(total - 1, (view.bottom() + reach - kFirstBaseline) / kLinePitch + 1);
    // A preview of no lines gives a count of 0.
    return { first, std::max<qsizetype>(0, last - first + 1) };
}

void DrawTextLines(kit::Graphics& g, const QStringList& lines, qsizetype first)
{
    setTextFont(g);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QPoint at = TextLineAt(static_cast<int>(first + i));
        g.DrawString(lines[i], at.x(), at.y());
    }
}

bool PreviewScrolls(int rows)
{
    return rows > kRowsWithoutScrolling;
}

int TextPreviewHeight(qsizetype lines)
{
    // Clamped so that a huge line count cannot overflow int.
    return static_cast<int>(std::min<qsizetype>(lines * kLinePitch, std::numeric_limits<int>::max()));
}

int ScrollMaximum(int height, int areaHeight)
{
    // Worked in 64 bits: a height of 300 in an area of 200 leaves 105 pixels, rounded up to 7
    // steps of 16.
    const qint64 beyond = qint64(height) + kPreviewTop - areaHeight;
    return beyond <= 0 ? 0 : static_cast<int>((beyond + kPreviewScrollStep - 1) / kPreviewScrollStep);
}

QStringList RecipientFileLines(const QByteArray& file)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(file);
    // A single invalid sequence makes the whole file read as Windows-1252.
    if (utf8.hasError()) text = kit::fromWindows1252(file);
    return Recipients(text);
}

QString ToText(const QStringList& recipients)
{
    return recipients.join(QLatin1Char('\n'));
}

QStringList Recipients(const QString& toText)
{
    QStringList out;
    for (const QString& line : toText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (const QString address = line.trimmed(); !address.isEmpty()) out << address;
    }
    return out;
}

} // namespace email
