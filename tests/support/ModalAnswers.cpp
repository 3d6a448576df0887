/*
 * Swaps the program's modal hooks for lambdas that record each dialog or message and answer at
 * once, so no event loop waits for a person. The lambdas read the object's public members at call
 * time, so a test can change an answer between two dialogs. WhenDialogShows works the other way:
 * it leaves the hooks alone and polls for a real modal dialog.
 */
#include "support/ModalAnswers.h"

#include "shell/FormDialog.h"
#include "shell/IdentityDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

namespace testing_support {

using namespace fatigue::gui;

ModalAnswers::ModalAnswers() : saved_(Modal())
{
    ModalHooks& hooks = Modal();
    hooks.exec = [this](QDialog& d) {
        dialogsShown << d.metaObject()->className();
        d.show();
        bool ok = otherOk;
        if (auto* identity = qobject_cast<TInfoDlg*>(&d)) {
            identity->FioEdit->setText(surname);
            identity->GrEdit->setText(group);
            ok = identityOk;
        } else if (auto* input = qobject_cast<FormDialog*>(&d)) {
            if (typeIntoInput)
                typeIntoInput(*input);
            ok = inputOk;
        } else if (onDialog) {
            onDialog(d);
        }
        if (ok)
            d.accept();
        else
            d.reject();
        return d.result();
    };
    hooks.message = [this](MessageKind kind, const QString& text, QWidget*) { messages << ShownMessage{kind, text}; };
    hooks.chooseFile = [this](QWidget*) { return fileToOpen; };
    hooks.chooseSaveFile = [this](QWidget*, const QString& offered, const QStringList& offeredFilters) {
        suggested = offered;
        filters = offeredFilters;
        return saveAs;
    };
}

// Puts back the hooks found at construction, so nested objects must end in reverse order.
ModalAnswers::~ModalAnswers() { Modal() = saved_; }

QStringList ModalAnswers::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage& m : messages)
        texts << m.text;
    return texts;
}

void WhenDialogShows(std::function<void(QDialog&)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The timer stops before the answer runs, since an answer that opens its own event loop
        // would otherwise be called again on the next tick.
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

} // namespace testing_support
