// The goal map's window: its form, the layout of the tree into the grid, the page count, and the
// scrolling and paging of the page picture.
#include "views/GmapWin.h"

#include "kit/Anchors.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Graphics.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFormWidth = 885;
constexpr int kFormHeight = 703;
constexpr Qt::Edges kRight = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kBottom = Qt::LeftEdge | Qt::BottomEdge;

QLineEdit* hiddenField(QWidget* form, const char* name, QRect place)
{
    auto* field = new QLineEdit(form);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(place);
    field->setFont(kit::formFont(QStringLiteral("System"), 12));
    field->hide();
    return field;
}

QLabel* hiddenLabel(QWidget* form, const char* name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->hide();
    return label;
}

QScrollBar* scrollBar(QWidget* form, const char* name, Qt::Orientation orientation, QRect place, int maximum)
{
    auto* bar = new QScrollBar(orientation, form);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(place);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
    // The window takes the arrow keys itself.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

} // namespace

GmapWin::GmapWin(DragCanvas* pad)
    : kit::Window(kit::Window::Document)
    , pad_(pad)
{
    setObjectName(QStringLiteral("GmapWin"));
    SetTitle(QStringLiteral("G-map"));
    setFormSize(kFormWidth, kFormHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    form()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    anchors_ = new kit::Anchors(form());
    fitted_ = QSize(Width(), Height());
    buildForm();
    Canvas1_Open();
}

GmapWin::~GmapWin() = default;

void GmapWin::buildForm()
{
    QWidget* f = form();

    Canvas1 = new kit::Canvas(f);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(0, 0, 869, 638);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->onPaint = [this](kit::Graphics& g) { Canvas1_Paint(g); };

    ScrollBar1 = scrollBar(f, "ScrollBar1", Qt::Vertical, QRect(869, 0, 16, 642), 100);
    anchors_->add(ScrollBar1, kRight);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });

    Rectangle1 = new kit::Canvas(f);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(0, 642, 2000, 60);
    Rectangle1->setFocusPolicy(Qt::NoFocus);
    Rectangle1->onPaint = [this](kit::Graphics& g) {
        const int w = Rectangle1->Width();
        const int h = Rectangle1->Height();
        g.ForeColor = palette::kPaleBlue;
        g.FillRect(0, 0, w, h);
        g.ForeColor = palette::kSilver;
        g.DrawLine(0, 0, w - 1, 0);
        g.DrawLine(0, 0, 0, h - 1);
    };
    anchors_->add(Rectangle1, kBottom);

    ScrollBar2 = scrollBar(f, "ScrollBar2", Qt::Horizontal, QRect(0, 642, 869, 16), 1000);
    anchors_->add(ScrollBar2, kBottom);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2_ValueChanged(); });

    pgn = hiddenField(f, "pgn", QRect(570, 670, 80, 22));
    pgt = hiddenField(f, "pgt", QRect(310, 670, 80, 22));
    StaticText1 = hiddenLabel(f, "StaticText1", QStringLiteral("Page num"), QRect(474, 670, 100, 20));
    StaticText2 = hiddenLabel(f, "StaticText2", QStringLiteral("Page Total"), QRect(205, 670, 100, 20));
    EditField1 = hiddenField(f, "EditField1", QRect(740, 670, 80, 22));
    EditField2 = hiddenField(f, "EditField2", QRect(33, 670, 80, 22));

    Button1 = new kit::Canvas(f);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(10, 663, 37, 36);
    Button1->setFocusPolicy(Qt::NoFocus);
    Button1->setToolTip(QStringLiteral("Save"));
    kit::setPicture(Button1, QStringLiteral("Disk"));
    Button1->onMouseEnter = [this] { Button1_MouseEnter(); };
    Button1->onMouseExit = [this] { Button1_MouseExit(); };
    Button1->onMouseDown = [this](int x, int y) { return Button1_MouseDown(x, y); };
    Button1->onMouseUp = [this](int x, int y) { Button1_MouseUp(x, y); };
    anchors_->add(Button1, kBottom);
}

