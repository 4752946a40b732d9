// The splash window at start: it closes on its timer or at a click, opens a document handed over
// meanwhile, and starts the guided tutorial after it.
#include "HelpFixture.h"

#include "help/SplashWin.h"
#include "kit/rules/Files.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Writes a project file called after the caption into the folder and returns its path. The caption
// also goes into the file's text between fixed lines, and the tests read it back as the first
// item's Text to tell which document was loaded.
QString writeProject(const QString& folder, const QString& caption)
{
    const QString file = folder + QStringLiteral("/") + caption + QStringLiteral(".qmx");
    // EXPECT rather than ASSERT, because googletest's fatal assertions can only be used in
    // functions that return void, and this helper returns the path.
    EXPECT_TRUE(kit::writeTextFileAtomically(file,
        QStringLiteral("qmxv1.7\n865\n545\n1410\n1\n360\n0\n312\n272\nZGVlcGJsdWU=\n-1\n-1\n-1\n0\n0\n")
            + caption + QStringLiteral("\nMA==\n0\nMA==\n0\n0\neeEnNn\nRW5kT2ZQcm9qZWN0RmlsZQ==\n")));
    return file;
}

} // namespace

TEST_F(HelpTest, TheSplashGreetsAtStartAndClosesOnItsTimer)
{
    Window1& w = mainWindow();
    QPointer<SplashWin> splash = SplashWin::existing();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(QSize(splash->Width(), splash->Height()), QSize(263, 241));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->Title(), "OK") << "the start-up titles it";
    // Centred on the main window (give or take the pixel its last layout added), then 200 pixels
    // to the left and 50 down.
    const QPoint centred = w.geometry().center() - QPoint(263 / 2, 241 / 2);
    // The allowed Manhattan distance of 6 takes up the pixel or so the main window's last layout
    // may add. The target is the main window's centre minus half the splash (131, 120 by integer
    // division), then moved by (-200, 50).
    EXPECT_LE((splash->pos() - (centred + QPoint(-200, 50))).manhattanLength(), 6)
        << splash->pos().x() << "," << splash->pos().y() << " main " << w.geometry().x() << ","
        << w.geometry().y() << " " << w.geometry().width() << "x" << w.geometry().height();
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_TRUE(splash->Timer1->isSingleShot());
    // A single-shot timer of 2000 ms is what closes the splash on its own.
    EXPECT_EQ(splash->Timer1->interval(), 2000);
    const QImage shot = qmtest::grab(splash);
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_NE(shot.pixelColor(131, 100), QColor(Qt::white)) << "the logo is drawn";
    // Nothing is recorded in calls while the splash is still up; the tutorial is only asked for
    // when it closes.
    EXPECT_TRUE(calls.isEmpty());

    // fire() runs the timeout at once instead of waiting two seconds. After events run, the
    // QPointer is null, so the splash was deleted and not merely hidden.
    splash->Timer1->fire();
    qmtest::processEvents();
    EXPECT_FALSE(splash);
    EXPECT_EQ(calls, QStringList { "tutorial" });
    EXPECT_EQ(SplashWin::existing(), nullptr);
}

TEST_F(HelpTest, AClickClosesTheSplashAtOnceAndStartsTheTutorialOnce)
{
    mainWindow();
    QPointer<SplashWin> splash = SplashWin::existing();
    ASSERT_TRUE(splash);
    // The timer is held through a QPointer because it may be deleted together with the splash.
    QPointer<kit::Timer> timer = splash->Timer1;
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(250, 230));
    // The tutorial is recorded before any events are processed, so the click starts it
    // synchronously. The timer is gone or stopped, so it cannot start a second one later.
    EXPECT_EQ(calls, QStringList { "tutorial" });
    EXPECT_TRUE(!timer || !timer->isActive()) << "nothing left to fire";
    qmtest::processEvents();
    EXPECT_FALSE(splash);
    // Still only one tutorial after the deferred deletion has run.
    EXPECT_EQ(calls, QStringList { "tutorial" });
}

TEST_F(HelpTest, ASplashClosedOtherwiseStartsNoTutorial)
{
    mainWindow();
    ASSERT_NE(SplashWin::existing(), nullptr);
    // Close() called directly, without the timer or a click, ends the splash without starting a
    // tutorial.
    SplashWin::existing()->Close();
    qmtest::processEvents();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(HelpTest, NoSplashWhenADocumentCameAtLaunch)
{
    QTemporaryDir dir;
    // A document path given on the command line brings up the main window with no splash at all.
    App::instance().StartUp(
        { QStringLiteral("quillmere"), writeProject(dir.path(), QStringLiteral("Garden")) });
    EXPECT_NE(Window1::existing(), nullptr);
    EXPECT_EQ(SplashWin::existing(), nullptr);
}

TEST_F(HelpTest, ADocumentHandedOverDuringTheSplashOpensAgainWhenItCloses)
{
    QTemporaryDir dir;
    const QString file = writeProject(dir.path(), QStringLiteral("Garden"));
    Window1& w = mainWindow();
    ASSERT_NE(SplashWin::existing(), nullptr);
    App::instance().Event_OpenDocument(file);
    DragCanvas* pad = w.Pad1;
    EXPECT_EQ(pad->mSavedPics->front()->Text, "Garden");
    // The level pointer is kept so the test can show below that closing the splash loads the file
    // again into a new level.
    const LevelPtr first = pad->mSavedPics;

    QTest::mouseClick(SplashWin::existing(), Qt::LeftButton);
    EXPECT_NE(pad->mSavedPics, first) << "read a second time";
    EXPECT_EQ(pad->mSavedPics->front()->Text, "Garden");
    EXPECT_EQ(calls, QStringList { "tutorial" });
}

// Unlike the test above, the document here has been changed and projmod is set. Closing the splash
// then keeps the edited Text and the modified flag, and does not read the file again.
TEST_F(HelpTest, TheSplashKeepsChangesMadeToTheDocumentHandedOver)
{
    QTemporaryDir dir;
    const QString file = writeProject(dir.path(), QStringLiteral("Garden"));
    Window1& w = mainWindow();
    App::instance().Event_OpenDocument(file);
    DragCanvas* pad = w.Pad1;
    pad->mSavedPics->front()->Text = QStringLiteral("Garden plan");
    pad->projmod = true;

    SplashWin::existing()->Timer1->fire();
    EXPECT_EQ(pad->mSavedPics->front()->Text, "Garden plan");
    EXPECT_TRUE(pad->projmod);
    EXPECT_EQ(calls, QStringList { "tutorial" });
}

TEST_F(HelpTest, AHandedOverDocumentGoneBeforeTheSplashClosesIsReported)
{
    QTemporaryDir dir;
    const QString file = writeProject(dir.path(), QStringLiteral("Garden"));
    Window1& w = mainWindow();
    App::instance().Event_OpenDocument(file);
    const LevelPtr shown = w.Pad1->mSavedPics;
    ASSERT_TRUE(QFile::remove(file));

    QStringList seen;
    // Each alert also records the calls joined at that moment. The empty second entry shows that
    // no tutorial had started when the box appeared.
    kit::seams().alert = [&](const QString& text) { seen << text << calls.join(','); };
    QTest::mouseClick(SplashWin::existing(), Qt::LeftButton);
    // The box comes first, the tutorial after it.
    EXPECT_EQ(seen, QStringList({ QStringLiteral("Cannot locate project file: ") + file, QString() }));
    EXPECT_EQ(calls, QStringList { "tutorial" });
    // The missing file leaves the level already shown untouched.
    EXPECT_EQ(w.Pad1->mSavedPics, shown);
}
