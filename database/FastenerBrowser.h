#pragma once
// The fastener database browser (DataForm): the rivet standards, the dimensions of
// the rivets of the current standard and their designations and materials, read
// from the Paradox tables ost.db, param.db and prim.db. The program creates it at
// start-up and opens the tables then; a failure is reported to the user in the
// standard error box (the caller shows the message FormCreate returns). Its widgets
// may wait for its first show, since the program itself never shows it.
#include "database/ParadoxTable.h"
#include "database/TableModel.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace fatigue::gui {

class TDataForm : public QWidget {
    Q_OBJECT
public:
    // When the window builds its controls: at once, or when it is first shown (the
    // control pointers below are null until then).
    enum class Widgets { Now, AtFirstShow };

    explicit TDataForm(QWidget* parent = nullptr, Widgets widgets = Widgets::Now);
    ~TDataForm() override;

    void setVisible(bool visible) override;

    // The folder Data beside the program file.
    static QString defaultDataFolder();

    // The creation handler's work: opens the tables from defaultDataFolder().
    QString FormCreate();
    // Closes the three tables and opens them from `dataFolder`, Table1 first; stops at
    // the first table that can't be opened. Returns an empty string on success, else
    // the error message to show. The tables opened before the failure stay open.
    QString openTables(const QString& dataFolder);

    // The tables and the grids' models over them.
    ParadoxTable Table1; // ost.db, the standards
    ParadoxTable Table2; // param.db, dimensions of the current standard
    ParadoxTable Table3; // prim.db, designations and materials of the current standard
    TableModel* DataSource1;
    TableModel* DataSource2;
    TableModel* DataSource3;

    // The controls.
    QTabWidget* TabbedNotebook1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLabel* Label1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* DBImage1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLabel* Label3 = nullptr;
    QTableView* DBGrid3 = nullptr;

private:
    void buildWidgets(); // once
    // Puts the opened tables into the controls: column widths, and the first
    // standard as the current one, as after opening a table.
    void showTables();
    // Shows the text, picture, dimensions and materials of the standard in the
    // current row of DBGrid1.
    void showCurrentStandard();
};

} // namespace fatigue::gui
