#include "tasklists/ListPainters.h"

#include "kit/Graphics.h"
#include "kit/Picture.h"
#include "pictures/Pictures.h"
#include "tasklists/TreeRows.h"

#include <QPainter>

namespace tasklists {

namespace {

const QColor kSelected(251, 253, 206);
const QColor kDateEdit(49, 106, 197);
const QColor kDueToday(237, 216, 42);
const QColor kHeaderText(70, 70, 70);
const QColor kHeaderLine(153, 153, 153);

const kit::Picture& picture(const char* name)
{
    return pictures::named(QString::fromLatin1(name));
}

// Draws the middle slice of a status picture (x 1, 10 wide, 12 high) scaled into a box.
void drawSlice(QPainter& g, const char* name, int x, int y, int w, int h)
{
    if (w <= 0) return;
    g.drawImage(QRect(x, y, w, h), picture(name).composite(), QRect(1, 0, 10, 12));
}

} // namespace

const char* statusPictureName(int statuscode)
{
    switch (statuscode) {
    case 5:
        return "rcg";
    case 2:
        return "rcy";
    case 3:
        return "rcb";
    case 1:
        return "rcr";
    default:
        return "rcgy";
    }
}

int captionX(int level)
{
    level = indentLevel(level);
    if (level <= 0) return 0;
    if (level == 1) return 10;
    if (level == 2) return 24;
    return 12 * level;
}

void paintPercentBar(QPainter& g, int x, int y, int statuscode, int percent)
{
    drawSlice(g, statusPictureName(statuscode == 5 ? 0 : statuscode), x, y, 60, 12);
    drawSlice(g, percent == 0 ? "rcgy" : "rcr", x, y, 60, 12);
    drawSlice(g, "rcg", x, y, static_cast<int>(percent / 100.0 * 60), 12);
}

void paintTreeCellBackground(QPainter& g, QSize size, int column, const RowLook& row)
{
    const int w = size.width();
    const int h = size.height();
    if (column == CaptionColumn) {
        const int level = indentLevel(row.level);
        if (level == 1) {
            g.fillRect(10, 0, w - 10, h, QColor(245, 245, 245));
        } else if (level == 2) {
            g.fillRect(24, 0, w - 15, h, QColor(235, 235, 235));
        } else if (level >= 3) {
            const int v = 240 - 3 * level;
            g.fillRect(12 * level, 0, w - 15, h, QColor(v, v, v));
        }
    }
    if (row.selected) g.fillRect(0, 0, w, h, kSelected);
    if (row.dateEdit) g.fillRect(0, 1, w - 5, h - 3, kDateEdit);
    const DragPic* n = row.node;
    if (!n) return;
    if (column == StatusColumn) paintPercentBar(g, 30, 3, n->statuscode, n->PDone);
    if (column == ExpanderColumn) {
        g.drawImage(1, 2, picture(statusPictureName(n->statuscode)).composite());
        if (n->hasSubLevel() && row.hasOpenedEntry)
            g.drawImage(14, 3, picture(row.opened ? "pd" : "pr").composite());
    }
    if (column == DueColumn && n->statuscode == 2 && n->dateD) g.fillRect(0, 1, w - 17, h - 3, kDueToday);
}

bool paintTreeCellText(QPainter& g, QSize, int column, const RowLook& row)
{
    g.setPen(QColor(0, 0, 0));
    const DragPic* n = row.node;
    auto bold = [&g] {
        QFont f = g.font();
        f.setBold(true);
        g.setFont(f);
    };
    if (column == CaptionColumn) {
        if (!n) return false;
        if (n->hasSubLevel()) bold();
        g.drawText(QPointF(captionX(row.level), 12), n->Text);
        return true;
    }
    if (column == DueColumn && n) {
        if (n->statuscode == 1) {
            g.setPen(QColor(255, 0, 0));
            bold();
        } else if (n->statuscode == 2) {
            bold();
        }
    }
    if (row.dateEdit) g.setPen(QColor(255, 255, 255));
    return false;
}

void paintTreeHeader(kit::Graphics& g, const QStringList& titles, const std::vector<int>& xs)
{
    const int w = g.Width();
    g.DrawPicture(pictures::named(QStringLiteral("hd")), 0, 0, w, 20, 0, 0, 7, 26);
    g.ForeColor = kHeaderLine;
    g.DrawLine(0, 0, 0, 20);
    g.DrawLine(w - 1, 0, w - 1, 20);
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    g.Bold = false;
    const size_t n = std::min(static_cast<size_t>(titles.size()), xs.size());
    for (size_t i = 0; i < n; ++i) {
        g.ForeColor = kHeaderText;
        if (i == 0) {
            g.DrawString(titles[0], xs[0], 15);
            continue;
        }
        const int x = w - xs[i];
        g.DrawString(titles[static_cast<qsizetype>(i)], x, 15);
        g.ForeColor = kHeaderLine;
        g.DrawLine(x - 5, 0, x - 5, 19);
    }
    if (xs.size() > 2) {
        g.ForeColor = kHeaderLine;
        g.DrawLine(w - xs[2] - 7, 0, w - xs[2] - 7, 19);
    }
}

} // namespace tasklists
