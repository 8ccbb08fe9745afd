/*
 * Builds a grey purchase report in two forms from one class: a register with a line per bill,
 * quality and rate, and a group-wise form tied to one book and one quality group that can print a
 * summary instead. run() calls draw(), which checks the picks, turns them into SQL conditions,
 * reads the rows and lays them out in m_rep; only after that succeeds does m_rep go to
 * showReport(). With "Summary Only" ticked, draw() hands over to drawSummary() once the checks are
 * done, so the summary relies on picks already tested. Running totals are kept in Sums, fed from
 * one Group at a time.
 */
#include "anagreypurrate.h"
#include "analysisframe.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include <QCheckBox>

namespace {

const QString kBooks = QStringLiteral("scrBookList");
const QString kParties = QStringLiteral("scrPartyList");

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// One fetched row of the register. bales holds the bale count in the plain form but the bill
// amount in the group-wise form, since the query fills that last column from h.nobales or
// h.billamt. product is not printed; it is there to find the quality break.
struct Group {
    qint64 product = 0;
    QString bdate, bn, party, quality, grno;
    Decimal rate, pcs, meter, amt, bales;
};

// Running totals for one level of break. A level is cleared by assigning a fresh Sums(), so every
// member has to start at zero.
struct Sums {
    Decimal pcs, meter, amt, bales;
    void add(const Group& g) { pcs += g.pcs, meter += g.meter, amt += g.amt, bales += g.bales; }
};

// Amount over meters, empty at no meters.
QVariant average(const Sums& s)
{
    // An amount of 50000 over 1250 meters gives 40. Without this test a total with no meters would
    // divide by zero.
    if (s.meter.isZero()) return QString();
    return num(s.amt / s.meter);
}

// Writes a total line of the 11-column register. Cells count from 0 and must stay in step with the
// headings in draw(): 6 pieces, 7 meters, 8 amount, 10 bales or bill amount. The row buffer is
// cleared first so that no cell of an earlier total is left in it.
void total(xmlobj& rep, int captionCol, const QString& caption, const Sums& s)
{
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[captionCol] = caption;
    rep.xmlrow1[6] = num(s.pcs);
    rep.xmlrow1[7] = num(s.meter);
    rep.xmlrow1[8] = num(s.amt);
    rep.xmlrow1[10] = num(s.bales);
    rep.nolnprint = 1;
    rep.pg_ftline();
}

} // namespace

anagreypurrate::anagreypurrate(QWidget* parent) : anagreypurrate(false, parent) {}

// grouped decides the object's name, the books offered and the extra controls. m_group and
// m_summary stay null when it is false, so code that uses them must first ask m_grouped or test
// the pointer.
anagreypurrate::anagreypurrate(bool grouped, QWidget* parent)
    : ReportScreen(analysis::screenOptions(grouped ? QStringLiteral("anagreypurrate_grpwise") : QStringLiteral("anagreypurrate"),
                                           QStringLiteral("GREY PURCHASE RATE WISE ")),
                   parent),
      m_grouped(grouped)
{
    viewButton()->setText(QStringLiteral("&Print/Excel"));
    // The group-wise list also selects the book column because drawSummary() reads it back through
    // lookupValue(); dropping it from the query would break that test.
    m_book = voucherEntryLookup(this, QStringLiteral("bkLst"), kBooks,
                                grouped ? QStringLiteral("SELECT id, name, book, bktype FROM mbook WHERE type = 'P' AND bktype = 1 ORDER BY name, id")
                                        : QStringLiteral("SELECT id, name FROM mbook WHERE type = 'P' AND bktype IN (1, 5) ORDER BY name, id"),
                                {}, 1, QStringLiteral("250"));
    // Book, group and party: the ones last chosen here, else none until the clerk picks one.
    m_book->firstRowDefault = false;
    m_book->init();
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_bookWise = new QCheckBox(QStringLiteral("Book Wise"), this);
    m_bookWise->setObjectName(QStringLiteral("isBookWise"));
    addRow({}, m_bookWise);
    // The group-wise register always takes its book.
    m_bookWise->setChecked(grouped);
    // Hidden but still ticked in the group-wise form, so the book check and the h.id_mbook
    // condition in draw() apply there without a case of their own.
    m_bookWise->setVisible(!grouped);
    if (grouped) {
        m_group = entryLookup(this, QStringLiteral("grpList"), QStringLiteral("scrGroupList"), QStringLiteral("SELECT id, name FROM mgrp ORDER BY name, id"),
                              {}, 1, QStringLiteral("220"));
        m_group->firstRowDefault = false;
        m_group->init();
        addRow(QStringLiteral("QUALITY GROUP"), m_group);
    }
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->firstRowDefault = false;
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise"), m_party);
    m_dateWise = new QCheckBox(QStringLiteral("Date Wise"), this);
    m_dateWise->setObjectName(QStringLiteral("isDateWise"));
    addRow({}, m_dateWise);
    if (grouped) {
        m_summary = new QCheckBox(QStringLiteral("Summary Only"), this);
        m_summary->setObjectName(QStringLiteral("isSumm"));
        addRow({}, m_summary);
    }
}

