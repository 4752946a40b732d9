#pragma once
// A node's status picture: 110 x 110 with a mask, a status image chosen by the status word, the
// notice, percent, dates and marks, and the caption word-wrapped into the box under them.
#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <span>
#include <vector>

struct DragPic;

namespace nodepic {

// The font of node pictures other than level centres (whose makers set "Arial" 12 bold white).
// Ten pixels lets three caption lines and the due date share the card.
inline const QString kCaptionFont = QStringLiteral("Arial");
constexpr int kCaptionSize = 10;

// The pen of a link node's caption.
inline const QColor kLinkPen = palette::kDeepBlue;

// A new node picture as its makers start it: 110 x 110, filled RGB(25, 255, 25), its mask cleared
// and "bmask" drawn into it, the node font and a black pen.
kit::Picture make();

// Draws the named picture at (0, 0) into the picture, or into its mask.
void drawNamed(kit::Picture& picture, const QString& name);
void drawNamedIntoMask(kit::Picture& picture, const QString& name);

// Black for "red", grey (&h7A7A7A) for every other word.
QColor textPen(const QString& word);

// A large-font screen: captions use the large-font wrapping and some texts sit further left.
bool largeFontScreen();

// The caption into the caption box (x 5, first line 57, width 100, centred, limit 40), with the
// large-font form on a large-font screen.
void drawCaption(kit::Graphics& g, const QString& text);

// The picture a plain node card starts from before its own texts and marks go on: the status image
// on a blank card with "bmask" as its mask, shared by every node card of that look. For a node
// whose card is made otherwise (a level centre, the selection) it is not to be used.
const kit::Picture& plainCard(const DragPic& node);
// Sets `ink` to rectangles outside which the node's own card has the pixels of its plainCard (one
// round each of the node's texts and marks). `note` and `focus` are the marks the canvas draws on
// cards. Given `within` (rectangles of the card), the caption's rectangles are left out when the
// caption cannot reach any of them, without laying the caption out.
void plainInk(const DragPic& node, const kit::Picture& note, const kit::Picture& focus,
    std::vector<QRect>& ink, std::span<const QRect> within = {});

} // namespace nodepic
