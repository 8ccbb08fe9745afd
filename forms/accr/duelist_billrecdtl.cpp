/*
 * Shows and prints the bill-to-bill ledger of one party. gather() takes the period and the agent
 * and group names; build() then reads the party's rows for that period, sorts them, turns them
 * into ledger lines and writes these to the OUTPUT set. gather() has to come first, because
 * build() takes its dates and names from what it stored. The lines stay in m_lines, from which
 * lineVoucher() and buildReport() work, so both speak of the last ledger built.
 */
#include "duelist_billrecdtl.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QHash>

namespace {

// The sixteen headings follow the order of the first sixteen columns in storeBillLedger. The
// stored columns from agtname on have no heading here.
QVector<DueGridColumn> billLedgerColumns()
{
    const auto c = [](const char* h, int w) { return DueGridColumn{QString::fromLatin1(h), w}; };
    return {c("Bill Date", 100), c("Bill No", 90),  c("Bill Amount", 90), c("Pay Date", 100), c("Ref. No", 100), c("Pay Amt", 90),
            c("Days", 100),      c("Adjustment", 100), c("Net Due", 100), c("City", 150),   c("Remark", 100), c("Interest", 100),
            c("30 Days", 120),   c("60 Days", 120), c("90 Days", 120), c("> 90 Days", 120)};
}

// Fills the map from id to name; if an id came twice, the later name would stay. An empty table is
// a success, and only a missing connection or a negative row count brings the message. The table
// name goes into the SQL as it is, so pass fixed names only.
bool readNames(Connection* c, const QString& table, QHash<qint64, QString>* out)
{
    const QString sql = QStringLiteral("SELECT id, name FROM %1").arg(table);
    if (c && c->forEachRow(sql, [out](const RawRow& r) { out->insert(r.integer(0), QString::fromUtf8(r.bytes(1))); }) >= 0) return true;
    msg::error(QStringLiteral("Error in Query ") + sql);
    return false;
}

} // namespace

namespace {

// The party's texts shown on its bill lines, as UTF-8 for the grid's rows.
struct PartyCells {
    QByteArray city, agtname, grpname, phone1, phone2, name;
};

// Writes one row per ledger line, in the same order, so a row number is also an index into the
// lines. Cells are addressed by the running counter col: each helper moves it on by one even when
// it writes nothing, and the calls in the loop must follow the order of cols exactly. False means
// the set could not be had or finished.
bool storeBillLedger(const QVector<BillLedgerLine>& lines, const PartyCells& party)
{
    const auto t = [](const char* n, int len) { return Column{QString::fromLatin1(n), Kind::Text, len, 0}; };
    const auto n = [](const char* name, int len, int dec) { return Column{QString::fromLatin1(name), Kind::Number, len, dec}; };
    const QVector<Column> cols = {t("bdate", 10),   t("bn", 15),     n("bamt", 12, 2),  t("pdate", 10),   t("pbn", 15),
                                  n("pamt", 12, 2), n("rdays", 4, 0), n("padj", 12, 2), n("Netdue", 12, 2), t("city", 20),
                                  t("rem", 40),     n("intr", 12, 2), n("ag1", 12, 2),  n("ag2", 12, 2),  n("ag3", 12, 2),
                                  n("ag4", 12, 2),  t("agtname", 30), t("grpname", 30), n("rc", 6, 0),    n("id_mas", 12, 0),
                                  t("phone1", 15),  t("phone2", 15),  t("name", 30),    n("id_mbook", 11, 0), n("uid", 11, 0)};
    // Each Show lands its lines straight in the grid's rows, as a server read would, in the set
    // the Show before filled.
    ResultSet* set = local::reuse(QStringLiteral("OUTPUT"), cols);
    if (!set) return false;
    ServerRows out(set);
    // The lines after the first blank line start from its cells and write only those they have
    // otherwise: most lines are blank or totals.
    int blank = -1;
    // Leaving a cell unwritten is right only if the template row already holds the same there:
    // empty text, null or zero. This needs blank lines that carry no texts, amounts or ids of
    // their own.
    bool fromBlank = false;
    int col = 0;
    const auto text = [&](const QString& v) {
        if (!(fromBlank && v.isEmpty())) out.text(col, v);
        ++col;
    };
    // Only a bill line shows the party's texts.
    bool bill = false;
    // The line that becomes the template, and those before it, still need their empty text
    // written; later ones have it from the template.
    const auto partyText = [&](const QByteArray& v) {
        if (bill)
            out.text(col, v.constData(), int(v.size()));
        else if (!fromBlank)
            out.text(col, "", 0);
        ++col;
    };
    const auto null = [&] {
        if (!fromBlank) out.null(col);
        ++col;
    };
    const auto whole = [&](qint64 v) {
        if (!(fromBlank && v == 0)) out.number(col, v);
        ++col;
    };
    // A zero amount is an empty cell.
    const auto amount = [&](const Decimal& d, bool zeroShown = false) {
        // A bill settled in full thus stores 0 as its net due, while a payment line with no net
        // due stores null.
        if (d.isZero() && !zeroShown)
            null();
        else
            out.number(col++, d);
    };
    using K = BillLedgerLine::Kind;
    for (int row = 0; row < lines.size(); ++row) {
        const BillLedgerLine& l = lines[row];
        // Worked out before blank is set, so the first blank line is itself written in full. If
        // that is row 3, rows 0 to 3 write all their cells and rows 4 onwards start from row 3.
        fromBlank = blank >= 0;
        if (fromBlank)
            out.startAs(blank);
        else if (l.kind == K::Blank)
            blank = row;
        bill = l.kind == K::Bill;
        col = 0;
        text(l.bdate);
        text(l.bn);
        amount(l.bamt);
        text(l.pdate);
        text(l.pbn);
        amount(l.pamt);
        if (l.rdays == 0)
            null();
        else
            out.number(col++, qint64(l.rdays));
        amount(l.padj);
        // The net due of a bill and of the grand total shows its zero.
        amount(l.Netdue, l.kind == K::Bill || l.kind == K::Grand || l.kind == K::Unmatched);
        partyText(party.city);
        text(l.rem);
        // These five fill intr and ag1 to ag4; the count keeps the cells after them in their
        // columns.
        for (int k = 0; k < 5; ++k) null();
        partyText(party.agtname);
        partyText(party.grpname);
        whole(0);
        whole(l.id_mas);
        partyText(party.phone1);
        partyText(party.phone2);
        partyText(party.name);
        whole(l.id_mbook);
        whole(l.uid);
        out.step();
    }
    return out.finish();
}

} // namespace

