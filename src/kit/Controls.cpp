#include "kit/Controls.h"

#include "kit/Canvas.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Pictures.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

const QChar kEllipsis(0x2026);

// `n`, moved back off the low half of a character outside the basic plane.
qsizetype atCharacter(QStringView text, qsizetype n)
{
    if (n > 0 && n < text.size() && text.at(n).isLowSurrogate() && text.at(n - 1).isHighSurrogate()) --n;
    return n;
}

// Whether `text` on a line of its own takes no more than `width` whole pixels.
bool fitsWidth(const QString& text, int width, const QFontMetricsF& metrics)
{
    return std::ceil(metrics.horizontalAdvance(text)) <= width;
}

// The longest start of `run` that, ended with "…", is no wider than `width`, at least its first
// character as the eye sees it; the start ends where one such character ends, never inside one.
QString cutRunToWidth(QStringView run, int width, const QFontMetricsF& metrics)
{
    std::vector<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run.data(), run.size());
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        ends.push_back(at);
    const auto fits
        = [&](std::size_t i) { return fitsWidth(run.left(ends[i]).toString() + kEllipsis, width, metrics); };
    std::size_t good = 0;
    std::size_t bad = ends.size();
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return run.left(ends.empty() ? run.size() : ends[good]).toString() + kEllipsis;
}

// The dynamic property that keeps a picture button's picture name, so that tests and the
// highlight logic can tell which face is up.
const char* const kPictureName = "qmPicture";

} // namespace

void setPicture(Canvas* button, const QString& name)
{
    button->setBackdrop(pictures::named(name).composite());
    button->setProperty(kPictureName, name);
}

QString pictureOf(const Canvas* button)
{
    return button->property(kPictureName).toString();
}

QString popUp(QMenu* menu)
{
    QAction* chosen = popupMenu(menu, QCursor::pos());
    return chosen ? chosen->text() : QString();
}

QString cutToHeight(const QString& text, int maxHeight, const std::function<int(const QString&)>& heightOf)
{
    if (heightOf(text) <= maxHeight) return text;
    const auto cut = [&](qsizetype n) { return text.left(atCharacter(text, n)) + kEllipsis; };
    const auto fits = [&](qsizetype n) { return heightOf(cut(n)) <= maxHeight; };
    // The start that fits is short next to a text too long for the screen: found by doubling, so
    // that no step lays out much more than it.
    qsizetype good = 1;
    qsizetype bad = 1;
    while (bad < text.size() && fits(bad)) {
        good = bad;
        bad = std::min<qsizetype>(bad * 2, text.size());
    }
    if (bad == good) return cut(good);
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return cut(good);
}

QString cutToBox(const QString& text, int width, int maxHeight, const QFontMetrics& metrics)
{
    width = std::max(1, width);
    // A character the eye sees is at least a pixel wide and at most two code units long, so no line
    // of the box holds more than twice its width in code units, nor the box more than its lines'
    // worth: the rest is never laid out.
    const qsizetype lines = maxHeight / std::max(1, metrics.lineSpacing()) + 1;
    const qsizetype lineRoom = 2 * qsizetype(width) + 1;
    const qsizetype most = lines * lineRoom;
    const QStringView shown = QStringView(text).left(atCharacter(text, std::min(text.size(), most)));
    const bool capped = shown.size() < text.size();
    bool endMarked = false;

    const QFontMetricsF exact(metrics);
    QString cut;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shown.data(), shown.size());
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        // A run is what lies between two places a line may break, less the blanks that end it.
        qsizetype body = end;
        while (body > start && shown.at(body - 1).isSpace())
            --body;
        const QStringView run = shown.mid(start, body - start);
        // A run the length limit ended is cut to the width as well, its "…" saying so.
        endMarked = capped && body == shown.size();
        if (endMarked || run.size() > lineRoom || !fitsWidth(run.toString(), width, exact))
            cut += cutRunToWidth(run.left(atCharacter(run, std::min(run.size(), lineRoom))), width, exact);
        else
            cut += run;
        cut += shown.mid(body, end - body);
        start = end;
    }
    if (capped && !endMarked) cut += kEllipsis;
    return cutToHeight(cut, maxHeight, [&](const QString& t) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, t).height();
    });
}

void setBoxText(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    const QRect screen = availableGeometry();
    // The box wraps a long text at about half the screen's width, up to 500 pixels, less its icon
    // and margins; its title, button and margins take some 250 pixels of the height. Measured a
    // little narrower and shorter than that, the cut text always fits.
    const int width = std::max(150, std::min(screen.width() / 2, 500) - 150);
    const QFontMetrics metrics(box.font());
    const int room = std::max(metrics.lineSpacing(), screen.height() - 300);
    box.setText(cutToBox(text, width, room, metrics));
}

} // namespace kit
