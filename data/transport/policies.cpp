/*
 * Reads and writes insurance policies and their lines in the company database, and works out the
 * active policy's remaining balance and the policy number an invoice carries. The saves and
 * deletes build SQL text, run it inside inTransaction and answer with a PolicyResult: a step that
 * returns false ends the save and leaves its reason in a flag, in `why` or in the connection's
 * last error. Adding a policy or a line also holds a named server lock, taken before the
 * transaction. insudtl starts its sum from policyOpening, shared with the insurance register, and
 * updateInSales takes its texts from policyRule so that bulk and single updates agree.
 */
#include "policies.h"
#include "insureg.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "registry.h"
#include "serverlock.h"
#include "sqltext.h"
#include "tempfiles.h"

namespace {

Connection* company() { return Connection::get(ctx().compcn); }

// An invalid date is written as empty text, which insudtl then skips in renewal dates. Dates are
// stored and compared as text, so the comparisons depend on dtos giving year-first digits of fixed
// width.
QString d8(const QDate& d) { return sqlq(d.isValid() ? dtos(d) : QString()); }
QString amount(const Decimal& d) { return tn(d, 14, 2); }
QString settingText(const char* name) { return setting(QLatin1String(name)).toText().trimmed(); }

// Builds the result for a call that stops before its transaction; `c` may be null, and then there
// is no server reason to copy.
PolicyResult failed(Connection* c)
{
    PolicyResult r;
    r.error = c ? c->lastError() : QStringLiteral("No company connection");
    return r;
}

// The database name is part of the lock name, so saves in different company databases do not wait
// for one another. It dereferences company(), so the caller must have checked the connection
// first.
QString lockName(const char* what) { return QStringLiteral("zav_%1_%2").arg(company()->database(), QLatin1String(what)); }

// The initial line: the sum insured from the policy's date, active.
QString initialLineSql(qint64 uid, const InsurancePolicy& p)
{
    // The policy's date goes in as date, renewal date and activation date alike. insudtl leaves
    // out a line whose renewal date is the policy's date, so this amount is not added on top of
    // the opening balance that already holds it. The values go in through one arg call, so a "%2"
    // typed inside a policy number is not taken for a placeholder.
    return QStringLiteral("INSERT INTO tinsul (uid, id_mbook, date, policyno, rendate, actdate, amount, bal, active, id_mbrnch, "
                          "lstdate, lstbal, lstsno) VALUES (%1, 0, %2, %3, %2, %2, %4, 0, 1, %5, '', 0, 0)")
        .arg(idText(uid), d8(p.date), sqlq(p.policyno), amount(p.amt), idText(ctx().branchcode.toLongLong()));
}

// Works on its own copy, so the caller's policy is unchanged. The duplicate test in addPolicy
// trims just the stored column and relies on the new number being trimmed here.
InsurancePolicy trimmed(InsurancePolicy p)
{
    for (QString* s : {&p.policyno, &p.company, &p.add, &p.add2}) *s = s->trimmed();
    return p;
}

// Exactly one row touched, or the step fails with a reason of its own.
bool touchedOne(Connection* c, int rc, QString* why)
{
    // `why` stays empty here on purpose: the callers then fall back to the connection's last
    // error, which holds the server's reason.
    if (rc < 0) return false;
    if (c->affectedRows() != 1) {
        *why = QStringLiteral("The record was changed or removed by another desktop");
        return false;
    }
    return true;
}

} // namespace

