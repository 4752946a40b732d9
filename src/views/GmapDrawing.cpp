// The goal map's drawing: the grid's cells as status-coloured boxes and deep blue bars, the
// caption of a long bar kept at the visible left edge, the arrow keys, resizing, the window's
// bookkeeping in the main window, and the Save button.
#include "views/GmapWin.h"

#include "app/FileTypes.h"
#include "kit/Anchors.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "util/rules/MEnhancedDrawString.h"

#include <QBuffer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

QColor leafColour(int statuscode)
{
    switch (statuscode) {
    case 1:
        return palette::kRed;
    case 2:
        return palette::kYellow;
    case 3:
        return palette::kCyan;
    case 5:
        return palette::kGreen;
    default:
        return palette::kLightGrey;
    }
}

void caption(kit::Graphics& g, const DragPic& pic, int x, int y, int width)
{
    MEnhancedDrawString::DrawString(g, pic.Text, x + 5, y + 15, width, 0, 60);
}

} // namespace

const DragPicPtr& GmapRow::operator[](size_t column) const
{
    static const DragPicPtr none;
    // The last run whose first column is at or before the column.
    const auto after = std::upper_bound(
        runs_.begin(), runs_.end(), column, [](size_t c, const Run& run) { return c < run.first; });
    if (after == runs_.begin()) return none;
    const Run& run = *(after - 1);
    return column < run.end ? run.node : none;
}

void GmapRow::put(size_t column, const DragPicPtr& node)
{
    if (column >= columns_) return;
    // The layout fills a row from left to right, a box's columns one after another.
    if (runs_.empty() || column >= runs_.back().end) {
        if (!runs_.empty() && runs_.back().end == column && runs_.back().node == node)
            ++runs_.back().end;
        else
            runs_.push_back(Run { column, column + 1, node });
        return;
    }
    // A column already laid out: the run holding it is cut around it.
    auto at = std::upper_bound(
        runs_.begin(), runs_.end(), column, [](size_t c, const Run& run) { return c < run.first; });
    if (at != runs_.begin() && column < (at - 1)->end) {
        Run& holder = *(at - 1);
        if (holder.node == node) return;
        const Run tail { column + 1, holder.end, holder.node };
        const bool alone = holder.first == column;
        holder.end = column;
        auto next = alone ? at - 1 : at;
        if (alone)
            *next = Run { column, column + 1, node };
        else
            next = runs_.insert(next, Run { column, column + 1, node });
        if (tail.first < tail.end) runs_.insert(next + 1, tail);
        return;
    }
    runs_.insert(at, Run { column, column + 1, node });
}

std::vector<DragPicPtr> GmapRow::cells() const
{
    std::vector<DragPicPtr> cells(columns_);
    for (const Run& run : runs_)
        std::fill(cells.begin() + static_cast<std::ptrdiff_t>(run.first),
            cells.begin() + static_cast<std::ptrdiff_t>(run.end), run.node);
    return cells;
}

void GmapWin::PutM(const DragPicPtr& pic, int x, int y)
{
    const int row = y / kRow;
    const int column = x / kColumn;
    if (row < 0 || column < 0 || row >= static_cast<int>(M.size())) return;
    M[static_cast<size_t>(row)].put(static_cast<size_t>(column), pic);
}

void GmapWin::BarDraw(kit::Graphics& g, const DragPic& pic, int x, int y)
{
    g.ForeColor = palette::kDeepBlue;
    g.TextFont = QStringLiteral("Arial");
    if (pic.nsub == 1) {
        g.FillRect(x, y, 90, 50);
        g.ForeColor = Qt::white;
        g.Bold = true;
    } else {
        g.ForeColor = leafColour(pic.statuscode);
        g.FillRect(x, y, 90, 50);
        g.ForeColor = palette::kSilver;
        g.DrawRect(x - 1, y - 1, 92, 52);
        g.ForeColor = Qt::black;
    }
    caption(g, pic, x, y, 85);
}

void GmapWin::BarDraw3(kit::Graphics& g, const DragPic& pic, int x, int y)
{
    g.ForeColor = palette::kDeepBlue;
    g.TextFont = QStringLiteral("Arial");
    g.FillRect(x, y, 190, 50);
    g.ForeColor = Qt::white;
    g.Bold = true;
    caption(g, pic, x, y, 120);
}

void GmapWin::BarDraw2(kit::Graphics& g, const DragPic&, int x, int y)
{
    g.ForeColor = palette::kDeepBlue;
    g.TextFont = QStringLiteral("Arial");
    g.FillRect(x - 10, y, 100, 50);
    g.ForeColor = Qt::white;
    g.Bold = true;
}

void GmapWin::DrawBuffer()
{
    if (cpic.isNull()) return;
    drawColumns(cpic.graphics(), pagenum, kPictureWidth, bandrow, bandEnd());
}

void GmapWin::drawColumns(kit::Graphics& g, int page, int reach, int firstRow, int endRow)
{
    // Only the page's own columns can reach the picture; the rest of the grid is not visited.
    const int first = std::max(0, page * 10);
    const int last = std::min(lastColumn(), page * 10 + reach / kColumn);
    for (int i = first; i <= last; ++i) {
        const int off = kColumn * i - kPage * page;
        if (off < 0 || off > reach) continue;
        const int x = off + 10;
        for (int j = std::max(0, firstRow); j < std::min(endRow, static_cast<int>(M.size())); ++j) {
            const GmapRow& row = M[static_cast<size_t>(j)];
            const DragPicPtr& c = row[static_cast<size_t>(i)];
            if (!c) continue;
            const int y = kRow * (j - firstRow) + 15;
            if (c->nsub <= 1) {
                BarDraw(g, *c, x, y);
                continue;
            }
            const bool previous = i >= 1 && row[static_cast<size_t>(i - 1)] == c;
            const bool twoBack = i >= 2 && row[static_cast<size_t>(i - 2)] == c;
            if (previous && twoBack) {
                BarDraw2(g, *c, x, y);
            } else if (previous) {
                // The first column's stretch covers the second one, unless it lies on an earlier page.
                if (off == 0) BarDraw2(g, *c, 10, y);
            } else {
                BarDraw3(g, *c, x, y);
            }
        }
    }
}

