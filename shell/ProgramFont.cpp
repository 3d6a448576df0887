#include "shell/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace fatigue::gui {
namespace {

// Debian's fonts-wine package; fontconfig does not know the folder, so the program
// loads the file itself.
constexpr const char* kFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

} // namespace

QFont ProgramFont()
{
    static const bool loaded = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile)) >= 0;
    (void)loaded; // without the file the family name still picks the nearest font
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }

} // namespace fatigue::gui
