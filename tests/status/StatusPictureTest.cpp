/*
 * Tests how one node's status card is drawn: which named image and status code a status word
 * gives, which texts appear where and in what colour, the note and focus marks, the level centre's
 * card and mask, and how NoDraw keeps the canvas buffer untouched while the node's own picture
 * still changes. A TextLog hooks kit::Graphics' text recorder for its lifetime, so each case
 * compares the texts it recorded against an expected list. showsImage tells the card images apart
 * by one pixel row in the top band. The fixture makes an 800x600 canvas with NoDraw on and resets
 * App's ldpi after each test, so a large-font case does not reach the next test.
 */
#include "status/StatusPicture.h"
#include "app/App.h"
#include "kit/rules/Date.h"
#include "kit/rules/Graphics.h"
#include "model/CanvasFixture.h"
#include "pictures/rules/Pictures.h"
#include "util/rules/MEnhancedDrawString.h"

namespace {

// One recorded text draw. Equality covers text, position and colour, so EXPECT_EQ can compare
// whole vectors of draws in their drawn order.
struct Text {
    QString text;
    QPoint at;
    QColor colour;
    bool operator==(const Text& o) const { return text == o.text && at == o.at && colour == o.colour; }
};

// Prints a Text as its text, "@x,y" and the colour's #rrggbb name, so gtest shows failed vector
// comparisons in readable form.
std::ostream& operator<<(std::ostream& os, const Text& t)
{
    return os << t.text.toStdString() << " @" << t.at.x() << "," << t.at.y() << " "
              << t.colour.name().toStdString();
}

// The texts drawn while it lives, other than the captions given.
struct TextLog {
    // Only the draws whose text is not one of the given captions, with coordinates cut to int, so
    // 32.9 is kept as 32.
    std::vector<Text> texts;
    // Every draw, captions included, with every recorded field; the tests read font, size and bold
    // from these.
    std::vector<kit::TextDraw> all;
    // The default list filters out "cap", the caption string the tests pass to add(). An empty
    // list keeps every draw in texts as well.
    explicit TextLog(QStringList captions = { QStringLiteral("cap") })
    {
        // The lambda holds this and a copy of the captions. That is why the destructor must clear
        // the recorder before the log's vectors go away.
        kit::Graphics::setTextRecorder([this, captions](const kit::TextDraw& t) {
            all.push_back(t);
            if (!captions.contains(t.text))
                texts.push_back({ t.text, QPoint(static_cast<int>(t.x), static_cast<int>(t.y)), t.colour });
        });
    }
    ~TextLog() { kit::Graphics::setTextRecorder(nullptr); }
};

// The two text colours the cards use in the cases below: grey on most cards, black on red cards.
const QColor grey(0x7A, 0x7A, 0x7A);
const QColor black(0, 0, 0);

// The top band of a card, where no text goes: it tells the status image apart.
bool showsImage(const kit::Picture& p, const QString& name)
{
    // Only the row at y 8, columns 10 to 99, is compared. Two images that differ anywhere else
    // count as the same picture.
    const QImage& want = pictures::named(name).image();
    for (int x = 10; x < 100; ++x) {
        if (p.image().pixel(x, 8) != want.pixel(x, 8)) return false;
    }
    return true;
}

// QRect's right() and bottom() are inclusive, so QRect(80, 72, 13, 16) checks x 80..92 and y
// 72..87. The function returns at the first pixel that differs.
bool regionDiffers(const QImage& a, const QImage& b, QRect r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return true;
    return false;
}

class StatusPicture : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        make(800, 600);
        // The tests below record texts through node pictures only, and NoDraw must be true for
        // that to hold.
        canvas->NoDraw = true; // only the node pictures draw texts
    }
    // Some tests set ldpi to 1 and stop at a failed ASSERT. Resetting it here means the next test
    // still starts at normal font size.
    void TearDown() override { App::instance().ldpi = 0; }

    // The offsets count from 15 May 2024, the day the cases print as 05/15/24. day(-1) prints as
    // 05/14/24 and day(3) as 05/18/24.
    kit::DatePtr day(int offset) { return kit::Date::make(2024, 5, 15 + offset); }
};

} // namespace

