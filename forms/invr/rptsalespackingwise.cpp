/*
 * Reports sales by packing, in three reports chosen by number. Reports 1 and 2 read invoice lines,
 * or challan lines when the contractor tick is on, and can run over several firms; report 3 reads
 * challan lines of the working company. Within one company the database sorts and filters by id.
 * Across firms, ids of one database mean nothing in another, so packings, qualities and
 * contractors are matched by name, and the rows are sorted here after reading. Rows then go
 * through a rangedreport writer into m_rep and to showReport.
 */
#include "rptsalespackingwise.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "firmset.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QSpinBox>
#include <algorithm>

namespace {

// The constructor opens the contractor lookup under this name and the destructor closes it by the
// same name.
const QString kContractors = QStringLiteral("contrtList");

// Names of the masters in a firm's own database (`f` null: the working company's tables).
QString table(const Firm* f, const QString& name) { return f ? FirmList::table(*f, name) : name; }

// Builds the list for an IN (...) condition, with each name passed through sqlq so that quotes in
// it cannot break the statement. An empty list would give invalid SQL; cmdRegister() returns
// before that when no packing is selected.
QString nameList(const QVector<rangedreport::Section>& sections)
{
    QStringList names;
    for (const rangedreport::Section& s : sections) names << sqlq(s.name);
    return names.join(QStringLiteral(", "));
}

// Names in the server's order: case ignored first, then exactly.
bool nameBefore(const QString& a, const QString& b)
{
    // "box" and "Box" are equal in the first comparison, so the exact one decides and puts "Box"
    // first. Without it the order of such names would depend on how they were read. Equal names
    // give false both ways, as the sort requires.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

using rangedreport::idList;

rptsalespackingwise::rptsalespackingwise(QWidget* parent)
    : RangedSalesAnalysis(analysis::screenOptions(QStringLiteral("rptsalespackingwise"), QStringLiteral("Packing Wise Sales Analysis")),
                          QStringLiteral("SELECT name, id FROM mpack"), QStringLiteral("Select Packing"), parent)
{
    // The box sits in a row widget of its own with a stretch after it, so it does not grow to the
    // full width of the form.
    auto* numberRow = new QWidget(this);
    auto* nr = new QHBoxLayout(numberRow);
    nr->setContentsMargins(0, 0, 0, 0);
    m_number = new QSpinBox(numberRow);
    m_number->setObjectName(QStringLiteral("rptno"));
    // These limits match the report numbers known to reportFor(); a fourth report needs both
    // changed, and a case in run().
    m_number->setRange(1, 3);
    m_number->setValue(1);
    enterMovesOn(m_number);
    nr->addWidget(m_number);
    nr->addStretch(1);
    addRow(QStringLiteral("Report No."), numberRow);

    // The lookup is created and initialised before it is tied to its tick box, whose state decides
    // whether contractorId() and contractorName() look at it.
    m_contractor = entryLookup(this, QStringLiteral("contrtLst"), kContractors, QStringLiteral("SELECT name, id FROM mcont ORDER BY name, id"));
    m_contractor->init();
    m_contractorTick = addTickedLookup(QStringLiteral("iscontwise"), QStringLiteral("Contractor Wise"), m_contractor);
    m_fromMaster = new QCheckBox(QStringLiteral("Contractor From Master"), this);
    m_fromMaster->setObjectName(QStringLiteral("contfrommas"));
    enterMovesOn(m_fromMaster);
    addRow(QString(), m_fromMaster);
    addMixFirm(QStringLiteral("IsMixFirm"), QStringLiteral("Mix Firm"));
}

rptsalespackingwise::~rptsalespackingwise() { unUSE(kContractors); }

// Any number other than 2 or 3 means report 1, so run() has a report for every value.
int rptsalespackingwise::reportFor(int number) { return number == 2 || number == 3 ? number : 1; }

// 0 means that no contractor is wanted, not a contractor to filter by; the reports therefore test
// the tick before they use the id in a condition.
qint64 rptsalespackingwise::contractorId() const { return m_contractorTick->isChecked() ? lookupId(m_contractor) : 0; }

// Reads the name from the working company's master by the chosen id. The name is what the other
// firms' masters can be matched with. It stays empty when the tick is off, there is no connection,
// the id is not found or the query fails, as the result of the read is dropped.
QString rptsalespackingwise::contractorName() const
{
    if (!m_contractorTick->isChecked()) return {};
    QString name;
    if (Connection* c = Connection::get(ctx().compcn))
        (void)c->forEachRow(QStringLiteral("SELECT name FROM mcont WHERE id = %1").arg(idText(contractorId())),
                            [&](const RawRow& r) { name = r.text(0).trimmed(); });
    return name;
}

ReportScreen::Outcome rptsalespackingwise::run(bool)
{
    setPeriodValues();
    switch (reportFor(m_number->value())) {
    case 2: return cmdRegister2();
    case 3: return cmdRegister3();
    default: return cmdRegister();
    }
}

// Report 1: the selected packings' sections of invoice lines, or contractor-wise of challan lines.
ReportScreen::Outcome rptsalespackingwise::cmdRegister()
{
    NumberRange range;
    if (!takeRange(&range)) return Outcome::Failed;
    const QVector<rangedreport::Section> packings = selectedMasters();
    if (packings.isEmpty()) return Outcome::Empty;
    // The tick changes the source table as well as the filter. The SQL below works for both
    // because it uses only columns that it expects in either table.
    const bool byContractor = m_contractorTick->isChecked();
    const QString lines = byContractor ? QStringLiteral("topenl") : QStringLiteral("tslsl");
    // Chooses between the contractor on the product's master and the one on the line itself. Both
    // aliases, p and l, must therefore exist in each query that uses this column; it has no effect
    // unless the contractor tick is on.
    const QString contractorColumn = m_fromMaster->isChecked() ? QStringLiteral("p.id_mcont") : QStringLiteral("l.id_mcont");
    QVector<rangedreport::SectionRow> rows;
    QVector<rangedreport::Section> sections = packings;

    if (!mixFirmChecked()) {
        // The conditions are kept as a list and joined with AND, so the contractor can be added
        // without touching the rest.
        QStringList where = {periodCondition(QStringLiteral("l.date")), QStringLiteral("l.id_mpack IN (%1)").arg(idList(packings)),
                             range.condition(QStringLiteral("l"))};
        if (byContractor) where << QStringLiteral("%1 = %2").arg(contractorColumn, idText(contractorId()));
        // Lines are summed for each packing id and quality name. The id in the grouping keeps
        // packings of the same name apart here, unlike in the run over several firms.
        const QString sql = QStringLiteral("SELECT k.id, p.name, SUM(l.pcs), SUM(l.meter), SUM(l.amt) FROM %1 l "
                                           "JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack WHERE %2 "
                                           "GROUP BY k.id, p.name ORDER BY k.name, k.id, p.name")
                                .arg(lines, where.join(QStringLiteral(" AND ")));
        // The first field is the packing id as text, the key under which selectedMasters() lists
        // the same packing in sections.
        if (!this->rows(sql, [&](const RawRow& r) {
                rows.append({r.text(0).trimmed(), r.text(1).trimmed(), r.decimal(2), r.decimal(3), r.decimal(4), QString()});
            }))
            return Outcome::Failed;
    } else {
        // Every firm's lines named by its own masters, matched to the chosen packings by name and
        // summed over the firms by packing and quality name.
        if (!mixFirmUsable()) return Outcome::Failed;
        // Fills the set with the firms to read; on failure the reason is shown and nothing has
        // been queried yet.
        FirmSet firms;
        QString why;
        if (!firms.take(mixFirmList(), QString(), {}, &why)) {
            msg::error(why);
            return Outcome::Failed;
        }
        // One section a packing name.
        sections.clear();
        // The name takes the place of the id as section key. Packings with ids 4 and 9 that are
        // both called "Box" give one section, as the rows below can no longer be told apart by id;
        // a second section would repeat the same figures.
        for (const rangedreport::Section& s : packings)
            if (std::none_of(sections.cbegin(), sections.cend(), [&](const rangedreport::Section& t) { return t.name == s.name; }))
                sections.append({s.name, s.name});
        // Looked up once in the working company, before the loop, since the chosen id is valid
        // only there.
        const QString contractor = contractorName();
        // Builds the statement for one firm, with the tables taken from that firm's database.
        // There is no ORDER BY, because the rows of the firms are merged and sorted afterwards.
        const auto select = [&](const Firm& f) {
            QStringList where = {periodCondition(QStringLiteral("l.date")), QStringLiteral("k.name IN (%1)").arg(nameList(sections)),
                                 range.condition(QStringLiteral("l"))};
            QString join;
            if (byContractor) {
                // The inner join finds the contractor in the firm's own master, so a firm without
                // that name contributes no rows. Without the tick the join text stays empty.
                join = QStringLiteral(" JOIN %1 c ON c.id = %2").arg(table(&f, QStringLiteral("mcont")), contractorColumn);
                where << QStringLiteral("c.name = %1").arg(sqlq(contractor));
            }
            // All five values go into one arg() call, which replaces them in a single pass. With
            // chained calls, a packing name containing "%2" would itself be taken for a
            // placeholder.
            return QStringLiteral("SELECT k.name, p.name, SUM(l.pcs), SUM(l.meter), SUM(l.amt) FROM %1 l JOIN %2 p ON p.id = l.id_mprd "
                                  "JOIN %3 k ON k.id = l.id_mpack%4 WHERE %5 GROUP BY k.name, p.name")
                .arg(table(&f, lines), table(&f, QStringLiteral("mprd")), table(&f, QStringLiteral("mpack")), join,
                     where.join(QStringLiteral(" AND ")));
        };
        // Maps packing and quality name to a position in rows. A position stays valid when the
        // vector grows, where a pointer or reference might not.
        QMap<QPair<QString, QString>, int> at;
        if (!firms.forEachRow(Connection::get(ctx().compcn), select,
                              [&](const RawRow& r) {
                                  // The key uses trimmed names. If one firm has 10 pieces of a
                                  // quality in a packing and a second firm has 15, the second row
                                  // finds the first one's key and the result is a single row of
                                  // 25.
                                  const QPair<QString, QString> key(r.text(0).trimmed(), r.text(1).trimmed());
                                  auto it = at.find(key);
                                  if (it == at.end()) {
                                      // The position is taken before the append, so it is the
                                      // index of the row about to be added.
                                      it = at.insert(key, int(rows.size()));
                                      rows.append({key.first, key.second, {}, {}, {}, QString()});
                                  }
                                  // The reference is taken only after a possible append, which
                                  // could have moved the rows.
                                  rangedreport::SectionRow& row = rows[*it];
                                  row.pcs += r.decimal(2);
                                  row.meter += r.decimal(3);
                                  row.amt += r.decimal(4);
                              },
                              &why)) {
            msg::serverError(why);
            return Outcome::Failed;
        }
        // Only the quality is compared, since sections already carries the packings in their
        // order. The rows came in firm by firm, so without this the qualities of later firms would
        // trail behind those of the first.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const rangedreport::SectionRow& a, const rangedreport::SectionRow& b) { return nameBefore(a.quality, b.quality); });
    }
    if (rows.isEmpty()) return Outcome::Empty;
    rangedreport::SectionLayout layout;
    layout.title = QStringLiteral("Packing Wise Sales Analysis");
    layout.dateLine = dateLine();
    layout.thirdLine = range.text();
    rangedreport::writeSections(m_rep, layout, sections, rows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Report 2: every line of the period by packing and quality, with the bales.
ReportScreen::Outcome rptsalespackingwise::cmdRegister2()
{
    if (!salesBooks()) return Outcome::Failed;
    const bool byContractor = m_contractorTick->isChecked();
    const QString lines = byContractor ? QStringLiteral("topenl") : QStringLiteral("tslsl");
    QVector<rangedreport::QualityLine> out;
    // Shared by both branches, so the two SELECTs must return the same six columns in the same
    // order. The names serve as keys too: lines from different firms fall under one heading when
    // their packing names agree.
    const auto take = [&](const RawRow& r) {
        rangedreport::QualityLine l;
        l.section = r.text(0).trimmed();
        l.sectionKey = l.section;
        l.quality = r.text(1).trimmed();
        l.qualityKey = l.quality;
        l.bale = r.text(2);
        l.pcs = r.decimal(3);
        l.meter = r.decimal(4);
        l.amt = r.decimal(5);
        out.append(std::move(l));
    };
    QString contractorTail;
    if (byContractor) contractorTail = QStringLiteral("   Contractor:") + contractorName();

    if (!mixFirmChecked()) {
        QStringList where = {periodCondition(QStringLiteral("l.date"))};
        if (byContractor) where << QStringLiteral("l.id_mcont = ") + idText(contractorId());
        // The left joins keep lines without a packing or product master and give them empty names,
        // which sort first. The ids and euid in the ordering make the sequence of lines fixed when
        // names are equal.
        const QString sql = QStringLiteral("SELECT IFNULL(k.name, ''), IFNULL(p.name, ''), l.baleno, l.pcs, l.meter, l.amt FROM %1 l "
                                           "LEFT JOIN mpack k ON k.id = l.id_mpack LEFT JOIN mprd p ON p.id = l.id_mprd WHERE %2 "
                                           "ORDER BY IFNULL(k.name, ''), l.id_mpack, IFNULL(p.name, ''), l.id_mprd, l.euid")
                                .arg(lines, where.join(QStringLiteral(" AND ")));
        if (!this->rows(sql, take)) return Outcome::Failed;
    } else {
        if (!mixFirmUsable()) return Outcome::Failed;
        FirmSet firms;
        QString why;
        if (!firms.take(mixFirmList(), QString(), {}, &why)) {
            msg::error(why);
            return Outcome::Failed;
        }
        const QString contractor = contractorName();
        // As in cmdRegister(), builds one firm's statement, but without grouping, as this report
        // prints single lines. The contractor join is an inner one and so filters; the packing and
        // product joins only add names.
        const auto select = [&](const Firm& f) {
            QStringList where = {periodCondition(QStringLiteral("l.date"))};
            QString join;
            if (byContractor) {
                join = QStringLiteral(" JOIN %1 c ON c.id = l.id_mcont").arg(table(&f, QStringLiteral("mcont")));
                where << QStringLiteral("c.name = %1").arg(sqlq(contractor));
            }
            return QStringLiteral("SELECT IFNULL(k.name, ''), IFNULL(p.name, ''), l.baleno, l.pcs, l.meter, l.amt FROM %1 l "
                                  "LEFT JOIN %2 k ON k.id = l.id_mpack LEFT JOIN %3 p ON p.id = l.id_mprd%4 WHERE %5")
                .arg(table(&f, lines), table(&f, QStringLiteral("mpack")), table(&f, QStringLiteral("mprd")), join,
                     where.join(QStringLiteral(" AND ")));
        };
        // take appends each row as it comes; nothing is added up across firms, because every bale
        // keeps its own line.
        if (!firms.forEachRow(Connection::get(ctx().compcn), select, take, &why)) {
            msg::serverError(why);
            return Outcome::Failed;
        }
        // Firm by firm as read, then by packing and quality name.
        std::stable_sort(out.begin(), out.end(), [](const rangedreport::QualityLine& a, const rangedreport::QualityLine& b) {
            if (a.section != b.section) return nameBefore(a.section, b.section);
            return nameBefore(a.quality, b.quality);
        });
    }
    if (out.isEmpty()) return Outcome::Empty;
    rangedreport::QualityLayout layout;
    layout.title = QStringLiteral("All Quality Packing Wise Sales ");
    layout.dateLine = dateLine();
    layout.titleTail = contractorTail;
    layout.caption = QStringLiteral("Packing: ");
    layout.totalLabel = QStringLiteral("Packing Total:");
    layout.headingForUnnamed = false;
    rangedreport::writeQualities(m_rep, layout, out);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Report 3: the selected packings' challan lines with a chart of each quality.
ReportScreen::Outcome rptsalespackingwise::cmdRegister3()
{
    // The contractor and firm choices are not read here: the source is the working company's
    // topenl whatever they say.
    NumberRange range;
    if (!takeRange(&range)) return Outcome::Failed;
    const QVector<rangedreport::Section> packings = selectedMasters();
    if (packings.isEmpty()) return Outcome::Empty;
    // Charts may differ among the lines summed into one row, so MAX picks the last name in sort
    // order: of "A1" and "B2" it prints "B2". A line without a chart counts as an empty name,
    // which is used only if no line of the row has one.
    const QString sql = QStringLiteral("SELECT k.id, p.name, SUM(l.pcs), SUM(l.meter), MAX(IFNULL(c.name, '')) FROM topenl l "
                                       "JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack "
                                       "LEFT JOIN mchart c ON c.id = l.id_mchart WHERE %1 AND l.id_mpack IN (%2) AND %3 "
                                       "GROUP BY k.id, p.name ORDER BY k.name, k.id, p.name")
                            .arg(periodCondition(QStringLiteral("l.date")), idList(packings), range.condition(QStringLiteral("l")));
    QVector<rangedreport::SectionRow> rows;
    // The amount is not selected and stays at its default; the chart takes the last field, which
    // the other reports leave empty.
    if (!this->rows(sql, [&](const RawRow& r) {
            rows.append({r.text(0).trimmed(), r.text(1).trimmed(), r.decimal(2), r.decimal(3), {}, r.text(4).trimmed()});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    rangedreport::SectionLayout layout;
    layout.title = QStringLiteral("Packing/Quality Wise Sales Analysis");
    // The range shares the date line instead of using the third line, and the separating space is
    // added only when a range was chosen.
    layout.dateLine = dateLine() + (range.kind == NumberRange::Kind::None ? QString() : u' ' + range.text());
    layout.chart = true;
    rangedreport::writeSections(m_rep, layout, packings, rows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
