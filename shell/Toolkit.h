#pragma once
// What the toolkit needs before the first window: its own dialogs (open, save, print,
// page setup, print preview, the child windows' menu) in Russian whatever the
// system's language, and its settings kept out of the user's configuration, since the
// program reads no settings and writes nothing but result files.
class QCoreApplication;

namespace fatigue::gui {

// Loads and installs the toolkit's Russian translation. Returns false when it is not
// installed; the toolkit's dialogs then stay English.
bool InstallToolkitTranslation(QCoreApplication& app);

// Points every settings file of the toolkit (the file dialog's history and last
// folder) at a private folder removed when the program ends: nothing is read from or
// written to the user's or the system's configuration. Call before any dialog exists.
void KeepToolkitSettingsPrivate();

// Both of the above, and the toolkit's own dialogs instead of the desktop's, so that
// they speak Russian too.
void PrepareToolkit(QCoreApplication& app);

} // namespace fatigue::gui
