#include "shell/MainWindow.h"

#include "database/FastenerBrowser.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/DialogMetrics.h"
#include "shell/FormDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/LabWindows.h"
#include "shell/MethodWindow.h"
#include "shell/Modal.h"
#include "shell/WindowModule.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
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
#include <QPointer>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fatigue::gui {
namespace {

// Marks the entries of the open reports in a viewer's "Окно" menu.
constexpr const char* kViewerEntry = "fatigueViewerEntry";

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ProgramTitle());
    // The system menu, minimise and close; no maximise button. The border is left
    // sizeable: the window managers of X11 and Wayland do not maximise a window of
    // fixed size (equal least and largest size), and a window the program sized to
    // the screen itself would not follow the screen (another monitor, resolution or
    // scale), nor could it place itself under Wayland.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    area_ = new QMdiArea(this);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { mergeMenus(); });

    // A row naming a window class the program lacks is a fault of the build, found
    // here rather than at the lab's first run (the chart windows' classes when their
    // module is loaded, right after the first frame).
    if (const std::vector<std::string> errors = WindowClassErrors(LabTable()); !errors.empty())
        throw std::logic_error(errors.front());
    for (const LabEntry& entry : LabTable())
        labs_[entry.number].lab = entry.create();
    buildMenus();

    // Three panels of at least 50 pixels: date, time, and the application's hint text.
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
    Timer1->start();
}

TMainForm::~TMainForm()
{
    // Closing a window that is still shown hides its viewers one by one; the menus of
    // a window being destroyed are no longer merged.
    disconnect(area_, nullptr, this, nullptr);
}

void TMainForm::buildMenus()
{
    ppp = new QMenu(QStringLiteral("Р&асчет"), this);
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        QAction* a = ppp->addAction(QString::fromStdString(RunItemCaption(entry)), this, [this, n] { runLab(n); });
        a->setObjectName(QString::fromLatin1(entry.runItem));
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

    // Stepping through the open reports, as in every multiple-document program; the
    // shortcuts work wherever the focus is in the main window.
    nextViewer_ = new QAction(QStringLiteral("Следующее окно"), this);
    nextViewer_->setObjectName(QStringLiteral("NextWindow"));
    nextViewer_->setShortcut(Qt::CTRL | Qt::Key_F6);
    connect(nextViewer_, &QAction::triggered, area_, &QMdiArea::activateNextSubWindow);
    previousViewer_ = new QAction(QStringLiteral("Предыдущее окно"), this);
    previousViewer_->setObjectName(QStringLiteral("PreviousWindow"));
    previousViewer_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    connect(previousViewer_, &QAction::triggered, area_, &QMdiArea::activatePreviousSubWindow);
    addActions({nextViewer_, previousViewer_});

    gr0 = new QMenu(QStringLiteral("&Графики"), this);
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        QAction* a =
            gr0->addAction(QString::fromStdString(ChartItemCaption(entry)), this, [this, n] { showCharts(n); });
        a->setObjectName(QString::fromLatin1(entry.chartItem));
        a->setEnabled(false); // nothing to draw before a run
        labs_[n].chartCommand = a;
    }
    mergeMenus();
}

void TMainForm::mergeMenus()
{
    ViewerParts viewer;
    // A viewer is there only once the windows module is.
    if (QMdiSubWindow* sub = area_->currentSubWindow(); sub && windows_)
        viewer = windows_->viewerParts(sub->widget());
    QMenuBar* bar = menuBar();
    bar->clear();
    bar->addMenu(ppp);
    bar->addMenu(viewer.viewer ? viewer.resultMenu : Npp);
    bar->addMenu(pp4);
    bar->addMenu(gr0);
    if (viewer.viewer)
        bar->addMenu(viewer.windowMenu);
}

void TMainForm::createWindows()
{
    if (InfoDlg)
        return;
    InfoDlg = new TInfoDlg(identity_.form(), this);
    AboutBox = new TAboutBox(this);
    // The fastener database opens its tables at start-up; a missing or broken
    // database is reported and start-up goes on (no lab depends on it). Its widgets
    // wait for its first show: the program itself never shows it.
    DataForm = new TDataForm(this, TDataForm::Widgets::AtFirstShow);
    const QString databaseError = DataForm->FormCreate();
    if (!databaseError.isEmpty())
        reportOnceShown(databaseError);
    // The viewer's and the chart windows' module, so their first use only makes them.
    std::string error;
    if (!loadWindows(&error))
        reportOnceShown(QString::fromStdString(error));
}

