// Where the Open, Save As, Export and Import dialogs start as a person goes from one to the next:
// in the open project's folder, else where the last file was picked, else in Documents, and never
// in the folder the program was started from.
#include "app/AppFixture.h"
#include "dialogs/ExportWin.h"
#include "projectfile/ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

namespace {

class StartFolder : public AppTest {
protected:
    QTemporaryDir dir;
    QByteArray home_ = qgetenv("HOME");
    QByteArray config_ = qgetenv("XDG_CONFIG_HOME");
    bool hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QString started_ = QDir::currentPath();

    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (const char* folder :
            { "home/Documents", "config", "garden", "copies", "data", "exports", "private", "started" })
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        qputenv("HOME", QFile::encodeName(path("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        ASSERT_TRUE(QDir::setCurrent(path("started")));
    }
    void TearDown() override
    {
        QDir::setCurrent(started_);
        qputenv("HOME", home_);
        if (hadConfig_)
            qputenv("XDG_CONFIG_HOME", config_);
        else
            qunsetenv("XDG_CONFIG_HOME");
        AppTest::TearDown();
    }

    QString path(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }
};

} // namespace

TEST_F(StartFolder, EachDialogStartsWhereThePersonsFilesAre)
{
    Window1& w = mainWindow();
    ASSERT_TRUE(QFile::copy(
        projectfile::examplesFolder() + QStringLiteral("/Garden.qmx"), path("garden/Garden.qmx")));
    QFile csv(path("data/Hedge.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"\n"
              "\"-1\",\"Hedge\",\"\",\"\",\"0.000\",\"\"\n"
              "\"0\",\"Cut\",\"\",\"\",\"0.000\",\"\",\"\"\n");
    csv.close();

    auto exportData = [] {
        App::instance().RunMenuHandler(QStringLiteral("FileExport"));
        qmtest::processEvents();
        ExportWin* chooser = ExportWin::existing();
        ASSERT_TRUE(chooser && chooser->isVisible());
        chooser->RadioButton4->click();
        QTest::mouseClick(chooser->PushButton1, Qt::LeftButton);
        qmtest::processEvents();
    };
    auto menu = [](const char* item) {
        return [item] {
            App::instance().RunMenuHandler(QString::fromLatin1(item));
            qmtest::processEvents();
        };
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* start; // the folder the dialog starts in
        const char* picked; // what the person picks; null: cancels
        const char* projectFile; // the project's file afterwards; null: none
    };
    const Step steps[] = {
        { "Open, nothing known yet", menu("FileOpen"), "home/Documents", "garden/Garden.qmx",
            "garden/Garden.qmx" },
        { "Export", exportData, "garden", "exports/Garden.csv", "garden/Garden.qmx" },
        { "Save As, after an export elsewhere", menu("FileSaveAS"), "garden", nullptr, "garden/Garden.qmx" },
        { "Save As elsewhere", menu("FileSaveAS"), "garden", "copies/Garden copy.qmx",
            "copies/Garden copy.qmx" },
        { "Open beside the copy", menu("FileOpen"), "copies", nullptr, "copies/Garden copy.qmx" },
        { "Import", menu("FileImport"), "copies", "data/Hedge.csv", nullptr },
        { "Export of the imported project", exportData, "data", nullptr, nullptr },
        { "Open after the import", menu("FileOpen"), "data", nullptr, nullptr },
        // A downloaded project's file is a private temporary copy: not where the person's files are.
        { "Save As of a project from a server",
            [&w, saveAs = menu("FileSaveAS"), this] {
                w.Pad1->PFileName = QStringLiteral("Remote.qmx");
                w.Pad1->PFilenameLong = path("private/Remote.qmx");
                w.Pad1->FTPproject = true;
                saveAs();
            },
            "data", nullptr, "private/Remote.qmx" },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QStringList starts;
        kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
            starts << r.folder;
            return s.picked ? path(s.picked) : QString();
        };
        s.run();
        if (ExportWin* chooser = ExportWin::existing()) chooser->Close();
        qmtest::processEvents();
        EXPECT_EQ(starts, QStringList { path(s.start) });
        EXPECT_EQ(w.Pad1->PFilenameLong, s.projectFile ? path(s.projectFile) : QString());
        w.Pad1->projmod = false;
    }
}

TEST_F(StartFolder, TheNextRunStartsWhereTheLastFileWasPicked)
{
    // Started from its own folder the program keeps its settings there; installed, in the user's
    // configuration folder.
    const struct {
        int installed;
        const char* settings;
    } places[] = { { 0, "program/folders.cfd" }, { 1, "home/.config/Quillmere/folders.cfd" } };
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("program")));
    ASSERT_TRUE(QFile::copy(
        projectfile::examplesFolder() + QStringLiteral("/Garden.qmx"), path("garden/Garden.qmx")));
    kit::folders::setApplicationFolderOverride(path("program"));
    kit::folders::setHomeOverride(path("home"));
    QStringList starts;
    QString picked;
    // A run of the program from its start, which remembers nothing but what its settings hold.
    const auto run = [&] {
        qmtest::closeAllWindows();
        qmtest::resetRulesSeams();
        kit::seams().timersRun = false;
        qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
        kit::seams().alert = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        App::instance().Event_Open();
        kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
            starts << r.folder;
            return picked;
        };
        mainWindow();
        starts.clear();
    };
    const auto open = [&](const char* file) {
        picked = file ? path(file) : QString();
        App::instance().RunMenuHandler(QStringLiteral("FileOpen"));
        qmtest::processEvents();
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.settings);
        kit::folders::setInstalledOverride(place.installed);
        run();
        open("garden/Garden.qmx");
        EXPECT_EQ(starts, QStringList { path("home/Documents") });
        EXPECT_TRUE(QFileInfo::exists(path(place.settings)));

        // The next run, no project open yet, starts where the project was picked.
        run();
        open(nullptr);
        EXPECT_EQ(starts, QStringList { path("garden") });
        QFile::remove(path(place.settings));
    }
}
