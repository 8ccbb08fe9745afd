/*
 * Works out, for a voucher subtype, its book and the company's trade, which tables, programs,
 * challan sources and checks the voucher uses. voucherFamily decides this from its arguments,
 * trying the agency, the consumables and the grey rows before its own list of subtypes.
 * loadVoucherFamily is the entry with database access: it reads the book where only an id is
 * given, calls voucherFamily, then puts in the order book's table name and the unit's type. The
 * order of the tests matters, since one subtype can fit several groups.
 */
#include "voucherfamily.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "greybooks.h"
#include "numbers.h"
#include "orderbook.h"
#include "registry.h"
#include "resultset.h"

namespace {

// Rows are filled by position. An empty string means the family has no such table or program, and
// code using the name has to allow for that.
struct Tables {
    const char *h, *h2, *l, *ld, *ht, *hcalc, *lcalc, *stepping;
};

// Header, tax summary, lines, line details, consignors, bill and line sundries, stepping.
const Tables kSli{"tslsh", "tslsh2", "tslsl", "tslsld", "tslsht", "tslshcalc", "tslslcalc", "GetTslsh_RecordNo"};
// The names follow no suffix rule (topenh but topnh2, topenl but topelcalc), so they are listed in
// full and must not be built from the header's name.
const Tables kSip{"topenh", "topnh2", "topenl", "topnld", "topnht", "topenhcalc", "topelcalc", "GetTopenh_RecordNo"};
const Tables kShi{"tshih", "tshih2", "tshil", "tshild", "", "", "", "GetTshih_RecordNo"};
const Tables kNote{"twslh", "twslh2", "twsll", "twsld", "twslht", "twslhcalc", "twsllcalc", "GetTwslh_RecordNo"};
const Tables kPzr{"tpzrh", "tpzrh2", "tpzrl", "tpzrld", "tpzrht", "tpzrhcalc", "tpzrlcalc", "GetTpzrh_RecordNo"};
// Consumables: godown vouchers and bills, and their purchase challans.
const Tables kConsumables{"toprh", "toprh2", "toprl", "", "", "toprhcalc", "", "GetToprh_RecordNo"};
const Tables kConsumableChallans{"topch", "topch2", "topcl", "", "", "topchcalc", "", "GetTopch_RecordNo"};
// Cloth stock entries: header and lines only.
const Tables kCse{"tjcstk", "", "tjcstkl", "", "", "", "", "Gettjcstk_RecordNo"};
// The fallback for subtypes that no branch names: the sales invoice tables without the consignor
// table and without a stepping program.
const Tables kOther{"tslsh", "tslsh2", "tslsl", "tslsld", "", "tslshcalc", "tslslcalc", ""};

// Overwrites all eight names, empty ones included, so changes to a single name, such as the
// agency's own stepping, must come after it. The challan names are left alone.
void take(VoucherFamily& f, const Tables& t)
{
    f.invflh = QString::fromLatin1(t.h);
    f.invflh2 = QString::fromLatin1(t.h2);
    f.invfll = QString::fromLatin1(t.l);
    f.invflld = QString::fromLatin1(t.ld);
    f.invflht = QString::fromLatin1(t.ht);
    f.invflhcalc = QString::fromLatin1(t.hcalc);
    f.invfllcalc = QString::fromLatin1(t.lcalc);
    f.stepping = QString::fromLatin1(t.stepping);
}

// The consumables rows: their tables and what the entry reads of the book.
bool consumablesFamily(VoucherFamily& f, const QString& s, const SalesBook& book, int busstype, FamilyScreen screen)
{
    // Sales invoices keep the sales row; the entry reads the mark.
    if (s == u"SLI" || !isConsumablesVoucher(s, book.bktype)) return false;
    f.consumables = true;
    take(f, s == u"PIC" ? kConsumableChallans : kConsumables);
    // Purchases and their challans get this far only with book kind 3 and keep it; the other
    // consumables vouchers carry the company's business type.
    f.bktype = (s == u"PUR" || s == u"PIC") ? book.bktype : busstype;
    // For purchases and their challans the book decides; of the rest only POR asks for the
    // account.
    f.askDbAc = (s == u"PUR" || s == u"PIC") ? book.retbus : s == u"POR";
    f.lockDate = c8tod(book.booklock);
    // The challans a consumables bill may take over.
    if (s == u"PUR" && book.challansel && screen == FamilyScreen::Entry) {
        // Reached only for a PUR on the entry screen whose book allows challan selection;
        // otherwise no challan tables are named here.
        f.enableChallan = true;
        f.chflh = QStringLiteral("topch");
        f.chfll = QStringLiteral("topcl");
    }
    return true;
}

// The agency trade books its principals' sales: invoices, notes and orders only, every other
// subtype taking the invoices' row. An invoice's lines draw on the order lines; an order has no
// item limit.
bool agencyFamily(VoucherFamily& f, const QString& sub, const SalesBook& book, int busstype, FamilyScreen screen)
{
    const bool known = sub == u"SLI" || sub == u"SCR" || sub == u"SCD" || sub == u"PZR";
    // An unlisted subtype that is a grey or consumables one is left to the later tests; other
    // unlisted ones become SLI. A listed subtype is taken whatever its book kind, so an agency SLI
    // in a book of kind 4 stays an agency invoice.
    if (!agencyTrade(busstype) || (!known && (isGreySubtype(sub) || isConsumablesVoucher(sub, book.bktype)))) return false;
    const QString s = known ? sub : QStringLiteral("SLI");
    // May differ from the subtype asked for, so later code should test the family's subtype and
    // not its own argument.
    f.subtype = s;
    f.agency = true;
    if (s == u"SCR" || s == u"SCD") {
        take(f, kNote);
    } else if (s == u"PZR") {
        take(f, kPzr);
    } else {
        take(f, kSli);
        f.stepping = QStringLiteral("GetTslsh_RecordNoYarn");
        f.chfll = QStringLiteral("tpzrl");
    }
    f.askDbAc = book.retbus;
    // Invoices keep the kind of their book; notes and orders carry the company's business type.
    f.bktype = s == u"SLI" ? book.bktype : busstype;
    f.lockDate = c8tod(book.booklock);
    f.itemLimit = screen == FamilyScreen::Entry && s != u"PZR" ? book.itemlmt : 0;
    return true;
}

} // namespace

