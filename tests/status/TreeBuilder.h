#pragma once
// Trees for the status drawing tests, built through the canvas: the model's tree helpers
// (support/ModelTree.h) on a canvas with its project node and its status face.
#include "kit/Canvas.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "support/CanvasSupport.h"
#include "support/TestSupport.h"
#include "support/rules/ModelTree.h"

#include <memory>

namespace statustest {

class StatusTest : public TreeTest<DragCanvas> {
protected:
    std::unique_ptr<DragCanvas> owned;
    kit::Canvas faceButton;

    void SetUp() override
    {
        setClock(0, 14);
        owned = qmtest::canvasLikeMainWindow(865, 545);
        canvas = owned.get();
        canvas->StatusFlagButton = &faceButton;
        faceButton.setBackdrop(pictures::named(QStringLiteral("HappyFace")).composite());
    }

    bool angry() const
    {
        return faceButton.Backdrop() == pictures::named(QStringLiteral("AngryFace")).composite();
    }
    bool happy() const
    {
        return faceButton.Backdrop() == pictures::named(QStringLiteral("HappyFace")).composite();
    }
};

} // namespace statustest
