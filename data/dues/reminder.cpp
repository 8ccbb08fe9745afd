/*
 * Builds payment reminders in stages. gatherReminders runs the statement of reminderSql for the
 * current database and then for each other listed firm, inside one snapshot, and readRemRow turns
 * each result row into a RemRow. reminderParties reduces the gathered rows to a pick list, and
 * reminderLines turns the rows of one picked party into numbered lines with interest and totals.
 * These last two touch no database, so another party can be shown without a new read. The sign of
 * due decides the column throughout: above zero is a credit, below zero a bill.
 */
#include "reminder.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "firmlist.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include <QSet>
#include <algorithm>

namespace {

QString textOf(const RawRow& r, unsigned int i) { return QString::fromUtf8(r.bytes(i)); }

// Reads by position: indexes 0 to 19 follow the SELECT list of reminderSql, so a column added or
// moved there must be moved here too. compcode is not among them; gatherReminders fills it for
// each firm.
RemRow readRemRow(const RawRow& r)
{
    RemRow x;
    x.due = r.decimal(0);
    x.cntr = int(r.integer(1));
    x.bn = textOf(r, 2);
    x.bndt = textOf(r, 3);
    x.name = textOf(r, 4);
    x.city = textOf(r, 5);
    x.add1 = textOf(r, 6);
    x.add2 = textOf(r, 7);
    x.add3 = textOf(r, 8);
    x.phone1 = textOf(r, 9);
    x.phone2 = textOf(r, 10);
    x.crday = int(r.integer(11));
    x.intrate = r.decimal(12);
    x.id_msch = r.integer(13);
    x.disct = textOf(r, 14);
    x.courier = textOf(r, 15);
    x.agtname = textOf(r, 16);
    x.agtcity = textOf(r, 17);
    x.date = textOf(r, 18);
    x.drrem = textOf(r, 19);
    return x;
}

} // namespace

// The inner select sums a bill and drops it when the sum is zero; the outer one joins back the
// bill's earliest row. Date leads the packed key, so the oldest date wins, then the lowest uid,
// then the lowest euid. Date 20240405, uid 12 and euid 345 pack to 2024040500000000120000000345,
// and MOD by 10000000000 gives back 345. This holds only while euid has at most ten digits.
QString reminderSql(const QString& db, const QDate& asOn, bool billRowAgent)
{
    // An empty db leaves the bare table name, which the server looks up in the connection's
    // current database. Otherwise a Firm holding just the database name is enough, as
    // FirmList::table reads nothing else from it.
    const auto t = [&db](const char* table) {
        return db.isEmpty() ? QString::fromLatin1(table) : FirmList::table(Firm{0, {}, db, {}}, QLatin1String(table));
    };
    // The agent is joined in both selects, through alias o inside and f outside. With the bill
    // row's agent, a row whose agent is not in the master leaves the sum while other rows of the
    // same bill stay; with the party's agent, the party's bills stay or go together.
    const QString agent = billRowAgent ? QStringLiteral("o.id_magt") : QStringLiteral("m.id_magt");
    const QString firstAgent = billRowAgent ? QStringLiteral("f.id_magt") : QStringLiteral("m.id_magt");
    // A bill's rows whose agent is in the master, grouped; the earliest of them (by date,
    // voucher and row, packed in one exact number whose last ten digits are the row's id)
    // gives the posting date, the remark and, from the bill rows, the agent.
    return QStringLiteral(
               "SELECT g.due, g.cntr, g.bn, g.bndt, m.name, m.city, m.add1, m.add2, m.add3, m.phone1, m.phone2, m.crday, m.intrate,"
               " m.id_msch, m.disct, m.courier, a.name, a.city, f.date, f.drrem FROM (SELECT o.id_mas, o.bndt, o.bn,"
               " SUM(o.amt + o.disc + o.bcomm - o.intr + o.tds) AS due, COUNT(*) AS cntr,"
               " MIN(CAST(o.date AS UNSIGNED) * 100000000000000000000 + o.uid * 10000000000 + o.euid) AS fk"
               " FROM %1 o JOIN %2 m ON m.id = o.id_mas JOIN %3 s ON s.id = m.id_msch AND s.schtype = 1 JOIN %4 a ON a.id = %5"
               " WHERE o.date <= %6 GROUP BY o.id_mas, o.bndt, o.bn HAVING due <> 0) g"
               " JOIN %1 f ON f.euid = MOD(g.fk, 10000000000) JOIN %2 m ON m.id = g.id_mas JOIN %4 a ON a.id = %7"
               " ORDER BY a.name, m.name, g.bndt, g.bn")
        .arg(t("olgr"), t("mas"), t("msch"), t("magt"), agent, sqlq(dtos(asOn)), firstAgent);
}

