/*
 * Draws onto a QImage for Graphics surfaces. Every drawing step goes through paint or paintText.
 * With no Batch on the same target, each step opens its own QPainter, sets text antialiasing,
 * origin and clip, runs, and ends it. While a Batch lives, the one painter in the process-wide
 * SharedPainter is reused: shape steps are saved and restored around, and text steps in a row keep
 * font, pen, origin and clip. Text is first handed to the optional recorder, then drawn by
 * digits::blend or digits::drawRun when digits::fit accepts the run, else by drawText on a run cut
 * to what can show.
 */
#include "kit/rules/Graphics.h"

#include "kit/rules/DigitText.h"
#include "kit/rules/Picture.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <optional>
#include <span>

namespace kit {

namespace {

// A function-local static, so one recorder serves every surface; it starts empty, and DrawStrings
// records only once a test has set it.
std::function<void(const TextDraw&)>& recorder()
{
    static std::function<void(const TextDraw&)> r;
    return r;
}

} // namespace

// A pixelSize of zero or less leaves the family's own size.
QFont formFont(const QString& name, int pixelSize, bool bold)
{
    QFont f(Graphics::familyFor(name));
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Returns a reference to a static that starts at 0; whoever reads the screen writes it through
// this reference.
int& ldpi()
{
    static int value = 0;
    return value;
}

namespace {

// The painter of the batch in force, and its target.
struct SharedPainter {
    // Null while no batch is in force; paint compares it with its own target to decide whether to
    // use the shared painter.
    QImage* target = nullptr;
    std::optional<QPainter> painter;
    // What text steps left set on it, kept while text steps follow one another: the font and pen
    // (which the other steps' saving keeps), and the origin and clip (put back before other steps).
    std::optional<QFont> font;
    std::optional<QColor> pen;
    // True while the origin and clip of the last text step are still set on the painter's
    // transform and clip.
    bool placed = false;
    QPoint origin;
    std::optional<QRect> clip;

    // Clears the cached font and pen so the next setTextOn sets them; called as a batch's painter
    // begins and ends.
    void forgetText()
    {
        font.reset();
        pen.reset();
        placed = false;
    }
    // Back to the starting state's origin and clip, for a step that starts from it.
    void unplace()
    {
        // paintText does not save the painter, so its origin and clip are undone by resetting
        // them, not by restore.
        if (!placed) return;
        painter->resetTransform();
        if (clip) painter->setClipping(false);
        placed = false;
    }
};

SharedPainter& sharedPainter()
{
    static SharedPainter shared;
    return shared;
}

} // namespace

Graphics::Batch::Batch(QImage* target)
{
    SharedPainter& shared = sharedPainter();
    // A second Batch while one is in force, or a null or empty target, does nothing and leaves
    // began_ false, so its destructor cannot end the first batch's painter.
    if (shared.painter || !target || target->isNull()) return;
    shared.painter.emplace();
    if (!shared.painter->begin(target)) {
        // Empties the optional so that steps find no shared painter and open their own.
        shared.painter.reset();
        return;
    }
    shared.painter->setRenderHint(QPainter::TextAntialiasing, true);
    shared.target = target;
    shared.forgetText();
    began_ = true;
}

Graphics::Batch::~Batch()
{
    // Only the Batch that began the painter ends it.
    if (!began_) return;
    SharedPainter& shared = sharedPainter();
    shared.painter->end();
    shared.painter.reset();
    shared.target = nullptr;
    shared.forgetText();
}

namespace {

// Sets the font and pen colour on a painter, unless it is the shared painter and has them already.
void setTextOn(QPainter& p, const QFont& font, const QColor& colour)
{
    SharedPainter& shared = sharedPainter();
    // Only the shared painter's font and pen are cached; a painter opened for one step always has
    // both set.
    const bool isShared = shared.painter && &p == &*shared.painter;
    if (!isShared || !shared.font || !(*shared.font == font)) {
        p.setFont(font);
        if (isShared) shared.font = font;
    }
    if (!isShared || !shared.pen || *shared.pen != colour) {
        p.setPen(colour);
        if (isShared) shared.pen = colour;
    }
}

} // namespace

template <class Step>
void Graphics::paint(bool antialias, Step&& step)
{
    // A null or empty target draws nothing and notifies no change.
    if (!target_ || target_->isNull()) return;
    const auto setUp = [&](QPainter& p) {
        if (antialias) p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(origin_);
        if (clip_) p.setClipRect(*clip_);
    };
    if (SharedPainter& shared = sharedPainter(); shared.target == target_) {
        QPainter& p = *shared.painter;
        // Undoing text placement before save makes the saved state the starting state, so restore
        // returns to it.
        shared.unplace();
        // save and restore keep render hints, brush, composition mode and clip set by this step
        // from reaching the next step.
        p.save();
        setUp(p);
        step(p);
        p.restore();
        changed();
        return;
    }
    QPainter p;
    // If the painter cannot begin, the step is skipped and no change is notified.
    if (!p.begin(target_)) return;
    p.setRenderHint(QPainter::TextAntialiasing, true);
    setUp(p);
    step(p);
    p.end();
    changed();
}

template <class Step>
void Graphics::paintText(Step&& step)
{
    SharedPainter& shared = sharedPainter();
    // With no batch on this target, a text step runs as paint without shape antialiasing.
    if (!target_ || target_->isNull() || shared.target != target_) {
        paint(false, std::forward<Step>(step));
        return;
    }
    // Other steps start from the painter's starting state; the pen and font are set by every step
    // that draws with them.
    QPainter& p = *shared.painter;
    // The transform and clip are set again only when origin or clip changed since the last text
    // step: two DrawString calls at one origin with no clip set it once.
    if (!shared.placed || shared.origin != origin_ || shared.clip != clip_) {
        shared.unplace();
        // setWorldTransform replaces the transform instead of adding to it as translate would.
        p.setWorldTransform(QTransform::fromTranslate(origin_.x(), origin_.y()));
        if (clip_) p.setClipRect(*clip_);
        shared.placed = true;
        shared.origin = origin_;
        shared.clip = clip_;
    }
    step(p);
    changed();
}

Graphics::Graphics(QImage* target) : target_(target) {}

int Graphics::Width() const { return target_ ? target_->width() : 0; }
int Graphics::Height() const { return target_ ? target_->height() : 0; }

QString Graphics::familyFor(const QString& name)
{
    // Names are compared ignoring case, so "system" also maps to the application font.
    if (name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        return QGuiApplication::font().family();
    }
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Sans");
    }
    return name;
}

QFont Graphics::font() const
{
    QString family = familyFor(TextFont);
    // A TextSize of zero or less falls back to 12 pixels.
    const int size = TextSize > 0 ? TextSize : 12;
    // The cache compares the mapped family, so switching TextFont from "Arial" to "Helvetica"
    // reuses the same font.
    if (madeFont_ && madeFont_->size == size && madeFont_->bold == Bold && madeFont_->italic == Italic
        && madeFont_->underline == Underline && madeFont_->family == family)
        return madeFont_->font;
    QFont f(family);
    f.setPixelSize(size);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setKerning(false);
    madeFont_ = MadeFont { std::move(family), size, Bold, Italic, Underline, f };
    return f;
}

namespace {

// Every character of a readable font is at least a pixel wide, so a text of more characters than a
// surface has pixels left cannot show the rest. Measuring or drawing that rest costs time in
// proportion to it (a caption pasted from a whole document), so a run is cut where no surface
// reaches; 64 characters more leave room for joining marks.
QString visiblePart(const QString& text, qsizetype pixels)
{
    // With 100 pixels left, keep is 164: a 1000-character text is cut to 164 characters, or to 163
    // when the 164th is a high surrogate, so no pair is split; negative pixels keep 64.
    const qsizetype keep = std::max<qsizetype>(pixels, 0) + 64;
    if (text.size() <= keep) return text;
    qsizetype cut = keep;
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut);
}

// The pixel bound StringWidth passes to visiblePart.
constexpr qsizetype kWidestSurface = 8192;

} // namespace

