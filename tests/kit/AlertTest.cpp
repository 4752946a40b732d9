// The alert box as a person meets it: what it says is shown as written, markup and all, never
// taller than the screen nor a line wider than the box, and Return closes it.
#include "kit/Controls.h"
#include "kit/rules/Seams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

struct Shown {
    QString text;
    int labelHeight = 0;
    int boxHeight = 0;
    bool closedByReturn = false;
    int labelWidth = 0;
    int widestLine = 0; // of the text as the label wraps it
    int boxWidth = 0;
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
        shown.labelWidth = label->contentsRect().width();
        shown.widestLine
            = QFontMetrics(label->font())
                  .boundingRect(QRect(0, 0, shown.labelWidth, 1 << 24), Qt::TextWordWrap, shown.text)
                  .width();
        shown.boxWidth = box->frameGeometry().width();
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

// A value with no place to break (a whole line of a file, a run of letters outside the basic plane)
// is cut to the box's width with "…", the words around it kept; text that wraps is left whole.
TEST(Alert, ALineWiderThanTheBoxIsCutToItsWidth)
{
    const QString bold = QString::fromUcs4(U"\U0001D400"); // a letter outside the basic plane
    struct Row {
        const char* name;
        QString text;
        QString start, end; // kept as written
        bool cut;
    };
    const Row rows[] = {
        { "a 1 MB line", QStringLiteral("DUE:") + QString(1 << 20, QLatin1Char('7')),
            QStringLiteral("DUE:777"), QString(QChar(0x2026)), true },
        { "a long value among words",
            QStringLiteral("Cannot read \"") + QString(5000, QLatin1Char('W'))
                + QStringLiteral("\" in task Pay."),
            QStringLiteral("Cannot read \"WWW"), QStringLiteral("\u2026 in task Pay."), true },
        { "letters outside the basic plane", QStringLiteral("Skipped: ") + bold.repeated(3000),
            QStringLiteral("Skipped: ") + bold, bold + QChar(0x2026), true },
        { "words of a script without blanks, which wrap", QString::fromUcs4(U"\u6587\u5B57").repeated(100),
            QString::fromUcs4(U"\u6587\u5B57"), QString::fromUcs4(U"\u6587\u5B57"), false },
    };
    const QRect screen = kit::availableGeometry();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Shown shown = alertOf(row.text);
        EXPECT_LE(shown.widestLine, shown.labelWidth) << "a line overflows the box";
        EXPECT_LE(shown.boxWidth, screen.width());
        EXPECT_LE(shown.boxHeight, screen.height());
        EXPECT_TRUE(shown.text.startsWith(row.start));
        EXPECT_TRUE(shown.text.endsWith(row.end));
        EXPECT_TRUE(QStringView(shown.text).isValidUtf16()) << "a character split in halves";
        if (row.cut) {
            EXPECT_LT(shown.text.size(), 2000);
        } else {
            EXPECT_EQ(shown.text, row.text);
        }
        EXPECT_TRUE(shown.closedByReturn);
    }
}

// A run cut to a width keeps every character that fits before the "…": one more would not fit.
TEST(Alert, ARunCutToAWidthKeepsAllThatFits)
{
    const QFont font(QStringLiteral("Arial"), 12);
    const QFontMetricsF metrics(font);
    const QString bold = QString::fromUcs4(U"\U0001D400"); // a letter outside the basic plane
    const struct {
        const char* name;
        QString unit; // one character as the eye sees it, repeated to make the run
    } rows[] = {
        { "letters", QStringLiteral("x") },
        { "wide letters", QStringLiteral("W") },
        { "a letter and its vowel sign", QStringLiteral("\u0915\u093F") },
        { "letters outside the basic plane", bold },
    };
    const int width = 200;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString cut
            = kit::cutToBox(QStringLiteral("one ") + row.unit.repeated(1000) + QStringLiteral(" two"), width,
                1000, QFontMetrics(font));
        ASSERT_TRUE(cut.startsWith(QStringLiteral("one ")));
        ASSERT_TRUE(cut.endsWith(QStringLiteral("\u2026 two")));
        const QString run = cut.mid(4, cut.size() - 4 - 4);
        EXPECT_LE(std::ceil(metrics.horizontalAdvance(run)), width);
        const QString kept = run.chopped(1);
        ASSERT_EQ(kept.size() % row.unit.size(), 0) << "a character cut between its parts";
        EXPECT_EQ(kept, row.unit.repeated(kept.size() / row.unit.size()));
        EXPECT_GT(metrics.horizontalAdvance(kept + row.unit + QChar(0x2026)), width)
            << "cut shorter than needed";
    }
}
