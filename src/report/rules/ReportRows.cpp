#include "report/rules/ReportRows.h"

#include "kit/rules/Graphics.h"
#include "model/rules/CanvasModel.h"
#include "util/rules/MEnhancedDrawString.h"
#include "util/rules/Module1.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

namespace report {

namespace {

std::u16string_view markerOf(int depth, bool hasSubTasks)
{
    if (depth == 0) return hasSubTasks ? u"\u25BC" : u"  ";
    return hasSubTasks ? u"\u25CF\u25BC" : u"\u25CF   ";
}

} // namespace

QString RowMarker(int depth, bool hasSubTasks)
{
    const std::u16string_view marker = markerOf(depth, hasSubTasks);
    return QString(reinterpret_cast<const QChar*>(marker.data()), static_cast<qsizetype>(marker.size()));
}

QString DateTexts::operator()(const NodeDate& date)
{
    return day(DayNumberOf(date));
}

QString DateTexts::day(std::int64_t dayNumber)
{
    if (dayNumber == RowFacts::kNoDay) return kNoDate;
    const auto found = byDay_.constFind(dayNumber);
    if (found != byDay_.constEnd()) return *found;
    int year = 0, month = 0, day = 0;
    kit::Date::civilFromDays(dayNumber, year, month, day);
    return byDay_.insert(dayNumber, Module1::GetDateShort(kit::Date(year, month, day))).value();
}

QString DateTexts::percent(int value)
{
    if (value < 0 || value > 100) return Module1::FormatN(value);
    if (percents_.empty()) percents_.resize(101);
    QString& text = percents_[static_cast<size_t>(value)];
    if (text.isNull()) text = Module1::FormatN(value);
    return text;
}

std::int64_t DayNumberOf(const NodeDate& date)
{
    return date ? date->DayNumber() : RowFacts::kNoDay;
}

RowFacts RowFactsOf(const DragPic& node, int depth, int ordinal)
{
    RowFacts row;
    row.caption = node.Text;
    row.note = node.Notes;
    row.due = DayNumberOf(node.dateD);
    row.start = DayNumberOf(node.dateS);
    row.finish = DayNumberOf(node.dateF);
    row.percent = node.PDone;
    row.level = depth;
    row.ordinal = ordinal;
    row.hasSubTasks = node.hasSubLevel();
    return row;
}

ReportRow ReportLine(const DragPic& node, int depth, int ordinal)
{
    RowList rows;
    rows.append(RowFactsOf(node, depth, ordinal));
    return rows.row(0);
}

RowList::RowList()
    : d_(std::make_shared<Data>())
{
}

QStringView RowList::namePrefix(qsizetype i, NamePrefix& out) const
{
    const RowFacts& f = facts(i);
    const std::u16string_view marker = markerOf(f.level, f.hasSubTasks);
    std::copy(marker.begin(), marker.end(), out.begin());
    auto n = static_cast<qsizetype>(marker.size());
    if (f.ordinal < 0) out[static_cast<size_t>(n++)] = u'-';
    unsigned value = f.ordinal < 0 ? 0U - static_cast<unsigned>(f.ordinal) : static_cast<unsigned>(f.ordinal);
    const qsizetype digitsAt = n;
    do {
        out[static_cast<size_t>(n++)] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::reverse(out.begin() + digitsAt, out.begin() + n);
    out[static_cast<size_t>(n++)] = u' ';
    return QStringView(out.data(), n);
}

void RowList::nameInto(qsizetype i, QString& name) const
{
    NamePrefix prefix;
    // Emptied, not cleared: clear() would let go of the memory the caller means to reuse.
    name.resize(0);
    name += namePrefix(i, prefix);
    name += facts(i).caption;
}

ReportRow RowList::row(qsizetype i) const
{
    const RowFacts& f = facts(i);
    DateTexts& dates = d_->dates;
    ReportRow row;
    row.level = f.level;
    row.name.reserve(f.caption.size() + 16);
    nameInto(i, row.name);
    row.caption = f.caption;
    row.due = dates.day(f.due);
    row.start = dates.day(f.start);
    row.percent = dates.percent(f.percent);
    row.finish = dates.day(f.finish);
    row.note = f.note;
    return row;
}

RowList::Data& RowList::detached()
{
    if (d_.use_count() > 1) d_ = std::make_shared<Data>(Data { d_->rows, {}, {} });
    d_->texts.reset();
    return *d_;
}

void RowList::clear()
{
    // A fresh list: copies taken before keep the rows they share.
    d_ = std::make_shared<Data>();
}

void RowList::reserve(qsizetype n)
{
    detached().rows.reserve(static_cast<size_t>(std::max<qsizetype>(n, 0)));
}

void RowList::append(RowFacts row)
{
    detached().rows.push_back(std::move(row));
}

const ReportRows& RowList::texts() const
{
    if (!d_->texts) {
        ReportRows all;
        all.reserve(size());
        for (qsizetype i = 0; i < size(); ++i)
            all.append(row(i));
        d_->texts = std::move(all);
    }
    return *d_->texts;
}

namespace {

// Characters whose shaped advance is their own: Latin, Greek, Cyrillic and Armenian letters,
// punctuation, arrows and the report's markers; not controls, combining marks or format characters.
bool ownAdvance(char16_t c, char16_t tableEnd)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x300 && c < 0x370)) return false;
    if (c < 0x590) return true;
    return c >= 0x2010 && c < tableEnd && !(c >= 0x2028 && c < 0x2030) && !(c >= 0x205F && c < 0x2070);
}

} // namespace

