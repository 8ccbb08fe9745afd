/*
 * Prints the entries of one book whose account itself belongs to a book, with receipts and
 * payments in separate columns and their totals. The book is taken from the handover when the
 * screen is built. run() sets up the page first and then writes straight from the query's rows, so
 * a run without entries leaves the begun report unshown. A label on the screen shows the row count
 * as the print grows.
 */
#include "recpaycnt.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QLabel>
#include <QLineEdit>

recpaycnt::recpaycnt(QWidget* parent) : ReportScreen(accr::workbookScreen("recpaycnt", "Contra Register", "ZAV:Report"), parent), m_book(handover().bk21)
{
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    viewButton()->setText(QStringLiteral("&Print"));
    m_lastPage = accr::lastPageBox(this);
    addRow(QStringLiteral("Last Page No."), m_lastPage);
    m_count = accr::rowCountBox(this);
    addRow(QString(), m_count);
    addRow(QString(), new QLabel(QStringLiteral("Use TAB KEYS to move between options"), this));
}

ReportScreen::Outcome recpaycnt::run(bool)
{
    QString bookName;
    accr::bookFacts(m_book, nullptr, &bookName);
    // The condition m.id_mbook<>0 keeps entries posted to the account of a book, which is what
    // makes them contra entries; t.dvn and t.uid fix the order within a day.
    const QString sql = QStringLiteral("SELECT t.date, t.amt, t.desa, t.desb, t.des3, t.des4, m.name FROM tcbl t JOIN mas m ON m.id=t.id_mas "
                                       "WHERE t.id_mbook=%1 AND m.id_mbook<>0 AND t.date BETWEEN %2 AND %3 ORDER BY t.date, t.dvn, t.uid")
                            .arg(tin(m_book), sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    xmlobj rep;
    rep.nocolums = 5;
    // Numbering goes on from the page given: a last page of 12 starts this print at 13.
    rep.frstpg = accr::lastPage(m_lastPage) + 1;
    rep.pagelmt = 48;
    rep.pg_varclear();
    const int widths[] = {65, 10, 250, 80, 80};
    for (int k = 0; k < 5; ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral(" "), QStringLiteral("PARTICULARS"), QStringLiteral("RECEIPT"), QStringLiteral("PAYMENT")};
    rep.hdng = QStringLiteral("CONTRA REGISTOR ");
    rep.hdng1 = bookName + u' ' + accr::fromTo(*this);
    rep.pg_head();
    const QStringList cells = {QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("No_Cell1"),
                               QStringLiteral("No_Cell1")};
    auto line = [&](const QVariantList& values, const QStringList& styles) {
        rep.xmlrow1 = values;
        rep.xmlrows1 = styles;
        rep.nolnprint = 1;
        rep.pg_line();
    };
    int entries = 0, listed = 0;
    bool stopped = false;
    Decimal receipts, payments;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            // Entries are counted even after the stop, so the difference from listed shows later
            // that the list was cut.
            ++entries;
            if (stopped) return;
            ++listed;
            const Decimal amt = r.decimal(1);
            line({dtoc(c8tod(QString::fromLatin1(r.bytes(0)).trimmed())), QVariant(), QString::fromUtf8(r.bytes(6)).trimmed().left(30),
                  amt > Decimal() ? accr::amount(amt) : QVariant(), amt.isNegative() ? accr::amount(amt.abs()) : QVariant()},
                 cells);
            // A positive amount is a receipt and anything else goes to payments by its size: -80
            // adds 80.
            if (amt > Decimal()) receipts += amt;
            else payments += amt.abs();
            // Each filled description gets a line of its own under the entry. The row limit is
            // tested after them, so an entry is never split, though the register can run past the
            // limit by the rest of its last entry.
            for (int k = 2; k < 6; ++k) {
                const QString d = QString::fromUtf8(r.bytes(k)).trimmed();
                if (!d.isEmpty()) line({QVariant(), QVariant(), d}, cells);
            }
            // Refreshes the count on entries 1, 501, 1001 and so on, so that the label isn't set
            // anew for each row.
            if (entries % 500 == 1) m_count->setText(QString::number(rep.lastaddrow));
            // The register stops at its row limit; its totals then cover the listed entries.
            if (rep.lastaddrow - 1 >= kContraRowLimit) stopped = true;
        }) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return Outcome::Failed;
    }
    if (entries == 0) return Outcome::Empty;
    if (listed < entries) line({QVariant(), QVariant(), QStringLiteral("List stopped after %1 rows").arg(kContraRowLimit)}, cells);
    const QStringList heads = {QStringLiteral("Str_Colh2-B"), QStringLiteral("Str_Colh2-B"), QStringLiteral("Str_Colh2-B"),
                               QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B")};
    line({QVariant(), QVariant(), QStringLiteral("Total:"), accr::amount(receipts), accr::amount(payments)}, heads);
    m_count->setText(QString::number(rep.lastaddrow));
    return rep.xmlshow() ? Outcome::Done : Outcome::Failed;
}
