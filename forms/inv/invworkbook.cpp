/*
 * Fills spreadsheet templates with a voucher's figures, then shows or prints the saved copy.
 * runWorkbook picks the template and the names it must contain, and runTemplate opens it, checks
 * those names, calls the writer, regroups the amounts and saves. The writers read the voucher from
 * the result sets PrintFlh, PrintFlht and PrintFll and write through a CellSink, so the same code
 * can fill a real workbook or a map held in memory. Bills also pass through growLineBlock, which
 * must come after the writer because it looks for the last line row that was filled.
 */
#include "invworkbook.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "invlinestyles.h"
#include "printrows.h"
#include "msg.h"
#include "numbers.h"
#include "printroute.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tradeworkbooks.h"
#include "xlformula.h"
#include "xlobj.h"
#include "xltextfit.h"
#include <QRegularExpression>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

// ---- the sinks ------------------------------------------------------------------------------

XlValue CellSink::cellValue(const QVariant& value)
{
    // A null or invalid value becomes an empty cell, which is how the writers below blank a
    // column.
    if (!value.isValid() || value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QString) return textValue(value.toString());
    return XlValue::fromVariant(value);
}

XlValue CellSink::textValue(const QString& t)
{
    if (t.isEmpty()) return {};
    // One leading apostrophe, the spreadsheet mark for text, is dropped: '0123 is stored as the
    // text 0123, its zero kept.
    return t.startsWith(u'\'') ? XlValue(t.mid(1)) : XlValue(t);
}

bool WorkbookSink::has(const QString& name) const { return xlMissingNames(*m_wb, {name}).isEmpty(); }

std::optional<QString> WorkbookSink::text(const QString& name) const
{
    // No value means that the template lacks the name, which differs from a cell that is there but
    // blank. readOptions relies on that difference for its defaults.
    if (!m_wb->resolve(name)) return std::nullopt;
    return m_wb->value(name).display();
}

void WorkbookSink::store(const QString& ref, XlValue&& v) { m_wb->setValue(ref, std::move(v)); }

void WorkbookSink::storeAt(int row, int col, XlValue&& v)
{
    // Without an active sheet the value is dropped, so the sheet to be filled must be activated
    // before a writer runs.
    if (XlSheet* sh = m_wb->activeSheet()) sh->setValue(row, col, std::move(v));
}

// Turns an address into a sortable number, or gives nothing when the text is a name. AB12 yields
// column 1 * 26 + 2 = 28 and row 12. Small letters are not taken as an address, so callers pass
// capitals.
std::optional<quint64> SinkCells::addressKey(const QString& ref)
{
    const qsizetype n = ref.size();
    qsizetype i = 0;
    int col = 0, row = 0;
    // A fourth letter is read on purpose, so that a name such as ABCD1 ends with i at 4 and is
    // refused below.
    for (; i < n && i < 4 && ref[i] >= u'A' && ref[i] <= u'Z'; ++i) col = col * 26 + (ref[i].unicode() - u'A' + 1);
    // One to three letters, then a row number without leading zeros, as xlCellRef writes it.
    if (i == 0 || i > 3 || col > kXlMaxCol || i == n || ref[i] == u'0') return std::nullopt;
    for (; i < n; ++i) {
        // Testing the row before multiplying keeps it from overflowing on a long run of digits;
        // the exact limit is checked after the loop.
        if (ref[i] < u'0' || ref[i] > u'9' || row > kXlMaxRow / 10) return std::nullopt;
        row = row * 10 + (ref[i].unicode() - u'0');
    }
    if (row > kXlMaxRow) return std::nullopt;
    return key(row, col);
}

const XlValue* SinkCells::find(const QString& ref) const
{
    if (const std::optional<quint64> k = addressKey(ref)) {
        // The binary search depends on m_at being sorted by key, an order that insertAt keeps. The
        // pointer returned leads into the container, so it must not be held across an insert.
        const auto it = std::lower_bound(m_at.cbegin(), m_at.cend(), *k, [](const auto& e, quint64 x) { return e.first < x; });
        return it != m_at.cend() && it->first == *k ? &it->second : nullptr;
    }
    const auto it = m_named.constFind(ref);
    return it == m_named.cend() ? nullptr : &*it;
}

bool SinkCells::contains(const QString& ref) const { return find(ref) != nullptr; }

XlValue SinkCells::value(const QString& ref) const
{
    const XlValue* v = find(ref);
    return v ? *v : XlValue();
}

void SinkCells::insertAt(int row, int col, XlValue&& v)
{
    const quint64 k = key(row, col);
    // Writers mostly go down the sheet, and the key holds the row above the column bits, so a new
    // cell usually belongs at the end and needs no search. A key equal to the last one falls
    // through and is overwritten below.
    if (m_at.empty() || m_at.back().first < k) {
        m_at.emplace_back(k, std::move(v));
        return;
    }
    const auto it = std::lower_bound(m_at.begin(), m_at.end(), k, [](const auto& e, quint64 x) { return e.first < x; });
    if (it != m_at.end() && it->first == k) it->second = std::move(v);
    else m_at.emplace(it, k, std::move(v));
}

void SinkCells::insert(const QString& ref, XlValue&& v)
{
    // The address is unpacked again so that a cell written as B55 and one written by row and
    // column share one entry.
    if (const std::optional<quint64> k = addressKey(ref)) insertAt(int(*k >> kColBits), int(*k & kColMask), std::move(v));
    else m_named.insert(ref, std::move(v));
}

