// A level of more nodes than the map keeps cards for, as a data file of rows on one level leaves
// it: the map shows every card, but holds only those it was asked to change, and draws nothing while
// another view is shown.
#include "MapFixture.h"
#include "kit/rules/Files.h"
#include "model/rules/RingGeometry.h"
#include "status/rules/StatusWords.h"

#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>

namespace {

class CrowdedLevelTest : public MapTest {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        MapTest::SetUp();
        window->show();
        if (window->viewmode != 0) window->ModeSwitch(0);
        qmtest::processEvents();
    }

    // Imports `rows` tasks on the top level, with a mix of progress, dates and notes.
    void importFlat(int rows)
    {
        const char* progress[] = { "0.000", "0.300", "1.000", "0.500" };
        QByteArray bytes = "\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"\n"
                           "\"-1\",\"Wide project\",\"\",\"\",\"0.000\",\"\",\"\"\n";
        for (int i = 1; i <= rows; ++i)
            bytes += "\"0\",\"Task " + QByteArray::number(i) + " of the wide level\",\"2024-0"
                + QByteArray::number(1 + i % 9) + "-1" + QByteArray::number(i % 10) + "\",\"2024-0"
                + QByteArray::number(1 + i % 4) + "-01\",\"" + progress[i % 4] + "\",\"\",\""
                + (i % 3 ? "" : "a note") + "\"\n";
        const QString file = dir.filePath(QStringLiteral("wide.csv"));
        ASSERT_TRUE(kit::writeFileAtomically(file, bytes));
        canvas->OpenXProjectFile(file);
        // The advice about crowded rings, when it is up.
        if (MsgWin* box = MsgWin::existing(); box && box->isVisible()) answer("PushButton1");
        ASSERT_EQ(canvas->mPics->size(), static_cast<size_t>(rows + 1));
    }

    int cardsHeld() const
    {
        int held = 0;
        for (const DragPicPtr& n : *canvas->mPics)
            held += n->image.isNull() ? 0 : 1;
        return held;
    }

    static int differingPixels(const QImage& a, const QImage& b)
    {
        int differing = 0;
        for (int row = 0; row < a.height(); ++row)
            for (int col = 0; col < a.width(); ++col)
                differing += a.pixel(col, row) != b.pixel(col, row) ? 1 : 0;
        return differing;
    }

    QImage map()
    {
        qmtest::processEvents();
        return canvas->grab().toImage();
    }
};

// The cards are made to be drawn and let go, with the pixels of cards kept; a hit finds the node it
// finds with every card made; a click draws the selection into the card of the node hit.
TEST_F(CrowdedLevelTest, WideLevelIsDrawnWithoutHoldingItsCards)
{
    importFlat(2100);
    const QImage imported = map();
    EXPECT_LE(cardsHeld(), 1);

    // Every card made and kept: the same pixels.
    for (const DragPicPtr& n : *canvas->mPics)
        canvas->EnsurePicture(n);
    canvas->FullRedraw();
    EXPECT_EQ(map(), imported);
    for (const DragPicPtr& n : *canvas->mPics)
        n->image = kit::Picture();
    canvas->FullRedraw();

    // Points on the ring's inner and outer rims, on it, at the centre and off the ring.
    const QPoint c(canvas->cx, canvas->cy);
    const QPoint points[] = { c + QPoint(200, 0), c + QPoint(0, -200), c + QPoint(-141, 141), c + QPoint(250, 0),
        c + QPoint(0, 152), c, c + QPoint(0, 120), QPoint(20, 20) };
    std::vector<DragPicPtr> hits;
    for (const QPoint& p : points)
        hits.push_back(canvas->PicHit(p.x(), p.y()));
    EXPECT_LT(cardsHeld(), 100) << "a hit makes the cards under the point only";
    for (const DragPicPtr& n : *canvas->mPics)
        canvas->EnsurePicture(n);
    for (size_t i = 0; i < std::size(points); ++i)
        EXPECT_EQ(canvas->PicHit(points[i].x(), points[i].y()), hits[i]) << "point " << i;
    for (const DragPicPtr& n : *canvas->mPics)
        n->image = kit::Picture();
    canvas->FullRedraw();

    // A click selects the node on top: its card is drawn into and repainted in place.
    const DragPicPtr top = canvas->PicHit(c.x() + 200, c.y());
    ASSERT_TRUE(top);
    click(QPoint(c.x() + 200, c.y()));
    ASSERT_EQ(canvas->Highlit, top);
    EXPECT_NE(map(), imported);
    EXPECT_TRUE(looksSelected(top));
    EXPECT_LT(cardsHeld(), 100);
}

