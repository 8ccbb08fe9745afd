#include "feltinvoices.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"

#include <QtDebug>
#include <iterator>

namespace feltinvoicing {

QString S(const char* s) { return QString::fromLatin1(s); }

Connection* company() { return Connection::get(ctx().compcn); }

QString yearScope(qint64 book, qint64 branch)
{
    return S("id_mbook = %1 AND id_mbrnch = %2 AND `date` BETWEEN %3 AND %4")
        .arg(idText(book), idText(branch), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

// The invoice lines of a run's report lines: one each, in the report lines' order.
LineMaker reportLines(qint64 category, qint64 agent)
{
    return [category, agent](const LineRows& src, const QString&, LineRows* out, QString* error) {
        const char* const need[] = {"euid", "id_mas", "id_mbrnch", "id_masfelt", "id_mprd", "pcs", "price", "amt", "rptno",
                                    "inwardno", "outno", "date"};
        // Each column looked up once, not once a line.
        int at[std::size(need)];
        for (size_t i = 0; i < std::size(need); ++i)
            if ((at[i] = src.column(QLatin1String(need[i]))) < 0) {
                *error = S("The report lines carry no ") + QLatin1String(need[i]);
                return false;
            }
        out->columns = QStringList{S("id_mbrnch"), S("id_mas"), S("cscr"), S("id_magt"), S("uid_recuid"), S("id_recmas"),
                                   S("id_mprd"), S("pcs"), S("meter"), S("price"), S("priceon"), S("amt"), S("id_mstcat"),
                                   S("lotno"), S("baleno"), S("psno"), S("psdt"), S("uid_buid")};
        // Whole numbers of the report as the texts of the line; right-aligned after the insert.
        auto whole = [](const QVariant& v) { return QString::number(v.toString().trimmed().toDouble(), 'f', 0); };
        const QVariant one = S("1"), zero = S("0"), perPiece = S("P");
        out->rows.reserve(src.rows.size());
        for (const QVariantList& l : src.rows) {
            const auto v = [&](int i) { return at[i] < l.size() ? l[at[i]] : QVariant(); };
            const QVariant euid = v(0);
            out->rows << QVariantList{v(2), v(1), one, agent, euid, v(3), v(4), v(5), zero, v(6), perPiece, v(7), category,
                                      whole(v(8)), whole(v(9)), whole(v(10)), v(11).toString().trimmed(), euid};
        }
        return true;
    };
}

struct Party {
    qint64 id = 0, agent = 0, transport = 0;
    QString name, add1, city;
};

QString nextNumberSql(qint64 book, qint64 branch)
{
    return S("SELECT CAST(IFNULL(MAX(CAST(TRIM(bn) AS DECIMAL(20,0))), 0) + 1 AS SIGNED), IFNULL(MAX(`date`), ''), "
             "(SELECT IFNULL(itemlmt, 0) FROM mbook WHERE id = %1) FROM tslsh WHERE %2")
        .arg(idText(book), yearScope(book, branch));
}

void nextNumberOf(const RawRow& row, FeltNumber* n)
{
    n->number = row.integer(0);
    const QDate d = c8tod(QString::fromUtf8(row.bytes(1)));
    n->date = d.isValid() ? d : today();
    n->itemLimit = int(row.integer(2));
    n->ok = true;
}

// What one invoice of a party starts from, read in one round trip: the party's pending report
// lines of the branch (at most `limit`, 0: all) with the party's row.
struct Step {
    bool ok = false;
    Party party;
    QVector<qint64> lines;
    LineRows rows;      // the lines as the invoice's maker reads them
    QVariant creditDays;
    Decimal amount;     // the lines' amounts, as the invoice lines store them
};

// The report line's columns the invoice lines are made from, read with the party's row.
const char* const kLineColumns[] = {"euid", "id_mas", "id_mbrnch", "id_masfelt", "id_mprd", "pcs", "price", "amt", "rptno",
                                    "inwardno", "outno", "date"};
constexpr unsigned kPartyColumns = 6;   // name, add1, city, id_magt, id_mtpt, crday
constexpr unsigned kAmountColumn = kPartyColumns + 7;   // amt among the line columns

QString stepSql(qint64 party, const FeltRun& run)
{
    QStringList cols;
    for (const char* n : kLineColumns) cols << S("t.`%1`").arg(QLatin1String(n));
    QString sql = S("SELECT m.name, m.add1, m.city, m.id_magt, m.id_mtpt, m.crday, %1 FROM tftrpt t JOIN mas m ON m.id = t.id_mas "
                    "WHERE t.id_mas = %2 AND t.id_mbrnch = %3 AND t.uid_buid = 0 ORDER BY t.id_masfelt, t.`date`, t.outno, t.euid")
                      .arg(cols.join(u','), idText(party), idText(run.branch));
    if (run.itemLimit > 0) sql += S(" LIMIT ") + QString::number(run.itemLimit);
    return sql;
}

// A row of stepSql's read into the step of `party`.
void stepRow(Step& st, qint64 party, const RawRow& r)
{
    if (st.rows.columns.isEmpty())
        for (const char* n : kLineColumns) st.rows.columns << QLatin1String(n);
    if (st.lines.isEmpty()) {
        st.party.id = party;
        st.party.name = QString::fromUtf8(r.bytes(0)).trimmed();
        st.party.add1 = QString::fromUtf8(r.bytes(1)).trimmed();
        st.party.city = QString::fromUtf8(r.bytes(2)).trimmed();
        st.party.agent = r.integer(3);
        st.party.transport = r.integer(4);
        if (!r.isNull(5)) st.creditDays = QString::fromUtf8(r.bytes(5));
    }
    st.lines << r.integer(kPartyColumns);
    st.amount += r.decimal(kAmountColumn).rounded(2);
    QVariantList row;
    for (unsigned i = kPartyColumns; i < r.count; ++i) row << (r.isNull(i) ? QVariant() : QVariant(QString::fromUtf8(r.bytes(i))));
    st.rows.rows << row;
}

Step readStep(Connection* c, qint64 party, const FeltRun& run)
{
    Step st;
    st.ok = c->forEachRow(stepSql(party, run), [&](const RawRow& r) { stepRow(st, party, r); }) >= 0;
    if (!st.ok) qWarning().noquote() << "felt invoices: pending lines not read:" << c->lastError();
    return st;
}

// Inside the invoice's transaction, after its lines and marks: the posting of the invoice stored
// just now (no bill-wise rows of its own yet), undone with the invoice when it fails. Its reads
// go with the lines and the marks.
bool finish(qint64 uid, const InvoiceBuild::Reader& readWith)
{
    PostingInput in;
    in.bk1 = S("SLI");
    in.invflh = S("tslsh");
    in.invflh2 = S("tslsh2");
    in.withinCaller = true;
    // The posting is the invoice's last step: its rows go with the commit.
    in.endsCaller = true;
    in.billRows.emplace();
    in.readWith = readWith;
    int posted = 0;
    farepl(uid, in, posted);
    return posted == 1;
}

} // namespace feltinvoicing

FeltNumber feltNextNumber(qint64 book, qint64 branch)
{
    using namespace feltinvoicing;
    FeltNumber n;
    Connection* c = company();
    if (!c) {
        n.error = S("No company is open");
        return n;
    }
    const int r = c->forEachRow(nextNumberSql(book, branch), [&](const RawRow& row) { nextNumberOf(row, &n); });
    if (r < 0) {
        n.ok = false;
        n.error = c->lastError();
    }
    return n;
}

QString feltPartiesSql(qint64 book, qint64 branch, const QDate& from, const QDate& to)
{
    return feltinvoicing::S("SELECT m.name, m.add1, m.city, m.id, m.id_magt, m.id_mtpt FROM mas m WHERE m.id IN "
                            "(SELECT t.id_mas FROM tftrpt t WHERE t.uid_buid = 0 AND t.id_mbook = %1 AND t.id_mbrnch = %2 "
                            "AND t.`date` BETWEEN %3 AND %4) ORDER BY m.name, m.id")
        .arg(idText(book), idText(branch), sqlq(dtos(from)), sqlq(dtos(to)));
}

FeltRunResult runFeltInvoices(const FeltRun& run)
{
    using namespace feltinvoicing;
    FeltRunResult out;
    Connection* c = company();
    if (!c) {
        out.error = S("No company is open");
        return out;
    }
    const FamilyLoad fam = loadVoucherFamily(S("SLI"), run.book, FamilyScreen::Entry);
    if (!fam.ok) {
        out.error = fam.error;
        msg::error(out.error);
        return out;
    }
    const qint64 category = c->scalar(S("SELECT id FROM mstcat WHERE pursal = 'S' ORDER BY id LIMIT 1")).toLongLong();
    // The tax categories the posting reads, for the whole run.
    const QString stc = S("stc");
    if (loadPostingCategories(stc) < 0) {
        out.error = c->lastError();
        msg::error(out.error);
        return out;
    }
    bool first = true;
    const QString number = run.number.trimmed();
    out.ok = true;
    for (qint64 partyId : run.parties) {
        for (bool more = true; more;) {
            InvoiceBuild b;
            b.family = fam.family;
            b.book = run.book;
            b.branch = run.branch;
            b.date = run.date;
            // The first takes the number and date of the boxes, the number checked under the
            // book's lock; the later ones the book's next number and latest date under the same
            // lock. An invoice taking the next number reads its party's pending lines with it,
            // under the lock, so that it never meets lines billed by another desktop's invoice
            // of the book.
            const bool given = first && !number.isEmpty();
            b.number = first ? number : QString();
            b.latestDate = !first;
            // The number and date are taken as they stand: a number above a later-dated one is
            // no question here.
            b.ask = [](const QString&, const QString&) { return true; };
            b.backDateAccepted = true;
            Step st;
            // The invoice of the party's lines read: its header, lines and marks.
            const auto lined = [&](InvoiceBuild& in) {
                if (st.lines.isEmpty()) return false;
                const Party& party = st.party;
                in.header.set(S("ID_MAS1"), party.id);
                in.header.set(S("NAME1"), party.name);
                in.header.set(S("ADD11"), party.add1);
                in.header.set(S("CITY1"), party.city);
                in.header.set(S("CSCR1"), S("1"));
                in.header.set(S("ID_MAGT1"), party.agent);
                in.header.set(S("ID_MTPT1"), party.transport);
                in.header.set(S("NOBALES1"), qint64(st.lines.size()));
                in.header.set(S("AMT1"), st.amount);
                in.header.set(S("NETAMT1"), st.amount);
                const auto dated = [creditDays = st.creditDays](const QDate& date, ValueBag& header) {
                    header.set(S("GRDT1"), dtos(date));
                    header.set(S("ORDDT1"), dtos(date));
                    header.set(S("DUEDATE1"), invoiceDueDate(date, creditDays));
                };
                dated(run.date, in.header);
                in.dated = [&run, dated](qint64 next, const QDate& date, ValueBag& header) {
                    dated(date, header);
                    if (run.shown) run.shown(next, date);
                };
                in.lineIds = st.lines;
                in.sourceRows = st.rows;
                in.maker = reportLines(category, party.agent);
                in.marks = {SourceMark{S("tftrpt"), S("euid"), st.lines, {{S("uid_buid"), MarkValue::Invoice}}}};
                return true;
            };
            if (given) {
                st = readStep(c, partyId, run);
                if (!st.ok) {
                    out.ok = false;
                    out.error = S("Cant Save data, Some Error Occured");
                    msg::error(out.error, S("ZAV::Error"));
                    break;
                }
                if (!lined(b)) break;
            } else {
                b.readsWithNumber = stepSql(partyId, run);
                b.readWithNumber = [&st, partyId](const RawRow& r) { stepRow(st, partyId, r); };
                b.ready = lined;
            }
            b.headerColumns << S("ID_MAGT") << S("ID_MTPT") << S("GRDT") << S("ORDDT");
            b.lineTable = S("tftrpt");
            // The report's numbers right-aligned in ten, as the sales screens keep them.
            b.lineSets = {S("l.lotno = LPAD(TRIM(l.lotno), 10, ' ')"), S("l.baleno = LPAD(TRIM(l.baleno), 10, ' ')"),
                          S("l.psno = LPAD(TRIM(l.psno), 10, ' ')")};
            b.afterReading = finish;
            const InvoiceRunResult r = buildInvoices({b});
            if (!r.ok) {
                out.ok = false;
                out.error = r.error;
                break;
            }
            // No lines pending: the party is billed.
            if (r.made.isEmpty()) break;
            // Lines are left for another invoice only when the book's limit cut them.
            more = run.itemLimit > 0 && st.lines.size() >= run.itemLimit;
            out.made << r.made;
            first = false;
        }
        if (!out.ok) break;
    }
    local::unUSE(stc);
    return out;
}
