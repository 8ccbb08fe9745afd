/*
 * Builds printable dispatch registers for one party or for all parties, a list of bales still
 * without a lorry receipt number, and the menu that opens these and the order reports. Each report
 * screen turns its controls into one SQL statement in querySql, either over this company's tables
 * or as a union with one SELECT for each listed firm. Its run method fetches the rows, groups
 * neighbouring ones and writes them to the screen's xmlobj, which showReport then presents. The
 * grouping compares adjacent rows, so it depends on the ORDER BY of the statement. BillWriter
 * keeps the date, party and grand totals of the two dispatch registers.
 */
#include "quickdispatch.h"
#include "connection.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// The menu buttons and the registrations at the end both build their paths here, so a screen name
// must be spelled the same in both places for its button to find it.
QString quickModule(const char* name) { return QStringLiteral("forms\\invr\\") + QLatin1String(name); }

ReportScreen::Options screenOptions(const char* name, const char* caption)
{
    // Shared by the three report screens, which differ only in object name and caption. Both texts
    // are read as Latin-1.
    ReportScreen::Options o;
    o.objectName = QLatin1String(name);
    o.caption = QLatin1String(caption);
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// Wraps the Decimal itself in the QVariant, so the report cell receives a number and not formatted
// text.
QVariant decimalCell(const Decimal& d) { return QVariant::fromValue(d); }

// A table of this company-year, or of a listed firm.
QString tableOf(const Firm* f, const char* table)
{
    // Callers pass a null firm when Mix Firm is unticked, which lets one select lambda serve both
    // the single-company statement and the union.
    return f ? FirmList::table(*f, QLatin1String(table)) : QLatin1String(table);
}

// The whole number the text begins with, blanks before it aside.
QString numberOf(const QString& column) { return leadingNumberSql(QStringLiteral("TRIM(") + column + u')'); }

// The union of one SELECT a firm, ordered; empty for an empty list.
QString firmsUnion(const FirmList& firms, const std::function<QString(const Firm*)>& select, const QString& orderBy)
{
    // The order is applied outside the union, so orderBy may name only the output columns of the
    // SELECT, never aliases such as l or m. The empty text for an empty list has to be caught by
    // callers before they query.
    const QString all = firms.unionSql([&](const Firm& f) { return select(&f); });
    return all.isEmpty() ? QString() : QStringLiteral("SELECT * FROM (") + all + QStringLiteral(") x ORDER BY ") + orderBy;
}

// A blank date gives an empty cell and never reaches the conversion.
QString shortDate(const QString& c8) { return c8.trimmed().isEmpty() ? QString() : c8toc8(c8); }
// DD/MM/YYYY; the unset date (1 January 1990) and none empty.
QString longDate(const QString& c8)
{
    // The comparison with the unset date is made on the untrimmed text, so it matches exactly
    // eight characters.
    return c8.trimmed().isEmpty() || c8 == QStringLiteral("19900101") ? QString() : c8toc(c8);
}

// Columns fitted or of the given widths, one row of headings, 7 title rows.
void startQuickReport(xmlobj& rep, const QStringList& headings, const QVector<int>& widths, const QString& title,
                      const QString& subtitle, bool fitColumns)
{
    // The report object is a member of the screen and is used again on each run, so it is replaced
    // first; otherwise rows and headings of the previous run could remain.
    rep = xmlobj();
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.autofitcols = fitColumns;
    // Exactly one of the two fits is on: either the columns adapt to their content, or the widths
    // hold and the rows grow.
    rep.autofitrows = !fitColumns;
    rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        // Column numbers count from 1 while headings are indexed from 0. A column without a given
        // width gets 60, so an empty widths list yields 60 throughout.
        rep.colidx.append({QString::number(i + 1), QString::number(widths.value(i, 60))});
        rep.colhdng1[i] = headings[i];
    }
    // Titles, headings and column settings are all in place before pg_head is called, which comes
    // last for that reason.
    rep.hdng = title;
    rep.hdng1 = subtitle;
    rep.pg_head();
}

