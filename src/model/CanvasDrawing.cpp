// Start-up of the canvas, the drawing of the level shown into the off-screen buffer, the small
// repaints after a change, and the main window's title.
#include "kit/rules/LargeTable.h"
#include "kit/rules/Seams.h"
#include "model/CardSize.h"
#include "model/DragCanvas.h"
#include "model/rules/RingGeometry.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"
#include "status/rules/StatusWords.h"
#include "util/rules/MEnhancedDrawString.h"
#include "util/rules/Module1.h"

#include <QFontMetricsF>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace {

const QColor kNumber(0x00, 0x00, 0x40);

const QString kProjectName = QStringLiteral("MyProjectName");

// A level of more nodes than this keeps no card made only to draw it.
constexpr size_t kCardsKept = 2000;

// The pixels a rectangle of a card's open pixels may take in that are not open: the rectangles
// stay few and close to what is open.
constexpr int kPartWaste = 256;
// The rectangles a card's open pixels are kept as, at most.
constexpr std::uint32_t kMostParts = 24;

// The information block has a wide and a narrow placement, by the main screen's width.
bool wideScreen()
{
    return kit::screenGeometry().width() >= 1024;
}

// A mark made from a named picture and its named mask.
kit::Picture makeMark(int w, int h, const QString& picture, const QString& mask)
{
    kit::Picture mark(w, h);
    mark.mask().graphics().DrawPicture(pictures::named(mask), 0, 0);
    mark.graphics().DrawPicture(pictures::named(picture), 0, 0);
    return mark;
}

// The pixels of a rectangle of the canvas that a card drawn later covers fully, a bit each.
class Coverage {
public:
    explicit Coverage(const QRect& area)
        : area_(area)
        , words_((std::max(0, area.width()) + 63) / 64)
        , bits_(static_cast<size_t>(words_) * static_cast<size_t>(std::max(0, area.height())), 0)
    {
    }
    // Whether a pixel of canvas row y, columns [a, b), within the rectangle is left uncovered.
    bool anyOpen(int y, int a, int b) const
    {
        bool open = false;
        visit(bits_.data(), y, a, b,
            [&open](const std::uint64_t& word, std::uint64_t bits) { open = open || (word & bits) != bits; });
        return open;
    }
    void cover(int y, int a, int b)
    {
        visit(bits_.data(), y, a, b, [](std::uint64_t& word, std::uint64_t bits) { word |= bits; });
    }
    // Hands `run` each run [first, end) of open pixels of row y within columns [a, b).
    template <class Run> void openRuns(int y, int a, int b, Run&& run) const
    {
        int start = -1;
        int end = -1;
        int base = 0;
        visit(
            bits_.data(), y, a, b,
            [&](const std::uint64_t& word, std::uint64_t bits) {
                std::uint64_t open = ~word & bits;
                while (open != 0) {
                    const int from = std::countr_zero(open);
                    const int length = std::countr_one(open >> from);
                    if (base + from != end) {
                        if (start >= 0) run(start + area_.left(), end + area_.left());
                        start = base + from;
                    }
                    end = base + from + length;
                    open = length + from >= 64 ? 0 : open & ~(((std::uint64_t(1) << length) - 1) << from);
                }
                base += 64;
            },
            &base);
        if (start >= 0) run(start + area_.left(), end + area_.left());
    }

private:
    // Hands `step` each word of row y that columns [a, b) reach, with the bits of those columns.
    // `wordStart`, when given, is set to the column (within the rectangle) of the first word's bit 0.
    template <class Word, class Step>
    void visit(Word* data, int y, int a, int b, Step&& step, int* wordStart = nullptr) const
    {
        if (y < area_.top() || y > area_.bottom()) return;
        a = std::max(a, area_.left()) - area_.left();
        b = std::min(b, area_.right() + 1) - area_.left();
        if (a >= b) return;
        if (wordStart) *wordStart = (a / 64) * 64;
        Word* row = data + static_cast<size_t>(y - area_.top()) * static_cast<size_t>(words_);
        for (int w = a / 64; w <= (b - 1) / 64; ++w) {
            const int from = std::max(a, w * 64) - w * 64;
            const int to = std::min(b, w * 64 + 64) - w * 64;
            const std::uint64_t bits = (to - from == 64) ? ~std::uint64_t(0) : (((std::uint64_t(1) << (to - from)) - 1) << from);
            step(row[w], bits);
        }
    }
    QRect area_;
    int words_;
    std::vector<std::uint64_t> bits_;
};

// A card's rows as its mask gives them: the columns [first, end) that show anything, and a run of
// columns that hide what lies below completely (an empty run when no pixel of the row does).
struct CardRows {
    std::vector<std::pair<int, int>> shown;
    std::vector<std::pair<int, int>> opaque;
};

