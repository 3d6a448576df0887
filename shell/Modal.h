#pragma once
// Modal dialogs and message boxes go through these few functions, so that tests can
// answer them without a person: a test replaces the hooks and records what it saw.
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace fatigue::gui {

// The program's title: the main window's caption and the standard error box's title.
QString ProgramTitle();

enum class MessageKind { Warning, Information, Error };

struct ModalHooks {
    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    std::function<int(QDialog&)> exec;
    // Shows a message box of the given kind and waits until it is closed.
    std::function<void(MessageKind, const QString& text, QWidget* parent)> message;
    // Asks for a result file to open; an empty text means Cancel.
    std::function<QString(QWidget* parent)> chooseFile;
    // Asks where to save a file, offering `suggested` and the name filters (for
    // instance "PNG (*.png)"); an empty text means Cancel. A name without one of the
    // filters' extensions gets the chosen filter's.
    std::function<QString(QWidget* parent, const QString& suggested, const QStringList& filters)> chooseSaveFile;
};

// The hooks in force; they start as the real dialogs.
ModalHooks& Modal();

int ExecModal(QDialog& dialog);
QString ChooseSaveFile(QWidget* parent, const QString& suggested, const QStringList& filters);
// Warning: title "Warning"; information: title "Information"; error: the standard
// error box, titled with the program's title. Each has a single OK button.
void ShowMessage(MessageKind kind, const QString& text, QWidget* parent = nullptr);
inline void ShowError(const QString& text, QWidget* parent = nullptr) { ShowMessage(MessageKind::Error, text, parent); }

} // namespace fatigue::gui
