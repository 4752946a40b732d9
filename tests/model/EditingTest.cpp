// Adding tasks with their captions typed in place, re-rendering captions, and giving a ring node a
// sub-level of its own, on the shown main window.
#include "MapFixture.h"

#include "app/App.h"
#include "kit/rules/Date.h"
#include "nodeops/FernlockSpace.h"

#include <QApplication>

namespace {

// The fixture records drawn texts and adds helpers for the in-place caption editor EField1 and for
// building expected masks.
class Editing : public MapTest {
protected:
    std::vector<kit::TextDraw> texts;

    // Clears earlier draws and installs a recorder that writes into this fixture; it is called
    // just before the step whose drawing is being checked.
    void recordTexts()
    {
        texts.clear();
        kit::Graphics::setTextRecorder([this](const kit::TextDraw& t) { texts.push_back(t); });
    }
    const kit::TextDraw* drawn(const QString& text) const
    {
        for (const kit::TextDraw& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    // The editor's top-left corner in the coordinates of the main window's form.
    QPoint editorInMainWindow() const { return window->EField1->mapTo(window->form(), QPoint(0, 0)); }
    // True when the keyboard focus is on the window itself or on one of its widgets other than the
    // editor, that is, when focus has left the editor but not the window.
    bool mainWindowHasTheKeyboard() const
    {
        QWidget* f = QApplication::focusWidget();
        return f == window || (f && window->isAncestorOf(f) && f != window->EField1);
    }
    // Keys go through QTest to the editor, so its own limits, such as the maximum length, apply.
    void type(const QString& text) { QTest::keyClicks(window->EField1, text); }
    // A mask with a named mask picture drawn over it.
    static QImage over(const QImage& mask, const char* name)
    {
        kit::Picture p(mask.width(), mask.height());
        p.graphics().DrawImage(mask, 0, 0);
        p.graphics().DrawPicture(pictures::named(QString::fromLatin1(name)), 0, 0);
        return p.image();
    }
};

} // namespace

TEST_F(Editing, ANewTaskIsCaptionedInPlaceAndDraggedOntoTheRing)
{
    canvas->resize(865, 585);
    const auto top = ring({ "Plan", "Build" });
    click(top[0]);
    ASSERT_EQ(canvas->Highlit, top[0]);
    canvas->projmod = false;

    canvas->AddTask();
    // AddTask appends the new node at the end of the shown level, so back() is the new task.
    const DragPicPtr task = canvas->mPics->back();
    EXPECT_EQ(at(task), QPoint(562, 70)) << "(865 - 240) x 0.9 and 585 x 0.12, fractions dropped";
    // A new task starts grey with status code 4 and cangle 500, off the ring; it becomes both the
    // selection and FreshTask, and the project counts as modified.
    EXPECT_EQ(task->status, "grey");
    EXPECT_EQ(task->statuscode, 4);
    EXPECT_EQ(task->cangle, 500);
    EXPECT_FALSE(task->BelongToCluster);
    EXPECT_EQ(canvas->Highlit, task);
    EXPECT_EQ(canvas->FreshTask, task);
    EXPECT_TRUE(canvas->projmod);
    EXPECT_TRUE(looksSelected(task));
    EXPECT_TRUE(looksPlain(top[0])) << "the previous selection gets the normal look back";

    QLineEdit* editor = window->EField1;
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editorInMainWindow(), QPoint(522, 109));
    EXPECT_EQ(editor->size(), QSize(100, 22));
    EXPECT_TRUE(editor->text().isEmpty());
    // The editor opens empty at 100 by 22 with the keyboard focus, and EditingText marks the edit
    // as in progress.
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_TRUE(canvas->EditingText);
    type(QStringLiteral("Buy milk"));
    qmtest::grab(window, QStringLiteral("typing"));

    // A press elsewhere on the canvas applies the caption before it is hit-tested.
    recordTexts();
    click(QPoint(200, 520));
    // The caption is applied and drawn; the editor is hidden, shrunk to width 0 and emptied; the
    // keyboard goes back to the window; and the press on empty canvas leaves nothing selected.
    EXPECT_EQ(task->Text, "Buy milk");
    ASSERT_NE(drawn(QStringLiteral("Buy milk")), nullptr) << "drawn into the task's picture";
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->width(), 0);
    EXPECT_TRUE(editor->text().isEmpty());
    EXPECT_FALSE(canvas->EditingText);
    EXPECT_TRUE(mainWindowHasTheKeyboard());
    EXPECT_EQ(canvas->Highlit, nullptr);

