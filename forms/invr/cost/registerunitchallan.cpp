/*
 * Prints the challans of one unit over a period as a landscape sheet in one of two styles.
 * selectionSql turns the inputs into one query that gives a row per challan line, and draw reads
 * all rows into memory, totals them in a first pass and writes them in a second. run shows the
 * finished sheet, while cells hands it to the caller without showing it. Both go through draw,
 * which starts m_rep afresh on each run that finds rows.
 */
#include "registerunitchallan.h"
#include "analysisframe.h"
#include "connection.h"
#include "lbl.h"
#include "txt.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <functional>
#include <map>

namespace {

// These names are given to entryLookup in the constructor and released again in the destructor, so
// both places must use the same ones.
const QString kUnits = QStringLiteral("ucUnitList");
const QString kParties = QStringLiteral("ucPartyList");

// The values are the positions of the items in the m_type box, whose index is compared with them
// directly; reordering one means reordering the other.
enum Type { Pending = 0, Billed = 1, All = 2 };

// One row as read: a challan, and one of its lines when euid is not 0.
struct Row {
    // The challan's own fields are repeated on each of its rows. A challan without lines still
    // gives one row, with euid 0, which the totals and the line writer skip.
    qint64 uid = 0, party = 0, recmas = 0, euid = 0, charge = 0;
    bool toUnit = false, partyKnown = false;
    QString date, slno, partyName, unitName, recName, issueMas, issueUnit, bn, bndate;
    QString baleno, process, marka, mark;
    Decimal pcs, price, amt;
};

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// Writes a total line from cells keyed by column number counted from 1, so {6, pcs} fills
// xmlrow1[5]. The row is cleared first so that nothing of an earlier line shows in the columns not
// named.
void footer(xmlobj& rep, const std::map<int, QVariant>& cells)
{
    rep.clearList(rep.xmlrow1);
    for (const auto& [col, v] : cells) rep.xmlrow1[col - 1] = v;
    rep.nolnprint = 1;
    rep.pg_ftline();
}

// Resets the sheet and writes its head. widths is read by the index of headings, so the two lists
// must be equally long.
void start(xmlobj& rep, const QStringList& headings, const QList<int>& widths, bool autofit, const QString& title, const QString& period)
{
    // A fresh object drops the cells and settings of the run before, and also makes m_rep usable
    // again after cells has moved it away.
    rep = xmlobj();
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.autofitcols = autofit;
    rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = headings[i];
    }
    rep.hdng = title;
    rep.hdng1 = period;
    rep.pg_head();
}

} // namespace

namespace unitchallan {

QString inwardMark(qint64 recuid, bool found, bool differs)
{
    // Tested first because the join finds no inward line for a recuid of 0 either, and such a line
    // must stay unmarked instead of getting "*".
    if (!recuid) return {};
    if (!found) return QStringLiteral("*");
    return differs ? QStringLiteral("*+") : QString();
}

} // namespace unitchallan

registerunitchallan::registerunitchallan(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("registerunitchallan"), QStringLiteral("Unit Challan Register"));
              o.printButton = false;
              return o;
          }(),
          parent)
{
    // The unit chosen here always limits the query; unlike the party below, it has no tick to
    // leave it out.
    m_unit = entryLookup(this, QStringLiteral("bkLst"), kUnits, QStringLiteral("SELECT id, name FROM munit ORDER BY name, id"), {}, 1,
                         QStringLiteral("250"));
    m_unit->init();
    addRow(QStringLiteral("Select Units"), m_unit);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    // The order must match the Type enum.
    m_type->addItems({QStringLiteral("PENDING CHALLAN"), QStringLiteral("BILLED CHALLAN"), QStringLiteral("ALL CHALLAN")});
    enterMovesOn(m_type);
    addRow(QStringLiteral("Challan Register Type"), m_type);
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->init();
    // The party limits the query only while this tick is set.
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
    // An empty widget makes this row a plain caption for the order choices below it.
    addRow(QStringLiteral("Report Orderr"), new QWidget(this));
    m_order = addOptions(QStringLiteral("rptorder"), {QStringLiteral("Date Wise"), QStringLiteral("Party Wise")}, 1);
    m_style = new QSpinBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    // The spinner steps through the two styles; another number typed is answered at View.
    m_style->setRange(0, 9);
    m_style->setValue(1);
    addRow(QStringLiteral("Reg. Style"), m_style);
    m_autofit = new QCheckBox(QStringLiteral("Autofit Excel Columns"), this);
    m_autofit->setObjectName(QStringLiteral("autofit"));
    m_autofit->setChecked(true);
    addRow({}, m_autofit);
    viewButton()->setObjectName(QStringLiteral("Btn1"));
    exitButton()->setObjectName(QStringLiteral("Btn2"));
}

