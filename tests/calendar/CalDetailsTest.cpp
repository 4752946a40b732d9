// The day-details window: its captions, the copies to the clipboard and the one-page print.
#include "calendar/CalDetails.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// Every test starts from the shared window holding two lines and a title. The clipboard is set to
// "before", so a copy that does nothing shows up as a wrong text.
class CalDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // instance() hands the single window. After Close, existing() returns null, so the next
        // test's SetUp gets a new one.
        details = &CalDetails::instance();
        details->SetText(QStringLiteral("Alpha\nBeta\n"));
        details->SetTitle(QStringLiteral("Wednesday, March 13, 2024"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override { qmtest::closeAllWindows(); }

    CalDetails* details = nullptr;
};

TEST_F(CalDetailsTest, CopiesAllOrTheSelectionToTheClipboard)
{
    qmtest::grab(details);
    EXPECT_EQ(details->Text(), "Alpha\nBeta\n");
    EXPECT_EQ(details->size(), QSize(298, 300));
    EXPECT_TRUE(details->PushButton1->isDefault());

    // This button copies the whole text and leaves it all selected.
    QTest::mouseClick(details->PushButton3, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Alpha\nBeta\n");
    EXPECT_EQ(details->EditField1->textCursor().selectedText().size(), details->Text().size())
        << "the whole text stays selected";

    // "Copy" from the field's contextual menu copies the selection only.
    QTextCursor beta = details->EditField1->document()->find(QStringLiteral("Beta"));
    details->EditField1->setTextCursor(beta);
    QStringList shown;
    // The popup seam replaces showing the menu. It records every entry's text and chooses the
    // first, so the menu runs without a person; value(0) gives null on an empty menu.
    kit::seams().popupMenu = [&](QMenu* menu, const QPoint&) -> QAction* {
        for (QAction* a : menu->actions())
            shown << a->text();
        return menu->actions().value(0);
    };
    QWidget* viewport = details->EditField1->viewport();
    // The event goes to the viewport, where QPlainTextEdit receives its mouse events. The point
    // lies inside the text.
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &press);
    EXPECT_EQ(shown, QStringList { QStringLiteral("Copy") });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Beta");

    // Close gives the next use a fresh window.
    QTest::mouseClick(details->PushButton1, Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(CalDetails::existing(), nullptr);
}

TEST_F(CalDetailsTest, PrintsTheTitleAndTheCaptionsOnOnePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    // The answer of the scripted print dialog: false first, to cancel, then true.
    bool print = false;
    QPointF paperOrigin;
    // Printing at 72 dpi makes device units equal PDF points. The paint rectangle's top left is
    // recorded so every position read from the page can be measured from it.
    kit::seams().printDialog = [&](QPrinter& printer) {
        EXPECT_EQ(printer.resolution(), 72);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        paperOrigin = printer.pageLayout().paintRectPoints().topLeft();
        return print;
    };
    // More captions than a page holds: the rest is simply not printed.
    QString text;
    // Eighty caption lines are more than one page holds.
    for (int i = 1; i <= 80; ++i)
        text += QStringLiteral("Task %1\n").arg(i);
    details->SetText(text);

    QTest::mouseClick(details->PushButton2, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled dialog prints nothing";

    print = true;
    QTest::mouseClick(details->PushButton2, Qt::LeftButton);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Page objects are counted with either separator after "/Type /Page". "/Type /Pages" is not
    // counted, since an "s" follows.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one page";

    // Where the words landed, read back from the page.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: scripts/packages.sh installs poppler-utils";
    QProcess p;
    p.start(pdftotext, { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Returns the left edge, top and bottom of the first word element in the -bbox output with
    // exactly this text. If there is no match the captures are empty and read as 0, after the
    // EXPECT has already failed.
    auto word = [&](const QString& w) {
        const QRegularExpression re(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                           "yMax=\"([0-9.]+)\">%1</word>")
                .arg(QRegularExpression::escape(w)));
        const QRegularExpressionMatch m = re.match(html);
        EXPECT_TRUE(m.hasMatch()) << w.toStdString();
        return std::tuple(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble());
    };
    // Left ends and baselines (between the word's top and bottom) in page points.
    const auto [titleX, titleTop, titleBottom] = word(QStringLiteral("Wednesday,"));
    // The title's baseline is expected 50 points below the paint origin: the word's top must lie
    // above it, and its bottom no higher than 2 points above it.
    EXPECT_NEAR(titleX, paperOrigin.x() + 20, 1.5);
    EXPECT_LT(titleTop, paperOrigin.y() + 50);
    EXPECT_GT(titleBottom, paperOrigin.y() + 48);
    // The first "Task" found belongs to the first caption, expected 30 points in, with its
    // baseline at 100.
    const auto [textX, textTop, textBottom] = word(QStringLiteral("Task"));
    EXPECT_NEAR(textX, paperOrigin.x() + 30, 1.5);
    EXPECT_LT(textTop, paperOrigin.y() + 100);
    EXPECT_GT(textBottom, paperOrigin.y() + 98);
    // A lone ">80<" would be the number of the last caption, "Task 80".
    EXPECT_FALSE(html.contains(QStringLiteral(">80<"))) << "the last captions fall off the page";

    // The page for a person to look at.
    const QString ppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The page image is only made when pdftoppm is installed and QM_GRAB_DIR is set. It is
    // rendered at 50 dpi into the single file page.png.
    if (!ppm.isEmpty() && qEnvironmentVariableIsSet("QM_GRAB_DIR")) {
        QProcess::execute(ppm,
            { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page")) });
        qmtest::keep(QImage(dir.filePath(QStringLiteral("page.png"))), QStringLiteral("page"));
    }
}

} // namespace
