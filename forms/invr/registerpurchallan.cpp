/*
 * Two register screens list the purchase challans of one chosen book over a period. In both, run()
 * calls draw(), which checks the clerk's choices, reads the rows with a single SQL statement and
 * writes them into an xmlobj; showReport() follows when draw() returns Done. The first screen
 * reads one of two table families depending on the bktype of the book and totals by party, while
 * the second runs in date order and numbers the challans. Both find the start of a challan or
 * party by comparing neighbouring rows, so the ORDER BY clauses are part of the logic. The two
 * screens use the same result set names for their pickers.
 */
#include "registerpurchallan.h"
#include "analysisframe.h"
#include "connection.h"
#include "numbers.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QSet>

namespace {

const QString kBooks = QStringLiteral("scrBookList");
const QString kParties = QStringLiteral("scrPartyList");

// Wraps the amount as a typed Decimal, so a cell receives a number and not its text.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// One row as read: a challan, and one of its lines when euid is not 0.
struct Row {
    // euid comes from a LEFT JOIN through IFNULL(..., 0), so a challan without a line in the
    // period still arrives as one row, with euid 0.
    qint64 uid = 0, party = 0, euid = 0;
    QString bn, date, pbn, bndate, partyName, city, product;
    Decimal pcs, meter, shortPcs, shortMeter;
    // Empty when the line has no fault, and also when it was not checked, as for a book that is
    // not a process book.
    QString faults;
};

// Writes one footing row through the report's own row buffer. Cells beyond the buffer are dropped,
// and a short or empty list leaves the remaining columns as clearList() set them.
void totalLine(xmlobj& rep, const QVariantList& cells)
{
    rep.clearList(rep.xmlrow1);
    for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
    rep.nolnprint = 1;
    rep.pg_ftline();
}

} // namespace

namespace purchallan {

// Looks at the lot before the product, since products can be compared only once a lot was found.
// With recuid 0 the text is "Lot Not Selected,"; recuid 57 without a match gives "Wrong Lot
// Selected,"; a found lot of product 9 against a line of product 4 gives the quality text. An
// empty string means no fault, which is what draw() tests for.
QString lotFaults(qint64 recuid, bool lotFound, qint64 product, qint64 lotProduct)
{
    if (!lotFound) return recuid ? QStringLiteral("Wrong Lot Selected,") : QStringLiteral("Lot Not Selected,");
    return product != lotProduct ? QStringLiteral("Quality Not matched with outward lot,") : QString();
}

} // namespace purchallan

registerpurchallan::registerpurchallan(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("registerpurchallan"), QStringLiteral("PURCHASE CHALLAN REGISTER")), parent)
{
    // bktype is selected because processBook() reads it from the chosen row. The WHERE admits
    // types 2 and 3 alone, so a chosen book that is not type 2 is type 3.
    m_book = voucherEntryLookup(this, QStringLiteral("bkLst"), kBooks,
                                QStringLiteral("SELECT id, name, bktype FROM mbook WHERE type = 'P' AND bktype IN (2, 3) ORDER BY name, id"), {}, 1,
                                QStringLiteral("250"));
    // Book and party: the ones last chosen here, else none until the clerk picks one.
    m_book->firstRowDefault = false;
    m_book->init();
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    // selectionSql() and draw() use the position plus one: 1 pending, 2 billed, 3 all. Reordering
    // these texts changes what is selected.
    m_type->addItems({QStringLiteral("PENDING CHALLAN"), QStringLiteral("BILLED CHALLAN"), QStringLiteral("ALL CHALLAN")});
    enterMovesOn(m_type);
    addRow(QStringLiteral("Challan Register Type"), m_type);
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->firstRowDefault = false;
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
    m_error = new QCheckBox(QStringLiteral("&Error Inward Challan Only"), this);
    m_error->setObjectName(QStringLiteral("isError"));
    addRow({}, m_error);
    m_error->setVisible(setting(QStringLiteral("LOTPROCIN")).toBool());
    m_short = new QCheckBox(QStringLiteral("&Short Pcs Only"), this);
    m_short->setObjectName(QStringLiteral("isShort"));
    addRow({}, m_short);
    // Stays hidden and disabled until bookChosen() finds a process book.
    m_short->setVisible(false);
    m_short->setEnabled(false);
    // The hook is set after m_short exists, because bookChosen() touches that box. The direct call
    // below it covers a book that init() already restored, before the hook was in place.
    m_book->onInterchange = [this] { bookChosen(); };
    bookChosen();
}

registerpurchallan::~registerpurchallan()
{
    unUSE(kBooks);
    unUSE(kParties);
}

