/*
 * Runs the sales analysis screen with its period, number range and tick list of masters, and
 * writes three report shapes from rows handed to it. The constructor copies the masters into a
 * working result set that holds the ticks, and selectedMasters reads it back as the sections of a
 * report. Each writer sets up its sheet, folds its input into RunRow objects, whose keys mark the
 * section and whose amounts are summed, and leaves headings, totals and rate lines to writeRuns
 * through callbacks. writeQualities and writeMonths merge only neighbouring input lines, so they
 * need sorted input.
 */
#include "rangedanalysis.h"
#include "booksets.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "runwriter.h"
#include "sqltext.h"
#include "stepping.h"
#include "txt.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QSet>

namespace {

const QString kWork = QStringLiteral("mpackAliaTmp");
const QString kList = QStringLiteral("mpackList");
const QString kRangeTitle = QStringLiteral("ZAV::Error");
const QString kCaption = QStringLiteral("Str_Ar-B-10");
const QString kWhole = QStringLiteral("No_Cell9");

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

struct Column {
    QString heading;
    int width;
};

// Columns and titles are filled in between pg_varclear and pg_head, the order writeMonths keeps
// too. Column numbers in colidx count from 1 while colhdng1 counts from 0, so a first column of
// width 200 gives {1, 200} and colhdng1[0].
void startSheet(xmlobj& rep, const QVector<Column>& cols, const QString& title, const QString& line1, const QString& line2)
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.autofitcols = false;
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = cols[i].heading;
    }
    rep.hdng = title;
    rep.hdng1 = line1;
    rep.hdng2 = line2;
    rep.pg_head();
}

// The "Avg Rt" line: the label in column `at`, the rate beside it; none for zero meters.
QVariantList rateLine(const RunTotals& t, int at, int amountAt, int meterAt)
{
    // meterAt and amountAt are places in the row's amounts, counted from 0, while at is a sheet
    // column counted from 1. With at = 3 two blank cells come first, then the label in column 3
    // and the rate in column 4.
    const Decimal meters = t.sums.value(meterAt);
    if (meters.isZero()) return {};
    QVariantList cells;
    for (int i = 1; i < at; ++i) cells << QString();
    cells << QStringLiteral("Avg Rt") << num(rangedreport::averageRate(t.sums.value(amountAt), meters));
    return cells;
}

} // namespace

// The column is compared as a number because text order puts 10 before 9: a range of 9 to 10 finds
// both bills here but would find none as text. Without a range the condition always holds, so a
// caller can join it with AND whatever the kind. The alias enters the statement as it is and must
// be a name from the code.
QString NumberRange::condition(const QString& lineAlias) const
{
    if (kind == Kind::None) return QStringLiteral("1 = 1");
    const QString column = lineAlias + (kind == Kind::Bill ? QStringLiteral(".bn") : QStringLiteral(".baleno"));
    return QStringLiteral("%1 BETWEEN %2 AND %3")
        .arg(leadingNumberSql(QStringLiteral("TRIM(%1)").arg(column)), tin(Decimal(valNumber(from))), tin(Decimal(valNumber(upto))));
}

QString NumberRange::text() const
{
    if (kind == Kind::None) return {};
    return (kind == Kind::Bill ? QStringLiteral("Bill From ") : QStringLiteral("Bale From ")) + from + QStringLiteral("   To ") + upto;
}

