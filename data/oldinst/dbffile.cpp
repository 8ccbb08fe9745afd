/*
 * Reads whole dBase files into memory and writes single fields of an opened one through shapelib,
 * converting texts between the file's code page and QString. Reading and opening for writing both
 * check the header with damage before shapelib gets the file. An open DbfWriter holds the shapelib
 * handle and a separate descriptor that carries the lock; both are released together in close. Its
 * setters end in writeRaw, which pads the bytes to the field's width, and setFromText picks the
 * setter by the field's type.
 */
#include "dbffile.h"
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <shapefil.h>
#include <QStringEncoder>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int DbfTable::field(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString DbfTable::text(int row, const QString& name) const
{
    const int f = field(name);
    // An unknown field gives empty text, but `row` must be a valid index into `rows`.
    return f < 0 ? QString() : rows.at(row).value(f);
}

QString dbfCodecName(const QString& codePage)
{
    const QString cp = codePage.trimmed().toUpper();
    // The id after the slash is decimal, the cases below are hexadecimal: "LDID/201" is 0xC9 and
    // gives windows-1251, while "LDID/87" is not listed and falls to windows-1252.
    if (cp.startsWith(QLatin1String("LDID/"))) {
        // Language driver ids of dBase and FoxPro files.
        switch (cp.mid(5).toInt()) {
        case 0x01: return QStringLiteral("IBM437");
        case 0x02: return QStringLiteral("IBM850");
        case 0x64: return QStringLiteral("IBM852");
        case 0x65: return QStringLiteral("IBM866");
        case 0x66: return QStringLiteral("IBM865");
        case 0x67: return QStringLiteral("IBM861");
        case 0xC8: return QStringLiteral("windows-1250");
        case 0xC9: return QStringLiteral("windows-1251");
        case 0xCB: return QStringLiteral("windows-1253");
        case 0xCA: return QStringLiteral("windows-1254");
        default: return QStringLiteral("windows-1252");
        }
    }
    if (cp == QLatin1String("UTF-8") || cp == QLatin1String("UTF8")) return QStringLiteral("UTF-8");
    bool num = false;
    const int n = cp.toInt(&num);
    // Bare numbers get the prefix of their family: "1251" becomes windows-1251, "866" becomes
    // IBM866.
    if (num && n >= 1250 && n <= 1258) return QStringLiteral("windows-%1").arg(n);
    if (num && (n == 437 || n == 850 || n == 852 || n == 866)) return QStringLiteral("IBM%1").arg(n);
    // Any other name is passed on, in its own spelling, only if Qt has a decoder for it.
    if (!cp.isEmpty() && QStringDecoder(cp.toLatin1().constData()).isValid()) return codePage.trimmed();
    return QStringLiteral("windows-1252");
}

namespace {

quint32 le(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    // Lowest byte first in the file, so the loop starts at the highest: the bytes 0x10 0x27 give
    // 0x2710, or 10000. The caller makes sure that `at + bytes` lies within `b`.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// Why the file is no sound dBase table, tested on its header before a record is read: shapelib
// trusts the header's record count and reads what is missing as empty records. Empty when sound.
QString damage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("it cannot be read");
    const qint64 size = f.size();
    const QByteArray head = f.read(32);
    static const QByteArray kVersions("\x02\x03\x05\x30\x31\x32\x43\x63\x83\x8b\x8e\xcb\xf5\xfb", 14);
    // The length is tested first, since at(0) and the header fields below need the full 32 bytes.
    if (head.size() < 32 || !kVersions.contains(head.at(0))) return QStringLiteral("it is not a dBase file");
    const quint32 records = le(head, 4, 4), headLength = le(head, 8, 2), recordLength = le(head, 10, 2);
    // 33 is the fixed 32 bytes plus the end mark of the field list. A record length of at least 1
    // also keeps the division further down from dividing by zero.
    if (headLength < 33 || recordLength < 1 || qint64(headLength) > size) return QStringLiteral("its header is broken");
    const QByteArray fields = f.read(headLength - 32);
    if (fields.size() != int(headLength - 32)) return QStringLiteral("its header is broken");
    // The field descriptors up to their end mark fill the record after its deletion flag.
    qint64 widths = 1;
    int at = 0;
    for (; at + 32 <= fields.size() && fields.at(at) != '\r'; at += 32) {
        const quint8 width = quint8(fields.at(at + 16)), high = quint8(fields.at(at + 17));
        // Character fields can be wider than 255, with the next byte as the high part of the
        // width: 44 and 1 make 300. For other types that byte is not part of the width.
        widths += fields.at(at + 11) == 'C' ? width + 256 * high : width;
    }
    // A character field of 20 and a number of 10 need a record length of 31, the deletion flag
    // included.
    if (at >= fields.size() || fields.at(at) != '\r' || widths != recordLength) return QStringLiteral("its header is broken");
    // Whole records the file has room for: 1000 bytes less a header of 97, at 31 a record, hold
    // 29, so a header claiming 30 is refused. Surplus bytes, such as an end-of-file mark, do no
    // harm.
    const qint64 held = (size - headLength) / recordLength;
    if (held < qint64(records))
        return QStringLiteral("it holds %1 of the %2 records its header gives").arg(QString::number(held), QString::number(records));
    return QString();
}

QString damaged(const QString& path, const QString& why) { return QStringLiteral("%1: damaged dBase file, %2").arg(path, why); }

} // namespace

