#include "util/rules/MEnhancedDrawString.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Form = MEnhancedDrawString::Form;

namespace {

// 7 pixels a character: 14 characters fit into 100 pixels, the 15th does not.
double sevenPx(const QString& s)
{
    return 7.0 * s.size();
}

struct Drawn {
    QString text;
    int left;
    int baseline;
    bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os)
{
    *os << "\"" << d.text.toStdString() << "\" @" << d.left << "," << d.baseline;
}

// A surface with the fixed measure and a text height of 12 that lists what it draws.
struct FixedSurface {
    std::vector<Drawn> drawn;
    MEnhancedDrawString::Surface surface()
    {
        return { sevenPx, 12, [this](const QString& t, int l, int b) { drawn.push_back({ t, l, b }); } };
    }
    std::vector<int> baselines() const
    {
        std::vector<int> out;
        for (const Drawn& d : drawn)
            out.push_back(d.baseline);
        return out;
    }
};

QStringList lines(const QString& text, int width = 100)
{
    return MEnhancedDrawString::LineList(text, width, sevenPx);
}

std::vector<kit::TextDraw>& recorded()
{
    static std::vector<kit::TextDraw> r;
    return r;
}

void record()
{
    recorded().clear();
    kit::Graphics::setTextRecorder([](const kit::TextDraw& d) { recorded().push_back(d); });
}

const QString kFiveLines = QStringLiteral("one\ntwo\nthree\nfour\nfive");

} // namespace

