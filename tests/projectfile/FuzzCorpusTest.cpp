// Every input the reader's fuzzer kept is read again here, by the reader and through File > Open:
// none may crash, hang, raise an alert or leave a tree without its project node unless the read
// says the file is damaged.
#include "nodeops/FernlockSpace.h"
#include "projectfile/ProjectFixture.h"

#include <QDirIterator>

using namespace pftest;

namespace {

class FuzzCorpus : public ProjectTest { };

// Every level of the tree starts with its centre, however deep the tree.
void expectCentres(const CanvasLevel& top)
{
    std::vector<const CanvasLevel*> levels { &top };
    while (!levels.empty()) {
        const CanvasLevel* level = levels.back();
        levels.pop_back();
        for (const DragPicPtr& node : *level) {
            if (node->mPics->empty()) continue;
            EXPECT_EQ(node->mPics->front()->cangle, -1);
            EXPECT_EQ(node->mPics->front()->parentNode(), node);
            levels.push_back(node->mPics.get());
        }
    }
}

QStringList corpus()
{
    QStringList files;
    QDirIterator it(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/projectfile_reader"), QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

TEST_F(FuzzCorpus, EveryKeptInputReadsSafely)
{
    const QStringList files = corpus();
    for (const QString& file : files) {
        read(file);
        const bool usable = !canvas->readerr || canvas->readerrnum != 0;
        if (usable) {
            EXPECT_FALSE(canvas->mSavedPics->empty()) << file.toStdString();
            expectCentres(*canvas->mSavedPics);
        }
        dismissMessage();
    }
    EXPECT_GE(files.size(), 6);
}

// The whole open path on every kept input: only the messages of the read's outcome appear (no
// alert from drawing a level), and a damaged file leaves an empty project and an empty zone.
TEST_F(FuzzCorpus, EveryKeptInputOpensOrIsRefusedCleanly)
{
    QStringList alerts;
    kit::seams().alert = [&](const QString& text) { alerts << text; };
    for (const QString& file : corpus()) {
        make(865, 545);
        canvas->HS = std::make_shared<FernlockSpace>(); // the focus zone, as the main window has it
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        canvas->OpenProject(false);
        const std::string name = QFileInfo(file).fileName().toStdString();
        EXPECT_EQ(alerts, QStringList()) << name;
        alerts.clear();
        const int code = shownCode();
        EXPECT_TRUE(code == -1 || code == 12 || code == 18 || code == 19) << name << " " << code;
        EXPECT_EQ(canvas->mPics, canvas->mSavedPics) << name;
        ASSERT_FALSE(canvas->mSavedPics->empty()) << name;
        if (code == 12) {
            EXPECT_EQ(canvas->HS->mpics->size(), 1u) << name;
            EXPECT_TRUE(canvas->PFilenameLong.isEmpty()) << name;
        }
        dismissMessage();
    }
}
