// The fastener database: the generated tables read back through pxlib with the fields
// and the content of their source, the browser's master-detail display, and the
// error message (never a crash or a hang) for a missing or damaged database.
#include "database/FastenerBrowser.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using fatigue::FieldType;
using fatigue::ParadoxTable;
using fatigue::gui::TDataForm;

namespace {

// FATIGUE_TEST_DATA is a string literal that the preprocessor pastes in front of the rest, so the
// source is looked for in the "database" folder next to the test data folder.
QString SourcePath() { return QStringLiteral(FATIGUE_TEST_DATA "/../database/fasteners.json"); }

// Reads the source anew on each call and gives an empty array if the file can't be opened.
// initTestCase requires at least 4 standards, so the loops over this array can't pass by having
// nothing to compare.
QJsonArray SourceStandards()
{
    QFile file(SourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that isn't valid JSON gives a null document, whose object is empty and whose
    // "standards" is undefined. That also ends as an empty array rather than an error here.
    return QJsonDocument::fromJson(file.readAll()).object().value("standards").toArray();
}

// One expected column of a table. tablesHaveTheirFields compares a list of these with the opened
// table position by position, so the order in the lists below matters.
struct Field {
    const char* name;
    FieldType type;
    // The 0 given for other types is only a filler and is never compared.
    int size; // text fields only
};

// The fields of the three tables the browser relies on, written out independently of
// the program's own table definitions.
const QList<Field> OstFields = {{"N", FieldType::AutoInc, 0},
                                {"Ost", FieldType::Alpha, 35},
                                {"Text", FieldType::Memo, 0},
                                {"Gr", FieldType::Graphic, 0}};
// Names differ only by case or a digit from the captions in ParamColumns: field "D" is shown as
// "d", while "Db" is shown as "D". Nt holds the number of the standard a row belongs to, which is
// N in ost.db.
const QList<Field> ParamFields = {
    {"Num", FieldType::AutoInc, 0}, {"D", FieldType::Alpha, 5},   {"D1", FieldType::Alpha, 10},
    {"D2", FieldType::Alpha, 5},    {"D3", FieldType::Alpha, 5},  {"Db", FieldType::Alpha, 5},
    {"Db1", FieldType::Alpha, 5},   {"Hb", FieldType::Alpha, 5},  {"L", FieldType::Alpha, 5},
    {"R", FieldType::Alpha, 5},     {"R1", FieldType::Alpha, 5},  {"R2", FieldType::Alpha, 5},
    {"H", FieldType::Alpha, 5},     {"H1", FieldType::Alpha, 5},  {"B", FieldType::Alpha, 5},
    {"Lb", FieldType::Alpha, 15},   {"Nt", FieldType::Number, 0}, {"Text", FieldType::Memo, 0},
    {"Gr", FieldType::Graphic, 0}};
// N1 ties a material to its standard as Nt does for a dimension row. With no memo or graphic field
// here, initTestCase expects no prim.mb.
const QList<Field> PrimFields = {{"Num", FieldType::AutoInc, 0},
                                 {"Oboz", FieldType::Alpha, 25},
                                 {"Dz", FieldType::Alpha, 15},
                                 {"Material", FieldType::Alpha, 15},
                                 {"N1", FieldType::Number, 0}};

// The visible columns of the dimension grid: field and caption.
const QList<QPair<QString, QString>> ParamColumns = {
    {"D", "d"}, {"D1", "d1"}, {"D2", "d2"}, {"D3", "d3"}, {"Db", "D"},  {"Db1", "D1"}, {"Hb", "H"}, {"L", "l"},
    {"R", "r"}, {"R1", "r1"}, {"R2", "r2"}, {"H", "h"},   {"H1", "h1"}, {"B", "b"},    {"Lb", "L"}};

// Copies plain files only, without subfolders. QFile::copy doesn't overwrite, so the target has to
// be a folder not used before; the callers get one by naming it after the current data row.
void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

// Takes the whole file into memory, so that a test can change single bytes or the length and write
// the result back with WriteAll.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Truncating matters when the new content is shorter than the old: otherwise the old tail would
// stay and a "cut" file would keep its length. The function returns void because QVERIFY and
// QCOMPARE leave it with a plain return.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Overwrites four bytes from "at" with the value, low byte first, whatever the byte order of the
// machine. For example 1000 is 0x3E8 and is stored as E8 03 00 00. The array must already reach at
// least to at + 3.
void PutLong(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

} // namespace

// Lets a QList<Field> travel through a test data column and QFETCH. It stands outside the
// anonymous namespace because the macro specialises a Qt template, which must be done at global
// scope.
Q_DECLARE_METATYPE(Field)

class FastenerDatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp_;
    // Filled by initTestCase and only read afterwards: the tests that damage or replace files work
    // on copies, so the tests don't depend on each other's order.
    QString data_; // a freshly generated database

private slots:
    // QtTest runs this once before the other tests, and skips them if a check here fails. They can
    // therefore rely on a complete database in data_.
    void initTestCase()
    {
        QVERIFY(temp_.isValid());
        data_ = temp_.filePath("Data");
        // The generator is expected in the folder of this test program, so both have to be built
        // into the same place.
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath("make-fastener-tables");
        QVERIFY2(QFile::exists(generator), qPrintable(generator));
        QProcess run;
        run.start(generator, {SourcePath(), data_});
        // Gives false if the generator could not be started or is still running after 120 seconds,
        // so a stuck generator fails the test.
        QVERIFY(run.waitForFinished(120000));
        // The exit code means something only after a normal exit, so a crash is checked for first.
        // The generator's own error output becomes the failure message.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 run.readAllStandardError().constData());
        for (const char* name : {"ost.db", "ost.mb", "param.db", "param.mb", "prim.db"})
            QVERIFY2(QFile::exists(QDir(data_).filePath(name)), name);
        // Four is the least for which currentStandardShowsItsOwnRows visits four different
        // standards: its last index is then 3, apart from 0, 1 and 2.
        QVERIFY(SourceStandards().size() >= 4);
    }

    // The generated tables have their fields, in order, with their types and
    // text sizes.
    void tablesHaveTheirFields_data()
    {
        QTest::addColumn<QString>("file");
        // The column type has to be exactly the type named in QFETCH, or QtTest stops the test
        // with a type mismatch.
        QTest::addColumn<QList<Field>>("fields");
        QTest::newRow("ost.db") << "ost.db" << OstFields;
        QTest::newRow("param.db") << "param.db" << ParamFields;
        QTest::newRow("prim.db") << "prim.db" << PrimFields;
    }
    void tablesHaveTheirFields()
    {
        QFETCH(QString, file);
        QFETCH(QList<Field>, fields);
        ParadoxTable table;
        // open returns an error text that is empty on success. Comparing it with an empty string,
        // instead of testing isEmpty, puts the text into the failure report.
        QCOMPARE(table.open(QDir(data_).filePath(file), {}), QString());
        // Checked before the loop, which indexes both lists with the same i.
        QCOMPARE(table.fields().size(), fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            QCOMPARE(table.fields()[i].name, QString::fromLatin1(fields[i].name));
            QVERIFY2(table.fields()[i].type == fields[i].type, fields[i].name);
            if (fields[i].type == FieldType::Alpha)
                QCOMPARE(table.fields()[i].size, fields[i].size);
        }
        // A table with the right fields but no rows would pass the loop above.
        QVERIFY(table.recordCount() > 0);
    }

    // The tables hold their source: every standard with its text and a picture, and
    // the dimension and material rows of each standard carrying its number.
    void tablesHoldTheirSource()
    {
        const QJsonArray standards = SourceStandards();
        ParadoxTable ost, param, prim;
        QCOMPARE(ost.open(QDir(data_).filePath("ost.db"), {}), QString());
        QCOMPARE(param.open(QDir(data_).filePath("param.db"), {}), QString());
        QCOMPARE(prim.open(QDir(data_).filePath("prim.db"), {}), QString());
        QCOMPARE(ost.recordCount(), standards.size());

        // These run on across the standards, because the tables hold the rows of the first
        // standard, then those of the second, and so on. If the first has 3 dimension rows, the
        // second starts at row index 3, where Num is 4.
        int paramRow = 0, primRow = 0;
        bool lab5 = false, lab7 = false;
        for (int s = 0; s < standards.size(); ++s) {
            const QJsonObject standard = standards[s].toObject();
            // Row indexes count from 0 but N counts from 1, so the first standard has N = 1. Nt
            // and N1 below carry the same s + 1.
            QCOMPARE(ost.value(s, "N").toInt(), s + 1);
            QCOMPARE(ost.value(s, "Ost").toString(), standard["Ost"].toString());
            QCOMPARE(ost.value(s, "Text").toString(), standard["Text"].toString());
            // No format is named, so QImage recognises it from the bytes; a null image means that
            // the field is empty or can't be decoded.
            const QImage picture = QImage::fromData(ost.value(s, "Gr").toByteArray());
            QVERIFY(!picture.isNull());
            // The limits are the size of DBImage1 checked in windowHasItsControls, so a picture
            // fits the control at its own size.
            QVERIFY(picture.width() <= 305 && picture.height() <= 201);
            // Only the end of the name is compared, and the space in front keeps a longer number
            // with the same ending from matching. The flag stays set once some standard has
            // matched.
            lab5 = lab5 || standard["Ost"].toString().endsWith(" 34052-85");
            lab7 = lab7 || standard["Ost"].toString().endsWith(" 34040-79");

            const QJsonArray params = standard["params"].toArray();
            QVERIFY(params.size() >= 3);
            for (const QJsonValue& row : params) {
                // Num counts through the whole table and doesn't restart with each standard; Nt is
                // what tells the standards apart.
                QCOMPARE(param.value(paramRow, "Num").toInt(), paramRow + 1);
                QCOMPARE(param.value(paramRow, "Nt").toDouble(), double(s + 1));
                for (const auto& column : ParamColumns) {
                    // A dimension the source leaves out gives an empty string here, and an empty
                    // or null field also reads as one, so the two compare equal.
                    const QString expected = row.toObject()[column.first].toString();
                    QCOMPARE(param.value(paramRow, column.first).toString(), expected);
                }
                // The table has memo and graphic fields, but the generator is expected to leave
                // them null in each dimension row.
                QVERIFY(param.value(paramRow, "Text").isNull());
                QVERIFY(param.value(paramRow, "Gr").isNull());
                ++paramRow;
            }
            const QJsonArray materials = standard["materials"].toArray();
            QVERIFY(materials.size() >= 2);
            for (const QJsonValue& row : materials) {
                QCOMPARE(prim.value(primRow, "N1").toDouble(), double(s + 1));
                for (const char* field : {"Oboz", "Dz", "Material"})
                    QCOMPARE(prim.value(primRow, field).toString(), row.toObject()[field].toString());
                ++primRow;
            }
        }
        // The loops only show that the expected rows exist. Comparing the totals shows that no
        // further rows follow them.
        QCOMPARE(param.recordCount(), paramRow);
        QCOMPARE(prim.recordCount(), primRow);
        QVERIFY(lab5 && lab7); // the rivets the labs name are there
    }

    // The form is neither shown nor given tables: with the default constructor the controls, their
    // models and the column captions have to be there at once.
    void windowHasItsControls()
    {
        TDataForm form;
        QCOMPARE(form.windowTitle(), QString("База данных на крепежные элементы"));
        QCOMPARE(form.size(), QSize(724, 517));
        QCOMPARE(form.TabbedNotebook1->count(), 1);
        QCOMPARE(form.TabbedNotebook1->tabText(0), QString("Заклепки"));
        QCOMPARE(form.Label1->text(), QString("Стандарты заклепок"));
        QCOMPARE(form.Label2->text(), QString("Параметры заклепок"));
        QCOMPARE(form.Label3->text(), QString("Материал заклепок"));
        QCOMPARE(form.DBGrid1->size(), QSize(249, 120));
        QCOMPARE(form.DBImage1->size(), QSize(305, 201));
        QCOMPARE(form.DBGrid2->size(), QSize(385, 241));
        QCOMPARE(form.DBGrid3->size(), QSize(385, 137));

        // Reads the captions from the model, which supplies them even while no table is open.
        auto captions = [](QTableView* grid) {
            QStringList list;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                list << grid->model()->headerData(c, Qt::Horizontal).toString();
            return list;
        };
        QCOMPARE(captions(form.DBGrid1), QStringList({"Стандарты"}));
        QStringList params;
        for (const auto& column : ParamColumns)
            params << column.second;
        QCOMPARE(captions(form.DBGrid2), params);
        QCOMPARE(captions(form.DBGrid3), QStringList({"Обозначение", "Диаметр заклепки", "Материал"}));
        for (int c = 0; c < form.DBGrid2->model()->columnCount(); ++c) {
            const int alignment = form.DBGrid2->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            // Column 1 is D1 in ParamColumns. Only the horizontal centring bit is looked at, so a
            // vertical flag set together with it makes no difference; a column without any
            // alignment gives 0.
            QCOMPARE(bool(alignment & Qt::AlignHCenter), c == 1); // only "d1" is centred
        }
    }

    // Moving to another standard shows its text, picture, dimensions and materials,
    // and only its own.
    void currentStandardShowsItsOwnRows()
    {
        const QJsonArray standards = SourceStandards();
        TDataForm form;
        QCOMPARE(form.openTables(data_), QString());
        QCOMPARE(form.DBGrid1->model()->rowCount(), standards.size());
        // The first standard is current after opening.
        QCOMPARE(form.DBGrid1->currentIndex().row(), 0);
        // With four standards this visits 0, 2, 1, 3, 0. The first step checks what opening alone
        // has shown; the others go forwards, backwards and home again, so rows or text left from
        // the standard before would be noticed.
        for (int order : {0, 2, 1, int(standards.size()) - 1, 0}) {
            // The checks follow without running the event loop, so the memo, the picture and both
            // lower grids must be updated before this call returns.
            form.DBGrid1->setCurrentIndex(form.DBGrid1->model()->index(order, 0));
            const QJsonObject standard = standards[order].toObject();
            QCOMPARE(form.DBGrid1->model()->index(order, 0).data().toString(), standard["Ost"].toString());
            QCOMPARE(form.DBMemo1->toPlainText(), standard["Text"].toString());
            QVERIFY(!form.DBImage1->pixmap().isNull());

            const QJsonArray params = standard["params"].toArray();
            QAbstractItemModel* grid2 = form.DBGrid2->model();
            // Equal counts rule out rows of other standards; the cell comparison below then proves
            // that these are the right ones, in source order.
            QCOMPARE(grid2->rowCount(), params.size());
            for (int r = 0; r < params.size(); ++r)
                for (int c = 0; c < ParamColumns.size(); ++c)
                    QCOMPARE(grid2->index(r, c).data().toString(),
                             params[r].toObject()[ParamColumns[c].first].toString());

            const QJsonArray materials = standard["materials"].toArray();
            QAbstractItemModel* grid3 = form.DBGrid3->model();
            QCOMPARE(grid3->rowCount(), materials.size());
            for (int r = 0; r < materials.size(); ++r) {
                // The columns follow the captions checked in windowHasItsControls: designation,
                // rivet diameter, material.
                QCOMPARE(grid3->index(r, 0).data().toString(), materials[r].toObject()["Oboz"].toString());
                QCOMPARE(grid3->index(r, 1).data().toString(), materials[r].toObject()["Dz"].toString());
                QCOMPARE(grid3->index(r, 2).data().toString(), materials[r].toObject()["Material"].toString());
            }
        }
    }

    // The program's browser reads its tables at start-up and builds its controls at
    // its first show: the same error then, the same contents at the show, and the
    // controls kept from one show to the next.
    void controlsBuiltAtFirstShowShowTheTablesOpenedBefore()
    {
        // The error has to come back from openTables itself, since no control exists yet that
        // could show it. The expected text is taken from strerror, so the check holds in whatever
        // language the system reports errors.
        TDataForm broken(nullptr, TDataForm::Widgets::AtFirstShow);
        const QString error = broken.openTables(temp_.filePath("NoSuchFolder"));
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(error));

        const QJsonObject first = SourceStandards()[0].toObject();
        TDataForm form(nullptr, TDataForm::Widgets::AtFirstShow);
        QCOMPARE(form.openTables(data_), QString());
        // A successful opening must not build the controls either; the pointer stays null until
        // show.
        QVERIFY(!form.DBGrid1);
        form.show();
        QVERIFY(form.DBGrid1);
        QCOMPARE(form.DBGrid1->model()->rowCount(), SourceStandards().size());
        QCOMPARE(form.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(form.DBMemo1->toPlainText(), first["Text"].toString());
        QVERIFY(!form.DBImage1->pixmap().isNull());
        QCOMPARE(form.DBGrid2->model()->rowCount(), first["params"].toArray().size());
        QCOMPARE(form.DBGrid3->model()->rowCount(), first["materials"].toArray().size());

        // Moves off the first row before hiding. If the second show built the controls again or
        // reloaded the tables, the current row would fall back to 0 and the last checks would
        // fail.
        form.DBGrid1->setCurrentIndex(form.DBGrid1->model()->index(1, 0));
        QTableView* grid = form.DBGrid1;
        form.hide();
        form.show();
        QCOMPARE(form.DBGrid1, grid);
        QCOMPARE(form.DBGrid1->currentIndex().row(), 1);
        QCOMPARE(form.DBMemo1->toPlainText(), SourceStandards()[1].toObject()["Text"].toString());
    }

    void dataFolderIsBesideTheProgram()
    {
        // Asked without a form, since the folder depends only on where the running program lies.
        QCOMPARE(TDataForm::defaultDataFolder(), QCoreApplication::applicationDirPath() + "/Data");
    }

    // The build puts the database beside the program; the browser opens it there.
    void buildPutsTheTablesBesideThePrograms()
    {
        TDataForm form;
        // Returns an error text as openTables does, but takes no folder. This is the one test here
        // that opens the tables made by the build and not those in data_; the row count compares
        // them with the same source.
        QCOMPARE(form.FormCreate(), QString());
        QCOMPARE(form.DBGrid1->model()->rowCount(), SourceStandards().size());
    }

    void missingFolderGivesTheSystemsMessage()
    {
        TDataForm form;
        const QString folder = temp_.filePath("NoSuchFolder");
        const QString error = form.openTables(folder);
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(error));
        // ost.db is named because it is the first file the form opens. The path is converted since
        // the message shows it with the platform's separators.
        QVERIFY2(error.contains(QDir::toNativeSeparators(QDir(folder).filePath("ost.db"))), qPrintable(error));
        // After a failed opening the grids still have their models, only without rows, so the
        // window stays usable.
        QCOMPARE(form.DBGrid1->model()->rowCount(), 0);
        QCOMPARE(form.DBGrid2->model()->rowCount(), 0);
        QCOMPARE(form.DBGrid3->model()->rowCount(), 0);
        QVERIFY(form.DBMemo1->toPlainText().isEmpty());
        // The same window opens a sound database afterwards.
        QCOMPARE(form.openTables(data_), QString());
        QCOMPARE(form.DBGrid1->model()->rowCount(), SourceStandards().size());
    }

