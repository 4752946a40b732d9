// Dates under the time locales people run the program in, through the program's real date texts:
// the map's node pictures and information block, the properties dialog's fields (empty, typed,
// picked) and the status report's rows.
#include "calendar/CalWin.h"
#include "dialogs/DateEntry.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Window2.h"
#include "kit/rules/Graphics.h"
#include "report/rules/ReportRows.h"
#include "util/rules/Module1.h"

#include <QPushButton>
#include <QToolButton>

namespace {

struct Row {
    const char* lang; // LANG, with LC_TIME and LC_ALL unset
    const char* pattern; // what an empty date field shows
    const char* systemText; // the system short date of 12 May 1998
    const char* shortText; // its two-digit form
    const char* fieldText; // the dialog's form of it
    const char* typed; // 5 January 2027, as a person types it into the dialog
};

// The C locale (the default of containers and minimal installs, and what an unset LANG means) is
// the one whose own short format spells the month; bg_BG adds a word after the date, ar_EG
// writing-direction marks between the parts.
const Row kRows[] = {
    { "", "mm/dd/yyyy", "05/12/98", "05/12/98", "05/12/1998", "01/05/2027" },
    { "C.UTF-8", "mm/dd/yyyy", "05/12/98", "05/12/98", "05/12/1998", "01/05/2027" },
    { "en_US.UTF-8", "mm/dd/yyyy", "5/12/98", "05/12/98", "05/12/1998", "01/05/2027" },
    { "en_GB.UTF-8", "dd/mm/yyyy", "12/05/1998", "12/05/98", "12/05/1998", "05/01/2027" },
    { "de_DE.UTF-8", "dd.mm.yyyy", "12.05.98", "12.05.98", "12.05.1998", "05.01.2027" },
    { "fr_FR.UTF-8", "dd/mm/yyyy", "12/05/1998", "12/05/98", "12/05/1998", "05/01/2027" },
    { "ja_JP.UTF-8", "yyyy/mm/dd", "1998/05/12", "98/05/12", "1998/05/12", "2027/01/05" },
    { "bg_BG.UTF-8", "dd.mm.yyyy", "12.05.98", "12.05.98", "12.05.1998", "05.01.2027" },
    { "ar_EG.UTF-8", "dd/mm/yyyy", "12/5/1998", "12/05/98", "12/05/1998", "05/01/2027" },
};

class LocaleDates : public DialogTest {
protected:
    // The texts drawn while the log lives.
    struct TextLog {
        QStringList texts;
        TextLog()
        {
            kit::Graphics::setTextRecorder([this](const kit::TextDraw& t) { texts << t.text; });
        }
        ~TextLog() { kit::Graphics::setTextRecorder(nullptr); }
    };

    Window2* openDialog(const DragPicPtr& node)
    {
        clickNode(node);
        click(w->Button15);
        qmtest::processEvents();
        return Window2::existing();
    }
    void pressOk(Window2* d)
    {
        click(d->OKButton);
        qmtest::processEvents();
        EXPECT_EQ(Window2::existing(), nullptr) << "the dialog took its fields";
    }
};

const QDate kMay12th1998(1998, 5, 12);
const QDate kJanuary5th2027(2027, 1, 5);

} // namespace

TEST_F(LocaleDates, EveryDateReadsAndTypesInTheUsersLocale)
{
    const DragPicPtr project = pad->mPics->front();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.lang);
        const qmtest::TimeLocale locale(row.lang);
        const QString tag = *row.lang ? QString::fromLatin1(row.lang).section(QLatin1Char('.'), 0, 0)
                                      : QStringLiteral("unset");
        const kit::Date may12th(1998, 5, 12);
        EXPECT_EQ(Module1::GetDateFormat(), QLatin1String(row.pattern));
        EXPECT_EQ(Module1::GetDate(may12th), QString::fromLatin1(row.systemText));
        EXPECT_EQ(Module1::GetDateShort(may12th), QString::fromLatin1(row.shortText));
        EXPECT_FALSE(Module1::GetDateMask(Module1::GetDateFormat()).contains(QLatin1Char('A')));

        // The map: the due date on the node's picture, the project's dates in the information
        // block, and its finish date under the done mark.
        DragPicPtr node;
        {
            TextLog log;
            node = addTask(
                QStringLiteral("Order tiles ") + tag, true, [](DragPic& n) { n.dateD = date(kMay12th1998); });
            EXPECT_TRUE(log.texts.contains(QString::fromLatin1(row.shortText)))
                << log.texts.join('|').toStdString();
        }
        {
            project->dateD = date(kMay12th1998);
            project->dateS = date(kMay12th1998);
            TextLog log;
            pad->FullRedraw();
            EXPECT_TRUE(
                log.texts.contains(QStringLiteral("Due  Date:") + QString::fromLatin1(row.shortText)));
            EXPECT_TRUE(
                log.texts.contains(QStringLiteral("Start Date:") + QString::fromLatin1(row.shortText)));
            qmtest::grab(w, tag + QStringLiteral("_map"));
        }
        {
            project->Done = true;
            project->dateF = date(kMay12th1998);
            TextLog log;
            pad->FullRedraw();
            EXPECT_TRUE(log.texts.contains(QString::fromLatin1(row.systemText)));
            project->Done = false;
            project->dateD = project->dateS = project->dateF = nullptr;
            pad->FullRedraw();
        }

        // The status report's row.
        EXPECT_EQ(report::ReportLine(*node, 1, 1).due, QString::fromLatin1(row.shortText));

        // The properties dialog: the node's date in the dialog's form, the pattern where there is
        // none, and a typed date taken and shown back as typed.
        Window2* d = openDialog(node);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->EditField1->text(), QString::fromLatin1(row.fieldText));
        EXPECT_EQ(d->EditField3->text(), QString::fromLatin1(row.pattern));
        qmtest::grab(d, tag + QStringLiteral("_dialog"));
        retype(d->EditField1, QString::fromLatin1(row.typed));
        EXPECT_EQ(d->EditField1->text(), QString::fromLatin1(row.typed));
        pressOk(d);
        EXPECT_EQ(dayOf(node->dateD), kJanuary5th2027);

        // The picker hands its date back in the dialog's form.
        d = openDialog(node);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->EditField1->text(), QString::fromLatin1(row.typed));
        qmtest::whenModal([&](QWidget* window) {
            auto* picker = qobject_cast<CalWin*>(window);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->MiniCalendar1->CurrentDate()->toQDate(), kJanuary5th2027);
            picker->MiniCalendar1->SetCurrentDate(kit::Date::make(1998, 5, 12));
            qmtest::grab(picker, tag + QStringLiteral("_picker"));
            click(picker->OKButton);
        });
        click(d->BevelButton1);
        qmtest::processEvents();
        EXPECT_EQ(d->EditField1->text(), QString::fromLatin1(row.fieldText));
        pressOk(d);
        EXPECT_EQ(dayOf(node->dateD), kMay12th1998);
    }
}
