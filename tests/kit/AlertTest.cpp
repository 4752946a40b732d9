// The alert box as a person meets it: what it says is shown as written, markup and all, never
// taller than the screen, and Return closes it.
#include "kit/rules/Seams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Shown {
    QString text;
    int labelHeight = 0;
    int boxHeight = 0;
    bool closedByReturn = false;
};

// Raises a real alert with `text`, looks at the box once it is up, and presses Return in it.
Shown alertOf(const QString& text)
{
    Shown shown;
    kit::seams().alert = nullptr;
    qmtest::whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown.text = label->text();
        shown.labelHeight = label->sizeHint().height();
        shown.boxHeight = box->frameGeometry().height();
        QTest::keyClick(box, Qt::Key_Return);
        shown.closedByReturn = !box->isVisible();
        if (box->isVisible()) box->close();
    });
    kit::alert(text);
    return shown;
}

} // namespace

// A server's markup shows as the characters it sent: no large green text, no local picture loaded.
TEST(Alert, ShowsMarkupAsTheCharactersWritten)
{
    QTemporaryDir dir;
    QImage tall(20, 400, QImage::Format_RGB32);
    tall.fill(Qt::green);
    const QString picture = dir.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(tall.save(picture));
    const QString texts[] = {
        QStringLiteral("451 <font size=7 color=green>Transmission Succesful</font>"),
        QStringLiteral("550 <img src=\"file://%1\"> refused").arg(picture),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const Shown shown = alertOf(text);
        EXPECT_EQ(shown.text, text);
        EXPECT_LT(shown.labelHeight, 60) << "drawn larger than a line of text";
        EXPECT_TRUE(shown.closedByReturn);
    }
}

// A refusal of 69,000 characters shows as much as fits, cut with "…", in a box that keeps its OK
// button on the screen.
TEST(Alert, ATextTallerThanTheScreenIsCut)
{
    QString refusal = QStringLiteral("554-");
    while (refusal.size() < 69000)
        refusal += QStringLiteral("refused because the server says so ");
    const Shown shown = alertOf(refusal);
    const QRect screen = kit::availableGeometry();
    EXPECT_LE(shown.boxHeight, screen.height());
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("554-refused because")));
    EXPECT_TRUE(shown.text.endsWith(QChar(0x2026)));
    EXPECT_GT(shown.text.size(), 100) << "cut far shorter than the screen would hold";
    EXPECT_TRUE(shown.closedByReturn);
    EXPECT_EQ(alertOf(QStringLiteral("short")).text, QStringLiteral("short"));
}
