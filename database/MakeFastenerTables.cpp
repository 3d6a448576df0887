// Writes the fastener database, the Paradox tables ost.db, param.db and prim.db with
// their blob files, from its readable source (fasteners.json) through pxlib:
//
//   make-fastener-tables SOURCE.json FOLDER
//
// Every standard of the source becomes a record of ost.db with its text (a memo) and
// a picture drawn here (a graphic: a sketch of the rivet with its dimension letters);
// its rows of dimensions and of designations and materials become records of
// param.db and prim.db that carry the standard's number. Texts are stored in cp1251.
// A text too long for its field, a character cp1251 can't hold or an unknown field
// name in the source stops the generation with a message (exit status 1).
#include "database/FastenerTables.h"
#include "report/Cp1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace {

using fatigue::FieldType;
namespace db = fatigue::fastenerdb;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const QString& message) { throw Failure(message.toStdString()); }

QString firstPxError;

void OnPxError(pxdoc_t*, int level, const char* message, void*)
{
    if (level != PX_Warning && firstPxError.isEmpty())
        firstPxError = QString::fromLocal8Bit(message);
}

std::string Cp1251(const QString& text, const QString& where)
{
    const std::string utf8 = text.toStdString();
    std::string bytes = fatigue::ToCp1251(utf8);
    if (fatigue::FromCp1251(bytes) != utf8)
        Fail(QStringLiteral("%1: \"%2\" has a character cp1251 can't hold").arg(where, text));
    return bytes;
}

char PxType(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: return pxfAlpha;
    case FieldType::Number: return pxfNumber;
    case FieldType::AutoInc: return pxfAutoInc;
    case FieldType::Memo: return pxfMemoBLOb;
    case FieldType::Graphic: return pxfGraphic;
    case FieldType::Other: break;
    }
    Fail(QStringLiteral("no Paradox type for a field"));
}

// --- pictures ----------------------------------------------------------------

// The picture of a standard: a sketch of the rivet, head up, with dimension lines
// and the letters of the dimension columns. The proportions are schematic.
constexpr int PictureWidth = 301;
constexpr int PictureHeight = 197;

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QLineF line(to, from);
    for (qreal turn : {25.0, -25.0}) {
        QLineF wing = line;
        wing.setLength(6);
        wing.setAngle(line.angle() + turn);
        p.drawLine(wing);
    }
}

// A horizontal dimension from x1 to x2 drawn at height y, with extension lines from
// the outline points (x1, from1) and (x2, from2), and its letter above the line.
void WidthDimension(QPainter& p, qreal x1, qreal x2, qreal y, qreal from1, qreal from2, const QString& letter)
{
    const qreal overshoot = y < from1 ? -4 : 4;
    p.drawLine(QPointF(x1, from1), QPointF(x1, y + overshoot));
    p.drawLine(QPointF(x2, from2), QPointF(x2, y + overshoot));
    const QPointF mid((x1 + x2) / 2, y);
    Arrow(p, mid, QPointF(x1, y));
    Arrow(p, mid, QPointF(x2, y));
    p.drawText(QRectF(mid.x() - 20, y - 16, 40, 14), Qt::AlignCenter, letter);
}

// A vertical dimension from y1 to y2 drawn at x, with extension lines from the
// outline points (from1, y1) and (from2, y2), and its letter beside the line (to its
// left when `left`).
void HeightDimension(QPainter& p, qreal y1, qreal y2, qreal x, qreal from1, qreal from2, const QString& letter,
                     bool left)
{
    const qreal overshoot = x < from1 ? -4 : 4;
    p.drawLine(QPointF(from1, y1), QPointF(x + overshoot, y1));
    p.drawLine(QPointF(from2, y2), QPointF(x + overshoot, y2));
    const QPointF mid(x, (y1 + y2) / 2);
    Arrow(p, mid, QPointF(x, y1));
    Arrow(p, mid, QPointF(x, y2));
    const QRectF box = left ? QRectF(x - 20, mid.y() - 7, 16, 14) : QRectF(x + 4, mid.y() - 7, 16, 14);
    p.drawText(box, Qt::AlignCenter, letter);
}

