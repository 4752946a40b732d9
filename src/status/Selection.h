#pragma once
// The canvas's operations act on the selected node; an operation on another node makes it the
// selection for the call and puts the previous selection back.
#include "model/DragCanvas.h"

#include <utility>

namespace status {

class SelectedFor {
public:
    SelectedFor(DragCanvas& canvas, DragPicPtr node)
        : canvas_(canvas)
        , before_(canvas.Highlit)
    {
        canvas_.Highlit = std::move(node);
    }
    ~SelectedFor() { canvas_.Highlit = std::move(before_); }
    SelectedFor(const SelectedFor&) = delete;
    SelectedFor& operator=(const SelectedFor&) = delete;

private:
    DragCanvas& canvas_;
    DragPicPtr before_;
};

} // namespace status