// What a date, a party or the report adds up.
struct Tally {
    // A default-made Tally is the reset state, and assigning one is how date and party totals are
    // restarted.
    int bills = 0, bales = 0;
    Decimal pcs, meter, amount;
};

// Writes bills and their totals. Bills and bale numbers count once per party; pieces and meters
// every line; the amount is each bill's net amount, the figure of its closing row.
class BillWriter {
public:
    // The writer keeps a reference to the report, so the report must outlive it. The party
    // register asks for the cut beside the product and for design rows; the all-party register
    // asks for neither.
    BillWriter(xmlobj& rep, bool withCut, bool withDesign) : m_rep(rep), m_withCut(withCut), m_withDesign(withDesign) {}

    // Must be called before the first bill of each party. Forgetting the numbers seen lets bale 15
    // of one party and bale 15 of the next count as two; the date and grand totals are left
    // running.
    void startParty()
    {
        m_bills.clear();
        m_bales.clear();
        party = Tally();
    }

    // The bill of rows [begin, end): bill row, line rows, closing row, an empty row.
    void bill(const QVector<const DispatchLine*>& rows, int begin, int end)
    {
        // The joined statement repeats the bill's header values on each of its lines, so the first
        // row supplies them. The range must therefore hold at least one row.
        const DispatchLine& h = *rows[begin];
        m_rep.writeLine({shortDate(h.date), h.bn, h.agent, h.transport, h.grno, shortDate(h.grdt), QString(), QString()});
        // A bill number that comes up again within the party still gets its rows written, but does
        // not raise the bill counts.
        if (!m_bills.contains(h.bn)) {
            m_bills.insert(h.bn);
            for (Tally* t : {&date, &party, &grand}) ++t->bills;
        }
        // Sums the line amounts of this bill alone, for the difference shown in its closing row.
        Decimal lines;
        for (int i = begin; i < end; ++i) {
            const DispatchLine& l = *rows[i];
            m_rep.writeLine({QString(), l.baleno, m_withCut ? l.product + u' ' + l.cut : l.product, l.desa, decimalCell(l.pcs),
                             decimalCell(l.meter), decimalCell(l.price), decimalCell(l.amt)});
            // The design text gets a row of its own below the line, under the product column, and
            // only when it is not blank.
            if (m_withDesign && !l.design.trimmed().isEmpty())
                m_rep.writeLine({QString(), QString(), l.design}, {QString(), QString(), kSpan});
            lines += l.amt;
            // The test is made once before the loop over the tallies, so all three see the same
            // answer. Two lines of bale 15 with 40 and 60 meters add 1 bale and 100 meters.
            const bool newBale = !m_bales.contains(l.baleno.trimmed());
            if (newBale) m_bales.insert(l.baleno.trimmed());
            for (Tally* t : {&date, &party, &grand}) {
                if (newBale) ++t->bales;
                t->pcs += l.pcs;
                t->meter += l.meter;
            }
        }
        // Added once for the bill and outside the line loop, because the net amount is repeated on
        // each row: a bill of 1575 with three lines adds 1575, not 4725.
        for (Tally* t : {&date, &party, &grand}) t->amount += h.netamt;
        const QString refs = QStringLiteral("Conf.No:%1 %2, Party Ord.No:+%3 %4")
                                 .arg(h.ordno.trimmed(), longDate(h.orddt), h.confno.trimmed(), longDate(h.confdt));
        // The (+/-) column takes what the bill adds to or deducts from its lines. Lines of 1000
        // and 500 under a net amount of 1575 show 75 there and 1575 in the last column.
        m_rep.writeLine({QString(), QString(), refs, QString(), QString(), QString(), decimalCell(h.netamt - lines), decimalCell(h.netamt)},
                        {QString(), QString(), kSpan, QString(), QString(), QString(), QString(), QStringLiteral("No_Colh1-B")});
        m_rep.writeLine({});
    }