registerunitchallan::~registerunitchallan()
{
    unUSE(kUnits);
    unUSE(kParties);
}

// Builds the query for one run. draw reads the columns by position, 0 for h.uid up to 25 for
// whether the party exists, so a column added or moved here must be followed there. The style
// matters only for the rule on existing parties.
QString registerunitchallan::selectionSql(int style) const
{
    const int type = m_type->currentIndex();
    const bool partyWise = m_partyTick->isChecked();
    // Both dates are included in the period. The branch comes from the context, not from an input
    // on this screen.
    QStringList where{QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate()))),
                      QStringLiteral("IFNULL(h.chonly, 0) = 0"), QStringLiteral("h.id_mbrnch = ") + idText(ctx().branchcode.toLongLong()),
                      QStringLiteral("h.id_munit = ") + idText(lookupId(m_unit))};
    if (partyWise) where << QStringLiteral("h.id_mas2 = ") + idText(lookupId(m_party));
    // A challan counts as pending while its uid_buid is null or 0, and as billed otherwise; the
    // type All adds no condition.
    if (type == Pending) where << QStringLiteral("IFNULL(h.uid_buid, 0) = 0");
    if (type == Billed) where << QStringLiteral("IFNULL(h.uid_buid, 0) <> 0");
    // Style 1's billed and all registers of every party keep only the parties that exist.
    if (style == 1 && type != Pending && !partyWise) where << QStringLiteral("g.id IS NOT NULL");
    // Party order puts all challans of a party together, which the party headings of draw rely on.
    // In both orders the query goes on to sort by h.uid and l.euid, so two challans with the same
    // date and number do not mix their lines.
    const QString order = option(m_order) == 2 ? QStringLiteral("h.id_mas2, h.date, h.slno") : QStringLiteral("h.date, h.slno");
    // The lines whose charge exists, each with its inward grey line, joined to their challans.
    return QStringLiteral(
               "SELECT h.uid, h.date, h.slno, IFNULL(h.id_mas2, 0), g.name, g.city, u.name, r.name, IFNULL(h.id_recmas, 0), "
               "IFNULL(h.unitch, 0), im.name, iu.name, h.bn, h.bndate, IFNULL(l.euid, 0), l.baleno, l.cname, l.kname, l.pcs, l.price, l.amt, "
               "IFNULL(l.id_mcharg, 0), IFNULL(l.uid_recuid, 0), p.euid IS NOT NULL, "
               "(p.id_mprd <> l.id_mprd OR p.id_mmarka <> l.id_mmarka OR p.id_mas <> l.id_mas), g.id IS NOT NULL "
               "FROM tpuch h LEFT JOIN mas g ON g.id = h.id_mas2 LEFT JOIN munit u ON u.id = h.id_munit "
               "LEFT JOIN mas r ON r.id = h.id_recmas LEFT JOIN mas im ON im.id = h.id_mas LEFT JOIN munit iu ON iu.id = h.id_mas "
               "LEFT JOIN (SELECT x.*, c.name AS cname, k.name AS kname FROM tpucl x JOIN mcharg c ON c.id = x.id_mcharg "
               "LEFT JOIN mmarka k ON k.id = x.id_mmarka) l ON l.uid = h.uid "
               "LEFT JOIN tpurl p ON p.euid = l.uid_recuid AND l.uid_recuid <> 0 "
               "WHERE %1 ORDER BY %2, h.uid, l.euid")
        .arg(where.join(QStringLiteral(" AND ")), order);
}