// `ok` speaks of the query and not of the row, so a caller that needs the policy also tests uid
// for 0, as updateInSales does. The numbers passed to the row reader follow the column order of
// the SELECT, so a column added in the middle shifts those after it.
InsurancePolicy readPolicy(qint64 uid, bool* ok)
{
    InsurancePolicy p;
    Connection* c = company();
    // The backticks around `add` are needed because ADD is a reserved word in MySQL.
    const int rc = c ? c->forEachRow(QStringLiteral("SELECT uid, date, policyno, company, `add`, add2, amt, bal, addpbale, lastsno, active "
                                                    "FROM tinsur WHERE uid = %1").arg(idText(uid)),
                                     [&](const RawRow& r) {
                                         p.uid = r.integer(0);
                                         p.date = c8tod(QString::fromUtf8(r.bytes(1)).trimmed());
                                         p.policyno = QString::fromUtf8(r.bytes(2)).trimmed();
                                         p.company = QString::fromUtf8(r.bytes(3)).trimmed();
                                         p.add = QString::fromUtf8(r.bytes(4)).trimmed();
                                         p.add2 = QString::fromUtf8(r.bytes(5)).trimmed();
                                         p.amt = r.decimal(6);
                                         p.bal = r.decimal(7);
                                         p.addpbale = r.decimal(8);
                                         p.lastsno = r.integer(9);
                                         p.active = int(r.integer(10));
                                     })
                     : -1;
    if (ok) *ok = rc > 0;
    return p;
}

// Works as readPolicy does: an euid of 0 in the returned line means that no row filled it, and the
// indexes follow the SELECT's column order.
InsuranceLine readPolicyLine(qint64 euid, bool* ok)
{
    InsuranceLine l;
    Connection* c = company();
    const int rc = c ? c->forEachRow(QStringLiteral("SELECT euid, uid, date, policyno, rendate, actdate, amount, bal, active, lstsno "
                                                    "FROM tinsul WHERE euid = %1").arg(idText(euid)),
                                     [&](const RawRow& r) {
                                         l.euid = r.integer(0);
                                         l.uid = r.integer(1);
                                         l.date = c8tod(QString::fromUtf8(r.bytes(2)).trimmed());
                                         l.policyno = QString::fromUtf8(r.bytes(3)).trimmed();
                                         l.rendate = c8tod(QString::fromUtf8(r.bytes(4)).trimmed());
                                         l.actdate = c8tod(QString::fromUtf8(r.bytes(5)).trimmed());
                                         l.amount = r.decimal(6);
                                         l.bal = r.decimal(7);
                                         l.active = r.integer(8) != 0;
                                         l.lstsno = r.integer(9);
                                     })
                     : -1;
    if (ok) *ok = rc > 0;
    return l;
}

int policyLineCount(qint64 uid)
{
    Connection* c = company();
    const QVariant v = c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM tinsul WHERE uid = %1").arg(idText(uid))) : QVariant();
    // An invalid value marks a failed count, so -1 must not be read as "no lines"; a policy
    // without lines gives 0.
    return v.isValid() ? v.toInt() : -1;
}

PolicyResult addPolicy(const InsurancePolicy& in)
{
    Connection* c = company();
    if (!c) return failed(c);
    const InsurancePolicy p = trimmed(in);
    // Declared outside the transaction, so it is released after the transaction has ended. Were it
    // released earlier, a second desktop could count before this row is visible and insert the
    // same number.
    ServerLock lock(c, lockName("tinsur"));
    if (!lock.held()) return failed(c);
    PolicyResult r;
    QString why;
    const bool saved = c->inTransaction([&] {
        // The count has no branch condition, so a number used in another branch also refuses the
        // save.
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tinsur WHERE TRIM(policyno) = %1").arg(sqlq(p.policyno)));
        if (!n.isValid()) return false;
        if (n.toInt() > 0) {
            r.duplicate = true;
            return false;
        }
        r.id = c->insertGetId(QStringLiteral("INSERT INTO tinsur (date, policyno, company, `add`, add2, amt, id_mbrnch, bal, lastsno, "
                                             "id_mbook, addpbale, active) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 0, %10, 0)")
                                  .arg(d8(p.date), sqlq(p.policyno), sqlq(p.company), sqlq(p.add), sqlq(p.add2), amount(p.amt),
                                       idText(ctx().branchcode.toLongLong()), amount(p.bal), idText(p.lastsno), amount(p.addpbale)));
        // The policy and its initial line stand or fall together; an id of 0 or less means the
        // first insert failed, and the line is then not tried. The policy is written with active 0
        // whatever `in.active` holds.
        return r.id > 0 && c->exec(initialLineSql(r.id, p)) > 0;
    });
    r.ok = saved;
    if (!saved) {
        // The id may have been set before a later step failed, so it is cleared lest the caller
        // use a row that was not kept. A duplicate leaves the error text empty and is told by its
        // flag.
        r.id = 0;
        if (!r.duplicate) r.error = why.isEmpty() ? c->lastError() : why;
    }
    return r;
}

