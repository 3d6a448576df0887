/*
 * A master and detail window over three Paradox tables. Making a row current in the standards grid
 * rereads that record of Table1, fills the memo and picture from it, and passes its key to the two
 * detail models as their link. The models exist from construction, while the controls are built
 * once, either then or on the first show. Tables may be opened before or after the controls exist:
 * buildWidgets and openTables both end in showTables when there are controls to fill.
 */
#include "database/FastenerBrowser.h"

#include "database/FastenerTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>

using fatigue::TableModel;
#include <algorithm>

namespace fatigue::gui {

namespace db = fastenerdb;

namespace {

QTableView* MakeGrid(QWidget* page, const char* name, TableModel* model, QRect geometry)
{
    auto* grid = new QTableView(page);
    grid->setObjectName(QString::fromLatin1(name));
    // setModel gives the view a new selection model, so buildWidgets can connect to the selection
    // only after this call.
    grid->setModel(model);
    grid->setGeometry(geometry);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// Column widths as a data grid sizes them: the field's characters or the caption,
// whichever is wider.
void SizeColumns(QTableView* grid, const fatigue::ParadoxTable& table, const QList<db::Column>& fields)
{
    const QFontMetrics metrics(grid->font());
    // The cast holds because MakeGrid gives each grid a TableModel directly; a proxy model in
    // between would break it.
    const auto* model = static_cast<const TableModel*>(grid->model());
    for (int c = 0; c < model->columns().size(); ++c) {
        const QString& field = model->columns()[c].field;
        // Three sources in rising priority: 5 for a field found nowhere, the expected layout, then
        // the size in the opened table. Widths can thus be set while a table is closed.
        int chars = 5;
        for (const db::Column& f : fields)
            if (field == QLatin1String(f.name))
                chars = f.bytes;
        if (table.isOpen() && table.fieldIndex(field) >= 0)
            chars = table.fields()[table.fieldIndex(field)].size;
        // A digit's width stands for a character: a bitmap font's average width, as
        // its file states it, can be far off (MS Sans Serif's reads 611 pixels).
        const int width = std::max(metrics.horizontalAdvance(QLatin1Char('0')) * chars,
                                   metrics.horizontalAdvance(model->columns()[c].caption));
        // With digits 6 pixels wide, the 10 characters of "D1" take 60 pixels, more than its short
        // caption, and the column becomes 66 wide.
        grid->setColumnWidth(c, width + 6);
    }
}

} // namespace

TDataForm::TDataForm(QWidget* parent, Widgets widgets) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DataForm"));
    setWindowTitle("База данных на крепежные элементы");
    // System menu and minimise button, no maximise: a fixed-size window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(724, 517);
    // Escape closes the browser, as it closes the program's dialogs and method window.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    DataSource1 = new TableModel(&Table1, {{"Ost", "Стандарты"}}, this);
    const Qt::Alignment centred = Qt::AlignCenter;
    // Each entry pairs a field name with its heading, and the two can differ: field "D" is headed
    // "d", while the heading "D" belongs to field "Db".
    DataSource2 = new TableModel(&Table2,
                                 {{"D", "d"},
                                  {"D1", "d1", centred},
                                  {"D2", "d2"},
                                  {"D3", "d3"},
                                  {"Db", "D"},
                                  {"Db1", "D1"},
                                  {"Hb", "H"},
                                  {"L", "l"},
                                  {"R", "r"},
                                  {"R1", "r1"},
                                  {"R2", "r2"},
                                  {"H", "h"},
                                  {"H1", "h1"},
                                  {"B", "b"},
                                  {"Lb", "L"}},
                                 this);
    DataSource3 =
        new TableModel(&Table3, {{"Oboz", "Обозначение"}, {"Dz", "Диаметр заклепки"}, {"Material", "Материал"}}, this);
    // No standard is current yet, so the link fields are set with an invalid key;
    // showCurrentStandard supplies the real one.
    DataSource2->setLink(QString::fromLatin1(db::ParamLink), {});
    DataSource3->setLink(QString::fromLatin1(db::PrimLink), {});
    if (widgets == Widgets::Now)
        buildWidgets();
}

void TDataForm::setVisible(bool visible)
{
    // The controls must exist before the base call: children added to a window already visible
    // stay hidden until shown themselves. Hiding builds nothing.
    if (visible)
        buildWidgets();
    QWidget::setVisible(visible);
}

void TDataForm::buildWidgets()
{
    // The tab widget's pointer doubles as the "already built" flag, so later shows don't create a
    // second set of controls.
    if (TabbedNotebook1)
        return;
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setGeometry(0, 0, 724, 517);
    auto* page = new QWidget;
    TabbedNotebook1->addTab(page, "Заклепки");

    DBMemo1 = new QPlainTextEdit(page);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setAccessibleName(QStringLiteral("Описание стандарта")); // the text of the standard chosen below
    // One line of text high: a line spacing of 15 gives 27 pixels, ending at 35, above the titles
    // at 44.
    DBMemo1->setGeometry(8, 8, 700, DBMemo1->fontMetrics().lineSpacing() + 12);

    // The grids stand under their titles, however tall the font makes a title.
    const int titleHeight = std::max(16, fontMetrics().height());
    Label1 = new QLabel("Стандарты заклепок", page);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 44, 249, titleHeight);
    DBGrid1 = MakeGrid(page, "DBGrid1", DataSource1, QRect(8, 46 + titleHeight, 249, 120));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    DBImage1 = new QLabel(page);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    // Leaves 2 pixels on each side of the 301 by 197 picture that DrawRivet produces.
    DBImage1->setGeometry(8, 192, 305, 201);
    DBImage1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    DBImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = new QLabel("Параметры заклепок", page);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(320, 44, 385, titleHeight);
    // With a 16-pixel title the grid spans 62 to 303, clear of Label3 at 312; titles of up to 25
    // pixels fit.
    DBGrid2 = MakeGrid(page, "DBGrid2", DataSource2, QRect(320, 46 + titleHeight, 385, 241));

