#include "views/ProjNav.h"

#include "app/App.h"
#include "app/Window1.h"
#include "kit/rules/Date.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "pictures/rules/Pictures.h"
#include "tasklists/ListPainters.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Where a row keeps what it shows besides its texts.
constexpr int kFileRole = Qt::UserRole; // column 0: the project file
constexpr int kCodeRole = Qt::UserRole; // column 1: the status code
constexpr int kPercentRole = Qt::UserRole; // column 2: the percent

enum Column { NameColumn = 0, StatusColumn = 1, PercentColumn = 2 };

// The list's grid lines.
const QColor kGrid(200, 200, 200);

// A row sorts by the column the list is sorted by: codes and percents as numbers. The order is a
// strict one (equal keys are not less), and the list's sort keeps equal rows in their order.
class Row : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : NameColumn;
        if (column == StatusColumn)
            return data(StatusColumn, kCodeRole).toInt() < other.data(StatusColumn, kCodeRole).toInt();
        if (column == PercentColumn)
            return data(PercentColumn, kPercentRole).toInt() < other.data(PercentColumn, kPercentRole).toInt();
        return QTreeWidgetItem::operator<(other);
    }
};

// The list's grid, drawn along each cell's top and left edges, and the status bar: the middle of
// the code's status picture stretched across the cell, over the selection colour too.
class Cells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        if (index.column() == StatusColumn) {
            const char* name = tasklists::statusPictureName(index.data(kCodeRole).toInt());
            p->drawImage(QRect(r.left() + 1, r.top() + 2, 74, 12),
                pictures::named(QString::fromLatin1(name)).composite(), QRect(1, 0, 10, 12));
        } else {
            QStyledItemDelegate::paint(p, option, index);
        }
        p->save();
        p->setPen(kGrid);
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->restore();
    }
};

// The list, whose grid goes on below the last row to the bottom of the list, as if empty rows
// filled the rest.
class List : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTreeWidget::paintEvent(event);
        const int count = topLevelItemCount();
        int top = 0;
        int pitch = 0;
        if (count > 0) {
            const QRect last = visualItemRect(topLevelItem(count - 1));
            top = last.bottom() + 1;
            pitch = last.height();
        } else {
            pitch = emptyRowHeight();
        }
        const int bottom = viewport()->height();
        if (pitch <= 0 || top >= bottom) return;
        QPainter p(viewport());
        p.setPen(kGrid);
        for (int column = 0; column < columnCount(); ++column) {
            const int x = header()->sectionViewportPosition(column);
            p.drawLine(x, top, x, bottom);
        }
        for (int y = top; y < bottom; y += pitch)
            p.drawLine(0, y, viewport()->width(), y);
    }

private:
    // The height a row of text takes in the list.
    int emptyRowHeight() const
    {
        QStyleOptionViewItem row;
        initViewItemOption(&row);
        row.text = QStringLiteral("Xg");
        row.features |= QStyleOptionViewItem::HasDisplay;
        return style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), this).height();
    }
};

QLabel* label(QWidget* form, const QString& text, QRect place)
{
    auto* l = new QLabel(text, form);
    l->setGeometry(place);
    return l;
}

} // namespace