const WindowFactories* TMainForm::loadWindows(std::string* error)
{
    if (windows_)
        return windows_;
    const WindowFactories* loaded = LoadWindowFactories(error);
    if (!loaded)
        return nullptr;
    if (const std::vector<std::string> errors = loaded->chartClassErrors(LabTable()); !errors.empty())
        throw std::logic_error(errors.front());
    windows_ = loaded;
    return windows_;
}

const WindowFactories* TMainForm::windows()
{
    std::string error;
    const WindowFactories* loaded = loadWindows(&error);
    if (!loaded)
        ShowError(QString::fromStdString(error), this);
    return loaded;
}

QDialog* TMainForm::inputDialog(int n)
{
    LabWindows& e = labs_.at(n);
    if (!e.input) {
        e.input = CreateInputDialog(*e.lab, this);
        if (auto* dialog = qobject_cast<FormDialog*>(e.input))
            dialog->setMethodPage(n); // F1 shows the lab's method
    }
    return e.input;
}

ChartDialog* TMainForm::chartWindow(int n)
{
    LabWindows& e = labs_.at(n);
    if (!e.charts)
        if (const WindowFactories* made = windows())
            e.charts = made->createChartWindow(*e.lab, this);
    return e.charts;
}

void TMainForm::runLab(int n)
{
    LabWindows& e = labs_.at(n);
    if (!e.lab)
        return;
    createWindows(); // a command chosen before the first idle moment
    RunDriver driver;
    driver.identity = [this] { return ExecModal(*InfoDlg) == QDialog::Accepted; };
    driver.inputs = [this, n] { return ExecModal(*inputDialog(n)) == QDialog::Accepted; };
    const RunOutcome outcome = RunLabSequence(*e.lab, identity_, driver);
    if (outcome.status == RunOutcome::Cancelled)
        return;
    session_ = identity_.session();
    if (outcome.status != RunOutcome::Written) {
        // The run ends here: the file keeps what was written, nothing else happens.
        ShowError(QString::fromStdString(outcome.message), this);
        return;
    }
    const QString fileName = QString::fromStdString(outcome.file);
    ShowMessage(MessageKind::Information, QStringLiteral("Результаты в файле: ") + fileName, this);
    e.chartCommand->setEnabled(true);
    openViewer(fileName);
}

TViewForm* TMainForm::openViewer(const QString& fileName)
{
    const WindowFactories* made = windows();
    if (!made)
        return nullptr;
    QWidget* viewer = made->createViewer([this] { Open2Click(); }, [this] { Exit2Click(); });
    QString error;
    const bool loaded = made->loadViewer(*viewer, fileName, &error);
    const ViewerParts parts = made->viewerParts(viewer);
    parts.text->setAccessibleName(viewer->windowTitle()); // the report's file, as its caption says
    QMdiSubWindow* sub = area_->addSubWindow(viewer);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 is the program's exit; the child window's own menu must not take it.
    for (QAction* a : sub->systemMenu()->actions())
        a->setShortcut(QKeySequence());
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TMainForm::viewerClosed); });
    QMenu* windows = parts.windowMenu;
    windows->addSeparator();
    windows->addActions({nextViewer_, previousViewer_});
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { listViewers(windows); });
    sub->showMaximized();
    area_->setActiveSubWindow(sub);
    parts.text->setFocus();
    mergeMenus();
    if (!loaded)
        ShowError(error, this);
    return parts.viewer;
}

void TMainForm::listViewers(QMenu* menu)
{
    // Made afresh at every opening: the entries of the last one go.
    for (QAction* a : menu->actions())
        if (a->property(kViewerEntry).toBool())
            delete a;
    auto* gap = menu->addSeparator();
    gap->setProperty(kViewerEntry, true);
    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QPointer<QMdiSubWindow> sub = windows[i];
        // The first nine numbered with their access keys, as the toolkit's own lists do.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction* entry = menu->addAction(number + QLatin1Char(' ') + sub->windowTitle());
        entry->setProperty(kViewerEntry, true);
        entry->setCheckable(true);
        entry->setChecked(sub == area_->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] {
            if (sub)
                area_->setActiveSubWindow(sub);
        });
    }
}