anagreypurrate::~anagreypurrate()
{
    unUSE(kBooks);
    unUSE(kParties);
    if (m_group) unUSE(QStringLiteral("scrGroupList"));
}

ReportScreen::Outcome anagreypurrate::run(bool)
{
    const Outcome o = draw();
    if (o != Outcome::Done) return o;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Fills m_rep without showing it. Failed covers a missing pick as well as a failed query, while
// Empty means the query ran and found no row.
ReportScreen::Outcome anagreypurrate::draw()
{
    if (m_bookWise->isChecked() && !chosen(m_book, QStringLiteral("Please Select Book"))) return Outcome::Failed;
    if (m_grouped && !chosen(m_group, QStringLiteral("Please Select Quality Group"))) return Outcome::Failed;
    if (m_partyTick->isChecked() && !chosen(m_party, QStringLiteral("Please Select Party"))) return Outcome::Failed;
    const bool dateWise = m_dateWise->isChecked();
    // Comes after the checks because drawSummary() uses the book, group and party ids untested.
    // m_grouped is asked first since m_summary is null in the plain form. "Date Wise" has no
    // effect on the summary.
    if (m_grouped && m_summary->isChecked()) return drawSummary();
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())))};
    // Opening bills: a line's number beginning "op", or in the group-wise register a bill's
    // number holding "OPE", either case.
    if (m_grouped) where << QStringLiteral("UPPER(h.bn) NOT LIKE '%OPE%'") << QStringLiteral("p.id_mgrp = ") + idText(lookupId(m_group));
    else where << QStringLiteral("LOWER(TRIM(l.bn)) NOT LIKE 'op%'");
    if (m_bookWise->isChecked()) where << QStringLiteral("h.id_mbook = ") + idText(lookupId(m_book));
    if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
    // Outside date order, l.id_mprd follows the quality name so that two qualities of the same
    // name do not mix their lines, and l.price follows it so that equal rates stand together for
    // the totals.
    const QString order = dateWise ? QStringLiteral("MIN(l.date), m.name, p.name, l.price, h.uid")
                                   : QStringLiteral("m.name, p.name, l.id_mprd, l.price, MIN(l.date), h.uid");
    // A bill gives one row for each quality and rate on it: two lines of the same quality at the
    // same price are added up, at different prices they stay apart. Null amt or adl counts as 0,
    // so one missing part does not lose the other. The %d, %m and %Y of the date format survive
    // arg(), which replaces only numbered places.
    const QString sql = QStringLiteral("SELECT l.id_mprd, DATE_FORMAT(h.bdate, '%d/%m/%Y'), h.bn, m.name, p.name, l.price, SUM(l.pcs), SUM(l.meter), "
                                       "SUM(IFNULL(l.amt, 0) + IFNULL(l.adl, 0)), h.grno, %3 "
                                       "FROM tpurl l JOIN tpurh h ON h.uid = l.uid JOIN mas m ON m.id = l.id_mas JOIN mprd p ON p.id = l.id_mprd "
                                       "WHERE %1 GROUP BY h.uid, l.id_mprd, l.price ORDER BY %2")
                            .arg(where.join(QStringLiteral(" AND ")), order, m_grouped ? QStringLiteral("h.billamt") : QStringLiteral("h.nobales"));
    QVector<Group> groups;
    if (!fetchRows(sql, [&](const RawRow& r) {
            Group g;
            g.product = r.integer(0);
            g.bdate = r.text(1);
            g.bn = r.text(2);
            g.party = r.text(3);
            g.quality = r.text(4);
            g.rate = r.decimal(5);
            g.pcs = r.decimal(6);
            g.meter = r.decimal(7);
            g.amt = r.decimal(8);
            g.grno = r.text(9);
            g.bales = r.decimal(10);
            groups.append(std::move(g));
        }))
        return Outcome::Failed;
    if (groups.isEmpty()) return Outcome::Empty;

    // Starts from a fresh report, as m_rep is a member and would otherwise still hold the previous
    // run. A failed or empty query returns before this point and leaves the earlier report in
    // place.
    m_rep = xmlobj();
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.nocolums = 11;
    m_rep.colhdngrows = 1;
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    const QString nl = ctx().excelnextline;
    const QStringList headings = {QStringLiteral("SN."),   QStringLiteral("DATE"),   QStringLiteral("INV NO"), QStringLiteral("PARTY"),
                                  QStringLiteral("QUALITY"), QStringLiteral("RATE"), m_grouped ? QStringLiteral("PCS") : QStringLiteral("PCS/") + nl + QStringLiteral("BAGS"),
                                  m_grouped ? QStringLiteral("METER") : QStringLiteral("METER/") + nl + QStringLiteral("KGS."), QStringLiteral("AMOUNT"),
                                  QStringLiteral("L.R."), m_grouped ? QStringLiteral("BILL AMT") : QStringLiteral("Bales")};
    for (int i = 0; i < headings.size(); ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("45")});
        m_rep.colhdng1[i] = headings[i];
    }
    m_rep.hdng = QStringLiteral("PARTY/QUALITY/RATE WISE GREY REGISTER");
    m_rep.hdng2 = period(PeriodStyle::AsOnDateFromCaps);
    if (m_grouped) m_rep.hdng2 = groupPrefix() + m_rep.hdng2;
    m_rep.pg_head();

    Sums rate, quality, grand;
    for (int i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        m_rep.writeLine({QString::number(i + 1).rightJustified(5), g.bdate, g.bn, g.party, g.quality, num(g.rate), num(g.pcs), num(g.meter),
                         num(g.amt), g.grno, num(g.bales)});
        // The line goes into all three levels before the breaks are looked at, so a total written
        // below already includes the line just printed.
        rate.add(g);
        quality.add(g);
        grand.add(g);
        // In date order the lines of one rate or quality are scattered, so no break totals are
        // written and the grand total alone closes the report.
        if (dateWise) continue;
        // Breaks are found by looking ahead; a null next marks the last line and forces both
        // totals out.
        const Group* next = i + 1 < groups.size() ? &groups[i + 1] : nullptr;
        // A change of party alone is no break.
        if (!next || next->rate != g.rate) {
            total(m_rep, 3, QStringLiteral("Rate Total"), rate);
            rate = Sums();
        }
        // A change of quality also clears the rate sum. Take quality A at 10, 10 and 12, then
        // quality B at 12: a Rate Total follows the second line, but after the third the rate is
        // unchanged, so only the Quality Total is written and B starts again from zero.
        if (!next || next->product != g.product) {
            total(m_rep, 4, QStringLiteral("Quality Total"), quality);
            quality = rate = Sums();
        }
    }
    total(m_rep, 3, QStringLiteral("Grand Total"), grand);
    // The average stands in cell 8, under AMOUNT, and is the grand amount over the grand meters,
    // not a mean of the printed rates.
    if (m_grouped) m_rep.writeLine({QString(), QString(), QString(), QString(), QStringLiteral("Avg.Rate"), QString(), QString(), QString(), average(grand)});
    return Outcome::Done;
}

