// The outstanding screen's dot-matrix Style 1 of 2,000 parties (three bills, one with a remark,
// and two parts each) written into osprint.txt, beside a bare QTextStream loop writing the same
// bytes (texts, printer codes, CR LF, form feeds) to a file, in turns. The print reads nothing
// from the server (its lines are on the screen), so there is no server work to compare with.
#include "benchsupport.h"
#include "context.h"
#include "dmp.h"
#include "duedmp.h"
#include "msg.h"
#include <QFile>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Builds the outstanding lines of 2,000 parties in memory and times two ways of getting the same
// dot-matrix pages into a file: the program's own dueDmpText with dmpSaveFile, and a hand-written
// QTextStream loop. Both read g_facts, which prepare fills once. After the timing the two files
// are compared byte for byte, and a difference clears the figures, which main turns into a failing
// exit code. A change to the print's layout therefore has to be repeated in writeLoop.
constexpr int kParties = 2000;
zavbench::Figures g_print;
qsizetype g_bytes = 0;
DuePrintFacts g_facts;

bool prepare()
{
    ctx().compname = QStringLiteral("ZAV TEXTILES");
    ctx().compadd1 = QStringLiteral("12 RING ROAD");
    ctx().compadd2.clear();
    ctx().compcity = QStringLiteral("SURAT");
    g_facts.opts.FltrMasName = QStringLiteral("AREA");
    g_facts.opts.date1 = QDate(2025, 3, 31);
    g_facts.entry.name = QStringLiteral("SURAT");
    // Runs on across parties, from 1 to 10,000, and does not restart.
    int rc = 0;
    const auto add = [&](int party, const char* bn, const char* bamt, const char* pamt, const char* rem) {
        DueLine l;
        l.id_mas = party;
        l.NAME = QStringLiteral("PARTY %1").arg(party, 6, 10, QLatin1Char('0'));
        l.city = QStringLiteral("SURAT");
        l.phone1 = QStringLiteral("98250 11111");
        l.lfno = QStringLiteral("A") + QString::number(party);
        l.bdate = QStringLiteral("15/01/2025");
        l.bn = QLatin1String(bn);
        l.bamt = Decimal::fromString(QString::fromLatin1(bamt));
        l.pamt = Decimal::fromString(QString::fromLatin1(pamt));
        // The days from 15/01/2025 to the 31/03/2025 set above: 16 + 28 + 31.
        l.days = 75;
        l.rem = QLatin1String(rem);
        l.rc = ++rc;
        g_facts.lines.append(l);
    };
    // Bills come to 4200.50 and parts to 550.25 a party, a net of 3650.25; over all parties the
    // grand totals are 8401000.00, 1100500.00 and 7300500.00. A party's lines must stay together,
    // as writeLoop starts a new party whenever id_mas changes.
    for (int p = 1; p <= kParties; ++p) {
        add(p, "B1 ", "1000", "0", "GOODS RETURNED");
        add(p, "B2 ", "2500.50", "0", "");
        add(p, "125 *", "700", "0", "");
        add(p, "R1 ", "0", "400", "");
        add(p, "R2 ", "0", "150.25", "");
    }
    return true;
}

