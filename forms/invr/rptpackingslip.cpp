/*
 * Turns one row of a mode table into a despatch report; the row fixes the SQL, the columns and the
 * closing row, and which controls are offered. A run takes its statement from selection(), reads
 * the rows into a named result set, and for the proforma and than lists also reads order links or
 * piece detail for the same lines. It gathers the values first and has the report object make the
 * cells in one step, while the stamp summary writes its lines product by product. Links, detail
 * and report are members refilled on a run, so the reads must come before the layout.
 */
#include "rptpackingslip.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace pslip {

// The rows live under this name only while a run lasts. The chart-wise report screen uses the same
// name for its own rows, so nothing may count on the set after run() has returned.
const QString kSlipRows = QStringLiteral("tmpPerfCh");
// This set stays open as long as the screen does: the product list draws on it, and run() looks up
// the chosen product's name and cut in it for the heading.
const QString kProducts = QStringLiteral("prdlist");

enum class Source { Performa, Challan, Grade, Than, PartyThan, StampPairs, Stamps, Bales };
// Num and Plain put the same rounded number into the cell; they differ in the cell code, as run()
// gives No_Cell9 to Serial and Plain. The three Order kinds take their value from the linked order
// line and so have no field of their own.
enum class Cell { Serial, Text, Date, Num, Plain, OrderBn, OrderDate, OrderBale };

struct Col {
    const char* heading;
    int width;
    int width2;             // its width in Format 2 of the proforma list; 0: not there
    Cell cell;
    const char* field;      // the column of tmpPerfCh
    bool total = false;     // summed into the closing row
};

} // namespace pslip

using namespace pslip;

// Column positions in this table are also positions in the report row. totalAt stays right because
// only the proforma list drops columns (in Format 2), and its totalAt is -1.
struct PackingSlipMode {
    const char* option;
    const char* caption;
    const char* title;
    Source source;
    QVector<Col> cols;
    bool landscape;
    int totalAt;            // the column of "Total" in the closing row; -1: the closing row is empty
};

