#include "database/ParadoxReader.h"

#include "report/Cp1251.h"
#include "report/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace fatigue {
namespace {

// pxlib reads the files from a copy in memory, which lets us watch every access it
// makes:
//  - a read that runs past the real end of the file marks the file as cut short
//    (pxlib itself takes a short read for a full one);
//  - the number of bytes read and seeks made is bounded, so a damaged chain of data
//    blocks that loops back on itself ends with an error instead of running for ever.
struct MemoryFile {
    QByteArray bytes; // what pxlib sees
    qint64 realSize = 0; // the file's own size (bytes may hold padding beyond it)
    qint64 pos = 0;
    qint64 budget = 0; // bytes to read and seeks left
    bool readPastEnd = false;
    bool exhausted = false;

    // Reads as a byte-by-byte reader would: one attempt per byte, and one more that
    // gets nothing where the copy ends; each attempt takes one unit of the budget,
    // and an attempt at or beyond the real end marks the read past the end. Returns
    // the bytes copied.
    size_t read(void* buffer, size_t size)
    {
        const qint64 available = std::max<qint64>(0, bytes.size() - pos);
        const qint64 wanted = static_cast<qint64>(std::min<size_t>(size, std::numeric_limits<qint64>::max() / 2));
        const qint64 attempts = wanted <= available ? wanted : available + 1;
        const qint64 allowed = std::min(attempts, budget);
        if (allowed < attempts)
            exhausted = true;
        budget -= allowed;
        if (allowed > 0 && pos + allowed > realSize)
            readPastEnd = true;
        const qint64 n = std::min(allowed, available);
        if (n > 0)
            std::memcpy(buffer, bytes.constData() + pos, static_cast<size_t>(n));
        pos += n;
        return static_cast<size_t>(n);
    }

    // Moves to offset from whence, for one unit of the budget; false (errno set) when
    // the budget is spent or the place lies before the start.
    bool seek(qint64 offset, int whence)
    {
        if (budget < 1) {
            exhausted = true;
            errno = EIO;
            return false;
        }
        --budget;
        qint64 base = 0;
        switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = pos; break;
        case SEEK_END: base = bytes.size(); break;
        default: errno = EINVAL; return false;
        }
        if (base + offset < 0) {
            errno = EINVAL;
            return false;
        }
        pos = base + offset;
        return true;
    }
};

// pxlib's API opens a file through a FILE only; it makes its own stream over that
// FILE and starts reading at once. The FILE is a glibc cookie stream over the
// MemoryFile, unbuffered, so that the MemoryFile is asked only for bytes pxlib
// wants. At the first access that reaches the FILE the stream is handed over to the
// hooks below, which serve pxlib's reads, seeks and tells from the MemoryFile
// directly instead of a byte at a time through glibc; should a stream not be found
// yet, the FILE serves the access just the same.
void HandOver(MemoryFile* file);