namespace rangedreport {

// Each key is turned into a number before it enters the statement, and a key that is no number
// becomes 0. No sections give an empty text, which would leave the brackets of IN empty in
// monthSumSql, so at least one is needed.
QString idList(const QVector<Section>& sections)
{
    QStringList ids;
    for (const Section& s : sections) ids << tin(Decimal(s.key.toLongLong()));
    return ids.join(QStringLiteral(", "));
}

// Dates are YYYYMMDD text, so their first six characters are the month. The order brings all
// months of a product together, as writeMonths needs, and the ids in it keep groups or products of
// the same name apart.
QString monthSumSql(const QDate& from, const QDate& to, const QVector<Section>& groups)
{
    return QStringLiteral("SELECT g.id, g.name, p.id, p.name, LEFT(l.date, 6), SUM(l.pcs), SUM(l.meter), SUM(l.amt + l.adl) "
                          "FROM tslsl l JOIN mprd p ON p.id = l.id_mprd JOIN mgrp g ON g.id = p.id_mgrp "
                          "WHERE l.date BETWEEN %1 AND %2 AND p.id_mgrp IN (%3) GROUP BY g.id, g.name, p.id, p.name, LEFT(l.date, 6) "
                          "ORDER BY g.name, g.id, p.name, p.id, LEFT(l.date, 6)")
        .arg(sqlq(dtos(from)), sqlq(dtos(to)), idList(groups));
}

// Columns are read by place, so this changes together with the select list of monthSumSql. The
// month comes as six digits: 202404 gets 01 added and becomes 1 April 2024.
MonthSum monthSumOf(const RawRow& r)
{
    const QDate month = QDate::fromString(r.text(4) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return {r.text(0), r.text(1).trimmed(), r.text(2), r.text(3).trimmed(), month, r.decimal(5), r.decimal(6), r.decimal(7)};
}

Decimal averageRate(const Decimal& amount, const Decimal& meters) { return meters.isZero() ? Decimal() : (amount / meters).rounded(2); }

void writeSections(xmlobj& rep, const SectionLayout& layout, const QVector<Section>& sections, const QVector<SectionRow>& rows)
{
    startSheet(rep, {{QStringLiteral("Quality"), 200}, {QStringLiteral("Pcs"), 60}, {QStringLiteral("Meter"), 70},
                     {layout.chart ? QStringLiteral("Chart") : QStringLiteral("Amount"), layout.chart ? 100 : 80}},
               layout.title, layout.dateLine, layout.thirdLine);
    QHash<QString, QString> names;
    for (const Section& s : sections) names.insert(s.key, s.name);
    // Rows are picked section by section, so rows of different sections may come mixed, and their
    // order within one section is kept. A row whose key is in no section is left out; a key listed
    // twice in sections would bring its rows in twice.
    QVector<RunRow> runs;
    for (const Section& s : sections)
        for (const SectionRow& r : rows) {
            if (r.key != s.key) continue;
            RunRow row;
            row.keys = {s.key};
            row.cells = {r.quality, num(r.pcs), num(r.meter), layout.chart ? QVariant(r.chart) : num(r.amt)};
            row.styles = {QString(), kWhole};
            row.amounts = {r.pcs, r.meter, r.amt};
            runs.append(std::move(row));
        }
    const bool chart = layout.chart;
    // The label and the chart flag are captured by value because the inner function is called
    // later, from writeRuns, when the label parameter is gone.
    auto sums = [chart](const QString& label) {
        return [label, chart](const RunTotals& t) {
            return QVariantList{label, num(t.sums.value(0)), num(t.sums.value(1)), chart ? QVariant(QString()) : num(t.sums.value(2))};
        };
    };
    RunReport def;
    RunLevel section;
    section.heading = [names](const RunRow& r) { return QVariantList{names.value(r.keys.value(0))}; };
    section.headingStyles = {kCaption + QStringLiteral(",2")};
    section.totalRow = sums(QStringLiteral("Total"));
    def.levels = {section};
    def.grandTotal = sums(QStringLiteral("Grand Total"));
    if (layout.averageRate) def.afterGrandTotal = [](const RunTotals& t) { return rateLine(t, 3, 2, 1); };
    writeRuns(rep, def, runs);
}

void writeQualities(xmlobj& rep, const QualityLayout& layout, const QVector<QualityLine>& lines)
{
    startSheet(rep, {{QStringLiteral("Quality"), 120}, {QStringLiteral("No. Bales"), 60}, {QStringLiteral("Pcs"), 60},
                     {QStringLiteral("Meter"), 80}, {QStringLiteral("Amount"), 80}},
               layout.title, layout.dateLine + layout.titleTail, QString());
    // One row for the consecutive lines of one quality; each bale number counts once in the
    // whole report, under the first row that has it.
    QVector<RunRow> runs;
    // Bales are told apart by their leading number. If quality A has lines with bales 5, 5 and 6,
    // they count 1, 0 and 1, and A shows two bales; a following quality B with bale 6 alone shows
    // 0. The column therefore adds up to the distinct bales.
    QSet<qint64> seen;
    const QualityLine* last = nullptr;
    for (const QualityLine& l : lines) {
        const qint64 bale = leadingNumber(l.bale);
        const Decimal newBale(seen.contains(bale) ? 0 : 1);
        seen.insert(bale);
        // Only the line just before is compared, so lines of one quality that are not neighbours
        // give separate rows. On the first line last is null, which makes a row before runs.back()
        // is used.
        if (last && last->sectionKey == l.sectionKey && last->qualityKey == l.qualityKey) {
            RunRow& row = runs.back();
            row.amounts[0] += newBale;
            row.amounts[1] += l.pcs;
            row.amounts[2] += l.meter;
            row.amounts[3] += l.amt;
        } else {
            RunRow row;
            // The section's name travels in the key behind a separator, so the heading function,
            // which gets only the row, can cut it out again.
            row.keys = {l.sectionKey + u'\x1f' + l.section};
            row.amounts = {newBale, l.pcs, l.meter, l.amt};
            row.cells = {l.quality};
            row.styles = {QString(), kWhole, kWhole};
            runs.append(std::move(row));
        }
        last = &l;
    }
    for (RunRow& r : runs) r.cells = {r.cells.value(0), num(r.amounts[0]), num(r.amounts[1]), num(r.amounts[2]), num(r.amounts[3])};
    auto sums = [](const QString& label) {
        return [label](const RunTotals& t) {
            return QVariantList{label, num(t.sums.value(0)), num(t.sums.value(1)), num(t.sums.value(2)), num(t.sums.value(3))};
        };
    };
    RunReport def;
    RunLevel section;
    const QString caption = layout.caption;
    const bool unnamed = layout.headingForUnnamed;
    section.heading = [caption, unnamed](const RunRow& r) {
        const QString name = r.keys.value(0).section(u'\x1f', 1);
        if (name.trimmed().isEmpty()) return unnamed ? QVariantList{QString()} : QVariantList{};
        return QVariantList{caption + name};
    };
    section.noHeadingWhenEmpty = true;
    section.headingStyles = {kCaption + QStringLiteral(",4")};
    section.totalRow = sums(layout.totalLabel);
    section.emptyRowAfter = false;
    def.levels = {section};
    def.grandTotal = sums(QStringLiteral("GRAND TOTAL"));
    def.emptyRowBeforeGrand = true;
    if (layout.averageRate) {
        section.afterTotal = [](const RunTotals& t) { return rateLine(t, 4, 3, 2); };
        // def.levels holds a copy of section made before afterTotal was set, so the list is
        // assigned again; without this the rate line after each section would be missing.
        def.levels = {section};
        def.afterGrandTotal = section.afterTotal;
    }
    writeRuns(rep, def, runs);
}

// Counting from the first of the month lets addMonths land on a day that every month has. 15
// January to 3 March gives January, February and March; an invalid date gives an empty list.
QVector<QDate> monthsOf(const QDate& from, const QDate& to)
{
    QVector<QDate> months;
    if (!from.isValid() || !to.isValid()) return months;
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1)) months.append(m);
    return months;
}

