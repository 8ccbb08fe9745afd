/*
 * Builds the printed registers and summaries of inward goods and the challans that send them out,
 * and the menu that leads to them. A screen's constructor lays out its choices; its run turns them
 * into SQL, reads the rows into memory and returns Failed or, mostly, Empty before it fills an
 * xmlobj with columns, headings, lines and totals and shows it. The challan lines' uid_recuid,
 * which holds an inward line's euid, ties outward pieces to inward ones. The stock register splits
 * this path so that the same drawing can also give bare cells, and the two challan registers share
 * their SQL, columns and footer.
 */
#include "feltmem_rpts.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "numbers.h"
#include "screens.h"
#include "sqltext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <string>
#include <vector>

namespace {

ReportMenu::Options memoMenuOptions()
{
    // The module path gets the same folder prefix as the names in registerFeltMemoReportScreens(),
    // so renaming a screen means changing both places.
    auto b = [](const char* caption, const char* module) {
        return ReportButton{QString::fromLatin1(caption), QStringLiteral("forms\\invr\\") + QLatin1String(module), {}, {}};
    };
    ReportMenu::Options o;
    o.objectName = QStringLiteral("feltmem_rpts");
    o.caption = QStringLiteral("Felt Finish Reports");
    o.buttons = {
        b("Inward Register", "feltmem_inward"),
        b("Sales Challan Register", "feltmem_saleschallan"),
        b("Stock Register", "feltmem_in_out_stk"),
        b("Charges Summary", "feltmem_challansumm"),
        b("Monthly Stock Summary", "feltmem_stk_sum"),
        b("Party Wise Charges Summary", "feltmem_challansumm_mas_wise"),
        b("Party/Product Summary", "feltmem_masprd"),
        b("Challan Register", "feltmem_challan"),
    };
    return o;
}

// The memo registers: "ZAV" over an empty selection, every range accepted.
ReportScreen::Options registerOptions(const char* name, const char* caption)
{
    ReportScreen::Options o;
    o.objectName = QLatin1String(name);
    o.caption = QLatin1String(caption);
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !! ");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// The party lookup of the registers: every account by name, with its city.
dropdownlst* partyLookup(QWidget* parent)
{
    return entryLookup(parent, QStringLiteral("maslst"), QStringLiteral("feltmemmaslst"),
                       QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2, QStringLiteral("250,80"));
}

// Trimming here lets the callers compare and key on the result directly, as the monthly summary
// does with its 'I' and 'O' tags and its month keys.
QString text(const RawRow& r, unsigned i) { return r.text(i).trimmed(); }
// A zero is written as an empty cell.
QVariant amount(const Decimal& d) { return d.isZero() ? QVariant(QString()) : QVariant::fromValue(d); }

// Texts of fetched rows kept as the server sent them, one after another: a long report turns
// them into its texts where its lines are made, on several threads at once, instead of one by
// one as the rows come in.
class SentTexts {
public:
    // A place in the shared buffer, held as offset and length and not as a pointer, because the
    // buffer may move in memory each time it grows.
    struct Span {
        size_t at = 0;
        quint32 size = 0;
    };
    // Appends the cell's raw bytes and returns where they lie. Keeping "12" and then "20240401" in
    // an empty buffer gives the spans {0, 2} and {2, 8}. A null cell gets length 0, adds nothing
    // and reads back as an empty text.
    Span keep(const RawRow& r, unsigned i)
    {
        // The offset is the buffer's size before the append, so the span has to be made first.
        const Span s{m_bytes.size(), r.values[i] ? quint32(r.lengths[i]) : 0u};
        if (s.size) m_bytes.append(r.values[i], s.size);
        return s;
    }
    // The text trimmed, as text() reads it.
    QString text(Span s) const { return s.size ? QString::fromUtf8(m_bytes.data() + s.at, qsizetype(s.size)).trimmed() : QString(); }

private:
    // One buffer for the texts of all kept cells. It only grows, and only in keep(); once the rows
    // are in, text() merely reads it, which is what lets several threads decode from it at once.
    std::string m_bytes;
};

// The subtitle of the registers: the party's name, a blank and the period.
QString subtitle(const ReportScreen& s, const QCheckBox* partyWise, dropdownlst* party)
{
    const QString name = partyWise->isChecked() ? lookupValue(party, QStringLiteral("name")).toString().trimmed() : QString();
    return name + u' ' + s.period(PeriodStyle::FromUpto);
}

} // namespace

feltmem_rpts::feltmem_rpts(QWidget* parent) : ReportMenu(memoMenuOptions(), parent) { setWindowFlag(Qt::WindowCloseButtonHint, false); }

feltmem_inward::feltmem_inward(QWidget* parent) : ReportScreen(registerOptions("feltmem_inward", "Party Wise Inward Register"), parent)
{
    // The order of the captions matters: run() takes the choice as a number from 1, with 1 for
    // lines that still have pieces to send, 2 for lines fully sent and 3 for both.
    m_options = addOptions(QStringLiteral("optdispatch"), {QStringLiteral("Due to Dispatch"), QStringLiteral("Dispatched"), QStringLiteral("All")});
    m_party = partyLookup(this);
    m_partyWise = addTickedLookup(QStringLiteral("chkparty"), QStringLiteral("Party Wise"), m_party);
    m_party->init();
}

// Reads the inward lines with their dispatched pieces in one statement, then writes one report
// line for each and adds up the pieces and the balance on the way.
ReportScreen::Outcome feltmem_inward::run(bool)
{
    struct Row {
        QString slno, date, bn, party, address, from, marka;
        Decimal pcs, cut, sent;
    };
    const int choice = option(m_options);
    // Dates are stored and compared as yyyymmdd texts, so text order is date order. BETWEEN takes
    // in both the first and the last day.
    const QString range = QStringLiteral("BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    const QString partyFilter = m_partyWise->isChecked() ? QStringLiteral(" AND l.id_mas2 = ") + idText(lookupId(m_party)) : QString();
    // The dispatched pieces of every inward line in one grouped join on the challan lines'
    // inward link, whatever the challans' dates.
    const QString keep = choice == 1 ? QStringLiteral(" AND l.pcs > IFNULL(d.sent, 0)")
                         : choice == 2 ? QStringLiteral(" AND IFNULL(d.sent, 0) >= l.pcs")
                                       : QString();
    // The challan lines are summed per inward line before the join, so an inward line stays one
    // row however many challans it has. The range inside the sub-select limits the inward lines,
    // not the challans. An inward line without challans has no sum, and IFNULL makes that 0: with
    // 100 pieces in and 60 sent it counts as due with 40 left, with 100 sent it counts as
    // dispatched.
    const QString sql = QStringLiteral(
                            "SELECT CAST(h.slno AS CHAR), h.`date`, h.bn, m2.name, m2.add1, m1.name, p.name, l.pcs, l.cut, IFNULL(d.sent, 0) "
                            "FROM tpurl l JOIN tpurh h ON h.uid = l.uid JOIN mbook b ON b.id = h.id_mbook AND b.book IN ('PHR', 'PJR') "
                            "JOIN mprd p ON p.id = l.id_mprd JOIN mas m1 ON m1.id = l.id_mas JOIN mas m2 ON m2.id = l.id_mas2 "
                            "LEFT JOIN (SELECT c.uid_recuid, SUM(c.pcs) AS sent FROM topenl c JOIN tpurl i ON i.euid = c.uid_recuid "
                            "WHERE i.`date` %1 GROUP BY c.uid_recuid) d ON d.uid_recuid = l.euid "
                            "WHERE l.`date` %1%2%3 ORDER BY h.`date`, h.uid, l.euid")
                            .arg(range, partyFilter, keep);
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) {
            rows.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3), text(r, 4), text(r, 5), text(r, 6), r.decimal(7),
                            r.decimal(8), r.decimal(9)});
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    // The headings, the cells given to writeLine() and the footer's indexes 7 and 9 follow the
    // same column order; a column moved in one has to move in the others.
    static const char* const headings[] = {"Comp. No", "Date", "Ref. No", "Party", "Address", "Rec. from", "Marka", "Rec.Than", "TP", "Bal. Than"};
    // Each run starts from a fresh report object, because the columns are appended to colidx below
    // and would otherwise add up from one run to the next.
    m_rep = xmlobj();
    m_rep.nocolums = 10;
    m_rep.colhdngrows = 1;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    for (int i = 0; i < 10; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("50")});
        m_rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    static const char* const titles[] = {"Due To Dispatch", "Dispatched", "All"};
    // The clamp keeps the index within the three titles whatever number the option group gives.
    m_rep.hdng = QStringLiteral("Inward Register ") + QLatin1String(titles[std::clamp(choice, 1, 3) - 1]);
    m_rep.hdng1 = subtitle(*this, m_partyWise, m_party);
    m_rep.pg_head();
    Decimal pcs, balance;
    for (const Row& r : rows) {
        // The balance goes below zero when more was sent than came in: 100 received and 110 sent
        // gives -10, which is printed and lowers the total. A balance of exactly 0 prints as an
        // empty cell.
        const Decimal due = r.pcs - r.sent;
        m_rep.writeLine({r.slno, c8toc8(r.date), r.bn, r.party, r.address.left(15), r.from, r.marka, amount(r.pcs), amount(r.cut), amount(due)});
        pcs += r.pcs;
        balance += due;
    }
    // Only three cells of the footer are set, so the row is emptied first to keep older contents
    // out of the others.
    m_rep.clearList(m_rep.xmlrow1);
    m_rep.xmlrow1[0] = QStringLiteral("Total");
    m_rep.xmlrow1[7] = amount(pcs);
    m_rep.xmlrow1[9] = amount(balance);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