    // Dragged onto the ring it becomes one of the level's goals.
    drag(task, QPoint(312, 120));
    // The drop at (312, 120) puts the task on the ring, where its cposition is 3.
    EXPECT_TRUE(task->BelongToCluster);
    EXPECT_EQ(task->cposition, 3);
    qmtest::grab(window, QStringLiteral("on the ring"));
}

// After a second AddTask the first task loses the selected look, and the second takes both the
// selection and FreshTask; neither task is on the ring.
TEST_F(Editing, TwoNewTasksInARow)
{
    canvas->AddTask();
    const DragPicPtr first = canvas->Highlit;
    canvas->AddTask();
    const DragPicPtr second = canvas->Highlit;
    ASSERT_NE(first, second);
    EXPECT_TRUE(looksPlain(first));
    EXPECT_TRUE(looksSelected(second));
    EXPECT_EQ(canvas->FreshTask, second);
    for (const DragPicPtr& n : { first, second }) {
        EXPECT_FALSE(n->BelongToCluster);
        EXPECT_EQ(n->status, "grey");
        EXPECT_EQ(n->statuscode, 4);
    }

    // With the centre selected, it gets "bmask" alone back.
    const DragPicPtr centre = canvas->mPics->front();
    canvas->BringToFront(centre);
    // The mask is copied before AddTask so that over() can build the expected mask from its
    // earlier state.
    const QImage before = centre->image.mask().image();
    canvas->AddTask();
    EXPECT_EQ(centre->image.mask().image(), over(before, "bmask"));
}

TEST_F(Editing, WithoutAnEditorTheTaskIsStillMade)
{
    // With TEfield null, AddTask still appends and selects the task, but no editor opens and
    // EditingText stays false.
    canvas->TEfield = nullptr;
    canvas->AddTask();
    EXPECT_EQ(canvas->Highlit, canvas->mPics->back());
    EXPECT_FALSE(canvas->EditingText);
    EXPECT_FALSE(window->EField1->isVisible());
}

TEST_F(Editing, TheEditorsOwnKeysCloseIt)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString caption;
    };
    // Return applies the typed caption and Escape discards it, leaving the caption empty; both
    // close, shrink and empty the editor, give the keyboard back to the window and keep the task
    // selected.
    for (const Case& k : { Case { Qt::Key_Return, Qt::NoModifier, QStringLiteral("Buy milk") },
             Case { Qt::Key_Escape, Qt::NoModifier, QString() } }) {
        SCOPED_TRACE(k.key);
        canvas->AddTask();
        const DragPicPtr task = canvas->Highlit;
        type(QStringLiteral("Buy milk"));
        QTest::keyClick(window->EField1, k.key, k.modifiers);
        EXPECT_EQ(task->Text, k.caption);
        EXPECT_FALSE(window->EField1->isVisible());
        EXPECT_EQ(window->EField1->width(), 0);
        EXPECT_TRUE(window->EField1->text().isEmpty());
        EXPECT_FALSE(canvas->EditingText);
        EXPECT_TRUE(mainWindowHasTheKeyboard());
        EXPECT_EQ(canvas->Highlit, task) << "the keys leave the selection";
    }
    // The editor takes at most 45 characters.
    canvas->AddTask();
    type(QString(50, QLatin1Char('x')));
    EXPECT_EQ(window->EField1->text().size(), 45);
}