    // A damaged copy of one file gives an error message that names the file, never a
    // crash or a hang.
    void damagedFilesGiveAnError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::newRow("ost.db random bytes") << "ost.db"
                                             << "random";
        QTest::newRow("ost.db cut in half") << "ost.db"
                                            << "half";
        QTest::newRow("ost.db empty") << "ost.db"
                                      << "empty";
        QTest::newRow("ost.db record count too large") << "ost.db"
                                                       << "count";
        QTest::newRow("param.db record count huge") << "param.db"
                                                    << "hugecount";
        // The value written for this row, 0xfffffff0, is -16 when read as a signed 32-bit number.
        QTest::newRow("param.db record count negative") << "param.db"
                                                        << "negative";
        QTest::newRow("ost.db block chain loops") << "ost.db"
                                                  << "loop";
        QTest::newRow("param.db data blocks overwritten") << "param.db"
                                                          << "scramble";
        QTest::newRow("prim.db cut at the header") << "prim.db"
                                                   << "header";
        QTest::newRow("ost.mb cut short") << "ost.mb"
                                          << "short";
        QTest::newRow("ost.mb cut to whole blocks") << "ost.mb"
                                                    << "blocks";
        QTest::newRow("ost.mb missing") << "ost.mb"
                                        << "missing";
        // tablesHoldTheirSource finds no memo or picture in param.db, yet the absence of its .mb
        // file must still be reported.
        QTest::newRow("param.mb missing") << "param.mb"
                                          << "missing";
        QTest::newRow("ost.mb random bytes") << "ost.mb"
                                             << "random";
        // The replacement is a sound table, so reading it raises no error by itself; only a check
        // of the fields can refuse it.
        QTest::newRow("prim.db with the fields of ost.db") << "prim.db"
                                                           << "otherfields";
    }
    void damagedFilesGiveAnError()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        // The data tag gives each row a folder of its own, so the damage done for one row can't
        // reach the next.
        const QString folder = temp_.filePath("Damaged-" + QString(QTest::currentDataTag()).replace(' ', '_'));
        CopyFolder(data_, folder);
        const QString path = QDir(folder).filePath(file);
        QByteArray bytes = ReadAll(path);
        // A fixed seed makes the same "random" damage in each run, so a failure can be repeated.
        QRandomGenerator random(12345);
        if (damage == "random") {
            for (char& b : bytes)
                b = static_cast<char>(random.bounded(256));
        } else if (damage == "half") {
            bytes.truncate(bytes.size() / 2);
        } else if (damage == "empty") {
            bytes.clear();
        } else if (damage == "count") {
            PutLong(bytes, 6, 1000); // the number of records in the header
        } else if (damage == "hugecount") {
            // The largest signed 32-bit number, 2147483647: arithmetic on it in 32 bits, such as a
            // multiplication by the record size, would overflow.
            PutLong(bytes, 6, 0x7fffffff);
        } else if (damage == "negative") {
            PutLong(bytes, 6, 0xfffffff0);
        } else if (damage == "loop") {
            // Bytes 2 and 3 hold the header's length, low byte first, and the first data block
            // begins right after it. For example 00 08 gives 0x0800 = 2048. The casts are needed
            // because char may be signed, and a byte of 0x80 or more would then turn negative.
            const int header = static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3]) << 8;
            bytes[header] = 1; // the first data block's next block is itself
            bytes[header + 1] = 0;
        } else if (damage == "scramble") {
            // Only bytes after the header change, so the record count and the field list are still
            // sound and the damage shows up in the data blocks alone.
            const int header = static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3]) << 8;
            for (int i = header; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>(random.bounded(256));
        } else if (damage == "header") {
            bytes.truncate(100);
        } else if (damage == "short") {
            bytes.truncate(bytes.size() - 1000);
        } else if (damage == "blocks") {
            // Two blocks of 4096 bytes are cut off, so a file above 12288 bytes keeps more than
            // 4096. What is left has lost whole blocks, unlike "short", which takes off 1000
            // bytes.
            QVERIFY(bytes.size() > 3 * 4096);
            bytes.truncate(bytes.size() - 2 * 4096);
        } else if (damage == "otherfields") {
            bytes = ReadAll(QDir(folder).filePath("ost.db"));
        } else if (damage == "missing") {
            QVERIFY(QFile::remove(path));
        }
        // Writing would create the removed file again.
        if (damage != "missing")
            WriteAll(path, bytes);

        TDataForm form;
        const QString error = form.openTables(folder);
        QVERIFY2(!error.isEmpty(), "no error for a damaged database");
        // For the .mb rows the message has to name the .mb file itself, not the table that uses
        // it.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    }

    // Something other than a table file in Data: the start-up never waits on it and
    // never reads more than a fastener table can be; the message names the file and
    // the cause (and the limit).
    void specialFilesInDataAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ost.db a FIFO") << "ost.db"
                                       << "fifo"
                                       << "Is a FIFO, not a regular file";
        QTest::newRow("ost.mb a FIFO") << "ost.mb"
                                       << "fifo"
                                       << "Is a FIFO, not a regular file";
        // Reading /dev/zero never reaches an end, so a loader that reads until the end of the file
        // would not return.
        QTest::newRow("param.db a link to /dev/zero") << "param.db"
                                                      << "zero"
                                                      << "Is a device, not a regular file";
        // This reason is the system's own text, fetched at run time; the others are fixed texts of
        // the program.
        QTest::newRow("prim.db a folder") << "prim.db"
                                          << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("ost.mb above 16 MiB") << "ost.mb"
                                             << "huge"
                                             << "Larger than the limit of 16 MiB";
        QTest::newRow("param.db above 16 MiB") << "param.db"
                                               << "huge"
                                               << "Larger than the limit of 16 MiB";
    }
    void specialFilesInDataAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString folder = temp_.filePath("Special-" + QString(QTest::currentDataTag()).replace(' ', '_'));
        CopyFolder(data_, folder);
        const QString path = QDir(folder).filePath(file);
        // mkfifo, link and mkdir fail if the name is taken, so the copy is removed first. The
        // "huge" case keeps its file and only makes it longer.
        if (kind != "huge")
            QVERIFY(QFile::remove(path));
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
        // open would hang the test. The "huge" size is 16 * 1048576 + 1 = 16777217 bytes, the
        // smallest that exceeds the limit.
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "huge")
            QVERIFY(QFile::resize(path, (qint64(16) << 20) + 1));

        TDataForm form;
        const QString error = form.openTables(folder);
        // The whole message is compared, not just a part: the reason, a line break, then the file.
        QCOMPARE(error, reason + "\nFile: " + QDir::toNativeSeparators(path));
        // The tables before the refused one stay open.
        QCOMPARE(form.Table1.isOpen(), file.startsWith("param") || file.startsWith("prim"));
    }
};

// Creates the application object before the tests run, which the widgets and applicationDirPath
// need. The .moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(FastenerDatabaseTest)
#include "FastenerDatabase_qtest.moc"
