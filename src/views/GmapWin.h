#pragma once
// The goal map: the whole goal tree of the open project at once, as a grid of boxes. One row per
// depth of the tree (the project node on top), one 100-pixel column per leaf, and every node
// spanning the columns of the leaves below it, so a parent's bar runs over exactly its children's
// columns. The map is paged horizontally in pages of ten columns; the page shown is drawn into a
// page picture that the canvas paints at the scroll offsets. The picture holds a band of the
// grid's rows: the whole map when it is up to kBandRows rows deep, else the rows around the view,
// drawn again as the view scrolls out of them (a deep chain would otherwise need a picture of
// many gigabytes).
//
// A window lays out the rows that DragCanvas::GenGmap has just built, once, while it is made, and
// keeps the nodes it laid out: later edits of the project move no box, and the G-map button makes
// a fresh window.
#include "kit/rules/Picture.h"
#include "kit/Window.h"
#include "model/rules/DragPic.h"

#include <vector>

class DragCanvas;
class QLabel;
class QLineEdit;
class QScrollBar;
namespace kit {
class Anchors;
class Canvas;
class Graphics;
}

// One row of the goal map's grid: the node whose box covers each column, kept as runs of columns
// (a box spans the columns of the leaves below it), so that a map of a million leaves holds one
// entry per box rather than one per cell.
class GmapRow {
public:
    GmapRow() = default;
    explicit GmapRow(size_t columns)
        : columns_(columns)
    {
    }
    // The number of columns.
    size_t size() const { return columns_; }
    // The node in the column; null for an empty cell or a column beyond the row.
    const DragPicPtr& operator[](size_t column) const;
    // Puts the node in the column, over what was there.
    void put(size_t column, const DragPicPtr& node);
    // The row cell by cell.
    std::vector<DragPicPtr> cells() const;
    // Room for as many boxes.
    void reserve(size_t boxes) { runs_.reserve(boxes); }

private:
    struct Run {
        size_t first;
        size_t end;
        DragPicPtr node;
    };
    size_t columns_ = 0;
    std::vector<Run> runs_; // in column order, never overlapping
};

class GmapWin : public kit::Window, public kit::ImplicitInstance<GmapWin> {
    Q_OBJECT
public:
    // Makes the form and lays out the rows of the canvas its opener hands it.
    explicit GmapWin(DragCanvas* pad);
    ~GmapWin() override;

    // Geometry of the grid, in pixels.
    static constexpr int kColumn = 100;
    static constexpr int kRow = 60;
    static constexpr int kPage = 1000;
    // The page picture's fixed width: forty columns from the page's first one.
    static constexpr int kPictureWidth = 4000;
    // The captions' text size: three lines of it fit inside a 50-pixel box.
    static constexpr int kTextSize = 13;
    // The most rows the page picture holds while they fit the canvas (40 rows: 2400 pixels).
    static constexpr int kBandRows = 40;
    // The largest map the Save button writes as one picture: a side and the pixels in all.
    static constexpr int kSavedSide = 32767;
    static constexpr qint64 kSavedPixels = 100'000'000;

    // --- The form, in creation order ---------------------------------------------------------
    kit::Canvas* Canvas1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    // The bottom panel.
    kit::Canvas* Rectangle1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    // Hidden read-outs of the page shown, the page count and the scroll arithmetic.
    QLineEdit* pgn = nullptr;
    QLineEdit* pgt = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* EditField1 = nullptr;
    QLineEdit* EditField2 = nullptr;
    // The Save picture button.
    kit::Canvas* Button1 = nullptr;

    // --- State --------------------------------------------------------------------------------
    // The page picture: page `pagenum` of the grid from its pixel 0 onward, grid rows `bandrow`
    // onward from its top.
    kit::Picture cpic;
    int bandrow = 0;
    // The grid, indexed [row][column]: the node whose box covers that column in that row. Row 0
    // is the project node across every leaf column; there is one spare row and two spare columns.
    // The cells hold the nodes themselves, so a node deleted meanwhile is still drawn safely.
    std::vector<GmapRow> M;
    // While the layout runs: the x of the first column of every parent of the row laid out last.
    std::vector<int> TopX;
    int pw = 0;
    int ph = 0;
    int pagenum = 0;
    int pagetotal = 0;
    int oldpagenum = 0;
    // The offsets at which the canvas paints the page picture (0 or less).
    int cleft = 0;
    int cdown = 0;
    // The horizontal bar's value at its previous change.
    int oldcleft = 0;

    // --- Layout, painting and scrolling (src/views/GmapWin.cpp) --------------------------------
    // Lays the rows out into the grid and draws page 0; runs once, while the window is made.
    void Canvas1_Open();
    void Canvas1_Paint(kit::Graphics& g);
    void ScrollBar1_ValueChanged();
    void ScrollBar2_ValueChanged();

    // --- Drawing (src/views/GmapDrawing.cpp) ----------------------------------------------------
    // Stores a node in the cell of the box whose top left corner is (x, y) within the map.
    void PutM(const DragPicPtr& pic, int x, int y);
    // Draws page `pagenum` of the grid into the page picture, over what it holds.
    void DrawBuffer();
    // Draws the captioned start of every long bar that runs through the visible left edge.
    void DrawParent();
    // The cell styles: a one-column box, the first stretch of a long bar with its caption, and a
    // later column of a long bar.
    void BarDraw(kit::Graphics& g, const DragPic& pic, int x, int y);
    void BarDraw3(kit::Graphics& g, const DragPic& pic, int x, int y);
    void BarDraw2(kit::Graphics& g, const DragPic& pic, int x, int y);
    // The whole map in one picture, as the Save button writes it; a null picture for a map larger
    // than kSavedSide pixels a side or kSavedPixels in all.
    kit::Picture MapPicture();

    void Button1_MouseEnter();
    void Button1_MouseExit();
    bool Button1_MouseDown(int x, int y);
    void Button1_MouseUp(int x, int y);

protected:
    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    void Event_Resized() override;

private:
    void buildForm();
    // Gives a column to every node whose sub-level holds no ring member (see the definition).
    void countEmptySubLevels();
    // Draws the columns of `page` that lie within `reach` pixels of its first column, grid rows
    // `firstRow` to `endRow` - 1, the first at the surface's top.
    void drawColumns(kit::Graphics& g, int page, int reach, int firstRow, int endRow);
    // The grid rows the page picture holds: its height in rows, and the end of its band.
    int bandRows() const;
    int bandEnd() const;
    // Moves the band onto the rows the canvas shows, when they lie outside it, and draws it.
    void followView();
    void drawEmptyMessage(kit::Graphics& g);
    QString emptyMessage() const;
    DragPicPtr projectNode() const;
    int lastColumn() const;
    DragCanvas* pad_ = nullptr;
    kit::Anchors* anchors_ = nullptr;
    // The form size the controls were last fitted to.
    QSize fitted_;
};
