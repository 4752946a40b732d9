#pragma once
// The task lists' artwork: the status pictures "rcg", "rcy", "rcb", "rcr" and "rcgy" (12 by 12:
// green, yellow, blue, red and grey, shaded top to bottom with a darker rim, so a slice of their
// middle columns stretches into a percent bar), the expander triangles "pd" (open) and "pr"
// (closed), 9 by 9, and the header band "hd" (7 by 26).
namespace pictures {

void registerListPictures();

} // namespace pictures
