// The status report window as a person meets it: opened by the Get Status face and Ctrl+R over a
// project in the main window, its text view scrolled by the bar and the wheel, the notes shown and
// hidden, the focus filter switched by its button and its keys, closed and opened again.
#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "kit/Controls.h"
#include "report/ReportFixture.h"
#include "report/rules/ReportRows.h"
#include "support/CanvasSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

namespace {

// Every text drawn while the guard lives.
struct TextLog : qmtest::TextLog {
    // The last header line drawn.
    QString header() const
    {
        for (auto d = draws.rbegin(); d != draws.rend(); ++d)
            if (d->text.startsWith(QStringLiteral("Project Name: "))) return d->text;
        return QString();
    }
};

class ReportWindowTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        project()->Text = QStringLiteral("Launch");
        // The focus button's menus choose the item named in `menuChoice` (none: dismissed).
        kit::seams().popupMenu = [this](QMenu* menu, const QPoint&) -> QAction* {
            menusShown << menu->objectName();
            for (QAction* a : menu->actions())
                if (!menuChoice.isEmpty() && a->text() == menuChoice) return a;
            return nullptr;
        };
    }

    // A ring task appended to a level.
    static DragPicPtr task(const LevelPtr& level, const QString& caption, int pct = 0)
    {
        const DragPicPtr n = ReportTest::task(level, caption);
        n->PDone = pct;
        return n;
    }
    static void tasks(const LevelPtr& level, int n, const QString& prefix = QStringLiteral("Task "))
    {
        for (int i = 1; i <= n; ++i)
            task(level, prefix + QString::number(i));
    }
    // The canvas shows the node's sub-level, as going down leaves it.
    void showSubLevel(const DragPicPtr& owner) const
    {
        pad()->TaskList.push_back(Task { pad()->mPics, owner });
        pad()->mPics = owner->mPics;
    }

    Report& openByKey() const
    {
        main->activateWindow();
        main->setFocus();
        QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
        qmtest::processEvents();
        Report* r = Report::existing();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    static void clickFocusButton(Report& r) { click(r.Canvas3); }

    // The whole text report of the rows in one picture, as a reference for what the area shows.
    static QImage whole(const Report& r, const report::ReportSource& rows)
    {
        const report::ReportFocusFilter filter { r.FernLockMode, r.FernLockCode };
        kit::Picture probe(1, 1);
        const int last = report::TextReport()
                             .FillrBuffer(probe.graphics(), rows, filter, r.ShowNotes->isChecked())
                             .lastPosition;
        kit::Picture pic(Report::kPictureWidth, 20 * last + 200);
        report::TextReport().FillrBuffer(pic.graphics(), rows, filter, r.ShowNotes->isChecked());
        return pic.image();
    }
    // The area shows the whole report of the canvas's rows at the scroll offset, away from the
    // frame's corners.
    void expectAreaShowsWhole(Report& r) const { expectAreaShows(r, report::ReportSource::of(*pad())); }
    static void expectAreaShows(Report& r, const report::ReportSource& rows)
    {
        const QImage shown = area(r);
        const QImage full = whole(r, rows);
        int differ = 0;
        for (int y = 10; y < 430; ++y)
            for (int x = 10; x < 670; ++x) {
                const int fy = y - r.rtop;
                const QRgb expected
                    = fy >= 0 && fy < full.height() ? full.pixel(x - 5, fy) : qRgb(255, 255, 255);
                differ += shown.pixel(x, y) != expected;
            }
        EXPECT_EQ(differ, 0) << "rtop " << r.rtop;
    }

    QString menuChoice;
    QStringList menusShown;
};