MapSink::MapSink(const QStringList& names, const QMap<QString, QString>& options)
{
    for (const QString& n : names) m_names.insert(n.toUpper());
    m_any = names.contains(QStringLiteral("*"));
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        m_options.insert(it.key().toUpper(), it.value());
        // An option keyed by a cell address, such as L54, can be read as text but is not added to
        // the defined names.
        if (!xlParseRange(it.key())) m_names.insert(it.key().toUpper());
    }
}

std::optional<QString> MapSink::text(const QString& name) const
{
    // Answers come from the options given at construction; cells stored since then are not looked
    // at.
    const auto it = m_options.find(name.toUpper());
    if (it == m_options.end()) return std::nullopt;
    return *it;
}

void MapSink::store(const QString& ref, XlValue&& v) { cells.insert(ref.toUpper(), std::move(v)); }

void MapSink::storeAt(int row, int col, XlValue&& v) { cells.insertAt(row, col, std::move(v)); }

QMap<QString, QString> MapSink::shown() const
{
    QMap<QString, QString> out;
    cells.forEach([&](const QString& key, const XlValue& v) {
        // Cells written as empty are left out, so a blanked cell and one that was not written look
        // the same here.
        if (!v.isEmpty()) out.insert(key, v.display());
    });
    return out;
}

