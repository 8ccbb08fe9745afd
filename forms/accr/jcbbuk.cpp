/*
 * Builds the day book of a cash or bank book for a date range and shows it as a credit and a debit
 * column, on screen and in print. The SQL gathers the range's entries from ledger, bank voucher,
 * journal and salary rows. One read gives the opening balance and deals the rows into two named
 * result sets, which the lists, the totals and the printout share. A view must come before a
 * column refresh or a print, since both work from the range, opening and sets it stores. A
 * positive balance stands for more credit than debit throughout, so an opening above zero goes on
 * the credit side and the closing that evens the columns goes on the debit side.
 */
#include "jcbbuk.h"
#include "accrreport.h"
#include "lbl.h"
#include "cashbook.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "numbers.h"
#include "querysplit.h"
#include "resultset.h"
#include "screenlook.h"
#include "registry.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace daybook {

// The four sources give signed amounts under the same column names, and the sign alone decides the
// column: above zero is credit, below zero debit. Bank vouchers enter negated against the bank's
// own account, as the opposite side of their ledger rows: a voucher of 500 becomes -500 and lands
// in the debit column. Vouchers on another cash book's account are left out.
Statements statements(const CashBook& book, const QDate& from, const QDate& to)
{
    const QString chosen = tin(book.id);
    // Only a cash book has a cash account: a bank row to it is the chosen book's side.
    const QString cash = tin(book.isCash() ? book.account : -1);
    // BETWEEN takes in both end days. The dates compare as YYYYMMDD text, the same form the SUBSTR
    // calls below cut into day, month and year.
    const QString range = QStringLiteral(" BETWEEN %1 AND %2").arg(sqlq(dtos(from)), sqlq(dtos(to)));
    // Every source row of the range with its source and its place there, for a steady order.
    const QString rows = QStringLiteral(
        "SELECT z.date, z.uid, z.id_mbook, z.id_mas, z.amt, 1 AS src, z.euid AS k FROM zlgr z "
        "WHERE z.id_mbook IN (SELECT id FROM mbook WHERE type='B' OR id=%1) AND z.date%3 "
        "UNION ALL SELECT t.date, t.uid, IF(t.id_mas=%2,%1,t.id_mbook), b.id_mas, -t.amt, 2, t.uid FROM tcbl t "
        "JOIN mbook b ON b.id=t.id_mbook AND b.type='B' "
        "WHERE t.date%3 AND t.id_mas NOT IN (SELECT id_mas FROM mbook WHERE type='C' AND id<>%1) "
        "UNION ALL SELECT j.date, j.uid, j.id_mbook, j.id_mas, j.amt, 3, j.euid FROM tjll j WHERE j.date%3 "
        "UNION ALL SELECT s.date, s.uid, s.id_mbook, s.id_mas, s.amt, 4, s.euid FROM zlgr s "
        "WHERE s.id_mbook IN (SELECT id FROM mbook WHERE book='MSS') AND s.date%3")
                             .arg(chosen, cash, range);
    // `side` adds a last column, 0 for a credit and 1 for a debit, that deals both columns' rows
    // out of one read.
    auto column = [&](const char* sign, const char* side) {
        // The order matters to the printout, which starts a new caption when the type changes
        // within a day, so rows of one type must stay together. Source and key come last to settle
        // ties between rows that are otherwise equal. ABS drops the sign, so a row's side is known
        // afterwards only from the set it is in.
        return QStringLiteral(
                   "SELECT CONCAT(SUBSTR(x.date,7,2),'/',SUBSTR(x.date,5,2),'/',LEFT(x.date,4)) AS DATE, k.type AS type, "
                   "CONCAT(TRIM(m.name),', ',TRIM(m.city)) AS name, LPAD(CAST(ABS(x.amt) AS DECIMAL(14,2)),15,' ') AS AMT, x.uid AS uid, "
                   "x.id_mas AS id_MAS, x.id_mbook AS id_mbook, m.id AS id, x.date AS dt, k.book AS book, ABS(x.amt) AS absamt%3 "
                   "FROM (%1) x JOIN mas m ON m.id=x.id_mas JOIN mbook k ON k.id=x.id_mbook WHERE x.amt%2 "
                   "ORDER BY x.date, k.type, x.uid, m.name, x.src, x.k")
            .arg(rows, QLatin1String(sign), QLatin1String(side));
    };
    // A copy, because the account may be overwritten for the opening while the caller's book must
    // stay as it is.
    CashBook opening = book;
    if (!book.isCash()) opening.account = -1;
    // The cash account's opening of the working branch, the book's earlier rows of every branch.
    return {cashBookOpeningSql(opening, from, false, BookBranches::all(), false, BookBranches()), column(">0", ""), column("<0", ""),
            column("<>0", ", IF(x.amt>0, 0, 1) AS side")};
}

