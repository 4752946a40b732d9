/*
 * Paints the task lists' cells and headers, either onto a QPainter for cells or onto kit::Graphics
 * for headers. Both cell painters start with paintRowBase, which draws the depth tint, the
 * selected fill and the picked-date box, and then add the parts that belong to each column. The
 * text painter only sets the pen and bold, except for captions, which it draws itself. Both
 * headers share paintHeaderTitles; the Gantt header then adds its timeline from a Timeline value.
 * Status pictures are looked up by name, and bars go through drawSlice, which stretches one fixed
 * strip of a picture to any width.
 */
#include "tasklists/ListPainters.h"

#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"
#include "tasklists/TreeRows.h"

#include <QPainter>

namespace tasklists {

namespace {

const QColor kSelected(251, 253, 206);
const QColor kDateEdit(49, 106, 197);
const QColor kHeaderText(70, 70, 70);
const QColor kHeaderLine(153, 153, 153);
const QColor kToday(255, 205, 72);

const kit::Picture& picture(const char* name)
{
    // Names arrive as Latin-1 C strings and are converted on every lookup.
    return pictures::named(QString::fromLatin1(name));
}

// Draws the middle slice of a status picture (x 1, 10 wide, 12 high) scaled into a box.
void drawSlice(QPainter& g, const char* name, int x, int y, int w, int h)
{
    // A width of zero or less draws nothing. An example is the green part of a bar at 0 percent.
    if (w <= 0) return;
    // The source strip is always x 1 to 10 and 12 rows high. Stretching it sideways gives a bar of
    // any width from the same picture.
    g.drawImage(QRect(x, y, w, h), picture(name).composite(), QRect(1, 0, 10, 12));
}

} // namespace

const char* statusPictureName(int statuscode)
{
    // Any code not listed, 0 and 4 among them, falls to "rcgy".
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
    // The level is folded through indentLevel first. Levels 1 and 2 are fixed; from 3 on it grows
    // 12 a level, so 3 gives 36 and 4 gives 48. paintRowBase starts its tints at these same x
    // values.
    level = indentLevel(level);
    if (level <= 0) return 0;
    if (level == 1) return 10;
    if (level == 2) return 24;
    return 12 * level;
}

void paintPercentBar(QPainter& g, int x, int y, int statuscode, int percent)
{
    // A status code of 5 is passed as 0, which falls to the default "rcgy". So a green-status bar
    // starts on the grey base, and only the percent layer below paints green.
    drawSlice(g, statusPictureName(statuscode == 5 ? 0 : statuscode), x, y, 60, 12);
    // This layer covers the same 60 by 12 box as the one before it: grey at 0 percent, red for any
    // other percent.
    drawSlice(g, percent == 0 ? "rcgy" : "rcr", x, y, 60, 12);
    // The green width is proportional to the percent: 45 gives 0.45 * 60 = 27 pixels, 100 gives
    // the full 60, and 0 gives width 0, which drawSlice skips.
    drawSlice(g, "rcg", x, y, static_cast<int>(percent / 100.0 * 60), 12);
}

namespace {

// What both lists paint under a cell: the depth tint behind the caption, the selected row and the
// date cell being picked (its box `editTrim` pixels short of the right edge).
void paintRowBase(QPainter& g, QSize size, int column, const RowLook& row, int editTrim)
{
    const int w = size.width();
    const int h = size.height();
    // The tint starts where captionX puts the caption of that depth.
    if (column == CaptionColumn) {
        const int level = indentLevel(row.level);
        if (level == 1) {
            g.fillRect(10, 0, w - 10, h, QColor(245, 245, 245));
        } else if (level == 2) {
            g.fillRect(24, 0, w - 15, h, QColor(235, 235, 235));
        } else if (level >= 3) {
            // The grey darkens by 3 a level: level 3 gives 231, level 10 gives 210.
            const int v = 240 - 3 * level;
            g.fillRect(12 * level, 0, w - 15, h, QColor(v, v, v));
        }
    }
    // The selected fill is drawn over the tint and hides it.
    if (row.selected) g.fillRect(0, 0, w, h, kSelected);
    // The box of the picked date is drawn last, from y 1 and 3 pixels short in height. editTrim is
    // 5 in the tree list and 0 in the Gantt list.
    if (row.dateEdit) g.fillRect(0, 1, w - editTrim, h - 3, kDateEdit);
}

// The expander cell: the status picture at (statusX, 2) and the triangle of a row with sub-tasks.
void paintExpanderCell(QPainter& g, const RowLook& row, int statusX)
{
    const DragPic* n = row.node;
    // The status picture is drawn whole, not sliced.
    g.drawImage(statusX, 2, picture(statusPictureName(n->statuscode)).composite());
    // The triangle needs both a sub level and an Opened entry on the row; "pd" marks an opened row
    // and "pr" a closed one.
    if (n->hasSubLevel() && row.hasOpenedEntry)
        g.drawImage(14, 3, picture(row.opened ? "pd" : "pr").composite());
}

} // namespace

void paintTreeCellBackground(QPainter& g, QSize size, int column, const RowLook& row)
{
    paintRowBase(g, size, column, row, 5);
    const DragPic* n = row.node;
    // A row without a node gets only the base.
    if (!n) return;
    if (column == StatusColumn) paintPercentBar(g, 30, 3, n->statuscode, n->PDone);
    if (column == ExpanderColumn) paintExpanderCell(g, row, 1);
    // The due-date warning needs status code 2 and a due date. Its box stops 17 pixels short of
    // the right edge.
    if (column == DueColumn && n->statuscode == 2 && n->dateD)
        g.fillRect(0, 1, size.width() - 17, size.height() - 3, palette::kYellow);
}

void paintGanttCellBackground(QPainter& g, QSize size, int column, const RowLook& row, const GanttBar* bar)
{
    paintRowBase(g, size, column, row, 0);
    if (!row.node) return;
    if (column == GanttBarColumn && bar) {
        // The bar is drawn in its own picture, then its done part in "rcg" from the same x1. A
        // done width of 0 adds nothing.
        drawSlice(g, bar->picture, bar->x1, 3, bar->width, 12);
        drawSlice(g, "rcg", bar->x1, 3, bar->done, 12);
    }
    if (column == GanttExpanderColumn) paintExpanderCell(g, row, 0);
}

bool paintTreeCellText(QPainter& g, QSize size, int column, const RowLook& row)
{
    return paintListCellText(g, size, column, row, DueColumn);
}

// The size is not used. The function answers true only for a caption cell with a node.
bool paintListCellText(QPainter& g, QSize, int column, const RowLook& row, int dueColumn)
{
    g.setPen(palette::kBlack);
    const DragPic* n = row.node;
    auto bold = [&g] {
        QFont f = g.font();
        f.setBold(true);
        g.setFont(f);
    };
    if (column == CaptionColumn) {
        // A caption row without a node answers false, so the list draws the text itself.
        if (!n) return false;
        if (n->hasSubLevel()) bold();
        g.drawText(QPointF(captionX(row.level), 12), n->Text);
        return true;
    }
    // A due date stands out by status: code 1 is bold red, code 2 is bold in the black pen.
    if (column == dueColumn && n) {
        if (n->statuscode == 1) {
            g.setPen(palette::kRed);
            bold();
        } else if (n->statuscode == 2) {
            bold();
        }
    }
    // The white pen is set after the due-date styling, so it wins over red on the picked cell's
    // blue box.
    if (row.dateEdit) g.setPen(palette::kWhite);
    return false;
}

namespace {

// The header band with its edge lines, and the titles: title 0 at xs[0] from the left, the others
// at xs[i] from the right edge, each with a line before it. Empty titles are skipped.
void paintHeaderTitles(
    kit::Graphics& g, const QStringList& titles, const std::vector<int>& xs, int edgeHeight)
{
    const int w = g.Width();
    // The band stretches a 7 by 26 source of "hd" to the full width and 20 pixels high. edgeHeight
    // is 20 for the tree header and 26 for the Gantt header.
    g.DrawPicture(pictures::named(QStringLiteral("hd")), 0, 0, w, 20, 0, 0, 7, 26);
    g.ForeColor = kHeaderLine;
    g.DrawLine(0, 0, 0, edgeHeight);
    g.DrawLine(w - 1, 0, w - 1, edgeHeight);
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    g.Bold = false;
    // Titles pair with positions only up to the shorter of the two lists; the extras are ignored.
    const size_t n = std::min(static_cast<size_t>(titles.size()), xs.size());
    for (size_t i = 0; i < n; ++i) {
        const QString& title = titles[static_cast<qsizetype>(i)];
        if (title.isEmpty()) continue;
        g.ForeColor = kHeaderText;
        if (i == 0) {
            g.DrawString(title, xs[0], 15);
            continue;
        }
        // For example, width 600 and xs[i] 100 put the title at x 500 and its line at x 495.
        const int x = w - xs[i];
        g.DrawString(title, x, 15);
        g.ForeColor = kHeaderLine;
        g.DrawLine(x - 5, 0, x - 5, 19);
    }
}

} // namespace

void paintTreeHeader(kit::Graphics& g, const QStringList& titles, const std::vector<int>& xs)
{
    paintHeaderTitles(g, titles, xs, 20);
    // The tree header gets one more line, 7 pixels left of title 2's x.
    if (xs.size() > 2) {
        g.ForeColor = kHeaderLine;
        g.DrawLine(g.Width() - xs[2] - 7, 0, g.Width() - xs[2] - 7, 19);
    }
}

void paintGanttHeader(kit::Graphics& g, const GanttHeaderLook& look)
{
    const int w = g.Width();
    // The timeline's own title is never drawn.
    QStringList titles = look.titles;
    // Clearing title 1 makes paintHeaderTitles skip it, together with its line.
    if (titles.size() > 1) titles[1].clear();
    paintHeaderTitles(g, titles, look.headingx, 26);
    const Timeline& t = look.timeline;
    g.ForeColor = kHeaderLine;
    g.DrawLine(t.right, 0, t.right, 19);
    g.DrawLine(t.left, 0, t.left, 19);
    // The timeline's middle line at y 10 separates the month title above from the day numbers
    // below.
    g.DrawLine(t.left, 10, t.right, 10);

    g.TextFont = QStringLiteral("SmallSystem");
    g.TextSize = 9;
    g.ForeColor = kHeaderText;
    // The title is centred less 20 pixels: left 100 and right 400 give 250 - 20 = 230.
    g.DrawString(look.monthTitle, static_cast<int>(t.left + (t.right - t.left) / 2.0 - 20), 9);

    g.TextFont = QStringLiteral("Arial");
    for (int day = 1; day <= t.days; ++day) {
        const int x = t.dayX(day);
        // The weekday counts on from the month's first day. A first weekday of 3 and day 5 give (2
        // + 4) % 7 + 1 = 7, a Saturday.
        const int weekday = (look.firstWeekday - 1 + day - 1) % 7 + 1;
        if (weekday == 1 || weekday == 7) {
            g.ForeColor = palette::kSilver;
            // A Sunday's box is 4 pixels narrower than a Saturday's.
            g.FillRect(x - 2, 11, weekday == 1 ? t.dayWidth - 4 : t.dayWidth, 8);
        }
        // Today's box is drawn after the weekend box, over it. A today of 0 never matches any day.
        if (day == look.today) {
            g.ForeColor = kToday;
            g.FillRect(x - 2, 11, t.dayWidth, 8);
        }
        g.ForeColor = kHeaderText;
        g.DrawString(QString::number(day), x, 18);
    }
    // The arrow pictures are placed 10 pixels inside the right end, 5 pixels inside the left end,
    // and 25 pixels from the header's right edge at y 10.
    g.DrawPicture(picture("trr"), t.right - 10, 1);
    g.DrawPicture(picture("trl"), t.left + 5, 1);
    g.DrawPicture(picture("trd"), w - 25, 10);
}

} // namespace tasklists
