/*
 * Builds the purchase reports of one book over a period: a summary by product or by quality, marka
 * and charge, and a register of single lines. The button pressed, the cost centre setting and the
 * book's type decide in cells() which of four builders runs. Each builder reads its rows with one
 * ordered statement whose filters come from commonWhere, and returns Failed or Empty before it
 * touches the writer. Only then does it set the columns and titles, write the page head, the rows
 * and the totals. The book's id and type are kept in members, which the product list and the
 * filters read, so they must be set before either is used.
 */
#include "anacprdpur.h"
#include "analysisframe.h"
#include "booksets.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include "yeardates.h"
#include <QCheckBox>
#include <QHash>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// A zero quantity gives a zero rate instead of a division by zero; 500 over 20 gives 25.
Decimal ratio(const Decimal& amt, const Decimal& by) { return amt.isZero() || by.isZero() ? Decimal() : amt / by; }

const QString kTotalText = QStringLiteral("Str_Colh2-B");
const QString kTotalNumber = QStringLiteral("No_Colh1-B");
const QString kNarrow = QStringLiteral("Str_Arn-8");
// The constructor opens the lists under these aliases by position and the destructor releases them
// all, so a new list needs its alias here.
const QString kAliases[] = {S("cprdBookList"), S("cprdPrdList"), S("cprdMasList"), S("cprdChgList"), S("cprdGrpList"), S("cprdProcList")};

// The priceon of a group's first line (lowest product id, then line id).
QString firstPriceOn(const QString& product)
{
    return S("SUBSTRING(MIN(CONCAT(LPAD(%1.id, 10, '0'), LPAD(l.euid, 10, '0'), IFNULL(l.priceon, ' '))), 21, 1)").arg(product);
}

ReportScreen::Options options(bool cc)
{
    ReportScreen::Options o = analysis::screenOptions(S("anacprdpur"), S("Product & Party Wise Purchase"), analysis::Empty::NotFound);
    // The constructor adds its own two date boxes below the book, and the second button is there
    // only for the register, which needs cost centres.
    o.dateRange = false;
    o.printButton = cc;
    return o;
}

// The report's columns and headings, then its page head.
void startReport(xmlobj& rep, const QVector<int>& widths, const QStringList& headings, bool landscape = false)
{
    // The titles and pg_head are left to the caller, which must set hdng and hdng1 before it calls
    // pg_head. Widths needs at least as many entries as headings, as both are read with the same
    // index.
    if (landscape) rep.pgorient = QStringLiteral("Landscape");
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = headings[i];
    }
}

} // namespace

// The setting is read twice because the base class is built, with its options, before m_cc has a
// value.
anacprdpur::anacprdpur(QWidget* parent)
    : ReportScreen(options(setting(S("COSTCENTER")).toBool()), parent), m_cc(setting(S("COSTCENTER")).toBool())
{
    viewButton()->setText(S("&Summary View"));
    if (printButton()) printButton()->setText(S("&Register View"));

    m_book = entryLookup(this, S("bookList"), kAliases[0], S("SELECT name, id, CAST(IFNULL(bktype, 0) AS SIGNED) AS bktype FROM mbook WHERE type = 'P' ORDER BY name, id"));
    m_book->init();
    // The book's type decides which table the product list reads, so leaving the book list has to
    // bring both up to date.
    m_book->onLeave = [this] { chooseBook(); };
    addRow(S("Book"), m_book);
    m_from = yearDateBox(this, S("txtFrom"), ctx().dtbegfyr);
    addRow(S("From"), m_from);
    m_to = yearDateBox(this, S("txtTo"), today());
    addRow(S("To"), m_to);

    // The query is passed as a function rather than as text, so that it can follow m_bookType when
    // the book changes. Types 1, 2 and 5 list mprd, the others mcprd.
    m_product = entryLookup(this, S("prdList"), kAliases[1], std::function<QString()>([this] {
                                const bool cloth = m_bookType == 1 || m_bookType == 2 || m_bookType == 5;
                                return S("SELECT name, id FROM %1 ORDER BY name, id").arg(cloth ? S("mprd") : S("mcprd"));
                            }),
                            {}, 2, S("200,80"));
    m_product->init();
    m_productTick = addTickedLookup(S("isProductWise"), S("Product Wise"), m_product);
    m_party = entryLookup(this, S("masList"), kAliases[2], S("SELECT name, add1, city, id FROM mas ORDER BY name, id"), {}, 3,
                          S("200,150,120"));
    m_party->init();
    m_partyTick = addTickedLookup(S("isPartyWise"), S("Party Wise"), m_party);
    // Without cost centres there is no charge list, so code that uses m_chargeTick tests the
    // pointer first.
    if (m_cc) {
        m_charge = entryLookup(this, S("chgList"), kAliases[3], S("SELECT name, id FROM mcharg ORDER BY name, id"));
        m_charge->init();
        m_chargeTick = addTickedLookup(S("isChargeWise"), S("Charge Wise"), m_charge);
    }
    // The group and process lists start enabled; their ticks enable and disable them.
    const auto openTick = [this](dropdownlst* d, const char* name, const char* caption) {
        QCheckBox* tick = addTickedLookup(S(name), S(caption), d, false);
        connect(tick, &QCheckBox::toggled, d, &QWidget::setEnabled);
        return tick;
    };
    m_group = entryLookup(this, S("grpList"), kAliases[4], S("SELECT name, id FROM mgrp ORDER BY name, id"));
    m_group->init();
    m_groupTick = openTick(m_group, "isGroupWise", "Group Wise");
    m_process = entryLookup(this, S("procList"), kAliases[5], S("SELECT name, id FROM mproc ORDER BY name, id"));
    m_process->init();
    m_processTick = openTick(m_process, "isMachineWise", "Machine wise");
}

