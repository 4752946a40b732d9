/*
 * Shows a list of rows in a table view and keeps their cells in a Model of compact ListRow
 * entries. A row gets its cells only on its first write. A row marked unfilled is filled through
 * onFillRow the first time any cell of it is read. The Delegate draws each cell through
 * ListBox::paintCell and writes what its line editor holds back through SetCell. The list keeps
 * its own selected row in selected_, because the view's selection is turned off. A press goes to
 * onMouseDown first: if it claims the press, moves and the release go to onMouseDrag and
 * onMouseUp. Between BeginUpdate and EndUpdate, the model changes without telling the view, then
 * tells it everything at once.
 */
#include "kit/ListBox.h"

#include "kit/rules/LargeTable.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>

namespace kit {

namespace {

// One cell. Its kind is Default until set, and Default means that CellType takes the column's type
// instead.
struct ListCell {
    QString text;
    std::any tag;
    bool check = false;
    bool bold = false;
    int kind = ListBox::Default;
};

// A row's cells are made when one is first set: most rows of a long list are never written to
// cell by cell (they are filled when shown), and a row without cells costs a few words.
struct ListRow {
    // Made by cellToSet with one entry for each column. While it is null, reads get emptyCell and
    // nothing is allocated.
    std::unique_ptr<ListCell[]> cells; // one a column, or none
    // Set with depth by SetRowItem; the list only stores it and never reads inside it.
    std::shared_ptr<const void> item;
    int depth = 0;
    // Set by SetRowUnfilled, which also drops the cells. The first cell access through fill clears
    // it and calls onFillRow.
    bool unfilled = false;
};
// A million rows are a million of these, all written when a long list is filled.
static_assert(sizeof(ListRow) <= 32);

// The cell every read of a row without cells returns. Its kind is Default, so CellType falls back
// to the column's type.
const ListCell& emptyCell()
{
    static const ListCell none;
    return none;
}

} // namespace

// The rows behind the view. While updates are held it changes silently and the view is told of
// everything at once when they are released.
class ListBox::Model : public QAbstractTableModel {
public:
    explicit Model(ListBox* list)
        : QAbstractTableModel(list)
        , list_(list)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent index has no child rows or columns.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!valid(index.row(), index.column())) return {};
        // Only the display and edit roles answer. The editor takes its starting text through the
        // edit role, and painting reads cells through the list.
        if (role == Qt::DisplayRole || role == Qt::EditRole) return cell(index.row(), index.column()).text;
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !valid(index.row(), index.column())) return false;
        cellToSet(index.row(), index.column()).text = value.toString();
        changed(index.row(), index.column());
        return true;
    }
    // Cells are enabled but not selectable, because the list keeps the selection itself. Only
    // TextField cells are editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!valid(index.row(), index.column())) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (list_->editable(index.row(), index.column())) f |= Qt::ItemIsEditable;
        return f;
    }

    bool valid(int row, int column) const
    {
        return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 && column < columns;
    }

    // Gives an unfilled row its cells (the list's filler sets them, silently: nothing was shown of
    // them yet). Every read and write of a cell comes through here first.
    void fill(int row) const
    {
        // The flag is cleared before the filler runs, so the filler's own SetCell calls come back
        // through fill without starting it again. The filling count makes changed() ignore those
        // calls.
        ListRow& r = rows[static_cast<size_t>(row)];
        if (!r.unfilled) return;
        r.unfilled = false;
        if (!list_->onFillRow) return;
        ++filling;
        list_->onFillRow(row);
        --filling;
    }

    // A valid cell, read or to be set.
    const ListCell& cell(int row, int column) const
    {
        fill(row);
        const ListRow& r = rows[static_cast<size_t>(row)];
        // A row never written to reads as the shared empty cell, so a read does not allocate.
        return r.cells ? r.cells[static_cast<size_t>(column)] : emptyCell();
    }
    ListCell& cellToSet(int row, int column)
    {
        fill(row);
        ListRow& r = rows[static_cast<size_t>(row)];
        // All of the row's cells are made at once, sized to the current column count.
        if (!r.cells) r.cells = std::make_unique<ListCell[]>(static_cast<size_t>(columns));
        return r.cells[static_cast<size_t>(column)];
    }

    void setColumns(int n)
    {
        // A count change resets the view. Each row with cells keeps its first min(old, new) cells.
        // For example, going from 3 to 2 columns keeps cells 0 and 1, and going from 2 to 4 keeps
        // 0 and 1 and adds two empty cells.
        beginResetModel();
        const int kept = std::min(columns, n);
        // The same number again (each fill of a view sets it) leaves the rows' cells where they are.
        for (ListRow& r : rows) {
            // Rows without cells stay without cells, and with an unchanged count no row is
            // touched.
            if (!r.cells || n == columns) continue;
            auto cells = std::make_unique<ListCell[]>(static_cast<size_t>(n));
            std::move(r.cells.get(), r.cells.get() + kept, cells.get());
            r.cells = std::move(cells);
        }
        columns = n;
        endResetModel();
    }

    void insert(int index, int count)
    {
        if (count <= 0) return;
        index = std::clamp(index, 0, static_cast<int>(rows.size()));
        // While held, only the flag is set, and the release resets the view instead of reporting
        // each insert.
        structural = structural || held;
        if (!held) beginInsertRows(QModelIndex(), index, index + count - 1);
        // The new rows are made at the end and turned into place (rows can only be moved).
        rows.resize(rows.size() + static_cast<size_t>(count));
        // For example, rows A B C with 2 inserted at 1 become A B C _ _ after the resize, and the
        // rotate turns that into A _ _ B C.
        std::rotate(rows.begin() + index, rows.end() - count, rows.end());
        if (!held) endInsertRows();
    }

    void remove(int index, int count)
    {
        const int n = static_cast<int>(rows.size());
        // An out-of-range start is ignored, and the count is cut to the rows that remain after it.
        if (index < 0 || index >= n || count <= 0) return;
        count = std::min(count, n - index);
        structural = structural || held;
        if (!held) beginRemoveRows(QModelIndex(), index, index + count - 1);
        rows.erase(rows.begin() + index, rows.begin() + index + count);
        if (!held) endRemoveRows();
    }

    void clear()
    {
        if (rows.empty()) return;
        structural = structural || held;
        if (!held) beginResetModel();
        rows.clear();
        if (!held) endResetModel();
    }

    void changed(int row, int column)
    {
        // Changes made while a row is filled are not reported, because the view reads the row
        // right after filling it. While held, only the span of touched rows grows.
        if (filling) return;
        if (held) {
            touchedFrom = std::min(touchedFrom, row);
            touchedTo = std::max(touchedTo, row);
            return;
        }
        const QModelIndex i = index(row, column);
        Q_EMIT dataChanged(i, i);
    }

    void hold() { ++held; }
    // Answers whether the rows changed (the view was reset).
    bool release()
    {
        // Holds nest, and only the outermost release tells the view. A release with nothing held
        // returns false and does nothing.
        if (held == 0 || --held > 0) return false;
        const bool reset = structural;
        if (reset) {
            beginResetModel();
            endResetModel();
        } else if (touchedFrom <= touchedTo) {
            // Without structural changes, one signal covers every touched row across all columns.
            Q_EMIT dataChanged(index(touchedFrom, 0), index(touchedTo, columns - 1));
        }
        // Puts the touched span back to empty (from greater than to) for the next hold.
        structural = false;
        touchedFrom = std::numeric_limits<int>::max();
        touchedTo = -1;
        return reset;
    }

    // Filling a row on a read changes the rows' cells, not what they show.
    mutable LargeVector<ListRow> rows;
    mutable int filling = 0;
    int columns = 0;
    int held = 0;
    // While held: rows came or went, and the rows whose cells changed.
    bool structural = false;
    int touchedFrom = std::numeric_limits<int>::max();
    int touchedTo = -1;

