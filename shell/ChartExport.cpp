#include "shell/ChartExport.h"

#include "labs/Lab.h"
#include "shell/ChartDialog.h"
#include "shell/LabWindows.h"
#include "shell/Modal.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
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

// The runtime folder the toolkit was given, when this program made it.
std::filesystem::path& OwnRuntimeFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// The toolkit looks into the user's runtime folder as it starts (for a display
// server's socket); without a usable one it warns and makes one in the system's
// temporary folder. A chart run gets a private folder of its own instead, inside
// the temporary folder this program uses, removed when the toolkit ends.
void ProvideRuntimeFolder()
{
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (given && *given && ::stat(given, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 0777) == 0700)
        return;
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "fatigue-labs-batch-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data())) // mkdtemp makes it 0700, as the toolkit wants
        return;
    OwnRuntimeFolder() = folder;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

} // namespace

bool WriteChartWindow(Lab& lab, const std::string& file, std::string* error)
{
    if (!Toolkit()) {
        // Whatever the environment names, the chart is drawn without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ProvideRuntimeFolder();
        static int argc = 1;
        static char name[] = "fatigue-labs-batch";
        static char* argv[] = {name, nullptr};
        Toolkit() = std::make_unique<QApplication>(argc, argv);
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

void EndChartToolkit()
{
    Toolkit().reset();
    if (!OwnRuntimeFolder().empty()) {
        std::error_code ec;
        std::filesystem::remove_all(OwnRuntimeFolder(), ec);
        OwnRuntimeFolder().clear();
    }
}

} // namespace fatigue