// A crowd of loose cards, each a pixel or two from the one before, so that cards lie under others
// on every side and the edges of many show: cards under others are not made, yet the map shows
// exactly what drawing every card's own picture in turn over the bare map shows. The crowd mixes
// the looks whose texts and marks reach the card's edges: captions of full lines, the notice of a
// node behind, notes, focus marks, links, the selection.
TEST_F(CrowdedLevelTest, ACrowdShowsWhatEveryCardDrawnInTurnShows)
{
    importFlat(700);
    CanvasLevel& level = *canvas->mPics;
    const QString captions[] = { QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
        QStringLiteral("A caption long enough to fill every line of the card and then some more"),
        QStringLiteral("jjj gggg yyy \u00C5\u00C9\u00CE qqq"), QString(), QStringLiteral("Mmmmmmmmmmmmmmmmm mmmmmmmmmmm") };
    std::uint32_t seed = 12345;
    int x = 130;
    int y = 170;
    for (size_t i = 1; i < level.size(); ++i) {
        DragPic& n = *level[i];
        n.BelongToCluster = false;
        seed = seed * 1103515245u + 12345u;
        x = std::clamp(x + static_cast<int>((seed >> 16) % 5) - 2, 70, 190);
        y = std::clamp(y + static_cast<int>((seed >> 20) % 5) - 2, 70, 250);
        n.x = x;
        n.y = y;
        if (i % 2) n.look = DragPic::Look::Full;
        if (i % 5 == 0) n.Text = captions[(i / 5) % std::size(captions)];
        if (i % 11 == 0) {
            n.status = status::kWordYellow;
            n.look = DragPic::Look::Full;
        }
        if (i % 13 == 0) n.Fernlock = true;
        if (i % 17 == 0) n.isLink = true;
        n.image = kit::Picture();
    }
    canvas->Highlit = level[level.size() / 2];

    // The bare map: the crowd away.
    std::vector<QPoint> places;
    for (size_t i = 1; i < level.size(); ++i) {
        places.emplace_back(level[i]->x, level[i]->y);
        level[i]->x = -1000;
    }
    canvas->FullRedraw();
    QImage expected = canvas->mBuffer.image().copy();
    for (size_t i = 1; i < level.size(); ++i) {
        level[i]->x = places[i - 1].x();
        level[i]->y = places[i - 1].y();
    }
    canvas->FullRedraw();
    const QImage shown = canvas->mBuffer.image().copy();
    EXPECT_LT(cardsHeld(), 100) << "the cards under others are made";

    QPainter p(&expected);
    for (size_t i = 1; i < level.size(); ++i) {
        canvas->EnsurePicture(level[i]);
        p.drawImage(level[i]->x - 55, level[i]->y - 55, level[i]->image.composite());
    }
    p.end();
    EXPECT_EQ(differingPixels(shown, expected), 0);
}

// A ring whose cards stand dozens to a place, places a few pixels apart, as a data file of many
// thousands of rows on one level lays them out: the first drawing (cards not made, each drawn only
// where it can still show, a run on one place cut short once it changes nothing more) shows what
// drawing every card's own picture after its line shows. With the ring numbers drawn too, and with
// statuses that change from card to card or stay the same over a whole place.
TEST_F(CrowdedLevelTest, CardsStackedOnFewPlacesShowWhatEveryCardAndLineDrawnInTurnShows)
{
    for (const bool numbers : { false, true }) {
        for (const bool mixed : { true, false }) {
            SCOPED_TRACE(numbers ? "numbers" : "no numbers");
            SCOPED_TRACE(mixed ? "mixed statuses" : "one status a place");
            importFlat(1500);
            CanvasLevel& level = *canvas->mPics;
            const QString wide
                = QStringLiteral("A caption long enough to fill every line of the card and then some more");
            for (size_t i = 1; i < level.size(); ++i) {
                DragPic& n = *level[i];
                // 36 places of about 42 cards on the quarter of the ring round its right end, where the
                // numbers come close to the cards, then a few on places of their own.
                const int place = i < 1400 ? static_cast<int>(i / 42) : static_cast<int>(i) - 1300;
                const QPoint at = ring::place(canvas->Width(), canvas->Height(), 144, place + 19);
                n.x = at.x();
                n.y = at.y();
                if (!mixed) n.status = place % 3 ? status::kWordGrey : status::kWordGreen;
                if (i % 97 == 0) n.Text = wide;
                if (i % 89 == 0) n.status = status::kWordYellow;
                n.image = kit::Picture();
            }
            canvas->MouseIsUp = numbers;
            canvas->FullRedraw();
            const QImage shown = canvas->mBuffer.image().copy();
            EXPECT_LT(cardsHeld(), 100);

            // Every card made: each is drawn whole, in turn.
            for (const DragPicPtr& n : level)
                canvas->EnsurePicture(n);
            canvas->FullRedraw();
            const QImage expected = canvas->mBuffer.image().copy();
            EXPECT_EQ(differingPixels(shown, expected), 0);
        }
    }
}

// While a list is shown the map draws nothing; shown again it is drawn as it was left.
TEST_F(CrowdedLevelTest, MapHiddenBehindTheListsDrawsWhenShownAgain)
{
    for (int rows : { 5, 2100 }) {
        SCOPED_TRACE(rows);
        importFlat(rows);
        const QImage before = map();
        window->ModeSwitch(1);
        qmtest::processEvents();
        const qint64 hidden = canvas->mBuffer.image().cacheKey();
        window->ModeSwitch(2);
        qmtest::processEvents();
        EXPECT_EQ(canvas->mBuffer.image().cacheKey(), hidden) << "the hidden map was drawn";
        window->ModeSwitch(0);
        EXPECT_EQ(map(), before);
    }
}

} // namespace
