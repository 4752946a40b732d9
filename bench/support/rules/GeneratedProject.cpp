/*
 * Builds benchmark inputs that come out the same on every run. A seeded generator picks captions,
 * status, progress, dates and notes from fixed word lists. ring puts a centre and its nodes on an
 * ellipse, and generateProject grows sub-levels breadth first from a queue of ring nodes that have
 * no sub-level yet. generatedProjectFile writes each size once to a temporary folder and caches
 * its path. countNodes walks all levels with a stack, and generatedMap writes nested mind-map XML
 * directly, without building a tree.
 */
#include "rules/GeneratedProject.h"

#include "kit/rules/Date.h"
#include "kit/rules/Files.h"
#include "projectfile/rules/ProjectIO.h"

#include <QTemporaryDir>
#include <map>

#include <QStringList>
#include <cmath>
#include <deque>
#include <vector>

namespace benchsupport {

namespace {

// A small fixed generator: every run makes the same project.
struct Dice {
    std::uint64_t state;
    unsigned next(unsigned range)
    {
        // The state advances linearly modulo 2^64, and the bits from 33 up are reduced by range;
        // range must not be zero.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state >> 33) % range);
    }
};

const char* const kVerbs[] = { "Draft", "Review", "Order", "Plan", "Book", "Check", "Prepare", "Test",
    "Agree", "Update", "Collect", "Send", "Train", "Install", "Publish", "Budget" };
const char* const kThings[] = { "supplier contract", "launch brochure", "site survey", "staff rota",
    "press release", "test plan", "warehouse shelving", "customer interviews", "quarterly figures",
    "safety audit", "website copy", "van hire", "venue", "training slides", "price list", "server upgrade" };
// The empty tails repeat, so three draws in ten add nothing to the caption.
const char* const kTails[] = { "", "", " for the north site", " with finance", " before the trade fair",
    " (phase 2)", " and sign off", " for the new office", "", " with the design team" };
const char* const kNotes[] = { "Ask Dana for last year's figures before starting.",
    "Waiting on the quote from the second supplier; chase on Monday if nothing has come.",
    "Keep the receipts. The budget line is shared with marketing.",
    "See the shared folder for the draft.\nThree reviewers have to agree." };
const char* const kWords[] = { "grey", "blue", "yellow", "red", "green" };

void fill(DragPic& node, Dice& dice)
{
    node.Text = QString::fromLatin1(kVerbs[dice.next(16)]) + QLatin1Char(' ')
        + QString::fromLatin1(kThings[dice.next(16)]) + QString::fromLatin1(kTails[dice.next(10)]);
    node.status = QString::fromLatin1(kWords[dice.next(5)]);
    // A green status means done at 100 percent; any other status gets progress in steps of ten,
    // from 0 to 90.
    node.Done = node.status == u"green";
    node.PDone = node.Done ? 100 : static_cast<int>(dice.next(10)) * 10;
    // 85 draws in 100 give dates. Start and due share month and day a year apart, and the day
    // stops at 28 so every month has it. A done node also gets a finish at half past an hour from
    // 9 to 16.
    if (dice.next(100) < 85) {
        const int month = 1 + static_cast<int>(dice.next(12));
        const int day = 1 + static_cast<int>(dice.next(28));
        node.dateS = kit::Date::make(2026, month, day);
        node.dateD = kit::Date::make(2027, month, day);
        if (node.Done) node.dateF = kit::Date::make(2026, month, day, 9 + static_cast<int>(dice.next(8)), 30);
    }
    // One node in six gets a note, and one in a thousand gets Fernlock.
    if (dice.next(6) == 0) node.Notes = QString::fromLatin1(kNotes[dice.next(4)]);
    node.Fernlock = dice.next(1000) == 0;
}

// A sub-level (or the top level) around `centre`: the centre first, then up to ten ring nodes.
void ring(
    CanvasLevel& level, const DragPicPtr& centre, int children, Dice& dice, std::deque<DragPicPtr>& owners)
{
    centre->BelongToCluster = true;
    centre->cangle = -1;
    centre->cposition = 0;
    centre->x = 377;
    centre->y = 217;
    centre->Fernlock = false;
    // The centre goes in first, so a level's front element is its centre.
    level.push_back(centre);
    for (int i = 0; i < children; ++i) {
        auto node = std::make_shared<DragPic>();
        fill(*node, dice);
        node->BelongToCluster = true;
        node->cposition = i;
        // Ten nodes at 36-degree steps go round the ellipse of radii 200 and 170: node 0 sits at
        // (577, 217) and node 5 at (177, 217).
        node->cangle = i * 36;
        const double a = i * 36.0 * M_PI / 180.0;
        node->x = 377 + static_cast<int>(std::lround(200 * std::cos(a)));
        node->y = 217 + static_cast<int>(std::lround(170 * std::sin(a)));
        node->CentralNode = centre;
        level.push_back(node);
        // Each ring node is queued as a later owner of a sub-level, which makes the growth breadth
        // first.
        owners.push_back(node);
    }
}

} // namespace

LevelPtr generateProject(long nodes)
{
    Dice dice { 0x5eedULL };
    LevelPtr top = newLevel();
    auto project = std::make_shared<DragPic>();
    fill(*project, dice);
    project->Text = QStringLiteral("Company plan");
    std::deque<DragPicPtr> owners;
    // The count assumes a full top ring of eleven. For nodes below 22 the loop adds no sub-level,
    // and a smaller top ring comes from the clamp that follows.
    long count = 1 + 10;
    ring(*top, project, static_cast<int>(std::min<long>(10, std::max<long>(0, nodes - 1))), dice, owners);
    // Each sub-level adds 11 records, its centre plus ten tasks, and is added only while it fits.
    // For nodes 100, eight sub-levels bring the count to 99, and another would make 110.
    while (!owners.empty() && count + 11 <= nodes) {
        DragPicPtr owner = owners.front();
        owners.pop_front();
        auto centre = std::make_shared<DragPic>();
        // The centre carries the owner's task values and notes, and ParentNode with HasLink links
        // owner and sub-level both ways.
        takeTaskValues(*centre, *owner);
        centre->Notes = owner->Notes;
        centre->ParentNode = owner;
        owner->HasLink = true;
        ring(*owner->mPics, centre, 10, dice, owners);
        count += 11;
    }
    return top;
}

QString generatedProjectFile(long nodes)
{
    // These function statics last as long as the process, so each size is generated once;
    // QTemporaryDir removes the folder when the process ends.
    static QTemporaryDir dir;
    static std::map<long, QString> made;
    if (auto it = made.find(nodes); it != made.end()) return it->second;
    const QString file = dir.filePath(QStringLiteral("generated-%1.qmx").arg(nodes));
    // The main window's canvas size, as a project saved there has it.
    if (!kit::writeFileAtomically(file, projectfile::writeProject(*generateProject(nodes), 865, 545)))
        return QString();
    // Only a write that succeeded is cached, so a failed one returns an empty path and is tried
    // again on the next call.
    made[nodes] = file;
    return file;
}

long countNodes(const CanvasLevel& top)
{
    long count = 0;
    std::vector<const CanvasLevel*> todo { &top };
    while (!todo.empty()) {
        const CanvasLevel* level = todo.back();
        todo.pop_back();
        // Each level's size includes its centre, so a node that owns a sub-level counts twice:
        // once in its own level and once as that level's centre.
        count += static_cast<long>(level->size());
        for (const DragPicPtr& node : *level) {
            if (node->hasSubLevel()) todo.push_back(node->mPics.get());
        }
    }
    return count;
}

QByteArray generatedMap(long nodes)
{
    // The children of node k are 10k+1 .. 10k+10: written depth first by an explicit stack.
    QByteArray out = "<map version=\"1.0.1\">\n<!-- generated -->\n";
    out.reserve(nodes * 120);
    struct Frame {
        long node;
        long nextChild;
    };
    // A frame holds a node and its next child slot, from 1 to 10; node 0 is opened before the
    // loop.
    std::vector<Frame> stack { Frame { 0, 1 } };
    const auto open = [&out](long k) {
        out += "<node CREATED=\"1242813600000\" ID=\"ID_" + QByteArray::number(static_cast<qlonglong>(k))
            + "\" MODIFIED=\"1242813600000\" TEXT=\"Task " + QByteArray::number(static_cast<qlonglong>(k))
            + " of the plan\">";
        // Nodes 1, 4, 7 … get a note, nodes 2, 5, 8 … an attribute, and 0, 3, 6 … neither.
        if (k % 3 == 1)
            out += "<richcontent TYPE=\"NOTE\"><html><body><p>A note of a few words</p></body></html></richcontent>";
        else if (k % 3 == 2)
            out += "<attribute NAME=\"owner\" VALUE=\"Ann\"/>";
        out += '\n';
    };
    open(0);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const long child = f.node * 10 + f.nextChild;
        // Children are numbered in order, so the first number at or past nodes closes the node:
        // with nodes 25, node 2 gets 21 to 24, and node 3 closes at once.
        if (f.nextChild > 10 || child >= nodes) {
            out += "</node>\n";
            stack.pop_back();
            continue;
        }
        // f is advanced before the push, because push_back may move the stack's storage and leave
        // f referring to freed memory.
        ++f.nextChild;
        open(child);
        stack.push_back(Frame { child, 1 });
    }
    out += "</map>\n";
    return out;
}

} // namespace benchsupport