double Graphics::StringWidth(const QString& text) const
{
    // Any text cut here is wider than every surface, which is all its callers compare against.
    return QFontMetricsF(font()).horizontalAdvance(visiblePart(text, kWidestSurface));
}

int Graphics::TextHeight() const
{
    // Integer metrics, unlike the fractional ones StringWidth uses.
    return QFontMetrics(font()).height();
}

int Graphics::TextAscent() const
{
    return QFontMetrics(font()).ascent();
}

void Graphics::changed()
{
    if (onChange_) onChange_();
}

void Graphics::DrawString(const QString& text, double x, double y)
{
    DrawStrings(std::span<const QString>(&text, 1), x, y);
}

void Graphics::DrawStrings(std::span<const QString> texts, double x, double y, std::span<const QRect> keepOut)
{
    if (texts.empty()) return;
    // One TextDraw per text, with the form font name rather than the mapped family, is recorded
    // before any drawing, even when there is no target.
    if (recorder()) {
        for (const QString& text : texts)
            recorder()(TextDraw { text, x, y, TextFont, TextSize, Bold, ForeColor });
    }
    const QFont f = font();
    const bool digits = digits::fit(texts, x, y, f);
    if (digits && target_ && !target_->isNull()) {
        // The area is in target coordinates: the clip moved by the origin, else the whole image;
        // the pen position is truncated to whole pixels before moving.
        const QRect area = clip_ ? clip_->translated(origin_) : target_->rect();
        const QPoint pen(static_cast<int>(x) + origin_.x(), static_cast<int>(y) + origin_.y());
        std::vector<QRect> out;
        for (const QRect& r : keepOut)
            out.push_back(r.translated(origin_));
        // When blend reports it drew the run, the painter is not used at all; otherwise drawing
        // falls through to it.
        if (digits::blend(*target_, f, ForeColor, texts, pen, area, out)) {
            changed();
            return;
        }
    }
    const auto draw = [&](QPainter& p) {
        if (digits && digits::drawRun(p, f, texts, x, y)) return;
        for (const QString& text : texts)
            p.drawText(QPointF(x, y), visiblePart(text, Width() - static_cast<qsizetype>(std::floor(x))));
    };
    // Without keepOut the text step keeps shared state; with keepOut it needs its own clip region,
    // so it runs under paint's save and restore.
    if (keepOut.empty()) {
        paintText([&](QPainter& p) {
            setTextOn(p, f, ForeColor);
            draw(p);
        });
        return;
    }
    paint(false, [&](QPainter& p) {
        // VisibleRect and keepOut are both in drawing coordinates, the painter's coordinates after
        // the origin translation.
        QRegion within(VisibleRect());
        for (const QRect& r : keepOut)
            within -= r;
        p.setClipRegion(within, Qt::IntersectClip);
        p.setFont(f);
        p.setPen(ForeColor);
        draw(p);
    });
}

