// The help page as the main window's keys and the help centre bring it up: its size and title,
// the picture of the whole reference under the scroll bar, the overview's jumps, the hover
// regions' pointing hand, the mouse wheel, the shorter window on a small screen and the page's
// content.
#include "HelpFixture.h"

#include "help/AboutWin.h"
#include "help/HelpWin.h"
#include "help/LinkLabel.h"
#include "kit/rules/Graphics.h"
#include "pictures/rules/Pictures.h"

#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <map>

namespace {

HelpWin& openWithKeys()
{
    Window1& w = Window1::instance();
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_Slash, Qt::ControlModifier);
    qmtest::processEvents();
    HelpWin* page = HelpWin::existing();
    EXPECT_NE(page, nullptr);
    return *page;
}

// A person's click at a point of the picture canvas, on whatever control lies there.
void clickCanvas(HelpWin& page, QPoint at)
{
    QWidget* target = page.Canvas1->childAt(at);
    if (!target) target = page.Canvas1;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(page.Canvas1, at));
    qmtest::processEvents();
}

void wheel(HelpWin& page, int notches)
{
    const QPointF at(300, 300);
    QWheelEvent event(at, page.Canvas1->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page.Canvas1, &event);
}

struct Region {
    const char* name;
    QRect rect;
};

const Region kRegions[] = {
    { "Canvas2", { 26, 100, 108, 75 } },
    { "Canvas3", { 169, 100, 109, 95 } },
    { "Canvas4", { 539, 282, 107, 67 } },
    { "Canvas5", { 218, 400, 190, 57 } },
    { "Canvas6", { 290, 100, 166, 75 } },
    { "Canvas7", { 468, 169, 66, 32 } },
    { "Canvas8", { 356, 290, 100, 90 } },
    { "Canvas10", { 601, 177, 73, 48 } },
};

// Every text drawn while a help page is made.
std::vector<kit::TextDraw> textsOfANewPage()
{
    std::vector<kit::TextDraw> texts;
    kit::Graphics::setTextRecorder([&](const kit::TextDraw& t) { texts.push_back(t); });
    HelpWin::instance();
    kit::Graphics::setTextRecorder(nullptr);
    return texts;
}

} // namespace

