#pragma once
// The compose window's texts and the layout of its preview, apart from any widget: the plain-text
// body and its lines as the preview draws them, when the preview scrolls, and the recipients as the
// To field shows them and as the project keeps them.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace kit {
class Graphics;
}

namespace email {

// The body of a plain-text report: every line followed by a line end.
QString TextBody(const QStringList& lines);
// The baseline start of report line `index` (from 0) in the plain-text preview.
QPoint TextLineAt(int index);
// The lines of a plain-text preview of `total` lines that reach the surface (its origin set to the
// part of the preview it holds), in the preview's fixed-pitch font, which this sets on it.
struct LineRange {
    qsizetype first = 0;
    qsizetype count = 0;
};
LineRange TextLinesReaching(kit::Graphics& g, qsizetype total);
// Draws preview lines from line `first` on in that font: the surface gets the pixels a picture of
// the whole preview holds there, for the cost of the lines in view.
void DrawTextLines(kit::Graphics& g, const QStringList& lines, qsizetype first);

// A report of more rows than this needs the preview's scroll bar.
constexpr int kRowsWithoutScrolling = 15;
bool PreviewScrolls(int rows);
// The scroll bar's maximum for a report of `rows` rows: a quarter more than the rows.
int ScrollMaximum(int rows);

// The lines of a project's recipient file, whatever its line ends: blank lines are left out and
// bytes that are not UTF-8 are read as the older single-byte encoding.
QStringList RecipientFileLines(const QByteArray& file);
// The To field's text: one address a line.
QString ToText(const QStringList& recipients);
// The addresses a To text holds, in order, trimmed, without empty lines.
QStringList Recipients(const QString& toText);

} // namespace email
