#pragma once
// Drawing of the canvas suspended for a scope. While a project is replaced or the view changes the
// canvas must neither draw its level (NoDraw) nor paint (paintskip), and while a project file is
// chosen or read drawing does nothing (OpeningFile). While the canvas passes through levels on its
// way to another (NoPictures), the nodes' cards are not drawn either: a card touched is dropped and
// made afresh from its node when its level is next drawn. The flags asked for are set for the life of the
// guard, and each is put back as it was when the scope ends, on every way out of it (an early
// return, a refused file, an exception), so that no path leaves the canvas blank; a guard inside
// another leaves the outer suspension in force.
#include "model/DragCanvas.h"

class DrawingSuspended {
public:
    enum Flag : unsigned {
        Level = 1, // NoDraw
        Paint = 2, // paintskip
        ChoosingFile = 4, // OpeningFile
        Pictures = 8, // NoPictures
    };

    DrawingSuspended(DragCanvas& canvas, unsigned flags)
        : canvas_(canvas)
        , flags_(flags)
        , noDraw_(canvas.NoDraw)
        , paintskip_(canvas.paintskip)
        , openingFile_(canvas.OpeningFile)
        , noPictures_(canvas.NoPictures)
    {
        if (flags_ & Level) canvas_.NoDraw = true;
        if (flags_ & Paint) canvas_.paintskip = true;
        if (flags_ & ChoosingFile) canvas_.OpeningFile = true;
        if (flags_ & Pictures) canvas_.NoPictures = true;
    }
    ~DrawingSuspended()
    {
        if (flags_ & Level) canvas_.NoDraw = noDraw_;
        if (flags_ & Paint) canvas_.paintskip = paintskip_;
        if (flags_ & ChoosingFile) canvas_.OpeningFile = openingFile_;
        if (flags_ & Pictures) canvas_.NoPictures = noPictures_;
    }
    DrawingSuspended(const DrawingSuspended&) = delete;
    DrawingSuspended& operator=(const DrawingSuspended&) = delete;

private:
    DragCanvas& canvas_;
    unsigned flags_;
    bool noDraw_;
    bool paintskip_;
    bool openingFile_;
    bool noPictures_;
};
