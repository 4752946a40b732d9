// libFuzzer target of File > Open on a canvas: each input goes the whole way (read, binding, focus
// zone, reset, the first drawing of the level), and only the read's own messages may appear. It
// shares its corpus with projectfile_reader_fuzz, which fuzzes the reader alone.
#include "kit/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"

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
        check(box->isClosed() || code == 12 || code == 18 || code == 19);
        box->Close();
    }
    return 0;
}
