#pragma once
// A canvas of a chosen size set up as the main window sets up its own, and nodes made the way the
// commands make them (support/CanvasSupport.h).
#include "model/DragCanvas.h"
#include "support/CanvasSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using qmtest::addDrawnNode;

class CanvasTest : public ::testing::Test {
protected:
    std::unique_ptr<DragCanvas> owned;
    DragCanvas* canvas = nullptr;

    void SetUp() override { qmtest::setNow(QDateTime(QDate(2024, 5, 15), QTime(14, 0))); }

    // A canvas of its own.
    DragCanvas& make(int w, int h)
    {
        owned = qmtest::canvasLikeMainWindow(w, h);
        canvas = owned.get();
        return *canvas;
    }

    // A node on the level shown, with its picture drawn for its word.
    DragPicPtr add(
        const QString& caption, int x, int y, bool onRing, const QString& word = QStringLiteral("grey"))
    {
        return addDrawnNode(*canvas, caption, x, y, onRing, word);
    }

    // Gives the node a word through the selection, as the date rules do, and puts the selection back.
    void redraw(const DragPicPtr& node, const QString& word) { qmtest::redrawWithWord(*canvas, node, word); }
};
