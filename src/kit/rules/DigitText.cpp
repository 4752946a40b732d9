#include "kit/rules/DigitText.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit::digits {

namespace {

constexpr qsizetype kMostDigits = 32;
// Glyph positions are kept in 64ths of a pixel; a glyph may look different at each.
constexpr int kSteps = 64;

// One digit's glyph as the raster engine draws it with its pen at one 64th of a pixel: the
// coverage of the pixels around the pen, each row padded with uncovered pixels to a multiple of four.
struct Mask {
    bool learnt = false;
    bool ok = false;
    int left = 0; // from the pen's pixel
    int top = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uchar> coverage;
};

// What is known of blending the digits into images of one format.
struct Blending {
    QImage::Format format = QImage::Format_Invalid;
    std::array<Mask, 10 * kSteps> masks;
    // The colours tried: whether blending matched the painter's, and whether a pixel of the
    // colour keeps it under any coverage.
    struct Ink {
        QRgb colour = 0;
        bool exact = false;
        bool settles = false;
        // For each channel (blue, green, red, alpha) and value: every coverage up to this one
        // leaves a pixel's channel of that value as it is.
        std::array<std::array<uchar, 256>, 4> keeps {};
    };
    std::vector<Ink> inks;
};

// The ten digits of one font as the text shaper places them. A font that shapes every pair of
// digits as the two glyphs side by side, each moved on by its own advance (no kerning, no
// ligature, no mark), draws a string of digits from these glyphs with the same pixels as shaping
// the string.
struct DigitGlyphs {
    QFont font; // as the surface asks for it
    int dpiX = 0;
    int dpiY = 0;
    bool usable = false;
    std::array<quint32, 10> index {};
    std::array<double, 10> advance {};
    // The advances in 64ths of a pixel, when each is a whole number of them, as a glyph run keeps them.
    bool stepped = false;
    std::array<int, 10> steps {};
    QGlyphRun run; // in the font as drawn
    std::deque<Blending> blendings;
};

// Shapes every pair of digits once, in `font` on `device`, and keeps what the font does with them.
void learnDigits(DigitGlyphs& digits, const QFont& font, QPaintDevice* device)
{
    QString probe;
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            probe += QChar(u'0' + a);
            probe += QChar(u'0' + b);
        }
    }
    QTextLayout layout(probe, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) return;
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    if (glyphs.size() != probe.size() || at.size() != probe.size()) return;
    std::array<bool, 10> known {};
    // Each digit's glyph and advance, from where the next glyph starts; every other pair must
    // then agree with them exactly.
    for (qsizetype i = 0; i + 1 < probe.size(); ++i) {
        const auto d = static_cast<size_t>(probe[i].unicode() - u'0');
        const double advance = at[i + 1].x() - at[i].x();
        if (!known[d]) {
            digits.index[d] = glyphs[i];
            digits.advance[d] = advance;
            known[d] = true;
        }
        if (glyphs[i] != digits.index[d] || advance != digits.advance[d] || at[i].y() != at[0].y()) return;
    }
    const auto lastDigit = static_cast<size_t>(probe.back().unicode() - u'0');
    if (glyphs.back() != digits.index[lastDigit] || at.back().y() != at[0].y()) return;
    if (std::find(known.begin(), known.end(), false) != known.end()) return;
    if (!runs[0].rawFont().isValid()) return;
    digits.run.setRawFont(runs[0].rawFont());
    digits.usable = true;
    digits.stepped = true;
    for (size_t d = 0; d < 10; ++d) {
        const double steps = digits.advance[d] * kSteps;
        digits.stepped = digits.stepped && steps >= 0 && steps <= 1 << 16 && steps == std::floor(steps);
        digits.steps[d] = digits.stepped ? static_cast<int>(steps) : 0;
    }
}

