/*
 * Turns what a book's page holds into rows of `mbook` and, for cash and bank books, `mas`, and
 * tells whether a date is locked. save() opens the transaction and calls write(), which inserts a
 * new row or reads the stored kind of an existing one. kindValues() then applies the kind's rules
 * to a map keyed by lower-case column, which feeds either writeCashBank(), with SQL built here, or
 * runKindProgram(), with a named statement program. Later statements need the book's id from the
 * first, so a caller of write() must roll back when it reports failure.
 */
#include "bookrecord.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "valuebag.h"
#include <QDir>
#include <QFileInfo>

namespace book {

namespace {

Connection* company() { return Connection::get(ctx().compcn); }

// An id read by scalar(): a computed column comes back as a number of the fixed-point kind.
qint64 idValue(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toLongLong();
    // Blank or non-numeric text gives 0, and so does an invalid result, so callers that must tell
    // a failed read from 0 test isValid() first.
    return v.toString().trimmed().toLongLong();
}

QString dateText(const QDate& d) { return d.isValid() ? dtos(d) : QString(); }

// Columns whose text passes through storedPath() before it is stored; a new file column has to be
// added here as well as in pageColumns().
const QStringList kFileColumns = {QStringLiteral("filename"), QStringLiteral("sipfilenm"), QStringLiteral("tptfilenm"),
                                  QStringLiteral("rtgsfile"), QStringLiteral("mailformat")};

// A value of the page as its column stores it: texts trimmed, file paths made relative, dates
// as YYYYMMDD, ticks as 1 or 0.
QVariant storedValue(const QString& column, const QVariant& v)
{
    if (!v.isValid()) return {};
    if (v.metaType().id() == QMetaType::QDate) return dateText(v.toDate());
    // A tick must become a number here: as text it would read "true", which whole() would turn
    // into 0.
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        return kFileColumns.contains(column) ? storedPath(t) : t;
    }
    return v;
}

// Reads a column as a whole number for the rules below. A missing column or text that is no whole
// number counts as 0: " 7 " gives 7, "7.5" gives 0.
long long whole(const QVariantMap& m, const char* column)
{
    const QVariant v = m.value(QLatin1String(column));
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toLongLong();
    return v.toString().trimmed().toLongLong();
}

// The kind's values after its rules, by lower-case column.
QVariantMap kindValues(QChar type, const BookEntry& e)
{
    QVariantMap v;
    // The page's values go in first, so that the common fields and the kind's rules below
    // overwrite them.
    for (const QString& c : pageColumns(type)) v.insert(c, storedValue(c, e.values.value(c)));
    const auto setNumber = [&v](const char* c, long long n) { v.insert(QLatin1String(c), n); };
    v.insert(QStringLiteral("booklock"), dateText(e.booklock));
    v.insert(QStringLiteral("name"), e.name.trimmed());
    setNumber("inactive", e.inactive);
    if (type == kCash || type == kBank) {
        // A cash book has these columns blanked rather than left out, because the UPDATE in
        // writeCashBank() sets them all.
        if (type == kCash)
            for (const char* c : {"shrtnm", "rtgsfile", "filename", "accnum", "gstin", "bsliplock"}) v.insert(QLatin1String(c), QString());
        return v;
    }
    setNumber("newposting", e.newposting);
    setNumber("nongst", e.nongst);
    if (type == kSales) {
        const bool units = setting(QStringLiteral("COSTCENTER")).toBool();
        // The page's id_mas survives only while the COSTCENTER setting is on; otherwise 0 is
        // stored.
        setNumber("id_mas", units ? whole(v, "id_mas") : 0);
        setNumber("cscr", 1);
        setNumber("compsale", 0);
    } else if (type == kPurchase) {
        setNumber("cscr", 1);
        setNumber("compsale", 0);
        // This must come before the finpur test, which reads the bktype set here. With gstrev 1,
        // bktype 1 and finpur 1 from the page, bktype becomes 3 and finpur therefore 0.
        if (whole(v, "gstrev") != 0) {
            setNumber("gstbook", 1);
            setNumber("bktype", 3);
        }
        if (whole(v, "bktype") != 1) setNumber("finpur", 0);
    } else if (type == kOther) {
        // " pjr " is stored as PJR and keeps its bktype; a blank code becomes ADJ, whose bktype is
        // set to 0.
        const QString code = e.code.trimmed().isEmpty() ? kDefaultOtherCode : e.code.trimmed().toUpper();
        v.insert(QStringLiteral("book"), code);
        if (!otherKeepsSubKind(code)) setNumber("bktype", 0);
        setNumber("cscr", 0);
        setNumber("cmnl", 0);
    }
    return v;
}

// Runs a kind's program for the row `id`: every column of the program takes the kind's value of
// that column, whatever the program names the value.
StmtResult runKindProgram(const QString& program, const QVariantMap& v, qint64 id)
{
    ValueBag bag;
    const StatementProgram* p = findStatementProgram(program);
    if (!p) return {-1, {}, QStringLiteral("no statement program ") + program};
    for (const auto& [column, valueName] : programColumns(*p)) {
        // The map's keys are lower case, hence the conversion. A column the map lacks is passed as
        // an empty text, not skipped.
        const QVariant value = v.value(column.toLower());
        bag.set(valueName, value.isValid() ? value : QVariant(QString()));
    }
    // Set after the loop, so that no column's value can take the place of the row id.
    bag.set(QStringLiteral("id1"), id);
    return runStatementProgram(program, bag, QStringLiteral("App"));
}

// Returns false in every case, so that a caller can record the reason and leave in one statement.
// Without a reason of its own it takes the connection's last error.
bool fail(BookSaveResult& r, Connection* c, const QString& why = {})
{
    r.error = why.isEmpty() ? c->lastError() : why;
    r.ok = false;
    return false;
}

// Cash and bank books: the twelve columns, then the book's account and its id in the book.
bool writeCashBank(Connection* c, qint64 id, const QVariantMap& v, const BookEntry& e, bool adding, BookSaveResult& r)
{
    auto t = [&v](const char* col) { return sqlq(v.value(QLatin1String(col)).toString()); };
    auto n = [&v](const char* col) { return tin(Decimal(whole(v, col))); };
    const QString book = idText(id);
    // The arguments go into one arg() call, which fills the markers in a single pass; with chained
    // calls a name containing "%2" would have later values put into it.
    const QString upd = QStringLiteral(
        "UPDATE mbook SET name = %1, city = %2, id_msch = %3, booklock = %4, bsliplock = %5, shrtnm = %6, "
        "inactive = %7, rtgsfile = %8, id_mbrnch = %9, filename = %10, accnum = %11, gstin = %12 WHERE id = %13")
        .arg(t("name"), t("city"), n("id_msch"), t("booklock"), t("bsliplock"), t("shrtnm"), n("inactive"), t("rtgsfile"),
             n("id_mbrnch"), t("filename"), t("accnum"), t("gstin"), book);
    if (c->exec(upd) < 0) return fail(r, c);

    // A new book has no account yet. An edit counts the accounts that point to the book and
    // creates one only when there are none.
    bool create = adding;
    if (!adding) {
        const QVariant owned = c->scalar(QStringLiteral("SELECT COUNT(*) FROM mas WHERE id_mbook = %1").arg(book));
        // A failed count must stop here; read as 0 it would lead to a second account for the book.
        if (!owned.isValid()) return fail(r, c);
        create = idValue(owned) == 0;
        if (!create &&
            c->exec(QStringLiteral("UPDATE mas SET name = %1, id_msch = %2, city = %3, gstin = %4 WHERE id_mbook = %5")
                        .arg(t("name"), n("id_msch"), t("city"), t("gstin"), book)) < 0)
            return fail(r, c);
    }
    if (create) {
        ValueBag acc;
        acc.set(QStringLiteral("name2"), v.value(QStringLiteral("name")).toString());
        acc.set(QStringLiteral("city2"), v.value(QStringLiteral("city")).toString());
        acc.set(QStringLiteral("sch1"), whole(v, "id_msch"));
        acc.set(QStringLiteral("GSTIN1"), v.value(QStringLiteral("gstin")).toString());
        acc.set(QStringLiteral("ID_MBOOK1"), id);
        // The entry's opening balance is used only when an edit creates the account again; a new
        // book's account gets a default Decimal.
        acc.set(QStringLiteral("OPBAL1"), adding ? Decimal() : e.opbal);
        acc.set(QStringLiteral("mascd"), QString());
        const StmtResult ins = qry_masaccinbookins(acc, QStringLiteral("App"));
        if (!ins.ok()) return fail(r, c, ins.error);
    }
    // The account is looked up again by its book, which serves a created and an existing one
    // alike. With accounts 41 and 57 the book takes 41. IFNULL turns "none" into 0, so an invalid
    // result means the read failed.
    const QVariant account = c->scalar(QStringLiteral("SELECT IFNULL(MIN(id), 0) FROM mas WHERE id_mbook = %1").arg(book));
    if (!account.isValid()) return fail(r, c);
    r.account = idValue(account);
    if (c->exec(QStringLiteral("UPDATE mbook SET id_mas = %1 WHERE id = %2").arg(idText(r.account), book)) < 0) return fail(r, c);
    return true;
}

} // namespace

