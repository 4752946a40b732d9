// A node's status picture: the status layers drawn by its status word, the caption, and the picture
// of a node made afresh from its fields when its level is shown. The words and codes are the status
// engine's (status/rules/StatusEngine.h); this only draws them.
#include "status/StatusPicture.h"

#include "kit/rules/Date.h"
#include "kit/rules/Graphics.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"
#include "status/rules/StatusEngine.h"
#include "status/rules/StatusWords.h"
#include "util/rules/MEnhancedDrawString.h"
#include "util/rules/Module1.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <map>
#include <span>
#include <vector>

namespace nodepic {

namespace {

bool isWord(const QString& word, const QString& name)
{
    return word.compare(name, Qt::CaseInsensitive) == 0;
}

// The measures of one caption font, kept for the program's life: wrapping a caption measures it and
// several of its beginnings, and a level's captions share many beginnings. The widths are the
// surface's own (the same font and metrics), so the lines break exactly where it would break them.
struct CaptionMeasure {
    explicit CaptionMeasure(const QFont& font)
        : metrics(font)
        , textHeight(QFontMetrics(font).height())
    {
    }
    // The rectangle, from the text's origin on its baseline, that covers every pixel the text
    // touches when drawn. Kept as the widths are.
    QRectF bounds(const QString& text)
    {
        return kept(boundsOf, text, [this](const QString& t) { return metrics.boundingRect(t); });
    }
    double width(const QString& text)
    {
        return kept(widths, text, [this](const QString& t) { return metrics.horizontalAdvance(t); });
    }
    // More than the width of a text of printable ASCII characters, from their own widths alone
    // (none of its beginnings measured, nothing kept by the text); -1 for any other text. Kerning
    // and ligatures move a caption's glyphs by less than a pixel each.
    double widthAbove(const QString& text)
    {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u > 0x7E) return -1;
            double& w = asciiWidths[u - 0x20];
            if (w < 0) w = metrics.horizontalAdvance(c);
            sum += w + 1;
        }
        return sum;
    }
    // A value kept by its text, made when missing. A bound on what is kept (a few megabytes); the
    // values are made again when needed. It holds the captions of a level of ten thousand nodes and
    // their beginnings, so that drawing such a level again measures nothing.
    template <class Value, class Make> static Value kept(QHash<QString, Value>& known, const QString& text, Make&& make)
    {
        if (const auto it = known.constFind(text); it != known.constEnd()) return *it;
        if (known.size() >= 131072) known.clear();
        return *known.insert(text, make(text));
    }
    QFontMetricsF metrics;
    int textHeight;
    std::array<double, 0x7F - 0x20> asciiWidths = [] {
        std::array<double, 0x7F - 0x20> unknown {};
        unknown.fill(-1);
        return unknown;
    }();
    QHash<QString, double> widths;
    QHash<QString, QRectF> boundsOf;
    // Where each caption's lines put their pixels, by the wrapping form (plain, large-font).
    QHash<QString, std::vector<QRect>> captionInk[2];
};

CaptionMeasure& captionMeasure(const QFont& font)
{
    // Cards are drawn with one font after another of the same: the last one is looked up first.
    static QFont& lastFont = *new QFont;
    static CaptionMeasure* last = nullptr;
    if (last && font == lastFont) return *last;
    // Never torn down: the fonts' engines may be gone by the time static objects are.
    static auto& measures = *new std::map<QString, CaptionMeasure>;
    const QString key = font.key();
    auto it = measures.find(key);
    if (it == measures.end()) it = measures.emplace(key, CaptionMeasure(font)).first;
    lastFont = font;
    last = &it->second;
    return it->second;
}

} // namespace

bool largeFontScreen()
{
    return kit::ldpi() >= 1;
}

namespace {

kit::Picture blankCard()
{
    kit::Picture p(110, 110);
    if (p.isNull()) return p;
    kit::Graphics& g = p.graphics();
    g.ForeColor = palette::kCardGreen;
    g.FillRect(0, 0, 110, 110);
    g.TextFont = kCaptionFont;
    g.TextSize = kCaptionSize;
    g.Bold = false;
    g.ForeColor = palette::kBlack;
    kit::Graphics& m = p.mask().graphics();
    m.ClearRect(0, 0, 110, 110);
    m.DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);
    return p;
}

} // namespace

