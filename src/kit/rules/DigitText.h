#pragma once
// Strings of digits drawn by the thousand (a crowded ring's numbers) without the text shaper: from
// the font's ten digit glyphs, placed as the shaper places them, and, where the raster engine's
// blending of those glyphs is matched exactly, blended straight into the image.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <span>

namespace kit::digits {

// Whether the texts may take the digit path at (x, y): each a short string of ASCII digits, at
// whole pixels, in a font of a pixel size without lines through or under it.
bool fit(std::span<const QString> texts, double x, double y, const QFont& font);

// Draws the texts (which fit) one after another at (x, y) on `p`, whose font is `font`, as one
// glyph run, whose glyphs the raster engine blends one after another as it would blend the texts'
// own runs in turn. False, having drawn nothing, when the font does not place its digits side by
// side; then the texts are to be shaped.
bool drawRun(QPainter& p, const QFont& font, std::span<const QString> texts, double x, double y);

// Blends the glyphs of the texts (which fit) one after another into `target`, the first glyph of
// each at `pen` (whole pixels of the image), in an opaque `colour`, within `clip` (of the image)
// but for the pixels of `keepOut` (of the image): the pixels a painter set to that font, pen,
// origin and clip leaves drawing them, without one. Only where that is known to be exact (the
// font's glyphs and the engine's blending checked once against the painter on the image's format
// and colour); false, having changed nothing, otherwise.
bool blend(QImage& target, const QFont& font, const QColor& colour, std::span<const QString> texts,
    QPoint pen, const QRect& clip, std::span<const QRect> keepOut = {});

// Where a string of `length` digits in `font` and an opaque `colour` can change pixels of an image
// like `target`, from its pen: every digit's glyph at every place. None when not known exactly.
std::optional<QRect> inkOf(QImage& target, const QFont& font, const QColor& colour, int length);

} // namespace kit::digits
