// A random student: the desktop program as it starts for a student, driven by random
// keys, clicks, menu commands and clipboard contents drawn from one seed, each step
// written to standard output before it is taken, so that a crash names its step and
// the same seed takes the same steps again.
//
//   fatigue-monkey --seed N --seconds S
//
// Run it in a folder of its own (it writes reports there): tests/monkey/monkey.sh
// does, under Xvfb, for ./dev monkey. File choosers are answered with names in the
// current folder; a file dialog the toolkit opens by itself (the print dialog's "…")
// is closed at once, so no click can reach the rest of the file system.
#include "report/FileAccess.h"
#include "report/ShownText.h"
#include "shell/MainWindow.h"
#include "shell/Modal.h"
#include "shell/Toolkit.h"

#include <QAbstractPrintDialog>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace fatigue::gui;

// Keys a student presses, the dangerous ones among them.
const Qt::Key kKeys[] = {Qt::Key_0,      Qt::Key_1,      Qt::Key_2,      Qt::Key_5,        Qt::Key_9,
                         Qt::Key_Period, Qt::Key_Comma,  Qt::Key_Minus,  Qt::Key_E,        Qt::Key_A,
                         Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Backspace,
                         Qt::Key_Delete, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,
                         Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,
                         Qt::Key_F1,     Qt::Key_F3,     Qt::Key_F10,    Qt::Key_Menu,     Qt::Key_Alt};
const Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,
                                            Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
// Texts typed or pasted: numbers good and bad, Cyrillic, markup, controls, length.
const char* const kTexts[] = {"75",
                              "1e38",
                              "-0,5",
                              "1.7e39",
                              "0",
                              "Иванов",
                              "3-41",
                              "?*",
                              "a/b",
                              "<b>x</b>",
                              "\t\r\n",
                              "\x1B[2J",
                              "9999999999999999999",
                              "",
                              "Ёё ЯЗ",
                              "%s%n"};

class Monkey : public QObject {
public:
    Monkey(TMainForm& main, quint32 seed, int seconds) : main_(main), random_(seed), seconds_(seconds)
    {
        std::printf("seed %u, %d s\n", seed, seconds);
        clock_.start();
        QTimer::singleShot(kPause, this, &Monkey::step);
    }

    // The file choosers answer with names in the current folder.
    QString fileToOpen()
    {
        const QStringList reports = QDir().entryList({"*.res", "*.csv", "*.pdf"}, QDir::Files, QDir::Name);
        if (reports.isEmpty() || random_.bounded(5) == 0)
            return {};
        return QDir::current().absoluteFilePath(reports[int(random_.bounded(reports.size()))]);
    }
    QString fileToSave(const QString& suggested)
    {
        switch (random_.bounded(4)) {
        case 0: return {};
        case 1: return QFileInfo(suggested).fileName();
        case 2: return QStringLiteral("saved.pdf");
        default: return QStringLiteral("saved.png");
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A file or print dialog the toolkit opens by itself (the preview's print
        // button, the print dialog's "…") goes away before it can be used.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched);
                dialog && (qobject_cast<QFileDialog*>(dialog) || qobject_cast<QAbstractPrintDialog*>(dialog))) {
                log(std::string("a dialog of the toolkit closed: ") + dialog->metaObject()->className());
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        return QObject::eventFilter(watched, event);
    }

private:
    void log(const std::string& what)
    {
        std::printf("step %d: %s\n", step_, what.c_str());
        std::fflush(stdout);
    }

    static std::string Named(const QObject* o)
    {
        if (!o)
            return "(none)";
        return std::string(o->metaObject()->className()) + " " + o->objectName().toStdString();
    }

    // The window the student is looking at: a menu, a modal dialog, the active window.
    QWidget* front() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        if (QWidget* active = QApplication::activeWindow())
            return active;
        return &main_;
    }

    QWidget* focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f : front();
    }

    void step()
    {
        if (clock_.elapsed() > qint64(seconds_) * 1000) {
            log("time is up");
            QCoreApplication::quit(); // every event loop, modal ones too
            return;
        }
        ++step_;
        // The next step is due before this one is taken: a step that opens a modal
        // dialog returns only when the dialog closes, and the steps in between are
        // what closes it.
        QTimer::singleShot(kPause, this, &Monkey::step);
        const int kind = int(random_.bounded(100));
        if (kind < 35)
            pressKey();
        else if (kind < 60)
            click();
        else if (kind < 70)
            typeText();
        else if (kind < 80)
            runMenuCommand();
        else if (kind < 87)
            fillClipboard();
        else if (kind < 93)
            paste();
        else
            escape();
    }