feltmem_in_out_stk::feltmem_in_out_stk(QWidget* parent) : ReportScreen(registerOptions("feltmem_in_out_stk", "Stock Register"), parent)
{
    m_party = partyLookup(this);
    m_partyWise = addTickedLookup(QStringLiteral("chkparty"), QStringLiteral("Party Wise"), m_party);
    m_party->init();
}

// Builds the two statements of the stock register, inward lines first and their challan lines
// second; draw() picks them by that position. An empty list means that the books could not be
// read.
QStringList feltmem_in_out_stk::selections() const
{
    const QString range = QStringLiteral("BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    // The books named by their ids, read first: a sub-select joined to the lines makes the server
    // sort them through a temporary table.
    QStringList ids;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE (book = 'PUR' AND bktype = 1) OR book IN ('PHR', 'PJR') ORDER BY id"),
                            [&ids](const RawRow& r) { ids << idText(r.integer(0)); }) < 0)
        return {};
    // With no matching book the list becomes "0", since an empty IN () is a syntax error and would
    // fail the whole statement.
    const QString books = ids.isEmpty() ? QStringLiteral("0") : ids.join(u',');
    // The same party condition goes into both statements, so the challan lines read are those of
    // the inward lines read.
    const QString partyFilter = m_partyWise->isChecked() ? QStringLiteral(" AND l.id_mas2 = ") + idText(lookupId(m_party)) : QString();
    // These rows come by date, not by euid, while the challan lines come by the inward line's
    // euid. That is why draw() looks up an inward line's challans with a search and does not walk
    // both lists side by side.
    const QString inwardSql = QStringLiteral("SELECT l.euid, CAST(h.slno AS CHAR), h.`date`, h.bn, m1.name, p.name, m2.name, l.pcs, l.cut "
                                             "FROM tpurl l JOIN tpurh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                                             "JOIN mas m1 ON m1.id = l.id_mas JOIN mas m2 ON m2.id = l.id_mas2 "
                                             "WHERE l.`date` %1 AND l.id_mbook IN (%2)%3 ORDER BY l.`date`, l.uid, l.euid")
                                  .arg(range, books, partyFilter);
    // The challan lines of those inward lines up to the range's end, with their packs, in one
    // statement.
    const QString outwardSql = QStringLiteral("SELECT c.uid_recuid, c.psno, c.psdt, k.name, k.rate, c.pcs, c.cut FROM topenl c "
                                              "JOIN mpack k ON k.id = c.id_mpack JOIN tpurl l ON l.euid = c.uid_recuid "
                                              "WHERE c.`date` <= %1 AND l.`date` %2 AND l.id_mbook IN (%3)%4 ORDER BY c.uid_recuid, c.euid")
                                   .arg(sqlq(dtos(toDate())), range, books, partyFilter);
    return {inwardSql, outwardSql};
}

ReportScreen::Outcome feltmem_in_out_stk::run(bool)
{
    return showDrawn([this](xmlobj& rep) { return draw(rep); });
}

// Draws the same report into the caller's object without showing it, so the cells and the screen's
// report come from one piece of code.
bool feltmem_in_out_stk::cells(xmlobj& rep) { return drawnCells(draw(rep)); }