TEST_F(HelpTest, KeysAndTheHelpCentreOpenThePageTitledByTheirOpener)
{
    mainWindow();
    HelpWin& page = openWithKeys();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.Title(), "HELP - Quillmere");
    EXPECT_EQ(QSize(page.Width(), page.Height()), QSize(761, 639));
    EXPECT_EQ(page.minimumSize(), page.maximumSize()) << "not resizable";
    EXPECT_TRUE(page.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(page.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(page.Canvas1->geometry(), QRect(0, 0, 745, 639));
    EXPECT_EQ(page.ScrollBar1->geometry(), QRect(747, 0, 16, 639));
    EXPECT_EQ(page.ScrollBar1->maximum(), 325);
    EXPECT_EQ(page.ScrollBar1->pageStep(), 20);
    ASSERT_NE(page.picture(), nullptr);
    EXPECT_EQ(page.picture()->image().size(), QSize(720, 7800));
    qmtest::grab(&page, QStringLiteral("top"));

    // Opened again from the help centre: the same page, retitled, where it was scrolled to.
    page.ScrollBar1->setValue(50);
    MenuBar1::instance().item(QStringLiteral("HelpAbout"))->trigger();
    qmtest::processEvents();
    ASSERT_NE(AboutWin::existing(), nullptr);
    QTest::mouseClick(AboutWin::existing()->StaticText1, Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(HelpWin::existing(), &page);
    EXPECT_EQ(page.Title(), "HELP - Quillmere Fernlock");
    EXPECT_EQ(page.ScrollBar1->value(), 50);
    EXPECT_EQ(AboutWin::existing(), nullptr);

    // Ctrl+? reaches it as well; a closed page comes back new, at the top.
    page.Close();
    qmtest::processEvents();
    Window1& w = Window1::instance();
    w.activateWindow();
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
    qmtest::processEvents();
    HelpWin* again = HelpWin::existing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Title(), "HELP - Quillmere");
    EXPECT_EQ(again->ScrollBar1->value(), 0);
    EXPECT_EQ(again->pictureTop(), 0);
}

TEST_F(HelpTest, TheOverviewJumpsToItsSections)
{
    mainWindow();
    struct Case {
        QPoint at;
        int value; // -1: the click leaves the page where it is
    };
    const Case cases[] = {
        { { 60, 130 }, 20 }, // file tools
        { { 139, 219 }, 20 },
        { { 200, 130 }, 35 }, // navigation tools
        { { 300, 130 }, 46 }, // edit tools
        { { 400, 179 }, 46 },
        { { 400, 200 }, -1 }, // below the edit tools: nothing, and no later region is tried
        { { 470, 190 }, -1 }, // the part of the zone's hover region left of its region
        { { 500, 190 }, 129 }, // the focus zone
        { { 548, 100 }, 129 },
        { { 549, 100 }, -1 }, // between the zone and the status monitor
        { { 600, 100 }, -1 },
        { { 620, 240 }, 146 }, // the status monitor
        { { 600, 300 }, 226 }, // the clipboard area
        { { 539, 300 }, -1 }, // the clipboard hover region's own left column
        { { 300, 420 }, 204 }, // the main working area
        { { 380, 350 }, 204 }, // where the working area and the dates overlap
        { { 420, 300 }, 269 }, // a task's dates
        { { 700, 600 }, -1 },
    };
    HelpWin& page = openWithKeys();
    for (int from : { 0, 9 }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << from << " at " << c.at.x() << "," << c.at.y());
            page.ScrollBar1->setValue(from);
            clickCanvas(page, c.at);
            const int expected = c.value < 0 ? from : c.value;
            EXPECT_EQ(page.ScrollBar1->value(), expected);
            EXPECT_EQ(page.pictureTop(), -22 * expected);
        }
    }
    // Further down the overview is out of view and clicks do nothing.
    page.ScrollBar1->setValue(10);
    clickCanvas(page, { 60, 130 });
    EXPECT_EQ(page.ScrollBar1->value(), 10);
}

TEST_F(HelpTest, ScrollingMovesThePictureAndTheHoverRegions)
{
    mainWindow();
    HelpWin& page = openWithKeys();
    QScrollBar* bar = page.ScrollBar1;
    for (int value : { 7, 325, 100, 0 }) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        EXPECT_EQ(page.pictureTop(), -22 * value);
        for (const Region& r : kRegions) {
            EXPECT_EQ(qmtest::child(&page, QString::fromLatin1(r.name))->geometry(),
                r.rect.translated(0, -19 * value))
                << r.name;
        }
    }
    // The arrows step one, the track twenty, the wheel one a notch, and the ends hold.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 21);
    wheel(page, -1);
    EXPECT_EQ(bar->value(), 22);
    EXPECT_EQ(page.pictureTop(), -22 * 22);
    wheel(page, 3);
    EXPECT_EQ(bar->value(), 19);
    wheel(page, 30);
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(320);
    wheel(page, -10);
    EXPECT_EQ(bar->value(), 325);

    // At the bottom the canvas shows rows 7150 to 7788 of the page, white right of it.
    const QImage shown = qmtest::grab(page.Canvas1, QStringLiteral("bottom"));
    ASSERT_EQ(shown.height(), 639);
    const QImage expected = page.picture()->image().copy(0, 7150, 720, 639);
    EXPECT_EQ(shown.copy(0, 0, 720, 639).convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(QColor(shown.pixel(740, 300)), QColor(Qt::white));
}

