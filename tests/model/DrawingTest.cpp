/*
 * Checks what FullRedraw and RefreshPic draw into the canvas buffer: the background and clipboard
 * strip, ring numbers, the centre's information block, the level path, the done mark, and that
 * nothing is drawn while a level is being built. Texts are caught through the kit::Graphics text
 * recorder, which a TextLog installs for as long as it lives. Pixels are read from mBuffer with
 * the top byte masked off. Each test makes a canvas of a given size, sets fields on it, redraws,
 * and compares positions, colours or whole images.
 */
#include "CanvasFixture.h"
#include "kit/rules/Date.h"
#include "kit/rules/Graphics.h"

#include <vector>

namespace {

// Every text drawn while it lives.
struct TextLog {
    std::vector<kit::TextDraw> texts;
    // The recorder lambda holds this pointer, so a log must stay where it was built; the
    // destructor sets the recorder to null, whichever log installed the one in use.
    TextLog()
    {
        kit::Graphics::setTextRecorder([this](const kit::TextDraw& t) { texts.push_back(t); });
    }
    ~TextLog() { kit::Graphics::setTextRecorder(nullptr); }
    // Linear search that returns the first draw with exactly this text, or null when there is
    // none.
    const kit::TextDraw* find(const QString& text) const
    {
        for (const auto& t : texts) {
            if (t.text == text) return &t;
        }
        return nullptr;
    }
    // Position of the first matching draw, with fractions dropped; a text that was not drawn gives
    // (-9999, -9999), so a position check on it fails instead of dereferencing null.
    QPoint at(const QString& text) const
    {
        const kit::TextDraw* t = find(text);
        return t ? QPoint(static_cast<int>(t->x), static_cast<int>(t->y)) : QPoint(-9999, -9999);
    }
};

// The top byte is masked off so that pixels compare as plain 0xRRGGBB values.
QRgb pixel(const DragCanvas& c, int x, int y)
{
    return c.mBuffer.image().pixel(x, y) & 0xFFFFFFu;
}

} // namespace

TEST_F(CanvasTest, BackgroundFrameAndClipboardStrip)
{
    DragCanvas& c = make(800, 600);
    TextLog log;
    c.FullRedraw();
    EXPECT_EQ(pixel(c, 0, 0), 0xD8E9ECu);
    EXPECT_EQ(pixel(c, 100, 500), 0xFFFFFFu);
    // The strip's separator is sampled every 20 pixels along x 560, from y 60 to 540, and must be
    // the same colour at each point.
    for (int y = 60; y <= 540; y += 20)
        EXPECT_EQ(pixel(c, 560, y), 0xC0C0C0u) << y;
    EXPECT_EQ(log.at(QStringLiteral("Clipboard Area")), QPoint(640, 30));
    EXPECT_EQ(log.find(QStringLiteral("Clipboard Area"))->colour, QColor(0x7A, 0x7A, 0x7A));

    // With FocusOn set, the separator and the "Clipboard Area" caption both go; the separator
    // column then reads the same as the drawing area.
    c.FocusOn = true;
    log.texts.clear();
    c.FullRedraw();
    EXPECT_EQ(pixel(c, 560, 300), 0xFFFFFFu);
    EXPECT_EQ(log.find(QStringLiteral("Clipboard Area")), nullptr);
}

TEST_F(CanvasTest, RingNumbersSkipLooseNodesAndFollowTheMouse)
{
    DragCanvas& c = make(800, 600);
    const DragPicPtr a = add(QStringLiteral("A"), 480, 300, true);
    add(QStringLiteral("L"), 650, 100, false);
    add(QStringLiteral("B"), 80, 300, true);
    struct Case {
        bool mouseUp;
        DragPicPtr selected;
        std::vector<QString> numbers;
    };
    // Mouse up with nothing selected numbers both ring nodes and skips the loose node L. Mouse
    // down with nothing selected draws no numbers. Mouse down with A selected draws only "2".
    const Case cases[] = {
        { true, nullptr, { "1", "2" } },
        { false, nullptr, {} },
        { false, a, { "2" } },
    };
    for (const Case& k : cases) {
        c.MouseIsUp = k.mouseUp;
        c.Highlit = k.selected;
        TextLog log;
        c.FullRedraw();
        std::vector<QString> numbers;
        for (const auto& t : log.texts) {
            // Ring numbers are recognised only by their text size of 18; every other draw is
            // ignored.
            if (t.size == 18) numbers.push_back(t.text);
        }
        EXPECT_EQ(numbers, k.numbers);
        if (k.mouseUp) {
            // Each number lies 88 pixels from its node along y 300: "1" at x 392 against A at 480,
            // and "2" at 168 against B at 80.
            EXPECT_EQ(log.at(QStringLiteral("1")), QPoint(392, 300));
            EXPECT_EQ(log.at(QStringLiteral("2")), QPoint(168, 300));
            EXPECT_EQ(log.find(QStringLiteral("1"))->colour, QColor(0, 0, 0x40));
        }
    }
}