CardRows rowsOf(const kit::Picture& card)
{
    CardRows rows;
    const int w = card.Width();
    const int h = card.Height();
    rows.shown.assign(static_cast<size_t>(h), { 0, w });
    rows.opaque.assign(static_cast<size_t>(h), { 0, w });
    const kit::Picture* mask = card.maskIfAny();
    if (!mask) return rows;
    const QImage& m = mask->image();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m.constScanLine(std::min(y, m.height() - 1)));
        const int mw = std::min(w, m.width());
        int first = mw;
        int last = -1;
        int runStart = -1;
        int runEnd = -1;
        for (int x = 0; x < mw; ++x) {
            const int red = qRed(line[x]);
            if (red < 255) {
                first = std::min(first, x);
                last = x;
            }
            // The first run of fully visible pixels: enough to decide what it hides.
            if (red == 0 && runEnd < 0) {
                if (runStart < 0) runStart = x;
            } else if (runStart >= 0 && runEnd < 0) {
                runEnd = x;
            }
        }
        if (runStart >= 0 && runEnd < 0) runEnd = mw;
        // Pixels beyond the mask's width show the picture as it is.
        if (mw < w) last = w - 1;
        rows.shown[static_cast<size_t>(y)] = last < 0 ? std::pair { 0, 0 } : std::pair { std::min(first, mw), last + 1 };
        rows.opaque[static_cast<size_t>(y)] = runStart < 0 ? std::pair { 0, 0 } : std::pair { runStart, runEnd };
    }
    return rows;
}

// The rows of a card's mask, kept by the mask's pixels: the cards of a level share a few masks.
const CardRows& cardRows(const kit::Picture& card)
{
    static auto& known = *new std::map<qint64, CardRows>;
    const kit::Picture* mask = card.maskIfAny();
    const qint64 key = mask ? mask->image().cacheKey() : -static_cast<qint64>(card.Width()) * 65536 - card.Height();
    auto it = known.find(key);
    if (it == known.end()) {
        if (known.size() >= 256) known.clear();
        it = known.emplace(key, rowsOf(card)).first;
    }
    return it->second;
}

// The pixels of a rectangle of a surface's target (within the target), row by row.
QRect onTarget(const kit::Graphics& g, const QRect& r)
{
    const QImage* target = g.target();
    if (!target || target->depth() != 32) return QRect();
    return r.translated(g.Origin()) & target->rect();
}

void readPixels(const kit::Graphics& g, const QRect& on, std::vector<QRgb>& pixels)
{
    pixels.clear();
    for (int y = on.top(); y <= on.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(g.target()->constScanLine(y)) + on.left();
        pixels.insert(pixels.end(), line, line + on.width());
    }
}

// The pixel of a card's 32-bit composite at `in`, nothing outside it.
QRgb cardPixel(const QImage& picture, const QPoint& in)
{
    return picture.valid(in) ? reinterpret_cast<const QRgb*>(picture.constScanLine(in.y()))[in.x()] : 0;
}