// Leaves `active` out of the columns it sets, so a changed `in.active` is not saved here;
// savePolicyLine is what makes a policy active.
PolicyResult updatePolicy(const InsurancePolicy& in, bool rewriteLines)
{
    Connection* c = company();
    if (!c) return failed(c);
    const InsurancePolicy p = trimmed(in);
    PolicyResult r;
    QString why;
    r.ok = c->inTransaction([&] {
        // The policy row locked first: its line count below is the one the save goes on.
        const int rc = c->exec(QStringLiteral("UPDATE tinsur SET date = %1, policyno = %2, company = %3, `add` = %4, add2 = %5, amt = %6, "
                                              "id_mbrnch = %7, bal = %8, lastsno = %9, addpbale = %10 WHERE uid = %11")
                                   .arg(d8(p.date), sqlq(p.policyno), sqlq(p.company), sqlq(p.add), sqlq(p.add2), amount(p.amt),
                                        idText(ctx().branchcode.toLongLong()), amount(p.bal), idText(p.lastsno), amount(p.addpbale), idText(p.uid)));
        if (!touchedOne(c, rc, &why)) return false;
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tinsul WHERE uid = %1").arg(idText(p.uid)));
        if (!n.isValid()) return false;
        if (n.toInt() == 0) return c->exec(initialLineSql(p.uid, p)) > 0;
        // Copies just the date and number. The renewal dates, amounts and active flags of existing
        // lines stay as they were, even when the policy's sum has changed.
        if (!rewriteLines) return true;
        return c->exec(QStringLiteral("UPDATE tinsul SET date = %1, policyno = %2 WHERE uid = %3")
                           .arg(d8(p.date), sqlq(p.policyno), idText(p.uid))) > 0;
    });
    r.id = p.uid;
    if (!r.ok) r.error = why.isEmpty() ? c->lastError() : why;
    return r;
}

// An euid of 0 or less means a new line, otherwise the stored line with that euid is rewritten.
// Both ways share the policy lock, the transaction and the final step that moves the active flag.
PolicyResult savePolicyLine(const InsuranceLine& l)
{
    Connection* c = company();
    if (!c) return failed(c);
    const bool add = l.euid <= 0;
    // Only a new line is tested for a taken renewal date, so only a new line needs the named lock;
    // an edit passes no connection and skips the held() test.
    ServerLock lock(add ? c : nullptr, add ? lockName("tinsul") : QString());
    if (add && !lock.held()) return failed(c);
    PolicyResult r;
    QString why;
    // The first eight values of the insert, in its column order. The finished text goes in below
    // as %1 in a single arg call, so percent signs within the policy number are left as typed.
    const QString common = QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8")
                               .arg(d8(l.date), sqlq(l.policyno.trimmed()), d8(l.rendate), d8(l.actdate), amount(l.amount),
                                    amount(l.bal), QString::number(l.active ? 1 : 0), idText(ctx().branchcode.toLongLong()));
    r.ok = c->inTransaction([&] {
        // The policy locked first: a line never goes under a policy another desktop removed.
        if (!c->scalar(QStringLiteral("SELECT uid FROM tinsur WHERE uid = %1 FOR UPDATE").arg(idText(l.uid))).isValid()) {
            // An invalid value can mean a failed query or no such policy. An empty last error
            // tells the second case, and otherwise `why` stays empty so that the server's reason
            // is reported.
            if (c->lastError().isEmpty()) why = QStringLiteral("The record was changed or removed by another desktop");
            return false;
        }
        if (add) {
            // Counts over the lines of every policy, so two policies cannot both gain a new line
            // with the same renewal date.
            const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tinsul WHERE rendate = %1").arg(d8(l.rendate)));
            if (!n.isValid()) return false;
            if (n.toInt() > 0) {
                r.duplicate = true;
                return false;
            }
            r.id = c->insertGetId(QStringLiteral("INSERT INTO tinsul (date, policyno, rendate, actdate, amount, bal, active, id_mbrnch, "
                                                 "uid, id_mbook, lstdate, lstbal, lstsno) VALUES (%1, %2, 0, '', 0, %3)")
                                      .arg(common, idText(l.uid), idText(l.lstsno)));
            if (r.id <= 0) return false;
        }
        else {
            // Set on this path too, because the active step below needs the line's id whether it
            // was inserted or rewritten.
            r.id = l.euid;
            const int rc = c->exec(QStringLiteral("UPDATE tinsul SET date = %1, policyno = %2, rendate = %3, actdate = %4, amount = %5, "
                                                  "bal = %6, active = %7, id_mbrnch = %8, id_mbook = 0, lstsno = %9 WHERE euid = %10")
                                       .arg(d8(l.date), sqlq(l.policyno.trimmed()), d8(l.rendate), d8(l.actdate), amount(l.amount),
                                            amount(l.bal), QString::number(l.active ? 1 : 0), idText(ctx().branchcode.toLongLong()),
                                            idText(l.lstsno), idText(l.euid)));
            if (!touchedOne(c, rc, &why)) return false;
        }
        if (!l.active) return true;
        // One active line and one active policy over every branch.
        return c->exec(QStringLiteral("UPDATE tinsul SET active = 0 WHERE euid <> %1; UPDATE tinsur SET active = 1 WHERE uid = %2; "
                                      "UPDATE tinsur SET active = 0 WHERE uid <> %2")
                           .arg(idText(r.id), idText(l.uid))) > 0;
    });
    if (!r.ok) {
        r.id = 0;
        if (!r.duplicate) r.error = why.isEmpty() ? c->lastError() : why;
    }
    return r;
}

