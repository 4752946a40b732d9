// libFuzzer target of File > Open on a canvas: each input goes the whole way (read, binding, focus
// zone, reset, the first drawing of the level), and only the messages opening a file can bring may
// appear: the read's own, and the advice a crowded ring brings. It shares its corpus with
// projectfile_reader_fuzz, which fuzzes the reader alone.
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

// The messages of the read: damaged (12), of a newer version (18), read in part (19); and the
// advice (11), which only a ring of eight or more nodes brings.
bool belongsToOpening(int code, const CanvasLevel& shown)
{
    if (code == 12 || code == 18 || code == 19) return true;
    const auto onRing
        = std::count_if(shown.begin(), shown.end(), [](const DragPicPtr& n) { return n->BelongToCluster; });
    return code == 11 && onRing - 1 >= 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "projectfile_open_fuzz";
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
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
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
        check(box->isClosed() || belongsToOpening(code, *canvas.mPics));
        box->Close();
    }
    return 0;
}
