/*
 * Builds a register of stock lines over a period, one flow for two variants that differ in
 * captions, lookup sets and SQL. The constructor lays out the filters, selectionSql turns their
 * state into one query of eleven columns, and run reads those columns by position, so the query
 * and its reader have to change together. The rows are gathered in memory first and then written
 * line by line or summed by quality. The menu class only lists module paths, and the function at
 * the end ties three paths to their screens.
 */
#include "rptpartywise.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QMap>

namespace {

// What the two variants differ in, beside their SQL.
struct Variant {
    const char* name;
    const char* caption;
    const char* due;
    const char* done;
    const char* title;
    // Read at the status option less one, so option 2 takes the second text.
    const char* titles[3];
    // In the order of the cells that run builds; the Cut and link headings are appended behind
    // these nine.
    const char* headings[9];
    // Headings of the two trailing columns, which are left out when the status option is 1.
    const char* links[2];
    // The names differ by variant, so releasing one variant's sets on closing leaves the other's
    // in place.
    QString parties, groups;   // lookup result sets
};

const Variant kLr = {"rptlrpartywise", "Party Wise L.R.Report", "Due to Dispatch", "Dispatched", "L.R. Register ",
                     {"Due To Dispatch", "Dispatched", "All"},
                     {"Rec. Date", "Ref. No", "Date", "L.R. No", "Bales", "Baleno", "Quality", "Pcs", "Meter"}, {"G.D No", "Date"},
                     QStringLiteral("masListLr"), QStringLiteral("grpListLr")};
const Variant kGd = {"rptgdpartywise", "Party Wise G.D.Report", "Due to Lot No", "Lot No Issued", "G.D. Register ",
                     {"Due For Lot No.", "Lot No. Issued", "All"},
                     {"G.D. Date", "G.D. No", "Lot Date", "Lot No", "Bales", "Baleno", "Quality", "Pcs", "Meter"}, {"Ref. No", "Date"},
                     QStringLiteral("masListGd"), QStringLiteral("grpListGd")};

const Variant& variant(bool gd) { return gd ? kGd : kLr; }

// Called while the base class is still being constructed, so it works from the flag it is given
// and not from m_gd, which is set later.
ReportScreen::Options options(bool gd)
{
    ReportScreen::Options o;
    o.objectName = QLatin1String(variant(gd).name);
    o.caption = QLatin1String(variant(gd).caption);
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !! ");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptgd");
    o.caption = QStringLiteral("G.D. Reports");
    // The last two fields stay empty because these buttons pass no parameters to the screen they
    // open.
    const auto b = [](const char* caption, const char* module) { return ReportButton{QString::fromLatin1(caption), QString::fromLatin1(module), {}, {}}; };
    o.buttons = {b("G.D. Due for Lot No. Issue", "forms\\invr\\rptgdpartywise"),
                 b("G.D. Lot No and Received Detail", "forms\\invr\\rptgdpartywise-recdtl"),
                 b("G.D Party/Product Wise Issue Register ", "forms\\invr\\rptgdpartywise_isuregister"),
                 b("Party/Product Wise Process Challan Received Register ", "forms\\invr\\rptgdpartywise_recregister"),
                 b("G.D. Issue Register", "forms\\invr\\rptgd_isuregister")};
    return o;
}

// Text that c8tod cannot turn into a valid date gives an empty cell, so a blank or missing date
// never reaches the formatter.
QString ddmmyy(const QString& c8) { return c8tod(c8.trimmed()).isValid() ? c8toc8(c8.trimmed()) : QString(); }
QString ddmmyyyy(const QString& c8) { return c8tod(c8.trimmed()).isValid() ? c8toc(c8.trimmed()) : QString(); }
// Keeps the cell a Decimal inside the variant, so no digits are lost by going through text.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

} // namespace

