/*
 * Offers a menu of sales analysis screens and draws the marka-wise despatch reports: summaries by
 * marka and a bill by bill register. MarkaDespatch serves all of these, with its Kind choosing the
 * controls and m_cc choosing between cost-centre tables and plain book tables. run() stores the
 * period in the shared context, reads the list of process charges, and passes it to summary() or
 * reg(). Each of those fetches the rows of linesSql(), adds pieces and amounts to the charges
 * while reading, and ends with the charge block where it applies. The query's column order and the
 * charge table must therefore agree with the code that reads them.
 */
#include "anamarkasal.h"
#include "analysisframe.h"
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
#include "txt.h"
#include "xmlobj.h"
#include "yeardates.h"
#include <QCheckBox>
#include <QHash>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
bool costCentreOn() { return setting(S("COSTCENTER")).toBool(); }
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// Amount over pieces, unrounded; 0 when either is 0.
Decimal averageRate(const Decimal& amt, const Decimal& pcs) { return amt.isZero() || pcs.isZero() ? Decimal() : amt / pcs; }

// Handed to writeLine() in a second list, one entry for each cell of a heading or total row: the
// first for text cells, the second for figures.
const QString kTotalText = QStringLiteral("Str_Colh2-B");
const QString kTotalNumber = QStringLiteral("No_Colh1-B");

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = S("rptsalesmarkawise");
    o.caption = S("Party Wise Sales Analysis");
    o.buttons = markaMenuRows(costCentreOn());
    return o;
}

ReportScreen::Options screenOptions(MarkaDespatch::Kind kind)
{
    // Indexed by the number of the Kind, so the order here must follow the order of the Kind
    // values.
    static const char* names[] = {"anamarkasal", "anamarkasal_job", "anamarkasalreg"};
    const bool reg = kind == MarkaDespatch::Kind::Register;
    ReportScreen::Options o = analysis::screenOptions(QLatin1String(names[int(kind)]),
                                                      reg ? S("Marka & Party Wise Sales Register") : S("Marka & Party Wise Sales"),
                                                      analysis::Empty::NotFound);
    // The constructor adds its own From and To boxes, which run() and linesSql() read.
    o.dateRange = false;
    return o;
}

} // namespace

// Gives five rows in either mode; the setting swaps the module of the first row and the whole
// third row. The modules are the names under which screens are registered, so the spelling has to
// match exactly.
QVector<ReportButton> markaMenuRows(bool costcenter)
{
    const auto row = [](const char* caption, const char* module) { return ReportButton{S(caption), S(module), {}, {}}; };
    QVector<ReportButton> rows{
        row("Unit/Marka/Party Wise Sales Summary", costcenter ? "forms\\invr\\anamarkasal" : "forms\\invr\\anamarkasal_job"),
        row("Unit/Marka/Party Wise Sales Register", "forms\\invr\\anamarkasalreg"),
    };
    // The doubled && in the second caption is Qt's way to show a single & on a button instead of
    // marking a shortcut letter.
    if (costcenter)
        rows.append(row("Charges Summary of Sales Books", "forms\\invr\\anamchrgsum"));
    else
        rows.append(row("Job Charges Wise Than && Mfg Exp Cost", "forms\\invr\\anamarkatrdsal"));
    rows.append(row("Quality Wise Than Summary of Unit Ch. Book", "forms\\invr\\rptsalescost_unit_qlt_sum"));
    rows.append(row("Party Wise/Marka/Charge Wise Rate List", "forms\\invr\\rptsalesmarkawise_partyprdrate"));
    return rows;
}