ProjNav::ProjNav()
    : kit::Window(Document, CloseBox | MinimiseBox)
{
    setObjectName(QStringLiteral("ProjNav"));
    SetTitle(QStringLiteral("Quillmere Multi-Project Navigator"));
    setFormSize(kFormWidth, kFormHeight);
    setFixedSize(size());
    QWidget* f = form();

    LBPN = new List(f);
    LBPN->setObjectName(QStringLiteral("LBPN"));
    LBPN->setGeometry(-1, -1, 637, 291);
    LBPN->setColumnCount(3);
    LBPN->setHeaderLabels({ QStringLiteral("Project Name"), QStringLiteral("Status"), QStringLiteral("% Done") });
    LBPN->setRootIsDecorated(false);
    LBPN->setUniformRowHeights(true);
    LBPN->setSelectionMode(QAbstractItemView::SingleSelection);
    LBPN->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBPN->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBPN->setItemDelegate(new Cells(LBPN));
    LBPN->setFont(kit::formFont(QStringLiteral("System"), 12));
    QHeaderView* heads = LBPN->header();
    heads->setStretchLastSection(false);
    heads->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    heads->setSectionResizeMode(StatusColumn, QHeaderView::Fixed);
    heads->setSectionResizeMode(PercentColumn, QHeaderView::Fixed);
    heads->resizeSection(StatusColumn, 75);
    heads->resizeSection(PercentColumn, 75);
    LBPN->headerItem()->setTextAlignment(StatusColumn, Qt::AlignCenter);
    LBPN->headerItem()->setTextAlignment(PercentColumn, Qt::AlignCenter);
    // A click on a heading sorts by its column, a further click reverses the order: the heading's
    // own indicator keeps which.
    heads->setSectionsClickable(true);
    heads->setSortIndicator(-1, Qt::AscendingOrder);
    heads->setSortIndicatorShown(true);
    connect(heads, &QHeaderView::sortIndicatorChanged, this,
        [this](int column, Qt::SortOrder order) { SortBy(column, order); });
    connect(LBPN, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { LBPN_DoubleClick(item); });

    EF1 = new QLineEdit(f);
    EF1->setObjectName(QStringLiteral("EF1"));
    EF1->setGeometry(37, 315, 462, 22);
    EF1->setFont(kit::formFont(QStringLiteral("System"), 12));
    // Return and Enter both arrive here; the field still takes every key as usual.
    connect(EF1, &QLineEdit::returnPressed, this, [this] { EF1_Return(); });

    StaticText1 = label(f, QStringLiteral("All project files should be located under the same folder."), { 37, 349, 411, 20 });
    StaticText2 = label(f, QStringLiteral("Open project by double-clicking on it."), { 37, 370, 411, 20 });

    PushButton1 = new QPushButton(QStringLiteral("Select Folder"), f);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(511, 315, 115, 22);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    ProgressBar1 = new QProgressBar(f);
    ProgressBar1->setGeometry(37, 294, 242, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    StaticText3 = label(f, QStringLiteral("Scanning Projects, please wait ..."), { 298, 294, 212, 20 });
    StaticText3->hide();

    setTabOrder(LBPN, EF1);
    setTabOrder(EF1, PushButton1);
}

ProjNav::~ProjNav() = default;

void ProjNav::Event_Close()
{
    App::instance().ProjNavOpen = false;
    if (scanning_) {
        // The scan is still on the stack: the window goes once it has stopped.
        closedWhileScanning_ = true;
        setAttribute(Qt::WA_DeleteOnClose, false);
        return;
    }
    LBPN->clear();
}

void ProjNav::Event_Activate()
{
    repaint();
    App& app = App::instance();
    if (scanning_) {
        // Come back to the front between files (from the folder dialog, say): the scan in hand
        // lists its folder, which becomes the master folder when it ends, and the field shows it.
        app.ProjNavOpen = true;
        return;
    }
    if (app.Mfolder.isEmpty()) {
        EF1->setText(QStringLiteral("<Select Master Project Folder>"));
    } else if (!app.ProjNavOpen) {
        // The first activation of this opening lists the master folder; later ones read nothing.
        app.ProjNavOpen = true;
        EF1->setText(QFileInfo(app.Mfolder).absoluteFilePath());
        ScanFolder(app.Mfolder);
        return;
    }
    app.ProjNavOpen = true;
}

int ProjNav::GetStatusCode(const QString& word)
{
    return navigator::navigatorStatusCode(word);
}

void ProjNav::addRow(const navigator::ProjRow& row, const QString& file)
{
    auto* item = new Row(LBPN);
    item->setText(NameColumn, row.Name);
    item->setData(NameColumn, kFileRole, file);
    item->setData(StatusColumn, kCodeRole, row.Scode);
    item->setTextAlignment(StatusColumn, Qt::AlignCenter);
    item->setTextAlignment(PercentColumn, Qt::AlignCenter);
    item->setText(PercentColumn, navigator::percentText(row.Pdone));
    item->setData(PercentColumn, kPercentRole, row.Pdone);
}

void ProjNav::UpdateRow(int row, int code, int percent)
{
    QTreeWidgetItem* item = LBPN->topLevelItem(row);
    if (!item) return;
    item->setData(StatusColumn, kCodeRole, code);
    item->setText(PercentColumn, navigator::percentText(percent));
    item->setData(PercentColumn, kPercentRole, percent);
}

int ProjNav::RowCount() const
{
    return LBPN->topLevelItemCount();
}

QString ProjNav::RowFile(int row) const
{
    const QTreeWidgetItem* item = LBPN->topLevelItem(row);
    return item ? item->data(NameColumn, kFileRole).toString() : QString();
}

int ProjNav::RowCode(int row) const
{
    const QTreeWidgetItem* item = LBPN->topLevelItem(row);
    return item ? item->data(StatusColumn, kCodeRole).toInt() : 0;
}

QString ProjNav::RowName(int row) const
{
    const QTreeWidgetItem* item = LBPN->topLevelItem(row);
    return item ? item->text(NameColumn) : QString();
}

QString ProjNav::RowPercent(int row) const
{
    const QTreeWidgetItem* item = LBPN->topLevelItem(row);
    return item ? item->text(PercentColumn) : QString();
}

void ProjNav::showBar()
{
    ProgressBar1->show();
    StaticText3->setText(QStringLiteral("Scanning Projects, please wait ..."));
    StaticText3->show();
    repaintNow();
}

void ProjNav::repaintNow()
{
    // Paints what is pending and lets the system's own events through; the person's clicks and
    // keys wait for the end of the scan.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProjNav::ScanFolder(const QString& folder)
{
    // One scan at a time: a scan never starts inside another.
    if (scanning_) return;
    scanning_ = true;
    const std::vector<QFileInfo> items = navigator::folderItems(folder);
    const qint64 start = kit::ticks();
    // Every file is judged against the same moment.
    const double now = kit::Date().TotalSeconds();
    const size_t n = items.size();
    bool barShown = false;
    for (size_t i = 0; i < n && !closedWhileScanning_; ++i) {
        if (!barShown && kit::ticks() - start > kBarDelay) {
            barShown = true;
            showBar();
        }
        const QFileInfo& item = items[i];
        if (navigator::isProjectName(item.fileName())) {
            navigator::ProjRow row;
            // Anything but a regular file is listed as a file that gives no project.
            const navigator::ReadOutcome outcome = navigator::isReadableItem(item)
                ? navigator::readProjectRow(item.absoluteFilePath(), now, row)
                : navigator::ReadOutcome::NoProject;
            switch (outcome) {
            case navigator::ReadOutcome::Unreadable:
                kit::alert(QStringLiteral("File not Found Error"));
                break;
            case navigator::ReadOutcome::OutOfMemory:
                kit::alert(QStringLiteral("Low Memory  Error"));
                break;
            case navigator::ReadOutcome::Damaged: {
                MsgWin& box = MsgWin::instance();
                box.SetTitle(QStringLiteral("Read Error"));
                box.SetCode(19);
                break;
            }
            case navigator::ReadOutcome::Filled:
            case navigator::ReadOutcome::NoProject:
                break;
            }
            row.Scode = GetStatusCode(row.Status);
            addRow(row, item.absoluteFilePath());
        }
        // The bar moves a hundred steps at the most: the window is repainted (and a close let in)
        // at each step, not after every file.
        const int value = static_cast<int>((i + 1) * 100 / n);
        if (value != ProgressBar1->value()) {
            ProgressBar1->setValue(value);
            repaintNow();
        }
    }
    ProgressBar1->setValue(100);
    ProgressBar1->show();
    repaintNow();
    ProgressBar1->hide();
    StaticText3->hide();
    scanning_ = false;
    if (closedWhileScanning_) {
        LBPN->clear();
        deleteLater();
    }
}

void ProjNav::rescan(const QString& folder)
{
    LBPN->clear();
    ScanFolder(folder);
    App::instance().Mfolder = QFileInfo(folder).absoluteFilePath();
}

void ProjNav::SortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || sorting_) return;
    sorting_ = true;
    LBPN->sortItems(column, order);
    sorting_ = false;
}