std::optional<DbfTable> readDbf(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<DbfTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("%1: no such file").arg(path));
    if (const QString why = damage(path); !why.isEmpty()) return fail(damaged(path, why));
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!h) return fail(QStringLiteral("%1: not a readable dBase file").arg(path));
    DbfTable t;
    t.codePage = QString::fromLatin1(DBFGetCodePage(h) ? DBFGetCodePage(h) : "");
    // One decoder serves all texts of the file, so its error state gathers over the loop and is
    // asked once at the end.
    QStringDecoder decode(dbfCodecName(t.codePage).toLatin1().constData());
    const int nf = DBFGetFieldCount(h);
    for (int i = 0; i < nf; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(h, i, name, nullptr, nullptr);
        t.fields << QString::fromLatin1(name).trimmed();
    }
    const int nr = DBFGetRecordCount(h);
    t.rows.reserve(nr);
    for (int r = 0; r < nr; ++r) {
        // Positions in `rows` are therefore not record numbers: with the second of three records
        // deleted, rows.at(1) is the third.
        if (DBFIsRecordDeleted(h, r)) continue;
        QStringList row;
        row.reserve(nf);
        for (int i = 0; i < nf; ++i) {
            // A record that cannot be read is no empty record.
            const char* v = DBFReadStringAttribute(h, r, i);
            if (!v) {
                // The handle has no owner that closes it, so each way out after DBFOpen must do
                // so.
                DBFClose(h);
                return fail(damaged(path, QStringLiteral("record %1 cannot be read").arg(r + 1)));
            }
            row << (DBFIsAttributeNULL(h, r, i) ? QString() : QString(decode(QByteArray(v))).trimmed());
        }
        t.rows << row;
    }
    DBFClose(h);
    // A single text that does not decode rejects the whole file rather than passing on altered
    // text.
    if (decode.hasError()) return fail(QStringLiteral("%1: texts not in its code page %2").arg(path, t.codePage));
    return t;
}

DbfWriter::~DbfWriter() { close(); }

bool DbfWriter::open(const QString& path, QString* error)
{
    // Lets one writer be used for several files in turn. The failure path closes as well, so a
    // descriptor or lock already taken is not kept.
    close();
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        close();
        return false;
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("%1: no such file").arg(path));
    if (const QString why = damage(path); !why.isEmpty()) return fail(damaged(path, why));
    const QByteArray name = QFile::encodeName(path);
    // This descriptor exists for the lock alone; shapelib opens the file again for itself.
    // O_CLOEXEC keeps a started program from inheriting it and holding the lock on.
    m_lockFd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (m_lockFd < 0) return fail(QStringLiteral("%1: not writable").arg(path));
    // LOCK_NB reports a held lock at once instead of waiting. The lock is advisory: it stops those
    // who ask for it too, and readDbf does not.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) return fail(QStringLiteral("%1: in use on another desktop").arg(path));
    DBFHandle h = DBFOpen(name.constData(), "r+b");
    if (!h) return fail(QStringLiteral("%1: not a writable dBase file").arg(path));
    m_h = h;
    m_path = path;
    m_codec = dbfCodecName(QString::fromLatin1(DBFGetCodePage(h) ? DBFGetCodePage(h) : ""));
    return true;
}

void DbfWriter::close()
{
    // DBFClose writes out what shapelib still holds, so it must come before the unlocking;
    // otherwise another writer could start on a file not yet complete.
    if (m_h) DBFClose(static_cast<DBFHandle>(m_h));
    m_h = nullptr;
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
    }
    m_lockFd = -1;
}

