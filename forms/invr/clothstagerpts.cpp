#include "clothstagerpts.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "screens.h"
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
    o.buttons = {
        ReportButton{QStringLiteral("Party Wise Summary"), QStringLiteral("forms\\invr\\stkstage_mas_sum"), {}, {}},
        ReportButton{QStringLiteral("Stock Ledger (Grey)"), QStringLiteral("forms\\invr\\stkstagelgr"), {}, {}},
    };
    return o;
}

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The ids of a read as a book list; ok false when the server refused it.
QString idList(Connection* c, const QString& sql, bool* ok)
{
    QList<qint64> ids;
    *ok = c && c->forEachRow(sql, [&](const RawRow& r) { ids.append(r.integer(0)); }) >= 0;
    return bookIdList(ids);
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
    if (Connection* c = Connection::get(ctx().compcn))
        (void)c->forEachRow(QStringLiteral("SELECT DISTINCT stname, stage FROM mstkstag ORDER BY CAST(stage AS SIGNED), stname"),
                      [this](const RawRow& r) { m_stage->addItem(r.text(0).trimmed(), int(r.integer(1))); });
    addRow(QStringLiteral("Stage"), m_stage);
    chooseFirst(m_party);
    if (m_stage->count() > 0) m_stage->setCurrentIndex(0);
}

ReportScreen::Outcome stkstage_mas_sum::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || m_stage->currentIndex() < 0) return Outcome::Empty;
    const qint64 party = lookupId(m_party);
    const int stageNo = m_stage->currentData().toInt();
    bool ok = true, ok2 = true, ok3 = true;
    const QString cse = idList(c, QStringLiteral("SELECT id FROM mbook WHERE book='CSE' ORDER BY id"), &ok);
    QString sales = idList(c, QStringLiteral("SELECT id FROM mbook WHERE type='S' AND bktype=2 ORDER BY id"), &ok2);
    // Sales challans take cloth out at the last stage only.
    int last = stageNo;
    ok3 = c->forEachRow(QStringLiteral("SELECT MAX(CAST(stage AS SIGNED)) FROM mstkstag"),
                        [&](const RawRow& r) { last = int(r.integer(0)); }) >= 0;
    if (!ok || !ok2 || !ok3) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (stageNo != last) sales = QStringLiteral("ZZZZZ,");

    const QString from = dtos(fromDate()), to = dtos(toDate()), before = dtos(fromDate().addDays(-1));
    struct Row {
        Decimal opb, in, out, bal;
    };
    QHash<qint64, Row> rows;
    const auto opening = getStageBalAll(party, before, cse, stageNo, sales, &ok);
    const auto closing = ok ? getStageBalAll(party, to, cse, stageNo, sales, &ok) : std::vector<ProductBal>{};
    const auto moves = ok ? getStageMovesAll(party, from, to, cse, stageNo, sales, &ok) : std::vector<ProductMoves>{};
    std::map<std::pair<QString, qint64>, qint64> byName;
    if (ok)
        ok = c->forEachRow(QStringLiteral("SELECT id, name FROM mprd"),
                           [&](const RawRow& r) { byName[{r.text(1), r.integer(0)}] = r.integer(0); }) >= 0;
    if (!ok) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    for (const ProductBal& b : opening) rows[b.product].opb = b.pcs;
    for (const ProductBal& b : closing) rows[b.product].bal = b.pcs;
    for (const ProductMoves& m : moves) {
        rows[m.product].in = m.in;
        rows[m.product].out = m.out;
    }

    m_rep.nocolums = 5;
    m_rep.colhdngrows = 1;
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 52;
    m_rep.pagetitle_t = 8;
    m_rep.sh = 8;
    m_rep.pg_varclear();
    const QStringList heads{QStringLiteral("Quality"), QStringLiteral("Opening"), QStringLiteral("In-ward"), QStringLiteral("Out-ward"),
                            QStringLiteral("Balance")};
    for (int i = 0; i < 5; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("200")});
        m_rep.colhdng1[i] = heads[i];
    }
    m_rep.hdng = QStringLiteral("Quality wise stock summary @ ") + m_stage->currentText();
    m_rep.hdng1 = QStringLiteral("Party: ") + lookupValue(m_party, QStringLiteral("name")).toString().trimmed();
    m_rep.hdng2 = QStringLiteral("From : ") + dmy(fromDate()) + QStringLiteral(" To : ") + dmy(toDate());
    m_rep.pg_head();
    Row total;
    for (const auto& [key, id] : byName) {
        const auto it = rows.constFind(id);
        if (it == rows.constEnd()) continue;
        const Row& r = *it;
        if (r.opb.isZero() && r.in.isZero() && r.out.isZero() && r.bal.isZero()) continue;
        total.opb += r.opb;
        total.in += r.in;
        total.out += r.out;
        total.bal += r.bal;
        m_rep.writeLine({key.first.trimmed(), num(r.opb), num(r.in), num(r.out), num(r.bal)});
    }
    const QString t = QStringLiteral("Str_Colh2-B"), n = QStringLiteral("No_Colh1-B");
    m_rep.writeLine({QStringLiteral("Total"), num(total.opb), num(total.in), num(total.out), num(total.bal)}, {t, n, n, n, n});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerClothStageReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\stkrpts_jcstkrpts"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stkrpts_jcstkrpts>(); });
    registerScreen(QStringLiteral("forms\\invr\\stkstage_mas_sum"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<stkstage_mas_sum>(); });
}
