// Putting new nodes on the map: a new loose task with its caption typed in place, and a new, empty
// sub-level under a ring node.
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "status/StatusPicture.h"
#include "status/rules/StatusWords.h"

#include <QLineEdit>

namespace {

// Moves a widget to a point given in the main window's coordinates, whatever its parent.
void moveInMainWindow(QWidget* widget, QWidget* canvas, int left, int top)
{
    QWidget* parent = widget->parentWidget();
    if (!parent) {
        widget->move(left, top);
        return;
    }
    auto* main = qobject_cast<kit::Window*>(canvas->window());
    QWidget* frame = main ? main->form() : canvas->window();
    if (frame == parent || frame->isAncestorOf(parent))
        widget->move(parent->mapFrom(frame, QPoint(left, top)));
    else
        widget->move(left, top);
}

} // namespace

void DragCanvas::ProjectEdited(Edit edit, const DragPicPtr& changed)
{
    projmod = true;
    if (edit == Edit::RollUp) RollUpFrom(changed ? changed : Highlit);
    UpdateWindowTitle();
}

void DragCanvas::AddTask()
{
    const int W = Width();
    const int H = Height();
    const int x = static_cast<int>((W - 240) * 0.9);
    const int y = static_cast<int>(H * 0.12);

    kit::Picture picture = nodepic::make();
    if (picture.isNull()) {
        kit::alert(
            QStringLiteral("Out of memory.  Please increase the RAM allocation to the IDE (or built app)."));
        return;
    }
    nodepic::drawNamed(picture, QStringLiteral("grey"));
    kit::Graphics& m = picture.mask().graphics();
    m.ClearRect(0, 0, 110, 110);
    nodepic::drawNamedIntoMask(picture, QStringLiteral("bmask"));
    nodepic::drawNamedIntoMask(picture, QStringLiteral("highlitmask"));

    AddPicture(picture, x, y, false);
    const DragPicPtr node = mPics->back();
    node->status = status::kWordGrey;
    node->statuscode = 4;

    if (Highlit) {
        masklook::reset(*this, Highlit);
        RefreshPic(Highlit);
    }
    Highlit = node;
    RepaintRect(x - 55, y - 55, 110, 110);

    if (TEfield) {
        TEfield->setVisible(false);
        TEfield->resize(0, TEfield->height());
        moveInMainWindow(TEfield, this, node->x - 40, node->y + 39);
        TEfield->setVisible(true);
        TEfield->resize(100, TEfield->height());
        TEfield->setText(node->Text);
        TEfield->setFocus();
        EditingText = true;
    }
    FreshTask = node;
    ProjectEdited(Edit::Mark);
}

void DragCanvas::AddSubTask()
{
    const DragPicPtr node = Highlit;
    // A remembered selection from another level is left alone.
    if (!node || !IsShown(node)) return;
    const auto refuse = [](int code) { MsgWin::instance().SetCode(code); };
    if (node->isLink) {
        refuse(30);
        return;
    }
    if (node->Fernlock) {
        MsgWin::instance().showmodal(34);
        RemovefromFernlock();
    }
    if (node->hasSubLevel()) {
        refuse(17);
        return;
    }
    if (!node->BelongToCluster) {
        refuse(2);
        return;
    }
    if (!mSavedPics->empty() && mSavedPics->front()->Done && !ReopenIt) {
        // "Yes" re-opens the completed project and makes the sub-level after all.
        MsgWin::instance().SetCode(7, [self = QPointer<DragCanvas>(this)] {
            if (self) {
                self->ReopenIt = true;
                self->AddSubTask();
            }
            return true;
        });
        return;
    }
    if (IsLevelCentre(node)) {
        refuse(42);
        return;
    }

    ReopenIt = false;
    const QString caption = node->Text;
    Task task { mPics, node };
    masklook::reset(*this, node);
    CBpicsExtract();
    TaskList.push_back(task);

    // The node becomes a level's owner: what it said of its own progress no longer counts, and its
    // word comes from its due date, read before that date goes too.
    node->Done = false;
    node->PDone = 0;
    node->dateF.reset();
    node->dateS.reset();
    UpdateNodeStatus(node);
    node->dateD.reset();
    if (kit::Picture* p = PictureToDraw(node)) nodepic::drawCaption(p->graphics(), node->Text);

    mPics = node->mPics;
    UpdatingTask = true;
    Init();
    InitNode(caption);
    if (!mPics->empty()) mPics->front()->ParentNode = node;
    CBpicsAdd();
    FullRedraw();
    UpdatingTask = false;
    ProjectEdited(Edit::Mark);
    Highlit = nullptr;
}

void DragCanvas::InitNode(const QString& text)
{
    if (mPics->empty()) return;
    const DragPicPtr c = mPics->front();
    // The card goes by the centre's own done flag, read before the owner's is copied over it.
    c->centreCard = c->Done ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
    if (kit::Picture* p = PictureToDraw(c)) {
        nodepic::drawNamed(*p, c->Done ? QStringLiteral("deepblueOK") : QStringLiteral("deepblue"));
        kit::Graphics& g = p->graphics();
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.Bold = true;
        g.ForeColor = QColor(255, 255, 255);
        nodepic::drawCaption(g, text);
    }
    if (const DragPicPtr owner = Highlit) takeTaskValues(*c, *owner);
}
