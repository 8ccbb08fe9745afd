/*
 * Lines up dyeing challan lines with the lines of the two following stages, one printed row per
 * dyeing line. run reads the registered dyeing units, then all challan lines of the period through
 * linesSql, and indexes the Farmatex and felt lines by inward number. For each dyeing line
 * firstTaking looks up the Farmatex line, and from that one the felt line, so a chain stops at the
 * first stage without a match. Pieces are summed per stage for the footer.
 */
#include "stk_cost_unitmultireg.h"
#include "analysisframe.h"
#include "connection.h"
#include "lbl.h"
#include "txt.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include <map>

namespace {

// Unit types of the three stages.
constexpr qint64 kDyeing = 1, kFarmatex = 2, kFelt = 4;

// One challan line with what is needed from its challan. `slno` is the number of its own challan
// and `inward` that of the challan it took in; the stages are linked by comparing the first with
// the second.
struct Line {
    qint64 unit = 0, utype = 0, slno = 0, inward = 0;
    bool toUnit = false;
    QString date, rec, issueTo, marka, bn, process, remark;
    Decimal pcs;
};

ReportScreen::Options screenOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("stk_cost_unitmultireg");
    o.caption = QStringLiteral("Unit Multiple Challan Register");
    o.printButton = false;
    return o;
}

// A challan number right-aligned in five characters; a longer one whole.
QString chText(qint64 n) { return QString::number(n).rightJustified(5, u' '); }

// Wraps a piece count so that it travels in the same list as the text cells and stays a number.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// The first candidate of `stage` whose inward number is `number`, dated on or after `date`.
const Line* firstTaking(const std::multimap<qint64, const Line*>& stage, qint64 number, const QString& date)
{
    // Lines with equal inward numbers keep the order they were inserted in, which is the date and
    // challan order of linesSql; the first fitting one is therefore the earliest.
    const auto [from, to] = stage.equal_range(number);
    // Challan numbers may recur, so an older line with the same number is passed over. For challan
    // 120 of the 5th, a line with inward 120 of the 3rd is skipped and one of the 5th or later is
    // taken.
    for (auto it = from; it != to; ++it)
        if (it->second->date >= date) return it->second;
    return nullptr;
}

} // namespace

stk_cost_unitmultireg::stk_cost_unitmultireg(QWidget* parent) : ReportScreen(screenOptions(), parent)
{
    // The view button is the screen's only one and is given the Print caption and name; the
    // separate print button is switched off in screenOptions.
    viewButton()->setText(QStringLiteral("&Print"));
    viewButton()->setObjectName(QStringLiteral("Print"));
}

QString stk_cost_unitmultireg::linesSql() const
{
    // Both ends of the period are included. The period applies to every stage, so a later challan
    // dated after it is not found as a match.
    QStringList where{QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())))};
    if (ctx().rpt_branchwise == 1) where << QStringLiteral("h.id_mbrnch = ") + QString::number(ctx().rpt_branchcode);
    // Marka, charge and unit are inner joins, so a line lacking one of them drops out, while a
    // missing party merely leaves a blank name. The column order is the index order that run reads
    // by. Both placeholders are filled in one call, so a percent sign in the first text is not
    // taken for a placeholder.
    return QStringLiteral("SELECT h.id_munit, u.utype, h.slno, h.date, r.name, k.name, l.pcs, h.bn, IFNULL(h.unitch, 0), i.name, "
                          "%1, c.name, h.remark, h.remarkb "
                          "FROM tpucl l JOIN tpuch h ON h.uid = l.uid JOIN mmarka k ON k.id = l.id_mmarka JOIN mcharg c ON c.id = l.id_mcharg "
                          "JOIN munit u ON u.id = h.id_munit LEFT JOIN mas r ON r.id = h.id_recmas LEFT JOIN mas i ON i.id = h.id_mas "
                          "WHERE %2 AND u.utype IN (1, 2, 4) ORDER BY h.date, h.slno, l.euid")
        .arg(leadingNumberSql(QStringLiteral("TRIM(l.baleno)")), where.join(QStringLiteral(" AND ")));
}

