/*
 * Computes a month by month balance of metres from purchases, finished goods, returns and sales
 * less a shortage percentage. The run gathers the movements with one UNION ALL query reaching back
 * before the chosen period, and months() turns them into rows without touching the database: what
 * precedes the period becomes the opening, and each month's closing opens the next. The shortage
 * entered on the screen is stored as a setting before the report is drawn. A small menu that leads
 * to the report is registered along with it.
 */
#include "rpt_meterreport_11.h"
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
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLocale>
#include <memory>

namespace meterreport {

namespace {
// Returns dated up to this day count at their shortage in the overall report's opening; a report
// ending by it nets the month's returns into its purchases.
const QString kOldRule = QStringLiteral("20140331");
}

// Needs no sorted input, as the rows are scanned once for the opening and once per month. Dates
// are compared as yyyyMMdd text, which sorts like the dates themselves, so each movement's date
// must have that form.
QVector<Month> months(const QVector<Movement>& rows, const QDate& from, const QDate& to, const Decimal& s, bool groupWise)
{
    const QString d1 = dtos(from), d2 = dtos(to);
    const Decimal hundred(100);
    // The shortage is a percentage: 1000 metres at 2.5 give 25.
    const auto share = [&](const Decimal& m) { return m * s / hundred; };
    Decimal sales, returns, purReturns, finished, purchases, shortage;
    for (const Movement& r : rows) {
        if (r.date >= d1) continue;
        switch (r.kind) {
        case Flow::Sale:
        case Flow::PartyNote: sales += r.meters; break;
        // In the overall report a return dated before the rule's day enters the opening with its
        // percentage only: 200 metres at 5 count as 10. The group-wise report takes the full 200.
        case Flow::SaleReturn: returns += !groupWise && r.date < kOldRule ? share(r.meters) : r.meters; break;
        case Flow::PurchaseReturn: purReturns += !groupWise && r.date < kOldRule ? share(r.meters) : r.meters; break;
        case Flow::Finished: finished += r.meters; break;
        case Flow::Purchase:
            purchases += r.meters;
            // Opening bills add their metres but bear no shortage, here as in the month loop.
            if (!r.openingBill) shortage += share(r.meters);
            break;
        }
    }
    // For example, purchases 1000 at 2 percent, returns 50, purchase returns 10, finished 100 and
    // sales 600 give 1000 + 50 - 10 + 100 - 600 - 20 = 520.
    Decimal opening = purchases + returns - purReturns + finished - sales - shortage;

    QVector<Month> out;
    // Decided once by the report's end date, so all its months follow the same rule even when the
    // period is long.
    const bool oldRule = d2 <= kOldRule;
    // Steps over first days of months, so a period from 15 April to 10 June yields April, May and
    // June; starting at 15 would lose June. The day limits are applied to the movements instead.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1)) {
        const QString ym = m.toString(QStringLiteral("yyyyMM"));
        Month row;
        // The C locale keeps the month names English on any machine.
        row.label = QLocale::c().monthName(m.month(), QLocale::ShortFormat) + u' ' + QString::number(m.year());
        for (const Movement& r : rows) {
            if (r.date < d1 || r.date > d2 || !r.date.startsWith(ym)) continue;
            switch (r.kind) {
            // An opening bill inside the period raises the balance brought forward, not the
            // month's purchases, and so escapes the shortage.
            case Flow::Purchase: (r.openingBill ? opening : row.grey) += r.meters; break;
            case Flow::Finished: row.finished += r.meters; break;
            case Flow::Sale:
            case Flow::PartyNote: row.sales += r.meters; break;
            case Flow::SaleReturn: row.salesReturn += r.meters; break;
            case Flow::PurchaseReturn: row.purReturn += r.meters; break;
            }
        }
        // Must follow the loop above, which may still have added opening bills to the balance.
        row.opening = opening;
        // Netting has to come before the shortage. With purchases 1000, sales returns 50, purchase
        // returns 20 and 2 percent, the old rule charges 1030, a shortage of 20.6, and adds
        // 1009.4; the later rule charges 1000, a shortage of 20, and adds 1010.
        if (oldRule) row.grey = row.grey + row.salesReturn - row.purReturn;
        row.shortage = share(row.grey);
        row.closing = opening + row.finished + row.grey - row.shortage - row.sales;
        // Under the old rule the returns are already inside `grey`, and adding them again would
        // count them twice.
        if (!oldRule) row.closing += row.salesReturn - row.purReturn;
        out.append(row);
        opening = row.closing;
    }
    return out;
}

} // namespace meterreport