ssize_t CookieRead(void* cookie, char* buffer, size_t size)
{
    auto* file = static_cast<MemoryFile*>(cookie);
    HandOver(file);
    const size_t n = file->read(buffer, size);
    if (n == 0 && size > 0 && file->exhausted) {
        errno = EIO;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

int CookieSeek(void* cookie, off64_t* offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(cookie);
    HandOver(file);
    if (!file->seek(*offset, whence))
        return -1;
    *offset = file->pos;
    return 0;
}

// A read-only FILE over a MemoryFile; closed with fclose.
FILE* OpenMemoryFile(MemoryFile* file)
{
    cookie_io_functions_t io{};
    io.read = CookieRead;
    io.seek = CookieSeek;
    FILE* fp = fopencookie(file, "rb", io);
    if (fp)
        setvbuf(fp, nullptr, _IONBF, 0);
    return fp;
}

// The memory file behind one of pxlib's streams of the opening under way.
MemoryFile* MemoryOf(const pxstream_t* stream);

size_t StreamRead(pxdoc_t*, pxstream_t* stream, size_t size, void* buffer)
{
    MemoryFile* file = MemoryOf(stream);
    return file ? file->read(buffer, size) : 0;
}

int StreamSeek(pxdoc_t*, pxstream_t* stream, long offset, int whence)
{
    MemoryFile* file = MemoryOf(stream);
    return file && file->seek(offset, whence) ? 0 : -1;
}

long StreamTell(pxdoc_t*, pxstream_t* stream)
{
    const MemoryFile* file = MemoryOf(stream);
    return file ? static_cast<long>(file->pos) : -1;
}

// What one opening has learnt about failures so far.
struct ReadContext {
    QString firstError;
    QString lastWarning; // pxlib reports some failures of a blob read as warnings
};

// The context of the opening under way: the allocation hooks get only the document.
thread_local ReadContext* activeContext = nullptr;

void NoteError(const QString& message)
{
    if (activeContext && activeContext->firstError.isEmpty())
        activeContext->firstError = message;
}

void OnPxError(pxdoc_t*, int level, const char* message, void*)
{
    if (level != PX_Warning)
        NoteError(QString::fromLocal8Bit(message));
    else if (activeContext)
        activeContext->lastWarning = QString::fromLocal8Bit(message);
}

// pxlib sizes some allocations from header fields; a damaged header must not make it
// ask for gigabytes. The browser's tables need far less than this.
constexpr size_t LargestAllocation = size_t(16) << 20;

void* PxMalloc(pxdoc_t*, size_t size, const char* caller)
{
    if (size > LargestAllocation) {
        NoteError(QStringLiteral("Not enough memory (%1)").arg(QString::fromLocal8Bit(caller)));
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}

void* PxRealloc(pxdoc_t*, void* mem, size_t size, const char* caller)
{
    if (size > LargestAllocation) {
        NoteError(QStringLiteral("Not enough memory (%1)").arg(QString::fromLocal8Bit(caller)));
        return nullptr;
    }
    return std::realloc(mem, size ? size : 1);
}

void PxFree(pxdoc_t*, void* mem) { std::free(mem); }

FieldType TypeOf(char pxType)
{
    switch (pxType) {
    case pxfAlpha: return FieldType::Alpha;
    case pxfNumber: return FieldType::Number;
    case pxfAutoInc: return FieldType::AutoInc;
    case pxfMemoBLOb: return FieldType::Memo;
    case pxfGraphic: return FieldType::Graphic;
    default: return FieldType::Other;
    }
}

bool IsBlob(char pxType)
{
    return pxType == pxfMemoBLOb || pxType == pxfBLOb || pxType == pxfFmtMemoBLOb || pxType == pxfOLE ||
           pxType == pxfGraphic;
}

// The largest table or blob file read. The fastener tables, their records and their
// pictures, take a few hundred KiB; pxlib is never granted an allocation above this
// size either, so no larger file can be one the browser shows.
constexpr size_t LargestFile = LargestAllocation;

// Loads a whole file; on failure returns the reason (the system's message where it
// is the system's). A FIFO or a device in place of a table never holds up the
// start-up, and a file above the limit is not read.
QString LoadFile(const QString& path, QByteArray* bytes)
{
    std::string read;
    const std::string why = ReadRegularFile(QFile::encodeName(path).toStdString(), LargestFile, &read);
    if (!why.empty())
        return QString::fromLocal8Bit(why);
    *bytes = QByteArray(read.data(), static_cast<qsizetype>(read.size()));
    return {};
}

// The bytes read plus the seeks a file may take. Reading a sound table goes through
// each of its blocks once or twice, with a few seeks per block and per record.
qint64 BudgetFor(qint64 size) { return 10000 + 4 * size; }

// Everything one opening holds, released in the right order whatever happens.
class Opening {
public:
    ~Opening()
    {
        if (doc_) {
            // pxlib closes and frees the streams it made over our files once they
            // are marked as its own to close.
            if (pxblob_t* blob = doc_->px_blob) {
                if (blob->mb_stream && blob->mb_stream->s.fp == mbFp_) {
                    blob->mb_stream->close = px_true;
                    mbFp_ = nullptr;
                }
                PX_delete_blob(blob);
                doc_->px_blob = nullptr;
            }
            if (doc_->px_stream && doc_->px_stream->s.fp == dbFp_) {
                doc_->px_stream->close = px_true;
                dbFp_ = nullptr;
            }
            PX_delete(doc_);
        }
        if (dbFp_)
            std::fclose(dbFp_);
        if (mbFp_)
            std::fclose(mbFp_);
        activeContext = previous_;
        activeOpening = previousOpening_;
    }

    ReadContext context;
    MemoryFile db;
    MemoryFile mb;
    pxdoc_t* doc_ = nullptr;
    FILE* dbFp_ = nullptr;
    FILE* mbFp_ = nullptr;
    ReadContext* previous_ = nullptr;
    Opening* previousOpening_ = nullptr;

    Opening()
    {
        previous_ = activeContext;
        activeContext = &context;
        previousOpening_ = activeOpening;
        activeOpening = this;
    }

    // The opening under way, whose files pxlib's stream hooks read.
    static thread_local Opening* activeOpening;
};

thread_local Opening* Opening::activeOpening = nullptr;

MemoryFile* MemoryOf(const pxstream_t* stream)
{
    Opening* o = Opening::activeOpening;
    if (!o || !stream)
        return nullptr;
    if (o->dbFp_ && stream->s.fp == o->dbFp_)
        return &o->db;
    if (o->mbFp_ && stream->s.fp == o->mbFp_)
        return &o->mb;
    return nullptr;
}

void HandOver(MemoryFile* file)
{
    Opening* o = Opening::activeOpening;
    if (!o || !o->doc_)
        return;
    pxstream_t* stream = nullptr;
    if (file == &o->db)
        stream = o->doc_->px_stream;
    else if (file == &o->mb && o->doc_->px_blob)
        stream = o->doc_->px_blob->mb_stream;
    if (stream && MemoryOf(stream) == file) {
        stream->read = StreamRead;
        stream->seek = StreamSeek;
        stream->tell = StreamTell;
    }
}

QString FromCp1251Bytes(const char* bytes, size_t length)
{
    return QString::fromStdString(FromCp1251(std::string_view(bytes, length)));
}

// One table's reading, step by step through the kinds of block the files hold: the
// table's header block, its field descriptions, the blob file's header, then the
// records of the data blocks with each field's value by its kind. Each step returns
// the error message that ends the reading, or an empty string.
class TableReader {
public:
    TableReader(const QString& dbPath, const QList<FieldSpec>& expected, TableContents* contents)
        : dbPath_(dbPath), expected_(expected), contents_(*contents)
    { }

    QString read()
    {
        for (QString (TableReader::*step)() :
             {&TableReader::openTable, &TableReader::checkHeader, &TableReader::readFieldDescriptions,
              &TableReader::checkExpectedFields, &TableReader::openBlobFile, &TableReader::readRecords})
            if (QString error = (this->*step)(); !error.isEmpty())
                return error;
        return {};
    }

private:
    // Failures name the file they concern; a message pxlib gave comes first.
    QString fail(const QString& fallback, const QString& file) const
    {
        const QString& message = o_.context.firstError.isEmpty() ? fallback : o_.context.firstError;
        return WithFile(message, file);
    }

    // The table file, handed to pxlib, which reads its header block.
    QString openTable()
    {
        if (QString error = LoadFile(dbPath_, &o_.db.bytes); !error.isEmpty())
            return WithFile(error, dbPath_);
        o_.db.realSize = o_.db.bytes.size();
        o_.db.budget = BudgetFor(o_.db.realSize);
        if (!(o_.dbFp_ = OpenMemoryFile(&o_.db)))
            return WithFile(QString::fromLocal8Bit(std::strerror(errno)), dbPath_);

        o_.doc_ = PX_new3(OnPxError, PxMalloc, PxRealloc, PxFree, nullptr);
        if (!o_.doc_)
            return fail(QStringLiteral("Could not create a pxlib document."), dbPath_);
        if (PX_open_fp(o_.doc_, o_.dbFp_) < 0) {
            // A failed opening may leave the internal block list pointing at memory
            // pxlib has already released; PX_delete must not free it again.
            o_.doc_->px_indexdata = nullptr;
            if (o_.db.exhausted)
                return WithFile(QStringLiteral("The data blocks of the table do not form a proper chain."), dbPath_);
            // After a read past the end pxlib works on bytes that aren't there; what it
            // says about them would mislead.
            if (o_.db.readPastEnd)
                return WithFile(QStringLiteral("Unexpected end of file."), dbPath_);
            return fail(QStringLiteral("Could not open paradox database."), dbPath_);
        }
        if (o_.db.readPastEnd)
            return WithFile(QStringLiteral("Unexpected end of file."), dbPath_);
        head_ = o_.doc_->px_head;
        return {};
    }

    // The header's sizes must fit the file.
    QString checkHeader()
    {
        const qint64 blockSize = qint64(head_->px_maxtablesize) * 0x400;
        if (head_->px_numrecords < 0)
            return WithFile(
                QStringLiteral("The header gives a negative number of records (%1).").arg(head_->px_numrecords),
                dbPath_);
        if (head_->px_numrecords > head_->px_theonumrecords)
            return WithFile(QStringLiteral("The header gives %1 records, but its data blocks hold at most %2.")
                                .arg(head_->px_numrecords)
                                .arg(head_->px_theonumrecords),
                            dbPath_);
        if (qint64(head_->px_headersize) + qint64(head_->px_fileblocks) * blockSize > o_.db.realSize)
            return WithFile(QStringLiteral("The file is shorter than the %1 data blocks its header gives.")
                                .arg(head_->px_fileblocks),
                            dbPath_);
        return {};
    }

    // Field descriptions; their sizes must add up to the record.
    QString readFieldDescriptions()
    {
        QList<TableField>& fields = contents_.fields;
        int offset = 0;
        for (int i = 0; i < head_->px_numfields; ++i) {
            const pxfield_t* f = &head_->px_fields[i];
            TableField field;
            field.name = f->px_fname ? FromCp1251Bytes(f->px_fname, std::strlen(f->px_fname)) : QString();
            field.type = TypeOf(f->px_ftype);
            field.size = f->px_flen;
            field.offset = offset;
            const bool sizeOk = f->px_flen > 0 && (!IsBlob(f->px_ftype) || f->px_flen >= 10) &&
                                (field.type != FieldType::Number || f->px_flen == 8) &&
                                (field.type != FieldType::AutoInc || f->px_flen == 4);
            if (!sizeOk)
                return WithFile(QStringLiteral("Field '%1' has an invalid size (%2).").arg(field.name).arg(f->px_flen),
                                dbPath_);
            offset += f->px_flen;
            hasBlobs_ = hasBlobs_ || IsBlob(f->px_ftype);
            fields.append(field);
            pxTypes_.push_back(f->px_ftype);
        }
        if (offset != head_->px_recordsize)
            return WithFile(
                QStringLiteral("The fields take %1 bytes, but a record has %2.").arg(offset).arg(head_->px_recordsize),
                dbPath_);
        return {};
    }

    QString checkExpectedFields()
    {
        const QList<TableField>& fields = contents_.fields;
        for (const FieldSpec& wanted : expected_) {
            const int i = FieldIndexIn(fields, wanted.name);
            if (i < 0)
                return WithFile(QStringLiteral("Field '%1' not found.").arg(wanted.name), dbPath_);
            if (fields[i].type != wanted.type)
                return WithFile(QStringLiteral("Field '%1' has another type.").arg(wanted.name), dbPath_);
            if (wanted.type == FieldType::Alpha && fields[i].size != wanted.size)
                return WithFile(QStringLiteral("Field '%1' has size %2, expected %3.")
                                    .arg(wanted.name)
                                    .arg(fields[i].size)
                                    .arg(wanted.size),
                                dbPath_);
        }
        return {};
    }

    // The blob file, when the table has memo or graphic fields: the table's name with
    // the extension .mb, handed to pxlib, which reads its header block.
    QString openBlobFile()
    {
        if (!hasBlobs_)
            return {};
        const QFileInfo info(dbPath_);
        const QString extension = info.suffix() == info.suffix().toUpper() && !info.suffix().isEmpty()
                                      ? QStringLiteral(".MB")
                                      : QStringLiteral(".mb");
        mbPath_ = info.dir().filePath(info.completeBaseName() + extension);
        if (QString error = LoadFile(mbPath_, &o_.mb.bytes); !error.isEmpty())
            return WithFile(error, mbPath_);
        o_.mb.realSize = o_.mb.bytes.size();
        o_.mb.budget = BudgetFor(o_.mb.realSize);
        // pxlib 0.6.8 lists the blocks of a blob file whose size is a whole number of
        // 4 KiB blocks into a header too small for them and aborts the program; for
        // any other size it reports the size and skips the list, which reading does
        // not need. So it is shown one byte more, which reading never reaches in a
        // sound file, and its report of the odd size is kept only when the real file
        // has that fault.
        const bool wholeBlocks = o_.mb.realSize % 4096 == 0;
        if (wholeBlocks)
            o_.mb.bytes.append('\0');
        if (!(o_.mbFp_ = OpenMemoryFile(&o_.mb)))
            return WithFile(QString::fromLocal8Bit(std::strerror(errno)), mbPath_);
        const bool opened = PX_set_blob_fp(o_.doc_, o_.mbFp_) >= 0;
        if (!wholeBlocks && !o_.context.firstError.isEmpty())
            return fail({}, mbPath_);
        if (o_.mb.readPastEnd)
            return WithFile(QStringLiteral("Unexpected end of file."), mbPath_);
        if (!opened)
            return fail(QStringLiteral("Could not open blob file."), mbPath_);
        o_.context.firstError.clear(); // the report of the size shown to pxlib
        return {};
    }

    // The records of the data blocks, each field's value by its kind.
    QString readRecords()
    {
        const QList<TableField>& fields = contents_.fields;
        std::vector<char> record(static_cast<size_t>(head_->px_recordsize));
        for (int r = 0; r < head_->px_numrecords; ++r) {
            std::fill(record.begin(), record.end(), 0);
            const char* got = PX_get_record(o_.doc_, r, record.data());
            if (o_.db.exhausted)
                return WithFile(QStringLiteral("The data blocks of the table do not form a proper chain."), dbPath_);
            if (o_.db.readPastEnd)
                return WithFile(QStringLiteral("Unexpected end of file."), dbPath_);
            if (!got || !o_.context.firstError.isEmpty())
                return fail(QStringLiteral("Could not read record %1.").arg(r + 1), dbPath_);
            QList<QVariant> values;
            for (int i = 0; i < fields.size(); ++i) {
                QVariant value;
                if (QString error = readValue(record.data() + fields[i].offset, fields[i].size,
                                              pxTypes_[static_cast<size_t>(i)], &value);
                    !error.isEmpty())
                    return error;
                values.append(value);
            }
            contents_.records.append(values);
        }
        return {};
    }

    // One field of a record: a null value for an empty field or a kind the browser
    // does not show.
    QString readValue(char* data, int size, char pxType, QVariant* value)
    {
        switch (pxType) {
        case pxfAlpha: {
            char* text = nullptr;
            if (PX_get_data_alpha(o_.doc_, data, size, &text) > 0 && text) {
                *value = FromCp1251Bytes(text, std::strlen(text));
                o_.doc_->free(o_.doc_, text);
            }
            return {};
        }
        case pxfNumber: {
            double number = 0;
            if (PX_get_data_double(o_.doc_, data, size, &number) > 0)
                *value = number;
            return {};
        }
        case pxfAutoInc: {
            long number = 0;
            if (PX_get_data_long(o_.doc_, data, size, &number) > 0)
                *value = static_cast<int>(number);
            return {};
        }
        case pxfMemoBLOb:
        case pxfGraphic: return readBlobValue(data, size, pxType == pxfGraphic, value);
        default: return {};
        }
    }

    // A memo (text) or graphic (the picture's file data) field, from the blob file.
    QString readBlobValue(char* data, int fieldSize, bool graphic, QVariant* value)
    {
        int modification = 0;
        int size = 0;
        char* blob = nullptr;
        o_.context.lastWarning.clear();
        const int rc = graphic ? PX_get_data_graphic(o_.doc_, data, fieldSize, &modification, &size, &blob)
                               : PX_get_data_blob(o_.doc_, data, fieldSize, &modification, &size, &blob);
        if ((o_.mb.exhausted || o_.mb.readPastEnd) && blob)
            o_.doc_->free(o_.doc_, blob); // what pxlib read from a damaged file is dropped
        if (o_.mb.exhausted)
            return WithFile(QStringLiteral("The blob file is damaged."), mbPath_);
        if (o_.mb.readPastEnd)
            return WithFile(QStringLiteral("Unexpected end of file."), mbPath_);
        // 0 is an empty field; a failure may come as an error, as a warning or
        // (a block of an unknown kind) as success without data.
        if (rc < 0 || (rc > 0 && !blob) || !o_.context.firstError.isEmpty()) {
            if (blob)
                o_.doc_->free(o_.doc_, blob);
            return fail(rc < 0 && !o_.context.lastWarning.isEmpty() ? o_.context.lastWarning
                                                                    : QStringLiteral("Could not read blob data."),
                        mbPath_);
        }
        if (rc > 0 && size > 0) {
            if (graphic)
                *value = QByteArray(blob, size);
            else
                *value = FromCp1251Bytes(blob, static_cast<size_t>(size));
        }
        if (blob)
            o_.doc_->free(o_.doc_, blob);
        return {};
    }

    const QString& dbPath_;
    const QList<FieldSpec>& expected_;
    TableContents& contents_;
    Opening o_;
    const pxhead_t* head_ = nullptr;
    std::vector<char> pxTypes_; // pxlib's type of each field
    bool hasBlobs_ = false;
    QString mbPath_;
};

QString ReadTable(const QString& dbPath, const QList<FieldSpec>& expected, TableContents* contents)
{
    return TableReader(dbPath, expected, contents).read();
}

const ParadoxReader kReader{ReadTable};

} // namespace
} // namespace fatigue

extern "C" __attribute__((visibility("default"))) const fatigue::ParadoxReader* fatigue_paradox_reader()
{
    return &fatigue::kReader;
}
