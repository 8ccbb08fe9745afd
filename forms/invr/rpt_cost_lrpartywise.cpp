/*
 * Lists purchase receipt lines of a period with their voucher's reference and, except for the due
 * list, the first despatch made against them. The chosen kind runs through everything: it sets the
 * filter on pieces, whether the despatch join is made, and whether ten or twelve columns are
 * drawn. One query brings all the rows, which are held in memory until the read has succeeded,
 * then written with a closing total of pieces and metres.
 */
#include "rpt_cost_lrpartywise.h"
#include "analysisframe.h"
#include "connection.h"
#include "lbl.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>

namespace {

const QString kParties = QStringLiteral("lrPartyList");
const QString kProducts = QStringLiteral("lrPrdList");

// The values equal the option ids, which follow the label order in the constructor; the two must
// be kept in step.
enum Kind { Due = 1, Dispatched = 2, All = 3 };

struct Column {
    const char* heading;
    int width;
};
// In the order of the cells the run writes. The due list uses the first ten, so the two despatch
// columns have to stay last.
const Column kColumns[] = {{"Rec. Date", 50}, {"Ref. No", 60}, {"Date", 55}, {"L.R. No", 70}, {"Bales", 40}, {"Baleno", 60},
                           {"Quality", 100}, {"Marka", 100}, {"Pcs", 45},     {"Meter", 70},   {"G.D No", 60}, {"Date", 50}};

ReportScreen::Options screenOptions()
{
    ReportScreen::Options o = analysis::screenOptions(QStringLiteral("rpt_cost_lrpartywise"), QStringLiteral("Party Wise L.R.Report"));
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !! ");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

} // namespace

rpt_cost_lrpartywise::rpt_cost_lrpartywise(QWidget* parent) : ReportScreen(screenOptions(), parent)
{
    m_kind = addOptions(QStringLiteral("optTyp"), {QStringLiteral("Due to Dispatch"), QStringLiteral("Dispatched"), QStringLiteral("All")}, 1);
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
    m_product = entryLookup(this, QStringLiteral("prdList"), kProducts, QStringLiteral("SELECT id, name FROM mprd ORDER BY name, id"), {}, 1,
                            QStringLiteral("250"));
    m_product->init();
    m_productTick = addTickedLookup(QStringLiteral("isPrdPrdWise"), QStringLiteral("Product/Quality"), m_product);
    viewButton()->setObjectName(QStringLiteral("cmdView"));
    exitButton()->setObjectName(QStringLiteral("Btn5"));
}

rpt_cost_lrpartywise::~rpt_cost_lrpartywise()
{
    unUSE(kParties);
    unUSE(kProducts);
}

// Returns twelve columns for each kind: the due list selects NULL for the two despatch fields, so
// the reader needs no second set of indexes.
QString rpt_cost_lrpartywise::selectionSql() const
{
    const int kind = option(m_kind);
    // Lines of PUR books count only with bktype 1, those of PHR and PJR books with any bktype.
    QStringList where{QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate()))),
                      QStringLiteral("l.id_mbook IN (SELECT id FROM mbook WHERE (book = 'PUR' AND bktype = 1) OR book IN ('PHR', 'PJR'))")};
    if (m_productTick->isChecked()) where << QStringLiteral("l.id_mprd = ") + idText(lookupId(m_product));
    if (m_partyTick->isChecked()) where << QStringLiteral("l.id_mas2 = ") + idText(lookupId(m_party));
    // The two tests are exact opposites, so each line is either due or dispatched and "All" is
    // both together. With NULL read as 0, a line of 10 pieces with `pcsr` 4 is due, one with 10 is
    // dispatched, and one with no pieces at all counts as dispatched.
    if (kind == Due) where << QStringLiteral("IFNULL(l.pcs, 0) > IFNULL(l.pcsr, 0)");
    if (kind == Dispatched) where << QStringLiteral("IFNULL(l.pcsr, 0) >= IFNULL(l.pcs, 0)");
    // The voucher and the first despatch to a unit (by its date and number) joined, not read
    // line by line.
    const QString despatch =
        kind == Due ? QString()
                    : QStringLiteral("LEFT JOIN (SELECT gl.uid_recuid AS recuid, gh.slno, gh.date, ROW_NUMBER() OVER (PARTITION BY gl.uid_recuid "
                                     "ORDER BY gh.date, gh.slno, gl.euid) AS pos FROM tgdul gl JOIN tgduh gh ON gh.uid = gl.uid "
                                     "WHERE gl.uid_recuid <> 0) d ON d.recuid = l.euid AND d.pos = 1 ");
    // Keeping only position 1 gives at most one despatch per receipt line; without it a line sent
    // in three parts would appear three times and swell the totals. A missing voucher or despatch
    // leaves blanks, but a missing product or marka row drops the line.
    return QStringLiteral("SELECT l.date, h.bn, h.bdate, h.grno, h.nobales, l.baleno, p.name, k.name, l.pcs, l.meter, %1 "
                          "FROM tpurl l JOIN mprd p ON p.id = l.id_mprd JOIN mmarka k ON k.id = l.id_mmarka "
                          "LEFT JOIN tpurh h ON h.uid = l.uid %2WHERE %3 ORDER BY l.date, l.uid, l.euid")
        .arg(kind == Due ? QStringLiteral("NULL, NULL") : QStringLiteral("d.slno, d.date"), despatch, where.join(QStringLiteral(" AND ")));
}

