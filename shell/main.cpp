// The desktop program: the main window and every dialog and chart window are created
// once, in a fixed order, then the event loop runs.
#include "shell/About.h"
#include "shell/Main.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(fatigue::gui::TAboutBox::ProgramIcon()));
    fatigue::gui::TMainForm MainForm;
    MainForm.createWindows();
    MainForm.showMaximized();
    return app.exec();
}
