#include "report/rules/ReportRows.h"

#include "kit/rules/Graphics.h"
#include "model/rules/CanvasModel.h"
#include "util/rules/MEnhancedDrawString.h"
#include "util/rules/Module1.h"

#include <QFontMetricsF>

#include <functional>
#include <optional>

namespace report {

QString RowMarker(int depth, bool hasSubTasks)
{
    if (depth == 0) return hasSubTasks ? QStringLiteral("\u25BC") : QStringLiteral("  ");
    return hasSubTasks ? QStringLiteral("\u25CF\u25BC") : QStringLiteral("\u25CF   ");
}

QString DateTexts::operator()(const NodeDate& date)
{
    if (!date) return kNoDate;
    const qint64 day = date->DayNumber();
    const auto found = byDay_.constFind(day);
    if (found != byDay_.constEnd()) return *found;
    return byDay_.insert(day, Module1::GetDateShort(*date)).value();
}

QString DateTexts::percent(int value)
{
    if (value < 0 || value > 100) return Module1::FormatN(value);
    if (percents_.empty()) percents_.resize(101);
    QString& text = percents_[static_cast<size_t>(value)];
    if (text.isNull()) text = Module1::FormatN(value);
    return text;
}

ReportRow ReportLine(const DragPic& node, int depth, int ordinal)
{
    DateTexts dates;
    return ReportLine(node, depth, ordinal, dates);
}

ReportRow ReportLine(const DragPic& node, int depth, int ordinal, DateTexts& dates)
{
    ReportRow row;
    row.level = depth;
    const QString marker = RowMarker(depth, node.hasSubLevel());
    const QString number = QString::number(ordinal);
    row.name.reserve(marker.size() + number.size() + 1 + node.Text.size());
    row.name += marker;
    row.name += number;
    row.name += QLatin1Char(' ');
    row.name += node.Text;
    row.caption = node.Text;
    row.due = dates(node.dateD);
    row.start = dates(node.dateS);
    row.percent = dates.percent(node.PDone);
    row.finish = dates(node.dateF);
    row.note = node.Notes;
    return row;
}

namespace {

// Characters whose shaped advance is their own: Latin, Greek, Cyrillic and Armenian letters,
// punctuation, arrows and the report's markers; not controls, combining marks or format characters.
constexpr char16_t kTableEnd = 0x2C00;
bool ownAdvance(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x300 && c < 0x370)) return false;
    if (c < 0x590) return true;
    return c >= 0x2010 && c < kTableEnd && !(c >= 0x2028 && c < 0x2030) && !(c >= 0x205F && c < 0x2070);
}

} // namespace

TextWidths::TextWidths(const QFont& font)
    : metrics_(font)
    , advances_(kTableEnd, -1.0)
{
}

double TextWidths::operator()(const QString& text) const
{
    double width = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!ownAdvance(c)) return metrics_.horizontalAdvance(text);
        double& advance = advances_[c];
        if (advance < 0) advance = metrics_.horizontalAdvance(ch);
        width += advance;
    }
    return width;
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
    report::DateTexts dates;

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
            RepLine.append(report::ReportLine(*node, NodeLevel, f.ordinal, dates));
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