    // A total row in the writer's bold total form: the label and bale count, pieces, meters, amount.
    void total(const QString& label, const Tally& t)
    {
        // The row buffer is emptied first, so cells not set here stay blank. The count is padded
        // to four places, as in "Date Tot  12", and a longer number is not cut off.
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.xmlrow1[2] = label + QString::number(t.bales).rightJustified(4, u' ');
        m_rep.xmlrow1[4] = decimalCell(t.pcs);
        m_rep.xmlrow1[5] = decimalCell(t.meter);
        m_rep.xmlrow1[7] = decimalCell(t.amount);
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
    }

    // Open to the callers, which read the counts to decide whether a total is worth a row. The
    // date tally is reset by the caller, the party tally by startParty.
    Tally date, party, grand;

private:
    // Used at the third column both for the design text and for the order references, which are
    // longer than a single product name.
    inline static const QString kSpan = QStringLiteral("Str_Cell1,3");
    xmlobj& m_rep;
    bool m_withCut, m_withDesign;
    QSet<QString> m_bills, m_bales;
};

// The end of the bill that starts at `begin`: the rows of its number and date.
int billEnd(const QVector<const DispatchLine*>& rows, int begin)
{
    // Begin must be a valid index. The size is tested before the row is read, so the last bill
    // ends at rows.size(). Only neighbours are compared, hence rows of one bill must stand
    // together.
    int end = begin + 1;
    while (end < rows.size() && rows[end]->bn == rows[begin]->bn && rows[end]->date == rows[begin]->date) ++end;
    return end;
}

// Blanks at the ends and letter case are ignored, so "Rama " equals "RAMA". The same test serves
// for cities.
bool samePartyName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The eight headings match the eight cells of a bill row. The line rows beneath reuse the same
// columns for bale, product, pieces, meters, price and amount.
const QStringList kDispatchHeadings{"Date", "Bill No", "Agent", "Transport", "L.R.NO", "Date", "(+/-)", "Inv. Amt"};

} // namespace

// ---- the menu ----

quickrpt::quickrpt(QWidget* parent)
    : ReportMenu(
          [] {
              // The options are built by a lambda called on the spot, because the base class needs
              // them before this constructor's body runs. Ampersands in captions are doubled since
              // Qt takes a single one as a shortcut mark.
              const auto b = [](const char* caption, const char* screen) {
                  return ReportButton{QString::fromLatin1(caption), quickModule(screen), {}, {}};
              };
              ReportMenu::Options o;
              o.objectName = QStringLiteral("quickrpt");
              o.caption = QStringLiteral("Quick Reports");
              o.buttons = {
                  b("Transport Wise Pending L.R. Detail", "quick_tpt_lr_pending"),
                  b("Party Wise Sales Dispatch With LR && Order Detail", "quick_party_dispatch"),
                  b("Agent/Party Wise Order Detail", "quick_agent_order"),
                  b("Agent/Quality/Party Wise Order Detail", "quick_agent_qlt_party_order"),
                  b("Agent/Quality/Party Wise Order Summary", "quick_agent_qlt_party_order_sum"),
                  b("Agent/Party/Quality Wise Order Summary", "quick_agent_party_qlt_order_sum"),
                  b("All Sales Dispatch With LR && Order Detail", "quick_dispatch_date_all"),
                  b("Quality / Agent / Party wise order detail", "quick_all_qlt_agent_party_order"),
              };
              return o;
          }(),
          parent)
{
    // The object names count from 1, so the first button is Btn1. A position for which button
    // returns null is skipped.
    for (int i = 0; i < options().buttons.size(); ++i)
        if (btn* b = button(i)) {
            b->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
            b->setMinimumWidth(340);   // the longest caption with room on both sides
        }
}

// ---- party and all-party dispatch ----

