#pragma once
// The pictures the guided tutorial alone shows: "mhappy", the smiling balloon of its first page
// (100 by 100); "mouse3", a mouse with its left button lit, where a page asks for a mouse step
// (36 by 36); "tclock", the stopwatch of the experiment (56 by 56); and "grad", the mortarboard and
// diploma of the conclusion (100 by 100, drawn in its right part so that the body's short lines
// beside it stay legible). Transparent around the drawing, they lie on the tutorial's cream page.
namespace pictures {

void registerTutorialPictures();

} // namespace pictures