namespace {

using M = PackingSlipMode;

// Shared by the two product summaries, whose statements both group by product and cut. The closing
// row therefore sums pieces and meters, but not the cut.
const QVector<Col> kSummaryCols = {{"Sl No.", 20, 0, Cell::Serial, ""}, {"Product/Quality", 200, 0, Cell::Text, "product"},
                                   {"Pcs", 50, 0, Cell::Plain, "pcs", true}, {"Cut", 50, 0, Cell::Num, "cut"},
                                   {"Meter", 80, 0, Cell::Num, "meter", true}};

// A column's field has to be an alias in the statement that selection() builds for that source.
// The first entry doubles as the fallback of modeOf(), so its place matters. The stamp summary
// leaves its fields empty because writeStampSummary() fills the cells by position.
const M kModes[] = {
    {"performachallan", "Performa Challan Detail", "Performa Challan Despatched List", Source::Performa,
     {{"Sl No.", 20, 20, Cell::Serial, ""}, {"Challan No.", 50, 0, Cell::Text, "bn"}, {"Date", 50, 0, Cell::Date, "date"},
      {"Bale No.", 50, 50, Cell::Text, "baleno"}, {"Product", 100, 100, Cell::Text, "product"},
      {"F/S/D/R", 15, 0, Cell::Text, "fressec"}, {"Than/PCS/Kg", 40, 0, Cell::Plain, "pcs"}, {"Cut", 30, 0, Cell::Num, "cut"},
      {"Meter", 50, 0, Cell::Num, "meter"}, {"Zero Book / Assortment No", 50, 50, Cell::OrderBn, ""},
      {"Date", 50, 50, Cell::OrderDate, ""}, {"Contact No.", 50, 50, Cell::OrderBale, ""},
      {"Packing", 80, 0, Cell::Text, "packing"}, {"Chart", 70, 0, Cell::Text, "chart"}, {"Stamp", 70, 0, Cell::Text, "desa"},
      {"Party Name", 70, 80, Cell::Text, "party"}, {"Transport", 70, 70, Cell::Text, "transport"},
      {"L.R. No.", 50, 50, Cell::Text, "grno"}, {"Station", 60, 60, Cell::Text, "station"}},
     true, -1},
    {"pslipsummary", "Dispatched Product wise Summary", "Product Wise Packing Slips Dispatched Summary", Source::Challan,
     kSummaryCols, false, 1},
    {"thandispatch", "Than Dispatched Detail", "Than Despatched List (Date wise)", Source::Than,
     {{"Sl No.", 20, 0, Cell::Serial, ""}, {"Date", 50, 0, Cell::Date, "date"}, {"Bale No.", 50, 0, Cell::Text, "baleno"},
      {"Product/Quality", 150, 0, Cell::Text, "product"}, {"Meter", 50, 0, Cell::Num, "meter"},
      {"Order No.", 50, 0, Cell::OrderBn, ""}, {"Date", 50, 0, Cell::OrderDate, ""}, {"Contact No", 50, 0, Cell::OrderBale, ""},
      {"Transport", 80, 0, Cell::Text, "transport"}, {"L.R.No.", 50, 0, Cell::Text, "grno"}},
     true, -1},
    {"fsrddispatch", "Fresh/Second/Regs/Defect Dispatch Summary", "Product Wise Packing Slips Dispatched Summary ",
     Source::Grade, kSummaryCols, false, 1},
    {"partythandispatch", "Party Wise Than Dispatched Detail", "Party Wise Than Despatched ", Source::PartyThan,
     {{"Party", 200, 0, Cell::Text, "party"}, {"Pcs/Than", 100, 0, Cell::Plain, "pcs", true}}, true, 0},
    {"stampdetail", "Product Wise Stamp Detail", "Product Wise Stamp Detail", Source::StampPairs,
     {{"Product/Quality", 200, 0, Cell::Text, "product"}, {"Stamp", 200, 0, Cell::Text, "desa"}}, true, -1},
    {"stampsummary", "With / Without Stamp Summary", "Product Wise Stamp Detail", Source::Stamps,
     {{"Quality", 200, 0, Cell::Text, ""}, {"Stamp", 100, 0, Cell::Text, ""}, {"Pcs/Than", 100, 0, Cell::Plain, ""}}, true, 0},
    {"partybales", "Party Bales Summary", "Party Wise Bales Summary", Source::Bales,
     {{"Party", 200, 0, Cell::Text, "party"}, {"Bales", 100, 0, Cell::Plain, "bales", true}}, true, 0},
};

// Blanks around the option and its case do not matter: " PartyBales " finds partybales. The
// pointer goes into a static table, so it may be kept for the life of the screen.
const M* modeOf(const QString& option)
{
    for (const M& m : kModes)
        if (option.trimmed().compare(QLatin1String(m.option), Qt::CaseInsensitive) == 0) return &m;
    return &kModes[0];
}

// The caption is the mode's from the start ("Performa Challan Detail" being the first mode's).
ReportScreen::Options slipOptions(const M* mode)
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rptPackingSlip");
    o.caption = QLatin1String(mode->caption);
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transction");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}

// The grades of the despatch summary: list item, letter, title label.
const struct {
    const char* item;
    const char* letter;
    const char* label;
} kGrades[] = {{"FRESH", "F", "( Fresh )"}, {"SECOND", "S", "( Seconds )"}, {"REGS", "R", "( Regs )"}, {"DEFECT", "D", "( Defect )"}};

// A piece length: whole without decimals, otherwise to two decimals without trailing zeros (38.5).
QString lengthText(const Decimal& d) { return d.rounded(2).toString(); }

// The cell keeps a Decimal, not a text, so the report receives it as a number.
QVariant num(const Decimal& d) { return QVariant::fromValue(d.rounded(2)); }

} // namespace

