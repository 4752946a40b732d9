// The export chooser and the import, reached as a person reaches them: the File menu, the
// toolbar's Save and Open menus, the chooser's two steps and the files they leave.
#include "app/MenuBar1.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/ExportWin.h"
#include "export/rules/ExportFiles.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

class ExportDialog : public DialogTest {
protected:
    QTemporaryDir dir;
    std::vector<kit::FileDialogRequest> asked; // every save dialog shown

    // Save dialogs answer with this name in the test folder (empty: cancelled).
    void answerSave(const QString& name)
    {
        kit::seams().fileDialog = [this, name](const kit::FileDialogRequest& r) {
            asked.push_back(r);
            return name.isEmpty() ? QString() : dir.filePath(name);
        };
    }
    static void menu(const char* item)
    {
        MenuBar1::instance().item(QString::fromLatin1(item))->trigger();
        qmtest::processEvents();
    }
    ExportWin* chooser()
    {
        ExportWin* c = ExportWin::existing();
        return c && c->isVisible() ? c : nullptr;
    }
    void cont()
    {
        ASSERT_TRUE(chooser());
        click(chooser()->PushButton1);
        qmtest::processEvents();
    }
    QByteArray read(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ExportDialog, ReportStepsWriteTheChosenFormat)
{
    w->Pad1->mSavedPics->front()->Text = QStringLiteral("Garden");
    addTask(QStringLiteral("Beds"));
    menu("FileExport");
    ExportWin* c = chooser();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Quillmere Export"));
    EXPECT_TRUE(c->RadioButton1->isChecked());
    EXPECT_FALSE(c->RadioButton3->isVisible());
    EXPECT_EQ(c->PushButton1->geometry().left(), 184);
    qmtest::grab(c, QStringLiteral("first"));

    cont(); // "Export Project Report": the format step, nothing written
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(chooser(), c);
    EXPECT_EQ(c->GroupBox1->title(), QStringLiteral("Export Project Report Data"));
    EXPECT_EQ(c->RadioButton1->text(), QStringLiteral("TEXT"));
    EXPECT_TRUE(c->RadioButton1->isChecked());
    EXPECT_EQ(c->RadioButton2->text(), QStringLiteral("CSV, for Spreadsheets"));
    EXPECT_EQ(c->RadioButton3->text(), QStringLiteral("XML"));
    EXPECT_TRUE(c->RadioButton3->isVisible());
    EXPECT_FALSE(c->RadioButton4->isVisible());
    qmtest::grab(c, QStringLiteral("second"));

    click(c->RadioButton3);
    answerSave(QStringLiteral("Status"));
    cont();
    EXPECT_FALSE(chooser());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].defaultName, QStringLiteral("Report.xml"));
    EXPECT_EQ(asked[0].fileTypes, QStringList { "XML" });
    const QByteArray xml = read(QStringLiteral("Status.xml"));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n"));
    EXPECT_TRUE(xml.contains("<col0>\".[ ]  1 Beds\"</col0>"));
    EXPECT_TRUE(xml.endsWith("</document>\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Status"))));

    // The same again from the toolbar's Save menu: CSV, the name kept because it has a dot.
    choose(QStringLiteral("Export"));
    click(w->Button3);
    cont();
    click(chooser()->RadioButton2);
    answerSave(QStringLiteral("Status.old"));
    cont();
    EXPECT_EQ(asked.back().defaultName, QStringLiteral("Report.csv"));
    EXPECT_TRUE(read(QStringLiteral("Status.old")).contains("\".[ ]  1 Beds\",,,   0% , \n"));

    // Text, cancelled: nothing written, nothing said, the chooser gone.
    menu("FileExport");
    cont();
    answerSave(QString());
    cont();
    EXPECT_EQ(asked.back().defaultName, QStringLiteral("Report.txt"));
    EXPECT_FALSE(chooser());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ExportDialog, AFileThatCannotBeWrittenIsToldAndLeftAlone)
{
    QString alerted;
    kit::seams().alert = [&alerted](const QString& text) { alerted = text; };
    menu("FileExport");
    cont();
    click(chooser()->RadioButton2);
    answerSave(QStringLiteral("no-such-folder/Report.csv"));
    cont();
    EXPECT_EQ(alerted,
        QStringLiteral(
            "The file could not be saved as \"Report.csv\": No such file or directory. The file on "
            "disk was not changed."));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no-such-folder"))));
}

