// The chart that goes with the e-mailed report, as the compose window writes it: its labels whole
// in the picture file, whose last rows are those of the month and year labels.
#include "email/EmailFixture.h"
#include "email/EmailViewWin.h"
#include "email/EmailWin.h"
#include "report/ReportFixture.h"

#include <QPushButton>

namespace {

class EmailChartTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        place.enter();
    }
    void TearDown() override
    {
        place.leave();
        ReportTest::TearDown();
    }
    qmtest::EmailPlace place;
};

TEST_F(EmailChartTest, LabelsWholeInTheAttachedChart)
{
    // Three weeks of January 2027, every task finished: the axis's last day at the right end, and
    // the one month's label, JAN/27, on the last rows the file keeps.
    project()->Text = QStringLiteral("Run");
    project()->dateS = kit::Date::make(2027, 1, 4);
    for (const auto& [caption, due, finished] :
        { std::tuple { "Jog", 12, 10 }, std::tuple { "Jump", 25, 20 } }) {
        const DragPicPtr n = task(top(), QString::fromLatin1(caption));
        n->dateD = kit::Date::make(2027, 1, due);
        n->dateF = kit::Date::make(2027, 1, finished);
        n->Done = true;
        n->PDone = 100;
    }
    EmailWin& settings = EmailWin::instance();
    settings.sname->setText(QStringLiteral("smtp.example.com"));
    QTest::mouseClick(settings.PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
    EmailViewWin* w = EmailViewWin::existing();
    ASSERT_NE(w, nullptr);
    const QImage file(w->SavePlot());
    ASSERT_EQ(file.size(), QSize(690, 450));
    qmtest::keep(file);

    // The chart stands at (5, 20): no ink on its outermost columns, and the labels' row clear of
    // the month's span line ten rows above the file's end.
    int edge = 0;
    for (int y = 20; y < 450; ++y)
        edge += file.pixel(5, y) != qRgb(255, 255, 255) || file.pixel(684, y) != qRgb(255, 255, 255);
    EXPECT_EQ(edge, 0);
    int underLine = 0, label = 0;
    for (int x = 5; x < 685; ++x) {
        underLine += file.pixel(x, 441) != qRgb(255, 255, 255);
        label += file.pixel(x, 446) != qRgb(255, 255, 255);
    }
    EXPECT_EQ(underLine, 0);
    EXPECT_GT(label, 0) << "the month's label";
    // Nothing of it below the rows the file keeps (where the foot of a J would be lost).
    const QImage& plot = w->plotBuffer.image();
    int below = 0;
    for (int y = 430; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x)
            below += plot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(below, 0);
    w->Close();
}

} // namespace