namespace {

// For 3 pieces of 38.5 meters this gives "38.5x3=115.50, ". The closing comma and blank let
// entries be joined by plain appending; readPieces() later trims the last blank but keeps the
// comma.
QString pieceEntry(const ThanPiece& p)
{
    return lengthText(p.meter) + u'x' + p.pcs.toString(0) + u'=' + (p.meter * p.pcs).rounded(2).toString(2) + QStringLiteral(", ");
}

// A piece row's entry text by its two values: a report meets the same few lengths again and again.
struct PieceKey {
    Decimal::Raw meter, pcs;
    bool operator==(const PieceKey&) const = default;
};
// Hashes the bytes of the key as they lie in memory, while equality compares the members. A new
// member that brings padding bytes could give equal keys different hashes, and the lookup would
// miss them.
size_t qHash(const PieceKey& k, size_t seed = 0) { return qHashBits(&k, sizeof k, seed); }
using PieceEntries = QHash<PieceKey, QString>;

// With `entries` null each text is built anew; otherwise it is taken from the cache, which the
// caller keeps across lines. The result is the same either way, and no pieces give an empty list.
QStringList detailLines(const QVector<ThanPiece>& pieces, PieceEntries* entries)
{
    QStringList lines;
    QString line;
    for (const ThanPiece& p : pieces) {
        // The length is tested before an entry is added, so a line may run past 50 but an entry is
        // not split. Entries of 12 characters such as "40x2=80.00, " stand at 48 after four, so a
        // fifth still goes in and the sixth starts a new line.
        if (line.size() > 50) {
            lines << line;
            line.clear();
            // Entries beyond the twelfth full line are dropped. The test runs only when a further
            // entry is waiting, so a twelfth line that is the last one is added after the loop
            // instead.
            if (lines.size() == 12) return lines;
        }
        if (!entries) {
            line += pieceEntry(p);
            continue;
        }
        auto e = entries->constFind({p.meter.raw(), p.pcs.raw()});
        if (e == entries->constEnd()) e = entries->insert({p.meter.raw(), p.pcs.raw()}, pieceEntry(p));
        line += e.value();
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

} // namespace

QStringList thanLines(const QVector<ThanPiece>& pieces) { return detailLines(pieces, nullptr); }

StampClass stampClass(const QString& desa)
{
    // Upper case first, so that "w/s" and "w.s. gold" count as without stamp too. "W/S" must be
    // the whole text, whereas "W.S" and "W S" need only begin it: "W/S GOLD" is with stamp.
    const QString s = desa.trimmed().toUpper();
    if (s.isEmpty()) return StampClass::None;
    if (s == u"W/S" || s.startsWith(QLatin1String("W.S")) || s.startsWith(QLatin1String("W S"))) return StampClass::Without;
    return StampClass::With;
}

// modeOf() is called once for the base class and again for the member, because the base is built
// before m_mode has a value. m_option takes the table's spelling, so mode() returns
// performachallan after an unknown option.
rptPackingSlip::rptPackingSlip(const QString& mode, QWidget* parent)
    : ReportScreen(slipOptions(modeOf(mode)), parent), m_mode(modeOf(mode)), m_option(QLatin1String(m_mode->option))
{
    // The list and its caption in one row, so that both hide in the modes without the list.
    auto* typeRow = new QWidget(this);
    auto* h = new QHBoxLayout(typeRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Challan Register Type"), typeRow));
    m_type = new QComboBox(typeRow);
    m_type->setObjectName(QStringLiteral("cboType"));
    m_type->setMinimumWidth(140);
    h->addWidget(m_type);
    h->addStretch(1);
    addRow(QString(), typeRow);
    if (m_mode->source == Source::Performa) {
        m_type->addItems({QStringLiteral("Format 1"), QStringLiteral("Format 2")});
    } else if (m_mode->source == Source::Grade) {
        // The position in the list is used as the index into kGrades by selection() and run(), so
        // the items must go in in table order.
        for (const auto& g : kGrades) m_type->addItem(QLatin1String(g.item));
        // SECOND is preselected, and the same index 1 is the fallback in selection() and run()
        // when the list has no current item.
        m_type->setCurrentIndex(1);
    } else {
        typeRow->hide();
    }
    m_performa = new QCheckBox(QStringLiteral("From Performa Challan"), this);
    m_performa->setObjectName(QStringLiteral("chkPerforma"));
    m_performa->setFocusPolicy(Qt::ClickFocus);     // skipped by Tab
    addRow(QString(), m_performa);
    // The buttons count from 1 in the order given here. Only the than list and the bales summary
    // read them: the first picks the date in the one, and the first two pick a filter in the
    // other.
    m_billed = addOptions(QStringLiteral("optBilled"),
                          {QStringLiteral("Bill generated"), QStringLiteral("Not Bill generated"), QStringLiteral("All")});
    m_productWise = new QCheckBox(QStringLiteral("Product Wise"), this);
    m_productWise->setObjectName(QStringLiteral("chkProductWise"));
    m_product = new dropdownlst(kProducts, this);
    m_product->codevalue = QStringLiteral("id");
    m_product->iorder = QStringLiteral("name");
    m_product->codesele = true;
    m_product->setMinimumSize(260, 24);
    // Cuts are brought to two decimals and padded to six characters so that they line up in the
    // second column: 38.5 becomes " 38.50". If the read fails, the list simply gets no source and
    // the screen still opens.
    if (Connection* c = Connection::get(ctx().compcn);
        c && c->query(QStringLiteral("SELECT name AS name, LPAD(CAST(cut AS DECIMAL(10,2)), 6, ' ') AS cut, id AS id "
                                     "FROM mprd ORDER BY name"),
                      kProducts) >= 0) {
        m_product->source = kProducts;
        m_product->cols = 2;
        m_product->setSourcetype(2);
    }
    addRow(QString(), m_productWise);
    addRow(QString(), m_product);
    // Only the stamp summary can be limited to one product; elsewhere the box and the list are
    // hidden and disabled, and selection() does not look at them.
    const bool stamps = m_mode->source == Source::Stamps;
    m_productWise->setVisible(stamps);
    m_product->setVisible(stamps);
    m_productWise->setEnabled(stamps);
    m_product->setEnabled(stamps);
}

rptPackingSlip::~rptPackingSlip()
{
    unUSE(kSlipRows);
    unUSE(kProducts);
}

QString rptPackingSlip::dateText() const { return period(PeriodStyle::FromUpto); }

// Builds the statement in three parts. The middle part, FROM and WHERE, is also returned by itself
// because the order and piece reads put it into a subquery. It must therefore end in conditions
// that take a further AND, and grouping and ordering belong in `tail`.
rptPackingSlip::Selection rptPackingSlip::selection() const
{
    const QString from = sqlq(dtos(fromDate())), to = sqlq(dtos(toDate()));
    const QString lineDate = QStringLiteral("l.date BETWEEN %1 AND %2").arg(from, to);
    const QString thanLines = QStringLiteral(" AND l.ignorecut = 1 AND l.priceon = 'M'");
    QString select, source, tail;
    switch (m_mode->source) {
    case Source::Performa: {
        const bool performa = m_performa->isChecked();
        // Chart, packing and transport are left joins, so a line without one of them is still
        // listed with that cell empty. Product and party are inner joins, and a line missing
        // either does not appear.
        source = QStringLiteral("%1 l JOIN %2 h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd JOIN mas m ON m.id = l.id_mas "
                                "LEFT JOIN mchart ch ON ch.id = l.id_mchart LEFT JOIN mpack k ON k.id = l.id_mpack "
                                "LEFT JOIN mtpt t ON t.id = h.id_mtpt WHERE %3")
                     .arg(performa ? QStringLiteral("tshil") : QStringLiteral("tslsl"),
                          performa ? QStringLiteral("tshih") : QStringLiteral("tslsh"), lineDate);
        select = QStringLiteral("l.euid AS euid, l.uid_recuid AS recuid, l.bn AS bn, l.date AS date, l.baleno AS baleno, "
                                "p.name AS product, l.fressec AS fressec, l.pcs AS pcs, l.cut AS cut, l.meter AS meter, "
                                "k.name AS packing, ch.name AS chart, l.desa AS desa, m.name AS party, t.name AS transport, "
                                "h.grno AS grno, h.station AS station");
        tail = QStringLiteral(" ORDER BY h.date, h.bn, l.euid");
        break;
    }
    case Source::Challan:
    case Source::Grade: {
        source = QStringLiteral("topenl l JOIN mprd p ON p.id = l.id_mprd WHERE ") + lineDate;
        if (m_mode->source == Source::Grade) {
            const int i = m_type->currentIndex() < 0 ? 1 : m_type->currentIndex();
            source += QStringLiteral(" AND l.fressec = '%1'").arg(QLatin1String(kGrades[i].letter));
        }
        select = QStringLiteral("p.name AS product, l.cut AS cut, SUM(l.pcs) AS pcs, SUM(l.meter) AS meter");
        // Grouping by the id as well as the name keeps two products of the same name on separate
        // rows, and ordering by both puts the cuts of one product together.
        tail = QStringLiteral(" GROUP BY p.name, l.id_mprd, l.cut ORDER BY p.name, l.id_mprd, l.cut");
        break;
    }
    case Source::Than: {
        // Billed challans by their bill date; otherwise every challan of the period by its own.
        const QString dateOf = option(m_billed) == 1 ? QStringLiteral("h.bndate") : QStringLiteral("h.date");
        // The period may test the bill date, but the listed and sorted date is still the line's
        // own. With "Bill generated" chosen, dates outside the period can therefore appear in the
        // Date column.
        source = QStringLiteral("topenl l JOIN topenh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                                "LEFT JOIN mtpt t ON t.id = h.id_mtpt WHERE l.ignorecut = 1 AND %1 BETWEEN %2 AND %3")
                     .arg(dateOf, from, to);
        select = QStringLiteral("l.euid AS euid, l.uid_recuid AS recuid, l.date AS date, l.baleno AS baleno, p.name AS product, "
                                "l.meter AS meter, t.name AS transport, h.grno AS grno");
        // Bale numbers are text, and a plain text order would put "10" before "9"; hence the
        // ordering by leadingNumberSql(). l.euid settles ties, so that repeated runs list the
        // lines in the same order.
        tail = QStringLiteral(" ORDER BY l.date, %1, l.euid").arg(leadingNumberSql(QStringLiteral("TRIM(l.baleno)")));
        break;
    }
    case Source::PartyThan:
        source = QStringLiteral("topenl l JOIN mas m ON m.id = l.id_mas WHERE ") + lineDate + thanLines;
        select = QStringLiteral("m.name AS party, SUM(l.pcs) AS pcs");
        tail = QStringLiteral(" GROUP BY m.name, m.id ORDER BY m.name, m.id");
        break;
    case Source::StampPairs:
        source = QStringLiteral("topenl l JOIN mprd p ON p.id = l.id_mprd WHERE ") + lineDate;
        // The database may treat spellings such as "Gold" and "GOLD" as one group, depending on
        // its collation; MIN then picks one of them to show.
        select = QStringLiteral("p.name AS product, MIN(l.desa) AS desa");
        tail = QStringLiteral(" GROUP BY p.name, l.id_mprd, l.desa ORDER BY p.name, l.id_mprd, l.desa");
        break;
    case Source::Stamps:
        source = QStringLiteral("topenl l JOIN mprd p ON p.id = l.id_mprd WHERE ") + lineDate + thanLines;
        // The choice goes into the SQL as a number, so a list value that is not numeric becomes 0
        // and not part of the statement's text.
        if (m_productWise->isChecked()) source += QStringLiteral(" AND l.id_mprd = ") + QString::number(m_product->seleval().toLongLong());
        select = QStringLiteral("p.name AS product, l.id_mprd AS id_mprd, MIN(l.desa) AS desa, SUM(l.pcs) AS pcs");
        // writeStampSummary() closes a product when id_mprd changes, so the rows of one product
        // must follow one another. Without this order a product would show up in several pieces.
        tail = QStringLiteral(" GROUP BY p.name, l.id_mprd, l.desa ORDER BY p.name, l.id_mprd");
        break;
    case Source::Bales: {
        source = QStringLiteral("topenh h JOIN mas m ON m.id = h.id_mas WHERE h.date BETWEEN %1 AND %2").arg(from, to);
        const int billed = option(m_billed);
        // uid_buid tells billed from unbilled here: not 0 is billed, 0 is not. Any other option
        // adds no condition and counts both.
        if (billed == 1) source += QStringLiteral(" AND h.uid_buid <> 0");
        else if (billed == 2) source += QStringLiteral(" AND h.uid_buid = 0");
        select = QStringLiteral("m.name AS party, COUNT(*) AS bales");
        tail = QStringLiteral(" GROUP BY m.name, m.id ORDER BY m.name, m.id");
        break;
    }
    }
    return {QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + source + tail, source};
}

namespace {

// Reads the order lines that the listed lines point to through uid_recuid; 0 stands for no link
// and is left out. `source` has to use the alias l and end in a WHERE clause, since the last
// condition is appended to it. The order date comes back as eight digits, the form the date cells
// are made from.
QString orderLinkSql(const QString& source)
{
    return QStringLiteral("SELECT zl.euid, zh.bn, DATE_FORMAT(zh.bdate, '%Y%m%d'), zl.baleno FROM tpzrl zl "
                          "JOIN tpzrh zh ON zh.uid = zl.uid WHERE zl.euid IN (SELECT l.uid_recuid FROM ")
           + source + QStringLiteral(" AND l.uid_recuid <> 0)");
}

QString piecesSql(const QString& source)
{
    return QStringLiteral("SELECT d.euid, d.pcs, d.meter FROM topnld d WHERE d.euid IN (SELECT l.euid FROM ") + source
           + QStringLiteral(") ORDER BY d.euid, d.eruid");
}

} // namespace

QStringList rptPackingSlip::statements() const
{
    const Selection sel = selection();
    QStringList out{sel.rows};
    if (m_mode->source == Source::Performa || m_mode->source == Source::Than) out << orderLinkSql(sel.source);
    if (m_mode->source == Source::Than) out << piecesSql(sel.source);
    return out;
}

ReportScreen::Outcome rptPackingSlip::run(bool)
{
    const Selection sel = selection();
    const QString& source = sel.source;
    // Links and detail of an earlier run must go first: they are looked up by euid, and old
    // entries would show up on the new rows. The detail positions are also counted from the start
    // of m_detailText.
    m_orders.clear();
    m_detail.clear();
    m_detailText.clear();
    // No rows or a failed query end the run here, with the outcome passed on, before the report of
    // the last run is touched.
    if (const Outcome o = queryRows(sel.rows, kSlipRows); o != Outcome::Done) return o;
    ResultSet* r = rs(kSlipRows);
    const bool linked = m_mode->source == Source::Performa || m_mode->source == Source::Than;
    // The order of the tests matters: only the proforma and than lists read links, and only the
    // than list goes on to the pieces. Either read failing drops the rows and ends the run; its
    // message has been shown by then.
    if (linked && (!readOrderLinks(source) || (m_mode->source == Source::Than && !readPieces(source)))) {
        unUSE(kSlipRows);
        return Outcome::Failed;
    }

    // A new report object for each run, so that headings, widths and rows do not pile up when the
    // user runs the screen again.
    m_rep = xmlobj();
    const bool format2 = m_mode->source == Source::Performa && m_type->currentIndex() == 1;
    QVector<Col> cols;
    // Format 2 keeps the columns with a second width, which leaves 10 of the 19. From here on
    // positions refer to `cols` and no longer to the mode's own list.
    for (const Col& col : m_mode->cols)
        if (!format2 || col.width2) cols.append(col);
    m_rep.nocolums = int(cols.size());
    m_rep.pgorient = m_mode->landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    m_rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        m_rep.colidx.append({QString::number(i + 1), QString::number(format2 ? cols[i].width2 : cols[i].width)});
        m_rep.colhdng1[i] = QLatin1String(cols[i].heading);
    }
    m_rep.hdng = QLatin1String(m_mode->title);
    m_rep.hdng1 = dateText();
    if (m_mode->source == Source::Grade) {
        const int i = m_type->currentIndex() < 0 ? 1 : m_type->currentIndex();
        // The title in the table ends with a blank for this: SECOND gives "Product Wise Packing
        // Slips Dispatched Summary ( Seconds )".
        m_rep.hdng += QLatin1String(kGrades[i].label);
    }
    if (m_mode->source == Source::Stamps) {
        m_rep.hdng1 += QStringLiteral("     ");
        const qint64 chosen = m_product->seleval().toLongLong();
        // Without "Product Wise", or when the product set is not open, no product is named and the
        // heading ends after the dates. Rows of the set count from 1.
        if (ResultSet* p = m_productWise->isChecked() ? rs(kProducts) : nullptr)
            for (int i = 1; i <= p->rowCount(); ++i)
                if (p->valueAt(i, QStringLiteral("id")).toLongLong() == chosen) {
                    m_rep.hdng1 += p->valueAt(i, QStringLiteral("name")).toString().trimmed() + u' '
                                   + p->valueAt(i, QStringLiteral("cut")).toString();
                    break;
                }
    }
    m_rep.pg_head();

    if (m_mode->source == Source::Stamps) {
        writeStampSummary();
    } else {
        QVector<Decimal> totals(cols.size());
        int serial = 0;
        // Each column's field by its place in the rows, found once rather than by name per cell.
        QVector<int> at(cols.size(), -1);
        for (int i = 0; i < cols.size(); ++i)
            if (*cols[i].field) at[i] = r->columnIndex(QLatin1String(cols[i].field));
        // The links' keys by their places too.
        const int recuidAt = r->columnIndex(QStringLiteral("recuid")), euidAt = r->columnIndex(QStringLiteral("euid"));
        // The key columns may arrive as Decimal or as a plain integer. Both are brought to qint64,
        // the key type of m_orders and m_detail; QVariant has no conversion of its own for
        // Decimal.
        const auto whole = [r](int field) {
            const QVariant v = r->value(field);
            return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toLongLong();
        };
        // Rows without an order line use this empty link, so their three order cells stay blank
        // and the cell code needs no special case.
        static const OrderLink kNoLink;
        // A row line's codes are the same on every row; a detail line is three empty cells and
        // one spanning the rest, under the codes of the second list.
        m_rep.clearList(m_rep.xmlrows1);
        // The codes of the second list are changed only for the detail lines, so they are kept
        // here and put back before the closing row.
        const QStringList otherCodes = m_rep.xmlrows2;
        m_rep.clearList(m_rep.xmlrows2);
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].cell == Cell::Serial || cols[i].cell == Cell::Plain) m_rep.xmlrows1[i] = QStringLiteral("No_Cell9");
        // The 6 goes with the ten columns of the than list: three empty cells, the cell with the
        // text, and six more that it covers. Adding or removing a column means changing this
        // number.
        if (m_mode->source == Source::Than) m_rep.xmlrows2[3] = QStringLiteral("Str_Cell2,6");
        // The rows come in date order: a date's text is made once for its run of rows.
        const auto dateText = [](const QString& c8, QString* last, QString* text) -> const QString& {
            // The null test covers the first row, where an empty date would equal the empty `last`
            // and nothing would have been converted yet. If a date differs from the one before, it
            // is converted anew, so the order of rows affects only speed.
            if (c8 != *last || text->isNull()) {
                *text = c8toc8(c8);
                *last = c8;
            }
            return *text;
        };
        QString lastDate, lastDateText, lastOrderDate, lastOrderDateText;
        // The rows are read in one pass into their lines' values; the lines' cells are then made
        // together. A line is a row's values (its place among them) or a detail text (-1 - its
        // place among the texts).
        const qsizetype width = cols.size();
        std::vector<QVariant> rowValues;
        rowValues.reserve(size_t(r->rowCount()) * size_t(width));
        std::vector<qsizetype> lines;
        // Only an estimate: lines with equal pieces share their texts, so there can be more report
        // lines than rows and texts together, and the vector then grows.
        lines.reserve(size_t(r->rowCount()) + size_t(m_detailText.size()));
        r->eachRow([&] {
            // `linked` is tested first because the other modes select no recuid, and its position
            // must not be used there.
            const auto found = linked ? m_orders.constFind(whole(recuidAt)) : m_orders.constEnd();
            const OrderLink& link = found != m_orders.constEnd() ? found.value() : kNoLink;
            // A text without blanks at its ends goes into its cell as the row holds it.
            const auto text = [&](int field) {
                QVariant x = r->value(field);
                if (x.typeId() == QMetaType::QString) {
                    const QString& t = *static_cast<const QString*>(x.constData());
                    if (!t.isEmpty() && !t.front().isSpace() && !t.back().isSpace()) return x;
                }
                return QVariant(x.toString().trimmed());
            };
            // The size is divided before this row's values go in, which gives the row's number:
            // with 10 columns and 30 values stored, the new row is number 3.
            lines.push_back(qsizetype(rowValues.size()) / width);
            for (int i = 0; i < cols.size(); ++i) {
                const Col& col = cols[i];
                // Each case must add exactly one value. One too many or too few would shift the
                // cells of all later rows, as a row is found again by its number times the width.
                switch (col.cell) {
                case Cell::Serial: rowValues.push_back(num(Decimal(++serial))); break;
                case Cell::Text: rowValues.push_back(text(at[i])); break;
                case Cell::Date: rowValues.emplace_back(dateText(r->value(at[i]).toString(), &lastDate, &lastDateText)); break;
                case Cell::Num:
                case Cell::Plain: rowValues.push_back(num(numOf(r->value(at[i])))); break;
                case Cell::OrderBn: rowValues.emplace_back(link.bn); break;
                case Cell::OrderDate:
                    rowValues.emplace_back(link.bdate.isEmpty() ? QString() : dateText(link.bdate, &lastOrderDate, &lastOrderDateText));
                    break;
                case Cell::OrderBale: rowValues.emplace_back(link.baleno); break;
                }
                // The sum takes the values as read and is rounded only in the closing row: 10.004
                // twice prints as 10 each but totals 20.01.
                if (col.total) totals[i] += numOf(r->value(at[i]));
            }
            // The detail lines follow directly below their row. Text 0 is stored as -1 and text 5
            // as -6, so that a text can never be taken for row 0; reading back, -1 - (-6) gives 5
            // again.
            if (m_mode->source == Source::Than)
                if (const auto d = m_detail.constFind(whole(euidAt)); d != m_detail.constEnd())
                    for (qsizetype k = d->first; k < d->first + d->second; ++k) lines.push_back(-1 - k);
        });
        // The first function fills line i from the gathered values, and the last one picks its
        // codes: 1, the second list, for a detail line and 0 for a row.
        m_rep.pg_lines(
            lines.size(),
            [&](size_t i, QVariantList& line) {
                const qsizetype at = lines[i];
                if (at < 0) {
                    for (int c = 0; c < 3; ++c) line[c] = QString();
                    line[3] = m_detailText[-1 - at];
                    return;
                }
                std::copy_n(rowValues.cbegin() + at * width, width, line.begin());
            },
            {}, [&](size_t i) { return lines[i] < 0 ? 1 : 0; });
        m_rep.xmlrows2 = otherCodes;
        m_rep.clearList(m_rep.xmlrow1);
        // A mode without totals still gets a closing row, left empty by the clearing above.
        if (m_mode->totalAt >= 0) {
            m_rep.xmlrow1[m_mode->totalAt] = QStringLiteral("Total");
            for (int i = 0; i < cols.size(); ++i)
                if (cols[i].total) m_rep.xmlrow1[i] = num(totals[i]);
        }
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
    }
    // `r` is not to be used after this. The report already holds its own values, so the rows can
    // go before it is shown.
    unUSE(kSlipRows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// The order line of every listed line in one read, keyed by its euid.
bool rptPackingSlip::readOrderLinks(const QString& source)
{
    Connection* c = Connection::get(ctx().compcn);
    // Links that share an euid replace one another, so the last one read stays. No links at all is
    // a normal result; only a negative count means that the read failed.
    if (c->forEachRow(orderLinkSql(source), [this](const RawRow& r) {
            m_orders.insert(r.integer(0), {r.text(1).trimmed(), r.text(2), r.text(3).trimmed()});
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    return true;
}

// The piece detail of every listed line in one read, each line's rows in stored order.
bool rptPackingSlip::readPieces(const QString& source)
{
    Connection* c = Connection::get(ctx().compcn);
    // The rows come by line: each line's detail is made once its last row is in.
    PieceEntries entries;
    QVector<ThanPiece> pieces, before;
    QPair<qsizetype, qsizetype> shown;   // the texts of the line before
    qint64 euid = 0;
    const auto same = [](const ThanPiece& a, const ThanPiece& b) { return a.meter == b.meter && a.pcs == b.pcs; };
    // Finishes the line whose pieces have been collected and files its texts under `euid`. It must
    // therefore run before `euid` moves on to the next line. With nothing collected, as at the
    // very first row, it does nothing.
    const auto flush = [&] {
        if (pieces.isEmpty()) return;
        // Lines of one cloth repeat their rows: such a line shows the texts of the line before.
        if (before.isEmpty() || !std::equal(pieces.cbegin(), pieces.cend(), before.cbegin(), before.cend(), same)) {
            const QStringList lines = detailLines(pieces, &entries);
            // The start is taken before the texts are appended. A line that repeats its
            // neighbour's pieces reuses this same pair, so several lines may point to one stretch
            // of m_detailText.
            shown = {m_detailText.size(), lines.size()};
            for (const QString& line : lines) m_detailText.append(u'(' + line.trimmed() + u')');
            // `before` changes only when new texts are made, so it always matches `shown`, even
            // over a long run of equal lines.
            before.swap(pieces);
        }
        m_detail.insert(euid, shown);
        pieces.clear();
    };
    if (c->forEachRow(piecesSql(source), [&](const RawRow& r) {
            const qint64 e = r.integer(0);
            // The second test opens the first line even if its euid were 0, the starting value of
            // `euid`.
            if (e != euid || pieces.isEmpty()) {
                flush();
                euid = e;
            }
            pieces.append({r.decimal(2), r.decimal(1)});
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    // The last line has no following euid to close it, so without this call its detail would be
    // missing from the report.
    flush();
    return true;
}

// Per product the pieces with and without stamp (a class without pieces is no row), the total of
// both classes, and without "Product Wise" the two classes over all products.
void rptPackingSlip::writeStampSummary()
{
    ResultSet* r = rs(kSlipRows);
    Decimal allWith, allWithout;
    // Writes one line of the summary, also for the "All Quality" lines at the end. The cells and
    // codes are cleared first because the report object keeps them from one line to the next.
    const auto row = [this](const QString& quality, const QString& stamp, const Decimal& pcs) {
        if (pcs.isZero()) return;
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.clearList(m_rep.xmlrows1);
        m_rep.xmlrow1[0] = quality;
        m_rep.xmlrow1[1] = stamp;
        m_rep.xmlrow1[2] = num(pcs);
        m_rep.xmlrows1[2] = QStringLiteral("No_Cell9");
        m_rep.nolnprint = 1;
        m_rep.pg_line();
    };
    // There is no skip in this loop: the inner loop takes at least the current row, since that row
    // set `product`, and stops on the first row of the next one.
    for (r->first(); !r->eof();) {
        const qint64 product = r->integer(QStringLiteral("id_mprd"));
        const QString name = r->text(QStringLiteral("product")).trimmed();
        Decimal with, without;
        // The end is tested before the id is read, so that the last product does not read past the
        // rows.
        for (; !r->eof() && r->integer(QStringLiteral("id_mprd")) == product; r->skip()) {
            const StampClass k = stampClass(r->text(QStringLiteral("desa")));
            if (k == StampClass::With) with += r->num(QStringLiteral("pcs"));
            else if (k == StampClass::Without) without += r->num(QStringLiteral("pcs"));
        }
        row(name, QStringLiteral("With Stamp"), with);
        row(name, QStringLiteral("Without Stamp"), without);
        allWith += with;
        allWithout += without;
    }
    m_rep.clearList(m_rep.xmlrow1);
    m_rep.xmlrow1[0] = QStringLiteral("Total");
    m_rep.xmlrow1[2] = num(allWith + allWithout);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    // With one product chosen, the lines over all products would only repeat that product's own
    // two lines.
    if (m_productWise->isChecked()) return;
    row(QStringLiteral("All Quality"), QStringLiteral("With Stamp"), allWith);
    row(QStringLiteral("All Quality"), QStringLiteral("Without Stamp"), allWithout);
}
