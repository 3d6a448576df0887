#pragma once
// The font every window of the program is drawn in: "MS Sans Serif" 8 pt, the font
// the windows were designed for. Debian's Wine fonts carry a free MS Sans Serif with
// the same metrics; loaded from there, every text takes the room it was laid out
// for. Without it the toolkit substitutes the nearest font it has, and the windows,
// which size themselves from their font, grow to fit. The charts name fonts of their
// own and keep them.
//
// That MS Sans Serif is a bitmap font: on a screen that scales the windows (a device
// pixel ratio above 1) its glyphs would stay at their pixel size while the boxes
// grow. There the program takes Tahoma 8 pt instead, the scalable face of the same
// metrics from the same package, so text scales with its boxes; at 1x nothing changes.
#include <QFont>

namespace fatigue::gui {

// Makes the program's font the application's font. Called once the toolkit is up,
// by the desktop program and by the batch runner's chart drawing alike, so a saved
// chart shows what the window shows.
void UseProgramFont();

QFont ProgramFont();

// The screens draw the windows at more than one device pixel per logical pixel.
bool ScreensScaleText();

} // namespace fatigue::gui