PolicyResult deletePolicy(qint64 uid)
{
    Connection* c = company();
    if (!c) return failed(c);
    PolicyResult r;
    QString why;
    r.ok = c->inTransaction([&] {
        // Locks the policy row and fetches its stored number, since invoices refer to a policy by
        // number and not by uid.
        const QVariant no = c->scalar(QStringLiteral("SELECT policyno FROM tinsur WHERE uid = %1 FOR UPDATE").arg(idText(uid)));
        if (!no.isValid()) {
            why = c->lastError().isEmpty() ? QStringLiteral("The record was changed or removed by another desktop") : c->lastError();
            return false;
        }
        const QVariant used = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tslsh WHERE UPPER(TRIM(policyn)) = UPPER(%1)")
                                            .arg(sqlq(no.toString())));
        if (!used.isValid()) return false;
        // Refused through the flag alone: `error` stays empty, so a caller must look at inUse to
        // tell this from a server failure.
        if (used.toInt() > 0) {
            r.inUse = true;
            return false;
        }
        const int rc = c->exec(QStringLiteral("DELETE FROM tinsur WHERE uid = %1").arg(idText(uid)));
        // The lines are deleted only after exactly one policy row went, and within the same
        // transaction, so a failure in either step does not leave lines without their policy.
        return touchedOne(c, rc, &why) && c->exec(QStringLiteral("DELETE FROM tinsul WHERE uid = %1").arg(idText(uid))) > 0;
    });
    if (!r.ok && !r.inUse) r.error = why.isEmpty() ? c->lastError() : why;
    return r;
}

PolicyResult deletePolicyLine(qint64 euid)
{
    Connection* c = company();
    if (!c) return failed(c);
    PolicyResult r;
    QString why;
    // Another desktop may have deleted the line already; touchedOne then turns the zero row count
    // into a failure with its own reason.
    r.ok = c->inTransaction([&] { return touchedOne(c, c->exec(QStringLiteral("DELETE FROM tinsul WHERE euid = %1").arg(idText(euid))), &why); });
    if (!r.ok) r.error = why.isEmpty() ? c->lastError() : why;
    return r;
}

