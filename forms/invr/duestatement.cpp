/*
 * Produces the agent and party sales and due statements as sets of three callbacks: start writes
 * the page heading and columns, agentStep adds one agent's lines, and finish prints the grand
 * totals. dueStatement() works out its figures here from bills and outstanding rows, adding them
 * up from bill to party to agent to grand total. dueFrameStatement() passes each agent to a body
 * registered for the period, or to settlementStep() when there is none. Each statement captures a
 * run object that its step calls share.
 */
#include "duestatement.h"
#include "agentdocuments.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "screens.h"
#include "settlementstatement.h"
#include "tempfiles.h"
#include "xmlobj.h"
#include <QMap>
#include <QSet>
#include <memory>

namespace {

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// The six figures every level adds up.
struct Figures {
    Decimal amount, otherDebit, received, returned, discAdj, due;
    void add(const Figures& o)
    {
        amount += o.amount;
        otherDebit += o.otherDebit;
        received += o.received;
        returned += o.returned;
        discAdj += o.discAdj;
        due += o.due;
    }
    QVariantList cells() const { return {num(amount), num(otherDebit), num(received), num(returned), num(discAdj), num(due)}; }
};

// Positions in the grand total list, with GCount as its length. The order must match
// Figures::cells() and the pointer array in agentStep(), because the sums are added and printed by
// position.
enum Grand { GAmount, GOtherDebit, GReceived, GReturn, GDiscAdj, GDue, GCount };

// Gives two decimals, and 0 for a zero whole, which avoids a division by zero. A part of 50 in
// 2000 gives 2.50.
Decimal percentOf(const Decimal& part, const Decimal& whole)
{
    return whole.isZero() || part.isZero() ? Decimal() : (part * Decimal(100)).dividedBy(whole, 2);
}

// A stored 8-character year-month-day text as a date; invalid when it is none.
QDate storedDate(const QString& c8)
{
    if (c8.size() != 8) return {};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        // Only ASCII digits pass. A general digit test would let in digits of other scripts, for
        // which subtracting u'0' gives a wrong value.
        const char16_t ch = c8[i].unicode();
        if (ch < u'0' || ch > u'9') return {};
        v[i] = ch - u'0';
    }
    // "20240305" becomes 5 March 2024; eight digits that form no calendar day, such as "20240231",
    // give an invalid date.
    return QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
}

// Days from a stored 8-character date to the period's end, both counted. A text that is no
// date is logged and counted as `fallback`.
int daysToEnd(const QString& c8, const QDate& fallback, const QDate& end, const char* what, const QString& bn)
{
    QDate d = storedDate(c8);
    if (!d.isValid()) {
        createlog(QStringLiteral("due statement: %1 %2: date '%3' is no date").arg(QString::fromLatin1(what), bn, c8));
        d = fallback;
    }
    // From 1 to 31 March daysTo() gives 30, and counting both ends makes it 31. A date after the
    // end gives zero or less.
    return int(d.daysTo(end)) + 1;
}

// State that lasts over all agents of one statement. The documents are read once, and
// interestTaken is not reset between agents, so a voucher that covers bills of several of them has
// its interest taken off once.
struct Run {
    AgentDocuments docs;
    bool read = false;
    QSet<qint64> interestTaken;     // journal vouchers whose interest is already off received
    QHash<QString, QString> longDates;   // the bill dates' cell texts, each made once

    const QString& longDate(const QString& c8)
    {
        // The returned reference points into the hash and may be invalid after the next insert, so
        // use or copy it at once.
        auto it = longDates.constFind(c8);
        if (it == longDates.constEnd()) it = longDates.insert(c8, analysis::longDate(c8));
        return *it;
    }
};

// A line a bill: written straight from the list, not copied through the line buffer first.
void writeCells(xmlobj& rep, const QVariantList& cells) { rep.addLine(cells, {}); }

