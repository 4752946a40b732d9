#pragma once
// Trees for the status engine's tests, built through the model: a canvas with its project node,
// nodes appended to a level with their word and code, sub-levels headed by a twin of their owner,
// and going down into a sub-level as the navigation does. The clock is fixed at Wednesday
// 13 March 2024, 14:00; days are counted from that day.
#include "kit/Canvas.h"
#include "kit/Date.h"
#include "model/DragCanvas.h"
#include "pictures/Pictures.h"
#include "status/StatusWords.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
inline NodeFields fields(int pct, std::optional<int> due = {}, std::optional<int> finish = {}, bool ring = true,
    bool link = false)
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

class StatusTest : public ::testing::Test {
protected:
    std::unique_ptr<DragCanvas> owned;
    DragCanvas* canvas = nullptr;
    kit::Canvas faceButton;

    void SetUp() override
    {
        setClock(0, 14);
        owned = std::make_unique<DragCanvas>();
        canvas = owned.get();
        canvas->resize(865, 545);
        canvas->maskHitValue = 128;
        canvas->bringToFrontOnClick = true;
        canvas->Init();
        canvas->StatusFlagButton = &faceButton;
        faceButton.setBackdrop(pictures::named(QStringLiteral("HappyFace")).composite());
    }

    DragPicPtr project() const { return canvas->mSavedPics->front(); }
    LevelPtr top() const { return canvas->mSavedPics; }

    // A node appended to the level, as a reader leaves it: word, code, dates, its level's centre.
    DragPicPtr add(const LevelPtr& level, const QString& caption, const NodeFields& s = {})
    {
        auto n = std::make_shared<DragPic>();
        n->Text = caption;
        n->status = QString::fromLatin1(s.word);
        n->PDone = s.pct;
        n->Done = s.done;
        n->BelongToCluster = s.ring;
        n->isLink = s.link;
        if (s.due) n->dateD = day(*s.due);
        if (s.start) n->dateS = day(*s.start);
        if (s.finish) n->dateF = day(*s.finish);
        n->x = s.ring ? 200 : 700;
        n->y = 200;
        if (s.ring) n->CentralNode = level->front();
        level->push_back(n);
        n->statuscode = codeOf(*n);
        return n;
    }

    // Gives the node a sub-level headed by its twin.
    LevelPtr sub(const DragPicPtr& owner)
    {
        auto centre = std::make_shared<DragPic>();
        centre->Text = owner->Text;
        centre->status = QStringLiteral("deepblue");
        centre->BelongToCluster = true;
        centre->ParentNode = owner;
        centre->x = canvas->CentreX();
        centre->y = canvas->CentreY();
        owner->mPics->push_back(centre);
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

    bool angry() const
    {
        return faceButton.Backdrop() == pictures::named(QStringLiteral("AngryFace")).composite();
    }
    bool happy() const
    {
        return faceButton.Backdrop() == pictures::named(QStringLiteral("HappyFace")).composite();
    }
};

// Days from the fixed today of a date, or none.
inline std::optional<int> daysOf(const kit::DatePtr& d)
{
    if (!d) return std::nullopt;
    return static_cast<int>(kToday.daysTo(d->toQDate()));
}

} // namespace statustest
