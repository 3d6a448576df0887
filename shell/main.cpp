// The desktop program: the main window and every dialog and chart window are created
// once, in a fixed order, then the event loop runs.
#include "shell/MainWindow.h"
#include "shell/Toolkit.h"

#include <QApplication>

#ifdef FATIGUE_FIRST_FRAME_PROBE
#include "bench/FirstFrameProbe.h" // benchmark builds only: start-up timing hook
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    fatigue::gui::PrepareToolkit(app);
    fatigue::gui::TMainForm MainForm;
    MainForm.createWindows();
#ifdef FATIGUE_FIRST_FRAME_PROBE
    fatigue::bench::InstallFirstFrameProbe(MainForm);
#endif
    MainForm.showMaximized();
    return app.exec();
}