QuickDispatch::QuickDispatch(Member member, QWidget* parent)
    : ReportScreen(member == Member::Party ? screenOptions("quick_party_dispatch", "Party Wise Despatch")
                                           : screenOptions("quick_dispatch_date_all", "Party Wise Despatch"),
                   parent),
      m_member(member)
{
    const QString prefix = objectName() + u'_';
    // Only the party register has this lookup; in the other member m_party stays null, which
    // chosenParty checks for.
    if (member == Member::Party) {
        m_party = entryLookup(this, QStringLiteral("masList"), prefix + QStringLiteral("masList"),
                              QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"), QString(), 2);
        addRow(QStringLiteral("Select Party"), m_party);
    }
    m_product = entryLookup(this, QStringLiteral("prdlist"), prefix + QStringLiteral("prdlist"),
                            QStringLiteral("SELECT name, str(cut, 6, 2) AS cut, id FROM mprd ORDER BY name"), QString(), 2);
    m_productWise = new QCheckBox(QStringLiteral("Product Wise"), this);
    m_productWise->setObjectName(QStringLiteral("isPrdWise"));
    // The tick box and the product list share one row through a plain container widget; the
    // stretch of 1 gives the spare width to the list.
    auto* product = new QWidget(this);
    auto* row = new QHBoxLayout(product);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_productWise);
    row->addWidget(m_product, 1);
    addRow(QString(), product);
    addMixFirm(QStringLiteral("IsMixFirm"), QStringLiteral("Mix Firm"));
    m_slips = new QCheckBox(QStringLiteral("Detail From Packing Slip/Challan"), this);
    m_slips->setObjectName(QStringLiteral("ispkslip"));
    m_slips->setFocusPolicy(Qt::ClickFocus);
    addRow(QString(), m_slips);
}

QuickDispatch::Chosen QuickDispatch::chosenParty() const
{
    // Without a party lookup the result is a pair of empty texts, so querySql can call this for
    // both members.
    if (!m_party) return {};
    const QString name = lookupValue(m_party, QStringLiteral("name")).toString();
    return {name.trimmed(), lookupRowValue(m_party, QStringLiteral("city")).toString().trimmed()};
}

QString QuickDispatch::productCut() const { return lookupRowValue(m_product, QStringLiteral("cut")).toString(); }