void ProjNav::LBPN_DoubleClick(QTreeWidgetItem* item)
{
    if (!item || scanning_) return;
    const QString file = item->data(NameColumn, kFileRole).toString();
    // A file gone since the scan: nothing happens.
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    if (Window1* main = Window1::existing()) main->ProjNavFileOpen(file);
}

void ProjNav::EF1_Return()
{
    if (scanning_) return;
    const QFileInfo typed(EF1->text());
    // Only a folder can be listed: a file's path lists nothing.
    if (!typed.isAbsolute() || !typed.isDir()) {
        kit::alert(QStringLiteral("Cannot find folder"));
        return;
    }
    rescan(typed.absoluteFilePath());
}

void ProjNav::PushButton1_Action()
{
    if (scanning_) return;
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Folder;
    request.title = QStringLiteral("Multi-Project Folder");
    request.prompt = QStringLiteral("Select folder containing Quillmere Projects");
    request.acceptLabel = QStringLiteral("Select");
    const QString master = App::instance().Mfolder;
    request.folder = !master.isEmpty() && QFileInfo(master).isDir()
        ? master
        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = kit::fileDialog(request);
    if (chosen.isEmpty()) return;
    EF1->setText(QFileInfo(chosen).absoluteFilePath());
    rescan(chosen);
}

void showProjectNavigator()
{
    ProjNav& nav = ProjNav::instance();
    nav.show();
    nav.raise();
    nav.activateWindow();
}
