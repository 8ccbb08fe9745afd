/*
 * Builds the agent and party wise statement of bills, receipts and commission as a set of
 * callbacks for the statement driver. The callbacks share one Run: the first agent step reads the
 * documents of all marked agents, and each step adds its agent's lines. Nothing is printed until
 * the finish, which works out the commission, sorts the lines by agent, party and date, and writes
 * them with party, agent and grand totals. A bill with several receipts becomes several lines that
 * repeat the bill's figures, so the printing has to add those only once.
 */
#include "receiptcommission.h"
#include "agentdocuments.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "xmlobj.h"
#include <QDate>
#include <QHash>
#include <QSet>
#include <memory>

namespace {

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

constexpr int kColumns = 16;

// The agent and party texts of a run of lines, held once for them all; `rank` orders the
// groups by agent name, party name and party city (equal texts, equal ranks).
struct PartyGroup {
    QString agentName, agentCity, partyName, partyCity, lfno;
    int rank = 0;
};

// One statement line (a bill's receipt, a bill without one, or a party's other item).
struct CommLine {
    int kind = 0;               // 0 bill line, 1 other-item line
    int group = 0;              // its PartyGroup
    QString bn;                 // the bill key, or the item's number and "*"
    qint64 key = 0;             // the bill key as a number
    QString date;               // bill or item date, YYYYMMDD
    Decimal gross, gst, billAmt;
    QString recDate;
    int recDays = 0;
    Decimal received, returned, due, discPr, commPr, commAmt, approx;
    QString recType, remark;
};

// The state that the steps fill and the finish uses up. The finish clears lines and groups but not
// docs or read, so another period or choice of agents needs a new statement.
struct Run {
    AgentDocuments docs;
    bool read = false;
    std::vector<PartyGroup> groups;
    std::vector<CommLine> lines;
};

// A stored 8-digit date as a day number (0: none). It runs for every line.
qint64 dayOf(const QString& c8)
{
    // The digits are gathered into year, month and day, moving on after the fourth and sixth:
    // 20240405 gives 2024, 4 and 5. A wrong length, a non-digit or an impossible day such as
    // 20240231 gives 0.
    if (c8.size() != 8) return 0;
    int v[3] = {}, k = 0;
    for (int i = 0; i < 8; ++i) {
        const char16_t ch = c8[i].unicode();
        if (ch < u'0' || ch > u'9') return 0;
        v[k] = v[k] * 10 + (ch - u'0');
        if (i == 3 || i == 5) ++k;
    }
    const QDate d(v[0], v[1], v[2]);
    return d.isValid() ? d.toJulianDay() : 0;
}

// The agent's city and lfno are not compared, so groups that differ only in these get the same
// rank and their lines are sorted together.
int compareGroups(const PartyGroup& a, const PartyGroup& b)
{
    if (const int c = QString::compare(a.agentName, b.agentName)) return c;
    if (const int c = QString::compare(a.partyName, b.partyName)) return c;
    return QString::compare(a.partyCity, b.partyCity);
}

// The group index of a line of these texts: the last group's when they are the same.
int groupOf(std::vector<PartyGroup>& groups, const StatementAgent& agent, const AgentBill& b)
{
    // Only the last group is tried, which is enough while a party's bills follow each other. The
    // same texts met again later make a second group, and the equal rank given in finish brings
    // the lines of both together.
    if (!groups.empty()) {
        const PartyGroup& g = groups.back();
        if (sameText(g.agentName, agent.name) && sameText(g.agentCity, agent.city) && sameText(g.partyName, b.name) &&
            sameText(g.partyCity, b.city) && sameText(g.lfno, b.lfno))
            return int(groups.size()) - 1;
    }
    groups.push_back({agent.name, agent.city, b.name, b.city, b.lfno});
    return int(groups.size()) - 1;
}

// Within a party, bill lines come before other items, then the date decides, then the bill number
// as a number, so 9 precedes 10. The receipts of one bill compare as equal here, and the stable
// sort in finish keeps them in the order they were added.
bool lineBefore(const std::vector<PartyGroup>& groups, const CommLine& a, const CommLine& b)
{
    if (a.group != b.group) {
        const int ra = groups[size_t(a.group)].rank, rb = groups[size_t(b.group)].rank;
        if (ra != rb) return ra < rb;
    }
    if (a.kind != b.kind) return a.kind < b.kind;
    if (const int c = QString::compare(a.date, b.date)) return c < 0;
    if (a.kind == 0) return a.key < b.key;
    return QString::compare(a.bn, b.bn) < 0;
}

bool agentStep(Run& run, const StatementInputs& in, const StatementAgent& agent)
{
    AgentDocuments& docs = run.docs;
    // One read on the first call serves all agents. The flag is set before the read, so a failed
    // read is not tried again by a later step.
    if (!run.read) {
        run.read = true;
        QString why;
        // The agent of a bill is the one the bill names, whatever "Agent From Master" says.
        StatementInputs byBill = in;
        byBill.agentFromMaster = false;
        AgentReadExtras extras;
        extras.returns = extras.remarks = extras.billDiscounts = true;
        if (!docs.read(Connection::get(ctx().compcn), byBill, takenAgents(in, AgentRule::Marked), &why, false, extras)) {
            msg::serverError(why);
            return false;
        }
        // About a line for each row read: room made once rather than the large lines moved as they grow.
        run.lines.reserve(size_t(docs.rowCount()));
    }
    if (!docs.hasSalesBooks()) {
        msg::show({kNoSalesBook, kNoSalesBookTitle, msg::Icon::Error});
        return true;
    }
    const QVector<AgentBill>& bills = docs.bills(agent.id);
    const auto isReturnBook = [&](qint64 book) { return docs.creditBooks().contains(book) || docs.greyPurchaseBooks().contains(book); };
    const QString gap = ctx().excelnextline + ctx().excelnextline;
    const QString start = in.cfrom(), last = in.cto();
    QSet<qint64> discountsTaken;
    const bool shown = statementProgressShown();
    for (int i = 0; i < bills.size(); ++i) {
        const AgentBill& b = bills[i];
        if (shown) statementProgress(QString(), QStringLiteral("Party:") + b.name.trimmed() + u' ' + b.bn + u' ' + c8toc8(b.bndt));
        CommLine line;
        line.group = groupOf(run.groups, agent, b);
        line.key = valNumber(b.bn);
        line.bn = QString::number(line.key);
        line.date = b.bndt;
        const Decimal taxPart = b.tax + b.rounding;
        struct Receipt {
            QString date, type, remark;
            Decimal amount;
        };
        QVector<Receipt> receipts;
        Decimal returned, settles;
        bool taxTaken = false;
        for (int at : docs.billRows(b.party, b.bn, b.bndt)) {
            const OutstandingRow& o = docs.row(at);
            // Every row of the bill counts towards what is still due, even those of the sales
            // books, which are no receipts and are skipped next. Rows of return books go to the
            // returned amount, and what remains is a receipt.
            settles += o.settles();
            if (docs.salesBooks().contains(o.book)) continue;
            if (isReturnBook(o.book)) {
                returned += o.amt - o.intr;
                continue;
            }
            Decimal d;
            const bool discountRow = docs.discountOnce(o, discountsTaken, d);
            Decimal amount = discountRow ? o.amt - d - o.sretadj : o.amt - o.intr - o.sretadj;
            returned += o.sretadj;
            // Tax and rounding earn no commission and are taken out once, from the first receipt
            // larger than them. With a tax part of 50, receipts of 30, 500 and 200 become 30, 450
            // and 200.
            if (!taxTaken && amount > taxPart) {
                amount -= taxPart;
                taxTaken = true;
            }
            receipts.append({o.date, docs.bookCode(o.book), docs.remark(at, gap), amount});
        }
        // The due is taken as positive, an overpaid bill's too (it feeds the approximate commission alone).
        Decimal due = settles.abs();
        // A settled bill keeps a due of zero; without the test it would show the tax part as a
        // negative due.
        if (due > Decimal()) due -= taxPart;
        // The party's own rates go before the agent's. Zero means not set, so a party cannot be
        // given a rate of zero this way while its agent has one.
        const Decimal trade = b.partyTrdisc.isZero() ? agent.trdisc : b.partyTrdisc;
        const Decimal comm = b.partyComm.isZero() ? agent.comm : b.partyComm;
        line.gross = b.net - b.tax - b.rounding;
        line.gst = b.tax;
        line.billAmt = b.net;
        line.returned = returned;
        line.due = due;
        line.discPr = docs.billDiscount(b.uid);
        line.commPr = billCommissionRate(comm, trade, line.discPr);
        if (receipts.isEmpty()) run.lines.push_back(std::move(line));
        for (int k = 0; k < receipts.size(); ++k) {
            const Receipt& r = receipts[k];
            // All receipts but the last copy the bill's line and the last one takes it over, so
            // line must not be used after this loop. The reference l holds only until the next
            // line is added.
            CommLine& l = k + 1 < receipts.size() ? run.lines.emplace_back(line) : run.lines.emplace_back(std::move(line));
            l.recDate = r.date;
            l.received = r.amount;
            l.recType = r.type;
            l.remark = r.remark;
        }
        // Other items are added once, after the party's last bill, which relies on its bills being
        // neighbours. A party without a bill in the list gets none.
        if (!in.printPart || (i + 1 < bills.size() && bills[i + 1].party == b.party)) continue;

        // The party's other items: its rows from the period's start, grouped by bill date and number.
        const QVector<const OutstandingRow*> rows = docs.partyRows(b.party);
        for (int g = 0; g < rows.size();) {
            const OutstandingRow* head = nullptr;
            const QString bndt = rows[g]->bndt, bn = rows[g]->bn;
            Decimal amount;
            // The inner loop passes over all rows of one date and number and so moves g on for the
            // outer one, which relies on such rows being neighbours. head is the first row within
            // the period.
            for (; g < rows.size() && rows[g]->bndt == bndt && rows[g]->bn == bn; ++g) {
                const OutstandingRow* o = rows[g];
                if (o->bndt < start) continue;
                if (!head) head = o;
                amount += o->amt + o->disc + o->tds + o->bcomm - o->intr;
            }
            if (!head || amount.isZero() || docs.salesBooks().contains(head->book) || isReturnBook(head->book) || head->date > last) continue;
            CommLine item;
            item.kind = 1;
            item.group = groupOf(run.groups, agent, b);
            item.bn = head->bn.trimmed() + u'*';
            item.date = item.recDate = head->date;
            item.recType = QStringLiteral("OTH");
            // A negative sum is shown like a bill: -500 with an agent rate of 2 gives gross and
            // due of 500 and an approximate commission of -10. A positive sum is shown as
            // received, and its gross stays zero, which keeps finish from working out any
            // commission on it.
            if (amount < Decimal()) {
                item.gross = item.billAmt = item.due = -amount;
                item.commPr = -agent.comm;
            } else {
                item.received = amount;
                item.due = -amount;
            }
            run.lines.push_back(std::move(item));
        }
    }
    return true;
}

// The driver's end: each line's commission values, the sort, and the printing.
void finish(Run& run, xmlobj& rep)
{
    std::vector<CommLine>& lines = run.lines;
    for (CommLine& l : lines) {
        // Commission is worked out on the amount received and, as approx, on the amount due: 12500
        // received at 2 percent gives 250. The days run from bill to receipt, so 20240405 to
        // 20240420 gives 15; a date that cannot be read leaves them at zero.
        if (!l.gross.isZero() && !l.received.isZero()) {
            l.commAmt = (l.received * l.commPr).dividedBy(Decimal(100), 0);
            const qint64 paid = l.kind == 0 ? dayOf(l.recDate) : 0, billed = paid ? dayOf(l.date) : 0;
            if (paid && billed) l.recDays = int(paid - billed);
        }
        if (!l.gross.isZero() && !l.due.isZero()) l.approx = (l.due * l.commPr).dividedBy(Decimal(100), 0);
    }
    // Sorted by index: the lines are large and stay where they are.
    std::vector<int> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::vector<PartyGroup>& groups = run.groups;
    {
        std::vector<int> byName(groups.size());
        for (size_t i = 0; i < byName.size(); ++i) byName[i] = int(i);
        // Names are compared here, once for the groups, so that the sort of the many lines
        // compares numbers. Groups A, B and A again get the ranks 0, 1 and 0.
        std::sort(byName.begin(), byName.end(), [&](int a, int b) { return compareGroups(groups[size_t(a)], groups[size_t(b)]) < 0; });
        int rank = 0;
        for (size_t k = 0; k < byName.size(); ++k) {
            if (k && compareGroups(groups[size_t(byName[k - 1])], groups[size_t(byName[k])]) != 0) ++rank;
            groups[size_t(byName[k])].rank = rank;
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lineBefore(groups, lines[size_t(a)], lines[size_t(b)]); });

    statementProgress(QStringLiteral("PRINTING"), QString());
    const bool shown = statementProgressShown();
    const QStringList header{QStringLiteral("Str_Cell12-bold,15")}, noStyles;
    QStringList totalStyles(kColumns);
    for (int c : {1, 3, 4, 5, 9, 10, 11, 14, 15}) totalStyles[c - 1] = QStringLiteral("No_Colh1");
    // A remark spans eight columns from the seventh: its line has eight cells.
    constexpr int kRemarkSpan = 8;
    QStringList remarkStyles(kColumns);
    remarkStyles[6] = QStringLiteral("Str_Cell1,%1").arg(kRemarkSpan);
    // The arrays named once and every in the print loop list their figures in this order.
    enum { TGross, TGst, TBill, TRec, TRet, TDue, TComm, TApprox, TCount };
    Decimal party[TCount], agentSums[TCount], grand[TCount];
    const auto totals = [&](const QString& label, const Decimal* t) {
        return QVariantList{label, QString(), num(t[TGross]), num(t[TGst]), num(t[TBill]), QString(), QString(), QString(), num(t[TRec]),
                            num(t[TRet]), num(t[TDue]), QString(), QString(), num(t[TComm]), num(t[TApprox])};
    };
    const auto addTo = [](Decimal* t, const Decimal* from) {
        for (int k = 0; k < TCount; ++k) t[k] += from[k];
    };
    // A run's dates and day counts are few: each text is made once and shared by its cells.
    QHash<QString, QString> shortDates;
    const auto shortDate = [&](const QString& c8) {
        if (c8.isEmpty()) return QString();
        auto it = shortDates.constFind(c8);
        if (it == shortDates.constEnd()) it = shortDates.insert(c8, c8toc8(c8));
        return *it;
    };
    std::vector<QString> dayTexts;
    const auto daysText = [&](int days) {
        if (days <= 0 || days > 9999) return days ? QString::number(days) : QString();
        if (size_t(days) >= dayTexts.size()) dayTexts.resize(size_t(days) + 1);
        QString& t = dayTexts[size_t(days)];
        if (t.isEmpty()) t = QString::number(days);
        return t;
    };
    // Where agents, parties and bills change between sorted lines, marked once: the marks give
    // the cell count, so the cell table is made large enough before the first line.
    enum : quint8 { NewAgent = 1, NewParty = 2, NewGroup = 4 };
    // All marks start as set. The first line therefore opens an agent, a party and a bill, and the
    // extra entry at the end closes the last party and agent when the loop looks at marks[i + 1].
    std::vector<quint8> marks(order.size() + 1, NewAgent | NewParty | NewGroup);
    const size_t lineCells = size_t(rep.nocolums);
    size_t cells = lineCells;   // the grand total
    for (size_t i = 0; i < order.size(); ++i) {
        const CommLine& l = lines[size_t(order[i])];
        if (i) {
            const CommLine& p = lines[size_t(order[i - 1])];
            const PartyGroup &pg = groups[size_t(p.group)], &g = groups[size_t(l.group)];
            const bool same = p.group == l.group;
            const bool newAgent = !same && (!sameText(pg.agentName, g.agentName) || !sameText(pg.agentCity, g.agentCity));
            const bool newParty = newAgent || (!same && (!sameText(pg.partyName, g.partyName) || !sameText(pg.partyCity, g.partyCity)));
            const bool newGroup = newParty || p.bn != l.bn || p.date != l.date;
            marks[i] = quint8((newAgent ? NewAgent : 0) | (newParty ? NewParty : 0) | (newGroup ? NewGroup : 0));
        }
        // A heading spans the line in one cell; a party's and an agent's totals fill a line.
        if (marks[i] & NewAgent) cells += 1 + lineCells;
        if (marks[i] & NewParty) cells += 1 + lineCells;
        cells += l.remark.isEmpty() ? lineCells : 2 * lineCells - kRemarkSpan;
    }
    if (rep.cell.size() + cells > rep.cell.capacity()) rep.cell.reserve(rep.cell.size() + cells);
    // The back half of the table's storage is mapped beside the writing of the front half.
    const CellsMappedAside mapped(rep.cell, rep.cell.size() + (rep.cell.capacity() - rep.cell.size()) / 2);
    // One list for every statement line, its values set in place: an amount's value is then
    // not made anew for each cell.
    QVariantList row(kColumns, QVariant(QString()));
    for (size_t i = 0; i < order.size(); ++i) {
        const CommLine& l = lines[size_t(order[i])];
        const PartyGroup& g = groups[size_t(l.group)];
        const bool newAgent = marks[i] & NewAgent, newParty = marks[i] & NewParty, newGroup = marks[i] & NewGroup;
        if (newAgent) rep.addLine({g.agentName.trimmed() + u' ' + g.agentCity.trimmed()}, header);
        if (newParty) rep.addLine({g.partyName.trimmed() + QStringLiteral(", ") + g.partyCity.trimmed() + u',' + g.lfno.trimmed()}, header);
        if (newGroup) {
            if (shown) statementProgress(QString(), g.partyName.trimmed() + u' ' + l.bn + u' ' + l.date);
            // A bill's figures enter the totals with its first line only, while receipts and their
            // commission are added on every line. A bill with two receipts and a due of 300 prints
            // 300 on both lines but adds it once.
            const Decimal once[TCount] = {l.gross, l.gst, l.billAmt, {}, l.returned, l.due, {}, l.approx};
            addTo(party, once);
        }
        const Decimal every[TCount] = {{}, {}, {}, l.received, {}, {}, l.commAmt, {}};
        addTo(party, every);
        // The list is reused, so each of the first fifteen cells is set on every line, to a blank
        // where needed, or the value of the line before would stay. The last cell stays blank, as
        // a remark gets its own line.
        row[0].setValue(newGroup ? l.bn : QString());
        row[1].setValue(newGroup ? shortDate(l.date) : QString());
        const Decimal* billed[] = {&l.gross, &l.gst, &l.billAmt};
        for (int c = 2; c < 5; ++c) {
            if (newGroup) row[c].setValue(*billed[c - 2]);
            else row[c].setValue(QString());
        }
        row[5].setValue(l.recType);
        row[6].setValue(shortDate(l.recDate));
        row[7].setValue(daysText(l.recDays));
        const Decimal* figures[] = {&l.received, &l.returned, &l.due, &l.discPr, &l.commPr, &l.commAmt, &l.approx};
        for (int c = 8; c < 15; ++c) row[c].setValue(*figures[c - 8]);
        rep.addLine(row, noStyles);
        if (!l.remark.isEmpty()) rep.addLine({QString(), QString(), QString(), QString(), QString(), QString(), l.remark}, remarkStyles);
        const bool agentEnds = marks[i + 1] & NewAgent;
        const bool partyEnds = marks[i + 1] & NewParty;
        // The party's total comes before the agent's because the agent's sums are fed from it. A
        // new agent also marks a new party, so no party sums are left over when an agent ends.
        if (partyEnds) {
            rep.addLine(totals(QStringLiteral("Party Tot:"), party), totalStyles);
            addTo(agentSums, party);
            std::fill(std::begin(party), std::end(party), Decimal());
        }
        if (agentEnds) {
            rep.addLine(totals(QStringLiteral("Agent Tot:"), agentSums), totalStyles);
            addTo(grand, agentSums);
            std::fill(std::begin(agentSums), std::end(agentSums), Decimal());
        }
    }
    // The total styles stand in for the heading styles only while the grand total is written, and
    // the headings get their own back. Without any lines a grand total of zeros is still written.
    const QStringList kept = rep.colhdngs1;
    rep.colhdngs1 = totalStyles;
    statementTotalLine(rep, totals(QStringLiteral("Grand Tot:"), grand));
    rep.colhdngs1 = kept;
    lines.clear();
    groups.clear();
}

} // namespace