TEST_F(Editing, DismissingAppliesTheTextOnlyToTheNewTaskOrTheCentre)
{
    const auto top = ring({ "Plan" });
    // Closed editor: nothing happens, whatever it shows.
    window->EField1->setText(QStringLiteral("stray"));
    canvas->BringToFront(top[0]);
    canvas->DismissEfield();
    EXPECT_EQ(top[0]->Text, "Plan");
    EXPECT_EQ(window->EField1->text(), "stray");
    // Cleared so that the next AddTask starts from an empty editor.
    window->EField1->clear();

    // The selection moved on to an ordinary node while the editor was open: the text is dropped.
    canvas->AddTask();
    const DragPicPtr task = canvas->Highlit;
    type(QStringLiteral("Lost words"));
    // Bringing Plan to the front moves the selection off the new task before the press; the typed
    // words are then applied to neither node, yet the editor still closes and empties.
    canvas->BringToFront(top[0]);
    click(QPoint(200, 520));
    EXPECT_EQ(top[0]->Text, "Plan");
    EXPECT_TRUE(task->Text.isEmpty());
    EXPECT_FALSE(window->EField1->isVisible());
    EXPECT_TRUE(window->EField1->text().isEmpty());

    // The centre of a new project is captioned the same way, and the title follows.
    const DragPicPtr centre = canvas->mPics->front();
    canvas->BringToFront(centre);
    // The editor is opened by hand with the visibility, size, focus and EditingText flag that
    // AddTask gives it, this time with the centre selected.
    window->EField1->setVisible(true);
    window->EField1->resize(100, 22);
    window->EField1->setFocus();
    canvas->EditingText = true;
    type(QStringLiteral("Garden"));
    click(QPoint(200, 520));
    EXPECT_EQ(centre->Text, "Garden");
    // The window title picks up the centre's new caption.
    EXPECT_EQ(window->Title(), "Quillmere  -  [Untitled]  -  Garden: Top Level");
}

TEST_F(Editing, ReRenderingFollowsPercentDoneLinkPenAndFontSize)
{
    const DragPicPtr centre = canvas->mPics->front();
    // A pixel of the card above the caption where the open and the done card differ.
    const QImage open = pictures::named(QStringLiteral("deepblue")).image();
    const QImage done = pictures::named(QStringLiteral("deepblueOK")).image();
    QPoint probe(-1, -1);
    // The top part of the two cards is scanned for the first pixel where the open and done
    // versions differ, so the check below does not depend on a fixed spot; the ASSERT stops the
    // test if the two cards are identical.
    for (int y = 2; y < 40 && probe.x() < 0; ++y)
        for (int x = 2; x < 108 && probe.x() < 0; ++x)
            if (open.pixel(x, y) != done.pixel(x, y)) probe = QPoint(x, y);
    ASSERT_GE(probe.x(), 0);

    // TextPicRefresh acts on Highlit, which is set directly here without a click.
    canvas->Highlit = centre;
    // At 99 the open card is kept and the mask is left as it was; at 100 the done card is used and
    // "bmaskdb" is drawn over the mask. Each time the title follows the new caption.
    for (int percent : { 99, 100 }) {
        SCOPED_TRACE(percent);
        centre->PDone = percent;
        centre->Text = QStringLiteral("Garden %1").arg(percent);
        const QImage maskBefore = centre->image.mask().image();
        canvas->TextPicRefresh();
        EXPECT_EQ(centre->image.image().pixel(probe), (percent < 100 ? open : done).pixel(probe));
        EXPECT_EQ(centre->image.mask().image(), percent < 100 ? maskBefore : over(maskBefore, "bmaskdb"))
            << "the done look goes into the mask";
        EXPECT_EQ(window->Title(),
            QStringLiteral("Quillmere  -  [Untitled]  -  Garden %1: Top Level").arg(percent));
    }

    // A link's caption is blue, and its picture keeps that pen.
    const DragPicPtr link = add(QStringLiteral("Supplier"), 150, 480, false);
    link->isLink = true;
    canvas->Highlit = link;
    recordTexts();
    canvas->TextPicRefresh();
    ASSERT_NE(drawn(QStringLiteral("Supplier")), nullptr);
    EXPECT_EQ(drawn(QStringLiteral("Supplier"))->colour, QColor(0, 0, 166));
    // After drawing, the link's picture still has the blue ForeColor on its graphics.
    EXPECT_EQ(link->image.graphics().ForeColor, QColor(0, 0, 166));

    // A large-font screen draws the lines two pixels closer.
    const DragPicPtr node = add(QStringLiteral("one two three four five six seven"), 150, 300, false);
    canvas->Highlit = node;
    std::vector<double> gaps;
    // The guard puts ldpi back to 0 when the scope ends, including when an ASSERT leaves the test
    // early.
    struct LargeFontsOff {
        ~LargeFontsOff() { App::instance().ldpi = 0; }
    } restore;
    // The caption is drawn once with ldpi 0 and once with 1; its lines are the non-empty drawn
    // texts contained in the caption, and the gap between the first two is compared across the two
    // drawings.
    for (int ldpi : { 0, 1 }) {
        App::instance().ldpi = ldpi;
        recordTexts();
        canvas->TextPicRefresh();
        std::vector<double> ys;
        for (const kit::TextDraw& t : texts)
            if (node->Text.contains(t.text) && !t.text.isEmpty()) ys.push_back(t.y);
        ASSERT_GE(ys.size(), 2u);
        gaps.push_back(ys[1] - ys[0]);
    }
    EXPECT_EQ(gaps[0] - gaps[1], 2);

    // No selection: nothing is drawn.
    canvas->Highlit = nullptr;
    recordTexts();
    canvas->TextPicRefresh();
    EXPECT_TRUE(texts.empty());
}

