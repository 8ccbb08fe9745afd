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
    const int month = yyyymm.mid(4, 2).toInt();
    if (month < 1 || month > 12) return yyyymm;
    return QString::fromLatin1(kMonths[month - 1]) + u'-' + yyyymm.left(4);
}

QLineEdit* readOnlyBox(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    return b;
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

    auto* dates = new QHBoxLayout;
    m_from = new txt(QStringLiteral("txtfrom"), this, txt::Type::Date);
    m_to = new txt(QStringLiteral("txtto"), this, txt::Type::Date);
    m_from->setValue(ctx().dtbegfyr);
    m_to->setValue(ctx().dtendfyr);
    // Each box's Setup button sits just right of it.
    const int room = txtbtn::room(m_from->font()) + 6;
    dates->addWidget(new QLabel(QStringLiteral("Date From"), this));
    dates->addWidget(m_from);
    dates->addSpacing(room);
    dates->addWidget(new QLabel(QStringLiteral("Date Upto"), this));
    dates->addWidget(m_to);
    dates->addSpacing(room);
    m_reload = new btn(QStringLiteral("cmdreload"), this, QStringLiteral("Re-Load"));
    dates->addWidget(m_reload);
    dates->addStretch(1);
    top->addLayout(dates);

    m_pages = new QTabWidget(this);
    auto* page = new QWidget(m_pages);
    auto* pageBox = new QVBoxLayout(page);
    m_grid = new mygrid(QStringLiteral("grdbal"), page);
    m_grid->cols = 4;
    m_grid->colsheading = QStringLiteral("Date,Receipts,Payments,Balance");
    m_grid->colswidth = QStringLiteral("90,230,230,250");
    pageBox->addWidget(m_grid);
    m_pages->addTab(page, QStringLiteral("Book View"));
    top->addWidget(m_pages, 1);

    m_opening = readOnlyBox("txtopening", this);
    m_receipts = readOnlyBox("txtrectotal", this);
    m_payments = readOnlyBox("txtpaytotal", this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("Opening Balance"), this));
    foot->addWidget(m_opening);
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("Totals"), this));
    foot->addWidget(m_receipts);
    foot->addWidget(m_payments);
    top->addLayout(foot);

    m_print = new btn(QStringLiteral("cmdprint"), this, QStringLiteral("&Print"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(m_reload, &QPushButton::clicked, this, [this] { load(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 600);
    load();
}

book_daily_mon_bal::~book_daily_mon_bal() { unUSE(listName()); }

bool book_daily_mon_bal::load()
{
    const QDate from = m_from->value().toDate(), to = m_to->value().toDate();
    CashBook book;
    readCashBook(m_book, book);
    const QString key = m_monthly ? QStringLiteral("LEFT(t.date,6)") : QStringLiteral("t.date");
    // A cash book lists its working branch; a bank book every branch.
    const QString branch = m_letter == u'B' ? QString() : QStringLiteral(" AND t.id_mbrnch=%1").arg(tin(ctx().branchcode.trimmed().toLongLong()));
    Connection* c = Connection::get(ctx().compcn);
    const QString openingSql = cashBookOpeningSql(book, from, false, BookBranches(), false);
    const QString sql =
        QStringLiteral("SELECT g.k AS dt, g.rec AS receipts, g.pay AS payments, (%1)+SUM(g.net) OVER (ORDER BY g.k ROWS UNBOUNDED PRECEDING) AS balance "
                       "FROM (SELECT %2 AS k, SUM(IF(t.amt>0,t.amt,0)) AS rec, SUM(IF(t.amt<0,-t.amt,0)) AS pay, SUM(t.amt) AS net "
                       "FROM tcbl t JOIN mas m ON m.id=t.id_mas WHERE t.id_mbook=%3 AND t.date BETWEEN %4 AND %5%6 GROUP BY %2) g ORDER BY g.k")
            .arg(openingSql, key, tin(m_book), sqlq(dtos(from)), sqlq(dtos(to)), branch);
    Decimal opening;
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
    rep.nocolums = 4;
    rep.pagetitle_t = 6;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pml = rep.pmr = Decimal(1);
    rep.pagelmt = 48;
    rep.pg_varclear();
    for (int k = 1; k <= 4; ++k) rep.colidx.append({QString::number(k), QStringLiteral("120")});
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("RECEIPTS"), QStringLiteral("PAYMENTS"), QStringLiteral("BALANCE")};
    rep.hdng = QStringLiteral("Daily Balance of :") + m_name;
    rep.pg_head();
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
    rep.xmlrow1 = {QStringLiteral("Total"), accr::amount(receipts), accr::amount(payments), QVariant()};
    rep.xmlrows1 = {QStringLiteral("Str_Colh2-B"), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B")};
    rep.nolnprint = 1;
    rep.pg_line();
    return rep.xmlshow();
}