namespace {


ReportScreen::Options screenOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rpt_meterreport_11");
    o.caption = QStringLiteral("Meter Report");
    o.printButton = false;
    return o;
}

QVariant cell(const Decimal& d) { return QVariant::fromValue(d); }

// The lowest id of the books of a condition; 0 when there is none.
bool bookOf(Connection* c, const QString& where, qint64* id)
{
    *id = 0;
    // MIN over no rows still returns one row, turned from NULL into 0, so a missing book is a
    // success with id 0. Only a failed query gives false.
    return c->forEachRow(QStringLiteral("SELECT IFNULL(MIN(id), 0) FROM mbook WHERE ") + where, [&](const RawRow& r) { *id = r.integer(0); }) >= 0;
}

} // namespace

rpt_meterreport_11::rpt_meterreport_11(QWidget* parent) : ReportScreen(screenOptions(), parent)
{
    auto* row = new QWidget(this);
    m_shortage = new txt(QStringLiteral("txtshortage"), row, txt::Type::Number);
    m_shortage->setDecimals(2);
    m_shortage->setNumberRule(3, false);
    // Starts from the stored percentage; a run writes a changed one back.
    m_shortage->setValue(QVariant::fromValue(setting(QStringLiteral("mshortage")).toDecimal()));
    m_shortage->setFixedWidth(100);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->addWidget(m_shortage);
    h->addSpacing(txtbtn::room(m_shortage->font()));
    h->addStretch(1);
    addRow(QStringLiteral("Shortage"), row);

    m_book = entryLookup(this, QStringLiteral("booklist"), QStringLiteral("mtrrptbook"),
                         QStringLiteral("SELECT name, id FROM mbook WHERE book = 'PUR' AND bktype = 1 ORDER BY name, id"));
    m_book->init();
    addRow(QStringLiteral("Book"), m_book);
    // Offers PUR books of any bktype, while the grey list above is held to bktype 1.
    m_finishBook = entryLookup(this, QStringLiteral("finbooklist"), QStringLiteral("mtrrptfinbook"),
                               QStringLiteral("SELECT name, id FROM mbook WHERE book = 'PUR' ORDER BY name, id"));
    m_finishBook->init();
    m_finishTick = addTickedLookup(QStringLiteral("chkfinish"), QStringLiteral("Finish Goods Seprate"), m_finishBook);
    m_group = entryLookup(this, QStringLiteral("grplist"), QStringLiteral("mtrrptgrp"), QStringLiteral("SELECT name, id FROM mgrp ORDER BY name, id"));
    m_group->init();
    m_groupTick = addTickedLookup(QStringLiteral("chkgroup"), QStringLiteral("Product Group Wise"), m_group);
}

rpt_meterreport_11::~rpt_meterreport_11()
{
    for (const char* s : {"mtrrptbook", "mtrrptfinbook", "mtrrptgrp"}) unUSE(QLatin1String(s));
}

