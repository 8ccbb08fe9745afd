/*
 * Works out the ordered, dispatched, cancelled and due bales of order lines and prints them as a
 * register. gather does the reading and the sums and leaves its result in m_rows and three grand
 * totals; run calls it first, then lays out the columns and writes. Both read the kind and detail
 * controls for themselves, so the width of the rows made in gather has to agree with the headings
 * set in run. lineSource feeds both queries, which keeps the challans tied to the same order
 * lines.
 */
#include "rptordduedispatch.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "orderbalecount.h"
#include "runwriter.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>

namespace {

QString baleCaption(bool assort)
{
    return assort ? QStringLiteral(" Assortment Reports") : QStringLiteral(" Order-Book Reports");
}

// One row of lineSql. Texts are trimmed, but the two dates stay as fetched until gather turns them
// into display form for the cells.
struct BaleLine {
    qint64 euid = 0, order = 0, agent = 0, party = 0;
    QString slno, date, bn, bdate, product, packing, desa, agentHead, partyHead;
    Decimal cut, price, pcs, nbales, nbalesc;
    bool closed = false;    // cancelled or settled
};

// One challan line with its invoice and transporter, the dates already in display form. The
// invoice part stays empty for a challan not yet invoiced.
struct BaleChallan {
    QString baleno, marka, station, invoice, invdate, grno, grdt, transport;
    Decimal pcs, meter;
};

} // namespace

rptordduedispatch::rptordduedispatch(QWidget* parent)
    : OrderBaleFrame(QStringLiteral("rptordduedispatch"), baleCaption(handover().isAssort21), parent)
{
    addFilters(Party | Agent | Product | ProductGroup | City);
    addMixFirms();
    // The captions stand in the order of Kind, whose values run from 1 to 3, because gather and
    // run cast the chosen option straight to it.
    m_kind = addOptions(QStringLiteral("RegType"), {QStringLiteral("Dispatched"), QStringLiteral("Due"), QStringLiteral("All")}, 3);
    m_detail = new QCheckBox(QStringLiteral("Dispatched Detail"), this);
    m_detail->setObjectName(QStringLiteral("isDespatchDtl"));
    m_detail->setChecked(true);
    addRow(QString(), m_detail);
}

// The order lines of the period with all their masters; single-firm without cancelled or settled
// lines. The order-book register has no book condition.
QString rptordduedispatch::lineSource() const
{
    // The two condition texts are appended with nothing between, so each non-empty one has to
    // start with its own AND. The aliases l, p and m name tables joined below and must change with
    // them.
    QString where = QStringLiteral("l.date BETWEEN %1 AND %2%3%4").arg(fromText(), toText(), filterConditions(QStringLiteral("l")),
                                                                      masterConditions(QStringLiteral("p"), QStringLiteral("m")));
    if (!mixFirms()->isChecked()) where += QStringLiteral(" AND l.iscancel = 0 AND l.issettel = 0");
    if (assortment()) where += QStringLiteral(" AND h.isassort = 1");
    return QStringLiteral("tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mas m ON m.id = l.id_mas JOIN magt a ON a.id = l.id_magt "
                          "JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack WHERE ")
           + where;
}

QString rptordduedispatch::lineSql() const
{
    const QString order = mixFirms()->isChecked() ? QStringLiteral("m.name, m.city, h.date, h.slno, l.euid")
                                             : QStringLiteral("a.name, m.name, m.city, h.date, h.slno, l.euid");
    // The bracketed OR comes back as 1 for a cancelled or settled line, which gather reads as
    // closed. gather takes the columns by position, so this list and its indexes belong together.
    return QStringLiteral("SELECT l.euid, l.uid, h.slno, h.date, h.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), p.name, p.cut, l.price, "
                          "k.name, l.desa, l.pcs, l.nbales, l.nbalesc, (l.iscancel = 1 OR l.issettel = 1), l.id_magt, a.name, "
                          "a.city, l.id_mas, m.name, m.city FROM %1 ORDER BY %2")
        .arg(lineSource(), order);
}