QImage DrawRivet(const QString& head, const QString& title)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(6, 4, PictureWidth - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, title);

    // Geometry in pixels: a head of width D on top, then the shank of width d down
    // to `end`. `widest` is the level where the head is D wide, `bearing` the level
    // where head and shank meet.
    const qreal cx = 150, d = 34, D = 72, top = 44, end = 158;
    const bool countersunk = head == QLatin1String("countersunk");
    const bool semicountersunk = head == QLatin1String("semicountersunk");
    const bool round = head == QLatin1String("round");
    if (!countersunk && !semicountersunk && !round)
        Fail(QStringLiteral("unknown head \"%1\"").arg(head));
    const qreal dome = semicountersunk ? 10 : 0; // the raised part of a semi-countersunk head
    const qreal widest = top + dome;
    const qreal bearing = round ? top + 26 : widest + (D - d) / 2; // a 90 degree cone below `widest`

    QPainterPath outline;
    if (round) {
        outline.moveTo(cx - D / 2, bearing);
        outline.arcTo(QRectF(cx - D / 2, top, D, 2 * (bearing - top)), 180, -180);
    } else {
        outline.moveTo(cx - D / 2, widest);
        if (semicountersunk)
            outline.quadTo(cx, top - dome, cx + D / 2, widest);
        else
            outline.lineTo(cx + D / 2, widest);
    }
    outline.lineTo(cx + d / 2, bearing);
    outline.lineTo(cx + d / 2, end);
    outline.lineTo(cx - d / 2, end);
    outline.lineTo(cx - d / 2, bearing);
    if (round)
        outline.lineTo(cx - D / 2, bearing);
    outline.closeSubpath();

    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(232, 232, 232));
    p.drawPath(outline);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(QPointF(cx, top - 8), QPointF(cx, end + 6)); // axis

    p.setPen(QPen(Qt::black, 1));
    const qreal right = cx + D / 2 + 24;
    WidthDimension(p, cx - D / 2, cx + D / 2, top - 10, round ? bearing : widest, round ? bearing : widest,
                   QStringLiteral("D"));
    WidthDimension(p, cx - d / 2, cx + d / 2, end + 22, end, end, QStringLiteral("d"));
    HeightDimension(p, bearing, end, cx - D / 2 - 20, cx - d / 2, cx - d / 2, QStringLiteral("L"), true);
    if (semicountersunk) {
        HeightDimension(p, top, widest, right, cx, cx + D / 2, QStringLiteral("h"), false);
        HeightDimension(p, widest, bearing, right, cx + D / 2, cx + d / 2, QStringLiteral("H"), false);
    } else {
        HeightDimension(p, top, bearing, right, round ? cx : cx + D / 2, cx + d / 2, QStringLiteral("H"), false);
    }
    if (countersunk)
        p.drawText(QRectF(cx - D / 2 - 36, widest + 2, 32, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("90\u00B0"));
    if (round) {
        const QPointF fillet(cx + d / 2 + 1, bearing + 1);
        Arrow(p, fillet + QPointF(40, 26), fillet);
        p.drawText(QRectF(fillet.x() + 40, fillet.y() + 20, 16, 14), Qt::AlignCenter, QStringLiteral("r"));
    }
    p.end();
    return image;
}

// The picture as a graphic field holds it: pxlib reads a graphic blob as 8 bytes of
// prefix (the second long is the picture's size) followed by a BMP file.
QByteArray GraphicBlob(const QImage& image)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP"))
        Fail(QStringLiteral("the picture could not be stored as BMP"));
    // pxlib reads a graphic of up to 2 KiB from a shared block without skipping the
    // prefix; the pictures are far larger, so each gets blocks of its own.
    if (bmp.size() <= 2048)
        Fail(QStringLiteral("a picture is too small for its graphic field"));
    QByteArray blob(8, '\0');
    const quint32 size = static_cast<quint32>(bmp.size());
    for (int i = 0; i < 4; ++i)
        blob[4 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    return blob + bmp;
}

// --- tables ------------------------------------------------------------------