// Runs the opening and both columns, and leaves the rows in sets named `credit` and `debit`, in
// that order to match side 0 and 1. `opening` must not be null and is written only on success;
// `why` may be null.
bool build(const CashBook& book, const QDate& from, const QDate& to, const QString& credit, const QString& debit, Decimal* opening,
           QString* why)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        // Without a connection there is no server message to pass on, so the reason is emptied and
        // the caller gets just the false.
        if (why) why->clear();
        return false;
    }
    const Statements s = statements(book, from, to);
    // Read into a local first, so a failed run leaves the caller's opening unchanged.
    Decimal open;
    // The opening and both columns in one round trip.
    if (querySplit(c, s.opening + QStringLiteral("; ") + s.both, {credit, debit}, [&](const RawRow& r) { open = r.decimal(0); }) >= 0) {
        *opening = open;
        return true;
    }
    if (why) *why = c->lastError();
    return false;
}

} // namespace daybook

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Fixed English names, so the printed heading doesn't follow the machine's locale.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// "D A T E  :  05 April 2024" of an eight-character date.
QString dayTitle(const QString& dt)
{
    // The month is characters 5 and 6 of the date. Text that isn't a month from 1 to 12 gives an
    // empty name instead of an index outside the table.
    const int month = dt.mid(4, 2).toInt();
    const QString name = month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNames[month - 1]) : QString();
    return S("D A T E  :  ") + dt.mid(6, 2) + u' ' + name + u' ' + dt.left(4);
}

// The boxes show sizes without a sign; the side a box stands on tells the direction.
QString boxText(const Decimal& d) { return d.abs().toString(2); }

// One counter serves all day book dialogs of the run, so a new read never reuses the name of a set
// that is still shown. That lets the old set stay in place until the new one has been read.
int nextSetNumber()
{
    static int n = 0;
    return ++n;
}

// One line of a side of the printout: an entry (with its amount), a detail or a separator.
struct PrintLine {
    // Detail and separator lines carry the date, type and book of their entry too. The print loop
    // picks lines by date and starts a caption on a change of type, so they stay under their
    // entry.
    QString dt, type, book, name;
    Decimal amt;
    // Only lines with this set print an amount and count in the totals.
    bool entry = false;
};

// The vouchers and journal lines the detail lines of a printout name, read once per print.
struct Details {
    struct Voucher {
        Decimal amt, disc, intrs, tds;
        qint64 account = 0, tdsAccount = 0;
        QStringList des;
    };
    QHash<qint64, Voucher> vouchers;                    // tcbl by uid
    QHash<QPair<qint64, qint64>, QStringList> journal;  // the first tjll line of (uid, account)
    QHash<qint64, QString> names;                       // mas names