QString kindCode(QChar type)
{
    // Only capital letters match; write() converts the kind before it calls this.
    switch (type.unicode()) {
    case kCash: return QStringLiteral("CAS");
    case kBank: return QStringLiteral("BNK");
    case kSales: return QStringLiteral("SLI");
    case kPurchase: return QStringLiteral("PUR");
    case kOther: return QStringLiteral("OTH");
    case kJournal: return QStringLiteral("J01");
    default: return {};
    }
}

QString kindWord(QChar type)
{
    switch (type.unicode()) {
    case kCash: return QStringLiteral("CASH");
    case kBank: return QStringLiteral("BANK");
    case kSales: return QStringLiteral("SALES");
    case kPurchase: return QStringLiteral("PURCHASE");
    default: return QStringLiteral("OTHERS");
    }
}

bool otherKeepsSubKind(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    return c == u"PJR" || c == u"PCR" || c == u"SCR";
}

// The lists are built once and live until the program ends, so the returned reference stays valid.
// Names are split at single spaces, so a literal continued on the next line has to end with a
// space.
const QStringList& pageColumns(QChar type)
{
    static const QStringList cashBank = QStringLiteral(
        "city id_msch id_mbrnch bsliplock shrtnm rtgsfile filename accnum gstin").split(u' ');
    static const QStringList sales = QStringLiteral(
        "series rof invtype filename bktype itemlmt notpost iginins id_mas retbus siptype sipfilenm tpttype tptfilenm "
        "htmloutput htmlslip dupchl chtoinvtyp gstbook isopen challansel colorstock invprintno mailformat").split(u' ');
    static const QStringList purchase = QStringLiteral(
        "series bktype notpost prdmfg retbus ismakeask challansel gstbook gstrev othmachnm finpur siptype sipfilenm").split(u' ');
    static const QStringList other = QStringLiteral(
        "series invtype filename iginins htmloutput bktype siptype sipfilenm mailformat").split(u' ');
    static const QStringList none;
    switch (type.unicode()) {
    case kCash:
    case kBank: return cashBank;
    case kSales: return sales;
    case kPurchase: return purchase;
    case kOther: return other;
    default: return none;
    }
}

