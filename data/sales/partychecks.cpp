/*
 * Reads a party's bills, balance and billed totals from the database, compares them with the
 * party's limits and decides whether a sales voucher may be saved. The reading functions take a
 * connection handle, while billingAlert and dueListLimits work only on figures handed to them.
 * saveTimeChecks joins the two: it takes flags and totals the caller gathered earlier, and queries
 * bills and balance itself only when the due list is not part of the entry. When an existing
 * voucher is edited, its own rows are left out of those reads, so that it is not counted against
 * its own party.
 */
#include "partychecks.h"
#include "agentrecord.h"
#include "bookrecord.h"
#include "connection.h"
#include "dates.h"
#include "ledgerreader.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"

#include <QVariant>
#include <QtDebug>

namespace {

Connection* conn(int h) { return Connection::get(h); }

// A missing connection and a failed read both give an invalid value, which decimalOf turns into a
// default Decimal; only the failed read is logged. A sum over no rows comes back as NULL and takes
// the same path without a log line.
QVariant scalarOf(int h, const QString& sql)
{
    Connection* c = conn(h);
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    if (!v.isValid() && !c->lastError().isEmpty())
        qWarning().noquote() << "party checks: read failed:" << c->lastError() << sql;
    return v;
}

// A number read back through a local result set arrives as a Decimal; text as its digits.
Decimal decimalOf(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    return Decimal::fromString(v.toString());
}

// The comparison is exact, so the caller trims and upper-cases the subtype first.
bool salesKind(const QString& sub) { return sub == u"SLI" || sub == u"SIP" || sub == u"PZR"; }

// Leaves out the voucher's own rows (uid, book) when it is an existing one.
QString leaving(qint64 uid, qint64 book, const QString& extra = {})
{
    // `extra` lands inside the negated bracket, so it narrows what is left out: with the isnewadj
    // condition, the voucher's rows marked 1 stay in the sums and its other rows drop out. The
    // text starts with " and " to follow an existing condition, and partyBalance relies on that
    // exact prefix.
    if (uid <= 0) return {};
    return QStringLiteral(" and not (uid = %1 and id_mbook = %2%3)").arg(tin(uid), tin(book), extra);
}

QString daysText(int days) { return QString::number(days); }

} // namespace

// Without a current row the result is a blank party with id 0, which saveTimeChecks refuses at its
// party-name check.
EntryParty partyFromRow(const ResultSet* r)
{
    EntryParty p;
    if (!r || r->eof() || r->recno() < 1) return p;
    p.id = r->integer(QStringLiteral("id"));
    p.name = r->text(QStringLiteral("name")).trimmed();
    p.add1 = r->text(QStringLiteral("add1")).trimmed();
    p.add2 = r->text(QStringLiteral("add2")).trimmed();
    p.city = r->text(QStringLiteral("city")).trimmed();
    p.station = r->text(QStringLiteral("station")).trimmed();
    p.pan = r->text(QStringLiteral("pan")).trimmed();
    p.aadhar = r->text(QStringLiteral("aadhar")).trimmed();
    p.gstin = r->text(QStringLiteral("gstin")).trimmed();
    p.ordno = r->text(QStringLiteral("ordno")).trimmed();
    p.orddt = r->text(QStringLiteral("orddt")).trimmed();
    p.crday = int(r->integer(QStringLiteral("crday")));
    p.agentId = r->integer(QStringLiteral("id_magt"));
    p.transportId = r->integer(QStringLiteral("id_mtpt"));
    p.atype = int(r->integer(QStringLiteral("atype")));
    p.outvw = r->integer(QStringLiteral("outvw")) == 1;
    p.ecomm = r->integer(QStringLiteral("ecomm")) == 1;
    p.partylock = r->integer(QStringLiteral("partylock")) == 1;
    p.crlimit = r->num(QStringLiteral("crlimit"));
    p.lmtvalid = r->integer(QStringLiteral("lmtvalid")) == 1;
    p.limitinday = int(r->integer(QStringLiteral("limitinday")));
    p.limitdays = int(r->integer(QStringLiteral("limitdays")));
    return p;
}

// Only the length and the fourth character count, in either case: "abcp" passes, "ABCD" and "ABP"
// do not.
bool panValid(const QString& pan)
{
    const QString p = pan.trimmed();
    if (p.size() < 4) return false;
    const QChar c = p.at(3).toUpper();
    return c == u'P' || c == u'H' || c == u'F' || c == u'C';
}

