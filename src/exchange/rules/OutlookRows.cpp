#include "exchange/rules/OutlookRows.h"

#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

namespace exchange {

namespace {

QString untabbed(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

std::optional<QDate> dayOf(const NodeDate& date)
{
    if (!date) return std::nullopt;
    return date->toQDate();
}

// Visits the tree in outline order without deep calls: `visit(node, index, depth)` for every node
// that is not a link; a node's sub-level right after it.
template <typename Visit>
void walk(const LevelPtr& top, Visit visit)
{
    if (!top) return;
    struct Frame {
        const CanvasLevel* level;
        size_t next = 0;
    };
    std::vector<Frame> stack { Frame { top.get() } };
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.level->size()) {
            stack.pop_back();
            continue;
        }
        const size_t i = f.next++;
        const DragPicPtr& node = (*f.level)[i];
        if (!node || node->isLink) continue;
        const int depth = static_cast<int>(stack.size()) - 1;
        visit(node, i, depth);
        if (node->hasSubLevel()) stack.push_back(Frame { node->mPics.get() });
    }
}

int codeOf(const DragPic& node)
{
    return node.statuscode >= status::kRed && node.statuscode <= status::kGreen ? node.statuscode : status::kGrey;
}

// Gives the owner of a level its centre's values: percent, done flag, status and the three dates
// as values of its own dates.
void copyToOwner(const DragPic& centre, DragPic& owner)
{
    owner.PDone = centre.PDone;
    owner.Done = centre.Done;
    owner.status = centre.status;
    owner.statuscode = centre.statuscode;
    for (auto field : { &DragPic::dateD, &DragPic::dateS, &DragPic::dateF }) {
        if (const kit::Date* from = (centre.*field).get())
            status::setDateValue(owner.*field, from->TotalSeconds());
        else
            owner.*field = nullptr;
    }
}

// What a level's counted children add up to.
struct Tally {
    int count = 0;
    int greens = 0;
    double sum = 0;
    int worst = status::kGreen;
    double latestDue = 0; // 0: none found yet
    bool undatedOpen = false;
    double earliestStart = 0;
    double latestFinish = 0;

    void add(const DragPic& e, bool& warning)
    {
        ++count;
        const int code = codeOf(e);
        if (code == status::kGreen)
            ++greens;
        else
            sum += e.PDone;
        worst = std::min(worst, code);
        if (code == status::kRed) warning = true;
        if (e.dateD) {
            const double d = e.dateD->TotalSeconds();
            if (latestDue == 0 || d > latestDue) latestDue = d;
        } else if (!e.Done) {
            undatedOpen = true;
        }
        if (e.dateS) {
            const double d = e.dateS->TotalSeconds();
            if (earliestStart == 0 || d < earliestStart) earliestStart = d;
        }
        if (e.dateF) {
            const double d = e.dateF->TotalSeconds();
            if (latestFinish == 0 || d > latestFinish) latestFinish = d;
        }
    }

    void into(DragPic& c) const
    {
        int w = worst;
        if (count > 0) {
            c.statuscode = w;
            c.status = status::rollUpWord(w);
        } else {
            w = status::kGrey;
            c.statuscode = status::kGrey;
            c.status = status::kWordGrey;
        }
        if (latestDue != 0 && !undatedOpen)
            status::setDateValue(c.dateD, latestDue);
        else
            c.dateD = nullptr;
        if (earliestStart != 0)
            status::setDateValue(c.dateS, earliestStart);
        else
            c.dateS = nullptr;
        if (greens > 0 || sum > 0) {
            c.PDone = static_cast<int>(100.0 * greens / count + sum / count);
            if (w == status::kGrey) c.status = status::kWordBlue;
        } else {
            c.PDone = 0;
        }
        if (latestFinish != 0 && w == status::kGreen) {
            status::setDateValue(c.dateF, latestFinish);
            c.Done = true;
            c.PDone = 100;
        } else {
            c.dateF = nullptr;
        }
        if (c.PDone < 100) c.Done = false;
        // The card a centre shows goes by its percent, as after any roll-up: the one it was made
        // with (a map's done mark) must not outlive the summary.
        c.centreCard = c.PDone >= 100 ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
    }
};

} // namespace

std::vector<OutlookTaskLine> OutlookTaskRows(const LevelPtr& top)
{
    std::vector<OutlookTaskLine> rows;
    walk(top, [&rows](const DragPicPtr& e, size_t index, int depth) {
        if (e->hasSubLevel() || (index == 0 && depth > 0)) return;
        rows.push_back(OutlookTaskLine { untabbed(e->Text), dayOf(e->dateD), dayOf(e->dateS), e->PDone,
            dayOf(e->dateF), untabbed(e->Notes) });
    });
    return rows;
}

std::vector<DragPicPtr> TaskMatrix(const LevelPtr& top)
{
    std::vector<DragPicPtr> tasks;
    walk(top, [&tasks](const DragPicPtr& e, size_t index, int) {
        if (!e->hasSubLevel() && index != 0) tasks.push_back(e);
    });
    return tasks;
}

bool UpdateTreeOutlook(
    const LevelPtr& top, const std::function<void(const DragPicPtr& centre, const DragPicPtr& owner)>& levelDone)
{
    bool warning = false;
    if (!top || top->empty()) return warning;
    // The walk keeps its own stack of levels: a tree may be far deeper than the call stack.
    struct Frame {
        LevelPtr level;
        DragPicPtr owner; // null for the top level
        size_t next = 1;
        size_t last = 0; // the last index, read once
        bool backFromSubLevel = false; // the child at `next` has had its sub-level rolled up
        Tally tally {};
    };
    std::vector<Frame> stack;
    stack.push_back(Frame { top, nullptr, 1, top->size() - 1 });
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next > f.last || f.next >= f.level->size()) {
            const DragPicPtr centre = f.level->front();
            const DragPicPtr owner = f.owner;
            f.tally.into(*centre);
            if (owner) copyToOwner(*centre, *owner);
            stack.pop_back();
            if (!stack.empty()) stack.back().backFromSubLevel = true;
            if (levelDone) levelDone(centre, owner);
            continue;
        }
        const DragPicPtr e = (*f.level)[f.next];
        if (!e || !e->BelongToCluster || e->isLink) {
            ++f.next;
            continue;
        }
        if (!f.backFromSubLevel) {
            e->CentralNode = f.level->front();
            if (e->hasSubLevel()) {
                const LevelPtr sub = e->mPics;
                sub->front()->ParentNode = e;
                stack.push_back(Frame { sub, e, 1, sub->size() - 1 }); // f is not used after this
                continue;
            }
        }
        f.backFromSubLevel = false;
        f.tally.add(*e, warning);
        ++f.next;
    }
    return warning;
}

} // namespace exchange
