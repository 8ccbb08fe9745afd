/*
 * Turns the allowances of a voucher's back-dated rows into a balanced journal in three dbf files,
 * then lowers the matching bills and opening in the company database. The export first totals the
 * rows, copies the files aside, and looks for the voucher's uid in the journal file before it
 * appends anything. The list of copies outlives the export call: after a successful write the
 * files stay provisional until finishAllowanceExport drops or restores the copies. A failure on
 * the way restores them at once through refused, which also shows the message.
 */
#include "allowanceexport.h"
#include "connection.h"
#include "context.h"
#include "dbffile.h"
#include "msg.h"
#include "numbers.h"
#include "opening.h"
#include "openingimport.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QFile>
#include <QVector>
#include <cstdio>

namespace {

struct Aside {
    QString file, copy;
};

// Shared between the export, which fills it, and settleAsides, which empties it; a file is listed
// here only after its copy succeeded, so a restore has a copy to work from.
QVector<Aside>& asides()
{
    static QVector<Aside> a;
    return a;
}

std::function<void(const QString&)>& progressHook()
{
    static std::function<void(const QString&)> f;
    return f;
}

void progress(const QString& text)
{
    // An empty std::function throws when called, hence the test; without a hook the text is
    // dropped.
    if (progressHook()) progressHook()(text);
}

// The files put back from their copies (or the copies dropped).
void settleAsides(bool keepWritten)
{
    for (const Aside& a : asides()) {
        if (!keepWritten) {
            // QFile::copy does not overwrite an existing file, so the written one has to go first.
            QFile::remove(a.file);
            if (!QFile::copy(a.copy, a.file))
                std::fprintf(stderr, "allowance export: %s could not be put back from %s\n", qPrintable(a.file), qPrintable(a.copy));
        }
        QFile::remove(a.copy);
    }
    // Emptied so that a second settling does nothing, as when refused has restored the files and
    // the save then ends with finishAllowanceExport(false).
    asides().clear();
}

Connection* exportDb() { return Connection::get(ctx().compcn); }

// Gives an empty code for account 0 or without a connection, so an unset account setting yields a
// row with a blank code, not a query for id 0.
QString codeOf(qint64 account)
{
    Connection* c = exportDb();
    return account > 0 && c ? c->scalar(QStringLiteral("SELECT code FROM mas WHERE id=%1").arg(idText(account))).toString().trimmed() : QString();
}

// Returns false so a caller can return its result directly. It restores the files only; database
// statements already run are left to the save this export runs in.
bool refused(const QString& why)
{
    std::fprintf(stderr, "allowance export: %s\n", qPrintable(why));
    msg::error(kOldDataMissing + QStringLiteral(" (") + why + u')');
    settleAsides(false);
    return false;
}

// One back-dated row whose allowances do not net to zero: bill number, bill date as yyyyMMdd text,
// and the signed net.
struct Bill {
    QString bn, bndt;
    Decimal amt;
};

} // namespace

void setAllowanceExportProgress(std::function<void(const QString&)> show) { progressHook() = std::move(show); }

void finishAllowanceExport(bool saved) { settleAsides(saved); }