// Works in three steps: fetch both row sets with their texts still undecoded, lay out which inward
// and challan line each report line pairs, then fill the cells line by line. The totals are added
// up during the layout, so the cell step needs nothing from the line before.
ReportScreen::Outcome feltmem_in_out_stk::draw(xmlobj& rep)
{
    using Span = SentTexts::Span;
    struct Inward {
        qint64 euid = 0;
        Span slno, date, bn, from, marka, party;
        Decimal pcs, cut;
    };
    struct Outward {
        Span psno, psdt, process;
        Decimal rate, pcs, cut;
    };
    // Owns the bytes behind every Span in the two row sets, so it has to outlive them and the
    // pg_lines() call that decodes them.
    SentTexts sent;
    const QStringList sql = selections();
    // selections() gives no reason for a failure, so the server's message is fetched and shown
    // here.
    if (sql.isEmpty()) {
        Connection* c = Connection::get(ctx().compcn);
        msg::serverError(c ? c->lastError() : QString());
        return Outcome::Failed;
    }
    const QString inwardSql = sql.value(0);
    std::vector<Inward> inward;
    if (!fetchRows(inwardSql, [&](const RawRow& r) {
            inward.push_back({r.integer(0), sent.keep(r, 1), sent.keep(r, 2), sent.keep(r, 3), sent.keep(r, 4), sent.keep(r, 5),
                              sent.keep(r, 6), r.decimal(7), r.decimal(8)});
        }))
        return Outcome::Failed;
    // Without inward lines there is nothing to match, so the challan statement is not run at all.
    if (inward.empty()) return Outcome::Empty;
    const QString outwardSql = sql.value(1);
    // The challan lines come ordered by their inward line: each inward line's run is kept as
    // its line, first index and count, in that order.
    struct Run {
        // The euid of the inward line that the run belongs to.
        qint64 of;
        // Indexes into the vector of challan lines, which stay valid while that vector still
        // grows.
        int first, count;
    };
    std::vector<Outward> outward;
    std::vector<Run> runs;
    if (!fetchRows(outwardSql, [&](const RawRow& r) {
            const qint64 of = r.integer(0);
            if (runs.empty() || runs.back().of != of) runs.push_back({of, int(outward.size()), 0});
            ++runs.back().count;
            outward.push_back({sent.keep(r, 1), sent.keep(r, 2), sent.keep(r, 3), r.decimal(4), r.decimal(5), r.decimal(6)});
        }))
        return Outcome::Failed;

    static const char* const headings[] = {"Comp. No", "Date", "Inward No", "Rec. from", "Than", "TP", "Marka",
                                           "Party", "Outward No", "Date", "Process", "Rate", "Than", "TP"};
    rep.nocolums = 14;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.page = 9;
    rep.autofitcols = true;
    rep.pg_varclear();
    for (int i = 0; i < 14; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("50")});
        rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    rep.hdng = QStringLiteral("Stock Register");
    rep.hdng1 = subtitle(*this, m_partyWise, m_party);
    rep.pg_head();
    // A row for each challan line, the inward line's cells on its first; an inward line
    // without challans has a row of its own.
    struct Line {
        int in, out;   // out: -1 for none
        bool first;
    };
    // The pairing is worked out in full before any cell is made, so that line n can be filled from
    // its own entry alone, in whatever order the lines are made.
    std::vector<Line> lines;
    // An upper bound: an inward line takes one report line or as many as it has challan lines, so
    // the two sizes together are enough.
    lines.reserve(inward.size() + outward.size());
    Decimal in, out;
    // Inward pieces are counted once per inward line, outward pieces once per challan line. An
    // inward line of 100 pieces with challans of 60 and 30 gives two report lines, with the 100
    // shown on the first only, and adds 100 to the inward total and 90 to the outward one.
    for (size_t i = 0; i < inward.size(); ++i) {
        in += inward[i].pcs;
        const qint64 euid = inward[i].euid;
        // A binary search by euid. It relies on the runs being in ascending order, which the ORDER
        // BY of the challan statement gives.
        const auto run = std::lower_bound(runs.cbegin(), runs.cend(), euid, [](const Run& r, qint64 e) { return r.of < e; });
        // lower_bound() returns the first run that is not smaller, which may belong to a later
        // inward line, so the euid has to be compared as well.
        if (run == runs.cend() || run->of != euid) {
            lines.push_back({int(i), -1, true});
            continue;
        }
        for (int k = 0; k < run->count; ++k) {
            lines.push_back({int(i), run->first + k, k == 0});
            out += outward[size_t(run->first + k)].pcs;
        }
    }
    // Room for 14 cells a line and some to spare for the rows around them, so that a long report
    // does not move its cells again and again while growing.
    rep.cell.reserve(rep.cell.size() + lines.size() * 14 + 64);
    rep.clearList(rep.xmlrows1);
    rep.clearList(rep.xmlrow1);
    // The cells are set in place: a variant that holds a text or an amount already takes the
    // next one without being made again.
    const QString blank;
    // Follows the same rule as amount(), a zero becoming an empty cell, but writes into the
    // existing variant.
    auto putAmount = [&blank](QVariant& cell, const Decimal& d) {
        if (d.isZero()) cell.setValue(blank);
        else cell.setValue(d);
    };
    // This may run on several threads at once, so it only reads what it captures and writes to
    // nothing but its own row. Each path has to set all 14 cells, because a row may still hold the
    // values of an earlier line.
    rep.pg_lines(lines.size(), [&](size_t n, QVariantList& row) {
        const Line& l = lines[n];
        if (l.first) {
            const Inward& r = inward[size_t(l.in)];
            row[0].setValue(sent.text(r.slno));
            row[1].setValue(c8toc8(sent.text(r.date)));
            row[2].setValue(sent.text(r.bn));
            row[3].setValue(sent.text(r.from).left(20));
            putAmount(row[4], r.pcs);
            putAmount(row[5], r.cut);
            row[6].setValue(sent.text(r.marka));
            row[7].setValue(sent.text(r.party));
        } else {
            // Later challan lines of the same inward line leave its eight cells empty, so its
            // pieces are not read as received twice.
            for (int c = 0; c < 8; ++c) row[c].setValue(blank);
        }
        if (l.out < 0) {
            // An inward line with no challan yet clears the six outward cells and stops here,
            // since there is no outward index to look up.
            for (int c = 8; c < 14; ++c) row[c].setValue(blank);
            return;
        }
        const Outward& o = outward[size_t(l.out)];
        QString psno = sent.text(o.psno);
        // Long challan numbers keep their last eight characters, where the running number usually
        // differs: "2024/001234" becomes "4/001234".
        if (psno.size() > 8) psno = psno.right(8);
        row[8].setValue(psno);
        row[9].setValue(c8toc8(sent.text(o.psdt)));
        row[10].setValue(sent.text(o.process));
        putAmount(row[11], o.rate);
        putAmount(row[12], o.pcs);
        putAmount(row[13], o.cut);
    });
    // Two footer rows: the totals under the two piece columns, then the balance under the outward
    // one. With 100 in and 90 out the second row shows 10.
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.xmlrow2);
    rep.xmlrow1[0] = QStringLiteral("Total");
    rep.xmlrow1[4] = amount(in);
    rep.xmlrow1[12] = amount(out);
    rep.xmlrow2[10] = QStringLiteral("Balance");
    rep.xmlrow2[12] = amount(in - out);
    // Two here because xmlrow2 is filled as well; the reports with a single footer row set 1.
    rep.nolnprint = 2;
    rep.pg_ftline();
    return Outcome::Done;
}

