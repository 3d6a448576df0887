#pragma once
// Answers the desktop program's modal dialogs and message boxes in place of a person
// (Qt Test programs only). While the object lives it replaces the hooks of
// shell/Modal.h; afterwards the real dialogs are back.
#include "shell/Modal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

namespace fatigue::gui {
class FormDialog;
}

namespace testing_support {

struct ShownMessage {
    fatigue::gui::MessageKind kind;
    QString text;
};

class ModalAnswers {
public:
    ModalAnswers();
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // Every dialog is shown before it is answered. The identity dialog gets the
    // surname and group and is closed with OK unless identityOk is false; a lab's
    // input dialog gets what typeIntoInput types and OK unless inputOk is false; any
    // other dialog (chart window, About box, print dialogs) is handed to onDialog and
    // closed with OK unless otherOk is false.
    QString surname = QStringLiteral("Иванов");
    QString group = QStringLiteral("3-41");
    bool identityOk = true;
    bool inputOk = true;
    bool otherOk = true;
    std::function<void(fatigue::gui::FormDialog&)> typeIntoInput;
    std::function<void(QDialog&)> onDialog;

    // What the file choosers return (an empty text is Cancel), and what the save
    // chooser was offered.
    QString fileToOpen;
    QString saveAs;
    QString suggested;
    QStringList filters;

    // What was shown: the class names of the dialogs and every message box.
    QStringList dialogsShown;
    QList<ShownMessage> messages;
    QStringList messageTexts() const;

private:
    fatigue::gui::ModalHooks saved_;
};

// Calls `answer` with the next real modal dialog once it is shown (the hooks of
// shell/Modal.h left in place); `answer` closes it.
void WhenDialogShows(std::function<void(QDialog&)> answer);

} // namespace testing_support
