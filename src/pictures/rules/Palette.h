#pragma once
// The colours the program draws with in more than one place: the canvas, the lists, the report,
// the goal map, the node pictures and the help pictures take them from here, so that a grey or a
// blue is the same everywhere and is changed once.
#include <QColor>

namespace palette {

// The pale blue-grey behind the windows, panels and the canvas's rounded frame.
inline const QColor kPaleBlue(0xD8, 0xE9, 0xEC);
// The grey-blue of the toolbars' separator lines and their labels.
inline const QColor kSeparator(0x9A, 0xAE, 0xB4);
// Frames, edges and divider lines; the weekend columns of the Gantt chart.
inline const QColor kSilver(0xC0, 0xC0, 0xC0);
// Mid grey: the outlines of fields and pop-up boxes, the text of disabled labels.
inline const QColor kGrey(0x80, 0x80, 0x80);
// Light grey: the report's banded lines, and the status colour of a task not started.
inline const QColor kLightGrey(0xD3, 0xD3, 0xD3);
// The grey of secondary texts: the canvas's captions, node notices, the empty goal map's notice.
inline const QColor kDimGrey(0x7A, 0x7A, 0x7A);
// Deep blue: the goal map's bars and planned dates, a link node's caption.
inline const QColor kDeepBlue(0x00, 0x00, 0xA6);
// The blue of the about windows' underlined links.
inline const QColor kLinkBlue(0x00, 0x00, 0xFF);
// The green a node card is filled with before its status picture is drawn over it.
inline const QColor kCardGreen(25, 255, 25);

// The status colours: late, due today (or soon), in progress, done.
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kYellow(0xED, 0xD8, 0x2A);
inline const QColor kCyan(0x00, 0xFF, 0xFF);
inline const QColor kGreen(0x00, 0xFF, 0x00);

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);

} // namespace palette
