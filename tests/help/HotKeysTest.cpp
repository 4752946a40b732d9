// The list of keyboard shortcuts, reached from the help centre's "Hotkeys" link.
#include "HelpFixture.h"

#include "help/AboutWin.h"
#include "help/HotKeyWinMac.h"

#include <QFrame>
#include <QLabel>

namespace {

// Opens the help centre from the Help menu, clicks its StaticText6 link and returns whatever hot
// key window then exists. Pending events are run first, so the check that the help centre has gone
// sees the state the click left behind. The result is null if no hot key window came up.
HotKeyWinMac* chooseHotkeys()
{
    MenuBar1::instance().item(QStringLiteral("HelpAbout"))->trigger();
    QTest::mouseClick(qmtest::child(AboutWin::existing(), QStringLiteral("StaticText6")), Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(AboutWin::existing(), nullptr);
    return HotKeyWinMac::existing();
}

} // namespace

TEST_F(HelpTest, TheHotkeysLinkListsTheShortcuts)
{
    mainWindow();
    HotKeyWinMac* w = chooseHotkeys();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Title(), "Quillmere Hot Key Help");
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(613, 460));
    EXPECT_EQ(w->StaticText1->text(), "Hot Keys (Keyboard Shortcuts)");
    EXPECT_TRUE(w->StaticText1->font().bold());

    // Each column is a single label, so its lines are found by splitting its text on newlines: 30
    // lines on the left and 28 on the right.
    const QStringList left = w->StaticText2->text().split('\n');
    const QStringList right = w->StaticText3->text().split('\n');
    ASSERT_EQ(left.size(), 30);
    ASSERT_EQ(right.size(), 28);
    // Headings, the empty lines between sections, and leaders of the listed lengths.
    EXPECT_EQ(left[0], "File Tools:");
    EXPECT_EQ(left[12], "Navigation Tools:");
    EXPECT_EQ(left[21], "Edit Tools:");
    for (int empty : { 1, 10, 11, 13, 19, 20, 22 })
        EXPECT_TRUE(left[empty].isEmpty()) << empty;
    for (int empty : { 1, 3, 5, 14, 16, 22, 24 })
        EXPECT_TRUE(right[empty].isEmpty()) << empty;
    // In the left column the dot leaders bring each action to the same place: "Ctrl+Shift+S" is 12
    // characters plus 13 dots, and "Left Arrow" is 10 plus 15, so both actions start after 25
    // characters.
    EXPECT_EQ(left[5], "Ctrl+Shift+S" + QString(13, '.') + "Save As");
    EXPECT_EQ(left[18], "Left Arrow" + QString(15, '.') + "Highlight next item counter-clockwise");
    EXPECT_EQ(right[0], "Ctrl+?" + QString(28, '.') + "HELP");
    EXPECT_EQ(right[19], "Ctrl+Alt+X" + QString(17, '.') + "Remove from Fernlock");
    EXPECT_EQ(right[27], "Ctrl+X" + QString(23, '.') + "Cut");
    for (QLabel* column : { w->StaticText2, w->StaticText3 }) {
        EXPECT_TRUE(column->wordWrap()) << "a long line wraps inside its column";
        // heightForWidth at the label's own width gives the height its wrapped text needs. If that
        // is no more than the label's height, every line is shown in full.
        EXPECT_LE(column->heightForWidth(column->width()), column->height()) << "no line is cut off";
    }
    qmtest::grab(w);

    // From the help centre again while it is open: the same window.
    EXPECT_EQ(chooseHotkeys(), w);
}

TEST_F(HelpTest, TheShortcutListOnALargeFontScreen)
{
    // ldpi is set before the main window is built, so the hot key window is laid out for the
    // large-font screen. It is 100 pixels taller (460 to 560), and each column is 500 high.
    App::instance().ldpi = 1;
    mainWindow();
    HotKeyWinMac& w = HotKeyWinMac::instance();
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(613, 560));
    for (QLabel* column : { w.StaticText2, w.StaticText3 }) {
        EXPECT_EQ(column->height(), 500);
        EXPECT_EQ(column->font().family(), kit::Graphics::familyFor("Arial"));
        EXPECT_EQ(column->font().pixelSize(), 12) << "room enough at this height";
    }
    EXPECT_EQ(w.Separator1->geometry(), QRect(296, 40, 14, 490));
    EXPECT_EQ(w.StaticText1->geometry(), QRect(14, 7, 278, 26));
}
