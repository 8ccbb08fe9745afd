/*
 * Lists cash-book entries larger than a typed amount within a date range and writes them to a
 * workbook, receipts and payments in separate columns. The constructor prepares the range and the
 * limit box; run turns both into a query, collects the rows, then prints and totals them in one
 * pass. The sign of an amount decides its column.
 */
#include "csh20000.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QLabel>

csh20000::csh20000(QWidget* parent) : ReportScreen(accr::workbookScreen("csh20000", "CASH TRANSACTION MORE THAN 20000/-", "ZAV:error"), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const QDate today = QDate::currentDate();
    dateRange()->setRange(today, today);
    viewButton()->setText(QStringLiteral("&Print"));
    addRow(QString(), new QLabel(QStringLiteral("CASH PAYMENT/RECEIVED MORE THAN 10000/-"), this));
    m_limit = new txt(QStringLiteral("txtamount"), this, txt::Type::Number);
    m_limit->setDecimals(0);
    m_limit->setValue(QVariant::fromValue(Decimal(10000)));
    m_limit->setFixedWidth(100);
    addRow(QStringLiteral("Amount"), m_limit);
    // Room under the box for its Setup button above the buttons.
    auto* gap = new QWidget(this);
    gap->setFixedHeight(10);
    addRow(QString(), gap);
}

// The flag is unnamed and unread, so either value gives the same workbook. The rows are collected
// in full before the report begins, so an empty result returns without starting a workbook.
ReportScreen::Outcome csh20000::run(bool)
{
    // The same text goes into the query and into the report heading, so the two agree.
    const QString limit = tin(numOf(m_limit->value()));
    // Transfers to and from other books (a party that is a book's own account) are left out.
    const QString sql = QStringLiteral("SELECT t.date, m.name, t.amt FROM tcbl t JOIN mbook b ON b.id=t.id_mbook JOIN mas m ON m.id=t.id_mas "
                                       "WHERE TRIM(b.type)='C' AND m.id_mbook=0 AND ABS(t.amt)>%1 AND t.date BETWEEN %2 AND %3 "
                                       "ORDER BY t.date, t.amt")
                            .arg(limit, sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    struct Entry {
        QDate date;
        QString name;
        Decimal amt;
    };
    QVector<Entry> rows;
    Connection* c = Connection::get(ctx().compcn);
    // A missing connection and a failed query (a negative count) share this path; without a
    // connection the message text is empty.
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            rows.append({c8tod(QString::fromLatin1(r.bytes(0)).trimmed()), QString::fromUtf8(r.bytes(1)).trimmed(), r.decimal(2)});
        }) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return Outcome::Failed;
    }
    if (rows.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    rep.nocolums = 4;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pml = rep.pmr = Decimal(1);
    rep.pg_varclear();
    const int widths[] = {60, 180, 70, 70};
    for (int k = 0; k < 4; ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("PARTY NAME"), QStringLiteral("RECEIPT"), QStringLiteral("PAYMENT")};
    rep.hdng = QStringLiteral("Cash Payment/Receipts Above ") + limit;
    rep.pg_head();
    const QStringList cells = {QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1")};
    Decimal receipts, payments;
    for (const Entry& e : rows) {
        // The query compares ABS(amt) with a strict >, so at a limit of 10000 an entry of exactly
        // 10000 stays out. 15000 prints as a receipt, -15000 as 15000 under PAYMENT.
        const bool receipt = e.amt > Decimal();
        rep.xmlrow1 = {e.date.toString(QStringLiteral("dd/MM/yy")), e.name, receipt ? accr::amount(e.amt) : QVariant(),
                       receipt ? QVariant() : accr::amount(e.amt.abs())};
        rep.xmlrows1 = cells;
        rep.nolnprint = 1;
        rep.pg_line();
        (receipt ? receipts : payments) += e.amt.abs();
    }
    // Clears the last entry's cells; otherwise its date would show on the total line.
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[1] = QStringLiteral("Total");
    rep.xmlrow1[2] = accr::amount(receipts);
    rep.xmlrow1[3] = accr::amount(payments);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return rep.xmlshow() ? Outcome::Done : Outcome::Failed;
}
