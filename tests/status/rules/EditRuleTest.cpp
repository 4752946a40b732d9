// The edit rule applied to one node, on the model.
#include "support/rules/StatusSink.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;
using Why = status::ChangeSink::Why;

namespace {

class EditRule : public EngineTest { };

} // namespace

// A grey leaf, 9 % done, started three days back and due in six, is judged yellow with code 2. The
// rule leaves the selection where it was, clears JustCompleted and reports only the judged node
// under Why::Edit.
TEST_F(EditRule, GivesTheWordAndCodeAndLeavesTheSelection)
{
    const DragPicPtr other = add(top(), "other");
    const DragPicPtr t = add(top(), "t", { "grey", 9, 6, -3 });
    model.Highlit = other;
    model.JustCompleted = true;
    status::applyEditRule(model, t, now(), sink);
    EXPECT_EQ(t->status, "yellow"); // elapsed share 40
    EXPECT_EQ(t->statuscode, 2);
    EXPECT_EQ(model.Highlit, other);
    EXPECT_FALSE(model.JustCompleted);
    EXPECT_EQ(sink.changed(Why::Edit), QStringList { "t" });
    // A null node is passed over: nothing more is reported, so the sink still holds the one node.
    status::applyEditRule(model, nullptr, now(), sink);
    EXPECT_EQ(sink.nodes.size(), 1u);
}

TEST_F(EditRule, DoneNodesAndNodesWithASubLevelKeepTheirWord)
{
    struct Case {
        const char* what;
        NodeFields fields;
        bool subLevel;
        const char* word;
        int code;
    };
    // Only the last case is judged by its dates. Its due date two days back makes it red. Done
    // nodes and nodes owning a sub-level keep whatever word they held.
    const Case cases[] = {
        { "done, overdue", { "green", 100, -5, -9, -6, true }, false, "green", 5 },
        { "done, kept word of another colour", { "blue", 100, -5, {}, {}, true }, false, "blue", 3 },
        { "sub-level summary, overdue own date", { "blue", 50, -2 }, true, "blue", 3 },
        { "sub-level summary, no dates", { "yellow", 0 }, true, "yellow", 2 },
        { "leaf, overdue", { "blue", 50, -2 }, false, "red", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DragPicPtr n = add(top(), "n", c.fields);
        // Giving the node a sub-level makes it a summary, so its own overdue date no longer turns
        // it red.
        if (c.subLevel) sub(n);
        // The code is taken again from the word, whatever the node held.
        n->statuscode = 0;
        status::applyEditRule(model, n, now(), sink);
        EXPECT_EQ(n->status, QString::fromLatin1(c.word));
        EXPECT_EQ(n->statuscode, c.code);
    }
}
