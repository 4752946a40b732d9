// The goal map's grid rows hold runs of columns: whatever order the cells are put in, each column
// reads back the node put there last, as a plain array of cells would.
#include "views/GmapWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(GmapRow, ColumnsReadBackTheLastNodePutThere)
{
    // Three distinct nodes; the test compares only which pointer sits in each cell, so
    // default-built nodes are enough.
    const DragPicPtr a = std::make_shared<DragPic>();
    const DragPicPtr b = std::make_shared<DragPic>();
    const DragPicPtr c = std::make_shared<DragPic>();
    struct Put {
        size_t column;
        DragPicPtr node;
    };
    struct Case {
        const char* name;
        std::vector<Put> puts;
    };
    // The cases cover runs of one node over several columns, gaps, overwrites that split or trim a
    // run, null writes and columns past the end.
    const Case cases[] = {
        { "left to right, boxes of several columns", { { 0, a }, { 1, a }, { 2, b }, { 3, c }, { 4, c } } },
        { "a gap between boxes", { { 0, a }, { 3, b }, { 4, b } } },
        { "the same node after a gap", { { 0, a }, { 2, a } } },
        { "over the middle of a box", { { 0, a }, { 1, a }, { 2, a }, { 1, b } } },
        { "over the first and last columns of a box", { { 0, a }, { 1, a }, { 2, a }, { 0, b }, { 2, c } } },
        { "a box of one column replaced", { { 0, a }, { 1, b }, { 2, c }, { 1, a } } },
        { "into a gap before later boxes", { { 4, a }, { 1, b }, { 0, c }, { 2, c } } },
        { "the same node again", { { 0, a }, { 1, a }, { 0, a } } },
        { "null over a box", { { 0, a }, { 1, a }, { 1, nullptr } } },
        { "beyond the row", { { 5, a }, { 9, b }, { 4, c } } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A five-column row, checked against a plain vector of five null cells that gets the same
        // writes.
        GmapRow row(5);
        std::vector<DragPicPtr> expected(5);
        for (const Put& p : k.puts) {
            row.put(p.column, p.node);
            // Writes past column 4 are left out of the model, so the row must ignore them: in
            // "beyond the row" only column 4 ends up holding c.
            if (p.column < expected.size()) expected[p.column] = p.node;
        }
        EXPECT_EQ(row.cells(), expected);
        // Columns 5 and 6 lie past the row and must read back null.
        for (size_t column = 0; column < 7; ++column)
            EXPECT_EQ(row[column], column < expected.size() ? expected[column] : nullptr) << column;
    }
}

} // namespace
