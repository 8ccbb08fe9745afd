/*
 * Builds the L.R. reports menu and the two service tax registers, which share the class
 * SrvTaxRegister and differ by its m_tw flag. The form's options become one SQL selection over two
 * voucher tables in selectionSql, and draw() turns its rows into a sheet: a summary by
 * transporter, a flat register, or, through transporterLines, groups with totals. The readers take
 * columns by position, and the grouping relies on the query's order, so the SELECT list, its ORDER
 * BY and the readers have to change together. run() shows the sheet, while cells() only fills one
 * that the caller supplies.
 */
#include "rptlr.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <algorithm>

namespace {

// The first two names serve both as menu rows and as the values moduleFor compares, so each is
// written once here. The third is the name under which the transporter list is loaded, shown and
// released.
const QString kPartyWise = QStringLiteral("forms\\invr\\rptlrpartywise");
const QString kJobReceived = QStringLiteral("forms\\invr\\rptlr_sorvel");
const QString kTransporters = QStringLiteral("SrvTaxTptList");

bool costCentre() { return setting(QStringLiteral("COSTCENTER")).toBool(); }

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptlr");
    o.caption = QStringLiteral("L.R Reports");
    const auto b = [](const char* caption, const char* module) { return ReportButton{QString::fromLatin1(caption), QString::fromLatin1(module), {}, {}}; };
    o.buttons = {b("Service Tax Register (Tpt Wise)", "forms\\invr\\rptsrvtaxreg"),
                 b("Service Tax Register", "forms\\invr\\rptsrvtaxreg1"),
                 b("L.R. Register (Inward)", "forms\\invr\\rptlgregister"),
                 {QStringLiteral("Party Wise L.R. Register"), kPartyWise, {}, {}},
                 b("Sales L.R. Dispatch Register", "forms\\invr\\rptlrcheck_register"),
                 b("Book Wise Transport Bill Missing List", "forms\\invr\\rptsrvtaxreg_billchk"),
                 {QStringLiteral("Book Wise Party Job Received Register"), kJobReceived, {}, {}},
                 b("L.R. Dispatch Check (old)", "forms\\invr\\rptlrcheck"),
                 b("Party Job Receipt Setteld Register", "forms\\invr\\rptlr_settel_can_reg"),
                 b("Party Job Receipt Monthly Summary", "forms\\invr\\rptlr_cost_monthly_qlt_summ")};
    return o;
}

