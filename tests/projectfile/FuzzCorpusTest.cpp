// Every input the reader's fuzzers kept goes through File > Open again here: none may crash, hang,
// raise an alert or leave a tree without its project node (the reader alone: ReaderTest.cpp).
#include "nodeops/FernlockSpace.h"
#include "projectfile/ProjectFixture.h"

#include <algorithm>

using namespace pftest;

namespace {

class FuzzCorpus : public ProjectTest { };

} // namespace

// The whole open path on every kept input: only the messages of the read's outcome appear, and the
// advice where the ring shown holds eight nodes or more (no alert from drawing a level); a damaged
// file leaves an empty project and an empty zone.
TEST_F(FuzzCorpus, EveryKeptInputOpensOrIsRefusedCleanly)
{
    QStringList alerts;
    kit::seams().alert = [&](const QString& text) { alerts << text; };
    int advised = 0;
    for (const QString& file : fuzzCorpus()) {
        make(865, 545);
        canvas->HS = std::make_shared<FernlockSpace>(); // the focus zone, as the main window has it
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        canvas->OpenProject(false);
        const std::string name = QFileInfo(file).fileName().toStdString();
        EXPECT_EQ(alerts, QStringList()) << name;
        alerts.clear();
        const int code = shownCode();
        const auto onRing = std::count_if(canvas->mPics->begin(), canvas->mPics->end(),
            [](const DragPicPtr& n) { return n->BelongToCluster; });
        EXPECT_TRUE(code == -1 || code == 12 || code == 18 || code == 19 || (code == 11 && onRing - 1 >= 8))
            << name << " " << code;
        if (code == 11) ++advised;
        EXPECT_EQ(canvas->mPics, canvas->mSavedPics) << name;
        ASSERT_FALSE(canvas->mSavedPics->empty()) << name;
        EXPECT_TRUE(canvas->mPics->front()->BelongToCluster) << name;
        if (code == 12) {
            EXPECT_EQ(canvas->HS->mpics->size(), 1u) << name;
            EXPECT_TRUE(canvas->PFilenameLong.isEmpty()) << name;
        }
        dismissMessage();
    }
    // Real projects are among the inputs: one with a ring full enough for the advice.
    EXPECT_GT(advised, 0);
}