// Stores the percentage for the next use of the screen. No failure here stops the report: the
// caller goes on with the value entered.
void rpt_meterreport_11::storeShortage(const Decimal& s)
{
    const Decimal shown = s.rounded(2);
    // Both sides are rounded to two decimals, so 2.504 against a stored 2.50 causes no update.
    if (shown == setting(QStringLiteral("mshortage")).toDecimal().rounded(2)) return;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return;
    if (c->exec(QStringLiteral("UPDATE psetup SET NVALUE = %1 WHERE MVAR = 'mshortage'").arg(tn(shown, 14, 2))) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    if (c->affectedRows() <= 0) return;   // no such row: nothing stored, the report still drawn
    // The setting in memory changes only after the database row has, so the two do not drift
    // apart.
    setSetting(QStringLiteral("mshortage"), SettingValue::number(shown));
}

ReportScreen::Outcome rpt_meterreport_11::run(bool)
{
    const Decimal s = m_shortage->value().value<Decimal>();
    storeShortage(s);
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    const QDate from = fromDate(), to = toDate();
    const bool groupWise = m_groupTick->isChecked();
    const bool finished = m_finishTick->isChecked();
    const qint64 group = groupWise ? lookupId(m_group) : 0;
    // An id left at 0 means there is no such book, and its part is then left out of the query.
    qint64 other = 0, returns = 0;
    if (!bookOf(c, QStringLiteral("book = 'PUR' AND bktype = 3 AND invtype = 1"), &other) || !bookOf(c, QStringLiteral("book = 'PCR'"), &returns)) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }

    // Every movement with its product's group: lines of products not in mprd drop out.
    const QString lo = dtos(ctx().dtbegfyr), hi = dtos(to);
    // The window opens with the financial year, not with the chosen start: for a report from June
    // in a year begun in April, the April and May movements are needed to build the opening.
    const QString window = QStringLiteral("l.`date` >= '%1' AND l.`date` <= '%2'").arg(lo, hi);
    // Has no lower limit, so finished goods lines from earlier years also reach the opening.
    const QString upto = QStringLiteral("l.`date` <= '%1'").arg(hi);
    const QString grp = groupWise ? QStringLiteral(" AND p.id_mgrp = ") + idText(group) : QString();
    // Builds one part of the union. Each part must give kind, date, metres and bill number in this
    // order, because UNION matches columns by position; these parts have no bill number to offer
    // and pass an empty text. The kind is later cast straight to meterreport::Flow, so the numbers
    // must agree with that enum.
    const auto line = [&](int kind, const QString& table, const QString& where) {
        return QStringLiteral("SELECT %1 AS kind, l.`date` AS d, l.meter AS m, '' AS bn FROM %2 l JOIN mprd p ON p.id = l.id_mprd WHERE %3%4")
            .arg(QString::number(kind), table, where, grp);
    };
    QStringList parts;
    // With no book picked a literal 0 keeps the condition valid SQL.
    const QString grey = lookupId(m_book) ? idText(lookupId(m_book)) : QStringLiteral("0");
    // One movement per voucher, product and fold, with the lowest date and bill number of the
    // group. The bill number is fetched because it marks the opening bills.
    parts << QStringLiteral("SELECT 1, MIN(l.`date`), SUM(l.meter), MIN(l.bn) FROM tpurl l JOIN mprd p ON p.id = l.id_mprd "
                            "WHERE l.id_mbook = %1 AND %2%3 GROUP BY l.uid, l.id_mprd, l.fold")
                 .arg(grey, window, grp);
    if (other)
        parts << QStringLiteral("SELECT 1, MIN(l.`date`), SUM(l.meter), MIN(l.bn) FROM toprl l JOIN mprd p ON p.id = l.id_mprd "
                                "WHERE l.id_mbook = %1 AND %2%3 GROUP BY l.uid, l.id_mprd")
                     .arg(idText(other), window, grp);
    if (finished) {
        // Both tables in full: equal lines of two vouchers are two lines.
        const QString book = idText(lookupId(m_finishBook));
        parts << line(2, QStringLiteral("tpurl"), QStringLiteral("l.id_mbook = ") + book + QStringLiteral(" AND ") + upto)
              << line(2, QStringLiteral("toprl"), QStringLiteral("l.id_mbook = ") + book + QStringLiteral(" AND ") + window);
    }
    if (returns) parts << line(3, QStringLiteral("tpurl"), QStringLiteral("l.id_mbook = ") + idText(returns) + QStringLiteral(" AND ") + window);
    // A NULL bktype is read as 0, so such sales books are kept; a plain <> 2 would lose them. The
    // table twsll is read twice on purpose: all its lines as kind 5, and again as kind 6 those
    // whose header account falls under schtype 1 or 2, so such a line yields two movements.
    parts << line(4, QStringLiteral("tslsl"), QStringLiteral("l.id_mbook IN (SELECT id FROM mbook WHERE book = 'SLI' AND IFNULL(bktype, 0) <> 2) AND ") + window)
          << line(5, QStringLiteral("twsll"), window)
          << line(6, QStringLiteral("twsll"),
                  QStringLiteral("l.uid IN (SELECT h.uid FROM twslh h JOIN mas a ON a.id = h.id_drcode JOIN msch s ON s.id = a.id_msch "
                                 "WHERE s.schtype IN (1, 2)) AND ") +
                      window);
    QVector<meterreport::Movement> rows;
    // Trimming and upper-casing before the test means a bill number such as "Opening" or " ope-1"
    // marks an opening bill.
    if (c->forEachRow(parts.join(QStringLiteral(" UNION ALL ")), [&](const RawRow& r) {
            rows.append({meterreport::Flow(r.integer(0)), r.text(1).trimmed(), r.decimal(2), r.text(3).trimmed().toUpper().startsWith(QLatin1String("OPE"))});
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    // The flag has a meaning for purchases alone, so it is cleared on the other kinds.
    for (meterreport::Movement& m : rows)
        if (m.kind != meterreport::Flow::Purchase) m.openingBill = false;
    const QVector<meterreport::Month> months = meterreport::months(rows, from, to, s, groupWise);

    // The finished goods column is optional and stands third; headings, month rows and footer each
    // insert it under the same tick and must keep the same order.
    QStringList heads{QStringLiteral("MONTH"), QStringLiteral("OPENING")};
    if (finished) heads << QStringLiteral("FINISH PUR.");
    heads << QStringLiteral("GREY PUR.") << QStringLiteral("PUR.RETURN") << QStringLiteral("SHORTAGE") << QStringLiteral("SALES")
          << QStringLiteral("SALES RETURN") << QStringLiteral("CLOSING");
    xmlobj rep;
    rep.nocolums = int(heads.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pg_varclear();
    rep.pagelmt = 48;
    rep.autofitcols = true;
    for (int i = 0; i < rep.nocolums; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("90")});
        rep.colhdng1[i] = heads[i];
    }
    rep.hdng = QStringLiteral("Meter Report");
    QString second = QStringLiteral("From :") + dtoc(from) + QStringLiteral(" Upto ") + dtoc(to) + u' ';
    if (groupWise) second += QStringLiteral("Product : ") + lookupValue(m_group, QStringLiteral("name")).toString().trimmed();
    rep.hdng1 = second + QStringLiteral(" Shortage @:") + s.toString(3) + u'%';
    rep.pg_head();

    // Opening and closing are not summed, since each opening repeats the closing before it and a
    // total would mean nothing; the footer leaves both blank.
    meterreport::Month sum;
    for (const meterreport::Month& m : months) {
        QVariantList r{m.label, cell(m.opening)};
        if (finished) r << cell(m.finished);
        r << cell(m.grey) << cell(m.purReturn) << cell(m.shortage) << cell(m.sales) << cell(m.salesReturn) << cell(m.closing);
        rep.writeLine(r);
        sum.finished += m.finished;
        sum.grey += m.grey;
        sum.purReturn += m.purReturn;
        sum.shortage += m.shortage;
        sum.sales += m.sales;
        sum.salesReturn += m.salesReturn;
    }
    QVariantList footer{QStringLiteral("Total"), QString()};
    if (finished) footer << cell(sum.finished);
    footer << cell(sum.grey) << cell(sum.purReturn) << cell(sum.shortage) << cell(sum.sales) << cell(sum.salesReturn) << QString();
    rep.writeLine(footer);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// The options come from a lambda called in place, because the base class needs them before the
// constructor body runs. The second button finds its screen by path, which must match the one
// registered below.
rpt_mtr_rptmode::rpt_mtr_rptmode(QWidget* parent)
    : ReportMenu(
          [] {
              ReportMenu::Options o;
              o.objectName = QStringLiteral("rpt_mtr_rptmode");
              o.caption = QStringLiteral("Meter Reports");
              o.buttons = {{QStringLiteral("Grey Report for (Process House)"), QStringLiteral("forms\\inv\\invmtr_lotrpt"), {},
                            {{QStringLiteral("menuid1"), QStringLiteral("mtrrpt")}}},
                           {QStringLiteral("Meter Report"), QStringLiteral("forms\\invr\\rpt_meterreport_11"), {}, {}}};
              return o;
          }(),
          parent)
{
}

void registerMeterReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rpt_meterreport_11"), [] { return std::unique_ptr<QDialog>(new rpt_meterreport_11); });
    registerScreen(QStringLiteral("forms\\invr\\rpt_mtr_rptmode"), [] { return std::unique_ptr<QDialog>(new rpt_mtr_rptmode); });
}
