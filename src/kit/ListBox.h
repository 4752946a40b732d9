#pragma once
// The list control of the forms: rows of text cells in fixed columns ("23,*,70": pixels, "*" the
// width left over), with check-box and editable columns, a tag on every cell, owner-drawn cell
// backgrounds and texts, and the forms' event order for a press:
//
//   MouseDown (true takes the gesture: MouseDrag and MouseUp follow, nothing else happens),
//   CellClick (true: the click is handled, the list does nothing of its own),
//   the list's own handling (it selects the row; a click on an editable cell of the row that was
//   already selected starts the in-place editor),
//   Change (also when the row was already selected).
//
// Rows are 18 pixels high and the list scrolls by whole rows, so the row under a point is
// y / 18 + ScrollPosition(). The list never toggles a check box by itself. The in-place editor
// raises CellKeyDown before it takes a key, CellTextChange while its text changes and CellAction
// when the edit ends (Escape ends it without CellAction).
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kit {

class ListBox : public QTableView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    static constexpr int kRowHeight = 18;

    enum CellKind { Default = 0, Normal = 1, CheckBox = 2, TextField = 3 };

    // Columns, by widths such as "23,*,70,70".
    void SetColumnWidths(const QString& widths);
    int ColumnCount() const;
    void SetColumnType(int column, int kind);
    // How a column's texts stand in their cells (left by default).
    void SetColumnAlignment(int column, Qt::Alignment alignment);
    int ColumnType(int column) const;
    // A cell's own kind; Default takes its column's.
    void SetCellType(int row, int column, int kind);
    int CellType(int row, int column) const;

    // Rows.
    int ListCount() const;
    void AddRow(const QString& firstCell = QString());
    void InsertRow(int index, const QString& firstCell = QString());
    // `count` empty rows at once, from `index` on.
    void InsertRows(int index, int count);
    void RemoveRow(int index);
    void RemoveRows(int index, int count);
    void DeleteAllRows();
    // While updates are held, changes are gathered and the view learns of them at the end (rows
    // that came or went make it read the whole list again).
    void BeginUpdate();
    void EndUpdate();
    // Holds the updates for its lifetime.
    class HeldUpdates {
    public:
        explicit HeldUpdates(ListBox& list)
            : list_(list)
        {
            list_.BeginUpdate();
        }
        ~HeldUpdates() { list_.EndUpdate(); }
        HeldUpdates(const HeldUpdates&) = delete;
        HeldUpdates& operator=(const HeldUpdates&) = delete;

    private:
        ListBox& list_;
    };

    // Cells.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);
    const std::any& CellTag(int row, int column) const;
    void SetCellTag(int row, int column, std::any tag);
    bool CellBold(int row, int column) const;
    void SetCellBold(int row, int column, bool bold);
    // A row's own item and outline depth, kept with the row whether or not its cells were made
    // (none and 0 until set, and for a row outside the list).
    void SetRowItem(int row, std::shared_ptr<const void> item, int depth);
    const std::shared_ptr<const void>& RowItem(int row) const;
    int RowDepth(int row) const;
    // Rows whose cells are made only when needed: an unfilled row drops the cells it has, and
    // onFillRow sets them the first time one of them is read, set or painted. A list of a million
    // rows then makes the cells of the rows shown or read only. The filler's changes of the row
    // are no changes to the view.
    void SetRowUnfilled(int row);
    bool RowFilled(int row) const;
    std::function<void(int row)> onFillRow;

    // Repaints a cell (column -1: the whole row; row -1: every row).
    void InvalidateCell(int row, int column);

    // The selected row, -1 for none. Setting it raises no Change.
    int ListIndex() const { return selected_; }
    void SetListIndex(int row);
    bool Selected(int row) const { return row >= 0 && row == selected_; }
    // The first row shown.
    int ScrollPosition() const;
    void SetScrollPosition(int row);
    // The row and column under a point of the list, -1 when none.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;

    // The in-place editor while a cell is edited, and its cell.
    QLineEdit* ActiveCell() const { return editor_.data(); }
    int EditRow() const { return editRow_; }
    int EditColumn() const { return editColumn_; }
    // Opens the in-place editor on a cell (editable or not).
    void EditCell(int row, int column);

    // The last press was a contextual click.
    bool IsContextualClick() const { return contextual_; }

    // Events (see the top of this file). Coordinates are the list's; CellClick's are the cell's.
    std::function<bool(int, int)> onMouseDown;
    std::function<void(int, int)> onMouseDrag;
    std::function<void(int, int)> onMouseUp;
    std::function<void(int, int)> onMouseMove;
    std::function<void()> onMouseExit;
    std::function<bool(int, int, int, int)> onCellClick;
    std::function<void()> onChange;
    std::function<void(int, int)> onCellAction;
    std::function<void(int, int)> onCellTextChange;
    std::function<bool(int, int, QKeyEvent*)> onCellKeyDown;
    // Owner drawing into a painter whose origin is the cell's top left and whose clip is the cell.
    // Background: true when it drew the background (the list then draws none). Text: called with
    // the text pen and the cell's bold set; it may change them, and true means it drew the text.
    std::function<bool(QPainter&, int, int, QSize)> onCellBackgroundPaint;
    std::function<bool(QPainter&, int, int, QSize)> onCellTextPaint;

    // Paints one cell as the view does (used by the view and by tests).
    void paintCell(QPainter& p, const QRect& rect, int row, int column) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    class Delegate;
    friend class Delegate;
    void press(QMouseEvent* event);
    bool editable(int row, int column) const;
    Qt::Alignment columnAlignment(int column) const;
    QPoint listPoint(const QPoint& viewportPoint) const;
    void moveSelection(int row);

    Model* model_ = nullptr;
    Delegate* delegate_ = nullptr;
    std::vector<int> kinds_;
    std::vector<Qt::Alignment> aligns_;
    int selected_ = -1;
    bool claimed_ = false;
    bool contextual_ = false;
    QPointer<QLineEdit> editor_;
    int editRow_ = -1;
    int editColumn_ = -1;
};

} // namespace kit
