/*
 * Fills the print workbooks of grey deals, goods despatches, trading orders and felt jober bills.
 * The data comes from the local sets PrintFlh (the header, row 1) and PrintFll (the lines), which
 * have to be filled beforehand, and from the master sets. A head function turns the header into a
 * list of named cells; the same list yields the names the template must have and the values the
 * writer puts in. The line writers then go down the sheet from row 55, or into a fitted block for
 * felt bills. runTradeWorkbook ties these steps together under the writer names registered at the
 * end.
 */
#include "tradeworkbooks.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "invworkbook.h"
#include "msg.h"
#include "numbers.h"
#include "printrows.h"
#include "printroute.h"
#include "registry.h"
#include "resultset.h"
#include "xlobj.h"
#include <QHash>
#include <functional>
#include <map>
#include <vector>

namespace tradeworkbooks {

namespace {

using namespace printrows;
QString S(const char* s) { return QString::fromLatin1(s); }

// Every row of a local set, in its order.
QList<Row> rowsOf(const char* set)
{
    QList<Row> out;
    ResultSet* r = rs(QLatin1String(set));
    if (!r) return out;
    // One list of column names is shared by the rows instead of being copied into each.
    const std::shared_ptr<const Row::Names> names = namesOf(*r);
    QVector<int> idx;
    for (int i = 0; i < r->columns().size(); ++i) idx << i;
    r->forEachRow(idx, [&](const QVariantList& v) { out << Row(names, v); });
    return out;
}

// The voucher's lines: from the first, while they are the header's.
QList<Row> voucherLines(const Row& h)
{
    QList<Row> out;
    for (const Row& l : rowsOf("PrintFll")) {
        // Stops at the first foreign line, so a voucher's lines have to stand together at the top
        // of the set: with uids 7, 7, 9, 7 and header 7, two lines are returned.
        if (idv(l, "uid") != idv(h, "uid")) break;
        out << l;
    }
    return out;
}

// Names of a master set by id, read once (only those two columns).
class Names {
public:
    explicit Names(const char* set)
    {
        ResultSet* r = rs(QLatin1String(set));
        if (!r) return;
        // Values 0 and 1 are positions in the pair of columns asked for here, not in the master
        // set.
        r->forEachRow({r->columnIndex(S("id")), r->columnIndex(S("name"))},
                      [&](const QVariantList& v) { m_names.insert(v.value(0).toLongLong(), v.value(1).toString().trimmed()); });
    }
    // An unknown id, or a master set that is not open, gives an empty name, so the cell prints
    // blank.
    QString operator()(qint64 id) const { return m_names.value(id); }
    bool has(qint64 id) const { return m_names.contains(id); }

private:
    QHash<qint64, QString> m_names;
};

// A date as the header cells take it: text DD-MM-YYYY; `none` for the empty date.
QString headDate(const QVariant& v, const QString& none = {})
{
    const QDate d = dateValue(v);
    return d.isValid() ? quoted(d.toString(S("dd-MM-yyyy"))) : none;
}
// The same, a stored 1990-01-01 printed as it stands.
QString storedDate(const QVariant& v)
{
    const QDate d = dateOf(v);
    return d.isValid() ? quoted(d.toString(S("dd-MM-yyyy"))) : QString();
}
// A date of a line row: text DD/MM/YYYY, empty when there is none.
QString lineDate(const QVariant& v)
{
    const QDate d = dateValue(v);
    return d.isValid() ? quoted(dtoc(d)) : QString();
}

void put(CellSink& s, const char* col, int row, const QVariant& v) { s.put(QLatin1String(col) + QString::number(row), v); }

// ---- grey deals and goods despatches: one table, a column each ---------------------------------

struct HeadIn {
    // Held by reference, so a HeadIn must not outlive the values passed to greyHead.
    const printroute::Values& v;
    Row h, party, tpt;
    // Both stay false for a deal, which has no typed customer.
    bool cash = false, cashAccount = false;
    // A column the voucher's header may not have: the typed name, address, city, tax number, phone.
    QString typed(const char* col) const
    {
        // Headers differ in the name of the address column: where "add" does not exist, "add1" is
        // read instead.
        if (QLatin1String(col) == "add" && !h.contains(S("add"))) return txt(h, "add1");
        return txt(h, col);
    }
};
using Value = std::function<QVariant(const HeadIn&)>;
// One printed cell with a source for either document; keeping both in a row means a cell is added
// or renamed for deals and despatches in one place.
struct HeadRow {
    const char* cell;
    bool required;
    Value gd, souda;    // null: the writer leaves the cell alone
};

QVariant partyOr(const HeadIn& in, const char* typed, const char* col, bool quote = false)
{
    // For a despatch to the cash account the customer is typed on the voucher, so the header wins
    // over the master; otherwise the party's master row is used.
    const QString t = in.cashAccount ? in.typed(typed) : txt(in.party, col);
    return quote ? quoted(t) : t;
}

const QList<HeadRow>& greyHeadRows()
{
    // Built once and kept for later prints. The lambdas therefore hold no voucher data, and
    // settings are read when a cell is made, not when the table is. They keep the bare pointers to
    // the column names, so those have to be string literals.
    static const QList<HeadRow> rows = [] {
        const auto h = [](const char* col) { return Value([col](const HeadIn& in) { return QVariant(txt(in.h, col)); }); };
        const auto hn = [](const char* col) { return Value([col](const HeadIn& in) { return dec(numv(in.h, col)); }); };
        const auto set = [](const char* name) { return Value([name](const HeadIn&) { return QVariant(settingText(name)); }); };
        const auto partyCol = [](const char* col, bool quote) {
            return Value([col, quote](const HeadIn& in) { return quote ? QVariant(quoted(txt(in.party, col))) : QVariant(txt(in.party, col)); });
        };
        const auto gdParty = [](const char* typed, const char* col, bool quote) {
            return Value([typed, col, quote](const HeadIn& in) { return partyOr(in, typed, col, quote); });
        };
        const auto blankOr = [](const char* col) {
            // The voucher has no typed second address line or district; blank is printed so that
            // the master's own do not mix with the typed address.
            return Value([col](const HeadIn& in) { return QVariant(in.cashAccount ? QString() : txt(in.party, col)); });
        };
        const Value date = [](const HeadIn& in) { return QVariant(xc8toc(txt(in.h, "date"))); };
        const auto headDateOf = [](const char* col) { return Value([col](const HeadIn& in) { return QVariant(headDate(in.h.value(QLatin1String(col)))); }); };
        // In each row the despatch source comes before the deal source. An empty {} keeps the cell
        // out of that document's list, and so out of its required names too: CSCR is for
        // despatches, while paydays, PBN and PBDT are for deals.
        return QList<HeadRow>{
            {"COMPOPH", true, {}, set("CPHN1")},
            {"COMPRPH", true, {}, set("CPHN2")},
            {"CASES", true, hn("nobales"), hn("nobales")},
            {"confno", true, h("bn"), h("bn")},
            {"gstin", false, set("CGSTIN"), set("CGSTIN")},
            {"pname", true, [](const HeadIn& in) { return QVariant(in.cash ? in.typed("name") : txt(in.party, "name")); },
             partyCol("name", false)},
            {"padd1", true, gdParty("add", "add1", false), partyCol("add1", false)},
            {"padd2", true, blankOr("add2"), partyCol("add2", false)},
            {"PCITY", true, gdParty("city", "city", false), partyCol("city", false)},
            {"PDISCT", true, blankOr("disct"), partyCol("disct", false)},
            {"PTIN", true, gdParty("tin", "rstno", true), partyCol("rstno", true)},
            {"PPHONE", true, gdParty("phone", "phone1", true), partyCol("phone1", true)},
            {"ORIGDUP", true, [](const HeadIn& in) { return QVariant(in.v.DosOrigDup); },
             [](const HeadIn& in) { return QVariant(in.v.DosOrigDup); }},
            {"CSCR", true, [](const HeadIn& in) { return QVariant(in.cash ? S("CASH") : S("CREDIT")); }, {}},
            {"paydays", true, {}, hn("paydays")},
            {"BN", true, [](const HeadIn& in) { return QVariant(trim(in.h, "slno")); }, [](const HeadIn& in) { return QVariant(trim(in.h, "slno")); }},
            {"PBN", true, {}, [](const HeadIn& in) { return QVariant(trim(in.h, "bn")); }},
            {"PBDT", true, {}, [](const HeadIn& in) { return QVariant(storedDate(in.h.value(S("bdate")))); }},
            {"DATE", true, date, date},
            {"DUD", true, headDateOf("duedate"), headDateOf("duedate")},
            {"GRDT", true, headDateOf("grdt"), headDateOf("grdt")},
            {"GRNO", true, h("grno"), h("grno")},
            {"ORDDT", true, headDateOf("orddt"), headDateOf("orddt")},
            {"ORDNO", true, h("ordno"), h("ordno")},
            {"tptfreight", false, hn("tptfret"), hn("tptfret")},
            {"courier", false, partyCol("courier", false), partyCol("courier", false)},
            {"REMARK", true, h("remark"), h("remark")},
            {"REMARKB", true, h("remarkb"), h("remarkb")},
            {"TPT", true, [](const HeadIn& in) { return QVariant(trim(in.tpt, "name")); }, [](const HeadIn& in) { return QVariant(trim(in.tpt, "name")); }},
            {"STATION", true, [](const HeadIn& in) { return QVariant(trim(in.h, "station")); },
             [](const HeadIn& in) { return QVariant(trim(in.h, "station")); }},
        };
    }();
    return rows;
}

Cells greyHead(const printroute::Values& v, bool gd)
{
    // The header is read first because the ids of transporter and party come from it.
    HeadIn in{v, rowOf(rs(S("PrintFlh")), 1), {}, {}};
    in.tpt = masterRow("tpt", idv(in.h, "id_mtpt"));
    in.party = masterRow("mas", idv(in.h, "id_mas"));
    in.cash = gd && trim(in.h, "cscr") == u"2";
    // A cash despatch to an ordinary party prints the typed name but the master's address; the
    // typed address, city, tax number and phone need a party of account type 11 as well.
    in.cashAccount = in.cash && numv(in.party, "atype") == Decimal(11);
    Cells c = companyCells(true);
    for (const HeadRow& r : greyHeadRows()) {
        const Value& f = gd ? r.gd : r.souda;
        if (f) c << Cell{QLatin1String(r.cell), r.required, f(in)};
    }
    return c;
}

// The received line of each despatched line: bill number and printed date, grey quality, party.
struct Received {
    QString bn, bdate, party;
    // Kept as an id; greyLines turns it into a name with the same product list it uses for the
    // lines.
    qint64 quality = 0;
};

QHash<qint64, Received> receivedLines(std::vector<qint64> sources)
{
    QHash<qint64, Received> out;
    // Sorting has to come first, as both steps below rely on it: {9, 0, 4, 9, -1} becomes {-1, 0,
    // 4, 9} and then {4, 9}, since upper_bound(0) finds the first positive id.
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    sources.erase(sources.begin(), std::upper_bound(sources.begin(), sources.end(), qint64(0)));
    Connection* c = Connection::get(ctx().compcn);
    // The empty case must leave here: with no ids the last character of the SQL would be the
    // opening bracket, and the replacement below would spoil the statement.
    if (sources.empty() || !c) return out;
    // The LEFT JOIN keeps a received line whose party is not in the master; its party name is then
    // blank.
    QString sql = S("SELECT r.euid, h.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), r.id_mprdg, m.name FROM tpurl r JOIN tpurh h ON h.uid = r.uid "
                    "LEFT JOIN mas m ON m.id = r.id_mas WHERE r.euid IN (");
    // Room for ids of seven digits and a comma; longer ids just make the string grow.
    sql.reserve(sql.size() + qsizetype(sources.size()) * 8);
    for (qint64 id : sources) sql += QString::number(id) + u',';
    // Replaces the last comma, so that "4,9," ends as "4,9)".
    sql.back() = u')';
    out.reserve(qsizetype(sources.size()));
    // The received bills are few beside their lines: a bill's date is printed once.
    QHash<QByteArray, QString> dates;
    // A negative result means the read failed. The rows collected so far are dropped, so the
    // despatch prints with those columns blank throughout rather than filled for some lines.
    if (c->forEachRow(sql, [&](const RawRow& r) {
            // Looked up over the row's own bytes; only a date not seen yet is copied.
            const QByteArray day = QByteArray::fromRawData(r.values[2], r.values[2] ? qsizetype(r.lengths[2]) : 0);
            // The key borrows the row's memory and serves for the lookup alone; the stored key is
            // the copy made by r.bytes(2).
            auto printed = dates.constFind(day);
            if (printed == dates.cend()) printed = dates.insert(r.bytes(2), lineDate(QString::fromUtf8(day)));
            out.insert(r.integer(0), {QString::fromUtf8(r.bytes(1)), *printed, QString::fromUtf8(r.bytes(4)), r.integer(3)});
        }) < 0)
        out.clear();
    return out;
}

// The columns of the grey lines that the rows print, read by position (a despatch runs to
// thousands of lines).
enum LineCol { LUid, LPrd, LBale, LPcs, LCut, LMeter, LBales, LPrice, LAmt, LRec, LDesb, LPriceon, LIgnore, LLot, LFold, LMarka };
// Parallel to LineCol, whose values index this list: a column added or moved in one has to be
// added or moved in the other.
const char* const kLineCols[] = {"uid", "id_mprd", "baleno", "pcs", "cut", "meter", "bales", "price", "amt", "uid_recuid",
                                 "desb", "priceon", "ignorecut", "lotno", "fold", "vwmarka"};

// Decimal is a type QVariant does not know by itself, and toString on it would give an empty text
// unless a converter were registered, so it is unpacked first.
QString text(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString() : v.toString(); }

// A printed grey line, its cells' values made as the line is read (a despatch runs to
// thousands of lines): the quantity is the meters of a despatch, the bales of a deal.
struct GreyLine {
    // Ids: the product of the line, and the received line it was despatched from (0 for a deal).
    qint64 prd = 0, received = 0;
    QString bale, desb, priceon, lot, marka;
    Decimal pcs, cut, quantity, price, amt, ignore, fold;
};

void greyLines(CellSink& sink, bool gd)
{
    // Works in three passes: the lines are read into memory, the received lines are fetched for
    // them in one query, and then the rows are written. Collecting the ids first saves a query per
    // line.
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    ResultSet* set = rs(S("PrintFll"));
    std::vector<GreyLine> lines;
    if (set) {
        // Each value read straight from the line, only those the writer prints.
        int at[std::size(kLineCols)];
        for (size_t c = 0; c < std::size(kLineCols); ++c) at[c] = set->columnIndex(QLatin1String(kLineCols[c]));
        // Columns the document does not print are treated as absent by position -1, even where the
        // set has them.
        if (gd) at[LBales] = -1;
        else
            for (LineCol c : {LRec, LDesb, LLot, LAmt, LMeter}) at[c] = -1;
        bool textCol[std::size(kLineCols)];
        // The kind is settled once per column instead of once per cell; the test for at[c] >= 0
        // has to come first because it guards the index into columns().
        for (size_t c = 0; c < std::size(kLineCols); ++c) textCol[c] = at[c] >= 0 && set->columns()[at[c]].kind == Kind::Text;
        // A text column's value as its text; any other's as the cell prints it.
        const auto str = [&](LineCol c) { return textCol[c] ? set->text(at[c]) : text(set->value(at[c])); };
        const auto n = [&](LineCol c) { return set->num(at[c]); };
        const auto id = [&](LineCol c) { return set->integer(at[c]); };
        const qint64 uid = idv(h, "uid");
        bool theirs = true;
        lines.reserve(size_t(set->rowCount()));
        // The callback has no way to end the walk, so the flag stays false after the first foreign
        // line and the remaining ones are passed over, which gives the same lines as voucherLines.
        set->eachRow([&] {
            theirs = theirs && id(LUid) == uid;
            if (!theirs) return;
            // The values are matched to GreyLine by position, so this order has to follow the
            // order of its fields. A field inserted there without a value here would shift the
            // ones after it.
            lines.push_back({id(LPrd), gd ? id(LRec) : 0, str(LBale), str(LDesb), str(LPriceon), str(LLot), str(LMarka), n(LPcs),
                             n(LCut), n(gd ? LMeter : LBales), n(LPrice), gd ? n(LAmt) : Decimal(), n(LIgnore), n(LFold)});
        });
    }
    const Names prd("prd");
    QHash<qint64, Received> rec;
    if (gd) {
        std::vector<qint64> sources;
        sources.reserve(lines.size());
        for (const GreyLine& l : lines) sources.push_back(l.received);
        rec = receivedLines(std::move(sources));
    }
    // The row is raised before writing, so the first line lands on row 55: three lines take rows
    // 55 to 57 with serials 1 to 3.
    int row = 54, serial = 0;
    for (const GreyLine& l : lines) {
        ++row;
        ++serial;
        sink.putAt(row, 1, serial);
        sink.putAt(row, 2, prd(l.prd));
        sink.putAt(row, 3, l.bale);
        sink.putAt(row, 4, l.pcs);
        sink.putAt(row, 5, l.cut);
        sink.putAt(row, 6, l.quantity);
        sink.putAt(row, 7, l.price);
        // Columns 8 to 11, 13, 14 and 17 belong to despatches and are left untouched for a deal.
        // Column 12 is not written for either.
        if (gd) {
            sink.putAt(row, 8, l.amt);
            const auto it = rec.constFind(l.received);
            // Without a received line, or after a failed query, the four cells are written as
            // blanks.
            const bool found = it != rec.cend();
            sink.putAt(row, 9, found ? it->bn : QString());
            sink.putAt(row, 10, found ? it->bdate : QString());
            sink.putAt(row, 11, found ? prd(it->quality) : QString());
            sink.putAt(row, 13, found ? it->party : QString());
            sink.putAt(row, 14, l.desb);
        }
        sink.putAt(row, 15, l.priceon);
        sink.putAt(row, 16, l.ignore);
        if (gd) sink.putAt(row, 17, l.lot);
        // A fold of zero counts as not given and prints as 100; a fold of 95 prints as 95.
        sink.putAt(row, 18, l.fold.isZero() ? Decimal(100) : l.fold);
        sink.putAt(row, 19, l.marka);
    }
}

// ---- trading orders ----------------------------------------------------------------------

Cells orderHead(const printroute::Values& v)
{
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    const Row tpt = masterRow("tpt", idv(h, "id_mtpt"));
    const Row agt = masterRow("agt", idv(h, "id_magt"));
    const Row party = masterRow("mas", idv(h, "id_mas"));
    Cells c = companyCells(true);
    c << req("pname", txt(party, "name")) << req("padd1", txt(party, "add1")) << req("padd2", txt(party, "add2"))
      << req("PCITY", txt(party, "city")) << req("PDISCT", txt(party, "disct")) << req("PTIN", quoted(txt(party, "rstno")))
      << req("PPHONE", quoted(txt(party, "phone1"))) << req("ORIGDUP", v.DosOrigDup)
      << req("CSCR", trim(h, "cscr") == u"2" ? S("CASH") : S("CREDIT")) << req("BN", trim(h, "slno"))
      << req("DATE", xc8toc(txt(h, "date"))) << req("ORDNO", txt(h, "bn")) << req("ORDDT", headDate(h.value(S("bdate"))));
    // With the setting off the cell is missing from the list, so the template is not required to
    // have it either.
    if (setting(S("ORDINBALES")).toBool()) c << req("cases", dec(numv(h, "ordbales")));
    c << req("REMARK", txt(h, "remark")) << req("REMARKB", txt(h, "remarkb")) << req("ROFF", dec(numv(h, "roamt")))
      << req("TPT", trim(tpt, "name")) << req("AGTNM", trim(agt, "name")) << req("STATION", trim(h, "station"))
      << req("AMT", dec(numv(h, "amt")));
    // A bank line is added when its setting has text, so a template without these names still
    // serves where no bank is set.
    for (const char* b : {"CBANK1", "CBANK2"})
        if (!settingText(b).trimmed().isEmpty()) c << req(b, settingText(b));
    c << req("FREIGHT", dec(numv(h, "fret"))) << req("INSURANCE", dec(numv(h, "insu"))) << req("PACKING", dec(numv(h, "postag")))
      << req("ADD", dec(numv(h, "addamt"))) << req("DISCOUNT", dec(numv(h, "onamt"))) << req("SST", txt(h, "sst"))
      << req("FOR", txt(h, "for")) << req("LESS", dec(numv(h, "less"))) << req("VAT", dec(numv(h, "lstamt")))
      << req("NET", dec(numv(h, "netamt"))) << req("AWORD", amountWords(numv(h, "netamt")));
    return c;
}

QString priceBasis(const QString& priceon)
{
    // F and M both mean a price per meter. The trailing space is needed because ordprint appends
    // the net word: "P.Mtr " and "S.Net" give "P.Mtr S.Net". Any other code adds nothing.
    const QString p = priceon.trimmed().toUpper();
    if (p == u"F" || p == u"M") return S("P.Mtr ");
    if (p == u"K") return S("P.Kg ");
    if (p == u"P") return S("P.Pcs ");
    return {};
}

// ---- felt jober bills --------------------------------------------------------------------

Cells feltHead(const printroute::Values& v)
{
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    const Row agt = masterRow("agt", idv(h, "id_magt"));
    const Row party = masterRow("mas", idv(h, "id_mas"));
    Cells c = companyCells(false);
    c << req("pname", txt(party, "name")) << req("padd1", txt(party, "add1")) << req("padd2", txt(party, "add2"))
      << req("PCITY", txt(party, "city")) << req("PDISCT", txt(party, "disct")) << req("PTIN", quoted(txt(party, "rstno")))
      << req("PPHONE", quoted(txt(party, "phone1"))) << req("ORIGDUP", v.DosOrigDup) << req("BN", trim(h, "slno"))
      << req("DATE", xc8toc(txt(h, "date"))) << req("REMARK", txt(h, "remark")) << req("REMARKB", txt(h, "remarkb"))
      << req("ROFF", dec(numv(h, "roamt"))) << req("AGTNM", trim(agt, "name")) << req("AMT", dec(numv(h, "amt")))
      << req("NET", dec(numv(h, "netamt"))) << req("AWORD", amountWords(numv(h, "netamt")));
    return c;
}

} // namespace

// The required names come from building the very cells the writer will put, so the two lists
// cannot drift apart. The price is that the header and master rows are read a second time when the
// writer runs.
QStringList soudaRequired(const printroute::Values& v) { return requiredOf(greyHead(v, false)); }
QStringList gdRequired(const printroute::Values& v) { return requiredOf(greyHead(v, true)); }
QStringList ordRequired(const printroute::Values& v) { return requiredOf(orderHead(v)); }
// The two extra names mark the block that FeltMemBill stretches to the number of its rows.
QStringList feltRequired(const printroute::Values& v) { return requiredOf(feltHead(v)) << S("start") << S("end"); }

void SOUDAPRINT(CellSink& sink, const printroute::Values& v)
{
    write(sink, greyHead(v, false));
    greyLines(sink, false);
}

void gdprint(CellSink& sink, const printroute::Values& v)
{
    write(sink, greyHead(v, true));
    greyLines(sink, true);
}

void ordprint(CellSink& sink, const printroute::Values& v)
{
    write(sink, orderHead(v));
    // These switches are cells of the workbook itself, read through the sink; a missing name
    // counts as off.
    const auto on = [&](const char* name) { return sink.text(QLatin1String(name)).value_or(QString()) == u"1"; };
    // Unless the switch is "1", a description takes a row of its own below the line. Columns M and
    // N carry the two texts in either case.
    const bool desAOwnRow = !on("desAInVerti"), desBOwnRow = !on("desbInVerti");
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    const Names prd("prd"), pack("mpack");
    int row = 54, serial = 0;
    for (const Row& l : voucherLines(h)) {
        ++row;
        ++serial;
        put(sink, "A", row, serial);
        put(sink, "B", row, prd(idv(l, "id_mprd")));
        put(sink, "C", row, txt(l, "baleno"));
        put(sink, "D", row, dec(numv(l, "pcs")));
        put(sink, "E", row, dec(numv(l, "cut")));
        put(sink, "F", row, dec(numv(l, "meter")));
        put(sink, "G", row, dec(numv(l, "price")));
        put(sink, "H", row, dec(numv(l, "amt")));
        put(sink, "I", row, txt(l, "psno"));
        put(sink, "J", row, lineDate(l.value(S("psdt"))));
        put(sink, "K", row, pack(idv(l, "id_mpack")));
        put(sink, "M", row, txt(l, "desa"));
        put(sink, "N", row, txt(l, "desb"));
        put(sink, "O", row, txt(l, "priceon"));
        put(sink, "P", row, dec(numv(l, "ignorecut")));
        const QString net = numv(l, "sn") == Decimal(1) ? S("S.Net") : S("Net");
        // Remember which description rows were written for this line: they decide where the net
        // word goes and whether a spacer row is needed.
        bool a = false, b = false;
        // For a line on row 55 with desa "X", price basis F and sn 1, row 56 gets "(X)" in B and
        // "P.Mtr S.Net" in G.
        if (!trim(l, "desa").isEmpty() && desAOwnRow) {
            a = true;
            ++row;
            put(sink, "B", row, u'(' + trim(l, "desa") + u')');
            put(sink, "G", row, priceBasis(txt(l, "priceon")) + net);
        }
        if (!trim(l, "desb").isEmpty() && desBOwnRow) {
            b = true;
            ++row;
            put(sink, "B", row, u'(' + trim(l, "desb") + u')');
            // The net word is written once per line; if the desa row has it already, column G
            // stays free here. On this row it stands without the price basis.
            if (!a) put(sink, "G", row, net);
        }
        // Goods details come after this spacer: a line on row 55 with no descriptions but one
        // goods detail leaves row 56 empty, prints the detail on 57, and the next line starts on
        // 58.
        if (!a && !b) ++row;   // one empty row
        for (const char* g : {"goodsdtl", "goodsdtlb"})
            if (!trim(l, g).isEmpty()) put(sink, "B", ++row, u'(' + trim(l, g) + u')');
    }
}

QList<FeltRow> feltRows()
{
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    const Names pack("mpack");
    // Lines with the same date text, pack and price become one printed row: 10 and 15 pieces at
    // 12.50 add up to 25, while the same pack at 13.00 stays separate. The map also sets the print
    // order: date compared as text, then pack id, then price.
    std::map<std::tuple<QString, qint64, Decimal>, FeltRow> groups;
    for (const Row& l : voucherLines(h)) {
        const QString psdt = trim(l, "psdt");
        const qint64 p = idv(l, "id_mpack");
        const Decimal price = numv(l, "price");
        // The first line of a group creates it; later ones set the same key fields again and add
        // to the sums.
        FeltRow& g = groups[{psdt, p, price}];
        g.psdt = psdt;
        g.pack = p;
        g.packName = pack(p);
        g.price = price;
        g.pcs += numv(l, "pcs");
        g.amt += numv(l, "amt");
    }
    QList<FeltRow> out;
    for (const auto& [key, g] : groups) out << g;
    return out;
}

void FeltMemBill(XlWorkbook* wb, CellSink& sink, const printroute::Values& v)
{
    write(sink, feltHead(v));
    const QList<FeltRow> rows = feltRows();
    wb->activate(S("sheet1"));
    // Zero stands for no rows: the block is then not fitted and the writing below is skipped.
    const int first = rows.isEmpty() ? 0 : wb->fitBlock(S("start"), S("end"), int(rows.size()), {});
    const auto at = wb->resolveName(S("start"));
    if (first > 0 && at) {
        // The sheet is taken from the name "start" and the first row from fitBlock, so the
        // template may place the block anywhere, but the columns are fixed here.
        XlSheet* sh = at->first;
        for (int i = 0; i < rows.size(); ++i) {
            const FeltRow& r = rows[i];
            const int row = first + i;
            // These cells are set on the sheet directly and not through the sink, so text is
            // converted with CellSink::cellValue first; the figures are set as they are.
            sh->setValue(row, 1, CellSink::cellValue(lineDate(r.psdt)));
            sh->setValue(row, 5, CellSink::cellValue(r.packName));
            sh->setValue(row, 10, r.pcs);
            sh->setValue(row, 12, r.price);
            sh->setValue(row, 13, r.amt);
        }
    }
    // Done whether or not rows were written, so hdata is the active sheet when the writer ends.
    wb->activate(S("hdata"));
}

bool runTradeWorkbook(const printroute::Values& v, const QString& writer)
{
    const QString tpl = xlTemplateBase(v.printFll);
    // Any name other than the first three is taken as the felt bill, here and in the callback
    // below; a new writer needs its own branch in both places, besides its registration.
    const QStringList required = writer == u"SOUDAPRINT" ? soudaRequired(v)
                                 : writer == u"gdprint"  ? gdRequired(v)
                                 : writer == u"ordprint" ? ordRequired(v)
                                                         : feltRequired(v);
    return invworkbook::runTemplate(v, tpl, required, true, [&](XlWorkbook* wb) {
        WorkbookSink sink(wb);
        if (writer == u"SOUDAPRINT") SOUDAPRINT(sink, v);
        else if (writer == u"gdprint") gdprint(sink, v);
        else if (writer == u"ordprint") ordprint(sink, v);
        else FeltMemBill(wb, sink, v);
    });
}

void registerTradeWriters()
{
    for (const char* w : {"SOUDAPRINT", "gdprint", "ordprint", "FeltMemBill"}) {
        const QString name = QLatin1String(w);
        // The name is captured by value because the writer is called long after the loop has
        // ended.
        printroute::registerWriter(name, [name](const printroute::Values& v, QString*) { return runTradeWorkbook(v, name); });
    }
}

} // namespace tradeworkbooks
