#include "kit/Controls.h"

#include "kit/Canvas.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Pictures.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace kit {

namespace {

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
    const QChar ellipsis(0x2026);
    const auto cut = [&](qsizetype n) {
        // Never between the two halves of a character outside the basic plane.
        if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate()) --n;
        return text.left(n) + ellipsis;
    };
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
    box.setText(cutToHeight(text, room, [&](const QString& t) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, t).height();
    }));
}

} // namespace kit
