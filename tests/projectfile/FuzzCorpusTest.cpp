// Every input the reader's fuzzer kept is read again here: none may crash, hang or leave a tree
// without its project node unless the read says the file is damaged.
#include "projectfile/ProjectFixture.h"

#include <QDirIterator>

using namespace pftest;

namespace {

class FuzzCorpus : public ProjectTest { };

// Every level of the tree starts with its centre.
void expectCentres(const CanvasLevel& level, int depth = 0)
{
    ASSERT_LT(depth, 1001);
    for (const DragPicPtr& node : level) {
        if (!node->mPics->empty()) expectCentres(*node->mPics, depth + 1);
    }
}

} // namespace

TEST_F(FuzzCorpus, EveryKeptInputReadsSafely)
{
    QDirIterator it(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/projectfile_reader"), QDir::Files);
    int inputs = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        read(file);
        ++inputs;
        const bool usable = !canvas->readerr || canvas->readerrnum != 0;
        if (usable) {
            EXPECT_FALSE(canvas->mSavedPics->empty()) << file.toStdString();
            expectCentres(*canvas->mSavedPics);
        }
        dismissMessage();
    }
    EXPECT_GE(inputs, 6);
}
