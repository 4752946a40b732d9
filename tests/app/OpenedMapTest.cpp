// The map as a person finds it after File > Open: which nodes look selected.
#include "app/AppFixture.h"
#include "kit/rules/Picture.h"
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"

namespace {

// The selection frame shows in a node's mask just inside the picture's left edge, where a node
// that is not selected is transparent.
bool looksSelected(const DragPicPtr& node)
{
    const QImage mask = node->image.mask().image();
    return !mask.isNull() && qRed(mask.pixel(2, 55)) < 128;
}

QStringList selectedLooking(const DragCanvas& pad)
{
    QStringList out;
    for (const DragPicPtr& n : *pad.mPics) {
        if (looksSelected(n)) out << n->Text;
    }
    return out;
}

} // namespace

TEST_F(AppTest, AfterOpeningNoNodeLooksSelectedAndAClickSelectsOne)
{
    // Two seconds between readings of the clock: no two clicks make a double click. The day lies
    // amid the examples' dates, so that opening gives their tasks new statuses.
    kit::seams().ticks = [n = qint64(0)]() mutable { return n += 120; };
    qmtest::setNow(QDateTime(QDate(2027, 6, 1), QTime(9, 0)));
    Window1& w = mainWindow();
    DragCanvas* pad = w.Pad1;
    for (const char* example : { "Product Launch.qmx", "Garden.qmx" }) {
        SCOPED_TRACE(example);
        pad->projmod = false;
        const QString file = projectfile::examplesFolder() + QLatin1Char('/') + QLatin1String(example);
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        App::instance().RunMenuHandler(QStringLiteral("FileOpen"));
        qmtest::processEvents();
        ASSERT_GT(pad->mPics->size(), 3u);
        EXPECT_EQ(pad->Highlit, nullptr);
        EXPECT_EQ(selectedLooking(*pad), QStringList {});
        qmtest::grab(&w, QString::fromLatin1(example).section(QLatin1Char('.'), 0, 0));

        const DragPicPtr second = pad->mPics->at(2);
        QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(second->x, second->y));
        qmtest::processEvents();
        EXPECT_EQ(pad->Highlit, second);
        EXPECT_EQ(selectedLooking(*pad), QStringList { second->Text });
    }
}