// Reads the controls afresh on each call. The result is empty only when Mix Firm is ticked and the
// firm list yields no union.
QString QuickDispatch::querySql() const
{
    const bool mix = mixFirmChecked();
    const bool party = m_member == Member::Party;
    const bool slips = m_slips->isChecked();
    const Chosen chosen = chosenParty();
    const qint64 productId = lookupId(m_product);
    const QString productName = lookupRowValue(m_product, QStringLiteral("name")).toString().trimmed();
    // The cut arrives as text and may carry blanks, so it is trimmed before parsing; the filter
    // writes it back with two decimals, for example 5.5 as 5.50.
    const Decimal cut = Decimal::fromString(productCut().trimmed());
    // BETWEEN includes both ends, so bills of the first and the last day are in the report.
    const QString range = QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));

    const auto select = [&](const Firm* f) {
        // The two branches filter differently because the ids in the lookups come from this
        // company's own tables. In a listed firm the same party or product is found by its name
        // with city or cut.
        QString where = range;
        QString lineParty;
        if (!f) {
            // Lines whose own party is missing never show.
            lineParty = QStringLiteral(" JOIN %1 lm ON lm.id = l.id_mas").arg(tableOf(f, "mas"));
            // The filter looks at the party of the line, whereas the party column selected below
            // is that of the header. writePartyReport compares the header's party again for this
            // reason.
            if (party) where += QStringLiteral(" AND lm.name = %1 AND lm.city = %2").arg(sqlq(chosen.name), sqlq(chosen.city));
            if (m_productWise->isChecked()) where += QStringLiteral(" AND l.id_mprd = ") + QString::number(productId);
        } else {
            if (party) where += QStringLiteral(" AND m.name = %1 AND m.city = %2").arg(sqlq(chosen.name), sqlq(chosen.city));
            if (m_productWise->isChecked())
                where += QStringLiteral(" AND p.name = %1 AND p.cut = %2").arg(sqlq(productName), cut.toString(2));
        }
        // The all-party register prints no design, but still selects an empty text so that the
        // column positions read by fetch are the same for both members.
        const QString design = party ? QStringLiteral("CONCAT(TRIM(l.desb), ' ', TRIM(l.goodsdtl), ' ', TRIM(l.goodsdtlb))")
                                     : QStringLiteral("''");
        // The joins are inner ones, so a line whose header, product, pack, transporter, agent or
        // party is missing drops out; mpack is joined for that effect alone, as no column is taken
        // from it. In a union the bill number is led by the firm code, such as A-12, which keeps
        // bill 12 of two firms apart in billEnd. All values go in with one arg call, so a percent
        // sign and digit inside a name is not taken for a place marker.
        return QStringLiteral(
                   "SELECT p.name AS prd, CAST(p.cut AS DECIMAL(10,2)) AS cut, h.grno AS grno, DATE_FORMAT(h.grdt, '%Y%m%d') AS grdt, "
                   "t.name AS tpt, m.name AS party, m.city AS city, h.ordno AS ordno, DATE_FORMAT(h.orddt, '%Y%m%d') AS orddt, "
                   "h.confno AS confno, DATE_FORMAT(h.confdt, '%Y%m%d') AS confdt, %1 AS bn, l.date AS date, l.baleno AS baleno, "
                   "l.pcs AS pcs, l.meter AS meter, l.price AS price, l.amt AS amt, l.desa AS desa, h.netamt AS netamt, "
                   "a.name AS agent, %2 AS design, %3 AS fcode, %4 AS bnno, l.euid AS euid "
                   "FROM %5 l JOIN %6 h ON h.uid = l.uid JOIN %7 p ON p.id = l.id_mprd JOIN %8 k ON k.id = l.id_mpack "
                   "JOIN %9 t ON t.id = h.id_mtpt JOIN %10 a ON a.id = h.id_magt JOIN %11 m ON m.id = h.id_mas%12 WHERE %13")
            .arg(f ? QStringLiteral("CONCAT(") + sqlq(f->fcode) + QStringLiteral(", '-', TRIM(l.bn))") : QStringLiteral("l.bn"), design,
                 f ? sqlq(f->fcode) : QStringLiteral("''"), numberOf(QStringLiteral("l.bn")),
                 tableOf(f, slips ? "topenl" : "tslsl"), tableOf(f, slips ? "topenh" : "tslsh"), tableOf(f, "mprd"),
                 tableOf(f, "mpack"), tableOf(f, "mtpt"), tableOf(f, "magt"), tableOf(f, "mas"), lineParty, where);
    };
    // Lines of one bill and product keep the order they were entered in.
    if (!mix)
        return select(nullptr)
               + (party ? QStringLiteral(" ORDER BY l.id_mas, l.date, bnno, p.name, l.euid")
                        : QStringLiteral(" ORDER BY a.name, m.name, m.city, l.date, bnno, p.name, l.euid"));
    // The firm code comes before the bill number, so bills of the same day are listed firm by
    // firm. The numeric bnno puts bill 9 before bill 10, which the text would not.
    return firmsUnion(mixFirmList(), select,
                      party ? QStringLiteral("party, city, date, fcode, bnno, prd, euid")
                            : QStringLiteral("agent, party, city, date, fcode, bnno, prd, euid"));
}

