/*
 * Builds and runs the SQL that reads account ledgers from zlgr, in one database or gathered over
 * several. Amounts are signed, credits positive and debits negative, and the balances, totals and
 * contra names all rest on that. matchFirmAccounts turns a name and city into sources, readLedger
 * reads those into an opening, ordered lines and a closing, and contraAccounts then names the
 * opposite account of each line of one source. The page functions read many accounts of the
 * connected database at once. Builders and readers are tied by column position, so a changed
 * select list means a changed reader. The bool functions fill their result only on success.
 */
#include "ledgerreader.h"
#include "connection.h"
#include "firmlist.h"
#include "numbers.h"
#include "sqltext.h"
#include <QSet>

namespace {

QString table(const LedgerSource& s, const QString& name) { return sourceTable(s, name); }
QString idList(const QVector<qint64>& ids) { return accountIdList(ids); }

QString text(const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)); }

// A ledger row from columns 1 to 16 of a read: date, vn, entidx, uid, amt, running balance,
// id_mas, id_mbook, desa, desb, des3, des4, chqnar, bn, cd, disclgr.
void readLine(const RawRow& r, LedgerLine* x)
{
    // Column 0 is left to the caller: it is the source index in readLedger and the account in
    // readLedgerPage. Column 6 is a constant 0 in both reads; only readLedger puts a running
    // balance over it.
    x->date = text(r, 1);
    x->vn = r.integer(2);
    x->entidx = int(r.integer(3));
    x->uid = r.integer(4);
    x->amt = r.decimal(5);
    x->balance = r.decimal(6);
    x->account = r.integer(7);
    x->book = r.integer(8);
    x->desa = text(r, 9);
    x->desb = text(r, 10);
    x->des3 = text(r, 11);
    x->des4 = text(r, 12);
    x->chqnar = text(r, 13);
    x->bn = text(r, 14);
    x->cd = text(r, 15);
    x->disclgr = r.decimal(16);
}

// The order of the rows and of their running balance: date, voucher number, line order,
// document, amount (debits first); the source and the row's own key only break exact ties, so
// the balance follows the order in which the rows come.
// Over one source the source is the same for every row and drops out.
QString rowOrder(LedgerOrder order, bool oneSource)
{
    const QString src = oneSource ? QString() : QStringLiteral("r.src, ");
    // Ascending amount is what brings debits first, since they are negative. ByAmount leaves out
    // the line order and the document, so within one voucher number the amount decides directly.
    return order == LedgerOrder::ByAmount ? QStringLiteral("r.date, r.vn, r.amt, ") + src + QStringLiteral("r.euid")
                                          : QStringLiteral("r.date, r.vn, r.entidx, r.uid, r.amt, ") + src + QStringLiteral("r.euid");
}

// The columns of a read from the amount on; the running balance is worked out as the ordered
// rows come (a window over them made the server copy and sort the rows once more).
const QString kBalanceAndRest = QStringLiteral("r.amt, 0 AS bal, r.id_mas, r.id_mbook, r.desa, r.desb, r.des3, r.des4, r.chqnar, r.bn, r.cd, "
                                               "r.disclgr, r.euid ");

} // namespace

QString sourceTable(const LedgerSource& s, const QString& name)
{
    // Without a database the bare name is used, which the server resolves in the connection's
    // current database.
    return s.database.isEmpty() ? name : sqlIdent(s.database) + u'.' + sqlIdent(name);
}

// Gives the inside of an IN (...) list: 7 and 12 become "7,12". An empty list must still yield
// something, because MySQL rejects IN ().
QString accountIdList(const QVector<qint64>& ids)
{
    QStringList out;
    for (qint64 id : ids) out << idText(id);
    // No account matches no row: an id no table holds.
    return out.isEmpty() ? QStringLiteral("0") : out.join(u',');
}