namespace invworkbook {

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
const QString kTitle = QStringLiteral("Zav:ERROR");

using namespace printrows;

// A date as the named cells take it: text DD-MM-YYYY; `none` when there is none.
QString dateCell(const QVariant& v, const QString& none = {})
{
    const QDate d = dateValue(v);
    return d.isValid() ? quoted(d.toString(S("dd-MM-yyyy"))) : none;
}

// The consignee block, in its order; the first name the template lacks ends it.
Cells consigneeCells(const Row& buyer)
{
    QString state, code;
    // The state is found through the city's name in the area master. Without a connection the name
    // and code stay empty, and their cells are still put.
    if (Connection* c = Connection::get(ctx().compcn)) {
        const QString name = S("PrintState");
        if (c->query(QStringLiteral("SELECT s.name AS name, s.tincode AS tincode FROM marea a JOIN mstates s ON s.id = a.id_mstates "
                                    "WHERE a.name = %1 LIMIT 1")
                         .arg(sqlq(trim(buyer, "city"))),
                     name)
            >= 0) {
            const Row r = rowOf(rs(name), 1);
            state = trim(r, "name");
            code = trim(r, "tincode");
        }
        unUSE(name);
    }
    const QString pin = trim(buyer, "pin");
    // With the setting at 1, city Surat, pin 395003 and district Surat give "Surat-395003 DIST.
    // Surat"; otherwise "Surat   [Surat]". A pin of three characters or fewer is left out, though
    // the dash stays.
    const QString city = setting(S("CITYPRNS")).toInt() == 1
                             ? trim(buyer, "city") + u'-' + (pin.size() > 3 ? pin : QString()) + S(" DIST. ") + trim(buyer, "disct")
                             : txt(buyer, "city") + S("   [") + trim(buyer, "disct") + u']';
    QString gst;
    // The order matters: invtype 4 takes othno even when a GSTIN is present, and PAN with AADHAR
    // stands in when the GSTIN is blank.
    if (numv(buyer, "invtype") == Decimal(4)) gst = txt(buyer, "othno");
    else if (trim(buyer, "gstin").isEmpty()) gst = S("PAN:") + trim(buyer, "pan") + S(", AADHAR:") + trim(buyer, "aadhar");
    else gst = txt(buyer, "gstin");
    const QString phone2 = trim(buyer, "phone2");
    const QString phone = quoted(trim(buyer, "stdcode") + u' ' + trim(buyer, "phone1") + (phone2.isEmpty() ? QString() : S(", ") + phone2));
    return {opt("spname", trim(buyer, "prntname").isEmpty() ? txt(buyer, "name") : txt(buyer, "prntname")),
            opt("spadd1", txt(buyer, "add1")), opt("spadd2", txt(buyer, "add2")), opt("spadd3", txt(buyer, "add3")),
            opt("spcity", city), opt("spstate", quoted(state)), opt("spstatecode", quoted(code)),
            opt("spgstin", gst), opt("spphone", phone)};
}

// What BILLPRINT writes for one voucher, worked out before anything is written.
struct BillPlan {
    Cells head;         // up to the order cells
    Cells tail;         // after the option cells
    Cells consignee;    // the consignee block (its own rule)
    Row h;
};

// Works out the whole bill without touching a sink. It runs twice for a voucher, first for the
// names the template must have and then for the values, so both passes have to reach the same
// cells.
BillPlan billPlan(const printroute::Values& v)
{
    BillPlan p;
    const QString sub = v.subtype.trimmed().toUpper();
    p.h = rowOf(rs(S("PrintFlh")), 1);
    const Row& h = p.h;
    Row consign;
    if ((sub == u"SLI" || sub == u"SIP") && !v.invflht.isEmpty()) {
        // The print screen reads the voucher's row with its other sets (none: it has no row);
        // a set of another voucher's, or none, and it is read here.
        ResultSet* read = rs(S("PrintFlht"));
        const Row first = rowOf(read, 1);
        // An open set with no rows counts as already read: the consignment stays empty and no
        // query is sent. A missing set, or one holding another voucher's uid, leads to the query.
        if (read && (read->rowCount() == 0 || idv(first, "uid") == idv(h, "uid"))) consign = first;
        else consign = firstServerRow(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(v.invflht, QString::number(idv(h, "uid"))));
    }
    const bool consigned = !consign.isEmpty() && numv(consign, "is_consign") == Decimal(1);
    const Row tpt = masterRow("tpt", idv(h, "id_mtpt"));
    const Row agt = masterRow("agt", idv(h, "id_magt"));
    // A transport copy counts as such when the run asks for one and either the setting covers all
    // vouchers or this voucher carries the flag.
    const bool tptBill = v.tptCopy && (setting(S("TPTCOPYALLPRN")).toBool() || numv(h, "istptcopy") == Decimal(1));
    const bool tptConsigned = sub == u"SLI" && tptBill && consigned;
    Cells& c = p.head;
    c << companyCells(true);
    // The voucher's party, its row read from the master once; a later call only puts the master
    // back on it, as reading it again would.
    Row party;
    // -1 means not looked up yet. A lookup that gives 0 is remembered too, and later calls then
    // leave the master where it stands.
    int partyAt = -1;
    const auto readParty = [&] {
        ResultSet* m = rs(S("mas"));
        if (partyAt < 0) {
            partyAt = masterRecno("mas", idv(h, "id_mas"));
            party = rowOf(m, partyAt);
        } else if (partyAt > 0 && m) {
            m->go(partyAt);
        }
    };
    // The consignment's sender takes the company's cells and its dealer the party's, so these
    // cells need nothing from the party master.
    const auto consignorDealer = [&](const QString& tin) {
        c << req("compnm", trim(consign, "send_name"))
          << req("compad1", trim(consign, "send_add1") + u',' + trim(consign, "send_add2"))
          << req("COMPCT1", trim(consign, "send_city")) << req("comptin", QString());
        c << req("pname", txt(consign, "dlr_name")) << req("padd1", txt(consign, "dlr_add1")) << req("padd2", txt(consign, "dlr_add2"))
          << req("padd3", txt(consign, "dlr_add3")) << req("PCITY", txt(consign, "dlr_city")) << req("PDISCT", S(" "))
          << req("PTIN", tin) << req("PPHONE", txt(consign, "dlr_phone"));
    };
    const auto partyCells = [&](const QString& city) {
        c << req("pname", txt(party, "name")) << req("padd1", txt(party, "add1")) << req("padd2", txt(party, "add2"))
          << req("padd3", txt(party, "add3")) << req("PCITY", city);
    };
    // The order of the branches decides who is printed. A consigned transport copy comes first,
    // any other SLI prints its party, and CONSIGNEEASK comes before the consigned SIP case, so
    // with that setting on an SIP bill gets the consignee block.
    if (tptConsigned) {
        consignorDealer(S(" "));
    } else if (sub == u"SLI") {
        readParty();
        partyCells(trim(party, "city") + u' ' + txt(party, "pin"));
        c << opt("pincode", txt(party, "pin")) << req("PDISCT", txt(party, "disct")) << req("PTIN", quoted(txt(party, "rstno")))
          << req("PPHONE", quoted(txt(party, "phone1"))) << opt("PSTATE", quoted(txt(party, "pstate")));
        // A pin that is blank or zero as a number gets no PPIN cell here, while the last branch
        // puts one regardless.
        if (!numOf(txt(party, "pin").trimmed()).isZero()) c << opt("PPIN", quoted(txt(party, "pin")));
    } else if (setting(S("CONSIGNEEASK")).toBool()) {
        p.consignee = consigneeCells(masterRow("mas", idv(h, "id_masbuyer")));
    } else if (sub == u"SIP" && consigned) {
        consignorDealer(QString());
    } else {
        readParty();
        partyCells(txt(party, "city"));
        c << req("PDISCT", txt(party, "disct")) << opt("pincode", txt(party, "pin")) << req("PTIN", quoted(txt(party, "rstno")))
          << req("PPHONE", quoted(trim(party, "phone1") + u' ' + trim(party, "phone2"))) << opt("PSTATE", quoted(txt(party, "pstate")))
          << opt("PPIN", quoted(txt(party, "pin")));
    }
    const Row principal = agencyPrincipal(v.busstype, h);
    if (!trim(principal, "name").isEmpty())
        c << opt("PRINCIPAL", QStringLiteral("Principal : %1 %2").arg(trim(principal, "name"), trim(principal, "city")).trimmed());
    // The party master stays on the voucher's party for what follows.
    readParty();
    // Code 2 prints CASH and any other code, a blank one included, CREDIT. PHI vouchers are
    // numbered by slno instead of bn.
    c << req("ORIGDUP", v.DosOrigDup) << req("CSCR", trim(h, "cscr") == u"2" ? S("CASH") : S("CREDIT"))
      << req("BN", sub == u"PHI" ? trim(h, "slno") : trim(h, "bn")) << req("DATE", xc8toc(txt(h, "date")))
      << req("DUD", dateCell(h.value(S("duedate")))) << req("GRDT", dateCell(h.value(S("grdt")))) << req("GRNO", txt(h, "grno"));
    // The consigned transport copy carries no order details here and no agent's name further down,
    // so its template is not asked for those names either.
    if (!tptConsigned) {
        c << req("ORDDT", dateCell(h.value(S("orddt")), S(" "))) << req("ORDNO", txt(h, "ordno"));
        if (sub == u"SLI" && !trim(h, "confno").isEmpty())
            c << opt("CONFNO", txt(h, "confno")) << opt("CONFDT", dateCell(h.value(S("confdt"))));
    }
    Cells& t = p.tail;
    // These cells need the party's row, which is why readParty runs above even when the
    // consignment or the consignee block filled the address.
    t << opt("BilltoAgent", party.value(S("agtbill")).toBool() ? 1 : 0) << opt("tptfreight", dec(numv(h, "tptfret")))
      << opt("courier", txt(party, "courier")) << opt("policyn", txt(h, "policyn")) << opt("ppan", txt(party, "pan"))
      << req("REMARK", txt(h, "remark")) << req("REMARKB", txt(h, "remarkb")) << req("ROFF", dec(numv(h, "roamt")))
      << req("TPT", trim(tpt, "name"));
    if (!tptConsigned) t << req("AGTNM", trim(agt, "name"));
    t << req("STATION", trim(h, "station")) << req("AMT", dec(numv(h, "amt")));
    // Here a bank line is optional in the template; pcrCells demands it as soon as the setting has
    // one.
    for (const char* b : {"CBANK1", "CBANK2"})
        if (!settingText(b).trimmed().isEmpty()) t << opt(b, settingText(b));
    t << opt("tptweight", dec(numv(h, "weightpcs"))) << opt("tptfret", dec(numv(h, "tptfret"))) << opt("onpr", dec(numv(h, "onprcnt")))
      << req("FREIGHT", dec(numv(h, "fret"))) << req("INSURANCE", dec(numv(h, "insu"))) << req("PACKING", dec(numv(h, "postag")))
      << req("ADD", dec(numv(h, "addamt"))) << req("DISCOUNT", dec(numv(h, "onamt"))) << req("SST", txt(h, "sst"))
      << req("FOR", txt(h, "for")) << req("LESS", dec(numv(h, "less"))) << req("CASES", dec(numv(h, "nobales")))
      << req("VAT", dec(numv(h, "lstamt"))) << req("NET", dec(numv(h, "netamt"))) << req("AWORD", amountWords(numv(h, "netamt")));
    return p;
}

invlines::Options readOptions(const CellSink& sink)
{
    invlines::Options o;
    // The second argument counts just when the template lacks the name. A cell that exists is on
    // solely for the exact text 1, so a blank isMeterReport turns the option off while a missing
    // one leaves it on.
    const auto on = [&](const char* name, bool missing) {
        const std::optional<QString> t = sink.text(QLatin1String(name));
        return t ? *t == u"1" : missing;
    };
    o.SnPrint = on("SnPrint", false);
    o.desbInVerti = on("desbInVerti", false);
    o.snprintonly = on("snprintonly", false);
    o.desBwithDesA = on("desBwithDesA", false);
    o.BlankLinein2prd = on("BlankLinein2prd", false);
    o.desAInVerti = on("desAInVerti", false);
    o.PackinSecondLine = on("PackinSecondLine", false);
    o.isMeterReport = on("isMeterReport", true);
    o.isPriceonPrint = on("isPriceonPrint", true);
    const std::optional<QString> style = sink.text(S("PrintStyleFormat"));
    // A style of 2.7 becomes 2, and a missing one becomes 0.
    o.PrintStyleFormat = style ? int(numOf(style->trimmed()).truncated(0).toString(0).toInt()) : 0;
    // This option has no name of its own: it is the text of cell L54, compared exactly.
    o.subHead = sink.text(S("L54")).value_or(QString()) == u"ItemSubHead";
    return o;
}

QString crdtypeOf(const Row& h) { return trim(h, "crdtype"); }

} // namespace

