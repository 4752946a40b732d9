// The node operations and the focus zone as a person uses them in the main window: clicks and
// double clicks on the canvas, clicks on the toolbar's picture buttons, keys typed into the window,
// and pop-up menus and message boxes answered where a person picks.
#include "app/AppFixture.h"

#include "kit/Controls.h"
#include "kit/rules/Date.h"
#include "messages/MsgWin.h"
#include "model/CanvasFixture.h"
#include "nodeops/FernlockSpace.h"
#include "support/rules/Trees.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>

using qmtest::subLevel;

namespace {

class MainWindowOps : public AppTest {
protected:
    Window1* w = nullptr;
    DragCanvas* pad = nullptr;
    qint64 ticks = 1000;
    QStringList menus;

    void SetUp() override
    {
        AppTest::SetUp();
        qint64* clock = &ticks;
        kit::seams().ticks = [clock] { return *clock; };
        w = &mainWindow();
        pad = w->Pad1;
    }

    // --- The pointer on the canvas ------------------------------------------------------------
    void press(QPoint p) { QTest::mousePress(pad, Qt::LeftButton, {}, p); }
    void release(QPoint p)
    {
        QTest::mouseRelease(pad, Qt::LeftButton, {}, p);
        ticks += 60; // a second apart: no double click unless one is made
        qmtest::processEvents();
    }
    void click(QPoint p)
    {
        press(p);
        release(p);
    }
    static QPoint at(const DragPicPtr& n) { return QPoint(n->x, n->y); }
    void click(const DragPicPtr& n) { click(at(n)); }
    void doubleClick(const DragPicPtr& n)
    {
        const QPoint p = at(n);
        press(p);
        QTest::mouseRelease(pad, Qt::LeftButton, {}, p);
        ticks += 10;
        press(p);
        release(p);
    }
    void drag(const DragPicPtr& n, QPoint to)
    {
        const QPoint from = at(n);
        press(from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(pad, from + (to - from) * i / 4);
        release(to);
    }

    // --- The toolbar, the keys and the menus -------------------------------------------------
    void button(kit::Canvas* b)
    {
        QTest::mouseMove(b, QPoint(10, 10));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        w->setFocus();
        QTest::keyClick(w, k, mods);
        qmtest::processEvents();
    }
    // The next menu that pops up: its items are noted and the one of that text is chosen.
    void choose(const QString& item) { qmtest::chooseFromMenus(item, &menus); }
    // Answers the next question box by clicking its button of that caption.
    static void answerBox(const QString& caption)
    {
        qmtest::whenModal([caption](QWidget* box) {
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                if (b->text() == caption) return b->click();
            ADD_FAILURE() << "no button " << caption.toStdString();
            box->close();
        });
    }
    // The code of the message box on the screen (closing it), or -1 when none shows.
    static int takeMessage()
    {
        MsgWin* box = MsgWin::existing();
        if (!box || !box->isVisible()) return -1;
        const int code = box->CurrentCode;
        box->Close();
        qmtest::processEvents();
        return code;
    }

    // --- A project -----------------------------------------------------------------------------
    // New Project from the toolbar, with its caption typed over the one offered.
    void newProject(const char* caption)
    {
        button(w->Button1);
        ASSERT_TRUE(w->EField1->isVisible());
        QTest::keyClicks(w->EField1, QString::fromUtf8(caption));
        QTest::keyClick(w->EField1, Qt::Key_Return);
        qmtest::processEvents();
        ASSERT_EQ(pad->mSavedPics->front()->Text, QString::fromUtf8(caption));
    }
    // A node of the level shown, drawn for its word; `fields` gives it dates and the like.
    DragPicPtr node(const char* caption, bool onRing, const QString& word = QStringLiteral("grey"),
        const std::function<void(DragPic&)>& fields = {}, QPoint place = QPoint(100, 100))
    {
        return addDrawnNode(*pad, QString::fromUtf8(caption), place.x(), place.y(), onRing, word, fields);
    }
    // A link node of the level shown, on the ring.
    DragPicPtr link(const char* caption, int type, const QString& address)
    {
        return node(caption, true, QStringLiteral("grey"), [&](DragPic& n) {
            n.isLink = true;
            n.LinkType = type;
            n.LinkPath = address;
        });
    }
    void layOut()
    {
        pad->RedrawCluster();
        pad->FullRedraw();
        qmtest::processEvents();
    }
    static kit::DatePtr day(int month, int d) { return kit::Date::make(2024, month, d); }

    // The zone's copy of a task (null when the task is not in the zone).
    DragPicPtr copyOf(const DragPicPtr& task) const
    {
        const FernlockSpace& zone = *pad->HS;
        for (size_t i = 1; i < zone.Fernlock.size(); ++i)
            if (zone.Fernlock[i] == task) return zone.mSpics[i];
        return nullptr;
    }
    bool shown(const DragPicPtr& n) const
    {
        return std::find(pad->mPics->begin(), pad->mPics->end(), n) != pad->mPics->end();
    }
    QStringList captionsShown() const
    {
        QStringList out;
        for (size_t i = 1; i < pad->mPics->size(); ++i)
            out << pad->mPics->at(i)->Text;
        return out;
    }
};

} // namespace

// --- The focus zone -------------------------------------------------------------------------------

TEST_F(MainWindowOps, EditsMadeInTheZoneAndOnTheTreeReachEachOtherAcrossEntryAndExit)
{
    newProject("Garden");
    const DragPicPtr dig = node("Dig beds", true, QStringLiteral("yellow"), [](DragPic& n) {
        n.dateS = day(3, 10);
        n.dateD = day(3, 15);
        n.PDone = 20;
    });
    const DragPicPtr shed = node("Build shed", true, QStringLiteral("blue"));
    node("Order bricks", true, QStringLiteral("blue"), [](DragPic& n) { n.dateD = day(3, 25); });
    const DragPicPtr walls = qmtest::node(QStringLiteral("Walls"));
    walls->dateD = day(3, 20);
    const DragPicPtr roof = qmtest::node(QStringLiteral("Roof"));
    subLevel(shed, { walls, roof });
    layOut();

    // A new task captioned in place goes straight into the zone: the editor writes its own node
    // first, so the copy carries the typed caption.
    button(w->Button11);
    const DragPicPtr seeds = pad->Highlit;
    ASSERT_TRUE(seeds && w->EField1->isVisible());
    QTest::keyClicks(w->EField1, QStringLiteral("Buy seeds"));
    button(w->Canvas4);
    EXPECT_EQ(seeds->Text, "Buy seeds");
    ASSERT_TRUE(seeds->Fernlock);
    EXPECT_EQ(copyOf(seeds)->Text, "Buy seeds");
    EXPECT_FALSE(w->EField1->isVisible());
    // A ring task by a click and Ctrl+7; a task one level down after a double click into it.
    click(dig);
    key(Qt::Key_7, Qt::ControlModifier);
    EXPECT_TRUE(dig->Fernlock);
    doubleClick(shed);
    ASSERT_EQ(pad->mPics, shed->mPics);
    click(walls);
    button(w->Canvas4);
    EXPECT_TRUE(walls->Fernlock);
    button(w->Button8);
    ASSERT_EQ(pad->mPics, pad->mSavedPics);
    // The second add of the same task is refused.
    click(dig);
    button(w->Canvas4);
    EXPECT_EQ(takeMessage(), 39);
    EXPECT_EQ(pad->HS->mpics->size(), 4u);

    // In: the zone level with the three copies around its root, nothing selected.
    button(w->Canvas3);
    ASSERT_TRUE(pad->FocusOn);
    ASSERT_EQ(pad->mPics, pad->HS->mpics);
    EXPECT_EQ(pad->Highlit, nullptr);
    EXPECT_TRUE(w->Title().endsWith(QStringLiteral("Garden: Fernlock Zone"))) << w->Title().toStdString();
    EXPECT_EQ(captionsShown().size(), 3);
    QLabel* label = w->StaticText1;
    EXPECT_EQ(label->text(), "Focus On");
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
        << "the label shows whole";
    qmtest::grab(w, QStringLiteral("zone"));

    // Done on the copy of Walls: the task one level down is done, and its level rolls up.
    const DragPicPtr wallsCopy = copyOf(walls);
    click(wallsCopy);
    ASSERT_EQ(pad->Highlit, wallsCopy);
    button(w->Button14);
    EXPECT_TRUE(walls->Done);
    EXPECT_EQ(walls->PDone, 100);
    EXPECT_EQ(walls->status, "green");
    ASSERT_TRUE(walls->dateF && walls->dateS);
    EXPECT_EQ(walls->dateF->TotalSeconds(), kit::Date().TotalSeconds()) << "stamped with the time of day";
    EXPECT_EQ(walls->dateF, wallsCopy->dateF) << "the copy shares the task's dates";
    EXPECT_EQ(shed->PDone, 50);
    EXPECT_TRUE(pad->projmod);

    // Out: the level the zone was entered from, with its centre selected and the normal toolbar.
    button(w->Canvas3);
    EXPECT_FALSE(pad->FocusOn);
    ASSERT_EQ(pad->mPics, pad->mSavedPics);
    EXPECT_EQ(pad->Highlit, pad->mSavedPics->front());
    EXPECT_EQ(kit::pictureOf(w->Button11), "Plus");
    EXPECT_TRUE(w->ActionButton->isVisible());
    EXPECT_EQ(w->StaticText1->text(), "Focus");

    // On the tree: a change of day makes Dig beds overdue (no exchange runs for it), and Done on
    // Buy seeds is carried to its copy at once.
    qmtest::setNow(QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
    w->Timer1->fire();
    ASSERT_EQ(dig->status, "red");
    click(seeds);
    button(w->Button14);
    EXPECT_TRUE(copyOf(seeds)->Done);

    // In again by Ctrl+8: the copies show what their tasks now say.
    key(Qt::Key_8, Qt::ControlModifier);
    ASSERT_TRUE(pad->FocusOn);
    const DragPicPtr digCopy = copyOf(dig);
    EXPECT_EQ(digCopy->status, "red");
    EXPECT_EQ(digCopy->statuscode, dig->statuscode);
    EXPECT_TRUE(copyOf(seeds)->Done);
    // Moving a copy along the ring rolls up through it: the task keeps what it was given on the
    // tree instead of taking an old copy's data back.
    click(digCopy);
    drag(digCopy, at(digCopy) + QPoint(0, 30));
    EXPECT_EQ(dig->status, "red");
    EXPECT_EQ(dig->PDone, 20);
    EXPECT_TRUE(seeds->Done);

    // Out by Ctrl+8 as well: the toolbar is whole again.
    key(Qt::Key_8, Qt::ControlModifier);
    EXPECT_FALSE(pad->FocusOn);
    EXPECT_TRUE(w->ActionButton->isVisible());
    EXPECT_TRUE(w->Button13->isVisible());
}

TEST_F(MainWindowOps, RemovingCopiesFromTheZone)
{
    newProject("Garden");
    const DragPicPtr dig = node("Dig beds", true, QStringLiteral("green"), [](DragPic& n) {
        n.Done = true;
        n.PDone = 100;
    });
    const DragPicPtr plant = node("Plant roses", true);
    const DragPicPtr water = node("Water", true);
    const DragPicPtr mow = node("Mow", true);
    layOut();
    for (const DragPicPtr& n : { dig, plant, water, mow }) {
        click(n);
        button(w->Canvas4);
    }
    pad->projmod = false;
    button(w->Canvas3);
    ASSERT_TRUE(pad->FocusOn);

    // Remove Task from Fernlock Zone on a selected copy: the copy goes, the task loses its mark,
    // and nothing stays selected, so a second press asks for a selection (40) instead of acting on
    // a node that is no longer in the zone.
    const DragPicPtr plantCopy = copyOf(plant);
    click(plantCopy);
    button(w->Button11);
    EXPECT_FALSE(plant->Fernlock);
    EXPECT_FALSE(shown(plantCopy));
    EXPECT_EQ(pad->Highlit, nullptr);
    button(w->Button11);
    EXPECT_EQ(takeMessage(), 40);
    EXPECT_EQ(pad->HS->mpics->size(), 4u) << "the other copies stay";

    // The recycle button's menu: Remove Done takes only the copy of the done task.
    choose(QStringLiteral("Remove Done"));
    button(w->Button12);
    EXPECT_EQ(menus.value(0), "Remove Done,Remove All");
    EXPECT_FALSE(dig->Fernlock);
    EXPECT_TRUE(water->Fernlock && mow->Fernlock);
    QStringList left = captionsShown();
    left.sort();
    EXPECT_EQ(left, (QStringList { "Mow", "Water" }));
    EXPECT_EQ(pad->HS->mpics->size(), 3u);

    // Ctrl+Alt+A removes the rest: the zone holds its root only.
    key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(water->Fernlock || mow->Fernlock);
    EXPECT_EQ(pad->mPics->size(), 1u);
    EXPECT_EQ(pad->mPics->front()->Text, "Fernlock Zone");
    EXPECT_FALSE(pad->projmod) << "membership changes alone do not modify the project";

    // Out of the zone the former tasks can be added again.
    button(w->Canvas3);
    click(water);
    button(w->Canvas4);
    EXPECT_TRUE(water->Fernlock);
    EXPECT_EQ(takeMessage(), -1);
    // Deleting the task with the Delete key takes its copy out of the zone as well.
    key(Qt::Key_Delete);
    EXPECT_FALSE(shown(water));
    EXPECT_EQ(pad->HS->mpics->size(), 1u);
    EXPECT_EQ(pad->HS->Fernlock.size(), 1u);
}

TEST_F(MainWindowOps, ParkedNodesSurviveASaveInTheZoneAndClearingThemAsksFirst)
{
    newProject("Garden");
    const int W = pad->Width();
    const DragPicPtr dig = node("Dig beds", true);
    node("Mow", true);
    const DragPicPtr plan = node("Spare plan", false, QStringLiteral("grey"), {}, QPoint(W - 100, 250));
    subLevel(plan, { qmtest::node(QStringLiteral("Sketch")) });
    const DragPicPtr note = node("Loose note", false, QStringLiteral("grey"), {}, QPoint(W - 100, 400));
    layOut();
    for (const DragPicPtr& n : { dig, note }) {
        click(n);
        button(w->Canvas4);
    }
    button(w->Canvas3);
    ASSERT_TRUE(pad->FocusOn);
    EXPECT_FALSE(shown(plan) || shown(note)) << "parked nodes wait outside the zone";
    EXPECT_TRUE(shown(copyOf(note))) << "a parked task's copy is in the zone";

    // Save from the Save menu while the zone is shown.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("garden.qmx"));
    kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
    choose(QStringLiteral("Save"));
    button(w->Button3);
    ASSERT_FALSE(pad->SaveErr);
    EXPECT_EQ(takeMessage(), 9);
    DragCanvas reader;
    reader.resize(pad->size());
    reader.OpenProjectFile(file);
    QStringList saved;
    DragPicPtr savedPlan;
    for (const DragPicPtr& n : *reader.mSavedPics) {
        saved << n->Text;
        if (n->Text == QLatin1String("Spare plan")) savedPlan = n;
    }
    EXPECT_TRUE(saved.contains(QStringLiteral("Loose note"))) << saved.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(savedPlan);
    ASSERT_EQ(savedPlan->mPics->size(), 2u) << "with its sub-level";
    EXPECT_EQ(savedPlan->mPics->at(1)->Text, "Sketch");
    EXPECT_FALSE(saved.contains(QStringLiteral("Fernlock Zone"))) << "no zone node is written";
    for (const char* once : { "Dig beds", "Loose note" })
        EXPECT_EQ(saved.count(QString::fromUtf8(once)), 1) << once << ": the task, not its copy as well";
    for (const DragPicPtr& n : *reader.mSavedPics) {
        if (n->Text == QLatin1String("Dig beds")) {
            EXPECT_TRUE(n->Fernlock) << "its zone membership is kept";
        }
    }

    // Out of the zone the parked nodes are back where they were.
    button(w->Canvas3);
    ASSERT_FALSE(pad->FocusOn);
    EXPECT_TRUE(shown(plan) && shown(note));
    EXPECT_EQ(at(plan), QPoint(W - 100, 250));

    // Clear Clipboard asks first, since a parked node holds sub-tasks; Cancel keeps everything.
    pad->projmod = false;
    answerBox(QStringLiteral("Cancel"));
    choose(QStringLiteral("Clear Clipboard"));
    button(w->ActionButton);
    EXPECT_TRUE(shown(plan) && shown(note));
    EXPECT_FALSE(pad->projmod);
    // Yes deletes both parked nodes and takes the deleted sub-tree apart.
    const DragPicPtr sketch = plan->mPics->at(1);
    answerBox(QStringLiteral("Yes"));
    choose(QStringLiteral("Clear Clipboard"));
    button(w->ActionButton);
    EXPECT_FALSE(shown(plan) || shown(note));
    EXPECT_TRUE(plan->mPics->empty());
    EXPECT_FALSE(note->Fernlock);
    EXPECT_EQ(copyOf(note), nullptr) << "a cleared task leaves the zone";
    EXPECT_EQ(pad->HS->mpics->size(), 2u);
    EXPECT_TRUE(sketch->CentralNode.expired());
    EXPECT_TRUE(pad->projmod);
    EXPECT_TRUE(shown(dig));
}

// --- Links ----------------------------------------------------------------------------------------

TEST_F(MainWindowOps, FollowingEachKindOfLinkByDoubleClickOrGoDown)
{
    std::vector<QUrl> opened;
    QStringList refusals;
    kit::seams().openUrl = [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    kit::seams().alert = [&](const QString& text) { refusals << text; };

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plan = dir.filePath(QStringLiteral("plan.txt"));
    const QString tool = dir.filePath(QStringLiteral("planner"));
    for (const QString& path : { plan, tool }) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Dig, then plant.\n");
    }
    QFile(tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString gone = dir.filePath(QStringLiteral("deleted.txt"));

    newProject("Garden");
    const DragPicPtr web = link("Supplier", 1, QStringLiteral("https://example.com/bricks?size=2"));
    const DragPicPtr mail = link("Council", 2, QStringLiteral("clerk@council.example"));
    const DragPicPtr doc = link("Plan", 3, plan);
    const DragPicPtr program = link("Planner", 3, tool);
    const DragPicPtr missing = link("Old notes", 3, gone);
    const DragPicPtr sneaky = link("Sneaky", 2, QStringLiteral("a@b.example?attach=/home/me/.ssh/id_rsa"));
    const DragPicPtr unset = link("Unset", 0, QStringLiteral("https://example.com"));
    layOut();
    qmtest::grab(w, QStringLiteral("links"));

    enum Gesture { DoubleClick, GoDown, DownKey };
    struct Case {
        DragPicPtr link;
        Gesture gesture;
        QString opens; // what the handler is given, or empty
        bool refused; // a notice says why nothing opens
        int message; // a numbered message, or -1
    };
    const std::vector<Case> cases = {
        { web, DoubleClick, QStringLiteral("https://example.com/bricks?size=2"), false, -1 },
        { web, GoDown, QStringLiteral("https://example.com/bricks?size=2"), false, -1 },
        { mail, DoubleClick, QStringLiteral("mailto:clerk@council.example"), false, -1 },
        { mail, DownKey, QStringLiteral("mailto:clerk@council.example"), false, -1 },
        { doc, DoubleClick, QUrl::fromLocalFile(plan).toString(), false, -1 },
        { program, DoubleClick, QString(), true, -1 },
        { program, GoDown, QString(), true, -1 },
        { missing, DoubleClick, QString(), false, 29 },
        { sneaky, DoubleClick, QString(), true, -1 },
        { unset, DoubleClick, QString(), false, -1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.link->Text.toStdString() + " gesture " + std::to_string(k.gesture));
        opened.clear();
        refusals.clear();
        if (k.gesture == DoubleClick) {
            doubleClick(k.link);
        } else {
            click(k.link);
            if (k.gesture == GoDown)
                button(w->Button7);
            else
                key(Qt::Key_Down);
        }
        EXPECT_EQ(pad->Highlit, k.link);
        EXPECT_EQ(pad->mPics, pad->mSavedPics) << "a link is followed, never entered";
        if (k.opens.isEmpty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].toString(), k.opens);
        }
        EXPECT_EQ(refusals.size(), k.refused ? 1 : 0);
        if (k.refused && !refusals.isEmpty()) {
            EXPECT_TRUE(refusals[0].contains(k.link->LinkPath));
        }
        if (k.message >= 0) {
            MsgWin* box = MsgWin::existing();
            ASSERT_TRUE(box && box->isVisible());
            EXPECT_EQ(box->windowTitle(), "Warning");
            EXPECT_TRUE(box->Mbox->text().contains(gone)) << box->Mbox->text().toStdString();
        }
        EXPECT_EQ(takeMessage(), k.message);
    }
}

// --- The level path -------------------------------------------------------------------------------

TEST_F(MainWindowOps, LevelPathLabelsClimbBackOverSeveralLevels)
{
    newProject("Garden");
    const DragPicPtr beds = node("Beds", true);
    node("Taxes", true);
    const DragPicPtr roses = qmtest::node(QStringLiteral("Roses"));
    const DragPicPtr tulips = qmtest::node(QStringLiteral("Tulips"));
    subLevel(beds, { roses, tulips });
    const DragPicPtr pruning = qmtest::node(QStringLiteral("Pruning"));
    const DragPicPtr feeding = qmtest::node(QStringLiteral("Feeding"));
    subLevel(roses, { pruning, feeding });
    layOut();

    // Down three levels with double clicks; the last one is made by Add Subgoal/Subtask Level,
    // which leaves it holding only its centre.
    doubleClick(beds);
    ASSERT_EQ(pad->mPics, beds->mPics);
    doubleClick(roses);
    ASSERT_EQ(pad->mPics, roses->mPics);
    click(pruning);
    button(w->Button12);
    ASSERT_EQ(pad->mPics, pruning->mPics);
    ASSERT_EQ(pad->TaskList.size(), 3u);
    // A node parked in the clipboard area of the level shown travels with the climb.
    const DragPicPtr parked
        = node("Parked", false, QStringLiteral("grey"), {}, QPoint(pad->Width() - 100, 300));
    pad->FullRedraw();
    qmtest::processEvents();
    ASSERT_EQ(pad->LDy.size(), 4u);
    qmtest::grab(w, QStringLiteral("path"));
    const auto label = [this](size_t i) { return QPoint(25, pad->LDy[i] - 5); };

    // The framed label of the level shown changes nothing.
    click(label(3));
    EXPECT_EQ(pad->mPics, pruning->mPics);
    EXPECT_EQ(pad->TaskList.size(), 3u);

    // The project's label: the top level, with the node gone down through selected. Only the level
    // left, which held nothing but its centre, is dropped, from its own owner.
    click(label(0));
    EXPECT_TRUE(pad->TaskList.empty());
    EXPECT_EQ(pad->mPics, pad->mSavedPics);
    EXPECT_EQ(pad->Highlit, beds);
    EXPECT_TRUE(pad->HighlitStack.empty());
    EXPECT_FALSE(pruning->hasSubLevel());
    EXPECT_EQ(roses->mPics->size(), 3u);
    EXPECT_EQ(beds->mPics->size(), 3u);
    EXPECT_TRUE(shown(parked));
    EXPECT_TRUE(w->Title().endsWith(QStringLiteral("Garden: Top Level"))) << w->Title().toStdString();

    // Down two again, and the label of the level in between: one level up, Roses selected.
    doubleClick(beds);
    doubleClick(roses);
    ASSERT_EQ(pad->TaskList.size(), 2u);
    ASSERT_EQ(pad->LDy.size(), 3u);
    click(label(1));
    EXPECT_EQ(pad->mPics, beds->mPics);
    EXPECT_EQ(pad->Highlit, roses);
    EXPECT_EQ(roses->mPics->size(), 3u) << "a level holding tasks is kept";
    qmtest::grab(w, QStringLiteral("beds"));
}

// --- The Clone menu -------------------------------------------------------------------------------

TEST_F(MainWindowOps, CloneMenuCopiesATaskItsSubTreeAndALink)
{
    std::vector<QUrl> opened;
    kit::seams().openUrl = [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    newProject("Garden");
    const int W = pad->Width();
    const int H = pad->Height();
    const QPoint newPlace(static_cast<int>((W - 240) * 0.9), static_cast<int>(H * 0.12));
    const DragPicPtr shed = node("Build shed", true, QStringLiteral("blue"));
    const DragPicPtr dig = node("Dig beds", true, QStringLiteral("green"), [](DragPic& n) {
        n.Done = true;
        n.PDone = 100;
        n.dateD = day(3, 1);
        n.dateF = day(3, 2);
        n.Notes = QStringLiteral("heavy soil");
    });
    const DragPicPtr supplier = link("Supplier", 1, QStringLiteral("https://example.com/bricks"));
    const DragPicPtr walls = qmtest::node(QStringLiteral("Walls"));
    const DragPicPtr roof = qmtest::node(QStringLiteral("Roof"));
    subLevel(shed, { walls, roof });
    subLevel(walls, { qmtest::node(QStringLiteral("Bricks")) });
    layOut();

    // A task with sub-tasks: a loose grey copy where new tasks go, selected, with the sub-tree.
    pad->projmod = false;
    click(shed);
    choose(QStringLiteral("Single Copy"));
    button(w->Button16);
    EXPECT_EQ(menus.value(0), "Single Copy,Recurrent");
    const DragPicPtr shedCopy = pad->Highlit;
    ASSERT_TRUE(shedCopy && shedCopy != shed);
    EXPECT_EQ(shedCopy->Text, "Build shed");
    EXPECT_EQ(at(shedCopy), newPlace);
    EXPECT_FALSE(shedCopy->BelongToCluster);
    EXPECT_EQ(shedCopy->statuscode, 4);
    ASSERT_EQ(shedCopy->mPics->size(), 3u);
    EXPECT_TRUE(pad->projmod) << "the menu marks the project modified";
    // Dragged onto the ring, the copy is entered by a double click: its own copies of the sub-tasks.
    drag(shedCopy, QPoint(pad->CentreX(), pad->CentreY() + 150));
    ASSERT_TRUE(shedCopy->BelongToCluster);
    doubleClick(shedCopy);
    ASSERT_EQ(pad->mPics, shedCopy->mPics);
    EXPECT_EQ(captionsShown(), (QStringList { "Walls", "Roof" }));
    EXPECT_FALSE(shown(walls) || shown(roof));
    EXPECT_EQ(pad->mPics->at(1)->mPics->size(), 2u) << "Walls' own sub-level is copied too";
    qmtest::grab(w, QStringLiteral("copied-level"));

    // A sub-task copied on its own level lands on that level.
    click(pad->mPics->at(1));
    choose(QStringLiteral("Single Copy"));
    button(w->Button16);
    EXPECT_EQ(pad->mPics->back(), pad->Highlit);
    EXPECT_EQ(pad->Highlit->Text, "Walls");
    EXPECT_EQ(pad->Highlit->mPics->size(), 2u);
    button(w->Button6);
    ASSERT_EQ(pad->mPics, pad->mSavedPics);

    // A done, dated task with notes: the copy carries none of its progress.
    click(dig);
    choose(QStringLiteral("Single Copy"));
    button(w->Button16);
    const DragPicPtr digCopy = pad->Highlit;
    EXPECT_EQ(digCopy->Text, "Dig beds");
    EXPECT_FALSE(digCopy->Done);
    EXPECT_EQ(digCopy->PDone, 0);
    EXPECT_FALSE(digCopy->dateD || digCopy->dateF || digCopy->dateS);
    EXPECT_TRUE(digCopy->Notes.isEmpty());
    EXPECT_TRUE(dig->Done && dig->dateD) << "the task keeps its own";

    // A link: a link to the same address, followed by a double click.
    click(supplier);
    choose(QStringLiteral("Single Copy"));
    button(w->Button16);
    const DragPicPtr linkCopy = pad->Highlit;
    ASSERT_NE(linkCopy, supplier);
    EXPECT_TRUE(linkCopy->isLink);
    EXPECT_EQ(linkCopy->statuscode, 10);
    EXPECT_EQ(linkCopy->LinkType, 1);
    drag(linkCopy, newPlace + QPoint(-150, 120));
    doubleClick(linkCopy);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "https://example.com/bricks");

    // Recurrent refuses a link and an empty selection before any dialog opens.
    click(supplier);
    choose(QStringLiteral("Recurrent"));
    button(w->Button16);
    EXPECT_EQ(takeMessage(), 36);
    click(QPoint(30, H - 30));
    ASSERT_EQ(pad->Highlit, nullptr);
    button(w->Button16);
    EXPECT_EQ(takeMessage(), 22);
}

TEST_F(MainWindowOps, EveryWayOutOfTheZoneRestoresTheToolbarAndBringsTheParkedNodesAlong)
{
    newProject("Garden");
    const DragPicPtr shed = node("Build shed", true);
    node("Mow", true);
    const DragPicPtr walls = qmtest::node(QStringLiteral("Walls"));
    subLevel(shed, { walls, qmtest::node(QStringLiteral("Roof")) });
    layOut();
    doubleClick(shed);
    click(walls);
    button(w->Canvas4);
    const DragPicPtr parked
        = node("Parked", false, QStringLiteral("grey"), {}, QPoint(pad->Width() - 100, 300));
    const QPoint labelPlace = w->StaticText1->pos();

    enum Way { ZoneButton, CtrlEight, GoUp, UpKey, TopLevel, HomeKey };
    struct Case {
        Way way;
        const char* name;
        bool toTop; // the way out goes on to the top level
    };
    const Case cases[] = {
        { ZoneButton, "zone button", false },
        { CtrlEight, "Ctrl+8", false },
        { GoUp, "Go Up", false },
        { UpKey, "Up key", false },
        { TopLevel, "Top Level", true },
        { HomeKey, "Home key", true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // From the shed's level, where the parked node lies.
        if (pad->mPics != shed->mPics) doubleClick(shed);
        ASSERT_EQ(pad->mPics, shed->mPics);
        ASSERT_TRUE(shown(parked));
        button(w->Canvas3);
        ASSERT_TRUE(pad->FocusOn);
        ASSERT_FALSE(shown(parked));
        switch (k.way) {
        case ZoneButton:
            button(w->Canvas3);
            break;
        case CtrlEight:
            key(Qt::Key_8, Qt::ControlModifier);
            break;
        case GoUp:
            button(w->Button8);
            break;
        case UpKey:
            key(Qt::Key_Up);
            break;
        case TopLevel:
            button(w->Button6);
            break;
        case HomeKey:
            key(Qt::Key_Home);
            break;
        }
        EXPECT_FALSE(pad->FocusOn);
        EXPECT_EQ(pad->mPics, k.toTop ? pad->mSavedPics : shed->mPics);
        EXPECT_EQ(pad->TaskList.size(), k.toTop ? 0u : 1u);
        EXPECT_TRUE(shown(parked)) << "the parked node is on the level reached";
        EXPECT_EQ(pad->HS->mpics->size(), 2u) << "the zone keeps its copy";
        EXPECT_TRUE(walls->Fernlock);
        EXPECT_TRUE(w->Button13->isVisible() && w->Button16->isVisible() && w->Button19->isVisible()
            && w->Canvas4->isVisible() && w->ActionButton->isVisible());
        EXPECT_EQ(kit::pictureOf(w->Button11), "Plus");
        EXPECT_EQ(kit::pictureOf(w->Button12), "PlusDown");
        EXPECT_EQ(w->StaticText1->text(), "Focus");
        EXPECT_EQ(w->StaticText1->pos(), labelPlace);
        EXPECT_FALSE(w->Title().endsWith(QStringLiteral("Fernlock Zone")));
    }
}

TEST_F(MainWindowOps, OpeningAProjectFromTheZoneCarriesParkedNodesWithoutTheirZone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shedFile = dir.filePath(QStringLiteral("shed.qmx"));
    kit::seams().fileDialog = [shedFile](const kit::FileDialogRequest&) { return shedFile; };

    // A project whose file holds one task of its zone.
    newProject("Shed");
    const DragPicPtr timber = node("Order timber", true);
    node("Pour base", true);
    layOut();
    click(timber);
    button(w->Canvas4);
    choose(QStringLiteral("Save"));
    button(w->Button3);
    ASSERT_FALSE(pad->SaveErr);
    EXPECT_EQ(takeMessage(), 9);

    // Another project with two tasks in the zone, one of them parked in the clipboard area.
    pad->projmod = false;
    newProject("Garden");
    const DragPicPtr dig = node("Dig beds", true);
    const DragPicPtr plumber
        = node("Call plumber", false, QStringLiteral("grey"), {}, QPoint(pad->Width() - 100, 300));
    layOut();
    for (const DragPicPtr& n : { dig, plumber }) {
        click(n);
        button(w->Canvas4);
    }
    button(w->Canvas3);
    ASSERT_TRUE(pad->FocusOn);

    pad->projmod = false;
    choose(QStringLiteral("Open"));
    button(w->Button2);
    EXPECT_FALSE(pad->FocusOn);
    EXPECT_EQ(pad->mSavedPics->front()->Text, "Shed");
    EXPECT_EQ(w->StaticText1->text(), "Focus");
    EXPECT_TRUE(w->ActionButton->isVisible() && w->Canvas4->isVisible());
    EXPECT_TRUE(shown(plumber)) << "the parked task travels into the opened project";
    EXPECT_FALSE(plumber->Fernlock) << "but not into its zone";
    EXPECT_FALSE(dig->Fernlock && copyOf(dig));
    ASSERT_EQ(pad->HS->Fernlock.size(), 2u);
    EXPECT_EQ(pad->HS->Fernlock[1]->Text, "Order timber");
    // The carried task can be added to this project's zone.
    click(plumber);
    button(w->Canvas4);
    EXPECT_TRUE(plumber->Fernlock);
    EXPECT_EQ(takeMessage(), -1);
    // In the zone: the file's member and the one just added.
    button(w->Canvas3);
    QStringList inZone = captionsShown();
    inZone.sort();
    EXPECT_EQ(inZone, (QStringList { "Call plumber", "Order timber" }));
}

TEST_F(MainWindowOps, TheZoneIsShownOnTheMapAndAListViewLeavesIt)
{
    newProject("Garden");
    const DragPicPtr dig = node("Dig beds", true);
    node("Mow", true);
    layOut();
    click(dig);
    button(w->Canvas4);

    struct Case {
        kit::Canvas* list;
        bool byKey;
    };
    const Case cases[] = { { w->Mode2, false }, { w->Mode3, false }, { w->Mode2, true }, { w->Mode3, true } };
    for (const Case& k : cases) {
        SCOPED_TRACE(
            testing::Message() << k.list->objectName().toStdString() << (k.byKey ? " Ctrl+8" : " button"));
        // From a list view the zone first brings the map back.
        button(k.list);
        ASSERT_NE(w->viewmode, 0);
        if (k.byKey)
            key(Qt::Key_8, Qt::ControlModifier);
        else
            button(w->Canvas3);
        EXPECT_EQ(w->viewmode, 0);
        EXPECT_TRUE(pad->isVisible());
        ASSERT_TRUE(pad->FocusOn);
        EXPECT_EQ(pad->mPics, pad->HS->mpics);
        EXPECT_TRUE(w->Button14->isVisible()) << "Done works on copies";
        EXPECT_FALSE(w->Button13->isVisible() || w->Canvas4->isVisible() || w->Button16->isVisible()
            || w->Button19->isVisible());
        EXPECT_EQ(kit::pictureOf(w->Button11), "focusrem");

        // A list view leaves the zone; back on the map the project level and the whole toolbar show.
        button(k.list);
        EXPECT_FALSE(pad->FocusOn);
        button(w->Mode1);
        EXPECT_EQ(w->viewmode, 0);
        EXPECT_EQ(pad->mPics, pad->mSavedPics);
        EXPECT_TRUE(w->Button13->isVisible() && w->Canvas4->isVisible() && w->ActionButton->isVisible());
        EXPECT_EQ(kit::pictureOf(w->Button11), "Plus");
        EXPECT_EQ(w->StaticText1->text(), "Focus");
    }
}

TEST_F(MainWindowOps, GrabOfTheZoneLevel)
{
    newProject("Garden Renovation");
    const DragPicPtr design = node("Design the layout", true, QStringLiteral("green"), [](DragPic& n) {
        n.Done = true;
        n.PDone = 100;
        n.dateF = day(3, 8);
    });
    const DragPicPtr order = node("Order materials", true, QStringLiteral("red"), [](DragPic& n) {
        n.dateD = day(3, 11);
        n.PDone = 40;
    });
    const DragPicPtr dig
        = node("Dig the beds", true, QStringLiteral("yellow"), [](DragPic& n) { n.dateD = day(3, 13); });
    const DragPicPtr shed = node("Build the shed", true, QStringLiteral("blue"));
    const DragPicPtr roof = qmtest::node(QStringLiteral("Felt the roof"));
    roof->dateD = day(3, 28);
    roof->PDone = 60;
    roof->status = QStringLiteral("blue");
    roof->statuscode = DragCanvas::encStatus(roof->status);
    subLevel(shed, { roof, qmtest::node(QStringLiteral("Paint the walls")) });
    const DragPicPtr ideas = node("Ideas for next year", true, QStringLiteral("grey"),
        [](DragPic& n) { n.Notes = QStringLiteral("roses?"); });
    layOut();
    for (const DragPicPtr& n : { design, order, dig, ideas }) {
        click(n);
        button(w->Canvas4);
    }
    doubleClick(shed);
    click(roof);
    button(w->Canvas4);
    button(w->Button6);

    button(w->Canvas3);
    ASSERT_TRUE(pad->FocusOn);
    const QImage shot = qmtest::grab(w, QStringLiteral("zone"));
    // The root stands where every level centre stands, the five copies around it on the ring.
    const DragPicPtr root = pad->mPics->front();
    EXPECT_EQ(root->Text, "Fernlock Zone");
    EXPECT_EQ(at(root), QPoint(pad->CentreX(), pad->CentreY()));
    ASSERT_EQ(pad->mPics->size(), 6u);
    for (size_t i = 1; i < pad->mPics->size(); ++i) {
        const DragPicPtr& copy = pad->mPics->at(i);
        SCOPED_TRACE(copy->Text.toStdString());
        EXPECT_TRUE(copy->BelongToCluster);
        const QPoint d = at(copy) - at(root);
        EXPECT_NEAR(std::hypot(d.x(), d.y()), 200.0, 2.0);
    }
    // The root's violet disc.
    const QPoint centre = pad->mapTo(w, at(root) + QPoint(0, 40));
    const QColor disc = shot.pixelColor(centre * shot.devicePixelRatio());
    EXPECT_GT(disc.blue(), disc.green() + 40) << disc.name().toStdString();
}
