// The desktop program: the main window and every dialog and chart window are created
// once, in a fixed order, then the event loop runs.
#include "shell/AboutBox.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QIcon>

#ifdef FATIGUE_FIRST_FRAME_PROBE
#include "bench/FirstFrameProbe.h" // benchmark builds only: start-up timing hook
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(fatigue::gui::TAboutBox::ProgramIcon()));
    fatigue::gui::TMainForm MainForm;
    MainForm.createWindows();
#ifdef FATIGUE_FIRST_FRAME_PROBE
    fatigue::bench::InstallFirstFrameProbe(MainForm);
#endif
    MainForm.showMaximized();
    return app.exec();
}