TEST_F(ReportWindowTest, FreshWindowForm)
{
    struct Case {
        const char* name;
        bool notes;
    };
    for (const Case& c : { Case { "no notes", false }, Case { "a note", true } }) {
        SCOPED_TRACE(c.name);
        top()->resize(1);
        task(top(), QStringLiteral("Alpha"), 40)->Notes = c.notes ? QStringLiteral("Call Ann") : QString();
        EXPECT_FALSE(main->ReportOpen);
        Report& r = open();
        EXPECT_TRUE(main->ReportOpen);
        EXPECT_EQ(r.Title(), "Status Report");
        EXPECT_EQ(QSize(r.Width(), r.Height()), QSize(700, 500));
        for (QWidget* shown : { (QWidget*)r.Button1, (QWidget*)r.Button2, (QWidget*)r.Button3,
                 (QWidget*)r.Button4, (QWidget*)r.Button5, (QWidget*)r.Canvas2, (QWidget*)r.Canvas3,
                 (QWidget*)r.StaticText1, (QWidget*)r.Canvas1, (QWidget*)r.BackCanvas })
            EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
        for (QWidget* hidden : { (QWidget*)r.StaticText2, (QWidget*)r.LittleArrows1, (QWidget*)r.Rectangle5,
                 (QWidget*)r.PopupMenu1, (QWidget*)r.ScrollBar1, (QWidget*)r.ScrollBar2, (QWidget*)r.HB,
                 (QWidget*)r.Calendar1 })
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_EQ(r.ShowNotes->isVisible(), c.notes);
        EXPECT_FALSE(r.ShowNotes->isChecked());
        EXPECT_EQ(r.StaticText1->text(), "Focus");
        EXPECT_EQ(r.Canvas3->toolTip(), "Turn Focus View On");
        EXPECT_EQ(kit::pictureOf(r.Button5), "graph");
        EXPECT_EQ(kit::pictureOf(r.Canvas2), "CalButton");
        EXPECT_EQ(r.Rectangle1->width(), 716);
        EXPECT_EQ(r.Rectangle2->width(), 716);
        // The chart series were built afresh: one planned point for the task without a due date.
        EXPECT_EQ(pad()->vdate.size(), 1u);
        qmtest::grab(&r, c.notes ? "notes" : "plain");
        r.Close();
        qmtest::processEvents();
        EXPECT_FALSE(main->ReportOpen);
        EXPECT_EQ(Report::existing(), nullptr);
    }
}

TEST_F(ReportWindowTest, GetStatusOverAnOpenWindowOpensAFreshOneAtTheTop)
{
    tasks(top(), 40);
    task(top(), QStringLiteral("Noted"))->Notes = QStringLiteral("A note");
    Report& first = open();
    QPointer<Report> old(&first);
    first.ShowNotes->click();
    first.ScrollBar1->setValue(3);
    EXPECT_EQ(first.rtop, -55);
    first.FernLockButton();

    task(top(), QStringLiteral("Added later"));
    TextLog log;
    Report& second = openByKey();
    qmtest::processEvents();
    EXPECT_TRUE(old.isNull()) << "the open window was closed";
    EXPECT_TRUE(main->ReportOpen);
    EXPECT_EQ(second.ScrollBar1->value(), 0);
    EXPECT_EQ(second.rtop, 5);
    EXPECT_FALSE(second.FernLockMode);
    EXPECT_FALSE(second.ShowNotes->isChecked());
    EXPECT_EQ(second.report_mode, 0);
    EXPECT_EQ(pad()->RepLine.size(), 43) << "the rows were built afresh";
    EXPECT_EQ(log.header(), "Project Name: Launch");

    // Closed with its close box and opened again: a fresh window as well.
    second.close();
    qmtest::processEvents();
    EXPECT_FALSE(main->ReportOpen);
    Report& third = open();
    EXPECT_TRUE(third.isVisible());
    EXPECT_EQ(third.ScrollBar1->value(), 0);
    EXPECT_TRUE(main->ReportOpen);
}

