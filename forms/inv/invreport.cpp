/*
 * Prints one voucher through a report layout fed by named values and a line set. rptBillPrint
 * loads the layout, builds and sums the lines, gathers the header values, runs the layout and
 * closes the line set; the order matters because the values include the line sums. Lines are
 * copied straight from rows in memory when fillHeld accepts them, and joined by SQL in the local
 * engine when it does not. Both ways share the column table kExtras and must give the same rows
 * and defaults.
 */
#include "invreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "drnoteout.h"
#include "msg.h"
#include "numbers.h"
#include "printroute.h"
#include "printrows.h"
#include "resultset.h"
#include "sqltext.h"
#include <iterator>
#include <optional>

namespace invreport {

namespace {

using namespace printrows;

QString S(const char* s) { return QString::fromLatin1(s); }
const QString kLines = QStringLiteral("PrintFllData");

// A stored date as DD/MM/YY; `none` for 1990-01-01, an empty or an unreadable one.
QString shortDate(const QVariant& v, const QString& none = {})
{
    const QDate d = dateValue(v);
    return d.isValid() ? d.toString(S("dd/MM/yy")) : none;
}

// The voucher's row of the book family's consignee and dealer table; empty when none.
Row consigneeRow(const QString& table, qint64 uid)
{
    Row out;
    Connection* c = Connection::get(ctx().compcn);
    // With no table name or no connection the result is an empty row without a message, while a
    // failed query shows the server's error first. billValues reads an empty row as no change of
    // address.
    if (table.isEmpty() || !c) return out;
    const QString name = S("PrintFlht");
    if (c->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(table, QString::number(uid)), name) >= 0)
        out = rowOf(rs(name), 1);
    else
        msg::serverError(c->lastError());
    unUSE(name);
    return out;
}

void positionOn(const char* set, qint64 id) { masterRow(set, id); }

// The extra columns of the line set, each from a master's column (or its value for none).
struct Extra {
    const char* name;
    Kind kind;
    int len, dec;
    bool fromPack;
    const char* column;
};
// Entry i becomes column nLines + i of the line set, so the extras must be appended in this order.
// With 40 columns in the lines, prdname is column 40 and pkname column 44, counted from 0. The
// kind also settles the default: empty text or 0.
constexpr Extra kExtras[] = {{"prdname", Kind::Text, 100, 0, false, "name"}, {"prcut", Kind::Number, 10, 2, false, "cut"},
                             {"isLessMtr", Kind::Integer, 0, 0, false, "islessmtr"},
                             {"prignorecut", Kind::Integer, 0, 0, false, "ignorecut"},
                             {"pkname", Kind::Text, 100, 0, true, "name"}};

// The rows of a held master by id (from 0); false when its ids are not one a row.
bool rowsById(ResultSet* set, QHash<qint64, int>* out)
{
    int row = 0;
    bool unique = true;
    set->forEachRow({set->columnIndex(QStringLiteral("id"))}, [&](const QVariantList& v) {
        // A repeated id rules the copy out, because the join would give a line two rows where the
        // map can give it one. Null ids match nothing in a join and stay out of the map.
        if (!v.value(0).isNull() && unique) unique = !out->contains(v.value(0).toLongLong());
        if (!v.value(0).isNull()) out->insert(v.value(0).toLongLong(), row);
        // Rows with a null id are still counted, so the stored numbers stay true positions in the
        // set: ids 7, null, 9 give 7 at 0 and 9 at 2.
        ++row;
    });
    return unique;
}

// The line set filled from the lines and masters still held in memory, without the local
// engine: the same rows the join below makes. Nothing, with nothing written, when a set is not
// held, a master has one id twice, or a column is of another kind than the join needs;
// otherwise whether the rows were stored.
std::optional<bool> fillHeld(ResultSet* data, ResultSet* lines, ResultSet* prd, ResultSet* pack)
{
    if (!lines->held()) return std::nullopt;
    const int nLines = int(lines->columns().size());
    const int prdAt = lines->columnIndex(QStringLiteral("id_mprd")), packAt = lines->columnIndex(QStringLiteral("id_mpack"));
    const auto isId = [](ResultSet* set, int col) { return col < 0 || set->columns().at(col).kind == Kind::Integer; };
    QHash<qint64, int> prdRows, packRows;
    const auto joinable = [&](ResultSet* m, int lineId, QHash<qint64, int>* rows) {
        // A master that is absent or has no id column does not stop the copy: its extras take
        // their defaults, just as the SQL way then leaves its join out.
        if (!m || !m->hasColumn(QStringLiteral("id"))) return true;
        return m->held() && lineId >= 0 && isId(lines, lineId) && isId(m, m->columnIndex(QStringLiteral("id"))) && rowsById(m, rows);
    };
    if (!joinable(prd, prdAt, &prdRows) || !joinable(pack, packAt, &packRows)) return std::nullopt;
    int srcCol[std::size(kExtras)];
    for (size_t i = 0; i < std::size(kExtras); ++i) {
        ResultSet* m = kExtras[i].fromPack ? pack : prd;
        const bool joined = m && m->hasColumn(QStringLiteral("id"));
        srcCol[i] = joined ? m->columnIndex(QLatin1String(kExtras[i].column)) : -1;
        // The refusals all come before the writer below is made, so nullopt means nothing was
        // written and the join may still fill the set.
        if (srcCol[i] >= 0 && m->columns().at(srcCol[i]).kind != kExtras[i].kind) return std::nullopt;
    }
    ServerRows out(data);
    int row = 0;
    bool whole = true;
    lines->forEachRow({prdAt, packAt}, [&](const QVariantList& ids) {
        // startFrom stands before whole so that it runs for each line even after a failure;
        // swapped, the short circuit would skip it.
        whole = out.startFrom(*lines, row) && whole;
        const auto at = [&](const QHash<qint64, int>& rows, const QVariant& id) {
            // A null id and an id with no master row both give -1, which leads to the defaults, as
            // a LEFT JOIN would.
            return id.isNull() ? -1 : rows.value(id.toLongLong(), -1);
        };
        const int prdRow = at(prdRows, ids.value(0)), packRow = at(packRows, ids.value(1));
        for (size_t i = 0; i < std::size(kExtras); ++i) {
            const int col = nLines + int(i);
            const int from = kExtras[i].fromPack ? packRow : prdRow;
            // When there is no master row, no such column, or copy gives false, the extra gets
            // empty text or 0, the values IFNULL supplies in the join.
            if (from >= 0 && srcCol[i] >= 0 && out.copy(col, *(kExtras[i].fromPack ? pack : prd), from, srcCol[i])) continue;
            if (kExtras[i].kind == Kind::Text) out.text(col, "", 0);
            else out.number(col, qint64(0));
        }
        out.step();
        ++row;
    });
    return out.finish() && whole;
}

} // namespace