// runTemplate compares this result with the plain base of printFll to decide which file its
// refusal names.
QString templateFor(const printroute::Values& v, const QString& crdtype)
{
    const QString sub = v.subtype.trimmed().toUpper();
    if (sub == u"SLI" && v.plainFormat) return S("inv-plain");
    if (sub == u"SCR" && crdtype.trimmed() == u"2") return S("scr-plain");
    return xlTemplateBase(v.printFll);
}

QStringList billRequired(const printroute::Values& v)
{
    const BillPlan p = billPlan(v);
    // The consignee block is left out, so a template without it is still accepted and BILLPRINT
    // stops at the first name that is missing.
    return requiredOf(p.head) + requiredOf(p.tail);
}

void BILLPRINT(CellSink& sink, const printroute::Values& v)
{
    const BillPlan p = billPlan(v);
    write(sink, p.head);
    for (const Cell& c : p.consignee) {
        if (!sink.has(c.name)) break;
        sink.put(c.name, c.value);
    }
    // The options live in the template's own cells and have to be known before the lines are laid
    // out.
    const invlines::Options o = readOptions(sink);
    write(sink, p.tail);
    const QString sub = v.subtype.trimmed().toUpper();
    const invlines::Input in = invlines::fromSets(sub, v.bktype, v.tptCopy, v.per_inc1, o);
    // This is the same test that makes templateFor choose scr-plain. The two must agree, or the
    // lines would be laid out for a different sheet.
    if (sub == u"SCR" && crdtypeOf(p.h) == u"2") invlines::scrplain_print(sink, in);
    else invlines::printStyle(sink, in, o.PrintStyleFormat);
}

// ---- debit memos and supplier debit notes ----------------------------------------------------