TextWidths::TextWidths(const QFont& font)
    : metrics_(font)
    , advances_(kTableEnd, -1.0)
{
    for (char16_t c = 0; c < kTableEnd; ++c)
        if (!ownAdvance(c, kTableEnd)) advances_[c] = -2.0;
}

double TextWidths::measuredAdvance(char16_t c) const
{
    if (c >= kTableEnd) return -2.0;
    double& a = advances_[c];
    if (a == -1.0) {
        a = metrics_.horizontalAdvance(QChar(c));
        // A character that draws leftwards would break the measuring's rule that a longer text
        // is never narrower: such a text is shaped.
        if (a < 0) a = -2.0;
    }
    return a;
}

double TextWidths::operator()(const QString& text) const
{
    const double width = summedWidth(text);
    return width >= 0 ? width : metrics_.horizontalAdvance(text);
}

qsizetype TextWidths::paragraphLines(const QString& text, int width, int indent) const
{
    if (summedWidth(text) < 0)
        return MEnhancedDrawString::ParagraphLineList(text, width, indent, std::cref(*this)).size();
    return summedParagraphLines(text, width, indent);
}

qsizetype TextWidths::summedParagraphLines(QStringView text, int width, int indent) const
{
    const qsizetype size = text.size();
    if (size == 0) return 1;
    const char16_t* chars = text.utf16();
    // No line ends here (they are shaped): only breaks make lines. Each line ends before its first
    // prefix of two or more characters whose truncated width passes the limit, or at a blank before
    // that character, as the wrapping breaks it.
    const int after = width + std::max(indent, 0);
    int limit = width;
    qsizetype lines = 0;
    qsizetype pos = 0;
    while (true) {
        ++lines;
        // Advances are never negative, so a truncated width passes the limit just when the width
        // reaches the next whole number.
        const double passing = static_cast<double>(limit) + 1.0;
        double sum = advances_[chars[pos]];
        qsizetype failing = 0;
        for (qsizetype len = 2; pos + len <= size; ++len) {
            sum += advances_[chars[pos + len - 1]];
            if (sum >= passing) {
                failing = len;
                break;
            }
        }
        if (failing == 0) return lines;
        qsizetype keep = failing - 1;
        if (chars[pos + failing - 1] != u' ') {
            const qsizetype blank = text.mid(pos, failing - 1).lastIndexOf(QLatin1Char(' '));
            if (blank >= 1) keep = blank + 1;
        }
        pos += keep;
        limit = after;
    }
}

// A surface with no font set: the plain default font at its default size.
NoteMeasure::NoteMeasure()
    : widths_(kit::Graphics().font())
{
}

int NoteMeasure::ExtraLines(const QString& note) const
{
    const QStringList lines = MEnhancedDrawString::ParagraphLineList(
        QStringLiteral("* Note: ") + note, 350, 1, std::cref(widths_));
    return static_cast<int>(lines.size() - 1);
}

} // namespace report

void CanvasModel::SpInit()
{
    Sp.clear();
    for (int i = 0; i <= 40; ++i)
        Sp.append(QString(i, QLatin1Char(' ')));
}

void CanvasModel::FillReportS(bool forFile)
{
    RepLine.clear();
    RepLineCode.clear();
    RepLineFL.clear();
    RepLineSel.clear();
    RepLineNode.clear();
    DueDates.clear();
    FinishDates.clear();
    StartDates.clear();
    SelectedView = false;
    RepLineTotal = 0;
    ReportHasNotes = false;
    NodeLevel = 0;
    FillRepLineS(mSavedPics, !forFile);
}