// Walks the months from `from` to `to`, each month opening with the balance of the one before. An
// opening of 100 with 50 in and 30 out in April closes at 120, and May opens with 120. The hashes
// are keyed by yyyyMM, and a month missing from them counts as 0. An invalid `from`, or one after
// `to`, gives an empty list.
QVector<StockMonth> stockMonths(const QDate& from, const QDate& to, const Decimal& opening, const QHash<QString, Decimal>& inward,
                                const QHash<QString, Decimal>& outward)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QVector<StockMonth> out;
    Decimal open = opening;
    // The first step may start in mid-month; after that each starts on the 1st. Adding a month to
    // the day itself could skip the last month: from 31 January to 15 February the next start
    // would be 28 or 29 February, already past the end.
    for (QDate start = from; start.isValid() && start <= to; start = QDate(start.year(), start.month(), 1).addMonths(1)) {
        const QString key = start.toString(QStringLiteral("yyyyMM"));
        const Decimal in = inward.value(key), sent = outward.value(key);
        // A month is left out only when nothing was carried in and nothing moved. A month without
        // movement but with stock on hand is still listed, and since a skipped month has an
        // opening of 0, the chain of balances is not broken.
        if (open.isZero() && in.isZero() && sent.isZero()) continue;
        StockMonth m;
        m.label = QLatin1String(names[start.month() - 1]) + QStringLiteral(" - ") + QString::number(start.year());
        m.opening = open;
        m.inward = in;
        m.outward = sent;
        m.balance = open + in - sent;
        open = m.balance;
        out << m;
    }
    return out;
}

feltmem_stk_sum::feltmem_stk_sum(QWidget* parent) : ReportScreen(registerOptions("feltmem_stk_sum", "Stock Summary"), parent) {}

// Reads one opening figure and the monthly sums, lets stockMonths() chain them and prints the
// result. It does not return Empty: with no months to list, the report is shown with its headings
// and without a closing row.
ReportScreen::Outcome feltmem_stk_sum::run(bool)
{
    const QString start = sqlq(dtos(fromDate()));
    // The last day of the month the range ends in, found by going to the 1st, one month on and one
    // day back: 15 February 2024 gives 1 February, 1 March and then 29 February. This also works
    // across the end of a year.
    const QDate last = QDate(toDate().year(), toDate().month(), 1).addMonths(1).addDays(-1);
    const QString books = QStringLiteral("SELECT id FROM mbook WHERE (book = 'PUR' AND bktype = 1) OR book IN ('PHR', 'PJR')");
    // The opening before the start, with no party filter and the challans of every book.
    Decimal opening;
    // A single row with one figure: the pieces in before the start less the pieces out before it.
    // SUM over no rows is null, and a null on either side would make the whole difference null,
    // hence the IFNULL around each.
    if (!fetchRows(QStringLiteral("SELECT (SELECT IFNULL(SUM(l.pcs), 0) FROM tpurl l JOIN tpurh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                                  "JOIN mas m1 ON m1.id = l.id_mas JOIN mas m2 ON m2.id = l.id_mas2 WHERE l.`date` < %1 AND l.id_mbook IN (%2)) - "
                                  "(SELECT IFNULL(SUM(c.pcs), 0) FROM topenl c JOIN mpack k ON k.id = c.id_mpack WHERE c.`date` < %1)")
                       .arg(start, books),
                   [&opening](const RawRow& r) { opening = r.decimal(0); }))
        return Outcome::Failed;
    // Each month's inward and outward pieces, to the end of the month that holds the range's end.
    QHash<QString, Decimal> inward, outward;
    // Both movements come in one result, told apart by the tag in the first column. The row 'I',
    // '202404', 50 adds 50 to the inward hash under "202404", the same key that stockMonths()
    // builds from a date.
    if (!fetchRows(QStringLiteral("SELECT 'I', LEFT(l.`date`, 6), SUM(l.pcs) FROM tpurl l WHERE l.`date` BETWEEN %1 AND %2 AND l.id_mbook IN (%3) "
                                  "GROUP BY LEFT(l.`date`, 6) UNION ALL "
                                  "SELECT 'O', LEFT(c.`date`, 6), SUM(c.pcs) FROM topenl c JOIN mpack k ON k.id = c.id_mpack "
                                  "WHERE c.`date` BETWEEN %1 AND %2 GROUP BY LEFT(c.`date`, 6)")
                       .arg(start, sqlq(dtos(last)), books),
                   [&](const RawRow& r) { (text(r, 0) == u"I" ? inward : outward)[text(r, 1)] += r.decimal(2); }))
        return Outcome::Failed;
    // The range's own end is enough here, although the sums run to the end of its month: the walk
    // takes a month by its first day, or the range's start.
    const QVector<StockMonth> months = stockMonths(fromDate(), toDate(), opening, inward, outward);

    static const char* const headings[] = {"Month", "Opening", "Inward", "Outward", "Balance"};
    m_rep = xmlobj();
    m_rep.nocolums = 5;
    m_rep.colhdngrows = 1;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.page = 5;
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    for (int i = 0; i < 5; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("50")});
        m_rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    m_rep.hdng = QStringLiteral("Stock Summary");
    m_rep.hdng1 = period(PeriodStyle::FromUpto);
    m_rep.pg_head();
    Decimal in, sent;
    for (const StockMonth& m : months) {
        m_rep.writeLine({m.label, amount(m.opening), amount(m.inward), amount(m.outward), amount(m.balance)});
        in += m.inward;
        sent += m.outward;
    }
    // The closing row: the first month's opening, the movements and the last balance.
    if (!months.isEmpty()) {
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.xmlrow1[0] = QStringLiteral("Total");
        // Opening plus inward less outward equals the last balance, because the months left out
        // had zeros throughout. first() and last() need a list that is not empty, which the
        // condition above ensures.
        m_rep.xmlrow1[1] = amount(months.first().opening);
        m_rep.xmlrow1[2] = amount(in);
        m_rep.xmlrow1[3] = amount(sent);
        m_rep.xmlrow1[4] = amount(months.last().balance);
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
    }
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// The summaries: "ZAV::Error" over an empty selection.
ReportScreen::Options summaryOptions(const char* name, const char* caption)
{
    ReportScreen::Options o = registerOptions(name, caption);
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}