bool QuickDispatch::fetch(QVector<DispatchLine>* lines) const
{
    lines->clear();
    const QString sql = querySql();
    // No statement means no firms to read, which counts as success with no lines, so run reports
    // Empty and not Failed.
    if (sql.isEmpty()) return true;
    const auto text = [](const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)); };
    // Columns are read by position and must follow the SELECT list in querySql. The last three,
    // fcode, bnno and euid, serve the ordering and are not read.
    return fetchRows(sql, [&](const RawRow& r) {
        DispatchLine l;
        l.product = text(r, 0).trimmed();
        l.cut = r.decimal(1).toString(2);
        l.grno = text(r, 2).trimmed();
        l.grdt = text(r, 3);
        l.transport = text(r, 4).trimmed();
        l.party = text(r, 5);
        l.city = text(r, 6);
        l.ordno = text(r, 7);
        l.orddt = text(r, 8);
        l.confno = text(r, 9);
        l.confdt = text(r, 10);
        l.bn = text(r, 11).trimmed();
        l.date = text(r, 12);
        l.baleno = text(r, 13).trimmed();
        l.pcs = r.decimal(14);
        l.meter = r.decimal(15);
        l.price = r.decimal(16);
        l.amt = r.decimal(17);
        l.desa = text(r, 18).trimmed();
        l.netamt = r.decimal(19);
        l.agent = text(r, 20).trimmed();
        l.design = text(r, 21);
        lines->append(std::move(l));
    });
}

ReportScreen::Outcome QuickDispatch::run(bool)
{
    // The firm list is checked before any statement is built from it. The view flag is not used,
    // so both ways of starting the report do the same.
    if (!mixFirmUsable()) return Outcome::Failed;
    QVector<DispatchLine> lines;
    if (!fetch(&lines)) return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;
    if (m_member == Member::Party) {
        const Chosen party = chosenParty();
        // Lines may have been found by their own party while none of their headers names that
        // party. Then the outcome is Empty instead of a report holding only a zero total.
        const bool any = std::any_of(lines.cbegin(), lines.cend(), [&](const DispatchLine& l) {
            return samePartyName(l.party, party.name) && samePartyName(l.city, party.city);
        });
        if (!any) return Outcome::Empty;
        writePartyReport(lines, party);
    } else {
        writeAllParties(lines);
    }
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void QuickDispatch::writePartyReport(const QVector<DispatchLine>& lines, const Chosen& party)
{
    QString subtitle = QStringLiteral("PARTY: ") + party.name;
    if (!party.city.isEmpty()) subtitle += QStringLiteral(", ") + party.city;
    if (m_productWise->isChecked())
        subtitle += QStringLiteral(" Quality :") + lookupValue(m_product, QStringLiteral("name")).toString().trimmed() + u' '
                    + productCut();
    startQuickReport(m_rep, kDispatchHeadings, {}, QStringLiteral("Despatch details : ") + period(PeriodStyle::FromColonUpto),
                     subtitle, true);

    // The walk reads the header's party, which may differ from the line's.
    QVector<const DispatchLine*> rows;
    // The rows are pointers into the fetched vector, which must stay unchanged until the last bill
    // is written.
    for (const DispatchLine& l : lines)
        if (samePartyName(l.party, party.name) && samePartyName(l.city, party.city)) rows.append(&l);
    BillWriter w(m_rep, true, true);
    w.startParty();
    for (int i = 0; i < rows.size();) {
        const int end = billEnd(rows, i);
        w.bill(rows, i, end);
        // The end of the list is tested first, so rows[end] is never read past the last row, and
        // the last date is closed too.
        if (end == rows.size() || rows[end]->date != rows[i]->date) {
            // A date with a single bill gets no total row, as it would repeat that bill. With two
            // bills on the 5th and one on the 6th, only the 5th is totalled.
            if (w.date.bills > 1) w.total(QStringLiteral("Date Tot"), w.date);
            w.date = Tally();
        }
        // Jumps to the next bill; billEnd returns at least i + 1, so the loop always moves on.
        i = end;
    }
    w.total(QStringLiteral("Grand Total "), w.grand);
}

void QuickDispatch::writeAllParties(const QVector<DispatchLine>& lines)
{
    QString subtitle = period(PeriodStyle::FromColonUpto) + u' ';
    if (m_productWise->isChecked())
        subtitle += QStringLiteral(" Quality :") + lookupValue(m_product, QStringLiteral("name")).toString().trimmed() + u' '
                    + productCut();
    startQuickReport(m_rep, kDispatchHeadings, {}, QStringLiteral("Agent/ Party Despatch details : "), subtitle, true);

    // Each party (name and city) with its rows in the statement's order.
    QHash<QString, int> index;
    QVector<QVector<const DispatchLine*>> parties;
    for (const DispatchLine& l : lines) {
        const QString key = FirmList::partyKey(l.party, l.city);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, int(parties.size()));
            parties.append(QVector<const DispatchLine*>());
        }
        parties[*it].append(&l);
    }
    // Sorts the groups by party name and then city, ignoring case. The positions kept in index no
    // longer hold after this, so it must not be used below. Rows inside a group keep their order,
    // which means dates may start again where the agent changes.
    std::stable_sort(parties.begin(), parties.end(), [](const auto& a, const auto& b) {
        const int byName = a.first()->party.trimmed().compare(b.first()->party.trimmed(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.first()->city.trimmed().compare(b.first()->city.trimmed(), Qt::CaseInsensitive) < 0;
    });
    BillWriter w(m_rep, false, false);
    for (const QVector<const DispatchLine*>& rows : parties) {
        const DispatchLine& first = *rows.first();
        m_rep.writeLine({QString(), QString(), QStringLiteral("Party ") + first.party.trimmed() + u' ' + first.city.trimmed()},
                        {QString(), QString(), QStringLiteral("Str_Colh1-B,3")});
        w.startParty();
        for (int i = 0; i < rows.size();) {
            const int end = billEnd(rows, i);
            w.bill(rows, i, end);
            i = end;
        }
        // Printed only for a party with more than one distinct bill number, while the grand total
        // below is always written.
        if (w.party.bills > 1) w.total(QStringLiteral("Party Tot"), w.party);
    }
    w.total(QStringLiteral("Grand Total "), w.grand);
}

// ---- pending lorry receipts ----

quick_tpt_lr_pending::quick_tpt_lr_pending(QWidget* parent)
    : ReportScreen(screenOptions("quick_tpt_lr_pending", "Transport Wise Pending L.R."), parent)
{
    m_tpt = entryLookup(this, QStringLiteral("TptList"), objectName() + QStringLiteral("_TptList"),
                        QStringLiteral("SELECT name, id FROM mtpt ORDER BY name"));
    m_tptWise = new QCheckBox(QStringLiteral("Transport Wise"), this);
    m_tptWise->setObjectName(QStringLiteral("isTptWise"));
    auto* tpt = new QWidget(this);
    auto* row = new QHBoxLayout(tpt);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tptWise);
    row->addWidget(m_tpt, 1);
    addRow(QString(), tpt);
    addMixFirm(QStringLiteral("IsMixFirm"), QStringLiteral("Mix Firm"));
}

