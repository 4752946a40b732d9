// A message that quotes a long text from outside, as a person waits for it: from the text to the box
// on the screen, laid out and painted. The alert box over one unbroken line of 1 MB and 10 MB (a
// task file's unreadable value) and over 10 MB of words; the message box of the catalogue over a
// link's address of 1 MB. Time is the CPU time of the window's thread.
#include "kit/Controls.h"
#include "messages/MsgWin.h"
#include "support/StepCost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

void paint(QWidget& w)
{
    benchmark::DoNotOptimize(w.grab().toImage().constBits());
}

void alertOver(benchmark::State& state, const QString& text)
{
    qsizetype shown = 0;
    for (auto _ : state) {
        const double cpu = benchsupport::threadCpuMs();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmere"), QString(), QMessageBox::Ok);
        kit::setBoxText(box, text);
        box.show();
        paint(box);
        state.SetIterationTime((benchsupport::threadCpuMs() - cpu) / 1e3);
        shown = box.text().size();
        box.hide();
    }
    state.counters["shown_chars"] = static_cast<double>(shown);
}

void BM_AlertOverOneLine(benchmark::State& state)
{
    alertOver(state, QStringLiteral("DUE:") + QString(state.range(0), QLatin1Char('7')));
}
BENCHMARK(BM_AlertOverOneLine)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// A text of words as long, which the box cuts by height alone.
void BM_AlertOverWords(benchmark::State& state)
{
    alertOver(state, QStringLiteral("Skipped: \"Pay the rent\" ").repeated(state.range(0) / 24));
}
BENCHMARK(BM_AlertOverWords)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MessageOverALinkAddress(benchmark::State& state)
{
    const QString address = QStringLiteral("/") + QString(state.range(0), QLatin1Char('n'));
    qsizetype shown = 0;
    int height = 0;
    for (auto _ : state) {
        const double cpu = benchsupport::threadCpuMs();
        MsgWin& box = MsgWin::instance();
        box.mstring = address;
        box.SetCode(29);
        paint(box);
        state.SetIterationTime((benchsupport::threadCpuMs() - cpu) / 1e3);
        shown = box.Mbox->text().size();
        height = box.Height();
        box.Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["shown_chars"] = static_cast<double>(shown);
    state.counters["box_height"] = height;
}
BENCHMARK(BM_MessageOverALinkAddress)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