// Serves two reports, chosen by partyWise: a summary by charge and bill rate, or a table of
// parties against charges. The party and charge lookups are made only for the second.
FeltChargeSummary::FeltChargeSummary(const char* name, const char* caption, bool partyWise, QWidget* parent)
    : ReportScreen(summaryOptions(name, caption), parent), m_byParty(partyWise)
{
    m_book = entryLookup(this, QStringLiteral("bklst"), QStringLiteral("feltmembklst"),
                         QStringLiteral("SELECT id, name FROM mbook WHERE type = 'S' ORDER BY name, id"), {}, 1, QStringLiteral("250"));
    m_allBooks = new QCheckBox(QStringLiteral("All Books"), this);
    m_allBooks->setObjectName(QStringLiteral("chkallbooks"));
    // Ticked before the signal is connected, so the handler does not run while the screen is being
    // built; the book lookup is therefore disabled by hand on the next line.
    m_allBooks->setChecked(true);
    m_book->setEnabled(false);
    connect(m_allBooks, &QCheckBox::toggled, this, [this](bool on) {
        m_book->setEnabled(!on);
        if (!on) m_book->setFocus();
    });
    addRow(QString(), m_allBooks);
    addRow(QStringLiteral("Book"), m_book);
    m_book->init();
    if (partyWise) {
        m_party = partyLookup(this);
        m_partyWise = addTickedLookup(QStringLiteral("chkparty"), QStringLiteral("Party Wise"), m_party);
        m_party->init();
        m_charge = entryLookup(this, QStringLiteral("packlst"), QStringLiteral("feltmempacklst"),
                               QStringLiteral("SELECT id, name, rate FROM mpack ORDER BY name, id"), {}, 2, QStringLiteral("250,80"));
        m_chargeWise = addTickedLookup(QStringLiteral("chkcharge"), QStringLiteral("Process Charge Wise"), m_charge);
        m_charge->init();
    }
}

// The condition both summaries put after WHERE, written for topenl under the alias l, so a query
// using it has to keep that alias. A line whose is_stock is null counts as not being stock;
// without IFNULL the comparison would itself be null and drop the line.
QString FeltChargeSummary::filter() const
{
    QString f = QStringLiteral("l.`date` BETWEEN %1 AND %2 AND IFNULL(l.is_stock, 0) <> 1").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    if (!m_allBooks->isChecked()) f += QStringLiteral(" AND l.id_mbook = ") + idText(lookupId(m_book));
    // On challan lines the party is id_mas, whereas the inward registers above filter the party by
    // id_mas2.
    if (m_partyWise && m_partyWise->isChecked()) f += QStringLiteral(" AND l.id_mas = ") + idText(lookupId(m_party));
    // The pointer is tested first because the summary by charge has no such tick box.
    if (m_chargeWise && m_chargeWise->isChecked()) f += QStringLiteral(" AND l.id_mpack = ") + idText(lookupId(m_charge));
    return f;
}

// Empty for all books, so the heading then starts with the period; otherwise the book's name and
// the separator the caller wants between the two.
QString FeltChargeSummary::bookPrefix(const char* separator) const
{
    if (m_allBooks->isChecked()) return {};
    return lookupValue(m_book, QStringLiteral("name")).toString().trimmed() + QLatin1String(separator);
}