    // Vouchers must be read before the names, because their accounts are collected on the way.
    // False means the details are incomplete and the print should stop; `why` is filled when a
    // query fails and left alone when there is no connection.
    bool read(const QList<qint64>& voucherUids, const QList<qint64>& journalUids, QString* why)
    {
        Connection* c = Connection::get(ctx().compcn);
        if (!c) return false;
        // Joins at most `n` ids from position `at`. With 1200 ids and chunks of 500 the lists hold
        // 500, 500 and 200, which keeps a long range from making one huge IN list.
        auto inList = [](const QList<qint64>& ids, int at, int n) {
            QStringList l;
            for (int i = at; i < std::min<int>(ids.size(), at + n); ++i) l << tin(ids[i]);
            return l.join(u',');
        };
        // Takes four columns in a row starting at `first`, so the SELECTs must keep their
        // narration columns together: from 7 for vouchers and from 2 for journal lines. Empty ones
        // are kept here and dropped when the detail lines are made.
        auto narrations = [](const RawRow& r, int first) {
            QStringList d;
            for (int i = first; i < first + 4; ++i) d << QString::fromUtf8(r.bytes(i)).trimmed();
            return d;
        };
        QList<qint64> accounts;
        // The discount and interest accounts come from settings and not from the vouchers, so they
        // are added by hand. A setting without a number gives 0.
        for (const char* s : {"cddiscr", "cddisc", "cdintr", "cdintrp"}) accounts << setting(QLatin1String(s)).toInt();
        constexpr int chunk = 500;
        for (int at = 0; at < voucherUids.size(); at += chunk) {
            const QString sql = S("SELECT uid, amt, disc, intrs, tds, id_mas, id_tdsac, desa, desb, des3, des4 FROM tcbl WHERE uid IN (%1)")
                                    .arg(inList(voucherUids, at, chunk));
            if (c->forEachRow(sql, [&](const RawRow& r) {
                    Voucher v{r.decimal(1), r.decimal(2), r.decimal(3), r.decimal(4), r.integer(5), r.integer(6), narrations(r, 7)};
                    accounts << v.account << v.tdsAccount;
                    vouchers.insert(r.integer(0), v);
                }) < 0) {
                *why = c->lastError();
                return false;
            }
        }
        for (int at = 0; at < journalUids.size(); at += chunk) {
            const QString sql = S("SELECT uid, id_mas, desa, desb, des3, des4 FROM tjll WHERE uid IN (%1) ORDER BY date, dvn, uid, euid")
                                    .arg(inList(journalUids, at, chunk));
            if (c->forEachRow(sql, [&](const RawRow& r) {
                    const QPair<qint64, qint64> key{r.integer(0), r.integer(1)};
                    // The rows arrive in book order, so keeping the first one found fixes which
                    // line's narrations stand for an account that occurs several times in one
                    // journal entry.
                    if (!journal.contains(key)) journal.insert(key, narrations(r, 2));
                }) < 0) {
                *why = c->lastError();
                return false;
            }
        }
        // Zero means no account, such as a voucher without a TDS account, and needs no lookup.
        // Repeated ids may stay, as the names go into a hash.
        accounts.removeAll(0);
        for (int at = 0; at < accounts.size(); at += chunk) {
            if (c->forEachRow(S("SELECT id, name FROM mas WHERE id IN (%1)").arg(inList(accounts, at, chunk)), [&](const RawRow& r) {
                    names.insert(r.integer(0), QString::fromUtf8(r.bytes(1)).trimmed());
                }) < 0) {
                *why = c->lastError();
                return false;
            }
        }
        return true;
    }

    // The detail lines of one entry: the accounts its voucher's discount, interest or TDS name,
    // then the narrations.
    QStringList of(const QString& type, qint64 uid, qint64 account, const Decimal& amount) const
    {
        // Types other than journal, bank and cash, such as salary, fall through both branches and
        // get no detail lines.
        QStringList out;
        auto narrate = [&out](const QStringList& des) {
            for (const QString& d : des)
                if (!d.isEmpty()) out << d;
        };
        if (type.startsWith(u'J')) {
            narrate(journal.value({uid, account}));
        } else if (type.startsWith(u'B') || type.startsWith(u'C')) {
            const auto v = vouchers.constFind(uid);
            if (v == vouchers.constEnd()) return out;
            // An entry on the voucher's own account names the account on the other side, and an
            // entry on another account names the voucher's. For a receipt of 1000 with a discount
            // of 50, the 50 on the party's account names the `cddiscr` account, and the 50 on the
            // discount account names the party.
            const bool same = account == v->account, receipt = v->amt > Decimal();
            auto named = [this](const char* settingName) { return names.value(setting(QLatin1String(settingName)).toInt()); };
            // The amount alone tells which part of the voucher an entry is, so equal parts each
            // add a line. The sets hold no zero amounts, so a voucher without discount, interest
            // or TDS doesn't match on those.
            if (amount == v->disc) out << (same ? named(receipt ? "cddiscr" : "cddisc") : names.value(v->account));
            if (amount == v->intrs) out << (same ? named(receipt ? "cdintr" : "cdintrp") : names.value(v->account));
            if (amount == v->tds) out << (same ? names.value(v->tdsAccount) : names.value(v->account));
            narrate(v->des);
        }
        return out;
    }
};

