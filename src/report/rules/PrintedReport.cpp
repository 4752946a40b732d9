#include "report/rules/PrintedReport.h"

#include "pictures/rules/Palette.h"
#include "report/rules/TextReport.h"
#include "util/rules/MEnhancedDrawString.h"

#include <algorithm>

namespace report {

namespace {

const QString kHollowFive = QStringLiteral("\u25A1\u25A1\u25A1\u25A1\u25A1");
const QString kTriangle = QStringLiteral("\u25BC");
const QString kDot = QStringLiteral("\u25CF");

// A page ends once its rows have counted this many lines.
constexpr int kLinesPerPage = 30;
// The caption column ends where the due dates begin.
constexpr int kCaptionEnd = 253;

// The band of a line position: 670 wide, 20 high, its text baseline 15 below its top.
QRect bandOf(int position)
{
    return QRect(5, 20 * position - 5, 670, 20);
}

// The five squares of a count: hollow, with the first `squares` of them filled green.
void drawSquares(PageSink& page, int squares, const QStringList& stg, int x, int y)
{
    page.text(kHollowFive, x, y, false, palette::kBlack);
    if (squares >= 1) page.text(stg.value(squares), x, y, false, palette::kGreen);
}

// The printing of one report: the text state the rows share (bold and colour carry from one
// drawing to the next, as the page number at a page's end shows) and the page's counts.
class Printing {
public:
    Printing(PageSink& page, RowSpan rows, const std::vector<int>& codes, bool showNotes,
        const QStringList& stg)
        : page_(page)
        , rows_(rows)
        , codes_(codes)
        , showNotes_(showNotes)
        , stg_(stg)
        , header_(PrintedHeader::of(rows.at(0)))
    {
    }

    int run()
    {
        for (qsizetype i = 1; i < rows_.size(); ++i) {
            if (!printRow(i)) --i; // erased: again at the top of the next page
        }
        if (used_ != 0) numberPage();
        return pageNumber_ - 1;
    }

private:
    void text(const QString& t, double x, double y) { page_.text(t, x, y, bold_, colour_); }
    // The returning paragraph form of the wrapping routine: the index of the last line drawn.
    int paragraph(const QString& t, int x, int y, int width, int indent)
    {
        MEnhancedDrawString::Surface s;
        s.widthOf = [this](const QString& line) { return page_.textWidth(line, bold_); };
        s.textHeight = page_.lineHeight(bold_);
        s.draw = [this](const QString& line, int left, int baseline) { text(line, left, baseline); };
        return MEnhancedDrawString::Render(s, MEnhancedDrawString::Form::Paragraph, t, x, y, width, indent, 0, 0);
    }
    void band(int position) { page_.fillRect(bandOf(position), palette::kLightGrey); }

    void numberPage()
    {
        const QSizeF size = page_.pageSize();
        text(QString::number(pageNumber_), static_cast<int>(size.width() / 2), size.height() - 15);
        ++pageNumber_;
    }
    void endPage()
    {
        numberPage();
        page_.nextPage();
        used_ = 0;
        counted_ = 0;
        begun_ = 0;
        newPage_ = true;
    }
    void header()
    {
        PrnHeader(page_, header_, stg_);
        bold_ = false;
        colour_ = palette::kBlack;
        newPage_ = false;
    }
    // A row that does not fit on the rest of the page: erased (unless it began on a fresh page
    // after an overflow) and the page ended, the next one headed at once.
    bool overflow(int p, int height)
    {
        if (repeat_) return true;
        page_.clearRect(QRect(5, 20 * p - 5, 670, height));
        repeat_ = true;
        endPage();
        header();
        return false;
    }

