#pragma once
// The records of the goal tree: one node (DragPic), one level (a shared array of nodes whose
// element 0 is the level's centre), and one entry of the level stack (Task).
//
// Nodes and levels are shared objects: a level is held by the node that owns it, by the canvas
// while it is shown and by the level stack, and all of them see the same array. The links back up
// the tree (ParentNode, CentralNode) are weak, so a sub-tree that nothing holds any more is freed.
#include "kit/Date.h"
#include "kit/Picture.h"

#include <QString>
#include <cstdint>
#include <memory>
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

// One goal, task or link node.
struct DragPic {
    // The node's picture (110 x 110 with a mask). It is made only while the node's level is shown
    // or when the node changes there; elsewhere it stays null and is made again from the fields
    // below when the level is shown (see DragCanvas::EnsurePicture).
    kit::Picture image;
    int x = 0;
    int y = 0;
    bool BelongToCluster = false;
    int cangle = 0;
    int cposition = 0;
    LevelPtr mPics = newLevel();
    bool BelongToClipBoard = false;
    QString Text;
    QString status;
    kit::DatePtr dateD;
    kit::DatePtr dateS;
    kit::DatePtr dateF;
    bool Done = false;
    int PDone = 0;
    bool HasLink = false;
    int statuscode = 0;
    QString Notes;
    QString LinkPath;
    int LinkType = 0;
    bool isLink = false;
    bool Fernlock = false;
    std::weak_ptr<DragPic> ParentNode;
    std::weak_ptr<DragPic> CentralNode;
    int nsub = 0;

    // How the picture was last drawn, for making it again from the fields alone: the status
    // layers of a node just read (InitStatus) leave out the notice and a red node's percent, and
    // a level centre shows the done card by its done flag or its percent depending on who drew it.
    enum class Look : std::uint8_t { Full, JustRead };
    enum class CentreCard : std::uint8_t { ByDoneFlag, Open, Done };
    Look look = Look::Full;
    CentreCard centreCard = CentreCard::ByDoneFlag;

    DragPicPtr parentNode() const { return ParentNode.lock(); }
    DragPicPtr centralNode() const { return CentralNode.lock(); }
    bool hasSubLevel() const { return !mPics->empty(); }
};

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