private:
    ListBox* list_;
};

// Draws every cell through the list's owner drawing, and makes and reports the in-place editor.
class ListBox::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ListBox* list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        list_->paintCell(*painter, option.rect, index.row(), index.column());
    }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setContextMenuPolicy(Qt::PreventContextMenu);
        editor->setFont(list_->font());
        const int row = index.row();
        const int column = index.column();
        // Records the open editor and its cell, so that the event filter and onCellKeyDown know
        // which cell the keys belong to.
        list_->editor_ = editor;
        list_->editRow_ = row;
        list_->editColumn_ = column;
        ListBox* list = list_;
        // Row and column are captured when the editor is made; text changes report that cell.
        QObject::connect(editor, &QLineEdit::textChanged, list, [list, row, column] {
            if (list->onCellTextChange) list->onCellTextChange(row, column);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        // The rows may have changed while the editor was open, so a cell that is no longer there
        // is not written.
        if (!list_->model_->valid(row, column)) return;
        // Written through SetCell so that the view repaints the cell before onCellAction runs.
        list_->SetCell(row, column, static_cast<QLineEdit*>(editor)->text());
        if (list_->onCellAction) list_->onCellAction(row, column);
    }

    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A contextual click on the editor is the list's: its MouseDown offers the cells' menu.
        if (event->type() == QEvent::MouseButtonPress && watched == list_->editor_.data()
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            auto* press = static_cast<QMouseEvent*>(event);
            // Marked contextual and mapped from the screen into the list's own coordinates, like a
            // press on the list itself. The press is then swallowed, so the editor never sees it.
            list_->contextual_ = true;
            const QPoint at = list_->mapFromGlobal(press->globalPosition().toPoint());
            if (list_->onMouseDown) list_->onMouseDown(at.x(), at.y());
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched == list_->editor_.data() && list_->onCellKeyDown) {
            // When onCellKeyDown returns true it has handled the key, and the editor does not get
            // it.
            if (list_->onCellKeyDown(list_->editRow_, list_->editColumn_, static_cast<QKeyEvent*>(event)))
                return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    ListBox* list_;
};

ListBox::ListBox(QWidget* parent)
    : QTableView(parent)
{
    // The model and delegate have the list as their Qt parent and are deleted with it.
    model_ = new Model(this);
    delegate_ = new Delegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row has the fixed height kRowHeight, which keyPressEvent uses to work out a page.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    // The view neither selects nor starts editing by itself: press, SetListIndex and EditCell do
    // both.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling per item makes the vertical scroll bar's value a row index, which ScrollPosition
    // and SetScrollPosition rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setDragEnabled(false);
    setFrameShape(QFrame::NoFrame);
    // Tracking makes moves without a button arrive, so that onMouseMove runs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
}

ListBox::~ListBox() = default;

void ListBox::SetColumnWidths(const QString& widths)
{
    // For example, "20,*,60" gives three columns: 20 pixels fixed, a middle column that takes the
    // rest of the width, and 60 pixels fixed. Text that is not a number gives a width of 0.
    const QStringList parts = widths.split(QLatin1Char(','));
    model_->setColumns(static_cast<int>(parts.size()));
    // Each call also resets every column's type to Normal and its alignment to left.
    kinds_.assign(static_cast<size_t>(parts.size()), Normal);
    aligns_.assign(static_cast<size_t>(parts.size()), Qt::AlignLeft);
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    for (int i = 0; i < parts.size(); ++i) {
        const QString w = parts.at(i).trimmed();
        if (w == QLatin1String("*")) {
            header->setSectionResizeMode(i, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(i, QHeaderView::Fixed);
            header->resizeSection(i, w.toInt());
        }
    }
}

int ListBox::ColumnCount() const
{
    return model_->columns;
}

void ListBox::SetColumnType(int column, int kind)
{
    if (column < 0 || column >= ColumnCount()) return;
    kinds_[static_cast<size_t>(column)] = kind;
    viewport()->update();
}

void ListBox::SetColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= ColumnCount()) return;
    aligns_[static_cast<size_t>(column)] = alignment;
    viewport()->update();
}

