#pragma once
// The canvas's operations act on the selected node; an operation on another node makes it the
// selection for the call and puts the previous selection back.
#include "model/DragCanvas.h"

#include <utility>
#include <vector>

namespace status {

class SelectedFor {
public:
    SelectedFor(DragCanvas& canvas, DragPicPtr node)
        : canvas_(canvas)
        , before_(canvas.Highlit)
    {
        open().push_back(this);
        canvas_.Highlit = std::move(node);
    }
    ~SelectedFor()
    {
        canvas_.Highlit = std::move(before_);
        open().pop_back();
    }
    SelectedFor(const SelectedFor&) = delete;
    SelectedFor& operator=(const SelectedFor&) = delete;

    // The node the person selected: the selection before the outermost call that made another
    // node the selection. A picture drawn afresh in such a call gets the selected look only when
    // its node is this one.
    static DragPicPtr shownSelection(const DragCanvas& canvas)
    {
        for (const SelectedFor* s : open()) {
            if (&s->canvas_ == &canvas) return s->before_;
        }
        return canvas.Highlit;
    }

private:
    static std::vector<const SelectedFor*>& open()
    {
        static std::vector<const SelectedFor*> calls;
        return calls;
    }

    DragCanvas& canvas_;
    DragPicPtr before_;
};

} // namespace status
