// The agents' due statements for 20 agents over a year of 100,000 bills and 300,000 bill-wise
// rows, in two styles (the style-1 due and commission statement of the rule set from April 2017,
// and style 5): each statement's cells beside the statements it sends (as the connection sent
// them) replayed bare on the same connection, and its workbook beside the same cells written as
// plain CSV (the column fitting timed apart); each pair timed in turns.
#include "agentstatement.h"
#include "benchsupport.h"
#include "connection.h"
#include "context.h"
#include "duestatement.h"
#include "msg.h"
#include "registry.h"
#include "reportbench.h"
#include "tablebuild.h"
#include "xmlobj.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDb = QStringLiteral("zavbench_duestatement");
constexpr int kBills = 100000;
constexpr int kAgents = 20;
// A statement takes seconds, so a time floor would give one turn a side: a fixed number of turns
// gives medians to compare.
constexpr int kTurns = 5;

// One style's statement and its figures.
struct Style {
    const char* name;
    const char* key;
    AgentStatement (*statement)();
    bool printPart;
    Style(const char* n, const char* k, AgentStatement (*s)(), bool part) : name(n), key(k), statement(s), printPart(part) {}
    zavbench::Figures cells, workbook;
    double fit = 0;
    size_t cellCount = 0;
};
Style g_styles[] = {{"style 1", "Style1", &dueFrameStatement, true}, {"style 5", "Style5", &dueStatement, false}};

Connection* conn() { return Connection::get(ctx().compcn); }

StatementInputs inputs(const Style& style)
{
    StatementInputs in;
    in.from = QDate(2024, 4, 1);
    in.to = QDate(2025, 3, 31);
    in.printPart = style.printPart;
    in.openingBalance = true;
    for (int id = 1; id <= kAgents; ++id) {
        StatementAgent a;
        a.id = id;
        a.name = QStringLiteral("AGENT %1").arg(id, 2, 10, QChar(u'0'));
        a.marked = true;
        in.agents.append(a);
    }
    return in;
}