int ListBox::ColumnType(int column) const
{
    return column >= 0 && column < ColumnCount() ? kinds_[static_cast<size_t>(column)] : Normal;
}

void ListBox::SetCellType(int row, int column, int kind)
{
    if (!model_->valid(row, column)) return;
    model_->cellToSet(row, column).kind = kind;
}

int ListBox::CellType(int row, int column) const
{
    if (!model_->valid(row, column)) return Normal;
    // Reading the type may fill an unfilled row through onFillRow.
    const int own = model_->cell(row, column).kind;
    return own == Default ? ColumnType(column) : own;
}

bool ListBox::editable(int row, int column) const
{
    return CellType(row, column) == TextField;
}

int ListBox::ListCount() const
{
    return static_cast<int>(model_->rows.size());
}

void ListBox::AddRow(const QString& firstCell)
{
    InsertRow(ListCount(), firstCell);
}

void ListBox::InsertRow(int index, const QString& firstCell)
{
    index = std::clamp(index, 0, ListCount());
    InsertRows(index, 1);
    // Set without a change signal, because the insert already told the view about the new row.
    if (!firstCell.isEmpty() && ColumnCount() > 0) model_->cellToSet(index, 0).text = firstCell;
}

void ListBox::InsertRows(int index, int count)
{
    if (count <= 0) return;
    index = std::clamp(index, 0, ListCount());
    model_->insert(index, count);
    // Rows at or after the insert point move down. For example, with row 5 selected, inserting 2
    // rows at 3 makes the selection 7. A value of -1 never moves.
    if (selected_ >= index) selected_ += count;
    if (editRow_ >= index) editRow_ += count;
}

