#pragma once
// One row of the status report, as the walk over the tree makes it: the texts the report shows,
// each in a field of its own, so that nothing a caption or a note holds (a tab, a line end, a text
// that looks like a date) can move another field.
//
// The canvas keeps its rows light (RowList): what each text is made from, the texts themselves
// made when a row is read, so that a million rows hold no million name strings and a file is
// written row by row as the texts are made.
#include "kit/rules/LargeTable.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class NodeDate;

namespace report {

// The date fields' text for an absent date.
inline const QString kNoDate = QStringLiteral("     --    ");

struct ReportRow {
    int level = 0; // the depth of the task: 0 for the top level and the project
    QString name; // the marker, the ordinal, one blank and the caption, as the report shows it
    QString caption; // the node's caption alone
    QString due; // the short date texts, kNoDate when unset
    QString start;
    QString percent; // the percent done, right-aligned (Module1::FormatN)
    QString finish;
    QString note; // the node's note as it stands

    bool operator==(const ReportRow&) const = default;
};

// Row 0 is the project, then one row per task in outline order.
using ReportRows = QList<ReportRow>;

// The short date texts (kNoDate for an absent date) of one fill: tasks share few distinct days,
// so each day's text is made once. The same for the percent texts (Module1::FormatN), of which
// there are about a hundred.
class DateTexts {
public:
    QString operator()(const NodeDate& date);
    QString day(std::int64_t dayNumber);
    QString percent(int value);

private:
    QHash<qint64, QString> byDay_;
    std::vector<QString> percents_; // by value 0 to 100; made on first use
};

// What a row's texts are made from, as the walk met the node: the caption and the note (shared
// with the node, so a later edit of the node leaves them as they were), the days of its dates, the
// percent done and where the row stands.
struct RowFacts {
    static constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
    QString caption;
    QString note;
    std::int64_t due = kNoDay;
    std::int64_t start = kNoDay;
    std::int64_t finish = kNoDay;
    int percent = 0;
    int level = 0;
    int ordinal = 0;
    bool hasSubTasks = false;
};

// The canvas's report rows. A copy shares the rows, and goes on holding them when the list it was
// copied from is cleared and filled again.
class RowList {
public:
    RowList();

    qsizetype size() const { return static_cast<qsizetype>(d_->rows.size()); }
    bool isEmpty() const { return d_->rows.empty(); }
    const RowFacts& facts(qsizetype i) const { return d_->rows[static_cast<size_t>(i)]; }
    // The row's texts, made now.
    ReportRow row(qsizetype i) const;
    // The row's name field ("marker ordinal caption") written into `name`, which keeps its memory.
    void nameInto(qsizetype i, QString& name) const;
    // The name field before the caption ("marker ordinal "), written into `out`: a view of it.
    using NamePrefix = std::array<char16_t, 20>;
    QStringView namePrefix(qsizetype i, NamePrefix& out) const;
    // What the rows are: equal for copies of one filling, different after the list was filled again.
    const void* identity() const { return d_.get(); }

    void clear();
    void reserve(qsizetype n);
    void append(RowFacts row);

    // Every row's texts at once, made at the first asking and kept until the list is filled again:
    // for code that reads the rows as a list. Reports and files read rows one at a time (row()).
    const ReportRows& texts() const;
    ReportRow operator[](qsizetype i) const { return row(i); }
    ReportRow at(qsizetype i) const { return row(i); }
    ReportRow front() const { return row(0); }
    ReportRow back() const { return row(size() - 1); }
    ReportRows::const_iterator begin() const { return texts().cbegin(); }
    ReportRows::const_iterator end() const { return texts().cend(); }
    ReportRows::const_iterator cbegin() const { return texts().cbegin(); }
    ReportRows::const_iterator cend() const { return texts().cend(); }
    friend bool operator==(const RowList& a, const ReportRows& b) { return a.texts() == b; }
    friend bool operator==(const RowList& a, const RowList& b) { return a.texts() == b.texts(); }

private:
    struct Data {
        kit::LargeVector<RowFacts> rows;
        DateTexts dates;
        std::optional<ReportRows> texts;
    };
    Data& detached();
    std::shared_ptr<Data> d_;
};

// The rows a report or a file is written from: the canvas's list, or rows whose texts are given.
// It refers to them: the rows must outlive it.
class RowSpan {
public:
    RowSpan(const ReportRows& rows) // NOLINT: either kind of rows is written the same way
        : texts_(&rows)
    {
    }
    RowSpan(const RowList& rows) // NOLINT
        : list_(&rows)
    {
    }
    qsizetype size() const { return texts_ ? texts_->size() : list_->size(); }
    bool isEmpty() const { return size() == 0; }
    // The row's texts; a row past the end has none.
    ReportRow at(qsizetype i) const
    {
        if (i < 0 || i >= size()) return {};
        return texts_ ? texts_->at(i) : list_->row(i);
    }

private:
    const ReportRows* texts_ = nullptr;
    const RowList* list_ = nullptr;
};

} // namespace report

// Texts and numbers alone: a growing list of a million rows moves them as bytes.
Q_DECLARE_TYPEINFO(report::ReportRow, Q_RELOCATABLE_TYPE);
