// Where file dialogs start: the open project's folder, else the last folder used, else the user's
// documents folder, and never the folder the program happened to be started from.
#include "kit/rules/Seams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// HOME and the user-dirs configuration pointed into a folder of the test, put back afterwards.
class HomeFolder {
public:
    explicit HomeFolder(const QString& home, const QString& config)
        : home_(qgetenv("HOME"))
        , config_(qgetenv("XDG_CONFIG_HOME"))
        , hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    ~HomeFolder()
    {
        qputenv("HOME", home_);
        if (hadConfig_)
            qputenv("XDG_CONFIG_HOME", config_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    QByteArray home_;
    QByteArray config_;
    bool hadConfig_;
};

class FileDialogFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<kit::FileDialogRequest> asked;
    QString answer; // what the person picks (empty: cancels)
    QString project; // the open project's folder

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* folder : { "home", "config", "project", "last", "elsewhere" })
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        kit::seams().fileDialog = [this](const kit::FileDialogRequest& r) {
            asked.push_back(r);
            return answer;
        };
        kit::setProjectFolder([this] { return project; });
    }
    void TearDown() override { kit::setProjectFolder(nullptr); }

    QString path(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }

    // The folder a dialog of that kind started in, the person picking `picked`.
    QString startOf(kit::FileDialogRequest::Kind kind, const QString& picked = QString())
    {
        answer = picked;
        kit::FileDialogRequest request;
        request.kind = kind;
        asked.clear();
        EXPECT_EQ(kit::fileDialog(request), picked);
        return asked.size() == 1 ? asked[0].folder : QStringLiteral("(no dialog)");
    }
};

} // namespace

TEST_F(FileDialogFolder, StartsInTheProjectsFolderElseTheLastUsedElseDocuments)
{
    const HomeFolder home(path("home"), path("config"));
    // Started from a folder that has nothing to do with the user's files.
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("elsewhere")));

    struct Case {
        const char* step;
        const char* project; // the open project's folder; null: the project has no file
        const char* picked; // the file the person picks in this dialog; null: cancelled
        bool documents; // the home folder holds a Documents folder
        const char* start; // where the dialog starts
    };
    const Case cases[] = {
        { "first dialog, no Documents folder", nullptr, nullptr, false, "home" },
        { "first dialog", nullptr, nullptr, true, "home/Documents" },
        { "a file picked", nullptr, "last/plan.qmx", true, "home/Documents" },
        { "then the last folder used", nullptr, nullptr, true, "last" },
        { "a cancelled dialog changes nothing", nullptr, nullptr, true, "last" },
        { "a project with a file: its folder", "project", "elsewhere/report.csv", true, "project" },
        { "even after picking elsewhere", "project", nullptr, true, "project" },
        { "the project's folder is gone", "project/gone", nullptr, true, "elsewhere" },
        { "no file again", nullptr, nullptr, true, "elsewhere" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        if (c.documents)
            QDir(path("home")).mkdir(QStringLiteral("Documents"));
        else
            QDir(path("home")).rmdir(QStringLiteral("Documents"));
        project = c.project ? path(c.project) : QString();
        for (const auto kind : { kit::FileDialogRequest::Open, kit::FileDialogRequest::Save }) {
            EXPECT_EQ(startOf(kind), path(c.start)) << kind;
        }
        if (c.picked) startOf(kit::FileDialogRequest::Save, path(c.picked));
    }
    ASSERT_TRUE(QDir::setCurrent(started));
}

TEST_F(FileDialogFolder, APickedFolderIsTheLastUsedAndANamedStartIsKept)
{
    const HomeFolder home(path("home"), path("config"));
    // A folder dialog's choice is the folder itself, not its parent.
    startOf(kit::FileDialogRequest::Folder, path("last"));
    EXPECT_EQ(startOf(kit::FileDialogRequest::Open), path("last"));

    // A request that names its start (the examples) starts there, whatever else is known.
    project = path("project");
    kit::FileDialogRequest request;
    request.folder = path("elsewhere");
    asked.clear();
    answer.clear();
    kit::fileDialog(request);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].folder, path("elsewhere"));
}