QString gstinFindingLabel(GstinFinding f)
{
    switch (f) {
    case GstinFinding::Ok: return QStringLiteral(".");
    case GstinFinding::Unregistered: return QStringLiteral("PARTY IS UN-REGISTERED");
    case GstinFinding::NotProper: return QStringLiteral("GSTIN of party is not proper");
    case GstinFinding::BadStateCode: return QStringLiteral("GSTIN : error in state code ");
    case GstinFinding::CityNotFound: return QStringLiteral("GSTIN code and city master is not matched");
    case GstinFinding::CityWithoutState: return QStringLiteral("GSTIN error in city master no state selected");
    case GstinFinding::StateMismatch: return QStringLiteral("GSTIN State code and city master state code not matched");
    case GstinFinding::BadFormat: return QStringLiteral("GSTIN no not in proper format");
    }
    return QStringLiteral(".");
}

// BETWEEN includes both end dates. The full netamt is summed here, whereas salesLessReturns first
// takes off lstamt and roamt.
Decimal billedAmount(int h, qint64 party, const QDate& from, const QDate& to)
{
    return decimalOf(scalarOf(h, QStringLiteral("select sum(netamt) from tslsh where id_mas = %1 and date between %2 and %3")
                                     .arg(tin(party), sqlq(dtos(from)), sqlq(dtos(to)))));
}

Decimal salesLessReturns(int h, qint64 party, const QDate& from, const QDate& to)
{
    // One lambda serves both tables so that invoices and notes are reduced alike: invoices of 1000
    // less 50 and 10 give 940, and notes of 200 with no deductions leave 740.
    const auto sum = [&](const char* table) {
        return decimalOf(scalarOf(h, QStringLiteral("select sum(netamt - lstamt - roamt) from %1 where id_mas = %2 and date between %3 and %4")
                                         .arg(QLatin1String(table), tin(party), sqlq(dtos(from)), sqlq(dtos(to)))));
    };
    return sum("tslsh") - sum("twslh");
}

QString salesTotalLabel(const Decimal& total)
{
    return QStringLiteral("  Total SALES-G.R. upto Bill: (%1)  ").arg(total.toString(2));
}

// With a limit of 50000 the margin is 37500: billed 37500.00 gives no text, 37500.01 up to
// 50000.00 gives the "Near" text, and 50000.01 the "over" text. A limit of zero or below switches
// the alert off.
QString billingAlert(const Decimal& limit, const Decimal& billed, bool panIsValid, bool listFocused, BillingStep step)
{
    if (panIsValid || limit <= Decimal()) return {};
    if (step == BillingStep::Party && !listFocused) return {};
    const Decimal margin = (limit * Decimal(75) / Decimal(100)).rounded(0);
    const Decimal b = billed.rounded(2);
    static const QString pan = QStringLiteral("Pan No of Party is Not Valid or Not Available,");
    if (b > margin && b <= limit)
        return QStringLiteral("%1\nBilling Amount %2 is Near %3").arg(pan, b.toString(2), limit.toString(2));
    if (b > limit)
        return QStringLiteral("%1\n%2\nBilling Amount %3 is over %4")
            .arg(step == BillingStep::Party ? QStringLiteral("Billing is Disabled ") : QStringLiteral("Billing is Over "), pan,
                 b.toString(2), limit.toString(2));
    return {};
}

bool partyChangeLock(int h, const QString& headerTable, qint64 uid, qint64 book)
{
    Connection* c = conn(h);
    // A table name cannot be passed as a quoted value, so it must pass as an identifier before it
    // enters the SQL.
    if (!c || !isSafeIdentifier(headerTable)) return false;
    const QString head = QStringLiteral("partylock_head");
    if (c->query(QStringLiteral("select id_mas, bn, date, netamt from %1 where uid = %2 and id_mbook = %3")
                     .arg(headerTable, tin(uid), tin(book)),
                 head) < 0) {
        qWarning().noquote() << "party checks: read failed:" << c->lastError();
        return false;
    }
    ResultSet* r = rs(head);
    if (!r || r->rowCount() == 0) {
        unUSE(head);
        return false;
    }
    r->first();
    // The bill is found by party, number and date together. This text and the net amount must be
    // taken from the header row before unUSE closes its result set.
    const QString sql = QStringLiteral("select count(*), sum(amt) from olgr where id_mas = %1 and trim(bn) = %2 and bndt = %3")
                            .arg(tin(r->integer(QStringLiteral("id_mas"))), sqlq(r->text(QStringLiteral("bn")).trimmed()),
                                 sqlq(r->text(QStringLiteral("date"))));
    const Decimal net = r->num(QStringLiteral("netamt"));
    unUSE(head);
    const QString rows = QStringLiteral("partylock_rows");
    if (c->query(sql, rows) < 0) return false;
    ResultSet* o = rs(rows);
    bool lock = false;
    if (o && o->first()) {
        const qint64 n = o->value(0).toLongLong();
        const Decimal sum = decimalOf(o->value(1));
        // The bill-wise rows carry the opposite sign of the invoice: for a net of 1000.00 an
        // untouched bill sums to -1000.00 and does not lock, while a receipt of 400 brings it to
        // -600.00 and does.
        lock = n > 0 && sum.rounded(2) != (-net).rounded(2);
    }
    unUSE(rows);
    return lock;
}

