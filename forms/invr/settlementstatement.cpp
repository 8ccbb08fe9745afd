/*
 * Writes one agent's part of a 13-column statement: a line a bill, then the party's other entries
 * and returns, the party and agent totals, and the agent's share of the caller's grand totals. The
 * first settlementStep of a run reads the documents of the marked agents into the SettlementRun;
 * later calls with that run look them up there. The period's start picks a rule set, whose flags
 * steer one common matching loop. Figures flow from bill to party to agent to grand total. Rows
 * and documents counted at one stage are remembered and skipped at a later one, so the stages must
 * keep their order.
 */
#include "settlementstatement.h"
#include "agentdocuments.h"
#include "analysisframe.h"
#include "commissionstatement.h"
#include "connection.h"
#include "context.h"
#include "duestatement.h"
#include "msg.h"
#include "xmlobj.h"
#include <QDate>
#include <QSet>

namespace {

// Earliest start last: the first row whose start the period reaches is its rule set.
const SettlementRules kRules[] = {
    {"cmdReg12_new_14", true, true, true, SettlementRules::ReturnDocuments, false, true, true},
    {"cmdReg12_new", false, false, false, SettlementRules::NotesOncePerAgent, false, false, true},
    {"cmdReg12", false, false, false, SettlementRules::ReturnRows, true, false, false},
};

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

const QString kText = QStringLiteral("Str_Arn-9"), kNumber = QStringLiteral("No_Cell9"), kTotal = QStringLiteral("No_Colh7-B");

// The first four cells (party, city, bill number, bill date) are text; the other nine take the
// number style, the first settlement's date and days among them.
QStringList rowStyles()
{
    QStringList s;
    for (int c = 0; c < 13; ++c) s << (c < 4 ? kText : kNumber);
    return s;
}

// A total row whose 13 cells all take the bold total style.
void totalRow(xmlobj& rep, const QVariantList& cells)
{
    // statementTotalLine is handed no styles here, so the style list is swapped on the report
    // itself and put back; without the restore the total style would stay there for later lines.
    const QStringList kept = rep.colhdngs1;
    rep.colhdngs1 = QStringList(13, kTotal);
    statementTotalLine(rep, cells);
    rep.colhdngs1 = kept;
}

// A stored 8-character year-month-day text as a date, `fallback` when it is none. Read digit by
// digit: it runs for every bill-wise row.
QDate dateOf(const QString& c8, const QDate& fallback)
{
    if (c8.size() != 8) return fallback;
    int v = 0, parts[3] = {};
    // "20240315" closes a part at positions 3, 5 and 7, giving 2024, 3 and 15; v restarts at zero
    // after each part.
    for (int i = 0; i < 8; ++i) {
        const char16_t ch = c8[i].unicode();
        if (ch < u'0' || ch > u'9') return fallback;
        v = v * 10 + (ch - u'0');
        if (i == 3 || i == 5 || i == 7) {
            parts[i == 3 ? 0 : i == 5 ? 1 : 2] = v;
            v = 0;
        }
    }
    // Eight digits can still be no date: 20240231 fails isValid and gives the fallback.
    const QDate d(parts[0], parts[1], parts[2]);
    return d.isValid() ? d : fallback;
}

// The six sums a party line and an agent total share. A bill, a grouped entry or a return fills
// one of these and is added to its party, and the party is added to its agent.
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
};

} // namespace

// Returns a reference into the static table, so it stays valid after the call. A body name the
// table lacks falls to the last row, which therefore has to stay the set meant for the earliest
// periods.
const SettlementRules& settlementRules(const QString& cfrom)
{
    const QString body = dueBodyName(cfrom);
    for (const SettlementRules& r : kRules)
        if (body == QLatin1String(r.body)) return r;
    return kRules[std::size(kRules) - 1];
}

// Kept by the caller between agents. The header only declares it, so its contents can change
// without touching the callers.
struct SettlementRun {
    AgentDocuments docs;
    bool read = false;
    QHash<qint64, QVector<int>> returnsOfParty;     // indices into the return documents
};

