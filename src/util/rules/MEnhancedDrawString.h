#pragma once
// Draws a text word-wrapped into a box: lines that fit the width, one under the other from a first
// baseline, aligned left (any code but 2 and 3), centred (2) or right (3), stopping before a line
// that would reach the height limit (0: no limit). The caller sets the surface's font first.
//
// An empty text is one empty line (nothing visible is drawn; the counting form gives 0).
#include <QString>
#include <QStringList>
#include <functional>

namespace kit {
class Graphics;
}

class MEnhancedDrawString {
public:
    static void DrawString(
        kit::Graphics& g, const QString& text, int x, int y, int width, int align, int limit);
    // Lines two pixels closer; a text of three or more lines starts 7 pixels higher.
    static void DrawStringFix(
        kit::Graphics& g, const QString& text, int x, int y, int width, int align, int limit);
    // Paragraphs at line ends; every line after the first stands `indent` further left.
    static void DrawStringP(
        kit::Graphics& g, const QString& text, int x, int y, int width, int indent, int align, int limit);
    // As DrawStringP, and returns the number of lines minus 1, whatever the limit left undrawn.
    static int DrawStringPCount(
        kit::Graphics& g, const QString& text, int x, int y, int width, int indent, int align, int limit);

    // What wrapping needs of a surface, so that it can also run on a fixed measure.
    using WidthOf = std::function<double(const QString&)>;
    struct Surface {
        WidthOf widthOf;
        int textHeight = 0;
        std::function<void(const QString& line, int left, int baseline)> draw;
    };
    static Surface surfaceOf(kit::Graphics& g);

    enum class Form { Plain, Fix, Paragraph };
    // Builds the line list and draws it. Only the lines the limit lets through are built, unless
    // countAll asks for the whole list; returns the index of the last line built.
    static int Render(const Surface& s, Form form, const QString& text, int x, int y, int width, int indent,
        int align, int limit, bool countAll = false);

    // The line list of DrawString and DrawStringFix: the text cut at CR LF, CR and LF alike
    // (captions come from files of other platforms), then broken to the width.
    static QStringList LineList(const QString& text, int width, const WidthOf& widthOf);
    // The line list of the paragraph forms: cut at line ends as LineList cuts; after the first
    // break, lines are broken to width + indent (a negative indent counts as 0). The breaking width
    // in force at the end goes to *finalWidth when given.
    static QStringList ParagraphLineList(
        const QString& text, int width, int indent, const WidthOf& widthOf, int* finalWidth = nullptr);
};
