#include "shell/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace fatigue::gui {
namespace {

// Debian's fonts-wine package; fontconfig does not know the folder, so the program
// loads the files itself.
constexpr const char* kBitmapFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kScalableFontFile = "/usr/share/wine/fonts/tahoma.ttf";

bool Load(const char* file) { return QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0; }

} // namespace

bool ScreensScaleText()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && app->devicePixelRatio() > 1.0;
}

QFont ProgramFont()
{
    // Without a file the family name still picks the nearest font.
    if (ScreensScaleText()) {
        static const bool loaded = Load(kScalableFontFile);
        (void)loaded;
        QFont font(QStringLiteral("Tahoma"), 8);
        font.setStyleHint(QFont::SansSerif);
        return font;
    }
    static const bool loaded = Load(kBitmapFontFile);
    (void)loaded;
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }

} // namespace fatigue::gui
