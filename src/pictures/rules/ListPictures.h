#pragma once
// The task lists' artwork: the status pictures "rcg", "rcy", "rcb", "rcr", "rcgy" and "rcdb" (12
// by 12: green, yellow, blue, red, grey and deep blue, shaded top to bottom with a darker rim, so a
// slice of their middle columns stretches into a percent bar or a Gantt bar), the expander
// triangles "pd" (open) and "pr" (closed), 9 by 9, the header band "hd" (7 by 26) and the Gantt
// header's arrows "trl" (back), "trr" (forward) and "trd" (the date column's menu), 9 by 9.
namespace pictures {

void registerListPictures();

} // namespace pictures