// The entry lines of a column with their detail and separator lines, in the column's order.
std::vector<PrintLine> sideLines(ResultSet* set, const Details& details)
{
    // An entry with two narrations and no matching discount, interest or TDS becomes four lines:
    // the entry, the two narrations and an empty separator.
    std::vector<PrintLine> out;
    if (!set) return out;
    for (set->first(); !set->eof(); set->skip()) {
        PrintLine e;
        e.dt = set->text(S("dt")).trimmed();
        e.type = set->text(S("type")).trimmed();
        e.book = set->text(S("book")).trimmed();
        e.name = set->text(S("name")).trimmed();
        e.amt = set->num(S("absamt"));
        e.entry = true;
        out.push_back(e);
        for (const QString& d : details.of(e.type, set->integer(S("uid")), set->integer(S("id_MAS")), e.amt))
            out.push_back({e.dt, e.type, e.book, d, Decimal(), false});
        out.push_back({e.dt, e.type, e.book, QString(), Decimal(), false});
    }
    // The set is the one the list on screen uses, so it is put back on its first row after the
    // walk.
    set->first();
    return out;
}

QString caption(const PrintLine& l)
{
    if (l.type == u"B") return S("Bank Book");
    if (l.type == u"J") return S("Journal Book");
    if (l.type == u"O" && l.book == u"MSS") return S("Salary");
    return S("Cash Book");
}

constexpr int kPageLimit = 62;

} // namespace

