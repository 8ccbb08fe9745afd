/*
 * Shows the reconciliation dialog and prints its three reports. View reads the date, party kind
 * and optional agent, gets the differing accounts from outOfBalance, and copies them into a local
 * result set for the report builder. The two missing-bill buttons share one path, missing(), which
 * runs a ready-made query straight into a report. Result sets reach the report code by alias, so
 * an alias must be filled before a report reads it and released afterwards. The agent list keeps
 * its alias open for as long as the dialog lives.
 */
#include "balrecon.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
// These aliases name result sets that live outside the dialog, so filling, reading and releasing
// must all use the same name.
const QString kAgents = QStringLiteral("balrecon_agents");
const QString kList = QStringLiteral("reconlst");
const QString kBills = QStringLiteral("balrecon_bills");

QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }

// Looked up afresh on each call and may be null, which is why the callers test it before running a
// query.
Connection* company() { return Connection::get(ctx().compcn); }

// The invoices that lack a row of `table` with their uid, book and party; `books` narrows the
// rows looked at (a join on mbook named b).
QString missingSql(const QString& table, const QString& books)
{
    // All three keys must match. An invoice with uid 7 and party 12 is still listed when the only
    // row for uid 7 and its book belongs to party 15. Both placeholders are filled in one arg
    // call, so an empty `books` simply leaves the alias x.
    return S("SELECT h.date, h.bn, h.netamt FROM tslsh h WHERE NOT EXISTS (SELECT 1 FROM %1 x%2 "
             "WHERE x.uid=h.uid AND x.id_mbook=h.id_mbook AND x.id_mas=h.id_mas) ORDER BY h.date, h.bn, h.uid")
        .arg(table, books);
}

} // namespace

