/*
 * Silences Qt's messages, then builds the shared application object once, in a static's
 * initialiser.
 */
#include "bench/Application.h"

#include <QApplication>

namespace fatigue::bench {
namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

QApplication& BenchApplication()
{
    static QApplication* app = [] {
        qInstallMessageHandler(Quiet);
        // QApplication keeps referring to argc and argv, so both must outlive this lambda.
        static int argc = 1;
        static char name[] = "fatigue-bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace fatigue::bench