TEST_F(CanvasTest, ALevelWithOnlyItsCentreHasNoLinesOrNumbers)
{
    DragCanvas& c = make(800, 600);
    c.MouseIsUp = true;
    TextLog log;
    c.FullRedraw();
    for (const auto& t : log.texts)
        EXPECT_NE(t.size, 18) << t.text.toStdString();
    // Nothing grey between the centre's picture and the ring.
    EXPECT_EQ(pixel(c, 280 + 120, 300), 0xFFFFFFu);
}

TEST_F(CanvasTest, InformationBlockOfTheLevelCentre)
{
    // shortDate is replaced through kit::seams so that the dates drawn do not depend on the
    // system's locale.
    kit::seams().shortDate = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    struct Case {
        int screenWidth;
        bool due, start, finish;
        std::vector<std::pair<QString, QPoint>> texts; // empty: no block
    };
    // Canvas 865 x 585: centre (312, 292).
    const Case cases[] = {
        { 1280, true, true, false,
            { { "Centre", { 30, 520 } }, { "Due  Date:05.03.07", { 30, 535 } },
                { "Start Date:01.03.07", { 30, 550 } } } },
        { 1024, true, false, true,
            { { "Finished : 04.03.07", { 30, 535 } }, { "Start Date: ----", { 30, 550 } } } },
        { 1023, false, true, false,
            { { "Centre", { 30, 410 } }, { "Due Date: ----", { 30, 425 } },
                { "Start Date:01.03.07", { 30, 440 } } } },
        { 1280, false, false, true, {} },
    };
    // Widths of 1024 and over put the block's lines at y 520, 535 and 550, while 1023 moves them
    // 110 higher to 410, 425 and 440. A finish date replaces the due line with "Finished : …".
    // With neither a due nor a start date, no block is drawn, even when there is a finish date.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screenWidth);
        // The screen width is set before the canvas is made and drawn, and each case makes a fresh
        // canvas.
        kit::seams().screenGeometry = [w = k.screenWidth] { return QRect(0, 0, w, 1024); };
        DragCanvas& c = make(865, 585);
        const DragPicPtr centre = c.mPics->front();
        centre->Text = QStringLiteral("Centre");
        if (k.due) centre->dateD = kit::Date::make(2007, 3, 5);
        if (k.start) centre->dateS = kit::Date::make(2007, 3, 1);
        if (k.finish) centre->dateF = kit::Date::make(2007, 3, 4);
        TextLog log;
        c.FullRedraw();
        // A case without a block checks only that the finished line and the empty start line are
        // absent.
        if (k.texts.empty()) {
            EXPECT_EQ(log.find(QStringLiteral("Finished : 04.03.07")), nullptr);
            EXPECT_EQ(log.find(QStringLiteral("Start Date: ----")), nullptr);
        }
        for (const auto& [text, where] : k.texts) {
            EXPECT_EQ(log.at(text), where) << text.toStdString();
            // Every line of the block is drawn in the same colour as the clipboard caption.
            EXPECT_EQ(log.find(text)->colour, QColor(0x7A, 0x7A, 0x7A));
        }
    }
}

