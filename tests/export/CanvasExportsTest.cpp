// The canvas's file exports hand their lines to the window it sits in, which chooses the file: the
// canvas opens no dialog of its own, and without a window to ask nothing is written.
#include "kit/rules/Files.h"
#include "status/TreeBuilder.h"

#include <QTemporaryDir>

#include <functional>

namespace {

using statustest::fields;

class CanvasExports : public statustest::StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        project()->Text = QStringLiteral("Site/Works");
        add(top(), QStringLiteral("Plan"), fields(40));
        canvas->FillReportS();
    }
};

} // namespace

TEST_F(CanvasExports, EachExportHandsItsLinesToTheWindow)
{
    const struct {
        const char* type;
        const char* name;
        const char* extension;
        const char* firstLine; // how the lines begin, up to the first line break
        std::function<void(DragCanvas&)> run;
    } exports[] = {
        { "text", "Report.txt", ".txt", "Project Name: Site/Works", [](DragCanvas& c) { c.GenTXT(); } },
        { "CSV", "Report.csv", ".csv", "Project Name", [](DragCanvas& c) { c.GenCSV(); } },
        { "XML", "Report.xml", ".xml", "<?xml", [](DragCanvas& c) { c.GenXML(); } },
        { "CSV", "Site-Works.csv", ".csv", "", [](DragCanvas& c) { c.GenRData(); } },
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        QStringList asked;
        QStringList handed;
        canvas->onSaveExportRequested = [&](const QString& type, const QString& name,
                                            const QString& extension, const kit::FileBody& body) {
            asked << type << name << extension;
            QTemporaryDir dir;
            const QString path = dir.filePath(name);
            QByteArray bytes;
            if (!kit::writeFileAtomically(path, body) || !kit::readFileBytes(path, bytes)) return false;
            handed = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
            return true;
        };
        e.run(*canvas);
        EXPECT_EQ(asked,
            (QStringList { QString::fromLatin1(e.type), QString::fromLatin1(e.name),
                QString::fromLatin1(e.extension) }));
        ASSERT_FALSE(handed.isEmpty());
        EXPECT_TRUE(handed.join(QLatin1Char('\n')).contains(QStringLiteral("Plan")));
        EXPECT_TRUE(handed.first().startsWith(QString::fromLatin1(e.firstLine)))
            << handed.first().toStdString();

        // Nobody to ask: no dialog, no file, no alert (the test's seams fail on either).
        canvas->onSaveExportRequested = nullptr;
        e.run(*canvas);
    }
}