QString monthHeading(const QDate& month)
{
    // English whatever the desktop's language.
    return QLocale::c().standaloneMonthName(month.month(), QLocale::LongFormat) + u' '
           + QStringLiteral("%1").arg(month.year(), 10);
}

// Lays out one row per product, with three columns for each month and a last block of three for
// the product's total. Two months give 3 blocks and 10 columns: Quality, then blocks starting in
// columns 2, 5 and 8. The sums must come in the order of monthSumSql, because a product is
// compared only with the last row made.
void writeMonths(xmlobj& rep, const QString& title, const QString& dateLine, const QVector<QDate>& months, const QVector<MonthSum>& sums)
{
    const int blocks = int(months.size()) + 1;
    rep.nocolums = 1 + 3 * blocks;
    rep.colhdngrows = 2;
    rep.autofitcols = true;
    rep.pg_varclear();
    for (int c = 1; c <= rep.nocolums; ++c) rep.colidx.append({QString::number(c), QStringLiteral("50")});
    rep.colhdng1[0] = QStringLiteral("Quality");
    for (int b = 0; b < blocks; ++b) {
        const int at = 1 + 3 * b;
        const bool total = b == blocks - 1;
        rep.colhdng1[at] = total ? QStringLiteral("TOTAL") : monthHeading(months[b]);
        rep.colhdngs1[at] = total ? QStringLiteral("Str_Colh1,2") : QStringLiteral("Str_Colh1-B,2");
        rep.colhdng2[at] = QStringLiteral("Pcs");
        rep.colhdng2[at + 1] = QStringLiteral("Meter");
        rep.colhdng2[at + 2] = QStringLiteral("Amount");
    }
    rep.hdng = title;
    rep.hdng1 = dateLine;
    rep.pg_head();
    // Total rows take the plain total style, not the merged month headings.
    rep.clearList(rep.colhdngs1);

    QMap<QDate, int> blockOf;
    for (int i = 0; i < months.size(); ++i) blockOf.insert(months[i], i);
    const int width = 3 * blocks;
    QVector<RunRow> runs;
    for (const MonthSum& s : sums) {
        const auto block = blockOf.constFind(QDate(s.month.year(), s.month.month(), 1));
        if (block == blockOf.constEnd()) continue;
        if (runs.isEmpty() || runs.back().keys.value(0).section(u'\x1f', 0, 0) != s.groupKey || runs.back().keys.value(1) != s.productKey) {
            RunRow row;
            row.keys = {s.groupKey + u'\x1f' + s.group, s.productKey};
            row.cells = {s.product};
            row.amounts.resize(width);
            runs.append(std::move(row));
        }
        RunRow& row = runs.back();
        // Each value is added to its month and to the last three places. With two months width is
        // 9: the second month fills places 3 to 5 and the total 6 to 8.
        const int at = 3 * *block;
        const Decimal v[3] = {s.pcs, s.meter, s.amt};
        for (int k = 0; k < 3; ++k) {
            row.amounts[at + k] += v[k];
            row.amounts[width - 3 + k] += v[k];
        }
    }
    // Every month cell and the total pieces as whole numbers; the total meters and amount with
    // two decimals.
    QStringList styles = {QString()};
    // The list already has an entry for the Quality cell, so width - 2 more reach just past the
    // months: with width 9 they cover amounts 0 to 6, the last being the total pieces, and leave 7
    // and 8 without this style.
    for (int i = 0; i < width - 2; ++i) styles << kWhole;
    for (RunRow& r : runs) {
        QVariantList cells = {r.cells.value(0)};
        for (const Decimal& d : r.amounts) cells << num(d);
        r.cells = cells;
        r.styles = styles;
    }
    auto sumsRow = [](const QString& label) {
        return [label](const RunTotals& t) {
            QVariantList cells = {label};
            for (const Decimal& d : t.sums) cells << num(d);
            return cells;
        };
    };
    // "Avg Rt" in column 4 and the rate in column 5, whatever the months.
    auto rate = [width](const RunTotals& t) {
        const Decimal meters = t.sums.value(width - 2);
        if (meters.isZero()) return QVariantList{};
        return QVariantList{QString(), QString(), QString(), QStringLiteral("Avg Rt"), num(t.sums.value(width - 1) / meters)};
    };
    RunReport def;
    RunLevel group;
    group.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("Group: ") + r.keys.value(0).section(u'\x1f', 1)}; };
    group.headingStyles = {kCaption + QStringLiteral(",4")};
    group.totalRow = sumsRow(QStringLiteral("Group Total:"));
    group.emptyRowAfter = false;
    group.afterTotal = rate;
    group.afterTotalStyles = {QString(), QString(), QString(), QString(), kWhole};
    def.levels = {group};
    def.grandTotal = sumsRow(QStringLiteral("GRAND TOTAL"));
    def.emptyRowBeforeGrand = true;
    def.afterGrandTotal = rate;
    def.afterGrandTotalStyles = group.afterTotalStyles;
    writeRuns(rep, def, runs);
}

} // namespace rangedreport