TEST_F(HelpTest, HoverRegionsShowThePointingHandNearTheTop)
{
    mainWindow();
    HelpWin& page = openWithKeys();
    for (const Region& r : kRegions) {
        SCOPED_TRACE(r.name);
        QWidget* region = qmtest::child(&page, QString::fromLatin1(r.name));
        page.ScrollBar1->setValue(0);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), region->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(region, &enter);
        EXPECT_EQ(page.cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(region, &leave);
        EXPECT_EQ(page.cursor().shape(), Qt::ArrowCursor);
        // Scrolled past the overview: entering leaves the cursor as it was.
        page.ScrollBar1->setValue(10);
        QApplication::sendEvent(region, &enter);
        EXPECT_EQ(page.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(HelpTest, ASmallScreenGivesAShorterPage)
{
    mainWindow();
    const struct {
        int screenWidth;
        int height;
    } cases[] = { { 1023, 500 }, { 1024, 639 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        screen(c.screenWidth, 768, 740);
        HelpWin& page = openWithKeys();
        EXPECT_EQ(QSize(page.Width(), page.Height()), QSize(761, c.height));
        EXPECT_EQ(page.ScrollBar1->geometry(), QRect(747, 0, 16, c.height));
        EXPECT_EQ(page.Canvas1->height(), 639);
        EXPECT_EQ(page.ScrollBar1->maximum(), 325);
        if (c.height == 500) qmtest::grab(&page, QStringLiteral("small"));
        page.Close();
        qmtest::processEvents();
    }
}

TEST_F(HelpTest, ThePageHoldsTheTitleTheSectionsAndTheirTexts)
{
    mainWindow();
    const std::vector<kit::TextDraw> texts = textsOfANewPage();
    ASSERT_FALSE(texts.empty());
    std::map<std::pair<int, int>, kit::TextDraw> at;
    for (const kit::TextDraw& t : texts) {
        EXPECT_EQ(t.font, "Arial") << t.text.toStdString();
        EXPECT_EQ(t.colour, QColor(0, 0, 0));
        EXPECT_FALSE(t.bold);
        at[{ int(t.x), int(t.y) }] = t;
    }
    const struct {
        int x, y, size;
        const char* text;
    } expected[] = {
        { 15, 36, 24, "Quillmere Fernlock Help" },
        { 15, 600, 24, "File Tools" },
        { 15, 880, 24, "Navigation Tools" },
        { 15, 1100, 24, "Edit Tools" },
        { 15, 1650, 24, "Properties" },
        { 15, 2160, 24, "Highlighting a Task" },
        { 15, 2440, 24, "Tasks with SubTasks" },
        { 15, 2700, 24, "Status Monitor" },
        { 15, 2870, 24, "Fernlock Zone" },
        { 15, 3250, 24, "Status Report" },
        { 15, 4680, 24, "Main Working Area" },
        { 15, 5020, 24, "ClipBoard Area" },
        { 15, 5160, 24, "Task Color Code" },
        { 15, 6410, 24, "Export/Import Project Data" },
        { 15, 6660, 24, "Remote Project File" },
        { 15, 6850, 24, "Extra Tools" },
        { 15, 7260, 24, "View Modes" },
        { 15, 7580, 24, "Actions" },
        { 60, 920, 12, "Home. Go to project top level." },
        { 60, 1040, 12, "Go up, back one level to the parent task." },
        { 60, 1260, 12, "Delete the highlighted task from the project." },
        { 310, 1755, 12, "Enter (or change) the name for your task." },
        { 310, 2015, 12, "Clicking on           will  bring up a calendar window." },
        { 450, 2060, 12, "Clicking on                               will dismiss the" },
        { 400, 2370, 12, "highlighted (selected) task" },
        { 60, 3760, 12, "Save Report: you can choose among HTML, Plain Text, CSV and XML format." },
        { 60, 3820, 12, "Print Report." },
        { 65, 3940, 12, "Upload Report to a Website using FTP." },
        { 60, 4545, 12, "View Status Report" },
        { 150, 5426, 12, "Attention: task due today or running behind (less progress than expected)." },
        { 150, 5880, 12, "OK: future task (work hasn't started yet, not due)." },
        { 270, 6220, 12, "Hyperlinks are represented by :" },
        { 60, 7020, 12, "Software Integration allows you to exchange information with Freemind." },
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        auto it = at.find({ e.x, e.y });
        ASSERT_NE(it, at.end());
        EXPECT_EQ(it->second.text, e.text);
        EXPECT_EQ(it->second.size, e.size);
    }
    const int headings
        = std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.size == 24; });
    EXPECT_EQ(headings, 18) << "the title and 17 headings; every other text is 12";

    // Texts of many lines: one line height apart, each ending above what follows it.
    kit::Graphics g;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 24;
    const int headingAscent = g.TextAscent();
    g.TextSize = 12;
    const int lineHeight = g.TextHeight();
    const struct {
        int x, y, lines, below;
    } blocks[] = {
        { 65, 3995, 4, 4055 },
        { 60, 4720, 17, 5020 - headingAscent },
        { 60, 6450, 11, 6660 - headingAscent },
        { 60, 6700, 7, 6850 - headingAscent },
        { 60, 7420, 8, 7580 - headingAscent },
        { 60, 7615, 6, 7800 },
    };
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.y);
        const int last = b.y + (b.lines - 1) * lineHeight;
        ASSERT_TRUE(at.count({ b.x, last }));
        EXPECT_FALSE(at.count({ b.x, last + lineHeight }));
        EXPECT_LT(last + g.TextHeight() - g.TextAscent(), b.below);
    }

    // The export paragraph ends with the report window's Save button and its formats, whole on the page.
    const char* exportLines[] = {
        "The Status Report can be exported by clicking the Save button in the Status Report Window.",
        "The following file formats are available: CSV, XML, Text and HTML.",
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(exportLines[i]);
        auto it = at.find({ 60, 6450 + (9 + i) * lineHeight });
        ASSERT_NE(it, at.end());
        EXPECT_EQ(it->second.text, exportLines[i]);
        EXPECT_LT(60 + g.StringWidth(it->second.text), HelpWin::kPageWidth);
    }

    // The whole page, in slices a person can look at.
    ASSERT_NE(HelpWin::existing(), nullptr);
    const QImage& page = HelpWin::existing()->picture()->image();
    for (int top = 0; top < page.height(); top += 1300)
        qmtest::keep(page.copy(0, top, page.width(), 1300), QStringLiteral("page%1").arg(top));

    // The calendar and cancel buttons sit in the blank gaps of their lines.
    const struct {
        const char* picture;
        int textX;
        int pictureX;
        int blanks;
    } gaps[] = { { "cal", 310, 375, 11 }, { "xbox", 450, 527, 31 } };
    for (const auto& gap : gaps) {
        SCOPED_TRACE(gap.picture);
        const double gapStart = gap.textX + g.StringWidth(QStringLiteral("Clicking on"));
        const double gapEnd = gapStart + g.StringWidth(QString(gap.blanks, QLatin1Char(' ')));
        EXPECT_LE(gapStart, gap.pictureX);
        EXPECT_LE(gap.pictureX + pictures::named(QString::fromLatin1(gap.picture)).Width(), gapEnd);
    }
}

TEST_F(HelpTest, EveryPictureOfThePageIsDrawnFromTheProgramsPictures)
{
    const char* names[] = { "HelpFernlock", "NewDoc", "OpenDoc", "Disk", "Envelope", "Home", "Down", "Up",
        "Plus", "PlusDown", "Del", "OK", "Edit", "focusadd", "clone", "link", "prop", "cal", "xbox", "et1",
        "et2", "greylk", "HappyFace", "AngryFace", "focusp", "focusrem", "recycle", "sr2", "chart2",
        "Printer", "html", "ftp", "qmcal", "graph", "rep", "green", "yellow", "red", "blue", "grey", "tdate",
        "extlink", "gmap", "brainstorm", "Sync", "meg", "map", "tree", "gttcb" };
    EXPECT_EQ(std::size(names), 49U);
    for (const char* name : names)
        EXPECT_FALSE(pictures::named(QString::fromLatin1(name)).isNull()) << name;
    // The overview fits between the title and the first heading.
    const kit::Picture& overview = pictures::named(QStringLiteral("HelpFernlock"));
    EXPECT_LE(overview.Width(), 705);
    EXPECT_LT(43 + overview.Height(), 600 - 20);
    qmtest::keep(overview.image(), QStringLiteral("overview"));
}
