#include "shell/ChartExport.h"

#include "labs/Lab.h"
#include "shell/ChartDialog.h"
#include "shell/LabWindows.h"
#include "shell/Modal.h"
#include "shell/ProgramFont.h"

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
        // The window's own font, so the picture is what the window shows.
        gui::UseProgramFont();
    }
    // No one is there to close a message box: a message ends the drawing instead.
    gui::ModalHooks& hooks = gui::Modal();
    const auto realMessage = hooks.message;
    QString message;
    hooks.message = [&message](gui::MessageKind, const QString& text, QWidget*) {
        if (message.isEmpty())
            message = text;
    };
    std::unique_ptr<gui::ChartDialog> window(gui::CreateChartWindow(lab, nullptr));
    // The window's activation: it refills every series from what the run kept.
    window->refill();
    hooks.message = realMessage;
    if (!message.isEmpty()) {
        *error = message.toStdString();
        return false;
    }
    QString why;
    if (!window->saveTo(QString::fromStdString(file), &why)) {
        *error = why.toStdString();
        return false;
    }
    return true;
}

void EndChartToolkit() { Toolkit().reset(); }

} // namespace fatigue
