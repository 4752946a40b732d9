// The date shifting dialog: its choices as the three numbers it hands back, and the shift it
// brings about from the main window's Actions button.
#include "dialogs/AdjustDates.h"
#include "dialogs/DialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The fixture turns a Choice into clicks and a pop-up index through fillIn, and
// adjustFromTheActionsMenu opens the dialog the way a person does.
class AdjustDatesTest : public DialogTest {
protected:
    // The person's choices: amount, unit ("Days", "Weeks", "Months"), weekends excluded, which
    // dates ("Due Dates", "Start Dates", "Both"), and whether dates are decreased.
    struct Choice {
        int amount = 1;
        const char* unit = "Days";
        bool excludeWeekends = false;
        const char* which = "Due Dates";
        bool decrease = false;
    };
    static void fillIn(AdjustDates* d, const Choice& c)
    {
        // Only choices that differ from the form's opening state are clicked. Radio buttons are
        // matched by caption, so a unit or kind with no matching caption leaves its group
        // unchanged.
        if (c.decrease) click(d->RadioButton2);
        if (c.excludeWeekends) click(d->CheckBox1);
        for (QRadioButton* b : { d->RadioButton3, d->RadioButton4, d->RadioButton5 })
            if (b->text() == c.unit) click(b);
        // Amount 1 is index 0, which relies on the pop-up's items running 1, 2, 3 in order.
        d->PopupMenu1->setCurrentIndex(c.amount - 1);
        for (QRadioButton* b : { d->RadioButton6, d->RadioButton7, d->RadioButton8 })
            if (b->text() == c.which) click(b);
    }
    void adjustFromTheActionsMenu() const
    {
        // The item is armed before the click so that the menu ActionButton pops up is answered
        // with it.
        choose(QStringLiteral("Adjust Multiple Dates"));
        click(w->ActionButton);
    }
};

} // namespace

TEST_F(AdjustDatesTest, AdjustHandsBackAmountUnitAndWhichDates)
{
    struct Case {
        Choice choice;
        // Index 0 is 0 in every case, and index 3 is 1, 2 or 3 for due, start or both. Index 2 is
        // 0 for working days, 1 for plain days, 2 for weeks and 3 for months. Index 1 is the
        // count, widened for weekends (7 becomes 9, 30 becomes 38) and negated when decreasing (10
        // becomes -12).
        std::array<int, 4> v;
    };
    const Case cases[] = {
        { {}, { 0, 1, 1, 1 } },
        { { 6, "Days", true }, { 0, 6, 0, 1 } },
        { { 7, "Days", true }, { 0, 9, 0, 1 } },
        { { 30, "Days", true }, { 0, 38, 0, 1 } },
        { { 10, "Days", true, "Due Dates", true }, { 0, -12, 0, 1 } },
        { { 10, "Weeks", true, "Start Dates" }, { 0, 10, 2, 2 } },
        { { 30, "Months", false, "Both", true }, { 0, -30, 3, 3 } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.choice.amount);
        AdjustDates& d = AdjustDates::instance();
        const auto v = std::make_shared<std::array<int, 4>>();
        // A fresh shared array lets the test read what the dialog wrote after it has closed.
        // existing() being null confirms that Adjust closes the dialog.
        d.v = v;
        fillIn(&d, k.choice);
        click(d.PushButton1);
        EXPECT_EQ(AdjustDates::existing(), nullptr);
        EXPECT_EQ(*v, k.v);
        qmtest::processEvents();
    }
    // The working-day widening for every amount from a week on.
    const int widened[]
        = { 9, 10, 11, 12, 14, 15, 16, 18, 19, 20, 21, 23, 24, 25, 27, 28, 29, 30, 32, 33, 34, 36, 37, 38 };
    // Each amount from 7 to 30 is checked against widened[amount - 7]. For example, 14 working
    // days become 18 calendar days, and amounts under 7 stay as they are.
    for (int amount = 7; amount <= 30; ++amount) {
        AdjustDates& d = AdjustDates::instance();
        fillIn(&d, { amount, "Days", true });
        click(d.PushButton1);
        EXPECT_EQ((*d.v)[1], widened[amount - 7]) << amount;
        qmtest::processEvents();
    }
}

