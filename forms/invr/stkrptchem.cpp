/*
 * Builds the consumables menu and a stock statement that runs the ledger engine once per ticked
 * product. The statement screen reads groups and products into named result sets when it is
 * constructed, and the product list on screen is a filtered view of that loaded set. A run
 * collects the ticked rows, has chemStatementLines turn each product's ledger into opening,
 * inward, outward and value, and passes the result to chemStatementReport for layout. The branch
 * choice travels through ctx(), so it must be set before the statement screen is constructed,
 * because the constructor copies it.
 */
#include "stkrptchem.h"
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <memory>

namespace {

const QString kWork = QStringLiteral("stkchemprd");     // the products as loaded, with their ticks
const QString kList = QStringLiteral("stkchemlst");     // the rows the list shows
const QString kGroups = QStringLiteral("stkchemgrp");
const QString kTemp = QStringLiteral("temp");

// Both buttons hand over the branch because the choice matters to what they open: stkstmtchem
// copies rpt_branchwise and rpt_branchcode from ctx() as it is constructed.
ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("stkrptchem");
    o.caption = QStringLiteral("Colour / Chemical Stock Reports");
    o.flashCaption = QStringLiteral("Stock Maintainance");
    o.branchPickerShown = true;
    o.branchChoice = 1;
    ReportButton ledger{QStringLiteral("Stock Ledger"), QStringLiteral("forms\\invr\\stklgrcprd"), {}, {}};
    ledger.handsBranch = true;
    ReportButton statement{QStringLiteral("Stock Stockment"), QStringLiteral("forms\\invr\\stkstmtchem"), {}, {}};
    statement.handsBranch = true;
    o.buttons = {ledger, statement};
    return o;
}

ReportScreen::Options statementOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("stkstmtchem");
    o.caption = QStringLiteral("Consumable Products Stock Statement ");
    o.printButton = false;
    return o;
}

// Wraps the Decimal itself, so a report cell carries a number and not preformatted text.
QVariant cell(const Decimal& d) { return QVariant::fromValue(d); }

} // namespace