ReportScreen::Outcome FeltChargeSummary::run(bool)
{
    const QString period = periodText(PeriodStyle::FromTo, fromDate(), toDate());
    m_rep = xmlobj();
    if (!m_byParty) {
        // The bill rate is part of the grouping, so a charge billed at two rates gives two rows.
        // The name and arate come through MIN only because the grouping is by id; they are the
        // same for all lines of one charge.
        struct Row {
            QString charge;
            Decimal pcs, price, amt, arate;
        };
        std::vector<Row> rows;
        // Grouped on the server: one row per charge and bill rate.
        if (!fetchRows(QStringLiteral("SELECT MIN(k.name), SUM(l.pcs), l.price, SUM(l.amt), MIN(k.arate) FROM topenl l JOIN mpack k ON k.id = l.id_mpack "
                                      "WHERE %1 GROUP BY l.id_mpack, l.price ORDER BY MIN(k.name), l.id_mpack, l.price")
                           .arg(filter()),
                       [&rows](const RawRow& r) { rows.push_back({text(r, 0), r.decimal(1), r.decimal(2), r.decimal(3), r.decimal(4)}); }))
            return Outcome::Failed;
        if (rows.empty()) return Outcome::Empty;
        static const char* const headings[] = {"CHARGE", "THAN", "BILL RATE", "AMOUNT", "ASSO.RATE", "AMOUNT"};
        static const int widths[] = {150, 70, 70, 70, 70, 70};
        m_rep.nocolums = 6;
        m_rep.colhdngrows = 1;
        m_rep.pg_varclear();
        for (int i = 0; i < 6; ++i) {
            m_rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
            m_rep.colhdng1[i] = QLatin1String(headings[i]);
        }
        m_rep.hdng = QStringLiteral("Felt Wise Summary");
        m_rep.hdng1 = bookPrefix(", ") + period;
        m_rep.pg_head();
        Decimal pcs, amt, asso;
        for (const Row& r : rows) {
            // The second AMOUNT column is worked out here from the charge's own rate, while the
            // first is the sum of the stored line amounts. 120 pieces at an arate of 2.50 give
            // 300.
            const Decimal a = r.arate * r.pcs;
            m_rep.writeLine({r.charge, amount(r.pcs), amount(r.price), amount(r.amt), amount(r.arate), amount(a)});
            pcs += r.pcs;
            amt += r.amt;
            asso += a;
        }
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.xmlrow1[0] = QStringLiteral("Grand Total");
        m_rep.xmlrow1[1] = amount(pcs);
        m_rep.xmlrow1[3] = amount(amt);
        m_rep.xmlrow1[5] = amount(asso);
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
        m_rep.newline();
        return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
    }

    // One column per pack by name, whether or not it has figures.
    QVector<qint64> packs;
    QStringList packNames;
    // Ids and names are filled side by side, so one index serves both and also gives the charge's
    // place in a party's figures.
    if (!fetchRows(QStringLiteral("SELECT id, name FROM mpack ORDER BY name, id"), [&](const RawRow& r) {
            packs << r.integer(0);
            packNames << text(r, 1);
        }))
        return Outcome::Failed;
    struct Party {
        QString name;
        QVector<Decimal> pcs;
        Decimal amt;
    };
    std::vector<Party> parties;
    // Has to start at a value that no party id takes: the first row must open a party, since
    // parties.back() is not valid on an empty list.
    qint64 lastParty = -1;
    QHash<qint64, int> columnOf;
    for (int i = 0; i < packs.size(); ++i) columnOf.insert(packs[i], i);
    // A party's figures summed over the rates on the server.
    if (!fetchRows(QStringLiteral("SELECT l.id_mas, MIN(m.name), l.id_mpack, SUM(l.pcs), SUM(l.amt) FROM topenl l JOIN mpack k ON k.id = l.id_mpack "
                                  "JOIN mas m ON m.id = l.id_mas WHERE %1 GROUP BY l.id_mas, l.id_mpack ORDER BY MIN(m.name), l.id_mas")
                       .arg(filter()),
                   [&](const RawRow& r) {
                       // A change of id opens the next party, which needs the rows of one party to
                       // be adjacent. The statement orders by name and then id, so two parties
                       // with the same name stay apart.
                       if (r.integer(0) != lastParty) {
                           lastParty = r.integer(0);
                           // The figures are sized to the number of charges at once, so that each
                           // index from columnOf is valid and a charge without pieces stays 0.
                           parties.push_back({text(r, 1), QVector<Decimal>(packs.size()), Decimal()});
                       }
                       Party& p = parties.back();
                       // Pieces of a charge that is not among the columns are left out, while its
                       // amount still counts in the party's amount.
                       if (const auto it = columnOf.constFind(r.integer(2)); it != columnOf.constEnd()) p.pcs[*it] += r.decimal(3);
                       p.amt += r.decimal(4);
                   }))
        return Outcome::Failed;
    if (parties.empty()) return Outcome::Empty;
    // The party, one column per charge, and the two totals. With 5 charges there are 8 columns: 0
    // for the party, 1 to 5 for the charges, 6 for the pieces and 7 for the amount.
    const int cols = 1 + int(packs.size()) + 2;
    m_rep.nocolums = cols;
    m_rep.colhdngrows = 1;
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    for (int i = 0; i < cols; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("150")});
        m_rep.colhdng1[i] = i == 0 ? QStringLiteral("PARTY") : i <= packs.size() ? packNames[i - 1] : i == cols - 2 ? QStringLiteral("T.THAN")
                                                                                                              : QStringLiteral("AMOUNT");
    }
    m_rep.hdng = QStringLiteral("Party wise Charges Summary");
    m_rep.hdng1 = bookPrefix(",") + period;
    m_rep.pg_head();
    QVector<Decimal> totals(packs.size());
    Decimal allPcs, allAmt;
    // Each figure is added twice, across into the party's pieces and down into its charge's total,
    // so the footer's total of pieces agrees with both directions.
    for (const Party& p : parties) {
        QVariantList row{p.name};
        Decimal sum;
        for (int i = 0; i < packs.size(); ++i) {
            row << amount(p.pcs[i]);
            sum += p.pcs[i];
            totals[i] += p.pcs[i];
        }
        row << amount(sum) << amount(p.amt);
        allPcs += sum;
        allAmt += p.amt;
        m_rep.writeLine(row);
    }
    m_rep.clearList(m_rep.xmlrow1);
    m_rep.xmlrow1[0] = QStringLiteral("Total");
    for (int i = 0; i < packs.size(); ++i) m_rep.xmlrow1[i + 1] = amount(totals[i]);
    m_rep.xmlrow1[cols - 2] = amount(allPcs);
    m_rep.xmlrow1[cols - 1] = amount(allAmt);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    m_rep.newline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

namespace {

// The lines of the challans that `where` selects, with party, product, charge and inward line, in
// `order`; a line whose product is missing is left out.
QString challanLinesSql(const QString& where, const QString& order)
{
    // fetchChallanLines() reads these sixteen columns by position, so the list may change only
    // together with it. The left joins keep lines that have no charge or inward line, with IFNULL
    // giving 0 or an empty text. `order` should end with h.uid: the line's euid follows it, which
    // keeps a challan's lines together and in a fixed order.
    return QStringLiteral("SELECT h.uid, h.id_mas, IFNULL(l.id_mpack, 0), h.`date`, h.psno, m.name, m.add1, p.name, IFNULL(k.name, ''), "
                          "l.pcs, l.cut, l.price, IFNULL(i.bn, ''), IFNULL(i.`date`, ''), h.bn, h.bndate "
                          "FROM topenh h JOIN mas m ON m.id = h.id_mas JOIN topenl l ON l.uid = h.uid JOIN mprd p ON p.id = l.id_mprd "
                          "LEFT JOIN mpack k ON k.id = l.id_mpack LEFT JOIN tpurl i ON i.euid = l.uid_recuid WHERE %1 ORDER BY %2, l.euid")
        .arg(where, order);
}

// Appends the selected lines to `out` in the order of the statement. A failed read may leave some
// lines there, so callers use them only when this returns true.
bool fetchChallanLines(const QString& sql, std::vector<MemoChallanLine>* out)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const int got = c->forEachRow(sql, [out](const RawRow& r) {
        out->push_back({r.integer(0), r.integer(1), r.integer(2), text(r, 3), text(r, 4), text(r, 5), text(r, 6), text(r, 7), text(r, 8),
                        r.decimal(9), r.decimal(10), r.decimal(11), text(r, 12), text(r, 13), text(r, 14), text(r, 15)});
    });
    // A negative count means that the statement failed. The message is shown here, and the callers
    // only pass the failure on.
    if (got < 0) msg::serverError(c->lastError());
    return got >= 0;
}

// Sets up the 13 columns that memoChallanCells() fills, in the same order. It appends, so it is
// called once on a new report, after pg_varclear() and before pg_head().
void challanColumns(xmlobj& rep)
{
    static const char* const headings[] = {"DATE", "CHALLAN NO", "PARTY", "ADDRESS", "PRODUCT", "PROCESS", "PCS",
                                           "TP", "RATE", "INWARD NO", "DATE", "BILL NO", "DATE"};
    for (int i = 0; i < 13; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("45")});
        rep.colhdng1[i] = QLatin1String(headings[i]);
    }
}

