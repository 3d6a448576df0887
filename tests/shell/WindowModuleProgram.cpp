// The desktop program's way to its viewer and chart windows, in a program linked as
// it is (the shell without them; the windows module loaded from beside the program):
// the module loads with the windows start-up makes, every lab's chart window and a
// viewer come from it and work with the main window, and the program ends cleanly
// (the sanitizer build sees every destruction).
#include "labs/LabTable.h"
#include "shell/ChartDialog.h"
#include "shell/MainWindow.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace fatigue;
using namespace fatigue::gui;

class WindowModuleProgram : public QObject {
    Q_OBJECT
private slots:
    void windowsComeFromTheModule();
};

namespace {

bool Mapped(const char* file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(file);
}

} // namespace

void WindowModuleProgram::windowsComeFromTheModule()
{
    QVERIFY(!Mapped("libQCustomPlot"));
    TMainForm main;
    main.createWindows();
    QVERIFY(Mapped("fatigue-labs-windows.so"));
    QVERIFY(Mapped("libQCustomPlot"));

    for (const LabEntry& entry : LabTable()) {
        const QString name = QStringLiteral("lab %1").arg(entry.number);
        // As a QObject: the chart window's own code and type are the module's.
        const QObject* charts = main.chartWindow(entry.number);
        QVERIFY2(charts, qPrintable(name));
        QCOMPARE(charts->objectName(), QString::fromLatin1(entry.chartObject));
        QVERIFY2(QString::fromLatin1(charts->metaObject()->className())
                     .endsWith(QString::fromLatin1(entry.chartClass ? entry.chartClass : "ChartDialog")),
                 qPrintable(name));
    }

    // A report in cp1251 with CR LF, as the labs write them.
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("Lab2_5.res"));
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xcf\xf0\xee\xe2\xe5\xf0\xea\xe0\r\nB=5\r\n"); // "Проверка"
    file.close();
    QVERIFY(main.openViewer(report));
    QCOMPARE(main.viewers().size(), 1);
    const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    auto* text = subs.front()->widget()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("Проверка\nB=5"));
    // The viewer's menus in the main window's bar: "Результат" of the viewer, "Окно".
    const QList<QAction*> menus = main.menuBar()->actions();
    QCOMPARE(menus.size(), 5);
    QCOMPARE(menus.back()->text(), QStringLiteral("О&кно"));
}

QTEST_MAIN(WindowModuleProgram)
#include "WindowModuleProgram.moc"