// Writes one agent's lines and adds the agent's sums to `grand`. False means the documents could
// not be read; having no sales books or no bills for the agent returns true and adds nothing.
bool agentStep(Run& run, xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)
{
    if (!run.read) {
        run.read = true;
        QString why;
        if (!run.docs.read(Connection::get(ctx().compcn), in, takenAgents(in, AgentRule::Marked), &why)) {
            msg::serverError(why);
            return false;
        }
        // A line a bill and a few a party: the cell table is made large enough once.
        const size_t need = rep.cell.size() + (size_t(run.docs.billCount()) * 5 / 4 + 64) * size_t(rep.nocolums);
        // An estimate that only saves reallocations: 400 bills ask for room for 564 further lines.
        if (need > rep.cell.capacity()) rep.cell.reserve(need);
    }
    const AgentDocuments& docs = run.docs;
    if (!docs.hasSalesBooks()) {
        msg::show({kNoSalesBook, kNoSalesBookTitle, msg::Icon::Error});
        return true;
    }
    const QVector<AgentBill>& bills = docs.bills(agent.id);
    if (bills.isEmpty()) return true;
    const bool agentSummary = in.agentSummary;
    // The agent summary wins when both summaries are asked for, so exactly one of agentSummary,
    // partySummary and detail is true.
    const bool partySummary = in.partySummary && !agentSummary;
    const bool detail = !agentSummary && !partySummary;
    const QDate end = in.to;
    const QString start = in.cfrom();

    if (!agentSummary) writeCells(rep, {QStringLiteral("AGENT : ") + agent.name});
    Figures agentSums;
    Decimal superNet, netSales;
    // Takes runs of bills with the same party, so a party's bills must be adjacent; if they were
    // split, the party would get two totals.
    for (int first = 0; first < bills.size();) {
        int last = first;
        while (last < bills.size() && bills[last].party == bills[first].party) ++last;
        Figures party;
        // The products are amounts times days and feed averageDays(). `settled` is the net of the
        // bills with nothing due, the base for the average and for the party's per cent.
        Decimal billProducts, receiptProducts, settled;
        for (int i = first; i < last; ++i) {
            const AgentBill& b = bills[i];
            const QDate billDate = storedDate(b.bndt);
            const int billDays = daysToEnd(b.bndt, in.from, end, "bill", b.bn);
            superNet += docs.superNetSales(b.uid);
            netSales += docs.netSales(b.uid);
            Decimal received, returned, due, products;
            for (int at : docs.billRows(b.party, b.bn, b.bndt)) {
                const OutstandingRow* o = &docs.row(at);
                // Must stay ahead of the skips below: each row counts towards the due, even one
                // that is left out of received and returned.
                due -= o->settles();
                if (o->amt <= Decimal()) continue;
                // What the receipt cleared, without interest and with tds and discount added,
                // weighted by its days to the period's end. A receipt of 1000 with 100 discount on
                // the 21st, in a period ending on the 31st, gives 1100 x 11 = 12100.
                const Decimal product =
                    (o->amt - o->intr + o->tds + o->disc) * Decimal(daysToEnd(o->date, billDate.isValid() ? billDate : in.from, end, "receipt against bill", b.bn));
                products += product;
                // A row from a credit book is a return, so it must not reach received as well.
                if (docs.creditBooks().contains(o->book)) {
                    returned += o->amt - o->intr;
                    continue;
                }
                Decimal voucherInterest;
                if (docs.journalBooks().contains(o->book)) {
                    const qint64 voucher = docs.voucherOfLine(o->uid);
                    // The skipped amount is in neither received nor returned, so the subtraction
                    // below puts it in disc/adj. With a bill of 1000, 900 received, a discount
                    // voucher of 100 and nothing due, that is 1000 - 900 = 100.
                    if (voucher && docs.isDiscount(voucher)) continue;     // left to disc/adj
                    // Interest is known for the whole voucher, not for its lines. The first line
                    // met bears all of it and later lines none, otherwise a voucher over three
                    // bills would take it off three times.
                    if (voucher && !run.interestTaken.contains(voucher)) {
                        run.interestTaken.insert(voucher);
                        voucherInterest = docs.interest(voucher);
                    }
                }
                received += o->amt - o->intr - voucherInterest;
            }
            // The due keeps its sign (what the rows leave to settle, a credit left over below zero),
            // so disc/adj stays right for an overpaid bill.
            const Decimal discAdj = b.net - received - due - returned;
            // Only bills with no due and no return enter the average days, since an open bill has
            // no final payment day to weigh.
            if (due.isZero() && returned.isZero()) {
                billProducts += b.net * Decimal(billDays);
                receiptProducts += products;
            }
            if (due.isZero()) settled += b.net;
            if (detail) {
                const bool firstOfParty = i == first;
                writeCells(rep, {firstOfParty ? b.name : QString(), firstOfParty ? b.city : QString(), b.bn, run.longDate(b.bndt), num(b.net),
                                 QString(), num(received), num(returned), num(discAdj), num(due), num(percentOf(discAdj, b.net))});
            }
            party.add({b.net, Decimal(), received, returned, discAdj, due});
        }
        const AgentBill& p = bills[first];
        if (in.printPart) {
            const QVector<const OutstandingRow*> rows = docs.partyRows(p.party);
            // Groups neighbouring rows with the same bill number and date, so partyRows() has to
            // deliver them side by side.
            for (int g = 0; g < rows.size();) {
                const OutstandingRow* head = rows[g];
                Decimal sum;
                int e = g;
                for (; e < rows.size() && rows[e]->bndt == head->bndt && rows[e]->bn == head->bn; ++e)
                    sum += rows[e]->amt + rows[e]->disc + rows[e]->tds + rows[e]->bcomm - rows[e]->intr;
                // Moved on before the skip below, or a skipped group would be visited forever.
                g = e;
                // The group's first row decides for the whole group: sales-book entries and those
                // dated before the period are left out, as are groups that net to zero. The dates
                // are year-month-day texts, so comparing them as text follows the calendar.
                if (sum.isZero() || docs.salesBooks().contains(head->book) || head->date < start) continue;
                Figures f;
                if (docs.creditBooks().contains(head->book)) {
                    f.returned = sum;
                    f.due = -sum;
                } else {
                    // The sign picks the column. A sum of -500 becomes another debit of 500 with
                    // 500 due; a sum of 500 becomes 500 received with -500 due.
                    f.otherDebit = sum < Decimal() ? -sum : Decimal();
                    f.received = sum > Decimal() ? sum : Decimal();
                    f.due = f.otherDebit - f.received;
                }
                if (detail)
                    writeCells(rep, {f.otherDebit.isZero() ? QString() : QStringLiteral("#"), QString(), head->bn + u'.',
                                     analysis::longDate(head->date), QString(), num(f.otherDebit), num(f.received), num(f.returned), QString(),
                                     num(f.due)});
                party.add(f);
            }
        }
        if (!agentSummary) {
            const Decimal ad = averageDays(billProducts, receiptProducts, settled);
            QVariantList cells{partySummary ? p.name : QStringLiteral("Party Total "), partySummary ? p.city : QString(),
                               QStringLiteral("AD:") + ad.toString(2), QString()};
            cells << party.cells() << num(percentOf(party.discAdj, settled));
            if (partySummary) writeCells(rep, cells);
            else {
                statementTotalLine(rep, cells);
                rep.newline();
            }
        }
        agentSums.add(party);
        first = last;
    }
    const Decimal agentPercent = percentOf(agentSums.discAdj, agentSums.amount);
    if (!agentSummary) {
        rep.newline();
        statementTotalLine(rep, QVariantList{QStringLiteral("Agent Total "), QString(), QString(), QString()} << agentSums.cells() << num(agentPercent));
        writeCells(rep, {QStringLiteral("Super Net Sales"), num(superNet)});
        writeCells(rep, {QStringLiteral("Net Sales"), num(netSales)});
        rep.newline();
    } else {
        writeCells(rep, QVariantList{agent.name, QString(), QString(), QString()} << agentSums.cells() << num(agentPercent));
        rep.newline();
    }
    // Listed in the order of Grand. `grand` must already hold GCount sums, which is the number the
    // statement gives in grandTotals.
    const Decimal* add[] = {&agentSums.amount, &agentSums.otherDebit, &agentSums.received, &agentSums.returned, &agentSums.discAdj, &agentSums.due};
    for (int k = 0; k < GCount; ++k) grand[k] += *add[k];
    return true;
}

} // namespace

