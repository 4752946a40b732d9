// The recurring-copy dialog, reached from the main window's Clone button and its "Recurrent" item.
#include "dialogs/CloneWin.h"
#include "dialogs/DialogFixture.h"
#include "messages/MessageCatalogue.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The fixture opens the dialog through the Clone button's menu, adds and selects a dated task, and
// sets pop-ups by their number text.
class CloneDialog : public DialogTest {
protected:
    // Chooses "Recurrent" from the Clone button's menu.
    void recurrent()
    {
        choose(QStringLiteral("Recurrent"));
        click(w->Button16);
    }
    // A task with its due and start dates, selected by a click.
    DragPicPtr selectedTask(const QDate& due, const QDate& start)
    {
        const DragPicPtr task = addTask(QStringLiteral("Monthly report"), true, [&](DragPic& n) {
            n.dateD = date(due);
            n.dateS = date(start);
        });
        clickNode(task);
        EXPECT_EQ(pad->Highlit, task);
        return task;
    }
    // The person's choice in a pop-up, as the pop-up reports it.
    static void pick(QComboBox* popup, int value)
    {
        // The item is found by its text, so the test does not depend on the pop-up's index order.
        popup->setCurrentIndex(popup->findText(QString::number(value)));
    }
};

} // namespace

TEST_F(CloneDialog, CreateMakesTheCopiesWithTheirDatesMoved)
{
    struct Case {
        const char* what;
        QDate due, start;
        std::function<void(CloneWin*)> choices;
        int copies;
        std::vector<std::pair<QDate, QDate>> expected; // due and start of copy 1, 2, ...
    };
    // With the opening choices, a single copy falls one day later. Every 7 days from 28 December
    // gives 4, 11 and 18 January. Monthly due dates from 31 January clamp to month ends: 28
    // February, 31 March and 30 April. In the last case, 27 February 2024 plus 5 days crosses 29
    // February and reaches 3 March.
    const Case cases[] = {
        { "Create at once: one copy a day later", QDate(2024, 3, 20), QDate(2024, 3, 18), [](CloneWin*) {}, 1,
            { { QDate(2024, 3, 21), QDate(2024, 3, 19) } } },
        { "every 7 days, 3 copies, over the year end", QDate(2023, 12, 28), QDate(2023, 12, 20),
            [](CloneWin* d) {
                pick(d->PopupMenu1, 7);
                pick(d->PopupMenu2, 3);
            },
            3,
            { { QDate(2024, 1, 4), QDate(2023, 12, 27) }, { QDate(2024, 1, 11), QDate(2024, 1, 3) },
                { QDate(2024, 1, 18), QDate(2024, 1, 10) } } },
        { "every month from 31 January, the interval unused", QDate(2023, 1, 31), QDate(2023, 1, 31),
            [](CloneWin* d) {
                pick(d->PopupMenu1, 9);
                click(d->RadioButton2);
                pick(d->PopupMenu2, 3);
            },
            3,
            { { QDate(2023, 2, 28), QDate(2023, 3, 3) }, { QDate(2023, 3, 31), QDate(2023, 3, 31) },
                { QDate(2023, 4, 30), QDate(2023, 5, 1) } } },
        { "every month, then every 5 days again", QDate(2024, 2, 27), QDate(),
            [](CloneWin* d) {
                click(d->RadioButton2);
                pick(d->PopupMenu1, 5);
                click(d->RadioButton1);
                pick(d->PopupMenu2, 2);
            },
            2, { { QDate(2024, 3, 3), QDate() }, { QDate(2024, 3, 8), QDate() } } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const DragPicPtr task = selectedTask(k.due, k.start);
        const size_t before = pad->mPics->size();
        pad->projmod = false;
        qmtest::whenModal([&](QWidget* window) {
            auto* d = qobject_cast<CloneWin*>(window);
            ASSERT_NE(d, nullptr);
            k.choices(d);
            click(d->PushButton1);
        });
        recurrent();

        EXPECT_EQ(CloneWin::existing(), nullptr);
        // The copies are appended furthest first, so copy n sits at before + copies - n.
        ASSERT_EQ(pad->mPics->size(), before + static_cast<size_t>(k.copies));
        for (int n = 1; n <= k.copies; ++n) {
            SCOPED_TRACE(n);
            // The copy furthest on is made first.
            const DragPicPtr copy = pad->mPics->at(before + static_cast<size_t>(k.copies - n));
            EXPECT_EQ(copy->Text, task->Text);
            EXPECT_EQ(dayOf(copy->dateD), k.expected[n - 1].first);
            EXPECT_EQ(dayOf(copy->dateS), k.expected[n - 1].second);
        }
        // The nearest copy is appended last and is the one left selected.
        EXPECT_EQ(pad->Highlit, pad->mPics->back()) << "the nearest copy ends selected";
        EXPECT_EQ(dayOf(task->dateD), k.due) << "the task keeps its own dates";
        EXPECT_TRUE(pad->projmod);
    }
}

TEST_F(CloneDialog, ThirtyTimesEveryThirtyDays)
{
    const DragPicPtr task = selectedTask(QDate(2024, 1, 1), QDate());
    const size_t before = pad->mPics->size();
    qmtest::whenModal([](QWidget* window) {
        auto* d = qobject_cast<CloneWin*>(window);
        ASSERT_NE(d, nullptr);
        pick(d->PopupMenu1, 30);
        pick(d->PopupMenu2, 30);
        EXPECT_EQ(
            std::make_tuple(d->frequencymode, d->frequencyvalue, d->ncopies), std::make_tuple(0, 30, 30));
        click(d->PushButton1);
    });
    recurrent();
    ASSERT_EQ(pad->mPics->size(), before + 30);
    // The furthest copy is 30 × 30 = 900 days on, and the nearest is 30 days on, which is 31
    // January.
    EXPECT_EQ(dayOf(pad->mPics->at(before)->dateD), QDate(2024, 1, 1).addDays(900));
    EXPECT_EQ(dayOf(pad->mPics->back()->dateD), QDate(2024, 1, 31));
}

TEST_F(CloneDialog, CancelAndTheCloseBoxMakeNothingAndTheNextOpeningStartsAfresh)
{
    const DragPicPtr task = selectedTask(QDate(2024, 4, 2), QDate());
    const size_t before = pad->mPics->size();
    for (bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        pad->projmod = false;
        qmtest::whenModal([closeBox](QWidget* window) {
            auto* d = qobject_cast<CloneWin*>(window);
            ASSERT_NE(d, nullptr);
            // The opening choices, whatever was chosen the time before.
            EXPECT_TRUE(d->RadioButton1->isChecked());
            EXPECT_EQ(d->PopupMenu1->currentText(), "1");
            EXPECT_EQ(d->PopupMenu2->currentText(), "1");
            EXPECT_EQ(
                std::make_tuple(d->frequencymode, d->frequencyvalue, d->ncopies), std::make_tuple(0, 1, 1));
            click(d->RadioButton2);
            pick(d->PopupMenu1, 12);
            pick(d->PopupMenu2, 4);
            if (closeBox)
                d->close();
            else
                click(d->PushButton2);
        });
        recurrent();
        EXPECT_EQ(CloneWin::existing(), nullptr);
        EXPECT_EQ(pad->mPics->size(), before);
        EXPECT_EQ(pad->Highlit, task);
        // projmod is set even though the dialog made nothing.
        EXPECT_TRUE(pad->projmod) << "the clone menu marks the project modified in every case";
    }
}

TEST_F(CloneDialog, NothingSelectedOrALinkGivesAMessageInstead)
{
    const DragPicPtr link = addTask(QStringLiteral("Supplier"), false, [](DragPic& n) {
        n.isLink = true;
        n.LinkPath = QStringLiteral("http://example.org");
        n.LinkType = 1;
    });
    struct Case {
        DragPicPtr selected;
        int code;
        const char* text;
    };
    // The expected texts must match the catalogue's wording exactly, character for character.
    const Case cases[] = {
        { nullptr, 22, "You need to select a task (by clicking on it) before pushing the \"Clone Button\"." },
        { link, 36, "Use Clone \"Sigle Copy\" for cloning Hyperlinks." },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        if (k.selected)
            clickNode(k.selected);
        else
            QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(40, pad->height() - 40));
        ASSERT_EQ(pad->Highlit, k.selected);
        const size_t before = pad->mPics->size();
        pad->projmod = false;
        recurrent();
        EXPECT_EQ(CloneWin::existing(), nullptr);
        EXPECT_EQ(messageText(), k.text);
        EXPECT_EQ(takeMessage().first, k.code);
        EXPECT_EQ(pad->mPics->size(), before);
        EXPECT_TRUE(pad->projmod);
    }
}

TEST_F(CloneDialog, Looks)
{
    selectedTask(QDate(2024, 4, 2), QDate());
    recurrent();
    CloneWin* d = CloneWin::existing();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title(), "Recurrent Cloning");
    // The label's geometry and the pop-ups' 30 items, up to "30", are fixed layout facts.
    EXPECT_EQ(d->StaticText1->geometry(), QRect(30, 23, 240, 88));
    EXPECT_EQ(d->PopupMenu1->count(), 30);
    EXPECT_EQ(d->PopupMenu2->itemText(29), "30");
    pick(d->PopupMenu1, 30);
    pick(d->PopupMenu2, 30);
    const QImage shot = qmtest::grab(d);
    EXPECT_EQ(shot.size(), QSize(294, 300));
    // The pixel at (5, 5) shows the dialog's background colour.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0xD8, 0xE9, 0xEC));
    d->close();
}
