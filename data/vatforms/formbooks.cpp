/*
 * Builds and runs the SQL that writes rows of mcform and the form numbers held on toprh bills. A
 * writer takes the company connection, runs its statements and reports through a Result: ok on
 * success, otherwise a message, with duplicate or gone set where the cause is known. Book
 * generation, bill feeding and the rebuilding of marks put their statements in one inTransaction
 * call, whose lambda returns false to give up. Variables captured by that lambda carry the reason
 * out to the code that fills the Result.
 */
#include "formbooks.h"
#include "connection.h"
#include "context.h"
#include "numbers.h"
#include "sqltext.h"
#include <QRegularExpression>

namespace formbooks {

namespace {

// The MySQL error number for a row that a unique index refuses; it tells a number already taken
// from other failures.
constexpr int kDuplicateKey = 1062;

Connection* company() { return Connection::get(ctx().compcn); }

QString kind(bool vat47) { return vat47 ? QStringLiteral("1") : QStringLiteral("0"); }

// Reads the connection's last error, so call it before another statement runs on `c`. A null `c`
// is allowed and gives the message for a missing connection. `duplicateText` lets a single form
// and a whole book word the same refusal differently.
Result refused(Connection* c, const QString& duplicateText)
{
    Result r;
    if (c && c->lastErrno() == kDuplicateKey) {
        r.duplicate = true;
        r.error = duplicateText;
    } else {
        r.error = c ? c->lastError() : QStringLiteral("no company connection");
    }
    return r;
}

QString insertSql(bool vat47, const QString& bookno, const QString& recdate, const QString& formno, bool issued,
                  qint64 idMas, const QString& issuedt, bool received)
{
    // The eight values go into one arg() call, which fills the markers in a single pass. Chained
    // calls would take a "%2" typed into a book number for a marker.
    return QStringLiteral("INSERT INTO mcform (bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) "
                          "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
        .arg(sqlq(bookno), sqlq(recdate), sqlq(formno), issued ? QStringLiteral("1") : QStringLiteral("0"),
             idText(idMas), kind(vat47), sqlq(issuedt), received ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

QString clashText(const QString& number)
{
    return QStringLiteral("Form No  ") + number + QStringLiteral("  exist in generating Forms ") + u'\n'
         + QStringLiteral("Generating Process Aborted !!");
}

QString shownDateSql(const QString& column)
{
    // The one argument replaces all the %1 markers: 20240331 is shown as 31/03/2024. The column
    // goes in unquoted, so pass a column name from code, not typed text.
    return QStringLiteral("IF(TRIM(%1) = '', '', CONCAT(SUBSTR(%1, 7, 2), '/', SUBSTR(%1, 5, 2), '/', LEFT(%1, 4)))").arg(column);
}

QString d8(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

int formCount(bool vat47, const QString& formno, qint64 exceptEuid)
{
    Connection* c = company();
    // A missing connection also gives -1, so a caller must test for a negative count before it
    // takes the number as free or taken.
    if (!c) return -1;
    const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM mcform WHERE isform47 = %1 AND TRIM(formno) = %2 AND euid <> %3")
                                     .arg(kind(vat47), sqlq(formno.trimmed()), idText(exceptEuid)));
    return n.isValid() ? n.toInt() : -1;
}

QString bookCheck(const QString& start, int count)
{
    // The count is tested first, so a count of 0 with an empty start reports the count. The digit
    // test sees `start` untrimmed: " 12" is refused as not being digits.
    if (count <= 0) return kInvalidCount;
    if (start.trimmed().isEmpty()) return kInvalidStart;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(start).hasMatch()) return kNotDigits;
    return {};
}

QStringList bookNumbers(const QString& start, int count)
{
    QStringList out;
    if (!bookCheck(start, count).isEmpty()) return out;
    // Digit strings of any length: add one by hand rather than through a machine integer.
    QString n = start;
    for (int i = 0; i < count; ++i) {
        out << n;
        QString next = n;
        int p = next.size() - 1;
        while (p >= 0 && next[p] == u'9') next[p--] = u'0';
        // `p` is below zero only when the digits were all 9: 999 has become 000 and takes a
        // leading 1 for 1000. Otherwise `p` stands on the last digit that was not 9: 0199 has
        // become 0100, and its 1 is raised to give 0200.
        if (p < 0) next.prepend(u'1');
        else next[p] = QChar(next[p].unicode() + 1);
        n = next;
    }
    return out;
}

Result generateBook(bool vat47, const QString& bookno, const QDate& recdate, const QString& start, int count)
{
    Result r;
    if (const QString why = bookCheck(start, count); !why.isEmpty()) {
        r.error = why;
        return r;
    }
    Connection* c = company();
    if (!c) return refused(c, kExistsGen);
    const QStringList numbers = bookNumbers(start, count);
    QStringList quoted;
    for (const QString& n : numbers) quoted << sqlq(n);
    // Filled inside the transaction to tell the failures apart: a number here means the book met a
    // taken one; empty after a failure means that a statement did not go through, and the
    // connection's error is used.
    QString clash;
    const bool ok = c->inTransaction([&] {
        // The whole range first: the lowest taken number of the book, in the book's order.
        const QString sql = QStringLiteral("SELECT TRIM(formno) FROM mcform WHERE isform47 = %1 AND TRIM(formno) IN (%2)")
                                .arg(kind(vat47), quoted.join(u','));
        QStringList taken;
        if (c->forEachRow(sql, [&](const RawRow& row) { taken << row.text(0); }) < 0) return false;
        // Walks the book's numbers rather than `taken`, as the query has no ORDER BY: with 13 and
        // 11 taken in a book of 10 to 14, the clash is 11.
        for (const QString& n : numbers)
            if (taken.contains(n, Qt::CaseInsensitive)) {
                clash = n;
                return false;
            }
        // One multi-row insert; the unique index still refuses a number another desktop wrote
        // since the test.
        QStringList rows;
        for (const QString& n : numbers)
            rows << QStringLiteral("(%1, %2, %3, 0, 0, %4, '', 0)").arg(sqlq(bookno), sqlq(d8(recdate)), sqlq(n), kind(vat47));
        return c->exec(QStringLiteral("INSERT INTO mcform (bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) VALUES ")
                       + rows.join(u',')) > 0;
    });
    if (ok) {
        r.ok = true;
        return r;
    }
    if (!clash.isEmpty()) {
        r.duplicate = true;
        r.error = clash == numbers.first() ? kExistsGen : clashText(clash);
        return r;
    }
    return refused(c, kExistsGen);
}

Result addForm(bool vat47, const Form& f)
{
    Connection* c = company();
    if (!c) return refused(c, kExists);
    // A form that is not issued is stored with party 0 and an empty issue date, whatever `f` still
    // holds. Its euid and received members are not read.
    const bool issued = f.issued;
    const qint64 id = c->insertGetId(insertSql(vat47, f.bookno.trimmed(), d8(f.recdate), f.formno.trimmed(), issued,
                                               issued ? f.id_mas : 0, issued ? d8(f.issuedt) : QString(), false));
    if (id <= 0) return refused(c, kExists);
    Result r;
    r.ok = true;
    r.id = id;
    return r;
}

Result editForm(const Form& f)
{
    Connection* c = company();
    if (!c) return refused(c, kExists);
    const bool issued = f.issued;
    // The euid alone picks the row, so no kind is needed. Moving the form to a number already
    // taken in its kind is refused by the unique index and comes back as a duplicate.
    const QString sql = QStringLiteral("UPDATE mcform SET recdate = %1, bookno = %2, formno = %3, issued = %4, id_mas = %5, "
                                       "issuedt = %6 WHERE euid = %7")
                            .arg(sqlq(d8(f.recdate)), sqlq(f.bookno.trimmed()), sqlq(f.formno.trimmed()),
                                 issued ? QStringLiteral("1") : QStringLiteral("0"), idText(issued ? f.id_mas : 0),
                                 sqlq(issued ? d8(f.issuedt) : QString()), idText(f.euid));
    if (c->exec(sql) < 0) return refused(c, kExists);
    Result r;
    if (c->affectedRows() != 1) {
        r.gone = true;
        r.error = kGoneOnEdit;
        return r;
    }
    r.ok = true;
    return r;
}

Result deleteForm(qint64 euid)
{
    Connection* c = company();
    if (!c) return refused(c, kExists);
    // The received test is part of the DELETE itself, so a form marked received after the screen
    // was loaded is kept and reported as gone.
    if (c->exec(QStringLiteral("DELETE FROM mcform WHERE euid = %1 AND received = 0").arg(idText(euid))) < 0)
        return refused(c, kExists);
    Result r;
    if (c->affectedRows() != 1) {
        r.gone = true;
        r.error = kGoneOnDelete;
        return r;
    }
    r.ok = true;
    return r;
}

Result feedBill(bool vat47, qint64 uid, qint64 idMas, const QString& number, const QDate& issueDate, bool createForm)
{
    Result r;
    Connection* c = company();
    if (!c) return refused(c, kExists);
    const QString no = number.trimmed();
    bool insertFailed = false;
    const bool ok = c->inTransaction([&] {
        if (createForm && !no.isEmpty()) {
            r.id = c->insertGetId(insertSql(vat47, QStringLiteral("1"), d8(issueDate), no, true, idMas, d8(issueDate), true));
            if (r.id <= 0) {
                insertFailed = true;
                return false;
            }
        }
        // An empty number also empties cformdt, which updateCForms copies into the form as its
        // issue date. A VAT 47 bill has only its number set here.
        const QString set = vat47 ? QStringLiteral("stform = %1").arg(sqlq(no))
                                  : QStringLiteral("cform = %1, cformdt = %2").arg(sqlq(no), sqlq(no.isEmpty() ? QString() : d8(issueDate)));
        if (c->exec(QStringLiteral("UPDATE toprh SET %1 WHERE uid = %2").arg(set, idText(uid))) < 0) return false;
        if (c->affectedRows() != 1) {
            r.gone = true;
            return false;
        }
        return true;
    });
    if (ok) {
        r.ok = true;
        return r;
    }
    // The insert is undone with the transaction, so the euid noted inside the lambda must not
    // reach the caller.
    r.id = 0;
    if (insertFailed) {
        r.duplicate = c->lastErrno() == kDuplicateKey;
        r.error = kInsertRefused;
    } else if (r.gone) {
        r.error = kBillGone;
    } else {
        r.error = c->lastError();
    }
    return r;
}

namespace {

Result runUpdate(const QString& clear, const QString& mark)
{
    Result r;
    Connection* c = company();
    if (!c) {
        r.error = QStringLiteral("no company connection");
        return r;
    }
    // The clearing must come first, or it would wipe the new marks. Zero rows changed counts as
    // success, since there may be no form or bill to mark.
    const bool ok = c->inTransaction([&] { return c->exec(clear) >= 0 && c->exec(mark) >= 0; });
    r.ok = ok;
    if (!ok) r.error = c->lastError();
    return r;
}

} // namespace

// Marks entered by hand on C forms are cleared too and return only where a bill carries the
// number. ROW_NUMBER leaves one bill per number; without it the join could offer a form several
// parties and dates.
Result updateCForms()
{
    // One bill per number: the latest by date, then uid.
    return runUpdate(
        QStringLiteral("UPDATE mcform SET received = 0, issued = 0, id_mas = 0, issuedt = '' WHERE isform47 = 0"),
        QStringLiteral("UPDATE mcform f JOIN (SELECT b.no, b.id_mas, b.cformdt FROM (SELECT TRIM(h.cform) AS no, h.id_mas, "
                       "IFNULL(h.cformdt, '') AS cformdt, ROW_NUMBER() OVER (PARTITION BY TRIM(h.cform) ORDER BY h.date DESC, h.uid DESC) AS k "
                       "FROM toprh h WHERE TRIM(IFNULL(h.cform, '')) <> '') b WHERE b.k = 1) s ON TRIM(f.formno) = s.no "
                       "SET f.received = 1, f.issued = 1, f.id_mas = s.id_mas, f.issuedt = s.cformdt WHERE f.isform47 = 0"));
}

Result updateVat47Forms()
{
    // Here the party on the form is an input, so only `received` is cleared. The test on id_mas
    // keeps a form without a party from matching a bill whose id_mas is 0.
    return runUpdate(
        QStringLiteral("UPDATE mcform SET received = 0 WHERE isform47 = 1"),
        QStringLiteral("UPDATE mcform f JOIN (SELECT DISTINCT TRIM(h.stform) AS no, h.id_mas FROM toprh h "
                       "WHERE TRIM(IFNULL(h.stform, '')) <> '') s ON TRIM(f.formno) = s.no AND f.id_mas = s.id_mas "
                       "SET f.received = 1 WHERE f.isform47 = 1 AND f.id_mas <> 0"));
}

} // namespace formbooks
