/*
 * Turns a stored voucher into paper: it reads the rows from the company database, opens a template
 * workbook, fills its named cells and then prints it or leaves it on screen. Cash and bank
 * vouchers, the received letter and the RTGS advice start from readVoucher, which fills one shared
 * local set, while the journal takes its lines from the journal list's statement. printVoucher
 * chooses the form and hands a bank receipt on to receivedLetter. Bodies with a varying number of
 * lines are sized first by fitBlock and written afterwards. An early exit returns an empty Result
 * or false.
 */
#include "accprint.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "jrnlshow.h"
#include "msg.h"
#include "numbers.h"
#include "printlayout.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "xlobj.h"
#include <QDate>

namespace accprint {

namespace {

// readVoucher fills this set anew on every call, so a pointer obtained from an earlier call must
// not be expected to keep its old row.
const QString kRow = QStringLiteral("accprint_row");
const QString kBills = QStringLiteral("accprint_bills");
const QString kJournal = QStringLiteral("accprint_jrnl");

QString S(const char* s) { return QString::fromLatin1(s); }

// The book row, the voucher row of tcbl with its party and agent; nullptr (told) when the
// server fails or there is no such row.
ResultSet* readVoucher(qint64 book, qint64 uid)
{
    Connection* c = Connection::get(ctx().compcn);
    // The uid alone picks the voucher; the book argument only decides which mbook row supplies
    // type, filename, rtgsfile and accnum, so callers must pass the voucher's own book. The left
    // joins keep a voucher that has no party or agent, and IFNULL turns their missing columns into
    // empty text or 0.
    const QString sql = QStringLiteral(
        "SELECT t.uid, t.amt, t.date, t.vn, t.vndt, t.dvn, t.disc, t.intrs, t.desa, t.desb, t.des3, t.des4, "
        "t.chqref, t.bank, t.id_mas, IFNULL(m.name,'') AS name, IFNULL(m.prntname,'') AS prntname, "
        "IFNULL(m.add1,'') AS add1, IFNULL(m.add2,'') AS add2, IFNULL(m.city,'') AS city, IFNULL(m.bank,'') AS masbank, "
        "IFNULL(m.badd,'') AS badd, IFNULL(m.ifsc,'') AS ifsc, IFNULL(m.branch,'') AS branch, IFNULL(m.crday,0) AS crday, "
        "IFNULL(g.name,'') AS agent, b.type, b.filename, b.rtgsfile, b.accnum "
        "FROM tcbl t JOIN mbook b ON b.id=%1 LEFT JOIN mas m ON m.id=t.id_mas LEFT JOIN magt g ON g.id=t.id_magt "
        "WHERE t.uid=%2")
        .arg(tin(book), tin(uid));
    if (!c || c->query(sql, kRow) < 0) {
        msg::serverError(c ? c->lastError() : S("no company connection"));
        return nullptr;
    }
    ResultSet* r = rs(kRow);
    // No matching row ends quietly here; a message is shown for a missing connection or a failed
    // query.
    if (!r || r->rowCount() == 0) return nullptr;
    r->first();
    return r;
}

QString printName(ResultSet* r)
{
    // A print name of blanks counts as none, and the account name is used instead.
    const QString p = r->text(S("prntname")).trimmed();
    return p.isEmpty() ? r->text(S("name")).trimmed() : p;
}

void put(XlWorkbook* wb, const char* name, const XlValue& v) { wb->setValue(QString::fromLatin1(name), v); }
void putText(XlWorkbook* wb, const char* name, const QString& v) { put(wb, name, XlValue(v)); }

// The city cell's name is a parameter because callers spell it differently: compCITY for the cash
// and cheque vouchers, compcity for the letter and the journal.
void putCompany(XlWorkbook* wb, const char* city)
{
    putText(wb, "compname", ctx().compname.trimmed());
    putText(wb, "compadd1", ctx().compadd1.trimmed());
    putText(wb, "compadd2", ctx().compadd2.trimmed());
    putText(wb, city, ctx().compcity.trimmed());
}

void putPhones(XlWorkbook* wb)
{
    putText(wb, "cmpph1", setting(S("CPHN1")).toText().trimmed());
    putText(wb, "cmpph2", setting(S("CPHN2")).toText().trimmed());
}

// Sheet1 active with the cell of `name` selected (the top left when there is no such name).
void standOn(XlWorkbook* wb, const QString& name)
{
    wb->activate(S("sheet1"));
    xlg().xlsheet = wb->activeSheet();
    // The selection moves only when the name resolves to a cell on the active sheet; otherwise it
    // is left as it was.
    if (auto at = wb->resolveName(name); at && at->first == wb->activeSheet()) wb->activeSheet()->selection = at->second;
}

int col(const char* letters) { return xlColNumber(QString::fromLatin1(letters)); }

} // namespace

Form formFor(QChar kind, bool receipt, const QString& chequeLayout)
{
    // Kind 'b' or 'B' means a bank book. A bank payment with a layout of "  " gives ChequePayment,
    // and with any other text ChequeMode; every other kind, a null letter included, takes the cash
    // forms.
    if (kind.toUpper() == u'B') {
        if (receipt) return Form::ReceivedLetter;
        return chequeLayout.trimmed().isEmpty() ? Form::ChequePayment : Form::ChequeMode;
    }
    return receipt ? Form::CashReceipt : Form::CashPayment;
}

QString templateOf(Form f)
{
    switch (f) {
    case Form::CashReceipt: return S("Cash_receipt");
    case Form::CashPayment: return S("Cash_payment");
    case Form::ChequePayment: return S("Chq_payment");
    // The letter and cheque mode have no template here; printVoucher deals with both before it
    // asks for one.
    default: return {};
    }
}

Result printVoucher(qint64 book, qint64 uid)
{
    ResultSet* r = readVoucher(book, uid);
    if (!r) return {};
    const Decimal amt = r->num(S("amt"));
    const QString type = r->text(S("type")).trimmed();
    // The sign of the amount tells the direction: -500 is a payment, 500 a receipt, and 0 counts
    // as a receipt. A book without a type passes a null letter and so prints as cash.
    const Form form = formFor(type.isEmpty() ? QChar() : type[0], !amt.isNegative(), r->text(S("filename")));
    if (form == Form::ReceivedLetter) return receivedLetter(book, uid);
    if (form == Form::ChequeMode) {
        // Neither book nor uid is passed to this screen; accshow::print puts them in the handover
        // before it calls. The Result stays empty although a screen was run.
        runScreen(S("forms\\acc\\accchqmode"));
        return {};
    }
    XlWorkbook* wb = xlOpenTemplate(templateOf(form));
    if (!wb) return {};
    putCompany(wb, "compCITY");
    put(wb, "vn", XlValue(r->num(S("vn"))));
    // The form already says whether money came in or went out, so the figure is written without
    // its sign.
    put(wb, "amt", XlValue(amt.abs()));
    putText(wb, "DATE", c8tocDash(r->text(S("date"))));
    put(wb, "disc", XlValue(r->num(S("disc"))));
    put(wb, "intr", XlValue(r->num(S("intrs"))));
    const char* narration[] = {"desa", "desb", "des3", "des4"};
    // The narrations desa, desb, des3 and des4 go to the cells inac1 to inac4 in that order; blank
    // ones are written too.
    for (int i = 0; i < 4; ++i)
        wb->setValue(QStringLiteral("inac%1").arg(i + 1), XlValue(r->text(QString::fromLatin1(narration[i])).trimmed()));
    putText(wb, "pname", printName(r));
    putText(wb, "padd1", r->text(S("add1")).trimmed());
    putText(wb, "padd2", r->text(S("add2")).trimmed());
    putText(wb, "PCITY", r->text(S("city")).trimmed());
    const AmountWords words = ntw(amt.abs(), 80);
    putText(wb, "inword1", words.w1);
    putText(wb, "inword2", words.w2);
    putText(wb, "inword3", words.w3);
    standOn(wb, {});
    XlApplication* app = xlg().xlapp;
    // Braces evaluate from left to right, so the path is taken and the printing done before the
    // workbook is closed on the next line.
    Result out{wb->path(), app->printOut(wb)};
    app->close(wb);
    return out;
}

Decimal billInterest(const Decimal& billAmount, int days)
{
    // Rounding comes last, so the daily share keeps its decimals. A bill of 36500 for 10 days
    // gives 36500 * 18 / 100 / 365 = 18 a day, hence 180.00. Negative days give negative interest.
    return (billAmount.abs() * Decimal(18) / Decimal(100) / Decimal(365) * Decimal(days)).rounded(2);
}

std::optional<Decimal> averageDays(const Decimal& totalInterest, const Decimal& totalBills)
{
    // The divisor is one day's interest on all the bills, rounded to two places: bills of 36500
    // give 18.00, and an interest of 180 then means 10.00 days. A total as small as 10 gives
    // 0.0049, which rounds to 0, so the divisor needs its own zero test beside the two totals.
    const Decimal divisor = (totalBills.abs() * Decimal(18) / Decimal(100) / Decimal(365)).rounded(2);
    if (totalBills.isZero() || totalInterest.isZero() || divisor.isZero()) return std::nullopt;
    return (totalInterest / divisor).rounded(2);
}

Result receivedLetter(qint64 book, qint64 uid)
{
    ResultSet* r = readVoucher(book, uid);
    if (!r) return {};
    XlWorkbook* wb = xlOpenTemplate(S("payment_recieved_letter"));
    if (!wb) return {};
    Connection* c = Connection::get(ctx().compcn);
    // The bill amount is looked up by trimmed bill number, date and party; one row is taken if
    // several match, and 0 stands for none. A line without a bill amount is still listed but stays
    // out of the totals.
    const QString sql = QStringLiteral(
        "SELECT o.bn, o.bndt, o.disc, o.intr, o.tds, o.bcomm, o.amt, "
        "IFNULL((SELECT s.netamt FROM tslsh s WHERE TRIM(s.bn)=TRIM(o.bn) AND s.date=o.bndt AND s.id_mas=o.id_mas "
        "LIMIT 1),0) AS billamt FROM olgr o WHERE o.uid=%1 AND o.id_mbook=%2 ORDER BY o.bndt, o.bn")
        .arg(tin(uid), tin(book));
    if (!c || c->query(sql, kBills) < 0) {
        msg::serverError(c ? c->lastError() : S("no company connection"));
        // The template was opened before this query, so a failure must close it here or it would
        // stay open unfilled.
        XlApplication* app = xlg().xlapp;
        app->close(wb);
        return {};
    }
    // The voucher set is fetched again by name and put on its row after the bills query.
    r = rs(kRow);
    r->first();
    const QDate entry = c8tod(r->text(S("date")));
    putText(wb, "masname", r->text(S("name")).trimmed());
    putText(wb, "masadd1", r->text(S("add1")).trimmed());
    putText(wb, "mascity", r->text(S("city")).trimmed());
    putText(wb, "supname", r->text(S("agent")).trimmed());
    put(wb, "vchdate", XlValue(entry));
    putText(wb, "vchno", r->num(S("dvn")).toString(0));
    put(wb, "amt", XlValue(r->num(S("amt")).abs()));
    putText(wb, "chqno1", r->num(S("vn")).toString(0));
    putText(wb, "chqref", r->text(S("chqref")).trimmed());
    const QString chqdt = r->text(S("vndt")).trimmed();
    putText(wb, "chqdt1", chqdt.isEmpty() ? QString() : c8toc8(chqdt));
    putText(wb, "bank1", r->text(S("bank")).trimmed());
    // CRDAY is written only if the template defines that name, so templates without it also work.
    if (wb->resolveName(S("CRDAY"))) put(wb, "CRDAY", XlValue(r->num(S("crday"))));
    putCompany(wb, "compcity");
    putPhones(wb);

    ResultSet* bills = rs(kBills);
    // These are the column spans of the ten figures in a bill's row. The loop below writes into
    // the first column of each span (B, F, K, Q, V, AB, AG, AL, AQ, AV), so the letters there and
    // the spans here must change together.
    const QStringList groups{S("B:E"), S("F:J"), S("K:P"), S("Q:U"), S("V:AA"), S("AB:AF"), S("AG:AK"),
                             S("AL:AP"), S("AQ:AU"), S("AV:AW")};
    const int first = wb->fitBlock(S("start"), S("end"), bills->rowCount(), groups);
    // When fitBlock gives no positive row the sheet stays null and the loop is skipped, leaving a
    // letter with its heading cells but no bill lines.
    XlSheet* sh = first > 0 ? wb->resolveName(S("start"))->first : nullptr;
    Decimal totalBills, totalDisc, totalInterest;
    for (int i = 1; sh && i <= bills->rowCount(); ++i) {
        bills->go(i);
        const int row = first + i - 1;
        const Decimal billAmt = bills->num(S("billamt")), disc = bills->num(S("disc")), amt = bills->num(S("amt"));
        const QString bndt = bills->text(S("bndt")).trimmed();
        // Days run from the bill to the voucher, so a bill ten days older gives 10; daysTo gives 0
        // if either date is invalid. A negative settled amount turns 10 into -10, which takes that
        // line's interest off the total.
        int days = int(c8tod(bndt).daysTo(entry));
        if (amt.isNegative()) days = -days;
        Decimal percent;
        // A bill amount of 0 would divide by zero, so such a line has no percentage and adds
        // nothing to the three totals.
        if (!billAmt.isZero()) {
            percent = disc * Decimal(100) / billAmt;
            totalBills += billAmt;
            totalDisc += disc;
            totalInterest += billInterest(billAmt, days);
        }
        sh->setValue(row, col("B"), XlValue(bills->text(S("bn")).trimmed()));
        sh->setValue(row, col("F"), XlValue(c8toc(bndt)));
        sh->setValue(row, col("K"), XlValue(billAmt));
        if (!percent.isZero()) sh->setValue(row, col("V"), XlValue(percent.abs()));
        // Each figure as a positive amount for a bill paid, as it stands (negated) for one given back.
        const char* figures[][2] = {{"Q", "disc"}, {"AB", "intr"}, {"AG", "tds"}, {"AL", "bcomm"}, {"AQ", "amt"}};
        for (const auto& f : figures) {
            const Decimal v = bills->num(QString::fromLatin1(f[1]));
            // With amt 500 a disc of -20 prints as 20. With amt -500 the amount prints as 500 and
            // a disc of 20 as -20. An amt of 0 takes the negating side as well.
            sh->setValue(row, col(f[0]), XlValue(amt > Decimal() ? v.abs() : -v));
        }
        sh->setValue(row, col("AV"), XlValue(days));
    }
    // The average is weighted by bill amount: discounts of 50 on 1000 and 0 on 3000 give 50 * 100
    // / 4000 = 1.25, not the mean of 5 and 0. Without a bill total the cell is left alone.
    if (!totalBills.isZero()) put(wb, "avgdisc", XlValue((totalDisc * Decimal(100) / totalBills).abs()));
    if (const auto avg = averageDays(totalInterest, totalBills)) put(wb, "avgdays", XlValue(*avg));
    standOn(wb, S("start"));
    // The workbook is shown and not closed, unlike in printVoucher, because the person goes on
    // working with it.
    return {wb->path(), xlg().xlapp->show(wb)};
}

bool rtgsAdvice(qint64 book, qint64 uid)
{
    ResultSet* r = readVoucher(book, uid);
    if (!r) return false;
    // The layout is found and loaded before the question is asked, so a missing or unreadable one
    // is reported without asking first.
    const QString path = printlayout::formatsLayoutPath(r->text(S("rtgsfile")));
    if (path.isEmpty()) {
        msg::error(kPrintFileMissing, kPrintErrorTitle);
        return false;
    }
    QString why;
    const std::optional<printlayout::Layout> layout = printlayout::loadFile(path, &why);
    if (!layout) {
        msg::error(QStringLiteral("Cannot print %1: %2").arg(r->text(S("rtgsfile")).trimmed(), why), kPrintErrorTitle);
        return false;
    }
    // "No" does not cancel: it opens the same advice for viewing, through the last argument of
    // printLayout.
    const msg::Answer a = msg::show({S("Yes=Print,No=View/Edit"), S("ZAV"), msg::Icon::Question, msg::Buttons::YesNo, 1});
    const Decimal amount = r->num(S("amt")).abs();
    const AmountWords words = ntw(amount, 80);
    // The keys must match the column names declared below. Note the sources: masaccno is filled
    // from badd and masbadd from branch, not from the columns their names suggest.
    QVariantMap row{{S("masname"), printName(r)},
                    {S("masbank"), r->text(S("masbank")).trimmed()},
                    {S("masaccno"), r->text(S("badd")).trimmed()},
                    {S("masifsc"), r->text(S("ifsc")).trimmed()},
                    {S("masbadd"), r->text(S("branch")).trimmed()},
                    {S("cbankac"), r->text(S("accnum")).trimmed()},
                    {S("chqno"), r->num(S("vn")).toString(0)},
                    {S("flldate"), c8tod(r->text(S("date")))},
                    {S("amount"), QVariant::fromValue(amount)},
                    {S("chqdt"), r->text(S("vndt")).trimmed()},
                    {S("w1"), words.w1},
                    {S("w2"), words.w2},
                    {S("w3"), words.w3}};
    QVector<Column> cols;
    for (const char* n : {"masname", "masbank", "masaccno", "masifsc", "masbadd", "cbankac", "chqno"})
        cols.append({QString::fromLatin1(n), Kind::Text, 100, 0});
    cols.append({S("flldate"), Kind::Date, 0, 0});
    cols.append({S("amount"), Kind::Number, 14, 2});
    for (const char* n : {"chqdt", "w1", "w2", "w3"}) cols.append({QString::fromLatin1(n), Kind::Text, 100, 0});
    ResultSet* rows = local::create(kRtgsRows, cols);
    if (!rows) return false;
    rows->append(row);
    return printlayout::printLayout(*layout, r->text(S("rtgsfile")).trimmed(), kRtgsRows, a == msg::Answer::No);
}

// Three lines with two narrations among them take 2 * 3 + 2 = 8 rows: a name row and a spacer for
// each line, plus the narration rows.
int journalRows(int lines, int narrations) { return 2 * lines + narrations; }

Result journalVoucher(qint64 book, qint64 journal)
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = jrnlshow::listSql(book, ctx().branchcode.trimmed().toLongLong(), journal, {}, {});
    if (!c || c->query(sql, kJournal) < 0) {
        msg::serverError(c ? c->lastError() : S("no company connection"));
        return {};
    }
    ResultSet* lines = rs(kJournal);
    if (!lines || lines->rowCount() == 0) return {};
    XlWorkbook* wb = xlOpenTemplate(S("journal_voucher"));
    if (!wb) return {};
    const QStringList narration{S("desa"), S("desb"), S("des3"), S("des4")};
    Decimal debit, credit;
    int narrations = 0;
    // The first pass adds the totals and counts the filled narrations, because the block must be
    // sized before a row is written. Its test for a blank narration must stay the same as in the
    // writing loop, or the rows written would not match the rows made.
    for (int i = 1; i <= lines->rowCount(); ++i) {
        lines->go(i);
        debit += lines->num(S("debit"));
        credit += lines->num(S("credit"));
        for (const QString& n : narration) narrations += lines->text(n).trimmed().isEmpty() ? 0 : 1;
    }
    lines->first();
    putText(wb, "vchdate", lines->text(S("sdate")));
    putText(wb, "vchno", lines->num(S("dvn")).toString(0));
    put(wb, "drtot", XlValue(debit));
    put(wb, "crtot", XlValue(credit));
    putCompany(wb, "compcity");
    putPhones(wb);
    const int first = wb->fitBlock(S("start"), S("end"), journalRows(lines->rowCount(), narrations),
                                   {S("C:AB"), S("AD:AO"), S("AP:AX")});
    XlSheet* sh = first > 0 ? wb->resolveName(S("start"))->first : nullptr;
    int row = first;
    for (int i = 1; sh && i <= lines->rowCount(); ++i) {
        lines->go(i);
        sh->setValue(row, col("C"), XlValue(lines->text(S("name")).trimmed()));
        const Decimal cr = lines->num(S("credit"));
        // A line with a credit shows just that credit; one without shows its debit, even when that
        // is 0.
        if (cr.isZero()) sh->setValue(row, col("AD"), XlValue(lines->num(S("debit"))));
        else sh->setValue(row, col("AP"), XlValue(cr));
        ++row;
        for (const QString& n : narration) {
            const QString t = lines->text(n).trimmed();
            if (!t.isEmpty()) sh->setValue(row++, col("C"), XlValue(t));
        }
        ++row;      // a line's second row keeps the lines apart
    }
    standOn(wb, S("start"));
    return {wb->path(), xlg().xlapp->show(wb)};
}

} // namespace accprint