std::optional<QRect> Graphics::DigitsInk(int length) const
{
    if (!target_ || target_->isNull()) return std::nullopt;
    return digits::inkOf(*target_, font(), ForeColor, length);
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    paint(false, [&](QPainter& p) {
        // The line is as thick as the larger of PenWidth and PenHeight.
        p.setPen(QPen(ForeColor, std::max(PenWidth, PenHeight)));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    paint(false, [&](QPainter& p) {
        const int pw = std::max(1, PenWidth);
        // Draws nested one-pixel rectangles inward, one per pen width, stopping before they cross:
        // w 5, h 3, PenWidth 3 gives rings at i 0 and 1, and i 2 stops since 4 is not below 3.
        for (int i = 0; i < pw && 2 * i < w && 2 * i < h; ++i) {
            p.setPen(QPen(ForeColor, 1));
            p.drawRect(x + i, y + i, w - 1 - 2 * i, h - 1 - 2 * i);
        }
    });
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    paint(false, [&](QPainter& p) {
        p.fillRect(x, y, w, h, ForeColor);
    });
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight)
{
    if (w <= 0 || h <= 0) return;
    paint(true, [&](QPainter& p) {
        p.setPen(QPen(ForeColor, std::max(1, PenWidth)));
        p.setBrush(Qt::NoBrush);
        // The half-pixel offset and the size less one put a one-pixel outline on the centres of
        // the box's edge pixels; the oval sizes become radii by halving.
        p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1), ovalWidth / 2.0, ovalHeight / 2.0);
    });
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight)
{
    if (w <= 0 || h <= 0) return;
    paint(true, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ForeColor);
        p.drawRoundedRect(QRectF(x, y, w, h), ovalWidth / 2.0, ovalHeight / 2.0);
    });
}