rptgd::rptgd(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

PartyWiseReport::PartyWiseReport(bool gd, QWidget* parent) : ReportScreen(options(gd), parent), m_gd(gd)
{
    const Variant& v = variant(gd);
    // The ids 1, 2 and 3 follow the order of these captions. selectionSql, the link columns and
    // the title all test the numbers, so the captions cannot be reordered alone.
    m_status = addOptions(QStringLiteral("optTyp"), {QLatin1String(v.due), QLatin1String(v.done), QStringLiteral("All")}, 1);
    // Only name and city get a width; the id behind them is selected for the party filter.
    m_party = entryLookup(this, QStringLiteral("masList"), v.parties, QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
    m_group = entryLookup(this, QStringLiteral("grpList"), v.groups, QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"));
    m_group->init();
    m_groupTick = addTickedLookup(QStringLiteral("isPrdGrpWise"), QStringLiteral("Product Group"), m_group);
    m_cut = new QCheckBox(QStringLiteral("Print Cut"), this);
    m_cut->setObjectName(QStringLiteral("cut"));
    addRow(QString(), m_cut);
    m_summary = new QCheckBox(QStringLiteral("Summary Only"), this);
    m_summary->setObjectName(QStringLiteral("isSummary"));
    addRow(QString(), m_summary);
}

PartyWiseReport::~PartyWiseReport()
{
    // Released under the same variant names the constructor opened them with, so the two places
    // have to agree.
    unUSE(variant(m_gd).parties);
    unUSE(variant(m_gd).groups);
}

// Collects one condition for each active filter and puts them, joined by AND, into the variant's
// query. Both queries return the same positions: 0 the line's date, 1 to 3 the header's numbers
// and date in the order of the headings, 4 bales, 5 bale number, 6 quality, 7 pieces, 8 meters, 9
// and 10 the linked document's number and date.
QString PartyWiseReport::selectionSql(bool summary) const
{
    const int opt = option(m_status);
    // Both ends of the period are included, and the test is on the line's date, not on the
    // header's.
    QStringList where = {QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())))};
    if (m_groupTick->isChecked()) where << QStringLiteral("l.id_mgrp = ") + idText(lookupId(m_group));
    if (m_gd) {
        where.prepend(QStringLiteral("l.id_mbook IN (SELECT id FROM mbook WHERE book = 'PGD')"));
        // The party is taken from the G.D. header here, while the other variant filters on id_mas2
        // of the line itself.
        if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
        // Null, empty and blank numbers all count as due, so options 1 and 2 split the lines of
        // option 3 between them with none in both.
        if (opt == 1) where << QStringLiteral("TRIM(IFNULL(h.bn, '')) = ''");
        else if (opt == 2) where << QStringLiteral("TRIM(IFNULL(h.bn, '')) <> ''");
        // The left joins follow uid_recuid to the received line and its header, so a G.D. line
        // without one still prints, with nulls in positions 9 and 10. The %Y%m%d of DATE_FORMAT
        // passes through arg unchanged, because arg replaces only a percent sign followed by
        // digits.
        return QStringLiteral("SELECT l.date, IFNULL(h.slno, 0), IFNULL(DATE_FORMAT(h.bdate, '%Y%m%d'), ''), IFNULL(h.bn, ''), IFNULL(h.nobales, 0), l.baleno, q.name, l.pcs, "
                              "l.meter, rh.bn, rh.date FROM tgdil l JOIN tgdih h ON h.uid = l.uid JOIN mprd q ON q.id = l.id_mprd "
                              "LEFT JOIN tpurl rl ON rl.euid = l.uid_recuid LEFT JOIN tpurh rh ON rh.uid = rl.uid WHERE %1 "
                              "ORDER BY h.date, h.slno, l.euid")
            .arg(where.join(QStringLiteral(" AND ")));
    }
    where.prepend(QStringLiteral("l.id_mbook IN (SELECT id FROM mbook WHERE (book = 'PUR' AND bktype = 1 AND IFNULL(finpur, 0) = 0) OR book IN ('PHR', 'PJR'))"));
    if (m_partyTick->isChecked()) where << QStringLiteral("l.id_mas2 = ") + idText(lookupId(m_party));
    // With pcs 10, a pcsr of 4 makes the line due and a pcsr of 10 or more makes it done. Null
    // counts as 0, so a line with neither figure is done.
    if (opt == 1) where << QStringLiteral("IFNULL(l.pcs, 0) > IFNULL(l.pcsr, 0)");
    else if (opt == 2) where << QStringLiteral("IFNULL(l.pcsr, 0) >= IFNULL(l.pcs, 0)");
    // Chooses which product id gives the quality name: id_mprdg for the summary or when the
    // setting is 1, else id_mprd. The product join is an inner one, so a line whose chosen id has
    // no product drops out. The grouped subquery in the query below yields one G.D. line for a
    // received line, so a line sent out in three parts prints once and its pieces are totalled
    // once.
    const bool received = summary || setting(QStringLiteral("GREYQLTFORGD")).toText().trimmed() == u"1";
    // A received line's first G.D. line is its lowest id.
    return QStringLiteral("SELECT l.date, h.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), h.grno, h.nobales, l.baleno, q.name, l.pcs, l.meter, gh.slno, gh.date FROM tpurl l "
                          "LEFT JOIN tpurh h ON h.uid = l.uid JOIN mprd q ON q.id = %1 "
                          "LEFT JOIN (SELECT uid_recuid, MIN(euid) AS geuid FROM tgdil GROUP BY uid_recuid) f ON f.uid_recuid = l.euid "
                          "LEFT JOIN tgdil g ON g.euid = f.geuid LEFT JOIN tgdih gh ON gh.uid = g.uid WHERE %2 ORDER BY l.date, l.uid")
        .arg(received ? QStringLiteral("l.id_mprdg") : QStringLiteral("l.id_mprd"), where.join(QStringLiteral(" AND ")));
}