// A table being written: its pxlib document, the field layout and one record buffer.
class TableWriter {
public:
    TableWriter(const QString& path, const QList<db::Column>& columns) : columns_(columns)
    {
        doc_ = PX_new2(OnPxError, nullptr, nullptr, nullptr);
        if (!doc_)
            Fail(QStringLiteral("%1: pxlib could not create a document").arg(path));
        // pxlib keeps the field array and frees it with the document.
        auto* fields = static_cast<pxfield_t*>(std::calloc(columns.size(), sizeof(pxfield_t)));
        int offset = 0;
        bool blobs = false;
        for (int i = 0; i < columns.size(); ++i) {
            fields[i].px_fname = PX_strdup(doc_, columns[i].name);
            fields[i].px_ftype = PxType(columns[i].type);
            fields[i].px_flen = columns[i].bytes;
            offset_.push_back(offset);
            offset += columns[i].bytes;
            blobs = blobs || columns[i].type == FieldType::Memo || columns[i].type == FieldType::Graphic;
        }
        // The table is created on a file of our own so that the name stored in its
        // header is the file's name, not the path it was built at.
        fp_ = std::fopen(QFile::encodeName(path).constData(), "wb+");
        if (!fp_)
            Fail(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        if (PX_create_fp(doc_, fields, static_cast<int>(columns.size()), fp_, pxfFileTypNonIndexDB) < 0)
            check(path);
        if (PX_set_tablename(doc_, QFileInfo(path).fileName().toLatin1().constData()) < 0)
            check(path);
        if (PX_set_value(doc_, "codepage", 1251) < 0)
            check(path);
        if (blobs) {
            mbPath_ = path.left(path.size() - 3) + QStringLiteral(".mb");
            pxblob_t* blob = PX_new_blob(doc_);
            if (!blob || PX_create_blob_file(blob, QFile::encodeName(mbPath_).constData()) < 0)
                check(mbPath_);
        }
        record_.assign(static_cast<size_t>(offset), 0);
        path_ = path;
    }

    ~TableWriter()
    {
        if (doc_) {
            PX_close(doc_);
            PX_delete(doc_);
        }
        if (fp_)
            std::fclose(fp_);
    }

    void clear() { std::fill(record_.begin(), record_.end(), 0); }

    int field(const QString& name) const
    {
        for (int i = 0; i < columns_.size(); ++i)
            if (name == QLatin1String(columns_[i].name))
                return i;
        return -1;
    }

    void setText(const QString& fieldName, const QString& text, const QString& where)
    {
        const int i = field(fieldName);
        if (i < 0 || columns_[i].type != FieldType::Alpha)
            Fail(QStringLiteral("%1: %2 has no text field \"%3\"").arg(where, path_, fieldName));
        if (text.isEmpty())
            return;
        std::string bytes = Cp1251(text, where);
        if (static_cast<int>(bytes.size()) > columns_[i].bytes)
            Fail(QStringLiteral("%1: \"%2\" is longer than the %3 characters of field %4")
                     .arg(where, text)
                     .arg(columns_[i].bytes)
                     .arg(fieldName));
        PX_put_data_alpha(doc_, at(i), columns_[i].bytes, bytes.data());
    }

    void setNumber(const char* fieldName, double value) { PX_put_data_double(doc_, at(field(fieldName)), 8, value); }
    void setAutoInc(const char* fieldName, int value)
    {
        PX_put_data_long(doc_, at(field(fieldName)), 4, value);
        // The header keeps the last value given, as the counter for the next record;
        // pxlib writes it with the header after every record.
        doc_->px_head->px_autoinc = value;
    }

    void setBlob(const char* fieldName, QByteArray bytes)
    {
        const int i = field(fieldName);
        if (PX_put_data_blob(doc_, at(i), columns_[i].bytes, bytes.data(), static_cast<int>(bytes.size())) < 0)
            check(mbPath_);
    }

    void put()
    {
        if (PX_put_record(doc_, record_.data()) < 0)
            check(path_);
    }

    // Closes the files. pxlib leaves the last block of a blob file short when the blob
    // in it does not fill it; the file is made up to whole 4 KiB blocks, as a blob
    // file is laid out.
    void finish()
    {
        PX_close(doc_);
        PX_delete(doc_);
        doc_ = nullptr;
        const bool closed = std::fclose(fp_) == 0;
        fp_ = nullptr;
        if (!closed)
            Fail(QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
        check(path_);
        if (!mbPath_.isEmpty()) {
            QFile mb(mbPath_);
            if (!mb.open(QIODevice::ReadWrite))
                Fail(QStringLiteral("%1: %2").arg(mbPath_, mb.errorString()));
            const qint64 size = mb.size();
            const qint64 whole = (size + 4095) / 4096 * 4096;
            if (!mb.resize(std::max<qint64>(whole, 4096)))
                Fail(QStringLiteral("%1: %2").arg(mbPath_, mb.errorString()));
        }
    }

private:
    char* at(int i) { return record_.data() + offset_[static_cast<size_t>(i)]; }

    void check(const QString& file)
    {
        if (!firstPxError.isEmpty())
            Fail(QStringLiteral("%1: %2").arg(file, firstPxError));
    }

    pxdoc_t* doc_ = nullptr;
    FILE* fp_ = nullptr;
    QList<db::Column> columns_;
    std::vector<int> offset_;
    std::vector<char> record_;
    QString path_;
    QString mbPath_;
};

QJsonArray Array(const QJsonObject& object, const char* key, const QString& where)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isArray())
        Fail(QStringLiteral("%1: \"%2\" must be a list").arg(where, QLatin1String(key)));
    return v.toArray();
}

