/*
 * Counts bales per transporter for a range of dates and prints a summary with or without the bale
 * numbers. The pair of header and line tables to count from is looked up in a fixed list and given
 * to the screen when it is created. A run builds one query, over the company's own tables or as a
 * union over several firms, groups its rows through countBales() and writes one of two layouts.
 * The groups pass from gather() to the writers in m_groups, so gather() has to succeed first.
 */
#include "rpttptbaletot.h"
#include "billrange.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "firmlist.h"
#include "msg.h"
#include "numbers.h"
#include "sqltext.h"
#include "stepping.h"
#include "txt.h"
#include "voucherfamily.h"
#include <QCheckBox>

namespace {

// The pairs the summary counts: challans and packing slips, sales invoices, proforma
// challans, notes and orders.
const BaleTables kPairs[] = {{QStringLiteral("topenh"), QStringLiteral("topenl")},
                             {QStringLiteral("tslsh"), QStringLiteral("tslsl")},
                             {QStringLiteral("tshih"), QStringLiteral("tshil")},
                             {QStringLiteral("twslh"), QStringLiteral("twsll")},
                             {QStringLiteral("tpzrh"), QStringLiteral("tpzrl")}};

// Both names must belong to the same entry, compared without case or surrounding blanks: "topenh"
// with "tslsl" finds nothing. The pointer leads into the constant list and stays valid; null means
// no such pair.
const BaleTables* pairOf(const QString& header, const QString& lines)
{
    for (const BaleTables& p : kPairs)
        if (p.header.compare(header.trimmed(), Qt::CaseInsensitive) == 0 && p.lines.compare(lines.trimmed(), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

ReportScreen::Options baleOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rpttptbaletot");
    o.caption = QStringLiteral("Transport Bale Summary");
    o.emptyMessage = QStringLiteral("No Transction");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}

// The single expression for a bale's number. The range, the filter and the sort order all use it,
// so they agree on how a bale text is read as a number.
QString baleNumber(const QString& column) { return leadingNumberSql(QStringLiteral("TRIM(%1)").arg(column)); }


} // namespace

// An unknown pair gives an empty BaleTables, which the caller has to check for.
BaleTables baleTables(const QString& invflh, const QString& invfll)
{
    const BaleTables* p = pairOf(invflh, invfll);
    return p ? *p : BaleTables{};
}

BaleTables bookBaleTables(const VoucherFamily& family)
{
    const BaleTables* p = pairOf(family.invflh, family.invfll);
    // Unlike baleTables(), this falls back to tslsh and tslsl when the family's tables are not
    // listed. The fallback goes by position, so the order of kPairs must be kept.
    return p ? *p : kPairs[1];
}

// The firm list and its error text are only stored here. An error in it is shown when a run asks
// for Mix Firm, so the screen stays usable for the company's own tables.
rpttptbaletot::rpttptbaletot(BaleTables tables, QVector<Firm> firms, QString firmError, QWidget* parent)
    : ReportScreen(baleOptions(), parent), m_tables(std::move(tables)), m_firms(std::move(firms)), m_firmError(std::move(firmError))
{
    m_baleFrom = wholeNumberBox(this, "balefrom");
    m_baleTo = wholeNumberBox(this, "baleto");
    addRow(QStringLiteral("Bale From"), m_baleFrom);
    addRow(QStringLiteral("Bale To"), m_baleTo);
    // Creates a check box and adds it as the next row, so the order of the calls below is the
    // order on the screen.
    auto box = [this](const char* name, const QString& caption, bool on) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        addRow(QString(), b);
        return b;
    };
    m_filter = box("chkBaleFilter", QStringLiteral("Bale No Wise Filter"), false);
    m_pending = box("chkPending", QStringLiteral("L.R. Pending Bales Only"), true);
    m_mix = box("chkMixFirm", QStringLiteral("Mix Firm"), false);
    m_mix->setFocusPolicy(Qt::ClickFocus);      // skipped by Tab
    m_printBales = box("chkPrintBales", QStringLiteral("Print Bale Nos."), true);
    // Leaving To fills the bale range; on this screen it does not test the order of the dates.
    dateRange()->setToLeaveAction([this] { fillBaleRange(); });
}

void rpttptbaletot::fillBaleRange()
{
    qint64 low = 0, high = 0;
    const QString n = baleNumber(QStringLiteral("baleno"));
    // %1 appears twice and the same number expression fills both places. COALESCE turns the null
    // of an empty range into 0, so both boxes then show 0.
    const QString sql = QStringLiteral("SELECT COALESCE(MIN(%1), 0), COALESCE(MAX(%1), 0) FROM %2 WHERE date BETWEEN %3 AND %4")
                            .arg(n, m_tables.lines, sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    // When the read fails, the two boxes keep their values.
    if (!readLowHigh(sql, &low, &high)) return;
    m_baleFrom->setValue(QVariant::fromValue(Decimal(low)));
    m_baleTo->setValue(QVariant::fromValue(Decimal(high)));
}

// Builds the query for one set of tables. readRows() picks the columns by position, so their order
// must stay. The joins drop lines whose header or transporter is not found. baleFilter is a
// parameter because a run over several firms switches it off whatever the check box says.
QString rpttptbaletot::selection(const QString& header, const QString& lines, const QString& transporters, bool baleFilter) const
{
    QString sql = QStringLiteral("SELECT l.baleno AS baleno, t.name AS tname, t.id AS tid, %1 AS baleord FROM %2 l "
                                 "JOIN %3 h ON h.uid = l.uid JOIN %4 t ON t.id = h.id_mtpt WHERE h.date BETWEEN %5 AND %6")
                      .arg(baleNumber(QStringLiteral("l.baleno")), lines, header, transporters, sqlq(dtos(fromDate())),
                           sqlq(dtos(toDate())));
    // A bale is pending while its header's grno is null or blank.
    if (m_pending->isChecked()) sql += QStringLiteral(" AND TRIM(COALESCE(h.grno, '')) = ''");
    if (baleFilter)
        sql += QStringLiteral(" AND %1 BETWEEN %2 AND %3")
                   .arg(baleNumber(QStringLiteral("l.baleno")), numOf(m_baleFrom->value()).toString(0),
                        numOf(m_baleTo->value()).toString(0));
    return sql;
}

// Returns false only after showing a message, so callers need not add one. No matching rows is a
// success with an empty list.
bool rpttptbaletot::readRows(QVector<BaleRow>* rows)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        msg::serverError(QString());
        return false;
    }
    QString sql;
    if (m_mix->isChecked()) {
        // Every listed firm's own tables; the bale filter has no say here.
        if (!m_firmError.isEmpty()) {
            msg::serverError(m_firmError);
            return false;
        }
        FirmList list;
        QString why;
        if (!list.check(c, m_firms, &why)) {
            msg::serverError(why);
            return false;
        }
        // Without a firm to read there is no query to build; the run goes on with no rows.
        if (list.isEmpty()) return true;
        // Each firm brings its own mtpt table too, so a transporter id is looked up in the list of
        // the firm it belongs to.
        sql = list.unionSql([this](const Firm& f) {
            return selection(FirmList::table(f, m_tables.header), FirmList::table(f, m_tables.lines),
                             FirmList::table(f, QStringLiteral("mtpt")), false);
        });
    } else {
        sql = selection(m_tables.header, m_tables.lines, QStringLiteral("mtpt"), m_filter->isChecked());
    }
    // Added after the union, so it sorts the rows of all firms together. It has to use the output
    // names tname and baleord, as the aliases inside the single queries are not visible here.
    sql += QStringLiteral(" ORDER BY tname, baleord");
    if (c->forEachRow(sql, [rows](const RawRow& r) {
            rows->append({r.integer(2), r.text(1), r.text(0)});
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    return true;
}

bool rpttptbaletot::gather(int* count)
{
    // Cleared before reading, so a failed read does not leave the groups of an earlier run.
    m_groups.clear();
    QVector<BaleRow> rows;
    if (!readRows(&rows)) return false;
    // The count is that of the rows read, not of the groups, and the pointer may be null.
    if (count) *count = int(rows.size());
    // With the bale numbers a group holds at most 50 lines of seven.
    m_groups = countBales(rows, m_printBales->isChecked() ? 350 : 0);
    return true;
}

ReportScreen::Outcome rpttptbaletot::run(bool)
{
    if (!gather()) return Outcome::Failed;
    const bool withBales = m_printBales->isChecked();
    // Only the layout with bale numbers reports an empty result; the other one prints its head and
    // a total of zero.
    if (withBales && m_groups.isEmpty()) return Outcome::Empty;
    // Starts from a new report object, so no rows or settings of the previous run carry over.
    m_rep = xmlobj();
    if (withBales) writeWithBales();
    else writeWithoutBales();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void rpttptbaletot::writeWithBales()
{
    xmlobj& rep = m_rep;
    rep.nocolums = 4;
    rep.pg_varclear();
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"S. No", 40}, {"Transport", 140}, {"No Bales", 80}, {"Description", 250}};
    for (int i = 0; i < 4; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(columns[i].width)});
        rep.colhdng1[i] = QLatin1String(columns[i].heading);
    }
    rep.hdng = QStringLiteral("Transport Bales Summary");
    rep.hdng1 = period(PeriodStyle::AsOnOrFromUpto);
    rep.pg_head();
    int serial = 0;
    qint64 total = 0;
    for (const BaleGroup& g : m_groups) {
        // The first line of numbers stands beside the transporter and the others follow on rows
        // with empty leading cells. For 16 bales that makes lines of 7, 7 and 2: the main row and
        // two more.
        const QStringList desc = baleLines(g.bales, 7);
        total += g.count();
        rep.writeLine({QVariant::fromValue(Decimal(++serial)), g.name.left(20), QString::number(g.count()), desc.value(0)},
             {QStringLiteral("No_Cell9"), {}, QStringLiteral("Str_Ar-B-C-10"), {}});
        for (int i = 1; i < desc.size(); ++i)
            if (!desc[i].isEmpty()) rep.writeLine({{}, {}, {}, desc[i]});
    }
    // The total row is filled directly into the row buffer, so it is cleared first to keep cells
    // of an earlier row out of it.
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[1] = QStringLiteral("Total Bales");
    rep.xmlrow1[2] = QString::number(total);
    rep.nolnprint = 1;
    rep.pg_ftline();
}