namespace {

Cells drnoteCells(const printroute::Values& v)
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

Cells pcrCells(const printroute::Values& v)
{
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    const Row agt = masterRow("agt", idv(h, "id_magt"));
    const Row tpt = masterRow("tpt", idv(h, "id_mtpt"));
    const Row party = masterRow("mas", idv(h, "id_mas"));
    const bool cash = trim(h, "cscr") == u"2";
    // There are three cases. A credit voucher prints the party from the master; a cash one takes
    // its name from the voucher's head; and a cash one on an account of type 11 takes address, TIN
    // and phone from the head too.
    const bool cashAccount = cash && numv(party, "atype") == Decimal(11);
    // The head table may call its address column add or add1; the presence of the column in the
    // row decides.
    const QString headAdd = h.contains(S("add")) ? txt(h, "add") : txt(h, "add1");
    Cells c = companyCells(false);
    c << req("pname", cash ? txt(h, "name") : txt(party, "name"));
    // Both branches put the same six names, so the list the template must satisfy does not depend
    // on the voucher being printed.
    if (cashAccount)
        c << req("padd1", headAdd) << req("padd2", QString()) << req("PCITY", txt(h, "city")) << req("PDISCT", QString())
          << req("PTIN", quoted(txt(h, "tin"))) << req("PPHONE", quoted(txt(h, "phone")));
    else
        c << req("padd1", txt(party, "add1")) << req("padd2", txt(party, "add2")) << req("PCITY", txt(party, "city"))
          << req("PDISCT", txt(party, "disct")) << req("PTIN", quoted(txt(party, "rstno"))) << req("PPHONE", quoted(txt(party, "phone1")));
    c << req("ORIGDUP", v.DosOrigDup) << req("CSCR", cash ? S("CASH") : S("CREDIT")) << req("BN", trim(h, "bn"))
      << req("DATE", xc8toc(txt(h, "date"))) << req("DUD", dateCell(h.value(S("duedate")))) << req("GRDT", dateCell(h.value(S("grdt"))))
      << req("ORDDT", dateCell(h.value(S("orddt")))) << req("GRNO", txt(h, "grno")) << req("ORDNO", txt(h, "ordno"))
      << req("REMARK", txt(h, "remark")) << req("REMARKB", txt(h, "remarkb")) << req("ROFF", dec(numv(h, "roamt")))
      << req("TPT", trim(tpt, "name")) << req("AGTNM", trim(agt, "name")) << req("STATION", trim(h, "station"))
      << req("AMT", dec(numv(h, "amt")));
    // A bank line is written only when the setting has one; then the template must have it.
    for (const char* b : {"CBANK1", "CBANK2"})
        if (!settingText(b).trimmed().isEmpty()) c << req(b, settingText(b));
    c << req("FREIGHT", dec(numv(h, "fret"))) << req("INSURANCE", dec(numv(h, "insu"))) << req("PACKING", dec(numv(h, "postag")))
      << req("ADD", dec(numv(h, "addamt"))) << req("DISCOUNT", dec(numv(h, "onamt"))) << req("SST", txt(h, "sst"))
      << req("FOR", txt(h, "for")) << req("LESS", dec(numv(h, "less"))) << req("VAT", dec(numv(h, "lstamt")))
      << req("NET", dec(numv(h, "netamt"))) << req("AWORD", amountWords(numv(h, "netamt")));
    return c;
}

// A line date as the line rows take it: text DD/MM/YYYY, empty when there is none.
QString lineDate(const QString& c8)
{
    const QDate d = dateValue(c8);
    return d.isValid() ? quoted(d.toString(S("dd/MM/yyyy"))) : QString();
}

// Days from the bill's due day to a receipt; nothing without both dates.
QVariant daysLate(const Row& l, const char* recdate)
{
    const QDate bill = dateValue(l.value(S("bndt"))), rec = dateValue(l.value(QLatin1String(recdate)));
    if (!bill.isValid() || !rec.isValid()) return {};
    // A bill of 1 April with 30 credit days, paid on 11 May, gives 40 - 30 = 10. Payment before
    // the due day gives a negative number.
    return dec(Decimal(int(bill.daysTo(rec))) - numv(l, "crdays"));
}

void put(CellSink& s, QChar col, int row, const QVariant& v) { s.put(QString(col) + QString::number(row), v); }

// Calls fn for each row of PrintFll in order, counting from 1; without that set nothing is called.
template <typename F> void eachLine(F fn)
{
    ResultSet* l = rs(S("PrintFll"));
    for (int i = 1; l && i <= l->rowCount(); ++i) fn(rowOf(l, i));
}

} // namespace

// Empty values are enough here because the voucher's values supply just the ORIGDUP text. The
// names themselves do not depend on them, though the bank lines of pcrCells follow the settings.
QStringList drnoteRequired() { return requiredOf(drnoteCells({})); }
QStringList pcrRequired() { return requiredOf(pcrCells({})); }

void drnoteprint(CellSink& sink, const printroute::Values& v)
{
    write(sink, drnoteCells(v));
    // The row is raised before it is used, so the first line lands on row 55.
    int row = 54, serial = 0;
    eachLine([&](const Row& l) {
        ++row;
        ++serial;
        put(sink, u'A', row, serial);
        put(sink, u'B', row, txt(l, "bn"));
        put(sink, u'C', row, lineDate(txt(l, "bndt")));
        put(sink, u'D', row, dec(numv(l, "bnamt")));
        put(sink, u'E', row, dec(numv(l, "crdays")));
        put(sink, u'F', row, dec(numv(l, "recamt1")));
        put(sink, u'G', row, dec(numv(l, "discr")));
        put(sink, u'H', row, daysLate(l, "recdate1"));
        put(sink, u'I', row, dec(numv(l, "short")));
        put(sink, u'J', row, dec(numv(l, "interest")));
        put(sink, u'K', row, dec(numv(l, "amt")));
        put(sink, u'L', row, lineDate(txt(l, "recdate1")));
        // Columns are blanked explicitly so that nothing the template holds there prints beside
        // this line.
        for (QChar c : {u'N', u'O', u'P'}) put(sink, c, row, {});
        for (const auto& [amount, date] : {std::pair{"recamt2", "recdate2"}, std::pair{"recamt3", "recdate3"}}) {
            // A second or third receipt takes a row and serial number of its own, holding just
            // amount, days and date. A bill on row 55 with recamt2 filled uses row 56 as well, and
            // the next bill starts on row 57; a zero amount takes no row.
            if (numv(l, amount).isZero()) continue;
            ++row;
            ++serial;
            for (QChar c : QStringLiteral("ABCDEGIJKNOP")) put(sink, c, row, {});
            put(sink, u'F', row, dec(numv(l, amount)));
            put(sink, u'H', row, daysLate(l, date));
            put(sink, u'L', row, lineDate(txt(l, date)));
        }
    });
}

