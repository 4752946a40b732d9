// The toolbar as a person sees and uses it: the label under the zone button in both modes, the
// Print button, the Save menu's template and the remote items of the Open and Save menus.
#include "app/AppFixture.h"

#include "commands/CommandSupport.h"
#include "commands/PendingWindows.h"
#include "messages/MsgWin.h"
#include "model/CanvasFixture.h"
#include "support/rules/Trees.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class ToolbarItemsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The pending-window hooks are reset on both sides of each test, so a hook set in one
        // test, such as showRemoteProject below, cannot reach the next.
        commands::resetPendingWindows();
    }
    void TearDown() override
    {
        // The reset comes before the base tear-down, the reverse of SetUp's order.
        commands::resetPendingWindows();
        AppTest::TearDown();
    }

    // Answers the next menu that pops up with the item of that text.
    static void choose(const QString& item)
    {
        // The item is registered before the click that pops the menu up. The failure callback runs
        // only when the menu that appears has no item with that text, and it names that menu by
        // its object name.
        qmtest::chooseFromMenus(item, nullptr, [item](QMenu* menu) {
            ADD_FAILURE() << "no item " << item.toStdString() << " in " << menu->objectName().toStdString();
        });
    }

    static void click(QWidget* button)
    {
        // The move and the press both land at (10, 10) inside the button. processEvents then runs
        // the work queued by the click, so the caller's checks see its effects.
        QTest::mouseMove(button, QPoint(10, 10));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    }

    // The pointer leaves the toolbar for the canvas, so that no button shows its lit picture.
    static void pointerToCanvas(Window1& w)
    {
        // The pointer enters Button1 first, so the move to the canvas at (300, 300) always leaves
        // the toolbar, wherever earlier steps put the pointer.
        QTest::mouseMove(w.Button1, QPoint(10, 10));
        QTest::mouseMove(w.Pad1, QPoint(300, 300));
        qmtest::processEvents();
    }

    // The next message box is answered with the button of that caption; its code is noted.
    void answerMessage(const QString& button)
    {
        // The callback runs on the next modal window and casts it to MsgWin without a check, so it
        // must be armed only before an action that shows a message box. The box's code is recorded
        // before any click, so it is kept even when no button matches.
        qmtest::whenModal([this, button](QWidget* w) {
            auto* box = static_cast<MsgWin*>(w);
            messages << box->CurrentCode;
            // Only visible buttons are tried, and the first whose caption matches is clicked. When
            // none match, the box is closed so the modal wait ends.
            for (QPushButton* b : { box->PushButton1, box->PushButton2, box->PushButton3 }) {
                if (b->isVisible() && b->text() == button) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
            ADD_FAILURE() << "no button " << button.toStdString();
            box->Close();
        });
    }

    // These are the codes of the message boxes answered through answerMessage, in order.
    QList<int> messages;
    // These are the titles a test's hook received, compared after the click that should trigger
    // them.
    QStringList calls;
};

// The desktop's font for one test, put back however the test ends.
class DesktopFont {
public:
    explicit DesktopFont(qreal points)
    {
        // old_ gets QApplication::font() from its member initialiser before this body runs, so f
        // starts from the current desktop font and only its point size changes.
        QFont f = old_;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    ~DesktopFont() { QApplication::setFont(old_); }
    // Copying is deleted so the font is restored by exactly one destructor.
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont old_ = QApplication::font();
};

} // namespace

TEST_F(ToolbarItemsTest, TheFocusLabelShowsItsWholeTextInBothModes)
{
    // Each case pairs a desktop point size with an ldpi setting. ldpi 1 expects the label 65 px
    // wide, and 0 expects 48 px.
    struct Case {
        const char* name;
        qreal desktopPoints;
        int ldpi;
    };
    for (const Case& c : { Case { "usual", 9, 0 }, Case { "large desktop font", 16, 0 },
             Case { "large-font screen", 12, 1 } }) {
        SCOPED_TRACE(c.name);
        const DesktopFont font(c.desktopPoints);
        // ldpi is set before mainWindow() is called, and it is put back to 0 at the end of each
        // pass.
        App::instance().ldpi = c.ldpi;
        // The window opens away from where earlier clicks left the pointer.
        QCursor::setPos(0, 0);
        Window1& w = mainWindow();
        QLabel* label = w.StaticText1;
        const int left = label->x();
        EXPECT_EQ(label->width(), c.ldpi ? 65 : 48);
        // The label passes when its pixel size is at least 8 and its text's advance fits its
        // width. For example, "Focus On" must fit in 48 px in the usual case.
        const auto whole = [label] {
            EXPECT_GE(label->font().pixelSize(), 8);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << label->text().toStdString() << " at " << label->font().pixelSize() << " px";
        };
        pointerToCanvas(w);
        whole();
        // Spaces become underscores for the grabbed images' names, so "large desktop font" gives
        // "large_desktop_font_normal".
        const QString suffix = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        qmtest::grab(&w, suffix + QStringLiteral("_normal"));

        // The first click on Canvas3 turns focus on. The label then reads "Focus On", sits 9 px
        // left of where it started and turns orange. The second click puts back "Focus", the
        // starting x and black.
        click(w.Canvas3);
        pointerToCanvas(w);
        ASSERT_TRUE(w.Pad1->FocusOn);
        EXPECT_EQ(label->text(), "Focus On");
        EXPECT_EQ(label->x(), left - 9);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x00));
        whole();
        qmtest::grab(&w, suffix + QStringLiteral("_focus"));

        click(w.Canvas3);
        EXPECT_EQ(label->text(), "Focus");
        EXPECT_EQ(label->x(), left);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The windows are closed and ldpi is reset, so the next case does not start with this
        // case's window or setting.
        qmtest::closeAllWindows();
        App::instance().ldpi = 0;
    }
}

