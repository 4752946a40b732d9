#pragma once
// The guided tutorial's pages as data: what each page sets on the tutorial window's controls, and
// the window's look that results from walking the pages one at a time. A page names only what it
// changes; everything else stays as the page shown before left it, so the look of a page depends
// on the way it was reached (see TutorialLook and showPage).
//
// The status report's own two-page tutorial keeps its texts here as well.
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace tutorial {

constexpr int kPageCount = 53;
constexpr int kLastPage = kPageCount - 1;

// The line of the hint at the window's top: "   Click " [picture] "on the toolbar above.", the
// picture alone (a mouse step), or nothing.
enum class Hint { Hidden, Shown, PictureOnly };

// What a page sets on one of the two picture canvases; an empty or unset member is left alone.
struct PictureSetting {
    std::optional<bool> shown;
    QString picture;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    // The top on a large-font screen, where it differs.
    std::optional<int> largeFontTop;
};

struct TutorialPage {
    // The title; an empty text or an unset member is left alone.
    QString title;
    std::optional<int> titleSize;
    std::optional<int> titleLeft;
    std::optional<int> titleTop;
    std::optional<bool> titleShown;

    // The body: its style and text are set on every page, its box only where given. The height
    // is a base that the large-font factor scales.
    bool bold = false;
    QString text;
    // The text on a large-font screen, where it differs.
    QString largeFontText;
    std::optional<int> bodyTop;
    std::optional<int> bodyBaseHeight;
    std::optional<int> bodyWidth;

    // The hint line is set on every page; its picture only where named.
    Hint hint = Hint::Hidden;
    QString hintPicture;

    PictureSetting canvas1;
    PictureSetting canvas2;

    // Button captions; empty: left alone.
    QString back;
    QString next;
};

// Every page, by number.
const std::array<TutorialPage, kPageCount>& pages();

// The hint line's two texts, the same on every page.
extern const QString kHintBefore;
extern const QString kHintAfter;

// The body's height factor: 1.4 on a large-font screen, else 1.
float heightFactor(bool largeFont);
// A size times a factor, taken to the nearest whole pixel.
int scaled(int base, float factor);

// The progress bar's value on a page: the page's share of 49 pages in percent, held at the bar's
// maximum of 100 on the pages after the 49th.
int barValue(int page);

struct PictureLook {
    bool shown = false;
    QString picture;
    QRect geometry;
    bool operator==(const PictureLook&) const = default;
};

// Everything the pages change on the window, as it shows.
struct TutorialLook {
    QString title;
    int titleSize = 40;
    int titleLeft = 45;
    int titleTop = 7;
    bool titleShown = true;

    bool bold = true;
    QString text;
    QRect body;

    bool hintTextShown = false;
    bool hintPictureShown = false;
    QString hintPicture;

    PictureLook canvas1;
    PictureLook canvas2;

    QString back;
    QString next;
    int bar = 0;

    // A window just opened: page 0, as the form holds it.
    static TutorialLook opened(bool largeFont);
    bool operator==(const TutorialLook&) const = default;
};

// Shows a page over the look the page before left: what the page names is set, the rest kept. A
// page outside 0 to 52 changes nothing but the bar.
void showPage(TutorialLook& look, int page, bool largeFont);

// The status report's tutorial: the body of its two pages and the instruction line's texts.
QString reportPageText(int page);
extern const QString kReportHintBefore;
extern const QString kReportHintAfter;

} // namespace tutorial