void ListBox::RemoveRow(int index)
{
    RemoveRows(index, 1);
}

void ListBox::RemoveRows(int index, int count)
{
    if (index < 0 || index >= ListCount() || count <= 0) return;
    count = std::min(count, ListCount() - index);
    model_->remove(index, count);
    // For example, removing 2 rows at 3 moves a selection of 6 to 4 and clears a selection of 4.
    if (selected_ >= index + count)
        selected_ -= count;
    else if (selected_ >= index)
        selected_ = -1;
}

void ListBox::DeleteAllRows()
{
    model_->clear();
    selected_ = -1;
}

void ListBox::BeginUpdate()
{
    model_->hold();
}

void ListBox::EndUpdate()
{
    // A reset can move the scroll bar, so the top row is read before the release and set back
    // afterwards. The selected row is then scrolled into view. Neither happens unless the view was
    // reset.
    const int top = ScrollPosition();
    if (!model_->release()) return;
    SetScrollPosition(top);
    if (selected_ >= 0) scrollTo(model_->index(selected_, 0));
}

QString ListBox::Cell(int row, int column) const
{
    return model_->valid(row, column) ? model_->cell(row, column).text : QString();
}

void ListBox::SetCell(int row, int column, const QString& text)
{
    if (!model_->valid(row, column)) return;
    model_->cellToSet(row, column).text = text;
    model_->changed(row, column);
}

bool ListBox::CellCheck(int row, int column) const
{
    return model_->valid(row, column) && model_->cell(row, column).check;
}

void ListBox::SetCellCheck(int row, int column, bool checked)
{
    if (!model_->valid(row, column)) return;
    model_->cellToSet(row, column).check = checked;
    model_->changed(row, column);
}

const std::any& ListBox::CellTag(int row, int column) const
{
    // A reference to this shared empty value is returned for a cell that does not exist.
    static const std::any none;
    return model_->valid(row, column) ? model_->cell(row, column).tag : none;
}

void ListBox::SetCellTag(int row, int column, std::any tag)
{
    if (model_->valid(row, column)) model_->cellToSet(row, column).tag = std::move(tag);
}

void ListBox::SetRowItem(int row, std::shared_ptr<const void> item, int depth)
{
    if (row < 0 || row >= ListCount()) return;
    // Sets the row's item and depth without filling the row or repainting it.
    ListRow& r = model_->rows[static_cast<size_t>(row)];
    r.item = std::move(item);
    r.depth = depth;
}

const std::shared_ptr<const void>& ListBox::RowItem(int row) const
{
    static const std::shared_ptr<const void> none;
    return row >= 0 && row < ListCount() ? model_->rows[static_cast<size_t>(row)].item : none;
}