// Adds or edits by e.id. `ok` turns true only after the last statement, while `id` is set earlier
// and may therefore be filled in a failed result.
BookSaveResult write(Connection* c, const BookEntry& e, const QString& timeStmp)
{
    BookSaveResult r;
    if (!c) {
        r.error = QStringLiteral("no company connection");
        return r;
    }
    auto failed = [&r, c](const QString& why) {
        fail(r, c, why);
        return r;
    };
    QChar type = e.type.toUpper();
    const bool adding = e.id == 0;
    qint64 id = e.id;
    if (adding) {
        ValueBag bag;
        bag.set(QStringLiteral("TYPE1"), QString(type));
        bag.set(QStringLiteral("BOOK1"), kindCode(type));
        bag.set(QStringLiteral("NAME1"), e.name.trimmed());
        bag.set(QStringLiteral("timeStmp"), timeStmp);
        const StmtResult built = qry_masbookins(bag, kQueryBuilder);
        if (!built.ok()) return failed(built.error);
        // The program supplies the INSERT's text and insertGetId() runs it, because the new id is
        // needed for the kind's update.
        id = c->insertGetId(built.sqlquery);
        if (id <= 0) return failed({});
    } else {
        const QVariant stored = c->scalar(QStringLiteral("SELECT type FROM mbook WHERE id = %1").arg(idText(id)));
        if (!stored.isValid()) return failed(QStringLiteral("No book has the id %1").arg(idText(id)));
        const QString t = stored.toString().trimmed().toUpper();
        // The stored kind replaces the caller's, so the rules and columns below fit the row as it
        // is. A blank type becomes a null QChar, which matches no kind.
        type = t.isEmpty() ? QChar() : t.at(0);
    }
    r.id = id;

    const QVariantMap v = kindValues(type, e);
    bool written = true;
    // A journal book matches neither branch: adding one runs the insert alone, editing one only
    // the audit update below.
    if (type == kCash || type == kBank) {
        written = writeCashBank(c, id, v, e, adding, r);
    } else if (type == kSales || type == kPurchase || type == kOther) {
        const QString program = type == kSales ? QStringLiteral("qry_masbooksalins")
                                : type == kPurchase ? QStringLiteral("qry_masbookpurins")
                                                    : QStringLiteral("qry_masbookothins");
        const StmtResult s = runKindProgram(program, v, id);
        if (!s.ok()) written = fail(r, c, s.error);
    }
    if (!written) return r;
    if (!adding && c->exec(QStringLiteral("UPDATE mbook SET id_uedit = %1, uedittime = %2 WHERE id = %3")
                               .arg(sqlq(ctx().authusercode), sqlq(timeStmp), idText(id))) < 0)
        return failed({});
    r.ok = true;
    return r;
}