DragPicPtr GmapWin::projectNode() const
{
    if (!pad_ || pad_->mSavedPics->empty()) return nullptr;
    return pad_->mSavedPics->front();
}

int GmapWin::lastColumn() const
{
    return M.empty() ? -1 : static_cast<int>(M.front().size()) - 1;
}

// A ring node whose sub-level holds no ring member (all its tasks were deleted, or only loose
// nodes remain) is no leaf to the row walk, so it adds no column to its owners, yet it still
// stands in its row as a box. Such a node is shown as a leaf here: it gets its own column, and
// every owner above it one column more, so that the rows below line up and stay inside the grid.
// Deeper rows first, so that an owner whose only children are such nodes is counted through them.
void GmapWin::countEmptySubLevels()
{
    const DragPicPtr project = projectNode();
    for (auto row = pad_->Gvector.rbegin(); row != pad_->Gvector.rend(); ++row) {
        for (const DragPicPtr& n : row->dp) {
            if (n->nsub != 0 || !n->hasSubLevel()) continue;
            pad_->nleaves = pad_->nleaves + 1;
            DragPicPtr centre = n->centralNode();
            while (centre) {
                if (centre == project) {
                    project->nsub = project->nsub + 1;
                    break;
                }
                const DragPicPtr owner = centre->parentNode();
                if (!owner) break;
                owner->nsub = owner->nsub + 1;
                centre = owner->centralNode();
            }
        }
    }
}

void GmapWin::Canvas1_Open()
{
    const DragPicPtr P = projectNode();
    if (!P) {
        // No canvas to read: an empty page.
        cpic = kit::Picture(kPictureWidth, 2 * kRow);
        pagetotal = 1;
        pgt->setText(QString::number(pagetotal));
        ScrollBar1->setEnabled(false);
        ScrollBar2->setEnabled(false);
        return;
    }
    DragCanvas& pad = *pad_;
    countEmptySubLevels();

    // The canvas spans the map. Beyond the page picture's reach it would show nothing, so it is
    // kept within it rather than given a screen as wide as a map of hundreds of leaves.
    if (P->nsub > 0) Canvas1->SetWidth(std::min(P->nsub * kColumn, kPictureWidth));

    const int R = pad.nlevel + 1;
    const int C = pad.nleaves + 1;
    pw = C * kColumn + 500;
    ph = R * kRow + 100;
    M.assign(static_cast<size_t>(R + 1), GmapRow(static_cast<size_t>(C + 1)));
    for (size_t r = 0; r < pad.Gvector.size() && r + 1 < M.size(); ++r)
        M[r + 1].reserve(pad.Gvector[r].dp.size());

    if (ph - 100 < Canvas1->Height()) ScrollBar1->setEnabled(false);
    if (pw - 550 < Width()) ScrollBar2->setEnabled(false);

    bandrow = 0;
    cpic = kit::Picture(kPictureWidth, bandRows() * kRow);
    cpic.graphics().TextSize = kTextSize;

    pagetotal = std::max(1, static_cast<int>(std::ceil(P->nsub * kColumn / double(kPage))) - 1);
    pgt->setText(QString::number(pagetotal));
    cpic.graphics().ForeColor = palette::kBlack;

    // The project row: the project node over every leaf column.
    int x = 10;
    int y = 15;
    TopX.clear();
    for (int k = 0; k < pad.nleaves; ++k) {
        PutM(P, x, y);
        x = x + kColumn;
    }

    // Each row below: a sibling group starts under its parent's first column, and a parent fills
    // as many columns as it has leaves below it.
    x = 10;
    y = 75;
    TopX = { 10 };
    for (const Grow& row : pad.Gvector) {
        std::vector<int> starts;
        size_t group = 0;
        DragPicPtr before;
        for (const DragPicPtr& n : row.dp) {
            if (!before || n->centralNode() != before->centralNode()) {
                if (group < TopX.size()) x = TopX[group];
                group = group + 1;
            }
            PutM(n, x, y);
            if (n->nsub > 0) {
                starts.push_back(x);
                x = x + kColumn;
                for (int k = 1; k < n->nsub; ++k) {
                    PutM(n, x, y);
                    x = x + kColumn;
                }
            } else {
                x = x + kColumn;
            }
            before = n;
        }
        TopX = starts;
        x = 10;
        y = y + kRow;
    }

    pagenum = 0;
    DrawBuffer();
    TopX.clear();
    pad.Gvector.clear();

    if (pad.nleaves == 0) drawEmptyMessage(cpic.graphics());
}

