#pragma once
#include <QPixmap>

namespace fatigue::gui {

// A monochrome sketch of cut-out type 1 to 7: the plan view of a panel of width B
// loaded by σ at both ends, with the cut-out and its reinforcement, and below it the
// section through the cut-out axis with the thicknesses Delt and Delt_0. Every
// dimension the type's fields name is marked. `size` is in logical pixels; the
// picture has `ratio` device pixels to each, so it stays sharp on a scaled screen.
QPixmap DrawCutoutSketch(int type, int size = 156, qreal ratio = 1.0);

} // namespace fatigue::gui
