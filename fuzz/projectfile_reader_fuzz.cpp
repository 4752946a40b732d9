// libFuzzer target for project files. Each input is first read by the reader alone (no
// application, no window): it must end in a damaged outcome or a tree with its project node, every
// level starting with its centre. Then it goes the whole way of File > Open on a canvas (binding,
// focus zone, reset, the first drawing of the level): only the read's own messages may appear.
// QM_FUZZ_READER_ONLY=1 runs the reader alone, without ever making an application.
#include "kit/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"
#include "projectfile/ProjectFiles.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

void readAlone(const std::uint8_t* data, std::size_t size)
{
    const projectfile::ReadResult r = projectfile::readProject(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), 865, 545);
    if (r.outcome == projectfile::kReadDamaged) return;
    check(!r.top->empty());
    std::vector<const CanvasLevel*> levels { r.top.get() };
    while (!levels.empty()) {
        const CanvasLevel* level = levels.back();
        levels.pop_back();
        for (const DragPicPtr& node : *level) {
            if (!node->hasSubLevel()) continue;
            check(node->mPics->front()->cangle == -1 && node->mPics->front()->parentNode() == node);
            levels.push_back(node->mPics.get());
        }
    }
}

void openOnCanvas(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "projectfile_reader_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        kit::seams().alert = [](const QString&) { std::abort(); }; // no alert belongs to opening
        return new QApplication(argc, argv);
    }();
    (void)app;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qmx"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    DragCanvas canvas;
    canvas.resize(865, 545);
    canvas.Init();
    canvas.HS = std::make_shared<FernlockSpace>();
    kit::seams().fileDialog = [path](const kit::FileDialogRequest&) { return path; };
    canvas.OpenProject(false);
    check(!canvas.mSavedPics->empty() && canvas.mPics == canvas.mSavedPics);
    if (MsgWin* box = MsgWin::existing()) {
        const int code = box->CurrentCode;
        check(box->isClosed() || code == 12 || code == 18 || code == 19);
        box->Close();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAlone(data, size);
    static const bool readerOnly = qEnvironmentVariableIntValue("QM_FUZZ_READER_ONLY") == 1;
    if (!readerOnly) openOnCanvas(data, size);
    return 0;
}