// The transporter-wise and plain registers get different object names, so tw must be the same flag
// that the constructor stores in m_tw.
ReportScreen::Options registerOptions(bool tw)
{
    ReportScreen::Options o;
    o.objectName = tw ? QStringLiteral("rptsrvtaxreg") : QStringLiteral("rptsrvtaxreg1");
    o.caption = tw ? QStringLiteral("Service Tax Register (Transporter Wise)") : QStringLiteral("Service Tax Register ");
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !! ");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

QString isoText(const QDate& d) { return sqlq(d.toString(QStringLiteral("yyyy-MM-dd"))); }
QDate isoDate(QByteArrayView b)
{
    // The server's YYYY-MM-DD read by hand (100,000 rows of three dates each); anything else as before.
    const auto digit = [&](int i) { return b[i] >= '0' && b[i] <= '9'; };
    // Size is tested first, so the fixed positions are never read past the end of a shorter value.
    // "2024-03-05" passes and gives 2024, 3 and 5; an impossible day or month also passes, but
    // QDate then makes it an invalid date.
    if (b.size() == 10 && b[4] == '-' && b[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
        const auto n = [&](int i, int len) {
            int v = 0;
            for (int k = i; k < i + len; ++k) v = v * 10 + (b[k] - '0');
            return v;
        };
        return QDate(n(0, 4), n(5, 2), n(8, 2));
    }
    return QDate::fromString(QString::fromLatin1(b.data(), b.size()), Qt::ISODate);
}
// A date column read in place, without a copy of its bytes.
QDate isoDate(const RawRow& r, unsigned int i) { return isoDate(r.isNull(i) ? QByteArrayView() : QByteArrayView(r.values[i], qsizetype(r.lengths[i]))); }
// dd/MM/yy: the display text without the century (the locale's formatter is slow for 100,000 lines).
QString ddmmyy(const QDate& d)
{
    if (!d.isValid()) return QString();
    // Cutting two characters at position 6 turns 05/03/2024 into 05/03/24. That works only with a
    // four-digit year, hence the range test; other years take the slower formatter.
    if (d.year() >= 1000 && d.year() <= 9999) return dtoc(d).remove(6, 2);
    return d.toString(QStringLiteral("dd/MM/yy"));
}
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// A stored reference date: server date text, else the text as it stands.
QString refDate(const QString& s)
{
    const QString t = s.trimmed();
    // Text of eight characters is converted only when it is a real date. 20240305 is shown as a
    // date, while a reference such as AB/12 or eight characters that form no date are printed
    // trimmed.
    return t.size() == 8 && c8tod(t).isValid() ? c8toc(t) : t;
}

// One Footer style is made for each column, so nocolums must already be set, which start() does.
void footer(xmlobj& rep, const QVariantList& cells) { rep.writeLine(cells, QStringList(rep.nocolums, QStringLiteral("Footer"))); }

// The dd/MM/yyyy texts of one report's dates, each day's text made once and shared by its cells.
class DateTexts {
public:
    // The reference points into the hash, where a later insertion may move the entries, so a
    // caller must copy the text before asking for another date. DateColumn does so; the copy
    // shares the characters and costs little.
    const QString& of(const QDate& d)
    {
        // Invalid dates share one empty text held as a member, because a reference to a temporary
        // would not outlive the call.
        if (!d.isValid()) return m_none;
        const qint64 day = d.toJulianDay();
        auto it = m_byDay.constFind(day);
        if (it == m_byDay.constEnd()) it = m_byDay.insert(day, dtoc(d));
        return *it;
    }

private:
    QHash<qint64, QString> m_byDay;
    const QString m_none;
};

// The display text of one date column of the rows: the rows come in date order, so a run of
// equal column bytes takes the text of the row before without parsing it again.
class DateColumn {
public:
    DateColumn(unsigned int col, bool serverDate) : m_col(col), m_serverDate(serverDate) {}
    // The reference is to m_text, which the next differing row overwrites, so the caller must copy
    // it before moving on.
    const QString& text(const RawRow& r, DateTexts& days)
    {
        const bool null = r.isNull(m_col);
        const QByteArrayView b = null ? QByteArrayView() : QByteArrayView(r.values[m_col], qsizetype(r.lengths[m_col]));
        // Null is compared apart from the bytes, since a null column and an empty one both look
        // like zero bytes. m_known stops the first row from matching the initial empty state.
        if (m_known && null == m_null && b == QByteArrayView(m_last)) return m_text;
        m_known = true;
        m_null = null;
        // The view points into the row, so its bytes are copied to be there for comparison with
        // the next row.
        m_last = b.toByteArray();
        m_text = days.of(m_serverDate ? isoDate(b) : c8tod(r.text(m_col).trimmed()));
        return m_text;
    }

private:
    unsigned int m_col;
    bool m_serverDate;      // YYYY-MM-DD of a DATE column, else the stored YYYYMMDD text
    bool m_known = false, m_null = false;
    QByteArray m_last;
    QString m_text;
};

// start() uses the heading and width only. The style counts just for the register that collects
// the styles into a list for its lines; the other layouts leave it empty.
struct SheetCol {
    const char* heading;
    int width;
    const char* style;
};

// Prepares an empty sheet before any line is written. The column count comes first, pg_varclear
// runs before the columns and headings are filled in, and pg_head comes last because it needs the
// titles and columns set.
void start(xmlobj& rep, const QVector<SheetCol>& cols, bool landscape, bool autofit, const QString& title, const QString& period)
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pgorient = landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.pagelmt = landscape ? 33 : 50;
    rep.pagebrk = true;
    rep.autofitcols = autofit;
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = QLatin1String(cols[i].heading);
    }
    rep.hdng = title;
    rep.hdng1 = period;
    rep.pg_head();
}

} // namespace

// ---- the menu ----

