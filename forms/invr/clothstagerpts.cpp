/*
 * Prints two stock reports on cloth at its processing stages and supplies the menu that leads to
 * them. Each screen's constructor sets up its pickers; its run() turns the choices into a query,
 * has the page head written by pageStart(), adds the rows to the screen's own workbook and passes
 * that to showReport(). The summary joins separate reads of balances and moves by product id,
 * while the ledger prints the lines and balances that buildStageLedger() returns. Both take their
 * stage list from fillStages(), so the stage number travels as the item's data beside the shown
 * name.
 */
#include "clothstagerpts.h"
#include "analysisframe.h"
#include "costledgerreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "screens.h"
#include "stageledger.h"
#include "stockbal.h"

#include <QComboBox>
#include <QHash>
#include <map>

namespace {

ReportMenu::Options clothStageMenuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("stkrpts_jcstkrpts");
    o.caption = QStringLiteral("Cloth Stage Stock Reports");
    // The second text of each button is the same path that registerClothStageReportScreens()
    // registers, so a changed path has to be changed in both places.
    o.buttons = {
        ReportButton{QStringLiteral("Party Wise Summary"), QStringLiteral("forms\\invr\\stkstage_mas_sum"), {}, {}},
        ReportButton{QStringLiteral("Stock Ledger (Grey)"), QStringLiteral("forms\\invr\\stkstagelgr"), {}, {}},
    };
    return o;
}

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The page head of both stage reports: portrait, 52 lines a page, rows 1 to 8 as print titles.
void pageStart(xmlobj& rep, const QStringList& heads, const QList<int>& widths, const QString& h, const QString& h1, const QString& h2)
{
    rep.nocolums = int(heads.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pagelmt = 52;
    rep.sh = 8;
    rep.pg_varclear();
    for (int i = 0; i < heads.size(); ++i) {
        // Widths are matched to headings by position, numbered from 1 in colidx but from 0 in
        // colhdng1. value(i) yields 0 for a heading that has no width instead of reading past the
        // end of the list.
        rep.colidx.append({QString::number(i + 1), QString::number(widths.value(i))});
        rep.colhdng1[i] = heads[i];
    }
    rep.hdng = h;
    rep.hdng1 = h1;
    rep.hdng2 = h2;
    rep.pg_head();
}

void fillStages(QComboBox* box)
{
    // Without a connection the box gets no stages: the summary screen then answers Empty, while
    // the ledger still offers its two fixed places.
    if (Connection* c = Connection::get(ctx().compcn))
        (void)c->forEachRow(QStringLiteral("SELECT DISTINCT stname, stage FROM mstkstag ORDER BY stage, stname"),
                            [box](const RawRow& r) { box->addItem(r.text(0).trimmed(), int(r.integer(1))); });
}

} // namespace

stkrpts_jcstkrpts::stkrpts_jcstkrpts(QWidget* parent) : ReportMenu(clothStageMenuOptions(), parent) {}