LineSums buildPrintFllData()
{
    LineSums sums;
    ResultSet* lines = rs(S("PrintFll"));
    ResultSet* prd = rs(S("prd"));
    ResultSet* pack = rs(S("mpack"));
    // A line set left from an earlier voucher is closed first, so that an early return cannot
    // leave old lines to be printed.
    unUSE(kLines);
    if (!lines) return sums;
    // Lines whose product or pack has no master row stay, with blank names, so that the print
    // shows every billed line and its sums match the voucher.
    const QString prdJoin = prd && prd->hasColumn(S("id"))
                                ? QStringLiteral(" LEFT JOIN %1 p ON p.id = l.id_mprd").arg(prd->table())
                                : QString();
    const QString packJoin = pack && pack->hasColumn(S("id"))
                                 ? QStringLiteral(" LEFT JOIN %1 k ON k.id = l.id_mpack").arg(pack->table())
                                 : QString();
    // Makes one selected value: with the product joined, cut gives IFNULL(p.cut, 0); without the
    // join or the column it is the bare 0. The joined flag is tested first because r may be null
    // when it is false.
    const auto col = [&](bool joined, ResultSet* r, const char* alias, const char* column, const char* none) {
        return joined && r->hasColumn(QLatin1String(column)) ? QStringLiteral("IFNULL(%1.%2, %3)").arg(QLatin1String(alias), QLatin1String(column), QLatin1String(none))
                                                            : QLatin1String(none);
    };
    const bool p = !prdJoin.isEmpty(), k = !packJoin.isEmpty();
    QVector<Column> cols = lines->columns();
    QStringList names;
    for (const Column& c : cols) names << u'"' + c.name + u'"';
    for (const Extra& e : kExtras) cols << Column{QLatin1String(e.name), e.kind, e.len, e.dec};
    ResultSet* data = local::create(kLines, cols);
    // A server read's rows are copied as they are held; otherwise the join runs inside the
    // local engine, which first stores every held set in its tables.
    const std::optional<bool> copied = data ? fillHeld(data, lines, prd, pack) : std::nullopt;
    const auto joined = [&] {
        QStringList extras, values;
        for (const Extra& e : kExtras) {
            const char* none = e.kind == Kind::Text ? "''" : "0";
            extras << QLatin1String(e.name);
            values << (e.fromPack ? col(k, pack, "k", e.column, none) : col(p, prd, "p", e.column, none));
        }
        return local::exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT l.%4, %5 FROM %6 l%7%8 ORDER BY l.rowid")
                               .arg(data->table(), names.join(u','), extras.join(S(", ")), names.join(S(", l.")), values.join(S(", ")),
                                    lines->table(), prdJoin, packJoin))
               >= 0;
    };
    // The join runs only when fillHeld declined with nullopt. A false from it means that storing
    // failed, and goes to the error without a second try on a set that may be partly filled.
    if (!data || !(copied ? *copied : joined())) {
        msg::error(S("The lines cannot be prepared for printing: ") + local::lastError(), kPrintTitle);
        unUSE(kLines);
        return sums;
    }
    data->invalidate();
    data->forEachRow({data->columnIndex(S("pcs")), data->columnIndex(S("meter")), data->columnIndex(S("amt"))},
                     [&](const QVariantList& r) {
                         sums.pcs += numOf(r.value(0));
                         sums.meter += numOf(r.value(1));
                         sums.amt += numOf(r.value(2));
                     });
    data->first();
    return sums;
}