// The challan lines made from the listed lines, whatever their date, with their invoices and
// transporters: of this firm, or of every listed firm (each from its own database).
QString rptordduedispatch::challanSql() const
{
    const QString lines = QStringLiteral("(SELECT l.euid FROM ") + lineSource() + u')';
    const auto one = [&lines](const QString& fno, const QString& topenl, const QString& tslsh, const QString& mtpt) {
        // The left joins keep a challan that has no invoice or transporter. The test on uid_buid
        // belongs in the ON part: in the WHERE part it would drop uninvoiced challans, and their
        // pieces would be missing from the dispatched bales.
        return QStringLiteral("SELECT %1 AS fno, t.euid AS ceuid, t.uid_recuid AS rec, t.baleno AS baleno, t.pcs AS pcs, "
                              "t.meter AS meter, t.desa AS desa, t.desb AS desb, s.station AS station, s.bn AS bn, "
                              "DATE_FORMAT(STR_TO_DATE(s.date, '%Y%m%d'), '%Y%m%d') AS invdate, s.grno AS grno, "
                              "DATE_FORMAT(s.grdt, '%Y%m%d') AS grdt, tp.name AS transport FROM %2 t "
                              "LEFT JOIN %3 s ON s.uid = t.uid_buid AND t.uid_buid <> 0 LEFT JOIN %4 tp ON tp.id = s.id_mtpt "
                              "WHERE t.uid_recuid IN %5")
            .arg(fno, topenl, tslsh, mtpt, lines);
    };
    // Orders the challans by order line, then firm, then entry. This decides which challan comes
    // first for a line and so shares its row in gather.
    return challanUnion(one, QStringLiteral("x.rec, x.fno, x.ceuid"));
}

