/*
 * Lists one cash or bank book's receipts, payments and running balance by day or month, and prints
 * that list as a workbook. The constructor takes the book and the day-or-month choice from the
 * hand-over, builds the screen and ends with load(), which the reload button runs again. load()
 * lets the server group the entries and carry the balance, keeps the result as the named set the
 * grid is bound to, and adds up the totals from it. print() reads that same set, so it shows the
 * period last loaded, not dates typed since.
 */
#include "book_daily_mon_bal.h"
#include "accrreport.h"
#include "cashbook.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Apr-2024" of a year and month text "202404".
QString monthText(const QString& yyyymm)
{
    // The month is read from characters 4 and 5: "202411" gives 11, entry 10 of kMonths, and so
    // "Nov-2024". Text without a month from 1 to 12 there comes back unchanged, which also keeps
    // the index inside the table.
    const int month = yyyymm.mid(4, 2).toInt();
    if (month < 1 || month > 12) return yyyymm;
    return QString::fromLatin1(kMonths[month - 1]) + u'-' + yyyymm.left(4);
}

QString grouped(const Decimal& d) { return formatNumber(d, QStringLiteral("##,##,##,###.##")); }

} // namespace

book_daily_mon_bal::book_daily_mon_bal(QWidget* parent) : QDialog(parent)
{
    const HandOver& h = handover();
    m_book = h.bk21;
    m_monthly = h.month21;
    accr::bookFacts(m_book, &m_letter, &m_name);
    const QString caption = m_monthly ? QStringLiteral("Cash/Bank Monthly Balance ") : QStringLiteral("Cash/Bank Daily Balance ");
    setObjectName(QStringLiteral("book_daily_mon_bal"));
    setWindowTitle(caption);
    plainModalScreen(this);
    auto* top = headedBody(this, screenHeading(caption, this));
    auto* name = new QLabel(m_name, this);
    name->setObjectName(QStringLiteral("lblbook"));
    top->addWidget(name);

    top->addLayout(accr::balanceDates(this, &m_from, &m_to, &m_reload));
    // Both boxes need their dates before the load() at the end of the constructor, which takes its
    // period from them.
    m_from->setValue(ctx().dtbegfyr);
    m_to->setValue(ctx().dtendfyr);
    m_grid = accr::bookViewPage(this, top, 4, QStringLiteral("Date,Receipts,Payments,Balance"), QStringLiteral("90,230,230,250"));

    m_opening = accr::shownAmountBox("txtopening", this);
    m_receipts = accr::shownAmountBox("txtrectotal", this);
    m_payments = accr::shownAmountBox("txtpaytotal", this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("Opening Balance"), this));
    foot->addWidget(m_opening);
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("Totals"), this));
    foot->addWidget(m_receipts);
    foot->addWidget(m_payments);
    top->addLayout(foot);

    top->addLayout(accr::printAndExit(this, &m_print, &m_exit));
    connect(m_reload, &QPushButton::clicked, this, [this] { load(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 600);
    // Comes last because load() reads the date boxes and writes to the grid and the three amount
    // boxes made above.
    load();
}

// The set's name is fixed and does not belong to one instance, so it is released with the screen.
book_daily_mon_bal::~book_daily_mon_bal() { unUSE(listName()); }

bool book_daily_mon_bal::load()
{
    const QDate from = m_from->value().toDate(), to = m_to->value().toDate();
    CashBook book;
    readCashBook(m_book, book);
    // Dates are yyyymmdd text, so the first six characters are the month: "20240415" falls under
    // "202404". The key also sorts correctly as text, which the ORDER BY and the running sum rely
    // on.
    const QString key = m_monthly ? QStringLiteral("LEFT(t.date,6)") : QStringLiteral("t.date");
    // A cash book lists its working branch; a bank book every branch.
    const QString branch = m_letter == u'B' ? QString() : QStringLiteral(" AND t.id_mbrnch=%1").arg(tin(ctx().branchcode.trimmed().toLongLong()));
    Connection* c = Connection::get(ctx().compcn);
    // This statement is used twice: run alone for the opening box, and placed in brackets inside
    // the list's query as the figure the running balance starts from. Both must come from the same
    // text, or the box and the first balance would disagree.
    const QString openingSql = cashBookOpeningSql(book, from, false, BookBranches(), false);
    // The inner select gives one row per key, with positive amounts as receipts and negative ones,
    // sign turned, as payments. The window sum then adds the nets up to each row: with an opening
    // of 100 and nets of 50 and -30, the balances are 150 and 120. A day or month without entries
    // gets no row.
    const QString sql =
        QStringLiteral("SELECT g.k AS dt, g.rec AS receipts, g.pay AS payments, (%1)+SUM(g.net) OVER (ORDER BY g.k ROWS UNBOUNDED PRECEDING) AS balance "
                       "FROM (SELECT %2 AS k, SUM(IF(t.amt>0,t.amt,0)) AS rec, SUM(IF(t.amt<0,-t.amt,0)) AS pay, SUM(t.amt) AS net "
                       "FROM tcbl t JOIN mas m ON m.id=t.id_mas WHERE t.id_mbook=%3 AND t.date BETWEEN %4 AND %5%6 GROUP BY %2) g ORDER BY g.k")
            .arg(openingSql, key, tin(m_book), sqlq(dtos(from)), sqlq(dtos(to)), branch);
    Decimal opening;
    // The list is queried only after the opening was read without error. On a failure the method
    // returns before the opening, the totals and the grid are touched.
    bool read = c && c->forEachRow(openingSql, [&](const RawRow& r) { opening = r.decimal(0); }) >= 0 && c->query(sql, listName()) >= 0;
    if (!read) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    m_openingValue = opening;
    Decimal receipts, payments;
    if (ResultSet* list = rs(listName())) {
        for (list->first(); !list->eof(); list->skip()) {
            const QString k = list->text(QStringLiteral("dt")).trimmed();
            // The key is replaced in the set itself by the text to show. The rows are already in
            // key order from the server, so this must not be followed by a sort on dt: "Apr-2024"
            // would come before "Jan-2024".
            list->setValue(QStringLiteral("dt"), m_monthly ? monthText(k) : dtoc(c8tod(k)));
            receipts += list->num(QStringLiteral("receipts"));
            payments += list->num(QStringLiteral("payments"));
        }
        list->first();
    }
    m_grid->setRowSource(listName());
    m_grid->my_init();
    m_opening->setText(grouped(opening));
    m_receipts->setText(grouped(receipts));
    m_payments->setText(grouped(payments));
    return true;
}

bool book_daily_mon_bal::print()
{
    ResultSet* list = rs(listName());
    if (!list || list->rowCount() == 0) {
        msg::error(QStringLiteral("No Transaction Found"), QStringLiteral("ZAV:error"));
        return false;
    }
    xmlobj rep;
    accr::balancePrintHead(rep, {QStringLiteral("DATE"), QStringLiteral("RECEIPTS"), QStringLiteral("PAYMENTS"), QStringLiteral("BALANCE")}, 120,
                           QStringLiteral("Daily Balance of :") + m_name);
    const QStringList cells = {QStringLiteral("Str_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1")};
    Decimal receipts, payments;
    for (list->first(); !list->eof(); list->skip()) {
        const Decimal rec = list->num(QStringLiteral("receipts")), pay = list->num(QStringLiteral("payments"));
        rep.xmlrow1 = {list->text(QStringLiteral("dt")).trimmed(), accr::amount(rec), accr::amount(pay), accr::amount(list->num(QStringLiteral("balance")))};
        rep.xmlrows1 = cells;
        rep.nolnprint = 1;
        rep.pg_line();
        receipts += rec;
        payments += pay;
    }
    list->first();
    // The balance column stays empty here, as it is a running figure and its sum would mean
    // nothing.
    rep.xmlrow1 = {QStringLiteral("Total"), accr::amount(receipts), accr::amount(payments), QVariant()};
    rep.xmlrows1 = {QStringLiteral("Str_Colh2-B"), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B")};
    rep.nolnprint = 1;
    rep.pg_line();
    return rep.xmlshow();
}