void GmapWin::DrawParent()
{
    if (cpic.isNull()) return;
    int o = static_cast<int>(std::floor((ScrollBar2->value() * static_cast<double>(pagetotal) - 10) / 100));
    EditField2->setText(QString::number(o));
    if (o < 0) o = 0;
    const int last = lastColumn();
    // The bar must run on for two more columns of the grid; the bound is checked before the cell.
    if (o + 2 > last) return;
    if (o == 0 && -cleft < 10) return;
    for (int r = bandrow; r < bandEnd(); ++r) {
        const GmapRow& row = M[static_cast<size_t>(r)];
        const DragPicPtr& d = row[static_cast<size_t>(o)];
        if (!d || d->nsub <= 1 || row[static_cast<size_t>(o + 2)] != d) continue;
        BarDraw3(cpic.graphics(), *d, -cleft, kRow * (r - bandrow) + 15);
    }
}

bool GmapWin::Event_KeyDown(QKeyEvent* event)
{
    // A map of more than a hundred pages still moves by one unit of the bar.
    const int step = std::max(1, static_cast<int>(1000.0 / (pagetotal * 10)));
    const int v = ScrollBar2->value();
    switch (event->key()) {
    case Qt::Key_Right:
        ScrollBar2->setValue(v >= 900 ? 1000 : v + step);
        return true;
    case Qt::Key_Left:
        ScrollBar2->setValue(v <= 100 ? 0 : v - step);
        return true;
    default:
        return false;
    }
}

void GmapWin::Event_Resized()
{
    // Showing the window reports its first size too: that is no resize, and the canvas keeps the
    // width the layout gave it.
    const int W = Width();
    const int H = Height();
    if (QSize(W, H) == fitted_) return;
    fitted_ = QSize(W, H);
    // The anchored controls follow the edges first; their sizes follow the window here.
    anchors_->apply();
    if (W > 2000) Rectangle1->SetWidth(W);
    Canvas1->resize(std::max(0, W - 16), std::max(0, H - 65));
    ScrollBar1->resize(ScrollBar1->width(), std::max(0, H - 61));
    ScrollBar2->resize(std::max(0, W - 16), ScrollBar2->height());
}

void GmapWin::Event_Close()
{
    cpic = kit::Picture();
    M.clear();
}

void GmapWin::Button1_MouseEnter()
{
    kit::setPicture(Button1, QStringLiteral("DiskB"));
}

void GmapWin::Button1_MouseExit()
{
    kit::setPicture(Button1, QStringLiteral("Disk"));
    Button1->setToolTip(QStringLiteral("Save"));
}

bool GmapWin::Button1_MouseDown(int, int)
{
    kit::setPicture(Button1, QStringLiteral("Disk"));
    return true;
}

kit::Picture GmapWin::MapPicture()
{
    const int leaves = pad_ ? pad_->nleaves : 0;
    const int height = M.empty() ? 2 * kRow : static_cast<int>(std::min<size_t>(M.size(), kSavedSide)) * kRow;
    if (leaves == 0) {
        kit::Graphics probe;
        probe.TextFont = QStringLiteral("Arial");
        probe.TextSize = kTextSize;
        kit::Picture map(200 + static_cast<int>(std::ceil(probe.StringWidth(emptyMessage()))), height);
        map.graphics().TextSize = kTextSize;
        drawEmptyMessage(map.graphics());
        return map;
    }
    // A map too large for one picture is not made at all: the picture would take gigabytes.
    const qint64 width = static_cast<qint64>(leaves) * kColumn + 10;
    const qint64 rows = static_cast<qint64>(M.size());
    if (width > kSavedSide || rows * kRow > kSavedSide || width * rows * kRow > kSavedPixels) return {};
    kit::Picture map(static_cast<int>(width), height);
    map.graphics().TextSize = kTextSize;
    drawColumns(map.graphics(), 0, leaves * kColumn, 0, static_cast<int>(M.size()));
    return map;
}

void GmapWin::Button1_MouseUp(int x, int y)
{
    if (x < 0 || y < 0 || x >= Button1->Width() || y >= Button1->Height()) return;
    const DragPicPtr P = projectNode();
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Save;
    request.title = QStringLiteral("Save G-map");
    request.defaultName = (P ? P->Text : QStringLiteral("G-map")) + QStringLiteral(" G-map.png");
    request.fileTypes = QStringList { FileTypes::Init().pImagePng.Name };
    QString file = kit::fileDialog(request);
    if (file.isEmpty()) return;
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) file += QStringLiteral(".png");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    const kit::Picture map = MapPicture();
    if (map.isNull()) {
        error = QStringLiteral("the map is too large for one picture");
    } else if (!map.image().save(&buffer, "PNG")) {
        error = QStringLiteral("the picture could not be made");
    } else if (kit::writeFileAtomically(file, bytes, &error)) {
        return;
    }
    kit::alert(QStringLiteral("The G-map could not be saved as \"") + QFileInfo(file).fileName()
        + QStringLiteral("\": ") + error + QStringLiteral("."));
}