printlayout::ReportValues billValues(const printroute::Values& v, const LineSums& lines)
{
    printlayout::ReportValues out;
    const QString sub = v.subtype.trimmed().toUpper();
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    positionOn("tpt", idv(h, "id_mtpt"));
    positionOn("agt", idv(h, "id_magt"));
    const Row principal = agencyPrincipal(v.busstype, h);
    const Row party = masterRow("mas", idv(h, "id_mas"));
    const Context& c = ctx();

    struct Block {
        QString name, add1, add2, add3, city, phone;
    };
    Block company{c.compname.trimmed(), c.compadd1.trimmed(), c.compadd2.trimmed(), QString(), c.compcity.trimmed(),
                  settingText("CPHN1").trimmed() + u' ' + settingText("CPHN2").trimmed()};
    struct Party {
        QString name, add1, add2, add3, city, pin, dict, tin, phone, state, station;
    };
    Party p{txt(party, "name"), txt(party, "add1"), txt(party, "add2"), txt(party, "add3"), trim(party, "city"),
            txt(party, "pin"), txt(party, "disct"), txt(party, "rstno"), txt(party, "phone1"), txt(party, "pstate"),
            txt(h, "station")};
    bool addChange = false;
    if (sub == u"SIP" || (sub == u"SLI" && numv(h, "istptcopy") == Decimal(1))) {
        const Row cons = consigneeRow(v.invflht, idv(h, "uid"));
        // Finding a row is enough to set AddChange1; the two address blocks change only when
        // is_consign is 1 as well.
        addChange = !cons.isEmpty();
        if (addChange && numv(cons, "is_consign") == Decimal(1)) {
            company = {trim(cons, "send_name"), trim(cons, "send_add1"), trim(cons, "send_add2"), trim(cons, "send_add3"),
                       trim(cons, "send_city"), trim(cons, "send_phone")};
            // The values follow the order of Party's fields. The dealer's city fills both city and
            // dict, and pin, tin and state are blanked so that the master party's do not appear
            // beside the dealer's address.
            p = {trim(cons, "dlr_name"), trim(cons, "dlr_add1"), trim(cons, "dlr_add2"), trim(cons, "dlr_add3"),
                 trim(cons, "dlr_city"), QString(), trim(cons, "dlr_city"), QString(), trim(cons, "dlr_phone"), QString(),
                 trim(cons, "dlr_statio")};
        }
    }
    const Decimal roff = numv(h, "roamt");
    // roamt is split by sign so that either figure grows by a positive amount. With less 100 and
    // roamt -0.40, less21 is 100.40 and add21 is just addamt; with roamt 0.40, less21 stays 100
    // and add21 gains 0.40.
    const Decimal less21 = numv(h, "less") + (roff.isNegative() ? -roff : Decimal());
    const Decimal add21 = numv(h, "addamt") + (roff > Decimal() ? roff : Decimal());
    const AmountWords words = ntw(numv(h, "netamt"), 80);

    // The names are the keys a layout reads, so their uneven spelling has to stay. The totals
    // nest: less1 holds less21, and add11 holds add21. With less21 at 100.40, sst 5, onamt 10 and
    // for 0, less1 is 115.40.
    const QList<std::pair<const char*, QVariant>> table{
        {"PcompName", company.name}, {"Pcompadd1", company.add1}, {"Pcompadd2", company.add2}, {"Pcompadd3", company.add3},
        {"Pcompcity", company.city}, {"PcompPhone", company.phone},
        {"pmasname", p.name}, {"pmasadd1", p.add1}, {"pmasadd2", p.add2}, {"pmasadd3", p.add3}, {"pmascity", p.city},
        {"pmaspin", p.pin}, {"pmasdict", p.dict}, {"pmastin", p.tin}, {"pmasphone", p.phone}, {"pmasstate", p.state},
        {"Pmasstatio", p.station}, {"psuppname", txt(principal, "name")}, {"psuppcity", trim(principal, "city")}, {"AddChange1", addChange}, {"ORIGDUP", v.DosOrigDup},
        {"CSCR", trim(h, "cscr") == u"2" ? S("CASH") : S("CREDIT")},
        {"Billno", sub == u"PHI" || sub == u"PGD" ? trim(h, "slno") : trim(h, "bn")},
        {"orddt21", shortDate(h.value(S("orddt")), S(" "))}, {"grdt21", shortDate(h.value(S("grdt")))},
        {"duedate21", shortDate(h.value(S("duedate")))},
        {"w1", words.w1}, {"w2", words.w2}, {"w3", words.w3},
        {"less21", dec(less21)},
        {"less1", dec(numOf(trim(h, "sst")) + numv(h, "onamt") + numOf(trim(h, "for")) + less21)},
        {"add21", dec(add21)},
        {"add11", dec(numv(h, "insu") + numv(h, "postag") + add21 + numv(h, "fret"))},
        {"pcs1", dec(lines.pcs)}, {"meter1", dec(lines.meter)}, {"amt1", dec(lines.amt)},
    };
    for (const auto& [name, value] : table) out.set(QLatin1String(name), value);
    if (sub == u"SLI" && !trim(h, "confno").isEmpty()) out.set(S("CONFDT21"), shortDate(h.value(S("confdt"))));
    if (v.tptCopy) {
        // With speratelr1 at 1 the copy counts as one bale and takes its figures from the printed
        // lines: lines of 20 pcs give 1 bale and 20 pcs, whatever the header holds. Otherwise the
        // header's totals are used.
        const bool bale = v.speratelr1 == 1;
        out.set(S("flhNoBales"), dec(bale ? Decimal(1) : numv(h, "nobales")));
        out.set(S("flhPcs"), dec(bale ? lines.pcs : numv(h, "pcs")));
        out.set(S("flhMeter"), dec(bale ? lines.meter : numv(h, "meter")));
        out.set(S("flhAmt"), dec(bale ? lines.amt : numv(h, "amt")));
    }
    return out;
}

