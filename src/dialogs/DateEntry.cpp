/*
 * Converts kit::Date values to and from text in a short-date pattern, and filters keystrokes for
 * the masked date field. dateFieldText swaps dd, mm, yyyy and a run of M for padded numbers or
 * month letters. parseDateField splits typed text into three digit or letter tokens, assigns them
 * day, month and year in the pattern's order (partOrder), then checks the result with QDate.
 * MaskedDateEdit::keyPressEvent builds the text a key would produce and asks accepted what to
 * insert. accepted walks the mask from the cursor and adds fixed characters until a # or A slot
 * takes the typed one.
 */
#include "dialogs/DateEntry.h"

#include "util/rules/Module1.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace dialogs {

namespace {

// The letters the system writes for a month in its short date ("" when it writes digits).
QString monthLetters(int month)
{
    // Only letters of the system's short date are kept, so a format that writes the month in
    // digits gives an empty string.
    const QString text = kit::Date(4003, month, 1).ShortDate();
    QString letters;
    for (const QChar c : text)
        if (c.isLetter()) letters += c;
    return letters;
}

QString padded(int value, int width)
{
    // Zero-pads to at least the width and never cuts: padded(3, 2) is "03", while padded(12345, 4)
    // stays "12345".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

enum Part { DayPart, MonthPart, YearPart };

// The order in which the pattern writes day, month and year.
std::array<Part, 3> partOrder(const QString& pattern)
{
    qsizetype day = pattern.indexOf(QLatin1String("dd"));
    qsizetype month = pattern.indexOf(QLatin1String("mm"));
    // A pattern without "mm" takes the first capital M, where dateFieldText writes the month's
    // letters, as the month's place.
    if (month < 0) month = pattern.indexOf(QLatin1Char('M'));
    qsizetype year = pattern.indexOf(QLatin1String("yyyy"));
    // A pattern that names no order reads as month, day, year.
    if (day < 0 || month < 0 || year < 0) return { MonthPart, DayPart, YearPart };
    std::array<std::pair<qsizetype, Part>, 3> at { { { day, DayPart }, { month, MonthPart },
        { year, YearPart } } };
    // Sorting the pairs orders the parts by where they stand: in "dd.mm.yyyy" the positions 0, 3
    // and 6 give day, month, year.
    std::sort(at.begin(), at.end());
    return { at[0].second, at[1].second, at[2].second };
}

int monthByName(const QString& word)
{
    // A word shorter than three letters names no month (0). Otherwise the first month whose system
    // letters start with the word wins, ignoring case. The word must be no longer than those
    // letters: if the system writes "Jan", then "jan" matches and "january" does not.
    if (word.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m) {
        const QString name = monthLetters(m);
        if (!name.isEmpty() && name.startsWith(word, Qt::CaseInsensitive)) return m;
    }
    return 0;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

} // namespace

QString dateFieldText(const kit::Date& date, const QString& pattern)
{
    QString text = pattern;
    // put replaces only the first occurrence of its token; a second "dd" in the pattern stays as
    // it is.
    auto put = [&text](const QString& token, const QString& by) {
        const qsizetype at = text.indexOf(token);
        if (at >= 0) text.replace(at, token.size(), by);
    };
    put(QStringLiteral("dd"), padded(date.Day(), 2));
    put(QStringLiteral("mm"), padded(date.Month(), 2));
    put(QStringLiteral("yyyy"), padded(date.Year(), 4));
    // Searched after the numeric tokens are filled in. The search is case-sensitive, so the "mm"
    // token never matched here, and a run of any length ("MMM") gives way to the month's letters.
    const qsizetype m = text.indexOf(QLatin1Char('M'));
    if (m >= 0) {
        qsizetype run = 0;
        while (m + run < text.size() && text.at(m + run) == QLatin1Char('M'))
            ++run;
        text.replace(m, run, monthLetters(date.Month()));
    }
    return text;
}

kit::DatePtr parseDateField(const QString& text, const QString& pattern)
{
    // A field still showing its pattern text holds no date, in any letter case.
    if (text.compare(pattern, Qt::CaseInsensitive) == 0) return nullptr;
    // Runs of digits and runs of letters; everything else separates them.
    QStringList tokens;
    QString run;
    auto flush = [&] {
        if (!run.isEmpty()) tokens << run;
        run.clear();
    };
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit || c.isLetter()) {
            // A switch between digits and letters starts a new token, so "12Mar2024" gives "12",
            // "Mar" and "2024".
            if (!run.isEmpty() && (run.back().isLetter() != c.isLetter())) flush();
            run += c;
        } else if (c.isSpace() || isSeparator(c) || c == QLatin1Char(',')) {
            flush();
        } else {
            // Any other character, such as ':', rejects the whole text.
            return nullptr;
        }
    }
    flush();
    // "3/5" or "3/5/2024/1" fail here; only exactly three tokens go on.
    if (tokens.size() != 3) return nullptr;