ReportScreen::Outcome rptordduedispatch::gather()
{
    // Cleared before anything can fail, so a second call does not add to the first and an early
    // return leaves no old rows or totals behind.
    m_rows.clear();
    m_allB = m_allD = m_allC = Decimal();
    const bool mix = mixFirms()->isChecked();
    if (!firmsUsable()) return Outcome::Failed;
    if (mix && firms().isEmpty()) return Outcome::Empty;

    QVector<BaleLine> lines;
    if (!fetchRows(lineSql(), [&lines](const RawRow& r) {
            BaleLine l;
            l.euid = r.integer(0);
            l.order = r.integer(1);
            l.slno = cellText(r, 2).trimmed();
            l.date = cellText(r, 3);
            l.bn = cellText(r, 4).trimmed();
            l.bdate = cellText(r, 5);
            l.product = cellText(r, 6).trimmed();
            l.cut = r.decimal(7);
            l.price = r.decimal(8);
            l.packing = cellText(r, 9).trimmed();
            l.desa = cellText(r, 10).trimmed();
            l.pcs = r.decimal(11);
            l.nbales = r.decimal(12);
            l.nbalesc = r.decimal(13);
            l.closed = r.integer(14) == 1;
            l.agent = r.integer(15);
            l.agentHead = cellText(r, 16).trimmed() + QStringLiteral(", ") + cellText(r, 17).trimmed();
            l.party = r.integer(18);
            l.partyHead = cellText(r, 19).trimmed() + QStringLiteral(", ") + cellText(r, 20).trimmed();
            lines.append(std::move(l));
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    QHash<qint64, QVector<BaleChallan>> challans;
    if (!fetchRows(challanSql(), [&](const RawRow& r) {
            BaleChallan c;
            c.baleno = cellText(r, 3).trimmed();
            c.pcs = r.decimal(4);
            c.meter = r.decimal(5);
            c.marka = (cellText(r, 6).trimmed() + u' ' + cellText(r, 7).trimmed()).trimmed();
            c.station = cellText(r, 8).trimmed();
            // Without an invoice number the number stays empty, and the two dates are blanked
            // again below after being converted. With Mix Firms the number is written by the rules
            // of the firm the challan came from; if that firm is not found, the plain number is
            // used.
            if (!r.isNull(9)) {
                const QString bn = cellText(r, 9).trimmed();
                const int fno = int(r.integer(0));
                const Firm* f = mix ? firmAt(fno) : nullptr;
                c.invoice = f ? FirmList::numberText(*f, bn) : bn;
            }
            c.invdate = c8toc(cellText(r, 10));
            c.grno = cellText(r, 11).trimmed();
            c.grdt = c8toc(cellText(r, 12));
            c.transport = cellText(r, 13).trimmed();
            if (r.isNull(9)) c.invdate = c.grdt = QString();
            // Keyed by the order line's euid, not by the order; appending keeps the sequence of
            // the query.
            challans[r.integer(2)].append(std::move(c));
        }))
        return Outcome::Failed;

    const Kind kind = Kind(option(m_kind));
    const bool detail = m_detail->isChecked();
    const int ncols = detail ? 24 : 14;
    const auto blank = [ncols] {
        QVariantList v;
        for (int i = 0; i < ncols; ++i) v << QString();
        return v;
    };
    QVector<RunRow>& rows = m_rows;
    Decimal &allB = m_allB, &allD = m_allD, &allC = m_allC;
    qint64 lastOrder = -1;
    for (const BaleLine& l : lines) {
        const QVector<BaleChallan> cs = challans.value(l.euid);
        // D adds up pieces while d below is in bales; quarterBales gets the dispatched and ordered
        // pieces, the ordered bales and the bale numbers to turn one into the other.
        Decimal D;
        QStringList balenos;
        for (const BaleChallan& c : cs) {
            D += c.pcs;
            balenos << c.baleno;
        }
        const Decimal d = quarterBales(D, l.pcs, l.nbales, filledBaleNumbers(balenos));
        // On a closed line whatever was not dispatched counts as cancelled and nothing is due: 10
        // ordered and 6 sent give 4 cancelled. On an open line the stored count is used: 10
        // ordered, 6 sent and 1 cancelled leave 3 due. Closed lines get this far with Mix Firms
        // alone, since lineSource leaves them out otherwise.
        const Decimal c = l.closed ? l.nbales - d : l.nbalesc;
        const Decimal due = l.closed ? Decimal() : l.nbales - d - c;
        // The two kinds split the lines between them without overlap. A line sent in excess, 11 of
        // 10, has a due of -1 and goes with the dispatched ones, as does a line with nothing due.
        if ((kind == Kind::Dispatched && due > Decimal()) || (kind == Kind::Due && !(due > Decimal()))) continue;

        const QStringList keys{QString::number(l.agent), QString::number(l.party), l.agentHead, l.partyHead};
        QVariantList cells = blank();
        // lastOrder moves on after the kind test, so the number appears on the first line of the
        // order that is kept, even if earlier lines were skipped.
        cells[0] = l.order != lastOrder ? l.slno.rightJustified(5, u' ') : QString();
        lastOrder = l.order;
        cells[1] = c8toc8(l.date);
        cells[2] = l.bn;
        cells[3] = c8toc8(l.bdate);
        cells[4] = l.product;
        cells[5] = QVariant::fromValue(l.cut);
        cells[6] = QVariant::fromValue(l.price);
        cells[7] = l.packing;
        cells[8] = l.desa;
        cells[9] = QVariant::fromValue(l.pcs);
        cells[10] = QVariant::fromValue(l.nbales);
        cells[11] = QVariant::fromValue(d);
        cells[12] = QVariant::fromValue(c);
        cells[13] = QVariant::fromValue(due);
        // Writes up to index 23, so it may be used only on a row of 24 cells; both calls are
        // guarded by detail.
        const auto fill = [](QVariantList& v, const BaleChallan& ch) {
            v[14] = ch.baleno;
            v[15] = QVariant::fromValue(ch.pcs);
            v[16] = QVariant::fromValue(ch.meter);
            v[17] = ch.marka;
            v[18] = ch.station;
            v[19] = ch.invoice;
            v[20] = ch.invdate;
            v[21] = ch.grno;
            v[22] = ch.grdt;
            v[23] = ch.transport;
        };
        // The first challan shares the order line's own row. A line without challans keeps these
        // cells blank.
        if (detail && !cs.isEmpty()) fill(cells, cs[0]);
        // The amounts go on this row alone. The further challan rows below carry none, so a line
        // of 10 bales with three challans fills three rows and still adds 10 once.
        rows.append({keys, cells, {}, {l.nbales, d, c}});
        allB += l.nbales;
        allD += d;
        allC += c;
        if (detail)
            for (int i = 1; i < cs.size(); ++i) {
                QVariantList more = blank();
                fill(more, cs[i]);
                rows.append({keys, more, {}, {}});
            }
    }

    return Outcome::Done;
}

ReportScreen::Outcome rptordduedispatch::run(bool)
{
    // Empty and Failed go back unchanged before anything is written. A kind that filters out every
    // line still counts as Done, so the register is printed without lines.
    if (const Outcome o = gather(); o != Outcome::Done) return o;
    const Kind kind = Kind(option(m_kind));
    const bool detail = m_detail->isChecked();
    const int ncols = detail ? 24 : 14;
    const auto blank = [ncols] {
        QVariantList v;
        for (int i = 0; i < ncols; ++i) v << QString();
        return v;
    };
    // The first 14 headings are the whole register without detail, and the loop below simply stops
    // there. The detail columns therefore have to stay at the end, in the order used by fill.
    static const char* const headings[] = {"Conf No.", "Date", "Party No", "Date", "Quality", "Cut", "Price", "Packing",
                                           "Order.Marka", "Order Pcs", "Bales", "Despatched", "Canceled", "Due", "Bale No",
                                           "Pcs", "Meter", "Despatch.Marka", "Station", "Inv.No", "Date", "L.R.",
                                           "L.R.Date", "Transport"};
    QStringList heads;
    for (int i = 0; i < ncols; ++i) heads << QLatin1String(headings[i]);
    QVector<QPair<int, QString>> bands{{0, QStringLiteral("ORDER DETAILS|Str_Colh1-B,13")}};
    // The bands begin at the bale number, column 14, and at the station, column 18, counted from
    // 0.
    if (detail) bands << qMakePair(14, QStringLiteral("PACKING DETAILS|Str_Colh1-B,3")) << qMakePair(18, QStringLiteral("SALES DETAILS|Str_Colh1-B,5"));
    const QString word = kind == Kind::Dispatched ? QStringLiteral("Despatched ") : kind == Kind::Due ? QStringLiteral("Due ") : QString();
    startBaleReport(ncols, bands, heads,
                    word + (assortment() ? QStringLiteral(" Assortment") : QStringLiteral(" Order-Book")) + QStringLiteral(" Register"));

    // Totals: the label in column 5, the bales in 11 to 14; the agent's total before the party's.
    const auto totalCells = [blank](const QString& label, const Decimal& b, const Decimal& d, const Decimal& c) {
        QVariantList v = blank();
        v[4] = label;
        v[10] = QVariant::fromValue(b);
        v[11] = QVariant::fromValue(d);
        v[12] = QVariant::fromValue(c);
        // Equals the sum of the printed dues, closed lines included: there the cancelled bales are
        // set to ordered less dispatched, so 10 - 6 - 4 adds nothing.
        v[13] = QVariant::fromValue(b - d - c);
        return v;
    };
    // The sums are numbered as gather fills the amounts: ordered, dispatched, cancelled.
    const RunReport def = agentPartyRuns([totalCells](const QString& label, const RunTotals& t) {
        return totalCells(label, t.sums.value(0), t.sums.value(1), t.sums.value(2));
    });
    writeRuns(m_rep, def, m_rows);
    // After a run rows() is empty; a caller who wants the rows has to use gather. The grand totals
    // are members of their own and are still needed below.
    m_rows.clear();
    // The grand total even when the kind left no line.
    const QVariantList grand = totalCells(QStringLiteral("Grand Total:"), m_allB, m_allD, m_allC);
    m_rep.clearList(m_rep.xmlrow1);
    for (int i = 0; i < grand.size(); ++i) m_rep.xmlrow1[i] = grand[i];
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
