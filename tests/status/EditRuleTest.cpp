// The edit rule applied to one node through the canvas.
#include "status/TreeBuilder.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;

namespace {

class EditRule : public StatusTest { };

} // namespace

// XnodeUpdate on a leaf must rebuild its word, code and image while clearing EditingText and
// JustCompleted and leaving the selection on another node.
TEST_F(EditRule, GivesTheWordThroughTheSelectionAndPutsItBack)
{
    const DragPicPtr other = add(top(), "other");
    const DragPicPtr t = add(top(), "t", { "grey", 9, 6, -3 });
    // The selection and both flags are set beforehand so the test can see which of them the call
    // resets and which it leaves.
    canvas->Highlit = other;
    canvas->EditingText = true;
    canvas->JustCompleted = true;
    // The call returns false here, and again for a null node on the last line.
    EXPECT_FALSE(canvas->XnodeUpdate(t));
    EXPECT_EQ(t->status, "yellow"); // elapsed share 40
    EXPECT_EQ(t->statuscode, 2);
    EXPECT_EQ(canvas->Highlit, other);
    EXPECT_FALSE(canvas->EditingText);
    EXPECT_FALSE(canvas->JustCompleted);
    EXPECT_FALSE(t->image.isNull());
    EXPECT_FALSE(canvas->XnodeUpdate(nullptr));
}

TEST_F(EditRule, DoneNodesAndNodesWithASubLevelKeepTheirWord)
{
    // One row per node kind: the field values it starts with, whether it heads a sub-level, and
    // the word and code it must end with.
    struct Case {
        const char* what;
        NodeFields fields;
        bool subLevel;
        const char* word;
        int code;
    };
    const Case cases[] = {
        { "done, overdue", { "green", 100, -5, -9, -6, true }, false, "green", 5 },
        { "done, kept word of another colour", { "blue", 100, -5, {}, {}, true }, false, "blue", 3 },
        { "sub-level summary, overdue own date", { "blue", 50, -2 }, true, "blue", 3 },
        { "sub-level summary, no dates", { "yellow", 0 }, true, "yellow", 2 },
        { "leaf, overdue", { "blue", 50, -2 }, false, "red", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds a fresh node to the top level, so the cases do not see each other's
        // nodes.
        const DragPicPtr n = add(top(), "n", c.fields);
        // Giving the node a sub-level makes it a summary that keeps its word; only the last row, a
        // leaf, is turned red by its overdue date.
        if (c.subLevel) sub(n);
        canvas->XnodeUpdate(n);
        EXPECT_EQ(n->status, QString::fromLatin1(c.word));
        EXPECT_EQ(n->statuscode, c.code);
    }
}
