/*
 * Runs the main window: its menus start a lab, show the lab's report in a child window and open
 * its charts. The entries of labs_, indexed 1 to 8, tie together each lab, its dialogs and its two
 * menu commands. The constructor makes the labs and menus, but createWindows() must run before any
 * command that needs a dialog. A run goes from the identity dialog through the lab's inputs to a
 * result file, then a viewer. The menu bar is rebuilt as viewers come and go, and the chart
 * commands stay enabled only while a child window is open.
 */
#include "shell/Main.h"

#include "database/maindb.h"
#include "report/view.h"
#include "shell/About.h"
#include "shell/ChartDialog.h"
#include "shell/FormDialog.h"
#include "shell/Info.h"
#include "shell/LabWindows.h"
#include "shell/MethodWindow.h"
#include "shell/Modal.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace fatigue::gui {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ProgramTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    area_ = new QMdiArea(this);
    setCentralWidget(area_);
    // The bar depends on which report is current, so it is rebuilt at each change of child window.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { mergeMenus(); });

    for (int n = 1; n <= 8; ++n)
        labs_[n].lab = CreateLab(n);
    buildMenus();

    // Three panels of 50 pixels: date, time, and the application's hint text.
    for (auto& panel : panels_) {
        panel = new QLabel(this);
        panel->setFixedWidth(50);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panel);
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    // The first tick comes after a full second; until then the date and time panels are empty.
    Timer1->start();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildMenus()
{
    ppp = new QMenu(QStringLiteral("Р&асчет"), this);
    struct Command {
        const char* name;
        void (TMainForm::*handler)();
    };
    // The position gives the lab number: runs[n - 1] serves lab n, so runs[7], named N81, starts
    // lab 8. Reordering the rows would start the wrong lab.
    const Command runs[] = {{"Lab1", &TMainForm::Lab1Click}, {"Lab2", &TMainForm::Lab2Click},
                            {"Lab3", &TMainForm::Lab3Click}, {"Lab4", &TMainForm::Lab4Click},
                            {"Lab5", &TMainForm::Lab5Click}, {"Lab6", &TMainForm::Lab6Click},
                            {"Lab7", &TMainForm::Lab7Click}, {"N81", &TMainForm::N81Click}};
    for (int n = 1; n <= 8; ++n) {
        QAction* a = ppp->addAction(QStringLiteral("Лабораторная работа №%1").arg(n), this, runs[n - 1].handler);
        a->setObjectName(QString::fromLatin1(runs[n - 1].name));
        labs_[n].command = a;
    }

    Npp = new QMenu(QStringLiteral("Р&езультат"), this);
    QAction* Open2 = Npp->addAction(QStringLiteral("Открыть"), this, &TMainForm::Open2Click);
    Open2->setObjectName(QStringLiteral("Open2"));
    Open2->setShortcut(Qt::Key_F3);
    Npp->addSeparator();
    QAction* Exit2 = Npp->addAction(QStringLiteral("Выход"), this, &TMainForm::Exit2Click);
    Exit2->setObjectName(QStringLiteral("Exit2"));
    Exit2->setShortcut(Qt::CTRL | Qt::Key_F4);

    pp4 = new QMenu(QStringLiteral("П&омощь"), this);
    QAction* method = pp4->addAction(QStringLiteral("Методика расчета"), this, [this] { ShowMethod(0, this); });
    method->setObjectName(QStringLiteral("Method"));
    method->setShortcut(Qt::Key_F1); // as in every input dialog
    QAction* pp5 = pp4->addAction(QStringLiteral("О программе"), this, &TMainForm::pp5Click);
    pp5->setObjectName(QStringLiteral("pp5"));
    // The program offers no other way to see the fastener database browser.
    QAction* database =
        pp4->addAction(QStringLiteral("База данных на крепежные элементы"), this, &TMainForm::ShowDatabaseClick);
    database->setObjectName(QStringLiteral("ShowDatabase"));

    gr0 = new QMenu(QStringLiteral("&Графики"), this);
    void (TMainForm::*const charts[])() = {&TMainForm::gr1Click, &TMainForm::gr2Click, &TMainForm::gr3Click,
                                           &TMainForm::gr4Click, &TMainForm::gr5Click, &TMainForm::gr6Click,
                                           &TMainForm::gr7Click, &TMainForm::gr8Click};
    for (int n = 1; n <= 8; ++n) {
        QAction* a = gr0->addAction(QStringLiteral("К лабораторной работе №%1").arg(n), this, charts[n - 1]);
        a->setObjectName(QStringLiteral("gr%1").arg(n));
        a->setEnabled(false); // nothing to draw before a run
        labs_[n].chartCommand = a;
    }
    mergeMenus();
}

