/*
 * Builds an account statement in which balances are signed, credits positive and debits negative.
 * run() reads the chosen account, gathers one source or those matched in the listed firms, and
 * lets readLedgerSummary() turn them into an opening balance and dated groups. It then writes
 * titles, opening, groups and closing into an xmlobj, carrying the running balance and both totals
 * from line to line. The account list lives under one alias, filled by refreshAccounts() and
 * released by the destructor.
 */
#include "lgrsum.h"
#include "accrreport.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "firmlist.h"
#include "ledgersummary.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>

namespace {

const QString kAccounts = QStringLiteral("lgrmassele");
constexpr int kCols = 9;

struct Account {
    QString name, add1, city, pfx, schtype;
};

// The LEFT JOIN keeps an account that has no schedule, with an empty type. False means either that
// the query failed or that no row has this id; the caller treats the two alike.
bool readAccount(Connection* c, qint64 id, Account* a)
{
    bool found = false;
    const int rc = c->forEachRow(QStringLiteral("SELECT m.name, m.add1, m.city, m.pfx, IFNULL(s.type,'') FROM mas m "
                                                "LEFT JOIN msch s ON s.id = m.id_msch WHERE m.id = %1")
                                     .arg(idText(id)),
                                 [&](const RawRow& r) {
                                     const auto t = [&](unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
                                     *a = {t(0), t(1), t(2), t(3), t(4)};
                                     found = true;
                                 });
    return rc >= 0 && found;
}

// Gives the C/D mark of a signed balance: -350 is Dr, 350 is Cr, and zero has no mark.
QString drCr(const Decimal& d) { return d.isZero() ? QString() : d.isNegative() ? QStringLiteral("Dr") : QStringLiteral("Cr"); }

} // namespace

lgrsum::lgrsum(QWidget* parent) : ReportScreen(accr::workbookScreen("lgrsum", "Ledger Summary", "ZAV:Error"), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    viewButton()->setText(QStringLiteral("&Print"));
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    dateRange()->setToLeaveAction([] {});   // any range stands: a From after To gives no groups
    m_accounts = accr::codeLookup(kAccounts, this, 420, 650, 300);
    m_accounts->colwidth = QStringLiteral("250,250,150");
    addRow(QStringLiteral("Select A/c"), m_accounts);
    m_mode = addOptions(QStringLiteral("monthly"), {QStringLiteral("Monthly"), QStringLiteral("Daily")});
    m_mixFirm = new QCheckBox(QStringLiteral("Mix Firm "), this);
    m_mixFirm->setObjectName(QStringLiteral("isMixFirm"));
    m_firstFirm = new QCheckBox(QStringLiteral("First Firm Opening Balance"), this);
    m_firstFirm->setObjectName(QStringLiteral("frstfrmopbal"));
    for (QCheckBox* b : {m_mixFirm, m_firstFirm}) {
        b->setFocusPolicy(Qt::ClickFocus);
        addRow(QString(), b);
    }
    refreshAccounts();
}

lgrsum::~lgrsum() { unUSE(kAccounts); }

void lgrsum::refreshAccounts()
{
    Connection* c = Connection::get(ctx().compcn);
    // The accounts of cash and bank books are not offered.
    if (!c || c->query(QStringLiteral("SELECT name, add1, city, id, id_msch, opbal, pfx FROM mas WHERE id_mbook = 0 ORDER BY name, city"),
                       kAccounts) < 0)
        msg::serverError(c ? c->lastError() : QString());
    m_accounts->source = kAccounts;
    m_accounts->cols = 3;
    m_accounts->setSourcetype(2);
    ResultSet* r = rs(kAccounts);
    viewButton()->setEnabled(r && r->rowCount() > 0);
}

ReportScreen::Outcome lgrsum::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    const qint64 id = m_accounts->seleval().toLongLong();
    Account acc;
    // The tests run left to right, so the account is read only with a connection and a positive
    // id. With no usable account the focus goes back to the list and the run counts as empty, not
    // failed.
    if (!c || id <= 0 || !readAccount(c, id, &acc)) {
        m_accounts->setFocus();
        return Outcome::Empty;
    }
    const QString from8 = dtos(fromDate()), to8 = dtos(toDate());
    QVector<LedgerSource> sources;
    QString why;
    if (m_mixFirm->isChecked()) {
        FirmList firms;
        // Firms are matched by the chosen account's name and city, not by its id. The firm list
        // must load before matching can use it, and both steps report through the same why.
        if (!firms.load(Connection::get(ctx().softcon), &why) || !matchFirmAccounts(c, firms.firms(), acc.name, acc.city, &sources, &why)) {
            msg::error(why);
            return Outcome::Failed;
        }
        // The first firm of the list alone gives the opening when asked.
        if (m_firstFirm->isChecked())
            for (int i = 1; i < sources.size(); ++i) sources[i].storedOpening = false;
    } else {
        // Without Mix Firm the chosen id in this firm is the one source, and First Firm Opening
        // Balance has no effect.
        LedgerSource s;
        s.accounts << id;
        sources << s;
    }
    LedgerSummary sum;
    if (!readLedgerSummary(c, sources, from8, to8, option(m_mode) == 2, &sum, &why)) {
        msg::error(why);
        return Outcome::Failed;
    }
    if (!sum.anyRow) {
        m_accounts->setFocus();
        return Outcome::Empty;
    }

