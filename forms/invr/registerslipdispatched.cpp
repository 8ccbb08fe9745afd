/*
 * Draws packing slips of a period in one of three layouts: two line registers and a product
 * summary. The run builds one header query, reads the slips with it, then nests the same text in a
 * second query for their lines, so both reads share one selection. The lines are kept in a hash by
 * slip uid, and the drawing code walks the slips in header order and looks their lines up there.
 * The layout is settled first, because it decides the filters, the joined masters, the headings
 * and the totals.
 */
#include "registerslipdispatched.h"
#include "analysisframe.h"
#include "connection.h"
#include "billingstate.h"
#include "dates.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "numbers.h"
#include "registersaleschallan.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <QMap>
#include <algorithm>

namespace {

// Names the two lookup lists are opened under; the destructor releases them by the same names, so
// both places must keep using these constants.
const QString kParties = QStringLiteral("slipPartyList");
const QString kShipTo = QStringLiteral("slipShipList");

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// One slip header. The run fills it by position from the columns of selectionSql, so the field
// order and the SELECT list must change together.
struct Slip {
    qint64 uid = 0;
    QString date, psno, party, transport;
};
// One slip line with its master names. The marka is filled for style 1 alone, and chart, packing
// and complimentary for the other two layouts; `masterCut` is the product's own cut, `cut` the
// line's.
struct SlipLine {
    qint64 product = 0;
    QString productName, chart, packing, stamp, complimentary, ordno, orddt, contno, lotno, marka;
    Decimal masterCut, pcs, cut, meter, price;
};

} // namespace

registerslipdispatched::registerslipdispatched(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("registerslipdispatched"), QStringLiteral("Packing Slip Dispatched Register")), parent)
{
    // The book list of the challan register restricts no output and names nothing: not shown.
    const QString masSql = QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id");
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, masSql, {}, 2, QStringLiteral("220,120"));
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
    m_ship = entryLookup(this, QStringLiteral("ShipMasList"), kShipTo, masSql, {}, 2, QStringLiteral("220,120"));
    m_ship->init();
    m_shipTick = addTickedLookup(QStringLiteral("is_buyer"), QStringLiteral("Ship to Wise"), m_ship);
    // The option ids count from 1 in label order: the code tests for 1 as "Bill generated" here
    // and as "Style 1" below, so the labels cannot be reordered alone.
    m_billed = addOptions(QStringLiteral("isBilled"), {QStringLiteral("Bill generated"), QStringLiteral("Not Bill generated")}, 1);
    m_style = addOptions(QStringLiteral("STYLE"), {QStringLiteral("Style 1"), QStringLiteral("Style 2")}, 1);
    m_summary = new QCheckBox(QStringLiteral("Summary Only"), this);
    m_summary->setObjectName(QStringLiteral("issumonly"));
    addRow(QString(), m_summary);
}

registerslipdispatched::~registerslipdispatched()
{
    unUSE(kParties);
    unUSE(kShipTo);
}

// Builds the header query, which must also stand as a sub-select: the line query takes the column
// `uid` from it by name. The party and ship-to ticks and the billed choice are read from the
// screen at call time.
QString registerslipdispatched::selectionSql(Output out) const
{
    const bool billed = option(m_billed) == 1;
    const bool summary = out == Output::Summary;
    // The summary always joins the billing party; the registers the party they show.
    const QString partyCol = !summary && setting(QStringLiteral("CONSIGNEEASK")).toBool() ? QStringLiteral("h.id_masbuyer") : QStringLiteral("h.id_mas");
    // Both end dates are included.
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())))};
    // The party filter tests the billing party even where the register shows the name from
    // `id_masbuyer`; the ship-to filter is left out of the summary.
    if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
    if (!summary && m_shipTick->isChecked()) where << QStringLiteral("h.id_masbuyer = ") + idText(lookupId(m_ship));
    // The summary's "not billed" leaves out slips billed after the end date too.
    if (summary && !billed) where << QStringLiteral("IFNULL(h.uid_buid, 0) = 0");
    else where << challanStateSql(billed ? ChallanState::Billed : ChallanState::Pending, QStringLiteral("h"), toDate());
    // Inner joins drop a slip whose party or transport has no master row. The uid comes last in
    // the order so that slips equal in date and number keep a fixed sequence.
    return QStringLiteral("SELECT h.uid, h.date, h.psno, m.name AS party, t.name AS transport FROM topenh h JOIN mas m ON m.id = %1 JOIN mtpt t ON t.id = h.id_mtpt "
                          "WHERE %2 ORDER BY h.date, %3, h.uid")
        .arg(partyCol, where.join(QStringLiteral(" AND ")), leadingNumberSql(QStringLiteral("TRIM(h.psno)")));
}