// Some subtypes are consumables by themselves, others only through their book: PUR is one with
// kind 3 but not with kind 4, SLI with kind 4 or 6 but not with 3. Case and surrounding blanks do
// not matter.
bool isConsumablesVoucher(const QString& subtype, int bookKind)
{
    const QString s = subtype.trimmed().toUpper();
    if (s == u"PTR" || s == u"PTI" || s == u"POB" || s == u"OGR" || s == u"POR") return true;
    if (s == u"PUR" || s == u"PIC") return bookKind == 3;
    return s == u"SLI" && (bookKind == 4 || bookKind == 6);
}

// Empty for a subtype without colour rows, so the result must be tested before it goes into a
// statement.
QString lineColourTable(const QString& subtype)
{
    const QString s = subtype.trimmed().toUpper();
    if (s == u"PZR") return QStringLiteral("tpzrlc");
    if (s == u"SIP") return QStringLiteral("topnlc");
    return {};
}

// Reads no tables; what needs the database is added by loadVoucherFamily. The agency test comes
// first because it may rewrite the subtype. Consumables come before grey because PUR occurs in
// both and only the book kind separates them.
VoucherFamily voucherFamily(const QString& subtypeIn, const SalesBook& book, int busstype, bool costcenter,
                            FamilyScreen screen)
{
    VoucherFamily f;
    const QString s = subtypeIn.trimmed().toUpper();
    f.subtype = s;
    f.bookName = book.name;
    const bool entry = screen == FamilyScreen::Entry;
    if (agencyFamily(f, s, book, busstype, screen)) return f;
    if (consumablesFamily(f, s, book, busstype, screen)) return f;
    if (isGreySubtype(s)) {
        // The same kind picks the table row and becomes the family's bktype, so the two cannot
        // disagree.
        const int kind = greyBookKind(s, book.bktype, busstype);
        const GreyBookRow& r = greyBookRow(s, kind);
        f.invflh = QString::fromLatin1(r.h);
        f.invflh2 = QString::fromLatin1(r.h2);
        f.invfll = QString::fromLatin1(r.l);
        f.invfll2 = QString::fromLatin1(r.l2);
        f.invflhcalc = QString::fromLatin1(r.hcalc);
        f.stepping = QString::fromLatin1(r.stepping);
        f.headerProgram = QString::fromLatin1(r.headerProgram);
        f.lineProgram = QString::fromLatin1(r.lineProgram);
        f.bktype = kind;
        // A purchase follows its book, PCR and PDR always ask, the others do not unless the GST
        // rule below applies.
        f.askDbAc = s == u"PUR" ? book.retbus : (s == u"PCR" || s == u"PDR");
        f.lockDate = c8tod(book.booklock);
        // Other screens get no challan tables and no challan selection for these vouchers.
        if (entry) {
            f.chflh = QString::fromLatin1(r.chflh);
            f.chfll = QString::fromLatin1(r.chfll);
            f.chfll2 = QString::fromLatin1(r.chfll2);
            f.enableChallan = s == u"PUR" && book.challansel;
            // A GST book requires the second account only where the entry shows one; the
            // despatches, returns, openings and deals store none.
            if (book.gstbook && greyTakesSecondAccount(s)) f.askDbAc = true;
        }
        return f;
    }
    // The header and line tables are named for every screen, the details and second header only
    // for the entry.
    auto challans = [&](const char* h, const char* l, const char* d, const char* h2) {
        f.chflh = QString::fromLatin1(h);
        f.chfll = QString::fromLatin1(l);
        if (entry) {
            f.chfld = QString::fromLatin1(d);
            f.chflh2 = QString::fromLatin1(h2);
        }
    };

    if (s == u"SLI") {
        take(f, kSli);
        if (costcenter && book.bktype == 2)
            challans("tpuch", "tpucl", "", "tpuch2");   // a process unit's challans
        else
            challans("topenh", "topenl", "topnld", "topnh2");
        // Holds for the entry only; the common part at the end switches it off for other screens.
        f.enableChallan = book.challansel;
    } else if (s == u"SIP") {
        take(f, kSip);
        if (entry) {
            // A bare table name at this point. orderLinesInOrderBook tells loadVoucherFamily to
            // replace it with the name in the order book's database; a direct caller of
            // voucherFamily gets the bare one.
            f.chfll = QStringLiteral("tpzrl");
            f.orderLinesInOrderBook = true;
        }
    } else if (s == u"SHI") {
        take(f, kShi);
        challans("topenh", "topenl", "topnld", "topnh2");
        // Set whatever the book's challansel says, unlike the invoices.
        f.enableChallan = true;
    } else if (s == u"SCR" || s == u"SCD") {
        take(f, kNote);
    } else if (s == u"PZR") {
        take(f, kPzr);
    } else if (s == u"CSE") {
        take(f, kCse);
        f.headerProgram = QStringLiteral("qry_tjcstkins");
        f.lineProgram = QStringLiteral("qry_tjcstklins");
    } else {
        take(f, kOther);
    }

    // Common to the subtypes handled above; agency, consumables and grey families have returned
    // earlier and set these themselves.
    f.askDbAc = book.retbus;
    f.bktype = (s == u"SLI" || s == u"SIP") ? book.bktype : busstype;
    f.lockDate = c8tod(book.booklock);
    if (costcenter) f.unitId = book.idMas;
    if (entry) {
        // Goes by the first letter: SLI, SIP, SHI, SCR and SCD take the book's limit, while PZR
        // and CSE get 0.
        f.itemLimit = s.startsWith(u'S') ? book.itemlmt : 0;
    } else {
        f.enableChallan = false;
    }
    // True for an SLI in a book of kind 4 or 6. Its tables remain those of the sales invoice,
    // because consumablesFamily passes SLI by.
    f.consumables = s == u"SLI" && isConsumablesVoucher(s, book.bktype);
    return f;
}

