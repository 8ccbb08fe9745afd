/*
 * Builds the callbacks of an agent statement that lists bills with their receipts, discount and
 * due. The start callback prints the headings, the agent callback runs agentStep for one agent,
 * and the finish callback prints the grand total. The first agentStep reads the documents into a
 * Run that the callback holds, and later agents draw on that same read. A step that prints an
 * agent adds its sums to the caller's grand vector, so finish has to come last.
 */
#include "invoicestatement.h"
#include "agentdocuments.h"
#include "analysisframe.h"
#include "commissionstatement.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "xmlobj.h"
#include <QDate>
#include <QSet>
#include <memory>

namespace {

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// Positions in one agent's sums and in the grand totals alike. GCount is their size, so a new
// total goes before it.
enum Grand { GAmount, GOtherDebit, GReceived, GReturn, GDiscAdj, GDue, GCount };
constexpr int kColumns = 12;
const QString kText = QStringLiteral("Str_Arn-9"), kNumber = QStringLiteral("No_Cell9"), kTotal = QStringLiteral("No_Colh7-B");

QStringList rowStyles()
{
    QStringList s;
    // Columns 0 to 2 (party, number, date) hold text, columns 3 to 11 the figures.
    for (int c = 0; c < kColumns; ++c) s << (c < 3 ? kText : kNumber);
    return s;
}

// A total line: columns 1 to 11 in the bold boxed style.
void totalRow(xmlobj& rep, const QVariantList& cells)
{
    // The total style sits in colhdngs1 for this one line; without the restore below, the report
    // would keep it for what follows.
    const QStringList kept = rep.colhdngs1;
    rep.colhdngs1 = QStringList(kColumns - 1, kTotal);
    statementTotalLine(rep, cells);
    rep.colhdngs1 = kept;
}

// Eight cells for columns 3 to 10, blank under REC.DT and DAYS. The caller puts three cells in
// front; no percentage is given.
QVariantList sumCells(const QVector<Decimal>& t)
{
    return {num(t[GAmount]), num(t[GOtherDebit]), QString(), QString(), num(t[GReceived]), num(t[GReturn]), num(t[GDiscAdj]), num(t[GDue])};
}

struct Run {
    AgentDocuments docs;
    bool read = false;
};

bool agentStep(Run& run, xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)
{
    AgentDocuments& docs = run.docs;
    if (!run.read) {
        run.read = true;
        QString why;
        AgentReadExtras extras;
        extras.returns = extras.agentRows = true;
        // One read covers the marked agents together, not just this one. Failure shows the reason
        // and returns false, while an agent without bills returns true further down.
        if (!docs.read(Connection::get(ctx().compcn), in, takenAgents(in, AgentRule::Marked), &why, false, extras)) {
            msg::serverError(why);
            return false;
        }
    }
    if (!docs.hasSalesBooks()) {
        msg::show({kNoSalesBook, kNoSalesBookTitle, msg::Icon::Error});
        return true;
    }
    QVector<AgentBill> bills = docs.bills(agent.id);
    if (bills.isEmpty()) return true;
    std::stable_sort(bills.begin(), bills.end(), [](const AgentBill& a, const AgentBill& b) {
        // Dates and numbers compare as text, so on the same day bill 10 comes before bill 9.
        if (const int c = QString::compare(a.date, b.date)) return c < 0;
        return QString::compare(a.bn, b.bn) < 0;
    });

    const bool detail = !in.agentSummary;
    const QString start = in.cfrom(), last = in.cto();
    const QStringList styles = rowStyles();
    const auto write = [&](const QVariantList& cells) { rep.writeLine(cells, styles); };
    const auto isReturnBook = [&](qint64 book) { return docs.creditBooks().contains(book) || docs.greyPurchaseBooks().contains(book); };
    // One set for all the agent's bills, handed to discountOnce with each row, so it must not be
    // made anew per bill.
    QSet<qint64> discountsTaken;
    QVector<Decimal> sums(GCount);

    if (detail) rep.writeLine({QStringLiteral("AGENT : ") + agent.name});
    for (const AgentBill& b : bills) {
        // Amount and tax split the net between them: net 1050 with tax 50 and no cess or rounding
        // gives 1000 and 50.
        const Decimal amount = b.net - b.cess - b.tax - b.rounding;
        const Decimal tax = b.tax + b.rounding + b.cess;
        // Goods 1000 and tax 50 against a net of 1052 differ by 2, so the number gets a $; a
        // difference of exactly 1 does not.
        const bool marked = (b.net - (b.goods + b.tax + b.rounding)).abs() > Decimal(1);
        Decimal received, returnAdj, due;
        QString firstDate;
        for (int at : docs.billRows(b.party, b.bn, b.bndt)) {
            const OutstandingRow& o = docs.row(at);
            // Stands before the sales book test, so a sales book row counts in the due but not in
            // the receipts or the first date.
            due -= o.settles();
            if (docs.salesBooks().contains(o.book)) continue;
            if (firstDate.isEmpty() || o.date < firstDate) firstDate = o.date;
            Decimal d;
            const bool discountRow = docs.discountOnce(o, discountsTaken, d);
            // The condition joins both tests: discount and return book rows lose d, the others
            // lose interest and gain TDS. The return adjustment leaves both and is gathered in
            // returnAdj.
            received += discountRow || isReturnBook(o.book) ? o.amt - d - o.sretadj : o.amt - o.intr - o.sretadj + o.tds;
            returnAdj += o.sretadj;
        }
        // The test keeps a bill without receipts at zero instead of minus its tax.
        if (received > Decimal()) received -= tax;
        // The due keeps its sign: an overpaid invoice shows the credit left, DISC./ADJ the residual.
        if (due > Decimal()) due -= tax;
        // The part of the amount nothing else explains. Net 1050, tax 50, receipts 1030 and no
        // due: received becomes 980, 1000 - 980 leaves 20, and on the base of 1000 that is 2
        // percent.
        const Decimal discAdj = (amount - received) - due - returnAdj;
        // Unlike amount, the base keeps the cess.
        const Decimal base = b.net - b.tax - b.rounding;
        const Decimal percent = b.net.isZero() || base.isZero() ? Decimal() : (discAdj * Decimal(100)).dividedBy(base, 2);
        if (detail) {
            QString recDate, days;
            if (!firstDate.isEmpty()) {
                const QDate billDate = c8tod(b.date);
                const QDate paid = c8tod(firstDate);
                recDate = analysis::shortDate(paid);
                // Both end days count: a bill paid on its own date shows 1, nine days later 10.
                days = QString::number(billDate.daysTo(paid) + 1);
            }
            // returnAdj has no column here; it only lowers the DISC./ADJ figure, and RETURN stays
            // blank.
            write({b.name + u' ' + b.billCity, marked ? b.bn + u'$' : b.bn, analysis::longDate(b.date), num(amount), QString(), recDate, days,
                   num(received), QString(), num(discAdj), num(due), num(percent)});
        }
        // Summed outside the detail test, so the summary line shows the same totals.
        sums[GAmount] += amount;
        sums[GReceived] += received;
        sums[GDue] += due;
        sums[GDiscAdj] += discAdj;
    }

    if (in.printPart) {
        // The bill-wise items naming the agent, of any party, grouped by party, bill date and number.
        const int rows = docs.rowCount();
        // The grouping needs equal party, bill date and number to lie next to each other. The
        // inner loop takes at least the group's first row, so g moves on even when the group is
        // skipped.
        for (int g = 0; g < rows;) {
            const OutstandingRow& first = docs.row(g);
            const OutstandingRow* head = nullptr;
            Decimal net;
            for (; g < rows; ++g) {
                const OutstandingRow& o = docs.row(g);
                if (o.party != first.party || o.bndt != first.bndt || o.bn != first.bn) break;
                if (o.agent != agent.id || o.bndt < start) continue;
                // The first row naming the agent, billed on or after the start, heads the group;
                // its book and date decide for the whole group.
                if (!head) head = &o;
                net += o.amt + o.disc + o.tds + o.bcomm - o.intr;
            }
            if (!head || net.isZero() || docs.salesBooks().contains(head->book) || isReturnBook(head->book) || head->date > last) continue;
            const Decimal otherDebit = net < Decimal() ? -net : Decimal();
            const Decimal rec = net > Decimal() ? net : Decimal();
            // The due is the net with its sign turned: net -300 gives other debit 300 and due 300,
            // net 200 gives received 200 and due -200.
            const Decimal itemDue = net < Decimal() ? otherDebit : -net;
            if (detail)
                write({docs.partyName(head->party), head->bn + u'.', analysis::longDate(head->date), QString(), num(otherDebit), QString(), QString(),
                       num(rec), QString(), QString(), num(itemDue)});
            sums[GOtherDebit] += otherDebit;
            sums[GReceived] += rec;
            sums[GDue] += itemDue;
        }

        bool any = false;
        for (const ReturnDocument& d : docs.returnDocuments()) {
            // When the agent comes from the master, returns whose party has no agent there are
            // left out.
            if (d.agent != agent.id || (in.agentFromMaster && d.partyAgent == 0)) continue;
            if (!any && detail) rep.newline();
            any = true;
            Decimal billDue;
            // A negative row means the return has no outstanding entry, and its due stays zero.
            // Otherwise the due is the size of the sum over that bill's rows, whatever its sign.
            if (const int r = docs.firstRowOf(d.book, d.uid); r >= 0) {
                Decimal sum;
                for (int at : docs.billRows(d.party, docs.row(r).bn, docs.row(r).bndt)) sum += docs.row(at).amt;
                billDue = sum.abs();
            }
            if (detail)
                write({d.name, QStringLiteral("G.R.") + d.bn, analysis::longDate(d.date), QString(), QString(), QString(), QString(), QString(),
                       num(d.amount()), QString(), num(billDue)});
            sums[GReturn] += d.amount();
            sums[GDue] += billDue;
        }
    }

    const Decimal percent = sums[GAmount].isZero() ? Decimal() : (sums[GDiscAdj] * Decimal(100)).dividedBy(sums[GAmount], 2);
    const QVariantList values = QVariantList{num(sums[GAmount]), num(sums[GOtherDebit]), QString(), QString(), num(sums[GReceived]),
                                             num(sums[GReturn]), num(sums[GDiscAdj]), num(sums[GDue]), num(percent)};
    if (detail) {
        rep.newline();
        totalRow(rep, QVariantList{QStringLiteral("Agent Total "), QString(), QString()} << values);
        const QStringList span{QStringLiteral("Str_Cell1,2")};
        // With Print Part on, received includes the other items' receipts too. A received total of
        // 25000 at rate 2 gives 500.
        const Decimal commission = (sums[GReceived] * agent.comm).dividedBy(Decimal(100), 0);
        rep.writeLine({QStringLiteral("Commission Rate @ ") + agent.comm.toString(2) + u'%'}, span);
        rep.writeLine({QStringLiteral("Commission on "), QString(), QString(), num(sums[GReceived])}, span);
        rep.writeLine({QStringLiteral("Commission "), QString(), QString(), num(commission)}, span);
        if (const Decimal tds = commissionTds(commission); !tds.isZero())
            rep.writeLine({QStringLiteral("TDS @ 5%"), QString(), QString(), num(tds)}, span);
    } else {
        rep.writeLine(QVariantList{agent.name, QString(), QString()} << values);
        rep.newline();
    }
    // Reached only by agents with bills; the earlier returns leave the grand totals untouched. The
    // vector needs GCount entries.
    for (int k = 0; k < GCount; ++k) grand[k] += sums[k];
    return true;
}

} // namespace

AgentStatement invoiceStatement()
{
    // Copies of the callback share this Run, so the documents are still read once. Another call of
    // invoiceStatement starts with a fresh one.
    auto run = std::make_shared<Run>();
    AgentStatement st;
    st.grandTotals = GCount;
    st.start = [](xmlobj& rep, const StatementInputs& in) {
        QVector<StatementColumn> cols;
        // The order here must match the twelve cells that agentStep writes.
        for (const char* h : {"PARTY", "INV.NO", "DATE", "AMOUNT", "OTH.DR..AMT", "REC.DT", "DAYS", "RECEIVED", "RETURN", "DISC./ADJ", "DUE AMT", "DISC %"})
            cols.append({QString::fromLatin1(h), 70});
        startStatementPage(rep, in, QStringLiteral("Agent/Party Wise Sales & Due detail "), cols);
    };
    st.agentStep = [run](xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand) {
        return agentStep(*run, rep, in, agent, grand);
    };
    st.finish = [](xmlobj& rep, const StatementInputs&, const QVector<Decimal>& grand) {
        rep.newline();
        totalRow(rep, QVariantList{QStringLiteral("Grand Total "), QString(), QString()} << sumCells(grand));
    };
    return st;
}