void Graphics::DrawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    paint(true, [&](QPainter& p) {
        p.setPen(QPen(ForeColor, std::max(1, PenWidth)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
    });
}

void Graphics::FillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    paint(true, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ForeColor);
        p.drawEllipse(QRectF(x, y, w, h));
    });
}

void Graphics::FillPolygon(const std::vector<QPointF>& points)
{
    if (points.size() < 3) return;
    paint(true, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ForeColor);
        p.drawPolygon(points.data(), static_cast<int>(points.size()));
    });
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    paint(false, [&](QPainter& p) {
        // Clear composition makes the pixels transparent; images without alpha are filled white
        // instead.
        if (target_->hasAlphaChannel()) {
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(x, y, w, h, Qt::transparent);
        } else {
            p.fillRect(x, y, w, h, Qt::white);
        }
    });
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    if (picture.isNull()) return;
    DrawImage(picture.composite(), x, y);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    if (picture.isNull()) return;
    DrawImage(picture.composite(), x, y, w, h, sx, sy, sw, sh);
}

void Graphics::DrawImage(const QImage& image, int x, int y)
{
    if (image.isNull()) return;
    paint(false, [&](QPainter& p) {
        p.drawImage(x, y, image);
    });
}

void Graphics::DrawImage(const QImage& image, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    if (image.isNull() || w <= 0 || h <= 0) return;
    paint(false, [&](QPainter& p) {
        // Smooth scaling for a source rectangle drawn at another size.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(x, y, w, h), image, QRect(sx, sy, sw, sh));
    });
}

QColor Graphics::Pixel(int x, int y) const
{
    // The clip is not applied; a point off the target reads as black.
    x += origin_.x();
    y += origin_.y();
    if (!target_ || !target_->valid(x, y)) return QColor(0, 0, 0);
    return QColor::fromRgba(target_->pixel(x, y));
}

void Graphics::SetPixel(int x, int y, const QColor& c)
{
    x += origin_.x();
    y += origin_.y();
    // Pixels off the target are ignored and notify no change; the clip is not applied.
    if (!target_ || !target_->valid(x, y)) return;
    target_->setPixel(x, y, c.rgba());
    changed();
}

void Graphics::SetClip(int x, int y, int w, int h)
{
    // Negative sizes become 0, giving an empty clip that hides later drawing.
    clip_ = QRect(x, y, std::max(0, w), std::max(0, h));
}

void Graphics::ClearClip()
{
    clip_.reset();
}

QRect Graphics::VisibleRect() const
{
    if (!target_) return QRect();
    // A 100 by 100 target with origin (10, 20) gives bounds from (-10, -20), 100 by 100, in
    // drawing coordinates.
    const QRect bounds = target_->rect().translated(-origin_);
    return clip_ ? bounds.intersected(*clip_) : bounds;
}

void Graphics::setTextRecorder(std::function<void(const TextDraw&)> r)
{
    recorder() = std::move(r);
}

} // namespace kit