// Returns one row of two sums, the stored openings and the movement before From, which readLedger
// adds up. They stay apart because the stored part is also reported by itself.
QString ledgerOpeningSql(const QVector<LedgerSource>& sources, const QString& from8)
{
    QStringList opening, before;
    for (const LedgerSource& s : sources) {
        if (s.storedOpening)
            opening << QStringLiteral("SELECT COALESCE(SUM(opbal),0) AS v FROM %1 WHERE id IN (%2)")
                           .arg(table(s, s.branchOpenings ? QStringLiteral("tmas") : QStringLiteral("mas")), idList(s.accounts));
        // A row without a date counts as before From.
        before << QStringLiteral("SELECT COALESCE(SUM(amt),0) AS v FROM %1 WHERE id_mas IN (%2) AND (date < %3 OR date IS NULL)")
                      .arg(table(s, QStringLiteral("zlgr")), idList(s.accounts), sqlq(from8));
    }
    // A source without stored openings adds no part, so this list can be empty even when there are
    // sources; the constant keeps the derived table valid and the sum 0 instead of NULL.
    if (opening.isEmpty()) opening << QStringLiteral("SELECT 0 AS v");
    if (before.isEmpty()) before << QStringLiteral("SELECT 0 AS v");
    // UNION ALL matters here: a plain UNION would merge two sources that both sum to 500 into a
    // single 500. The arguments are filled in one pass, so a percent sign inside an inserted part
    // is not taken for a placeholder.
    return QStringLiteral("SELECT (SELECT SUM(v) FROM (%1) o), (SELECT SUM(v) FROM (%2) b)")
        .arg(opening.join(QStringLiteral(" UNION ALL ")), before.join(QStringLiteral(" UNION ALL ")));
}

// Both dates are included, while the opening takes dates before From and rows without a date. With
// From 20240401 a row of 20240331 is in the opening and one of 20240401 is a line, so no row
// counts twice.
QString ledgerRowsSql(const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, LedgerOrder order)
{
    // One source is read straight from its ledger: as a derived table the rows were copied and
    // sorted twice.
    if (sources.size() == 1)
        return (QStringLiteral("SELECT 0 AS src, r.date, r.vn, r.entidx, r.uid, ") + kBalanceAndRest
                + QStringLiteral("FROM %2 r WHERE r.id_mas IN (%3) AND r.date BETWEEN %4 AND %5 ORDER BY %1"))
            .arg(rowOrder(order, true), table(sources[0], QStringLiteral("zlgr")), idList(sources[0].accounts), sqlq(from8), sqlq(to8));
    QStringList parts;
    // The number written as src is the position in `sources`; readLedger uses it to find the firm
    // code again, so the vector must be the same in both calls.
    for (int i = 0; i < sources.size(); ++i)
        parts << QStringLiteral("SELECT %1 AS src, euid, date, vn, entidx, uid, amt, id_mas, id_mbook, desa, desb, des3, des4, chqnar, bn, cd, "
                                "disclgr FROM %2 WHERE id_mas IN (%3) AND date BETWEEN %4 AND %5")
                     .arg(QString::number(i), table(sources[i], QStringLiteral("zlgr")), idList(sources[i].accounts), sqlq(from8), sqlq(to8));
    if (parts.isEmpty()) parts << QStringLiteral("SELECT 0, 0, '', 0, 0, 0, 0, 0, 0, '', '', '', '', '', '', '', 0 FROM DUAL WHERE 0");
    return (QStringLiteral("SELECT r.src, r.date, r.vn, r.entidx, r.uid, ") + kBalanceAndRest + QStringLiteral("FROM (%2) r ORDER BY %1"))
        .arg(rowOrder(order, false), parts.join(QStringLiteral(" UNION ALL ")));
}

