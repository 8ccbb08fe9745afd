/*
 * Builds one report screen from one row of settings and runs its check. The constructor turns the
 * settings into widgets: an optional list, two number boxes and optional radio buttons. run()
 * reads these back, asks seriesOf() what to examine for the period, gathers the unused numbers
 * into m_rows and prints m_rows as a workbook. proposeRange() writes into the same two boxes when
 * the list is left, so run() later sees either the proposed bounds or what the user typed over
 * them.
 */
#include "missingnumbers.h"
#include "connection.h"
#include "context.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "screens.h"
#include "stepping.h"
#include "txt.h"
#include "xmlobj.h"
#include <QDialog>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

ReportScreen::Options screenOptions(const MissingMember& m)
{
    ReportScreen::Options o;
    o.objectName = m.objectName;
    o.caption = m.caption;
    o.printButton = false;      // a workbook: View alone
    o.dateRange = m.dateRange;
    return o;
}

} // namespace

// The base class is built from `member` before the move into m_member leaves that parameter
// without its texts. The body below therefore reads m_member only.
MissingNumbers::MissingNumbers(MissingMember member, QWidget* parent)
    : ReportScreen(screenOptions(member), parent), m_member(std::move(member))
{
    if (!m_member.choiceSql.isEmpty()) {
        m_choice = entryLookup(this, QStringLiteral("choicelst"), QStringLiteral("missingchoice"), m_member.choiceSql, {}, 1,
                               QStringLiteral("250"));
        m_choice->init();
        addRow(m_member.choiceLabel, m_choice);
        if (m_member.proposal || m_member.proposeYearRange) m_choice->onLeave = [this] { proposeRange(); };
    }
    // Each box in a row of its own that keeps room beside it for its Setup button.
    auto numberBox = [this](const char* name, qint64 start, const QString& label) {
        auto* row = new QWidget(this);
        auto* b = new txt(QString::fromLatin1(name), row, txt::Type::Number);
        b->setFixedWidth(140);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(b);
        layout->addSpacing(txtbtn::room(b->font()));
        layout->addStretch(1);
        addRow(label, row);
        b->setDecimals(0);
        b->setNumberRule(m_member.digits, false);
        b->setValue(QVariant::fromValue(Decimal(start)));
        return b;
    };
    // Ten to the power of `digits`: 6 digits give 1000000, so the upper box starts at 999999.
    qint64 largest = 1;
    for (int i = 0; i < m_member.digits; ++i) largest *= 10;
    m_from = numberBox("invFrom", 1, m_member.fromLabel);
    m_to = numberBox("invTo", largest - 1, m_member.toLabel);
    if (!m_member.sources.isEmpty()) {
        m_source = new QButtonGroup(this);
        m_source->setObjectName(m_member.sourceName);
        m_source->setExclusive(true);
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        for (int i = 0; i < m_member.sources.size(); ++i) {
            auto* b = new QRadioButton(m_member.sources[i], row);
            b->setObjectName(m_member.sourceName + u'_' + QString::number(i + 1));
            // Ids count from 1, so checkedId() is the source value itself and 0 stays free for a
            // screen without sources.
            m_source->addButton(b, i + 1);
            layout->addWidget(b);
        }
        layout->addStretch(1);
        addRow(QString(), row);
        m_source->button(1)->setChecked(true);
    }
}

int MissingNumbers::source() const { return m_source ? m_source->checkedId() : 0; }

void MissingNumbers::chooseSource(int value)
{
    if (m_source && m_source->button(value)) m_source->button(value)->setChecked(true);
}

// `sourcedSeries` wins when both functions are set. Without it `series` must be set, as calling an
// empty std::function throws.
NumberSeries MissingNumbers::seriesOf(const QDate& from, const QDate& to, qint64 choice) const
{
    if (m_member.sourcedSeries) return m_member.sourcedSeries(from, to, choice, source());
    return m_member.series(from, to, choice);
}

