#pragma once
// A drawing surface on a 32-bit image that keeps its text font, size, bold flag and pen colour
// from one drawing to the next: each drawing step uses what was set last.
//
// Font sizes are pixel sizes (the forms were laid out at 72 dpi, one point = one pixel).
// "System" (or an empty name) is the desktop's general font; any other name goes to fontconfig,
// which resolves "Arial" to Liberation Sans. Text positions are the left end of the baseline.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kit {

class Picture;

// A form's font: the face by its form name ("System", "Arial", "SmallSystem") at a pixel size
// (0 keeps the face's own size).
QFont formFont(const QString& name, int pixelSize, bool bold = false);

// 1 when the screen asks for large fonts, else 0; set once at start-up.
int& ldpi();

// One text drawing, for tests that check what was written where without reading pixels.
struct TextDraw {
    QString text;
    double x = 0;
    double y = 0;
    QString font;
    int size = 0;
    bool bold = false;
    QColor colour;
};

class Graphics {
public:
    explicit Graphics(QImage* target = nullptr);

    void setTarget(QImage* target) { target_ = target; }
    QImage* target() const { return target_; }
    // Called after every drawing step (a picture uses it to know its composite is stale).
    void setOnChange(std::function<void()> f) { onChange_ = std::move(f); }

    int Width() const;
    int Height() const;

    // Persistent state.
    QString TextFont = QStringLiteral("System");
    int TextSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor ForeColor = QColor(0, 0, 0);
    int PenWidth = 1;
    int PenHeight = 1;

    QFont font() const;
    double StringWidth(const QString& text) const;
    int TextHeight() const;
    int TextAscent() const;

    void DrawString(const QString& text, double x, double y);
    // Draws each text at (x, y), one after another, as as many DrawString calls would, but leaves
    // the pixels of `keepOut` as they are.
    void DrawStrings(std::span<const QString> texts, double x, double y, std::span<const QRect> keepOut = {});
    // Where a string of `length` ASCII digits drawn at whole pixels in the pen colour can change
    // pixels, from its pen: known exactly for fonts whose digits are drawn from their glyphs side
    // by side, each moved on by one advance; none otherwise.
    std::optional<QRect> DigitsInk(int length) const;
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRect(int x, int y, int w, int h);
    void FillRect(int x, int y, int w, int h);
    void DrawRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight);
    void FillRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight);
    void DrawOval(int x, int y, int w, int h);
    void FillOval(int x, int y, int w, int h);
    void FillPolygon(const std::vector<QPointF>& points);
    // Makes the rectangle fully transparent (on images with alpha) or white.
    void ClearRect(int x, int y, int w, int h);

    // Draws a picture at (x, y), through its mask when it has one.
    void DrawPicture(const Picture& picture, int x, int y);
    // Draws part of a picture scaled into a rectangle.
    void DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    void DrawImage(const QImage& image, int x, int y);
    void DrawImage(const QImage& image, int x, int y, int w, int h, int sx, int sy, int sw, int sh);

    // Confines every later drawing to the rectangle, until ClearClip.
    void SetClip(int x, int y, int w, int h);
    void ClearClip();
    // Moves every later drawing (and the clip) by the offset: what is drawn at (x, y) lands at
    // (x + dx, y + dy) of the target. A surface over a window onto a larger drawing uses it.
    void SetOrigin(int dx, int dy) { origin_ = QPoint(dx, dy); }
    QPoint Origin() const { return origin_; }
    // The part of the drawing that reaches the target: its bounds less the origin, within the clip.
    QRect VisibleRect() const;

    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& c);

    // Tests may watch every text drawing on every surface.
    static void setTextRecorder(std::function<void(const TextDraw&)> recorder);

    // Maps a form font name to the family Qt should ask for.
    static QString familyFor(const QString& name);

    // While one lives, the drawing steps of every surface on `target` share one painter instead
    // of each opening its own, so that a long run of small drawings costs the drawing alone. Each
    // step still starts from a new painter's state, but for the font and pen, which every step that
    // draws with them sets; text steps that follow one another also keep the origin and clip. One
    // at a time; nothing else paints on the target meanwhile.
    class Batch {
    public:
        explicit Batch(QImage* target);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        bool began_ = false;
    };

private:
    void changed();
    // Runs one drawing step on the target with a painter set up for it (clip, text antialiasing,
    // optionally shape antialiasing), then tells the owner the target changed.
    template <class Step>
    void paint(bool antialias, Step&& step);
    // As `paint`, for a step that sets its own pen and font and nothing else: a painter shared by a
    // batch is not saved and restored around it.
    template <class Step>
    void paintText(Step&& step);
    QImage* target_ = nullptr;
    // The font last made from the text state, made again when that changes.
    struct MadeFont {
        QString family;
        int size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QFont font;
    };
    mutable std::optional<MadeFont> madeFont_;
    std::function<void()> onChange_;
    std::optional<QRect> clip_;
    QPoint origin_;
};

} // namespace kit
