#pragma once
// The one builder of trees for the tests and the benchmarks (no window needed): nodes as the
// project reader leaves those of a level not shown (no picture), and sub-levels headed by a twin
// of their owner. A test names only the options that differ from a grey task on the ring:
//     const DragPicPtr shed = node(QStringLiteral("Shed"), { .word = status::kWordBlue, .pct = 40 });
//     subLevel(shed, { node(QStringLiteral("Walls")), node(QStringLiteral("Note"), { .ring = false }) });
#include "model/rules/DragPic.h"
#include "status/rules/StatusWords.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qmtest {

// What a node holds beyond its caption.
struct NodeOptions {
    QString word = status::kWordGrey;
    // The status code as a project file stores it (4 is grey's).
    int code = 4;
    bool ring = true;
    int x = 0;
    int y = 0;
    // The angle round the centre; none gives 90 on the ring, and off it the 500 of a node made there.
    std::optional<int> angle = std::nullopt;
    // The place on the ring as a file stores it (a sub-level numbers its kids from 1 itself).
    int position = 0;
    int pct = 0;
    bool done = false;
    bool link = false;
};

inline DragPicPtr node(const QString& caption, const NodeOptions& o = {})
{
    auto n = std::make_shared<DragPic>();
    n->Text = caption;
    n->status = o.word;
    n->statuscode = o.code;
    n->BelongToCluster = o.ring;
    n->x = o.x;
    n->y = o.y;
    n->cangle = o.angle.value_or(o.ring ? 90 : 500);
    n->cposition = o.position;
    n->PDone = o.pct;
    n->Done = o.done;
    n->isLink = o.link;
    return n;
}

// How a sub-level's centre is made.
struct LevelOptions {
    // The centre as a project file stores it: with its owner's task values (word, dates, progress)
    // and the code below, the owner marked as leading down to it. Otherwise it has the word below.
    bool twin = false;
    // A level's centre shows deep blue until its owner's status is rolled up.
    QString centreWord = status::kWordDeepBlue;
    int centreCode = 0;
    int centreAngle = 0;
    int centreX = 0;
    int centreY = 0;
};

// Gives the owner a sub-level: its centre, a twin of the owner (its caption, pointing up to it),
// then the kids, those on the ring turning round the centre in the order given (positions from
// 1). Returns the centre.
inline DragPicPtr subLevel(
    const DragPicPtr& owner, const std::vector<DragPicPtr>& kids = {}, const LevelOptions& o = {})
{
    auto centre = node(owner->Text,
        { .word = o.centreWord,
            .code = o.centreCode,
            .x = o.centreX,
            .y = o.centreY,
            .angle = o.centreAngle });
    if (o.twin) {
        takeTaskValues(*centre, *owner);
        centre->statuscode = o.centreCode; // a file holds the centre's own code
        owner->HasLink = true;
    }
    centre->ParentNode = owner;
    owner->mPics->push_back(centre);
    int position = 1;
    for (const DragPicPtr& k : kids) {
        if (k->BelongToCluster) {
            k->CentralNode = centre;
            k->cposition = position++;
        }
        owner->mPics->push_back(k);
    }
    return centre;
}

} // namespace qmtest