void pcrprint(CellSink& sink, const printroute::Values& v)
{
    write(sink, pcrCells(v));
    int row = 54, serial = 0;
    eachLine([&](const Row& l) {
        ++row;
        ++serial;
        put(sink, u'A', row, serial);
        // Line rows hold the product's id, so the printed name is looked up in the product master
        // for each line.
        put(sink, u'B', row, trim(masterRow("prd", idv(l, "id_mprd")), "name"));
        put(sink, u'C', row, txt(l, "baleno"));
        put(sink, u'D', row, dec(numv(l, "pcs")));
        put(sink, u'E', row, dec(numv(l, "cut")));
        put(sink, u'F', row, dec(numv(l, "meter")));
        put(sink, u'G', row, dec(numv(l, "price")));
        put(sink, u'H', row, dec(numv(l, "amt")));
        put(sink, u'I', row, txt(l, "psno"));
        put(sink, u'J', row, lineDate(txt(l, "psdt")));
        put(sink, u'O', row, txt(l, "priceon"));
        put(sink, u'P', row, dec(numv(l, "ignorecut")));
        // Each description that is not blank goes in brackets on a row of its own under the
        // product, without a serial number. A line on row 55 with both filled takes rows 56 and
        // 57, and the next line starts on 58.
        for (const char* d : {"desa", "desb"})
            if (!trim(l, d).isEmpty()) put(sink, u'B', ++row, u'(' + trim(l, d) + u')');
    });
}

// ---- the workbook run ------------------------------------------------------------------------

namespace {

constexpr int kFirstLineRow = 55;   // the data sheet's first line row
constexpr int kLineCols = 21;       // its line columns, A to U (the head's values stand in W)

// The height each row prints at: its own (a row grown to its wrapped text has it), else the
// standard one grown to its largest font.
QMap<int, double> rowPoints(const XlSheet& sh, int last)
{
    QMap<int, double> fonts;
    for (const auto& [rc, c] : sh.cells()) {
        // A blank cell does not count, so a large font left on an empty cell does not make its row
        // taller.
        if (rc.first > last || (c.value.isEmpty() && c.formula.isEmpty())) continue;
        const XlFont& f = c.style->font;
        // The tallest face in the row decides, with three points added around it; a row not seen
        // yet starts from 0.
        fonts[rc.first] = std::max(fonts.value(rc.first), lineHeight(TextFace{f.name, f.size, f.bold, f.italic}) + 3);
    }
    QMap<int, double> h;
    for (int r = 1; r <= last; ++r) h[r] = sh.rowHeights.value(r, std::max(kXlDefaultRowPoints, fonts.value(r)));
    return h;
}

// Breaks the grown sheet's pages by the rows' printed heights, each page after the first under
// the repeated heading, so that the last line rows `lastLine` to the print area's end (the
// totals, the amount in words and the signature) print on one page: left to the office
// program, a page could break inside them and leave the signature alone under the heading.
void keepTotalsWithLastLine(XlSheet& sh, int lastLine)
{
    const std::optional<XlRange> area = sh.printRange();
    const int first = area ? area->r1 : 1, last = area ? area->r2 : sh.lastRow();
    // With nothing below the last line there are no totals to hold together, and the breaks stay
    // as they are.
    if (lastLine >= last) return;
    const QMap<int, double> h = rowPoints(sh, last);
    const XlPageSetup& pg = sh.page;
    // Heights are measured at full size, so on a sheet printed at 80 percent the page holds 1 /
    // 0.8 times as many points. A sheet that fits itself to pages counts as full size.
    const double scale = !pg.fit && pg.scale > 0 ? pg.scale / 100.0 : 1.0;
    // A little less than the page holds between its margins, so that the office program never
    // breaks a page before these breaks do.
    const double room = ((xlPaperWidth(pg.paper, pg.orientation != 2) - (pg.top + pg.bottom) * 72.0) * 0.97 - 6) / scale;
    double titles = 0;
    if (sh.printTitleRows)
        for (int r = sh.printTitleRows->first; r <= sh.printTitleRows->second; ++r) titles += h.value(r);
    double tail = 0;
    for (int r = lastLine; r <= last; ++r) tail += h.value(r);
    QList<int> breaks;
    double used = 0, cap = room;
    // Pages after the first repeat the heading, so from the first break on each page has that much
    // less room for rows.
    const auto breakAbove = [&](int r) {
        breaks.append(r);
        used = 0;
        cap = room - titles;
    };
    // A break the template sets among those rows is kept, and they then break as they come.
    const bool keep = tail <= room - titles &&
                      std::none_of(sh.rowBreaks.cbegin(), sh.rowBreaks.cend(), [&](int b) { return b > lastLine && b <= last; });
    // Fills the pages from the top, row by row, but weighs the last line together with everything
    // beneath it. With 700 points of room and 650 used, a 20 point last line would fit alone; with
    // a tail of 120 the break goes above it.
    for (int r = first; r <= last; ++r) {
        if (sh.rowBreaks.contains(r) && used > 0) breakAbove(r);
        const bool together = keep && r == lastLine;
        // Testing used keeps a row taller than the page from causing a break on a page that is
        // still empty.
        if (used > 0 && used + (together ? tail : h.value(r)) > cap) breakAbove(r);
        // The tail was found to fit one page and has just been given its place, so no later row
        // can need a break.
        if (together) break;
        used += h.value(r);
    }
    // The changed flag is raised just when the breaks differ from those the sheet already had.
    if (breaks == sh.rowBreaks) return;
    sh.rowBreaks = breaks;
    sh.breaksChanged = true;
}

} // namespace

