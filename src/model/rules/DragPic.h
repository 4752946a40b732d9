#pragma once
// The records of the goal tree: one node (DragPic), one level (a shared array of nodes whose
// element 0 is the level's centre), and one entry of the level stack (Task).
//
// Nodes and levels are shared objects: a level is held by the node that owns it, by the canvas
// while it is shown and by the level stack, and all of them see the same array. The links back up
// the tree (ParentNode, CentralNode) are weak, so a sub-tree that nothing holds any more is freed.
#include "kit/rules/Date.h"
#include "kit/rules/Picture.h"
#include "kit/rules/Pool.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

struct DragPic;
using DragPicPtr = std::shared_ptr<DragPic>;
using CanvasLevel = std::vector<DragPicPtr>;
using LevelPtr = std::shared_ptr<CanvasLevel>;

// A new, empty level.
inline LevelPtr newLevel()
{
    return std::make_shared<CanvasLevel>();
}

// A node's picture, held only while there is one: most nodes of a large tree are on levels not
// shown and hold none, so the picture's own bookkeeping is not paid for them. Reads of a node
// without a picture see a null picture; drawing into it makes one.
class NodeImage {
public:
    NodeImage() = default;
    NodeImage(const kit::Picture& picture) { *this = picture; } // NOLINT: a picture is a node image
    NodeImage(const NodeImage& other) { *this = other; }
    NodeImage(NodeImage&&) noexcept = default;
    NodeImage& operator=(const NodeImage& other)
    {
        if (this != &other) *this = other.picture();
        return *this;
    }
    NodeImage& operator=(NodeImage&&) noexcept = default;
    NodeImage& operator=(const kit::Picture& picture)
    {
        if (picture.isNull() && !picture.hasMask())
            p_.reset();
        else if (p_)
            *p_ = picture;
        else
            p_ = std::make_unique<kit::Picture>(picture);
        return *this;
    }

    // The picture, or a null one.
    const kit::Picture& picture() const { return p_ ? *p_ : nullPicture(); }
    operator const kit::Picture&() const { return picture(); } // NOLINT: reads as a picture
    // The picture held, to draw into; null when there is none.
    kit::Picture* get() { return p_.get(); }
    // The picture to draw into, made (null) when there is none.
    kit::Picture& edit()
    {
        if (!p_) p_ = std::make_unique<kit::Picture>();
        return *p_;
    }

    bool isNull() const { return !p_ || p_->isNull(); }
    int Width() const { return picture().Width(); }
    int Height() const { return picture().Height(); }
    int maskRed(int x, int y) const { return picture().maskRed(x, y); }
    bool hasMask() const { return picture().hasMask(); }
    const QImage& image() const { return picture().image(); }
    const QImage& composite() const { return picture().composite(); }
    kit::Graphics& graphics() { return edit().graphics(); }
    kit::Picture& mask() { return edit().mask(); }

private:
    static const kit::Picture& nullPicture()
    {
        static const kit::Picture none;
        return none;
    }
    std::unique_ptr<kit::Picture> p_;
};

// A node's sub-level. Most nodes of a tree are leaves: a node holds no level until something is
// put into it or it is handed on as a level (to be shown, walked or filled), and until then reads
// see an empty level. Once made, the level is shared as before: a copy of the node, the canvas and
// the level stack all see the same array.
class SubLevel {
public:
    SubLevel() = default;
    SubLevel(const SubLevel& other)
        : level_(other.shared())
    {
    }
    SubLevel(SubLevel&&) noexcept = default;
    explicit SubLevel(LevelPtr level)
        : level_(std::move(level))
    {
    }
    SubLevel& operator=(const SubLevel& other)
    {
        if (this != &other) level_ = other.shared();
        return *this;
    }
    SubLevel& operator=(SubLevel&&) noexcept = default;
    // A tree let go is taken apart level by level, not by one nested destructor per level, which
    // would run out of stack on a deep tree long before memory runs out.
    ~SubLevel()
    {
        if (level_ && level_.use_count() == 1) releaseTree(std::move(level_));
    }
    SubLevel& operator=(LevelPtr level)
    {
        level_ = std::move(level);
        return *this;
    }

