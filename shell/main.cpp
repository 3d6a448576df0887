// The desktop program: the main window and the windows every start-up needs are
// created, the main window is shown, then the event loop runs; each lab's windows are
// created at their first use.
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