// bktype may arrive as a Decimal or as a plain integer, so both are brought to a qint64 before the
// comparison. An invalid value converts to 0 and counts as not a process book.
bool registerpurchallan::processBook() const
{
    const QVariant v = lookupValue(m_book, QStringLiteral("bktype"));
    return (v.canConvert<Decimal>() ? v.value<Decimal>().toLongLong() : v.toLongLong()) == 2;
}

// Matches the short tick to the book. The box is hidden and disabled for other books but not
// unticked, so whoever reads it must also test processBook().
void registerpurchallan::bookChosen()
{
    // Reading the choice runs the hook again.
    static bool busy = false;
    if (busy) return;
    busy = true;
    const bool process = processBook();
    busy = false;
    m_short->setVisible(process);
    m_short->setEnabled(process);
}

// Both statements return the same 18 columns in the same order, so draw() reads either with one
// set of indexes. For a non-process book, columns 12 to 17 are constants: no shortage, no lot, no
// product, lot found. Those constants are not checked for faults.
QString registerpurchallan::selectionSql() const
{
    const bool process = processBook();
    const int type = m_type->currentIndex() + 1;
    const QString from = sqlq(dtos(fromDate())), to = sqlq(dtos(toDate()));
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(from, to), QStringLiteral("h.id_mbook = ") + idText(lookupId(m_book))};
    // A challan counts as pending while uid_buid is 0 or NULL, and as billed otherwise; type 3
    // adds no condition.
    if (type == 1) where << QStringLiteral("IFNULL(h.uid_buid, 0) = 0");
    if (type == 2) where << QStringLiteral("IFNULL(h.uid_buid, 0) <> 0");
    if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
    // The line's date range stands in the ON clause and not in WHERE; moved to WHERE, it would
    // drop challans that have no line in the period. Sorting by id_mas after the name keeps two
    // parties of the same name apart, which the party breaks in draw() need.
    if (!process) {
        return QStringLiteral("SELECT h.uid, h.bn, h.date, h.pbn, h.bndate, h.id_mas, m.name, m.city, IFNULL(l.euid, 0), p.name, l.pcs, l.meter, "
                              "0, 0, 0, 0, 1, 0 "
                              "FROM topch h JOIN mas m ON m.id = h.id_mas "
                              "LEFT JOIN topcl l ON l.uid = h.uid AND l.date BETWEEN %1 AND %2 LEFT JOIN mcprd p ON p.id = l.id_mprd "
                              "WHERE %3 ORDER BY m.name, h.id_mas, h.date, h.bn COLLATE utf8mb4_bin, h.uid, l.euid")
            .arg(from, to, where.join(QStringLiteral(" AND ")));
    }
    // An unset or invalid STKSTRTDT gives an empty text and no further condition. With a valid
    // date, process challans before it are left out even when the period starts earlier: a period
    // from 1 April with a start of 1 July lists from 1 July.
    const QString start = [] {
        const QDate d = setting(QStringLiteral("STKSTRTDT")).toDate();
        return d.isValid() ? dtos(d) : QString();
    }();
    if (!start.isEmpty()) where << QStringLiteral("h.date >= ") + sqlq(start);
    where << QStringLiteral("IFNULL(h.chonly, 0) = 0");
    // Selects whole challans: one line with a shortage brings in the challan's other lines too.
    if (m_short->isChecked())
        where << QStringLiteral("EXISTS (SELECT 1 FROM tpopl s WHERE s.uid = h.uid AND (IFNULL(s.shortpcs, 0) <> 0 OR IFNULL(s.shortmeter, 0) <> 0))");
    // The lot a line names: a goods-despatch line when its lot book is a PGD/POP book, else an
    // outward process line; both joins in this one statement.
    return QStringLiteral(
               "SELECT h.uid, h.bn, h.date, h.pbn, h.bndate, h.id_mas, m.name, m.city, IFNULL(l.euid, 0), p.name, l.pcs, l.meter, "
               "l.shortpcs, l.shortmeter, IFNULL(l.recuid, 0), IFNULL(l.id_mprd, 0), "
               "(gl.euid IS NOT NULL OR ol.euid IS NOT NULL), IFNULL(IF(gl.euid IS NOT NULL, gl.id_mprd, ol.id_mprd), 0) "
               "FROM tpoph h JOIN mas m ON m.id = h.id_mas "
               "LEFT JOIN tpopl l ON l.uid = h.uid AND l.date BETWEEN %1 AND %2 LEFT JOIN mprd p ON p.id = l.id_mprd "
               "LEFT JOIN mbook rb ON rb.id = l.id_mbook_rec "
               "LEFT JOIN (tgdil gl JOIN tgdih gh ON gh.uid = gl.uid) "
               "ON gl.euid = l.recuid AND l.recuid <> 0 AND TRIM(rb.book) IN ('PGD', 'POP') "
               "LEFT JOIN (tpopl ol JOIN tpoph oh ON oh.uid = ol.uid) "
               "ON ol.euid = l.recuid AND l.recuid <> 0 AND NOT (IFNULL(TRIM(rb.book), '') IN ('PGD', 'POP')) "
               "WHERE %3 ORDER BY m.name, h.id_mas, h.date, h.bn COLLATE utf8mb4_bin, h.uid, l.euid")
        .arg(from, to, where.join(QStringLiteral(" AND ")));
}