bool gatherReminders(Connection* c, Connection* sys, const QDate& asOn, bool agentFromMaster, RemGathering* out,
                     QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!c || !sys) return fail(QStringLiteral("No connection to the company or system database"));
    QVector<Firm> listed;
    QString why;
    if (!readFirms(sys, &listed, &why)) return fail(why);
    const Firm* current = firmByDatabase(listed, ctx().compdatabase);
    QVector<Firm> others;
    // The current firm is left out here because it is read separately through unqualified names;
    // kept in, its bills would appear twice.
    for (const Firm& f : listed)
        if (f.compdb.trimmed().compare(ctx().compdatabase.trimmed(), Qt::CaseInsensitive) != 0) others.append(f);
    const bool billRowAgent = setting(QStringLiteral("AGTINCSBNK")).toBool() && !agentFromMaster;

    QVector<RemRow> rows;
    // The database check and the reads share one snapshot, so the figures of the firms belong to
    // the same moment. Rows collect in a local vector and reach out only after the last firm is
    // read.
    const bool ok = c->inSnapshot([&] {
        FirmList list;
        if (!list.check(c, others, &why)) return false;
        const auto read = [&](const QString& db, const QString& fcode) {
            return c->forEachRow(reminderSql(db, asOn, billRowAgent), [&](const RawRow& r) {
                RemRow x = readRemRow(r);
                x.compcode = fcode;
                rows.append(std::move(x));
            }) >= 0;
        };
        // A current database that is not in the list is still read; its rows then carry an empty
        // firm code. A failure here gives the server's words alone, without a firm prefix.
        if (!read(QString(), current ? current->fcode : QString())) {
            why = c->lastError();
            return false;
        }
        for (const Firm& f : list.firms())
            if (!read(f.compdb, f.fcode)) {
                why = firmFailure(f, c->lastError());
                return false;
            }
        return true;
    });
    // why is empty when no step inside gave a reason, as when the snapshot itself fails; the
    // connection's last error is used then.
    if (!ok) return fail(why.isEmpty() ? c->lastError() : why);
    out->rows = std::move(rows);
    out->currentListed = current != nullptr;
    return true;
}

QVector<RemParty> reminderParties(const QVector<RemRow>& rows)
{
    QVector<RemParty> out;
    QSet<QString> seen;
    for (const RemRow& r : rows) {
        const RemParty p{r.name.trimmed(), r.add1.trimmed(), r.city.trimmed()};
        // The separator keeps the parts apart: without it, name AB with address C and name A with
        // address BC would give one key.
        const QString key = p.name + u'\x1f' + p.add1 + u'\x1f' + p.city;
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.append(p);
    }
    std::stable_sort(out.begin(), out.end(), [](const RemParty& a, const RemParty& b) {
        if (const int c = a.name.compare(b.name)) return c < 0;
        return a.city < b.city;
    });
    return out;
}