    xmlobj rep;
    rep.nocolums = kCols;
    rep.pml = Decimal::fromString(u"1.25");
    rep.frstpg = 1;
    rep.pg_varclear();
    const int widths[kCols] = {40, 20, 45, 45, 45, 70, 70, 70, 20};
    for (int k = 0; k < kCols; ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
    // Writes one cell of the current row without moving on, so a row's cells must all be put
    // before newline(). An invalid value becomes an empty string, so the cell still gets its
    // style.
    const auto put = [&rep](int col, const QVariant& v, const char* style, int merge = 0, const QString& name = {}) {
        rep.setvalue(rep.lastaddrow, col, v.isValid() ? v : QVariant(QString()), QLatin1String(style), merge, QVariant(), name);
    };
    // The company, the statement's titles and the headings repeat on every page; the
    // account's line starts the body.
    const QString& titles = xmlobj::titleName();
    const auto title = [&](const QString& text, const char* style, const QString& name) {
        put(1, text, style, kCols - 1, name);
        rep.newline();
    };
    title(ctx().compname, "Str_Comp", titles);
    // The outer trim matters when both address lines are empty: the blank between them would
    // otherwise print as an empty title row.
    const QString address = (setting(QStringLiteral("compadd1")).toText().trimmed() + u' ' +
                             setting(QStringLiteral("compadd2")).toText().trimmed()).trimmed();
    if (!address.isEmpty()) title(address, "Str_Head1", titles);
    const QString city = setting(QStringLiteral("compcity")).toText().trimmed();
    if (!city.isEmpty()) title(city, "Str_Head1", titles);
    rep.newline();
    title(QStringLiteral("ACCOUNT STATEMENT"), "Str_Head1", titles);
    title(QStringLiteral("From :%1 To:%2").arg(dtoc(fromDate()), dtoc(toDate())), "Str_Head1", titles);
    const char* heads[kCols] = {"DATE", "", "", "", "", "Dr AMOUNT", "Cr AMOUNT", "BALANCE", "C/D"};
    // The heading of column 3 is merged over the next two, so columns 4 and 5 get no cell of their
    // own.
    for (int k = 1; k <= kCols; ++k)
        if (k < 4 || k > 5) put(k, QString::fromLatin1(heads[k - 1]), "Str_Colh2-B", k == 3 ? 2 : 0, titles);
    rep.newline();
    QString accountLine = acc.pfx.isEmpty() ? acc.name : acc.pfx + u' ' + acc.name;
    if (!acc.add1.isEmpty()) accountLine += QStringLiteral(",  ") + acc.add1;
    if (!acc.city.isEmpty()) accountLine += QStringLiteral(", ") + acc.city;
    title(accountLine, "Lgr-Str_Head1", QString());

    // One line: date text, To/By, wording, debit, credit, balance.
    const auto line = [&](const QString& first, const QString& side, const QString& words, const Decimal& dr, const Decimal& cr,
                          const QVariant& balance, const QString& cd) {
        put(1, first, "Lgr-Str_Cell2");
        put(2, side, "Lgr-Str_Cell2");
        put(3, words, "Lgr-Str_Cell2", 2);
        put(6, accr::amount(dr), "Lgr-No_Cell2");
        put(7, accr::amount(cr), "Lgr-No_Cell2");
        put(8, balance, "Lgr-No_Cell2");
        put(9, cd, "Lgr-Str_Cell2");
        rep.newline();
    };
    Decimal drTotal, crTotal;
    Decimal balance = sum.opening;
    if (!balance.isZero()) {
        // An opening of -500 prints as To with 500 under Dr and 500 Dr as the balance; an opening
        // of 500 prints as By under Cr. It also enters the totals, which the closing line needs to
        // make them agree.
        const bool debit = balance.isNegative();
        line(dtoc(fromDate()), debit ? QStringLiteral("To") : QStringLiteral("By"), QStringLiteral("OPENING BALANCE B/F"),
             debit ? balance.abs() : Decimal(), debit ? Decimal() : balance, QVariant::fromValue(balance.abs()), drCr(balance));
        (debit ? drTotal : crTotal) += balance.abs();
    }
    for (const SummaryGroup& g : sum.groups) {
        // Credits raise the balance and debits lower it: from -500, a group with debit 50 and
        // credit 200 leaves -350, shown as 350 Dr.
        balance += g.credit - g.debit;
        drTotal += g.debit;
        crTotal += g.credit;
        line(summaryGroupText(g.key), QString(), QString(), g.debit, g.credit,
             balance.isZero() ? QVariant(QStringLiteral("Nil")) : QVariant::fromValue(balance.abs()), drCr(balance));
    }
    // The closing line makes both totals equal. With the opening of -500 and the group above, Dr
    // stands at 550 and Cr at 200; the balance of -350 puts 350 under Cr, giving 550 on both
    // sides. At zero they already agree and the line is left out.
    if (!balance.isZero()) {
        // The closing amount stands on the side opposite to the balance.
        const bool credit = balance > Decimal();
        line(QString(), QString(), ledgerClosingCaption(acc.schtype), credit ? balance : Decimal(), credit ? Decimal() : balance.abs(),
             QVariant::fromValue(balance.abs()), drCr(balance));
        (credit ? drTotal : crTotal) += balance.abs();
    }
    put(6, QVariant::fromValue(drTotal), "Lgr-No_Colh1-B");
    put(7, QVariant::fromValue(crTotal), "Lgr-No_Colh1-B");
    rep.newline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}