// Writes a total under PCS, the column with index 6. It serves for group totals as well as for the
// last one, so it takes the figure and keeps no sum itself.
void pcsFooter(xmlobj& rep, const Decimal& pcs)
{
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[6] = amount(pcs);
    rep.nolnprint = 1;
    rep.pg_ftline();
}

// The challan number is stored as text, where "10" would sort before "9"; as a number 9 comes
// first. Numbers that compare equal are then parted by the h.uid that callers put after it.
QString byNumber(const char* column) { return QStringLiteral("CAST(TRIM(%1) AS DECIMAL(30, 0))").arg(QLatin1String(column)); }

} // namespace

// Makes one line of 13 cells. What belongs to the challan as a whole, its date, number, party,
// address and bill, appears on its first line only; product, process, figures and inward reference
// appear on each line. Missing inward and bill dates are left empty and not passed to the date
// conversion.
QVariantList memoChallanCells(const MemoChallanLine& l, bool first)
{
    const QString none;
    return {first ? c8toc8(l.date) : none, first ? l.psno : none, first ? l.name : none, first ? l.address : none, l.product,
            l.process, amount(l.pcs), amount(l.cut), amount(l.price), l.inward, l.inwardDate.isEmpty() ? none : c8toc8(l.inwardDate),
            first ? l.bn : none, first && !l.bndate.isEmpty() ? c8toc8(l.bndate) : none};
}

feltmem_saleschallan::feltmem_saleschallan(QWidget* parent)
    : ReportScreen(registerOptions("feltmem_saleschallan", "SALES CHALLAN REGISTER"), parent)
{
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbtype"));
    // run() goes by position: index 0 is the pending register.
    m_type->addItems({QStringLiteral("PENDING CHALLAN"), QStringLiteral("BILLED CHALLAN")});
    // A combo box selects its first item when items are added to an empty one, so the selection is
    // taken away afterwards to start with none.
    m_type->setCurrentIndex(-1);
    addRow(QStringLiteral("Challan Register Type"), m_type);
    m_party = partyLookup(this);
    m_partyWise = addTickedLookup(QStringLiteral("chkparty"), QStringLiteral("Party Wise"), m_party);
    m_party->init();
    m_summary = new QCheckBox(QStringLiteral("Summary Only"), this);
    m_summary->setObjectName(QStringLiteral("chksummary"));
    m_stock = new QCheckBox(QStringLiteral("Stock Only"), this);
    m_stock->setObjectName(QStringLiteral("chkstock"));
    addRow(QString(), m_summary);
    addRow(QString(), m_stock);
}

ReportScreen::Outcome feltmem_saleschallan::run(bool)
{
    // The range's last day decides which side a challan falls on. One of 20 March billed on 5
    // April is pending in a report up to 31 March and billed in a report up to 30 April.
    const bool pending = m_type->currentIndex() == 0;
    const QString end = sqlq(dtos(toDate()));
    QString where = QStringLiteral("h.`date` BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), end);
    if (m_partyWise->isChecked()) where += QStringLiteral(" AND h.id_mas = ") + idText(lookupId(m_party));
    if (pending) {
        // A challan billed after the range is still pending on its last day.
        where += QStringLiteral(" AND (h.uid_buid = 0 OR h.bndate > %1)").arg(end);
        // The stock tick narrows the pending register only; the billed one does not look at it.
        if (m_stock->isChecked()) where += QStringLiteral(" AND h.is_stock = 1");
    } else {
        where += QStringLiteral(" AND h.uid_buid <> 0 AND h.bndate <= %1").arg(end);
    }
    std::vector<MemoChallanLine> lines;
    // Ending the order with h.uid keeps the lines of one challan adjacent even when two challans
    // share a date and number, which the test for a challan's first line below depends on.
    if (!fetchChallanLines(challanLinesSql(where, QStringLiteral("h.`date`, ") + byNumber("h.psno") + QStringLiteral(", h.uid")), &lines))
        return Outcome::Failed;
    if (lines.empty()) return Outcome::Empty;
    const QString partyName = m_partyWise->isChecked() ? lookupValue(m_party, QStringLiteral("name")).toString().trimmed() : QString();
    const QString kind = pending ? QStringLiteral("Pending ") : QStringLiteral("Dispatched ");
    m_rep = xmlobj();
    if (m_summary->isChecked()) {
        // Pieces and TP per charge in name order; lines without one under an empty name.
        struct Sum {
            QString name;
            Decimal pcs, cut;
        };
        // Keyed by charge id and not by name, so two charges with the same name stay separate
        // rows. Lines without a charge gather under id 0.
        QMap<qint64, Sum> byPack;
        for (const MemoChallanLine& l : lines) {
            Sum& s = byPack[l.pack];
            s.name = l.process;
            s.pcs += l.pcs;
            s.cut += l.cut;
        }
        QVector<Sum> sums(byPack.begin(), byPack.end());
        // The map hands its sums over in id order, and the stable sort keeps that order among
        // equal names. The empty name sorts first.
        std::stable_sort(sums.begin(), sums.end(), [](const Sum& a, const Sum& b) { return a.name < b.name; });
        m_rep.nocolums = 3;
        m_rep.colhdngrows = 1;
        m_rep.pg_varclear();
        const char* const headings[] = {"PROCESS", "THAN", "T.P."};
        const int widths[] = {150, 100, 100};
        for (int i = 0; i < 3; ++i) {
            m_rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
            m_rep.colhdng1[i] = QLatin1String(headings[i]);
        }
        m_rep.hdng = kind + QStringLiteral("Summary of ") + partyName;
        m_rep.hdng2 = period(PeriodStyle::AsOnDate);
        m_rep.pg_head();
        Decimal pcs, cut;
        for (const Sum& s : sums) {
            m_rep.writeLine({s.name, amount(s.pcs), amount(s.cut)});
            pcs += s.pcs;
            cut += s.cut;
        }
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.xmlrow1[0] = QStringLiteral("Total:");
        m_rep.xmlrow1[1] = amount(pcs);
        m_rep.xmlrow1[2] = amount(cut);
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
        return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
    }
    m_rep.nocolums = 13;
    m_rep.colhdngrows = 1;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    challanColumns(m_rep);
    m_rep.hdng = kind + QStringLiteral("Register Of ") + partyName;
    m_rep.hdng2 = period(PeriodStyle::AsOnDate);
    m_rep.pg_head();
    Decimal pcs;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line opens a challan when the one before it has another uid; i == 0 is tested first so
        // that there is no look before the start.
        const bool first = i == 0 || lines[i - 1].uid != lines[i].uid;
        // Challans are parted by an empty row; none after the last.
        if (first && i > 0) m_rep.writeLine({});
        m_rep.writeLine(memoChallanCells(lines[i], first));
        pcs += lines[i].pcs;
    }
    pcsFooter(m_rep, pcs);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

feltmem_challan::feltmem_challan(QWidget* parent) : ReportScreen(registerOptions("feltmem_challan", "SALES CHALLAN REGISTER"), parent)
{
    m_party = partyLookup(this);
    m_partyWise = addTickedLookup(QStringLiteral("chkparty"), QStringLiteral("Party Wise"), m_party);
    m_charge = entryLookup(this, QStringLiteral("packlst"), QStringLiteral("feltmemchpacklst"),
                           QStringLiteral("SELECT id, name, rate FROM mpack ORDER BY name, id"), {}, 2, QStringLiteral("250,80"));
    m_chargeWise = addTickedLookup(QStringLiteral("chkcharge"), QStringLiteral("Process Charge Wise"), m_charge);
    m_book = entryLookup(this, QStringLiteral("bklst"), QStringLiteral("feltmemchbklst"),
                         QStringLiteral("SELECT id, name FROM mbook WHERE type = 'S' ORDER BY name, id"), {}, 1, QStringLiteral("250"));
    m_bookWise = addTickedLookup(QStringLiteral("chkbook"), QStringLiteral("Book Wise"), m_book);
    for (dropdownlst* d : {m_party, m_charge, m_book}) d->init();
    // Makes a plain tick box on a row of its own and returns it, so that the caller can keep the
    // pointer for run().
    auto tick = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QLatin1String(caption), this);
        c->setObjectName(QLatin1String(name));
        addRow(QString(), c);
        return c;
    };
    m_stock = tick("chkstock", "Stock Only");
    m_partyOrder = tick("chkpartyorder", "Party Wise Order");
    m_pending = tick("chkpending", "Pending Only");
}