duelist_billrecdtl::duelist_billrecdtl(QWidget* parent)
    : BillwiseScreen({QStringLiteral("duelist_billrecdtl"), QStringLiteral("Bill to Bill Ledger"),
                      QStringLiteral("SELECT name, add1, city, id, id_msch FROM mas ORDER BY name"), billLedgerColumns(), false},
                     parent)
{
    // Called from this constructor's body, when the members exist and virtual calls reach this
    // class; during the base constructor neither would hold.
    start();
}

bool duelist_billrecdtl::gather()
{
    // Refresh Data takes the period and reads the agent and group names; each Show reads its
    // party's rows of that period alone.
    Connection* c = Connection::get(ctx().compcn);
    // Both maps are read into locals first. If either read fails, the names and the period of the
    // last good refresh stay together unchanged.
    QHash<qint64, QString> agents, groups;
    if (!readNames(c, QStringLiteral("magt"), &agents) || !readNames(c, QStringLiteral("magm"), &groups)) return false;
    m_agents = std::move(agents);
    m_groups = std::move(groups);
    // The period is kept as text from this moment, so dates changed in the boxes reach build()
    // only after another gather().
    m_period = {from8(), to8()};
    return true;
}

bool duelist_billrecdtl::build(qint64 party)
{
    Connection* c = Connection::get(ctx().compcn);
    // The schedule id is padded to ten places behind a comma, so that it matches whole entries
    // only: 7 is sought as a comma, nine blanks and 7, and is not found inside 17. The lists in
    // the context must be written in the same form.
    const QString side = QStringLiteral("LOCATE(CONCAT(',', LPAD(m.id_msch, 10, ' ')), %1) > 0");
    // All six values go in through one arg() call, so a percent sign inside a value is not taken
    // for a place marker. BETWEEN includes both end dates.
    const QString sql = QStringLiteral("SELECT %1 FROM olgr o JOIN mas m ON m.id = o.id_mas WHERE o.id_mas = %2 AND o.date BETWEEN %3 AND %4 "
                                       "AND (%5 OR %6) ORDER BY o.bndt, o.bn")
                            .arg(billwiseRowColumns(), idText(party), sqlq(m_period.first), sqlq(m_period.second), side.arg(sqlq(ctx().debsch)),
                                 side.arg(sqlq(ctx().crdsch)));
    // The rows of the Show before make room for these.
    QVector<BillLedgerRow>& mine = m_rows;
    mine.clear();
    BillLedgerReader reader;
    // The pointer to the new row is good only until the next one is added, since growth can move
    // the rows.
    if (!c || c->forEachRow(sql, [&](const RawRow& r) { reader.read(r, &mine.emplaceBack()); }) < 0) {
        // Returning here leaves m_lines and the OUTPUT set as the Show before left them, so the
        // two still match.
        msg::error(QStringLiteral("Error in Query ") + sql);
        return false;
    }
    // Every row is the party's; an agent not in the master (or none) leaves the agent's name blank.
    const BillLedgerParty& owner = reader.party();
    sortBillLedgerRows(&mine, &m_sorted);
    m_lines.clear();
    PartyCells cells;
    // The reader learns the party from the rows, so without rows there is no owner to take texts
    // from; an empty ledger is stored then.
    if (!mine.isEmpty()) {
        m_lines = buildBillLedger(mine, debtorSchedule(owner.schedule));
        cells = {owner.city.toUtf8(),   m_agents.value(owner.agent).toUtf8(),        m_groups.value(owner.group).toUtf8(),
                 owner.phone1.toUtf8(), owner.phone2.toUtf8(), owner.name.toUtf8()};
    }
    setFound(!mine.isEmpty());
    return storeBillLedger(m_lines, cells);
}