    const std::array<Part, 3> order = partOrder(pattern);
    int day = 0;
    int month = 0;
    int year = -1;
    for (int i = 0; i < 3; ++i) {
        const QString& t = tokens.at(i);
        bool ok = false;
        const int n = t.toInt(&ok);
        switch (order[static_cast<size_t>(i)]) {
        case DayPart:
            if (!ok || t.size() > 2) return nullptr;
            day = n;
            break;
        case MonthPart:
            // A numeric month of more than two digits becomes 0, and a word is looked up by name
            // (0 when it matches none); QDate below rejects month 0.
            month = ok ? (t.size() <= 2 ? n : 0) : monthByName(t);
            break;
        case YearPart:
            if (!ok || (t.size() != 2 && t.size() != 4)) return nullptr;
            // A two-digit year is placed in 2000 to 2099 ("24" gives 2024); a four-digit year is
            // taken as written.
            year = t.size() == 2 ? 2000 + n : n;
            break;
        }
    }
    // QDate rejects impossible combinations such as 31 April, 29 February in a non-leap year, or a
    // day or month of 0.
    if (!QDate(year, month, day).isValid() || year < 1) return nullptr;
    return kit::Date::make(year, month, day);
}

MaskedDateEdit::MaskedDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void MaskedDateEdit::setDate(const kit::Date& date)
{
    // A field given no pattern shows the date in the system's current format.
    setText(dateFieldText(date, pattern_.isEmpty() ? Module1::GetDateFormat() : pattern_));
}

QString MaskedDateEdit::accepted(QChar typed, int pos) const
{
    QString add;
    // Example with mask "##/##/####" and pattern "mm/dd/yyyy": at pos 2, typing '5' first adds the
    // fixed '/' and then '5' fills the '#' at 3, giving "/5"; typing '-' there gives "/", because
    // any separator stands for the pattern's own.
    for (int p = pos; p < mask_.size(); ++p) {
        const QChar m = mask_.at(p);
        if (m == QLatin1Char('#')) {
            if (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) return add + typed;
            return {};
        }
        if (m == QLatin1Char('A')) {
            if (typed.isLetter()) return add + typed;
            return {};
        }
        // A fixed character: the pattern's own separator stands there.
        const QChar own = p < pattern_.size() ? pattern_.at(p) : m;
        if (typed == own || (isSeparator(typed) && isSeparator(own))) return add + own;
        add += own;
    }
    // Past the end of the mask nothing more is accepted.
    return {};
}

void MaskedDateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Backspace, arrows, shortcuts and anything with Ctrl, Alt or Meta go to QLineEdit unfiltered;
    // only single printable characters meet the mask.
    const bool plainCharacter = typed.size() == 1 && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (mask_.isEmpty() || !plainCharacter || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString text = this->text();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        // A selection is removed first and typing starts at its start, as a replacement would.
        text.remove(pos, selectedText().size());
    }
    // Checks the field's shown text rather than the copy edited above, so typing over the
    // placeholder starts from an empty field at position 0.
    if (!pattern_.isEmpty() && this->text() == pattern_) {
        text.clear();
        pos = 0;
    }
    const QString add = accepted(typed.at(0), pos);
    // Refused when the mask says no or the text would pass maxLength, which counts the separators
    // put in by themselves.
    if (add.isEmpty() || text.size() + add.size() > maxLength()) {
        event->accept();
        return;
    }
    text.insert(pos, add);
    setText(text);
    // The cursor lands after everything inserted, the added separators included.
    setCursorPosition(pos + static_cast<int>(add.size()));
    // Accepting even a refused key keeps QLineEdit from inserting it.
    event->accept();
}

} // namespace dialogs
