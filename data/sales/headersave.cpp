#include "headersave.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "greybooks.h"
#include "msg.h"
#include "nextnumber.h"
#include "numbers.h"
#include "postrows.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"

#include <cstdio>

namespace {

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

enum class Dup { None, Always, UnlessDupchl };
enum class BackDate { None, UnlessSetting, Always };

// The numbering of one subtype: where the number lives, how a new voucher's is proposed, what
// each save checks, and which columns the save writes beyond the book's insert program.
struct NumberingRule {
    const char* sub;
    const char* numberCol;
    bool padded;                // stored right-aligned in 10 characters
    // Proposal.
    bool lastRow;               // the last voucher by date and number, else the highest number
    bool series;                // notes: the screen's series only
    bool manualSlip;            // MANUALPSIP: the desktop's last slip
    bool proposeParty;          // the last voucher's party too
    // Checks: first save, edit save.
    Dup firstDup, editDup;
    BackDate firstBack, editBack;
    bool referenceCheck;        // orders: the duplicate reference question
    bool serialOnFirst;         // orders: the serial is taken under the lock
    bool lastSlip;              // a first save without duplicate check writes lstslip.ddd
    const char* dupMessage;
    // Writing.
    const char* program;        // the book's insert program
    const char* firstExtra;     // written by the first save's update beside the audit columns
    const char* edit;           // written by the edit save
    // Consumables and godown books (the family's mark): their own rows of the same subtypes.
    bool consumables = false;
    // The duplicate number is asked before the lock: No refuses, Yes saves it; a number taken
    // while the question stood is refused under the lock.
    bool dupAsk = false;
    const char* insertRefused = nullptr;    // the message of a refused insert (else the server's)
    // Yarn agency books: the number is typed and nothing is checked; the header is inserted
    // through the program and updated by uid.
    bool agency = false;
};

const char* const kDupBill = "Duplicate Bill No.";
const char* const kDupSlip = "Duplicate Challan/Packing Slip No.";
const char* const kNoteEdit = "DATE BN ID_MAS CSCR DUEDATE ID_MBOOK ID_MASBUYER ID_MAGT NAME ADD1 CITY TIN SLNO ID_DRCODE CRDTYPE PSNO";
const char* const kInvoiceEdit = "DATE BN ID_MAS ID_MASBUYER CSCR DUEDATE ID_MBOOK ID_MAGT NAME ADD1 CITY TIN SLNO";
// Performa challans and notes: their insert programs leave the party's name, address, city,
// GSTIN, credit or cash and due date empty; the first save writes them at once, so a note
// never prints without its party.
const char* const kPartyColumns = "NAME ADD1 CITY TIN CSCR DUEDATE";

// Consumables and godown vouchers write the same columns on every save; the serial is `slno`,
// the party's reference `bn`.
const char* const kConsumablesEdit = "DATE BN ID_MAS CSCR ID_MBOOK SLNO ID_DRCODE BILLAMT ID_MAGT BDATE";
const char* const kPurchaseEdit =
    "DATE BN ID_MAS CSCR ID_MBOOK ISREVERSE ISONLYREV BILLTYPE NONITC SLNO ID_DRCODE BILLAMT ID_MAGT BDATE";
const char* const kGodownEdit = "DATE BN ID_MAS CSCR ID_MBOOK SLNO ID_DRCODE BILLAMT ID_MAGT BDATE ID_MGDWN ISGODOWN ID_MGDWN2 ID_MUNIT";
const char* const kOneGodownEdit = "DATE BN ID_MAS CSCR ID_MBOOK SLNO ID_DRCODE BILLAMT ID_MAGT BDATE ID_MGDWN";
const char* const kChallanEdit = "DATE BN ID_MAS CSCR ID_MBOOK SLNO ID_DRCODE BILLAMT ID_MAGT BDATE ORDNO ORDDT";
const char* const kRefusedInsert = "Unable to Inseret Header Data   ";
const char* const kAgencyEdit = "DATE BN ID_MAS ID_DRCODE ID_MPTERM ID_MSTCAT ID_MBOOK DUEDATE ID_MAGY ID_MAGT";
const char* const kAgencyOrderEdit = "DATE BN ID_MAS ID_DRCODE ID_MPTERM ID_MSTCAT ID_MBOOK DUEDATE ID_MAGY ID_MAGT SLNO";

const NumberingRule kRules[] = {
    {"SLI", "bn", true, false, false, false, false, Dup::Always, Dup::Always, BackDate::UnlessSetting, BackDate::Always, false,
     false, false, kDupBill, "qry_tslshins", "", kInvoiceEdit},
    {"SHI", "bn", true, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_tshihins", kPartyColumns, kInvoiceEdit},
    {"SCR", "bn", true, false, true, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_twslhins", "NAME ADD1 CITY TIN CSCR DUEDATE PSNO", kNoteEdit},
    {"SCD", "bn", true, false, true, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_twslhins", "NAME ADD1 CITY TIN CSCR DUEDATE PSNO", kNoteEdit},
    // The slip's insert program has no "Stock Only" column.
    {"SIP", "psno", false, true, false, true, false, Dup::UnlessDupchl, Dup::Always, BackDate::None, BackDate::None, false, false,
     true, kDupSlip, "qry_topenhins", "IS_STOCK",
     "DATE PSNO ID_MAS ID_MASBUYER CSCR DUEDATE ID_MBOOK ID_DRCODE ID_MAGT NAME ADD1 CITY TIN IS_UNITOUT IS_STOCK ISZEROSELE"},
    {"PZR", "slno", false, true, false, false, true, Dup::None, Dup::None, BackDate::None, BackDate::None, true, true, false, "",
     "qry_tpzrhins", "", "DATE BN ID_MAS ID_MASBUYER CSCR ID_MBOOK BDATE ID_MAGT SLNO NAME ADD1 CITY ORDBALES TIN ISASSORT"},
    // PUR, POR, POB and OGR take their serial under the lock; PTR, PTI and PIC keep a typed one.
    {"PUR", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, true, false, "",
     "qry_toprhins", kPurchaseEdit, kPurchaseEdit, true, false, kRefusedInsert},
    {"POR", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, true, false, "",
     "qry_toprhins", kOneGodownEdit, kOneGodownEdit, true, false, kRefusedInsert},
    {"POB", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, true, false, "",
     "qry_toprhins", kOneGodownEdit, kOneGodownEdit, true, false, kRefusedInsert},
    {"OGR", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, true, false, "",
     "qry_toprhins", kConsumablesEdit, kConsumablesEdit, true, false, kRefusedInsert},
    {"PTR", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_toprhins", kGodownEdit, kGodownEdit, true, false, kRefusedInsert},
    {"PTI", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_toprhins", kGodownEdit, kGodownEdit, true, false, kRefusedInsert},
    {"PIC", "slno", false, false, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_topchins", kChallanEdit, kChallanEdit, true, false, kRefusedInsert},
    {"SLI", "bn", true, false, false, false, false, Dup::None, Dup::None, BackDate::UnlessSetting, BackDate::None, false, false,
     false, kDupBill, "qry_tslshins", "DATE BN ID_MAS CSCR ID_MBOOK ID_MAGT", "DATE BN ID_MAS CSCR ID_MBOOK ID_MAGT", true, true,
     kRefusedInsert},
    // The notes' program has no tax category and no due date: their first save writes both.
    {"SLI", "bn", false, true, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_tslshins", "", kAgencyEdit, false, false, nullptr, true},
    {"SCR", "bn", false, true, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_twslhins", "ID_MSTCAT DUEDATE", kAgencyEdit, false, false, nullptr, true},
    {"SCD", "bn", false, true, false, false, false, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_twslhins", "ID_MSTCAT DUEDATE", kAgencyEdit, false, false, nullptr, true},
    {"PZR", "slno", false, true, false, false, true, Dup::None, Dup::None, BackDate::None, BackDate::None, false, false, false, "",
     "qry_tpzrhins", "", kAgencyOrderEdit, false, false, nullptr, true},
};

const NumberingRule* ruleOf(const QString& subtype, bool consumables = false, bool agency = false)
{
    const QString s = subtype.trimmed().toUpper();
    for (const NumberingRule& r : kRules)
        if (s == QLatin1String(r.sub) && r.consumables == consumables && r.agency == agency) return &r;
    return nullptr;
}

const NumberingRule* ruleOf(const VoucherFamily& f) { return ruleOf(f.subtype, f.consumables, f.agency); }

QStringList words(const char* list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }

// The vouchers that count for a number: the book, the branch and the working year.
QString scope(qint64 book, qint64 branch)
{
    return QStringLiteral("id_mbook = %1 and id_mbrnch = %2 and date between %3 and %4")
        .arg(tin(book), tin(branch), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

QString except(qint64 uid) { return uid > 0 ? QStringLiteral(" and uid <> %1").arg(tin(uid)) : QString(); }

bool ask(const HeaderSave& in, const QString& text, const QString& title)
{
    return in.ask ? in.ask(text, title) : msg::confirm(text, title, true, msg::Icon::Question);
}

} // namespace

void recordLastSlip(const QString& number, const QDate& date)
{
    const QString path = ctx().progFile(QStringLiteral("lstslip.ddd"));
    const QString alias = QStringLiteral("lstslipsave");
    ResultSet* f = local::useTable(path, alias);
    if (!f && local::createTableFile(path, {{QStringLiteral("psno"), Kind::Number, 10, 0}, {QStringLiteral("psdt"), Kind::Date, 8, 0}}))
        f = local::useTable(path, alias);
    if (!f) {
        std::fprintf(stderr, "header save: %s could not be opened\n", qPrintable(path));
        return;
    }
    if (!f->first()) f->append();
    f->first();
    f->setValue(QStringLiteral("psno"), QVariant::fromValue(Decimal::fromString(number.trimmed())));
    f->setValue(QStringLiteral("psdt"), date);
    local::unUSE(alias);
}


QString numberColumn(const QString& subtype)
{
    const NumberingRule* r = ruleOf(subtype);
    return r ? QLatin1String(r->numberCol) : QStringLiteral("bn");
}

QString storedNumber(const QString& subtype, const QString& number)
{
    const NumberingRule* r = ruleOf(subtype);
    const QString n = number.trimmed();
    return r && r->padded ? n.rightJustified(10, u' ') : n;
}

namespace {

// Reads the proposal of `rule` among the vouchers of `where` (the book, branch and year) on `c`
// into `p`: the number, with the latest date and the last voucher's party when they are asked.
bool readProposal(Connection* c, const NumberingRule& rule, const VoucherFamily& f, QString where, int nongst, NumberProposal& p)
{
    if (rule.series) where += QStringLiteral(" and ifnull(nongst, 0) = %1").arg(tin(nongst));
    const QString col = QLatin1String(rule.numberCol);
    const QString sql = rule.lastRow
                            ? QStringLiteral("select cast(%1 as unsigned), date, id_mas from %2 where %3 "
                                             "order by date desc, cast(%1 as unsigned) desc limit 1")
                                  .arg(col, f.invflh, where)
                            : QStringLiteral("select max(cast(%1 as unsigned)), max(date), 0 from %2 where %3").arg(col, f.invflh, where);
    return c->forEachRow(sql, [&](const RawRow& row) {
        if (row.isNull(1)) return;
        p.number = tin(Decimal(row.integer(0)) + Decimal(1));
        if (on("ISLSTWDATE")) {
            const QDate last = c8tod(QString::fromUtf8(row.bytes(1)));
            if (last.isValid()) p.date = last;
        }
        if (rule.proposeParty) p.party = row.integer(2);
    }) >= 0;
}

// The proposals that count the server's vouchers; slips of the desktop's own series and the
// serial of orders (taken under the lock anyway) do not.
bool serverProposal(const NumberingRule& rule)
{
    return !rule.serialOnFirst && !(rule.manualSlip && on("MANUALPSIP"));
}

} // namespace

QString greyScope(const VoucherFamily& f, qint64 book, qint64 branch)
{
    QString w = scope(book, branch);
    if (f.subtype == u"PUC") w += QStringLiteral(" and id_munit = %1").arg(tin(f.unitId));
    return w;
}

namespace {

// A grey voucher's proposal: the highest serial plus one; the date (ISLSTWDATE) and the party of
// the last voucher by date and serial.
NumberProposal greyProposal(const VoucherFamily& f, qint64 book)
{
    NumberProposal p;
    p.number = QStringLiteral("1");
    p.date = today();
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return p;
    const QString where = greyScope(f, book, ctx().branchcode.trimmed().toLongLong());
    const int read = c->forEachRow(
        QStringLiteral("select (select max(slno) from %1 where %2), date, id_mas from %1 where %2 "
                       "order by date desc, slno desc limit 1")
            .arg(f.invflh, where),
        [&](const RawRow& row) {
            p.number = tin(Decimal(row.integer(0)) + Decimal(1));
            const QDate last = c8tod(QString::fromUtf8(row.bytes(1)));
            if (on("ISLSTWDATE") && last.isValid()) p.date = last;
            p.party = row.integer(2);
        });
    if (read < 0) std::fprintf(stderr, "voucher entry: proposal not read: %s\n", qPrintable(c->lastError()));
    return p;
}

// A yarn agency voucher's number is typed (an order's serial starts at 0). Invoices and notes
// take the book's latest date; an order takes the party of the book's last order by date and
// serial, and its date with ISLSTWDATE on.
NumberProposal agencyProposal(const VoucherFamily& f, qint64 book, NumberProposal p)
{
    const bool order = f.subtype == u"PZR";
    p.number = order ? QStringLiteral("0") : QString();
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return p;
    const QString where = scope(book, ctx().branchcode.trimmed().toLongLong());
    const QString sql = order ? QStringLiteral("select date, id_mas from %1 where %2 order by date desc, cast(slno as unsigned) desc limit 1")
                                    .arg(f.invflh, where)
                              : QStringLiteral("select max(date), 0 from %1 where %2").arg(f.invflh, where);
    const int read = c->forEachRow(sql, [&](const RawRow& row) {
        if (row.isNull(0)) return;
        const QDate last = c8tod(QString::fromUtf8(row.bytes(0)));
        if (last.isValid() && (!order || on("ISLSTWDATE"))) p.date = last;
        p.party = row.integer(1);
    });
    if (read < 0) std::fprintf(stderr, "voucher entry: proposal not read: %s\n", qPrintable(c->lastError()));
    return p;
}

} // namespace

NumberProposal proposeNumber(const VoucherFamily& f, qint64 book, int nongst)
{
    if (isGreyFamily(f)) return greyProposal(f, book);
    NumberProposal p;
    p.number = QStringLiteral("1");
    p.date = today();
    const NumberingRule* rule = ruleOf(f);
    if (!rule) return p;
    if (rule->agency) return agencyProposal(f, book, p);
    if (rule->manualSlip && on("MANUALPSIP")) {
        if (ResultSet* s = local::useTable(ctx().progFile(QStringLiteral("lstslip.ddd")), QStringLiteral("lstslipadd"))) {
            if (s->first()) {
                p.number = tin(s->num(QStringLiteral("psno")).rounded(0) + Decimal(1));
                if (s->date(QStringLiteral("psdt")).isValid()) p.date = s->date(QStringLiteral("psdt"));
            }
            local::unUSE(QStringLiteral("lstslipadd"));
        }
        return p;
    }
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return p;
    if (!readProposal(c, *rule, f, scope(book, ctx().branchcode.trimmed().toLongLong()), nongst, p))
        std::fprintf(stderr, "voucher entry: proposal not read: %s\n", qPrintable(c->lastError()));
    return p;
}

QStringList greyEditColumns(const QString& subtypeIn, bool costcenter)
{
    const QString s = subtypeIn.trimmed().toUpper();
    const auto is = [&s](const char* list) { return words(list).contains(s); };
    QStringList cols = words("DATE BN ID_MAS CSCR ID_MBOOK BDATE SLNO");
    if (is("PGD PGR")) cols << words("REDYEING FIFOSTOCK");
    else if (s != u"POP") cols << QStringLiteral("BILLAMT");
    if (is("PCR PDR")) cols << QStringLiteral("CRDTYPE");
    if (is("PIC PUC PJR PHR")) {
        cols << QStringLiteral("ID_MAS2");
        if (s == u"PUC") cols << words("CHONLY UNITCH ID_MUNIT ID_RECMAS");
        if (s == u"PJR") cols << QStringLiteral("REDYEING");
        if (s == u"PIC") {
            cols << words("CHONLY REDYEFIN");
            if (costcenter) cols << words("UNITCH ID_MUNIT ID_BILLMAS");
        }
    } else {
        cols << words("ID_DRCODE ID_MAGT");
    }
    return cols;
}

namespace {

// How a new grey voucher's serial is settled under the book's lock.
enum class GreySerial { Take, Refuse, Ask, Keep };

GreySerial greySerial(const QString& s)
{
    if (s == u"PGD") return GreySerial::Refuse;
    if (s == u"PUC") return GreySerial::Ask;
    if (s == u"PCR" || s == u"PDR" || s == u"PGR") return GreySerial::Keep;
    return GreySerial::Take;
}

const char* const kSerialExists = "Please Check, This Serial No Already Exist";

// One UPDATE of `table` through the builder: `columns` ("COL" takes "COL1" of the bag, "COL=name"
// the value `name`) on the row whose `key` is the bag's `keyValue`; the columns the table lacks
// are left out; `alsoSet`, assignments made on the server, come after them. It must touch its row.
// The text of updateRow's UPDATE; empty with `error` when it cannot be built.
QString updateSql(const QString& table, const QStringList& columns, const QString& key, const QString& keyValue, const ValueBag& bag,
                  QString* error, const QString& alsoSet = {})
{
    StatementBuilder b(bag);
    const Catalogue& cat = Catalogue::instance();
    QStringList written;
    for (const QString& w : columns) {
        const int eq = w.indexOf(u'=');
        const QString col = eq < 0 ? w : w.left(eq);
        if (written.contains(col, Qt::CaseInsensitive) || !cat.field(table, col)) continue;
        written << col;
        b.QrySetFields(col, eq < 0 ? col + u'1' : w.mid(eq + 1));
    }
    b.WhereSetFields(QStringLiteral("where"), key, QStringLiteral("="), keyValue);
    if (b.UpdQry(table) < 0) {
        *error = b.error();
        return QString();
    }
    QString sql = b.sqlquery();
    // The condition is the key's number: the last " where " is the builder's own.
    if (!alsoSet.isEmpty()) sql.insert(sql.lastIndexOf(QStringLiteral(" where ")), u',' + alsoSet);
    return sql;
}

bool updateRow(Connection* c, const QString& table, const QStringList& columns, const QString& key, const QString& keyValue,
               const ValueBag& bag, QString* error, const QString& alsoSet = {})
{
    const QString sql = updateSql(table, columns, key, keyValue, bag, error, alsoSet);
    if (sql.isEmpty()) return false;
    if (c->exec(sql) < 0) {
        *error = c->lastError();
        return false;
    }
    if (c->affectedRows() < 1) {
        *error = QStringLiteral("The voucher is no longer stored");
        return false;
    }
    return true;
}

// A yarn agency header: the insert through the program with the rule's first-save columns, or
// the update of the stored row by uid; one transaction, no number taken or tested.
HeaderSaveResult saveAgencyHeader(Connection* c, const NumberingRule& rule, const HeaderSave& in)
{
    HeaderSaveResult r;
    r.uid = in.uid;
    const VoucherFamily& f = in.family;
    const bool first = in.addmode;
    const bool order = f.subtype == u"PZR";
    const QString number = in.number.trimmed();
    bool refused = false;
    const bool saved = c->inTransaction([&] {
        const auto abort = [&](const QString& message) {
            r.message = message;
            refused = true;
            return false;
        };
        ValueBag bag = in.values;
        bag.set(QStringLiteral("branchcode"), tin(in.branch));
        bag.set(QStringLiteral("ID_MBOOK1"), in.book);
        bag.set(QStringLiteral("DATE1"), dtos(in.date));
        bag.set(QStringLiteral("BN1"), order ? QString() : number);
        if (order) bag.set(QStringLiteral("SLNO1"), number);
        else if (first) bag.set(QStringLiteral("SLNO1"), QStringLiteral("0"));
        if (first && order) bag.set(QStringLiteral("BDATE1"), in.date);
        if (!bag.contains(QStringLiteral("timeStmp")) && ctx().timeStmp.trimmed().isEmpty())
            bag.set(QStringLiteral("timeStmp"), QString::number(TIMESTAMP()));
        QStringList columns = words(first ? rule.firstExtra : rule.edit);
        if (first) {
            const StmtResult built = runStatementProgram(QLatin1String(rule.program), bag, kQueryBuilder);
            if (!built.ok()) return abort(built.error);
            const qint64 uid = c->insertGetId(built.sqlquery);
            if (uid <= 0) return abort(c->lastError());
            r.uid = uid;
            columns << QStringLiteral("ID_UADD=authusercode") << QStringLiteral("UADDTIME=timeStmp");
        } else {
            columns << QStringLiteral("ID_UEDIT=authusercode") << QStringLiteral("UEDITTIME=timeStmp");
        }
        bag.set(QStringLiteral("voucheruid"), r.uid);
        QString error;
        if (!updateRow(c, f.invflh, columns, QStringLiteral("uid"), QStringLiteral("voucheruid"), bag, &error)) return abort(error);
        return true;
    });
    if (!saved) {
        if (!refused || r.message.isEmpty()) r.message = c->lastError();
        r.uid = in.uid;
        return r;
    }
    r.ok = true;
    if (first) r.number = number;
    return r;
}

HeaderSaveResult saveGreyHeader(Connection* c, const HeaderSave& in)
{
    HeaderSaveResult r;
    r.uid = in.uid;
    const VoucherFamily& f = in.family;
    const QString h = f.invflh;
    const bool first = in.addmode;
    QString number = in.number.trimmed();
    bool refused = false;
    const auto abort = [&](const QString& message, EntryFocus focus, const QString& title = {}) {
        r.message = message;
        r.title = title;
        r.focus = focus;
        refused = true;
        return false;
    };
    const bool saved = c->inTransaction([&] {
        if (c->exec(QStringLiteral("SELECT id FROM mbook WHERE id = %1 FOR UPDATE").arg(tin(in.book))) < 0)
            return abort(c->lastError(), EntryFocus::None);
        ValueBag bag = in.values;
        bag.set(QStringLiteral("branchcode"), tin(in.branch));
        bag.set(QStringLiteral("ID_MBOOK1"), in.book);
        bag.set(QStringLiteral("DATE1"), dtos(in.date));
        // No second account given: none is stored, and the book remembers none.
        for (const char* col : {"ID_DRCODE1", "ID_MAS21"})
            if (!bag.contains(QLatin1String(col))) bag.set(QLatin1String(col), qint64(0));
        if (!bag.contains(QStringLiteral("timeStmp")) && ctx().timeStmp.trimmed().isEmpty())
            bag.set(QStringLiteral("timeStmp"), QString::number(TIMESTAMP()));
        if (first) {
            const QString where = greyScope(f, in.book, in.branch);
            const GreySerial rule = in.keepSerial ? GreySerial::Ask : greySerial(f.subtype);
            if (rule == GreySerial::Take) {
                // Savers of one book queue on its row: the serial is the next one after theirs.
                const NextNumber n = nextNumber(c, {in.book}, h, QStringLiteral("slno"), where);
                if (!n.ok) return abort(n.error, EntryFocus::None);
                number = QString::number(n.number);
            } else if (rule != GreySerial::Keep) {
                const QVariant hit = c->scalar(QStringLiteral("select 1 from %1 where %2 and slno = %3 limit 1")
                                                   .arg(h, where, tin(Decimal::fromString(number))));
                if (!hit.isValid() && !c->lastError().isEmpty()) return abort(c->lastError(), EntryFocus::Date);
                if (hit.isValid() && (rule == GreySerial::Refuse || !in.serialConfirmed))
                    return abort(QLatin1String(kSerialExists), EntryFocus::Date);
            }
            bag.set(QStringLiteral("SLNO1"), number);
            const StmtResult built = runStatementProgram(f.headerProgram, bag, kQueryBuilder);
            if (!built.ok()) return abort(built.error, EntryFocus::None);
            const qint64 uid = c->insertGetId(built.sqlquery);
            if (uid <= 0) {
                std::fprintf(stderr, "voucher entry: header insert refused: %s\n", qPrintable(c->lastError()));
                return abort(QStringLiteral("Unable to Inseret Header Data   "), EntryFocus::None, QStringLiteral("ZAV::Error"));
            }
            r.uid = uid;
            bag.set(QStringLiteral("voucheruid"), uid);
            bag.set(QStringLiteral("bookid"), in.book);
            if (!in.audit) return true;
            QString error;
            if (!updateRow(c, h, {QStringLiteral("ID_UADD=authusercode"), QStringLiteral("UADDTIME=timeStmp")}, QStringLiteral("uid"),
                           QStringLiteral("voucheruid"), bag, &error))
                return abort(error, EntryFocus::None);
            // The book offers this debit account to its next new purchase or note.
            if (!updateRow(c, QStringLiteral("mbook"), {QStringLiteral("ID_DRHEAD=ID_DRCODE1")}, QStringLiteral("id"),
                           QStringLiteral("bookid"), bag, &error))
                return abort(error, EntryFocus::None);
            return true;
        }
        bag.set(QStringLiteral("SLNO1"), number);
        bag.set(QStringLiteral("voucheruid"), in.uid);
        QStringList cols = greyEditColumns(f.subtype, in.costcenter);
        if (in.audit) cols << QStringLiteral("ID_UEDIT=authusercode") << QStringLiteral("UEDITTIME=timeStmp");
        QString error;
        if (!updateRow(c, h, cols, QStringLiteral("uid"), QStringLiteral("voucheruid"), bag, &error)) return abort(error, EntryFocus::None);
        return true;
    });
    if (!saved) {
        if (!refused) r.message = c->lastError();
        r.uid = in.uid;
        return r;
    }
    r.ok = true;
    if (first) r.number = number;
    return r;
}

} // namespace

HeaderSaveResult saveHeader(int conn, const HeaderSave& in)
{
    if (isGreyFamily(in.family)) {
        Connection* c = Connection::get(conn);
        if (!c || in.family.invflh.isEmpty() || in.family.headerProgram.isEmpty()) {
            HeaderSaveResult r;
            r.uid = in.uid;
            r.message = QStringLiteral("The voucher cannot be saved: no book of this kind is open");
            return r;
        }
        return saveGreyHeader(c, in);
    }
    HeaderSaveResult r;
    r.uid = in.uid;
    const VoucherFamily& f = in.family;
    const NumberingRule* rule = ruleOf(f);
    Connection* c = Connection::get(conn);
    if (!rule || !c || f.invflh.isEmpty()) {
        r.message = QStringLiteral("The voucher cannot be saved: no book of this kind is open");
        return r;
    }
    if (rule->agency) return saveAgencyHeader(c, *rule, in);
    const bool first = in.addmode;
    const QString h = f.invflh;
    const QString where = scope(in.book, in.branch) + (first ? QString() : except(in.uid));
    QString number = in.number.trimmed();
    const auto refuse = [&r](const QString& message, EntryFocus focus, bool shown = false) {
        r.message = message;
        r.focus = focus;
        r.shown = shown;
        return r;
    };

    // The questions come before the book is locked: no other desktop waits while a person
    // answers. The refusals that keep numbers apart are checked again under the lock below.
    const BackDate back = first ? rule->firstBack : rule->editBack;
    // The caller's lock and its reading of the number stand only inside its transaction.
    const bool locked = first && in.numberLocked && c->transactionDepth() > 0;
    if (!in.backDateAccepted && (back == BackDate::Always || (back == BackDate::UnlessSetting && !on("BACKDATEBILL")))) {
        qint64 latest = 0;
        QDate latestDate;
        if (c->forEachRow(QStringLiteral("select cast(%1 as unsigned), date from %2 where %3 "
                                         "order by date desc, cast(%1 as unsigned) desc limit 1")
                              .arg(QLatin1String(rule->numberCol), h, where),
                          [&](const RawRow& row) {
                              latest = row.integer(0);
                              latestDate = c8tod(QString::fromUtf8(row.bytes(1)));
                          }) < 0)
            return refuse(c->lastError(), EntryFocus::Number);
        if (latestDate.isValid() && leadingNumber(number) > latest && in.date < latestDate
            && !ask(in, QStringLiteral("Bill No not acceptable in back date entry"), msg::kError))
            return refuse(QStringLiteral("Bill No not acceptable in back date entry"), EntryFocus::Number, true);
    }
    // The party's reference: 1 when another voucher of the book has it, 0 when none, -1 when the
    // read failed; asked before the lock, tested again under it.
    const QString ref = in.reference.trimmed();
    const bool strictRef = on("PZRDUPCHK");
    const bool refChecked = rule->referenceCheck && !ref.isEmpty() && (strictRef || leadingNumber(ref) > 0);
    const auto referenceTaken = [&] {
        QString cond = QStringLiteral("%1 and trim(bn) = %2 and bdate = %3").arg(where, sqlq(ref), sqlq(gSD(in.refDate)));
        if (strictRef) cond += QStringLiteral(" and ifnull(isassort, 0) = %1").arg(in.assort ? 1 : 0);
        const QVariant hit = c->scalar(QStringLiteral("select 1 from %1 where %2 limit 1").arg(h, cond));
        return hit.isValid() ? 1 : (c->lastError().isEmpty() ? 0 : -1);
    };
    const QString refTaken = QStringLiteral("Please Check, This Reference No Already Exist");
    bool refAccepted = false;
    if (refChecked) {
        const int taken = referenceTaken();
        if (taken < 0) return refuse(c->lastError(), EntryFocus::Date);
        if (taken > 0) {
            if (!ask(in, refTaken + QStringLiteral("\nWant to Continue.."), msg::kConfirm)) return refuse(refTaken, EntryFocus::Date, true);
            refAccepted = true;
        }
    }

    bool dupAccepted = false;
    const auto numberTaken = [&](const QString& n) {
        const QVariant hit = c->scalar(QStringLiteral("select 1 from %1 where %2 and trim(%3) = %4 limit 1")
                                           .arg(h, where, QLatin1String(rule->numberCol), sqlq(n)));
        return hit.isValid() ? 1 : (c->lastError().isEmpty() ? 0 : -1);
    };
    if (first && rule->dupAsk && !locked) {
        const int taken = numberTaken(number);
        if (taken < 0) return refuse(c->lastError(), EntryFocus::Number);
        if (taken > 0) {
            if (!ask(in, QLatin1String(rule->dupMessage), msg::kError))
                return refuse(QLatin1String(rule->dupMessage), EntryFocus::Number, true);
            dupAccepted = true;
        }
    }

    // A step that fails gives its own message; a refused begin or commit the server's.
    bool refused = false;
    const auto abort = [&](const QString& message, EntryFocus focus) {
        refuse(message, focus);
        refused = true;
        return false;
    };
    const auto work = [&] {
        // Savers of one book queue here until the first one's commit.
        if (!locked && c->exec(QStringLiteral("SELECT id FROM mbook WHERE id = %1 FOR UPDATE").arg(tin(in.book))) < 0)
            return abort(c->lastError(), EntryFocus::None);
        // An untouched proposal that another desktop saved meanwhile becomes the next free
        // number; every saver of the book before this one has committed.
        if (first && !in.proposed.trimmed().isEmpty() && number == in.proposed.trimmed() && serverProposal(*rule)) {
            NumberProposal now;
            now.number = QStringLiteral("1");
            if (!readProposal(c, *rule, f, scope(in.book, in.branch), in.nongst, now)) return abort(c->lastError(), EntryFocus::Number);
            if (leadingNumber(now.number) > leadingNumber(number)) number = now.number;
        }
        if (refChecked && !refAccepted) {
            const int taken = referenceTaken();
            if (taken < 0) return abort(c->lastError(), EntryFocus::Date);
            if (taken > 0) return abort(refTaken, EntryFocus::Date);
        }
        if (first && rule->dupAsk && !dupAccepted && !locked) {
            const int taken = numberTaken(number);
            if (taken < 0) return abort(c->lastError(), EntryFocus::Number);
            if (taken > 0) return abort(QLatin1String(rule->dupMessage), EntryFocus::Number);
        }
        // The next number under the lock is above every stored one.
        const Dup dup = first ? rule->firstDup : rule->editDup;
        if (!locked && (dup == Dup::Always || (dup == Dup::UnlessDupchl && !in.dupchl))) {
            const QVariant hit = c->scalar(QStringLiteral("select 1 from %1 where %2 and trim(%3) = %4 limit 1")
                                               .arg(h, where, QLatin1String(rule->numberCol), sqlq(number)));
            if (!hit.isValid() && !c->lastError().isEmpty()) return abort(c->lastError(), EntryFocus::Number);
            if (hit.isValid())
                return abort(in.dupMessage.isEmpty() ? QLatin1String(rule->dupMessage) : in.dupMessage, EntryFocus::Number);
        }

        ValueBag bag = in.values;
        bag.set(QStringLiteral("branchcode"), tin(in.branch));
        bag.set(QStringLiteral("ID_MBOOK1"), in.book);
        bag.set(QStringLiteral("DATE1"), dtos(in.date));
        const QString sub = f.subtype;
        if (sub == u"SIP") {
            bag.set(QStringLiteral("PSNO1"), number);
            bag.set(QStringLiteral("BN1"), QString());
        } else if (sub == u"PZR") {
            QString serial = number;
            if (first && rule->serialOnFirst) {
                // The book is locked already: its rows need no lock of their own.
                const NextNumber n = nextNumber(conn, {in.book}, h, QStringLiteral("slno"), scope(in.book, in.branch));
                if (!n.ok) return abort(n.error, EntryFocus::None);
                serial = QString::number(n.number);
                number = serial;
            }
            bag.set(QStringLiteral("SLNO1"), serial);
            bag.set(QStringLiteral("BN1"), in.reference.trimmed());
            bag.set(QStringLiteral("BDATE1"), dtos(in.refDate));
            bag.set(QStringLiteral("ISASSORT1"), in.assort ? 1 : 0);
            bag.set(QStringLiteral("ORDBALES1"), 0);
        } else if (rule->consumables && sub != u"SLI") {
            if (first && rule->serialOnFirst) {
                const NextNumber n = nextNumber(conn, {in.book}, h, QStringLiteral("slno"), scope(in.book, in.branch));
                if (!n.ok) return abort(n.error, EntryFocus::None);
                number = QString::number(n.number);
            }
            bag.set(QStringLiteral("SLNO1"), number);
            bag.set(QStringLiteral("BN1"), in.reference.trimmed());
            bag.set(QStringLiteral("BDATE1"), gSD(in.refDate));
        } else {
            bag.set(QStringLiteral("BN1"), storedNumber(sub, number));
        }

        QStringList columns = words(first ? rule->firstExtra : rule->edit);
        if (in.limitColumns && (sub == u"SLI" || sub == u"PZR")) columns << QStringLiteral("CRLMTEXTRF") << QStringLiteral("LIMITEXT");
        if (sub == u"SLI" || sub == u"SCR" || sub == u"SCD" || in.bookKind == 4 || in.bookKind == 6)
            columns << QStringLiteral("IS_DEBACPOST") << QStringLiteral("ID_DRCODE");
        QString insert;
        if (first) {
            const StmtResult built = runStatementProgram(QLatin1String(rule->program), bag, kQueryBuilder);
            if (!built.ok()) return abort(built.error, EntryFocus::None);
            insert = built.sqlquery.trimmed();
            if (insert.endsWith(u';')) insert.chop(1);
            columns << QStringLiteral("ID_UADD=authusercode") << QStringLiteral("UADDTIME=timeStmp");
        } else {
            columns << QStringLiteral("ID_UEDIT=authusercode") << QStringLiteral("UEDITTIME=timeStmp");
        }
        bag.set(QStringLiteral("voucheruid"), r.uid);
        if (!bag.contains(QStringLiteral("timeStmp")) && ctx().timeStmp.trimmed().isEmpty()) bag.set(QStringLiteral("timeStmp"), QString::number(TIMESTAMP()));
        // The caller's columns come first so that they win, with the caller's own values.
        QStringList written;
        for (const QString& col : in.extraColumns) {
            const QString key = QStringLiteral("zav_extra_") + col.trimmed();
            bag.set(key, in.values.lookup(col.trimmed() + u'1').value_or(QVariant()));
            written << col.trimmed() + u'=' + key;
        }
        columns = written + columns;
        QString error;
        // Text literals lose their leading blanks; the right-aligned number is made on the server.
        const QString padded = rule->padded ? QStringLiteral("bn = LPAD(TRIM(bn), 10, ' ')") : QString();
        if (!first) {
            if (!updateRow(c, h, columns, QStringLiteral("uid"), QStringLiteral("voucheruid"), bag, &error, padded))
                return abort(error, EntryFocus::None);
            return true;
        }
        // The insert, the update of the row it made and its uid in one round trip.
        QString update = updateSql(h, columns, QStringLiteral("uid"), QStringLiteral("voucheruid"), bag, &error, padded);
        if (update.isEmpty()) return abort(error, EntryFocus::None);
        update = update.left(update.lastIndexOf(QStringLiteral(" where "))) + QStringLiteral(" where `uid` = LAST_INSERT_ID()");
        qint64 uid = 0;
        const int rc = c->forEachRow(insert + QStringLiteral("; ") + update + QStringLiteral("; SELECT LAST_INSERT_ID()"),
                                     [&uid](const RawRow& row) { uid = row.integer(0); });
        if ((rc < 0 && c->failedStatement() <= 0) || (rc >= 0 && uid <= 0)) {
            if (rule->insertRefused) createlog(QStringLiteral("header insert refused: ") + c->lastError());
            return abort(rule->insertRefused ? QLatin1String(rule->insertRefused) : c->lastError(), EntryFocus::None);
        }
        if (rc < 0) return abort(c->lastError(), EntryFocus::None);
        // The insert's row and the update's.
        if (c->affectedRows() < 2) return abort(QStringLiteral("The voucher is no longer stored"), EntryFocus::None);
        r.uid = uid;
        return true;
    };
    // Inside the caller's locked transaction, which is undone whole when the save fails, no
    // level of its own is needed.
    const bool saved = locked ? work() : c->inTransaction(work);
    if (!saved) {
        if (!refused) refuse(c->lastError(), EntryFocus::None);
        r.uid = in.uid;
        return r;
    }
    r.ok = true;
    if (first) r.number = number;
    if (first && rule->lastSlip && !in.dupchl && !in.callerRecordsSlip) recordLastSlip(number, in.date);
    return r;
}