// A premultiplied pixel drawn over another as the raster engine draws a picture at whole pixels
// (source over, its rounding).
QRgb over(QRgb s, QRgb d)
{
    if (s >= 0xff000000u) return s;
    if (s == 0) return d;
    const std::uint32_t a = 255 - qAlpha(s);
    std::uint32_t t = (d & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t u = ((d >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return s + (u | t);
}

} // namespace

void DragCanvas::Init()
{
    if (!InitState) mSavedPics = mPics;
    InitState = true;

    pnote = makeMark(13, 16, QStringLiteral("smallnote"), QStringLiteral("smallnotemask"));
    pfocus = makeMark(18, 18, QStringLiteral("tmark"), QStringLiteral("tmarkmask"));

    kit::Picture centre(110, 110);
    if (centre.isNull()) {
        kit::alert(
            QStringLiteral("Out of memory.  Please increase the RAM allocation to the IDE (or built app)."));
        return;
    }
    kit::Graphics& g = centre.graphics();
    g.ForeColor = palette::kCardGreen;
    g.FillRect(0, 0, 110, 110);
    g.DrawPicture(pictures::named(QStringLiteral("deepblue")), 0, 0);
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    g.Bold = true;
    g.ForeColor = palette::kWhite;
    MEnhancedDrawString::DrawString(g, kProjectName, 5, 57, 100, 2, 40);

    kit::Graphics& m = centre.mask().graphics();
    m.ClearRect(0, 0, 110, 110);
    m.DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);

    DrawCluster({ centre }, 1);

    if (mPics->at(0)->Text.isEmpty()) mPics->at(0)->Text = kProjectName;
    if (!UpdatingTask) UpdateWindowTitle();
}

void DragCanvas::DrawCluster(const std::vector<kit::Picture>& pictures, int count)
{
    const int W = Width();
    const int H = Height();
    cx = CentreX();
    cy = CentreY();
    if (count < 1 || pictures.empty()) return;
    const size_t first = mPics->size();
    AddPicture(pictures[0], cx, cy, true);
    mPics->at(0)->status = status::kWordDeepBlue;
    const int n = count - 1;
    for (int i = 1; i <= n && i < static_cast<int>(pictures.size()); ++i) {
        const QPoint p = ring::place(W, H, n, i);
        AddPicture(pictures[static_cast<size_t>(i)], p.x(), p.y(), true);
        if (first + static_cast<size_t>(i) < mPics->size())
            mPics->at(first + static_cast<size_t>(i))->cposition = i;
    }
}

void DragCanvas::PrepareBuffer()
{
    const int W = std::max(1, Width());
    const int H = std::max(1, Height());
    if (mBuffer.isNull() || mBuffer.Width() != W || mBuffer.Height() != H) {
        mBuffer = kit::Picture(W, H);
        bufferStale_ = true;
    }
    if (mBuffer.isNull()) {
        // Drawing is skipped until a buffer can be made; the project stays as it is. The report
        // waits for the event loop, since this may run inside a paint event.
        const QSize size(W, H);
        if (bufferFailedFor_ != size) {
            bufferFailedFor_ = size;
            QTimer::singleShot(0, this, [] { kit::alert(QStringLiteral("Out of memory.")); });
        }
    } else {
        bufferFailedFor_ = QSize();
    }
}

void DragCanvas::Redraw(kit::Graphics& g, int x, int y, int w, int h)
{
    if (NoDraw || mPics->empty() || OpeningFile) return;
    const int W = Width();
    const int H = Height();
    cx = CentreX();
    cy = CentreY();

    // Only the rectangle changes: the rest of the buffer keeps what it shows.
    g.SetClip(x, y, w, h);

    // Background and frame.
    g.ClearRect(x, y, w, h);
    if (mRepaint || x < 10 || y < 10 || x > W - 150) {
        g.ForeColor = palette::kPaleBlue;
        g.FillRect(0, 0, W, H);
        g.ForeColor = palette::kWhite;
        g.FillRoundRect(0, 0, W, H, 16, 16);
        g.ForeColor = palette::kSilver;
        g.DrawRoundRect(0, 0, W, H, 16, 16);
    } else {
        g.ForeColor = palette::kSilver;
        g.DrawRoundRect(0, 0, W, H, 16, 16);
    }
    if (!FocusOn) {
        g.ForeColor = palette::kSilver;
        g.DrawLine(W - 240, 50, W - 240, H - 50);
    }

    // The clipboard strip's caption.
    g.ForeColor = palette::kBlack;
    if (!FocusOn) {
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.Bold = false;
        g.ForeColor = palette::kDimGrey;
        g.DrawString(QStringLiteral("Clipboard Area"), W - 160, 30);
        g.ForeColor = palette::kSilver;
        g.DrawRoundRect(W - 172, 15, 107, 21, 7, 7);
    }
    g.ForeColor = palette::kSilver;

    // Nodes in drawing order: ring lines and numbers under each ring node, then its picture. Only
    // the cards that reach into the rectangle are made. On a crowded level a card made here is let
    // go once drawn (it is made again from its node when needed): kept, the cards of a level of
    // many thousands of nodes would take gigabytes.
    //
    // On a crowded ring most of a card lies under the cards drawn after it. Before drawing, the
    // cards are visited from the last drawn to the first to find what each can still show: a card
    // whose every visible pixel lies under fully visible pixels of later cards changes no pixel
    // and is not drawn; a card whose pixels that show lie outside its own texts and marks shows
    // there what its status image on a blank card shows, so that shared picture is drawn in its
    // place and the card is not made.
    const bool keepCards = mPics->size() <= kCardsKept;
    enum class Way : unsigned char { Hidden, Shared, Own };
    struct Plan {
        Way way = Way::Hidden;
        const kit::Picture* shared = nullptr;
        // Where the card can still show a pixel: `parts` rectangles of `openParts` from `firstPart`
        // on (none: anywhere). Later cards cover the rest fully, so the card is drawn there only.
        std::uint32_t firstPart = 0;
        std::uint32_t parts = 0;
        QRect box; // the rectangles' bounds: the card is drawn in one piece, there
    };
    std::vector<QRect> openParts;
    const auto partsOf = [&openParts](const Plan& plan) {
        return std::span<const QRect>(openParts.data() + plan.firstPart, plan.parts);
    };
    const size_t count = mPics->size();
    kit::LargeVector<Plan> plans(count + 1); // the last one is the centre drawn again
    const auto cardRect = [](const DragPic& node) {
        const int pw = cardsize::width(node);
        const int ph = cardsize::height(node);
        return QRect(node.x - pw / 2, node.y - ph / 2, pw, ph);
    };
    const QRect area = QRect(x, y, w, h) & QRect(0, 0, W, H);
    // When every card reaching the rectangle is made already (a small level after its first
    // paint), no card is to be spared: each is drawn as it is, and the coverage pass is not run.
    bool allMade = true;
    for (size_t k = 0; k < count && allMade; ++k) {
        const DragPic& node = *mPics->at(k);
        allMade = node.image.isNull() ? !area.intersects(cardRect(node)) : true;
    }
    if (allMade) {
        for (size_t k = 0; k < count; ++k)
            if (area.intersects(cardRect(*mPics->at(k)))) plans[k].way = Way::Own;
        plans[count] = plans[0];
    } else {
        Coverage covered(area);
        std::vector<QRect> ink;
        // The ink last sought against the open pixels, and whether one of them showed: a card of
        // the same ink against the same open pixels (its place's stack: the same open parts, and
        // no card covered since) shows as that one.
        struct Sought {
            std::vector<QRect> ink;
            std::uint32_t firstPart = 0;
            std::uint32_t parts = 0;
            bool known = false;
            bool shows = false;
        } sought;
        std::vector<QRect> inCard; // where the card shows, in its own coordinates
        std::vector<size_t> above; // the rectangles of open pixels that reach the row above
        std::vector<size_t> reaching;
        std::vector<int> openPixels; // the open pixels in each rectangle of the card being looked at
        // The card visited last (drawn next) whose rows were known. A ring of many thousands of
        // nodes puts dozens of cards on each place: a card at the same place with the same mask
        // covers nothing more, and can show only what that card left open, found once for all.
        struct Last {
            QRect card;
            const CardRows* rows = nullptr;
            bool leftKnown = false;
            std::uint32_t leftFirst = 0;
            std::uint32_t leftParts = 0;
        } last;
        const kit::Picture* lastShared = nullptr;
        const CardRows* lastSharedRows = nullptr;
        for (size_t k = count + 1; k-- > 0;) {
            const DragPicPtr& node = mPics->at(k == count ? 0 : k);
            const QRect card = cardRect(*node);
            const int ph = card.height();
            const int pw = card.width();
            const int left = card.left();
            const int top = card.top();
            if (!area.intersects(card)) continue;
            Plan& plan = plans[k];
            const CardRows* rows = nullptr;
            if (!node->image.isNull()) {
                rows = &cardRows(node->image);
                plan.way = Way::Own;
            } else if (NoPictures) {
                continue; // no card is made now: nothing is drawn
            } else if (IsLevelCentre(node) || node == Highlit) {
                plan.way = Way::Own; // its mask is not the plain one: every pixel may show, none hides
            } else {
                plan.shared = &nodepic::plainCard(*node);
                if (plan.shared != lastShared) {
                    lastShared = plan.shared;
                    lastSharedRows = &cardRows(*plan.shared);
                }
                rows = lastSharedRows;
                plan.way = Way::Shared;
            }
            const auto spanOf = [&](int r) {
                return rows ? rows->shown[static_cast<size_t>(r)] : std::pair { 0, pw };
            };
            const bool again = rows && last.rows == rows && last.card == card;
            // The open pixels as a few rectangles: a run of a row joins a rectangle reaching the
            // row above while that takes in few pixels that are not open. The rectangles tell which
            // of the card's texts and marks can show; the card is drawn within their bounds.
            const auto findParts = [&](Plan& into) {
                into.firstPart = static_cast<std::uint32_t>(openParts.size());
                above.clear();
                openPixels.clear();
                for (int r = 0; r < ph; ++r) {
                    const std::pair<int, int> span = spanOf(r);
                    if (span.first >= span.second) {
                        above.clear();
                        continue;
                    }
                    reaching.clear();
                    covered.openRuns(top + r, left + span.first, left + span.second, [&](int a, int b) {
                        const QRect run(a, top + r, b - a, 1);
                        for (const size_t index : above) {
                            QRect& part = openParts[index];
                            if (part.right() + 1 < a || part.left() > b) continue;
                            const QRect joined = part.united(run);
                            const int useful = openPixels[index - into.firstPart] + (b - a);
                            if (joined.width() * joined.height() - useful > kPartWaste) continue;
                            part = joined;
                            openPixels[index - into.firstPart] = useful;
                            if (std::find(reaching.begin(), reaching.end(), index) == reaching.end())
                                reaching.push_back(index);
                            return;
                        }
                        reaching.push_back(openParts.size());
                        openParts.push_back(run);
                        openPixels.push_back(b - a);
                    });
                    std::swap(above, reaching);
                }
                into.parts = static_cast<std::uint32_t>(openParts.size()) - into.firstPart;
                // Pixels scattered over many rectangles are kept as one.
                if (into.parts > kMostParts) {
                    QRect all;
                    for (const QRect& part : partsOf(into))
                        all |= part;
                    openParts.resize(into.firstPart);
                    openParts.push_back(all);
                    into.parts = 1;
                }
            };
            if (again) {
                // What the card at the same place drawn next left open, the same for every card of
                // the place drawn before it.
                if (!last.leftKnown) {
                    Plan left;
                    findParts(left);
                    last.leftFirst = left.firstPart;
                    last.leftParts = left.parts;
                    last.leftKnown = true;
                }
                plan.firstPart = last.leftFirst;
                plan.parts = last.leftParts;
            } else {
                findParts(plan);
            }
            for (const QRect& part : partsOf(plan))
                plan.box |= part;
            const bool shows = plan.parts > 0;
            // Where the card's own texts and marks go, sought only for a card that shows: the card
            // is its own where one of them has an open pixel.
            bool inkShows = false;
            if (shows && plan.way == Way::Shared) {
                inCard.clear();
                for (const QRect& part : partsOf(plan))
                    inCard.push_back(part.translated(-left, -top));
                nodepic::plainInk(*node, pnote, pfocus, ink, inCard);
                if (sought.known && sought.firstPart == plan.firstPart && sought.parts == plan.parts
                    && sought.ink == ink) {
                    inkShows = sought.shows;
                } else {
                    for (const QRect& mark : ink) {
                        const int bottom = std::min(ph - 1, mark.bottom());
                        for (int r = std::max(0, mark.top()); r <= bottom && !inkShows; ++r) {
                            const std::pair<int, int> span = spanOf(r);
                            const int a = std::max(span.first, mark.left());
                            const int b = std::min(span.second, mark.right() + 1);
                            inkShows = a < b && covered.anyOpen(top + r, left + a, left + b);
                        }
                        if (inkShows) break;
                    }
                    sought = Sought { ink, plan.firstPart, plan.parts, true, inkShows };
                }
            }
            if (!shows)
                plan.way = Way::Hidden;
            else if (inkShows)
                plan.way = Way::Own;
            if (!again) {
                if (rows) {
                    for (int r = 0; r < ph; ++r) {
                        const std::pair<int, int> run = rows->opaque[static_cast<size_t>(r)];
                        if (run.first < run.second)
                            covered.cover(top + r, left + run.first, left + run.second);
                    }
                    sought.known = false;
                }
                last = Last { card, rows, false, 0, 0 };
            }
        }
    }
    // A card drawn within a rectangle of the canvas only.
    const auto drawWithin = [&](const kit::Picture& picture, QPoint at, const QRect& within) {
        g.SetClip(within.x(), within.y(), within.width(), within.height());
        g.DrawPicture(picture, at.x(), at.y());
        g.SetClip(x, y, w, h);
    };
    const auto drawPicture = [&](const DragPicPtr& node, const Plan& plan) {
        if (plan.way == Way::Hidden) return;
        const QPoint at = cardRect(*node).topLeft();
        const bool made = plan.way == Way::Own && node->image.isNull();
        if (plan.way == Way::Own) EnsurePicture(node);
        const kit::Picture& picture = plan.way == Way::Shared ? *plan.shared : node->image.picture();
        if (plan.parts == 0)
            g.DrawPicture(picture, at.x(), at.y());
        else
            drawWithin(picture, at, plan.box);
        if (made && !keepCards) node->image = kit::Picture();
    };
    // A run: ring nodes one after another on one place, each the same shared card drawn after the
    // same line and, on a numbered ring, its own number. The line, drawn solid and unblended, gives
    // its pixels the line's colour whatever they showed: only the run's last line can show, and the
    // others are not drawn. Every number is drawn. Away from the numbers, the cards change what they
    // show one card after another, one pixel at a time, the card over itself: once a card changes
    // no pixel there, the cards after it change none and are not drawn there; once the third card is
    // seen to give what the card drawn over the second gives, the pixels still changing are worked
    // out as the raster engine would blend them, without drawing. Where the numbers meet what the
    // cards can still show, each card is drawn after each number; once the cards stop there, the
    // numbers wait for one another there too, but for the pixels a card hides (the run's last card
    // covers them) and those it blends over (each number and each card come there in turn). The
    // run's last node is drawn whole, after them.
    struct Run {
        QPoint at;
        const kit::Picture* shared = nullptr;
        std::uint32_t firstPart = 0;
        QRect on; // the pixels of the target that can change
        QPoint card; // the card's top left on the target
        bool numbered = false;
        QRect meeting; // on the canvas: where the numbers meet the cards' open pixels
        QRect between; // on the canvas: the bounds of the pixels of `meeting` the card blends over
        int drawn = 0;
        bool settled = false;
        bool folding = false;
        // Whether the card drawn over `between` was seen to give what `over` works out (then it
        // is worked out there, not drawn), once tried.
        bool betweenTried = false;
        bool betweenWorkedOut = false;
        int owed = 0; // cards worked out, not drawn
    } run;
    std::vector<QRgb> first;
    std::vector<QRgb> before;
    std::vector<QRgb> now;
    std::vector<int> moving; // with `folding`: the pixels still changing, by their place in `on`
    // With numbers: which pixels of `on` no later card covers, by their place in `on`. The numbers
    // may reach the others, and whatever the run leaves there is covered: they are not compared.
    std::vector<QRgb> openMask; // all ones where open, else 0
    bool masked = false;
    const auto settle = [&] {
        if (!run.folding || run.owed == 0) return;
        const QImage& picture = run.shared->composite();
        QImage& target = *g.target();
        for (const int k : moving) {
            const QPoint p(run.on.left() + k % run.on.width(), run.on.top() + k / run.on.width());
            const QPoint in = p - run.card;
            const QRgb s = cardPixel(picture, in);
            QRgb& pixel = reinterpret_cast<QRgb*>(target.scanLine(p.y()))[p.x()];
            for (int n = 0; n < run.owed; ++n) {
                const QRgb next = over(s, pixel);
                if (next == pixel) break;
                pixel = next;
            }
        }
        run.owed = 0;
    };
    // The cards and lines of a crowded level are many small drawings: one painter for them all.
    std::optional<kit::Graphics::Batch> batch;
    if (!allMade) batch.emplace(g.target());
    const auto numberedAt = [this](const DragPicPtr& node, int ring) {
        return ring != 0 && (MouseIsUp || (Highlit && node != Highlit));
    };
    const auto setNumberFont = [&g] {
        g.TextSize = 18;
        g.TextFont = QStringLiteral("Arial");
        g.Bold = false;
    };
    // Where any ring number can put ink, from its baseline's left end, for as many digits as the
    // ring's last number has: as the surface knows it, or every digit's ink with a margin for
    // smoothing.
    QRect numberInk;
    if (!allMade) {
        const QString font = g.TextFont;
        const int size = g.TextSize;
        const bool bold = g.Bold;
        const QColor pen = g.ForeColor;
        setNumberFont();
        g.ForeColor = kNumber;
        const auto length = QString::number(count).size();
        if (const std::optional<QRect> known = g.DigitsInk(static_cast<int>(length))) {
            numberInk = *known;
        } else {
            const QFontMetricsF metrics(g.font());
            QRectF ink;
            double advance = 0;
            for (char16_t d = u'0'; d <= u'9'; ++d) {
                ink |= metrics.boundingRect(QChar(d));
                advance = std::max(advance, metrics.horizontalAdvance(QChar(d)));
            }
            numberInk = QRectF(ink.left(), ink.top(),
                (static_cast<double>(length) - 1) * advance + ink.width(), ink.height())
                            .toAlignedRect()
                            .adjusted(-2, -2, 2, 2);
        }
        g.TextFont = font;
        g.TextSize = size;
        g.Bold = bold;
        g.ForeColor = pen;
    }
    const auto numberAt = [&](int px, int py) {
        return QPoint(static_cast<int>(cx + (px - cx) * 0.56), static_cast<int>(cy + (py - cy) * 0.56));
    };
    // Whether node k, the ring's node `ring` if on the ring, can start or carry on a run.
    const auto runsAt = [&](size_t k, int ring) {
        const DragPicPtr& node = mPics->at(k);
        const Plan& plan = plans[k];
        if (!node->BelongToCluster || plan.way != Way::Shared || g.ForeColor.alpha() != 255) return false;
        return !numberedAt(node, ring) || (!numberInk.isEmpty() && plan.parts > 0);
    };
    // Where the numbers at node k's place meet what its card can still show: there each card is
    // drawn after each number, as the numbers and the cards come.
    const auto meeting = [&](size_t k) {
        const DragPic& node = *mPics->at(k);
        const Plan& plan = plans[k];
        const QRect ink = numberInk.translated(numberAt(node.x, node.y));
        const std::span<const QRect> open = partsOf(plan);
        const auto reaches = [&ink](const QRect& part) { return part.intersects(ink); };
        const bool meets = std::any_of(open.begin(), open.end(), reaches);
        return meets ? ink & plan.box : QRect();
    };
    const auto carriesOn = [&](size_t k, int ring) {
        const DragPicPtr& node = mPics->at(k);
        const Plan& plan = plans[k];
        return runsAt(k, ring) && run.shared == plan.shared && run.at == QPoint(node->x, node->y)
            && run.firstPart == plan.firstPart && numberedAt(node, ring) == run.numbered;
    };
    // The numbers of a run's nodes that draw nothing else are drawn together, at the next drawing.
    // Where they meet the cards, the pixels a card hides are not drawn (the card drawn after each
    // number covered them), nor those it blends over (each card is drawn there after each number).
    std::vector<QString> pending;
    QPoint pendingAt;
    std::vector<QRect> keptOut; // on the canvas
    bool pendingKeepsOut = false;
    const auto numbersIn = [&](const auto& draw) {
        g.ForeColor = kNumber;
        setNumberFont();
        draw();
        g.TextSize = 12;
        g.ForeColor = palette::kSilver;
    };
    const auto drawNumbers = [&] {
        if (pending.empty()) return;
        numbersIn([&] {
            g.DrawStrings(pending, pendingAt.x(), pendingAt.y(),
                pendingKeepsOut ? std::span<const QRect>(keptOut) : std::span<const QRect>());
        });
        pending.clear();
        pendingKeepsOut = false;
    };
    // The run's card drawn over its `between` pixels, after each number there: worked out as the
    // raster engine blends it once the first drawing there was seen to give the same.
    std::vector<QRgb> expected;
    std::vector<QRgb> drawn;
    std::vector<QRgb> betweenCard; // the card's pixels over `between`, row by row
    const auto cardBetween = [&](const kit::Picture& card) {
        const QRect on = run.between.translated(g.Origin()) & g.target()->rect();
        if (run.betweenWorkedOut) {
            uchar* bits = g.target()->bits();
            const qsizetype bytesPerLine = g.target()->bytesPerLine();
            const QRgb* source = betweenCard.data();
            for (int row = on.top(); row <= on.bottom(); ++row) {
                auto* line = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
                for (int col = on.left(); col <= on.right(); ++col, ++source)
                    line[col] = over(*source, line[col]);
            }
            return;
        }
        const QImage& picture = card.composite();
        const bool trying = !run.betweenTried && picture.format() == QImage::Format_ARGB32_Premultiplied
            && g.target()->isDetached();
        if (trying) {
            betweenCard.clear();
            for (int row = on.top(); row <= on.bottom(); ++row) {
                for (int col = on.left(); col <= on.right(); ++col) {
                    const QPoint in = QPoint(col, row) - run.card;
                    betweenCard.push_back(cardPixel(picture, in));
                }
            }
            readPixels(g, on, expected);
            for (size_t k = 0; k < expected.size(); ++k)
                expected[k] = over(betweenCard[k], expected[k]);
        }
        drawWithin(card, run.card - g.Origin(), run.between);
        if (trying) {
            readPixels(g, on, drawn);
            run.betweenWorkedOut = drawn == expected;
        }
        run.betweenTried = true;
    };
    int j = 0;
    for (size_t i = 0; i < mPics->size(); ++i) {
        const DragPicPtr node = mPics->at(i);
        const int px = node->x;
        const int py = node->y;
        const Plan& plan = plans[i];
        const bool numbered = numberedAt(node, j);
        const bool runs = runsAt(i, j);
        if (!carriesOn(i, j)) {
            drawNumbers();
            settle();
            run = Run { QPoint(px, py), runs ? plan.shared : nullptr, plan.firstPart, onTarget(g, plan.box),
                cardRect(*node).topLeft() + g.Origin(), numbered, QRect(), QRect() };
            masked = runs && numbered;
            if (masked) {
                run.meeting = meeting(i);
                const auto fill = [&](const QRect& r, QRgb value) {
                    const QRect in = r.translated(g.Origin()) & run.on;
                    for (int row = in.top(); row <= in.bottom(); ++row) {
                        const auto from = static_cast<size_t>(
                            (row - run.on.top()) * run.on.width() + in.left() - run.on.left());
                        std::fill_n(openMask.begin() + static_cast<std::ptrdiff_t>(from), in.width(), value);
                    }
                };
                openMask.assign(static_cast<size_t>(run.on.width() * run.on.height()), 0);
                for (const QRect& part : partsOf(plan))
                    fill(part, ~QRgb(0));
                fill(run.meeting, 0);
                // Within the meeting: the runs of pixels the card hides, and the bounds of those
                // it blends over.
                keptOut.clear();
                const QImage& picture = run.shared->composite();
                const QPoint corner = cardRect(*node).topLeft();
                for (int row = run.meeting.top(); row <= run.meeting.bottom(); ++row) {
                    int hidden = -1;
                    for (int col = run.meeting.left(); col <= run.meeting.right() + 1; ++col) {
                        const QPoint in = QPoint(col, row) - corner;
                        const int alpha = col <= run.meeting.right() ? qAlpha(cardPixel(picture, in)) : 0;
                        if (alpha != 0 && alpha != 255) run.between |= QRect(col, row, 1, 1);
                        if (alpha == 255 && hidden < 0) hidden = col;
                        if (alpha != 255 && hidden >= 0) {
                            keptOut.emplace_back(hidden, row, col - hidden, 1);
                            hidden = -1;
                        }
                    }
                }
                if (!run.between.isEmpty()) keptOut.push_back(run.between);
            }
        }
        const bool goesOn = runs && i + 1 < mPics->size() && carriesOn(i + 1, j + 1);
        const bool cardDone = goesOn && (run.settled || run.folding);
        // A line drawn again by the next node shows only then (it is solid and unblended).
        const DragPic* next = i + 1 < mPics->size() ? mPics->at(i + 1).get() : nullptr;
        const bool lineAgain = node->BelongToCluster && next && next->BelongToCluster && next->x == px
            && next->y == py && g.ForeColor.alpha() == 255;
        // The node's number waits for the run's next ones.
        const bool gathers = lineAgain && cardDone;
        if (!gathers) drawNumbers();
        if (!goesOn) settle(); // a run's last node is drawn whole
        if (node->BelongToCluster) {
            if (!lineAgain) g.DrawLine(cx, cy, px, py);
            if (numbered) {
                pending.push_back(QString::number(j));
                pendingAt = numberAt(px, py);
                pendingKeepsOut = gathers && !run.meeting.isEmpty();
                if (pendingKeepsOut && !run.between.isEmpty()) {
                    numbersIn([&] {
                        g.SetClip(
                            run.between.x(), run.between.y(), run.between.width(), run.between.height());
                        g.DrawString(pending.back(), pendingAt.x(), pendingAt.y());
                        g.SetClip(x, y, w, h);
                    });
                }
            }
            if (!gathers) drawNumbers();
            ++j;
        }
        if (cardDone) {
            if (run.folding) ++run.owed;
            if (!gathers && !run.meeting.isEmpty())
                drawWithin(*plan.shared, cardRect(*node).topLeft(), run.meeting);
            if (gathers && !run.between.isEmpty()) cardBetween(*plan.shared);
            continue;
        }
        drawPicture(node, plan);
        // Pixels are read only for a run that goes on.
        if (!goesOn || run.on.isEmpty()) continue;
        ++run.drawn;
        readPixels(g, run.on, now);
        if (masked) {
            for (size_t k = 0; k < now.size(); ++k)
                now[k] &= openMask[k];
        }
        if (run.drawn == 1) {
            first = now;
        } else if (now == before) {
            run.settled = true;
        } else if (run.drawn == 3) {
            // `first` after one card, `before` after two, `now` after three: a pixel the second
            // card left as it was stays so; the others blend as computed.
            const QImage& picture = run.shared->composite();
            moving.clear();
            bool computed = true;
            for (int k = 0; k < static_cast<int>(now.size()) && computed; ++k) {
                const size_t at = static_cast<size_t>(k);
                if (before[at] == first[at]) {
                    computed = now[at] == before[at];
                    continue;
                }
                const QPoint in
                    = QPoint(run.on.left() + k % run.on.width(), run.on.top() + k / run.on.width())
                    - run.card;
                const QRgb s = cardPixel(picture, in);
                computed = over(s, before[at]) == now[at];
                if (now[at] != before[at]) moving.push_back(k);
            }
            // Its pixels are written in place: only into an image no other holds.
            run.folding = computed && picture.format() == QImage::Format_ARGB32_Premultiplied
                && g.target()->isDetached();
        }
        std::swap(before, now);
    }
    drawNumbers();
    settle();
    // The centre again, over every line and number.
    drawPicture(mPics->at(0), plans[count]);
    batch.reset();

    // The done mark of a completed project. A done project without a finish date shows the mark
    // alone.
    if (TaskList.empty() && !mSavedPics->empty() && mSavedPics->at(0)->Done) {
        g.DrawPicture(pictures::named(QStringLiteral("donew")), cx - 49, cy - 110);
        g.ForeColor = palette::kBlack;
        if (const kit::Date* f = mSavedPics->at(0)->dateF.get())
            g.DrawString(Module1::GetDate(*f), cx - 29, cy - 65);
    }

    // The level information block.
    const DragPicPtr centre = mPics->at(0);
    if (centre->dateD || centre->dateS) {
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.Bold = false;
        g.ForeColor = palette::kWhite;
        g.DrawString(levelnameStr, cx - 282, cy + 228);
        g.ForeColor = palette::kDimGrey;
        const bool wide = wideScreen();
        const QPoint p1 = wide ? QPoint(cx - 282, cy + 228) : QPoint(30, 410);
        const QPoint p2 = wide ? QPoint(cx - 282, cy + 243) : QPoint(30, 425);
        const QPoint p3 = wide ? QPoint(cx - 282, cy + 258) : QPoint(30, 440);
        g.DrawString(centre->Text, p1.x(), p1.y());
        levelnameStr = centre->Text;
        QString second;
        if (centre->dateF)
            second = QStringLiteral("Finished : ") + Module1::GetDateShort(*centre->dateF);
        else if (centre->dateD)
            second = QStringLiteral("Due  Date:") + Module1::GetDateShort(*centre->dateD);
        else
            second = QStringLiteral("Due Date: ----");
        g.DrawString(second, p2.x(), p2.y());
        const QString third = centre->dateS
            ? QStringLiteral("Start Date:") + Module1::GetDateShort(*centre->dateS)
            : QStringLiteral("Start Date: ----");
        g.DrawString(third, p3.x(), p3.y());
    }

    if (!FocusOn && !TaskList.empty()) {
        // The level path: the project, then each level entered, the level shown framed.
        LDw.clear();
        LDy.clear();
        g.ForeColor = palette::kBlack;
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.Bold = true;
        const QString top = mSavedPics->empty() ? QString() : mSavedPics->at(0)->Text;
        g.DrawString(top, 20, 30);
        double lastWidth = g.StringWidth(top);
        LDw.push_back(static_cast<int>(lastWidth));
        LDy.push_back(30);
        const int d = static_cast<int>(TaskList.size());
        // Only the labels that start within the canvas are drawn (and can be clicked): a deep
        // path would otherwise draw and measure one label per level at every redraw.
        for (int i = 0; i < d && 18 + 24 * i < H; ++i) {
            const DragPicPtr& node = TaskList[static_cast<size_t>(i)].Node;
            const QString caption = node ? node->Text : QString();
            g.DrawString(QStringLiteral("\u25BC"), 20, 42 + 24 * i);
            g.DrawString(caption, 20, 54 + 24 * i);
            lastWidth = g.StringWidth(caption);
            LDw.push_back(static_cast<int>(lastWidth));
            LDy.push_back(54 + 24 * i);
        }
        // The frame round the level shown, when all the labels fit.
        if (18 + 24 * d < H) g.DrawRect(18, 18 + 24 * d, static_cast<int>(lastWidth + 4), 15);
    }
    g.ClearClip();
}

void DragCanvas::RedrawBuffer()
{
    mRepaint = true;
    PrepareBuffer();
    // The pictures of a level left are made again when it is shown again.
    if (const LevelPtr before = drawnLevel_.lock(); before && before != mPics) ReleasePictures(before);
    drawnLevel_ = mPics;
    Redraw(mBuffer.graphics(), 0, 0, Width(), Height());
    bufferStale_ = false;
    mRepaint = false;
}

void DragCanvas::FullRedraw()
{
    // A canvas put aside (another view is shown) draws when it is shown again, not now. One that
    // was never shown (made off screen) draws at once.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        bufferStale_ = true;
        return;
    }
    RedrawBuffer();
    update();
}

