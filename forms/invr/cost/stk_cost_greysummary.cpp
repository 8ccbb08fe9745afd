/*
 * Adds up the grey ledger by quality, marka and party and prints it party by party or quality by
 * quality. draw() does the work: it reads the quality and marka names, reads the whole period
 * once, sums the rows in a map, lists the sums that pass the screen's filters, then sorts and
 * prints them with group and grand totals. The report is started only after the reads have
 * succeeded, so a refused read leaves it untouched. run() calls draw(), puts the quality list back
 * on its first entry and shows the result.
 */
#include "stk_cost_greysummary.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "stockledger.h"
#include "stockterms.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <algorithm>
#include <map>
#include <tuple>

using costrpt::num;

namespace {

// Running totals, used for one party, for one quality and marka, and for the whole report. The
// value is handed in by the caller, as one of the layouts has none.
struct Sums {
    Decimal opn, in, out, value;
    void add(const GreySummaryRow& r, const Decimal& value_)
    {
        opn = opn + r.opnpcs;
        in = in + r.inpcs;
        out = out + r.outpcs;
        value = value + value_;
    }
    Decimal balance() const { return opn + in - out; }
};

// The grey value of a row: the marka's rate times its balance meters, kept unrounded.
Decimal greyValue(const GreySummaryRow& r) { return r.mgrate * (r.opnmeter + r.inmeter - r.outmeter); }
// Decides whether a party's row is printed. Meters are not looked at, so a row may be left out and
// still have a value.
bool hasPieces(const GreySummaryRow& r) { return !(r.opnpcs.isZero() && r.inpcs.isZero() && r.outpcs.isZero()); }
// Rounding happens here, at printing, and not in the sums: two values of 1.004 print as 1.00 each
// and total 2.01.
QVariant money(const Decimal& d) { return num(d.rounded(2)); }

} // namespace

stk_cost_greysummary::stk_cost_greysummary(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("stk_cost_greysummary"), QStringLiteral("Stock Summary (Grey)"),
                                                                analysis::Empty::Plain);
              o.printButton = false;
              return o;
          }(),
          parent)
{
    m_quality = entryLookup(this, QStringLiteral("prdstklst"), QStringLiteral("greysum_prd"), QStringLiteral("SELECT id, name FROM mprd ORDER BY name, id"));
    m_qualityWise = addTickedLookup(QStringLiteral("chkqltwise"), QStringLiteral("Quality Wise"), m_quality);
    addRow(QString(), m_quality);
    m_party = entryLookup(this, QStringLiteral("Masstklst"), QStringLiteral("greysum_mas"), QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"),
                          QString(), 2, QStringLiteral("200,120"));
    m_partyWise = addTickedLookup(QStringLiteral("chkpartywise"), QStringLiteral("Party Wise"), m_party);
    addRow(QString(), m_party);
    m_order = addOptions(QStringLiteral("RptOrder"), {QStringLiteral("Quality/Marka Wise"), QStringLiteral("Party/Quality/Marka Wise")}, 2);
    m_dateOrder = addOptions(QStringLiteral("opt_dateorder"), {QStringLiteral("By Received Date"), QStringLiteral("By Party Challan Date")});
    m_valuation = new QCheckBox(QStringLiteral("&Stock Valuation"), this);
    m_valuation->setObjectName(QStringLiteral("chkvaluation"));
    m_valuation->setFocusPolicy(Qt::ClickFocus);
    addRow(QString(), m_valuation);
    // Valuation belongs to the party layout, so choosing the quality layout unticks the box before
    // hiding it. This runs on a click; a button checked by code does not bring it about.
    connect(m_order, &QButtonGroup::idClicked, this, [this] {
        const bool byQuality = option(m_order) == 1;
        if (byQuality) m_valuation->setChecked(false);
        m_valuation->setVisible(!byQuality);
    });
}