QString Text(const QJsonObject& object, const char* key, const QString& where)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isString())
        Fail(QStringLiteral("%1: \"%2\" must be a text").arg(where, QLatin1String(key)));
    return v.toString();
}

// One row of a detail table: every key is a text field of that table.
void PutRow(TableWriter& table, const QJsonObject& row, const QString& where)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!it.value().isString())
            Fail(QStringLiteral("%1: \"%2\" must be a text").arg(where, it.key()));
        table.setText(it.key(), it.value().toString(), where);
    }
}

void Generate(const QString& sourcePath, const QString& folderPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("%1: %2").arg(sourcePath, source.errorString()));
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(source.readAll(), &parseError);
    if (json.isNull())
        Fail(QStringLiteral("%1: %2 at offset %3").arg(sourcePath, parseError.errorString()).arg(parseError.offset));
    const QJsonArray standards = Array(json.object(), "standards", sourcePath);

    QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("%1: cannot create the folder").arg(folderPath));

    TableWriter ost(folder.filePath(QStringLiteral("ost.db")), db::OstColumns);
    TableWriter param(folder.filePath(QStringLiteral("param.db")), db::ParamColumns);
    TableWriter prim(folder.filePath(QStringLiteral("prim.db")), db::PrimColumns);
    int paramNum = 0, primNum = 0;
    for (int s = 0; s < standards.size(); ++s) {
        const int n = s + 1;
        const QJsonObject standard = standards[s].toObject();
        const QString where = QStringLiteral("%1: standard %2").arg(sourcePath).arg(n);
        const QString name = Text(standard, "Ost", where);

        ost.clear();
        ost.setAutoInc("N", n);
        ost.setText(QStringLiteral("Ost"), name, where);
        const std::string text = Cp1251(Text(standard, "Text", where), where);
        ost.setBlob("Text", QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        ost.setBlob("Gr", GraphicBlob(DrawRivet(Text(standard, "head", where), name)));
        ost.put();

        const QJsonArray params = Array(standard, "params", where);
        for (int r = 0; r < params.size(); ++r) {
            param.clear();
            param.setAutoInc("Num", ++paramNum);
            PutRow(param, params[r].toObject(), QStringLiteral("%1, params row %2").arg(where).arg(r + 1));
            param.setNumber(db::ParamLink, n);
            param.put();
        }
        const QJsonArray materials = Array(standard, "materials", where);
        for (int r = 0; r < materials.size(); ++r) {
            prim.clear();
            prim.setAutoInc("Num", ++primNum);
            PutRow(prim, materials[r].toObject(), QStringLiteral("%1, materials row %2").arg(where).arg(r + 1));
            prim.setNumber(db::PrimLink, n);
            prim.put();
        }
    }
    ost.finish();
    param.finish();
    prim.finish();
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text needs a GUI application; no display is needed to draw into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make-fastener-tables SOURCE.json FOLDER\n");
        return 2;
    }
    try {
        Generate(args[1], args[2]);
    } catch (const Failure& e) {
        std::fprintf(stderr, "make-fastener-tables: %s\n", e.what());
        return 1;
    }
    return 0;
}
