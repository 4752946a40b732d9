// Drawing suspended for a scope: the flags asked for are set inside it and every flag is as it was
// after it, however the scope is left.
#include "CanvasFixture.h"

#include "model/DrawingSuspended.h"

#include <stdexcept>

namespace {

// Snapshot of the three canvas flags that DrawingSuspended can touch; the defaulted equality lets
// a whole snapshot be compared against the starting one in a single EXPECT_EQ.
struct Flags {
    bool noDraw;
    bool paintskip;
    bool openingFile;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const DragCanvas& c)
{
    return Flags { c.NoDraw, c.paintskip, c.OpeningFile };
}

// Writes a snapshot back onto the canvas; each run starts by putting the canvas into one of the
// starting states with it.
void setFlags(DragCanvas& c, const Flags& f)
{
    c.NoDraw = f.noDraw;
    c.paintskip = f.paintskip;
    c.OpeningFile = f.openingFile;
}

class DrawingSuspendedTest : public CanvasTest { };

} // namespace

TEST_F(DrawingSuspendedTest, TheFlagsAskedForHoldInsideAndAllComeBackOnEveryWayOut)
{
    make(865, 545);
    const struct {
        const char* what;
        unsigned flags;
    } suspensions[] = {
        { "level", DrawingSuspended::Level },
        { "level and paint", DrawingSuspended::Level | DrawingSuspended::Paint },
        { "choosing a file", DrawingSuspended::ChoosingFile },
    };
    // Starting states with flags already set check two things: a suspension adds its flags to what
    // is set and does not clear the others, and on the way out a flag that was set stays set.
    const Flags starts[] = { { false, false, false }, { true, false, true }, { true, true, true } };
    enum class Exit { End, EarlyReturn, Exception };
    // Three suspensions, three starting states and three exits make 27 runs, each labelled by
    // SCOPED_TRACE so a failure names its combination.
    for (const auto& s : suspensions) {
        for (const Flags& start : starts) {
            for (const Exit exit : { Exit::End, Exit::EarlyReturn, Exit::Exception }) {
                SCOPED_TRACE(testing::Message() << s.what << ", starting " << start.noDraw << start.paintskip
                                                << start.openingFile << ", exit " << static_cast<int>(exit));
                setFlags(*canvas, start);
                Flags inside {};
                // The guard lives inside the lambda, so its destructor runs on every exit; the
                // flags are read before any exit is taken.
                const auto body = [&]() {
                    DrawingSuspended hold(*canvas, s.flags);
                    inside = flagsOf(*canvas);
                    if (exit == Exit::EarlyReturn) return;
                    // The exception is caught just outside, so only the guard's unwinding can put
                    // the flags back.
                    if (exit == Exit::Exception) throw std::runtime_error("out of memory");
                    canvas->FullRedraw();
                };
                try {
                    body();
                } catch (const std::runtime_error&) {
                }
                // Inside, each flag is set if it started set or its bit was asked for; for
                // example, noDraw starting false with only ChoosingFile asked for is expected to
                // stay false.
                EXPECT_EQ(inside.noDraw, start.noDraw || (s.flags & DrawingSuspended::Level) != 0);
                EXPECT_EQ(inside.paintskip, start.paintskip || (s.flags & DrawingSuspended::Paint) != 0);
                EXPECT_EQ(
                    inside.openingFile, start.openingFile || (s.flags & DrawingSuspended::ChoosingFile) != 0);
                EXPECT_EQ(flagsOf(*canvas), start);
            }
        }
    }
}

TEST_F(DrawingSuspendedTest, AnInnerSuspensionLeavesTheOuterInForce)
{
    make(865, 545);
    {
        DrawingSuspended outer(*canvas, DrawingSuspended::Level | DrawingSuspended::Paint);
        {
            // The inner guard ends first; although both guards ask for Level, its end must not
            // clear what the outer guard still holds.
            DrawingSuspended inner(*canvas, DrawingSuspended::Level);
        }
        EXPECT_TRUE(canvas->NoDraw);
        EXPECT_TRUE(canvas->paintskip);
    }
    // Only the end of the outer guard brings both flags back to false.
    EXPECT_FALSE(canvas->NoDraw);
    EXPECT_FALSE(canvas->paintskip);
}