bool duelist_billrecdtl::lineVoucher(int row, qint64* uid, qint64* book, qint64* party) const
{
    // On false the three results are left untouched. Blank and total lines also give true, with
    // whatever ids they hold.
    if (row < 0 || row >= m_lines.size()) return false;
    *uid = m_lines[row].uid;
    *book = m_lines[row].id_mbook;
    *party = m_lines[row].id_mas;
    return true;
}

void duelist_billrecdtl::buildReport(xmlobj& rep) const
{
    startReport(rep, 8, 50);
    rep.hdng = QStringLiteral("BILL TO BILL LEDGER OF :%1, %2").arg(partyName().trimmed(), partyCity().trimmed());
    const QDate from = fromBox()->value().toDate(), to = toBox()->value().toDate();
    rep.hdng1 = from == to ? QStringLiteral("AS ON DATE : ") + dtoc(from) : QStringLiteral("From :%1 To : %2").arg(dtoc(from), dtoc(to));
    // The reference stands before the date here, the other way round from the grid, so pbn goes to
    // cell 3 and pdate to cell 4.
    rep.colhdng1 = {QStringLiteral("BILL DATE"), QStringLiteral("BILL NO"), QStringLiteral("AMOUNT"), QStringLiteral("REF NO"),
                    QStringLiteral("PART DATE"), QStringLiteral("AMOUNT"), QStringLiteral("DAYS"), QStringLiteral("REMARK")};
    rep.pg_head();
    using K = BillLedgerLine::Kind;
    Decimal bills, paid;
    for (const BillLedgerLine& l : m_lines) {
        if (l.kind == K::Bill) bills += l.bamt;
        // A bill line can carry its payment too and then counts in both sums. A bill of 1000 with
        // 600 paid on its line and a payment line of 400 gives 1000 and 1000. Total lines stay out
        // unless flagged paid, or amounts would count twice.
        if (l.paid || l.kind == K::Payment || l.kind == K::Unmatched) paid += l.pamt;
        rep.clearList(rep.xmlrow1);
        rep.clearList(rep.xmlrows1);
        rep.xmlrow1[0] = l.bdate;
        rep.xmlrow1[1] = l.bn.trimmed();
        rep.xmlrow1[2] = accr::amount(l.bamt);
        rep.xmlrow1[3] = l.pbn;
        rep.xmlrow1[4] = l.pdate;
        rep.xmlrow1[5] = accr::amount(l.pamt);
        rep.xmlrow1[6] = l.rdays == 0 ? QVariant() : QVariant::fromValue(Decimal(l.rdays));
        // The column headed REMARK carries the payment's adjustment.
        rep.xmlrow1[7] = accr::amount(l.padj);
        rep.xmlrows1[3] = rep.xmlrows1[7] = QStringLiteral("No_Cell9");
        rep.nolnprint = 1;
        rep.pg_line();
    }
    // Cleared again so that the total row keeps nothing of the last ledger line in the cells it
    // does not set.
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.xmlrows1);
    rep.xmlrow1[0] = QStringLiteral("Grand Total");
    rep.xmlrow1[2] = accr::amount(bills);
    rep.xmlrow1[5] = accr::amount(paid);
    rep.nolnprint = 1;
    rep.pg_ftline();
}
