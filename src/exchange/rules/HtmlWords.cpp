/*
 * Turns HTML source into one line of words in a single forward scan. htmlWords walks the source
 * and skips comments, declarations and processing instructions. It reports each tag to an
 * HtmlWords by name, and hands the text between tags to decodedText, which decodes character
 * references before calling HtmlWords::text. HtmlWords holds the output, a flag for a pending
 * blank and a depth count of hidden elements. A block tag asks for a blank, and text writes each
 * character with at most one blank between words. The content of script, style and title is
 * skipped up to its end tag, and that end tag's endTag lowers the depth again.
 */
#include "exchange/rules/HtmlWords.h"

#include "kit/rules/TextCodec.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace exchange {

namespace {

// Inline tags change nothing, Block tags ask for a blank where they start and where they end, and
// Hidden tags raise or lower the hidden depth.
enum class TagKind { Inline, Block, Hidden };

// A tag name in ASCII lower case; empty for a name no element of HTML has (too long or not ASCII).
std::string_view lowerName(QStringView name, char (&buffer)[12])
{
    // The buffer holds at most 11 characters, which is enough for "blockquote" (10). A longer name
    // returns empty, and kindOf then treats it as Inline.
    if (name.size() >= static_cast<qsizetype>(sizeof buffer)) return {};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80) return {};
        buffer[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return std::string_view(buffer, static_cast<size_t>(name.size()));
}

TagKind kindOf(QStringView name)
{
    // The map is built on the first call and kept for the life of the program; its string_view
    // keys point at string literals, so they stay valid.
    static const auto& kinds = *[] {
        auto* k = new std::unordered_map<std::string_view, TagKind>;
        // The head is not hidden itself, only what it may hold: a head left open ends where the
        // body's content starts.
        for (const char* hidden : { "title", "style", "script" })
            k->emplace(hidden, TagKind::Hidden);
        for (const char* block :
            { "address", "article", "aside", "blockquote", "body", "br", "caption", "center", "dd", "dir",
                "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3",
                "h4", "h5", "h6", "header", "hr", "html", "li", "main", "menu", "nav", "ol", "p", "pre",
                "section", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "ul" })
            k->emplace(block, TagKind::Block);
        return k;
    }();
    char buffer[12];
    // A name missing from the map is Inline and gives no blank, so "a<b>c</b>d" reads as the one
    // word "acd".
    const auto it = kinds.find(lowerName(name, buffer));
    return it == kinds.end() ? TagKind::Inline : it->second;
}

// Elements whose content is text up to their end tag, never markup.
bool holdsRawText(QStringView name)
{
    // Goes through lowerName, so "SCRIPT" and "Title" match too.
    char buffer[12];
    const std::string_view n = lowerName(name, buffer);
    return n == "script" || n == "style" || n == "title";
}

// The named character references of HTML 4 and "apos": the Latin-1 names in the order of their
// code points from U+00A0, then the others by name.
char32_t namedCharacter(QStringView name)
{
    static const auto& table = *[] {
        auto* t = new std::unordered_map<std::string_view, char32_t>;
        const char* const latin1[] = { "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect",
            "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3",
            "acute", "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12",
            "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
            "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde",
            "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring",
            "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
            "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
            "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml" };
        // Each Latin-1 name takes the next code point, from "nbsp" = 0xA0 and "iexcl" = 0xA1
        // onward, so inserting or moving a name shifts every name after it.
        char32_t code = 0xA0;
        for (const char* name : latin1)
            t->emplace(name, code++);
        // These are matched with case, so "Alpha" is 913 and "alpha" is 945.
        const std::pair<const char*, char32_t> others[] = { { "quot", 34 }, { "amp", 38 }, { "apos", 39 },
            { "lt", 60 }, { "gt", 62 }, { "OElig", 338 }, { "oelig", 339 }, { "Scaron", 352 },
            { "scaron", 353 }, { "Yuml", 376 }, { "fnof", 402 }, { "circ", 710 }, { "tilde", 732 },
            { "Alpha", 913 }, { "Beta", 914 }, { "Gamma", 915 }, { "Delta", 916 }, { "Epsilon", 917 },
            { "Zeta", 918 }, { "Eta", 919 }, { "Theta", 920 }, { "Iota", 921 }, { "Kappa", 922 },
            { "Lambda", 923 }, { "Mu", 924 }, { "Nu", 925 }, { "Xi", 926 }, { "Omicron", 927 }, { "Pi", 928 },
            { "Rho", 929 }, { "Sigma", 931 }, { "Tau", 932 }, { "Upsilon", 933 }, { "Phi", 934 },
            { "Chi", 935 }, { "Psi", 936 }, { "Omega", 937 }, { "alpha", 945 }, { "beta", 946 },
            { "gamma", 947 }, { "delta", 948 }, { "epsilon", 949 }, { "zeta", 950 }, { "eta", 951 },
            { "theta", 952 }, { "iota", 953 }, { "kappa", 954 }, { "lambda", 955 }, { "mu", 956 },
            { "nu", 957 }, { "xi", 958 }, { "omicron", 959 }, { "pi", 960 }, { "rho", 961 },
            { "sigmaf", 962 }, { "sigma", 963 }, { "tau", 964 }, { "upsilon", 965 }, { "phi", 966 },
            { "chi", 967 }, { "psi", 968 }, { "omega", 969 }, { "thetasym", 977 }, { "upsih", 978 },
            { "piv", 982 }, { "ensp", 8194 }, { "emsp", 8195 }, { "thinsp", 8201 }, { "zwnj", 8204 },
            { "zwj", 8205 }, { "lrm", 8206 }, { "rlm", 8207 }, { "ndash", 8211 }, { "mdash", 8212 },
            { "lsquo", 8216 }, { "rsquo", 8217 }, { "sbquo", 8218 }, { "ldquo", 8220 }, { "rdquo", 8221 },
            { "bdquo", 8222 }, { "dagger", 8224 }, { "Dagger", 8225 }, { "bull", 8226 }, { "hellip", 8230 },
            { "permil", 8240 }, { "prime", 8242 }, { "Prime", 8243 }, { "lsaquo", 8249 }, { "rsaquo", 8250 },
            { "oline", 8254 }, { "frasl", 8260 }, { "euro", 8364 }, { "image", 8465 }, { "weierp", 8472 },
            { "real", 8476 }, { "trade", 8482 }, { "alefsym", 8501 }, { "larr", 8592 }, { "uarr", 8593 },
            { "rarr", 8594 }, { "darr", 8595 }, { "harr", 8596 }, { "crarr", 8629 }, { "lArr", 8656 },
            { "uArr", 8657 }, { "rArr", 8658 }, { "dArr", 8659 }, { "hArr", 8660 }, { "forall", 8704 },
            { "part", 8706 }, { "exist", 8707 }, { "empty", 8709 }, { "nabla", 8711 }, { "isin", 8712 },
            { "notin", 8713 }, { "ni", 8715 }, { "prod", 8719 }, { "sum", 8721 }, { "minus", 8722 },
            { "lowast", 8727 }, { "radic", 8730 }, { "prop", 8733 }, { "infin", 8734 }, { "ang", 8736 },
            { "and", 8743 }, { "or", 8744 }, { "cap", 8745 }, { "cup", 8746 }, { "int", 8747 },
            { "there4", 8756 }, { "sim", 8764 }, { "cong", 8773 }, { "asymp", 8776 }, { "ne", 8800 },
            { "equiv", 8801 }, { "le", 8804 }, { "ge", 8805 }, { "sub", 8834 }, { "sup", 8835 },
            { "nsub", 8836 }, { "sube", 8838 }, { "supe", 8839 }, { "oplus", 8853 }, { "otimes", 8855 },
            { "perp", 8869 }, { "sdot", 8901 }, { "lceil", 8968 }, { "rceil", 8969 }, { "lfloor", 8970 },
            { "rfloor", 8971 }, { "lang", 9001 }, { "rang", 9002 }, { "loz", 9674 }, { "spades", 9824 },
            { "clubs", 9827 }, { "hearts", 9829 }, { "diams", 9830 } };
        for (const auto& [name, c] : others)
            t->emplace(name, c);
        return t;
    }();
    char ascii[16];
    // reference passes at most 9 characters, so this bound only guards other callers.
    if (name.size() > static_cast<qsizetype>(sizeof ascii)) return 0;
    for (qsizetype i = 0; i < name.size(); ++i)
        ascii[i] = static_cast<char>(name[i].unicode()); // letters and digits only
    const auto it = table.find(std::string_view(ascii, static_cast<size_t>(name.size())));
    // No name maps to 0, so 0 can serve as "not found".
    return it == table.end() ? 0 : it->second;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Returns -1 for any character that is not a hex digit, and the digit loop in reference stops on
// it.
int hexValue(QChar c)
{
    if (isAsciiDigit(c)) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// The character a numeric reference stands for, as browsers read it: the C1 codes as the
// Windows-1252 characters they were typed as, nothing valid as the replacement character.
char32_t numericCharacter(char32_t value)
{
    // A value from 0x80 to 0x9F is read as that byte in Windows-1252. For example, &#150; is byte
    // 0x96. If decoding does not give exactly one UTF-16 unit, the value is kept as it is.
    if (value >= 0x80 && value <= 0x9F) {
        const char byte = static_cast<char>(value);
        const QString c = kit::fromWindows1252(QByteArrayView(&byte, 1));
        return c.size() == 1 ? c.at(0).unicode() : value;
    }
    // Zero, a surrogate, or anything past U+10FFFF (including the clamped 0x110000) becomes
    // U+FFFD.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    return value;
}

// The length of a character reference at the start of `text` (its '&' included) and the character
// it stands for; 0 when `text` starts with no reference.
qsizetype reference(QStringView text, char32_t& character)
{
    // "&#1" is the shortest possible reference, at 3 characters. With fewer, the '&' stays as
    // text.
    if (text.size() < 3) return 0;
    qsizetype i = 1;
    if (text[1] == QLatin1Char('#')) {
        // text[2] exists here because the size is at least 3.
        const bool hex = text[2] == QLatin1Char('x') || text[2] == QLatin1Char('X');
        i = hex ? 3 : 2;
        const qsizetype first = i;
        char32_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit
                = hex ? hexValue(text[i]) : (isAsciiDigit(text[i]) ? text[i].unicode() - '0' : -1);
            if (digit < 0) break;
            // Any longer number is no character: kept from growing past that.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
        }
        // "&#;" and "&#x;" have no digits and are not references.
        if (i == first) return 0;
        // The semicolon is optional for a numeric reference: "&#65x" is 4 characters long, gives
        // 'A', and leaves the "x" as text.
        if (i < text.size() && text[i] == QLatin1Char(';')) ++i;
        character = numericCharacter(value);
        return i;
    }
    constexpr qsizetype kLongestName = 8;
    // Stops at i = 10. A longer run of letters then has a letter rather than ';' at i, so it is
    // refused.
    while (i < text.size() && i <= kLongestName + 1 && (isAsciiLetter(text[i]) || isAsciiDigit(text[i])))
        ++i;
    // A named reference needs its ';', so "&amp" without one stays as written, and an '&' followed
    // by no letter or digit (i == 1) is text.
    if (i == 1 || i >= text.size() || text[i] != QLatin1Char(';')) return 0;
    character = namedCharacter(text.sliced(1, i - 1));
    // An unknown name returns 0, and decodedText then copies the '&' and goes on from the next
    // character.
    return character == 0 ? 0 : i + 1;
}

// Text between tags, its references decoded.
void decodedText(QStringView text, HtmlWords& words)
{
    // Text without '&' is passed on unchanged, with no copy.
    if (!text.contains(QLatin1Char('&'))) {
        words.text(text);
        return;
    }
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t character = 0;
        // An '&' that starts no reference has length 0 and is copied as a single character.
        const qsizetype length = text[i] == QLatin1Char('&') ? reference(text.sliced(i), character) : 0;
        if (length == 0) {
            decoded += text[i++];
            continue;
        }
        // A character above U+FFFF, such as &#x1F600;, becomes a surrogate pair.
        if (QChar::requiresSurrogates(character)) {
            decoded += QChar(QChar::highSurrogate(character));
            decoded += QChar(QChar::lowSurrogate(character));
        } else {
            decoded += QChar(static_cast<char16_t>(character));
        }
        i += length;
    }
    words.text(decoded);
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char(':')
        || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// The position past the '>' that ends the markup begun before `from`, quoted values passed over;
// -1 when nothing ends it.
qsizetype pastTagEnd(QStringView html, qsizetype from, bool quotes)
{
    // A '>' inside a quoted value does not end the tag: <a title="x>y"> ends at its last '>'.
    QChar quote;
    for (qsizetype k = from; k < html.size(); ++k) {
        const QChar c = html[k];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (quotes && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return k + 1;
        }
    }
    return -1;
}

qsizetype pastMarkup(QStringView html, qsizetype from)
{
    const qsizetype end = pastTagEnd(html, from, false);
    // Markup with no '>' takes up the rest of the text.
    return end < 0 ? html.size() : end;
}

} // namespace

void HtmlWords::startTag(QStringView name)
{
    const TagKind kind = kindOf(name);
    if (kind == TagKind::Hidden)
        ++hidden_;
    else if (kind == TagKind::Block)
        blank();
}

void HtmlWords::endTag(QStringView name)
{
    const TagKind kind = kindOf(name);
    if (kind == TagKind::Hidden)
        hidden_ = std::max(0, hidden_ - 1);
    else if (kind == TagKind::Block)
        blank();
}

void HtmlWords::text(QStringView characters)
{
    // Text anywhere inside a hidden element gives no words.
    if (hidden_ > 0) return;
    for (const QChar c : characters) {
        const char16_t u = c.unicode();
        // White space, the no-break space and control characters: a caption's line holds none.
        if (u <= 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0x2028 || u == 0x2029) {
            blank();
            continue;
        }
        if (u == 0xFEFF) continue;
        if (blankDue_) out_ += QLatin1Char(' ');
        blankDue_ = false;
        out_ += c;
    }
}

bool isHtmlText(QStringView text)
{
    // Leading white space of any kind (QChar::isSpace) is skipped before the check.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const QStringView rest = text.sliced(i);
    if (!rest.startsWith(QLatin1String("<html"), Qt::CaseInsensitive)) return false;
    if (rest.size() == 5) return true;
    const QChar next = rest[5];
    // "<html>", "<html/" and "<html lang=…" count; "<htmlx" does not.
    return next == QLatin1Char('>') || next == QLatin1Char('/') || next.isSpace();
}

QString htmlWords(QStringView html)
{
    HtmlWords words;
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        // A '<' as the last character falls through and is kept as text.
        if (html[i] == QLatin1Char('<') && i + 1 < n) {
            const QChar next = html[i + 1];
            if (next == QLatin1Char('!')) {
                if (html.sliced(i + 2).startsWith(QLatin1String("--"))) {
                    // The search starts after "<!--", so "<!-->" does not end itself. An unclosed
                    // comment drops the rest of the text.
                    const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                    i = end < 0 ? n : end + 3;
                } else {
                    // Ends at the first '>', with quotes not honoured.
                    i = pastMarkup(html, i + 2); // a declaration or a CDATA section
                }
                continue;
            }
            if (next == QLatin1Char('?')) {
                i = pastMarkup(html, i + 2);
                continue;
            }
            const bool closing = next == QLatin1Char('/');
            const qsizetype nameStart = i + (closing ? 2 : 1);
            // A name must start with an ASCII letter; "<3" and "< b" fall through to text.
            if (nameStart < n && isAsciiLetter(html[nameStart])) {
                qsizetype nameEnd = nameStart;
                while (nameEnd < n && isNameCharacter(html[nameEnd]))
                    ++nameEnd;
                const QStringView name = html.sliced(nameStart, nameEnd - nameStart);
                const qsizetype end = pastTagEnd(html, nameEnd, true);
                // The text ends inside the tag: nothing of it is read.
                if (end < 0) break;
                i = end;
                if (closing) {
                    words.endTag(name);
                    continue;
                }
                words.startTag(name);
                // A '/' just before '>', after the name, closes the element at once, so <script/>
                // raises the depth and lowers it again instead of hiding the rest of the text.
                if (end - 2 >= nameEnd && html[end - 2] == QLatin1Char('/')) {
                    words.endTag(name);
                } else if (holdsRawText(name)) {
                    // Passed over up to the end tag, which is then read as any other.
                    const qsizetype close
                        = html.indexOf(QStringLiteral("</") + name.toString(), i, Qt::CaseInsensitive);
                    i = close < 0 ? n : close;
                }
                continue;
            }
            if (closing) {
                // "</" with no name: markup that says nothing.
                i = pastMarkup(html, nameStart);
                continue;
            }
        }
        // Text up to the next '<' (a '<' that opens nothing included).
        qsizetype end = html.indexOf(QLatin1Char('<'), i + 1);
        if (end < 0) end = n;
        decodedText(html.sliced(i, end - i), words);
        i = end;
    }
    return words.words();
}

} // namespace exchange