TEST_F(FileDialogFolder, TheLastFolderUsedIsKeptForTheNextRun)
{
    const HomeFolder home(path("home"), path("config"));
    ASSERT_TRUE(QDir(path("home")).mkdir(QStringLiteral("Documents")));
    const QString settings = path("config/folders.cfd");
    // A new run of the program: nothing in memory, the settings file read at its start.
    const auto nextRun = [&] {
        const auto answering = kit::seams().fileDialog;
        kit::resetSeams();
        kit::seams().fileDialog = answering;
        kit::keepLastFolderIn(settings);
    };

    struct Case {
        const char* kept; // the settings file as the run finds it ("@" the test's folder); null: none
        const char* start; // where its first dialog starts
    };
    const Case cases[] = {
        { nullptr, "home/Documents" }, { "", "home/Documents" }, { "\n", "home/Documents" },
        { "@/last\n", "last" }, { "@/last", "last" },
        { "@/gone\n", "home/Documents" }, // a folder removed since
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept ? c.kept : "(no file)");
        QFile::remove(settings);
        if (c.kept) {
            QFile f(settings);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QFile::encodeName(QString::fromLatin1(c.kept).replace(QLatin1Char('@'), dir.path())));
        }
        nextRun();
        EXPECT_EQ(startOf(kit::FileDialogRequest::Open), path(c.start));
    }

    // A file picked in one run: the next starts in its folder, its save dialogs too.
    startOf(kit::FileDialogRequest::Save, path("elsewhere/plan.qmx"));
    EXPECT_EQ(startOf(kit::FileDialogRequest::Open), path("elsewhere"));
    nextRun();
    EXPECT_EQ(startOf(kit::FileDialogRequest::Save), path("elsewhere"));

    // The settings file cannot be written: nothing is said, and this run goes on from the folder
    // picked; the next one finds the folder kept before.
    QStringList alerts;
    kit::seams().alert = [&alerts](const QString& text) { alerts << text; };
    kit::seams().fileFault = [](const QString&, kit::FileStep) { return ENOSPC; };
    startOf(kit::FileDialogRequest::Open, path("last/plan.qmx"));
    kit::seams().fileFault = nullptr;
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(startOf(kit::FileDialogRequest::Open), path("last"));
    nextRun();
    EXPECT_EQ(startOf(kit::FileDialogRequest::Open), path("elsewhere"));
}

// The desktop's own dialog, as a person meets it: the prompt it is given on a line above its
// controls, and its button named as asked.
TEST_F(FileDialogFolder, TheRealDialogShowsItsPromptAndButton)
{
    // The toolkit keeps the dialog's state among the user's settings: here, in the test's folder.
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("config"));
    kit::seams().fileDialog = nullptr;
    const QString prompt = QStringLiteral("Select folder containing Quillmere Projects");
    QString title;
    bool promptAbove = false;
    QStringList buttons;
    qmtest::whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        title = dialog->windowTitle();
        const auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        for (const QLabel* line : dialog->findChildren<QLabel*>()) {
            if (line->isVisible() && line->text() == prompt && lookIn)
                promptAbove = line->mapTo(dialog, QPoint(0, line->height())).y()
                    <= lookIn->mapTo(dialog, QPoint()).y();
        }
        for (const QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible()) buttons << b->text();
        dialog->reject();
    });
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Folder;
    request.title = QStringLiteral("Multi-Project Folder");
    request.prompt = prompt;
    request.acceptLabel = QStringLiteral("Select");
    request.folder = path("last");
    EXPECT_EQ(kit::fileDialog(request), QString());
    EXPECT_EQ(title, "Multi-Project Folder");
    EXPECT_TRUE(promptAbove);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Select"))) << buttons.join(QLatin1Char(',')).toStdString();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
}