anacprdpur::~anacprdpur()
{
    for (const QString& a : kAliases) unUSE(a);
}

void anacprdpur::chooseBook()
{
    m_bookId = lookupId(m_book);
    // Without a book the type is taken as 3, which makes the product list read mcprd.
    m_bookType = m_bookId ? lookupValue(m_book, S("bktype")).toInt() : 3;
    if (m_product->onInitproc) m_product->onInitproc();
}

QString anacprdpur::chosen(dropdownlst* d) const { return lookupValue(d, S("name")).toString().trimmed(); }

QString anacprdpur::commonWhere(bool consumables, bool chargeFilter, bool groupAndProcess) const
{
    // The statement that takes this text must name its lines table l and, with groupAndProcess,
    // its products table p. The period includes both end days and is compared as year-month-day
    // text, so 1 April 2024 goes in as 20240401.
    QStringList w{S("l.id_mbook = ") + idText(m_bookId),
                  S("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(boxDate(m_from))), sqlq(dtos(boxDate(m_to)))),
                  S("l.id_mbrnch = ") + idText(ctx().branchcode.trimmed().toLongLong())};
    if (m_productTick->isChecked()) w << S("l.id_mprd = ") + idText(lookupId(m_product));
    if (m_partyTick->isChecked()) w << S("l.id_mas = ") + idText(lookupId(m_party));
    // The callers ask for the charge filter only with a book of type 2; for other books a ticked
    // charge does not narrow the rows.
    if (chargeFilter && m_chargeTick && m_chargeTick->isChecked()) w << S("l.id_mcharg = ") + idText(lookupId(m_charge));
    if (groupAndProcess) {
        if (m_groupTick->isChecked()) w << S("p.id_mgrp = ") + idText(lookupId(m_group));
        // Only the consumables' lines carry a process.
        if (consumables && m_processTick->isChecked()) w << S("l.id_mproc = ") + idText(lookupId(m_process));
    }
    return w.join(S(" AND "));
}

// "From:" d1 " To:" d2, with the names of the ticked filters after it.
QString anacprdpur::secondLine(bool withProcess) const
{
    QString line = periodText(PeriodStyle::FromToColon, boxDate(m_from), boxDate(m_to));
    if (withProcess && m_processTick->isChecked()) line += u' ' + chosen(m_process);
    return line;
}

// The view button gives the summary and the other button the register. An empty or failed build
// returns before showReport, so no report is shown for it.
ReportScreen::Outcome anacprdpur::run(bool view)
{
    xmlobj rep;
    const Outcome o = cells(view, rep);
    if (o != Outcome::Done) return o;
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome anacprdpur::cells(bool summary, xmlobj& rep)
{
    const QDate from = boxDate(m_from), to = boxDate(m_to);
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = periodText(PeriodStyle::FromToColon, from, to);
    // Read again here, so that the run does not depend on chooseBook having been called since the
    // last change of the list.
    m_bookId = lookupId(m_book);
    m_bookType = m_bookId ? lookupValue(m_book, S("bktype")).toInt() : 3;
    // Type 5 is not counted as cloth here, although its products come from mprd: its lines go to
    // productSummary and otherRegister, which take their tables from purchaseTables(5).
    const bool cloth = m_bookType == 1 || m_bookType == 2;
    if (summary) return m_cc && cloth ? costCentreSummary(rep) : productSummary(rep);
    if (!m_cc) return Outcome::Failed;
    return cloth ? chargeRegister(rep) : otherRegister(rep);
}

ReportScreen::Outcome anacprdpur::productSummary(xmlobj& rep)
{
    // Types 1, 2 and 5 keep their own tables; any other type reads those of kind 3.
    const int kind = m_bookType == 1 || m_bookType == 2 || m_bookType == 5 ? m_bookType : 3;
    const PurchaseTables t = purchaseTables(kind);
    const bool consumables = t.lines == u"toprl";
    // Grouping is by name, so products that share a name become one row, priced as the first of
    // their lines. IFNULL keeps a line without adl in the sum: amt plus null is null, and SUM
    // would leave out the whole line.
    const QString sql = S("SELECT MIN(p.name), SUM(l.pcs), SUM(l.meter), SUM(l.amt + IFNULL(l.adl, 0)), %1 FROM %2 l JOIN %3 p ON p.id = l.id_mprd "
                          "WHERE %4 GROUP BY p.name ORDER BY p.name")
                            .arg(firstPriceOn(S("p")), t.lines, t.products, commonWhere(consumables, false, true));
    struct Row {
        QString name;
        Decimal pcs, weight, amt;
        bool perPiece;
    };
    QVector<Row> rows;
    if (!fetchRows(sql, [&](const RawRow& r) {
            rows.append({r.text(0).trimmed(), r.decimal(1), r.decimal(2), r.decimal(3), r.text(4) == u"P"});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    startReport(rep, {150, 90, 90, 90, 90}, {S("PRODUCT"), S("PCS"), S("WEIGHT/MTR"), S("RATE"), S("AMOUNT")});
    rep.hdng = S("Product Wise Purchase Summary Of book :") + chosen(m_book);
    rep.hdng1 = secondLine(true);
    rep.pg_head();
    Decimal pcs, weight, amt;
    for (const Row& r : rows) {
        // The rate is worked out from the sums, not read from the lines. With 10 pieces, a weight
        // of 50 and an amount of 1000 it is 100 when priced per piece, else 20.
        rep.writeLine({r.name, num(r.pcs), num(r.weight), num(ratio(r.amt, r.perPiece ? r.pcs : r.weight)), num(r.amt)});
        pcs += r.pcs;
        weight += r.weight;
        amt += r.amt;
    }
    // The total's rate is over the pieces, whatever the products are priced on.
    rep.writeLine({S("Total"), num(pcs), num(weight), num(ratio(amt, pcs)), num(amt)}, {kTotalText, kTotalNumber, kTotalNumber, kTotalNumber, kTotalNumber});
    return Outcome::Done;
}

ReportScreen::Outcome anacprdpur::costCentreSummary(xmlobj& rep)
{
    // For type 2 the charge is joined with an inner join, so a line without a matching charge
    // drops out and the charge filter applies. For type 1 the join is a LEFT one and the filter is
    // off.
    const bool process = m_bookType == 2;
    const PurchaseTables t = purchaseTables(m_bookType);
    // A grey line carries no charge: it is kept, with an empty charge.
    const QString sql = S("SELECT p.id, MIN(p.name), m.id, MIN(m.name), IFNULL(c.id, 0), IFNULL(MIN(c.name), ''), SUM(l.pcs), SUM(l.meter), "
                          "SUM(l.amt + IFNULL(l.adl, 0)), %1 FROM %2 l JOIN mprd p ON p.id = l.id_mprd JOIN mmarka m ON m.id = l.id_mmarka "
                          "%3 JOIN mcharg c ON c.id = l.id_mcharg WHERE %4 GROUP BY p.id, m.id, c.id "
                          "ORDER BY MIN(p.name), MIN(m.name), IFNULL(MIN(c.name), ''), p.id, m.id, c.id")
                            .arg(firstPriceOn(S("p")), t.lines, process ? QString() : S("LEFT"), commonWhere(false, process, false));
    // Adds up pieces by id and remembers the order in which the ids were first met, which a QHash
    // does not keep. Rows A/X 5, A/Y 3 and B/X 2 give qualities A 8 and B 2, and markas X 7 and Y
    // 3. Keying by id keeps two entries of the same name apart.
    struct Tally {
        QVector<qint64> order;
        QHash<qint64, QPair<QString, Decimal>> by;
        void add(qint64 id, const QString& name, const Decimal& pcs)
        {
            auto it = by.find(id);
            if (it == by.end()) {
                order.append(id);
                // A new id starts at zero and falls through to the addition below, so its first
                // pieces are counted once.
                it = by.insert(id, {name, Decimal()});
            }
            it->second += pcs;
        }
    } qualities, markas, charges;
    QVector<QVariantList> lines;
    Decimal pcs, weight, amt;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const QString q = r.text(1).trimmed(), m = r.text(3).trimmed(), c = r.text(5).trimmed();
            const Decimal p = r.decimal(6), w = r.decimal(7), a = r.decimal(8);
            lines.append({q, m, c, num(p), num(w), num(ratio(a, r.text(9) == u"P" ? p : w)), num(a)});
            qualities.add(r.integer(0), q, p);
            markas.add(r.integer(2), m, p);
            // The statement returns 0 for a line without a charge. Such lines stay in the table
            // and its total but not in the charges block, so "Total Charges" can be lower than the
            // total pieces.
            if (r.integer(4)) charges.add(r.integer(4), c, p);
            pcs += p;
            weight += w;
            amt += a;
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;
    startReport(rep, {150, 100, 100, 70, 70, 70, 70},
                {S("QUALITY"), S("MARKA"), S("CHARGE"), S("PCS"), S("WEIGHT/MTR"), S("RATE"), S("AMOUNT")}, true);
    rep.hdng = S("Quality/Marka/Charges Summary Of book :") + chosen(m_book);
    rep.hdng1 = secondLine(false);
    rep.pg_head();
    for (const QVariantList& l : lines) rep.writeLine(l);
    // This rate divides by all pieces, even when some rows above were priced on their weight.
    rep.writeLine({S("Total"), QString(), QString(), num(pcs), num(weight), num(ratio(amt, pcs)), num(amt)},
                  {kTotalText, kTotalText, kTotalText, kTotalNumber, kTotalNumber, kTotalNumber, kTotalNumber});
    const auto block = [&rep](const Tally& t, const QString& closing) {
        rep.newline();
        Decimal sum;
        for (qint64 id : t.order) {
            // value() returns a copy; binding it to a const reference keeps that copy alive for
            // the loop's body.
            const auto& [name, p] = t.by.value(id);
            rep.writeLine({name, num(p)});
            sum += p;
        }
        rep.writeLine({closing, num(sum)}, {QString(), kTotalNumber});
    };
    // Rows arrive sorted by quality name, so this block is in name order. Markas and charges
    // follow in the order they first appeared under the qualities.
    block(qualities, S("Total Qlt"));
    block(markas, S("Total Marka"));
    block(charges, S("Total Charges"));
    return Outcome::Done;
}

ReportScreen::Outcome anacprdpur::chargeRegister(xmlobj& rep)
{
    // As in costCentreSummary, type 2 requires a charge on the line and honours the charge filter,
    // while type 1 keeps lines without one.
    const bool process = m_bookType == 2;
    const PurchaseTables t = purchaseTables(m_bookType);
    const QString sql = S("SELECT l.bn, l.date, a.name, p.name, m.name, IFNULL(c.name, ''), l.pcs, l.meter, l.priceon, l.price, l.amt "
                          "FROM %1 l JOIN mprd p ON p.id = l.id_mprd JOIN mas a ON a.id = l.id_mas JOIN mmarka m ON m.id = l.id_mmarka "
                          "%2 JOIN mcharg c ON c.id = l.id_mcharg WHERE %3 ORDER BY l.date, p.name, m.name, IFNULL(c.name, ''), l.euid")
                            .arg(t.lines, process ? QString() : S("LEFT"), commonWhere(false, process, false));
    QVector<QVariantList> lines;
    Decimal qty, amt;
    if (!fetchRows(sql, [&](const RawRow& r) {
            // The quantity is the one the line is priced on: pieces for "P", else the meter
            // column.
            const Decimal q = r.text(8) == u"P" ? r.decimal(6) : r.decimal(7), a = r.decimal(10);
            // The parts are cut to 15, 10 and 10 characters, so with the two blanks the
            // description is at most 37 long.
            const QString desc = r.text(3).trimmed().left(15) + u' ' + r.text(4).trimmed().left(10) + u' ' + r.text(5).trimmed().left(10);
            lines.append({r.text(0).trimmed(), analysis::shortDate(r.text(1)), r.text(2).trimmed(), desc, num(q), num(r.decimal(9)), num(a)});
            qty += q;
            amt += a;
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;
    rep.autofitcols = true;
    startReport(rep, {150, 150, 150, 150, 150, 150, 150}, {S("BNO."), S("DATE"), S("PARTY"), S("DESC"), S("QTY/KG"), S("RATE"), S("AMOUNT")}, true);
    rep.hdng = S("Product Wise Purchase Summary Of book :") + chosen(m_book);
    QString second = secondLine(false);
    if (m_productTick->isChecked()) second += u' ' + chosen(m_product);
    if (m_partyTick->isChecked()) second += u' ' + chosen(m_party);
    if (m_chargeTick && m_chargeTick->isChecked()) second += u' ' + chosen(m_charge);
    rep.hdng1 = second;
    rep.pg_head();
    // Four styles for seven columns: only the text columns are given the narrow style.
    const QStringList styles{kNarrow, kNarrow, kNarrow, kNarrow};
    for (const QVariantList& l : lines) rep.writeLine(l, styles);
    // The total quantity adds pieces and metres as they come. A line of 10 pieces for 1000 and one
    // of 50 metres for 500 give 60, and a rate of 25.
    rep.writeLine({S("Total"), QString(), QString(), QString(), num(qty), num(ratio(amt, qty)), num(amt)},
                  {kTotalText, kTotalText, kTotalText, kTotalText, kTotalNumber, kTotalNumber, kTotalNumber});
    return Outcome::Done;
}

ReportScreen::Outcome anacprdpur::otherRegister(xmlobj& rep)
{
    // A yarn book's lines lie in the grey tables.
    const PurchaseTables t = purchaseTables(m_bookType == 5 ? 5 : 3);
    // The name of the lines table tells whether the lines carry a process; commonWhere applies the
    // process filter only then.
    const bool consumables = t.lines == u"toprl";
    const QString sql = S("SELECT l.bn, l.date, a.name, p.name, l.pcs, l.meter, l.priceon, l.price, l.amt + IFNULL(l.adl, 0) "
                          "FROM %1 l JOIN %2 p ON p.id = l.id_mprd JOIN mas a ON a.id = l.id_mas WHERE %3 ORDER BY l.date, p.name, l.euid")
                            .arg(t.lines, t.products, commonWhere(consumables, false, true));
    QVector<QVariantList> lines;
    Decimal qty, amt;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const bool perPiece = r.text(6) == u"P";
            // The priced measure goes under QTY and the remaining one under Wt/Mtr. A line of 12
            // pieces and 30 metres shows 12 and 30 when priced per piece, else 30 and 12.
            const Decimal q = perPiece ? r.decimal(4) : r.decimal(5), other = perPiece ? r.decimal(5) : r.decimal(4), a = r.decimal(8);
            // The rate is the line's own price, while the amount includes adl, so quantity times
            // rate need not equal the amount shown.
            lines.append({r.text(0).trimmed(), analysis::shortDate(r.text(1)), r.text(2).trimmed(), r.text(3).trimmed().left(15), num(q),
                          num(other), num(r.decimal(7)), num(a)});
            qty += q;
            amt += a;
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;
    rep.autofitcols = true;
    startReport(rep, {90, 60, 150, 110, 70, 70, 70, 80},
                {S("BNO."), S("DATE"), S("PARTY"), S("DESC"), S("QTY"), S("Wt/Mtr"), S("RATE"), S("AMOUNT")}, true);
    rep.hdng = S("Product Wise Purchase Summary Of book :") + chosen(m_book);
    QString second = secondLine(false);
    if (m_productTick->isChecked()) second += u' ' + chosen(m_product);
    if (m_partyTick->isChecked()) second += u' ' + chosen(m_party);
    if (m_processTick->isChecked()) second += u' ' + chosen(m_process);
    rep.hdng1 = second;
    rep.pg_head();
    const QStringList styles{kNarrow, kNarrow, kNarrow, kNarrow};
    for (const QVariantList& l : lines) rep.writeLine(l, styles);
    // The Wt/Mtr cell stays empty because that column mixes pieces and metres from line to line.
    rep.writeLine({S("Total"), QString(), QString(), QString(), num(qty), QString(), num(ratio(amt, qty)), num(amt)},
                  {kTotalText, kTotalText, kTotalText, kTotalText, kTotalNumber, kTotalText, kTotalNumber, kTotalNumber});
    return Outcome::Done;
}

void registerPurchaseProductScreens()
{
    // The factory builds a new screen on each call, so the cost centre setting is read anew
    // whenever the screen is made.
    registerScreen(S("forms\\invr\\anacprdpur"), []() -> std::unique_ptr<QDialog> { return std::make_unique<anacprdpur>(); });
}
