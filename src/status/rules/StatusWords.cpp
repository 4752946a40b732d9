/*
 * Turns a node's status word into the code the roll-ups compare, a rolled-up code back into a
 * word, and a word into the image and code a node picture takes. Every match goes through one
 * length-then-case-insensitive comparison. The two CanvasModel members at the end only forward to
 * these functions.
 */
#include "status/rules/StatusWords.h"

#include "model/rules/CanvasModel.h"

#include <array>

namespace status {

namespace {

bool is(const QString& word, const QString& name)
{
    // Words of other lengths never match: the length is checked first, as the whole-tree recompute
    // asks here several times for every node.
    return word.size() == name.size() && word.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

int encStatus(const QString& word)
{
    if (is(word, kWordGrey)) return kGrey;
    if (is(word, kWordDeepBlue)) return kDeepBlue;
    if (is(word, kWordGreen)) return kGreen;
    if (is(word, kWordRed)) return kRed;
    if (is(word, kWordBlue)) return kBlue;
    if (is(word, kWordYellow)) return kYellow;
    // "other" and "link" are valid words with no code of their own, so they fall through to here
    // and read as green, as does any unknown word.
    return kGreen;
}

bool ValidStatus(const QString& word)
{
    for (const QString* w : { &kWordGrey, &kWordDeepBlue, &kWordGreen, &kWordRed, &kWordBlue, &kWordYellow,
             &kWordOther, &kWordLink }) {
        if (is(word, *w)) return true;
    }
    return false;
}

QString rollUpWord(int code)
{
    const std::array<const QString*, 5> words
        = { &kWordRed, &kWordYellow, &kWordBlue, &kWordGrey, &kWordGreen };
    // The code is clamped to 1..5 and used as an index: 2 gives index 1, "yellow"; 0 ("deepblue")
    // gives "red"; 10 (a link) gives "green".
    const int i = code < 1 ? 0 : (code > 5 ? 4 : code - 1);
    return *words[static_cast<size_t>(i)];
}

QString statusImage(const QString& word, bool subLevel, bool isLink, Drawing drawing)
{
    // The image of a plain word is the word in lower case; with a sub-level, its "lk" variant.
    for (const QString* w : { &kWordGrey, &kWordGreen, &kWordRed, &kWordBlue, &kWordYellow }) {
        if (is(word, *w)) {
            // The sub-level test comes before the link test, so a grey link with a sub-level shows
            // "greylk"; only a plain grey link shows "extlink".
            if (subLevel) return *w + QStringLiteral("lk");
            if (isLink && is(word, kWordGrey)) return QStringLiteral("extlink");
            return *w;
        }
    }
    if (subLevel) return {};
    if (is(word, kWordDeepBlue)) return kWordDeepBlue;
    if (is(word, kWordLink) && drawing == Drawing::Refresh) return QStringLiteral("extlink");
    return {};
}

std::optional<int> pictureCode(const QString& word, bool subLevel, bool isLink, Drawing drawing)
{
    if (is(word, kWordGrey)) return (isLink && !subLevel) ? kLink : kGrey;
    if (is(word, kWordGreen)) return kGreen;
    if (is(word, kWordRed)) return kRed;
    if (is(word, kWordBlue)) return kBlue;
    if (is(word, kWordYellow)) return kYellow;
    // Past the five colours a node with a sub-level keeps its code; "link" sets 10 only in a full
    // redraw, never in the first picture after reading.
    if (subLevel) return std::nullopt;
    if (is(word, kWordDeepBlue)) return kDeepBlue;
    if (is(word, kWordLink) && drawing == Drawing::Refresh) return kLink;
    return std::nullopt;
}

} // namespace status

int CanvasModel::encStatus(const QString& word)
{
    return status::encStatus(word);
}

bool CanvasModel::ValidStatus(const QString& word)
{
    return status::ValidStatus(word);
}
