#include "shell/Toolkit.h"

#include "shell/AboutBox.h"
#include "shell/ProgramFont.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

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

void KeepToolkitSettingsPrivate()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fatigue-labs-XXXXXX"));
    // Without a temporary folder, a path under which no file can exist: the settings
    // are then neither found nor saved.
    const QString path = folder.isValid() ? folder.path() : QStringLiteral("/dev/null");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, path);
}

void PrepareToolkit(QApplication& app)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    KeepToolkitSettingsPrivate();
    InstallToolkitTranslation(app);
    UseProgramFont();
    QApplication::setWindowIcon(QIcon(TAboutBox::ProgramIcon()));
}

} // namespace fatigue::gui