PolicyResult updateInSales(qint64 uid)
{
    Connection* c = company();
    if (!c) return failed(c);
    bool read = false;
    const InsurancePolicy p = readPolicy(uid, &read);
    if (!read || p.uid == 0) return failed(c);
    const QString from = d8(p.date);
    // The rule of "Update In Sales" over whole sets of invoices: the no-policy text, then the
    // secondary policy, which wins.
    PolicyFacts ignoring;
    // One flag is enough to get the no-policy text, because the UpdateInSales case treats an
    // ignoring party and an ignoring transporter alike. That text serves both joined updates
    // below.
    ignoring.partyIgnores = true;
    const QString none = sqlq(policyRule(PolicyUse::UpdateInSales, ignoring, p.policyno));
    const QString second = settingText("SECPOLICYNO");
    // The order of the statements carries the rule, as later ones overwrite earlier ones. An
    // invoice of an ignoring party in a secondary-policy city first gets the policy's number, then
    // the no-policy text, and ends with the secondary number. Invoices dated before the policy
    // keep what they have.
    QString sql = QStringLiteral(
                      "UPDATE tslsh SET policyn = %1 WHERE date >= %2; "
                      "UPDATE tslsh h JOIN mas m ON m.id = h.id_mas SET h.policyn = %3 WHERE h.date >= %2 AND m.iginins = 1; "
                      "UPDATE tslsh h JOIN mtpt t ON t.id = h.id_mtpt SET h.policyn = %3 WHERE h.date >= %2 AND t.iginins = 1")
                      .arg(sqlq(p.policyno), from, none);
    // With no secondary policy set, policyRule would fall back to this policy's own number, and
    // the extra statement would put it back over the no-policy text of ignoring parties in those
    // cities.
    if (!second.isEmpty()) {
        PolicyFacts secondary;
        secondary.citySecondary = true;
        // City names are matched after trimming. Where several city rows share a name, the one
        // with the lowest id decides, so an invoice meets a single is_secpolicy flag.
        sql += QStringLiteral("; UPDATE tslsh h JOIN mas m ON m.id = h.id_mas "
                              "JOIN marea a ON a.id = (SELECT MIN(a2.id) FROM marea a2 WHERE TRIM(a2.name) = TRIM(m.city)) "
                              "SET h.policyn = %1 WHERE h.date >= %2 AND a.is_secpolicy = 1")
                   .arg(sqlq(policyRule(PolicyUse::UpdateInSales, secondary, p.policyno)), from);
    }
    PolicyResult r;
    r.ok = c->inTransaction([&] { return c->exec(sql) > 0; });
    if (!r.ok) r.error = c->lastError();
    return r;
}