// The digits of `font` as drawn on `device`, learnt at the first need.
DigitGlyphs& digitGlyphsFor(const QFont& font, QPaintDevice* device)
{
    // Kept for the program's life: a few fonts at most.
    static auto* const known = new std::deque<DigitGlyphs>();
    static DigitGlyphs* last = nullptr;
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const auto matches
        = [&](const DigitGlyphs& d) { return d.dpiX == dpiX && d.dpiY == dpiY && d.font == font; };
    if (last && matches(*last)) return *last;
    for (DigitGlyphs& d : *known) {
        if (matches(d)) {
            last = &d;
            return d;
        }
    }
    DigitGlyphs& d = known->emplace_back();
    d.font = font;
    d.dpiX = dpiX;
    d.dpiY = dpiY;
    learnDigits(d, font, device);
    last = &d;
    return d;
}

// Puts the texts' glyphs into the painter's glyph run form; the texts fit.
void runOf(DigitGlyphs& digits, std::span<const QString> texts)
{
    static std::vector<quint32> glyphs;
    static std::vector<QPointF> at;
    glyphs.clear();
    at.clear();
    for (const QString& text : texts) {
        double advance = 0;
        for (const QChar c : text) {
            const auto d = static_cast<size_t>(c.unicode() - u'0');
            glyphs.push_back(digits.index[d]);
            at.emplace_back(advance, 0);
            advance += digits.advance[d];
        }
    }
    digits.run.setRawData(glyphs.data(), at.data(), static_cast<int>(glyphs.size()));
}

// --- Blending ---------------------------------------------------------------------------------

// The raster engine's product of a pixel's four channels and an 8-bit factor, each rounded.
inline QRgb byteMul(QRgb x, uint a)
{
    constexpr quint64 kLanes = 0x00ff00ff00ff00ffULL;
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & kLanes) * a;
    t = ((t + ((t >> 8) & kLanes) + 0x0080008000800080ULL) >> 8) & kLanes;
    return QRgb(t | (t >> 24));
}

// A pixel after a glyph of colour `c` covering `a` of it: the colour at that coverage over it.
inline QRgb blendPixel(QRgb d, QRgb c, uint a)
{
    const QRgb s = byteMul(c, a);
    return s + byteMul(d, qAlpha(~s));
}

#if defined(__SSE2__)
// The pen as the four-pixel blend takes it.
struct Pen {
    __m128i colour; // the colour's channels twice, in 16 bits each
    __m128i settled; // the colour four times
    __m128i settles; // all ones when a pixel of the colour keeps it under any coverage, else none

    Pen(QRgb c, bool keeps)
        : colour(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), _mm_setzero_si128()))
        , settled(_mm_set1_epi32(static_cast<int>(c)))
        , settles(keeps ? _mm_set1_epi32(-1) : _mm_setzero_si128())
    {
    }
};

// Four pixels at once, as blendPixel each, their coverages the bytes of `cover`.
inline void blendFour(QRgb* pixels, quint32 cover, const Pen& pen)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(0xff);
    const auto mul = [&](__m128i x, __m128i a) {
        __m128i t = _mm_mullo_epi16(x, a);
        t = _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half);
        return _mm_srli_epi16(t, 8);
    };
    __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(cover)), zero);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    // Nothing to do where each pixel is uncovered or already the colour for good.
    const __m128i still = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi32(d, pen.settled), pen.settles),
        _mm_cmpeq_epi32(_mm_unpacklo_epi16(a, zero), zero));
    if (_mm_movemask_epi8(still) == 0xffff) return;
    a = _mm_unpacklo_epi16(a, a);
    const __m128i aLow = _mm_unpacklo_epi32(a, a);
    const __m128i aHigh = _mm_unpackhi_epi32(a, a);
    const __m128i sLow = mul(pen.colour, aLow);
    const __m128i sHigh = mul(pen.colour, aHigh);
    const auto rest = [&](__m128i s) {
        return _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff));
    };
    const __m128i dLow = _mm_add_epi16(mul(_mm_unpacklo_epi8(d, zero), rest(sLow)), sLow);
    const __m128i dHigh = _mm_add_epi16(mul(_mm_unpackhi_epi8(d, zero), rest(sHigh)), sHigh);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(dLow, dHigh));
}
#endif