void TMainForm::mergeMenus()
{
    // The current child window, unlike the active one, is still reported while the application is
    // in the background, so a viewer's menus do not drop out of the bar then.
    TViewForm* viewer = nullptr;
    if (QMdiSubWindow* sub = area_->currentSubWindow())
        viewer = qobject_cast<TViewForm*>(sub->widget());
    QMenuBar* bar = menuBar();
    // This takes out only the entries; the menus themselves live on with their owners and are
    // added again below. With a viewer current, its own result menu stands in for Npp, and its
    // window menu goes last.
    bar->clear();
    bar->addMenu(ppp);
    bar->addMenu(viewer ? viewer->resultMenu() : Npp);
    bar->addMenu(pp4);
    bar->addMenu(gr0);
    if (viewer)
        bar->addMenu(viewer->windowMenu());
}

void TMainForm::createInputDialog(int n)
{
    LabEntry& e = labs_[n];
    if (e.lab) // a lab that has not been built yet has no dialog
        e.input = CreateInputDialog(*e.lab, this);
    // The cast also covers a lab without a dialog: a null pointer gives null and the page number
    // is not set.
    if (auto* dialog = qobject_cast<FormDialog*>(e.input))
        dialog->setMethodPage(n);
}

void TMainForm::createChartWindow(int n)
{
    LabEntry& e = labs_[n];
    if (e.lab)
        e.charts = CreateChartWindow(*e.lab, this);
}

// Makes the windows that runLab, showCharts, pp5Click and ShowDatabaseClick use. The last two
// dereference AboutBox and DataForm without a check, so this has to come before the user can reach
// the menus.
void TMainForm::createWindows()
{
    InfoDlg = new TInfoDlg(this);
    createInputDialog(1);
    createChartWindow(1);
    createInputDialog(3);
    createChartWindow(3);
    createInputDialog(7);
    createInputDialog(5);
    createChartWindow(5);
    createInputDialog(4);
    createInputDialog(6);
    createInputDialog(2);
    AboutBox = new TAboutBox(this);
    createChartWindow(2);
    createChartWindow(4);
    createChartWindow(6);
    createChartWindow(7);
    createChartWindow(8);
    // The fastener database opens its tables as it is created; a missing or broken
    // database is reported and start-up goes on (no lab depends on it).
    DataForm = new TDataForm(this);
    const QString databaseError = DataForm->FormCreate();
    if (!databaseError.isEmpty())
        ShowError(databaseError, this);
    createInputDialog(8);
}

// Asks for the identity first and the lab's inputs second; cancelling either ends the run before
// session_ or any file is touched.
void TMainForm::runLab(int n)
{
    LabEntry& e = labs_.at(n);
    if (!e.lab || !e.input)
        return;
    if (ExecModal(*InfoDlg) != QDialog::Accepted)
        return;
    if (ExecModal(*e.input) != QDialog::Accepted)
        return;
    // Copied only once both dialogs are accepted, so a cancelled run leaves the previous session
    // in place.
    session_ = {InfoDlg->FioEdit->text().toStdString(), InfoDlg->GrEdit->text().toStdString()};
    std::string name;
    try {
        name = RunLab(*e.lab, session_);
    } catch (const std::exception& fault) {
        // The run ends here: the file keeps what was written, nothing else happens.
        ShowError(QString::fromUtf8(fault.what()), this);
        return;
    }
    const QString fileName = QString::fromStdString(name);
    ShowMessage(MessageKind::Information, QStringLiteral("Результаты в файле: ") + fileName, this);
    // Comes after the message box has closed: the main window becoming active again with no report
    // open makes FormActivate() disable the chart commands. The viewer opened next keeps this one
    // enabled.
    e.chartCommand->setEnabled(true);
    openViewer(fileName);
}

