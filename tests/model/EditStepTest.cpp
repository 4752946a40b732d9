// Every command that changes the project ends with the one edit step: the project is marked
// modified, the window's title is refreshed, and a change of status is carried up to the project.
#include "MapFixture.h"

#include <functional>

namespace {

class EditStep : public MapTest {
protected:
    struct Project {
        int pdone;
        QString word;
        bool operator==(const Project&) const = default;
    };
    Project project() const
    {
        const DragPicPtr p = canvas->mSavedPics->front();
        return Project { p->PDone, p->status };
    }
};

void done(const DragPicPtr& node)
{
    node->Done = true;
    node->PDone = 100;
    node->status = status::kWordGreen;
}

} // namespace

TEST_F(EditStep, EachCommandMarksTheProjectRefreshesTheTitleAndRollsUp)
{
    struct Case {
        const char* command;
        // Makes the ring shown ready and returns the node to select (null: none).
        std::function<DragPicPtr()> ready;
        std::function<void()> run;
        bool rollsUp; // the project's summary differs from the one before the command
    };
    const Case cases[] = {
        { "OK marks the selection done",
            [this] {
                return ring({ "Plan", "Build" })[0];
            },
            [this] { window->KDOK(); }, true },
        { "a quick task joins a finished ring",
            [this] {
                done(ring({ "Plan" })[0]);
                return DragPicPtr();
            },
            [this] { canvas->AddQuickTask(QStringLiteral("Tidy up")); }, true },
        { "the finished task is deleted",
            [this] {
                const auto top = ring({ "Plan", "Build", "Test" });
                done(top[0]);
                return top[0];
            },
            [this] { canvas->DelPic(); }, true },
        { "a task is added for its caption", [this] { return ring({ "Plan" })[0]; },
            [this] { canvas->AddTask(); }, false },
        { "a single copy of the selection", [this] { return ring({ "Plan" })[0]; },
            [this] { window->ContextualMenu5_Action(QStringLiteral("Single Copy")); }, false },
        { "the clipboard is cleared",
            [this] {
                ring({ "Plan" });
                add(QStringLiteral("Aside"), 760, 300, false);
                return DragPicPtr();
            },
            [this] { canvas->CBclear(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        canvas->Reset();
        const DragPicPtr selected = c.ready();
        canvas->UpdateTree();
        if (selected) click(selected);
        canvas->projmod = false;
        const Project before = project();
        window->SetTitle(QStringLiteral("stale"));

        c.run();

        EXPECT_TRUE(canvas->projmod);
        EXPECT_EQ(window->Title(), canvas->WindowTitleText());
        const Project after = project();
        EXPECT_EQ(after != before, c.rollsUp) << after.pdone << " " << after.word.toStdString();
        // What the command carried up is what a whole recompute finds.
        canvas->UpdateTree();
        EXPECT_EQ(project(), after) << project().pdone << " " << project().word.toStdString();
    }
}