// Where a glyph is blended, and in what.
struct Ground {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    QRect area; // of the image, where glyphs may change it
    QRgb colour = 0;
    bool settles = false; // a pixel of the colour is left alone
#if defined(__SSE2__)
    Pen pen { 0, false };
#endif
    // When a batch knows them, the pixels still to blend: a byte a pixel over `liveBox`, rows
    // `liveStride` apart, 0 where the pixel is to stay as it is (no glyph to come changes it, or
    // it is kept out).
    const uchar* live = nullptr;
    QRect liveBox;
    int liveStride = 0;

    bool isLive(int x, int y) const
    {
        return !live || live[(y - liveBox.top()) * liveStride + x - liveBox.left()] != 0;
    }
};

// Blends one glyph's mask with its top left corner at (x, y) of the image.
void blendMask(const Ground& g, int x, int y, const Mask& m)
{
    const int top = std::max(y, g.area.top());
    const int bottom = std::min(y + m.height - 1, g.area.bottom());
    const int left = std::max(x, g.area.left());
    const int right = std::min(x + m.width - 1, g.area.right());
    if (left > right || top > bottom) return;
#if defined(__SSE2__)
    // An unclipped row is blended four pixels at a time, its padding (uncovered, so unchanged)
    // within the image's row. (In a batch such a glyph goes by what is left of it instead.)
    const bool whole = !g.live && left == x && right == x + m.width - 1 && x + m.stride <= g.width;
#endif
    for (int row = top; row <= bottom; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(g.bits + row * g.bytesPerLine) + x;
        const uchar* cover = m.coverage.data() + static_cast<size_t>((row - y) * m.stride);
#if defined(__SSE2__)
        if (whole) {
            for (int k = 0; k < m.stride; k += 4) {
                quint32 four = 0;
                std::memcpy(&four, cover + k, 4);
                if (four != 0) blendFour(pixels + k, four, g.pen);
            }
            continue;
        }
#endif
        for (int k = left - x; k <= right - x; ++k) {
            if (cover[k] == 0 || (g.settles && pixels[k] == g.colour) || !g.isLive(x + k, row)) continue;
            pixels[k] = blendPixel(pixels[k], g.colour, cover[k]);
        }
    }
}

// What is left to blend of one glyph of a batch (a digit at a place in the texts), once known:
// its chunks of four pixels that still change, each with its pixels' coverage.
struct Left {
    bool known = false;
    std::vector<std::pair<QRgb*, quint32>> chunks;
};

// Blends one text (which fits and whose masks are learnt) at `pen`; with `left`, each glyph as
// what is left of it says, where known (by place in the text and digit, j * 10 + digit).
void blendText(const Ground& g, const DigitGlyphs& digits, const Blending& blending, const QString& text,
    QPoint pen, const std::vector<Left>* left = nullptr)
{
    int at = 0;
    for (qsizetype j = 0; j < text.size(); ++j) {
        const auto d = static_cast<size_t>(text[j].unicode() - u'0');
        const Mask& m = blending.masks[d * kSteps + static_cast<size_t>(at % kSteps)];
        const Left* still = left ? &(*left)[static_cast<size_t>(j) * 10 + d] : nullptr;
        if (still && still->known) {
#if defined(__SSE2__)
            for (const auto& [pixels, cover] : still->chunks)
                blendFour(pixels, cover, g.pen);
#endif
        } else {
            blendMask(g, pen.x() + at / kSteps + m.left, pen.y() + m.top, m);
        }
        at += digits.steps[d];
    }
}

// Below this many texts at one place, which pixels are done is not worth finding.
constexpr size_t kBatch = 16;