TEST_F(ReportWindowTest, TheAreaShowsTheRowsAtTheScrollPosition)
{
    tasks(top(), 60);
    const DragPicPtr parent
        = task(top(), QStringLiteral("A parent with a caption long enough to wrap past the due date"));
    qmtest::subLevel(parent, { qmtest::node(QStringLiteral("Child")) });
    for (int i = 0; i < 5; ++i)
        (*top())[static_cast<size_t>(3 + 9 * i)]->Notes = QStringLiteral("first line\rsecond\rthird\rfourth");
    Report& r = open();
    EXPECT_TRUE(r.long_report);
    EXPECT_TRUE(r.ScrollBar1->isVisible());
    EXPECT_EQ(r.Width(), 716);
    EXPECT_EQ(r.Rectangle4->width(), 25);
    // 62 rows, the parent's caption on two positions: the last position is 6 + 63.
    EXPECT_EQ(r.ScrollBar1->maximum(), 54);

    for (const int value : { 0, 3, 29, 54 }) {
        r.ScrollBar1->setValue(value);
        EXPECT_EQ(r.rtop, 5 - 20 * value);
        expectAreaShowsWhole(r);
    }
    qmtest::grab(&r, "scrolled");
    // Notes and the zone filter while scrolled: drawn where the bar stands.
    r.ShowNotes->click();
    EXPECT_EQ(r.ScrollBar1->value(), 54);
    EXPECT_EQ(r.ScrollBar1->maximum(), 74);
    expectAreaShowsWhole(r);
    r.ScrollBar1->setValue(0);
    (*top())[4]->Fernlock = true;
    expectAreaShowsWhole(r);
}

