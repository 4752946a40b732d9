// The words of formatted text: what a caption made from an HTML document holds.
#include "exchange/rules/HtmlWords.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs an HTML input with the exact caption text expected back. The expected strings
// show the rules: white space collapses to one blank and is trimmed at both ends, block elements
// separate words, inline ones join them, and markup that shows nothing adds nothing.
TEST(HtmlWordsTest, ADocumentReadsAsTheWordsItShows)
{
    // The what field labels the case through SCOPED_TRACE, so a failing expectation reports which
    // input broke.
    struct Case {
        const char* what;
        QString html;
        QString words;
    };
    // Trace of the first case: the newlines and indentation around "Pack" and after "</b>" become
    // single blanks and are then trimmed, giving "Pack bags". In the second case the tags p, P,
    // br, br/, li and td each part words, while "x<b>y</b>z" stays "xyz".
    const std::vector<Case> cases = {
        { "a document as mind-map programs write it",
            "<html>\n  <head>\n\n  </head>\n  <body>\n    <p>\n      Pack <b>bags</b>\n    </p>\n  "
            "</body>\n</html>\n",
            "Pack bags" },
        { "blocks part words, inline elements do not",
            "<p>a</p><P>b</P>c<br>d<br/>e<ul><li>f</li></ul><td>g</td><td>h</td> x<b>y</b>z",
            "a b c d e f g h xyz" },
        { "white space of every kind is one blank", "\t a \r\n\f b&nbsp;&nbsp;c&#10;d\u2028e \x01 f",
            "a b c d e f" },
        { "a title, style sheets and scripts give no words, whatever they hold",
            "<html><head><title>T</title><style><!-- p { margin: 0 } --></style></head>"
            "<body><script>if (a<b) x = '</p>';</script>w</body></html>",
            "w" },
        { "a head left open ends where its content does", "<html><head><title>T</title><p>w", "w" },
        { "references",
            "&amp;&lt;&gt;&quot;&apos; &eacute;&Eacute; &euro;&hellip;&and; &#233;&#xE9;&#XE9;&#233 "
            "&#128512;",
            QStringLiteral("&<>\"' éÉ €…∧ éééé 😀") },
        { "numbers that are no character, and the codes Windows-1252 gives characters",
            "&#0;&#x110000;&#55296;&#99999999999999999999; &#150;&#x80;", QStringLiteral("���� –€") },
        { "what is no reference stays as written", "&unknown; &amp &; &#; &#x; a & b",
            "&unknown; &amp &; &#; &#x; a & b" },
        { "a '<' that opens no tag is text", "1 < 2 <3 </>x", "1 < 2 <3 x" },
        { "a '>' in a quoted value ends no tag", "<p title=\"a>b\" class='c>d'>w</p>", "w" },
        { "comments, declarations and instructions",
            "<!DOCTYPE html><?xml x?>a<!-- <p>b</p> -->c<![CDATA[d]]>e", "ace" },
        { "the text ends inside markup", "a<p title=\"b c", "a" },
        { "the text ends inside a comment", "a<!-- b", "a" },
        { "the text ends inside a script", "a<script>b", "a" },
        { "images and style sheets give nothing and load nothing",
            "<img src=\"/etc/hostname\" alt=\"pic\"><link rel=\"stylesheet\" href=\"file:///dev/zero\">w",
            "w" },
        { "no words", "<html><body><p> </p></body></html>", "" },
    };
    // EXPECT_EQ does not stop the test, so every case runs even after one fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exchange::htmlWords(c.html), c.words);
    }
}

} // namespace