// Blends many texts at one place, in a font whose digits all have one advance. Most pixels there
// soon stop changing: a pixel is done once each of its channels stays as it is under every
// coverage up to the greatest that any glyph to come (a digit that occurs at that place in the
// texts) has there; done pixels are left alone. Which are done is looked at after 8, 16, 32, ...
// texts.
void blendBatch(Ground g, const DigitGlyphs& digits, const Blending& blending, std::span<const QString> texts,
    QPoint pen, const Blending::Ink& ink, std::span<const QRect> keepOut)
{
    const int step = digits.steps[0];
    std::array<std::array<bool, 10>, kMostDigits> occurs {};
    size_t longest = 0;
    for (const QString& text : texts) {
        longest = std::max(longest, static_cast<size_t>(text.size()));
        for (qsizetype j = 0; j < text.size(); ++j)
            occurs[static_cast<size_t>(j)][static_cast<size_t>(text[j].unicode() - u'0')] = true;
    }
    // Each glyph to come, as a mask, where it lands, and its digit's place in the texts.
    struct Placed {
        const Mask* mask;
        QPoint at;
        size_t slot;
    };
    std::vector<Placed> placed;
    QRect box;
    for (size_t j = 0; j < longest; ++j) {
        const int at = static_cast<int>(j) * step;
        for (size_t d = 0; d < 10; ++d) {
            if (!occurs[j][d]) continue;
            const Mask& m = blending.masks[d * kSteps + static_cast<size_t>(at % kSteps)];
            const QPoint corner(pen.x() + at / kSteps + m.left, pen.y() + m.top);
            placed.push_back({ &m, corner, j * 10 + d });
            box |= QRect(corner, QSize(m.width, m.height));
        }
    }
    box &= g.area;
    if (box.isEmpty()) return;
    const int stride = box.width() + 4; // room for a masks's padding
    std::vector<uchar> most(static_cast<size_t>(stride * box.height()), 0);
    for (const Placed& p : placed) {
        const QRect in = QRect(p.at, QSize(p.mask->width, p.mask->height)) & box;
        for (int y = in.top(); y <= in.bottom(); ++y) {
            for (int x = in.left(); x <= in.right(); ++x) {
                uchar& a = most[static_cast<size_t>((y - box.top()) * stride + x - box.left())];
                a = std::max(
                    a, p.mask->coverage[static_cast<size_t>((y - p.at.y()) * p.mask->stride + x - p.at.x())]);
            }
        }
    }
    std::vector<uchar> live(most.size());
    std::transform(most.begin(), most.end(), live.begin(), [](uchar a) { return a != 0; });
    for (const QRect& r : keepOut) {
        const QRect in = r & box;
        for (int y = in.top(); y <= in.bottom(); ++y)
            std::fill_n(
                live.begin() + (y - box.top()) * stride + in.left() - box.left(), in.width(), uchar(0));
    }
    g.live = live.data();
    g.liveBox = box;
    g.liveStride = stride;
    std::vector<Left> left(longest * 10);
    const auto settle = [&] {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(g.bits + y * g.bytesPerLine);
            for (int x = box.left(); x <= box.right(); ++x) {
                const auto k = static_cast<size_t>((y - box.top()) * stride + x - box.left());
                if (!live[k]) continue;
                const QRgb v = pixels[x];
                const uchar a = most[k];
                live[k] = !(ink.keeps[0][qBlue(v)] >= a && ink.keeps[1][qGreen(v)] >= a
                    && ink.keeps[2][qRed(v)] >= a && ink.keeps[3][qAlpha(v)] >= a);
            }
        }
#if defined(__SSE2__)
        // Each glyph whose rows are whole, as the chunks of them with a live pixel, the others'
        // coverage taken away.
        for (const Placed& p : placed) {
            const Mask& m = *p.mask;
            Left& still = left[p.slot];
            still.chunks.clear();
            still.known = p.at.x() >= g.area.left() && p.at.x() + m.width - 1 <= g.area.right()
                && p.at.x() + m.stride <= g.width;
            if (!still.known) continue;
            const int top = std::max(p.at.y(), g.area.top());
            const int bottom = std::min(p.at.y() + m.height - 1, g.area.bottom());
            for (int y = top; y <= bottom; ++y) {
                auto* pixels = reinterpret_cast<QRgb*>(g.bits + y * g.bytesPerLine) + p.at.x();
                const uchar* cover = m.coverage.data() + static_cast<size_t>((y - p.at.y()) * m.stride);
                const uchar* alive = live.data() + (y - box.top()) * stride + p.at.x() - box.left();
                for (int k = 0; k < m.stride; k += 4) {
                    quint32 four = 0;
                    quint32 bits = 0;
                    std::memcpy(&four, cover + k, 4);
                    std::memcpy(&bits, alive + k, 4);
                    four &= bits * 0xff;
                    if (four != 0) still.chunks.emplace_back(pixels + k, four);
                }
            }
        }
#endif
    };
    settle();
    size_t look = 8;
    for (size_t i = 0; i < texts.size(); ++i) {
        blendText(g, digits, blending, texts[i], pen, &left);
        if (i + 1 == look && i + 1 < texts.size()) {
            settle();
            look *= 2;
        }
    }
}