// The export chooser builds the canvas's rows afresh before it writes them, here after the tree
// changed, while the report window is open: the window goes on showing the rows it opened with.
TEST_F(ReportWindowTest, AnExportWhileOpenLeavesTheRowsShown)
{
    tasks(top(), 30);
    Report& r = open();
    const report::ReportSource opened = report::ReportSource::of(*pad());
    EXPECT_FALSE(r.ShowNotes->isVisible());

    (*top())[1]->Text = QStringLiteral("Renamed after opening");
    (*top())[2]->Notes = QStringLiteral("A note added after opening");
    task(top(), QStringLiteral("Added after opening"));
    pad()->FillReportS();
    ASSERT_EQ(pad()->RepLine.size(), 32);

    TextLog log;
    r.ScrollBar1->setValue(1);
    r.ScrollBar1->setValue(r.ScrollBar1->maximum());
    EXPECT_TRUE(log.has(QStringLiteral("  30 Task 30")));
    EXPECT_FALSE(log.has(QStringLiteral("  31 Added after opening")));
    expectAreaShows(r, opened);
    r.ScrollBar1->setValue(0);
    EXPECT_TRUE(log.has(QStringLiteral("  1 Task 1")));
    EXPECT_FALSE(log.has(QStringLiteral("  1 Renamed after opening")));
    expectAreaShows(r, opened);

    // Nor does the notes box appear for the note added since, after a visit to the calendar.
    QTest::mouseClick(r.Canvas2, Qt::LeftButton, {}, QPoint(10, 10));
    qmtest::processEvents();
    QTest::mousePress(r.Button5, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(r.Button5, Qt::LeftButton, {}, QPoint(10, 10));
    qmtest::processEvents();
    EXPECT_FALSE(r.CalendarMode);
    EXPECT_FALSE(r.ShowNotes->isVisible());
}

TEST_F(ReportWindowTest, NotesOnAndOff)
{
    tasks(top(), 10);
    (*top())[2]->Notes = QStringLiteral("Ask the printer for a quote");
    (*top())[9]->Notes = QStringLiteral("one\rtwo\rthree");
    Report& r = open();
    ASSERT_TRUE(r.ShowNotes->isVisible());
    EXPECT_FALSE(r.ScrollBar1->isVisible());

    TextLog log;
    r.ShowNotes->click();
    EXPECT_TRUE(log.has(QStringLiteral("* Note: Ask the printer for a quote")));
    // A position for the short note, three for the long one: 14 positions, no bar yet.
    EXPECT_FALSE(r.ScrollBar1->isVisible());
    EXPECT_EQ(r.Width(), 700);
    expectAreaShowsWhole(r);
    qmtest::grab(&r, "notes");

    log.draws.clear();
    r.ShowNotes->click();
    EXPECT_FALSE(log.has(QStringLiteral("* Note: Ask the printer for a quote")));
    EXPECT_TRUE(log.has(QStringLiteral("  10 Task 10")));
}

TEST_F(ReportWindowTest, TheWheelStopsAtBothEnds)
{
    tasks(top(), 40);
    Report& r = open();
    const int max = r.ScrollBar1->maximum();
    ASSERT_GT(max, 10);
    const struct {
        int from;
        int dy;
        int to;
    } cases[] = { { 0, -1, 0 }, { 0, 3, 3 }, { 5, -2, 3 }, { max - 1, 2, max }, { max, 1, max } };
    for (const auto& c : cases) {
        r.ScrollBar1->setValue(c.from);
        EXPECT_FALSE(r.Event_MouseWheel(100, 100, 0, c.dy));
        EXPECT_EQ(r.ScrollBar1->value(), c.to) << c.from << " " << c.dy;
        EXPECT_EQ(r.rtop, 5 - 20 * c.to);
    }
    // A notch towards the user scrolls one line down (the report area passes the turn to the window).
    r.ScrollBar1->setValue(0);
    const QPoint at(200, 200);
    QWheelEvent notch(at, r.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&r, &notch);
    EXPECT_EQ(r.ScrollBar1->value(), 1);
    // In the calendar view the calendar's bar moves, ten units a line.
    r.CalendarMode = true;
    r.Event_MouseWheel(100, 100, 0, 2);
    EXPECT_EQ(r.ScrollBar2->value(), 20);
    EXPECT_EQ(r.ScrollBar1->value(), 1);
}

TEST_F(ReportWindowTest, TheLastOfThirtyWrappedCaptionsIsReachable)
{
    tasks(top(), 30, QStringLiteral("A caption long enough to run past the due date column, number "));
    Report& r = open();
    r.ScrollBar1->setValue(r.ScrollBar1->maximum());
    TextLog log;
    r.ScrollBar1->setValue(r.ScrollBar1->maximum() - 1);
    r.ScrollBar1->setValue(r.ScrollBar1->maximum());
    const auto last = std::find_if(log.draws.rbegin(), log.draws.rend(),
        [](const kit::TextDraw& d) { return d.text.startsWith(QStringLiteral("  30 A caption")); });
    ASSERT_NE(last, log.draws.rend());
    // Its first line and its continuation lie inside the area shown.
    EXPECT_EQ(last->y, 20 * (6 + 59) + 10);
    EXPECT_GT(last->y + r.rtop, 0);
    EXPECT_LT(last->y + r.rtop + 2 * 17, r.Canvas1->height());
    expectAreaShowsWhole(r);
}

TEST_F(ReportWindowTest, ATreeAThousandLevelsDeep)
{
    DragPicPtr owner = task(top(), QStringLiteral("Level 0"));
    for (int depth = 1; depth < 1000; ++depth) {
        const DragPicPtr kid = qmtest::node(QStringLiteral("Level %1").arg(depth));
        qmtest::subLevel(owner, { kid });
        owner = kid;
    }
    Report& r = open();
    EXPECT_EQ(pad()->RepLine.size(), 1001);
    TextLog log;
    r.ScrollBar1->setValue(r.ScrollBar1->maximum());
    const auto last = std::find_if(log.draws.rbegin(), log.draws.rend(),
        [](const kit::TextDraw& d) { return d.text.endsWith(QStringLiteral("1 Level 999")); });
    ASSERT_NE(last, log.draws.rend());
    EXPECT_GT(last->y + r.rtop, 0);
    EXPECT_LT(last->y + r.rtop, r.Canvas1->height());
    qmtest::grab(&r, "deep");
}

// The filter's state table, by the focus button (with the menu's choice) and by the keys, on an
// ordinary and a large-font screen: kind, label, its place and colour, help tag, header and rows.
TEST_F(ReportWindowTest, FocusFilterStates)
{
    const DragPicPtr a = task(top(), QStringLiteral("A"));
    a->Fernlock = true;
    const DragPicPtr b = task(top(), QStringLiteral("B"));
    qmtest::subLevel(b, { qmtest::node(QStringLiteral("B1")), qmtest::node(QStringLiteral("B2")) });
    showSubLevel(b);

    enum From { Off, Zone, Map };
    enum Way { Button, Keys };
    struct Case {
        From from;
        Way way;
        const char* act; // a menu choice ("" dismisses), or "7" / "8"
        bool on;
        int code;
    };
    const Case cases[] = {
        { Off, Button, "", true, 0 },
        { Off, Button, "Current Map View", true, 1 },
        { Off, Button, "Fernlock Zone", true, 0 },
        { Zone, Button, "Current Map View", true, 1 },
        { Map, Button, "", true, 1 },
        { Map, Button, "Fernlock Zone", true, 0 },
        { Zone, Button, "Focus Off", false, 0 },
        { Off, Keys, "7", true, 0 },
        { Off, Keys, "8", true, 1 },
        { Zone, Keys, "8", false, 0 },
        { Map, Keys, "7", false, 0 },
    };
    for (const int ldpi : { 0, 1 }) {
        App::instance().ldpi = ldpi;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "ldpi " << ldpi << " from " << c.from << " by " << c.act);
            Report& r = Report::Reopen(*pad());
            EXPECT_EQ(r.StaticText1->x(), ldpi ? 272 : 275);
            EXPECT_EQ(r.StaticText1->width(), ldpi ? 65 : 55);
            if (c.from == Zone) r.FernLockButton();
            if (c.from == Map) r.MapViewButton();
            TextLog log;
            menusShown.clear();
            if (c.way == Button) {
                menuChoice = QString::fromLatin1(c.act);
                clickFocusButton(r);
                EXPECT_EQ(menusShown, QStringList { c.from == Off ? "ContextualMenu1" : "ContextualMenu2" });
            } else if (QLatin1String(c.act) == QLatin1String("7")) {
                r.FernLockButton();
            } else {
                r.MapViewButton();
            }
            EXPECT_EQ(r.FernLockMode, c.on);
            EXPECT_EQ(r.FernLockCode, c.code);
            EXPECT_EQ(r.StaticText1->text(), c.on ? "Focus On" : "Focus");
            EXPECT_EQ(r.StaticText1->palette().color(QPalette::WindowText),
                c.on ? QColor(0xFF, 0x80, 0x00) : QColor(0, 0, 0));
            const int left = !c.on ? (ldpi ? 272 : 275) : !ldpi ? 269 : c.way == Button ? 264 : 266;
            EXPECT_EQ(r.StaticText1->x(), left);
            EXPECT_EQ(r.Canvas3->toolTip(), c.on ? "Turn Focus View Off" : "Turn Focus View On");
            const QString suffix = !c.on ? "" : c.code == 0 ? " (Focus)" : " (B)";
            EXPECT_EQ(log.header(), "Project Name: Launch" + suffix);
            EXPECT_EQ(log.has(QStringLiteral("  1 A")), !c.on || c.code == 0);
            EXPECT_EQ(log.has(QStringLiteral("\u25CF   1 B1")), !c.on || c.code == 1);
        }
    }
}