// The bill's discount uses up the trade discount first and then cuts into the commission. With
// commission 2 and trade discount 5, a bill discount of 4 leaves the full 2, one of 6 leaves 1,
// and 7 or more leaves 0, never a negative rate.
Decimal billCommissionRate(const Decimal& commission, const Decimal& tradeDiscount, const Decimal& billDiscount)
{
    const Decimal room = commission + tradeDiscount;
    if (room <= billDiscount) return {};
    return std::min(commission, room - billDiscount);
}

AgentStatement receiptCommissionStatement()
{
    // The callbacks outlive this function, so the steps and the finish hold the Run jointly and it
    // lasts as long as they do.
    auto run = std::make_shared<Run>();
    AgentStatement st;
    st.completeNotice = QStringLiteral("Report Complete");
    st.start = [](xmlobj& rep, const StatementInputs& in) {
        const QString nl = ctx().excelnextline;
        QVector<StatementColumn> cols;
        // The sixteen headings match kColumns, and finish fills its cells by place, so a column
        // added or moved here must change there too.
        for (const QString& h : {QStringLiteral("INV.NO"), QStringLiteral("DATE"), QStringLiteral("GROSS"), QStringLiteral("GST"),
                                 QStringLiteral("BILL") + nl + QStringLiteral(" AMOUNT"), QStringLiteral("TYPE"), QStringLiteral("REC.DT"),
                                 QStringLiteral("DAYS"), QStringLiteral("RECEIVED"), QStringLiteral("RETURN"), QStringLiteral("DUE AMT"),
                                 QStringLiteral("DISC %"), QStringLiteral("COMM %"), QStringLiteral("COMMI"), QStringLiteral("APPX") + nl + QStringLiteral("COMM"),
                                 QStringLiteral("Remark")})
            cols.append({h, 80});
        startStatementPage(rep, in, QStringLiteral("Agent/Party Wise Sales & Commission "), cols);
    };
    st.agentStep = [run](xmlobj&, const StatementInputs& in, const StatementAgent& agent, QVector<Decimal>&) {
        statementProgress(QStringLiteral("Calculation : Agent :") + agent.name, QString());
        return agentStep(*run, in, agent);
    };
    st.finish = [run](xmlobj& rep, const StatementInputs&, const QVector<Decimal>&) { finish(*run, rep); };
    return st;
}
