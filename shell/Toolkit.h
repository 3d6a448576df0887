#pragma once
// What the toolkit needs before the first window: its own dialogs (open, save, print,
// page setup, print preview, the child windows' menu) in Russian whatever the
// system's language, and its settings kept out of the user's configuration, since the
// program reads no settings and writes nothing but result files.
class QApplication;
class QCoreApplication;

namespace fatigue::gui {

// Loads and installs the toolkit's Russian translation. Returns false when it is not
// installed; the toolkit's dialogs then stay English.
bool InstallToolkitTranslation(QCoreApplication& app);

// Keeps every settings file of the toolkit (the file dialog's history and last folder)
// out of the user's and the system's configuration: nothing is read from or written to
// them. Call before any dialog exists.
void KeepToolkitSettingsPrivate();

// Points those settings at a private folder removed when the program ends, made the
// first time this is called: before each file dialog, which keeps its history there.
void MakeToolkitSettingsFolder();

// The toolkit as the program uses it, before the first window (the desktop program
// and the pictures of its windows alike): both of the above, the toolkit's own
// dialogs instead of the desktop's (which would speak the desktop's language), the
// program's font and style and the program's icon on every window.
void PrepareToolkit(QApplication& app);

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in the terminal, kill) end the
// program the way closing it does: the event loops are left and everything the
// program made (its private folder) is removed. The handler itself only writes a
// byte into a pipe the event loop watches.
void QuitOnTerminationSignals(QApplication& app);

} // namespace fatigue::gui