// Built like the dispatch statement, but it reads only tslsl and tslsh, without a choice of
// packing slips.
QString quick_tpt_lr_pending::querySql() const
{
    const bool wise = m_tptWise->isChecked();
    const qint64 id = lookupId(m_tpt);
    const QString name = lookupRowValue(m_tpt, QStringLiteral("name")).toString().trimmed();
    const QString range = QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    const auto select = [&](const Firm* f) {
        // A receipt number that is NULL, empty or only blanks counts as pending, since COALESCE
        // turns NULL into the empty text.
        QString where = range + QStringLiteral(" AND COALESCE(TRIM(h.grno), '') = ''");
        // The transporter's id is used for this company and its name for a listed firm, whose ids
        // need not agree.
        if (wise) where += f ? QStringLiteral(" AND t.name = ") + sqlq(name) : QStringLiteral(" AND h.id_mtpt = ") + QString::number(id);
        // baleno_no is the number at the start of the bale text and exists for sorting, so bale 9
        // comes before bale 10. The extra join to lm drops this company's lines whose own party is
        // missing.
        return QStringLiteral("SELECT l.date AS date, l.baleno AS baleno, t.name AS tpt, m.name AS party, h.station AS station, "
                              "%1 AS baleno_no FROM %2 l JOIN %3 h ON h.uid = l.uid JOIN %4 p ON p.id = l.id_mprd "
                              "JOIN %5 k ON k.id = l.id_mpack JOIN %6 t ON t.id = h.id_mtpt JOIN %7 a ON a.id = h.id_magt "
                              "JOIN %8 m ON m.id = h.id_mas%9 WHERE %10")
            .arg(numberOf(QStringLiteral("l.baleno")), tableOf(f, "tslsl"), tableOf(f, "tslsh"), tableOf(f, "mprd"),
                 tableOf(f, "mpack"), tableOf(f, "mtpt"), tableOf(f, "magt"), tableOf(f, "mas"),
                 f ? QString() : QStringLiteral(" JOIN mas lm ON lm.id = l.id_mas"), where);
    };
    if (!mixFirmChecked()) return select(nullptr) + QStringLiteral(" ORDER BY l.date, h.id_mtpt, h.id_mas, baleno_no");
    return firmsUnion(mixFirmList(), select, QStringLiteral("date, tpt, party, baleno_no"));
}