    // Prints row i; false when the row was erased to be printed again on the next page.
    bool printRow(qsizetype i)
    {
        const ReportRow row = rows_.at(i);
        const auto at = static_cast<std::size_t>(i);
        const int code = at < codes_.size() ? codes_[at] : 0;
        if (newPage_) header();
        ++used_;
        ++begun_;
        const int p = used_ + 6;
        const bool banded = begun_ % 2 == 0;
        if (banded) band(p);

        bold_ = true;
        colour_ = palette::kBlack;
        const QString& caption = row.name;
        long long indent = static_cast<long long>(row.level) * 11;
        indent = indent == 0 ? 10 : indent + 2;
        const int x0 = static_cast<int>(std::min<long long>(indent + 5, kCaptionEnd));
        int captionX = x0 + 1;
        int markX = x0 + 10;
        bool mark = true;
        if (caption.startsWith(kTriangle) || caption.startsWith(kDot + kTriangle)) {
            mark = false;
        } else if (!caption.startsWith(kDot + QLatin1Char(' '))) {
            markX = x0 + 5;
            captionX = x0 + 8;
        }
        const int baseline = 20 * p + 10;
        int extra = 0; // the caption's lines beyond its first
        if (x0 + page_.textWidth(caption, true) < kCaptionEnd) {
            if (mark) page_.picture(QStringLiteral("blankmark"), markX, 20 * p + 3);
            text(caption, captionX, baseline);
        } else {
            // Two positions, as the window's text view gives a wrapped caption.
            if (banded) band(p + 1);
            if (mark) page_.picture(QStringLiteral("blankmark"), markX, 20 * p + 3);
            extra = paragraph(caption, captionX, baseline, kCaptionEnd - x0, x0 - 10);
            ++used_;
            counted_ += extra;
            if (counted_ >= kLinesPerPage && !overflow(p, 20 * (extra + 1))) return false;
        }
        bold_ = false;

        const int markAt = x0 > 15 ? x0 + 10 : x0 + 5;
        if (code == 2) {
            bold_ = true;
            colour_ = palette::kYellow;
            page_.picture(QStringLiteral("yellowmark"), markAt, 20 * p + 3);
            page_.fillRect(QRect(row.due != kNoDate ? 257 : 343, 20 * p + 2, 56, 10), colour_);
            colour_ = palette::kBlack;
        } else if (code == 1) {
            bold_ = true;
            colour_ = palette::kRed;
            page_.picture(QStringLiteral("redmark"), markAt, 20 * p + 3);
        } else if (code == 5) {
            bold_ = true;
            colour_ = palette::kGreen;
            page_.picture(QStringLiteral("greenmark"), markAt, 20 * p + 3);
            colour_ = palette::kBlack;
            bold_ = false;
        }
        text(row.due, 262, baseline);
        colour_ = palette::kBlack;
        bold_ = false;
        text(row.start, 343, baseline);
        text(row.percent + QStringLiteral("%"), 429, baseline);
        const int squares = StatusSquareCount(row.percent);
        drawSquares(page_, squares, stg_, 468, baseline);
        if (squares >= 1) text(row.finish, 514, baseline);

        if (showNotes_ && !row.note.isEmpty()) {
            ++used_;
            const int q = used_ + 6;
            if (banded) band(p + extra + 1);
            // The row's line end closes the note and starts one more, empty, line.
            const QString note = QStringLiteral("* Note: ") + row.note + QChar(13);
            const int n = paragraph(note, 250, 20 * q + 10, 350, 1);
            counted_ += n;
            int more = n;
            if (n >= 2) {
                more = static_cast<int>(0.8 * n);
                used_ += more;
                if (banded) {
                    page_.fillRect(QRect(5, 20 * q + 15, 670, 20 * more), palette::kLightGrey);
                    paragraph(note, 250, 20 * q + 10, 350, 1);
                }
            }
            counted_ += more;
            // The erased height reaches over a wrapped caption's second position too.
            if (counted_ >= kLinesPerPage && !overflow(p, 20 * (more + 2 + extra))) return false;
        }

        ++counted_;
        if (counted_ >= kLinesPerPage) endPage();
        repeat_ = false;
        return true;
    }

    PageSink& page_;
    const RowSpan rows_;
    const std::vector<int>& codes_;
    const bool showNotes_;
    const QStringList& stg_;
    const PrintedHeader header_;
    bool bold_ = false;
    QColor colour_ = palette::kBlack;
    int pageNumber_ = 1;
    int used_ = 0; // positions used on the page
    int counted_ = 0; // lines counted on the page
    int begun_ = 0; // rows begun on the page
    bool newPage_ = true;
    bool repeat_ = false; // the row now printing was erased from the page before
};

} // namespace

PrintedHeader PrintedHeader::of(const ReportRow& project)
{
    return PrintedHeader { project.caption, project.due, project.start, project.finish, project.percent,
        StatusSquareCount(project.percent) };
}

QString PrintedColumnTitles()
{
    return QStringLiteral("   Task Name") + QString(37, QLatin1Char(' ')) + QStringLiteral("Due Date")
        + QString(8, QLatin1Char(' ')) + QStringLiteral("Start Date") + QString(10, QLatin1Char(' '))
        + QStringLiteral("Status") + QString(15, QLatin1Char(' ')) + QStringLiteral("Finish Date");
}

void PrnHeader(PageSink& page, const PrintedHeader& h, const QStringList& stg)
{
    const QColor& black = palette::kBlack;
    page.text(QStringLiteral("Project Name: ") + h.caption, 20, 30, true, black);
    page.text(QStringLiteral("Due Date:    ") + h.due, 20, 45, false, black);
    page.text(QStringLiteral("Start Date:   ") + h.start, 20, 60, false, black);
    page.text(QStringLiteral("Status:         ") + h.percent + QStringLiteral("%"), 20, 75, false, black);
    drawSquares(page, h.squares, stg, 150, 75);
    page.text(QStringLiteral("Finish Date: ") + h.finish, 20, 90, false, black);
    page.fillRect(QRect(5, 115, 670, 20), palette::kLightGrey);
    page.text(PrintedColumnTitles(), 60, 130, true, black);
}

int PrintReport(PageSink& page, RowSpan rows, const std::vector<int>& codes, bool showNotes,
    const QStringList& stg)
{
    return Printing(page, rows, codes, showNotes, stg).run();
}

} // namespace report