rptlr::rptlr(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

// Two rows lead to a different module when the company uses cost centres; every other row keeps
// its own. The setting is read at each call, not when the menu is built.
QString rptlr::moduleFor(const ReportButton& row) const
{
    if (row.module == kPartyWise) return costCentre() ? QStringLiteral("forms\\invr\\rpt_cost_lrpartywise") : kPartyWise;
    if (row.module == kJobReceived) return costCentre() ? QStringLiteral("forms\\invr\\rptlr_cost") : kJobReceived;
    return row.module;
}

// ---- the registers ----

namespace {

// The taxes but the cess at the register's own rate (the transporter-wise register has none).
void transporterTaxes(const Decimal& bamt, const Decimal& disc, const Decimal& stx, const Decimal& ecess, const Decimal& hcess, SrvTax* t)
{
    // Both cesses are percentages of the tax, not of the net amount, and each step works on the
    // figure already brought to two places. A bill of 1000 less a discount of 100 gives net 900;
    // at 10% the tax is 90.00, and cesses of 2% and 1% add 1.80 and 0.90.
    t->net = bamt - disc;
    t->tax = (t->net * stx).dividedBy(Decimal(100), 2);
    t->ecess = (t->tax * ecess).dividedBy(Decimal(100), 2);
    t->hcess = (t->tax * hcess).dividedBy(Decimal(100), 2);
}

} // namespace

SrvTax srvTaxOf(const SrvTaxVoucher& v, const Decimal& cessRate)
{
    SrvTax t;
    transporterTaxes(v.tptbamt, v.tptdisc, v.stx, v.ecess, v.hcess, &t);
    // This cess uses the rate passed in, not the voucher's own ecess or hcess, and total holds
    // only tax plus this cess. With tax 90.00 and a rate of 3 the cess is 2.70 and the total
    // 92.70; a rate of 0 leaves the total equal to the tax.
    t.cess = (t.tax * cessRate).dividedBy(Decimal(100), 2);
    t.total = t.tax + t.cess;
    return t;
}

SrvTaxRegister::SrvTaxRegister(bool transporterWise, QWidget* parent) : ReportScreen(registerOptions(transporterWise), parent), m_tw(transporterWise)
{
    // The two forms number their options differently: here 1 and 2 choose between L.R. date and
    // payment date, in the other branch between paid and unpaid. Code that tests option(m_basis)
    // must therefore look at m_tw as well.
    if (m_tw) {
        m_basis = addOptions(QStringLiteral("optbasis"), {QStringLiteral("L R Date Wise"), QStringLiteral("Pay. Date Wise")}, 1);
        m_basisLabel = new QLabel(QStringLiteral("L R Date Wise"), this);
        m_basisLabel->setObjectName(QStringLiteral("lblbasis"));
        addRow(QString(), m_basisLabel);
        // Keeps the label in step with the chosen option; it starts with the text of option 1,
        // which is selected at first.
        connect(m_basis, &QButtonGroup::idClicked, this, [this](int) {
            if (QAbstractButton* b = m_basis->checkedButton()) m_basisLabel->setText(b->text());
        });
    } else {
        m_basis = addOptions(QStringLiteral("optpaid"), {QStringLiteral("Paid L.R."), QStringLiteral("Unpaid L.R.")}, 1);
        m_cess = new txt(QStringLiteral("ecess"), this, txt::Type::Number);
        m_cess->setDecimals(2);
        m_cess->setNumberRule(2, false);
        m_cess->setMaximumWidth(110);
        addRow(QStringLiteral("Edu. Cess %"), m_cess);
        m_tpt = new dropdownlst(kTransporters, this);
        m_tpt->ialias = kTransporters;
        m_tpt->codevalue = QStringLiteral("id");
        m_tpt->iorder = QStringLiteral("name");
        m_tpt->codesele = true;
        m_tpt->lostwidth = 350;
        m_tpt->lostheight = 24;
        m_tpt->getwidth = 350;
        m_tpt->getheight = 240;
        m_tpt->setMinimumSize(350, 24);
        m_tpt->setMaximumWidth(350);
        m_tpt->cols = 1;
        m_tpt->colwidth = QStringLiteral("350");
        Connection* c = Connection::get(ctx().compcn);
        // The list is loaded under the name kTransporters before the dropdown is pointed at it. A
        // failed load is reported, but the form is still built.
        if (!c || c->query(QStringLiteral("SELECT name, id FROM mtpt ORDER BY name"), kTransporters) < 0) msg::serverError(c ? c->lastError() : QString());
        m_tpt->source = kTransporters;
        m_tpt->setSourcetype(2);
        m_filterTick = addTickedLookup(QStringLiteral("istptwise"), QStringLiteral("Transport Wise Filter"), m_tpt);
    }
    m_summary = new QCheckBox(QStringLiteral("Summary Only"), this);
    m_summary->setObjectName(QStringLiteral("issummary"));
    addRow(QString(), m_summary);
}

SrvTaxRegister::~SrvTaxRegister()
{
    // m_tpt is set only by the plain register, which alone loaded the transporter list, so only
    // that form releases it.
    if (m_tpt) unUSE(kTransporters);
}

// Builds the query for all three layouts. Each branch gives the same columns in the same order, so
// that vouchers from tpurh and toprh can be joined by UNION ALL and sorted together.
QString SrvTaxRegister::selectionSql(bool summary) const
{
    const QString from = isoText(fromDate()), to = isoText(toDate());
    const int basis = option(m_basis);
    // One branch of the union: the voucher table, its L.R. date as a date, and whether it is the
    // consumables table.
    const auto branch = [&](const char* table, const QString& grdt, bool consumables) {
        // Only vouchers with a transporter's bill number and stxyn 0 count. A null bill number
        // drops out too, because the comparison with '' is then null and not true.
        QStringList where = {QStringLiteral("h.id_mbook IN (SELECT id FROM mbook WHERE book LIKE 'PUR%' OR book LIKE 'PHR%' OR book LIKE 'PJR%')"),
                             QStringLiteral("TRIM(h.tptbill) <> ''"), QStringLiteral("h.stxyn = 0")};
        if (m_tw) {
            where << (basis == 1 ? grdt : QStringLiteral("h.tptpdt")) + QStringLiteral(" BETWEEN ") + from + QStringLiteral(" AND ") + to;
        } else {
            // Paid vouchers are selected by payment date. Unpaid ones have no such date, or
            // 1990-01-01 in its place, so the period is applied to the bill date instead.
            if (basis == 1) where << QStringLiteral("h.tptpdt BETWEEN %1 AND %2").arg(from, to);
            else where << QStringLiteral("(h.tptpdt = '1990-01-01' OR h.tptpdt IS NULL) AND h.tptbndt BETWEEN %1 AND %2").arg(from, to);
            // A bill amount above zero is demanded of every voucher in the summary, but in the
            // full list only of the consumables, so other vouchers with a zero bill still appear
            // there.
            if (summary || consumables) where << QStringLiteral("h.tptbamt > 0");
            // The transporter filter applies to the full list alone; the summary covers all
            // transporters even when the box is ticked. The transporter-wise form never gets here,
            // as it has no such box.
            if (!summary && m_filterTick->isChecked()) where << QStringLiteral("h.id_mtpt = ") + idText(m_tpt->seleval().toLongLong());
        }
        // The item is the product on the voucher's first line, sought in tpurl and then in toprl.
        // The layouts that do not show it select NULL, which spares two subqueries a voucher and
        // ends as an empty name in the outer query.
        const QString item = !m_tw && !summary
            ? QStringLiteral("COALESCE((SELECT l.id_mprd FROM tpurl l WHERE l.uid = h.uid AND l.id_mbook = h.id_mbook ORDER BY l.euid LIMIT 1), "
                             "(SELECT l.id_mprd FROM toprl l WHERE l.uid = h.uid AND l.id_mbook = h.id_mbook ORDER BY l.euid LIMIT 1))")
            : QStringLiteral("NULL");
        // The inner join leaves out a voucher whose transporter is not in mtpt. The tax rates come
        // from that table and not from the voucher, so changing a transporter's rate also changes
        // the figures of past periods. The reference date leaves both branches as text for
        // refDate.
        return QStringLiteral("SELECT %1 AS src, h.date AS date, h.slno AS slno, h.bn AS bn, %6 AS bdate, h.id_mtpt AS id_mtpt, t.name AS tname, "
                              "t.stx AS stx, t.ecess AS ecess, t.hcess AS hcess, h.nobales AS nobales, h.station AS station, h.grno AS grno, "
                              "%2 AS grdt, h.tptbill AS tptbill, h.tptbndt AS tptbndt, h.tptpdt AS tptpdt, h.tptramt AS tptramt, h.tptdisc AS tptdisc, "
                              "h.tptbamt AS tptbamt, h.weightpcs AS weightpcs, %3 AS prd FROM %4 h JOIN mtpt t ON t.id = h.id_mtpt WHERE %5")
            .arg(consumables ? QStringLiteral("1") : QStringLiteral("0"), grdt, item, QLatin1String(table), where.join(QStringLiteral(" AND ")),
                 // The voucher's reference date is a date column; the consumables' a text.
                 consumables ? QStringLiteral("h.bdate") : QStringLiteral("DATE_FORMAT(h.bdate, '%Y%m%d')"));
    };
    // The consumables' L.R. date is text, so it is parsed into a date; blank text becomes null
    // first. The period test and the date readers can then treat both branches alike.
    const QString vouchers = branch("tpurh", QStringLiteral("h.grdt"), false) + QStringLiteral(" UNION ALL ") +
                             branch("toprh", QStringLiteral("STR_TO_DATE(NULLIF(TRIM(h.grdt), ''), '%Y%m%d')"), true);
    // The id after the name keeps two transporters of the same name apart. transporterLines starts
    // a group whenever the id changes, so a transporter's rows must stay together.
    const QString order = m_tw ? QStringLiteral("v.tname, v.id_mtpt, v.date, v.slno") : QStringLiteral("v.date, v.slno");
    // These columns are read by number in draw() and transporterLines: 5 is the transporter id, 7
    // to 9 the rates, 13, 15 and 16 dates, 17 to 20 amounts and weight, 21 the item group. A
    // column added in the middle shifts all that follow.
    return QStringLiteral("SELECT v.src, v.date, v.slno, v.bn, v.bdate, v.id_mtpt, v.tname, v.stx, v.ecess, v.hcess, v.nobales, v.station, v.grno, v.grdt, "
                          "v.tptbill, v.tptbndt, v.tptpdt, v.tptramt, v.tptdisc, v.tptbamt, v.weightpcs, IFNULL(g.name, '') FROM (%1) v "
                          "LEFT JOIN mprd p ON p.id = v.prd LEFT JOIN mgrp g ON g.id = p.id_mgrp ORDER BY %2")
        .arg(vouchers, order);
}

ReportScreen::Outcome SrvTaxRegister::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        msg::serverError(QString());
        return Outcome::Failed;
    }
    return showDrawn([&](xmlobj& rep) { return draw(c, rep); });
}

