#pragma once
// Small stateless helpers that turn angles, dates, numbers and names into text.
//
// The short-date helpers work the system's short-date format out once (through the locale seam)
// and again after every change of the date seams, so a change of the user's format shows at the
// next drawing while a list of thousands of dates reads it once.
#include <QString>

namespace kit {
class Date;
}

class Module1 {
public:
    // The angle of (px, py) around (cx, cy) in whole degrees, 1 to 360: 360 points up (smaller y),
    // growing clockwise (90 right, 180 down, 270 left). The centre itself gives 360.
    static int GetCangle(int px, int py, int cx, int cy);

    // The system short-date text of the date.
    static QString GetDate(const kit::Date& d);

    // The order and separators of the system short-date format, e.g. "mm/dd/yyyy", "dd.mm.yyyy",
    // "yyyy-mm-dd" or "dd-MMM-yyyy" (one "M" for every character of a month name).
    static QString GetDateFormat();

    // Day, month and year as two digits each in the order of GetDateFormat(): "03/05/07".
    static QString GetDateShort(const kit::Date& d);

    // The input mask of a date pattern: "#" digit places, "A" letter places, "/" separators.
    static QString GetDateMask(const QString& pattern);

    // "12/31/07" -> "12/31/2007": the last two characters are always taken as the year. A text
    // holding "--" (a missing date in report rows) gives the empty text.
    static QString ExtendYear(const QString& text);

    // A typed short date with a four-digit year: the year sits where GetDateShort() writes it.
    // Texts already ending in four digits are returned unchanged; texts with "--" give "".
    static QString ExtendYear2(const QString& text);

    // Leading blanks for list columns: four below 10, two from 10 to 99, none from 100.
    static QString FormatN(int n);

    // The name before its last "." ("report.html" -> "report"); "" without a usable dot.
    static QString GetFileBaseName(const QString& name);

    // The text after its first word, trimmed of blanks ("1.2 Write report" -> "Write report").
    // A text without a blank is one word with no marker before it: it comes back whole, trimmed.
    static QString RemoveTag(const QString& text);
    // The text without the blanks at either end (spaces only: a tab or a line end stays).
    static QString TrimBlanks(const QString& text);
    // The same, as a view into the text.
    static QStringView TrimBlanksView(QStringView text);
};