bool oneAdvance(const DigitGlyphs& digits)
{
    return std::all_of(digits.steps.begin(), digits.steps.end(), [&](int s) { return s == digits.steps[0]; });
}

// Blends the texts (which fit and whose masks are learnt) at `pen` within `area`, but for the
// pixels of `keepOut` (only in a font whose digits have one advance).
void blendTexts(QImage& target, const DigitGlyphs& digits, const Blending& blending,
    std::span<const QString> texts, QPoint pen, const QRect& area, const Blending::Ink& ink,
    std::span<const QRect> keepOut = {})
{
    Ground g;
    g.bits = target.bits();
    g.bytesPerLine = target.bytesPerLine();
    g.width = target.width();
    g.area = area;
    g.colour = ink.colour;
    g.settles = ink.settles;
#if defined(__SSE2__)
    g.pen = Pen(ink.colour, ink.settles);
#endif
    if ((texts.size() >= kBatch && oneAdvance(digits)) || !keepOut.empty()) {
        blendBatch(g, digits, blending, texts, pen, ink, keepOut);
        return;
    }
    for (const QString& text : texts)
        blendText(g, digits, blending, text, pen);
}

// Draws digit `d` alone with its pen at `step` 64ths of a pixel on white, in black, and keeps
// the coverage of each pixel (what black took of the white).
void learnMask(const DigitGlyphs& digits, QImage::Format format, size_t d, int step, Mask& m)
{
    m.learnt = true;
    const int size = std::max(digits.font.pixelSize(), 1);
    const int margin = 2 * size + 16;
    QImage image(2 * margin, 2 * margin, format);
    image.fill(0xffffffffU);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(QColor(0, 0, 0));
        QGlyphRun run;
        run.setRawFont(digits.run.rawFont());
        const quint32 glyph = digits.index[d];
        const QPointF origin(0, 0);
        run.setRawData(&glyph, &origin, 1);
        p.drawGlyphRun(QPointF(margin + static_cast<double>(step) / kSteps, margin), run);
    }
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb v = line[x];
            if (v == 0xffffffffU) continue;
            // Grey on an opaque ground only: a coverage per pixel, not per channel.
            if (qAlpha(v) != 255 || qRed(v) != qGreen(v) || qRed(v) != qBlue(v)) return;
            box |= QRect(x, y, 1, 1);
        }
    }
    // A glyph that reached the image's edge may have been cut.
    if (!box.isEmpty() && !QRect(1, 1, image.width() - 2, image.height() - 2).contains(box)) return;
    m.left = box.isEmpty() ? 0 : box.left() - margin;
    m.top = box.isEmpty() ? 0 : box.top() - margin;
    m.width = box.width();
    m.height = box.height();
    m.stride = (m.width + 3) / 4 * 4;
    m.coverage.assign(static_cast<size_t>(m.stride * m.height), 0);
    for (int y = 0; y < m.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(box.top() + y));
        for (int x = 0; x < m.width; ++x)
            m.coverage[static_cast<size_t>(y * m.stride + x)]
                = static_cast<uchar>(255 - qBlue(line[box.left() + x]));
    }
    m.ok = true;
}

