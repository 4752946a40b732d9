#pragma once
// The canvas as the main window sets up its own, nodes made the way the commands make them, and a
// person choosing from pop-up menus: for the tests and the benchmarks alike (no test framework).
#include "export/SaveExportFile.h"
#include "export/rules/ExportFiles.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "status/StatusPicture.h"
#include "support/rules/Trees.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <functional>
#include <memory>

namespace qmtest {

// Sets the canvas up as the main window sets up its own: its size, the mask value of a hit, a press
// bringing the node to the front, exports saved where the file dialog says, and the project node.
inline DragCanvas& setUpLikeMainWindow(DragCanvas& c, int w, int h)
{
    c.resize(w, h);
    c.maskHitValue = 128;
    c.bringToFrontOnClick = true;
    c.onSaveExportRequested = exportfile::WriteExportBytes;
    c.Init();
    return c;
}

// A canvas of its own, set up like the main window's.
inline std::unique_ptr<DragCanvas> canvasLikeMainWindow(int w, int h)
{
    auto c = std::make_unique<DragCanvas>();
    setUpLikeMainWindow(*c, w, h);
    return c;
}

// Gives the node a word through the selection (the way the program draws a node whose status
// changes), and puts the selection back.
inline void redrawWithWord(DragCanvas& c, const DragPicPtr& node, const QString& word)
{
    const DragPicPtr before = c.Highlit;
    c.Highlit = node;
    c.SetStatus(word);
    c.Highlit = before;
}

// A node of the level shown, drawn for its word; `fields` fills in dates, percent and the like
// first.
inline DragPicPtr addDrawnNode(DragCanvas& c, const QString& caption, int x, int y, bool onRing,
    const QString& word = status::kWordGrey, const std::function<void(DragPic&)>& fields = {})
{
    c.AddPicture(nodepic::make(), x, y, onRing);
    DragPicPtr node = c.mPics->back();
    node->Text = caption;
    if (onRing) node->CentralNode = c.mPics->front();
    if (fields) fields(*node);
    redrawWithWord(c, node, word);
    return node;
}

// Every menu that pops up is answered with the item of this text; with none of that text (or an
// empty one) the menu is dismissed, and `missing` hears of it. `seen`, when given, gets each
// menu's item texts (separators left out), joined by commas.
inline void chooseFromMenus(
    const QString& item, QStringList* seen = nullptr, std::function<void(QMenu*)> missing = {})
{
    kit::seams().popupMenu = [item, seen, missing](QMenu* menu, const QPoint&) -> QAction* {
        QStringList texts;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            texts << a->text();
            if (!item.isEmpty() && !chosen && a->text() == item) chosen = a;
        }
        if (seen) *seen << texts.join(QLatin1Char(','));
        if (!chosen && missing) missing(menu);
        return chosen;
    };
}

} // namespace qmtest
