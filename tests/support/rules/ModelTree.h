#pragma once
// Trees for the tests of the rules, built on the model alone (no window): nodes appended to a level
// with their word and code, sub-levels headed by a twin of their owner, and going down into a
// sub-level as the navigation does. The clock is fixed at Wednesday 13 March 2024, 14:00; days are
// counted from that day. The status engine's tests use them on the model (StatusSink.h), and its
// drawing tests on a canvas (tests/status/TreeBuilder.h).
#include "kit/rules/Date.h"
#include "model/rules/CanvasModel.h"
#include "status/rules/StatusWords.h"
#include "support/rules/RulesSupport.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

#include <QDate>
#include <memory>
#include <optional>

namespace statustest {

inline const QDate kToday(2024, 3, 13);

// A day counted from the fixed today, at a time of day.
inline kit::DatePtr day(int offset, int hour = 0, int minute = 0)
{
    const QDate d = kToday.addDays(offset);
    return kit::Date::make(d.year(), d.month(), d.day(), hour, minute);
}

inline void setClock(int offset, int hour, int minute = 0, int second = 0)
{
    qmtest::setNow(QDateTime(kToday.addDays(offset), QTime(hour, minute, second)));
}

// What a node holds; dates are day offsets from today, at midnight.
struct NodeFields {
    const char* word = "grey";
    int pct = 0;
    std::optional<int> due, start, finish;
    bool done = false;
    bool ring = true;
    bool link = false;
};

// A node's values without naming every field.
inline NodeFields fields(
    int pct, std::optional<int> due = {}, std::optional<int> finish = {}, bool ring = true, bool link = false)
{
    NodeFields s;
    s.pct = pct;
    s.due = due;
    s.finish = finish;
    s.ring = ring;
    s.link = link;
    return s;
}

// The code a node's picture gives its word.
inline int codeOf(const DragPic& node)
{
    return status::pictureCode(node.status, node.hasSubLevel(), node.isLink, status::Drawing::Refresh)
        .value_or(node.statuscode);
}

// Days from the fixed today of a date, or none.
inline std::optional<int> daysOf(const kit::DatePtr& d)
{
    if (!d) return std::nullopt;
    return static_cast<int>(kToday.daysTo(d->toQDate()));
}

// The tree fixture over a model (CanvasModel) or a canvas (DragCanvas), which sets up `canvas`.
template <class C> class TreeTest : public ::testing::Test {
protected:
    C* canvas = nullptr;

    DragPicPtr project() const { return canvas->mSavedPics->front(); }
    LevelPtr top() const { return canvas->mSavedPics; }

    // A node appended to the level, as a reader leaves it: word, code, dates, its level's centre.
    DragPicPtr add(const LevelPtr& level, const QString& caption, const NodeFields& s = {})
    {
        auto n = qmtest::node(caption,
            { .word = QString::fromLatin1(s.word),
                .ring = s.ring,
                .x = s.ring ? 200 : 700,
                .y = 200,
                .angle = 0,
                .pct = s.pct,
                .done = s.done,
                .link = s.link });
        if (s.due) n->dateD = day(*s.due);
        if (s.start) n->dateS = day(*s.start);
        if (s.finish) n->dateF = day(*s.finish);
        if (s.ring) n->CentralNode = level->front();
        level->push_back(n);
        n->statuscode = codeOf(*n);
        return n;
    }

    // Gives the node a sub-level headed by its twin.
    LevelPtr sub(const DragPicPtr& owner)
    {
        qmtest::subLevel(owner, {}, { .centreX = centreX(), .centreY = centreY() });
        owner->statuscode = codeOf(*owner);
        return owner->mPics;
    }

    // Shows the node's sub-level below the level shown, as going down does.
    void goDown(const DragPicPtr& owner)
    {
        canvas->TaskList.push_back(Task { canvas->mPics, owner });
        canvas->mPics = owner->mPics;
        canvas->Highlit = nullptr;
    }

    // The ring's centre: the canvas's for its size, a model's as on the main window's canvas.
    int centreX() const
    {
        if constexpr (requires(const C& c) { c.CentreX(); })
            return canvas->CentreX();
        else
            return 312;
    }
    int centreY() const
    {
        if constexpr (requires(const C& c) { c.CentreY(); })
            return canvas->CentreY();
        else
            return 272;
    }
};

// The fixture on the model alone: a project node heading the top level, as a new project has.
class ModelTest : public TreeTest<CanvasModel> {
protected:
    CanvasModel model;

    void SetUp() override
    {
        setClock(0, 14);
        canvas = &model;
        model.mPics->push_back(qmtest::node(QStringLiteral("MyProjectName"),
            { .word = status::kWordDeepBlue, .code = 0, .x = centreX(), .y = centreY(), .angle = 0 }));
        model.mSavedPics = model.mPics;
    }
};

} // namespace statustest