kit::Picture make()
{
    // Every card starts the same: it is drawn once and copied (the pixels are shared until the
    // copy is drawn into).
    static const kit::Picture blank = blankCard();
    return blank.isNull() ? blankCard() : blank;
}

void drawNamed(kit::Picture& picture, const QString& name)
{
    picture.graphics().DrawPicture(pictures::named(name), 0, 0);
}

void drawNamedIntoMask(kit::Picture& picture, const QString& name)
{
    picture.mask().graphics().DrawPicture(pictures::named(name), 0, 0);
}

QColor textPen(const QString& word)
{
    return isWord(word, status::kWordRed) ? palette::kBlack : palette::kDimGrey;
}

namespace {

// The caption's lines, each handed to `draw` with its left end and baseline.
void layCaption(CaptionMeasure& measure, const QString& text,
    const std::function<void(const QString& line, int left, int baseline)>& draw)
{
    MEnhancedDrawString::Surface s;
    s.widthOf = [&measure](const QString& t) { return measure.width(t); };
    s.textHeight = measure.textHeight;
    s.draw = draw;
    const auto form = largeFontScreen() ? MEnhancedDrawString::Form::Fix : MEnhancedDrawString::Form::Plain;
    MEnhancedDrawString::Render(s, form, text, 5, 57, 100, 0, 2, 40);
}

// A surface that draws nothing and gathers the rectangle its texts and pictures would touch.
// Given `within`, a caption that cannot reach those rectangles is not laid out.
struct InkBounds {
    CaptionMeasure& measure;
    QColor ForeColor;
    std::vector<QRect>& ink;
    std::span<const QRect> within = {};
    void DrawString(const QString& text, double x, double y)
    {
        // A pixel more each way: antialiased edges of glyph boxes that end between pixels.
        const QRectF r = measure.bounds(text).translated(x, y);
        ink.push_back(r.toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    void DrawPicture(const kit::Picture& picture, int x, int y)
    {
        if (!picture.isNull()) ink.push_back(QRect(x, y, picture.Width(), picture.Height()));
    }
};

// Whether the caption's ink may reach one of `within`'s rectangles. The caption box's lines
// (three at most, the first on baseline 57, 7 higher in the large-font form) bound its rows; a
// caption that fits on one line is centred in the box, which bounds its columns.
bool captionMayReach(CaptionMeasure& measure, const QString& text, std::span<const QRect> within)
{
    const int h = measure.textHeight;
    QRect reach(QPoint(-1000, 57 - 7 - h - 3), QPoint(1000, 57 + 3 * h + 3));
    const double wide = measure.widthAbove(text);
    if (wide >= 0 && wide <= 100) {
        // Glyphs reach past their advances by less than half the text height.
        const int overhang = h / 2 + 3;
        reach.setLeft(static_cast<int>(std::floor(55 - wide / 2)) - overhang);
        reach.setRight(static_cast<int>(std::ceil(55 + wide / 2)) + overhang);
        reach.setTop(57 - h - 3);
        reach.setBottom(57 + h + 3);
    }
    return std::any_of(
        within.begin(), within.end(), [&reach](const QRect& r) { return r.intersects(reach); });
}

void drawCaptionOn(InkBounds& g, const QString& text)
{
    if (!g.within.empty() && !captionMayReach(g.measure, text, g.within)) return;
    const std::vector<QRect> lines = CaptionMeasure::kept(
        g.measure.captionInk[largeFontScreen() ? 1 : 0], text, [&g](const QString& t) {
            std::vector<QRect> ink;
            InkBounds caption { g.measure, g.ForeColor, ink };
            layCaption(g.measure, t,
                [&caption](const QString& line, int left, int baseline) { caption.DrawString(line, left, baseline); });
            return ink;
        });
    g.ink.insert(g.ink.end(), lines.begin(), lines.end());
}

} // namespace

void drawCaption(kit::Graphics& g, const QString& text)
{
    layCaption(captionMeasure(g.font()), text,
        [&g](const QString& line, int left, int baseline) { g.DrawString(line, left, baseline); });
}

} // namespace nodepic

namespace {

using status::Drawing;

struct Marks {
    const kit::Picture& note;
    const kit::Picture& focus;
};

// A blank card with the status image on it: the cards of a level share a handful of status
// images, each drawn onto a card once; a card made from it is a copy.
kit::Picture& sharedCard(const QString& image)
{
    // Never torn down, as the caption measures.
    static auto& cards = *new std::map<QString, kit::Picture>;
    auto it = cards.find(image);
    if (it == cards.end()) {
        kit::Picture card = nodepic::make();
        if (!image.isEmpty() && !card.isNull()) nodepic::drawNamed(card, image);
        it = cards.emplace(image, card).first;
    }
    return it->second;
}

void drawCaptionOn(kit::Graphics& g, const QString& text)
{
    nodepic::drawCaption(g, text);
}

// The status layers on a surface that holds the status image already: a picture's, or one that
// gathers where they would go.
template <class Surface> void refreshLayers(Surface& g, const DragPic& node, const Marks& marks)
{
    const bool large = nodepic::largeFontScreen();
    const bool subLevel = node.hasSubLevel();
    if (!subLevel && node.status.compare(status::kWordYellow, Qt::CaseInsensitive) == 0) {
        const QColor pen = g.ForeColor;
        g.ForeColor = palette::kDimGrey;
        const std::int64_t today = kit::Date::now()->DayNumber();
        if (node.dateD && node.dateD->DayNumber() == today) {
            g.DrawString(QStringLiteral("Due Today!"), large ? 21 : 27, 35);
        } else if (large) {
            g.DrawString(QStringLiteral("Behind..."), 33, 35);
        } else {
            g.DrawString(QStringLiteral("Running Behind..."), 16, 35);
        }
        g.ForeColor = pen;
    }
    // The code the status image gives, as the drawing sets it, or the one the node has.
    const int code
        = status::pictureCode(node.status, subLevel, node.isLink, Drawing::Refresh).value_or(node.statuscode);
    const QColor pen = g.ForeColor;
    g.ForeColor = nodepic::textPen(node.status);
    if (!node.Done) {
        if (node.dateD) g.DrawString(Module1::GetDateShort(*node.dateD), large ? 29 : 32, 95);
        if (code == status::kBlue) g.DrawString(QString::number(node.PDone) + QLatin1Char('%'), 47, 35);
        if (code == status::kRed && node.PDone > 0)
            g.DrawString(QString::number(node.PDone) + QLatin1Char('%'), 47, 35);
        if (node.dateS && node.PDone == 0 && node.status.compare(status::kWordGrey, Qt::CaseInsensitive) == 0)
            g.DrawString(Module1::GetDateShort(*node.dateS), large ? 29 : 32, 25);
    }
    if (!node.Notes.isEmpty()) g.DrawPicture(marks.note, 80, 72);
    if (node.Fernlock) g.DrawPicture(marks.focus, 10, 30);
    g.ForeColor = pen;
}

// The status image, notice, percent, dates and marks of a node that changed (its sub-level judged
// by the sub-level itself). The node's code is already set.
void drawRefreshLayers(
    kit::Picture& picture, const DragPic& node, const Marks& marks, bool imageDrawn = false)
{
    const QString image = status::statusImage(node.status, node.hasSubLevel(), node.isLink, Drawing::Refresh);
    if (!image.isEmpty() && !imageDrawn) nodepic::drawNamed(picture, image);
    refreshLayers(picture.graphics(), node, marks);
}

// The layers of a node just read, on a surface that holds the status image already.
template <class Surface> void justReadLayers(Surface& g, const DragPic& node, const Marks& marks)
{
    g.ForeColor = palette::kBlack;
    drawCaptionOn(g, node.Text);
    const int code = status::pictureCode(node.status, node.HasLink, node.isLink, Drawing::JustRead)
                         .value_or(node.statuscode);
    g.ForeColor = nodepic::textPen(node.status);
    if (!node.Done) {
        if (node.dateD) g.DrawString(Module1::GetDateShort(*node.dateD), 32, 95);
        if (code == status::kBlue) g.DrawString(QString::number(node.PDone) + QLatin1Char('%'), 47, 35);
        if (node.dateS && node.PDone == 0 && node.status.compare(status::kWordGrey, Qt::CaseInsensitive) == 0)
            g.DrawString(Module1::GetDateShort(*node.dateS), 32, 25);
    }
    if (!node.Notes.isEmpty()) g.DrawPicture(marks.note, 80, 72);
    if (node.Fernlock) g.DrawPicture(marks.focus, 10, 30);
    g.ForeColor = palette::kBlack;
}

// The first picture of a node just read: its sub-level judged by the file's flag, the caption under
// the texts, no notice, and no percent for a red node.
void drawJustReadLayers(
    kit::Picture& picture, const DragPic& node, const Marks& marks, bool imageDrawn = false)
{
    const QString image = status::statusImage(node.status, node.HasLink, node.isLink, Drawing::JustRead);
    if (!image.isEmpty() && !imageDrawn) nodepic::drawNamed(picture, image);
    justReadLayers(picture.graphics(), node, marks);
}

bool centreShowsDone(const DragPic& node)
{
    switch (node.centreCard) {
    case DragPic::CentreCard::Done:
        return true;
    case DragPic::CentreCard::Open:
        return false;
    case DragPic::CentreCard::ByDoneFlag:
        break;
    }
    return node.Done;
}

// What a node card other than a level centre's gets over its status image.
template <class Surface> void plainLayers(Surface& g, const DragPic& node, const Marks& marks)
{
    if (node.look == DragPic::Look::JustRead) {
        justReadLayers(g, node, marks);
        return;
    }
    refreshLayers(g, node, marks);
    g.ForeColor = node.isLink ? nodepic::kLinkPen : palette::kBlack;
    drawCaptionOn(g, node.Text);
}

// The status image of a card other than a level centre's.
QString plainImage(const DragPic& node)
{
    if (node.look == DragPic::Look::JustRead)
        return status::statusImage(node.status, node.HasLink, node.isLink, Drawing::JustRead);
    return status::statusImage(node.status, node.hasSubLevel(), node.isLink, Drawing::Refresh);
}

// The picture a node shows when it is drawn from its fields alone: what the drawings of its
// makers, its status layers, its caption and the selection leave in it.
kit::Picture rebuild(const DragPic& node, bool centre, bool selected, const Marks& marks)
{
    // The status image goes onto the picture and the selection into its mask, so the picture can
    // start from a card with its status image already drawn.
    QString image;
    if (centre)
        image = centreShowsDone(node) ? QStringLiteral("deepblueOK") : QStringLiteral("deepblue");
    else
        image = plainImage(node);
    kit::Picture p = sharedCard(image);
    if (p.isNull()) return p;
    kit::Graphics& g = p.graphics();
    if (centre) {
        nodepic::drawNamedIntoMask(p, QStringLiteral("bmaskdb"));
        if (selected) {
            nodepic::drawNamedIntoMask(p, QStringLiteral("highlitmask"));
            nodepic::drawNamedIntoMask(p, QStringLiteral("highlitmaskdb"));
        }
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.Bold = true;
        g.ForeColor = palette::kWhite;
        nodepic::drawCaption(g, node.Text);
        return p;
    }
    if (selected) nodepic::drawNamedIntoMask(p, QStringLiteral("highlitmask"));
    plainLayers(g, node, marks);
    return p;
}

// Node cards are 110 x 110; other pictures (the focus zone's root) belong to their makers.
bool isNodeCard(const kit::Picture& p)
{
    return p.Width() == 110 && p.Height() == 110;
}

} // namespace

const kit::Picture& nodepic::plainCard(const DragPic& node)
{
    return sharedCard(plainImage(node));
}

void nodepic::plainInk(const DragPic& node, const kit::Picture& note, const kit::Picture& focus,
    std::vector<QRect>& ink, std::span<const QRect> within)
{
    // Every card starts with the font and pen of a new node picture: their measures are looked up
    // once, not for each of the many cards of a crowded level.
    static nodepic::CaptionMeasure& measure = nodepic::captionMeasure(nodepic::make().graphics().font());
    ink.clear();
    InkBounds bounds { measure, palette::kBlack, ink, within };
    plainLayers(bounds, node, Marks { note, focus });
}

void DragCanvas::EnsurePicture(const DragPicPtr& node)
{
    if (!node || !node->image.isNull() || NoPictures) return;
    const bool selected = node == Highlit;
    node->image = rebuild(*node, IsLevelCentre(node), selected, Marks { pnote, pfocus });
}

kit::Picture* DragCanvas::PictureToDraw(const DragPicPtr& node)
{
    if (!node) return nullptr;
    if (!NoPictures && IsShown(node)) {
        EnsurePicture(node);
        return node->image.isNull() ? nullptr : node->image.get();
    }
    if (isNodeCard(node->image)) node->image = kit::Picture();
    return nullptr;
}

void DragCanvas::ReleasePictures(const LevelPtr& level)
{
    if (!level || level == mPics) return;
    for (const DragPicPtr& node : *level) {
        if (isNodeCard(node->image) && !IsShown(node)) node->image = kit::Picture();
    }
}

void DragCanvas::DrawCentreCard(const DragPicPtr& centre, bool done)
{
    if (!centre) return;
    centre->centreCard = done ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
    kit::Picture* p = PictureToDraw(centre);
    if (!p) return;
    if (done) {
        nodepic::drawNamed(*p, QStringLiteral("deepblueOK"));
        nodepic::drawNamedIntoMask(*p, QStringLiteral("bmaskdb"));
    } else {
        nodepic::drawNamed(*p, QStringLiteral("deepblue"));
    }
}

void DragCanvas::DropPicture(const DragPicPtr& node)
{
    if (node && isNodeCard(node->image)) node->image = kit::Picture();
}

void DragCanvas::DrawStatusLayers(const DragPicPtr& node)
{
    if (kit::Picture* p = PictureToDraw(node)) drawRefreshLayers(*p, *node, Marks { pnote, pfocus });
}

void DragCanvas::StatusRefresh()
{
    const DragPicPtr node = Highlit;
    if (!node || IsLevelCentre(node)) return;
    status::takeWordCode(*this, *node);
    DrawStatusLayers(node);
}

void DragCanvas::SetStatus(const QString& word)
{
    const DragPicPtr node = Highlit;
    if (!node) return;
    status::giveWord(*this, *node, word);
    DrawWord(node);
}

void DragCanvas::DrawWord(const DragPicPtr& node)
{
    if (NoPictures) {
        // No card is drawn into (it is made from the node when its level is drawn), so the level
        // is not searched for the node unless there is something to repaint: a recompute of a
        // level of many thousands of nodes would search it once for each.
        if (IsLevelCentre(node))
            DrawCentreCard(node, node->Done);
        else
            DropPicture(node);
        if (!NoDraw && IsShown(node)) RefreshPic(node);
        return;
    }
    if (!IsLevelCentre(node)) DrawStatusLayers(node);
    // A node of another level has no picture to draw into and nothing on the canvas to repaint.
    if (!IsShown(node)) return;
    if (IsLevelCentre(node)) {
        DrawCentreCard(node, node->Done);
        if (kit::Picture* p = PictureToDraw(node)) {
            p->graphics().TextFont = QStringLiteral("Arial");
            p->graphics().TextSize = 12;
            p->graphics().Bold = true;
        }
    }
    if (kit::Picture* p = PictureToDraw(node)) nodepic::drawCaption(p->graphics(), node->Text);
    if (!NoDraw) RefreshPic(node);
}

void DragCanvas::InitStatus(const DragPicPtr& node, const kit::Picture& picture)
{
    if (!node) return;
    status::takeReadCode(*node);
    if (!IsShown(node)) {
        // Nodes of levels not shown hold no pixels; the picture is made when the level is shown.
        node->image = kit::Picture();
        return;
    }
    kit::Picture p = picture.isNull() ? nodepic::make() : picture;
    drawJustReadLayers(p, *node, Marks { pnote, pfocus });
    node->image = p;
}
