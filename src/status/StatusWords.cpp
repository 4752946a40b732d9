/*
 * Maps status words to codes, image names and roll-up words, comparing them case-insensitively
 * through `is`. encStatus falls back to kGreen for any word it does not know. ValidStatus also
 * accepts "other" and "link", which have no code of their own here. statusImage and pictureCode
 * test the words in the same order, so one word and set of flags gives both the image name and the
 * code that goes with it. On a sub-level only the five plain words give either. The two DragCanvas
 * members forward to these functions.
 */
#include "status/StatusWords.h"

#include "model/DragCanvas.h"

#include <array>

namespace status {

namespace {

bool is(const QString& word, QLatin1StringView name)
{
    // Words of other lengths never match: the length is checked first, as the whole-tree recompute
    // asks here several times for every node.
    return word.size() == name.size() && word.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

int encStatus(const QString& word)
{
    if (is(word, QLatin1StringView("grey"))) return kGrey;
    if (is(word, QLatin1StringView("deepblue"))) return kDeepBlue;
    if (is(word, QLatin1StringView("green"))) return kGreen;
    if (is(word, QLatin1StringView("red"))) return kRed;
    if (is(word, QLatin1StringView("blue"))) return kBlue;
    if (is(word, QLatin1StringView("yellow"))) return kYellow;
    // A word outside the six is treated the same as "green".
    return kGreen;
}

bool ValidStatus(const QString& word)
{
    static const std::array<QLatin1StringView, 8> words
        = { QLatin1StringView("grey"), QLatin1StringView("deepblue"), QLatin1StringView("green"),
              QLatin1StringView("red"), QLatin1StringView("blue"), QLatin1StringView("yellow"),
              QLatin1StringView("other"), QLatin1StringView("link") };
    for (const auto& w : words) {
        if (is(word, w)) return true;
    }
    return false;
}

QString rollUpWord(int code)
{
    static const std::array<const char*, 5> words = { "red", "yellow", "blue", "grey", "green" };
    // Codes below 1 clamp to "red" and codes above 5 clamp to "green". For example, code 3 gives
    // index 2, which is "blue".
    const int i = code < 1 ? 0 : (code > 5 ? 4 : code - 1);
    return QString::fromLatin1(words[static_cast<size_t>(i)]);
}

QString statusImage(const QString& word, bool subLevel, bool isLink, Drawing drawing)
{
    const char* plain[] = { "grey", "green", "red", "blue", "yellow" };
    for (const char* w : plain) {
        if (is(word, QLatin1StringView(w))) {
            // The sub-level form is tested before the link case, so a grey sub-level owner that is
            // also a link draws "greylk".
            if (subLevel) return QString::fromLatin1(w) + QStringLiteral("lk");
            if (isLink && is(word, QLatin1StringView("grey"))) return QStringLiteral("extlink");
            return QString::fromLatin1(w);
        }
    }
    if (subLevel) return {};
    if (is(word, QLatin1StringView("deepblue"))) return QStringLiteral("deepblue");
    // "link" gives an image only on Drawing::Refresh. A just-read node gets none here, and
    // pictureCode likewise returns no code for it.
    if (is(word, QLatin1StringView("link")) && drawing == Drawing::Refresh) return QStringLiteral("extlink");
    return {};
}

std::optional<int> pictureCode(const QString& word, bool subLevel, bool isLink, Drawing drawing)
{
    // A grey link off a sub-level gets kLink, which matches the "extlink" image that statusImage
    // picks for it.
    if (is(word, QLatin1StringView("grey"))) return (isLink && !subLevel) ? kLink : kGrey;
    if (is(word, QLatin1StringView("green"))) return kGreen;
    if (is(word, QLatin1StringView("red"))) return kRed;
    if (is(word, QLatin1StringView("blue"))) return kBlue;
    if (is(word, QLatin1StringView("yellow"))) return kYellow;
    if (subLevel) return std::nullopt;
    if (is(word, QLatin1StringView("deepblue"))) return kDeepBlue;
    if (is(word, QLatin1StringView("link")) && drawing == Drawing::Refresh) return kLink;
    return std::nullopt;
}

} // namespace status

int DragCanvas::encStatus(const QString& word)
{
    return status::encStatus(word);
}

bool DragCanvas::ValidStatus(const QString& word)
{
    return status::ValidStatus(word);
}