rptsalesmarkawise::rptsalesmarkawise(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

// m_cc is fixed here for the life of the screen: true for the unit summary, false for the book
// summary, and taken from the setting for the register. The lists, the charge table and the query
// all follow it, so they cannot disagree if the setting changes while the screen is open.
MarkaDespatch::MarkaDespatch(Kind kind, QWidget* parent)
    : ReportScreen(screenOptions(kind), parent), m_kind(kind),
      m_cc(kind == Kind::UnitSummary || (kind == Kind::Register && costCentreOn()))
{
    const QString stem = objectName();
    // Gives names such as anamarkasalList1 when the object is named anamarkasal, so the different
    // kinds do not share list names. The destructor releases the same four names.
    for (int i = 0; i < 4; ++i) m_aliases[i] = stem + QStringLiteral("List") + QString::number(i + 1);
    // In cost-centre mode this list holds units, not books, so lookupId(m_book) is then a unit's
    // id and linesSql() has to find the book from it.
    m_book = entryLookup(this, S("bookList"), m_aliases[0],
                         m_cc ? S("SELECT name, id FROM munit ORDER BY name, id")
                              : S("SELECT name, id FROM mbook WHERE type = 'S' ORDER BY name, id"),
                         {}, 1, S("200"));
    m_book->init();
    addRow(S("Book"), m_book);
    m_from = yearDateBox(this, S("txtFrom"), today());
    addRow(S("From"), m_from);
    m_to = yearDateBox(this, S("txtTo"), today());
    addRow(S("To"), m_to);
    // The left join keeps a marka in the list when it has no product; its product name then shows
    // as empty text.
    m_marka = entryLookup(this, S("markaList"), m_aliases[1],
                          m_cc ? S("SELECT m.name AS name, IFNULL(p.name, '') AS prdname, m.id AS id FROM mmarka m "
                                   "LEFT JOIN mprd p ON p.id = m.id_mprd ORDER BY m.name, m.id")
                               : S("SELECT name, id FROM mprd ORDER BY name, id"),
                          {}, 2, S("200,150"));
    m_marka->init();
    m_markaTick = addTickedLookup(S("isMarkaWise"), S("Marka Wise"), m_marka);
    m_party = entryLookup(this, S("partyList"), m_aliases[2], S("SELECT name, add1, city, id FROM mas ORDER BY name, id"), {}, 3,
                          S("200,150,150"));
    m_party->init();
    m_partyTick = addTickedLookup(S("isPartyWise"), S("Party Wise"), m_party);
    if (kind != Kind::Register) {
        // It drops the book condition only; the party list follows "Party Wise" alone.
        m_allBooks = new QCheckBox(S("All Books Process Charge Summary"), this);
        m_allBooks->setObjectName(S("isAllBooks"));
        addRow(QString(), m_allBooks);
    }
    // The process filter exists for the book summary only. Other code tests m_processTick for null
    // before asking whether it is ticked.
    if (kind == Kind::BookSummary) {
        m_packing = entryLookup(this, S("packList"), m_aliases[3], S("SELECT name, id FROM mpack ORDER BY name, id"), {}, 2,
                                S("200,100"));
        m_packing->init();
        m_processTick = addTickedLookup(S("isProcessWise"), S("Process Charge Wise"), m_packing);
    }
}

MarkaDespatch::~MarkaDespatch()
{
    for (const QString& a : m_aliases) unUSE(a);
}

QString MarkaDespatch::chosenName(dropdownlst* d) const
{
    return lookupValue(d, S("name")).toString().trimmed();
}

// Reads the charges with zero totals, ready to be added to. The table must pair with the column
// linesSql() selects: mcharg with l.id_mcharg, mpack with l.id_mpack.
bool MarkaDespatch::readCharges(QVector<Charge>* out) const
{
    const QString sql = m_cc ? S("SELECT id, name FROM mcharg ORDER BY id") : S("SELECT id, name FROM mpack ORDER BY id");
    return fetchRows(sql, [out](const RawRow& r) { out->append({r.integer(0), r.text(1).trimmed(), {}, {}}); });
}

// Builds the query for the current picks. The register joins the bill header and filters on it,
// while the summaries filter on the line table's own date, branch, book and party and need no
// header.
QString MarkaDespatch::linesSql() const
{
    const bool reg = m_kind == Kind::Register;
    const QString chg = m_cc ? S("l.id_mcharg") : S("l.id_mpack");
    const QString mk = m_cc ? S("l.id_mmarka") : S("l.id_mprd");
    const QString head = reg ? S("h") : S("l");
    // A branch code that is not a number turns into 0 in toLongLong(), so the condition then asks
    // for branch 0 and is not left out.
    QStringList where{S("%1.date BETWEEN %2 AND %3").arg(head, sqlq(dtos(boxDate(m_from))), sqlq(dtos(boxDate(m_to)))),
                      S("%1.id_mbrnch = %2").arg(head, idText(ctx().branchcode.trimmed().toLongLong()))};
    // reg is tested first because the register has no m_allBooks box. In the unit case MIN(id)
    // over no books yields NULL, and a comparison with NULL is not true, which is why such a unit
    // matches nothing.
    if (reg || !m_allBooks->isChecked()) {
        const qint64 chosen = lookupId(m_book);
        // A unit's sales book is its first one; a unit without one matches no line.
        where << (m_cc ? S("%1.id_mbook = (SELECT MIN(id) FROM mbook WHERE type = 'S' AND id_mas = %2)").arg(head, idText(chosen))
                       : S("%1.id_mbook = %2").arg(head, idText(chosen)));
    }
    if (m_markaTick->isChecked()) where << S("%1 = %2").arg(mk, idText(lookupId(m_marka)));
    if (m_partyTick->isChecked()) where << S("%1.id_mas = %2").arg(head, idText(lookupId(m_party)));
    if (m_processTick && m_processTick->isChecked()) where << S("l.id_mpack = ") + idText(lookupId(m_packing));
    // An inner join: a sales line whose marka or product is not in the master is left out of the
    // lines and of the totals.
    const QString master = m_cc ? S("JOIN mmarka m ON m.id = l.id_mmarka") : S("JOIN mprd m ON m.id = l.id_mprd");
    // reg() reads these columns by position, with the charge id last at 5. The bill's uid and the
    // line's euid end the sort, so bills sharing a date and number do not mix their lines.
    if (reg)
        return S("SELECT h.date, h.bn, m.name, l.pcs, l.amt, %1 FROM tslsl l JOIN tslsh h ON h.uid = l.uid %2 WHERE %3 "
                 "ORDER BY h.date, h.bn, h.uid, l.euid")
            .arg(chg, master, where.join(S(" AND ")));
    // One row a marka and charge, in the runs of the marka names.
    return S("SELECT m.id, MIN(m.name), %1, SUM(l.pcs), SUM(l.amt) FROM tslsl l %2 WHERE %3 GROUP BY m.id, %1 ORDER BY MIN(m.name), m.id, %1")
        .arg(chg, master, where.join(S(" AND ")));
}

// The context is filled before either report is drawn, since both take their second heading from
// ctx().frmto. The charges are read anew on each run, so totals of an earlier run cannot carry
// over.
ReportScreen::Outcome MarkaDespatch::run(bool)
{
    const QDate from = boxDate(m_from), to = boxDate(m_to);
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = periodText(PeriodStyle::FromToColon, from, to);
    QVector<Charge> charges;
    if (!readCharges(&charges)) return Outcome::Failed;
    return m_kind == Kind::Register ? reg(charges) : summary(charges);
}

// Writes the totals by process charge under the main report, from the figures gathered in charges.
// With no pieces on any charge it writes nothing, not even the headings.
void MarkaDespatch::writeChargeBlock(xmlobj& rep, const QVector<Charge>& charges) const
{
    Decimal pcs, amt;
    bool any = false;
    for (const Charge& c : charges) any = any || !c.pcs.isZero();
    if (!any) return;
    rep.writeLine({S("Process Wise Rates ")});
    rep.writeLine({S("Process Charge"), S("Pcs"), S("A.Rate"), S("Amount")}, {kTotalText, kTotalText, kTotalText, kTotalText});
    for (const Charge& c : charges) {
        // A charge without pieces is skipped whole, so an amount it may carry is neither printed
        // nor part of the Process Total.
        if (c.pcs.isZero()) continue;
        rep.writeLine({c.name, num(c.pcs), num(averageRate(c.amt, c.pcs)), num(c.amt)});
        pcs += c.pcs;
        amt += c.amt;
    }
    // The rate is worked out again from the sums. 100 pieces for 1000 and 300 pieces for 6000 give
    // 7000 over 400, or 17.5, and not 15, the mean of the rates 10 and 20.
    rep.writeLine({S("Process Total"), num(pcs), num(averageRate(amt, pcs)), num(amt)}, {kTotalText, kTotalNumber, kTotalNumber, kTotalNumber});
}

ReportScreen::Outcome MarkaDespatch::summary(QVector<Charge>& charges)
{
    // Maps a charge id to its place in charges, so the vector must not be reordered or resized
    // while rows are being read.
    QHash<qint64, int> chargeAt;
    for (int i = 0; i < charges.size(); ++i) chargeAt.insert(charges[i].id, i);
    struct Group {
        qint64 id;
        QString name;
        Decimal pcs, amt;
    };
    QVector<Group> groups;
    if (!fetchRows(linesSql(), [&](const RawRow& r) {
            const qint64 id = r.integer(0);
            const Decimal pcs = r.decimal(3), amt = r.decimal(4);
            // Compares with the last group only, which works because the query sorts the rows of
            // one marka together. Marka 7 with 40 pieces under one charge and 60 under another
            // becomes a single line of 100.
            if (groups.isEmpty() || groups.back().id != id) groups.append({id, r.text(1).trimmed(), {}, {}});
            groups.back().pcs += pcs;
            groups.back().amt += amt;
            const auto at = chargeAt.constFind(r.integer(2));
            // A row whose charge is not in the list still counts for its marka, so the Process
            // Total can be lower than the report's Total.
            if (at != chargeAt.cend()) {
                charges[*at].pcs += pcs;
                charges[*at].amt += amt;
            }
        }))
        return Outcome::Failed;
    if (groups.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    rep.nocolums = 4;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    const int widths[] = {250, 100, 70, 100};
    const char* headings[] = {"MARKA", "PCS", "A.RATE", "AMOUNT"};
    for (int i = 0; i < 4; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    // The first test guards the unit summary, which has no process box.
    const bool byPacking = m_processTick && m_processTick->isChecked();
    rep.hdng = (m_cc ? S("Marka Wise Despatch Summary Of Unit :") : S("Marka Wise Despatch Summary Of Book :")) + chosenName(m_book);
    rep.hdng1 = ctx().frmto;
    if (byPacking) rep.hdng1 += S(" Process:") + chosenName(m_packing);
    rep.pg_head();
    Decimal pcs, amt;
    for (const Group& g : groups) {
        rep.writeLine({g.name, num(g.pcs), num(averageRate(g.amt, g.pcs)), num(g.amt)});
        pcs += g.pcs;
        amt += g.amt;
    }
    rep.writeLine({S("Total"), num(pcs), num(averageRate(amt, pcs)), num(amt)}, {kTotalText, kTotalNumber, kTotalNumber, kTotalNumber});
    // With one process chosen, every row belongs to it and the block could only repeat the Total
    // line, so it is left out.
    if (!byPacking) writeChargeBlock(rep, charges);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Lists the sales lines one by one and adds up the charges in the same pass. The lines are held
// back until the fetch has ended, so a failed or empty query starts no report.
ReportScreen::Outcome MarkaDespatch::reg(QVector<Charge>& charges)
{
    QHash<qint64, int> chargeAt;
    for (int i = 0; i < charges.size(); ++i) chargeAt.insert(charges[i].id, i);
    QVector<QVariantList> lines;
    Decimal pcs, amt;
    if (!fetchRows(linesSql(), [&](const RawRow& r) {
            const Decimal p = r.decimal(3), a = r.decimal(4);
            // Stays empty when the line's charge is not in the list; the line is still printed and
            // counted in the Total.
            QString charge;
            const auto at = chargeAt.constFind(r.integer(5));
            if (at != chargeAt.cend()) {
                charges[*at].pcs += p;
                charges[*at].amt += a;
                charge = charges[*at].name;
            }
            // The rate is not read from the table but worked out from the line's amount and
            // pieces, and is 0 when either of them is 0.
            lines.append({analysis::longDate(r.text(0)), r.text(1).trimmed(), r.text(2).trimmed(), num(p), num(averageRate(a, p)), num(a), charge});
            pcs += p;
            amt += a;
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    rep.nocolums = 7;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    const int widths[] = {55, 55, 120, 60, 60, 70, 90};
    const char* headings[] = {"DATE", "BILL.NO", "MARKA", "PCS", "RATE", "AMOUNT", "CHARGE"};
    for (int i = 0; i < 7; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    rep.hdng = S("Marka Wise Despatch Register Of :") + chosenName(m_book);
    rep.hdng1 = ctx().frmto;
    rep.pg_head();
    for (const QVariantList& l : lines) rep.writeLine(l);
    rep.writeLine({S("Total"), QString(), QString(), num(pcs), num(averageRate(amt, pcs)), num(amt), QString()},
                  {kTotalText, kTotalText, kTotalText, kTotalNumber, kTotalNumber, kTotalNumber, kTotalText});
    // Written without a condition, as the register has no process filter that could narrow it to
    // one charge.
    writeChargeBlock(rep, charges);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// These names must stay equal to the modules given in markaMenuRows(), whose first row opens
// anamarkasal or anamarkasal_job according to the setting. Each opening makes a new dialog, owned
// by the returned pointer.
void registerMarkaDespatchScreens()
{
    registerScreen(S("forms\\invr\\rptsalesmarkawise"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsalesmarkawise>(); });
    registerScreen(S("forms\\invr\\anamarkasal"), []() -> std::unique_ptr<QDialog> { return std::make_unique<anamarkasal>(); });
    registerScreen(S("forms\\invr\\anamarkasal_job"), []() -> std::unique_ptr<QDialog> { return std::make_unique<anamarkasal_job>(); });
    registerScreen(S("forms\\invr\\anamarkasalreg"), []() -> std::unique_ptr<QDialog> { return std::make_unique<anamarkasalreg>(); });
}