QVector<OpenBill> openBills(int h, qint64 party, const QDate& date, qint64 leaveUid, qint64 leaveBook)
{
    QVector<OpenBill> out;
    Connection* c = conn(h);
    if (!c) return out;
    const QString name = QStringLiteral("partyopenbills");
    // A bill is the pair of date and number, so the same number on another date is a separate
    // bill. Balances of either sign are listed. Filter, grouping and rounding match
    // oldestOpenBillAge; change them together, or the list and the age test will disagree.
    const QString sql =
        QStringLiteral("select bndt, bn, round(sum(amt + disc - intr + tds), 2) as bal from olgr "
                       "where id_mas = %1 and date <= %2%3 group by bndt, bn having bal <> 0 order by bndt, bn")
            .arg(tin(party), sqlq(dtos(date)), leaving(leaveUid, leaveBook, QStringLiteral(" and ifnull(isnewadj, 0) <> 1")));
    if (c->query(sql, name) < 0) {
        qWarning().noquote() << "party checks: read failed:" << c->lastError() << sql;
        return out;
    }
    ResultSet* r = rs(name);
    for (bool more = r && r->first(); more; more = r->skip()) {
        OpenBill b;
        b.bn = r->text(QStringLiteral("bn")).trimmed();
        b.bndt = c8tod(r->text(QStringLiteral("bndt")));
        b.balance = r->num(QStringLiteral("bal"));
        // Counted to the voucher date, not to today.
        b.days = b.bndt.isValid() ? int(b.bndt.daysTo(date)) : 0;
        out.append(b);
    }
    unUSE(name);
    return out;
}

int oldestOpenBillAge(int h, qint64 party, const QDate& date, qint64 leaveUid, qint64 leaveBook)
{
    // The first open bill in the order of the party's bill index: the server stops at it.
    const QVariant v = scalarOf(
        h, QStringLiteral("select bndt from olgr where id_mas = %1 and date <= %2%3 group by bndt, bn "
                          "having round(sum(amt + disc - intr + tds), 2) <> 0 order by bndt, bn limit 1")
               .arg(tin(party), sqlq(dtos(date)), leaving(leaveUid, leaveBook, QStringLiteral(" and ifnull(isnewadj, 0) <> 1"))));
    const QDate oldest = c8tod(v.toString());
    return oldest.isValid() ? int(oldest.daysTo(date)) : 0;
}

Decimal partyBalance(int h, qint64 party, const QDate& date, qint64 leaveUid, qint64 leaveBook)
{
    // A party can have several tmas rows; the opening balance comes from the one with the lowest
    // id_mbrnch.
    const Decimal opening = decimalOf(scalarOf(h, QStringLiteral("select opbal from tmas where id = %1 order by id_mbrnch limit 1")
                                                      .arg(tin(party))));
    // The voucher's own rows are left out: the condition comes without its leading " and ".
    const Decimal ledger = ledgerSumUpTo(conn(h), party, dtos(date), leaving(leaveUid, leaveBook).mid(5));
    // Debits are stored negative: an opening of -1000 and ledger rows of -500 return 1500, which
    // can then be compared with a positive credit limit. For a new voucher the condition is empty,
    // and mid(5) leaves it empty.
    return -(opening + ledger);
}

// Reaching a limit is still within it: with limitdays 30, an age of 30 passes and 31 is over. An
// inactive limit never reports over.
DueListResult dueListLimits(const EntryParty& p, int age, const Decimal& balance)
{
    DueListResult r;
    r.daysOver = p.daysLimitActive() && age > p.limitdays;
    r.amountOver = p.amountLimitActive() && balance.rounded(2) > p.crlimit.rounded(2);
    return r;
}