bool exportBackDatedAllowances(const QString& backRows, const CashBook&, const CashVoucher& v, qint64 uid)
{
    ResultSet* t = rs(backRows);
    if (!t) return true;
    Decimal D, I, T, S, R;
    QVector<Bill> bills;
    QString postDate;
    for (t->first(); !t->eof(); t->skip()) {
        // Each figure is rounded before it is summed, so R equals I - D - T - S to the paisa and
        // the journal can balance.
        const Decimal disc = t->num(QStringLiteral("disc")).rounded(2), intr = t->num(QStringLiteral("intr")).rounded(2),
                      tds = t->num(QStringLiteral("tds")).rounded(2), scheme = t->num(QStringLiteral("bcomm")).rounded(2);
        D += disc;
        I += intr;
        T += tds;
        S += scheme;
        // Interest counts up, the allowances down: interest 20 and discount 100 give -80.
        const Decimal amt = intr - disc - tds - scheme;
        R += amt;
        if (postDate.isEmpty()) postDate = t->text(QStringLiteral("date")).trimmed();
        // A row netting to zero changes no bill, but its figures still count in the totals and so
        // in the journal.
        if (!amt.isZero()) bills.append({t->text(QStringLiteral("bn")).trimmed(), t->text(QStringLiteral("bndt")).trimmed(), amt});
    }
    if (D.isZero() && I.isZero() && T.isZero()) return true;
    const QDate date = QDate::fromString(postDate, QStringLiteral("yyyyMMdd"));
    const QString vp = QStringLiteral("OLDDPATH"), vc = QStringLiteral("OLDFCODE");
    const QString firm = setting(vc).toText().trimmed();
    const QString files[3] = {oldInstallFile(vp, vc, QStringLiteral("mjl.dbf")), oldInstallFile(vp, vc, QStringLiteral("mlgr.dbf")),
                              oldInstallFile(vp, vc, QStringLiteral("msls.dbf"))};
    // Copied aside before anything is written; put back when this save fails.
    for (const QString& f : files) {
        const QString copy = TMPFILE();
        // The target must not exist, or QFile::copy would refuse it.
        QFile::remove(copy);
        if (!QFile::copy(f, copy)) return refused(f + QStringLiteral(": cannot be copied aside"));
        asides().append({f, copy});
    }
    DbfWriter mjl, mlgr, msls;
    // The files are closed before their copies are put back.
    auto fail = [&](const QString& why) {
        mjl.close();
        mlgr.close();
        msls.close();
        return refused(why);
    };
    QString why;
    if (!mjl.open(files[0], &why) || !mlgr.open(files[1], &why) || !msls.open(files[2], &why)) return fail(why);

    const int fPrsn = mjl.field(QStringLiteral("prsn"));
    for (int r = 0; r < mjl.records(); ++r)
        if (!mjl.deleted(r) && mjl.text(r, fPrsn).toLongLong() == uid) {
            // An edit of a voucher exported before: its rows stand, the openings were lowered then.
            progress(kAlreadyExported);
            mjl.close();
            mlgr.close();
            msls.close();
            settleAsides(true);
            return true;
        }

    const bool rec = v.receipt;
    const QString party = codeOf(v.account);
    QString narration;
    if (!D.isZero()) narration += QStringLiteral("DISCOUNT A/C ");
    if (!I.isZero()) narration += QStringLiteral("INTEREST A/C ");
    if (!T.isZero()) narration += QStringLiteral("TDS A/C ");
    if (!S.isZero()) narration += QStringLiteral("BANK COMM. A/C ");
    const QString name = v.accountName.trimmed().isEmpty()
        ? exportDb()->scalar(QStringLiteral("SELECT name FROM mas WHERE id=%1").arg(idText(v.account))).toString().trimmed()
        : v.accountName.trimmed();

    const int fUnq = mjl.field(QStringLiteral("unq")), fVn = mjl.field(QStringLiteral("vn")), fDate = mjl.field(QStringLiteral("date"));
    // unq runs on over the whole file and goes up with each row; vn is per day and shared by the
    // voucher's rows. With a highest unq of 120 and a highest vn of 4 that day, the rows get 121,
    // 122 and so on, all with vn 5.
    qint64 unq = 0, vn = 0;
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    for (int r = 0; r < mjl.records(); ++r) {
        if (mjl.deleted(r)) continue;
        unq = std::max(unq, mjl.text(r, fUnq).toLongLong());
        if (mjl.text(r, fDate) == day) vn = std::max(vn, mjl.text(r, fVn).toLongLong());
    }
    ++vn;
    struct Row {
        QString code, des, text;
        Decimal amt;
    };
    // The party's row comes first and takes the opposite of the net. For a receipt with discount
    // 100 and interest 20, R is -80: party +80 (C), discount -100 (D), interest +20 (C), together
    // 0.
    QVector<Row> rows{{party, narration, QStringLiteral("Export Started.."), -R}};
    // Adds a counter row unless the total is zero. The sign comes from the voucher's side through
    // abs(), not from the sign of the total.
    auto counter = [&](const Decimal& total, const char* settingName, const Decimal& amt, const char* text) {
        if (!total.isZero()) rows.append({codeOf(setting(QLatin1String(settingName)).toInt()), name, QLatin1String(text), amt});
    };
    counter(D, rec ? "cddiscr" : "cddisc", rec ? -D.abs() : D.abs(), "Export Started.. Discount");
    counter(I, rec ? "cdintr" : "cdintrp", rec ? I.abs() : -I.abs(), "Export Started.. Interest");
    if (!T.isZero()) rows.append({codeOf(v.tdsac), name, QStringLiteral("Export Started.. TDS"), rec ? -T.abs() : T.abs()});
    // The scheme balances against its own account, so the exported journal balances.
    counter(S, "cdBcomm", rec ? -S.abs() : S.abs(), "");
    // Must be taken before the rows are appended: the ledger copy below starts from here.
    const int first = mjl.records();
    for (const Row& row : rows) {
        // One past the last record, so the writes append; held in a variable because the count
        // grows once the record exists.
        const int r = mjl.records();
        const bool ok = mjl.setText(r, mjl.field(QStringLiteral("firm")), firm) && mjl.setNumber(r, mjl.field(QStringLiteral("bk")), Decimal(3))
                        && mjl.setNumber(r, fUnq, Decimal(++unq)) && mjl.setDate(r, fDate, date) && mjl.setNumber(r, fVn, Decimal(vn))
                        && mjl.setText(r, mjl.field(QStringLiteral("code")), row.code) && mjl.setText(r, mjl.field(QStringLiteral("des")), row.des)
                        && mjl.setText(r, mjl.field(QStringLiteral("tc")), row.amt > Decimal() ? QStringLiteral("C") : QStringLiteral("D"))
                        && mjl.setNumber(r, mjl.field(QStringLiteral("amt")), row.amt) && mjl.setNumber(r, fPrsn, Decimal(uid));
        if (!ok) return fail(files[0] + QStringLiteral(": a value does not fit its field"));
        if (!row.text.isEmpty()) progress(row.text);
    }

    // The bills: the sales bill's discount there, the opening bill here.
    Connection* c = exportDb();
    const int sVn = msls.field(QStringLiteral("vn")), sDate = msls.field(QStringLiteral("date")), sCode = msls.field(QStringLiteral("code")),
              sDisc = msls.field(QStringLiteral("discount"));
    QStringList openings;
    for (const Bill& b : bills) {
        const qint64 number = leadingNumber(b.bn);
        for (int r = 0; r < msls.records(); ++r) {
            if (msls.deleted(r) || msls.text(r, sVn).toLongLong() != number || msls.text(r, sDate) != b.bndt
                || msls.text(r, sCode).compare(party, Qt::CaseInsensitive) != 0)
                continue;
            // The net is negative for a discount, so -80 is stored as 80. The first matching bill
            // is marked and the search ends; a bill not found there is no failure, and its opening
            // bill is still lowered.
            if (!msls.setNumber(r, sDisc, -b.amt)) return fail(files[2] + QStringLiteral(": a value does not fit its field"));
            break;
        }
        // By the journal's sign, where debits are negative, a bill of -1000 with a net of -80
        // becomes -920. The brackets keep a negative net as one operand.
        openings << QStringLiteral("UPDATE olgr SET amt=amt-(%1) WHERE %2")
                        .arg(tn(b.amt, 16, 2), openingBillWhere(v.account, kAllBranches, b.bn, QDate::fromString(b.bndt, QStringLiteral("yyyyMMdd"))));
    }
    // The journal's rows into the ledger file, field by name.
    for (int r = first; r < mjl.records(); ++r) {
        const int to = mlgr.records();
        for (int f = 0; f < mjl.fieldCount(); ++f) {
            // Journal fields the ledger file lacks are skipped.
            const int g = mlgr.field(mjl.fieldName(f));
            if (g >= 0 && !mlgr.setFromText(to, g, mjl.text(r, f))) return fail(files[1] + QStringLiteral(": a value does not fit its field"));
        }
    }
    // Closed before the database work, because a later failure of the save restores the files
    // through finishAllowanceExport, which cannot reach these writers.
    mjl.close();
    mlgr.close();
    msls.close();

    if (!openings.isEmpty() && c->exec(openings.join(u';')) < 0) return fail(c->lastError());
    // The opening is read under its lock: another desktop posting this account's opening waits.
    if (!lockOpening(c, v.account, v.branch)) return fail(c->lastError());
    // Summed by the server and read as text, so the decimals do not pass through a floating type;
    // no rows count as 0.
    const Decimal before = Decimal::fromString(
        c->scalar(QStringLiteral("SELECT CAST(IFNULL(SUM(opbal),0) AS CHAR) FROM tmas WHERE id=%1 AND id_mbrnch=%2").arg(idText(v.account), idText(v.branch)))
            .toString());
    // The whole net is taken off at once: -1000 with R of -80 becomes -920, in step with the
    // bills.
    const OpeningResult o = postOpening(v.account, v.branch, before - R);
    if (!o.ok) return fail(o.error);
    progress(QStringLiteral("Export Completed"));
    return true;
}