RangedSalesAnalysis::RangedSalesAnalysis(Options options, const QString& masters, const QString& listCaption, QWidget* parent)
    : ReportScreen(std::move(options), parent)
{
    m_rep.pgorient = QStringLiteral("Portrait");

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("regtype"));
    m_type->addItems({QStringLiteral("DATE WISE"), QStringLiteral("BILL NO WISE"), QStringLiteral("BALE NO WISE")});
    enterMovesOn(m_type);
    addRow(QStringLiteral("Report Type"), m_type);
    // Each box in a row of its own that keeps room beside it for its Setup button.
    auto rangeBox = [this](const char* name, const QString& label) {
        auto* row = new QWidget(this);
        auto* b = new txt(QString::fromLatin1(name), row);
        b->setMaxLength(10);
        b->setFixedWidth(120);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(b);
        layout->addSpacing(txtbtn::room(b->font()));
        layout->addStretch(1);
        addRow(label, row);
        return b;
    };
    m_from = rangeBox("txtrngfrom", QStringLiteral("Range From"));
    m_upto = rangeBox("txtrngupto", QStringLiteral("Range Upto"));
    // Upto below From is said when leaving it; the values stay, and View finds nothing.
    m_upto->onLostevent = [this] {
        // A blank bound is passed over here, since takeRange refuses it later. The bounds are
        // compared as numbers, so 9 to 10 counts as in order.
        const QString from = m_from->text().trimmed(), upto = m_upto->text().trimmed();
        if (from.isEmpty() || upto.isEmpty() || valNumber(upto) >= valNumber(from)) return;
        msg::error(QStringLiteral("Invalid Range Value"), kRangeTitle);
        m_from->setFocus(Qt::OtherFocusReason);
    };
    // Created now, so that the enabled state set here is the one they keep.
    m_from->init();
    m_upto->init();
    // Connected after both range boxes exist, because the handler uses them. Filling the type box
    // has already chosen its first entry, so that change went unheard, and the direct call sets
    // the state for DATE WISE.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { rangeTypeChanged(); });
    rangeTypeChanged();

    Connection* c = Connection::get(ctx().compcn);
    // Each master is read with a blank tick into the working set, which the list below names as
    // its tikfile. A failed read is reported and the screen is still built.
    if (!c || c->query(QStringLiteral("SELECT name, ' ' AS tik, id FROM (%1) m ORDER BY name, id").arg(masters), kWork) < 0)
        msg::serverError(c ? c->lastError() : QString());
    addRow(QString(), new QLabel(listCaption + QStringLiteral(" (Select By Space key or F10 in List)"), this));
    m_list = new dropdownlst(kList, this);
    m_list->ialias = kList;
    m_list->codevalue = QStringLiteral("id");
    m_list->iorder = QStringLiteral("name");
    m_list->codesele = true;
    m_list->multisele = true;
    m_list->tikfile = kWork;
    m_list->lostheight = 170;
    m_list->setMinimumSize(360, 170);
    m_list->onInitproc = [this] {
        m_list->source = QStringLiteral("SELECT name AS name, tik AS tik, id AS id FROM %1 ORDER BY name, id").arg(kWork);
        m_list->cols = 2;
        m_list->colwidth = QStringLiteral("300,20");
        m_list->setSourcetype(3);
    };
    addRow(QString(), m_list);
}