// The order matters, because the first refusal hides the later ones and some steps open boxes or
// the due list on the way.
std::optional<Refusal> saveTimeChecks(int h, const SaveCheckInput& in)
{
    const auto alert = [&](const QString& t) {
        if (in.alert) in.alert(t);
        else msg::show({t, kAlertTitle, msg::Icon::Question, msg::Buttons::Ok});
    };
    const auto daysMessage = [](int days) { return QStringLiteral("Party Limit of Credit Days %1 Exceed").arg(daysText(days)); };
    const auto amountMessage = [](const Decimal& lim) { return QStringLiteral("Party Limit of Rs.%1 Exceed").arg(lim.toString(2)); };
    const QString sub = in.subtype.trimmed().toUpper();
    const bool sales = salesKind(sub);
    const qint64 leaveUid = in.uid > 0 ? in.uid : 0;

    if (in.partyChangeLock && in.party.id != in.storedParty)
        return Refusal{QStringLiteral("Bill adjusted or Payment Recived, Can't change Party")};
    // Any one of the three numbers is enough to pass.
    if (in.gstinStop && in.party.pan.trimmed().isEmpty() && in.party.aadhar.trimmed().isEmpty()
        && in.party.gstin.trimmed().isEmpty())
        return Refusal{QStringLiteral("No GSTIN,AADHAR,PAN in account master Billing is Blocked")};
    // The lock date itself is still locked. A blank voucher date skips this test and is refused at
    // the end.
    if (in.lockDate.isValid() && in.date.isValid() && in.date <= in.lockDate)
        return Refusal{book::lockRefusal(QStringLiteral("Book is Locked upto "), in.bookName, in.lockDate)};
    if (sales && in.agentLocked) return Refusal{kAgentBlocked};
    // This alert only informs; the save goes on whatever it says.
    if (sales) {
        const QString a = billingAlert(in.billLimit, in.billed, in.panIsValid, true, BillingStep::Save);
        if (!a.isEmpty()) alert(a);
    }
    if (in.dueListInEntry && (sub == u"SLI" || sub == u"PZR")) {
        DueListResult r;
        if (in.dueList) {
            DueListRequest q;
            q.party = in.party.id;
            q.date = in.date;
            q.crdays = in.crdays;
            q.menuid = in.menuid;
            q.leaveUid = leaveUid;
            q.leaveBook = in.book;
            r = in.dueList(q);
        }
        // Handed back before the refusals below, so the caller has the figures and the extension
        // even when the save is refused.
        if (in.dueResult) *in.dueResult = r;
        // An extension granted in the due list lifts both the days and the amount refusal.
        if (r.daysOver && !r.extended) return Refusal{daysMessage(in.party.limitdays), EntryFocus::Party};
        if (r.amountOver && !r.extended) return Refusal{amountMessage(in.party.crlimit), EntryFocus::Party};
    }
    if (in.party.partylock)
        return Refusal{QStringLiteral("Party Locked !!!\nTransaction not aceptable, \nplease contact administrator ")};
    // The limits are read from the server here only when the due list did not already cover them
    // in the entry.
    if (!in.dueListInEntry && sales && (in.party.daysLimitActive() || in.party.amountLimitActive())) {
        if (in.party.daysLimitActive()
            && oldestOpenBillAge(h, in.party.id, in.date, leaveUid, in.book) > in.party.limitdays) {
            const QString m = daysMessage(in.party.limitdays);
            if (in.error) in.error(m);
            else msg::error(m);
            const QString q = QStringLiteral("Accept Order of ") + m;
            const bool yes = in.askAccept ? in.askAccept(q) : msg::confirm(q, msg::kError, true, msg::Icon::Question);
            // The third value marks the message as already shown, so the caller need not show it
            // again. A yes lifts only the days limit; the amount test below still runs and offers
            // no question.
            if (!yes) return Refusal{m, EntryFocus::Party, true};
        }
        if (in.party.amountLimitActive()
            && partyBalance(h, in.party.id, in.date, leaveUid, in.book).rounded(2) > in.party.crlimit.rounded(2))
            return Refusal{amountMessage(in.party.crlimit), EntryFocus::Party};
    }
    // The plain field checks come last, so a blank party, agent or date is reported only after the
    // locks and limits above have passed.
    if (in.party.id == 0) return Refusal{QStringLiteral("Error in party name please check"), EntryFocus::Party};
    if (in.secondRequired && in.secondAccount == 0)
        return Refusal{QStringLiteral("Error in Debit A/c, please check"), EntryFocus::SecondAccount};
    if (in.agentId == 0) return Refusal{QStringLiteral("Error in agent/sales man name please check"), EntryFocus::Agent};
    if (!in.date.isValid()) return Refusal{QStringLiteral("Blank Date Not Allowed"), EntryFocus::Date};
    return std::nullopt;
}