ReportScreen::Outcome quick_tpt_lr_pending::run(bool)
{
    if (!mixFirmUsable()) return Outcome::Failed;
    const QString sql = querySql();
    if (sql.isEmpty()) return Outcome::Empty;

    // One row a run of date, transporter, party and station, its distinct bales the last first.
    struct Group {
        QString date, transport, party, station;
        QStringList bales;
    };
    QVector<Group> groups;
    if (!fetchRows(sql, [&](const RawRow& r) {
            Group g{QString::fromUtf8(r.bytes(0)), QString::fromUtf8(r.bytes(2)).trimmed(), QString::fromUtf8(r.bytes(3)).trimmed(),
                    QString::fromUtf8(r.bytes(4)).trimmed(), {}};
            // Only the last group is compared, so rows must arrive sorted. Station is not part of
            // the ordering: a party whose rows go from one station to another and back gets three
            // rows.
            if (groups.isEmpty() || groups.last().date != g.date || groups.last().transport != g.transport
                || groups.last().party != g.party || groups.last().station != g.station)
                groups.append(std::move(g));
            // A bale with several lines is listed once within its group, though it may appear
            // again in another group.
            const QString bale = QString::fromUtf8(r.bytes(1)).trimmed();
            if (!groups.last().bales.contains(bale)) groups.last().bales.append(bale);
        }))
        return Outcome::Failed;
    if (groups.isEmpty()) return Outcome::Empty;

    // The widths are fixed here because the bale list can grow long; it gets the widest column and
    // the rows are fitted in height.
    startQuickReport(m_rep, {"Date", "Transport", "Party", "Baleno"}, {60, 100, 120, 200},
                     QStringLiteral("Date/Transpor/Party wise pending LR"), period(PeriodStyle::FromColonUpto), false);
    for (const Group& g : groups) {
        QString bales;
        // Walks backwards over bales collected in rising number, so 3, 7 and 12 are printed as
        // "12,7,3," with the comma after the last one kept.
        for (auto it = g.bales.crbegin(); it != g.bales.crend(); ++it) bales += *it + u',';
        m_rep.writeLine({shortDate(g.date), g.transport, g.party + u' ' + g.station, bales});
    }
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerQuickDispatchScreens()
{
    // Each entry is a factory that makes a new dialog without a parent on every call, and the
    // unique_ptr hands its ownership to the caller.
    registerScreen(quickModule("quickrpt"), [] { return std::unique_ptr<QDialog>(new quickrpt); });
    registerScreen(quickModule("quick_party_dispatch"),
                   [] { return std::unique_ptr<QDialog>(new QuickDispatch(QuickDispatch::Member::Party)); });
    registerScreen(quickModule("quick_dispatch_date_all"),
                   [] { return std::unique_ptr<QDialog>(new QuickDispatch(QuickDispatch::Member::AllParties)); });
    registerScreen(quickModule("quick_tpt_lr_pending"), [] { return std::unique_ptr<QDialog>(new quick_tpt_lr_pending); });
}