ReportScreen::Outcome feltmem_challan::run(bool)
{
    QString where = QStringLiteral("h.`date` BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    if (m_partyWise->isChecked()) where += QStringLiteral(" AND h.id_mas = ") + idText(lookupId(m_party));
    // Pending here means not billed at all. The sales challan register also counts a challan
    // billed after the range's end, so the two can differ for the same dates.
    if (m_pending->isChecked()) where += QStringLiteral(" AND h.uid_buid = 0");
    if (m_stock->isChecked()) where += QStringLiteral(" AND h.is_stock = 1");
    // The charge and book conditions apply to lines, not to whole challans, so a challan may
    // appear with only some of its lines and the totals cover just those.
    if (m_chargeWise->isChecked()) where += QStringLiteral(" AND l.id_mpack = ") + idText(lookupId(m_charge));
    if (m_bookWise->isChecked()) where += QStringLiteral(" AND l.id_mbook = ") + idText(lookupId(m_book));
    const bool byParty = m_partyOrder->isChecked();
    // The party id follows the name, so parties of the same name are not mixed and each forms one
    // unbroken group. The order has to agree with the group key used below, or a group would be
    // totalled in pieces.
    const QString order = (byParty ? QStringLiteral("m.name, h.id_mas, ") : QString()) + QStringLiteral("h.`date`, ") + byNumber("h.psno") +
                          QStringLiteral(", h.uid");
    std::vector<MemoChallanLine> lines;
    if (!fetchChallanLines(challanLinesSql(where, order), &lines)) return Outcome::Failed;
    if (lines.empty()) return Outcome::Empty;
    m_rep = xmlobj();
    m_rep.nocolums = 13;
    m_rep.colhdngrows = 1;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    challanColumns(m_rep);
    m_rep.hdng = QStringLiteral("Challan Register Of Head ");
    m_rep.hdng2 = period(PeriodStyle::AsOnDate);
    m_rep.pg_head();
    // The key whose change ends a group: the party when ordered by party, otherwise the date. The
    // id is turned into text so that both cases return the same type.
    const auto group = [byParty](const MemoChallanLine& l) { return byParty ? QString::number(l.party) : l.date; };
    Decimal groupPcs, pcs;
    // Each line is written first and then the next one is looked at, to see whether a group total
    // is due. By date, lines of 10 and 5 pieces on one day and 7 on the next give totals of 15 and
    // 7, and 22 at the end.
    for (size_t i = 0; i < lines.size(); ++i) {
        const MemoChallanLine& l = lines[i];
        m_rep.writeLine(memoChallanCells(l, i == 0 || lines[i - 1].uid != l.uid));
        groupPcs += l.pcs;
        pcs += l.pcs;
        const bool lastOfChallan = i + 1 == lines.size() || lines[i + 1].uid != l.uid;
        // Testing for the last line first keeps lines[i + 1] from being read past the end; the
        // last line also closes its group, so the final group gets its total too.
        if (lastOfChallan && (i + 1 == lines.size() || group(lines[i + 1]) != group(l))) {
            pcsFooter(m_rep, groupPcs);
            m_rep.writeLine({});
            // Reset after the footer so that the next group starts from 0; the overall sum runs
            // on.
            groupPcs = Decimal();
        }
    }
    pcsFooter(m_rep, pcs);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Ties each screen's path to a function that makes a new dialog on every call. The report paths
// are the same strings that memoMenuOptions() builds for its buttons, so a path changed here has
// to change there too.
void registerFeltMemoReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\feltmem_saleschallan"), [] { return std::unique_ptr<QDialog>(new feltmem_saleschallan); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_challan"), [] { return std::unique_ptr<QDialog>(new feltmem_challan); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_challansumm"), [] { return std::unique_ptr<QDialog>(new feltmem_challansumm); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_challansumm_mas_wise"),
                   [] { return std::unique_ptr<QDialog>(new feltmem_challansumm_mas_wise); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_stk_sum"), [] { return std::unique_ptr<QDialog>(new feltmem_stk_sum); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_in_out_stk"), [] { return std::unique_ptr<QDialog>(new feltmem_in_out_stk); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_inward"), [] { return std::unique_ptr<QDialog>(new feltmem_inward); });
    registerScreen(QStringLiteral("forms\\invr\\feltmem_rpts"), [] { return std::unique_ptr<QDialog>(new feltmem_rpts); });
}
