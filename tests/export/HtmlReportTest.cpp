// The HTML status report as the report window, the upload and the e-mail ask for it: the file in
// the report folder, the e-mail text, and the notes asked for one page at a time.
#include "export/rules/ExportFiles.h"
#include "export/rules/ReportFormats.h"
#include "kit/rules/Seams.h"
#include "status/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using statustest::fields;

class HtmlReport : public statustest::StatusTest {
protected:
    QTemporaryDir app;

    void SetUp() override
    {
        StatusTest::SetUp();
        kit::folders::setApplicationFolderOverride(app.path());
        kit::folders::setInstalledOverride(0);
        project()->Text = QStringLiteral("Site");
        add(top(), QStringLiteral("Plan"), fields(40))->Notes = QStringLiteral("first\nsecond");
        canvas->FillReportS();
    }
    void TearDown() override
    {
        kit::folders::setApplicationFolderOverride(QString());
        kit::folders::setInstalledOverride(-1);
    }
    QString page() const
    {
        QFile f(app.filePath(QStringLiteral("Tmp/report.html")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(HtmlReport, NotesGoIntoOnePageOnly)
{
    canvas->ShowHTMLNotes = true;
    EXPECT_TRUE(canvas->GenHTML(true, false, false, QString()));
    EXPECT_EQ(exportfile::ReportTempFolder(), app.filePath(QStringLiteral("Tmp")));
    EXPECT_EQ(QFile::permissions(app.filePath(QStringLiteral("Tmp"))) & 0x0077, 0); // the user's only
    EXPECT_TRUE(page().contains(QStringLiteral("* Note: first<br>second</td></tr>\n")));
    EXPECT_TRUE(page().endsWith(QStringLiteral("</body>\n</html>\n")));
    EXPECT_FALSE(canvas->ShowHTMLNotes);

    EXPECT_TRUE(canvas->GenHTML(true, false, true, QStringLiteral("report.png")));
    EXPECT_FALSE(page().contains(QStringLiteral("* Note:")));
    EXPECT_TRUE(page().contains(QStringLiteral("<a href=\"report.png\">View Progress Chart</a>")));

    // The e-mail text: the page up to the task table's end, never the notes.
    canvas->ShowHTMLNotes = true;
    EXPECT_TRUE(canvas->GenHTML(false, true, false, QString()));
    EXPECT_TRUE(canvas->GEmailText.endsWith(QStringLiteral("</tbody>\n</table>\n")));
    EXPECT_FALSE(canvas->GEmailText.contains(QStringLiteral("* Note:")));
    EXPECT_EQ(canvas->GEmailText.count(QLatin1Char('\n')), 47 + 1 - 2);
    EXPECT_FALSE(canvas->ShowHTMLNotes);
}

// The e-mail text is the page's lines but the last two, each followed by a line end, whatever the
// captions hold: a line end, characters beyond ASCII and beyond the basic plane, markup.
TEST_F(HtmlReport, EmailTextIsThePageWithoutItsClosingLines)
{
    add(top(), QStringLiteral("Zo\u00eb's <site>\nsecond line \U0001F600"), fields(10));
    add(top(), QStringLiteral("Last & \r"), fields(100));
    canvas->FillReportS();
    EXPECT_TRUE(canvas->GenHTML(false, true, false, QString()));
    const QStringList lines = exportfile::HtmlLines(
        { canvas->RepLine, canvas->RepLineCode, exportfile::ReportToday() }, false, false, {});
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(canvas->GEmailText, lines.first(lines.size() - 2).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST_F(HtmlReport, AFailedWriteIsToldAndLeaksNoNotes)
{
    ASSERT_TRUE(QDir(app.path()).mkpath(QStringLiteral("Tmp/report.html/in the way")));
    QString alerted;
    kit::seams().alert = [&alerted](const QString& text) { alerted = text; };
    canvas->ShowHTMLNotes = true;
    EXPECT_FALSE(canvas->GenHTML(true, false, false, QString()));
    // A folder in the way is no file another program holds: the system says what is wrong.
    EXPECT_TRUE(alerted.startsWith(QStringLiteral("The file could not be saved as \"report.html\": ")))
        << alerted.toStdString();
    EXPECT_FALSE(canvas->ShowHTMLNotes);
}

} // namespace
