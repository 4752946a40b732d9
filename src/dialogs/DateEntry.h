#pragma once
// Dates as the dialogs' date fields show and read them, and the masked field that takes them.
//
// A field writes a date in the form of the system's short-date pattern (Module1::GetDateFormat):
// two-digit day and month, four-digit year, the system's separators, and the month's letters
// where the system writes a month name. That is the form the field's mask lets a person type and
// the form the "It should be ..." warning names. Reading is lenient: the system's own short date
// (one-digit day or month, two-digit year) reads too, so a date another window writes in that
// form is taken as well.
#include "kit/rules/Date.h"

#include <QLineEdit>
#include <QString>

namespace dialogs {

// The date's text in the form of the pattern ("03/05/2024" for "mm/dd/yyyy").
QString dateFieldText(const kit::Date& date, const QString& pattern);

// The date a person typed, at midnight; null when the text is no date (the pattern text
// included). The parts stand in the pattern's order; a two-digit year means 2000 + n.
kit::DatePtr parseDateField(const QString& text, const QString& pattern);

// A single-line field with an edit mask: "#" takes a digit, "A" a letter, and any other mask
// character stands for the pattern's own character there (a separator), which is put in by itself
// when the person types on past it. Only what the person types is filtered: the program may put
// any text into the field. While the field shows its pattern text (no date), the first character
// typed replaces it.
class MaskedDateEdit : public QLineEdit {
public:
    explicit MaskedDateEdit(QWidget* parent = nullptr);

    void setMask(const QString& mask) { mask_ = mask; }
    QString mask() const { return mask_; }
    // The text the field shows when it holds no date.
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    // Shows the date in the pattern's form (dateFieldText).
    void setDate(const kit::Date& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The text to insert for a typed character at `pos`, separators put in before it; empty when
    // the mask refuses it.
    QString accepted(QChar typed, int pos) const;

    QString mask_;
    QString pattern_;
};

} // namespace dialogs