// Learns the masks the texts' glyphs need; false if one cannot be had.
bool masksFor(const DigitGlyphs& digits, Blending& blending, std::span<const QString> texts)
{
    const auto ready = [&](size_t d, int step) {
        Mask& m = blending.masks[d * kSteps + static_cast<size_t>(step)];
        if (!m.learnt) learnMask(digits, blending.format, d, step, m);
        return m.ok;
    };
    const bool whole
        = std::all_of(digits.steps.begin(), digits.steps.end(), [](int s) { return s % kSteps == 0; });
    if (whole) {
        // Every glyph at a whole pixel: the ten masks there serve every text.
        for (size_t d = 0; d < 10; ++d)
            if (!ready(d, 0)) return false;
        return true;
    }
    for (const QString& text : texts) {
        int at = 0;
        for (const QChar ch : text) {
            const auto d = static_cast<size_t>(ch.unicode() - u'0');
            if (!ready(d, at % kSteps)) return false;
            at += digits.steps[d];
        }
    }
    return true;
}

// Colour `c` as blended in the digits: whether that matches the painter, found by drawing numbers
// over and beside one another on a ground of many colours (and, with alpha, of many opacities)
// both ways.
const Blending::Ink& inkFor(DigitGlyphs& digits, Blending& blending, QRgb c)
{
    for (const Blending::Ink& ink : blending.inks)
        if (ink.colour == c) return ink;
    Blending::Ink ink { c, false, false, {} };
    for (size_t ch = 0; ch < 4; ++ch) {
        const uint own = (c >> (8 * ch)) & 0xff;
        for (uint v = 0; v < 256; ++v) {
            uint a = 1;
            // The channel of a pixel blended: its share of the colour plus what the glyph leaves of it.
            while (a < 256 && ((byteMul(own, a) & 0xff) + (byteMul(v, 255 - a) & 0xff)) == v)
                ++a;
            ink.keeps[ch][v] = static_cast<uchar>(a - 1);
        }
    }
    ink.settles = ink.keeps[0][qBlue(c)] == 255 && ink.keeps[1][qGreen(c)] == 255
        && ink.keeps[2][qRed(c)] == 255 && ink.keeps[3][qAlpha(c)] == 255;
    const QString samples[] = { QStringLiteral("0123456789"), QStringLiteral("9876543210"),
        QStringLiteral("5"), QStringLiteral("0123456789"), QStringLiteral("31415926535") };
    bool exact = masksFor(digits, blending, samples);
    if (exact) {
        const int size = std::max(digits.font.pixelSize(), 1);
        const double widest = *std::max_element(digits.advance.begin(), digits.advance.end());
        QImage ground(static_cast<int>(12 * widest) + 4 * size + 32, 4 * size + 32, blending.format);
        const bool alpha = ground.hasAlphaChannel();
        for (int y = 0; y < ground.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(ground.scanLine(y));
            for (int x = 0; x < ground.width(); ++x) {
                const QRgb v = qRgba((x * 73 + y * 151) & 255, (x * 29 ^ y * 97) & 255, (x + y) * 5 & 255,
                    alpha && y % 3 == 1 ? (x * 37) & 255 : 255);
                line[x] = qPremultiply(v);
            }
        }
        QImage painted = ground.copy();
        QImage blended = ground.copy();
        const QPoint places[] = { QPoint(size + 8, 2 * size + 8), QPoint(size + 11, 2 * size + 9) };
        // Then many at one place, drawn together.
        std::vector<QString> many;
        for (int n = 0; n < 40; ++n)
            many.push_back(QString::number(n * 7));
        exact = masksFor(digits, blending, many);
        {
            QPainter p(&painted);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setFont(digits.font);
            p.setPen(QColor::fromRgba(c));
            for (size_t i = 0; i < std::size(samples); ++i) {
                runOf(digits, std::span<const QString>(&samples[i], 1));
                p.drawGlyphRun(places[i % 2], digits.run);
            }
            for (const QString& text : many) {
                runOf(digits, std::span<const QString>(&text, 1));
                p.drawGlyphRun(places[0], digits.run);
            }
        }
        for (size_t i = 0; i < std::size(samples); ++i)
            blendTexts(blended, digits, blending, std::span<const QString>(&samples[i], 1), places[i % 2],
                blended.rect(), ink);
        blendTexts(blended, digits, blending, many, places[0], blended.rect(), ink);
        exact = exact && painted == blended;
    }
    ink.exact = exact;
    return blending.inks.emplace_back(ink);
}

