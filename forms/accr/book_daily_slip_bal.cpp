/*
 * Sets a book's daily receipts, payments and balance beside those of its slips, with the
 * difference of the two balances. load() has readSlipRecon() fill m_recon for the dates in the
 * boxes, then copies its days into a local named set that the grid shows. print() takes its rows
 * from that set and the book's name from m_recon, so both come from the last load and not from
 * dates typed since. The constant kFigures ties the steps together: its order is that of the set's
 * columns, of the values put in and of the printed cells.
 */
#include "book_daily_slip_bal.h"
#include "accrreport.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"
#include "xmlobj.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The list's columns after the day, in the order shown.
const char* const kFigures[] = {"brec", "bpay", "bclbal", "srec", "spay", "sclbal", "diffbal"};

} // namespace

book_daily_slip_bal::book_daily_slip_bal(QWidget* parent) : QDialog(parent)
{
    const HandOver& h = handover();
    m_book = h.bk21;
    const QString caption = h.month21 ? QStringLiteral("Cash/Bank Monthly Balance ") : QStringLiteral("Cash/Bank Daily Balance ");
    setObjectName(QStringLiteral("book_daily_slip_bal"));
    setWindowTitle(caption);
    plainModalScreen(this);
    auto* top = headedBody(this, screenHeading(caption, this));
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("lblbook"));
    top->addWidget(name);

    btn* reload = nullptr;
    top->addLayout(accr::balanceDates(this, &m_from, &m_to, &reload));
    const QDate today = QDate::currentDate();
    // The period starts as the current month up to today: opened on 17 May, it runs from 1 to 17
    // May. The boxes must be filled before load() is called below.
    m_from->setValue(QDate(today.year(), today.month(), 1));
    m_to->setValue(today);

    m_bookOpening = accr::shownAmountBox("txtbookopening", this);
    m_slipOpening = accr::shownAmountBox("txtslipopening", this);
    for (QLineEdit* b : {m_bookOpening, m_slipOpening}) b->setFixedWidth(150);
    auto* openings = new QHBoxLayout;
    openings->addWidget(new QLabel(QStringLiteral("Book Opening Balance"), this));
    openings->addWidget(m_bookOpening);
    openings->addSpacing(40);
    openings->addWidget(new QLabel(QStringLiteral("Slip Book Opening Balance"), this));
    openings->addWidget(m_slipOpening);
    openings->addStretch(1);
    top->addLayout(openings);

    // The seven headings after Date stand in the order of kFigures, as do those of the print; a
    // change to one order has to be made in all three places.
    m_grid = accr::bookViewPage(this, top, 8, QStringLiteral("Date,Bk Rec,Bk Pay,Bk Balance,Slip.Rec,Slip Pay,Slip Balance,Diff. Balance"),
                                QStringLiteral("90,100,100,100,100,100,100,100"));
    btn *printButton = nullptr, *exitButton = nullptr;
    top->addLayout(accr::printAndExit(this, &printButton, &exitButton));
    connect(reload, &QPushButton::clicked, this, [this] { load(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
    load();
    // The label was added empty near the top of the layout because the book's name is known only
    // from m_recon, which load() has just filled.
    name->setText(m_recon.name);
}

// The set's name is the same for each instance of the screen, so the set is released when the
// screen goes.
book_daily_slip_bal::~book_daily_slip_bal() { unUSE(listName()); }

bool book_daily_slip_bal::load()
{
    QString why;
    // A failed read returns before the set is released, so the grid keeps the rows it had.
    if (!readSlipRecon(m_book, m_from->value().toDate(), m_to->value().toDate(), m_recon, &why)) {
        msg::serverError(why);
        return false;
    }
    // The old set is released before one of the same name is created. From here until
    // setRowSource() below, the grid has no new list to show, so nothing in between should count
    // on it.
    unUSE(listName());
    // The day is kept as text of 8 characters, exactly the length of "dd/MM/yy": 5 April 2024
    // becomes "05/04/24". Being day first, it does not sort by date; the rows simply keep the
    // order of m_recon.days.
    QVector<Column> cols{{QStringLiteral("DATE"), Kind::Text, 8}};
    for (const char* f : kFigures) cols.append({QLatin1String(f), Kind::Number, 15, 2});
    ResultSet* list = local::create(listName(), cols);
    if (!list) {
        msg::serverError(local::lastError());
        return false;
    }
    for (const SlipReconDay& d : m_recon.days) {
        // Position k here is stored under kFigures[k], so the two arrays must keep the same order
        // and length. The loop below and those in print() count to 7 as well, and a new figure
        // needs all of them changed.
        const Decimal figures[] = {d.book.rec, d.book.pay, d.book.bal, d.slips.rec, d.slips.pay, d.slips.bal, d.diff()};
        QVariantMap row{{QStringLiteral("DATE"), d.day.toString(QStringLiteral("dd/MM/yy"))}};
        for (int k = 0; k < 7; ++k) row.insert(QLatin1String(kFigures[k]), QVariant::fromValue(figures[k]));
        list->append(row);
    }
    list->first();
    m_grid->setRowSource(listName());
    m_grid->my_init();
    const QString pattern = QStringLiteral("##,##,##,###.##");
    m_bookOpening->setText(formatNumber(m_recon.bookOpening, pattern));
    m_slipOpening->setText(formatNumber(m_recon.slipOpening, pattern));
    return true;
}

bool book_daily_slip_bal::print()
{
    ResultSet* list = rs(listName());
    if (!list || list->rowCount() == 0) {
        msg::error(QStringLiteral("No Transaction Found"), QStringLiteral("ZAV:error"));
        return false;
    }
    xmlobj rep;
    rep.autofitcols = true;
    accr::balancePrintHead(rep,
                           {QStringLiteral("DATE"), QStringLiteral("BK.REC "), QStringLiteral("BK.PAY "), QStringLiteral("BK.BALANCE"),
                            QStringLiteral("SLIP REC "), QStringLiteral("SLIP PAY "), QStringLiteral("SLIP BALANCE"), QStringLiteral("DIFF IN BAL")},
                           100, QStringLiteral("Daily Balance of :") + m_recon.name);
    // One style for the day and seven for the figures, matching cell for cell the row built in the
    // loop below.
    QStringList cells{QStringLiteral("Str_Cell1")};
    for (int k = 0; k < 7; ++k) cells << QStringLiteral("No_Cell1");
    for (list->first(); !list->eof(); list->skip()) {
        rep.xmlrow1 = {list->text(QStringLiteral("DATE")).trimmed()};
        for (const char* f : kFigures) rep.xmlrow1.append(accr::amount(list->num(QLatin1String(f))));
        rep.xmlrows1 = cells;
        rep.nolnprint = 1;
        rep.pg_line();
    }
    // Puts the set back on its first row, since the loop has run it to the end and the grid is
    // bound to the same set.
    list->first();
    rep.xmlrow1 = {QStringLiteral("Total")};
    rep.xmlrows1 = {QStringLiteral("Str_Colh2-B")};
    for (int k = 0; k < 7; ++k) {
        rep.xmlrow1.append(QVariant());
        rep.xmlrows1.append(QStringLiteral("No_Colh1-B"));
    }
    rep.nolnprint = 1;
    rep.pg_line();
    return rep.xmlshow();
}