// Takes the opening balance, adds the renewals up to today and subtracts the invoices declared up
// to today. Read failures are logged and returned with ok false.
PolicyBalance insudtl()
{
    PolicyBalance b;
    Connection* c = company();
    if (!c) {
        b.ok = false;
        return b;
    }
    qint64 uid = 0;
    QString no, from;
    Decimal amt, bal;
    // Should several policies be marked active, the first in order of number is used.
    int rc = c->forEachRow(QStringLiteral("SELECT uid, TRIM(policyno), date, amt, bal FROM tinsur WHERE active = 1 ORDER BY policyno LIMIT 1"),
                           [&](const RawRow& r) {
                               uid = r.integer(0);
                               no = QString::fromUtf8(r.bytes(1));
                               from = QString::fromUtf8(r.bytes(2)).trimmed();
                               amt = r.decimal(3);
                               bal = r.decimal(4);
                           });
    if (rc < 0) {
        b.ok = false;
        createlog(QStringLiteral("insudtl: ") + c->lastError());
        return b;
    }
    // Having no active policy is not a failure: the default balance goes back without ok being
    // cleared.
    if (uid == 0) return b;
    const QString day = dtos(today());
    const QString yearStart = dtos(ctx().dtbegfyr);
    Decimal earlier, todays, renewed, renewedToday;
    QString firstDeclared;
    // Two statements go in one call, and r.result tells the row handler which of them a row
    // belongs to. Invoices are found by policy number and renewals by uid. The IFNULLs turn the
    // sum over no rows, which is NULL in SQL, into 0.
    rc = c->forEachRow(QStringLiteral("SELECT IFNULL(SUM(CASE WHEN date < %1 THEN netamt END), 0), IFNULL(SUM(CASE WHEN date = %1 THEN netamt END), 0), "
                                      "IFNULL(MIN(date), '') FROM tslsh WHERE TRIM(policyn) = %2 AND date >= %3 AND date <= %1; "
                                      "SELECT IFNULL(SUM(CASE WHEN rendate < %1 THEN amount END), 0), IFNULL(SUM(CASE WHEN rendate = %1 THEN amount END), 0) "
                                      "FROM tinsul WHERE uid = %4 AND TRIM(rendate) <> '' AND rendate <= %1 AND rendate <> %3")
                           .arg(sqlq(day), sqlq(no), sqlq(from), idText(uid)),
                       [&](const RawRow& r) {
                           if (r.result == 0) {
                               earlier = r.decimal(0);
                               todays = r.decimal(1);
                               firstDeclared = QString::fromUtf8(r.bytes(2)).trimmed();
                           }
                           else {
                               renewed = r.decimal(0);
                               renewedToday = r.decimal(1);
                           }
                       });
    if (rc < 0) {
        b.ok = false;
        createlog(QStringLiteral("insudtl: ") + c->lastError());
        return b;
    }
    // The empty test comes first because empty text sorts before any date and would otherwise
    // count as an early invoice. With a year starting 20240401, a first invoice of 20240315 gives
    // true and one of 20240402 gives false.
    const bool declaredBeforeYear = !firstDeclared.isEmpty() && firstDeclared < yearStart && firstDeclared < day;
    // The serial passed is 0 because only the balance of the opening is used here.
    const Decimal opening = policyOpening(c8tod(from), ctx().dtbegfyr, declaredBeforeYear, amt, bal, 0).balance;
    b.policynm1 = no;
    // For example, an opening of 1000000, earlier renewals of 200000, earlier invoices of 350000,
    // no renewal today and 50000 invoiced today leave 800000.
    b.netbal1 = opening + renewed - earlier + renewedToday - todays;
    return b;
}

QString policyRule(PolicyUse use, const PolicyFacts& f, const QString& current)
{
    const QString active = f.activePolicy.trimmed();
    const QString second = settingText("SECPOLICYNO");
    // The number for an empty box: the secondary policy when the city takes it and one is set,
    // otherwise the voucher's default, which may itself be empty.
    const QString fill = f.citySecondary && !second.isEmpty() ? second : active;
    switch (use) {
    case PolicyUse::LrScreen:
        // This screen also heeds the three transport-copy flags, which the other uses do not look
        // at. An ignore flag replaces even a number already in the box.
        if (f.bookIgnores || f.transportIgnores || f.partyIgnores || f.partyNoTptCopy || f.consigneeNoTptCopy || f.ignoreTptTicked)
            return setting(QStringLiteral("EMPTYPOLINO")).toText();
        return current.trimmed().isEmpty() ? fill : current;
    case PolicyUse::Entry:
        if (f.bookIgnores || f.transportIgnores || f.partyIgnores) return QString();
        // A box holding more than spaces is kept exactly as it is, untrimmed; only a blank one is
        // filled.
        return current.trimmed().isEmpty() ? fill : current;
    case PolicyUse::UpdateInSales:
        // Tested before the ignore flags, so the secondary policy wins over the no-policy text.
        // updateInSales gets the same result by running its secondary statement last, and the two
        // must be changed together.
        if (f.citySecondary && !second.isEmpty()) return second;
        if (f.partyIgnores || f.transportIgnores) return settingText("EMPTYPOLINO");
        // updateInSales leaves activePolicy empty and passes its policy's number as `current`, so
        // that number is the fallback here.
        return active.isEmpty() ? current.trimmed() : active;
    case PolicyUse::SlipFromOrder:
        // Both slip cases disregard `current`, since the result depends on the flags and the
        // policies alone.
        return f.partyIgnores || f.transportIgnores ? QString() : active;
    case PolicyUse::SlipFromBaleOrder:
        return f.partyIgnores || f.transportIgnores ? QString() : fill;
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new PolicyUse is not handled above.
    return current;
}
