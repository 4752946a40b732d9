#pragma once
// The words of formatted text, as mind-map programs keep a node's rich text (an HTML document), made
// into one line of plain text: what a caption holds (a project file keeps a caption on one line).
// Reading is one pass over the text, whatever its nesting, and nothing is ever loaded or fetched:
// images, style sheets and scripts are markup like any other.
#include <QString>
#include <QStringView>

namespace exchange {

// Gathers the words of a document from its parts in document order: start and end tags by name,
// and text as it reads (character references already decoded). Every run of white space is one
// blank, and so is the edge of a block (a paragraph, a line break, a list item, a table cell);
// nothing stands before the first word or after the last. A title, scripts and style sheets give
// no words.
class HtmlWords {
public:
    void startTag(QStringView name);
    void endTag(QStringView name);
    void text(QStringView characters);
    const QString& words() const { return out_; }

private:
    void blank() { blankDue_ = !out_.isEmpty(); }

    QString out_;
    bool blankDue_ = false;
    int hidden_ = 0; // the depth inside elements whose content is not shown
};

// A text that is an HTML document rather than plain words: blanks, then "<html" (in any case)
// ending there or followed by '>', '/' or white space.
bool isHtmlText(QStringView text);

// The words of an HTML document given as its source: tags, comments and declarations read as
// markup, named and numeric character references decoded (an unknown one stays as written), a
// '<' that opens no tag kept as text. An element left open runs to the end of the text.
QString htmlWords(QStringView html);

} // namespace exchange
