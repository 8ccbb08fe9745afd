/*
 * Prints the journal lines of a chosen period, by date and voucher number, as a workbook or as
 * dot-matrix text. The constructor adds its own choices to the period of ReportScreen; run() reads
 * them, fetches the lines into a local set and feeds an xmlobj, one amount row followed by its
 * address and narration rows. The sign of the amount decides the side: below zero is a debit. The
 * layout is set before pg_head(), and the totals row follows the last line.
 */
#include "jrprpt.h"
#include "accrreport.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

ReportScreen::Options screenOptions()
{
    ReportScreen::Options o;
    o.objectName = S("jrprpt");
    o.caption = S("Journal Book");
    o.emptyMessage = S("No Transaction Found");
    o.emptyTitle = msg::kError;
    return o;
}

const QString kLines = S("tmpjllprint");

} // namespace

// 7 becomes two spaces and "7", 123 stays as it is, and 1234 becomes "***", so the column keeps
// its width and a cut number is not taken for a real one.
QString jrprpt::dayNumber(qint64 dvn)
{
    const QString n = QString::number(dvn);
    return n.size() > 3 ? S("***") : n.rightJustified(3, u' ');
}

jrprpt::jrprpt(QWidget* parent) : ReportScreen(screenOptions(), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    auto* heading = new QLabel(S("Journal Book"), this);
    heading->setObjectName(S("label"));
    addRow(QString(), heading);
    m_address = addOptions(S("padd"), {S("Only A/c Name"), S("A/c Name With Address")}, 1);
    m_output = addOptions(S("Excel_DMP"), {S("Excel Print"), S("DMP Print")}, 1);
    m_lastPage = accr::lastPageBox(this);
    m_lastPage->setObjectName(S("alastpg"));
    addRow(S("Last Page No."), m_lastPage);
    m_count = accr::rowCountBox(this);
    m_count->setObjectName(S("lstadrow"));
    addRow(QString(), m_count);
    auto* hint = new QLabel(S("Use TAB KEYS to move between options"), this);
    hint->setObjectName(S("Lbl1"));
    addRow(QString(), hint);
    viewButton()->setText(S("&View in Screen"));
    auto showOutput = [this] { viewButton()->setVisible(option(m_output) == 2); };
    connect(m_output, &QButtonGroup::idToggled, this, showOutput);
    // The toggle signal was connected after the default was checked, so the first state of the
    // View button has to be set by hand: hidden, as Excel is the default.
    showOutput();
}

ReportScreen::Outcome jrprpt::run(bool view)
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = S("SELECT j.date, j.dvn, j.amt, j.desa, j.desb, j.des3, j.des4, m.name AS masname, m.city AS mascity, "
                          "m.add1 AS masadd1, m.add2 AS masadd2 FROM tjll j JOIN mas m ON m.id=j.id_mas "
                          "WHERE j.date BETWEEN %1 AND %2 ORDER BY j.date, j.dvn, j.uid, j.euid")
                            .arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    if (!c || c->query(sql, kLines) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return Outcome::Failed;
    }
    // Declared once the query has succeeded, so that the empty return and the normal end both
    // release the local set.
    struct Closer {
        ~Closer() { unUSE(kLines); }
    } closer;
    ResultSet* lines = rs(kLines);
    if (!lines || lines->rowCount() == 0) return Outcome::Empty;

    xmlobj rep;
    rep.nocolums = 6;
    // The box holds the last page already used: 12 there makes this report begin at page 13.
    rep.frstpg = accr::lastPage(m_lastPage) + 1;
    rep.pagelmt = 52;
    rep.sh = 7;
    rep.ar = 6;
    rep.pml = Decimal::fromString(u"1.25");
    rep.pagebrk = false;
    rep.pg_varclear();
    const int widths[] = {60, 30, 40, 200, 70, 70};
    for (int i = 0; i < 6; ++i) rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
    rep.colhdng1 = {S("DATE"), S("VN"), S("To/By"), S("PARTICULARS"), S("DEBIT "), S("CREDIT")};
    rep.hdng = S("JOURNAL REGISTER");
    rep.hdng1 = accr::fromTo(*this);
    rep.dmp_output = option(m_output) == 2;
    rep.dmp_view = view;
    rep.dmp_sizes = S("10,3,4,30,15,15");
    rep.dmp_coltype = S("C,C,C,C,N,N");
    rep.pg_head();

    const QStringList styles = {S("Str_Cell1"), S("Str_Cell1"), S("Str_Cell1"), S("Str_Cell1"), S("No_Cell1"), S("No_Cell1")};
    auto write = [&](const QVariantList& cells) {
        rep.xmlrow1 = cells;
        rep.xmlrows1 = styles;
        rep.nolnprint = 1;
        rep.pg_line();
    };
    const bool address = option(m_address) == 2;
    Decimal debits, credits;
    for (lines->first(); !lines->eof(); lines->skip()) {
        const Decimal amt = lines->num(S("amt"));
        if (!amt.isZero()) {
            const bool debit = amt.isNegative();
            // A stored -500 is written as "To" with 500 in the debit column, a stored 500 as "By"
            // in the credit column. The sums keep the sign, which is why the totals row takes
            // their absolute values.
            write({dtoc(c8tod(lines->text(S("date")).trimmed())), dayNumber(lines->integer(S("dvn"))), debit ? S("To") : S("By"),
                   lines->text(S("masname")).trimmed().left(30), debit ? QVariant::fromValue(amt.abs()) : QVariant(),
                   debit ? QVariant() : QVariant::fromValue(amt.abs())});
            (debit ? debits : credits) += amt;
            QStringList further;
            if (address)
                for (const char* f : {"masadd1", "masadd2", "mascity"}) further << lines->text(S(f)).trimmed();
            for (const char* f : {"desa", "desb", "des3", "des4"}) further << lines->text(S(f)).trimmed();
            // Blank address and narration texts take up no row; the others go under the account
            // name with the remaining cells empty.
            for (const QString& t : further)
                if (!t.isEmpty()) write({QVariant(), QVariant(), QVariant(), t, QVariant(), QVariant()});
        }
        rep.newline();
        m_count->setText(QString::number(rep.lastaddrow));
    }
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[2] = S("Total Transaction");
    rep.xmlrow1[4] = QVariant::fromValue(debits.abs());
    rep.xmlrow1[5] = QVariant::fromValue(credits.abs());
    rep.nolnprint = 1;
    rep.pg_ftline();
    rep.newline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}
