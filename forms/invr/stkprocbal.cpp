/*
 * Prints the stock of goods at process per quality, from opening through issues and returns to the
 * balance. run has readLists collect the book and party ids, summarySql builds one query from
 * them, and its rows become the page lines. The query brings each product down to three figures;
 * total issue and balance are worked out as the lines are written.
 */
#include "stkprocbal.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "screens.h"
#include "stockterms.h"
#include <QCheckBox>
#include <QDialog>

using namespace stockterms;

namespace {

struct Lists {
    QList<qint64> despatch, opening, process, folding;
};

// A negative row count is a failure, while a list without rows is a success. The chain stops at
// the first failure, so no later query runs before run asks for lastError.
bool readLists(Connection* c, Lists* l)
{
    const auto ids = [c](const char* sql, QList<qint64>* out) {
        return c->forEachRow(QString::fromLatin1(sql), [out](const RawRow& r) { out->append(r.integer(0)); }) >= 0;
    };
    return ids("SELECT id FROM mbook WHERE book='PGD' ORDER BY id", &l->despatch)
           && ids("SELECT id FROM mbook WHERE book='POP' ORDER BY id", &l->opening)
           && ids("SELECT id FROM mbook WHERE type='P' AND bktype=2 AND book NOT IN ('PGD','POP') ORDER BY id", &l->process)
           && ids("SELECT id FROM mas WHERE isfolding=1 ORDER BY id", &l->folding);
}

// The five parts summed per product: opening, despatched, returned; in product-name order.
QString summarySql(const Lists& l, const QString& start, const QString& from, const QString& to, int flag)
{
    const QString before = dtos(QDate::fromString(from, QStringLiteral("yyyyMMdd")).addDays(-1));
    // The later of From and the stock start, or From if the start is blank. Comparing as text
    // works because yyyyMMdd sorts by date: From on the 5th and a start on the 10th give the 10th.
    const QString first = start.trimmed().isEmpty() || from > start ? from : start;
    const QString f = QString::number(flag);
    const QString pgd = inIds(QStringLiteral("l.id_mbook"), l.despatch), pop = inIds(QStringLiteral("l.id_mbook"), l.opening);
    const QString proc = QStringLiteral("%1 AND %2 AND l.redyefin=%3")
                             .arg(inIds(QStringLiteral("l.id_mbook"), l.process), inIds(QStringLiteral("l.id_mas2"), l.folding), f);
    const QString d = QStringLiteral("l.`date`");
    // Opening stock counts up to To, even when dated inside the period; despatches add to and
    // returns reduce the opening up to the day before From. So 100 opening, 40 despatched and 25
    // returned earlier make 115. UNION ALL is needed because plain UNION would merge entries with
    // the same product and pieces. Grouping by id keeps products of the same name apart.
    return QStringLiteral(
               "SELECT m.name, SUM(t.o), SUM(t.g), SUM(t.r) FROM ("
               "SELECT l.id_mprd, l.pcs AS o, 0 AS g, 0 AS r FROM tgdil l WHERE %1 AND l.redyeing=%2 AND %3 "
               "UNION ALL SELECT l.id_mprd, -l.pcs, 0, 0 FROM tpopl l WHERE %4 AND %5 "
               "UNION ALL SELECT l.id_mprd, l.pcs, 0, 0 FROM tgdil l WHERE %6 AND l.redyeing=%2 AND %5 "
               "UNION ALL SELECT l.id_mprd, 0, 0, l.pcs FROM tpopl l WHERE %4 AND %7 "
               "UNION ALL SELECT l.id_mprd, 0, l.pcs, 0 FROM tgdil l WHERE %6 AND l.redyeing=%2 AND %7"
               ") t JOIN mprd m ON m.id=t.id_mprd GROUP BY t.id_mprd, m.name ORDER BY m.name, t.id_mprd")
        .arg(pop, f, dateRange(d, start, to), proc, dateRange(d, start, before), pgd, dateRange(d, first, to));
}

} // namespace

stkprocbal::stkprocbal(QWidget* parent)
    : ReportScreen([] {
          Options o;
          o.objectName = QStringLiteral("stkprocbal");
          o.caption = QStringLiteral("Stock Summary of Goods At Process (Third party)");
          o.printButton = false;
          o.emptyMessage = QStringLiteral("No Transaction !! ");
          o.emptyTitle = QStringLiteral("ZAV");
          return o;
      }(), parent)
{
    m_redye = new QCheckBox(QStringLiteral("Only Redyeing/Refinish"), this);
    m_redye->setObjectName(QStringLiteral("is_redye"));
    addRow(QString(), m_redye);
}

ReportScreen::Outcome stkprocbal::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    Lists lists;
    struct Row {
        QString name;
        Decimal opb, gd, ret;
    };
    std::vector<Row> rows;
    // The ids must be read first, as the query text is built from them; if that fails, the summary
    // is not run.
    const bool ok = readLists(c, &lists)
                    && c->forEachRow(summarySql(lists, startDate(QStringLiteral("STKSTRTDT")), dtos(fromDate()), dtos(toDate()),
                                                m_redye->isChecked() ? 1 : 0),
                                     [&](const RawRow& r) { rows.push_back({r.text(0).trimmed(), r.decimal(1), r.decimal(2), r.decimal(3)}); })
                           >= 0;
    if (!ok) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (rows.empty()) return Outcome::Empty;

    costrpt::start(m_rep,
                   {QStringLiteral("QUALITY"), QStringLiteral("OP. BAL"), QStringLiteral("GD ISSUED"), QStringLiteral("T.ISSUE"),
                    QStringLiteral("FOLDING UNIT"), QStringLiteral("BALANCE")},
                   QStringLiteral("Grey Stock Summary for Goods at Process (Third Party) "), costrpt::period(fromDate(), toDate()),
                   {160, 80, 70, 70, 70, 70}, false);
    m_rep.pagelmt = 52;
    Decimal opb, gd, ret;
    using costrpt::num;
    for (const Row& r : rows) {
        // Skipped only when all three figures are zero: an opening of 50 fully returned still
        // prints, with balance 0.
        if (r.opb.isZero() && r.gd.isZero() && r.ret.isZero()) continue;
        opb += r.opb;
        gd += r.gd;
        ret += r.ret;
        // Opening 115, issued 30 and returned 20 give a total issue of 145 and a balance of 125.
        m_rep.writeLine({r.name, num(r.opb), num(r.gd), num(r.opb + r.gd), num(r.ret), num(r.opb + r.gd - r.ret)});
    }
    costrpt::totalLines(m_rep, {{{1, QStringLiteral("Total")}, {2, num(opb)}, {3, num(gd)}, {4, num(opb + gd)}, {5, num(ret)}, {6, num(opb + gd - ret)}}});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerProcessThirdPartyScreen()
{
    registerScreen(QStringLiteral("forms\\invr\\stkprocbal"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stkprocbal>(); });
}