void DragCanvas::RepaintRect(int x, int y, int w, int h)
{
    PrepareBuffer();
    Redraw(mBuffer.graphics(), x, y, w, h);
    update(x, y, w, h);
}

void DragCanvas::RefreshPic(const DragPicPtr& node)
{
    if (!node) return;
    const int pw = cardsize::width(*node);
    const int ph = cardsize::height(*node);
    RepaintRect(node->x - pw / 2, node->y - ph / 2, pw, ph);
}

void DragCanvas::RefreshInfo()
{
    const int centreX = CentreX();
    const int centreY = CentreY();
    RepaintRect(centreX - 282, wideScreen() ? centreY + 213 : 385, 200, 70);
    if (TaskList.empty()) RepaintRect(centreX - 49, centreY - 110, 200, 70);
}

QString DragCanvas::WindowTitleText() const
{
    const QString file = !PFileName.isEmpty() ? PFileName
        : !PFilenameCSV.isEmpty()              ? PFilenameCSV
                                               : QStringLiteral("Untitled");
    QString title = QStringLiteral("Quillmere  -  [") + file + QStringLiteral("]  -  ")
        + (mSavedPics->empty() ? QString() : mSavedPics->at(0)->Text);
    if (TaskList.empty()) {
        title += QStringLiteral(": Top Level");
    } else if (FocusOn) {
        title += QStringLiteral(": Fernlock Zone");
    } else {
        title += QStringLiteral(": subtask level ") + QString::number(TaskList.size())
            + QStringLiteral("  >  ") + (mPics->empty() ? QString() : mPics->at(0)->Text);
    }
    return title;
}

void DragCanvas::UpdateWindowTitle()
{
    if (onTitleChanged) onTitleChanged(WindowTitleText());
}