QString anagreypurrate::groupPrefix() const
{
    // Needs m_group, so it is for the group-wise form only. The closing space parts the name from
    // the period text joined on after it.
    return QStringLiteral("Quality Group : ") + lookupValue(m_group, QStringLiteral("name")).toString().trimmed() + u' ';
}

// Expects draw() to have checked the picks. The rows are gathered in lines first, and m_rep is
// replaced only once there is something to print.
ReportScreen::Outcome anagreypurrate::drawSummary()
{
    // Only a grey book of code PUR has lines to summarise.
    const bool pur = lookupValue(m_book, QStringLiteral("book")).toString().trimmed() == u"PUR";
    // The book code enters the query as a plain TRUE or FALSE: any other book makes the whole
    // condition false, so no row comes back and the outcome is Empty rather than an error.
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate()))),
                         QStringLiteral("UPPER(h.bn) NOT LIKE '%OPE%'"), QStringLiteral("p.id_mgrp = ") + idText(lookupId(m_group)),
                         QStringLiteral("h.id_mbook = ") + idText(lookupId(m_book)), pur ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
    if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
    QVector<QVariantList> lines;
    Sums all;
    // Grouped by name and not by id, so products sharing a name and price fall into one line. The
    // amount here is l.amt alone, whereas the register adds l.adl to it.
    if (!fetchRows(QStringLiteral("SELECT p.name, l.price, SUM(l.pcs), SUM(l.meter), SUM(IFNULL(l.amt, 0)) "
                                  "FROM tpurl l JOIN tpurh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                                  "WHERE %1 GROUP BY p.name, l.price ORDER BY p.name, l.price")
                       .arg(where.join(QStringLiteral(" AND "))),
                   [&](const RawRow& r) {
                       // Group serves only to feed Sums::add(); its bales stay zero and are not
                       // printed.
                       Group g;
                       g.pcs = r.decimal(2);
                       g.meter = r.decimal(3);
                       g.amt = r.decimal(4);
                       all.add(g);
                       lines.append({QString::number(lines.size() + 1).rightJustified(5), r.text(0), num(r.decimal(1)), num(g.pcs), num(g.meter), num(g.amt)});
                   }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;
    m_rep = xmlobj();
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.nocolums = 6;
    m_rep.colhdngrows = 1;
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    const char* headings[] = {"SN.", "QUALITY", "RATE", "PCS", "METER", "AMOUNT"};
    for (int i = 0; i < 6; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("45")});
        m_rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    m_rep.hdng = QStringLiteral("GROUP/QUALITY/RATE WISE GREY REGISTER");
    m_rep.hdng2 = groupPrefix() + period(PeriodStyle::AsOnDateFromCaps);
    m_rep.pg_head();
    for (const QVariantList& c : lines) m_rep.writeLine(c);
    m_rep.clearList(m_rep.xmlrow1);
    // Set by hand because total() writes to the register's cells; in these six columns pieces,
    // meters and amount are cells 3, 4 and 5.
    m_rep.xmlrow1[1] = QStringLiteral("Grand Total");
    m_rep.xmlrow1[3] = num(all.pcs);
    m_rep.xmlrow1[4] = num(all.meter);
    m_rep.xmlrow1[5] = num(all.amt);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    m_rep.writeLine({QString(), QString(), QString(), QString(), QStringLiteral("Avg.Rate"), average(all)});
    return Outcome::Done;
}

void registerGreyPurchaseRateScreens()
{
    // Both names open the same class; the flag passed to the constructor is what makes the second
    // one group-wise.
    registerScreen(QStringLiteral("forms\\invr\\anagreypurrate"), [] { return std::unique_ptr<QDialog>(new anagreypurrate); });
    registerScreen(QStringLiteral("forms\\invr\\anagreypurrate_grpwise"), [] { return std::unique_ptr<QDialog>(new anagreypurrate(true, nullptr)); });
}