TEST_F(ReportWindowTest, HiddenFocusButtonAndOtherViews)
{
    task(top(), QStringLiteral("A"));
    Report& r = open();
    const int width = r.Width();

    r.FocusVisible(false);
    EXPECT_FALSE(r.Canvas3->isEnabled());
    EXPECT_EQ(kit::pictureOf(r.Canvas3), "bbk");
    EXPECT_EQ(r.StaticText1->text(), "");
    EXPECT_EQ(r.Canvas3->toolTip(), "");
    r.Canvas3_MouseEnter();
    EXPECT_EQ(kit::pictureOf(r.Canvas3), "bbk");

    // The key turns the zone filter on: the label returns, the hidden button keeps no help tag.
    // With another view showing nothing is painted and the width stays.
    r.report_mode = 1;
    TextLog log;
    r.FernLockButton();
    EXPECT_EQ(r.StaticText1->text(), "Focus On");
    EXPECT_EQ(r.Canvas3->toolTip(), "");
    EXPECT_TRUE(log.draws.empty());
    r.report_mode = 0;
    r.CalendarMode = true;
    r.MapViewButton();
    EXPECT_TRUE(log.draws.empty());
    EXPECT_EQ(r.Width(), width);
    r.CalendarMode = false;

    r.FocusVisible(true);
    EXPECT_TRUE(r.Canvas3->isEnabled());
    EXPECT_EQ(kit::pictureOf(r.Canvas3), "focusp");
    EXPECT_EQ(r.StaticText1->text(), "Focus");
    EXPECT_EQ(r.Canvas3->toolTip(), "Turn Focus View On");
    r.Canvas3_MouseEnter();
    EXPECT_EQ(kit::pictureOf(r.Canvas3), "focusB");
}