// Average days from bill to receipt, weighted by amount and rounded to a whole number. A bill of
// 1000 with 31 days to the end, paid in full with 11 days left, gives (31000 - 11000) / 1000 = 20.
// A zero `settled` is replaced by 1 to avoid dividing by zero.
Decimal averageDays(const Decimal& billProducts, const Decimal& receiptProducts, const Decimal& settled)
{
    return (billProducts - receiptProducts).dividedBy(settled.isZero() ? Decimal(1) : settled, 0);
}

AgentStatement dueStatement()
{
    // Shared ownership keeps the state alive after this function returns, and copies of the
    // callback use the same one. The documents are read once per Run, so a new run of the
    // statement needs a new call of dueStatement().
    auto run = std::make_shared<Run>();
    AgentStatement st;
    st.grandTotals = GCount;
    st.start = [](xmlobj& rep, const StatementInputs& in) {
        startStatementPage(rep, in, QStringLiteral("Agent/Party Wise Sales & Due detail "),
                           {{QStringLiteral("PARTY NAME"), 200}, {QStringLiteral("CITY"), 100}, {QStringLiteral("INV.NO"), 70},
                            {QStringLiteral("DATE"), 80}, {QStringLiteral("AMOUNT"), 80}, {QStringLiteral("OTH.DR..AMT"), 80},
                            {QStringLiteral("RECEIVED"), 80}, {QStringLiteral("RETURN"), 80}, {QStringLiteral("DISC./ADJ"), 80},
                            {QStringLiteral("DUE AMT"), 80}, {QStringLiteral("DISC %"), 80}});
    };
    st.agentStep = [run](xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand) {
        return agentStep(*run, rep, in, agent, grand);
    };
    st.finish = [](xmlobj& rep, const StatementInputs&, const QVector<Decimal>& grand) {
        rep.newline();
        QVariantList cells{QStringLiteral("Grand Total "), QString(), QString(), QString()};
        for (int k = 0; k < GCount; ++k) cells << num(grand.value(k));
        statementTotalLine(rep, cells);
    };
    return st;
}