std::optional<printlayout::Layout> reportLayout(const QString& name, QString* path)
{
    const QString file = printlayout::formatsLayoutPath(name);
    // Set before the checks, so the caller gets an empty path when no file was found, and the
    // file's path even when it cannot be loaded.
    if (path) *path = file;
    if (file.isEmpty()) {
        msg::error(kNoPrintFile, kPrintTitle);
        return std::nullopt;
    }
    QString why;
    std::optional<printlayout::Layout> layout = printlayout::loadFile(file, &why);
    if (!layout) msg::error(QStringLiteral("%1: %2").arg(kNoPrintFile, why), kPrintTitle);
    return layout;
}

bool rptBillPrint(const printroute::Values& v, const QString& file)
{
    const std::optional<printlayout::Layout> layout = reportLayout(file);
    if (!layout) return true;   // this voucher is skipped; the run goes on
    const LineSums sums = buildPrintFllData();
    const printlayout::ReportValues values = billValues(v, sums);
    const bool ok = printlayout::runReport(*layout, file, values, v.ViewMode, v.lstpagePrint);
    // Closed whatever the run returned, so the next voucher starts without this one's lines.
    unUSE(kLines);
    return ok;
}

bool RptPROC(const printroute::Values& v) { return rptBillPrint(v, v.printFll); }

void registerReportWriters()
{
    printroute::registerWriter(S("rptBillPrint"), [](const printroute::Values& v, QString*) { return RptPROC(v); });
    drnoteout::registerMemoWriters();
}

} // namespace invreport