    void pressKey()
    {
        const Qt::Key key = kKeys[random_.bounded(int(std::size(kKeys)))];
        const Qt::KeyboardModifiers modifiers = kModifiers[random_.bounded(int(std::size(kModifiers)))];
        // Ctrl+F4 and Alt+F4 end the program: not what this run is after.
        QWidget* target = focused();
        log("key " + QKeySequence(int(key) | int(modifiers)).toString().toStdString() + " into " + Named(target));
        QTest::keyClick(target, key, modifiers);
    }

    void click()
    {
        QWidget* window = front();
        const QPoint at(int(random_.bounded(std::max(1, window->width()))),
                        int(random_.bounded(std::max(1, window->height()))));
        QWidget* target = window->childAt(at);
        const QPoint local = target ? target->mapFrom(window, at) : at;
        if (!target)
            target = window;
        const int how = int(random_.bounded(10));
        const Qt::MouseButton button = how == 0 ? Qt::RightButton : Qt::LeftButton;
        log(std::string(how == 1                    ? "double click"
                        : button == Qt::RightButton ? "right click"
                                                    : "click") +
            " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " on " + Named(target));
        if (how == 1)
            QTest::mouseDClick(target, button, Qt::NoModifier, local);
        else
            QTest::mouseClick(target, button, Qt::NoModifier, local);
    }

    void typeText()
    {
        const QString text = QString::fromUtf8(kTexts[random_.bounded(int(std::size(kTexts)))]);
        QWidget* target = focused();
        log("type \"" + fatigue::ShownText(text.toStdString(), 80) + "\" into " + Named(target));
        // Key by key as the keyboard sends them, control characters too (which the
        // test library's own typing refuses).
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }

    void runMenuCommand()
    {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return escape(); // the menu bar is out of reach
        QList<QAction*> actions;
        std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& list) {
            for (QAction* a : list) {
                if (a->menu())
                    collect(a->menu()->actions());
                else if (!a->isSeparator() && a->isEnabled() && a->isVisible() &&
                         !a->text().contains(QStringLiteral("Выход")))
                    actions << a;
            }
        };
        collect(main_.menuBar()->actions());
        if (actions.isEmpty())
            return;
        QAction* chosen = actions[int(random_.bounded(actions.size()))];
        log("menu " + chosen->text().toStdString());
        chosen->trigger();
    }

    void fillClipboard()
    {
        QClipboard* clipboard = QApplication::clipboard();
        switch (random_.bounded(4)) {
        case 0:
            log("clipboard emptied");
            clipboard->clear();
            break;
        case 1:
            log("clipboard holds data without text");
            clipboard->setMimeData(new QMimeData);
            break;
        case 2:
            log("clipboard holds a long line");
            clipboard->setText(QString(100000, QLatin1Char('7')));
            break;
        default: {
            const char* text = kTexts[random_.bounded(int(std::size(kTexts)))];
            log("clipboard holds \"" + fatigue::ShownText(text, 80) + "\"");
            clipboard->setText(QString::fromUtf8(text));
        }
        }
    }

    void paste()
    {
        QWidget* target = focused();
        log("Ctrl+V into " + Named(target));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    void escape()
    {
        QWidget* target = front();
        log("Escape into " + Named(target));
        QTest::keyClick(target, Qt::Key_Escape);
    }

    TMainForm& main_;
    QRandomGenerator random_;
    int seconds_;
    int step_ = 0;
    QElapsedTimer clock_;
    static constexpr int kPause = 15; // ms between steps
};

} // namespace

int main(int argc, char** argv)
{
    quint32 seed = 1;
    int seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = quint32(std::stoul(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::stoi(argv[i + 1]);
    }
    fatigue::UseUsableTemporaryFolder();
    QApplication app(argc, argv);
    QuitOnTerminationSignals(app);
    PrepareToolkit(app);
    TMainForm mainForm;
    mainForm.createWindowsOnceDrawn();
    mainForm.showMaximized();
    Monkey monkey(mainForm, seed, seconds);
    app.installEventFilter(&monkey);
    // The program's own choosers would open file dialogs anywhere: names here instead.
    ModalHooks& hooks = Modal();
    hooks.chooseFile = [&monkey](QWidget*) { return monkey.fileToOpen(); };
    hooks.chooseSaveFile = [&monkey](QWidget*, const QString& suggested, const QStringList&) {
        return monkey.fileToSave(suggested);
    };
    // A print dialog prints into a file here, never onto a printer.
    const auto realExec = hooks.exec;
    hooks.exec = [realExec](QDialog& dialog) {
        if (auto* print = qobject_cast<QAbstractPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("printed.pdf")));
            return int(QDialog::Accepted);
        }
        return realExec(dialog);
    };
    const int code = app.exec();
    std::printf("ended with %d\n", code);
    return code;
}