jcbbuk::jcbbuk(QWidget* parent) : QDialog(parent)
{
    // The chosen book is taken from the hand-over once, here; later views and refreshes use the
    // copy in `m_book`.
    const HandOver& h = handover();
    m_bkcode = h.bk21;
    m_bkname = h.bkname.trimmed();
    readCashBook(m_bkcode, m_book);
    setObjectName(S("jcbbuk"));
    setWindowTitle(S("Day Book (JCB) ") + m_bkname);
    setModal(true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* top = new QVBoxLayout(this);

    auto* range = new QHBoxLayout;
    m_date = new date(S("DATE1"), this);
    m_view = new btn(S("cmdview"), this, S("&View"));
    m_hd = new QLineEdit(this);
    m_hd->setObjectName(S("hd"));
    m_hd->setReadOnly(true);
    m_hd->setFocusPolicy(Qt::NoFocus);
    range->addWidget(m_date);
    range->addWidget(m_view);
    range->addWidget(m_hd, 1);
    top->addLayout(range);

    auto makeList = [this](const char* name, const char* title) {
        auto* l = new clist(S(name), this);
        l->setTitle(S(title));
        l->setColnos(4);
        // Four widths for four columns, in the order of the DATE, type, name and AMT fields that
        // `view` and `requeryColumn` set as row source.
        l->setColwdth(S("80,25,350,110"));
        l->setColhdng(S("Date,Bk,Particular,Amount"));
        l->setMinimumHeight(360);
        // The key presses go to the inner list, so the filter that catches F5 has to sit there.
        l->list1()->installEventFilter(this);
        return l;
    };
    m_credit = makeList("lschlst", "CREDIT (JAMA)");
    m_debit = makeList("rschlst", "DEBIT (NAAME)");
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_credit, 1);
    lists->addWidget(m_debit, 1);
    top->addLayout(lists, 1);

    auto* sums = new QGridLayout;
    m_opCredit = amountSide("opbal1", S("OPENING BALANCE"));
    m_opDebit = amountSide("opbal2", S("OPENING BALANCE"));
    m_clCredit = amountSide("diff1", S("CLOSING BALANCE"));
    m_clDebit = amountSide("diff2", S("CLOSING BALANCE"));
    Side lt = amountSide("ltot", S("Total")), rt = amountSide("rtot", S("Total"));
    m_ltot = lt.box;
    m_rtot = rt.box;
    const Side rows[][2] = {{m_opCredit, m_opDebit}, {m_clCredit, m_clDebit}, {lt, rt}};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 2; ++s) {
            // Each side takes a label and a box column, 1 and 2 for credit and 4 and 5 for debit.
            // Columns 0 and 3 stay empty and stretch, which pushes both pairs to the right under
            // their lists.
            sums->addWidget(rows[r][s].label, r, s * 3 + 1, Qt::AlignRight);
            sums->addWidget(rows[r][s].box, r, s * 3 + 2);
        }
    sums->setColumnStretch(0, 1);
    sums->setColumnStretch(3, 1);
    top->addLayout(sums);

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(S("Last Pageno"), this));
    m_lastpg = accr::lastPageBox(this);
    m_lastpg->setObjectName(S("lastpg"));
    foot->addWidget(m_lastpg);
    foot->addSpacing(36);       // the box's Setup button stands at its right edge
    m_epage = new QCheckBox(S("New Page on Each Date"), this);
    m_epage->setObjectName(S("epage"));
    foot->addWidget(m_epage);
    foot->addStretch(1);
    m_print = new btn(S("Btn1"), this, S("&Print"));
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));
    foot->addWidget(m_print);
    foot->addWidget(m_exit);
    top->addLayout(foot);

    // Balances have a place on both sides but show on one. All four stay hidden until a view
    // decides the side.
    for (const Side& s : {m_opCredit, m_opDebit, m_clCredit, m_clDebit}) {
        s.label->hide();
        s.box->hide();
    }
    connect(m_view, &QPushButton::clicked, this, [this] { view(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(1300, 700);
}

jcbbuk::~jcbbuk()
{
    // The sets are held by name and outlive the lists that show them, so the last pair has to be
    // released here.
    if (!m_creditSet.isEmpty()) unUSE(m_creditSet);
    if (!m_debitSet.isEmpty()) unUSE(m_debitSet);
}

jcbbuk::Side jcbbuk::amountSide(const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    QLineEdit* box = accr::shownAmountBox(name, this);
    box->setFixedWidth(130);
    return {label, box};
}

const std::vector<ReportCell>& jcbbuk::lastCells() const { return m_cells; }

bool jcbbuk::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
        if (o == m_credit->list1() || o == m_debit->list1()) {
            // Only the column with the focus is read again. Returning true keeps the list from
            // handling F5 itself.
            requeryColumn(o == m_credit->list1());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void jcbbuk::showBalance(Side credit, Side debit, const Decimal& value, bool onCredit, const QString& caption)
{
    // The hidden box is also cleared, so no amount from an earlier view stays behind in it.
    const Side shown = onCredit ? credit : debit, hidden = onCredit ? debit : credit;
    shown.label->setText(caption);
    shown.box->setText(boxText(value));
    shown.label->show();
    shown.box->show();
    hidden.label->hide();
    hidden.box->hide();
    hidden.box->clear();
}

// The side is read back from the boxes instead of a stored flag. `isHidden` tells what
// `showBalance` set even while the dialog itself isn't on screen, where `isVisible` would be false
// for both sides.
bool jcbbuk::openingOnCredit() const { return !m_opCredit.box->isHidden(); }
bool jcbbuk::closingOnCredit() const { return !m_clCredit.box->isHidden(); }
QString jcbbuk::openingText() const { return openingOnCredit() ? m_opCredit.box->text() : m_opDebit.box->text(); }
QString jcbbuk::closingText() const { return closingOnCredit() ? m_clCredit.box->text() : m_clDebit.box->text(); }

bool jcbbuk::view()
{
    const QDate from = m_date->fromDate(), to = m_date->toDate();
    const int n = nextSetNumber();
    const QString credit = S("lschlst%1").arg(n), debit = S("rschlst%1").arg(n);
    Decimal opening;
    QString why;
    // Nothing of the earlier view has changed yet, so after a failure the lists, totals and a
    // print still go with the old range.
    if (!daybook::build(m_book, from, to, credit, debit, &opening, &why)) {
        msg::serverError(why);
        return false;
    }
    for (const QString& old : {m_creditSet, m_debitSet})
        if (!old.isEmpty()) unUSE(old);
    m_creditSet = credit;
    m_debitSet = debit;
    m_from = from;
    m_to = to;
    m_viewed = true;
    // Has to be set before `showTotals`, which adds it to one of the columns. A zero opening shows
    // on the debit side.
    m_dayopbal = opening;
    m_hd->setText(S("DAY BOOK FROM ") + dtoc(from) + S(" TO ") + dtoc(to));
    showBalance(m_opCredit, m_opDebit, opening, opening > Decimal(), S("OPENING BALANCE"));
    const QStringList shown = {S("DATE"), S("type"), S("name"), S("AMT")};
    m_credit->list1()->setRowSource(credit, shown);
    m_debit->list1()->setRowSource(debit, shown);
    showTotals();
    return true;
}

bool jcbbuk::requeryColumn(bool credit)
{
    if (!m_viewed) return false;
    Connection* c = Connection::get(ctx().compcn);
    // Uses the range of the last view and not the date boxes, which may have been changed since;
    // otherwise the two columns could cover different days. The opening isn't read again.
    const daybook::Statements s = daybook::statements(m_book, m_from, m_to);
    const QString name = S("%1%2").arg(credit ? S("lschlst") : S("rschlst"), QString::number(nextSetNumber()));
    if (!c || c->query(credit ? s.credit : s.debit, name) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    // A reference to the member, so the assignment below renames the right column's set. The old
    // set is released only after the new read has succeeded.
    QString& set = credit ? m_creditSet : m_debitSet;
    unUSE(set);
    set = name;
    (credit ? m_credit : m_debit)->list1()->setRowSource(name, {S("DATE"), S("type"), S("name"), S("AMT")});
    showTotals();
    return true;
}

void jcbbuk::showTotals()
{
    auto sum = [](const QString& name) {
        Decimal s;
        if (ResultSet* set = rs(name)) {
            for (set->first(); !set->eof(); set->skip()) s += set->num(S("absamt"));
            set->first();
        }
        return s;
    };
    Decimal l = sum(m_creditSet), r = sum(m_debitSet);
    // The opening joins the column of its sign, a negative one by its size on the debit side.
    if (m_dayopbal.isNegative()) r += m_dayopbal.abs();
    else l += m_dayopbal;
    // The smaller column is raised by the difference so both totals agree. With an opening of
    // 1000, credits of 500 and debits of 1200, the columns give 1500 and 1200; the closing of 300
    // shows on the debit side and both totals read 1500.
    const Decimal d = l - r;
    m_ltot->setText((d.isNegative() ? l + d.abs() : l).toString(2));
    m_rtot->setText((d > Decimal() ? r + d : r).toString(2));
    showBalance(m_clCredit, m_clDebit, d, d.isNegative(), S("CLOSING BALANCE"));
}

bool jcbbuk::print()
{
    if (!m_viewed) {
        msg::error(S("Click on View to Generate Preview"), msg::kError);
        return false;
    }
    ResultSet* credit = rs(m_creditSet);
    ResultSet* debit = rs(m_debitSet);
    // Journal entries and bank or cash vouchers have their details in different tables, so their
    // uids are gathered apart.
    QList<qint64> voucherUids, journalUids;
    for (ResultSet* set : {credit, debit}) {
        if (!set) continue;
        for (set->first(); !set->eof(); set->skip()) {
            const QString type = set->text(S("type")).trimmed();
            if (type.startsWith(u'J')) journalUids << set->integer(S("uid"));
            else if (type.startsWith(u'B') || type.startsWith(u'C')) voucherUids << set->integer(S("uid"));
        }
    }
    Details details;
    QString why;
    if (!details.read(voucherUids, journalUids, &why)) {
        msg::serverError(why);
        return false;
    }
    const std::vector<PrintLine> left = sideLines(credit, details), right = sideLines(debit, details);
    // A day prints when either column has a line on it, and days without entries are passed over.
    // The YYYYMMDD text sorts in date order.
    QStringList dates;
    for (const auto* side : {&left, &right})
        for (const PrintLine& l : *side) dates << l.dt;
    dates.removeDuplicates();
    dates.sort();

    xmlobj rep;
    rep.nocolums = 7;
    // Page numbers go on from the box: a last page of 12 makes this print start at 13.
    rep.frstpg = accr::lastPage(m_lastpg) + 1;
    rep.pml = Decimal(1);
    rep.pmr = Decimal::fromString(u"0.15");
    rep.pagelmt = kPageLimit;
    rep.sh = 5;
    rep.pagebrk = true;
    rep.colhdngrows = 0;
    rep.growrows = true;   // narrations and names wrap in their cells
    rep.pg_varclear();
    // Columns 1 to 3 are the credit side, 5 to 7 the debit side, and the narrow fourth one divides
    // them.
    const int widths[] = {60, 20, 150, 10, 60, 20, 150};
    for (int c = 0; c < 7; ++c) rep.colidx.append({QString::number(c + 1), QString::number(widths[c])});
    rep.hdng = S("DAY BOOK (CASH/BANK/JOURNAL)");
    rep.pg_head();

    // Lines since the last page break. The value 0 is the signal that a page has just begun and
    // the headings are due before the next line.
    int count = 0;
    auto cellAt = [&rep](int col, const QVariant& v, const char* style, int merge = 0) {
        rep.setvalue(rep.lastaddrow, col, v.isValid() ? v : QVariant(QString()), QLatin1String(style), merge);
    };
    // Ends a counted line: a page break once the page is within six lines of its end, counted
    // by printed height (narrations and names grow their rows).
    auto step = [&] {
        rep.newline();
        ++count;
        if (rep.pageNearlyFull(6)) {
            rep.rowbrk(rep.lastaddrow - 1);
            count = 0;
        }
    };
    // Runs from day to day: it starts as the opening of the range and takes each day's carried
    // balance at the end of the loop.
    Decimal balance = m_dayopbal;
    for (int di = 0; di < dates.size(); ++di) {
        const QString& dt = dates[di];
        // The headings keep with the line below them: no page ends after them.
        auto heading = [&] {
            cellAt(1, dayTitle(dt), "Str_Colh2-B", 6);
            rep.newline();
            const char* heads[] = {"AMOUNT", "Ref", "CREDIT (JAMA)", "", "AMOUNT", "Ref", "DEBIT (NAAME)"};
            for (int c = 0; c < 7; ++c) cellAt(c + 1, S(heads[c]), "Str_Colh2-B");
            rep.newline();
            count += 2;
        };
        heading();
        Decimal ltot, rtot;
        if (!balance.isZero()) {
            const bool onCredit = balance > Decimal();
            cellAt(onCredit ? 1 : 5, QVariant::fromValue(balance.abs()), "Lgr-No_Cell4");
            cellAt(onCredit ? 3 : 7, S("BALANCE B/F"), "Lgr-Str_Cell3");
            (onCredit ? ltot : rtot) += balance.abs();
            rep.newline();
        }
        // One place per side, as the sides move on independently. The pointers go into `left` and
        // `right`, which must not change while the day is printed.
        struct Cursor {
            std::vector<const PrintLine*> lines;
            size_t at = 0;
            QString prevType;
            bool started = false;
            Decimal sum;
        } sides[2];
        for (const PrintLine& l : left)
            if (l.dt == dt) sides[0].lines.push_back(&l);
        for (const PrintLine& l : right)
            if (l.dt == dt) sides[1].lines.push_back(&l);
        Decimal* totals[2] = {&ltot, &rtot};
        // Each turn prints one row with a line of either side. The shorter side is filled with
        // blank cells, and when both are used up a last row with no entries closes the day's list.
        for (;;) {
            if (count == 0) heading();
            cellAt(4, QString(), "Str_Colh2-B");
            if (sides[0].at >= sides[0].lines.size() && sides[1].at >= sides[1].lines.size()) {
                step();
                break;
            }
            for (int s = 0; s < 2; ++s) {
                Cursor& cur = sides[s];
                const int col = s == 0 ? 1 : 5;
                if (cur.at >= cur.lines.size()) {
                    cellAt(col, QString(), "Lgr-No_Cell2");
                    cellAt(col + 1, QString(), "Lgr-Str_Cell2");
                    cellAt(col + 2, QString(), "Lgr-Str_Cell2");
                    continue;
                }
                const PrintLine& l = *cur.lines[cur.at];
                // A caption takes up this side's cell of the row and the line itself waits for the
                // next turn, so `at` isn't moved. The other side goes on meanwhile.
                if (!cur.started || l.type != cur.prevType) {
                    cellAt(col, caption(l), "Lgr-Str_Head1", 2);
                    cur.started = true;
                    cur.prevType = l.type;
                    continue;
                }
                cellAt(col, l.entry ? accr::amount(l.amt) : QVariant(), "Lgr-No_Cell2");
                // The separator line between entries stays empty: its book type alone would
                // print as a row of only "C".
                const bool separator = !l.entry && l.name.isEmpty();
                cellAt(col + 1, separator ? QString() : l.type, "Lgr-Str_Cell2");
                cellAt(col + 2, l.name, "Lgr-Str_Cell2");
                if (l.entry) {
                    // `sum` counts the day's entries alone, while the day's total also holds the
                    // balance brought forward.
                    cur.sum += l.amt;
                    *totals[s] += l.amt;
                }
                ++cur.at;
            }
            step();
        }
        // Equals the credit total less the debit total. Brought forward 1000 with credits of 500
        // and debits of 1200 carries 300, printed on the debit side to even it out and brought
        // forward on the credit side the next day.
        const Decimal carried = sides[0].sum - sides[1].sum + balance;
        if (!carried.isZero()) {
            if (count == 0) heading();   // a page that opens with the day's closing lines heads them too
            const bool onDebit = carried > Decimal();
            cellAt(onDebit ? 5 : 1, QVariant::fromValue(carried.abs()), "Lgr-No_Cell4");
            cellAt(onDebit ? 7 : 3, S(" CLOSING BALANCE C/F          "), "Lgr-Str_Cell3");
            step();
        }
        // The larger of the two sides, which is what both come to once the carried balance is
        // added to the smaller: 1500 in that example.
        const Decimal total = carried.isNegative() ? rtot : ltot;
        if (count == 0) heading();
        for (int col : {1, 5}) {
            cellAt(col, QVariant::fromValue(total), "Lgr-No_Cell4");
            cellAt(col + 2, S("Total"), "Lgr-Str_Cell2");
        }
        step();
        balance = carried;
        // The last day gets no forced break, which would leave an empty page. With a break the
        // count goes to 0; otherwise two blank rows part the days, and they can end the page
        // themselves.
        if (di + 1 < dates.size() && m_epage->isChecked()) {
            rep.rowbrk(rep.lastaddrow - 1);
            count = 0;
        } else if (rep.pageNearlyFull(6)) {
            rep.rowbrk(rep.lastaddrow - 1);
            count = 0;
        } else {
            step();
            step();
        }
    }
    // Kept so that `lastCells` can give out the cells of the latest print after the report is
    // gone.
    m_cells = rep.cell;
    m_breaks = rep.rowbrklist;
    return rep.xmlshow();
}