bool faceFits(const QFont& font)
{
    return !font.underline() && !font.strikeOut() && !font.overline() && font.pixelSize() > 0;
}

Blending& blendingFor(DigitGlyphs& digits, QImage::Format format)
{
    auto found = std::find_if(digits.blendings.begin(), digits.blendings.end(),
        [format](const Blending& b) { return b.format == format; });
    Blending& blending = found != digits.blendings.end() ? *found : digits.blendings.emplace_back();
    blending.format = format;
    return blending;
}

} // namespace

std::optional<QRect> inkOf(QImage& target, const QFont& font, const QColor& colour, int length)
{
    const QImage::Format format = target.format();
    if (length <= 0 || length > kMostDigits || !faceFits(font) || colour.alpha() != 255
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return std::nullopt;
    DigitGlyphs& digits = digitGlyphsFor(font, &target);
    if (!digits.usable || !digits.stepped || !oneAdvance(digits)) return std::nullopt;
    Blending& blending = blendingFor(digits, format);
    // The masks say where the painter changes pixels once blending them was seen to match it.
    if (!inkFor(digits, blending, colour.rgba()).exact) return std::nullopt;
    QRect ink;
    for (int j = 0; j < length; ++j) {
        const int at = j * digits.steps[0];
        for (size_t d = 0; d < 10; ++d) {
            Mask& m = blending.masks[d * kSteps + static_cast<size_t>(at % kSteps)];
            if (!m.learnt) learnMask(digits, blending.format, d, at % kSteps, m);
            if (!m.ok) return std::nullopt;
            ink |= QRect(at / kSteps + m.left, m.top, m.width, m.height);
        }
    }
    return ink;
}

bool fit(std::span<const QString> texts, double x, double y, const QFont& font)
{
    // At whole pixels every glyph is where the shaper's run would put it.
    if (texts.empty() || x != std::floor(x) || y != std::floor(y)) return false;
    for (const QString& text : texts) {
        if (text.isEmpty() || text.size() > kMostDigits) return false;
        for (const QChar c : text)
            if (c < u'0' || c > u'9') return false;
    }
    return faceFits(font);
}

bool drawRun(QPainter& p, const QFont& font, std::span<const QString> texts, double x, double y)
{
    DigitGlyphs& digits = digitGlyphsFor(font, p.device());
    if (!digits.usable) return false;
    runOf(digits, texts);
    p.drawGlyphRun(QPointF(x, y), digits.run);
    return true;
}

bool blend(QImage& target, const QFont& font, const QColor& colour, std::span<const QString> texts,
    QPoint pen, const QRect& clip, std::span<const QRect> keepOut)
{
    const QImage::Format format = target.format();
    // Written in place: only into an image no other holds, at one pixel per pixel.
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || colour.alpha() != 255 || target.devicePixelRatio() != 1.0 || !target.isDetached())
        return false;
    DigitGlyphs& digits = digitGlyphsFor(font, &target);
    if (!digits.usable || !digits.stepped || (!keepOut.empty() && !oneAdvance(digits))) return false;
    Blending& blending = blendingFor(digits, format);
    const Blending::Ink& ink = inkFor(digits, blending, colour.rgba());
    if (!ink.exact || !masksFor(digits, blending, texts)) return false;
    const QRect area = clip & target.rect();
    if (!area.isEmpty()) blendTexts(target, digits, blending, texts, pen, area, ink, keepOut);
    return true;
}

} // namespace kit::digits