namespace {

QMap<QString, DueBody>& dueBodies()
{
    // Created on first use, so a body can be registered even while other static objects are still
    // being initialised.
    static QMap<QString, DueBody> b;
    return b;
}

} // namespace

// Takes the period's first day as year-month-day text, where text order is date order, and tests
// the latest limit first. "20170401" gets the first name, "20170331" the second, and a day before
// "20160401" the last.
QString dueBodyName(const QString& cfrom)
{
    if (cfrom >= QLatin1String("20170401")) return QStringLiteral("cmdReg12_new_14");
    if (cfrom >= QLatin1String("20160401")) return QStringLiteral("cmdReg12_new");
    return QStringLiteral("cmdReg12");
}

// Registering a name again replaces its earlier body.
void registerDueBody(const QString& name, DueBody body) { dueBodies()[name] = std::move(body); }

AgentStatement dueFrameStatement()
{
    auto run = newSettlementRun();
    AgentStatement st;
    st.grandTotals = GCount;
    st.start = [](xmlobj& rep, const StatementInputs& in) {
        startStatementPage(rep, in, QStringLiteral("Agent/Party Wise Sales & Due detail "),
                           {{QStringLiteral("PARTY NAME"), 200}, {QStringLiteral("CITY"), 100}, {QStringLiteral("INV.NO"), 70},
                            {QStringLiteral("DATE"), 80}, {QStringLiteral("AMOUNT"), 80}, {QStringLiteral("OTH.DR..AMT"), 80},
                            {QStringLiteral("REC.DT"), 80}, {QStringLiteral("DAYS"), 80}, {QStringLiteral("RECEIVED"), 80},
                            {QStringLiteral("RETURN"), 80}, {QStringLiteral("DISC./ADJ"), 80}, {QStringLiteral("DUE AMT"), 80},
                            {QStringLiteral("DISC %"), 80}});
    };
    st.agentStep = [run](xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand) {
        // Looked up for each agent, so a body registered after the statement was made is still
        // found. An empty function counts as none and leads to settlementStep().
        const auto body = dueBodies().constFind(dueBodyName(in.cfrom()));
        if (body != dueBodies().constEnd() && *body) return (*body)(rep, in, agent, grand);
        return settlementStep(*run, rep, in, agent, grand);
    };
    st.finish = [](xmlobj& rep, const StatementInputs&, const QVector<Decimal>& grand) {
        rep.newline();
        // The receipt date and days columns have no total, so two empty cells keep the later sums
        // under their headings.
        statementTotalLine(rep, {QStringLiteral("Grand Total "), QString(), QString(), QString(), num(grand.value(GAmount)),
                                 num(grand.value(GOtherDebit)), QString(), QString(), num(grand.value(GReceived)), num(grand.value(GReturn)),
                                 num(grand.value(GDiscAdj)), num(grand.value(GDue))});
    };
    return st;
}