ReportScreen::Outcome stk_cost_greysummary::run(bool)
{
    // Must come before the quality list is reset below, since draw() reads the chosen quality from
    // that list.
    if (!draw(m_rep)) return Outcome::Failed;
    // The quality list stands on its first quality again.
    m_quality->onInitproc();
    chooseFirst(m_quality);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// An empty period is no failure: the result is still true, and the report then holds its headings
// and a total line of zeros.
bool stk_cost_greysummary::draw(xmlobj& rep)
{
    Connection* c = Connection::get(ctx().compcn);
    struct Marka {
        qint64 id, product;
        QString name;
        Decimal rate;
    };
    struct Quality {
        qint64 id;
        QString name;
    };
    std::vector<Quality> qualities;
    std::vector<Marka> markas;
    // Narrows the names to the ticked quality. The markas are read in full and matched to their
    // quality further down.
    const QString onlyQuality =
        m_qualityWise->isChecked() ? QStringLiteral(" WHERE id = %1").arg(QString::number(lookupId(m_quality))) : QString();
    if (!fetchRows(QStringLiteral("SELECT id, name FROM mprd%1 ORDER BY name, id").arg(onlyQuality),
                   [&](const RawRow& r) { qualities.push_back({r.integer(0), QString::fromUtf8(r.bytes(1))}); }) ||
        !fetchRows(QStringLiteral("SELECT id, id_mprd, name, grate FROM mmarka ORDER BY name, id"), [&](const RawRow& r) {
            markas.push_back({r.integer(0), r.integer(1), QString::fromUtf8(r.bytes(2)), r.decimal(3)});
        }))
        return false;
    QString partyName, partyCity;
    // Names are taken trimmed, and the ledger's names are trimmed again when compared, so padding
    // cannot keep a party from matching.
    if (m_partyWise->isChecked()) {
        partyName = lookupValue(m_party, QStringLiteral("name")).toString().trimmed();
        partyCity = lookupValue(m_party, QStringLiteral("city")).toString().trimmed();
    }

    LedgerQuery q;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    q.byPartyDate = option(m_dateOrder) == 2;
    // The period read once for every quality and marka, its rows added up by quality, marka and
    // party as they are read.
    q.allMarkas = true;
    q.product = m_qualityWise->isChecked() ? lookupId(m_quality) : 0;
    LedgerResult all = greyLedgerSums(c, q);
    if (!all.ok) {
        msg::serverError(all.error);
        return false;
    }
    // Each party's sums by quality and marka, the parties of one in name and city order.
    struct PartySums {
        Decimal opnpcs, inpcs, outpcs, opnmeter, inmeter, outmeter;
    };
    // The inner key is the name and city, not an id, so parties that share both are added into one
    // line.
    std::map<std::pair<qint64, qint64>, std::map<std::pair<QString, QString>, PartySums>> parted;
    for (const LedgerRow& l : all.rows) {
        // The first row of a party creates its entry and later ones add to it: an opening of 10
        // and receipts of 5 and 7 leave 10 opening and 12 in.
        PartySums& p = parted[{l.id_mprd, l.id_mmarka}][{l.masname, l.mascity}];
        p.opnpcs += l.opnpcs;
        p.inpcs += l.inpcs;
        p.outpcs += l.outpcs;
        p.opnmeter += l.opnmeter;
        p.inmeter += l.inmeter;
        p.outmeter += l.outmeter;
    }
    // The sums hold all that is needed from here on, so the rows are dropped before the list is
    // built.
    all.rows.clear();
    std::vector<GreySummaryRow> sum;
    // Walking the name lists gives the sums their names and rate. Sums of a quality or marka that
    // is not in these lists do not reach the report, which is how the ticked quality also holds
    // here.
    for (const Quality& quality : qualities)
        for (const Marka& marka : markas) {
            if (marka.product != quality.id) continue;
            const auto found = parted.find({quality.id, marka.id});
            if (found == parted.end()) continue;
            for (const auto& [party, p] : found->second) {
                // The party is filtered here by name and city; the ledger query above is not
                // narrowed to it.
                if (m_partyWise->isChecked() && (party.first.trimmed() != partyName || party.second.trimmed() != partyCity)) continue;
                sum.push_back({party.first, party.second, quality.name, marka.name, p.opnpcs, p.inpcs, p.outpcs, p.opnmeter, p.inmeter,
                               p.outmeter, marka.rate});
            }
        }

    const bool byParty = option(m_order) == 2;
    // The order is tested again, so a ticked box alone does not bring the value columns into the
    // quality layout.
    const bool valued = byParty && m_valuation->isChecked();
    QStringList headings{QStringLiteral("QUALITY"), QStringLiteral("MARKA"), QStringLiteral("OP. BAL "), QStringLiteral("IN"),
                         QStringLiteral("OUT"), QStringLiteral("BALANCE")};
    QList<int> widths{160, 80, 70, 70, 70, 70};
    // Headings and widths must grow together, one width per heading.
    if (valued) {
        headings << QStringLiteral("G.RATE") << QStringLiteral("G.VALUE");
        widths << 70 << 90;
    }
    costrpt::start(rep, headings, QStringLiteral("Grey Stock Summary "), costrpt::period(fromDate(), toDate()), widths, false);
    // Columns count from 1. The value goes to column 8, and column 7 stays blank because adding up
    // rates would mean nothing.
    auto totals = [&](const QString& caption, int col, const Sums& s) {
        QMap<int, QVariant> line{{col, caption}, {3, num(s.opn)}, {4, num(s.in)}, {5, num(s.out)}, {6, num(s.balance())}};
        if (valued) line[8] = money(s.value);
        costrpt::totalLines(rep, {line});
    };
    Sums grand;
    if (byParty) {
        // The loop below finds a party by its neighbouring rows, so all rows of one name and city
        // must stand together.
        std::stable_sort(sum.begin(), sum.end(), [](const GreySummaryRow& a, const GreySummaryRow& b) {
            return std::tie(a.masname, a.mascity, a.prdname, a.markaname) < std::tie(b.masname, b.mascity, b.prdname, b.markaname);
        });
        // i marks the start of a party and j runs to the row after its last: with 3 rows of one
        // party and 2 of the next, i goes 0, 3, 5. The row at i matches itself, so the loop moves
        // on each time.
        for (size_t i = 0; i < sum.size();) {
            const GreySummaryRow& first = sum[i];
            rep.writeLine({first.masname.leftJustified(40) + u' ' + first.mascity}, {QStringLiteral("Str_Ar-B-10,5")});
            Sums party;
            size_t j = i;
            for (; j < sum.size() && sum[j].masname == first.masname && sum[j].mascity == first.mascity; ++j) {
                const GreySummaryRow& r = sum[j];
                // An opening of 120 meters, 30 in and 50 out leave 100 meters, which at a rate of
                // 12.50 are worth 1250.00.
                const Decimal value = greyValue(r);
                party.add(r, value);
                grand.add(r, value);
                // Skipped after the adding up, so the value of a row without pieces still counts
                // in the party and grand totals.
                if (!hasPieces(r)) continue;
                QVariantList line{r.prdname, r.markaname, num(r.opnpcs), num(r.inpcs), num(r.outpcs), num(r.opnpcs + r.inpcs - r.outpcs)};
                if (valued) line << money(r.mgrate) << money(value);
                // Written straight from the list, not copied through the line buffer first.
                rep.addLine(line, {});
            }
            i = j;
            totals(QStringLiteral("Party Total:"), 2, party);
            rep.newline();
        }
    } else {
        // Sorted by name so that the parties of one quality and marka stand together and can be
        // merged into one line.
        std::stable_sort(sum.begin(), sum.end(), [](const GreySummaryRow& a, const GreySummaryRow& b) {
            return std::tie(a.prdname, a.markaname) < std::tie(b.prdname, b.markaname);
        });
        for (size_t i = 0; i < sum.size();) {
            Sums one;
            size_t j = i;
            for (; j < sum.size() && sum[j].prdname == sum[i].prdname && sum[j].markaname == sum[i].markaname; ++j) {
                // The empty value counts as nothing, as this layout shows no value column.
                one.add(sum[j], {});
                grand.add(sum[j], {});
            }
            // A line is dropped when all three sums are zero, not when the balance is: 5 opening,
            // 5 in and 10 out still print with a balance of 0.
            if (!(one.opn.isZero() && one.in.isZero() && one.out.isZero()))
                rep.addLine({sum[i].prdname, sum[i].markaname, num(one.opn), num(one.in), num(one.out), num(one.balance())}, {});
            i = j;
        }
    }
    totals(QStringLiteral("Total"), 1, grand);
    return true;
}
