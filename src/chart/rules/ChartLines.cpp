// The two milestone lines, drawn sample by sample on the live picture: every blend reads the pixel
// as the samples before it left it, so neighbouring samples and crossing lines compound.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace chart {

namespace {

int Channel(double v)
{
    // Samples at negative coordinates give weights outside 0 to 1.
    return std::clamp(PixelOf(v, 0), 0, 255);
}

void BlendPixel(kit::Graphics& g, const QRect& area, int col, int row, double w, const QColor& colour)
{
    if (!area.contains(col, row)) return;
    const QColor old = g.Pixel(col, row);
    const double keep = 1 - w;
    g.SetPixel(col, row,
        QColor(Channel(w * colour.red() + keep * old.red()), Channel(w * colour.green() + keep * old.green()),
            Channel(w * colour.blue() + keep * old.blue())));
}

void PlotSubPixel(kit::Graphics& g, const QRect& area, double sx, double sy, const QColor& colour)
{
    const int l = PixelOf(sx, 0);
    const int m = PixelOf(sy, 0);
    const double fx = sx - l;
    const double fy = sy - m;
    BlendPixel(g, area, l, m, (1 - fx) * (1 - fy), colour);
    BlendPixel(g, area, l + 1, m, fx * (1 - fy), colour);
    BlendPixel(g, area, l, m + 1, (1 - fx) * fy, colour);
    BlendPixel(g, area, l + 1, m + 1, fx * fy, colour);
}

struct Cell {
    int col;
    int row;
};

// The options of one pass along a polyline.
struct Pass {
    bool dashed = false;
    std::vector<Cell>* columns = nullptr; // the first sample's row of each column entered
    bool clampToLastRow = false;
    int lastRow = 0;
};

void SmoothPass(kit::Graphics& g, const QRect& area, const std::vector<int>& xs, const std::vector<int>& ys,
    const QColor& colour, const Pass& pass)
{
    int previousColumn = -1;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const long dx = static_cast<long>(xs[i + 1]) - xs[i];
        const long dy = static_cast<long>(ys[i + 1]) - ys[i];
        const long n = std::max(std::labs(dx), std::labs(dy));
        const double stepX = n == 0 ? 0.0 : static_cast<double>(dx) / static_cast<double>(n);
        const double stepY = n == 0 ? 0.0 : static_cast<double>(dy) / static_cast<double>(n);
        double px = xs[i];
        double py = ys[i];
        int dash = 0;
        const bool steep = std::labs(dy) >= dx;
        for (long j = 1; j <= n; ++j) {
            if (!pass.dashed || dash >= 0) PlotSubPixel(g, area, px, py, colour);
            if (pass.dashed && ++dash == 10) dash = -5;
            if (pass.columns) {
                const int l = PixelOf(px, 0);
                if (l != previousColumn) pass.columns->push_back({ l, PixelOf(py, 0) });
                previousColumn = l;
            }
            // Repeated addition, as the samples have always been placed.
            px += stepX;
            py += stepY;
            if (pass.clampToLastRow && steep && py < pass.lastRow) py = pass.lastRow;
        }
    }
}

} // namespace

void DrawDotLine(kit::Graphics& g, const std::vector<int>& x, const std::vector<int>& y)
{
    if (x.size() < 2 || y.size() < x.size()) return;
    Pass pass;
    pass.dashed = true;
    SmoothPass(g, g.VisibleRect(), x, y, kDotLineColour, pass);
}

void DrawNiceLine(kit::Graphics& g, const std::vector<int>& x, const std::vector<int>& y)
{
    if (x.size() < 2 || y.size() < x.size()) return;
    const QRect area = g.VisibleRect();
    const std::size_t f = x.size() - 1;

    // The centre line, and per segment the line parallel to it 3 pixels above.
    std::vector<Cell> centre;
    Pass centrePass;
    centrePass.columns = &centre;
    SmoothPass(g, area, x, y, kSolidLineColour, centrePass);
    std::vector<double> c(f), d(f), o(f);
    for (std::size_t i = 0; i < f; ++i) {
        const double dx = static_cast<double>(x[i + 1]) - x[i];
        const double dy = static_cast<double>(y[i + 1]) - y[i];
        c[i] = dy / dx;
        o[i] = 3 / std::sin(std::atan(dx / std::fabs(dy)));
        d[i] = (y[i] - c[i] * x[i]) - o[i];
    }

    // The offset line's vertices: where neighbouring offset lines cross, never stepping back in x.
    // A vertical segment (which callers never pass) has no such crossing; its vertex stays over
    // the point.
    std::vector<int> q(f + 1), r(f + 1);
    q[0] = x[0];
    r[0] = PixelOf(y[0] - o[0], y[0] - 3);
    for (std::size_t k = 1; k < f; ++k) {
        const double gx = c[k] == c[k - 1] ? x[k] : (d[k] - d[k - 1]) / (c[k - 1] - c[k]);
        r[k] = RoundHalfUp(c[k] * gx + d[k], y[k] - 3);
        q[k] = std::max(RoundHalfUp(gx, x[k]), q[k - 1]);
    }
    q[f] = x[f];
    r[f] = PixelOf(y[f] - o[f - 1], y[f] - 3);

    std::vector<Cell> offset;
    Pass offsetPass;
    offsetPass.columns = &offset;
    offsetPass.clampToLastRow = true;
    offsetPass.lastRow = y[f];
    SmoothPass(g, area, q, r, kSolidLineColour, offsetPass);

    // The fill between the two, column by column, over what the passes left.
    if (centre.empty() || offset.empty()) return;
    const std::size_t count = std::min(centre.size(), offset.size()) - 1;
    for (std::size_t k = 0; k < offset.size(); ++k) {
        const std::size_t i = std::min(count, k);
        const int col = offset[k].col;
        const int bottom = centre[i].row;
        const int top = std::max(offset[i].row, area.top() - 1);
        for (int row = std::min(bottom, area.bottom()); row > top; --row)
            if (area.contains(col, row)) g.SetPixel(col, row, kSolidLineColour);
    }
}

} // namespace chart