void MissingNumbers::proposeRange()
{
    if (!m_choice || !(m_member.proposal || m_member.proposeYearRange)) return;
    const qint64 choice = lookupId(m_choice);
    QString sql;
    if (m_member.proposal) {
        sql = m_member.proposal(choice);
    } else {
        const NumberSeries s = seriesOf(ctx().dtbegfyr, ctx().dtendfyr, choice);
        const QString n = leadingNumberSql(QStringLiteral("TRIM(") + s.column + u')');
        // The three-argument arg() fills the places in one pass, so a percent sign inside the
        // condition is not taken for another place.
        sql = QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2 WHERE %3").arg(n, s.table, s.condition);
    }
    qint64 low = 0, high = 0;
    const bool read = fetchRows(sql, [&](const RawRow& r) {
        // MIN and MAX over no rows still give one row, of NULLs, which becomes 0 to 0; bounds 0
        // and 57 become 1 and 57.
        low = r.isNull(0) ? 0 : std::max<qint64>(1, r.integer(0));
        high = r.isNull(1) ? 0 : std::max<qint64>(1, r.integer(1));
    });
    // A failed read leaves both boxes as they were.
    if (!read) return;
    m_from->setValue(QVariant::fromValue(Decimal(low)));
    m_to->setValue(QVariant::fromValue(Decimal(high)));
}

ReportScreen::Outcome MissingNumbers::run(bool)
{
    const MissingMember& m = m_member;
    m_rows.clear();
    if (!m.choiceMessage.isEmpty() && (!m_choice || lookupId(m_choice) == 0)) {
        msg::error(m.choiceMessage, QStringLiteral("ZAV::Error"));
        return Outcome::Failed;
    }
    // "From" 0 counts as 1; a range whose first number lies above its last is refused.
    const qint64 from = std::max<qint64>(1, numOf(m_from->value()).toLongLong());
    const qint64 to = numOf(m_to->value()).toLongLong();
    if (from > to) {
        msg::error(m.rangeMessage, m.rangeTitle);
        m_from->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    qint64 choice = 0;
    if (m_choice) choice = lookupId(m_choice);
    const QDate first = m.dateRange ? fromDate() : ctx().dtbegfyr;
    const QDate last = m.dateRange ? toDate() : ctx().dtendfyr;
    const NumberSeries series = seriesOf(first, last, choice);
    QVector<qint64> row;
    QString why;
    // Full rows move to m_rows as they fill and the rest follows after the read: 7 numbers at 4 a
    // row give rows of 4 and 3.
    const bool read = missingNumbers(Connection::get(ctx().compcn), series, from, to, [&](qint64 n) {
        row.append(n);
        if (row.size() == m.perRow) {
            m_rows.append(row);
            row.clear();
        }
    }, &why);
    // The callback may have stored rows before the failure; they are dropped so that lastRows()
    // shows no partial result.
    if (!read) {
        m_rows.clear();
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (!row.isEmpty()) m_rows.append(row);
    // Finding nothing missing also ends as Failed, because no report is shown.
    if (m_rows.isEmpty()) {
        msg::info(m.noneMessage, m.noneTitle);
        return Outcome::Failed;
    }

    xmlobj rep;
    rep.nocolums = m.perRow;
    rep.pgorient = m.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.pg_varclear();
    for (int c = 1; c <= m.perRow; ++c) {
        rep.colidx.append({QString::number(c), QString::number(m.width)});
        rep.colhdng1[c - 1] = m.heading;
    }
    rep.hdng = m.title;
    // Only the closing bracket is added here, so the member's title has to bring the opening one.
    if (m.titleNamesChoice && m_choice) rep.hdng += lookupValue(m_choice, QStringLiteral("name")).toString().trimmed() + u')';
    if (m.dateRange) rep.hdng1 = period(m.period);
    else if (m.choiceOnSecondLine && m_choice)
        rep.hdng1 = u'(' + lookupValue(m_choice, QStringLiteral("name")).toString().trimmed() + u')';
    rep.pg_head();
    rep.nolnprint = 1;
    for (const QVector<qint64>& r : m_rows) {
        // The last row can be shorter than the one before, whose leftover cells would otherwise be
        // printed again.
        rep.clearList(rep.xmlrow1);
        rep.clearList(rep.xmlrows1);
        for (int c = 0; c < r.size(); ++c) {
            rep.xmlrow1[c] = QVariant::fromValue(Decimal(r[c]));
            rep.xmlrows1[c] = m.style;
        }
        rep.pg_line();
    }
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

void registerMissingMembers(const QVector<MissingMember>& members)
{
    // Each factory keeps its own copy of the member, so `members` need not outlive this call.
    for (const MissingMember& m : members)
        registerScreen(m.module, [m]() -> std::unique_ptr<QDialog> { return std::make_unique<MissingNumbers>(m); });
}