TEST_F(ReportWindowTest, ZoneFilterWithoutTasksAndLooks)
{
    tasks(top(), 20);
    (*top())[2]->Notes = QStringLiteral("Book the hall");
    (*top())[5]->Notes = QStringLiteral("Send the invitations");
    (*top())[5]->Fernlock = true;
    Report& r = open();
    ASSERT_TRUE(r.ScrollBar1->isVisible());
    r.ShowNotes->click();
    menuChoice.clear();
    clickFocusButton(r);
    EXPECT_TRUE(r.FernLockMode);
    EXPECT_FALSE(r.ScrollBar1->isVisible()) << "one row in the zone";
    EXPECT_EQ(r.Width(), 700);
    qmtest::grab(&r, "zone");

    (*top())[5]->Fernlock = false;
    Report& empty = Report::Reopen(*pad());
    TextLog log;
    empty.FernLockButton();
    EXPECT_EQ(log.header(), "Project Name: Launch (Focus)");
    EXPECT_FALSE(log.has(QStringLiteral("  1 Task 1")));
    EXPECT_EQ(empty.ScrollBar1->maximum(), 0);
    EXPECT_FALSE(empty.ScrollBar1->isVisible());
}

// The window reports on the canvas it is handed, which need not be a main window's: none is made
// for it, and its close leaves no main window behind either.
TEST(ReportOverACanvas, ReportsTheCanvasItIsHandedAndMakesNoMainWindow)
{
    ASSERT_EQ(Window1::existing(), nullptr);
    const auto canvas = qmtest::canvasLikeMainWindow(865, 545);
    canvas->mSavedPics->front()->Text = QStringLiteral("Harbour");
    qmtest::addDrawnNode(*canvas, QStringLiteral("Dredge"), 100, 100, true);
    TextLog log;
    Report& r = Report::Reopen(*canvas);
    qmtest::processEvents();
    EXPECT_EQ(log.header(), "Project Name: Harbour");
    EXPECT_TRUE(log.has(QStringLiteral("  1 Dredge")));
    EXPECT_EQ(canvas->RepLine.size(), 2);
    r.Close();
    qmtest::processEvents();
    EXPECT_EQ(Report::existing(), nullptr);
    EXPECT_EQ(Window1::existing(), nullptr);
}

} // namespace