// Prints one row per transporter with its full name, where the other layout cuts it to 20
// characters, and stores the counts as numbers instead of texts.
void rpttptbaletot::writeWithoutBales()
{
    xmlobj& rep = m_rep;
    rep.nocolums = 3;
    rep.pg_varclear();
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"S.No", 80}, {"Transport", 200}, {"No Bales", 100}};
    for (int i = 0; i < 3; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(columns[i].width)});
        rep.colhdng1[i] = QLatin1String(columns[i].heading);
    }
    rep.hdng = QStringLiteral("Transport Bales Summary");
    rep.hdng1 = period(PeriodStyle::FromUpto);
    rep.pg_head();
    int serial = 0;
    Decimal total;
    for (const BaleGroup& g : m_groups) {
        // The same row and style buffers serve every group; both are cleared so that nothing is
        // carried over from the group before.
        rep.clearList(rep.xmlrow1);
        rep.clearList(rep.xmlrows1);
        rep.xmlrow1[0] = QVariant::fromValue(Decimal(++serial));
        rep.xmlrows1[0] = QStringLiteral("No_Cell9");
        rep.xmlrow1[1] = g.name;
        rep.xmlrow1[2] = QVariant::fromValue(Decimal(g.count()));
        total += Decimal(g.count());
        rep.nolnprint = 1;
        rep.pg_line();
    }
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[2] = QVariant::fromValue(total);
    rep.nolnprint = 1;
    rep.pg_ftline();
}