QString GmapWin::emptyMessage() const
{
    const DragPicPtr P = projectNode();
    return (P ? P->Text : QString()) + QStringLiteral(" has no sub-goals yet, the G-map is currently empty.");
}

void GmapWin::drawEmptyMessage(kit::Graphics& g)
{
    g.ForeColor = palette::kDimGrey;
    g.TextFont = QStringLiteral("Arial");
    g.DrawString(emptyMessage(), 100, 100);
}

int GmapWin::bandRows() const
{
    // Rows enough for a canvas taller than the usual band, and never more than the grid has.
    const int wanted = std::max(kBandRows, Canvas1->Height() / kRow + 2);
    return std::max(1, std::min(static_cast<int>(M.size()), wanted));
}

int GmapWin::bandEnd() const
{
    return std::min(static_cast<int>(M.size()), bandrow + cpic.Height() / kRow);
}

void GmapWin::followView()
{
    if (cpic.isNull() || M.empty()) return;
    const int rows = static_cast<int>(M.size());
    const int top = std::clamp(-cdown / kRow, 0, rows - 1);
    const int end = std::min(rows, (Canvas1->Height() - cdown) / kRow + 1);
    const int height = bandRows();
    if (top >= bandrow && end <= bandEnd() && cpic.Height() == height * kRow) return;
    // The view in the middle of the new band, so that scrolling a little either way stays inside.
    bandrow = std::clamp(top - (height - (end - top)) / 2, 0, rows - height);
    if (cpic.Height() != height * kRow) {
        cpic = kit::Picture(kPictureWidth, height * kRow);
        cpic.graphics().TextSize = kTextSize;
        cpic.graphics().ForeColor = palette::kBlack;
    } else {
        cpic.graphics().ClearRect(0, 0, cpic.Width(), cpic.Height());
    }
    DrawBuffer();
}

void GmapWin::Canvas1_Paint(kit::Graphics& g)
{
    if (cpic.isNull()) return;
    followView();
    DrawParent();
    g.DrawPicture(cpic, cleft, cdown + bandrow * kRow);
}

void GmapWin::ScrollBar1_ValueChanged()
{
    const qint64 nlevel = pad_ ? pad_->nlevel : 0;
    const qint64 over = std::max<qint64>(0, (nlevel + 1) * kRow - Canvas1->Height());
    cdown = static_cast<int>((-over * ScrollBar1->value()) / 100.0);
    followView();
    Canvas1->Refresh();
}

void GmapWin::ScrollBar2_ValueChanged()
{
    const int v = ScrollBar2->value();
    const bool movedLeft = v < oldcleft;
    oldcleft = v;
    const double pos = ((v / 10.0) * pagetotal) / 100.0;
    pagenum = static_cast<int>(std::floor(pos));
    const double frac = pos - pagenum;
    cleft = static_cast<int>(-frac * 1000.0);
    EditField1->setText(QString::number(frac));
    pgn->setText(QString::number(pagenum));
    if (pagenum != oldpagenum && !cpic.isNull()) {
        cpic.graphics().ClearRect(0, 0, cpic.Width(), cpic.Height());
        DrawBuffer();
        // The empty map's notice stands on page 0 as the boxes would: it comes back with it.
        if (pagenum == 0 && pad_ && pad_->nleaves == 0) drawEmptyMessage(cpic.graphics());
    } else if (movedLeft) {
        // Moving left uncovers bar starts drawn for the previous position: the boxes go over them.
        // A new page is drawn afresh above, so the band is drawn once either way.
        DrawBuffer();
    }
    oldpagenum = pagenum;
    Canvas1->Refresh();
}