QVector<DueLine> reminderLines(const QVector<RemRow>& all, const RemParty& party, const RemOptions& o)
{
    QVector<RemRow> rows;
    // The address is not compared, so entries of the party list that differ only in it give the
    // same lines.
    for (const RemRow& r : all)
        if (r.name.trimmed() == party.name && r.city.trimmed() == party.city) rows.append(r);
    // bndt is compared as text, which for year-month-day digits is also date order; a bill dated
    // 99991231 therefore comes last.
    std::stable_sort(rows.begin(), rows.end(), [](const RemRow& a, const RemRow& b) {
        if (const int c = a.name.compare(b.name)) return c < 0;
        if (a.bndt != b.bndt) return a.bndt < b.bndt;
        if (a.compcode != b.compcode) return a.compcode < b.compcode;
        return a.bn < b.bn;
    });
    QVector<DueLine> out;
    if (rows.isEmpty()) return out;
    // Numbers the line from 1 by its place in out, blank and total lines included, and cuts the
    // texts to their column widths.
    const auto append = [&out](DueLine l) {
        l.rc = int(out.size()) + 1;
        l.NAME = l.NAME.left(50);
        l.city = l.city.left(40);
        l.rem = l.rem.left(40);
        l.agtname = l.agtname.left(40);
        l.bn = l.bn.left(15);
        out.append(std::move(l));
    };
    const auto blank = [&] {
        DueLine l;
        l.blank = true;
        append(l);
    };
    const int year = std::max(1, o.ndyear);
    Decimal bills, parts;
    ExactRatio interest;
    for (const RemRow& r : rows) {
        // A bill dated 99991231 shows its posting date instead. The days run from the posting date
        // in both cases.
        const QString shown = r.bndt == QLatin1String("99991231") ? r.date : r.bndt;
        int days = int(c8tod(r.date).daysTo(o.asOn));
        // With 30 credit days, 45 days become 15 and 20 days become 0 rather than negative.
        if (o.crday) days = std::max(0, days - r.crday);
        Decimal bamt, pamt;
        ExactRatio intr;
        // A due of 500 goes to pamt with its interest negated; a due of -1000 becomes a bamt of
        // 1000 with its interest as calculated. The interest total is therefore net of credits.
        if (r.due > Decimal()) {
            pamt = r.due;
            intr = -ExactRatio::interest(days, r.intrate, r.due, year);
        } else {
            bamt = -r.due;
            intr = ExactRatio::interest(days, r.intrate, bamt, year);
        }
        // Summed ahead of the above-due test, so a bill left off the lines still counts in the
        // totals. With abdue 30, a bill of 30 days is left off and one of 31 days is listed.
        bills += bamt;
        parts += pamt;
        interest += intr;
        if (o.abdue != 0 && days <= o.abdue) continue;
        DueLine l;
        l.NAME = r.name;
        l.compcode = r.compcode;
        l.city = r.city;
        l.bdate = c8toc(shown);
        // The star marks a bill made of several rows: number 123 with three rows shows as "123 *".
        l.bn = r.bn + u' ' + (r.cntr > 1 ? QStringLiteral("*") : QString());
        l.days = days;
        l.intr = intr.rounded(2);
        l.bamt = bamt;
        l.pamt = pamt;
        l.agtname = r.agtname;
        l.rem = r.drrem;
        append(l);
    }
    // Interest is summed exactly and rounded only here, so it can differ from the sum of the
    // lines: two lines of 0.004 each show 0.00, yet their total is 0.01.
    const auto total = [&](const char* label) {
        DueLine l;
        l.NAME = QLatin1String(label);
        l.bdate = QString(10, u'-');
        l.bn = QString(15, u'-');
        l.bamt = bills;
        l.pamt = parts;
        l.Netdue = bills - parts;
        l.intr = interest.rounded(2);
        append(l);
    };
    blank();
    total("-::- P a r t y  T o t a l -::-");
    blank();
    blank();
    total("-::- G R A N D  T O T A L -::-");
    return out;
}