ReportScreen::Outcome stk_cost_unitmultireg::run(bool)
{
    // Registration is asked of the dyeing units only; linesSql also brings lines of unregistered
    // units, which may still serve as later stages.
    std::vector<qint64> dyeingUnits;
    if (!fetchRows(QStringLiteral("SELECT id FROM munit WHERE isunitreg = 1 AND utype = 1 ORDER BY utype, id"),
                   [&](const RawRow& r) { dyeingUnits.push_back(r.integer(0)); }))
        return Outcome::Failed;
    std::vector<Line> lines;
    if (!fetchRows(linesSql(), [&](const RawRow& r) {
            Line x;
            x.unit = r.integer(0);
            x.utype = r.integer(1);
            x.slno = r.integer(2);
            x.date = r.text(3);
            x.rec = r.text(4).left(50);
            x.marka = r.text(5).left(20);
            x.pcs = r.decimal(6);
            x.bn = r.text(7).left(10);
            x.toUnit = r.integer(8) == 1;
            // Goods sent on to a unit show no party; the name is kept only where the flag is not
            // 1.
            x.issueTo = x.toUnit ? QString() : r.text(9);
            x.inward = r.integer(10);
            x.process = r.text(11).left(20);
            x.remark = (r.text(12).trimmed() + u' ' + r.text(13).trimmed()).left(40);
            lines.push_back(std::move(x));
        }))
        return Outcome::Failed;
    // The candidates of the two later stages by their inward number, in the order read.
    std::multimap<qint64, const Line*> farmatex, felt;
    // The maps hold pointers into `lines`, so nothing may be added to that vector from here on:
    // growth would move its elements.
    for (const Line& l : lines) {
        if (l.utype == kFarmatex) farmatex.emplace(l.inward, &l);
        if (l.utype == kFelt) felt.emplace(l.inward, &l);
    }

    // A fresh object for each run, so a second run of the open screen does not carry over the
    // headings or rows of the first.
    m_rep = xmlobj();
    m_rep.nocolums = 19;
    m_rep.colhdngrows = 2;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    const char* headings[] = {"DATE", "CH.NO", "RECD. FROM", "MARKA", "THAN", "DYEING BN", "ISSUE TO", "DATE", "CH.NO", "THAN",
                              "BILL NO", "ISSUE TO ", "DATE", "MARKA", "CH.NO", "THAN", "BILLL NO.", "PROCESS", "REMARK"};
    for (int i = 0; i < 19; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("30")});
        m_rep.colhdng2[i] = QLatin1String(headings[i]);
    }
    // Each stage title stands over its first column, 0, 7 and 12. The numbers 6, 4 and 6 in the
    // styles are one less than the 7, 5 and 7 columns of the stages, which add up to 19.
    m_rep.colhdng1[0] = QStringLiteral("Dyeing");
    m_rep.colhdngs1[0] = QStringLiteral("Str_Colh1-B,6");
    m_rep.colhdng1[7] = QStringLiteral("Dozuzozoz");
    m_rep.colhdngs1[7] = QStringLiteral("Str_Colh1-B,4");
    m_rep.colhdng1[12] = QStringLiteral("Felt");
    m_rep.colhdngs1[12] = QStringLiteral("Str_Colh1-B,6");
    m_rep.hdng = QStringLiteral("Unit Multiple Challan Register ");
    m_rep.hdng1 = QStringLiteral("FROM :") + dtoc(fromDate()) + QStringLiteral(" To ") + dtoc(toDate());
    m_rep.pg_head();

    Decimal dyeing, fm, fl;
    // Units form the outer loop, so the rows are grouped by unit in id order and run by date and
    // challan number within each.
    for (qint64 unit : dyeingUnits)
        for (const Line& d : lines) {
            if (d.unit != unit || d.utype != kDyeing) continue;
            const Line* f = firstTaking(farmatex, d.slno, d.date);
            const Line* t = f ? firstTaking(felt, f->slno, f->date) : nullptr;
            // Cells go by position: seven for dyeing, then five for Farmatex, filled or blank, so
            // a felt part starts at cell 12. Without a Farmatex line the felt is not looked for
            // either.
            QVariantList c{c8toc(d.date), chText(d.slno), d.rec, d.marka, num(d.pcs), d.bn, d.issueTo.left(30)};
            if (f) c << c8toc(f->date) << chText(f->slno) << num(f->pcs) << f->bn << f->issueTo.left(40);
            else c << QString() << QString() << QVariant() << QString() << QString();
            if (t) c << c8toc(t->date) << t->marka << chText(t->slno) << num(t->pcs) << t->bn << t->process << t->remark;
            m_rep.writeLine(c);
            dyeing += d.pcs;
            if (f) fm += f->pcs;
            if (t) fl += t->pcs;
        }
    // The footer takes its styles from the first heading row's codes: the plain footer here.
    m_rep.clearList(m_rep.colhdngs1);
    m_rep.clearList(m_rep.xmlrow1);
    // Positions 4, 9 and 15 are the THAN columns of the three stages; they must move along if a
    // column is inserted.
    m_rep.xmlrow1[4] = num(dyeing);
    m_rep.xmlrow1[9] = num(fm);
    m_rep.xmlrow1[15] = num(fl);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerUnitMultiRegister()
{
    registerScreen(QStringLiteral("forms\\invr\\cost\\stk_cost_unitmultireg"), [] { return std::unique_ptr<QDialog>(new stk_cost_unitmultireg); });
}