TEST_F(ToolbarItemsTest, BrainstormModeOpensAndClosesWithTheButton)
{
    Window1& w = mainWindow();
    click(w.BrainStormButton);
    EXPECT_TRUE(w.BrainstormOn);
    click(w.BrainStormButton);
    EXPECT_FALSE(w.BrainstormOn);
}

TEST_F(ToolbarItemsTest, PrintReturnsToTheMapAndPrintsTheLevelOnOnePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Window1& w = mainWindow();
    w.Pad1->Reset();
    addDrawnNode(*w.Pad1, QStringLiteral("Alpha"), 100, 100, true, QStringLiteral("green"));
    w.Pad1->RedrawCluster();
    w.Pad1->FullRedraw();
    // Mode2 switches to viewmode 1, and the Print button is expected to bring the view back to 0.
    click(w.Mode2);
    ASSERT_EQ(w.viewmode, 1);

    // Cancelled: nothing is printed, but the map is back.
    const QString pdf = qEnvironmentVariableIsSet("QM_GRAB_DIR")
        ? QDir(qEnvironmentVariable("QM_GRAB_DIR")).filePath(QStringLiteral("printed.pdf"))
        : dir.filePath(QStringLiteral("level.pdf"));
    // Any earlier file is removed so that it cannot satisfy the existence checks. When QM_GRAB_DIR
    // is set, the PDF is kept beside the grabbed images.
    QFile::remove(pdf);
    int asked = 0;
    bool print = false;
    w.Pad1->PFileName = QStringLiteral("Garden.qmx");
    // The print dialog seam answers instead of a person. It counts its calls, checks landscape and
    // a job name of "Garden" taken from "Garden.qmx" without its extension, points the printer at
    // the PDF and returns print.
    kit::seams().printDialog = [&](QPrinter& printer) {
        ++asked;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(printer.docName(), QStringLiteral("Garden")) << "the job is named after the project";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return print;
    };
    click(w.Button4);
    EXPECT_EQ(w.viewmode, 0);
    EXPECT_EQ(asked, 1);
    // With print false the view still returns to the map, but no file is written.
    EXPECT_FALSE(QFileInfo::exists(pdf));

    print = true;
    click(w.Button4);
    EXPECT_EQ(asked, 2);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Page objects are counted whether "/Type /Page" is followed by a newline or a space. "/Type
    // /Pages" matches neither, so the total must be exactly 1.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one page";
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the view is on the page";

    // What the page shows, for a person to look at.
    QImage page(842, 595, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    commands::paintPrintedView(
        painter, page.rect().adjusted(36, 36, -36, -36), w.Pad1->grab().toImage(), w.Title());
    painter.end();
    qmtest::keep(page, QStringLiteral("page"));
    // The level's nodes are drawn below the title line.
    int inked = 0;
    // Rows from 80 down lie below the title line. A pixel counts as ink when its grey level is
    // under 128, and more than 2000 such pixels show that the node was drawn.
    for (int y = 80; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(inked, 2000);
}

TEST_F(ToolbarItemsTest, MakeTemplateWritesTheProjectCleared)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Window1& w = mainWindow();
    DragCanvas* pad = w.Pad1;
    pad->Reset();
    pad->mPics->front()->Text = QStringLiteral("Garden");
    const DragPicPtr task = addDrawnNode(*pad, QStringLiteral("Dig"), 100, 100, true, QStringLiteral("grey"));
    pad->RedrawCluster();
    pad->FullRedraw();
    pad->Highlit = task;
    // KDOK marks the highlit task done. Done being true is the precondition for checking that the
    // template clears it, and the box shown on completion is closed.
    w.KDOK();
    ASSERT_TRUE(task->Done);
    MsgWin::instance().Close(); // the project is complete
    task->Notes = QStringLiteral("by hand");
    // projmod is cleared so that the later check shows making a template leaves it false.
    pad->projmod = false;

    QList<kit::FileDialogRequest> dialogs;
    // Every request is recorded. A Save request is answered with its default name inside the
    // temporary dir, and any other request with the template written there.
    kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
        dialogs << r;
        return r.kind == kit::FileDialogRequest::Save ? dir.filePath(r.defaultName)
                                                      : dir.filePath("Garden_Template.qmx");
    };

    // Cancel writes nothing.
    choose(QStringLiteral("Make Template"));
    // Code 44 is the question asked first. Cancel stops there, before any file dialog.
    answerMessage(QStringLiteral("Cancel"));
    click(w.Button3);
    EXPECT_EQ(messages, QList<int> { 44 });
    EXPECT_TRUE(dialogs.isEmpty());

    // Yes asks where, offering the project's name, and writes the template there.
    choose(QStringLiteral("Make Template"));
    answerMessage(QStringLiteral("Yes"));
    click(w.Button3);
    // Answering Yes gives exactly one Save dialog, which offers the root's text plus
    // "_Template.qmx", and then message 45. PFileName is empty afterwards, so the project is not
    // tied to the template.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].defaultName, "Garden_Template.qmx");
    const QString file = dir.filePath(QStringLiteral("Garden_Template.qmx"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(MsgWin::instance().CurrentCode, 45);
    MsgWin::instance().Close();
    EXPECT_FALSE(pad->projmod) << "the project itself is no more saved than before";
    EXPECT_TRUE(pad->PFileName.isEmpty());

    // Opened from the Open menu, the template holds the task undone, without dates or notes.
    choose(QStringLiteral("Open"));
    click(w.Button2);
    // The template loads two saved pictures, and the second is the task, now undone, at 0 percent,
    // with no dates and no notes.
    ASSERT_EQ(pad->mSavedPics->size(), 2U);
    const DragPicPtr copy = pad->mSavedPics->at(1);
    EXPECT_EQ(copy->Text, "Dig");
    EXPECT_FALSE(copy->Done);
    EXPECT_EQ(copy->PDone, 0);
    EXPECT_FALSE(copy->dateF);
    EXPECT_FALSE(copy->dateS);
    EXPECT_TRUE(copy->Notes.isEmpty());
}

TEST_F(ToolbarItemsTest, TheRemoteItemsOpenTheRemoteWindowInTheirMode)
{
    Window1& w = mainWindow();
    // The hook records each title in place of opening a window.
    commands::pendingWindows().showRemoteProject = [this](const QString& title) { calls << title; };

    // Open Remote explains itself first, then opens the window to download.
    choose(QStringLiteral("Open Remote"));
    // Open Remote shows message 49 before the window. Save Remote opens its window at once, so
    // messages still holds that single code.
    answerMessage(QStringLiteral("OK"));
    click(w.Button2);
    EXPECT_EQ(messages, QList<int> { 49 });
    EXPECT_EQ(calls, QStringList { "Open Project from Remote Location" });

    calls.clear();
    choose(QStringLiteral("Save Remote"));
    click(w.Button3);
    EXPECT_EQ(calls, QStringList { "Upload Project to Remote Location" });
    EXPECT_EQ(messages, QList<int> { 49 }) << "saving asks nothing first";
}

TEST_F(ToolbarItemsTest, TheGoalMapButtonBuildsTheMapRowsFromTheWholeTree)
{
    Window1& w = mainWindow();
    DragCanvas* pad = w.Pad1;
    pad->Reset();
    const DragPicPtr owner
        = addDrawnNode(*pad, QStringLiteral("Plan"), 100, 100, true, QStringLiteral("grey"));
    addDrawnNode(*pad, QStringLiteral("Buy"), 100, 100, true, QStringLiteral("grey"));
    // Plan gets a sub-level of two nodes. The tree then has 2 levels and 3 leaves (Buy, Draw and
    // Measure), and Plan's nsub is 2.
    qmtest::subLevel(
        owner, { qmtest::node(QStringLiteral("Draw")), qmtest::node(QStringLiteral("Measure")) });
    pad->RedrawCluster();
    pad->FullRedraw();
    click(w.GmapButton);
    EXPECT_EQ(pad->nlevel, 2);
    EXPECT_EQ(pad->nleaves, 3);
    EXPECT_EQ(owner->nsub, 2);
}