ReportScreen::Outcome registerpurchallan::run(bool)
{
    const Outcome o = draw(m_rep);
    if (o != Outcome::Done) return o;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Fills the caller's object and leaves m_rep alone. Empty and Failed both come back as false.
bool registerpurchallan::cells(xmlobj& rep) { return draw(rep) == Outcome::Done; }

// Works in three passes: read the rows, drop challans without faults if asked, then write. rep is
// not touched before rows are known to exist, so an Empty or Failed outcome leaves its earlier
// content in place.
ReportScreen::Outcome registerpurchallan::draw(xmlobj& rep)
{
    if (!chosen(m_book, QStringLiteral("Please Select Book"))) return Outcome::Failed;
    if (m_partyTick->isChecked() && !chosen(m_party, QStringLiteral("Please Select Party"))) return Outcome::Failed;
    const bool process = processBook();
    // The tick can still be set from an earlier process book, hence the test of both.
    const bool withShort = process && m_short->isChecked();
    QVector<Row> rows;
    if (!fetchRows(selectionSql(), [&](const RawRow& r) {
            Row x;
            x.uid = r.integer(0);
            // A challan's later lines share its texts with its first.
            if (!rows.isEmpty() && rows.constLast().uid == x.uid) {
                // This refers into rows, so the texts are copied into x before the append below,
                // which may move the storage. Comparing with the last row is enough because the
                // statement sorts by h.uid ahead of l.euid.
                const Row& first = rows.constLast();
                x.bn = first.bn, x.date = first.date, x.pbn = first.pbn, x.bndate = first.bndate;
                x.party = first.party, x.partyName = first.partyName, x.city = first.city;
            } else {
                x.bn = r.text(1);
                x.date = r.text(2);
                x.pbn = r.text(3);
                x.bndate = r.text(4);
                x.party = r.integer(5);
                x.partyName = r.text(6);
                x.city = r.text(7);
            }
            x.euid = r.integer(8);
            x.product = r.text(9);
            x.pcs = r.decimal(10);
            x.meter = r.decimal(11);
            x.shortPcs = r.decimal(12);
            x.shortMeter = r.decimal(13);
            // The arguments are not in column order: 14 is the lot reference, 16 whether it was
            // found, 15 the line's product and 17 the lot's product. Rows without a line are not
            // checked.
            if (process && x.euid) x.faults = purchallan::lotFaults(r.integer(14), r.integer(16) != 0, r.integer(15), r.integer(17));
            rows.append(std::move(x));
        }))
        return Outcome::Failed;
    // isHidden() tells whether the box itself was hidden; isVisible() would also be false while
    // the screen is not shown. Faulty challans are collected first and rows removed afterwards, so
    // one bad line out of three keeps all three.
    if (process && !m_error->isHidden() && m_error->isChecked()) {
        QSet<qint64> faulty;
        for (const Row& x : rows)
            if (!x.faults.isEmpty()) faulty.insert(x.uid);
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Row& x) { return !faulty.contains(x.uid); }), rows.end());
    }
    // Tested after the fault filter, which can remove the last row.
    if (rows.isEmpty()) return Outcome::Empty;

    const int cols = withShort ? 9 : 7;
    // Starting from a fresh object drops the rows and headings of an earlier run.
    rep = xmlobj();
    rep.pgorient = QStringLiteral("Portrait");
    rep.nocolums = cols;
    rep.colhdngrows = 1;
    rep.autofitcols = true;
    rep.pg_varclear();
    // The last two headings are reached only when the short columns are on and cols is 9.
    const char* headings[] = {"CHALLAN NO", "DATE", "BILL NO", "DATE", "PRODUCT", "PCS", "METER", "SHORT PCS", "SHORT METER"};
    for (int i = 0; i < cols; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("55")});
        rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    const int type = m_type->currentIndex() + 1;
    rep.hdng = QLatin1String(type == 1 ? "Pending" : type == 2 ? "Billed" : "All ") + QStringLiteral(" Purchase Challan Register Of Head ") +
                 lookupValue(m_book, QStringLiteral("name")).toString().trimmed();
    rep.hdng2 = period(PeriodStyle::AsOnDate);
    rep.pg_head();

    // The list has cols entries, so positions 7 and 8 exist only with the short columns; writing
    // them otherwise would be out of range.
    auto sums = [&](const Decimal& p, const Decimal& m, const Decimal& sp, const Decimal& sm) {
        QVariantList c;
        for (int i = 0; i < cols; ++i) c << QString();
        c[5] = num(p);
        c[6] = num(m);
        if (withShort) c[7] = num(sp), c[8] = num(sm);
        return c;
    };
    // The sums starting with p belong to the current party, those starting with g to the whole
    // register. With 10 and 15 pieces for one party and 7 for the next, the totals read 25, 7 and
    // 32.
    Decimal pp, pm, psp, psm, gp, gm, gsp, gsm;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& x = rows[i];
        const Row* prev = i ? &rows[i - 1] : nullptr;
        const Row* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        const bool firstOfChallan = !prev || prev->uid != x.uid;
        if (firstOfChallan && prev) rep.newline();
        // The break goes by party id and not by name, so namesakes get separate headings and
        // totals.
        if (!prev || prev->party != x.party) {
            const QString city = x.city.trimmed();
            rep.writeLine({QString(), x.partyName.trimmed() + (city.isEmpty() ? QString() : QStringLiteral(", ") + city)},
                            {QString(), QStringLiteral("Str_Ar-B-10,3")});
        }
        // A challan without a line writes no row here, yet its party still gets a heading and a
        // total.
        if (x.euid) {
            const bool first = firstOfChallan;
            QVariantList c{first ? x.bn : QString(), first ? strctoc(x.date) : QString(), first ? x.pbn : QString(),
                           first ? strctoc(x.bndate) : QString(), x.product, num(x.pcs), num(x.meter)};
            if (withShort) c << num(x.shortPcs) << num(x.shortMeter);
            rep.writeLine(c);
            if (!x.faults.isEmpty()) rep.writeLine({x.faults}, {QStringLiteral("Str_Cell4,") + QString::number(cols - 1)});
            pp += x.pcs, pm += x.meter, psp += x.shortPcs, psm += x.shortMeter;
            gp += x.pcs, gm += x.meter, gsp += x.shortPcs, gsm += x.shortMeter;
        }
        // The total is written on the party's last row, found by looking ahead, and the party sums
        // then start again from zero.
        if (!next || next->party != x.party) {
            totalLine(rep, sums(pp, pm, psp, psm));
            pp = pm = psp = psm = Decimal();
        }
    }
    totalLine(rep, sums(gp, gm, gsp, gsm));
    return Outcome::Done;
}

