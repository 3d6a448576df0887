#include "shell/Toolkit.h"

#include "shell/AboutBox.h"
#include "shell/ProgramFont.h"
#include "shell/ProgramStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTranslator>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fatigue::gui {

bool InstallToolkitTranslation(QCoreApplication& app)
{
    // Owned by the application, which only holds a pointer to it while it is installed.
    static QPointer<QTranslator> translator;
    if (translator)
        return true;
    auto* loaded = new QTranslator(&app);
    if (!loaded->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    app.installTranslator(loaded);
    translator = loaded;
    return true;
}

namespace {

void PointToolkitSettingsAt(const QString& path)
{
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, path);
}

} // namespace

void KeepToolkitSettingsPrivate()
{
    // Until a file dialog needs its history, a path under which no file can exist: the
    // settings are neither found nor saved, and start-up makes no folder.
    PointToolkitSettingsAt(QStringLiteral("/dev/null"));
}

void MakeToolkitSettingsFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fatigue-labs-XXXXXX"));
    // Without a temporary folder the settings stay where nothing is found or saved.
    if (folder.isValid())
        PointToolkitSettingsAt(folder.path());
}

namespace {

int signalPipe[2] = {-1, -1};

// Only what a signal handler may do: one write into the pipe.
void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void QuitOnTerminationSignals(QApplication& app)
{
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) { }
        QCoreApplication::quit(); // every event loop, a modal dialog's too
    });
    struct sigaction action { };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void PrepareToolkit(QApplication& app)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    KeepToolkitSettingsPrivate();
    InstallToolkitTranslation(app);
    UseProgramFont();
    UseProgramStyle();
    QApplication::setWindowIcon(QIcon(TAboutBox::ProgramIcon()));
}

} // namespace fatigue::gui