// The same bytes from a loop over the lines with nothing but QTextStream.
bool writeLoop(const QString& path)
{
    QFile f(path);
    // Opened without the Text flag, so the "\r\n" written below is not translated on any platform.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    // The literals are split because E and F are hex digits and would be read as part of the \x1b
    // escape; "\x1bM" further down needs no split.
    const char *on = "\x1b" "E", *off = "\x1b" "F";
    // The 33 blanks stand in for a part's cell: date 8, space, number 10, space, amount 12, space.
    const QString dash(90, u'='), blank33(33, u' '), blank39(39, u' ');
    // ln counts the lines on the current page, and 0 means its heading is still to be written.
    int ln = 0, pg = 0;
    // Line ends must go through here, or ln falls behind and pages break too late.
    const auto nl = [&] {
        out << "\r\n";
        ++ln;
    };
    const auto sp = [&](int n) { out << QString(n, u' '); };
    const auto num = [&](const Decimal& d) { out << d.toString(2).rightJustified(12, u' '); };
    // Takes nine lines, so the first party starts with ln at 9. The firm, address, city and date
    // are literals that repeat prepare's values and must change with them.
    const auto head = [&] {
        ++pg;
        sp(28);
        out << "\x0e" << on << "ZAV TEXTILES" << off << "\x12";
        sp(20);
        out << "Page:" << QString::number(pg).rightJustified(4, u' ');
        nl();
        sp(34);
        out << "12 RING ROAD";
        sp(14);
        out << on << "AS ON : 31/03/2025" << off;
        nl();
        nl();
        sp(38);
        out << "SURAT";
        nl();
        out << "Out Standing :" << on << "SURAT" << off;
        nl();
        nl();
        out << "\x1bM" << dash;
        nl();
        out << "REF NO     PART DATE  PART AMOUNT  DAYS   BN DATE    BILL NO     BILL AMOUNT       NET DUE";
        nl();
        out << dash;
        nl();
    };
    const auto closeIfFull = [&] {
        if (ln <= 54) return;
        out << dash;
        nl();
        sp(50);
        out << "Continued on next page ...." << '\f';
        ln = 0;
    };
    Decimal allBills, allParts;
    const QVector<DueLine>& lines = g_facts.lines;
    // The inner while moves i past the whole party, so the loop header advances only the serial
    // number.
    for (qsizetype i = 0, serial = 1; i < lines.size(); ++serial) {
        const qsizetype first = i;
        while (i < lines.size() && lines[i].id_mas == lines[first].id_mas) ++i;
        const DueLine& h = lines[first];
        if (ln == 0) head();
        const QString headText = QString::number(serial) + QStringLiteral("  ") + h.NAME + QStringLiteral(", ") + h.city + QStringLiteral(", ") + h.phone1;
        const QString lf = QStringLiteral(" LF.") + h.lfno;
        out << on << headText << off;
        // Pads the heading to 78 columns, leaving the printer codes out of the count: for party 1,
        // 78 - 6 - 35 = 37 spaces.
        sp(78 - int(lf.size()) - int(headText.size()));
        out << on << lf << off;
        nl();
        // A null l marks a remark row, which prints rem in place of the columns and adds nothing
        // to the sums.
        struct Entry {
            const DueLine* l;
            QString rem;
        };
        QVector<Entry> bills, parts;
        for (qsizetype k = first; k < i; ++k) {
            // A zero bill amount is what makes a line a part. A remark goes in right after its own
            // line, so the sample party has four bill entries against two parts and prints four
            // rows, the last two blank on the left.
            QVector<Entry>& list = lines[k].bamt.isZero() ? parts : bills;
            list.append(Entry{&lines[k], {}});
            if (!lines[k].rem.isEmpty()) list.append(Entry{nullptr, (u'(' + lines[k].rem + u')').left(40)});
        }
        const qsizetype n = std::max(bills.size(), parts.size());
        Decimal billSum, partSum;
        for (qsizetype k = 0; k < n; ++k) {
            if (ln == 0) head();
            if (k >= parts.size()) out << blank33;
            else if (const DueLine* l = parts[k].l) {
                // Drops the century, so 15/01/2025 prints as 15/01/25; numbers over 10 characters
                // are cut to keep the columns in place.
                out << l->bdate.left(6) << l->bdate.mid(8, 2) << ' ' << l->bn.leftJustified(10, u' ', true) << ' ';
                num(l->pamt);
                out << ' ';
                partSum += l->pamt;
            } else out << parts[k].rem.leftJustified(33, u' ', true);
            if (k >= bills.size()) out << blank39;
            else if (const DueLine* l = bills[k].l) {
                out << QString::number(l->days).rightJustified(5, u' ') << "   " << l->bdate.left(6) << l->bdate.mid(8, 2) << "   "
                    << l->bn.leftJustified(10, u' ', true) << ' ';
                num(l->bamt);
                out << ' ';
                billSum += l->bamt;
            } else out << bills[k].rem.leftJustified(39, u' ', true);
            nl();
            // Skipped after the last row, so that a party's total is not parted from it by a page
            // break.
            if (k + 1 < n) closeIfFull();
        }
        sp(77);
        out << on;
        num(billSum - partSum);
        out << off;
        nl();
        nl();
        closeIfFull();
        allBills += billSum;
        allParts += partSum;
    }
    out << dash;
    nl();
    // The 20 columns put the parts total under the part amounts, which also start after 8 + 1 + 10
    // + 1.
    out << QStringLiteral("Grand Total:").leftJustified(19) << ' ';
    num(allParts);
    sp(27);
    num(allBills);
    out << ' ' << on;
    num(allBills - allParts);
    out << off;
    nl();
    out << dash << '\f';
    // Flushed before the status is read, since a failed write may only show once the buffer goes
    // out.
    out.flush();
    return out.status() == QTextStream::Ok;
}

void BM_Print(benchmark::State& state)
{
    const QString path = ctx().progFile(QStringLiteral("osprint-loop.txt"));
    const zavbench::Turns t = zavbench::inTurns(
        state,
        [&] {
            const QByteArray text = dueDmpText(g_facts);
            g_bytes = text.size();
            if (!report::dmpSaveFile(QStringLiteral("osprint.txt"), text)) state.SkipWithError("osprint.txt was not written");
        },
        [&] {
            if (!writeLoop(path)) state.SkipWithError("the loop's file was not written");
        });
    g_print = zavbench::figuresOf(t);
    state.counters["bytes"] = double(g_bytes);
    // Done after the timing so that reading the files back does not count. Clearing g_print leaves
    // its baseline at zero for main to see.
    QFile a(ctx().progFile(QStringLiteral("osprint.txt"))), b(path);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) {
        state.SkipWithError("the loop did not write the print's bytes");
        g_print = {};
    }
    QFile::remove(path);
}

BENCHMARK(BM_Print)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    msg::Responder quiet;
    msg::setResponder(&quiet);
    // The code is kept rather than returned at once, so that osprint.txt is removed on failure
    // too.
    const int rc = zavbench::run(argc, argv, "bench_duedmp", prepare, [] {
        zavbench::printFigures(QStringLiteral("dot-matrix outstanding of %1 parties into osprint.txt").arg(kParties), g_print,
                               QStringLiteral("the same bytes by a QTextStream loop"));
    });
    QFile::remove(ctx().progFile(QStringLiteral("osprint.txt")));
    // A baseline of zero means the files differed or the benchmark did not run, and gives 1
    // whatever rc says.
    return g_print.baseline > 0 ? rc : 1;
}