QList<TViewForm*> TMainForm::viewers() const
{
    QList<TViewForm*> out;
    if (!windows_)
        return out;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (TViewForm* v = windows_->viewerParts(sub->widget()).viewer)
            out << v;
    return out;
}

void TMainForm::viewerClosed()
{
    mergeMenus();
    if (area_->subWindowList().isEmpty())
        FormActivate(); // the focus comes back to the main window itself
}

void TMainForm::FormActivate()
{
    if (!area_->subWindowList().isEmpty())
        return;
    for (auto& [n, e] : labs_)
        e.chartCommand->setEnabled(false);
}

void TMainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

void TMainForm::reportOnceShown(const QString& text)
{
    if (drawn_)
        ShowError(text, this);
    else
        pendingErrors_ << text;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!drawn_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window draws itself while it handles its first exposure; what waits is
    // shown right after that.
    if (!drawn_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!createOnceDrawn_) {
                showPendingErrors();
                return;
            }
            // One more turn of the event loop: what else waits on the first frame
            // goes first.
            QTimer::singleShot(0, this, [this] {
                createWindows();
                showPendingErrors();
                prepareInIdleTime(0);
            });
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::createWindowsOnceDrawn() { createOnceDrawn_ = true; }

void TMainForm::prepareInIdleTime(size_t step)
{
    // Each lab's input dialog, then the method window's overview and each lab's
    // page, one a step.
    const auto table = LabTable();
    if (step < table.size()) {
        inputDialog(table[step].number);
    } else if (const size_t page = step - table.size(); page <= table.size()) {
        PrepareMethodText(page == 0 ? 0 : table[page - 1].number);
    } else {
        startUpDone_ = true;
        return;
    }
    // The next one after whatever the student has done meanwhile.
    QTimer::singleShot(0, this, [this, step] { prepareInIdleTime(step + 1); });
}

bool TMainForm::startUpDone() const { return startUpDone_; }

void TMainForm::showPendingErrors()
{
    drawn_ = true;
    const QStringList errors = std::exchange(pendingErrors_, {});
    for (const QString& text : errors)
        ShowError(text, this);
}

void TMainForm::Open2Click()
{
    const QString chosen = Modal().chooseFile(this);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Later result files go to the folder of the chosen file.
    QDir::setCurrent(info.absolutePath());
    openViewer(info.absoluteFilePath());
}

void TMainForm::Exit2Click()
{
    area_->closeAllSubWindows();
    close();
    QApplication::quit();
}

void TMainForm::pp5Click()
{
    createWindows();
    ExecModal(*AboutBox);
}

void TMainForm::ShowDatabaseClick()
{
    createWindows();
    DataForm->show();
    DataForm->raise();
    DataForm->activateWindow();
}

void TMainForm::showCharts(int n)
{
    if (ChartDialog* window = chartWindow(n))
        ExecModal(*window);
}

QString TMainForm::ClockTimeFormat(const QLocale& locale)
{
    // The locale's long time format less its time-zone fields ("t" outside quotes).
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString clock;
    bool quoted = false;
    for (const QChar ch : format) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || ch != QLatin1Char('t'))
            clock += ch;
    }
    return clock.simplified();
}

void TMainForm::Timer1Timer()
{
    const QLocale locale = QLocale::system();
    panels_[0]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    panels_[1]->setText(locale.toString(QTime::currentTime(), ClockTimeFormat(locale)));
    // A panel widens to its text and keeps that width, so the clock does not jitter.
    // (The width is set, not left to the label's own size hint: an empty label's
    // hint is the font's stated average character width, far off for MS Sans Serif.)
    for (QLabel* panel : {panels_[0], panels_[1]})
        panel->setFixedWidth(std::max(panel->width(), TextWidth(panel, panel->text()) + 2 * panel->frameWidth() + 4));
}

} // namespace fatigue::gui