int ListBox::RowDepth(int row) const
{
    return row >= 0 && row < ListCount() ? model_->rows[static_cast<size_t>(row)].depth : 0;
}

void ListBox::SetRowUnfilled(int row)
{
    if (row < 0 || row >= ListCount()) return;
    ListRow& r = model_->rows[static_cast<size_t>(row)];
    // Drops the row's cells without repainting. Its next cell read calls onFillRow to make them
    // again.
    r.cells.reset();
    r.unfilled = true;
}

bool ListBox::RowFilled(int row) const
{
    // Reads the flag without filling the row.
    return row >= 0 && row < ListCount() && !model_->rows[static_cast<size_t>(row)].unfilled;
}

bool ListBox::CellBold(int row, int column) const
{
    return model_->valid(row, column) && model_->cell(row, column).bold;
}

void ListBox::SetCellBold(int row, int column, bool bold)
{
    if (!model_->valid(row, column)) return;
    model_->cellToSet(row, column).bold = bold;
    model_->changed(row, column);
}

void ListBox::InvalidateCell(int row, int column)
{
    // A row below 0 repaints the whole viewport, as SetListIndex needs when no row was selected
    // before.
    if (row < 0) {
        viewport()->update();
        return;
    }
    if (column < 0) {
        // A column below 0 repaints a strip across the whole viewport at the row's height.
        const QRect first = visualRect(model_->index(row, 0));
        viewport()->update(QRect(0, first.y(), viewport()->width(), first.height()));
        return;
    }
    viewport()->update(visualRect(model_->index(row, column)));
}

void ListBox::SetListIndex(int row)
{
    // Any row out of range, including beyond the last row, clears the selection.
    if (row < -1 || row >= ListCount()) row = -1;
    if (row == selected_) return;
    const int old = selected_;
    selected_ = row;
    InvalidateCell(old, -1);
    InvalidateCell(row, -1);
    // While updates are held the view does not know the row yet; the release shows it.
    if (row >= 0 && model_->held == 0) scrollTo(model_->index(row, 0));
}

int ListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBox::SetScrollPosition(int row)
{
    // With per-item scrolling, the value is the index of the top row shown.
    verticalScrollBar()->setValue(row);
}

int ListBox::RowFromXY(int x, int y) const
{
    // Coordinates are in the list's own frame and are mapped into the viewport. rowAt returns -1
    // below the last row.
    const QPoint p = viewport()->mapFrom(this, QPoint(x, y));
    return rowAt(p.y());
}

int ListBox::ColumnFromXY(int x, int y) const
{
    const QPoint p = viewport()->mapFrom(this, QPoint(x, y));
    return columnAt(p.x());
}

void ListBox::EditCell(int row, int column)
{
    if (!model_->valid(row, column)) return;
    const QModelIndex index = model_->index(row, column);
    setCurrentIndex(index);
    // edit opens an editor only where flags marks the cell editable, that is, a TextField cell.
    edit(index);
}

QPoint ListBox::listPoint(const QPoint& viewportPoint) const
{
    return viewport()->mapTo(this, viewportPoint);
}

void ListBox::moveSelection(int row)
{
    SetListIndex(row);
}

void ListBox::paintCell(QPainter& p, const QRect& rect, int row, int column) const
{
    const QSize size = rect.size();
    p.save();
    // Handlers and the text draw in cell coordinates, from (0, 0) to size, clipped to the cell.
    p.translate(rect.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), size));
    p.save();
    // The handler's painter changes are undone. When it returns true it has drawn the background,
    // and the selection fill is skipped.
    const bool background = onCellBackgroundPaint && onCellBackgroundPaint(p, row, column, size);
    p.restore();
    const bool selected = Selected(row);
    if (!background)
        p.fillRect(QRect(QPoint(0, 0), size), selected ? palette().highlight() : palette().base());

    const int kind = CellType(row, column);
    if (kind == CheckBox && model_->valid(row, column)) {
        QStyleOptionViewItem box;
        box.initFrom(this);
        const int side = 13;
        // The 13-pixel box is centred; for example, a 40 by 20 cell places it at (13, 3).
        box.rect = QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
        box.state = QStyle::State_Enabled | (CellCheck(row, column) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &p, this);
    }

    QFont f = font();
    f.setBold(CellBold(row, column));
    p.setFont(f);
    // A background from the handler keeps black text even on a selected row.
    p.setPen(selected && !background ? palette().color(QPalette::HighlightedText) : QColor(0, 0, 0));
    const bool text = onCellTextPaint && onCellTextPaint(p, row, column, size);
    if (!text && kind != CheckBox) {
        // Inset 2 pixels on each side and kept to one line. CheckBox cells draw no text, and
        // neither does a cell whose onCellTextPaint returned true.
        p.drawText(QRect(2, 0, size.width() - 4, size.height()),
            columnAlignment(column) | Qt::AlignVCenter | Qt::TextSingleLine, Cell(row, column));
    }
    p.restore();
}

