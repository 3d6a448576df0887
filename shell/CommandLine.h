#pragma once
// The desktop program's command line: besides the toolkit's own options (-platform,
// -style, ...) it takes only --help and --version.

namespace fatigue::gui {

// Answers --help (-h) and --version (-v) before the windows' toolkit starts, so that
// both work in a terminal without a screen. Returns the exit code when the program
// has answered and should end, or -1 when it should go on to start its windows.
int AnswerCommandLine(int argc, char** argv);

// After the toolkit has taken its own options from the command line: refuses an
// option neither it nor the program knows, and answers --help-all (which also lists
// the toolkit's options). Returns the exit code when the program should end, or -1.
int CheckCommandLine();

} // namespace fatigue::gui
