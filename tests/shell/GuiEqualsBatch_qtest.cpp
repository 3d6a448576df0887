// A run of the desktop program, typed key by key into the real windows, writes the
// same bytes as fatigue-labs-batch given the same texts: for runs that go through
// and for runs that a fault ends (the file as far as it was written).
#include "labs/Lab.h"
#include "shell/FormDialog.h"
#include "shell/MainWindow.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::ModalAnswers;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// Brings the notebook page that holds `w` to the front, as a student must before
// typing into it.
void ShowPageOf(QWidget& dialog, QWidget* w)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
}

// Presses the keys of `text`: QTest's own typing knows only ASCII, so a Cyrillic
// letter goes as a key event that carries its text, as a Russian layout sends it.
void PressKeys(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Moves a combo box to item k with the arrow keys.
void ChooseWithKeys(QComboBox* box, int k)
{
    if (box->currentIndex() < 0)
        QTest::keyClick(box, Qt::Key_Down);
    for (int i = 0; i < box->count(); ++i)
        QTest::keyClick(box, Qt::Key_Up);
    for (int i = 0; i < k; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Types TEXT into the control NAME of the dialog the way the batch runner's NAME=TEXT
// means it: the field's whole text becomes TEXT, one key at a time; a combo box takes
// #K for item K (chosen with the arrow keys), a list-only box an item's text.
bool Type(QWidget& dialog, const QString& name, const QString& text)
{
    QWidget* w = dialog.findChild<QWidget*>(name);
    if (!w)
        return false;
    ShowPageOf(dialog, w);
    auto* box = qobject_cast<QComboBox*>(w);
    if (box && text.startsWith(QLatin1Char('#'))) {
        ChooseWithKeys(box, text.mid(1).toInt());
        return box->currentIndex() == text.mid(1).toInt();
    }
    if (box && !box->isEditable()) {
        const int k = box->findText(text);
        ChooseWithKeys(box, k);
        return k >= 0 && box->currentIndex() == k;
    }
    QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(w);
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    PressKeys(edit, text); // typed over the selection: the first key replaces it
    return edit->text() == text;
}

} // namespace

class GuiEqualsBatchTest : public QObject {
    Q_OBJECT
private slots:
    void typedRunWritesWhatTheBatchRunnerWrites_data();
    void typedRunWritesWhatTheBatchRunnerWrites();
};

void GuiEqualsBatchTest::typedRunWritesWhatTheBatchRunnerWrites_data()
{
    QTest::addColumn<int>("lab");
    QTest::addColumn<QStringList>("typed"); // NAME=TEXT, in the order typed
    QTest::addColumn<bool>("fails");

    QTest::addRow("lab 1: a material typed into the box, B/d 1.5")
        << 1 << QStringList{"Edit1=7", "ComboBox1=Д16", "Edit11=1.5", "Edit3=520"} << false;
    QTest::addRow("lab 2: variant 13, plate kind 2, contact stress 75")
        << 2 << QStringList{"Edit1=13", "Edit3=75", "ComboBox1=#2", "Edit5=4.8"} << false;
    QTest::addRow("lab 4: a ratio with a parse error") << 4 << QStringList{"Edit1=7", "Edit3=0.25x"} << false;
    QTest::addRow("lab 5: row counts as typed and wrapped in a byte")
        << 5 << QStringList{"Edit6=03", "Edit7=259", "Edit2=150"} << false;
    QTest::addRow("lab 6: scaled life with a parse error, typed bolt material")
        << 6 << QStringList{"Edit5=2.5x", "ComboBox2=Титан", "Edit7=300", "ComboBox1=#1"} << false;
    QTest::addRow("lab 7: fastener type 1, other shear and height")
        << 7 << QStringList{"ComboBox1=#1", "Edit4=450", "Edit2=120"} << false;
    QTest::addRow("lab 8: variant 4, material 2, fields on two pages")
        << 8 << QStringList{"Edit13=4", "ComboBox1=#2", "Edit6=120", "Edit63=25"} << false;
    QTest::addRow("lab 1 fault: strength equal to the amplitude") << 1 << QStringList{"Edit3=200"} << true;
    QTest::addRow("lab 3 fault: a life of 0 in the middle of a row") << 3 << QStringList{"Edit2=10000"} << true;
    QTest::addRow("lab 8 fault: runaway plastic correction") << 8 << QStringList{"Edit6=400"} << true;
}

void GuiEqualsBatchTest::typedRunWritesWhatTheBatchRunnerWrites()
{
    QFETCH(int, lab);
    QFETCH(QStringList, typed);
    QFETCH(bool, fails);

    TempDir dir;
    ModalAnswers answers;
    answers.surname = QStringLiteral("Сидоров");
    answers.group = QStringLiteral("2-07");
    QStringList refused;
    answers.typeIntoInput = [&](FormDialog& d) {
        for (const QString& assignment : typed) {
            const qsizetype eq = assignment.indexOf(QLatin1Char('='));
            if (!Type(d, assignment.left(eq), assignment.mid(eq + 1)))
                refused << assignment;
        }
    };
    TMainForm main;
    main.createWindows();
    main.runLab(lab);
    QCOMPARE(refused, QStringList());
    const std::string file = main.lab(lab)->fileName();
    QVERIFY2(QFile::exists(QString::fromStdString(file)), file.c_str());

    QString guiError;
    QString announced;
    for (const testing_support::ShownMessage& m : answers.messages) {
        if (m.kind == MessageKind::Error)
            guiError = m.text;
        if (m.kind == MessageKind::Information)
            announced = m.text;
    }
    if (fails) {
        QVERIFY(!guiError.isEmpty());
        QVERIFY(announced.isEmpty());
    } else {
        QCOMPARE(guiError, QString());
        QCOMPARE(announced, QStringLiteral("Результаты в файле: ") + QString::fromStdString(file));
    }
    const std::string gui = ReadFile(file);
    QFile::remove(QString::fromStdString(file));

    std::vector<std::string> args = {std::to_string(lab), "FioEdit=Сидоров", "GrEdit=2-07"};
    for (const QString& assignment : typed)
        args.push_back(assignment.toStdString());
    std::string out, err;
    const int code = testing_support::RunBatchProgram(args, &out, &err);
    // A text a field took only in part runs on as in the dialog, but the call fails.
    const bool inputError = err.find(": Error at position: ") != std::string::npos;
    QCOMPARE(code, fails || inputError ? 1 : 0);
    QVERIFY2(QFile::exists(QString::fromStdString(file)), err.c_str());
    QVERIFY2(ReadFile(file) == gui, file.c_str());
    if (fails) // the batch runner's last line of errors is the GUI's error box
        QVERIFY2(QString::fromStdString(err).endsWith(guiError + QLatin1Char('\n')), err.c_str());
}

QTEST_MAIN(GuiEqualsBatchTest)
#include "GuiEqualsBatch_qtest.moc"