balrecon::balrecon(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("balrecon"));
    setWindowTitle(S("Bill to Bill and Ledger Balance Reconcilation"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* heading = new lbl(S("lblhead"), this, S("Bill to Bill and Ledger Balance Reconcilation"));

    m_ason = new txt(S("ason"), this, txt::Type::Date);
    m_ason->setValue(QDate::currentDate());
    m_ason->setFixedWidth(110);
    m_debtors = new QRadioButton(S("Debtors"), this);
    m_debtors->setObjectName(S("schtype1"));
    m_creditors = new QRadioButton(S("Creditors"), this);
    m_creditors->setObjectName(S("schtype2"));
    // The ids 1 and 2 equal the schtype values that viewBalances uses, though it reads the radio
    // buttons themselves and not the group.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_debtors, 1);
    kinds->addButton(m_creditors, 2);
    m_debtors->setChecked(true);
    m_agentWise = new QCheckBox(S("Agent"), this);
    m_agentWise->setObjectName(S("isAgentWise"));
    m_agentWise->setFocusPolicy(Qt::ClickFocus);
    m_agents = new dropdownlst(S("agtList"), this);
    m_agents->ialias = kAgents;
    m_agents->codevalue = S("id");
    m_agents->iorder = S("name");
    m_agents->codesele = true;
    m_agents->getwidth = 300;
    m_agents->getheight = 180;
    m_agents->lostwidth = 300;
    m_agents->lostheight = 24;
    m_agents->setMinimumSize(300, 24);
    // Gives the list a way to read the agents again through the same routine that fills it at the
    // end of this constructor.
    m_agents->onInitproc = [this] { refresh(); };
    // Starts disabled and out of the tab order to agree with the unticked Agent box; agentTicked
    // switches both together.
    m_agents->setEnabled(false);
    m_agents->setFocusPolicy(Qt::NoFocus);

    m_view = new btn(S("cmdview"), this, S("&View"));
    m_inLedger = new btn(S("Btn1"), this, S("View Missing Sales in &Ledger"));
    m_inOutstanding = new btn(S("Btn2"), this, S("View Missing Sales in &O/s"));
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(new lbl(S("lbldate"), this, S("Print Date")), 0, 0);
    grid->addWidget(m_ason, 0, 1, Qt::AlignLeft);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_debtors);
    kindRow->addWidget(m_creditors);
    kindRow->addStretch();
    grid->addLayout(kindRow, 1, 1);
    grid->addWidget(m_agentWise, 2, 0);
    grid->addWidget(m_agents, 2, 1, Qt::AlignLeft);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_view, 0, 0);
    buttons->addWidget(m_inLedger, 0, 1);
    buttons->addWidget(m_inOutstanding, 1, 1);
    buttons->addWidget(m_exit, 1, 0);
    for (btn* b : {m_view, m_inLedger, m_inOutstanding, m_exit}) b->setMinimumWidth(120);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->addLayout(grid);
    body->addSpacing(10);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(heading);
    main->addLayout(body);

    connect(m_agentWise, &QCheckBox::toggled, this, [this](bool on) { agentTicked(on); });
    connect(m_view, &QPushButton::clicked, this, [this] { viewBalances(); });
    connect(m_inLedger, &QPushButton::clicked, this, [this] { viewMissingInLedger(); });
    connect(m_inOutstanding, &QPushButton::clicked, this, [this] { viewMissingInOutstanding(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { exitScreen(); });
    // Comes last because refresh() writes to m_agents, which must exist by then.
    refresh();
}

// The list and bill aliases are normally released by their own reports; releasing them here covers
// a report that returned early. The agent alias is released nowhere else.
balrecon::~balrecon()
{
    unUSE(kAgents);
    unUSE(kList);
    unUSE(kBills);
}

// On failure the message is shown and the drop-down keeps its earlier settings. A missing
// connection gives an empty reason, as there is no server error to quote.
void balrecon::refresh()
{
    Connection* c = company();
    if (!c || c->query(S("SELECT name, id FROM magt ORDER BY name, id"), kAgents) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return;
    }
    m_agents->source = kAgents;
    m_agents->cols = 1;
    m_agents->colwidth = S("300");
    m_agents->setSourcetype(2);
}

// Unticking leaves the chosen agent in the list, but viewBalances then passes -1 and ignores it.
void balrecon::agentTicked(bool on)
{
    m_agents->setEnabled(on);
    m_agents->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (on) m_agents->text1()->setFocus();
}

// Any agent of 0 or more becomes a filter on id_magt; only a negative value means all agents.
QString balrecon::balancesSql(const QString& asOn8, int schtype, qint64 agent)
{
    const QString d = sqlq(asOn8);
    const QString agentCondition = agent >= 0 ? S(" AND m.id_magt=%1").arg(agent) : QString();
    // Each table is summed per account before it is joined, so several ledger and bill rows for
    // one party cannot multiply each other. The date test sits inside SUM: an account whose rows
    // are all later than the date still joins, with 0, while one with only an opening balance is
    // dropped by the last condition. A bill row of amt 1000, disc 20, intr 5 and tds 10 counts as
    // 1025. IFNULL on each part keeps one NULL from voiding the whole row.
    return S("SELECT m.name, m.city, m.add2, IFNULL(o.opbal, 0) + IFNULL(l.amt, 0), IFNULL(b.amt, 0) "
             "FROM mas m JOIN msch s ON s.id=m.id_msch "
             "LEFT JOIN (SELECT id, SUM(opbal) AS opbal FROM tmas GROUP BY id) o ON o.id=m.id "
             "LEFT JOIN (SELECT id_mas, SUM(IF(date<=%1, amt, 0)) AS amt FROM zlgr GROUP BY id_mas) l ON l.id_mas=m.id "
             "LEFT JOIN (SELECT id_mas, SUM(IF(date<=%1, IFNULL(amt, 0) + IFNULL(disc, 0) - IFNULL(intr, 0) + IFNULL(tds, 0) "
             "+ IFNULL(bcomm, 0), 0)) AS amt FROM olgr GROUP BY id_mas) b ON b.id_mas=m.id "
             "WHERE s.schtype=%2 AND m.outvw=1%3 AND (l.id_mas IS NOT NULL OR b.id_mas IS NOT NULL) ORDER BY m.name, m.id")
        .arg(d, QString::number(schtype), agentCondition);
}

QString balrecon::missingInLedgerSql() { return missingSql(S("zlgr"), QString()); }

// The book test is inside the NOT EXISTS, so it limits which olgr rows count as a match and not
// which invoices are examined.
QString balrecon::missingInOutstandingSql() { return missingSql(S("olgr"), S(" JOIN mbook b ON b.id=x.id_mbook AND b.book='SLI'")); }

// `rows` must not be null, while `error` may be. After false, `rows` is not a complete answer and
// should be ignored.
bool balrecon::outOfBalance(const QDate& asOn, int schtype, qint64 agent, QVector<Row>* rows, QString* error)
{
    rows->clear();
    Connection* c = company();
    if (!c || c->forEachRow(balancesSql(dtos(asOn), schtype, agent), [&](const RawRow& r) {
            // Compared to the paisa.
            const Decimal ledger = r.decimal(3).rounded(2), bills = r.decimal(4).rounded(2);
            // Both sides are rounded first, so 100.004 against 100.00 is no difference, while
            // 100.01 against 100.00 is listed.
            if (ledger != bills) rows->append({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), ledger, bills});
        }) < 0) {
        if (error) *error = c ? c->lastError() : QString();
        return false;
    }
    return true;
}