TEST_F(Editing, ARingNodeBecomesTheCentreOfANewLevel)
{
    const auto top = ring({ "Design", "Build" });
    const DragPicPtr design = top[0];
    design->dateD = kit::Date::make(2024, 5, 14);
    design->dateS = kit::Date::make(2024, 5, 1);
    design->PDone = 40;
    const DragPicPtr carried = add(QStringLiteral("Carry me"), 740, 200, false);
    canvas->FullRedraw();
    click(design);
    canvas->projmod = false;

    // Recording starts before AddSubTask so that the new centre's caption drawing is caught.
    recordTexts();
    canvas->AddSubTask();
    // The canvas now shows the node's own level, and TaskList holds one entry pairing the level
    // that was left with the node.
    ASSERT_EQ(canvas->mPics, design->mPics);
    ASSERT_EQ(canvas->TaskList.size(), 1u);
    EXPECT_EQ(canvas->TaskList[0].Node, design);
    EXPECT_EQ(canvas->TaskList[0].mPics, canvas->mSavedPics);
    const DragPicPtr centre = canvas->mPics->front();
    EXPECT_EQ(centre->parentNode(), design);
    EXPECT_EQ(centre->Text, "Design");
    EXPECT_EQ(at(centre), QPoint(canvas->CentreX(), canvas->CentreY()));
    const kit::TextDraw* caption = nullptr;
    for (const kit::TextDraw& t : texts)
        if (t.text == "Design" && t.colour == QColor(255, 255, 255)) caption = &t;
    ASSERT_NE(caption, nullptr) << "the centre shows the node's caption in white";
    EXPECT_TRUE(caption->bold);
    EXPECT_EQ(caption->size, 12);

    // The node's own progress no longer counts: its sub-level will give it.
    EXPECT_FALSE(design->Done);
    // Done, PDone and all three dates are cleared on the node, and the new centre takes none of
    // them.
    EXPECT_EQ(design->PDone, 0);
    EXPECT_EQ(design->dateD, nullptr);
    EXPECT_EQ(design->dateS, nullptr);
    EXPECT_EQ(design->dateF, nullptr);
    EXPECT_EQ(centre->PDone, 0);
    EXPECT_EQ(centre->dateD, nullptr);

    EXPECT_EQ(shown(), (std::vector<DragPicPtr> { carried })) << "the clipboard node came along";
    EXPECT_EQ(canvas->Highlit, nullptr);
    EXPECT_TRUE(canvas->projmod);
    // UpdatingTask is false again once AddSubTask returns.
    EXPECT_FALSE(canvas->UpdatingTask);
    // The title shows depth 1 and the node's caption after the project part.
    EXPECT_EQ(window->Title(), "Quillmere  -  [Untitled]  -  MyProjectName: subtask level 1  >  Design");
    qmtest::grab(window);
}

