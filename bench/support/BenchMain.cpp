// The main of every benchmark program: a real application on the offscreen platform, so that
// pictures, fonts and widgets behave as in the program. A benchmark that starts itself as a child
// process (the launch benchmark) takes over main in the child through qmBenchChild. The benchmarks
// of the rules alone (bench/*_rules.cpp) make no application and use the library's own main.
#include <benchmark/benchmark.h>

#include <QApplication>

// Returns the child's exit code, or -1 when this process is not a child.
extern "C" int qmBenchChild(int argc, char** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qmBenchChild) {
        if (const int rc = qmBenchChild(argc, argv); rc >= 0) return rc;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
