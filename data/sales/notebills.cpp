/*
 * Prepares the bill-wise adjustment of a credit or debit note and stores its result.
 * noteBillRequest reads the note's header and builds the request, and hands the header back to the
 * caller. The adjusted rows live in a named result set, which noteAdjustment sums without
 * changing. writeNoteBillRows takes the same set and the header, replaces the note's olgr rows and
 * closes the set, so any totals must be taken before it.
 */
#include "notebills.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "stmtprograms.h"

#include <QHash>
#include <QtDebug>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

bool isNote(const QString& sub) { return sub == u"SCR" || sub == u"SCD"; }

} // namespace

std::optional<BillDueRequest> noteBillRequest(const VoucherFamily& f, qint64 uid, const QDate& shownDate, bool partyBillWise,
                                              const QString& set, NoteHeader* header, const NoteRequestRules& rules)
{
    if (!isNote(f.subtype) || uid <= 0) return std::nullopt;
    const QDate osdate = setting(S("OSDATE")).toDate();
    // The test applies only when both dates are valid; a missing OSDATE or shown date does not
    // stop the request.
    if (rules.osDateTest && setting(S("OSDATEEFF")).toBool() && osdate.isValid() && shownDate.isValid() && shownDate < osdate) return std::nullopt;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return std::nullopt;
    const QString name = S("notebills_h");
    const QString sql = S("SELECT uid, id_mbrnch, `date`, id_mbook, id_mas, id_magt, netamt, bn FROM %1 WHERE uid = %2")
                            .arg(f.invflh, idText(uid));
    if (c->query(sql, name) < 0) {
        qWarning().noquote() << "bill-wise adjustment: the note was not read:" << c->lastError() << sql;
        unUSE(name);
        return std::nullopt;
    }
    ResultSet* r = rs(name);
    if (!r || r->rowCount() < 1) {
        unUSE(name);
        return std::nullopt;
    }
    r->go(1);
    NoteHeader h;
    h.uid = uid;
    h.branch = r->integer(S("id_mbrnch"));
    h.date8 = r->text(S("date")).trimmed();
    h.book = r->integer(S("id_mbook"));
    h.party = r->integer(S("id_mas"));
    h.agent = r->integer(S("id_magt"));
    h.netamt = r->num(S("netamt"));
    h.bn = r->text(S("bn"));
    unUSE(name);
    // Filled before the tests below, so a caller gets the header even when no request comes back
    // for a zero net, FIFO or the party's setting.
    if (header) *header = h;

    // A debit note enters with the opposite sign: a net of 500 gives -500 for SCD and 500 for SCR.
    const Decimal amount = f.subtype == u"SCD" ? -h.netamt : h.netamt;
    if (amount.isZero() || setting(S("FIFO")).toBool() || !partyBillWise) return std::nullopt;
    BillDueRequest q;
    q.idf1 = set;
    q.mas21 = h.party;
    q.amt21 = amount;
    q.recvbl21 = true;
    q.refno21 = h.bn;
    q.refdt21 = h.date8;
    q.nar21 = rules.narration + h.bn.trimmed();
    // Every open bill, whatever its date.
    q.date21 = S("99991231");
    q.addmode21 = false;
    q.uid21 = uid;
    q.bkCode21 = h.book;
    q.bkSub21 = f.subtype;
    return q;
}

NoteAdjustment noteAdjustment(const QString& set)
{
    NoteAdjustment a;
    ResultSet* r = rs(set);
    // Rows count from 1, and a set that is not open gives zero sums.
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        a.disc += paisa(r->value(S("disc")));
        a.intr += paisa(r->value(S("intr")));
        a.tds += paisa(r->value(S("tds")));
        a.bcomm += paisa(r->value(S("bcomm")));
    }
    return a;
}

bool writeNoteBillRows(const QString& set, const NoteHeader& h, QString* why)
{
    // Taken before toBillRows works on the set, since the check inside the transaction needs what
    // the window showed.
    const QHash<QString, Decimal> shown = adjustedOpenItems(set);
    bool agree = true;
    BillRowStamp stamp;
    stamp.uid = h.uid;
    stamp.book = h.book;
    stamp.branch = h.branch;
    stamp.agent = h.agent;
    stamp.party = h.party;
    stamp.date8 = h.date8;
    Connection* c = Connection::get(ctx().compcn);
    bool ok = c && toBillRows(set, EmptyRowRule::Journal, stamp);
    // Without a second party the rows keep the id_mas2 they have.
    if (ok && h.second > 0)
        if (ResultSet* rows = rs(set))
            for (int i = 1; i <= rows->rowCount(); ++i) {
                rows->go(i);
                rows->setValue(S("id_mas2"), h.second);
            }
    if (ok) {
        ok = c->inTransaction([&] {
            // The window read the bills unlocked: another desktop may have adjusted them since.
            if (!openItemsAgree(c, h.party, h.uid, h.book, shown, agree) || !agree) return false;
            const QString del = S("DELETE FROM olgr WHERE uid = %1 AND id_mbook = %2").arg(idText(h.uid), idText(h.book));
            ValueBag log;
            log.set(S("log_id_mbook"), h.book);
            log.set(S("log_uid"), h.uid);
            log.set(S("log_sqlqry"), del);
            log.set(S("log_progname"), S("invshowadd billtobill"));
            const StmtResult logged = qry_zlgrdellog(log, kQueryBuilder);
            ResultSet* rows = rs(set);
            // The old rows go before the new ones are added, and the deletion's log entry belongs
            // to the same transaction. An empty set is valid: it just removes the note's rows.
            return c->exec(del) >= 0 && logged.ok() && c->exec(logged.sqlquery) >= 0 &&
                   (!rows || rows->rowCount() == 0 || CursorToMysql(set, S("olgr")) >= 0);
        });
        if (!ok && agree) qWarning().noquote() << "bill-wise adjustment: the note's rows were not replaced:" << c->lastError();
    }
    // `agree` turns false only when the bills have changed, which tells that refusal from any
    // other failure.
    if (!ok && why) *why = agree ? kNoteBillsFailed : kNoteBillsChanged;
    // Closed on failure too, so another attempt needs the set to be opened again.
    unUSE(set);
    return ok;
}