registerpurchallan_gdwn::registerpurchallan_gdwn(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("registerpurchallan_gdwn"), QStringLiteral("PURCHASE CHALLAN REGISTER")), parent)
{
    m_book = voucherEntryLookup(this, QStringLiteral("bkLst"), kBooks,
                                QStringLiteral("SELECT id, name FROM mbook WHERE type = 'P' AND bktype = 3 AND IFNULL(challansel, 0) = 1 "
                                               "ORDER BY name, id"),
                                {}, 1, QStringLiteral("250"));
    m_book->firstRowDefault = false;
    m_book->init();
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    // The order differs from the other register: here 1 is all, 2 pending and 3 billed, and draw()
    // relies on it.
    m_type->addItems({QStringLiteral("ALL CHALLAN"), QStringLiteral("PENDING CHALLAN"), QStringLiteral("BILLED CHALLAN")});
    enterMovesOn(m_type);
    addRow(QStringLiteral("Challan Register Type"), m_type);
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->firstRowDefault = false;
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
}

registerpurchallan_gdwn::~registerpurchallan_gdwn()
{
    unUSE(kBooks);
    unUSE(kParties);
}

ReportScreen::Outcome registerpurchallan_gdwn::run(bool)
{
    const Outcome o = draw();
    if (o != Outcome::Done) return o;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Reads everything into lists before resetting m_rep, so an empty or failed read leaves the
// previous report intact.
ReportScreen::Outcome registerpurchallan_gdwn::draw()
{
    if (!chosen(m_book, QStringLiteral("Please Select Book"))) return Outcome::Failed;
    if (m_partyTick->isChecked() && !chosen(m_party, QStringLiteral("Please Select Party"))) return Outcome::Failed;
    const int type = m_type->currentIndex() + 1;
    const QString from = sqlq(dtos(fromDate())), to = sqlq(dtos(toDate()));
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(from, to), QStringLiteral("h.id_mbook = ") + idText(lookupId(m_book))};
    if (type == 2) where << QStringLiteral("IFNULL(h.uid_buid, 0) = 0");
    if (type == 3) where << QStringLiteral("IFNULL(h.uid_buid, 0) <> 0");
    if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
    // A line whose consumable or godown is gone is not listed; its challan still is.
    const QString sql = QStringLiteral(
                            "SELECT h.uid, h.ordno, h.orddt, h.slno, h.bn, h.pbn, h.date, m.name, m.city, IFNULL(l.euid, 0), p.name, l.pcs, l.cut, "
                            "l.meter, g.name "
                            "FROM topch h JOIN mas m ON m.id = h.id_mas "
                            "LEFT JOIN (topcl l JOIN mcprd p ON p.id = l.id_mprd JOIN mgdwn g ON g.id = l.id_mgdwn) "
                            "ON l.uid = h.uid AND l.date BETWEEN %1 AND %2 "
                            "WHERE %3 ORDER BY h.date, h.slno, h.bn, h.uid, l.euid")
                            .arg(from, to, where.join(QStringLiteral(" AND ")));
    QVector<QVariantList> lines;
    QVector<qint64> uids, euids;
    if (!fetchRows(sql, [&](const RawRow& r) {
            // uids and euids run parallel to lines: the same index in all three is the same row.
            uids << r.integer(0);
            euids << r.integer(9);
            const QString orddt = r.text(2).trimmed();
            // Cell 0 stays empty for the serial number, which is set while writing. An order date
            // of 19900101 is shown as blank, like a missing one.
            lines.append({QString(), r.text(1), orddt.isEmpty() || orddt == u"19900101" ? QString() : strctoc(orddt),
                          QString::number(r.integer(3)).rightJustified(6), r.text(4), r.text(5), strctoc(r.text(6)), r.text(7), r.text(8), r.text(10),
                          num(r.decimal(11)), num(r.decimal(12)), num(r.decimal(13)), r.text(14)});
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    m_rep = xmlobj();
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.nocolums = 14;
    m_rep.colhdngrows = 1;
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    // The order must match the 14 cells built in the read. l.pcs stands under UNIT, l.cut under
    // PCS and l.meter under WEIGHT.
    const char* headings[] = {"S.NO", "ORD. NO", "ORD. DATE", "INWARD. SLNO", "PARTY CH. NO", "BILL NO", "DATE",
                              "PARTY", "CITY", "QUALITY", "UNIT", "PCS", "WEIGHT", "GODOWN"};
    for (int i = 0; i < 14; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("50")});
        m_rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    m_rep.hdng = QStringLiteral(" Inward Register All Godown (") + lookupValue(m_book, QStringLiteral("name")).toString().trimmed() +
                 QStringLiteral(") ") + QLatin1String(type == 2 ? "Pednding Challans " : type == 3 ? "Billed Challans " : "");
    m_rep.hdng2 = period(PeriodStyle::AsOnDate);
    m_rep.pg_head();
    int serial = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // Rows of one challan are adjacent because the statement sorts by h.uid before l.euid.
        const bool first = !i || uids[i - 1] != uids[i];
        // Every challan takes its number, even one without a line in the range.
        if (first) ++serial;
        if (!euids[i]) continue;
        QVariantList c = lines[i];
        // Columns 0 to 8 describe the challan and are blanked on its later lines; from 9 on they
        // belong to the line. If the second of three challans has no line, the numbers printed are
        // 1 and 3.
        if (first) c[0] = QString::number(serial).rightJustified(5);
        else
            for (int k = 0; k < 9; ++k) c[k] = QString();
        m_rep.writeLine(c);
    }
    // An empty list closes the register with a footing row that carries no sums.
    totalLine(m_rep, {});
    return Outcome::Done;
}

// Ties each screen name to a factory that builds a new screen on request and hands over its
// ownership.
void registerPurchaseChallanRegister()
{
    registerScreen(QStringLiteral("forms\\invr\\registerpurchallan"), [] { return std::unique_ptr<QDialog>(new registerpurchallan); });
    registerScreen(QStringLiteral("forms\\invr\\registerpurchallan_gdwn"), [] { return std::unique_ptr<QDialog>(new registerpurchallan_gdwn); });
}