// One run belongs to one statement: its snapshot is read once for the inputs of the first call and
// is not read again if the period or the agents change.
std::shared_ptr<SettlementRun> newSettlementRun() { return std::make_shared<SettlementRun>(); }

// Returns false only when the reading failed. `grand` is touched in the last step alone, so a call
// that ends early adds nothing to it.
bool settlementStep(SettlementRun& run, xmlobj& rep, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>& grand)
{
    const SettlementRules& rules = settlementRules(in.cfrom());
    const bool onlyOpening = rules.readsOnlyOpening && in.onlyOpeningBalance;
    AgentDocuments& docs = run.docs;
    if (!run.read) {
        // Set before the reading, so a run whose reading failed does not go to the server a second
        // time.
        run.read = true;
        QString why;
        Connection* c = Connection::get(ctx().compcn);
        const QVector<StatementAgent> agents = takenAgents(in, AgentRule::Marked);
        // The returns are read only when there are sales books; without them the step ends below
        // with a message instead of an error.
        if (!docs.read(c, in, agents, &why, onlyOpening) ||
            (docs.hasSalesBooks() && !docs.readReturns(c, in, agents, rules.returns == SettlementRules::NotesOncePerAgent, &why))) {
            msg::serverError(why);
            return false;
        }
        if (onlyOpening) docs.keepOpenAtStart(in.cfrom());
        // The index holds positions, not copies, so the return documents must keep their order for
        // the rest of the run. The `listed` set below uses the same positions.
        for (int i = 0; i < docs.returnDocuments().size(); ++i) run.returnsOfParty[docs.returnDocuments()[i].party].append(i);
        // A line a bill and a few a party: the cell table is made large enough once.
        const size_t need = rep.cell.size() + (size_t(docs.billCount()) * 5 / 4 + 64) * size_t(rep.nocolums);
        // With 1000 bills and 13 columns the room asked for is (1250 + 64) * 13 = 17082 cells
        // beyond those already there.
        if (need > rep.cell.capacity()) rep.cell.reserve(need);
    }
    // A missing sales book is told to the user but counts as a finished step, so the result is
    // true and the totals stay as they were.
    if (!docs.hasSalesBooks()) {
        msg::show({kNoSalesBook, kNoSalesBookTitle, msg::Icon::Error});
        return true;
    }
    const QVector<AgentBill>& bills = docs.bills(agent.id);
    // An agent without bills gets no heading and no totals, and the returns listed at the end of
    // this function are not reached for it.
    if (bills.isEmpty()) return true;

    const bool agentSummary = in.agentSummary;
    // The agent summary wins when both summaries are ticked, so exactly one of the three forms is
    // in force.
    const bool partySummary = in.partySummary && !agentSummary;
    const bool detail = !agentSummary && !partySummary;
    const QDate end = in.to;
    const QString start = in.cfrom(), last = in.cto();
    const QStringList styles = rowStyles();
    const auto isReturnBook = [&](qint64 book) {
        return docs.creditBooks().contains(book) || (rules.greyPurchasesReturn && docs.greyPurchaseBooks().contains(book));
    };
    // Days are counted with both ends: from 1 April to an end of 30 April is 29 + 1 = 30. An
    // unreadable date counts from the fallback.
    const auto daysFrom = [&](const QString& c8, const QDate& fallback) { return Decimal(int(dateOf(c8, fallback).daysTo(end)) + 1); };
    // A line a bill: written straight from the list, not copied through the line buffer first.
    const auto write = [&](const QVariantList& cells) { rep.addLine(cells, styles); };
    // Turns a row's address into its index, which works only while the rows lie in one array that
    // does not move. It lets rows reached through partyRows be matched with those met through
    // billRows.
    const auto rowIndex = [&](const OutstandingRow* o) { return int(o - &docs.row(0)); };

    // The state of one agent's call: rows counted as returns or listed groups, credit notes
    // met, return documents listed, the parties met.
    QSet<int> counted;
    QSet<qint64> notesMet;
    QSet<int> listed;
    QSet<qint64> partiesMet;

    if (!agentSummary) rep.writeLine({QStringLiteral("AGENT : ") + agent.name});
    Figures agentSums;
    Decimal superNet, netSales;
    // A party is a run of neighbouring bills. Bills of one party that did not stand together would
    // give it several totals.
    for (int first = 0; first < bills.size();) {
        int lastBill = first;
        while (lastBill < bills.size() && bills[lastBill].party == bills[first].party) ++lastBill;
        const AgentBill& p = bills[first];
        partiesMet.insert(p.party);
        QSet<qint64> journalsMet;       // discount journals already taken for this party
        Figures party;
        Decimal billProducts, receiptProducts, settled;
        for (int i = first; i < lastBill; ++i) {
            const AgentBill& b = bills[i];
            const QDate billDate = dateOf(b.bndt, in.from);
            superNet += docs.superNetSales(b.uid);
            netSales += docs.netSales(b.uid);
            // With net 1130, goods 1000, tax 120, no rounding and cess 10, the tax part is 130 and
            // the amount 1000, while the base keeps the cess and is 1010. The net differs from
            // goods, tax and rounding by 10, more than 1, so the bill number gets a $.
            const Decimal tax = rules.taxOut ? b.tax + b.rounding + b.cess : Decimal();
            const Decimal amount = b.net - tax;
            const Decimal base = rules.taxOut ? b.net - b.tax - b.rounding : b.net;
            const bool marked = rules.taxOut && (b.net - (b.goods + b.tax + b.rounding)).abs() > Decimal(1);

            Decimal received, adjusted, due, products, returned, returnRows;
            QString firstDate;
            for (int at : docs.billRows(b.party, b.bn, b.bndt)) {
                const OutstandingRow& o = docs.row(at);
                // Taken before the skips below, because the due needs the bill's own entry and the
                // sales rows as well as the settlements.
                due -= o.settles();
                // An opening bill has no sales book to be known by; its own entry is the row where
                // both uid and book carry the opening mark.
                const bool ownEntry = (b.uid == kOpeningDocument && o.uid == kOpeningDocument && o.book == kOpeningDocument);
                if (ownEntry || docs.salesBooks().contains(o.book)) continue;
                const bool returnRow = isReturnBook(o.book);
                if (returnRow && !rules.taxOut) {
                    // The earlier rule sets: a credit note's own rows are returns, not settlements.
                    if (o.amt > Decimal()) {
                        // Only a positive row is taken and marked as counted. One at or below zero
                        // is left unmarked, so the grouping passes further down may still meet it.
                        returnRows += o.amt - o.intr;
                        products += (o.amt - o.intr + o.tds + o.disc) * daysFrom(o.date, billDate);
                        counted.insert(at);
                        // One set sums the rows themselves. The other takes the net of a whole
                        // note at its first row and nothing at later rows, even under another bill
                        // or party of this agent.
                        if (rules.returns == SettlementRules::ReturnRows) returned += o.amt - o.intr;
                        else if (!notesMet.contains(o.uid)) {
                            notesMet.insert(o.uid);
                            returned += docs.noteNet(o.uid);
                        }
                    }
                    continue;
                }
                // The first row that gets this far gives the receipt date and days on the bill's
                // line, so the order of billRows decides which date is shown.
                if (firstDate.isEmpty()) firstDate = o.date;
                Decimal d;
                bool discountJournal = false;
                if (docs.journalBooks().contains(o.book)) {
                    // A voucher's discount is held for the whole voucher, not for a row, so it
                    // comes off once a party; later rows of the same voucher leave d at zero.
                    const qint64 voucher = docs.voucherOfLine(o.uid);
                    if (voucher && docs.isDiscount(voucher)) {
                        discountJournal = true;
                        if (!journalsMet.contains(voucher)) {
                            journalsMet.insert(voucher);
                            d = docs.discount(voucher);
                        }
                    }
                }
                // An ordinary row with amt 1000, intr 20, sretadj 50 and tds 10 gives 940 received
                // and 50 adjusted. A discount journal or a return row leaves out intr and tds and
                // takes d off instead.
                if (rules.tdsAndReturnAdjusted) {
                    received += discountJournal || returnRow ? o.amt - d - o.sretadj : o.amt - o.intr - o.sretadj + o.tds;
                    adjusted += o.sretadj;
                } else
                    received += discountJournal ? o.amt - d : o.amt - o.intr;
                // Money times days up to the period's end, with TDS and discount counted as
                // settled on the same day as the money.
                products += (o.amt - o.intr + o.tds + o.disc) * daysFrom(o.date, billDate);
            }
            // What the rows hold beyond the note's net counts as received: rows of 105 against a
            // note of 100 give 100 returned and 5 received. Where the note was met before, the
            // rows go to received whole.
            if (rules.returns == SettlementRules::NotesOncePerAgent) received += returnRows - returned;

            Decimal untaken;
            if (rules.taxOut && received > Decimal()) {
                if (amount > received && !amount.isZero() && received != tax) {
                    // A part payment bears its share of the tax: net 1120, tax 120 and 560
                    // received make a share of 50 percent, so 60 comes off and 500 stays. A bill
                    // paid up to its amount, or by exactly the tax, loses the whole tax in the
                    // other branch.
                    const Decimal share = (received * Decimal(100)).dividedBy(b.net, 2);
                    const Decimal taken = (tax * share).dividedBy(Decimal(100), 2);
                    received -= taken;
                    untaken = tax - taken;
                } else
                    received -= tax;
            }
            // The due keeps its sign: an overpaid bill shows the credit left and disc/adj stays
            // the residual.
            if (due > Decimal()) due -= tax;
            const Decimal discAdj = (amount - received) - due - adjusted + untaken - returned;
            // The percentage stands on the base, not on the printed amount: 50 on a base of 1000
            // is 5. A zero net or base gives zero instead of a division by zero.
            const Decimal percent = b.net.isZero() || base.isZero() ? Decimal() : (discAdj * Decimal(100)).dividedBy(base, 2);
            // Average days are taken from finished bills: one with a due or a return feeds neither
            // product sum.
            if (due.isZero() && returned.isZero()) {
                billProducts += base * daysFrom(b.bndt, in.from);
                receiptProducts += products;
            }
            if (due.isZero()) settled += amount;
            if (detail) {
                const bool firstOfParty = i == first;
                QString recDate, days;
                if (!firstDate.isEmpty()) {
                    const QDate d = dateOf(firstDate, billDate);
                    recDate = analysis::shortDate(d);
                    days = QString::number(billDate.daysTo(d) + 1);
                }
                write({firstOfParty ? b.name : QString(), firstOfParty ? b.city : QString(), marked ? b.bn + u'$' : b.bn,
                       analysis::longDate(b.date), num(amount), QString(), recDate, days, num(received), num(returned), num(discAdj), num(due),
                       num(percent)});
            }
            party.add({amount, Decimal(), received, returned, discAdj, due});
        }

        if (in.printPart) {
            const QVector<const OutstandingRow*> rows = docs.partyRows(p.party);
            // A pass groups the party's rows not yet counted by bill date and number; `take`
            // says whether a group with this head is listed and fills its figures.
            const auto pass = [&](bool anyDate, const std::function<bool(const OutstandingRow&, const Decimal&, Figures&)>& take,
                                  const std::function<void()>& beforeFirst) {
                bool any = false;
                // Groups are runs of neighbouring rows with the same bill date and number, so
                // partyRows has to deliver them in that order.
                for (int g = 0; g < rows.size();) {
                    const QString bndt = rows[g]->bndt, bn = rows[g]->bn;
                    const OutstandingRow* head = nullptr;
                    Decimal net;
                    for (; g < rows.size() && rows[g]->bndt == bndt && rows[g]->bn == bn; ++g) {
                        const OutstandingRow* o = rows[g];
                        // Dates are compared as year-month-day text, where text order is date
                        // order. The head is the first row left after this test, and its book and
                        // date speak for the whole group.
                        if ((!anyDate && o->bndt < start) || counted.contains(rowIndex(o))) continue;
                        if (!head) head = o;
                        net += o->amt + o->disc + o->tds + o->bcomm - o->intr;
                    }
                    Figures f;
                    // `take` stands last, so it sees only groups that passed the other tests. A
                    // group that nets to zero is settled and is not listed.
                    if (!head || net.isZero() || docs.salesBooks().contains(head->book) || head->date > last || !take(*head, net, f)) continue;
                    if (!rules.taxOut) counted.insert(rowIndex(head));
                    if (detail) {
                        if (!any) beforeFirst();
                        write({f.otherDebit.isZero() ? QString() : QStringLiteral("#"), QString(), head->bn + u'.', analysis::longDate(head->date),
                               QString(), num(f.otherDebit), QString(), QString(), num(f.received), num(f.returned), QString(), num(f.due)});
                    }
                    any = true;
                    party.add(f);
                }
            };
            pass(false, [&](const OutstandingRow& head, const Decimal& net, Figures& f) {
                if (isReturnBook(head.book)) {
                    // Declined because this rule set lists its returns from the return documents
                    // below; taking them here too would count them twice.
                    if (rules.taxOut) return false;
                    f.returned = net;
                    f.due = -net;
                    return true;
                }
                // The sign picks the column: a net of -300 is a debit of 300 and a due of 300, a
                // net of 500 is 500 received and a due of -500.
                f.otherDebit = net < Decimal() ? -net : Decimal();
                f.received = net > Decimal() ? net : Decimal();
                f.due = f.otherDebit - f.received;
                return true;
            }, [] {});
            if (!rules.taxOut)
                pass(rules.secondPassAnyDate, [&](const OutstandingRow& head, const Decimal& net, Figures& f) {
                    if (!isReturnBook(head.book)) return false;
                    f.returned = net;
                    f.due = -net;
                    return true;
                }, [&] { write({QString(), QStringLiteral("G.R.")}); });

            if (rules.returns == SettlementRules::ReturnDocuments) {
                bool any = false;
                for (int k : run.returnsOfParty.value(p.party)) {
                    const ReturnDocument& d = docs.returnDocuments()[k];
                    // Unless the agent comes from the master, a return must carry this agent
                    // itself. `listed` keeps a document from being added again for the same agent.
                    if (listed.contains(k) || (!in.agentFromMaster && d.agent != agent.id)) continue;
                    listed.insert(k);
                    Decimal billDue;
                    // The document's first row names a bill number and date; the due is the
                    // absolute sum of that bill's rows for this party. A document without a row
                    // shows zero.
                    if (const int r = docs.firstRowOf(d.book, d.uid); r >= 0) {
                        Decimal sum;
                        for (int at : docs.billRows(p.party, docs.row(r).bn, docs.row(r).bndt)) sum += docs.row(at).amt;
                        billDue = sum.abs();
                    }
                    if (detail) {
                        if (!any) rep.newline();
                        write({QString(), QStringLiteral("G.R."), d.bn, analysis::longDate(d.date), QString(), QString(), QString(), QString(),
                               QString(), num(d.amount()), QString(), num(billDue)});
                    }
                    any = true;
                    party.add({Decimal(), Decimal(), Decimal(), d.amount(), Decimal(), billDue});
                }
            }
        }
        if (!agentSummary) {
            const Decimal ad = averageDays(billProducts, receiptProducts, settled);
            // The divisor 1 only avoids dividing by zero when nothing is settled; the cell then
            // prints zero, not this result.
            const Decimal percent = (party.discAdj * Decimal(100)).dividedBy(settled.isZero() ? Decimal(1) : settled, 2);
            const QVariantList cells{partySummary ? p.name : QStringLiteral("Party Total "), partySummary ? p.city : QString(),
                                     QStringLiteral("AD:") + ad.toString(2), QString(), num(party.amount), num(party.otherDebit), QString(), QString(),
                                     num(party.received), num(party.returned), num(party.discAdj), num(party.due),
                                     num(settled.isZero() ? Decimal() : percent)};
            if (partySummary) rep.writeLine(cells);
            else totalRow(rep, cells);
        }
        agentSums.add(party);
        first = lastBill;
    }

    if (rules.returns == SettlementRules::ReturnDocuments) {
        bool any = false;
        const QVector<ReturnDocument>& all = docs.returnDocuments();
        for (int k = 0; k < all.size(); ++k) {
            const ReturnDocument& d = all[k];
            // Takes this agent's returns from parties without a bill here. They are listed even
            // when printPart is off, and go straight into the agent's returned sum because there
            // is no party total to carry them.
            if (d.agent != agent.id || partiesMet.contains(d.party) || listed.contains(k)) continue;
            listed.insert(k);
            if (detail) {
                if (!any) write({QStringLiteral("G.R. for non sales party ")});
                write({d.name.trimmed(), QStringLiteral("G.R."), d.bn, analysis::longDate(d.date), QString(), QString(), QString(), QString(),
                       QString(), num(d.amount())});
            }
            any = true;
            agentSums.returned += d.amount();
        }
    }

    // Measured against the amount of the agent's bills, unlike the party line, which divides by
    // the settled amount.
    const Decimal agentPercent = agentSums.amount.isZero() ? Decimal() : (agentSums.discAdj * Decimal(100)).dividedBy(agentSums.amount, 2);
    const QVariantList sums{num(agentSums.amount), num(agentSums.otherDebit), QString(), QString(), num(agentSums.received),
                            num(agentSums.returned), num(agentSums.discAdj), num(agentSums.due), num(agentPercent)};
    if (!agentSummary) {
        rep.newline();
        totalRow(rep, QVariantList{QStringLiteral("Agent Total "), QString(), QString(), QString()} << sums);
        if (rules.commissionLines) {
            const QStringList span{QStringLiteral("Str_Cell1,2")};
            // Commission is worked on the received sum in whole units: 12300 at 2 percent gives
            // 246. The TDS line appears only when commissionTds gives a figure.
            const Decimal commission = (agentSums.received * agent.comm).dividedBy(Decimal(100), 0);
            rep.writeLine({QStringLiteral("Commission Rate @ ") + agent.comm.toString(2) + u'%'}, span);
            rep.writeLine({QStringLiteral("Commission on "), QString(), QString(), num(agentSums.received)}, span);
            rep.writeLine({QStringLiteral("Commission "), QString(), QString(), num(commission)}, span);
            if (const Decimal tds = commissionTds(commission); !tds.isZero())
                rep.writeLine({QStringLiteral("TDS @ 5%"), QString(), QString(), num(tds)}, span);
        } else {
            rep.writeLine({QStringLiteral("Super Net Sales"), num(superNet)});
            rep.writeLine({QStringLiteral("Net Sales"), num(netSales)});
        }
    } else {
        rep.writeLine(QVariantList{agent.name, QString(), QString(), QString()} << sums);
        rep.newline();
    }
    // The order here is the order of the caller's `grand`. A shorter vector takes the leading sums
    // and the rest are dropped.
    const Decimal* add[] = {&agentSums.amount, &agentSums.otherDebit, &agentSums.received, &agentSums.returned, &agentSums.discAdj, &agentSums.due};
    for (int k = 0; k < 6 && k < grand.size(); ++k) grand[k] += *add[k];
    return true;
}