TEST_F(Editing, ASubLevelIsRefusedWithOneMessage)
{
    const auto top = ring({ "Goal", "Has kids" });
    subLevel(top[1], { "Kid" });
    const DragPicPtr link = add(QStringLiteral("Link"), 150, 480, false);
    link->isLink = true;
    const DragPicPtr loose = add(QStringLiteral("Loose"), 150, 150, false);
    canvas->FullRedraw();
    struct Case {
        const char* what;
        DragPicPtr selected;
        int code; // 0: nothing is said
    };
    // Each refusal has its own message code: link 30, a node that already has a sub-level 17, a
    // loose node 2 and the centre 42; with nothing selected, nothing is said.
    const Case cases[] = {
        { "nothing selected", nullptr, 0 },
        { "link", link, 30 },
        { "has a sub-level", top[1], 17 },
        { "loose", loose, 2 },
        { "centre", canvas->mPics->front(), 42 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        canvas->BringToFront(k.selected);
        canvas->projmod = false;
        // A copy of the shown level's node list, compared after the refusal to show nothing was
        // added or removed.
        const CanvasLevel before = *canvas->mPics;
        canvas->AddSubTask();
        // Pending events are run so that a box shown later in the event loop would still be
        // caught.
        qmtest::processEvents();
        EXPECT_EQ(boxText(), k.code ? messageText(k.code) : QString());
        if (k.code) answer("PushButton1");
        EXPECT_EQ(MsgWin::existing(), nullptr);
        EXPECT_TRUE(canvas->TaskList.empty());
        EXPECT_EQ(*canvas->mPics, before);
        // After the box is answered the selection is unchanged, no level was entered, and the
        // project is not marked modified.
        EXPECT_EQ(canvas->Highlit, k.selected);
        EXPECT_FALSE(canvas->projmod);
    }
    // A selection remembered from another level is not acted on.
    canvas->Highlit = top[1]->mPics->back();
    canvas->AddSubTask();
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_TRUE(canvas->TaskList.empty());
}

TEST_F(Editing, ACompletedProjectIsReopenedOnlyWhenTheUserAgrees)
{
    const auto top = ring({ "Goal one", "Goal two" });
    const DragPicPtr project = canvas->mPics->front();
    project->Done = true;
    canvas->FullRedraw();

    click(top[0]);
    canvas->AddSubTask();
    // With the project marked done, a sub-level for a ring node first asks with message 7 and
    // Cancel|Yes; Cancel leaves TaskList empty and ReopenIt false.
    EXPECT_EQ(boxText(), messageText(7));
    EXPECT_EQ(buttonCaptions(), "Cancel|Yes");
    answer("PushButton1");
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_TRUE(canvas->TaskList.empty());
    EXPECT_FALSE(canvas->ReopenIt);

    // On the centre, Yes leads on to the next refusal, in a box of its own.
    canvas->BringToFront(project);
    canvas->AddSubTask();
    answer("PushButton2");
    EXPECT_EQ(boxText(), messageText(42));
    answer("PushButton1");
    // ReopenIt is cleared by hand after the centre case, before the next request.
    canvas->ReopenIt = false;

    click(top[0]);
    canvas->AddSubTask();
    // Yes on a ring node goes straight into its sub-level without a further box, and ReopenIt is
    // false again afterwards.
    answer("PushButton2");
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(canvas->mPics, top[0]->mPics);
    EXPECT_FALSE(canvas->ReopenIt) << "the next sub-level asks again";

    const DragPicPtr kid = add(QStringLiteral("Kid"), 100, 100, true);
    canvas->RedrawCluster();
    canvas->BringToFront(kid);
    canvas->AddSubTask();
    // A ring node added inside the new level gets message 7 once more.
    EXPECT_EQ(boxText(), messageText(7));
    answer("PushButton1");
}

TEST_F(Editing, AFocusZoneMemberIsRemindedBeforeTheNextCheck)
{
    const DragPicPtr loose = add(QStringLiteral("In the zone"), 150, 150, false);
    canvas->FullRedraw();
    click(loose);
    // CallAddToFocus puts the selected loose node into the focus zone and sets its Fernlock.
    canvas->CallAddToFocus();
    ASSERT_TRUE(loose->Fernlock);
    QString title;
    QString text;
    // The handler runs when the first modal box opens: it records the box's title and text and
    // closes it. The box that follows stays open, so boxText() can read it.
    qmtest::whenModal([&](QWidget* w) {
        auto* box = qobject_cast<MsgWin*>(w);
        ASSERT_NE(box, nullptr);
        title = box->Title();
        text = box->Mbox->text();
        answer("PushButton1");
    });
    canvas->AddSubTask();
    EXPECT_EQ(title, "Reminder");
    EXPECT_EQ(text, messageText(34));
    EXPECT_EQ(boxText(), messageText(2)) << "then refused as a loose node";
    answer("PushButton1");
    EXPECT_TRUE(canvas->TaskList.empty());
    // Even though the sub-level is refused, the node is out of the zone, and the zone has a single
    // entry again.
    EXPECT_FALSE(loose->Fernlock) << "it left the zone all the same";
    EXPECT_EQ(canvas->HS->Fernlock.size(), 1u);
}