TEST_F(StatusPicture, LayersByWordDatesAndPercent)
{
    // due and start are day offsets, and an empty one means no date. ldpi 1 means large fonts.
    // image is the named picture the top band must match, code is the expected statuscode, and
    // texts are the non-caption draws in order.
    struct Case {
        const char* what;
        const char* word;
        std::optional<int> due, start;
        int percent;
        bool done, subLevel, link;
        int ldpi;
        const char* image;
        int code;
        std::vector<Text> texts;
    };
    const QString today = QStringLiteral("05/15/24");
    // The rows show the layout rules. Large fonts move "Due Today!" from x 27 to 21 and the date
    // from 32 to 29. A red card at 0% draws no percent, but at 40% it does. A sub-level turns
    // "yellow" into "yellowlk" and drops the notice. "GREEN" in upper case still gives greenlk and
    // code 5. A link with no sub-level shows "extlink" and code 10.
    const Case cases[] = {
        { "yellow due today", "yellow", 0, {}, 0, false, false, false, 0, "yellow", 2,
            { { "Due Today!", { 27, 35 }, grey }, { today, { 32, 95 }, grey } } },
        { "yellow due yesterday", "yellow", -1, {}, 0, false, false, false, 0, "yellow", 2,
            { { "Running Behind...", { 16, 35 }, grey }, { "05/14/24", { 32, 95 }, grey } } },
        { "yellow without due date", "yellow", {}, {}, 0, false, false, false, 0, "yellow", 2,
            { { "Running Behind...", { 16, 35 }, grey } } },
        { "yellow due today, large fonts", "yellow", 0, {}, 0, false, false, false, 1, "yellow", 2,
            { { "Due Today!", { 21, 35 }, grey }, { today, { 29, 95 }, grey } } },
        { "yellow behind, large fonts", "yellow", {}, -2, 5, false, false, false, 1, "yellow", 2,
            { { "Behind...", { 33, 35 }, grey } } },
        { "yellow with sub-level", "yellow", 0, {}, 0, false, true, false, 0, "yellowlk", 2,
            { { today, { 32, 95 }, grey } } },
        { "done yellow keeps its notice only", "yellow", 0, {}, 0, true, false, false, 0, "yellow", 2,
            { { "Due Today!", { 27, 35 }, grey } } },
        { "blue at 0%", "blue", 3, {}, 0, false, false, false, 0, "blue", 3,
            { { "05/18/24", { 32, 95 }, grey }, { "0%", { 47, 35 }, grey } } },
        { "red at 40%", "red", -1, {}, 40, false, false, false, 0, "red", 1,
            { { "05/14/24", { 32, 95 }, black }, { "40%", { 47, 35 }, black } } },
        { "red at 0%", "red", -1, {}, 0, false, false, false, 0, "red", 1,
            { { "05/14/24", { 32, 95 }, black } } },
        { "grey not started", "grey", 9, 2, 0, false, false, false, 0, "grey", 4,
            { { "05/24/24", { 32, 95 }, grey }, { "05/17/24", { 32, 25 }, grey } } },
        { "grey started", "grey", {}, 2, 10, false, false, false, 0, "grey", 4, {} },
        { "blue never shows its start", "blue", {}, -2, 0, false, false, false, 0, "blue", 3,
            { { "0%", { 47, 35 }, grey } } },
        { "done node", "green", 1, 1, 100, true, false, false, 0, "green", 5, {} },
        { "link", "grey", {}, {}, 0, false, false, true, 0, "extlink", 10, {} },
        { "link with sub-level", "grey", {}, {}, 0, false, true, true, 0, "greylk", 4, {} },
        { "green with sub-level", "GREEN", {}, {}, 0, false, true, false, 0, "greenlk", 5, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        App::instance().ldpi = k.ldpi;
        // Each case gets a fresh node captioned "cap", so fields left over from an earlier case
        // cannot change its card.
        const DragPicPtr node = add(QStringLiteral("cap"), 600, 100, false);
        // A row without an offset stores nullptr, so the rules see no date rather than an old one.
        node->dateD = k.due ? day(*k.due) : nullptr;
        node->dateS = k.start ? day(*k.start) : nullptr;
        node->PDone = k.percent;
        node->Done = k.done;
        node->isLink = k.link;
        // One empty DragPic in the node's mPics is enough to count as a sub-level, and the image
        // check then expects the "lk" variant.
        if (k.subLevel) node->mPics->push_back(std::make_shared<DragPic>());
        // The log is made after add(), so only the texts drawn by redraw are recorded.
        TextLog log;
        redraw(node, QString::fromLatin1(k.word));
        EXPECT_EQ(node->statuscode, k.code);
        EXPECT_EQ(log.texts, k.texts);
        EXPECT_TRUE(showsImage(node->image, QString::fromLatin1(k.image)));
        // Resets ldpi inside the loop so the next row starts at normal size whatever this row set.
        App::instance().ldpi = 0;
    }
}

TEST_F(StatusPicture, AWordWithoutImageKeepsImageAndCode)
{
    // "purple" names no image. The status takes the word, but the code stays at yellow's 2 and the
    // picture keeps the yellow card.
    const DragPicPtr node = add(QStringLiteral("cap"), 600, 100, false, QStringLiteral("yellow"));
    node->Text = QStringLiteral("new caption");
    // The new caption is filtered out, so texts must stay empty, while all still holds the one
    // caption draw.
    TextLog log({ QStringLiteral("new caption") });
    redraw(node, QStringLiteral("purple"));
    EXPECT_EQ(node->status, "purple");
    EXPECT_EQ(node->statuscode, 2);
    EXPECT_TRUE(showsImage(node->image, QStringLiteral("yellow")));
    EXPECT_TRUE(log.texts.empty());
    ASSERT_EQ(log.all.size(), 1u); // the caption, over the old one
}

TEST_F(StatusPicture, ANodeJustReadShowsLessUntilItIsRedrawn)
{
    const DragPicPtr node = add(QStringLiteral("cap"), 600, 100, false);
    node->status = QStringLiteral("red");
    node->PDone = 40;
    node->dateD = day(-1);
    // Large fonts from here on. InitStatus still places the date at x 32, but redraw places it at
    // 29.
    App::instance().ldpi = 1;
    {
        TextLog log;
        // A node just read gets its code and date but no percent text, and the caption is drawn
        // first, in black, under the texts.
        canvas->InitStatus(node, nodepic::make());
        EXPECT_EQ(node->statuscode, 1);
        EXPECT_EQ(log.texts, (std::vector<Text> { { "05/14/24", { 32, 95 }, black } }));
        ASSERT_FALSE(log.all.empty());
        EXPECT_EQ(log.all.front().text, "cap"); // under the texts
        EXPECT_EQ(log.all.front().colour, black);
    }
    {
        TextLog log;
        redraw(node, QStringLiteral("red"));
        EXPECT_EQ(log.texts,
            (std::vector<Text> { { "05/14/24", { 29, 95 }, black }, { "40%", { 47, 35 }, black } }));
    }
    // A yellow node just read has no notice; its sub-level counts by the file's flag.
    node->status = QStringLiteral("yellow");
    // HasLink alone, with mPics empty, is enough to give the yellowlk card. The notice text is
    // left out for a node just read.
    node->HasLink = true;
    TextLog log;
    canvas->InitStatus(node, nodepic::make());
    EXPECT_TRUE(showsImage(node->image, QStringLiteral("yellowlk")));
    EXPECT_EQ(log.texts, (std::vector<Text> { { "05/14/24", { 32, 95 }, grey } }));
}

TEST_F(StatusPicture, NoteAndFocusMarks)
{
    // Each call builds a fresh done green node, so the images differ only by the note and focus
    // fields.
    const auto look = [&](bool notes, bool focus, bool done) {
        const DragPicPtr node = add(QStringLiteral("cap"), 600, 100, false);
        node->Notes = notes ? QStringLiteral("call the builder") : QString();
        node->Fernlock = focus;
        node->Done = done;
        redraw(node, QStringLiteral("green"));
        return node->image.image();
    };
    const QImage plain = look(false, false, true);
    // The note area is x 80..92, y 72..87, and the focus mark is x 10..27, y 30..47. Each field
    // must change its own area and leave the other alone.
    const QRect note(80, 72, 13, 16);
    const QRect mark(10, 30, 18, 18);
    const QImage noted = look(true, false, true);
    EXPECT_TRUE(regionDiffers(plain, noted, note));
    EXPECT_FALSE(regionDiffers(plain, noted, mark));
    const QImage focused = look(false, true, true);
    EXPECT_TRUE(regionDiffers(plain, focused, mark));
    EXPECT_FALSE(regionDiffers(plain, focused, note));
}

TEST_F(StatusPicture, TheLevelCentreKeepsItsCodeAndShowsItsCard)
{
    const DragPicPtr centre = canvas->mPics->front();
    centre->Text = QStringLiteral("House");
    centre->statuscode = 3;
    // SetStatus works on the highlighted node, here the level centre.
    canvas->Highlit = centre;
    {
        // No captions are filtered. The checks read all, which must hold exactly the centre's
        // caption, drawn in bold white Arial 12.
        TextLog log{QStringList()};
        canvas->SetStatus(QStringLiteral("blue"));
        // The centre keeps code 3 although it was given "blue", and its card is deepblue.
        EXPECT_EQ(centre->statuscode, 3);
        ASSERT_EQ(log.all.size(), 1u);
        EXPECT_EQ(log.all[0].text, "House");
        EXPECT_EQ(log.all[0].font, "Arial");
        EXPECT_EQ(log.all[0].size, 12);
        EXPECT_TRUE(log.all[0].bold);
        EXPECT_EQ(log.all[0].colour, QColor(255, 255, 255));
    }
    EXPECT_TRUE(showsImage(centre->image, QStringLiteral("deepblue")));
    const QImage openMask = centre->image.mask().image();
    // Once the centre is marked done, the word drawn with it gives deepblueOK. Its mask is the
    // plain mask with bmaskdb drawn in, while the open card kept the plain mask.
    centre->Done = true;
    canvas->SetStatus(QStringLiteral("green"));
    EXPECT_TRUE(showsImage(centre->image, QStringLiteral("deepblueOK")));
    kit::Picture expected = nodepic::make();
    nodepic::drawNamedIntoMask(expected, QStringLiteral("bmaskdb"));
    EXPECT_EQ(centre->image.mask().image(), expected.mask().image());
    EXPECT_EQ(openMask, nodepic::make().mask().image());
}

TEST_F(StatusPicture, WithNoDrawThePictureChangesButNotTheCanvas)
{
    const DragPicPtr node = add(QStringLiteral("cap"), 480, 300, true, QStringLiteral("grey"));
    canvas->NoDraw = false;
    canvas->FullRedraw();
    // copy() takes deep snapshots, so the later comparisons look at what was shown before the
    // redraw.
    const QImage shown = canvas->mBuffer.image().copy();
    const QImage before = node->image.image().copy();
    canvas->NoDraw = true;
    // With NoDraw on, the node's picture is redrawn but the buffer stays equal to the snapshot.
    // The same redraw with NoDraw off must reach the buffer.
    redraw(node, QStringLiteral("red"));
    EXPECT_NE(node->image.image(), before);
    EXPECT_EQ(canvas->mBuffer.image(), shown);
    canvas->NoDraw = false;
    redraw(node, QStringLiteral("red"));
    EXPECT_NE(canvas->mBuffer.image(), shown);
}

TEST_F(StatusPicture, WithoutASelectionNothingChanges)
{
    const DragPicPtr node = add(QStringLiteral("cap"), 600, 100, false, QStringLiteral("grey"));
    // With no highlighted node, SetStatus has nothing to work on and the node keeps "grey".
    canvas->Highlit = nullptr;
    canvas->SetStatus(QStringLiteral("red"));
    EXPECT_EQ(node->status, "grey");
}

// Nodes of a level that is not shown hold no pixels; when their level is shown they get the
// picture the same drawings would have given them there.
TEST_F(StatusPicture, PicturesOfOtherLevelsAreMadeWhenShown)
{
    struct Case {
        const char* what;
        // fields sets the node's data. justRead draws through InitStatus instead of redraw, and
        // selected brings the shown node to the front and then highlights its copy.
        std::function<void(DragPic&)> fields;
        const char* word;
        bool justRead;
        bool selected;
    };
    const Case cases[] = {
        { "blue with dates and a note",
            [&](DragPic& n) {
                n.dateD = day(4);
                n.dateS = day(-4);
                n.PDone = 30;
                n.Notes = QStringLiteral("n");
            },
            "blue", false, false },
        { "yellow due today, in the focus zone",
            [&](DragPic& n) {
                n.dateD = day(0);
                n.Fernlock = true;
            },
            "yellow", false, false },
        { "red just read",
            [&](DragPic& n) {
                n.dateD = day(-2);
                n.PDone = 40;
            },
            "red", true, false },
        { "selected grey", [&](DragPic& n) { n.dateS = day(3); }, "grey", false, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh canvas for each case, so nodes and levels from earlier cases are gone.
        make(800, 600);
        const LevelPtr top = canvas->mPics;
        // On the level shown.
        canvas->AddPicture(nodepic::make(), 600, 100, false);
        const DragPicPtr shown = top->back();
        shown->Text = QStringLiteral("Order the timber");
        k.fields(*shown);
        // On a level not shown.
        auto other = std::make_shared<DragPic>(*shown);
        other->image = kit::Picture();
        auto centre = std::make_shared<DragPic>();
        centre->BelongToCluster = true;
        const LevelPtr below = newLevel();
        below->push_back(centre);
        below->push_back(other);

        for (const DragPicPtr& n : { shown, other }) {
            n->status = QString::fromLatin1(k.word);
            if (k.justRead) {
                // The node of the other level is given a null picture, and after the call it must
                // still hold none.
                canvas->InitStatus(n, n == shown ? nodepic::make() : kit::Picture());
            } else {
                redraw(n, QString::fromLatin1(k.word));
            }
        }
        if (k.selected) canvas->BringToFront(shown);
        EXPECT_TRUE(other->image.isNull());
        // The status code is set even without pixels, so it matches the shown node's code.
        EXPECT_EQ(other->statuscode, shown->statuscode);

        // Switching mPics shows the lower level. FullRedraw must then build the copy's picture and
        // mask pixel for pixel as the shown node got them.
        canvas->mPics = below;
        if (k.selected) canvas->Highlit = other;
        canvas->FullRedraw();
        ASSERT_FALSE(other->image.isNull());
        EXPECT_EQ(other->image.image(), shown->image.image());
        EXPECT_EQ(other->image.mask().image(), shown->image.mask().image());
    }
}

// Captions are measured through a kept table of widths; the lines must break and sit exactly where
// the plain surface puts them, for both caption fonts, both screen sizes, and again from the table.
TEST_F(StatusPicture, CaptionsWrapAsThePlainSurface)
{
    // The captions cover one word, long text that must wrap, a word longer than a line, explicit
    // \n and \r\n breaks, an empty caption and non-ASCII letters.
    const QStringList captions = { QStringLiteral("Paint"),
        QStringLiteral("Order the timber for the shed roof"), QStringLiteral("Order the timber"),
        QStringLiteral("Supercalifragilisticexpialidocious plans"),
        QStringLiteral("Line one\nline two\r\nline three"), QString(), QStringLiteral("Ünïcödé ça va — ok") };
    for (const int ldpi : { 0, 1 }) {
        App::instance().ldpi = ldpi;
        for (const bool centreFont : { false, true }) {
            for (int round = 0; round < 2; ++round) {
                for (const QString& caption : captions) {
                    SCOPED_TRACE(caption.toStdString() + (centreFont ? " bold" : "") + " ldpi "
                        + std::to_string(ldpi) + " round " + std::to_string(round));
                    kit::Picture mine = nodepic::make();
                    kit::Picture plain = nodepic::make();
                    // With the centre font, both pictures get bold Arial 12 before drawing, so
                    // both sides measure the same font.
                    for (kit::Picture* p : { &mine, &plain }) {
                        if (!centreFont) continue;
                        p->graphics().TextFont = QStringLiteral("Arial");
                        p->graphics().TextSize = 12;
                        p->graphics().Bold = true;
                    }
                    TextLog log;
                    nodepic::drawCaption(mine.graphics(), caption);
                    // The caption's draws are copied out and the log is cleared, so log.all then
                    // holds only the plain surface's draws.
                    const std::vector<kit::TextDraw> drawn = log.all;
                    log.all.clear();
                    // The plain surface uses DrawStringFix at large fonts and DrawString
                    // otherwise, with the same fixed arguments in both branches.
                    if (ldpi >= 1)
                        MEnhancedDrawString::DrawStringFix(plain.graphics(), caption, 5, 57, 100, 2, 40);
                    else
                        MEnhancedDrawString::DrawString(plain.graphics(), caption, 5, 57, 100, 2, 40);
                    // The draws are compared by count, then text and exact coordinates one by one,
                    // and finally the whole image.
                    ASSERT_EQ(drawn.size(), log.all.size());
                    for (size_t i = 0; i < drawn.size(); ++i) {
                        EXPECT_EQ(drawn[i].text, log.all[i].text);
                        EXPECT_EQ(drawn[i].x, log.all[i].x);
                        EXPECT_EQ(drawn[i].y, log.all[i].y);
                    }
                    EXPECT_EQ(mine.image(), plain.image());
                }
            }
        }
    }
}