// Shows the file in a new maximised child window. A file that fails to load still gets its window,
// and the error is reported last, over the finished layout; the viewer is returned either way.
TViewForm* TMainForm::openViewer(const QString& fileName)
{
    auto* viewer = new TViewForm;
    // While a viewer is current its own menu replaces Npp, so its open and exit requests are led
    // to the same handlers.
    connect(viewer, &TViewForm::openRequested, this, &TMainForm::Open2Click);
    connect(viewer, &TViewForm::exitRequested, this, &TMainForm::Exit2Click);
    QString error;
    const bool loaded = viewer->load(fileName, &error);
    // The viewer is made without a parent; from here the child window owns it and deletes it along
    // with itself.
    QMdiSubWindow* sub = area_->addSubWindow(viewer);
    // Without this a closed child window would only be hidden, and the destroyed signal that leads
    // to viewerClosed() would not come.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 is the program's exit; the child window's own menu must not take it.
    for (QAction* a : sub->systemMenu()->actions())
        a->setShortcut(QKeySequence());
    // The signal is sent from inside the window's destruction. The zero timer puts viewerClosed()
    // off to the next turn of the event loop, when the area's list no longer holds the window.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TMainForm::viewerClosed); });
    sub->showMaximized();
    area_->setActiveSubWindow(sub);
    viewer->memo()->setFocus();
    mergeMenus();
    if (!loaded)
        ShowError(error, this);
    return viewer;
}

QList<TViewForm*> TMainForm::viewers() const
{
    QList<TViewForm*> out;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* v = qobject_cast<TViewForm*>(sub->widget()))
            out << v;
    return out;
}

void TMainForm::viewerClosed()
{
    mergeMenus();
    if (area_->subWindowList().isEmpty())
        FormActivate(); // the focus comes back to the main window itself
}

// Disables all eight chart commands once no child window is left. For example, after runs of labs
// 2 and 5, closing the report of lab 2 leaves both chart commands enabled; closing that of lab 5
// as well disables both.
void TMainForm::FormActivate()
{
    if (!area_->subWindowList().isEmpty())
        return;
    for (int n = 1; n <= 8; ++n)
        labs_[n].chartCommand->setEnabled(false);
}

void TMainForm::changeEvent(QEvent* event)
{
    // The event comes both on gaining and on losing activation; isActiveWindow() lets only the
    // gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

void TMainForm::Open2Click()
{
    const QString chosen = Modal().chooseFile(this);
    // An empty name means no file was chosen; the working folder then stays as it was.
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Later result files go to the folder of the chosen file.
    QDir::setCurrent(info.absolutePath());
    openViewer(info.absoluteFilePath());
}

// Closes the reports first, then the main window, and asks the event loop to end instead of
// leaving that to the closing of the last window.
void TMainForm::Exit2Click()
{
    area_->closeAllSubWindows();
    close();
    QApplication::quit();
}

void TMainForm::pp5Click() { ExecModal(*AboutBox); }

void TMainForm::ShowDatabaseClick()
{
    // The browser is not modal and may already be open behind the main window, where show() alone
    // would change nothing; the next two calls bring it forward.
    DataForm->show();
    DataForm->raise();
    DataForm->activateWindow();
}

void TMainForm::showCharts(int n)
{
    // A lab without a chart window is passed over silently.
    if (ChartDialog* charts = labs_.at(n).charts)
        ExecModal(*charts);
}

void TMainForm::Timer1Timer()
{
    // Read afresh at each tick, not kept from start-up. Only the first two panels are written
    // here.
    const QLocale locale = QLocale::system();
    panels_[0]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    panels_[1]->setText(locale.toString(QTime::currentTime(), QLocale::LongFormat));
}

} // namespace fatigue::gui
