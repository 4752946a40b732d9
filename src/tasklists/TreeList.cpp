// The tree view's list: filling it from the project tree, opening it again along the canvas's
// level path, opening and closing rows, and the two walks that tie a list row to the canvas.
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/ListBox.h"
#include "kit/Seams.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "tasklists/TreeRows.h"
#include "util/Module1.h"

#include <QMenu>

#include <exception>

namespace tasklists {

bool isListedNode(const CanvasLevel& level, size_t index)
{
    if (index < 1 || index >= level.size()) return false;
    const DragPicPtr& n = level[index];
    return n && n->centralNode() && !n->isLink;
}

DragPicPtr rowNode(const kit::ListBox& list, int row)
{
    const std::any& tag = list.CellTag(row, ExpanderColumn);
    if (const DragPicPtr* n = std::any_cast<DragPicPtr>(&tag)) return *n;
    return nullptr;
}

int rowLevel(const kit::ListBox& list, int row)
{
    const std::any& tag = list.CellTag(row, CaptionColumn);
    if (const int* level = std::any_cast<int>(&tag)) return *level;
    return 0;
}

QString cellDate(const kit::DatePtr& date)
{
    return date ? Module1::GetDateShort(*date) : QString();
}

void fillTreeRow(Window1& w, int row, const DragPicPtr& n, int level)
{
    kit::ListBox& list = *w.LB1;
    list.SetCell(row, CaptionColumn, w.sd.at(indentLevel(level)) + n->Text);
    if (n->dateD) list.SetCell(row, DueColumn, cellDate(n->dateD));
    if (n->dateS) list.SetCell(row, StartColumn, cellDate(n->dateS));
    list.SetCell(row, StatusColumn, Module1::FormatN(n->PDone));
    if (n->Done) list.SetCellCheck(row, DoneColumn, true);
    if (n->dateF) list.SetCell(row, FinishColumn, cellDate(n->dateF));
    if (!n->Notes.isEmpty()) list.SetCell(row, NotesColumn, n->Notes);
    list.SetCellTag(row, ExpanderColumn, n);
    list.SetCellTag(row, CaptionColumn, level);
}

int insertChildRows(
    Window1& w, int row, const DragPicPtr& owner, int level, const DragPicPtr& select, bool* selected)
{
    const CanvasLevel& children = *owner->mPics;
    int count = 0;
    for (size_t i = 1; i < children.size(); ++i)
        if (isListedNode(children, i)) ++count;
    if (count == 0) return 0;
    // All rows at once: a level of thousands of children opens in one step.
    w.LB1->InsertRows(row, count);
    if (static_cast<int>(w.Opened.size()) < row) w.Opened.resize(static_cast<size_t>(row), false);
    w.Opened.insert(w.Opened.begin() + row, static_cast<size_t>(count), false);
    // The new rows' cells reach the view at once.
    const kit::ListBox::HeldUpdates held(*w.LB1);
    int r = row;
    for (size_t i = 1; i < children.size(); ++i) {
        if (!isListedNode(children, i)) continue;
        fillTreeRow(w, r, children[i], level);
        if (select && children[i] == select) {
            w.LB1->SetListIndex(r);
            if (selected) *selected = true;
        }
        ++r;
    }
    return count;
}

void toggleTreeRow(Window1& w, int row)
{
    kit::ListBox& list = *w.LB1;
    const DragPicPtr n = rowNode(list, row);
    if (!n) return;
    if (static_cast<int>(w.Opened.size()) < list.ListCount())
        w.Opened.resize(static_cast<size_t>(list.ListCount()), false);
    const size_t at = static_cast<size_t>(row);
    w.Opened[at] = !w.Opened[at];
    list.InvalidateCell(row, ExpanderColumn);
    const int level = rowLevel(list, row);
    if (w.Opened[at]) {
        insertChildRows(w, row + 1, n, level + 1);
        return;
    }
    int end = row + 1;
    while (end < list.ListCount() && rowLevel(list, end) > level)
        ++end;
    const int count = end - row - 1;
    if (count <= 0) return;
    list.RemoveRows(row + 1, count);
    w.Opened.erase(
        w.Opened.begin() + row + 1, w.Opened.begin() + std::min<int>(end, static_cast<int>(w.Opened.size())));
}

} // namespace tasklists

using namespace tasklists;