// The view flag is not used: the sheet is drawn and shown either way. Only a finished drawing is
// shown; Empty and Failed go back as they are.
ReportScreen::Outcome registerunitchallan::run(bool)
{
    const Outcome o = draw();
    if (o != Outcome::Done) return o;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

bool registerunitchallan::cells(xmlobj& rep)
{
    if (draw() != Outcome::Done) return false;
    // The sheet is moved out, not copied, so m_rep holds nothing useful until the next draw.
    rep = std::move(m_rep);
    return true;
}

// Reads the rows and writes the whole sheet into m_rep without showing it. Nothing is read until
// the style is accepted, and no sheet is started until there is at least one row.
ReportScreen::Outcome registerunitchallan::draw()
{
    const int style = m_style->value();
    // The box accepts 0 to 9, so 0 and 3 to 9 end here, with the focus put back on the box.
    if (style != 1 && style != 2) {
        msg::error(QStringLiteral("Please Select a style"), msg::kError);
        m_style->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    // All rows are held in memory because the totals and the size of the table are worked out
    // before the first line is written.
    std::vector<Row> rows;
    if (!fetchRows(selectionSql(style), [&](const RawRow& r) {
            Row x;
            x.uid = r.integer(0);
            x.date = r.text(1);
            x.slno = r.text(2);
            x.party = r.integer(3);
            x.partyName = r.text(4);
            x.unitName = r.text(6);
            x.recName = r.text(7);
            x.recmas = r.integer(8);
            x.toUnit = r.integer(9) == 1;
            x.issueMas = r.text(10);
            x.issueUnit = r.text(11);
            x.bn = r.text(12);
            x.bndate = r.text(13);
            x.euid = r.integer(14);
            x.baleno = r.text(15);
            x.process = r.text(16);
            x.marka = r.text(17);
            x.pcs = r.decimal(18);
            x.price = r.decimal(19);
            x.amt = r.decimal(20);
            x.charge = r.integer(21);
            // The three values are the inward uid the line names, whether that inward line exists,
            // and whether its product, marka or party differs.
            x.mark = unitchallan::inwardMark(r.integer(22), r.integer(23) != 0, r.integer(24) != 0);
            x.partyKnown = r.integer(25) != 0;
            rows.push_back(std::move(x));
        }))
        return Outcome::Failed;
    // Challans without lines count as rows too, so Empty means that no challan matched; a run of
    // only such challans still gives a sheet with zero totals.
    if (rows.empty()) return Outcome::Empty;

    const int type = m_type->currentIndex();
    const bool pending = type == Pending;
    const bool partyOrder = option(m_order) == 2;
    // The query is limited to one unit, so the first row's unit name holds for all. Billed and all
    // registers both get "Dispatched".
    const QString title = QLatin1String(pending ? "Pending " : "Dispatched ") + QStringLiteral("Challan Register Of Head ") + rows.front().unitName;
    const QString periodLine = period(PeriodStyle::AsOnDate);
    const bool autofit = m_autofit->isChecked();
    const QString heading = QStringLiteral("Str_Ar-B-10,4");
    // Pads the number on the left to 7 characters, so "1234" gets three spaces before it; a longer
    // number is kept whole.
    auto chNo = [](const QString& s) { return s.trimmed().rightJustified(7, u' '); };
    // The whole table counted ahead (a line a challan line, a heading a party, the totals and
    // summary rows below, a row a party or charge at most), so that the cells of the lines are
    // never moved as the table grows.
    const auto reserveCells = [&](size_t after) {
        // Must run after start, which sets nocolums. For a pending style 1 sheet of 10 columns
        // with 100 lines, 3 charges and 4 parties in party order, this reserves (3 + 8 + 100 + 4)
        // * 10 = 1150 more cells.
        size_t lines = after + 8, parties = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].euid) ++lines;
            if (i == 0 || (rows[i - 1].uid != rows[i].uid && rows[i - 1].party != rows[i].party)) ++parties;
        }
        m_rep.cell.reserve(m_rep.cell.size() + (lines + (partyOrder ? parties : 0)) * size_t(m_rep.nocolums));
    };
    // Before the first challan of each goods-of party (its first row; the row before is the
    // last of the previous challan).
    // The lines of the challans, party headings between them; a line's cells made from its row
    // and whether it is its challan's first (made on several threads: they only read).
    auto writeLines = [&](const std::function<QVariantList(const Row&, bool first)>& cells) {
        // Positions in rows of the lines waiting to be written. They are collected until a party
        // heading or the end, so that pg_lines gets them as one block.
        std::vector<size_t> run;
        auto flush = [&] {
            m_rep.clearList(m_rep.xmlrow1);
            m_rep.clearList(m_rep.xmlrows1);
            m_rep.pg_lines(run.size(), [&](size_t i, QVariantList& line) {
                const size_t k = run[i];
                // The row before is looked up in rows, not in the block, so the test holds across
                // blocks too: challans 5, 5, 6 give true, false, true.
                const QVariantList c = cells(rows[k], k == 0 || rows[k - 1].uid != rows[k].uid);
                // Cells beyond those made for the row are filled with empty text, so each column
                // of the line gets a value.
                for (qsizetype j = 0; j < line.size(); ++j) line[j] = j < c.size() ? c[j] : QVariant(QString());
            });
            run.clear();
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            // Before the first challan of each goods-of party (its first row; the row before is
            // the last of the previous challan).
            if (partyOrder && (i == 0 || (rows[i - 1].uid != rows[i].uid && rows[i - 1].party != rows[i].party))) {
                // The waiting lines belong to the party before and must be written ahead of the
                // new heading.
                flush();
                m_rep.writeLine({rows[i].partyName}, {heading});
            }
            // A challan without lines adds no line, though in party order it can still bring its
            // party's heading.
            if (rows[i].euid) run.push_back(i);
        }
        // Writes the last block, which no further heading would flush.
        flush();
    };

    if (style == 1) {
        QStringList headings{QStringLiteral("DATE"), QStringLiteral("CH.NO"), QStringLiteral("INW.NO."), QStringLiteral("PROCESS"),
                             QStringLiteral("MARKA"), QStringLiteral("PCS"), QStringLiteral("RATE")};
        QList<int> widths{45, 50, 50, 120, 80, 50, 50};
        // The bill columns come between rate and amount; the cells made below insert their two
        // values at the same place under the same condition.
        if (!pending) {
            headings << QStringLiteral("BILL NO") << QStringLiteral("DATE");
            widths << 50 << 45;
        }
        headings << QStringLiteral("AMOUNT") << QStringLiteral("REC.FROM") << QStringLiteral("ISSUE TO");
        widths << 80 << 80 << 80;
        start(m_rep, headings, widths, autofit, title, periodLine);
        // With the two bill columns the amount moves from column 8 to column 10.
        const int amountCol = pending ? 8 : 10;
        struct Charge {
            qint64 id;
            QString name;
            Decimal pcs;
        };
        // One entry per charge in the order first met, named after its first line and cut to 30
        // characters. Lines of charge 5 with 40 pieces, 7 with 10 and 5 with 25 give 65 for charge
        // 5 and then 10 for charge 7.
        std::vector<Charge> charges;
        Decimal pcs, amt;
        for (const Row& x : rows) {
            if (!x.euid) continue;
            pcs += x.pcs;
            amt += x.amt;
            auto it = std::find_if(charges.begin(), charges.end(), [&](const Charge& ch) { return ch.id == x.charge; });
            if (it == charges.end()) charges.push_back({x.charge, x.process.left(30), x.pcs});
            else it->pcs += x.pcs;
        }
        // The charges had to be collected first, as each takes a summary row of its own.
        reserveCells(charges.size());
        // The date, number, bill and party cells are filled only on a challan's first line, so
        // that a challan of several lines reads as one group.
        writeLines([&](const Row& x, bool first) {
            QVariantList c{first ? c8toc8(x.date) : QString(), first ? chNo(x.slno) : QString(), x.baleno.trimmed(), x.process + x.mark,
                           x.marka, num(x.pcs), num(x.price)};
            if (!pending) c << (first ? x.bn : QString()) << (first ? c8toc8(x.bndate) : QString());
            c << num(x.amt);
            // The source is named only when it differs from the goods-of party.
            c << (first && x.recmas != x.party ? x.recName.left(15) : QString());
            // The receiver is named only when the goods went to a party, not to a unit.
            c << (first && !x.toUnit ? x.issueMas.left(15) : QString());
            return c;
        });
        footer(m_rep, {{6, num(pcs)}, {amountCol, num(amt)}});
        m_rep.newline();
        Decimal chargePcs;
        // The name and pieces stand in columns 4 and 5, under PROCESS and MARKA. Their total
        // equals the PCS total above, as both add up the same lines.
        for (const Charge& ch : charges) {
            m_rep.writeLine({QString(), QString(), QString(), ch.name, num(ch.pcs)});
            chargePcs += ch.pcs;
        }
        footer(m_rep, {{4, QStringLiteral("Total:")}, {5, num(chargePcs)}});
    } else {
        start(m_rep,
              {QStringLiteral("DATE"), QStringLiteral("CH.NO"), QStringLiteral("INW.NO."), QStringLiteral("PROCESS"), QStringLiteral("MARKA"),
               QStringLiteral("REC. FROM"), QStringLiteral("REC. PARTY PCS"), QStringLiteral("OTHER PARTY PCS"), QStringLiteral("RATE"),
               QStringLiteral("AMOUNT"), QStringLiteral("UNIT ISSUE"), QStringLiteral("PARTY ISSUE"), QStringLiteral("ISSUED TO")},
              {45, 50, 50, 120, 80, 80, 80, 80, 80, 80, 80, 80, 80}, autofit, title, periodLine);
        struct Sums {
            Decimal urec, prec, uisu, pisu;
        };
        // Keyed by party id, and so already in the order of the summary query further down.
        std::map<qint64, Sums> parties;
        Sums total;
        Decimal amt;
        struct Split {
            Decimal urec, prec, uisu, pisu;
        };
        // Puts a line's pieces once on the receiving side and once on the issuing side. 40 pieces
        // received from the goods-of party itself and issued to a unit give urec 40, prec 0, uisu
        // 40 and pisu 0, so each side always adds up to the line's pieces.
        auto split = [](const Row& x) {
            const bool own = x.recmas == x.party;
            return Split{own ? x.pcs : Decimal(), own ? Decimal() : x.pcs, x.toUnit ? x.pcs : Decimal(), x.toUnit ? Decimal() : x.pcs};
        };
        for (const Row& x : rows) {
            if (!x.euid) continue;
            const Split p = split(x);
            total.urec += p.urec, total.prec += p.prec, total.uisu += p.uisu, total.pisu += p.pisu;
            amt += x.amt;
            // Lines of a party that is not in mas count in the total but get no summary entry, so
            // the summary's total can be lower than the one under the lines.
            if (x.partyKnown) {
                Sums& s = parties[x.party];
                s.urec += p.urec, s.prec += p.prec, s.uisu += p.uisu, s.pisu += p.pisu;
            }
        }
        reserveCells(parties.size());
        writeLines([&](const Row& x, bool first) {
            const Split p = split(x);
            // The same id is looked up as a unit and as a party in the query; toUnit decides which
            // of the two names is meant.
            return QVariantList{first ? c8toc8(x.date) : QString(), first ? chNo(x.slno) : QString(), x.baleno, x.process, x.marka,
                                first ? x.recName : QString(), num(p.urec), num(p.prec), num(x.price), num(x.amt), num(p.uisu), num(p.pisu),
                                x.toUnit ? x.issueUnit : x.issueMas};
        });
        footer(m_rep, {{7, num(total.urec)}, {8, num(total.prec)}, {10, num(amt)}, {11, num(total.uisu)}, {12, num(total.pisu)}});
        m_rep.newline();
        m_rep.newline();
        // The summary in the order the accounts are read (by id), parties with pieces only.
        QStringList ids;
        // A party is left out only when all four of its sums are zero.
        for (const auto& [id, s] : parties)
            if (!(s.urec.isZero() && s.prec.isZero() && s.uisu.isZero() && s.pisu.isZero())) ids << QString::number(id);
        // Totals only the parties written in the summary, apart from the total of all lines.
        Sums listed;
        // The read is skipped for an empty list, since IN () is not valid SQL; the closing line
        // then shows zeros.
        if (!ids.isEmpty() && !fetchRows(QStringLiteral("SELECT id, name FROM mas WHERE id IN (%1) ORDER BY id").arg(ids.join(u',')),
                                         [&](const RawRow& r) {
                                             const Sums& s = parties[r.integer(0)];
                                             // The five empty cells put the name in column 6, so
                                             // that the sums fall under the same piece columns as
                                             // in the lines above.
                                             m_rep.writeLine({QString(), QString(), QString(), QString(), QString(), r.text(1), num(s.urec),
                                                              num(s.prec), QString(), QString(), num(s.uisu), num(s.pisu)});
                                             listed.urec += s.urec, listed.prec += s.prec, listed.uisu += s.uisu, listed.pisu += s.pisu;
                                         }))
            return Outcome::Failed;
        m_rep.writeLine({QString(), QString(), QString(), QString(), QString(), QString(), num(listed.urec), num(listed.prec), QString(),
                         QString(), num(listed.uisu), num(listed.pisu)});
    }
    return Outcome::Done;
}

void registerUnitChallanRegister()
{
    // The screen is made by the function given here, a new one for each call.
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerunitchallan"), [] { return std::unique_ptr<QDialog>(new registerunitchallan); });
}