TEST(MEnhancedDrawString, BreaksAfterTheLastBlankThatFitsOrInsideAWord)
{
    struct Case {
        QString text;
        int width;
        QStringList expected;
    } cases[] = {
        { QStringLiteral("Project planning tool"), 100,
            { QStringLiteral("Project "), QStringLiteral("planning tool") } },
        { QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 100,
            { QStringLiteral("ABCDEFGHIJKLMN"), QStringLiteral("OPQRSTUVWXYZ") } },
        // The first character that does not fit is a blank: the next line begins with it.
        { QStringLiteral("ABCDEFGHIJKLMN OPQ"), 100,
            { QStringLiteral("ABCDEFGHIJKLMN"), QStringLiteral(" OPQ") } },
        // A blank opening the line is no break point.
        { QStringLiteral(" ABCDEFGHIJKLMNOP"), 100,
            { QStringLiteral(" ABCDEFGHIJKLM"), QStringLiteral("NOP") } },
        // Narrower than any character: one character a line.
        { QStringLiteral("abc"), 3, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") } },
        { QStringLiteral("fits"), 100, { QStringLiteral("fits") } },
        // Exactly as wide as the box: still one line.
        { QStringLiteral("ABCDEFGHIJKLMN"), 98, { QStringLiteral("ABCDEFGHIJKLMN") } },
        { QString(), 100, { QString() } },
        // Blanks only: broken like any other text.
        { QString(20, QLatin1Char(' ')), 100,
            { QString(14, QLatin1Char(' ')), QString(6, QLatin1Char(' ')) } },
        // Long lines: found by stepping back, the break is where a scan from the start puts it.
        { QStringLiteral("aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc dddddddddddd eeeeeeeeeeee ffff"), 100,
            { QStringLiteral("aaaaaaaaaaaa "), QStringLiteral("bbbbbbbbbbbb "),
                QStringLiteral("cccccccccccc "), QStringLiteral("dddddddddddd "),
                QStringLiteral("eeeeeeeeeeee "), QStringLiteral("ffff") } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text.toStdString();
    }
}

TEST(MEnhancedDrawString, CutsAtEveryKindOfLineEnd)
{
    const QStringList empty { QStringLiteral("A"), QString(), QStringLiteral("B") };
    EXPECT_EQ(lines(QStringLiteral("A\r\n\r\nB")), empty);
    EXPECT_EQ(lines(QStringLiteral("A\r\rB")), empty);
    EXPECT_EQ(lines(QStringLiteral("A\n\nB")), empty);
    EXPECT_EQ(lines(QStringLiteral("A\r\nB\rC\nD\n")),
        (QStringList {
            QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QString() }));
    // Pieces are broken in their turn.
    EXPECT_EQ(lines(QStringLiteral("Project planning tool\rX")),
        (QStringList { QStringLiteral("Project "), QStringLiteral("planning tool"), QStringLiteral("X") }));

    // Paragraph forms cut at the same line ends: a note typed with line feeds shows its lines.
    EXPECT_EQ(MEnhancedDrawString::ParagraphLineList(QStringLiteral("A\r\nB\rC\nD\n\nE\n"), 100, 0, sevenPx),
        (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QString(),
            QStringLiteral("E"), QString() }));
}

TEST(MEnhancedDrawString, LongLinesAreNotMeasuredPrefixByPrefix)
{
    // 60 characters into 300 pixels (42 fit).
    int measured = 0;
    const auto counting = [&](const QString& s) {
        ++measured;
        return sevenPx(s);
    };
    const QStringList got = MEnhancedDrawString::LineList(QString(60, QLatin1Char('x')), 300, counting);
    EXPECT_EQ(got, (QStringList { QString(42, QLatin1Char('x')), QString(18, QLatin1Char('x')) }));
    EXPECT_LE(measured, 12);

    // A long paragraph costs about what its lines cost, not the square of its length.
    qsizetype charactersMeasured = 0;
    const auto weighing = [&](const QString& s) {
        charactersMeasured += s.size();
        return sevenPx(s);
    };
    QString paragraph;
    for (int i = 0; i < 400; ++i) paragraph += QStringLiteral("word ");
    const QStringList lines = MEnhancedDrawString::LineList(paragraph, 100, weighing);
    // 14 characters fit: "word word word" (the next line begins with its blank), then " word word ".
    EXPECT_EQ(lines.size(), 160);
    EXPECT_LT(charactersMeasured, 100 * paragraph.size());
}

TEST(MEnhancedDrawString, ALongCaptionCostsWhatIsDrawn)
{
    // 20,000 characters of words; only the first lines are drawn, and only they are measured.
    QString caption;
    while (caption.size() < 20000)
        caption += QStringLiteral("word ");
    qsizetype charactersMeasured = 0;
    const auto weighing = [&](const QString& s) {
        charactersMeasured += s.size();
        return sevenPx(s);
    };
    for (const Form form : { Form::Plain, Form::Fix, Form::Paragraph }) {
        SCOPED_TRACE(static_cast<int>(form));
        FixedSurface whole, head;
        MEnhancedDrawString::Surface s = whole.surface();
        s.widthOf = weighing;
        charactersMeasured = 0;
        MEnhancedDrawString::Render(s, form, caption, 5, 57, 100, 0, 2, 40);
        EXPECT_LT(charactersMeasured, 1000);
        MEnhancedDrawString::Render(head.surface(), form, caption.left(100), 5, 57, 100, 0, 2, 40);
        EXPECT_EQ(whole.drawn, head.drawn);
        EXPECT_FALSE(whole.drawn.empty());
    }

    // The counting form still counts every line.
    kit::Picture counted(110, 110);
    EXPECT_EQ(
        MEnhancedDrawString::DrawStringPCount(counted.graphics(), caption.left(2000), 5, 57, 100, 0, 2, 40),
        MEnhancedDrawString::ParagraphLineList(caption.left(2000), 100, 0,
            [&](const QString& t) {
                return counted.graphics().StringWidth(t);
            }).size()
            - 1);

    // A node picture of a 50 MB caption is the picture of its first lines.
    QString huge;
    huge.reserve(25 * 1024 * 1024 + caption.size());
    while (huge.size() < 25 * 1024 * 1024)
        huge += caption;
    const auto node = [](const QString& text) {
        kit::Picture picture(110, 110);
        kit::Graphics& g = picture.graphics();
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        MEnhancedDrawString::DrawString(g, text, 5, 57, 100, 2, 40);
        return picture.image();
    };
    EXPECT_EQ(node(huge), node(caption.left(100)));
}

TEST(MEnhancedDrawString, HeightLimitAndLineStepOfEachForm)
{
    struct Case {
        const char* name;
        Form form;
        QString text;
        int limit;
        std::vector<int> baselines; // y is 57
    } cases[] = {
        { "plain, limit 40", Form::Plain, kFiveLines, 40, { 57, 69, 81 } },
        { "plain, no limit", Form::Plain, kFiveLines, 0, { 57, 69, 81, 93, 105 } },
        { "plain, negative limit", Form::Plain, kFiveLines, -1, {} },
        { "plain, limit 36 is reached by the third line", Form::Plain, kFiveLines, 36, { 57, 69 } },
        { "fix, limit 40", Form::Fix, kFiveLines, 40, { 50, 60, 70, 80 } },
        { "fix, two lines", Form::Fix, QStringLiteral("one\ntwo"), 40, { 57, 67 } },
        // Three lines start higher even when the limit draws only one.
        { "fix, three lines, one drawn", Form::Fix, QStringLiteral("one\ntwo\nthree"), 16, { 50 } },
        { "fix, negative limit", Form::Fix, kFiveLines, -1, {} },
        { "paragraphs, limit 40", Form::Paragraph, QStringLiteral("a\rb\rc\rd\re"), 40, { 57, 69, 81 } },
        // An empty line takes its line step.
        { "plain, empty middle line", Form::Plain, QStringLiteral("A\n\nB"), 0, { 57, 69, 81 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedSurface s;
        MEnhancedDrawString::Render(s.surface(), c.form, c.text, 5, 57, 100, 0, 0, c.limit);
        EXPECT_EQ(s.baselines(), c.baselines);
    }
}

TEST(MEnhancedDrawString, AlignsEachLineInTheBox)
{
    struct Case {
        int align;
        int left; // of "AB", 14 pixels wide, in a box from 10, 100 wide
    } cases[] = { { 2, 53 }, { 3, 96 }, { 0, 10 }, { 1, 10 }, { 4, 10 }, { -2, 10 } };
    for (const Case& c : cases) {
        FixedSurface s;
        MEnhancedDrawString::Render(
            s.surface(), Form::Plain, QStringLiteral("AB"), 10, 20, 100, 0, c.align, 0);
        ASSERT_EQ(s.drawn.size(), 1u);
        EXPECT_EQ(s.drawn[0], (Drawn { QStringLiteral("AB"), c.left, 20 })) << "alignment " << c.align;
    }

    // Centring keeps the fraction until the end: 5 + (100 - 21) / 2 = 44.5.
    FixedSurface odd;
    MEnhancedDrawString::Render(odd.surface(), Form::Plain, QStringLiteral("ABC"), 5, 20, 100, 0, 2, 0);
    EXPECT_EQ(odd.drawn.at(0).left, 44);

    // Every line is aligned on its own; a line starting with a blank is shifted by it.
    FixedSurface two;
    MEnhancedDrawString::Render(
        two.surface(), Form::Plain, QStringLiteral("ABCDEFGHIJKLMN OPQ"), 5, 57, 100, 0, 2, 40);
    EXPECT_EQ(two.drawn,
        (std::vector<Drawn> {
            { QStringLiteral("ABCDEFGHIJKLMN"), 6, 57 }, { QStringLiteral(" OPQ"), 41, 69 } }));
}

TEST(MEnhancedDrawString, ParagraphFormsIndentLaterLinesAndWidenAfterTheFirstBreak)
{
    const QString text = QStringLiteral("AAAA BBBB CCCC DDDD\rEE");

    // Up to the first break lines are measured against 60 (8 characters); after it against 74 (10).
    int finalWidth = 0;
    EXPECT_EQ(MEnhancedDrawString::ParagraphLineList(text, 60, 14, sevenPx, &finalWidth),
        (QStringList { QStringLiteral("AAAA "), QStringLiteral("BBBB CCCC "), QStringLiteral("DDDD"),
            QStringLiteral("EE") }));
    EXPECT_EQ(finalWidth, 74);
    // A first paragraph wider than the width but within width + indent is still broken.
    EXPECT_EQ(MEnhancedDrawString::ParagraphLineList(QStringLiteral("AAAAAAAAA\rBBBBBBBBB"), 60, 14, sevenPx),
        (QStringList { QStringLiteral("AAAAAAAA"), QStringLiteral("A"), QStringLiteral("BBBBBBBBB") }));

    FixedSurface left;
    EXPECT_EQ(MEnhancedDrawString::Render(left.surface(), Form::Paragraph, text, 10, 30, 60, 14, 0, 0), 3);
    EXPECT_EQ(left.drawn,
        (std::vector<Drawn> { { QStringLiteral("AAAA "), 10, 30 }, { QStringLiteral("BBBB CCCC "), -4, 42 },
            { QStringLiteral("DDDD"), -4, 54 }, { QStringLiteral("EE"), -4, 66 } }));

    // Centring uses the widened width: 10 + (74 - 35) / 2, then 10 + (74 - 70) / 2 - 14.
    FixedSurface centred;
    MEnhancedDrawString::Render(centred.surface(), Form::Paragraph, text, 10, 30, 60, 14, 2, 0);
    ASSERT_EQ(centred.drawn.size(), 4u);
    EXPECT_EQ(centred.drawn[0].left, 29);
    EXPECT_EQ(centred.drawn[1].left, -2);
    // Right alignment: (10 + 74) - 28 - 14.
    FixedSurface right;
    MEnhancedDrawString::Render(right.surface(), Form::Paragraph, text, 10, 30, 60, 14, 3, 0);
    EXPECT_EQ(right.drawn.at(2).left, 42);

    // A negative indent draws like none.
    FixedSurface negative, none;
    MEnhancedDrawString::Render(negative.surface(), Form::Paragraph, text, 10, 30, 60, -20, 2, 0);
    MEnhancedDrawString::Render(none.surface(), Form::Paragraph, text, 10, 30, 60, 0, 2, 0);
    EXPECT_EQ(negative.drawn, none.drawn);
    EXPECT_EQ(none.drawn.size(), 5u);
}

TEST(MEnhancedDrawString, CountingFormGivesTheLastLineIndexWhateverItDraws)
{
    kit::Picture picture(110, 110);
    kit::Graphics& g = picture.graphics();
    record();
    EXPECT_EQ(MEnhancedDrawString::DrawStringPCount(g, QStringLiteral("Short"), 5, 20, 100, 10, 0, 0), 0);
    EXPECT_EQ(MEnhancedDrawString::DrawStringPCount(g, QStringLiteral("A\rB"), 5, 20, 100, 10, 0, 0), 1);
    EXPECT_EQ(MEnhancedDrawString::DrawStringPCount(g, QString(), 5, 20, 100, 10, 0, 0), 0);
    EXPECT_EQ(recorded().size(), 4u); // the counting form draws too (the empty line invisibly)
    recorded().clear();
    EXPECT_EQ(
        MEnhancedDrawString::DrawStringPCount(g, QStringLiteral("a\rb\rc\rd\re"), 5, 20, 100, 10, 0, -1), 4);
    EXPECT_TRUE(recorded().empty());
}

TEST(MEnhancedDrawString, DrawsNodeCaptionsWithTheSurfaceFont)
{
    struct Caption {
        QString text;
        bool fix;
    } captions[] = {
        { QStringLiteral("Project planning tool"), false },
        { QStringLiteral("Prepare the quarterly budget review meeting"), false },
        { QStringLiteral("Supercalifragilisticexpialidocious"), false },
        { QStringLiteral("Prepare the quarterly budget review meeting"), true },
    };
    int index = 0;
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text.toStdString());
        kit::Picture picture(110, 110);
        kit::Graphics& g = picture.graphics();
        // Guides at the box's edges, so that a person can judge the centring.
        g.ForeColor = QColor(0xDD, 0xDD, 0xDD);
        g.DrawLine(5, 0, 5, 109);
        g.DrawLine(104, 0, 104, 109);
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.ForeColor = QColor(0, 0, 0);
        record();
        if (c.fix) {
            MEnhancedDrawString::DrawStringFix(g, c.text, 5, 57, 100, 2, 40);
        } else {
            MEnhancedDrawString::DrawString(g, c.text, 5, 57, 100, 2, 40);
        }
        qmtest::keep(picture.image(), QString::number(index++));

        const int h = g.TextHeight();
        const int step = c.fix ? h - 2 : h;
        ASSERT_FALSE(recorded().empty());
        const QStringList all
            = MEnhancedDrawString::LineList(c.text, 100, [&](const QString& s) { return g.StringWidth(s); });
        const int first = c.fix && all.size() >= 3 ? 50 : 57;
        QString joined;
        for (size_t k = 0; k < recorded().size(); ++k) {
            const kit::TextDraw& d = recorded()[k];
            EXPECT_EQ(d.text, all.at(static_cast<qsizetype>(k)));
            EXPECT_EQ(d.y, first + static_cast<int>(k) * step);
            EXPECT_EQ(d.x, std::trunc(5 + (100 - g.StringWidth(d.text)) / 2));
            EXPECT_TRUE(std::trunc(g.StringWidth(d.text)) <= 100 || d.text.size() == 1);
            EXPECT_EQ(d.font, QLatin1String("Arial"));
            joined += d.text;
        }
        // Lines stop before the one that would reach the limit.
        EXPECT_EQ(recorded().size(), std::min<size_t>(all.size(), c.fix ? (44 - 1) / step : (40 - 1) / h));
        if (recorded().size() == static_cast<size_t>(all.size())) {
            EXPECT_EQ(joined, c.text);
        }
        // The surface's settings are read, not changed.
        EXPECT_EQ(g.TextSize, 12);
    }
}