// Leaves `*out` untouched unless the book was found. `error` may be null; when given, it tells a
// missing connection, a failed statement and an unknown id apart.
bool readSalesBook(int conn, qint64 id, SalesBook* out, QString* error)
{
    Connection* c = Connection::get(conn);
    if (!c) {
        if (error) *error = QStringLiteral("no company connection");
        return false;
    }
    const QString cursor = QStringLiteral("salesbookrow");
    if (c->query(QStringLiteral("SELECT id, book, name, bktype, retbus, booklock, id_mas, challansel, itemlmt, gstbook, id_drhead "
                                "FROM mbook WHERE id = %1").arg(tin(Decimal(id))),
                 cursor) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    ResultSet* r = rs(cursor);
    const bool found = r && r->rowCount() > 0;
    if (found) {
        r->first();
        *out = salesBookOf(*r);
    } else if (error) {
        *error = QStringLiteral("Book %1 not found").arg(id);
    }
    // Closed whether or not a row was found; the values have been taken into `*out` by then.
    unUSE(cursor);
    return found;
}

// Reads the current row, so the caller must have positioned the cursor. The name, gstbook and
// id_drhead are optional columns: a cursor without them leaves the defaults of SalesBook in place.
// The other columns have to be there.
SalesBook salesBookOf(const ResultSet& r)
{
    SalesBook b;
    b.id = r.integer(QStringLiteral("id"));
    b.book = r.text(QStringLiteral("book")).trimmed();
    if (r.hasColumn(QStringLiteral("name"))) b.name = r.text(QStringLiteral("name")).trimmed();
    b.bktype = int(r.integer(QStringLiteral("bktype")));
    b.retbus = r.integer(QStringLiteral("retbus")) == 1;
    b.booklock = r.text(QStringLiteral("booklock")).trimmed();
    b.idMas = r.integer(QStringLiteral("id_mas"));
    b.challansel = r.integer(QStringLiteral("challansel")) == 1;
    b.itemlmt = int(r.integer(QStringLiteral("itemlmt")));
    if (r.hasColumn(QStringLiteral("gstbook"))) b.gstbook = r.integer(QStringLiteral("gstbook")) == 1;
    if (r.hasColumn(QStringLiteral("id_drhead"))) b.idDrhead = r.integer(QStringLiteral("id_drhead"));
    return b;
}

// For callers holding only the id; a book that cannot be read comes back as the error, with no
// family worked out.
FamilyLoad loadVoucherFamily(const QString& subtype, qint64 bookId, FamilyScreen screen)
{
    SalesBook book;
    QString error;
    if (!readSalesBook(ctx().compcn, bookId, &book, &error)) {
        FamilyLoad out;
        out.error = error;
        return out;
    }
    return loadVoucherFamily(subtype, book, screen);
}

FamilyLoad loadVoucherFamily(const QString& subtype, const SalesBook& book, FamilyScreen screen)
{
    FamilyLoad out;
    const bool costcenter = setting(QStringLiteral("COSTCENTER")).toBool();
    out.family = voucherFamily(subtype, book, ctx().busstype, costcenter, screen);
    VoucherFamily& f = out.family;
    if (f.orderLinesInOrderBook) {
        // An empty name means the order book's database cannot be used; the load then fails here
        // instead of leaving a statement without a table.
        f.chfll = orderTable(QStringLiteral("tpzrl"));
        if (f.chfll.isEmpty()) {
            out.error = QStringLiteral("The order book's database name is not usable");
            return out;
        }
    }
    // Only the general branch of voucherFamily sets unitId. A failed read or a missing unit does
    // not fail the load; unitType just keeps its default.
    if (costcenter && f.unitId > 0) {
        const QString cursor = QStringLiteral("salesbookunit");
        if (sqlexec(ctx().compcn, QStringLiteral("SELECT utype FROM munit WHERE id = %1").arg(tin(Decimal(f.unitId))), cursor) > 0)
            if (ResultSet* r = rs(cursor); r && r->first()) f.unitType = int(r->integer(QStringLiteral("utype")));
        unUSE(cursor);
    }
    out.ok = true;
    return out;
}

// The subtype alone is not enough: a consumables purchase is also a PUR, and only the mark tells
// it from a grey one.
bool isGreyFamily(const VoucherFamily& f) { return isGreySubtype(f.subtype) && !f.consumables; }
