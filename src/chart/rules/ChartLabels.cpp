// The chart's labels kept whole: their places were laid out for a face of other widths, and in a
// wider one a label at the chart's edge would lose its first or last stroke.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <map>

namespace chart {

namespace {

// The pixels the text's ink covers when drawn at (0, 0), read from a drawing of it on white in the
// surface's own pixel format (so with the same antialiasing); empty for a text without ink.
QRect InkOf(const kit::Graphics& g, const QString& text)
{
    const QFont font = g.font();
    const QRect box = QFontMetrics(font).boundingRect(text);
    if (box.isEmpty()) return {};
    constexpr int margin = 4;
    QImage scratch(box.width() + 2 * margin, box.height() + 2 * margin, g.target()->format());
    if (scratch.isNull()) return box;
    scratch.fill(Qt::white);
    const QPoint origin(margin - box.left(), margin - box.top());
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(origin, text);
    }
    const QRgb white = qRgb(255, 255, 255);
    int left = scratch.width(), right = -1, top = scratch.height(), bottom = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if ((row[x] | 0xff000000u) == white) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-origin);
}

// How far a run of ink [low, high] has to move to lie within [first, last]: 0 when it does, or
// when it is longer than that range.
int Into(int low, int high, int first, int last)
{
    if (high - low > last - first) return 0;
    if (low < first) return first - low;
    if (high > last) return last - high;
    return 0;
}

} // namespace

QRect LabelFrame(const kit::Graphics& g, const ChartGeometry& geo)
{
    // Clear of the surface's edge pixels, where ink would touch the frame around the picture.
    QRect frame = g.VisibleRect().adjusted(1, 1, -1, -1);
    // A chart file ends with its last kept row, where the axis puts the month and year labels'
    // lowest ink: they stay whole there, clear of their span lines above.
    if (geo.keptRows > 0) frame.setBottom(std::min(frame.bottom(), geo.keptRows - 1));
    return frame;
}

void DrawLabels(kit::Graphics& g, const std::vector<AxisText>& labels, const QRect& frame)
{
    if (!g.target() || g.target()->isNull() || labels.empty()) {
        for (const AxisText& t : labels)
            g.DrawString(t.text, t.x, t.y);
        return;
    }
    const QFontMetrics metrics(g.font());
    std::vector<QRect> inks;
    inks.reserve(labels.size());
    for (const AxisText& t : labels) {
        // Only a label near the edge is drawn aside to find its ink: the font's box holds it
        // within a pixel or two.
        const QRect box = metrics.boundingRect(t.text).adjusted(-2, -2, 2, 2).translated(t.x, t.y);
        inks.push_back(frame.contains(box) ? QRect() : InkOf(g, t.text).translated(t.x, t.y));
    }
    // A row of labels keeps one baseline: it moves as far as its lowest or highest label needs.
    std::map<int, int> rowShift;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (inks[i].isNull()) continue;
        const int dy = Into(inks[i].top(), inks[i].bottom(), frame.top(), frame.bottom());
        int& row = rowShift[labels[i].y];
        if (dy < 0 ? dy < row : row >= 0 && dy > row) row = dy;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const AxisText& t = labels[i];
        const auto row = rowShift.find(t.y);
        const int dy = row == rowShift.end() ? 0 : row->second;
        const int dx
            = inks[i].isNull() ? 0 : Into(inks[i].left(), inks[i].right(), frame.left(), frame.right());
        g.DrawString(t.text, t.x + dx, t.y + dy);
    }
}

} // namespace chart
