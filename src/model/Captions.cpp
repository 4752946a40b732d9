// A node's caption lives twice, as text and as pixels in its picture: re-rendering the selected
// node's picture after a change, and closing the in-place caption editor.
#include "model/DragCanvas.h"
#include "status/StatusPicture.h"
#include "status/rules/StatusEngine.h"

#include <QLineEdit>

void DragCanvas::TextPicRefresh()
{
    TextPicRefresh(Highlit);
}

void DragCanvas::TextPicRefresh(const DragPicPtr& node)
{
    if (!node) return;
    status::takeWordCode(*this, *node);
    DrawRefresh(node);
}

void DragCanvas::DrawRefresh(const DragPicPtr& node)
{
    if (!IsLevelCentre(node)) DrawStatusLayers(node);
    kit::Picture* picture = PictureToDraw(node);
    if (IsLevelCentre(node)) {
        UpdateWindowTitle();
        // Here the card follows the percent done, not the done flag.
        DrawCentreCard(node, node->PDone >= 100);
        if (picture) {
            kit::Graphics& g = picture->graphics();
            g.TextFont = QStringLiteral("Arial");
            g.TextSize = 12;
            g.Bold = true;
        }
    }
    if (picture) {
        kit::Graphics& g = picture->graphics();
        if (node->isLink) g.ForeColor = nodepic::kLinkPen;
        nodepic::drawCaption(g, node->Text);
    }
    // A node of another level (an owner whose roll-up changed) has nothing on the canvas to repaint.
    if (IsShown(node)) RefreshPic(node);
}

void DragCanvas::DismissEfield()
{
    if (!EditingText) return;
    const DragPicPtr node = Highlit;
    // Only the new task and the level centre take the typed text: the selection may have moved to
    // another node while the editor was open.
    if (node && TEfield && (node == FreshTask || IsLevelCentre(node))) node->Text = TEfield->text();
    if (TEfield) {
        TEfield->resize(0, TEfield->height());
        TEfield->setVisible(false);
    }
    EditingText = false;
    TextPicRefresh();
    if (TEfield) TEfield->clear();
    if (onEditorClosed) onEditorClosed();
}
