// Exports that cannot be written: each says the system's reason, and the locked-file text is kept
// for a file another program holds; the file already there stays as it was.
#include "export/rules/ExportFiles.h"
#include "status/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using statustest::fields;

// Each test starts from a project "Site" with one task "Plan" and filled report lines. Every alert
// is kept for checking, and the file dialog answers at once with its default name inside dir, so
// every export except the HTML report writes to a known path without asking.
class ExportFailures : public statustest::StatusTest {
protected:
    QTemporaryDir dir;
    // This folder stands in as the application folder. The HTML report is written under its Tmp
    // folder rather than where the dialog points.
    QTemporaryDir app;
    QStringList alerts;

    void SetUp() override
    {
        StatusTest::SetUp();
        kit::folders::setApplicationFolderOverride(app.path());
        kit::folders::setInstalledOverride(0);
        project()->Text = QStringLiteral("Site");
        add(top(), QStringLiteral("Plan"), fields(40));
        canvas->FillReportS();
        // Alerts are collected rather than shown, so a case can check that exactly one was raised
        // and what it says.
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        kit::seams().fileDialog
            = [this](const kit::FileDialogRequest& r) { return dir.filePath(r.defaultName); };
    }
    void TearDown() override
    {
        // fileFault is cleared here as well as in the test, so an assertion that leaves the loop
        // early cannot leave a fault in place for later tests.
        kit::seams().fileFault = nullptr;
        // The empty path and -1 put both folder overrides back, so later tests see the default
        // folders again.
        kit::folders::setApplicationFolderOverride(QString());
        kit::folders::setInstalledOverride(-1);
    }

    // Returns an empty array when the path cannot be opened as a file, for instance when a folder
    // stands there.
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE here returns from this helper only; the calling test goes on.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(ExportFailures, EachExportSaysWhyItWasNotWritten)
{
    const QString reportFolder = app.filePath(QStringLiteral("Tmp"));
    const struct {
        const char* name;
        QString folder;
        std::function<void(DragCanvas&)> run;
    } exports[] = {
        { "Report.txt", dir.path(), [](DragCanvas& c) { c.GenTXT(); } },
        { "Report.csv", dir.path(), [](DragCanvas& c) { c.GenCSV(); } },
        { "Report.xml", dir.path(), [](DragCanvas& c) { c.GenXML(); } },
        { "Site.csv", dir.path(), [](DragCanvas& c) { c.GenRData(); } },
        { "report.html", reportFolder, [](DragCanvas& c) { c.GenHTML(true, false, false, QString()); } },
    };
    // Builds the expected alert for a write that failed with errno `error`. For example,
    // saved("Report.txt", ENOSPC) gives "The file could not be saved as \"Report.txt\": " followed
    // by strerror(ENOSPC) and ". The file on disk was not changed."
    const auto saved = [](const char* file, int error) {
        return "The file could not be saved as \"" + QString::fromLatin1(file)
            + "\": " + QString::fromLocal8Bit(std::strerror(error)) + ". The file on disk was not changed.";
    };
    // A fault is injected at one step of the write, through the fileFault seam below. ETXTBSY and
    // EBUSY at the Replace step must both give the locked-file message rather than the system's
    // reason.
    const struct {
        const char* what;
        std::optional<kit::FileStep> step; // none: a folder stands where the file would be
        int error;
        bool locked;
    } failures[] = {
        { "a folder of that name", std::nullopt, 0, false },
        { "a full disk", kit::FileStep::Write, ENOSPC, false },
        { "a folder that may not be written", kit::FileStep::Replace, EACCES, false },
        { "a file another program holds", kit::FileStep::Replace, ETXTBSY, true },
        { "a file another program holds", kit::FileStep::Replace, EBUSY, true },
    };
    // Every export meets every failure: 5 × 5 runs, each starting from a freshly prepared path.
    for (const auto& e : exports) {
        for (const auto& f : failures) {
            SCOPED_TRACE(std::string(e.name) + ": " + f.what);
            // The HTML report's folder is made when it is first needed.
            canvas->GenHTML(true, false, false, QString());
            // The HTML run above makes the report folder, so both the old file and the folder
            // below have a parent to go into.
            const QString path = e.folder + QLatin1Char('/') + QLatin1String(e.name);
            // Removes a file left by the previous case; a folder left by a case is removed at that
            // case's end.
            QFile::remove(path);
            if (f.step) {
                // Known old bytes, so the check after the run shows that the failed write did not
                // touch them.
                write(path, "old contents");
            } else {
                ASSERT_TRUE(QDir().mkpath(path));
            }
            // The seam returns the case's errno only at its step and 0 at every other step. With
            // no step, as in the folder case, it never fails, and the folder alone makes the write
            // fail.
            kit::seams().fileFault
                = [&f](const QString&, kit::FileStep step) { return f.step == step ? f.error : 0; };
            alerts.clear();
            e.run(*canvas);
            // Cleared before the assertions, so a failing ASSERT cannot leave the fault active for
            // the next case.
            kit::seams().fileFault = nullptr;

            // Each failure gives exactly one alert, neither none nor a second one.
            ASSERT_EQ(alerts.size(), 1);
            if (f.locked) {
                EXPECT_EQ(alerts[0], exportfile::LockedFileMessage(QString::fromLatin1(e.name)));
            } else if (f.step) {
                EXPECT_EQ(alerts[0], saved(e.name, f.error));
            } else {
                // The system's own words for a folder in the way, whatever they are.
                EXPECT_TRUE(alerts[0].startsWith(
                    "The file could not be saved as \"" + QString::fromLatin1(e.name) + "\": "))
                    << alerts[0].toStdString();
                // A folder in the way must not be reported as a file another program holds.
                EXPECT_FALSE(alerts[0].contains(QStringLiteral("locked")));
            }
            if (f.step) {
                EXPECT_EQ(contents(path), QByteArray("old contents"));
            } else {
                // The folder is still a folder. It is removed so the next case starts with nothing
                // at the path.
                EXPECT_TRUE(QFileInfo(path).isDir());
                QDir(path).removeRecursively();
            }
        }
    }
}

} // namespace