    // The level itself, made now if there is none yet.
    const LevelPtr& shared() const
    {
        if (!level_) level_ = newLevel();
        return level_;
    }
    operator const LevelPtr&() const { return shared(); } // NOLINT: reads as the level's pointer
    CanvasLevel* get() const { return shared().get(); }

    // Changes go to the node's own level; reads of a node without one see an empty level.
    CanvasLevel* operator->() { return shared().get(); }
    CanvasLevel& operator*() { return *shared(); }
    const CanvasLevel* operator->() const { return level_ ? level_.get() : &emptyLevel(); }
    const CanvasLevel& operator*() const { return *operator->(); }
    explicit operator bool() const { return true; }

    bool empty() const { return !level_ || level_->empty(); }

    // Two nodes without a level of their own have two different levels.
    friend bool operator==(const SubLevel& a, const SubLevel& b)
    {
        return &a == &b || (a.level_ && a.level_ == b.level_);
    }
    friend bool operator==(const SubLevel& a, const LevelPtr& b) { return a.level_ && a.level_ == b; }

private:
    static const CanvasLevel& emptyLevel()
    {
        static const CanvasLevel none;
        return none;
    }
    static void releaseTree(LevelPtr level);
    mutable LevelPtr level_;
};

// A node's date: none, a date the node holds itself, or a date object shared with other holders.
// Most dates of a tree belong to one node alone and cost no object of their own. A date becomes a
// shared object when something asks for one: taking it as a kit::DatePtr, or copying the NodeDate
// (a copied node, takeTaskValues), moves the node's own date into a new date object in place, and
// from then on every holder sees that one object, as holders of a DatePtr do. Reads and writes
// through -> and * go to whichever is held and make nothing shared.
class NodeDate {
public:
    NodeDate() = default;
    NodeDate(std::nullptr_t) { } // NOLINT: an absent date, as with a DatePtr
    NodeDate(kit::DatePtr date) { *this = std::move(date); } // NOLINT: holds the object handed in
    NodeDate(const NodeDate& other) { share(other.shared()); }
    // A date moved away leaves none behind, as a moved DatePtr does.
    NodeDate(NodeDate&& other) noexcept
        : d_(std::exchange(other.d_, std::monostate()))
    {
    }
    NodeDate& operator=(const NodeDate& other)
    {
        if (this != &other) share(other.shared());
        return *this;
    }
    NodeDate& operator=(NodeDate&& other) noexcept
    {
        if (this != &other) d_ = std::exchange(other.d_, std::monostate());
        return *this;
    }
    // A date object handed in is held as it is: the caller may keep it and write through it. One
    // that nobody else holds any more becomes the node's own date.
    NodeDate& operator=(const kit::DatePtr& date)
    {
        share(date);
        return *this;
    }
    NodeDate& operator=(kit::DatePtr&& date)
    {
        if (date && date.use_count() == 1)
            d_ = kit::Date(date->TotalSeconds());
        else
            share(std::move(date));
        return *this;
    }
    NodeDate& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }
    void reset() { d_ = std::monostate(); }

    // Writes the date: into the object held, so that every holder sees it, or, when there is
    // none, as the node's own date.
    void setSeconds(double seconds)
    {
        if (kit::Date* d = get())
            d->SetTotalSeconds(seconds);
        else
            d_ = kit::Date(seconds);
    }

    // The date, or null. A pointer to the node's own date holds only until it is made shared.
    kit::Date* get() const
    {
        if (kit::Date* own = std::get_if<kit::Date>(&d_)) return own;
        if (const Handle* shared = std::get_if<Handle>(&d_)) return (*shared)->get();
        return nullptr;
    }
    kit::Date* operator->() const { return get(); }
    kit::Date& operator*() const { return *get(); }
    explicit operator bool() const { return !std::holds_alternative<std::monostate>(d_); }
    // Whether the date is a shared object (false for none and for the node's own date).
    bool isShared() const { return std::holds_alternative<Handle>(d_); }

    // The date as a shared object (null for none), made one now if the node holds its own.
    const kit::DatePtr& shared() const
    {
        if (const kit::Date* own = std::get_if<kit::Date>(&d_))
            d_ = std::make_unique<kit::DatePtr>(kit::Date::make(own->TotalSeconds()));
        if (const Handle* shared = std::get_if<Handle>(&d_)) return **shared;
        static const kit::DatePtr none;
        return none;
    }
    operator const kit::DatePtr&() const { return shared(); } // NOLINT: reads as a DatePtr

    // Equal when both are absent or both are the same date.
    friend bool operator==(const NodeDate& a, std::nullptr_t) { return !a; }
    friend bool operator==(const NodeDate& a, const NodeDate& b) { return a.get() == b.get(); }
    friend bool operator==(const NodeDate& a, const kit::DatePtr& b) { return a.get() == b.get(); }

