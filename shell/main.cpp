// The desktop program: the main window is shown, the windows every start-up needs
// are created right after its first frame, before any command can reach them, and
// the event loop runs; each lab's windows are created at their first use.
#include "report/FileAccess.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "shell/Modal.h"
#include "shell/StartupHook.h"
#include "shell/Toolkit.h"

#include <QApplication>

#include <new>

namespace {

// Memory running out in a command (a lab run reports it itself) ends that command
// with the standard error box, not the program: the toolkit can't carry an
// exception through its event loop.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            fatigue::gui::ShowError(QStringLiteral("Недостаточно памяти: команда прервана"));
            return false;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (const int answered = fatigue::gui::AnswerCommandLine(argc, argv); answered >= 0)
        return answered;
    fatigue::UseUsableTemporaryFolder(); // before the toolkit looks for its folders
    Application app(argc, argv);
    fatigue::gui::QuitOnTerminationSignals(app);
    fatigue::gui::PrepareToolkit(app);
    if (const int refused = fatigue::gui::CheckCommandLine(); refused >= 0)
        return refused;
    fatigue::gui::TMainForm MainForm;
    MainForm.createWindowsOnceDrawn();
    fatigue::gui::BeforeFirstShow(MainForm);
    MainForm.showMaximized();
    return app.exec();
}
