#pragma once
// TMainForm: the multiple-document main window. It offers the laboratory works of the lab table,
// opens saved result files in viewers, shows each lab's chart window, keeps the
// status-bar clock, and drives the one lab-run sequence every lab follows.
#include "labs/LabRun.h"

#include <QLocale>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace fatigue::gui {

class TDataForm;

class ChartDialog;
class TAboutBox;
class TInfoDlg;
class TViewForm;
struct WindowFactories;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Creates the windows every start-up needs: the identity dialog, the About box and
    // the fastener browser, which reads and checks its tables now (a failure is
    // reported once the main window is drawn) and builds its widgets at its first
    // show. Each lab's input dialog and chart window is created at its first use
    // instead (inputDialog, chartWindow). Every window is kept, hidden, until the
    // program ends, so it keeps its contents between uses. Done once: later calls do
    // nothing.
    void createWindows();
    // The program's start-up: createWindows runs in the first idle moment after the
    // main window's first frame, so the student sees the window sooner; any command
    // that needs those windows before then creates them first. Then each lab's input
    // dialog is made, one per idle moment in the table's order, so that its first show
    // is only a show; last, the method window's pages are prepared (PrepareMethodText).
    void createWindowsOnceDrawn();
    // Everything start-up makes in idle time is there.
    bool startUpDone() const;

    // One lab run for lab n: identity dialog, input dialog, report, message, chart
    // command, viewer. Cancel in either dialog: nothing happens.
    void runLab(int n);

    void Open2Click();
    void Exit2Click();
    void pp5Click();
    void ShowDatabaseClick(); // the fastener database browser, beside the main window
    void showCharts(int n);
    // Writes the date (the short date format) and the time (the long time format, no
    // time zone) into the status panels, each panel as wide as its text needs.
    void Timer1Timer();
    static QString ClockTimeFormat(const QLocale& locale);
    // The main window itself became the active window: with no viewer open, every
    // chart command is disabled.
    void FormActivate();

    // A new viewer on `fileName`, maximised and focused. A file that can't be read is
    // reported; the viewer stays open. nullptr, with the error shown, when the
    // viewer's module can't be loaded.
    TViewForm* openViewer(const QString& fileName);
    QList<TViewForm*> viewers() const;

    // Shows `text` in the standard error box over the main window once the window has
    // been drawn for the first time (at once when it already has): an error found at
    // start-up is not shown alone on an empty screen.
    void reportOnceShown(const QString& text);

    QMdiArea* mdiArea() const { return area_; }
    QAction* labCommand(int n) const { return labs_.at(n).command; }
    QAction* chartCommand(int n) const { return labs_.at(n).chartCommand; }
    // Lab n's input dialog and chart window, created at the first call (no chart
    // window, with the error shown, when its module can't be loaded).
    QDialog* inputDialog(int n);
    ChartDialog* chartWindow(int n);
    Lab* lab(int n) const { return labs_.at(n).lab.get(); }
    TInfoDlg* infoDialog() const { return InfoDlg; }
    TAboutBox* aboutBox() const { return AboutBox; }
    TDataForm* dataForm() const { return DataForm; }
    IdentityForm& identity() { return identity_; }
    QLabel* statusPanel(int i) const { return panels_.at(i); }
    const LabSession& session() const { return session_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LabWindows {
        std::unique_ptr<Lab> lab;
        QAction* command = nullptr;
        QAction* chartCommand = nullptr;
        QDialog* input = nullptr;
        ChartDialog* charts = nullptr;
    };

    void buildMenus();
    // Puts the active viewer's menus in place of the main window's own.
    void mergeMenus();
    void viewerClosed();
    // The open reports at the end of a viewer's "Окно" menu: numbered in the order
    // they were opened, the active one checked; choosing one makes it active.
    void listViewers(QMenu* menu);
    void showPendingErrors();
    void prepareInIdleTime(size_t step); // what start-up prepares after its first frame
    // The table of the viewer and the chart windows (WindowModule.h), loaded once;
    // windows() shows the error when it can't be.
    const WindowFactories* loadWindows(std::string* error);
    const WindowFactories* windows();

    QMdiArea* area_;
    std::map<int, LabWindows> labs_; // by lab number
    TInfoDlg* InfoDlg = nullptr;
    TAboutBox* AboutBox = nullptr;
    TDataForm* DataForm = nullptr;
    const WindowFactories* windows_ = nullptr;
    IdentityForm identity_; // the identity dialog's fields, kept from run to run
    LabSession session_;
    bool drawn_ = false; // the window has been drawn on the screen
    bool createOnceDrawn_ = false; // createWindows waits for the first frame
    bool startUpDone_ = false; // and what is made in idle time after it
    QStringList pendingErrors_; // to be shown once it has

    QMenu* ppp;
    QMenu* Npp;
    QMenu* pp4;
    QMenu* gr0;
    QAction* nextViewer_; // Ctrl+F6
    QAction* previousViewer_; // Ctrl+Shift+F6
    std::array<QLabel*, 3> panels_{};
    QTimer* Timer1;
};

} // namespace fatigue::gui