RangedSalesAnalysis::~RangedSalesAnalysis()
{
    unUSE(kList);
    unUSE(kWork);
}

void RangedSalesAnalysis::rangeTypeChanged()
{
    const bool ranged = m_type->currentIndex() > 0;
    m_from->setEnabled(ranged);
    m_upto->setEnabled(ranged);
}

void RangedSalesAnalysis::mark(qint64 id)
{
    m_list->setSeleval(id);
    m_list->multiseleevt(false);
}

bool RangedSalesAnalysis::takeRange(NumberRange* out)
{
    *out = NumberRange();
    const int type = m_type->currentIndex();
    if (type <= 0) return true;
    out->kind = type == 1 ? NumberRange::Kind::Bill : NumberRange::Kind::Bale;
    out->from = m_from->text().trimmed();
    out->upto = m_upto->text().trimmed();
    // Only blank bounds are refused; bounds in the wrong order pass. After false, out already
    // holds the kind and whatever was typed, so a caller must not use it.
    if (!out->from.isEmpty() && !out->upto.isEmpty()) return true;
    msg::error(QStringLiteral("Invalid Range Given, Please Check!!"), kRangeTitle);
    (out->from.isEmpty() ? m_from : m_upto)->setFocus(Qt::OtherFocusReason);
    return false;
}

QVector<rangedreport::Section> RangedSalesAnalysis::selectedMasters() const
{
    QVector<rangedreport::Section> out;
    // Records count from 1, and # in tik marks a ticked master. The working set was selected by
    // name and id, which gives the sections their order.
    if (ResultSet* w = rs(kWork))
        for (int rec = 1; rec <= w->rowCount(); ++rec)
            if (w->valueAt(rec, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#"))
                out.append({w->valueAt(rec, QStringLiteral("id")).toString().trimmed(), w->valueAt(rec, QStringLiteral("name")).toString().trimmed()});
    // Without any tick the row under the cursor is the choice. With no valid row either the result
    // stays empty, and a caller has to check for that before building SQL from it.
    if (!out.isEmpty()) return out;
    ResultSet* list = rs(kList);
    const int rec = m_list->currentRecord();
    if (list && rec >= 1 && rec <= list->rowCount())
        out.append({list->valueAt(rec, QStringLiteral("id")).toString().trimmed(), list->valueAt(rec, QStringLiteral("name")).toString().trimmed()});
    return out;
}

void RangedSalesAnalysis::setPeriodValues() const
{
    const QDate from = fromDate(), to = toDate();
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = dateLine();
}

QString RangedSalesAnalysis::periodCondition(const QString& column) const
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
}

bool RangedSalesAnalysis::salesBooks()
{
    // The books themselves are dropped again, as only their presence matters here. The returned
    // text tells the failures apart: anything but kNoSalesBook is shown as a server error.
    BookSet books;
    QString why;
    if (readSalesBooks(Connection::get(ctx().compcn), &books, &why)) return true;
    if (why == kNoSalesBook) msg::error(why, kNoSalesBookTitle);
    else msg::serverError(why);
    return false;
}

bool RangedSalesAnalysis::rows(const QString& sql, const std::function<void(const RawRow&)>& row) { return fetchRows(sql, row); }