// Gives Empty when no slip matches and Failed when either read fails. Slips without lines are not
// an empty run: the report is still drawn, with nothing printed for them.
ReportScreen::Outcome registerslipdispatched::run(bool)
{
    // "Summary Only" counts with style 2 alone.
    const Output out = option(m_style) == 1 ? Output::Style1 : m_summary->isChecked() ? Output::Summary : Output::Style2;
    // Kept as text because it runs once for the headers and again inside the line query.
    const QString headers = selectionSql(out);
    QVector<Slip> slips;
    if (!fetchRows(headers, [&](const RawRow& r) { slips.append({r.integer(0), r.text(1), r.text(2), r.text(3), r.text(4)}); }))
        return Outcome::Failed;
    if (slips.isEmpty()) return Outcome::Empty;

    // Every line of the selected slips in one read, kept by slip in the order read.
    const QString joins = out == Output::Style1 ? QStringLiteral("JOIN mmarka mk ON mk.id = l.id_mmarka LEFT JOIN mchart ch ON 1 = 0 "
                                                                 "LEFT JOIN mpack pk ON 1 = 0 LEFT JOIN mcompi cp ON 1 = 0")
                                                : QStringLiteral("LEFT JOIN mmarka mk ON 1 = 0 LEFT JOIN mchart ch ON ch.id = l.id_mchart "
                                                                 "LEFT JOIN mpack pk ON pk.id = l.id_mpack LEFT JOIN mcompi cp ON cp.id = l.id_mcomp");
    // One column list serves every layout, so the reader's indexes 0 to 16 hold for each. A join
    // on 1 = 0 matches nothing and returns NULL for a name the layout does not show. Style 1 joins
    // mmarka fully, so a line without a marka row drops out there, while the others keep lines
    // lacking a chart, packing or complimentary row.
    const QString lineSql =
        QStringLiteral("SELECT l.uid, l.id_mprd, p.name, p.cut, l.pcs, l.cut, l.meter, l.price, ch.name, pk.name, l.desa, cp.name, l.ordno, "
                       "l.orddt, l.contno, l.lotno, mk.name FROM topenl l JOIN mprd p ON p.id = l.id_mprd %1 "
                       "WHERE l.uid IN (SELECT s.uid FROM (%2) s) ORDER BY l.uid, l.euid")
            .arg(joins, headers);
    QHash<qint64, QVector<SlipLine>> lines;
    if (!fetchRows(lineSql, [&](const RawRow& r) {
            SlipLine x;
            x.product = r.integer(1);
            x.productName = r.text(2);
            x.masterCut = r.decimal(3);
            x.pcs = r.decimal(4);
            x.cut = r.decimal(5);
            x.meter = r.decimal(6);
            x.price = r.decimal(7);
            x.chart = r.text(8);
            x.packing = r.text(9);
            x.stamp = r.text(10);
            x.complimentary = r.text(11);
            x.ordno = r.text(12);
            x.orddt = r.text(13);
            x.contno = r.text(14);
            x.lotno = r.text(15);
            x.marka = r.text(16);
            // The first line of a slip creates its list; later ones append, which keeps the euid
            // order of the query.
            lines[r.integer(0)].append(std::move(x));
        }))
        return Outcome::Failed;

    // Starts from a fresh object, since `colidx` is appended to below and would otherwise keep the
    // columns of the previous run.
    m_rep = xmlobj();
    const bool sum = out == Output::Summary;
    m_rep.pgorient = sum ? QStringLiteral("Portrait") : QStringLiteral("Landscape");
    m_rep.pagelmt = sum ? 50 : 33;
    m_rep.sh = 7;
    m_rep.colhdngrows = 1;
    m_rep.autofitcols = true;
    QStringList headings;
    QString title;
    switch (out) {
    case Output::Style1:
        headings = {"SN.", "DATE", "BALE NO", "PRODUCT", "LOT NO", "PCS", "METER", "RATE", "PARTY ", "TRANSPORT"};
        title = QStringLiteral("Packing Slip Register ");
        break;
    case Output::Style2:
        headings = {"SN.", "DATE", "BALE NO", "PRODUCT", "PCS", "CUT", "METER", "RATE", "CHART", "PACKING", "STAMP", "COMPLIMENTRY",
                    "PARTY ", "TRANSPORT", "ORDER NO ", "ORD.DATE", "CONT.NO"};
        title = QStringLiteral("Dispatched Packing Slip Register ");
        break;
    case Output::Summary:
        headings = {"PRODUCT", "THAN/PCS", "METER"};
        title = QStringLiteral("Dispatched Packing Slip Product Summary");
        break;
    }
    // The column count is set first, then pg_varclear runs, and only then are the headings stored
    // by index. Column numbers in `colidx` count from 1, the heading slots from 0.
    m_rep.nocolums = int(headings.size());
    m_rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("45")});
        m_rep.colhdng1[i] = headings[i];
    }
    m_rep.hdng = title;
    m_rep.hdng2 = period(PeriodStyle::AsOnDate);
    m_rep.pg_head();

    // Prints a footer from cells given left to right. The row is cleared first, so columns beyond
    // the given cells carry nothing over from an earlier row, and cells beyond the row's width are
    // ignored.
    auto totalLine = [this](const QVariantList& cells) {
        m_rep.clearList(m_rep.xmlrow1);
        for (int i = 0; i < cells.size() && i < m_rep.xmlrow1.size(); ++i) m_rep.xmlrow1[i] = cells[i];
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
    };

    if (sum) {
        struct Sum {
            QString name;
            Decimal pcs, meter;
        };
        // Summed by product id, not by name, so two products of the same name stay two rows.
        QMap<qint64, Sum> byId;
        for (const Slip& s : slips)
            for (const SlipLine& x : lines.value(s.uid)) {
                Sum& t = byId[x.product];
                // Set again on each line without harm: name and master cut both come from the
                // product row, so the text is the same for one id.
                t.name = challanregister::productTotalName(x.productName, x.masterCut);
                t.pcs += x.pcs;
                t.meter += x.meter;
            }
        QVector<Sum> sums(byId.begin(), byId.end());
        // The map hands the sums over in id order, and the stable sort keeps that order among
        // equal names.
        std::stable_sort(sums.begin(), sums.end(), [](const Sum& a, const Sum& b) { return a.name < b.name; });
        Decimal pcs, meter;
        for (const Sum& t : sums) {
            m_rep.writeLine({t.name, num(t.pcs), num(t.meter)});
            pcs += t.pcs;
            meter += t.meter;
        }
        totalLine({QStringLiteral("Total:"), num(pcs), num(meter)});
        return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
    }

    Decimal pcs, meter;
    // The serial counts slips, not lines. A first slip with two lines prints 1 on both rows, and
    // the next slip gets 2.
    int serial = 0;
    for (const Slip& s : slips) {
        ++serial;
        const QString sn = QString::number(serial), date = ctoc8(s.date.trimmed());
        for (const SlipLine& x : lines.value(s.uid)) {
            if (out == Output::Style1) {
                // Ten cells in the order of the style 1 headings; product and marka share one
                // cell, each trimmed so that a single blank parts them.
                m_rep.writeLine({sn, date, s.psno, x.productName.trimmed() + u' ' + x.marka.trimmed(), x.lotno, num(x.pcs), num(x.meter),
                                 num(x.price), s.party, s.transport});
                pcs += x.pcs;
                meter += x.meter;
            } else {
                // Seventeen cells in the order of the style 2 headings. This branch adds nothing
                // to the totals, which is why style 2 ends without a total line.
                m_rep.writeLine({sn, date, s.psno, x.productName, num(x.pcs), num(x.cut), num(x.meter), num(x.price), x.chart, x.packing,
                                 x.stamp, x.complimentary, s.party, s.transport, x.ordno, x.orddt, x.contno});
            }
        }
    }
    // Four blanks after the label put pieces at index 5 and metres at index 6, under PCS and
    // METER.
    if (out == Output::Style1)
        totalLine({QStringLiteral("Total:"), QString(), QString(), QString(), QString(), num(pcs), num(meter)});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerSlipDispatchedRegister()
{
    registerScreen(QStringLiteral("forms\\invr\\registerslipdispatched"), [] { return std::unique_ptr<QDialog>(new registerslipdispatched); });
}