TEST_F(AdjustDatesTest, ExcludeWeekendsIsOfferedForDaysOnlyAndKeepsItsTick)
{
    AdjustDates& d = AdjustDates::instance();
    EXPECT_TRUE(d.CheckBox1->isVisible());
    click(d.CheckBox1);
    click(d.RadioButton4);
    // The tick box hides for Weeks and Months and returns for Days still ticked.
    EXPECT_FALSE(d.CheckBox1->isVisible());
    click(d.RadioButton5);
    EXPECT_FALSE(d.CheckBox1->isVisible());
    click(d.RadioButton3);
    EXPECT_TRUE(d.CheckBox1->isVisible());
    EXPECT_TRUE(d.CheckBox1->isChecked());
    // Cancel stands left of Adjust once the dialog is open.
    EXPECT_EQ(d.PushButton2->x(), 144);
    EXPECT_EQ(d.PushButton1->x(), 227);
    const QImage shot = qmtest::grab(&d);
    EXPECT_EQ(shot.size(), QSize(321, 364));
    click(d.PushButton2);
}

TEST_F(AdjustDatesTest, TheActionsMenuShiftsTheSelectedGoalsTasks)
{
    const DragPicPtr goal = addTask(QStringLiteral("Spring planting"));
    // The goal's task, one level down.
    clickNode(goal);
    // Button12 goes down into the goal's level. Button8 is clicked after the task is added there,
    // before the goal is selected again.
    click(w->Button12);
    ASSERT_FALSE(pad->TaskList.empty()) << "the goal's own level is shown";
    const DragPicPtr first = addTask(QStringLiteral("Sow seeds"), true, [](DragPic& n) {
        n.dateD = date(QDate(2024, 4, 10));
        n.dateS = date(QDate(2024, 4, 1));
    });
    click(w->Button8);
    clickNode(goal);
    ASSERT_EQ(pad->Highlit, goal);

    struct Case {
        const char* what;
        std::function<void(AdjustDates*)> answer;
        QDate due, start;
    };
    // The cases run in order, and each starts from the dates the previous one left. Two weeks
    // earlier moves 10 April and 1 April to 27 and 18 March. Cancel and the close box change
    // nothing. Five working days from Wednesday 27 March skip a weekend and give 3 April, with the
    // start date untouched.
    const Case cases[] = {
        { "two weeks earlier, both dates",
            [](AdjustDates* d) {
                // The form's choices at every opening.
                EXPECT_TRUE(d->RadioButton1->isChecked() && d->RadioButton3->isChecked()
                    && d->RadioButton6->isChecked() && !d->CheckBox1->isChecked());
                EXPECT_EQ(d->PopupMenu1->currentText(), "1");
                fillIn(d, { 2, "Weeks", false, "Both", true });
                click(d->PushButton1);
            },
            QDate(2024, 3, 27), QDate(2024, 3, 18) },
        { "Cancel",
            [](AdjustDates* d) {
                fillIn(d, { 5, "Months", false, "Both" });
                click(d->PushButton2);
            },
            QDate(2024, 3, 27), QDate(2024, 3, 18) },
        { "the close box",
            [](AdjustDates* d) {
                fillIn(d, { 5, "Months", false, "Both" });
                d->close();
            },
            QDate(2024, 3, 27), QDate(2024, 3, 18) },
        { "five working days later, due dates",
            [](AdjustDates* d) {
                fillIn(d, { 5, "Days", true });
                click(d->PushButton1);
            },
            QDate(2024, 4, 3), QDate(2024, 3, 18) },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        qmtest::whenModal([&](QWidget* window) {
            auto* d = qobject_cast<AdjustDates*>(window);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Title(), "Adjust Multiple Dates");
            k.answer(d);
        });
        adjustFromTheActionsMenu();
        // An empty script shows that the armed callback was used by the dialog.
        EXPECT_TRUE(kit::seams().modalScript.empty());
        EXPECT_EQ(AdjustDates::existing(), nullptr);
        EXPECT_EQ(dayOf(first->dateD), k.due);
        EXPECT_EQ(dayOf(first->dateS), k.start);
        EXPECT_EQ(dayOf(goal->dateD), k.due) << "the goal takes its task's dates";
    }

    // Nothing selected: no dialog.
    pad->Highlit = nullptr;
    // With nothing highlighted, the menu item opens no dialog.
    adjustFromTheActionsMenu();
    EXPECT_EQ(AdjustDates::existing(), nullptr);
}