void growLineBlock(XlWorkbook& wb)
{
    XlSheet* data = wb.sheet(S("hdata"));
    XlSheet* out = wb.sheet(S("sheet1"));
    if (!data || !out) return;
    // The block's rows are those whose first column reads a line row of the data sheet.
    static const QRegularExpression lineRef(QStringLiteral("^=?hdata!\\$?A\\$?(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    int firstRow = 0, lastRow = 0, lastData = 0;
    for (const auto& [rc, c] : out->cells()) {
        if (rc.second != 1 || c.formula.isEmpty()) continue;
        const QRegularExpressionMatch m = lineRef.match(c.formula.trimmed());
        // References to rows above the line block are head values that happen to stand in column
        // A, so they do not mark a line.
        if (!m.hasMatch() || m.captured(1).toInt() < kFirstLineRow) continue;
        if (!firstRow || rc.first < firstRow) firstRow = rc.first;
        // The last row is the one reading the highest data row, which is the row whose formulas
        // continue the block correctly when copied on.
        if (m.captured(1).toInt() > lastData) {
            lastData = m.captured(1).toInt();
            lastRow = rc.first;
        }
    }
    if (!lastRow) return;
    int lastLine = 0;
    // The last line is the lowest row with something in columns A to U. Spaces alone do not count,
    // and columns further right are skipped because the head's values there are not lines.
    for (const auto& [rc, c] : data->cells())
        if (rc.first > lastLine && rc.second <= kLineCols && !c.value.isEmpty() &&
            !(c.value.kind == XlValue::Text && c.value.text.trimmed().isEmpty()))
            lastLine = rc.first;
    // If the template reads data rows up to 74 and the lines reach row 80, six rows are added; if
    // they fit, the sheet stays as designed.
    const int more = lastLine - lastData;
    if (more <= 0) return;
    // Rows under the block's last one, each reading the next line; the totals move down with
    // the print area, and the sheet prints on as many pages as it takes, the heading above the
    // block on each.
    QList<std::pair<int, QString>> formulas;
    // Copied out first, because setting formulas below adds to the same cells that this loop walks
    // through.
    for (const auto& [rc, c] : out->cells())
        if (rc.first == lastRow && !c.formula.isEmpty()) formulas.append({rc.second, c.formula});
    QList<XlRange> merges;
    for (const XlRange& m : out->merges)
        if (m.r1 == lastRow && m.r2 == lastRow) merges.append(m);
    wb.insertRows(out, lastRow + 1, more);
    for (int i = 1; i <= more; ++i) {
        // Row i gets the last row's formulas moved down by i, so a cell reading hdata row 74 is
        // followed by one reading row 75, then 76.
        for (const auto& [col, f] : formulas) out->setFormula(lastRow + i, col, xlShiftFormulaRows(f, out->name(), data->name(), 1, i));
        for (const XlRange& m : merges) out->merge(XlRange{lastRow + i, m.c1, lastRow + i, m.c2});
    }
    if (out->page.fit && out->page.fitTall != 0) out->page.fitTall = 0;
    // Rows above the block are repeated on each page unless the template already names its own
    // title rows.
    if (!out->printTitleRows && firstRow > 1) out->printTitleRows = std::make_pair(1, firstRow - 1);
    // The rows are measured as they print: the lines' texts computed, and a text too wide for
    // its column wrapped there, its row grown, as saving the workbook does.
    wb.calculate();
    // Has to run between calculating and breaking the pages: it needs the computed texts, and the
    // page breaks need the row heights it sets.
    xlFitTexts(*out);
    keepTotalsWithLastLine(*out, lastRow + more);
}

bool runWorkbook(const printroute::Values& v, const QString& writer)
{
    const Row h = rowOf(rs(S("PrintFlh")), 1);
    // A goods despatch has its own writer, which fills the whole template.
    if (v.subtype.trimmed().toUpper() == u"PGD") return tradeworkbooks::runTradeWorkbook(v, S("gdprint"));
    const QString tpl = templateFor(v, crdtypeOf(h));
    // The names are worked out before the template is opened. Any writer name other than the two
    // tested here is handled as a bill.
    const QStringList required =
        writer == u"drnoteprint" ? drnoteRequired() : writer == u"pcrprint" ? pcrRequired() : billRequired(v);
    return runTemplate(v, tpl, required, true, [&](XlWorkbook* wb) {
        WorkbookSink sink(wb);
        if (writer == u"drnoteprint") drnoteprint(sink, v);
        else if (writer == u"pcrprint") pcrprint(sink, v);
        else {
            BILLPRINT(sink, v);
            growLineBlock(*wb);
        }
    });
}

namespace {

// A format code that shows `n` with Indian grouping at any size, as no one code can (a
// spreadsheet groups by threes and takes two conditions at most): the groups of this value's
// digits spelled out, "##\\,##\\,##0.00" for a lakh; negatives with their sign, zero blank and a
// text as it stands.
QString indianFormatCode(const Decimal& n, int decimals)
{
    // Rounding comes before counting, since it can add a digit: 99999.999 shows as 1,00,000.00 and
    // has six digits, not five.
    const qsizetype digits = n.abs().rounded(decimals).truncated(0).toString(0).size();
    QString p = QStringLiteral("##0");
    // After the last three digits each further group takes two. For 1234567 four digits are left,
    // then two, so two groups are prepended and the value shows as 12,34,567.00. The comma is
    // escaped because a bare one would make the spreadsheet group by threes.
    for (qsizetype left = digits - 3; left > 0; left -= 2) p.prepend(QStringLiteral("##\\,"));
    if (decimals > 0) p += u'.' + QString(decimals, u'0');
    return p + QStringLiteral(";-") + p + QStringLiteral(";;@");
}

// The amounts of the printed sheets that the system's templates group by threes
// ("#,##0.00;-#,##0.00;;@") get Indian grouping, each cell the code for its value.
void indianAmounts(XlWorkbook& wb)
{
    static const QString kThrees = QStringLiteral("#,##0.00;-#,##0.00;;@");
    // The code depends on each cell's number, so the formulas have to be computed first.
    wb.calculate();
    for (int i = 0; i < wb.sheetCount(); ++i) {
        XlSheet* sh = wb.sheet(i);
        if (!sh || sh->hidden) continue;
        for (auto& [rc, c] : sh->cells()) {
            // Just cells with exactly this format are changed; other number formats in the
            // template stay as designed.
            if (c.value.kind != XlValue::Number || c.style->numFormat != kThrees) continue;
            // The groups are spelled out for the value present now, so a cell whose number changes
            // afterwards needs a new code. That is why runTemplate calls this after the fill and
            // right before saving.
            c.style.edit().numFormat = indianFormatCode(c.value.number, 2);
            c.styleChanged = true;
        }
    }
}

} // namespace

// The result tells a run of several vouchers whether to go on. The fill callback is given the open
// workbook with hdata active, and saving, showing or printing follows it.
bool runTemplate(const printroute::Values& v, const QString& tpl, const QStringList& required, bool stopWhenMissing,
                 const std::function<void(XlWorkbook*)>& fill)
{
    // The refusal names the file and, when the book gave it, where the book sets it.
    printroute::Values shown = v;
    if (tpl != xlTemplateBase(v.printFll)) {
        shown.printFll = tpl;
        shown.fileSetting.clear();
    }
    const QString missingText = printroute::missingFileText(shown);
    XlWorkbook* wb = tpl.isEmpty() ? nullptr : xlOpenTemplate(tpl, missingText, kTitle);
    if (tpl.isEmpty()) msg::error(missingText, kTitle);
    // With no workbook the caller's flag decides whether the run stops; runWorkbook passes true,
    // so there it does.
    if (!wb) return !stopWhenMissing;
    XlApplication* app = xlg().xlapp;
    // The path is taken now because discard needs it after the workbook has been closed.
    const QString copy = wb->path();
    // Closes the workbook before deleting its file, then removes a PDF of the same base name
    // beside it. If there is no PDF, that removal simply fails.
    const auto discard = [&] {
        app->close(wb);
        QFile::remove(copy);
        const QFileInfo fi(copy);
        QFile::remove(fi.dir().filePath(fi.completeBaseName() + S(".pdf")));
    };
    // Missing sheets and missing names are gathered together, so a single message lists everything
    // the template lacks.
    QStringList missing;
    for (const char* sheet : {"hdata", "sheet1"})
        if (!wb->sheet(QLatin1String(sheet))) missing << QLatin1String(sheet);
    missing += xlMissingNames(*wb, required);
    if (!missing.isEmpty()) {
        // This output is skipped; a run of several vouchers goes on with the next.
        msg::error(S("Template ") + tpl + S(" lacks: ") + missing.join(S(", ")), S("ZAV:Error"));
        discard();
        return true;
    }
    // Writes by row and column go to the active sheet, so the data sheet must be active during the
    // fill; sheet1 becomes active again for viewing and printing.
    wb->activate(S("hdata"));
    fill(wb);
    indianAmounts(*wb);
    wb->activate(S("sheet1"));
    QString error;
    // Saved before it is shown or printed. When saving fails, the copy is removed and the run
    // stops.
    if (!wb->save({}, &error)) {
        msg::error(error, kTitle);
        discard();
        return false;
    }
    // A viewed workbook stays open and its file is kept, as the viewer still needs both.
    if (v.HTMLView) return app->show(wb);
    const bool printed = app->printOut(wb);
    // In a selected run the copy is deleted once it has gone to the printer; otherwise the
    // workbook is closed and its file stays on disk.
    if (v.selectedRun) discard();
    else app->close(wb);
    return printed;
}

void registerWorkbookWriters()
{
    for (const char* w : {"BILLPRINT", "drnoteprint", "pcrprint"}) {
        const QString name = QLatin1String(w);
        // The name is copied into the writer because it is used long after this loop. runWorkbook
        // compares it with the two note writers' names, so the spelling must match there.
        printroute::registerWriter(name, [name](const printroute::Values& v, QString*) { return runWorkbook(v, name); });
    }
    tradeworkbooks::registerTradeWriters();
}

} // namespace invworkbook