bool prepare()
{
    if (!zavbench::openCompany(kDb, {"tslsh", "tslsl", "olgr", "tjll", "mas", "magt", "mbook", "msch", "twslh", "tpurh"})) return false;
    ctx().compname = QStringLiteral("DEEPAK SILK MILLS");
    setSetting(QStringLiteral("cddisc"), SettingValue::account(5001));
    setSetting(QStringLiteral("cdintr"), SettingValue::account(5002));
    // 2,000 parties of 20 agents; every bill taxed and posted with its debit row, 99,000 of them
    // settled in two parts (every tenth by a journal, half of those with a discount line),
    // 1,000 opening bills, 2,000 credit notes against bills; one line a bill, every third super net.
    return conn()->exec(QStringLiteral(
               "INSERT INTO mbook (id, name, type, book, notpost) VALUES (1, 'SALES', 'S', 'SLI', 0), (2, 'RETURNS', 'S', 'SCR', 0), "
               "(3, 'JOURNAL', 'J', 'JRN', 0), (4, 'BANK', 'B', 'BNK', 0);"
               "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1);"
               "INSERT INTO magt (id, name, city) SELECT seq, CONCAT('AGENT ', LPAD(seq, 2, '0')), 'SURAT' FROM seq_1_to_%2;"
               "INSERT INTO mas (id, name, city, id_magt, id_msch) SELECT seq, CONCAT('PARTY ', LPAD(seq, 4, '0')), 'SURAT', seq MOD %2 + 1, 1 "
               "FROM seq_1_to_2000;"
               "INSERT INTO tslsh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, netamt) SELECT seq, 1, seq MOD 2000 + 1, 0, seq, "
               "DATE_FORMAT('20240401' + INTERVAL seq MOD 360 DAY, '%Y%m%d'), 1000 + seq MOD 977, 50, 1050 + seq MOD 977 FROM seq_1_to_%1;"
               "INSERT INTO tslsl (uid, id_mbook, amt, sn) SELECT uid, 1, netamt, IF(uid MOD 3 = 0, 1, 0) FROM tslsh;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT id_mas, bn, date, date, -netamt, 1, uid, date FROM tslsh;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT id_mas, bn, date, "
               "DATE_FORMAT(date + INTERVAL uid MOD 45 DAY, '%Y%m%d'), netamt - 400, IF(uid MOD 10 = 0, 3, 4), IF(uid MOD 10 = 0, uid + 1000000, 9), "
               "DATE_FORMAT(date + INTERVAL uid MOD 45 DAY, '%Y%m%d') FROM tslsh WHERE uid > 1000;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT id_mas, bn, date, "
               "DATE_FORMAT(date + INTERVAL uid MOD 60 DAY, '%Y%m%d'), 400, IF(uid MOD 50 = 0, 2, 4), IF(uid MOD 50 = 0, uid, 9), "
               "DATE_FORMAT(date + INTERVAL uid MOD 60 DAY, '%Y%m%d') FROM tslsh WHERE uid > 1000;"
               "INSERT INTO twslh (uid, id_mbook, id_mas, id_magt, bn, date, amt, lstamt, roamt, netamt) SELECT uid, 2, id_mas, "
               "(SELECT id_magt FROM mas WHERE id = olgr.id_mas), CONCAT('CN', uid), date, 400, 0, 0, 400 FROM olgr WHERE id_mbook = 2;"
               "INSERT INTO olgr (id_mas, bn, bndt, date, amt, id_mbook, uid, idxkey) SELECT seq MOD 2000 + 1, CONCAT('OP', seq), '20240331', "
               "'20240331', -500, 999999999, 999999999, '20240331' FROM seq_1_to_1000;"
               "INSERT INTO tjll (uid, euid, id_mbook, id_mas, amt) SELECT uid DIV 20, uid + 1000000, 3, id_mas, netamt FROM tslsh "
               "WHERE uid MOD 10 = 0 AND uid > 1000;"
               "INSERT INTO tjll (uid, euid, id_mbook, id_mas, amt) SELECT seq, 3000000 + seq, 3, IF(seq MOD 2 = 0, 5001, 5002), 10 "
               "FROM seq_51_to_%3")
                            .arg(QString::number(kBills), QString::number(kAgents), QString::number(kBills / 20))) > 0;
}

bool cells(const Style& style, xmlobj& rep)
{
    StatementHost host;
    host.show = [](xmlobj&) { return true; };
    return runStatement(rep, inputs(style), style.statement(), host) == StatementOutcome::Done;
}

void registerStyle(Style& style)
{
    const std::string name = style.key;
    benchmark::RegisterBenchmark((name + "Cells").c_str(), [&style](benchmark::State& state) {
        style.cells = zavbench::besideReplay(state, conn(), [&style] {
            xmlobj rep;
            const bool ok = cells(style, rep);
            style.cellCount = rep.cell.size();
            return ok;
        });
    })->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseRealTime();
    const zavbench::ReportMaker fresh = zavbench::copiesOf([&style](xmlobj& rep) { return cells(style, rep); });
    benchmark::RegisterBenchmark((name + "Workbook").c_str(), [&style, fresh](benchmark::State& state) {
        style.workbook = zavbench::workbookBesideCsv(state, fresh);
    })->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
    benchmark::RegisterBenchmark((name + "Fit").c_str(), [&style, fresh](benchmark::State& state) {
        style.fit = zavbench::fitTime(state, fresh);
    })->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    for (Style& style : g_styles) registerStyle(style);
    return zavbench::run(argc, argv, "bench_duestatement", prepare, [] {
        for (const Style& style : g_styles) {
            zavbench::printFigures(QStringLiteral("due statement (%1) of %2 agents over %3 bills (%4 cells)")
                                       .arg(QLatin1String(style.name), QString::number(kAgents), QString::number(kBills),
                                            QString::number(style.cellCount)),
                                   style.cells, QStringLiteral("its statements bare on the same connection"));
            zavbench::printWorkbookRatio(style.workbook, style.fit);
        }
    });
}