stkrptchem::stkrptchem(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

stkstmtchem::stkstmtchem(QWidget* parent)
    : ReportScreen(statementOptions(), parent), m_branchwise(ctx().rpt_branchwise), m_branch(ctx().rpt_branchcode)
{
    Connection* c = Connection::get(ctx().compcn);
    // A missing connection or a refused query is reported and construction goes on; run() then
    // finds no rows to work with and ends with "No Product Selected".
    const auto load = [c](const QString& sql, const QString& name) {
        if (!c || c->query(sql, name) < 0) msg::serverError(c ? c->lastError() : QString());
    };
    load(QStringLiteral("SELECT name, id FROM mgrp WHERE stkupd = 1 ORDER BY name, id"), kGroups);
    // The list and its ticks, each product's process type and last cost, read once.
    load(QStringLiteral("SELECT p.name, g.name AS gname, '#' AS tik, p.id, p.id_mgrp, p.ptype, p.lastcost FROM mcprd p "
                        "JOIN mgrp g ON g.id = p.id_mgrp WHERE g.stkupd = 1 ORDER BY g.name, p.name, p.id"),
         kWork);

    m_group = new dropdownlst(kGroups, this);
    m_group->ialias = kGroups;
    m_group->codevalue = QStringLiteral("id");
    m_group->iorder = QStringLiteral("name");
    m_group->codesele = true;
    m_group->lostwidth = 300;
    m_group->lostheight = 24;
    m_group->getwidth = 300;
    m_group->getheight = 200;
    m_group->setMinimumSize(300, 24);
    m_group->setMaximumWidth(300);
    m_group->colwidth = QStringLiteral("300");
    m_group->source = kGroups;
    m_group->setSourcetype(2);
    // Leaving the group field rebuilds the product list, so a newly chosen group takes effect
    // without touching the check box again.
    m_group->onLeave = [this] { narrow(); };
    addRow(QStringLiteral("Group Name"), m_group);

    m_groupWise = new QCheckBox(QStringLiteral("Group Wise"), this);
    m_groupWise->setObjectName(QStringLiteral("chkgroupwise"));
    connect(m_groupWise, &QCheckBox::toggled, this, [this] {
        m_group->setFocus(Qt::OtherFocusReason);
        narrow();
    });
    addRow(QString(), m_groupWise);

    addRow(QString(), new QLabel(QStringLiteral("Products (Select By Space key or F10 in List)"), this));
    m_products = new dropdownlst(kList, this);
    m_products->ialias = kList;
    m_products->codevalue = QStringLiteral("id");
    m_products->iorder = QStringLiteral("name");
    m_products->codesele = true;
    m_products->multisele = true;
    m_products->tikfile = kWork;
    m_products->lostheight = 180;
    m_products->setMinimumSize(500, 180);
    // Runs each time the list is rebuilt and reads the check box and the group afresh. Group 0,
    // which stands for the box being clear or no group being chosen, adds no WHERE and lists every
    // loaded product. With the box ticked and group 7 chosen the source ends in "WHERE id_mgrp = 7
    // ORDER BY gname, name, id".
    m_products->onInitproc = [this] {
        const qint64 group = m_groupWise->isChecked() ? m_group->storedCode().toLongLong() : 0;
        m_products->source = QStringLiteral("SELECT name AS name, gname AS gname, tik AS tik, id AS id FROM %1%2 ORDER BY gname, name, id")
                                 .arg(kWork, group ? QStringLiteral(" WHERE id_mgrp = ") + QString::number(group) : QString());
        m_products->cols = 3;
        m_products->colwidth = QStringLiteral("200,200,100");
        m_products->setSourcetype(3);
    };
    addRow(QString(), m_products);
    // Every product starts ticked, as after an F10: the next F10 clears them all.
    m_products->init();
    m_products->multiseleevt(true);

    // The process filter belongs to cost-centre companies only.
    const bool costcenter = setting(QStringLiteral("COSTCENTER")).toBool();
    m_maxUsed = new QComboBox(this);
    m_maxUsed->setObjectName(QStringLiteral("cmbmaxused"));
    // The names are trimmed and sorted for display only, so a name's place in this box is not its
    // process number; run() looks the number up in ctx().proclist.
    QStringList names = ctx().proclist.split(u',', Qt::SkipEmptyParts);
    for (QString& n : names) n = n.trimmed();
    names.sort(Qt::CaseInsensitive);
    m_maxUsed->addItems(names);
    enterMovesOn(m_maxUsed);
    m_maxFilter = new QCheckBox(QStringLiteral("Maximum Used Filter"), this);
    m_maxFilter->setObjectName(QStringLiteral("chkmaxused"));
    auto* maxCaption = new QLabel(QStringLiteral("Maximum Used In"), this);
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(maxCaption);
    h->addWidget(m_maxUsed);
    h->addWidget(m_maxFilter);
    h->addStretch(1);
    addRow(QString(), row);
    row->setVisible(costcenter);
    // Disabling matters as well as hiding: run() applies the process filter only while the check
    // box is enabled.
    for (QWidget* w : {static_cast<QWidget*>(m_maxUsed), static_cast<QWidget*>(m_maxFilter)}) {
        w->setVisible(costcenter);
        w->setEnabled(costcenter);
    }
}

// Releases the sets that live as long as the screen. kTemp is not among them because
// chemStatementLines releases it after each product.
stkstmtchem::~stkstmtchem()
{
    unUSE(kList);
    unUSE(kWork);
    unUSE(kGroups);
}

// The product has to become the list's current choice first, since multiseleevt(false) is given no
// id and works on the row selected there.
void stkstmtchem::mark(qint64 product)
{
    m_products->setSeleval(product);
    m_products->multiseleevt(false);
}

// Re-runs the list's own source hook instead of keeping a second copy of the filter. It is called
// on leaving the group, on toggling "Group Wise" and at the end of a run that reached its report.
void stkstmtchem::narrow()
{
    if (m_products->onInitproc) m_products->onInitproc();
}

ReportScreen::Outcome stkstmtchem::run(bool)
{
    // ctx() is shared with other screens, so the branch choice copied at construction is put back
    // before each run.
    ctx().rpt_branchwise = m_branchwise;
    ctx().rpt_branchcode = m_branch;

    // The ticked products the list shows, in its order, with what was read at opening.
    QHash<qint64, std::pair<int, Decimal>> loaded;     // id -> process type, last cost
    if (ResultSet* w = rs(kWork))
        for (int i = 1; i <= w->rowCount(); ++i)
            loaded.insert(w->valueAt(i, QStringLiteral("id")).toLongLong(),
                          {numOf(w->valueAt(i, QStringLiteral("ptype"))).toString(0).toInt(), numOf(w->valueAt(i, QStringLiteral("lastcost")))});
    const bool byProcess = m_maxFilter && m_maxFilter->isEnabled() && m_maxFilter->isChecked();
    // The process number is the name's place in ctx().proclist counted from 1, in that list's own
    // order. With "Dyeing,Bleaching" the box shows Bleaching first, yet choosing it gives 2.
    // Without the filter the number stays 0 and is not compared.
    const int process = byProcess ? int(ctx().proclist.split(u',').indexOf(m_maxUsed->currentText())) + 1 : 0;
    QVector<ChemStatementProduct> products;
    if (ResultSet* l = rs(kList))
        for (int i = 1; i <= l->rowCount(); ++i) {
            // Only rows in the visible list count: a product that is ticked but narrowed away by
            // the group is not reported.
            if (l->valueAt(i, QStringLiteral("tik")).toString().trimmed() != QLatin1String("#")) continue;
            const qint64 id = l->valueAt(i, QStringLiteral("id")).toLongLong();
            const auto at = loaded.constFind(id);
            // With the filter on, a product whose loaded process type is unknown or different is
            // dropped. Without it, an unknown product stays and gets a last cost of 0.
            if (byProcess && (at == loaded.constEnd() || at->first != process)) continue;
            products.append({id, l->valueAt(i, QStringLiteral("name")).toString().trimmed(), l->valueAt(i, QStringLiteral("gname")).toString().trimmed(),
                             at == loaded.constEnd() ? Decimal() : at->second});
        }
    if (products.isEmpty()) {
        msg::error(QStringLiteral("No Product Selected"));
        return Outcome::Failed;
    }

    ChemStockQuery q;
    q.from = fromDate();
    q.to = toDate();
    q.stockFrom = setting(QStringLiteral("CHEMSTKDT")).toDate();
    q.gstFrom = setting(QStringLiteral("GSTDATE")).toDate();
    q.branchwise = m_branchwise == 1;
    q.branch = m_branch;
    const ChemStatementLines st = chemStatementLines(products, q);
    // A refused ledger ends the run without a report, whereas a refused last-cost update is only
    // announced and the statement is still drawn.
    if (!st.ok) {
        msg::serverError(st.error);
        return Outcome::Failed;
    }
    if (!st.priceError.isEmpty()) msg::serverError(st.priceError);
    QString group;
    // Finds the chosen group's name for the title by its id; the name stays empty when no row
    // matches.
    if (ResultSet* g = rs(kGroups))
        for (int i = 1; i <= g->rowCount(); ++i)
            if (g->valueAt(i, QStringLiteral("id")).toLongLong() == m_group->storedCode().toLongLong())
                group = g->valueAt(i, QStringLiteral("name")).toString().trimmed();
    xmlobj rep;
    chemStatementReport(rep, st, group, m_groupWise->isChecked(), q.from, q.to);
    const bool shown = showReport(rep);
    // The list comes back from the loaded products with their ticks.
    narrow();
    return shown ? Outcome::Done : Outcome::Failed;
}

// Takes products in the order given and returns lines in that order. On a refused ledger it
// returns at once with ok still false and the error set, so a caller must test ok before using the
// lines, which may hold the products done so far.
ChemStatementLines chemStatementLines(const QVector<ChemStatementProduct>& products, const ChemStockQuery& query)
{
    ChemStatementLines st;
    // A working copy, because the product id changes on each pass while dates and branch stay the
    // same.
    ChemStockQuery q = query;
    // dtos() gives year, month, day as plain digits, so comparing these strings orders them as
    // dates.
    const QString start = dtos(q.from), end = dtos(q.to);
    const Decimal zero;
    for (const ChemStatementProduct& p : products) {
        q.product = p.id;
        const ChemStockResult r = chemstklgr(q, kTemp);
        if (!r.ok) {
            unUSE(kTemp);
            st.error = r.error;
            return st;
        }
        if (st.priceError.isEmpty()) st.priceError = r.priceError;
        ChemStatementLine line{p.group, p.name, {}, {}, {}, {}, {}, {}};
        if (ResultSet* t = rs(kTemp))
            for (int i = 1; i <= t->rowCount(); ++i) {
                t->go(i);
                const QString cdt = t->text(QStringLiteral("cdt")).trimmed();
                // Each earlier row overwrites the opening, so the running balance of the last row
                // before the start date remains. Balances of 10, 25 and 18 before the start give
                // an opening of 18. With no earlier row it stays 0.
                if (cdt < start) line.opening = t->num(QStringLiteral("balqty"));
                else if (cdt <= end) {
                    line.in += t->num(QStringLiteral("inqty"));
                    line.out += t->num(QStringLiteral("outqty"));
                }
            }
        unUSE(kTemp);
        // Tests the movements and not the balance: a product with opening 10 and outward 10 still
        // gets a line, with balance 0.
        if (line.opening.isZero() && line.in.isZero() && line.out.isZero()) continue;
        // With opening 10, inward 5 and outward 3 the balance is 12; at a last cost of 4.25 the
        // value is 51.00. With opening 2 and outward 5 the balance is -3, so rate and value are 0.
        line.balance = line.opening + line.in - line.out;
        // The rate read before the run, whatever the run wrote back.
        line.rate = line.balance > zero ? p.lastcost : zero;
        line.value = (line.balance * line.rate).rounded(2);
        // Adds the already rounded line value, so the total equals the sum of the printed values.
        st.value += line.value;
        st.lines.append(line);
    }
    st.ok = true;
    return st;
}

void chemStatementReport(xmlobj& rep, const ChemStatementLines& st, const QString& group, bool groupWise, const QDate& from, const QDate& to)
{
    static const char* const heads[] = {"GROUP", "PRODUCT", "OPENING", "INWARD", "TOTAL", "OUTWARD", "BALANCE", "AVG.RATE", "VALUE"};
    static const int widths[] = {100, 100, 55, 50, 50, 50, 50, 50, 50};
    rep.nocolums = 9;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    rep.pagelmt = 52;
    for (int c = 0; c < rep.nocolums; ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(widths[c])});
        rep.colhdng1[c] = QString::fromLatin1(heads[c]);
    }
    rep.hdng = QStringLiteral("Stock Statement ");
    // The group's name enters the title only when the statement was narrowed by group.
    if (groupWise) rep.hdng += QStringLiteral("of Group Name: ") + group;
    rep.hdng1 = QStringLiteral(" From:") + dtoc(from) + QStringLiteral(" To: ") + dtoc(to);
    rep.pg_head();
    const QString num = QStringLiteral("No_Cell4");
    const QStringList styles{QString(), QString(), num, num, num, num, num};
    // The TOTAL column is not kept in the line; it is opening plus inward, worked out here. An
    // opening of 10 and an inward of 5 show 15.
    for (const ChemStatementLine& l : st.lines)
        rep.writeLine({l.group, l.name, cell(l.opening), cell(l.in), cell(l.opening + l.in), cell(l.out), cell(l.balance), cell(l.rate), cell(l.value)},
                      styles);
    // Only the value is totalled, since quantities of different products do not add up to a
    // meaningful figure.
    rep.writeLine({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), cell(st.value)}, styles);
}

// The second key must stay equal to the path the menu's statement button carries.
void registerChemStockScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\stkrptchem"), [] { return std::unique_ptr<QDialog>(new stkrptchem); });
    registerScreen(QStringLiteral("forms\\invr\\stkstmtchem"), [] { return std::unique_ptr<QDialog>(new stkstmtchem); });
}
