// The about box as the Help menu's About command and the help centre show it: its notices, its
// two link labels, and its large-font layout.
#include "HelpFixture.h"

#include "help/AboutAboutWin.h"
#include "help/LinkLabel.h"

#include <QFrame>
#include <QLabel>

namespace {

// Triggers the Help menu's About item and pumps events so the command finishes, then takes the box
// it left. existing() returns a box only if one is already built, and EXPECT_NE only records a
// failure.
AboutAboutWin& chooseAbout()
{
    MenuBar1::instance().item(QStringLiteral("About"))->trigger();
    qmtest::processEvents();
    AboutAboutWin* box = AboutAboutWin::existing();
    EXPECT_NE(box, nullptr);
    return *box;
}

} // namespace

TEST_F(HelpTest, TheAboutCommandShowsTheSupportNotice)
{
    mainWindow();
    AboutAboutWin& box = chooseAbout();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Title(), "About Quillmere Fernlock Edition");
    EXPECT_EQ(QSize(box.Width(), box.Height()), QSize(459, 300));
    // The blank lines in the support notice leave room for the two link labels. Those labels sit
    // over the notice at y 200 and 260.
    EXPECT_EQ(box.StaticText2->text(),
        "\n\n\nFor technical support, please contact us at:\n\n\n\nor check our website at:\n");
    EXPECT_EQ(box.StaticText3->text(), AboutAboutWin::kSupportEmail);
    EXPECT_EQ(box.StaticText4->text(), AboutAboutWin::kWebSite + QStringLiteral("/support.html"));
    EXPECT_EQ(box.StaticText3->geometry(), QRect(20, 200, 180, 20));
    EXPECT_EQ(box.StaticText4->geometry(), QRect(20, 260, 180, 20));
    // Splitting on '\n' gives three parts, so the product text holds exactly two line breaks.
    EXPECT_EQ(box.StaticText1->text().split('\n').size(), 3) << "product line and rights notice";
    // At rest the link is blue with no underline. The underline comes only while the pointer is
    // over it.
    EXPECT_EQ(box.StaticText3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(box.StaticText3->font().underline());
    // Each address's drawn width must fit the label's 180 pixels, so no part of it is cut off.
    for (QLabel* link : { static_cast<QLabel*>(box.StaticText3), static_cast<QLabel*>(box.StaticText4) })
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->width())
            << "the whole address shows";
    qmtest::grab(&box);

    // Chosen again over an open box: the same box, still in its support form.
    AboutAboutWin& again = chooseAbout();
    // Choosing About again reuses the open box instead of building a second one, and keeps its
    // support text.
    EXPECT_EQ(&again, &box);
    EXPECT_EQ(again.StaticText3->text(), AboutAboutWin::kSupportEmail);
}

TEST_F(HelpTest, TheFormNoticeUntilSupportIsAskedFor)
{
    mainWindow();
    // instance() builds the box without the About command. It therefore shows the contact address
    // and the bare website.
    AboutAboutWin& box = AboutAboutWin::instance();
    EXPECT_EQ(box.StaticText3->text(), AboutAboutWin::kContactEmail);
    EXPECT_EQ(box.StaticText4->text(), AboutAboutWin::kWebSite);
    EXPECT_TRUE(box.StaticText2->text().endsWith("\n\n\n\nor check our website at:\n\n\n"));
    qmtest::grab(&box);

    // Closed and fetched again: a fresh box with the form's notice.
    chooseAbout();
    // Closing the box and pumping events lets it go, so instance() then builds a fresh box. Its
    // contact address shows the support form did not carry over.
    AboutAboutWin::existing()->Close();
    qmtest::processEvents();
    EXPECT_EQ(AboutAboutWin::instance().StaticText3->text(), AboutAboutWin::kContactEmail);
}

TEST_F(HelpTest, TheAboutLinksShowTheFingerAndOpenWhatTheyShow)
{
    mainWindow();
    AboutAboutWin& box = chooseAbout();
    // Moves the splash and main window out of the way so the offscreen hover events reach the box.
    clearTheWayTo(&box);
    for (help::LinkLabel* link : { box.StaticText3, box.StaticText4 }) {
        SCOPED_TRACE(link->objectName().toStdString());
        QTest::mouseMove(link, QPoint(10, 10));
        // The cursor is read from the box, not from the link, so the box owns the hand shape.
        EXPECT_EQ(box.cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().underline());
        // Moving to an empty spot of the form brings back the arrow and removes the underline.
        QTest::mouseMove(box.form(), QPoint(300, 150));
        EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(link->font().underline());
    }

    QTest::mouseClick(box.StaticText3, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(box.StaticText4, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(urls,
        QStringList({ "mailto:" + AboutAboutWin::kSupportEmail,
            "http://" + AboutAboutWin::kWebSite + "/support.html" }));
    EXPECT_TRUE(box.isVisible()) << "the links leave the box open";
}

TEST_F(HelpTest, TheAboutBoxOnALargeFontScreen)
{
    // Sets the App's ldpi to 1 before the main window and box are built, so they are laid out
    // under it.
    App::instance().ldpi = 1;
    mainWindow();
    AboutAboutWin& box = AboutAboutWin::instance();
    for (QLabel* label : { box.StaticText1, static_cast<QLabel*>(box.StaticText2),
             static_cast<QLabel*>(box.StaticText3), static_cast<QLabel*>(box.StaticText4) })
        EXPECT_EQ(label->font().family(), kit::Graphics::familyFor("Arial"))
            << label->objectName().toStdString();
    EXPECT_EQ(box.Rectangle1->geometry(), QRect(4, 28, 202, 83));
    EXPECT_EQ(box.StaticText1->geometry(), QRect(7, 33, 196, 77));
    EXPECT_EQ(box.StaticText2->geometry(), QRect(7, 112, 196, 190));
    EXPECT_EQ(box.Height(), 300);
    EXPECT_EQ(box.StaticText3->geometry(), QRect(20, 200, 180, 20));
    EXPECT_EQ(box.StaticText4->geometry(), QRect(20, 260, 180, 20));

    // Support twice: the links move once.
    for (int i = 0; i < 2; ++i) {
        box.SetSupport();
        EXPECT_EQ(box.StaticText3->geometry(), QRect(20, 185, 180, 20));
        EXPECT_EQ(box.StaticText4->geometry(), QRect(7, 260, 220, 20));
    }
    qmtest::grab(&box);
}