// `file` receives the report's name, or an empty string if showing it failed; the earlier returns
// leave it untouched.
bool balrecon::viewBalances(QString* file)
{
    const QDate asOn = m_ason->value().toDate();
    const int kind = m_creditors->isChecked() ? 2 : 1;
    const qint64 agent = m_agentWise->isChecked() ? m_agents->seleval().toLongLong() : -1;
    QVector<Row> rows;
    QString why;
    if (!outOfBalance(asOn, kind, agent, &rows, &why)) {
        msg::serverError(why);
        return false;
    }
    ResultSet* list = local::create(kList, {{S("NAME"), Kind::Text, 30, 0},
                                            {S("add1"), Kind::Text, 30, 0},
                                            {S("add2"), Kind::Text, 30, 0},
                                            {S("lgrbal"), Kind::Number, 12, 2},
                                            {S("olgrbal"), Kind::Number, 12, 2},
                                            {S("diffbal"), Kind::Number, 12, 2}});
    if (!list) return false;
    Decimal total;
    for (const Row& r : rows) {
        // Text is cut to 30 characters to fit the column widths declared above.
        list->append({{S("NAME"), r.name.left(30)}, {S("add1"), r.city.left(30)}, {S("add2"), r.add2.left(30)}, {S("lgrbal"), amount(r.ledger)},
                      {S("olgrbal"), amount(r.bills)}, {S("diffbal"), amount(r.ledger - r.bills)}});
        // Differences keep their sign, so accounts at +500 and -500 are both printed yet add 0 to
        // the total.
        total += r.ledger - r.bills;
    }
    ListReport def;
    def.title = S("Outstanding & Ledger Balance Diff. as on") + dtoc(asOn);
    def.pageLines = 52;
    def.fitCols = true;
    // The column order fixes the cell numbers of the total row below: Diff. is the fifth column,
    // hence xmlrow1[4].
    def.columns = {{S("Name"), 200, [](ResultSet* s) { return QVariant(s->text(S("NAME")).trimmed()); }},
                   {S("City"), 150, [](ResultSet* s) { return QVariant(s->text(S("add1")).trimmed()); }},
                   {S("Ledger.Bal"), 150, [](ResultSet* s) { return amount(s->num(S("lgrbal"))); }},
                   {S("Os.Bal"), 150, [](ResultSet* s) { return amount(s->num(S("olgrbal"))); }},
                   {S("Diff."), 150, [](ResultSet* s) { return amount(s->num(S("diffbal"))); }}};
    xmlobj rep;
    // Building and showing are separate steps here so that the total line can be added between
    // them; missing() needs no total and uses writeListReport for both.
    if (!buildListReport(def, kList, rep)) return false;
    rep.nolnprint = 1;
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = S("Total");
    rep.xmlrow1[4] = amount(total);
    rep.pg_ftline();
    const bool ok = rep.xmlshow();
    unUSE(kList);
    if (file) *file = ok ? rep.XMLNAME : QString();
    return ok;
}

// The date is appended directly to `title`, so callers pass it with a trailing space. The bill
// alias is released whether or not the report was written.
bool balrecon::missing(const QString& sql, const QString& title, QString* file)
{
    Connection* c = company();
    if (!c || c->query(sql, kBills) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    ListReport def;
    def.title = title + dtoc(m_ason->value().toDate());
    def.pageLines = 52;
    def.fitCols = true;
    def.emptyFooter = true;
    def.columns = {{S("Date"), 200, [](ResultSet* s) { return QVariant(dtoc(c8tod(s->text(S("date"))))); }},
                   {S("Bill.No"), 150, [](ResultSet* s) { return QVariant(s->text(S("bn")).trimmed()); }},
                   {S("Net Amount"), 150, [](ResultSet* s) { return amount(s->num(S("netamt"))); }}};
    const bool ok = writeListReport(def, kBills, file);
    unUSE(kBills);
    return ok;
}

bool balrecon::viewMissingInLedger(QString* file) { return missing(missingInLedgerSql(), S("Missing Bills in Ledger "), file); }

bool balrecon::viewMissingInOutstanding(QString* file) { return missing(missingInOutstandingSql(), S("Missing Bills in O/s "), file); }

// The qualified call goes straight to QDialog, past the override below, which ignores Escape and
// other close requests until m_leaving is set.
void balrecon::exitScreen()
{
    m_leaving = true;
    QDialog::reject();
}

void balrecon::reject()
{
    // Exit is the way out; the close box is off.
    if (m_leaving) QDialog::reject();
}
