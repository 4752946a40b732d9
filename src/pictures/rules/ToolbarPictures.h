#pragma once
// The artwork of the main window's picture buttons: the toolbar along the top, the bar along the
// bottom and the three view-switch buttons.
//
// A button shows its picture as its whole backdrop, so every picture is opaque and painted on the
// window's own background colour, at the exact size of its button. Each toolbar picture has a
// highlighted variant (the name with "B" appended; "focusB" for "focusp") that puts the same icon
// on a raised plate. The view-switch pictures come in pairs: "mapxs", "treexs", "gttc" for a view
// that is not current, and "mapxss", "treexss", "gttcs" with a pressed-in plate for the current one.
namespace pictures {

void registerToolbarPictures();

} // namespace pictures