int DbfWriter::field(const QString& name) const
{
    return m_h ? DBFGetFieldIndex(static_cast<DBFHandle>(m_h), name.toLatin1().constData()) : -1;
}

QString DbfWriter::fieldName(int f) const
{
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    if (m_h) DBFGetFieldInfo(static_cast<DBFHandle>(m_h), f, name, nullptr, nullptr);
    return QString::fromLatin1(name).trimmed();
}

int DbfWriter::fieldCount() const { return m_h ? DBFGetFieldCount(static_cast<DBFHandle>(m_h)) : 0; }
int DbfWriter::records() const { return m_h ? DBFGetRecordCount(static_cast<DBFHandle>(m_h)) : 0; }
bool DbfWriter::deleted(int r) const { return m_h && DBFIsRecordDeleted(static_cast<DBFHandle>(m_h), r); }

QString DbfWriter::text(int r, int f) const
{
    if (!m_h || f < 0) return {};
    DBFHandle h = static_cast<DBFHandle>(m_h);
    // A NULL field and a failed read both give empty text here, whereas readDbf gives up on a
    // record it cannot read.
    const char* v = DBFIsAttributeNULL(h, r, f) ? "" : DBFReadStringAttribute(h, r, f);
    QStringDecoder decode(m_codec.toLatin1().constData());
    return QString(decode(QByteArray(v ? v : ""))).trimmed();
}

namespace {
// The raw bytes of a field, as wide as the field: numbers right-aligned, the rest left-aligned.
bool writeRaw(void* handle, int r, int f, QByteArray bytes, bool right)
{
    DBFHandle h = static_cast<DBFHandle>(handle);
    int width = 0;
    DBFGetFieldInfo(h, f, nullptr, &width, nullptr);
    // Too many bytes are refused, not cut, so a number never loses digits.
    if (bytes.size() > width) return false;
    const QByteArray pad(width - bytes.size(), ' ');
    // In a width of 8, the number 12.50 gets three blanks in front, and a text of five bytes gets
    // three behind.
    bytes = right ? pad + bytes : bytes + pad;
    return DBFWriteAttributeDirectly(h, r, f, bytes.data()) != 0;
}
} // namespace

bool DbfWriter::setText(int r, int f, const QString& value)
{
    // Tested before the handle, so a missing field counts as done even on a closed writer.
    if (f < 0) return true;
    if (!m_h) return false;
    QStringEncoder encode(m_codec.toLatin1().constData());
    QByteArray bytes = encode(value);
    int width = 0;
    DBFGetFieldInfo(static_cast<DBFHandle>(m_h), f, nullptr, &width, nullptr);
    // Cut to the width beforehand, so a long text is shortened where a number would be refused.
    return writeRaw(m_h, r, f, bytes.left(width), false);
}

bool DbfWriter::setNumber(int r, int f, const Decimal& value)
{
    if (f < 0) return true;
    if (!m_h) return false;
    int width = 0, decimals = 0;
    DBFGetFieldInfo(static_cast<DBFHandle>(m_h), f, nullptr, &width, &decimals);
    // The field's own decimals set the form: 12.5 is written as 12.50 with two decimals.
    // -1234567.89 takes 11 characters and fails in a width of 10.
    return writeRaw(m_h, r, f, value.toString(decimals).toLatin1(), true);
}

bool DbfWriter::setDate(int r, int f, const QDate& value)
{
    if (f < 0) return true;
    // A null date formats to empty text and so fills the field with blanks.
    return m_h && writeRaw(m_h, r, f, value.toString(QStringLiteral("yyyyMMdd")).toLatin1(), false);
}

bool DbfWriter::setFromText(int r, int f, const QString& value)
{
    if (f < 0) return true;
    if (!m_h) return false;
    switch (DBFGetFieldInfo(static_cast<DBFHandle>(m_h), f, nullptr, nullptr, nullptr)) {
    case FTInteger:
    case FTDouble: return setNumber(r, f, Decimal::fromString(value.trimmed()));
    // Blank text leaves the date already in the field untouched, while text that is no date
    // becomes a null date and blanks it.
    case FTDate: return value.trimmed().isEmpty() || setDate(r, f, QDate::fromString(value.trimmed(), QStringLiteral("yyyyMMdd")));
    default: return setText(r, f, value);
    }
}