    Label3 = new QLabel("Материал заклепок", page);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(320, 312, 385, titleHeight);
    DBGrid3 = MakeGrid(page, "DBGrid3", DataSource3, QRect(320, 314 + titleHeight, 385, 137));

    // The signal comes after the current index has changed, so the slot can read it from DBGrid1.
    // Moving between columns of one row doesn't trigger it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentStandard(); });
    // Must come last, since it uses the grids, memo and picture; it also displays tables opened
    // before the controls were built.
    showTables();
}

TDataForm::~TDataForm() = default;

QString TDataForm::defaultDataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data"));
}

QString TDataForm::FormCreate() { return openTables(defaultDataFolder()); }

QString TDataForm::openTables(const QString& dataFolder)
{
    // All three are closed before any is opened, so a failure can't leave detail tables from an
    // earlier folder beside a new master.
    Table1.close();
    Table2.close();
    Table3.close();
    const QDir folder(dataFolder);
    QString error = Table1.open(folder.filePath(QStringLiteral("ost.db")), db::Expected(db::OstColumns));
    if (error.isEmpty())
        error = Table2.open(folder.filePath(QStringLiteral("param.db")), db::Expected(db::ParamColumns));
    if (error.isEmpty())
        error = Table3.open(folder.filePath(QStringLiteral("prim.db")), db::Expected(db::PrimColumns));

    // Done on failure too, because the earlier contents are closed by now. The detail models get
    // their links again through showTables.
    DataSource1->refresh();
    if (TabbedNotebook1)
        showTables();
    return error;
}

void TDataForm::showTables()
{
    // Repeated for each opening because the field sizes come from the opened table. DBGrid1 needs
    // no sizing, as its only column stretches.
    SizeColumns(DBGrid2, Table2, db::ParamColumns);
    SizeColumns(DBGrid3, Table3, db::PrimColumns);
    // The first standard is the current one, as after opening a table.
    if (DataSource1->rowCount() > 0)
        DBGrid1->setCurrentIndex(DataSource1->index(0, 0));
    // Called explicitly because setCurrentIndex emits no row change if row 0 is already current,
    // and isn't called at all for an empty table, where the old details must still be replaced.
    showCurrentStandard();
}

void TDataForm::showCurrentStandard()
{
    // A grid row isn't used as a record number directly; the model translates it. With no current
    // index the row is -1.
    const int record = DataSource1->recordAt(DBGrid1->currentIndex().row());
    // The key is the master's "N", which the detail rows repeat: standard 2 goes with the rows
    // whose "Nt" or "N1" is 2. Without a record it stays invalid.
    const QVariant key = record >= 0 ? Table1.value(record, QString::fromLatin1(db::MasterKey)) : QVariant();
    DataSource2->setLink(QString::fromLatin1(db::ParamLink), key);
    DataSource3->setLink(QString::fromLatin1(db::PrimLink), key);
    DBMemo1->setPlainText(Table1.value(record, QStringLiteral("Text")).toString());
    const QImage picture = QImage::fromData(Table1.value(record, QStringLiteral("Gr")).toByteArray());
    // Missing or undecodable picture data gives a null image; the empty pixmap then clears the
    // previous standard's picture.
    DBImage1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

} // namespace fatigue::gui
