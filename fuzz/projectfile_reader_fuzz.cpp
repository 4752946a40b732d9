// libFuzzer target for the project file reader: any bytes, read as a project file, must end in a
// read-error state or a tree with its project node, without a crash, a hang or a leak.
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "projectfile_reader_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    application();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qmx"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    DragCanvas canvas;
    canvas.resize(865, 545);
    canvas.mPics = newLevel();
    canvas.OpenProjectFile(path);
    // A read that is not fatal always leaves the project node.
    if ((!canvas.readerr || canvas.readerrnum != 0) && canvas.mSavedPics->empty()) std::abort();
    if (MsgWin* box = MsgWin::existing()) box->Close();
    return 0;
}
