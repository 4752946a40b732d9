#pragma once
// A canvas of a chosen size set up as the main window sets up its own, and nodes made the way the
// commands make them.
#include "model/DragCanvas.h"
#include "status/NodePictures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A node of the level shown, drawn for its word with the node selected for the call (the way the
// program draws a node whose status changes); `fields` fills in dates, percent and the like first.
inline DragPicPtr addDrawnNode(DragCanvas& c, const QString& caption, int x, int y, bool onRing,
    const QString& word, const std::function<void(DragPic&)>& fields = {})
{
    c.AddPicture(nodepic::make(), x, y, onRing);
    DragPicPtr node = c.mPics->back();
    node->Text = caption;
    if (onRing) node->CentralNode = c.mPics->front();
    if (fields) fields(*node);
    const DragPicPtr before = c.Highlit;
    c.Highlit = node;
    c.SetStatus(word);
    c.Highlit = before;
    return node;
}

class CanvasTest : public ::testing::Test {
protected:
    std::unique_ptr<DragCanvas> owned;
    DragCanvas* canvas = nullptr;

    void SetUp() override { qmtest::setNow(QDateTime(QDate(2024, 5, 15), QTime(14, 0))); }

    // A canvas of its own.
    DragCanvas& make(int w, int h)
    {
        owned = std::make_unique<DragCanvas>();
        canvas = owned.get();
        canvas->resize(w, h);
        canvas->maskHitValue = 128;
        canvas->bringToFrontOnClick = true;
        canvas->Init();
        return *canvas;
    }

    // A node on the level shown, with its picture drawn for its word.
    DragPicPtr add(
        const QString& caption, int x, int y, bool onRing, const QString& word = QStringLiteral("grey"))
    {
        canvas->AddPicture(nodepic::make(), x, y, onRing);
        DragPicPtr node = canvas->mPics->back();
        node->Text = caption;
        if (onRing) node->CentralNode = canvas->mPics->front();
        redraw(node, word);
        return node;
    }

    // Gives the node a word through the selection, as the date rules do, and puts the selection back.
    void redraw(const DragPicPtr& node, const QString& word)
    {
        const DragPicPtr before = canvas->Highlit;
        canvas->Highlit = node;
        canvas->SetStatus(word);
        canvas->Highlit = before;
    }
};