// Reads all the lines before any layout starts, so an empty selection returns Empty with no report
// begun, and the same rows can feed either the detail or the summary.
ReportScreen::Outcome PartyWiseReport::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    const Variant& v = variant(m_gd);
    const bool summary = m_summary->isChecked();
    const int opt = option(m_status);
    QString party;
    // The name is wanted only for the heading, so the result is discarded: a failed read leaves
    // the name blank and the report goes on.
    if (m_partyTick->isChecked())
        (void)c->forEachRow(QStringLiteral("SELECT name FROM mas WHERE id = %1").arg(idText(lookupId(m_party))),
                            [&](const RawRow& r) { party = QString::fromUtf8(r.bytes(0)).trimmed(); });
    // The quality and the two figures are kept beside the cells because the totals and the summary
    // add Decimals; in a summary the cells stay empty.
    struct Line {
        QVariantList cells;
        QString quality;
        Decimal pcs, meter;
    };
    QVector<Line> lines;
    // These two flags decide the optional columns. The cells, headings, widths and styles all test
    // them in the same order, Cut before links, or the columns would shift against each other.
    const bool cut = m_cut->isChecked(), links = opt != 1;
    const auto text = [](const RawRow& r, int i) { return QString::fromUtf8(r.bytes(i)); };
    // A negative result means the query failed, and the rows gathered up to then are dropped with
    // the return.
    if (c->forEachRow(selectionSql(summary), [&](const RawRow& r) {
            Line l;
            l.quality = text(r, 6);
            l.pcs = r.decimal(7);
            l.meter = r.decimal(8);
            if (!summary) {
                const QString bdate = text(r, 2).trimmed();
                // The G.D. number is padded to five places, so 42 gets three leading spaces and
                // lines up with longer numbers. A G.D. header date of 19900101 is printed as
                // blank, while the other variant prints any valid date.
                l.cells = {ddmmyy(text(r, 0)),
                           m_gd ? QString::number(r.integer(1)).rightJustified(5) : text(r, 1),
                           m_gd && bdate == u"19900101" ? QString() : ddmmyyyy(bdate),
                           text(r, 3),
                           num(r.decimal(4)),
                           text(r, 5),
                           l.quality,
                           num(l.pcs),
                           num(l.meter)};
                // Meters to the piece: 100 meters in 8 pieces give 12.5. Zero pieces give a zero
                // cut, as there is nothing to divide by.
                if (cut) l.cells << num(l.pcs.isZero() ? Decimal() : l.meter / l.pcs);
                if (links) {
                    // A null date in position 10 is taken as no linked document. Two empty cells
                    // are still added, so the row stays as wide as the headings. The linked number
                    // is text for G.D. and a figure for L.R.
                    const bool linked = !r.isNull(10);
                    if (!linked) l.cells << QString() << QString();
                    else if (m_gd) l.cells << text(r, 9) << ddmmyy(text(r, 10));
                    else l.cells << num(r.decimal(9)) << ddmmyy(text(r, 10));
                }
            }
            lines.append(std::move(l));
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (lines.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    QStringList headings;
    QVector<int> widths;
    if (summary) {
        headings = {QStringLiteral("Quality"), QStringLiteral("Pcs"), QStringLiteral("Cut"), QStringLiteral("Meter")};
        widths = {200, 100, 100, 100};
    } else {
        for (const char* h : v.headings) headings << QLatin1String(h);
        // One width for each of the nine fixed headings; whatever is appended to one list below
        // has to be appended to the other.
        widths = {50, 60, 55, 70, 40, 60, 100, 45, 70};
        if (cut) {
            headings << QStringLiteral("Cut");
            widths << 60;
        }
        if (links) {
            headings << QLatin1String(v.links[0]) << QLatin1String(v.links[1]);
            widths << 60 << 50;
        }
    }
    // Taken from the finished list, so the optional columns are counted: a detail with Cut and
    // links has 9 + 1 + 2 = 12.
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = headings[i];
    }
    // Needs one of the options 1 to 3 to be checked, since opt - 1 is the index; L.R. with option
    // 1 gives "L.R. Register Due To Dispatch".
    rep.hdng = QLatin1String(v.title) + QLatin1String(v.titles[opt - 1]);
    rep.hdng1 = party + u' ' + period(PeriodStyle::FromUpto);
    rep.pg_head();
    Decimal pcs, meter;
    if (summary) {
        // Keyed by the quality's name, so the summary comes out sorted by name and products
        // sharing a name fall into one row.
        QMap<QString, QPair<Decimal, Decimal>> by;
        for (const Line& l : lines) {
            by[l.quality].first += l.pcs;
            by[l.quality].second += l.meter;
        }
        for (auto it = by.cbegin(); it != by.cend(); ++it) {
            const Decimal p = it.value().first, m = it.value().second;
            // The cut is worked out from the sums and is not an average of cuts: 10 pieces of 100
            // meters and 30 of 600 give 700 / 40 = 17.5, not 15.
            rep.writeLine({it.key(), num(p), num(p.isZero() ? Decimal() : m / p), num(m)});
            pcs += p;
            meter += m;
        }
        // Cleared first, so the Cut place, index 2, does not keep the value of the last quality.
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[0] = QStringLiteral("Total");
        rep.xmlrow1[1] = num(pcs);
        rep.xmlrow1[3] = num(meter);
    } else {
        // One style for each column, empty except for the first link column, which is second from
        // the end: index 9 when there are eleven columns.
        QStringList styles(rep.nocolums);
        if (links) styles[rep.nocolums - 2] = QStringLiteral("No_Cell9");
        for (const Line& l : lines) {
            rep.writeLine(l.cells, styles);
            pcs += l.pcs;
            meter += l.meter;
        }
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[0] = QStringLiteral("Total");
        // Indexes 7 and 8 are the pieces and meters among the nine fixed columns; the optional
        // ones come behind them, so these hold whatever is ticked.
        rep.xmlrow1[7] = num(pcs);
        rep.xmlrow1[8] = num(meter);
    }
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Each factory makes a new dialog and hands its ownership to the caller. The paths are the keys by
// which menu buttons name a screen, so they have to match the button text exactly.
void registerPartyWiseScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rptgd"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptgd>(); });
    registerScreen(QStringLiteral("forms\\invr\\rptlrpartywise"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptlrpartywise>(); });
    registerScreen(QStringLiteral("forms\\invr\\rptgdpartywise"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptgdpartywise>(); });
}
