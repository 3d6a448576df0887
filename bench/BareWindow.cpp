// The reference program of the start-up figures: a bare Qt main window with a
// multiple-document area, a menu bar with one menu and a status bar with one text,
// nothing else, shown maximised as the desktop program's main window is.
#include "bench/FirstFrameProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.menuBar()->addMenu(QStringLiteral("Расчет"));
    window.statusBar()->showMessage(QStringLiteral("Проектирование самолетных конструкций с учетом усталости"));
    fatigue::bench::InstallFirstFrameProbe(window);
    window.showMaximized();
    return app.exec();
}