// Fills the caller's sheet without showing it. False covers a missing connection, a failed query
// and an empty selection alike.
bool SrvTaxRegister::cells(xmlobj& rep)
{
    Connection* c = Connection::get(ctx().compcn);
    return c && draw(c, rep) == Outcome::Done;
}

ReportScreen::Outcome SrvTaxRegister::draw(Connection* c, xmlobj& rep)
{
    const bool summary = m_summary->isChecked();
    // The largest layout goes its own way and never fills the voucher list; the code below serves
    // the summary of either form and the plain register.
    if (m_tw && !summary) return transporterLines(c, rep);
    QVector<SrvTaxVoucher> vs;
    const auto text = [](const RawRow& r, int i) { return r.text(i); };
    if (c->forEachRow(selectionSql(summary), [&](const RawRow& r) {
            SrvTaxVoucher v;
            v.consumables = r.integer(0) == 1;
            v.date = text(r, 1).trimmed();
            v.slno = r.integer(2);
            v.bn = text(r, 3);
            v.bdate = text(r, 4);
            v.id_mtpt = r.integer(5);
            v.tptname = text(r, 6);
            v.stx = r.decimal(7);
            v.ecess = r.decimal(8);
            v.hcess = r.decimal(9);
            v.nobales = r.decimal(10);
            v.station = text(r, 11);
            v.grno = text(r, 12);
            v.grdt = isoDate(r, 13);
            v.tptbill = text(r, 14);
            v.tptbndt = isoDate(r, 15);
            v.tptpdt = isoDate(r, 16);
            v.tptramt = r.decimal(17);
            v.tptdisc = r.decimal(18);
            v.tptbamt = r.decimal(19);
            v.weightpcs = r.decimal(20);
            v.item = text(r, 21);
            vs.append(std::move(v));
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (vs.isEmpty()) return Outcome::Empty;

    // The transporter-wise form has no cess box, so the rate is zero there and srvTaxOf gives no
    // cess.
    const Decimal cessRate = m_cess ? m_cess->value().value<Decimal>() : Decimal();
    const QString period = this->period(PeriodStyle::FromUpto);
    const QString basisText = option(m_basis) == 1 ? QStringLiteral("( L R Date Wise )") : QStringLiteral("( Pay Date Wise )");
    if (summary) {
        // Every transporter in name order, amounts from 0; names cut to 30 characters.
        struct Sum {
            QString name;
            Decimal bill, tax, ecess, hcess;
        };
        QVector<Sum> rows;
        QHash<qint64, int> at;
        // All transporters are loaded first, so rows keeps name order whatever the order of the
        // vouchers, and at finds a transporter's place by id.
        if (c->forEachRow(QStringLiteral("SELECT id, name FROM mtpt ORDER BY name"), [&](const RawRow& r) {
                at.insert(r.integer(0), int(rows.size()));
                rows.append({r.text(1).left(30), {}, {}, {}, {}});
            }) < 0) {
            msg::serverError(c->lastError());
            return Outcome::Failed;
        }
        for (const SrvTaxVoucher& v : vs) {
            const auto it = at.constFind(v.id_mtpt);
            // A transporter missing from the list just loaded is skipped rather than given a
            // nameless row.
            if (it == at.constEnd()) continue;
            Sum& s = rows[*it];
            const SrvTax t = srvTaxOf(v, cessRate);
            s.bill += t.net;
            s.tax += m_tw ? t.tax + t.ecess : t.total;
            s.ecess += t.ecess;
            s.hcess += t.hcess;
        }
        if (m_tw)
            start(rep, {{"Transporter", 200, ""}, {"Bill Amt", 100, ""}, {"Srv. Tax", 100, ""}, {"E.Cess", 100, ""}, {"H.Cess", 100, ""}}, false, false,
                  QStringLiteral("Servcie Tax Summary ") + basisText, period);
        else
            start(rep, {{"Transporter", 200, ""}, {"Bill Amt", 100, ""}, {"Srv. Tax", 100, ""}}, false, true, QStringLiteral("Servcie Tax Summary"), period);
        Sum total;
        for (const Sum& s : rows) {
            // Passes over transporters without vouchers, and also one whose net bills add up to
            // zero; such a row stays out of the totals as well.
            if (s.bill.isZero()) continue;
            if (m_tw) rep.writeLine({s.name, num(s.bill), num(s.tax), num(s.ecess), num(s.hcess)});
            else rep.writeLine({s.name, num(s.bill), num(s.tax)});
            total.bill += s.bill;
            total.tax += s.tax;
            total.ecess += s.ecess;
            total.hcess += s.hcess;
        }
        // The transporter-wise footer rounds the three tax totals to whole units but not the bill
        // total, so it can differ slightly from the sum of the rows above.
        if (m_tw) footer(rep, {QStringLiteral("Total"), num(total.bill), num(total.tax.rounded(0)), num(total.ecess.rounded(0)), num(total.hcess.rounded(0))});
        else footer(rep, {QStringLiteral("Total"), num(total.bill), num(total.tax)});
        return Outcome::Done;
    }

    const QVector<SheetCol> cols = {{"Pay. Date", 38, "Str_Arn-10"}, {"L.R. No", 55, "Str_Arn-10"}, {"L.R. Date", 38, "Str_Arn-10"},
                                  {"Bill No", 45, "Str_Arn-10"},   {"Bill Date", 38, "Str_Arn-10"}, {"Transporter", 80, "Str_Arn-9"},
                                  {"Item", 60, "Str_Arn-9"},       {"Qty", 20, "No_Cell9"},         {"Station", 50, "Str_Arn-9"},
                                  {"Bill Amt", 45, "No_Cell12"},   {"Cess Tax", 35, "No_Cell12"},   {"Freight", 45, "No_Cell12"},
                                  {"Disc.", 35, "No_Cell12"},      {"Net Amt", 45, "No_Cell12"},    {"Srv.Tax", 40, "No_Cell12"},
                                  {"Edu Cess", 40, "No_Cell12"},   {"Total Tax", 40, "No_Cell12"},  {"Ref.No", 40, ""},
                                  {"Ref.Date", 40, ""}};
    start(rep, cols, true, true, QStringLiteral("Servcie Tax Register "), period);
    // Room for one cell per column for each voucher plus the total line, so that the cell store
    // need not grow while a long register is written.
    rep.cell.reserve(rep.cell.size() + size_t(vs.size()) * cols.size() + size_t(cols.size()));
    QStringList styles;
    for (const SheetCol& col : cols) styles << QLatin1String(col.style);
    Decimal sums[8];
    for (const SrvTaxVoucher& v : vs) {
        const SrvTax t = srvTaxOf(v, cessRate);
        // These follow the columns from Bill Amt to Total Tax. With tptbamt 1000, tptramt 50 and
        // tptdisc 100 the first five are 1050, 50, 1000, 100 and 900: the net starts from tptbamt,
        // without tptramt.
        const Decimal figures[8] = {v.tptbamt + v.tptramt, v.tptramt, v.tptbamt, v.tptdisc, t.net, t.tax, t.cess, t.total};
        QVariantList cells = {ddmmyy(v.tptpdt), v.grno, ddmmyy(v.grdt), v.tptbill, ddmmyy(v.tptbndt), v.tptname, v.item, num(v.nobales), v.station};
        for (int k = 0; k < 8; ++k) {
            cells << num(figures[k]);
            sums[k] += figures[k];
        }
        cells << v.bn << refDate(v.bdate);
        rep.writeLine(cells, styles);
    }
    // The label and eight blanks fill the nine columns before Bill Amt, which puts the eight sums
    // under their own figures.
    QVariantList total = {QStringLiteral("Total"), {}, {}, {}, {}, {}, {}, {}, {}};
    for (const Decimal& s : sums) total << num(s);
    footer(rep, total);
    return Outcome::Done;
}

// Works in two passes. The first reads the rows and marks where each transporter starts; the
// second writes, since the space to reserve and the place of each total depend on lines that come
// later.
ReportScreen::Outcome SrvTaxRegister::transporterLines(Connection* c, xmlobj& rep)
{
    // One line a voucher, taken from the row as it arrives: only what the lines show is kept,
    // the dates' texts shared by the lines of a day, the transporter's name once a transporter.
    struct Line {
        bool first = false;     // the first line of a transporter, which carries its name
        QString name;
        QString date, tptbill, tptbndt, tptpdt, grno, grdt;
        Decimal weightpcs;
        SrvTax t;
    };
    std::vector<Line> lines;
    int transporters = 0;
    qint64 lastTpt = 0;
    DateTexts days;
    // The numbers are column positions in selectionSql. Each column has its own reader because it
    // remembers its last value, while days is shared so that equal dates in different columns use
    // one text.
    DateColumn date(1, false), grdt(13, true), tptbndt(15, true), tptpdt(16, true);
    if (c->forEachRow(selectionSql(false), [&](const RawRow& r) {
            Line& l = lines.emplace_back();
            const qint64 tpt = r.integer(5);
            // The size test is needed because lastTpt starts at 0: without it a first transporter
            // with id 0 would get no heading.
            if (lines.size() == 1 || tpt != lastTpt) {
                l.first = true;
                l.name = r.text(6);
                lastTpt = tpt;
                ++transporters;
            }
            l.date = date.text(r, days);
            l.grno = r.text(12);
            l.grdt = grdt.text(r, days);
            l.tptbill = r.text(14);
            l.tptbndt = tptbndt.text(r, days);
            l.tptpdt = tptpdt.text(r, days);
            l.weightpcs = r.decimal(20);
            transporterTaxes(r.decimal(19), r.decimal(18), r.decimal(7), r.decimal(8), r.decimal(9), &l.t);
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (lines.empty()) return Outcome::Empty;

    const QString basisText = option(m_basis) == 1 ? QStringLiteral("( L R Date Wise )") : QStringLiteral("( Pay Date Wise )");
    start(rep, {{"Rec. Date", 60, ""}, {"Bill No", 65, ""}, {"Bill Date", 60, ""}, {"Pay. Date", 60, ""}, {"Truck No", 70, ""}, {"L.R. No", 80, ""},
                {"L.R. Date", 60, ""}, {"Weight", 60, ""}, {"Bill Amt", 65, ""}, {"Srv.Tax", 60, ""}, {"E.Cess", 60, ""}, {"H.Cess", 60, ""}},
          true, false, QStringLiteral("Servcie Tax Register ") + basisText, this->period(PeriodStyle::FromUpto));
    // Twelve cells a line; a transporter's heading (one cell across five columns and seven
    // more), its total and the blank line after all but the last; the grand total.
    rep.cell.reserve(rep.cell.size() + lines.size() * 12 + size_t(transporters) * (8 + 12) + size_t(transporters - 1) * 12 + 12);
    // The back half of the table's storage is mapped beside the writing of the front half.
    const CellsMappedAside mapped(rep.cell, rep.cell.size() + (rep.cell.capacity() - rep.cell.size()) / 2);
    const QStringList footers(rep.nocolums, QStringLiteral("Footer"));
    const QStringList heading = {QStringLiteral("Str_Ar-B-10,4")};
    // The voucher lines go through the line buffer, their cells set in place; the other lines
    // are written whole, and the buffer's style codes emptied again after them.
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.xmlrows1);
    QVariantList& row = rep.xmlrow1;
    const QString none;
    Decimal part[4], grand[4];
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.first) {
            rep.writeLine({l.name}, heading);
            rep.clearList(rep.xmlrows1);
        }
        // All twelve cells are set for each voucher, including the empty Truck No, so nothing from
        // a heading or total line written before can remain in the buffer.
        row[0].setValue(l.date);
        row[1].setValue(l.tptbill);
        row[2].setValue(l.tptbndt);
        row[3].setValue(l.tptpdt);
        row[4].setValue(none);
        row[5].setValue(l.grno);
        row[6].setValue(l.grdt);
        row[7].setValue(l.weightpcs);
        row[8].setValue(l.t.net);
        row[9].setValue(l.t.tax);
        row[10].setValue(l.t.ecess);
        row[11].setValue(l.t.hcess);
        rep.nolnprint = 1;
        rep.pg_line();
        // part and grand grow together, but only part is set back to zero after a transporter's
        // total.
        const Decimal* figures[4] = {&l.t.net, &l.t.tax, &l.t.ecess, &l.t.hcess};
        for (int k = 0; k < 4; ++k) {
            part[k] += *figures[k];
            grand[k] += *figures[k];
        }
        // The end of the list is tested first, so lines[i + 1] is never read beyond it. For two
        // lines of one transporter and one of the next, totals follow the second and third lines,
        // and the blank line only the second.
        if (i + 1 == lines.size() || lines[i + 1].first) {
            rep.writeLine({QStringLiteral("Total"), {}, {}, {}, {}, {}, {}, {}, num(part[0]), num(part[1]), num(part[2]), num(part[3])}, footers);
            if (i + 1 < lines.size()) rep.writeLine({});
            rep.clearList(rep.xmlrows1);
            std::fill(std::begin(part), std::end(part), Decimal());
        }
    }
    // Only the taxes of the grand total are rounded to whole units; the net amount and each
    // transporter's total keep their decimals.
    rep.writeLine({QStringLiteral("Grand Total"), {}, {}, {}, {}, {}, {}, {}, num(grand[0]), num(grand[1].rounded(0)), num(grand[2].rounded(0)),
                   num(grand[3].rounded(0))},
                  footers);
    return Outcome::Done;
}

// The names repeat the module texts of the menu rows in menuOptions, so a name changed in one
// place must be changed in the other.
void registerLrReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rptlr"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptlr>(); });
    registerScreen(QStringLiteral("forms\\invr\\rptsrvtaxreg1"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsrvtaxreg1>(); });
    registerScreen(QStringLiteral("forms\\invr\\rptsrvtaxreg"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsrvtaxreg>(); });
}