TEST_F(ExportDialog, ProjectDataIsNamedAfterTheProject)
{
    w->Pad1->mSavedPics->front()->Text = QStringLiteral("Q3/Q4 plan");
    addTask(QStringLiteral("Hire"));
    menu("FileExport");
    click(chooser()->RadioButton4);
    answerSave(QStringLiteral("plan"));
    cont();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(asked.at(0).defaultName, QStringLiteral("Q3-Q4 plan.csv"));
    EXPECT_EQ(read(QStringLiteral("plan.csv")),
        "\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"\n"
        "\"-1\",\"Q3/Q4 plan\",\"\",\"\",\"0.000\",\"\",\"\"\n"
        "\"0\",\"Hire\",\"\",\"\",\"0.000\",\"\",\"\"\n");
}

TEST_F(ExportDialog, TheViewChoiceIsOfferedAgainOnce)
{
    menu("FileExport");
    EXPECT_TRUE(chooser()->RadioButton1->isChecked());
    click(chooser()->RadioButton2);
    chooser()->Close();
    qmtest::processEvents();
    menu("FileExport");
    EXPECT_TRUE(chooser()->RadioButton2->isChecked());
    chooser()->Close();
    qmtest::processEvents();
    menu("FileExport");
    EXPECT_TRUE(chooser()->RadioButton1->isChecked());
    click(chooser()->RadioButton4);
    chooser()->Close();
    qmtest::processEvents();
    menu("FileExport");
    EXPECT_TRUE(chooser()->RadioButton1->isChecked()); // project data is never offered first
}

TEST_F(ExportDialog, ViewPictureIsTheCanvasAroundTheRingCentre)
{
    w->Pad1->mSavedPics->front()->Text = QStringLiteral("My Big Project");
    addTask(QStringLiteral("One"));
    addTask(QStringLiteral("Two"));
    menu("FileExport");
    click(chooser()->RadioButton2);

    answerSave(QString()); // cancelled: the chooser stays
    cont();
    ASSERT_TRUE(chooser());
    EXPECT_EQ(asked.at(0).defaultName, QStringLiteral("MyBigProject.png"));
    EXPECT_EQ(asked.at(0).fileTypes, QStringList { "image/png" });

    // Pixel for pixel the canvas around its ring centre; white where a small window's canvas ends.
    for (const QSize size : { QSize(1000, 750), QSize(640, 480) }) {
        SCOPED_TRACE(size.width());
        w->SetFormMinimumSize(600, 400); // as small as the compact layout of a small screen lets it be
        w->resize(size);
        qmtest::processEvents();
        if (!chooser()) {
            menu("FileExport");
            click(chooser()->RadioButton2);
        }
        const QString name = QStringLiteral("view%1").arg(size.width());
        answerSave(name);
        cont();
        EXPECT_FALSE(chooser());
        const QByteArray png = read(name + ".png");
        EXPECT_FALSE(png.contains("gAMA"));
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(png, "PNG"));
        qmtest::keep(picture, name);
        ASSERT_EQ(picture.size(), QSize(605, 525));
        const DragCanvas* pad = w->Pad1;
        const QImage canvas = pad->mBuffer.image().convertToFormat(QImage::Format_RGB32);
        const QPoint origin(pad->cx - 302, pad->cy - 262);
        int outside = 0;
        int differ = 0;
        for (int y = 0; y < 525; y += 3) {
            for (int x = 0; x < 605; x += 3) {
                const QPoint at = origin + QPoint(x, y);
                const QRgb got = picture.pixel(x, y);
                if (!canvas.rect().contains(at)) {
                    ++outside;
                    differ += got != qRgb(255, 255, 255);
                } else {
                    differ += got != canvas.pixel(at);
                }
            }
        }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(outside > 0, size.width() < 700);
    }
}