BookSaveResult save(const BookEntry& e)
{
    Connection* c = company();
    BookSaveResult r;
    if (!c) {
        r.error = QStringLiteral("no company connection");
        msg::serverError(r.error);
        return r;
    }
    // The lambda keeps write()'s result in `r` and hands its `ok` to the transaction, so a false
    // result makes the transaction fail.
    if (c->inTransaction([&] { return (r = write(c, e, QString::number(TIMESTAMP()))).ok; })) return r;
    // If write() succeeded, or left no reason, the failure lies with the transaction itself and
    // the connection holds the reason. Otherwise write()'s own message is kept.
    if (r.ok || r.error.isEmpty()) r.error = c->lastError();
    r.ok = false;
    // The ids may belong to rows that were rolled back, so the caller must not see them.
    r.id = r.account = 0;
    createlog(r.error);
    msg::serverError(r.error);
    return r;
}

QString storedPath(const QString& path)
{
    const QString p = QDir::fromNativeSeparators(path.trimmed());
    if (p.isEmpty()) return {};
    const QFileInfo f(p);
    // A relative path is only tidied: "forms/../a.html" becomes "a.html".
    if (!f.isAbsolute()) return QDir::cleanPath(p);
    const QString rel = QDir(ctx().progFile(QString())).relativeFilePath(QDir::cleanPath(p));
    // With the program in C:/App, C:/App/forms/a.html is stored as "forms/a.html". A result
    // starting with ".." lies outside the folder, so the full path is kept; a path on another
    // drive comes back absolute already.
    return rel.startsWith(QLatin1String("..")) ? QDir::cleanPath(p) : rel;
}

bool lockedBy(const QString& booklock, const QDate& date, bool after2000)
{
    const QDate lock = booklock.trimmed().isEmpty() ? QDate() : c8tod(booklock.trimmed());
    // Text that gives no valid date counts as no lock.
    if (!lock.isValid()) return false;
    if (after2000 && lock <= QDate(2000, 4, 1)) return false;
    // The lock day itself is locked: with 20240331, 31 March 2024 is refused and 1 April passes. A
    // null `date` sorts before every valid one, so it is locked too.
    return date <= lock;
}

QString lockRefusal(const QString& lead, const QString& bookName, const QDate& lock)
{
    // A blank name drops the whole "Book:" part, and the last line then begins with "The lock is
    // changed".
    const QString book = bookName.trimmed().isEmpty() ? QString() : QStringLiteral("Book: %1. ").arg(bookName.trimmed());
    return QStringLiteral("%1%2\n%3The lock is changed in Masters > Book Master, \"Entry Lock Upto\".").arg(lead, dtoc(lock), book);
}

bool bookLocked(qint64 id, const QDate& date, bool after2000)
{
    Connection* c = company();
    if (!c) return false;
    const QVariant lock = c->scalar(QStringLiteral("SELECT booklock FROM mbook WHERE id = %1").arg(idText(id)));
    return lock.isValid() && lockedBy(lock.toString(), date, after2000);
}

bool lockAllBooks(Connection* c, const QDate& upto)
{
    // There is no WHERE, so one statement covers every book; a null date stores an empty text,
    // which lockedBy() reads as no lock.
    return c && c->exec(QStringLiteral("UPDATE mbook SET booklock = %1").arg(sqlq(dateText(upto)))) >= 0;
}

qint64 journalBook()
{
    Connection* c = company();
    if (!c) return 0;
    // The lowest id wins when several books carry the code. A failed read also ends as 0, so the
    // caller can't tell it from a missing book.
    return idValue(c->scalar(QStringLiteral("SELECT IFNULL(MIN(id), 0) FROM mbook WHERE book = 'J01'")));
}

} // namespace book