namespace {

// Upper bounds of what a walk from a level adds: rows, and dated tasks of each kind.
struct WalkCounts {
    size_t rows = 0;
    size_t due = 0;
    size_t start = 0;
    size_t finish = 0;
};

WalkCounts countWalk(const LevelPtr& top)
{
    WalkCounts counts;
    std::vector<const CanvasLevel*> todo { top.get() };
    while (!todo.empty()) {
        const CanvasLevel* level = todo.back();
        todo.pop_back();
        for (const DragPicPtr& node : *level) {
            if (!node || node->isLink) continue;
            ++counts.rows;
            if (node->hasSubLevel()) {
                todo.push_back(node->mPics.get());
                continue;
            }
            counts.due += node->dateD ? 1 : 0;
            counts.start += node->dateS ? 1 : 0;
            counts.finish += node->dateF ? 1 : 0;
        }
    }
    return counts;
}

} // namespace

void CanvasModel::FillRepLineS(const LevelPtr& level, bool measureNotes)
{
    if (!level) return;
    // Sized once: a million rows grown step by step would touch their memory twice over.
    const WalkCounts counts = countWalk(level);
    RepLine.reserve(RepLine.size() + static_cast<qsizetype>(counts.rows));
    RepLineCode.reserve(RepLineCode.size() + counts.rows);
    RepLineFL.reserve(RepLineFL.size() + counts.rows);
    RepLineSel.reserve(RepLineSel.size() + counts.rows);
    RepLineNode.reserve(RepLineNode.size() + counts.rows);
    DueDates.reserve(DueDates.size() + counts.due);
    StartDates.reserve(StartDates.size() + counts.start);
    FinishDates.reserve(FinishDates.size() + counts.finish);
    // The walk keeps its own stack of levels, so a very deep tree cannot exhaust the call stack.
    struct Frame {
        LevelPtr level;
        size_t next = 0; // the element to handle next
        int ordinal = 0;
        bool enteredShown = false; // this level is the level shown and set SelectedView
    };
    const DragPic* shownCentre = (mPics && !mPics->empty()) ? mPics->front().get() : nullptr;
    std::optional<report::NoteMeasure> measure; // made at the first note to measure
    const auto finishElement = [this](Frame& f) {
        ++f.next;
        ++f.ordinal;
        if (f.enteredShown) {
            SelectedView = false;
            f.enteredShown = false;
        }
    };

    std::vector<Frame> stack;
    stack.push_back(Frame { level });
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.level->size()) {
            stack.pop_back();
            if (!stack.empty()) {
                --NodeLevel;
                finishElement(stack.back());
            }
            continue;
        }
        const DragPicPtr node = (*f.level)[f.next];
        if (!node || node->isLink) {
            ++f.next; // a link takes no ordinal and leaves no trace
            continue;
        }
        if (shownCentre && f.level->front().get() == shownCentre) {
            SelectedView = true;
            MapViewName = shownCentre->Text;
            f.enteredShown = true;
        }
        if (!node->Notes.isEmpty()) {
            ReportHasNotes = true;
            if (measureNotes) {
                if (!measure) measure.emplace();
                RepLineTotal += measure->ExtraLines(node->Notes);
            }
        }
        const bool hasSubTasks = node->hasSubLevel();
        if (!hasSubTasks) {
            if (node->dateD) DueDates.push_back(DateInfo { node->Text, node, &node->dateD });
            if (node->dateF) FinishDates.push_back(DateInfo { node->Text, node, &node->dateF });
            if (node->dateS) StartDates.push_back(DateInfo { node->Text, node, &node->dateS });
        }
        // A sub-level's centre stands for its owner, whose row is already written one level up.
        if (f.ordinal != 0 || NodeLevel == 0) {
            RepLine.append(report::RowFactsOf(*node, NodeLevel, f.ordinal));
            RepLineTotal += 1;
            RepLineCode.push_back(hasSubTasks ? 99 : node->statuscode);
            RepLineFL.push_back(node->Fernlock);
            RepLineSel.push_back(SelectedView);
            RepLineNode.push_back(node);
        }
        if (hasSubTasks) {
            ++NodeLevel;
            const LevelPtr sub = node->mPics;
            stack.push_back(Frame { sub }); // f is not used after this
            continue;
        }
        finishElement(f);
    }
}
