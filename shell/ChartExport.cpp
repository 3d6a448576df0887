#include "shell/ChartExport.h"

#include "labs/Lab.h"
#include "shell/ChartDialog.h"
#include "shell/ChartWindows.h"
#include "shell/Modal.h"
#include "shell/ProgramFont.h"
#include "shell/ReportPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fatigue {
namespace {

std::unique_ptr<QApplication>& Toolkit()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

// The toolkit looks into the user's runtime folder as it starts (for a display
// server's socket); without a usable one it warns and makes one in the system's
// temporary folder. A chart run gets a private folder of its own instead, inside
// the temporary folder this program uses, removed when the program ends.
void ProvideRuntimeFolder()
{
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    struct stat info { };
    if (given && *given && ::stat(given, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 0777) == 0700)
        return;
    // Open to its owner only, as the toolkit wants a runtime folder.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fatigue-labs-batch-XXXXXX"));
    if (folder.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

void StartToolkit()
{
    if (!Toolkit()) {
        // Whatever the environment names, the chart is drawn without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ProvideRuntimeFolder();
        static int argc = 1;
        static char name[] = "fatigue-labs-batch";
        static char* argv[] = {name, nullptr};
        Toolkit() = std::make_unique<QApplication>(argc, argv);
        // The window's own font, so the picture is what the window shows.
        gui::UseProgramFont();
    }
}

} // namespace

bool WriteChartWindow(Lab& lab, const std::string& file, std::string* error)
{
    StartToolkit();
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

bool WriteReportPdfFile(const std::string& report, const std::string& title, const std::string& file, std::string* note,
                        std::string* error)
{
    StartToolkit();
    // The pages of the printer setup a viewer starts with.
    const QPrinter printer(QPrinter::HighResolution);
    gui::ReportJob job;
    job.title = QString::fromStdString(title);
    job.layout = printer.pageLayout();
    QString shownNote, why;
    const bool written = gui::WriteReportPdf(gui::ReportTextLines(report), gui::ReportFont(), job,
                                             QFile::decodeName(QByteArray::fromStdString(file)), &shownNote, &why);
    *note = shownNote.toStdString();
    *error = why.toStdString();
    return written;
}

void EndChartToolkit() { Toolkit().reset(); }

} // namespace fatigue