TEST_F(ExportDialog, AMapViewThatCannotBeWrittenSaysWhy)
{
    const auto saved = [](int error) {
        return "The file could not be saved as \"view.png\": " + QString::fromLocal8Bit(std::strerror(error))
            + ". The file on disk was not changed.";
    };
    const struct {
        const char* what;
        const char* name; // the name answered in the save dialog
        std::optional<kit::FileStep> step; // the step the disk fails, with `error`
        int error;
        QString told; // empty: the system's own words for a missing folder
    } cases[] = {
        { "a folder that is not there", "gone/view.png", std::nullopt, 0, QString() },
        { "a full disk", "view.png", kit::FileStep::Write, ENOSPC, saved(ENOSPC) },
        { "a folder that may not be written", "view.png", kit::FileStep::Replace, EACCES, saved(EACCES) },
        { "a file another program holds", "view.png", kit::FileStep::Replace, ETXTBSY,
            exportfile::LockedFileMessage(QStringLiteral("view.png")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile old(dir.filePath(QStringLiteral("view.png")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old picture");
        old.close();
        QStringList alerts;
        kit::seams().alert = [&alerts](const QString& text) { alerts << text; };
        kit::seams().fileFault
            = [&c](const QString&, kit::FileStep step) { return c.step == step ? c.error : 0; };
        menu("FileExport");
        click(chooser()->RadioButton2);
        answerSave(QString::fromLatin1(c.name));
        cont();
        kit::seams().fileFault = nullptr;

        ASSERT_EQ(alerts.size(), 1);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(alerts[0], c.told);
        } else {
            EXPECT_TRUE(alerts[0].startsWith("The file could not be saved as \"view.png\": "))
                << alerts[0].toStdString();
            EXPECT_TRUE(alerts[0].endsWith(". The file on disk was not changed.")) << alerts[0].toStdString();
        }
        EXPECT_EQ(read(QStringLiteral("view.png")), QByteArray("old picture"));
    }
}

TEST_F(ExportDialog, ImportReplacesTheProjectFromTheFileMenuAndTheOpenMenu)
{
    QFile file(dir.filePath(QStringLiteral("garden.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"\n"
               "\"-1\",\"Garden\",\"\",\"\",\"0.500\",\"\"\n"
               "\"0\",\"Beds\",\"06/30/09\",\"\",\"0.500\",\"\",\"\"\n"
               "\"1\",\"Order soil\",\"\",\"\",\"1.000\",\"\",\"\"\n"
               "\"0\",\"Tools\",\"\",\"\",\"0.000\",\"\",\"\"\n");
    file.close();
    kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
        EXPECT_EQ(r.kind, kit::FileDialogRequest::Open);
        EXPECT_EQ(r.fileTypes, QStringList { "CSV import-file" });
        return file.fileName();
    };
    menu("FileImport");
    DragCanvas* p = w->Pad1;
    ASSERT_EQ(p->mSavedPics->size(), 3u);
    EXPECT_EQ(p->mSavedPics->at(0)->Text, QStringLiteral("Garden"));
    EXPECT_EQ(p->mSavedPics->at(1)->mPics->at(1)->Text, QStringLiteral("Order soil"));
    EXPECT_EQ(p->mSavedPics->at(1)->statuscode, 1); // recomputed: overdue since 2009
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("[garden.csv]")));
    EXPECT_TRUE(p->PFileName.isEmpty());
    qmtest::grab(w, QStringLiteral("imported"));

    // An exported report given to the Open menu's Import: message 37, the project kept.
    QFile report(dir.filePath(QStringLiteral("Report.csv")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("Project Name: X\nDue Date:      --    \n");
    report.close();
    kit::seams().fileDialog = [&](const kit::FileDialogRequest&) { return report.fileName(); };
    choose(QStringLiteral("Import"));
    click(w->Button2);
    EXPECT_EQ(takeMessage().first, 37);
    EXPECT_EQ(p->mSavedPics->at(0)->Text, QStringLiteral("Garden"));
}

} // namespace