TEST_F(CanvasTest, LevelPathThreeLevelsDown)
{
    DragCanvas& c = make(800, 600);
    c.mSavedPics->front()->Text = QStringLiteral("House");
    // Each pass records the level above and its owner in TaskList, then goes down into the owner's
    // mPics; three passes give a path of four entries: House, Walls, Roof and Tiles.
    LevelPtr level = c.mSavedPics;
    for (const char* name : { "Walls", "Roof", "Tiles" }) {
        auto owner = std::make_shared<DragPic>();
        owner->Text = QString::fromLatin1(name);
        c.TaskList.push_back(Task { level, owner });
        level = owner->mPics;
    }
    auto centre = std::make_shared<DragPic>();
    centre->Text = QStringLiteral("Tiles");
    centre->BelongToCluster = true;
    level->push_back(centre);
    c.mPics = level;
    TextLog log;
    c.FullRedraw();

    // Path entries are 24 apart from y 30, giving 30, 54, 78 and 102, and LDy holds exactly these
    // values. An arrow is drawn 12 below every entry but the last, at 42, 66 and 90.
    EXPECT_EQ(log.at(QStringLiteral("House")), QPoint(20, 30));
    std::vector<int> arrows;
    for (const auto& t : log.texts) {
        if (t.text == QStringLiteral("\u25BC")) arrows.push_back(static_cast<int>(t.y));
    }
    EXPECT_EQ(arrows, (std::vector<int> { 42, 66, 90 }));
    EXPECT_EQ(log.at(QStringLiteral("Walls")), QPoint(20, 54));
    EXPECT_EQ(log.at(QStringLiteral("Roof")), QPoint(20, 78));
    EXPECT_TRUE(log.find(QStringLiteral("Walls"))->bold);
    EXPECT_EQ(c.LDy, (std::vector<int> { 30, 54, 78, 102 }));
    ASSERT_EQ(c.LDw.size(), 4u);
    EXPECT_GT(c.LDw[1], 20);
    // The frame round the level shown: left edge at x 18 from y 90, 15 high.
    EXPECT_EQ(pixel(c, 18, 97), 0x000000u);
    EXPECT_EQ(pixel(c, 18, 106), 0xFFFFFFu);
    EXPECT_EQ(pixel(c, 18 + c.LDw[3] + 3, 97), 0x000000u);

    c.FocusOn = true;
    TextLog focus;
    c.FullRedraw();
    // With FocusOn set, the path is drawn without arrows.
    EXPECT_EQ(focus.find(QStringLiteral("\u25BC")), nullptr);
}

TEST_F(CanvasTest, DoneProjectShowsItsMarkAndFinishDateWhenItHasOne)
{
    DragCanvas& c = make(800, 600);
    const DragPicPtr project = c.mPics->front();
    project->Done = true;
    TextLog log;
    c.FullRedraw(); // no finish date: the mark alone, and no error box
    // Without a finish date, no text may land at (251, 235), the spot where the date goes once it
    // is set.
    for (const auto& t : log.texts)
        EXPECT_NE(QPoint(static_cast<int>(t.x), static_cast<int>(t.y)), QPoint(251, 235));

    project->dateF = kit::Date::make(2007, 3, 5);
    TextLog dated;
    c.FullRedraw();
    EXPECT_EQ(dated.at(QStringLiteral("3/5/07")), QPoint(251, 235));
    EXPECT_EQ(dated.find(QStringLiteral("3/5/07"))->colour, QColor(0, 0, 0));
}

TEST_F(CanvasTest, ARepaintChangesOnlyItsRectangle)
{
    DragCanvas& c = make(800, 600);
    const DragPicPtr a = add(QStringLiteral("A"), 480, 300, true);
    const DragPicPtr b = add(QStringLiteral("B"), 80, 300, true);
    c.FullRedraw();
    // copy() takes a deep copy, so later drawing into the buffer cannot show up in the reference
    // image.
    const QImage before = c.mBuffer.image().copy();
    // B moves without a repaint of its own; repainting A's square must not show the move.
    b->y = 200;
    c.RefreshPic(a);
    const QImage after = c.mBuffer.image();
    // Every third pixel outside the 110 by 110 square round A at (480, 300), that is x 425 to 534
    // and y 245 to 354, must be unchanged; B's old image therefore stays, although B has moved.
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 800; x += 3) {
            const bool inside = x >= 425 && x < 535 && y >= 245 && y < 355;
            if (!inside) {
                ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(CanvasTest, NothingIsDrawnWhileALevelIsBeingBuilt)
{
    DragCanvas& c = make(800, 600);
    c.FullRedraw();
    const QImage before = c.mBuffer.image().copy();
    // Each flag is set alone, a node is added and a full redraw asked for; the buffer must match
    // the earlier image exactly. The flag is cleared afterwards, so the second pass tests
    // OpeningFile by itself, with both added nodes present.
    for (bool* flag : { &c.NoDraw, &c.OpeningFile }) {
        *flag = true;
        add(QStringLiteral("new"), 480, 300, true);
        c.FullRedraw();
        EXPECT_EQ(c.mBuffer.image(), before);
        *flag = false;
    }
}
