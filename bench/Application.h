#pragma once
// The suite's one application object, for the figures that need widgets.
class QApplication;

namespace fatigue::bench {

// Made at the first call, with Qt's warnings about the bare environment (no runtime
// folder, no fonts of that name) kept out of the table. It is never destroyed: the
// process ends with the suite, and an application object destroyed among the static
// objects at exit would outlive parts of the toolkit it still uses.
QApplication& BenchApplication();

} // namespace fatigue::bench