bool readLedger(Connection* c, const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, Ledger* out,
                QString* error, LedgerOrder order)
{
    Ledger l;
    const QVariantList none;
    bool read = false;
    if (c->forEachRow(ledgerOpeningSql(sources, from8), [&](const RawRow& r) {
            l.storedOpening = r.decimal(0);
            l.opening = l.storedOpening + r.decimal(1);
            read = true;
        }) < 0
        || !read) {
        if (error) *error = c->lastError();
        return false;
    }
    QVector<LedgerLine> lines;
    // The running balance in the pass that reads the ordered rows, from the opening to the paisa.
    Decimal balance = l.opening.rounded(2);
    // With an opening of 100.00, rows of -30 and +50 get the balances 70.00 and 120.00. This holds
    // only while the rows arrive in the order of the statement; sorting the lines afterwards would
    // leave balances that no longer follow each other.
    const int rc = c->forEachRow(ledgerRowsSql(sources, from8, to8, order), [&](const RawRow& r) {
        LedgerLine& x = lines.emplace_back();
        readLine(r, &x);
        x.source = int(r.integer(0));
        // The row's key comes after the sixteen columns that readLine takes, as the last column of
        // kBalanceAndRest.
        x.euid = r.integer(17);
        balance += x.amt;
        x.balance = balance;
    });
    if (rc < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    for (LedgerLine& x : lines) {
        // The debit total is kept positive: an amount of -30 adds 30 to it. A zero amount also
        // lands in the else branch and changes nothing.
        if (x.amt > Decimal()) l.credit += x.amt;
        else l.debit -= x.amt;
        // Lines of a source with a firm code carry it in front of desa, so rows gathered from
        // several firms can be told apart.
        if (x.source >= 0 && x.source < sources.size() && !sources[x.source].fcode.isEmpty())
            x.desa = sources[x.source].fcode + u'-' + x.desa;
    }
    l.closing = l.opening + l.credit - l.debit;
    l.lines = std::move(lines);
    *out = std::move(l);
    return true;
}

// Sums one account's amounts up to and including a date. Rows without a date are not counted,
// unlike in the ledger's opening. A missing connection or a refused read also returns 0, so only
// `ok` tells that from a true zero.
Decimal ledgerSumUpTo(Connection* c, qint64 account, const QString& upto8, const QString& extraWhere, bool* ok)
{
    Decimal sum;
    bool read = false;
    // The extra condition goes in as SQL text, so the caller must have quoted its values. The
    // brackets keep an OR inside it from widening the account and date conditions.
    const QString extra = extraWhere.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(extraWhere);
    const int rc = c ? c->forEachRow(QStringLiteral("SELECT COALESCE(SUM(amt),0) FROM zlgr WHERE id_mas = %1 AND date <= %2%3")
                                         .arg(idText(account), sqlq(upto8), extra),
                                     [&](const RawRow& r) {
                                         sum = r.decimal(0);
                                         read = true;
                                     })
                     : -1;
    if (ok) *ok = rc >= 0 && read;
    return rc >= 0 ? sum : Decimal();
}

bool matchFirmAccounts(Connection* c, const QVector<Firm>& firms, const QString& name, const QString& city,
                       QVector<LedgerSource>* out, QString* error)
{
    FirmList list;
    if (!list.check(c, firms, error)) return false;
    QVector<LedgerSource> sources;
    // Each firm's accounts, and an empty read of its ledger so that a ledger it may not read is
    // named with its firm here rather than failing the gathered statement without a name.
    const bool ok = list.forEachFirm(
        c,
        [&](const Firm& f) {
            // Only the stored name and city are trimmed, so the values passed in should come
            // without surrounding spaces. The second statement returns no rows and so adds nothing
            // to the ids.
            return QStringLiteral("SELECT id FROM %1 WHERE TRIM(name) = %2 AND TRIM(city) = %3 ORDER BY id; SELECT 1 FROM %4 LIMIT 0")
                .arg(FirmList::table(f, QStringLiteral("mas")), sqlq(name), sqlq(city), FirmList::table(f, QStringLiteral("zlgr")));
        },
        [&](const Firm& f, const QVector<QStringList>& rows) {
            LedgerSource s;
            s.database = f.compdb;
            s.fcode = f.fcode;
            for (const QStringList& row : rows)
                if (!row.isEmpty()) s.accounts << row[0].toLongLong();
            // A firm without a matching account still becomes a source. Its empty account list
            // turns into id 0 in the statements, so it contributes no rows.
            sources << s;
        },
        error);
    if (!ok) return false;
    *out = std::move(sources);
    return true;
}

// The order of the returned statements is a contract with contraAccounts: the first four fill
// headers[0] to headers[3] by index, and the fifth gives the journals with a column layout of its
// own.
QStringList contraSqls(const QVector<qint64>& accounts, const QString& from8, const QString& to8)
{
    const QString rows = QStringLiteral("FROM zlgr z JOIN mbook b ON b.id = z.id_mbook %1 WHERE z.id_mas IN (%2) AND z.date BETWEEN %3 AND %4 AND %5");
    const QString ids = idList(accounts);
    const auto header = [&](const QString& tbl, const QString& books) {
        // DISTINCT is needed because one voucher can have several ledger rows on the chosen
        // accounts. The constant 0 and '' stand where the note statement has is_debacpost and the
        // return account, so one reader serves all four header statements.
        return QStringLiteral("SELECT DISTINCT z.uid, z.id_mbook, h.id_drcode, h.id_mas, 0, IFNULL(d.name,''), IFNULL(p.name,''), '' ") +
               rows.arg(QStringLiteral("JOIN %1 h ON h.uid = z.uid AND h.id_mbook = z.id_mbook LEFT JOIN mas d ON d.id = h.id_drcode "
                                       "LEFT JOIN mas p ON p.id = h.id_mas")
                            .arg(tbl),
                        ids, sqlq(from8), sqlq(to8), books);
    };
    const QString purchase = QStringLiteral("(b.book = 'PUR' AND b.retbus = 1 AND b.bktype = %1)");
    return {
        header(QStringLiteral("tpurh"), QStringLiteral("(%1 OR b.book IN ('PCR','PDR'))").arg(purchase.arg(1))),
        header(QStringLiteral("tprjh"), purchase.arg(2)),
        header(QStringLiteral("toprh"), purchase.arg(3)),
        // A note names the return account of the tax category of its first tax-summary row.
        QStringLiteral("SELECT DISTINCT z.uid, z.id_mbook, h.id_drcode, h.id_mas, IFNULL(h.is_debacpost,0), IFNULL(d.name,''), "
                       "IFNULL(p.name,''), IFNULL(a.name,'') ") +
            rows.arg(QStringLiteral("JOIN twslh h ON h.uid = z.uid AND h.id_mbook = z.id_mbook "
                                    "LEFT JOIN twslh2 t ON t.id = (SELECT MIN(t2.id) FROM twslh2 t2 WHERE t2.uid = h.uid) "
                                    "LEFT JOIN mstcat s ON s.id = t.id_mstcat LEFT JOIN mas a ON a.id = s.id_masr "
                                    "LEFT JOIN mas d ON d.id = h.id_drcode LEFT JOIN mas p ON p.id = h.id_mas"),
                     ids, sqlq(from8), sqlq(to8), QStringLiteral("b.book IN ('SCR','SCD')")),
        // A journal's first line of each sign.
        QStringLiteral("SELECT f.uid, f.id_mbook, f.sg, IFNULL(m.name,'') FROM (SELECT j.uid, j.id_mbook, SIGN(j.amt) AS sg, MIN(j.euid) AS e "
                       "FROM tjll j JOIN (SELECT DISTINCT z.uid, z.id_mbook ") +
            rows.arg(QString(), ids, sqlq(from8), sqlq(to8), QStringLiteral("b.book = 'J01'")) +
            QStringLiteral(") v ON v.uid = j.uid AND v.id_mbook = j.id_mbook WHERE j.amt <> 0 GROUP BY j.uid, j.id_mbook, SIGN(j.amt)) f "
                           "JOIN tjll l ON l.euid = f.e LEFT JOIN mas m ON m.id = l.id_mas"),
    };
}

// `names` gets one entry per line, at the same index. The voucher tables are read from the
// connected database only, so lines of other sources stay empty. `accounts` and the dates must
// cover the lines passed in, or their vouchers are not found and the names come out empty.
bool contraAccounts(Connection* c, qint64 ledgerAccount, int ownSource, const QVector<qint64>& accounts, const QString& from8,
                    const QString& to8, const QVector<LedgerLine>& lines, QVector<QString>* names, QString* error)
{
    struct Book {
        QString code, name;
        bool retbus = false;
        int bktype = 0;
    };
    QHash<qint64, Book> books;
    struct Header {
        qint64 drcode = 0, party = 0;
        bool debitPosted = false;
        QString drName, partyName, returnName;
    };
    // One map a voucher kind: tpurh, tprjh, toprh, twslh; journals by sign.
    QHash<QPair<qint64, qint64>, Header> headers[4];
    QHash<QPair<qint64, qint64>, QString> journalBySign[2];   // [0] credit lines, [1] debit lines
    const auto fail = [&] {
        if (error) *error = c->lastError();
        return false;
    };
    if (c->forEachRow(QStringLiteral("SELECT id, book, name, IFNULL(retbus,0), IFNULL(bktype,0) FROM mbook"), [&](const RawRow& r) {
            books.insert(r.integer(0), Book{text(r, 1).trimmed(), text(r, 2).trimmed(), r.integer(3) == 1, int(r.integer(4))});
        }) < 0)
        return fail();
    const QStringList sqls = contraSqls(accounts, from8, to8);
    for (int k = 0; k < 4; ++k)
        if (c->forEachRow(sqls[k], [&](const RawRow& r) {
                Header h{r.integer(2), r.integer(3), r.integer(4) == 1, text(r, 5).trimmed(), text(r, 6).trimmed(), text(r, 7).trimmed()};
                headers[k].insert({r.integer(0), r.integer(1)}, h);
            }) < 0)
            return fail();
    if (c->forEachRow(sqls[4], [&](const RawRow& r) {
            journalBySign[r.integer(2) < 0 ? 1 : 0].insert({r.integer(0), r.integer(1)}, text(r, 3).trimmed());
        }) < 0)
        return fail();

    QVector<QString> out(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const LedgerLine& x = lines[i];
        if (x.source != ownSource) continue;
        const auto bk = books.constFind(x.book);
        // A line whose book is not in mbook keeps an empty name.
        if (bk == books.cend()) continue;
        const QPair<qint64, qint64> key{x.uid, x.book};
        const bool debit = x.amt.isNegative();
        // The party when the ledger is the voucher's debit account or the row is on `partySide`;
        // otherwise the debit account.
        const qint64 own = ledgerAccount != 0 ? ledgerAccount : x.account;
        // The comparison and `partySide` are joined before the choice is made. For a purchase with
        // debit account 40 and party 7, the ledger of 40 shows the party, and the credit row in
        // the ledger of 7 shows the name of 40.
        const auto byDebitAccount = [&](const Header& h, bool partySide) { return own == h.drcode || partySide ? h.partyName : h.drName; };
        const QString& code = bk->code;
        // The types 1, 2 and 3 pick tpurh, tprjh and toprh. A PUR book outside this condition
        // falls through to the last branch and shows its own name.
        if (code == u"PUR" && bk->retbus && bk->bktype >= 1 && bk->bktype <= 3) {
            out[i] = byDebitAccount(headers[bk->bktype == 1 ? 0 : bk->bktype == 2 ? 1 : 2].value(key), debit);
        } else if (code == u"PCR" || code == u"PDR") {
            // These books share tpurh with the first kind, but here the credit rows are the ones
            // that name the party, hence the reversed sign.
            out[i] = byDebitAccount(headers[0].value(key), !debit);
        } else if (code == u"SCR" || code == u"SCD") {
            const Header h = headers[3].value(key);
            // A note with is_debacpost set follows the purchase rule. Otherwise the sign alone
            // decides: debit rows name the party and credit rows the return account.
            out[i] = h.debitPosted ? byDebitAccount(h, debit) : debit ? h.partyName : h.returnName;
        } else if (code == u"J01") {
            // The first line of the other sign than the row's.
            out[i] = journalBySign[debit ? 0 : 1].value(key);
        } else {
            out[i] = bk->name;
        }
    }
    *names = std::move(out);
    return true;
}

// Finds which accounts have a non-zero entry up to the date. Credits and debits are summed apart,
// so an account with +500 and -500 is found although its balance is 0, while one with only zero
// amounts is not. An empty account list gives an empty set without asking the server.
bool accountsWithEntries(Connection* c, const QVector<qint64>& accounts, const QString& upto8, QSet<qint64>* out, QString* error)
{
    QSet<qint64> found;
    if (!accounts.isEmpty()
        && c->forEachRow(QStringLiteral("SELECT id_mas FROM zlgr WHERE id_mas IN (%1) AND date <= %2 GROUP BY id_mas "
                                        "HAVING SUM(CASE WHEN amt > 0 THEN amt ELSE 0 END) <> 0 OR SUM(CASE WHEN amt < 0 THEN amt ELSE 0 END) <> 0")
                             .arg(idList(accounts), sqlq(upto8)),
                         [&](const RawRow& r) { found.insert(r.integer(0)); }) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    *out = std::move(found);
    return true;
}

QString ledgerPageBeforeSql(const QVector<qint64>& accounts, const QString& from8, const QString& to8)
{
    // The upper limit counts when From lies after To: with From 20240601 and To 20240430 the rows
    // of May are left out. Accounts without such rows get no entry, and stored openings are not
    // part of these sums.
    return QStringLiteral("SELECT id_mas, SUM(amt) FROM zlgr WHERE id_mas IN (%1) AND ((date < %2 AND date <= %3) OR date IS NULL) "
                          "GROUP BY id_mas")
        .arg(idList(accounts), sqlq(from8), sqlq(to8));
}

QString ledgerPageRowsSql(const QVector<qint64>& accounts, const QString& from8, const QString& to8)
{
    // id_mas is selected twice: first as the grouping key, then in the place where readLine
    // expects the account. Ordering by it first keeps each account's rows together, which
    // readLedgerPage relies on.
    return QStringLiteral("SELECT id_mas, date, vn, entidx, uid, amt, 0, id_mas, id_mbook, desa, desb, des3, des4, chqnar, bn, cd, disclgr FROM zlgr "
                          "WHERE id_mas IN (%1) AND date >= %2 AND date <= %3 ORDER BY id_mas, date, vn, entidx, uid, amt, euid")
        .arg(idList(accounts), sqlq(from8), sqlq(to8));
}

bool readLedgerPage(Connection* c, const QVector<qint64>& accounts, const QString& from8, const QString& to8, LedgerPage* out,
                    QString* error)
{
    LedgerPage p;
    const auto fail = [&] {
        if (error) *error = c->lastError();
        return false;
    };
    if (accounts.isEmpty()) {
        *out = std::move(p);
        return true;
    }
    if (c->forEachRow(ledgerPageBeforeSql(accounts, from8, to8), [&](const RawRow& r) { p.before.insert(r.integer(0), r.decimal(1)); }) < 0)
        return fail();
    QVector<LedgerLine>* into = nullptr;
    qint64 current = 0;
    if (c->forEachRow(ledgerPageRowsSql(accounts, from8, to8), [&](const RawRow& r) {
            const qint64 account = r.integer(0);
            // The null test catches the first row even if its account equals the starting value 0.
            // `into` is renewed whenever another account's entry is looked up, so it is not used
            // after an insertion that could move the lists.
            if (!into || account != current) {
                current = account;
                into = &p.lines[account];
            }
            readLine(r, &into->emplace_back());
        }) < 0)
        return fail();
    *out = std::move(p);
    return true;
}
