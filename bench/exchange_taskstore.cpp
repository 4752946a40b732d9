// "Export to Outlook" and "Import from Outlook" of a project of N tasks (100 goals, each with its
// share of the tasks; dates on most, notes on some, a few in UTF-8) against a store whose folder
// already holds the project's N items, from the export before. Between two exports every task's
// percent moves, so that every item is written; the import takes every item back into its task.
// The goal: 10,000 tasks each way under a second of CPU. `items` is what the folder holds after
// the command, `file_MB` the size of its file. Last, the import of a file that holds a value of a
// megabyte it cannot read, up to the message that says so: the goal is under 100 ms of CPU.
#include "exchange/Exchange.h"
#include "exchange/rules/TaskStoreFiles.h"
#include "kit/rules/Date.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

const char* const kThings[] = { "supplier contract", "launch brochure", "site survey", "staff rota",
    "press release", "Grüße an das Team", "warehouse shelving", "customer interviews" };

DragPicPtr task(const QString& caption, long k)
{
    auto node = std::make_shared<DragPic>();
    node->Text = caption;
    node->BelongToCluster = true;
    node->PDone = static_cast<int>(k % 10) * 10;
    node->status = QStringLiteral("blue");
    node->statuscode = 3;
    if (k % 7 != 0) {
        const int month = 1 + static_cast<int>(k % 12);
        const int day = 1 + static_cast<int>(k % 28);
        node->dateS = kit::Date::make(2026, month, day);
        node->dateD = kit::Date::make(2027, month, day);
    }
    if (k % 6 == 0) node->Notes = QStringLiteral("Waiting on the quote from the second supplier;\nchase on Monday.");
    return node;
}

// The project: 100 goals on the top level, the tasks spread over their sub-levels.
LevelPtr project(long tasks)
{
    LevelPtr top = newLevel();
    top->push_back(task(QStringLiteral("Store plan"), 0));
    const long goals = 100;
    long made = 0;
    for (long g = 0; g < goals; ++g) {
        const DragPicPtr goal = task(QStringLiteral("Goal %1").arg(g + 1), g);
        top->push_back(goal);
        goal->mPics->push_back(task(goal->Text, g));
        const long share = (tasks - made) / (goals - g);
        for (long t = 0; t < share; ++t, ++made)
            goal->mPics->push_back(task(QStringLiteral("Task %1.%2 %3").arg(g + 1).arg(t + 1).arg(
                                            QString::fromUtf8(kThings[made % 8])),
                made));
    }
    return top;
}

// Every task's percent moves on.
void progress(const LevelPtr& top)
{
    for (size_t g = 1; g < top->size(); ++g)
        for (size_t t = 1; t < (*top)[g]->mPics->size(); ++t) {
            DragPic& n = *(*(*top)[g]->mPics)[t];
            n.PDone = (n.PDone + 10) % 100;
        }
}

// A store in a temporary folder whose folder "Store plan" holds the project's items.
struct Store {
    QTemporaryDir dir;
    QStringList alerts;
    explicit Store(const LevelPtr& top)
    {
        exchange::setTaskStoreFolderOverride(dir.path());
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        exchange::OutlookExport(exchange::OutlookTaskRows(top));
    }
    ~Store() { exchange::setTaskStoreFolderOverride(QString()); }

    void report(benchmark::State& state)
    {
        if (!alerts.isEmpty()) state.SkipWithError(alerts.join(QLatin1Char('|')).toUtf8().constData());
        const QFileInfo file(QDir(dir.path()).filePath(exchange::folderFileName(QStringLiteral("Store plan"))));
        state.counters["items"] = exchange::openTaskStore(dir.path())->Folder(QStringLiteral("Store plan"))->count();
        state.counters["file_MB"] = static_cast<double>(file.size()) / (1024.0 * 1024.0);
    }
};

void BM_ExportToStore(benchmark::State& state)
{
    const LevelPtr top = project(state.range(0));
    Store store(top);
    for (auto _ : state) {
        state.PauseTiming();
        progress(top);
        state.ResumeTiming();
        exchange::OutlookExport(exchange::OutlookTaskRows(top));
    }
    store.report(state);
}
BENCHMARK(BM_ExportToStore)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportFromStore(benchmark::State& state)
{
    const LevelPtr top = project(state.range(0));
    Store store(top);
    DragCanvas canvas;
    canvas.resize(865, 585);
    canvas.Init();
    canvas.mSavedPics = top;
    canvas.mPics = top;
    for (auto _ : state)
        exchange::importTasks(canvas);
    store.report(state);
}
BENCHMARK(BM_ImportFromStore)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Import from Outlook" on a folder whose file holds one value of a megabyte on one line that the
// store cannot read, up to the message that says so: shown in the kit's real message box (answered
// as soon as it is up), or only made (`shown` 0). The value is the only task's due date (0), its
// subject (1), or a line that closes no component (2), which makes the whole file unreadable.
// `message_chars` is the length of the text the box shows, or of the text made.
void BM_ImportLongValueMessage(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const bool shown = state.range(1) != 0;
    const QByteArray mega(1 << 20, '7');
    const QByteArray item = kind == 0 ? "SUMMARY:Pay\r\nDUE:" + mega + "\r\n"
        : kind == 1                   ? "SUMMARY:" + mega + "\r\nDUE:x\r\n"
                                      : "SUMMARY:Pay\r\nEND:" + mega + "\r\n";
    QTemporaryDir dir;
    exchange::setTaskStoreFolderOverride(dir.path());
    QFile file(QDir(dir.path()).filePath(exchange::folderFileName(QStringLiteral("Store plan"))));
    if (!file.open(QIODevice::WriteOnly)
        || file.write("BEGIN:VCALENDAR\r\nX-WR-CALNAME:Store plan\r\nBEGIN:VTODO\r\n" + item
               + "END:VTODO\r\nEND:VCALENDAR\r\n")
            < 0) {
        state.SkipWithError("the task file cannot be written");
        return;
    }
    file.close();
    const LevelPtr top = project(10);
    DragCanvas canvas;
    canvas.resize(865, 585);
    canvas.Init();
    canvas.mSavedPics = top;
    canvas.mPics = top;
    kit::resetSeams();
    qsizetype chars = 0;
    if (!shown) kit::seams().alert = [&chars](const QString& text) { chars = text.size(); };
    for (auto _ : state) {
        if (shown)
            kit::seams().modalScript.push_back([&chars](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box) chars = box->text().size();
                if (window) window->close();
            });
        exchange::importTasks(canvas);
    }
    kit::resetSeams();
    exchange::setTaskStoreFolderOverride(QString());
    state.counters["message_chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_ImportLongValueMessage)
    ->ArgNames({ "kind", "shown" })
    ->ArgsProduct({ { 0, 1, 2 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
