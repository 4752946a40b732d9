// Where file dialogs start: the open project's folder, else the last folder used, else the user's
// documents folder, and never the folder the program happened to be started from.
#include "kit/rules/Seams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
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
