/*
 * Builds the parts that order-bale reports share: the SQL that reads challan lines, the start of a
 * two-row report head, and the agent and party grouping. A run first asks firmsUsable, then has
 * challanUnion wrap the caller's SELECT for one firm or all listed firms. The firm number put into
 * each row is turned back into a firm by firmAt, so both rely on the order of the same list.
 */
#include "orderbaleframe.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include <QCheckBox>
#include <QHash>

OrderBaleFrame::OrderBaleFrame(const QString& name, const QString& caption, QWidget* parent)
    : OrderReportFrame(name, caption, parent)
{
}

// The box, and the firm list read once, as the screen loads.
void OrderBaleFrame::addMixFirms() { addMixFirm(QStringLiteral("isMixFirms"), QStringLiteral("Mix Firms"), true); }

bool OrderBaleFrame::firmsUsable() const { return mixFirmUsable(); }

QString OrderBaleFrame::challanUnion(
    const std::function<QString(const QString&, const QString&, const QString&, const QString&)>& perFirm,
    const QString& orderBy) const
{
    QString all;
    if (!mixFirmChecked()) {
        all = perFirm(QStringLiteral("0"), QStringLiteral("topenl"), QStringLiteral("tslsh"), QStringLiteral("mtpt"));
    } else {
        // The union callback is handed a firm but not its position, so positions are looked up by
        // firm id.
        QHash<qint64, int> index;
        for (int i = 0; i < firms().firms().size(); ++i) index.insert(firms().firms()[i].id, i);
        all = firms().unionSql([&](const Firm& f) {
            return perFirm(QString::number(index.value(f.id)), FirmList::table(f, QStringLiteral("topenl")),
                           FirmList::table(f, QStringLiteral("tslsh")), FirmList::table(f, QStringLiteral("mtpt")));
        });
        if (all.isEmpty()) return QString();
    }
    // The union becomes a derived table named x, so orderBy can name the columns perFirm selects
    // but not the tables inside it.
    return QStringLiteral("SELECT * FROM (") + all + QStringLiteral(") x ORDER BY ") + orderBy;
}

const Firm* OrderBaleFrame::firmAt(int fno) const
{
    return fno >= 0 && fno < firms().firms().size() ? &firms().firms()[fno] : nullptr;
}

void OrderBaleFrame::startBaleReport(int ncols, const QVector<QPair<int, QString>>& bands, const QStringList& headings,
                                     const QString& title)
{
    m_rep = xmlobj();
    m_rep.nocolums = ncols;
    m_rep.colhdngrows = 2;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    // Column numbers in colidx start at 1, while the heading lists are indexed from 0. A short
    // headings list leaves the remaining headings empty.
    for (int i = 0; i < ncols; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("30")});
        m_rep.colhdng2[i] = headings.value(i);
    }
    // A band: its first column (0-based), "text|style code".
    for (const auto& [col, band] : bands) {
        m_rep.colhdng1[col] = band.section(u'|', 0, 0);
        m_rep.colhdngs1[col] = band.section(u'|', 1);
    }
    m_rep.hdng = title;
    m_rep.hdng1 = secondTitle();
    m_rep.pg_head();
    // The footer takes its styles from the heading codes: total rows go without merges.
    m_rep.clearList(m_rep.colhdngs1);
}

// The callback is captured by value in both total lambdas, because the returned RunReport outlives
// this call.
RunReport OrderBaleFrame::agentPartyRuns(const std::function<QVariantList(const QString&, const RunTotals&)>& total)
{
    RunLevel agent, party;
    agent.heading = [](const RunRow& r) { return QVariantList{r.keys.value(2)}; };
    agent.headingStyles = {QStringLiteral("Str_Ar-B-10,6")};
    agent.totalRow = [total](const RunTotals& t) { return total(QStringLiteral("Agent Total:"), t); };
    agent.emptyRowAfter = false;
    party.heading = [](const RunRow& r) { return QVariantList{r.keys.value(3)}; };
    party.headingStyles = agent.headingStyles;
    party.totalRow = [total](const RunTotals& t) { return total(QStringLiteral("Party Total:"), t); };
    party.emptyRowAfter = false;
    party.nested = false;   // told by its id alone
    RunReport def;
    def.levels = {agent, party};
    def.closingOrder = {0, 1};
    return def;
}
