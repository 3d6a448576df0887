#include "batch/ChartExport.h"

#include "labs/Lab.h"
#include "shell/ChartDialog.h"
#include "shell/LabWindows.h"

#include <QApplication>

#include <memory>

namespace fatigue {
namespace {

std::unique_ptr<QApplication>& Toolkit()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

} // namespace

bool WriteChartWindow(Lab& lab, const std::string& file, std::string* error)
{
    if (!Toolkit()) {
        // Whatever the environment names, the chart is drawn without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fatigue-labs-batch";
        static char* argv[] = {name, nullptr};
        Toolkit() = std::make_unique<QApplication>(argc, argv);
    }
    std::unique_ptr<gui::ChartDialog> window(gui::CreateChartWindow(lab, nullptr));
    // The window's activation: it refills every series from what the run kept.
    window->refill();
    QString why;
    if (!window->saveTo(QString::fromStdString(file), &why)) {
        *error = why.toStdString();
        return false;
    }
    return true;
}

void EndChartToolkit() { Toolkit().reset(); }

} // namespace fatigue