private:
    // A shared date is held through a handle of its own, so that a node's own date, by far the
    // most common, costs no more room than the date itself.
    using Handle = std::unique_ptr<kit::DatePtr>;
    void share(kit::DatePtr date)
    {
        if (!date)
            reset();
        else if (Handle* shared = std::get_if<Handle>(&d_))
            **shared = std::move(date);
        else
            d_ = std::make_unique<kit::DatePtr>(std::move(date));
    }
    mutable std::variant<std::monostate, kit::Date, Handle> d_;
};
static_assert(sizeof(NodeDate) <= 16);

// One goal, task or link node. The fields are grouped by size, so that the many nodes of a large
// tree waste no room between them.
struct DragPic {
    // The node's picture (110 x 110 with a mask). It is made only while the node's level is shown
    // or when the node changes there; elsewhere it stays null and is made again from the fields
    // below when the level is shown (see DragCanvas::EnsurePicture).
    NodeImage image;
    SubLevel mPics;
    QString Text;
    QString status;
    QString Notes;
    QString LinkPath;
    NodeDate dateD;
    NodeDate dateS;
    NodeDate dateF;
    std::weak_ptr<DragPic> ParentNode;
    std::weak_ptr<DragPic> CentralNode;
    int x = 0;
    int y = 0;
    int cangle = 0;
    int cposition = 0;
    int PDone = 0;
    int statuscode = 0;
    int LinkType = 0;
    int nsub = 0;
    bool BelongToCluster = false;
    bool BelongToClipBoard = false;
    bool Done = false;
    bool HasLink = false;
    bool isLink = false;
    bool Fernlock = false;

    // How the picture was last drawn, for making it again from the fields alone: the status
    // layers of a node just read (InitStatus) leave out the notice and a red node's percent, and
    // a level centre shows the done card by its done flag or its percent depending on who drew it.
    enum class Look : std::uint8_t { Full, JustRead };
    enum class CentreCard : std::uint8_t { ByDoneFlag, Open, Done };
    Look look = Look::Full;
    CentreCard centreCard = CentreCard::ByDoneFlag;

    DragPicPtr parentNode() const { return ParentNode.lock(); }
    DragPicPtr centralNode() const { return CentralNode.lock(); }
    bool hasSubLevel() const { return !mPics.empty(); }
};

// Each level goes with its nodes once the levels below them that nothing else holds have been taken
// out of them, so that no node's destructor reaches further down.
inline void SubLevel::releaseTree(LevelPtr level)
{
    std::vector<LevelPtr> pending;
    while (level) {
        if (level.use_count() == 1) {
            for (const DragPicPtr& node : *level) {
                LevelPtr& below = node->mPics.level_;
                if (node.use_count() == 1 && below && below.use_count() == 1)
                    pending.push_back(std::move(below));
            }
        }
        level.reset();
        if (pending.empty()) break;
        level = std::move(pending.back());
        pending.pop_back();
    }
}

// Gives a node another node's task values: caption, the three dates (the same date objects, so
// both see later writes), done flag, percent, status word and code. A level centre and its owner,
// and a task and its focus-zone copy, keep each other up to date this way.
inline void takeTaskValues(DragPic& to, const DragPic& from)
{
    to.Text = from.Text;
    to.dateD = from.dateD;
    to.dateF = from.dateF;
    to.dateS = from.dateS;
    to.Done = from.Done;
    to.PDone = from.PDone;
    to.status = from.status;
    to.statuscode = from.statuscode;
}

// One entry of the level stack: the level that was shown before going down, and the node whose
// sub-level is shown below it.
struct Task {
    LevelPtr mPics = newLevel();
    DragPicPtr Node;
};

// A new node of a tree read from a file: such a tree is many nodes, made in the pool of small
// objects.
inline DragPicPtr newReadNode()
{
    return std::allocate_shared<DragPic>(kit::PoolAllocator<DragPic>());
}