stkstage_mas_sum::stkstage_mas_sum(QWidget* parent)
    : ReportScreen([] {
          Options o;
          o.objectName = QStringLiteral("stkstage_mas_sum");
          o.caption = QStringLiteral("Party Wise Summary");
          o.printButton = false;
          return o;
      }(), parent)
{
    m_party = entryLookup(this, QStringLiteral("masList"), QStringLiteral("stkstage_mas"),
                          QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"), QString(), 2, QStringLiteral("250,100"));
    addRow(QStringLiteral("Party"), m_party);
    m_stage = new QComboBox(this);
    m_stage->setObjectName(QStringLiteral("stageList"));
    fillStages(m_stage);
    addRow(QStringLiteral("Stage"), m_stage);
    chooseFirst(m_party);
    if (m_stage->count() > 0) m_stage->setCurrentIndex(0);
}

// Gathers up to four figures per product from three reads into one hash, then walks the product
// list to print them in name order. All reads are finished before pageStart() touches the
// workbook.
bool writeStageSummary(xmlobj& rep, const StageSummaryQuery& q, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    const StageBooks b = readStageBooks(c);
    if (!b.ok) {
        *error = b.error;
        return false;
    }
    const QString cse = bookIdList(b.cse);
    // Sales challans take cloth out at the last stage only.
    const QString sales = q.stageNo == b.lastStage ? bookIdList(b.sales) : QStringLiteral("ZZZZZ,");
    // The opening balance is taken at the day before the period, so that moves dated on the first
    // day count as moves and not as opening too: a period from 01/04 opens with the balance of
    // 31/03.
    const QString from = dtos(q.from), to = dtos(q.to), before = dtos(q.from.addDays(-1));
    struct Row {
        Decimal opb, in, out, bal;
    };
    QHash<qint64, Row> rows;
    bool ok = true;
    // Each read runs only if the ones before it succeeded, so the error fetched below belongs to
    // the first failure and is not overwritten by a later query.
    const auto opening = getStageBalAll(q.party, before, cse, q.stageNo, sales, &ok);
    const auto closing = ok ? getStageBalAll(q.party, to, cse, q.stageNo, sales, &ok) : std::vector<ProductBal>{};
    const auto moves = ok ? getStageMovesAll(q.party, from, to, cse, q.stageNo, sales, &ok) : std::vector<ProductMoves>{};
    // The name comes first in the key to give the print order; the id keeps two products with the
    // same name apart, where a map keyed by name alone would lose one.
    std::map<std::pair<QString, qint64>, qint64> byName;
    if (ok)
        ok = c->forEachRow(QStringLiteral("SELECT id, name FROM mprd"),
                           [&](const RawRow& r) { byName[{r.text(1), r.integer(0)}] = r.integer(0); }) >= 0;
    if (!ok) {
        *error = c->lastError();
        return false;
    }
    // Indexing the hash creates a missing product with zero figures, so a quality found in one of
    // the reads alone still gets a full row. The values are assigned, not added: a product is
    // expected once in each list.
    for (const ProductBal& p : opening) rows[p.product].opb = p.pcs;
    for (const ProductBal& p : closing) rows[p.product].bal = p.pcs;
    for (const ProductMoves& m : moves) {
        rows[m.product].in = m.in;
        rows[m.product].out = m.out;
    }

    pageStart(rep, {QStringLiteral("Quality"), QStringLiteral("Opening"), QStringLiteral("In-ward"), QStringLiteral("Out-ward"), QStringLiteral("Balance")},
              {200, 200, 200, 200, 200}, QStringLiteral("Quality wise stock summary @ ") + q.stageName, QStringLiteral("Party: ") + q.partyName,
              QStringLiteral("From : ") + dmy(q.from) + QStringLiteral(" To : ") + dmy(q.to));
    // Five columns of 200 are wider than a portrait page: they are fitted when the workbook opens.
    rep.autofitcols = true;
    Row total;
    for (const auto& [key, id] : byName) {
        // constFind() leaves the hash unchanged, where rows[id] would add an empty entry for every
        // product that has no stock at this stage.
        const auto it = rows.constFind(id);
        if (it == rows.constEnd()) continue;
        const Row& r = *it;
        // A quality with opening 0, in 5, out 5 and balance 0 is still printed because it moved;
        // it is dropped when all four figures are zero. The totals are added after this test, so
        // they cover exactly the printed rows.
        if (r.opb.isZero() && r.in.isZero() && r.out.isZero() && r.bal.isZero()) continue;
        total.opb += r.opb;
        total.in += r.in;
        total.out += r.out;
        total.bal += r.bal;
        rep.writeLine({key.first.trimmed(), num(r.opb), num(r.in), num(r.out), num(r.bal)});
    }
    // One style for the label and one for each of the four figures. The total line is written even
    // when no quality was printed, and then shows zeros.
    const QString t = QStringLiteral("Str_Colh2-B"), n = QStringLiteral("No_Colh1-B");
    rep.writeLine({QStringLiteral("Total"), num(total.opb), num(total.in), num(total.out), num(total.bal)}, {t, n, n, n, n});
    return true;
}

ReportScreen::Outcome stkstage_mas_sum::run(bool)
{
    // An index below 0 means the stage list is empty, so there is no stage number to query.
    if (m_stage->currentIndex() < 0) return Outcome::Empty;
    StageSummaryQuery q;
    q.party = lookupId(m_party);
    q.stageNo = m_stage->currentData().toInt();
    q.stageName = m_stage->currentText();
    q.partyName = lookupValue(m_party, QStringLiteral("name")).toString().trimmed();
    q.from = fromDate();
    q.to = toDate();
    QString why;
    if (!writeStageSummary(m_rep, q, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

stkstagelgr::stkstagelgr(QWidget* parent)
    : ReportScreen([] {
          Options o;
          o.objectName = QStringLiteral("stkstagelgr");
          o.caption = QStringLiteral("Stock Ledger (Grey)");
          o.printButton = false;
          o.rangeMessage = QStringLiteral("Invalid Date Range ");
          o.rangeTitle = QStringLiteral("ZAV::Error");
          o.emptyMessage = QStringLiteral("No Transaction !! ");
          o.emptyTitle = QStringLiteral("ZAV");
          return o;
      }(), parent)
{
    m_quality = entryLookup(this, QStringLiteral("prdstklst"), QStringLiteral("stkstagelgr_prd"), QStringLiteral("SELECT name, id FROM mprd ORDER BY name, id"));
    addRow(QStringLiteral("Quality"), m_quality);
    m_party = entryLookup(this, QStringLiteral("masList"), QStringLiteral("stkstagelgr_mas"),
                          QStringLiteral("SELECT name, city, id FROM mas ORDER BY name, id"), QString(), 2, QStringLiteral("250,100"));
    addRow(QStringLiteral("Party"), m_party);
    m_place = new QComboBox(this);
    m_place->setObjectName(QStringLiteral("stageList"));
    // This has to stay the first item: run() recognises it by index 0 and not by its data, so a
    // stage numbered 0 further down would still be treated as a stage.
    m_place->addItem(QStringLiteral("In-Transit/Transport"), 0);
    fillStages(m_place);
    // run() recognises this entry by its data, so 99 has to remain a number that no stage uses.
    m_place->addItem(QStringLiteral("Final Despatch"), 99);
    addRow(QStringLiteral("Stage"), m_place);
    chooseFirst(m_quality);
    chooseFirst(m_party);
    m_place->setCurrentIndex(0);
}

ReportScreen::Outcome stkstagelgr::run(bool)
{
    StageLedgerQuery q;
    const int number = m_place->currentData().toInt();
    q.place = m_place->currentIndex() == 0 ? StagePlace::Transit : number == 99 ? StagePlace::FinalDespatch : StagePlace::Stage;
    q.stageNo = number;
    q.party = lookupId(m_party);
    q.product = lookupId(m_quality);
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    const StageLedger led = buildStageLedger(Connection::get(ctx().compcn), q);
    // The failure is tested before the empty list, since a refused read must not be reported as a
    // period without transactions.
    if (!led.ok) {
        msg::serverError(led.error);
        return Outcome::Failed;
    }
    if (led.lines.empty()) return Outcome::Empty;

    const QString product = lookupValue(m_quality, QStringLiteral("name")).toString().trimmed();
    const bool stage = q.place == StagePlace::Stage;
    QString title;
    switch (q.place) {
    case StagePlace::Transit: title = QStringLiteral("Grey Stock In-Transit/Transport: ") + product; break;
    // The two-argument arg() fills both places in one pass, so a stage name that itself contains
    // %2 is not filled in a second time.
    case StagePlace::Stage: title = QStringLiteral("Process Stock at %1: %2").arg(m_place->currentText(), product); break;
    case StagePlace::FinalDespatch: title = QStringLiteral("Process Stock Ledger (Final Despatch) ") + product; break;
    }
    // Both layouts have six columns and print the line's baleno, but at a stage it stands third as
    // L.R.NO and elsewhere last as BALE NO. This moves IN, OUT and BALANCE one column to the right
    // at a stage; the widths, the row writing and the total columns below follow the same choice
    // and must change together.
    const QStringList heads = stage ? QStringList{QStringLiteral("DATE"), QStringLiteral("REF.NO"), QStringLiteral("L.R.NO"), QStringLiteral("IN"),
                                                  QStringLiteral("OUT"), QStringLiteral("BALANCE")}
                                    : QStringList{QStringLiteral("DATE"), QStringLiteral("REF.NO"), QStringLiteral("IN"), QStringLiteral("OUT"),
                                                  QStringLiteral("BALANCE"), QStringLiteral("BALE NO")};
    pageStart(m_rep, heads, stage ? QList<int>{60, 80, 80, 70, 80, 70} : QList<int>{60, 80, 70, 70, 80, 80}, title,
              QStringLiteral("Party: ") + lookupValue(m_party, QStringLiteral("name")).toString().trimmed(), costrpt::period(fromDate(), toDate()));
    Decimal in, out;
    for (const StageLedgerLine& l : led.lines) {
        in += l.in;
        out += l.out;
        const QString date = analysis::longDate(l.date);
        if (stage) m_rep.writeLine({date, l.bn, l.baleno, num(l.in), num(l.out), num(l.bal)});
        else m_rep.writeLine({date, l.bn, num(l.in), num(l.out), num(l.bal), l.baleno});
    }
    // IN and OUT are columns 4 and 5 at a stage, 3 and 4 elsewhere. The balance column gets no
    // total.
    costrpt::totalLines(m_rep, {{{1, QStringLiteral("Total")}, {stage ? 4 : 3, num(in)}, {stage ? 5 : 4, num(out)}}});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerClothStageReportScreens()
{
    // Each path is tied to a factory that builds a new screen without a parent on every call, so
    // the caller owns it through the unique_ptr.
    registerScreen(QStringLiteral("forms\\invr\\stkrpts_jcstkrpts"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stkrpts_jcstkrpts>(); });
    registerScreen(QStringLiteral("forms\\invr\\stkstage_mas_sum"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stkstage_mas_sum>(); });
    registerScreen(QStringLiteral("forms\\invr\\stkstagelgr"), []() -> std::unique_ptr<QDialog> { return std::make_unique<stkstagelgr>(); });
}