void Window1::WireTaskLists()
{
    LB1_Open();
    LBhd_Open();
    ContextualMenu8_Open();
    LB1->onCellClick = [this](int row, int column, int x, int y) { return LB1_CellClick(row, column, x, y); };
    LB1->onCellAction = [this](int row, int column) { LB1_CellAction(row, column); };
    LB1->onCellTextChange = [this](int row, int column) { LB1_CellTextChange(row, column); };
    LB1->onCellKeyDown
        = [this](int row, int column, QKeyEvent* key) { return LB1_CellKeyDown(row, column, key); };
    LB1->onChange = [this] { LB1_Change(); };
    LB1->onMouseDown = [this](int x, int y) { return LB1_MouseDown(x, y); };
    LB1->onMouseDrag = [this](int x, int y) { LB1_MouseDrag(x, y); };
    LB1->onMouseUp = [this](int x, int y) { LB1_MouseUp(x, y); };
    LB1->onMouseMove = [this](int x, int y) { LB1_MouseMove(x, y); };
    LB1->onCellBackgroundPaint = [this](QPainter& g, int row, int column, QSize size) {
        return LB1_CellBackgroundPaint(g, row, column, size);
    };
    LB1->onCellTextPaint = [this](QPainter& g, int row, int column, QSize size) {
        return LB1_CellTextPaint(g, row, column, size);
    };
    LBhd->onPaint = [this](kit::Graphics& g) { LBhd_Paint(g); };
}

void Window1::LB1_Open()
{
    LB1->SetColumnType(DoneColumn, kit::ListBox::CheckBox);
    LB1->SetColumnType(CaptionColumn, kit::ListBox::TextField);
    InitSD(4);
    rowHeight = kit::ListBox::kRowHeight;
}

void Window1::LBhd_Open()
{
    HeadingText = QStringList { QStringLiteral("Goals/Tasks"), QStringLiteral("Due Date"),
        QStringLiteral("Start Date"), QStringLiteral("Status"), QStringLiteral("Done"),
        QStringLiteral("Finish Date"), QStringLiteral("Notes") };
    Headingx = { 90, 440, 370, 300, 200, 160, 90 };
}

void Window1::InitSD(int n)
{
    const QString unit(n, QLatin1Char(' '));
    sd = QStringList(kIndentLevels + 1);
    for (int i = 1; i <= kIndentLevels; ++i)
        sd[i] = sd[i - 1] + unit;
}

void Window1::LBinit()
{
    try {
        LBmpics = Pad1->mSavedPics;
        if (LBmpics->size() < 2) return;
        Opened.clear();
        const kit::ListBox::HeldUpdates held(*LB1);
        const CanvasLevel& top = *LBmpics;
        for (size_t j = 1; j < top.size(); ++j) {
            if (!isListedNode(top, j)) continue;
            LB1->AddRow();
            fillTreeRow(*this, LB1->ListCount() - 1, top[j], 0);
            Opened.push_back(false);
        }
        NavOpen();
    } catch (const std::exception&) {
        kit::alert(QStringLiteral("Low Memory Warning, Section # 4954"));
    }
}

void Window1::NavOpen()
{
    const std::vector<Task>& path = Pad1->TaskList;
    if (path.empty()) return;
    size_t k = 0;
    int fallback = 0;
    bool found = false;
    for (int j = 0; j < LB1->ListCount(); ++j) {
        if (rowNode(*LB1, j) != path[k].Node) continue;
        Opened[static_cast<size_t>(j)] = true;
        fallback = j + 1;
        insertChildRows(*this, j + 1, path[k].Node, rowLevel(*LB1, j) + 1, Pad1->Highlit, &found);
        if (++k >= path.size()) break;
    }
    // The row below the deepest open row; none when that row is the last.
    if (!found) LB1->SetListIndex(fallback < LB1->ListCount() ? fallback : -1);
}

void Window1::LBreset()
{
    for (int r = 0; r < LB1->ListCount(); ++r)
        LB1->SetCellTag(r, ExpanderColumn, std::any());
    LB1->DeleteAllRows();
    Opened.clear();
}

void Window1::NavClose()
{
    nodelist.clear();
    const int row = LB1->ListIndex();
    if (row < 0) return;
    DragPicPtr p = rowNode(*LB1, row);
    while (p) {
        nodelist.push_back(p);
        const DragPicPtr centre = p->centralNode();
        p = centre ? centre->parentNode() : nullptr;
    }
}

void Window1::BuildTaskList()
{
    NavClose();
    Pad1->NavHome();
    Pad1->mPics = Pad1->mSavedPics;
    while (!nodelist.empty()) {
        Pad1->Highlit = nodelist.back();
        nodelist.pop_back();
        if (!nodelist.empty()) Pad1->NavDownTmode();
    }
    if (Pad1->Highlit) masklook::select(*Pad1, Pad1->Highlit);
}