Qt::Alignment ListBox::columnAlignment(int column) const
{
    return column >= 0 && column < ColumnCount() ? aligns_[static_cast<size_t>(column)] : Qt::AlignLeft;
}

void ListBox::press(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // The contextual flag is set before onMouseDown, so that the handler can read it through
    // IsContextualClick.
    contextual_ = event->button() == Qt::RightButton;
    claimed_ = false;
    const QPoint vp = event->position().toPoint();
    const QPoint lp = listPoint(vp);
    // A claimed press gets nothing more here. Its moves and release go to onMouseDrag and
    // onMouseUp.
    if (onMouseDown && onMouseDown(lp.x(), lp.y())) {
        claimed_ = true;
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const int row = rowAt(vp.y());
    const int column = columnAt(vp.x());
    if (row < 0 || column < 0 || row >= ListCount()) return;
    const QRect cell = visualRect(model_->index(row, column));
    // The handler gets the click in cell coordinates and may take it by returning true.
    if (onCellClick && onCellClick(row, column, vp.x() - cell.x(), vp.y() - cell.y())) return;
    // Checked again because the cell handler may have removed rows.
    if (row >= ListCount()) return;
    const bool wasSelected = selected_ == row;
    moveSelection(row);
    // Only a press on the row that was already selected opens the cell's editor. onChange runs
    // after each left click on a row, even the same row.
    if (wasSelected && editable(row, column)) EditCell(row, column);
    if (onChange) onChange();
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    press(event);
    event->accept();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click is a click like the first.
    press(event);
    event->accept();
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint lp = listPoint(event->position().toPoint());
    // A claimed press makes moves into drags. Otherwise moves, including those with no button
    // down, go to onMouseMove.
    if (claimed_) {
        if (onMouseDrag) onMouseDrag(lp.x(), lp.y());
    } else if (onMouseMove) {
        onMouseMove(lp.x(), lp.y());
    }
    event->accept();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (claimed_) {
        // Only a claimed press reports its release.
        claimed_ = false;
        const QPoint lp = listPoint(event->position().toPoint());
        if (onMouseUp) onMouseUp(lp.x(), lp.y());
    }
    event->accept();
}

void ListBox::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    if (onMouseExit) onMouseExit();
}

void ListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The press's MouseDown handles contextual clicks.
    event->accept();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int count = ListCount();
    int row = selected_;
    // A page is the visible rows less one, and at least one. For example, with 20-pixel rows and a
    // 200-pixel viewport, a page is 9 rows.
    const int page = std::max(1, viewport()->height() / kRowHeight - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        // With nothing selected, Up goes to the last row and Down goes to the first.
        row = row < 0 ? count - 1 : std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = row < 0 ? 0 : std::min(count - 1, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(0, row - page);
        break;
    case Qt::Key_PageDown:
        row = std::min(count - 1, std::max(0, row) + page);
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = count - 1;
        break;
    default:
        // Other keys are ignored, so the parent widgets can still handle them.
        event->ignore();
        return;
    }
    event->accept();
    // An empty list gives row values of -1 or less, so it stops here. An unchanged row calls
    // neither moveSelection nor onChange.
    if (count == 0 || row == selected_) return;
    moveSelection(row);
    if (onChange) onChange();
}

} // namespace kit
