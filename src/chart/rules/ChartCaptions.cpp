// The captions of the chart points, placed beside their points and drawn as far as they show. A
// column of thousands of points carries a caption of thousands of names, of which the picture
// shows a line's width at most: shaping the rest, to measure or to draw it, cost most of a large
// chart's time.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <memory>

namespace chart {

namespace {

// Whether the font can put other glyphs in place of a text's own (ligatures and the like), so
// that a text's width may differ from the sum of its characters' widths.
bool Substitutes(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return true;
    if (!raw.fontTable("morx").isEmpty() || !raw.fontTable("mort").isEmpty()) return true;
    const QByteArray gsub = raw.fontTable("GSUB");
    if (gsub.isEmpty()) return false;
    const auto u16 = [&gsub](qsizetype at) {
        return at + 1 < gsub.size() ? (static_cast<uchar>(gsub[at]) << 8) | static_cast<uchar>(gsub[at + 1])
                                    : -1;
    };
    const int lookupList = u16(8);
    if (lookupList < 0) return true;
    return lookupList != 0 && u16(lookupList) != 0;
}

// The widths of a font's characters, for texts whose glyphs stand one after the other each by its
// own advance: left-to-right letters, digits and punctuation of the font itself, in a font that
// substitutes no glyphs (the chart's fonts draw without kerning).
class Advances {
public:
    explicit Advances(const QFont& font)
        : metrics_(font)
        , substitutes_(Substitutes(font))
    {
        table_.fill(kUnknown);
    }

    // The running sums of the advances of `text`: sums[i] is where character i begins, the last
    // entry the text's width. False when the text is not such a text.
    bool sums(const QString& text, std::vector<double>& out)
    {
        if (substitutes_) return false;
        out.resize(static_cast<std::size_t>(text.size()) + 1);
        double x = 0;
        out[0] = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const double a = advance(text[i]);
            if (a < 0) return false;
            x += a;
            out[static_cast<std::size_t>(i) + 1] = x;
        }
        return true;
    }

private:
    static constexpr double kUnknown = -2;
    static constexpr double kNotPlain = -1;
    // Below the first right-to-left script; marks, controls and format characters are not plain.
    static constexpr char16_t kPlainEnd = 0x0590;

    double advance(QChar c)
    {
        if (c.unicode() >= kPlainEnd) return kNotPlain;
        double& a = table_[c.unicode()];
        if (a == kUnknown) {
            switch (c.category()) {
            case QChar::Mark_NonSpacing:
            case QChar::Mark_SpacingCombining:
            case QChar::Mark_Enclosing:
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Other_NotAssigned:
                a = kNotPlain;
                break;
            default:
                a = metrics_.inFont(c) ? metrics_.horizontalAdvance(c) : kNotPlain;
            }
        }
        return a;
    }

    QFontMetricsF metrics_;
    bool substitutes_;
    std::array<double, kPlainEnd> table_;
};

Advances& AdvancesOf(const QFont& font)
{
    static QHash<QString, std::shared_ptr<Advances>> fonts;
    std::shared_ptr<Advances>& a = fonts[font.key()];
    if (!a) a = std::make_shared<Advances>(font);
    return *a;
}

} // namespace

void DrawCaptions(kit::Graphics& g, const ChartGeometry& geo, const ChartPoints& pts)
{
    if (!g.target() || g.target()->isNull()) return;
    const kit::Graphics::Batch batch(g.target());
    const QFont font = g.font();
    const QFontMetricsF metrics(font);
    Advances& advances = AdvancesOf(font);
    const QRect visible = g.VisibleRect();
    // A glyph's ink reaches at most about a line's height beyond its own advance and line.
    const double slack = metrics.height();
    std::vector<double> sums;
    for (std::size_t k = 0; k < pts.x.size(); ++k) {
        const QString& c = pts.captions[static_cast<qsizetype>(k)];
        const int baseline = CaptionPlacement(geo, pts.x[k], pts.y[k], 0).y();
        if (baseline + metrics.descent() + slack < visible.top()
            || baseline - metrics.ascent() - slack > visible.bottom() + 1)
            continue;
        const bool leftOfPoint = pts.x[k] >= geo.captionSplitX;
        if (!advances.sums(c, sums)) {
            const QPoint at
                = CaptionPlacement(geo, pts.x[k], pts.y[k], leftOfPoint ? metrics.horizontalAdvance(c) : 0);
            g.DrawString(c, at.x(), at.y());
            continue;
        }
        const QPoint at = CaptionPlacement(geo, pts.x[k], pts.y[k], sums.back());
        // The characters whose ink can fall on the picture; the text lays out alike from any of
        // them, each glyph by its own advance, so the run drawn puts them where the whole would.
        const auto begin = std::upper_bound(sums.begin() + 1, sums.end(), visible.left() - slack - at.x());
        const auto end = std::upper_bound(sums.begin(), sums.end() - 1, visible.right() + 1 + slack - at.x());
        const qsizetype first = begin - 1 - sums.begin();
        const qsizetype last = end - sums.begin();
        if (first >= last) continue;
        const QString shown = first == 0 && last == c.size() ? c : c.mid(first, last - first);
        g.DrawString(shown, at.x() + sums[static_cast<std::size_t>(first)], at.y());
    }
}

} // namespace chart
