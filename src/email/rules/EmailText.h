#pragma once
// The compose window's texts and the layout of its preview, apart from any widget: the plain-text
// preview's lines as it draws them, how far the preview scrolls, and the recipients as the To field
// shows them and as the project keeps them.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace kit {
class Graphics;
}

namespace email {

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

// A report of more rows than this shows the preview's scroll bar; so does a preview taller than
// its area, whatever the rows (ScrollMaximum above 0).
constexpr int kRowsWithoutScrolling = 15;
bool PreviewScrolls(int rows);
// The preview's top lies this far into its area at the top of the scroll range; each step of the
// scroll bar moves it this many pixels.
constexpr int kPreviewTop = 5;
constexpr int kPreviewScrollStep = 16;
// The height of a plain-text preview of `lines` lines: a line pitch each.
int TextPreviewHeight(qsizetype lines);
// The scroll bar's maximum for a preview `height` pixels tall in an area `areaHeight` high: the
// first position that shows the preview's bottom; 0 for a preview that fits.
int ScrollMaximum(int height, int areaHeight);

// The lines of a project's recipient file, whatever its line ends: blank lines are left out and
// bytes that are not UTF-8 are read as the older single-byte encoding.
QStringList RecipientFileLines(const QByteArray& file);
// The To field's text: one address a line.
QString ToText(const QStringList& recipients);
// The addresses a To text holds, in order, trimmed, without empty lines.
QStringList Recipients(const QString& toText);

} // namespace email