ReportScreen::Outcome rpt_cost_lrpartywise::run(bool)
{
    const int kind = option(m_kind);
    const int cols = kind == Due ? 10 : 12;
    // `bales` and `gd` are variants so that a NULL from the outer joins stays an empty cell
    // instead of printing as 0.
    struct Line {
        QString date, bn, grno, baleno, quality, marka, gdDate;
        QDate bdate;
        QVariant bales, gd;
        Decimal pcs, meter;
    };
    std::vector<Line> lines;
    if (!fetchRows(selectionSql(), [&](const RawRow& r) {
            Line x;
            x.date = r.text(0);
            x.bn = r.text(1);
            // Missing or unreadable text gives an invalid QDate, not an error.
            x.bdate = QDate::fromString(r.text(2), Qt::ISODate);
            x.grno = r.text(3);
            if (!r.isNull(4)) x.bales = num(r.decimal(4));
            x.baleno = r.text(5);
            x.quality = r.text(6);
            x.marka = r.text(7);
            x.pcs = r.decimal(8);
            x.meter = r.decimal(9);
            if (!r.isNull(10)) x.gd = num(r.decimal(10));
            x.gdDate = r.text(11);
            lines.push_back(std::move(x));
        }))
        return Outcome::Failed;
    if (lines.empty()) return Outcome::Empty;

    // A fresh object keeps the columns of an earlier run, perhaps of the other width, out of this
    // one.
    m_rep = xmlobj();
    m_rep.nocolums = cols;
    m_rep.colhdngrows = 1;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.pg_varclear();
    for (int i = 0; i < cols; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QString::number(kColumns[i].width)});
        m_rep.colhdng1[i] = QLatin1String(kColumns[i].heading);
    }
    m_rep.hdng = QStringLiteral("L.R. Register ") + QLatin1String(kind == Due ? "Due To Dispatch" : kind == Dispatched ? "Dispatched" : "All");
    // Without the party tick the name is empty and the line begins with the period.
    const QString party = m_partyTick->isChecked() ? lookupValue(m_party, QStringLiteral("name")).toString().trimmed() : QString();
    m_rep.hdng1 = party + QStringLiteral(" From : ") + dtoc(fromDate()) + QStringLiteral("  Upto : ") + dtoc(toDate());
    m_rep.pg_head();

    // One style per column, empty except for the despatch number at index 10, which exists only in
    // the twelve-column form.
    QStringList styles;
    for (int i = 0; i < cols; ++i) styles << QString();
    if (cols > 10) styles[10] = QStringLiteral("No_Cell9");
    Decimal pcs, meter;
    for (const Line& x : lines) {
        // Same order as `kColumns`; the two despatch cells are added under the same condition that
        // widened the heading.
        QVariantList c{c8toc8(x.date), x.bn, dtoc(x.bdate), x.grno, x.bales, x.baleno, x.quality, x.marka, num(x.pcs), num(x.meter)};
        if (cols > 10) c << x.gd << c8toc8(x.gdDate);
        m_rep.writeLine(c, styles);
        pcs += x.pcs;
        meter += x.meter;
    }
    // Indexes 8 and 9 are Pcs and Meter. Bales are not totalled: the figure belongs to the voucher
    // and repeats on each of its lines, so a sum would count it more than once.
    m_rep.clearList(m_rep.xmlrow1);
    m_rep.xmlrow1[0] = QStringLiteral("Total");
    m_rep.xmlrow1[8] = num(pcs);
    m_rep.xmlrow1[9] = num(meter);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerCostLrPartyWise()
{
    registerScreen(QStringLiteral("forms\\invr\\rpt_cost_lrpartywise"), [] { return std::unique_ptr<QDialog>(new rpt_cost_lrpartywise); });
}
