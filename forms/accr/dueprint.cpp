/*
 * Turns the lines shown on the outstanding screen into printed workbooks. dueLayout picks a layout
 * from the options and printDues sends the facts to its print. The workbook prints here share one
 * path: beginDueLayout sets up a local xmlobj, rows are added at its next free row, totals follow,
 * and xmlshow ends the print and gives the result. Rows therefore appear in the order they are
 * written. The pair layouts and Style 2 first group the lines with dueParties, whose pointers
 * refer into the caller's facts, while the summary prints the lines as they stand.
 */
#include "dueprint.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "duedmp.h"
#include "memo.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

const QString kHeadStyle = QStringLiteral("Str_Ar-B-10-U");
const QString kListTitle = QStringLiteral("Str-Ar-B-C-12");
const QString kListHead = QStringLiteral("Str_Colh1-B");

using accr::amount;

// Separates real bill and part lines from the others by the date text: a blank line, an empty date
// or one starting with a dash is no detail line. dueParties relies on this to keep such rows out
// of the party sums.
bool detail(const DueLine& l) { return !l.blank && !l.bdate.isEmpty() && !l.bdate.startsWith(u'-'); }

// DD/MM/YYYY as YYYYMMDD.
QString serverDate(const QString& ddmmyyyy) { return ddmmyyyy.mid(6, 4) + ddmmyyyy.mid(3, 2) + ddmmyyyy.left(2); }

// These short forms forward to the shared functions of the header, so the layouts here and the
// other outstanding prints write their rows alike.
QString shortDate(const QString& ddmmyyyy) { return dueShortDate(ddmmyyyy); }
QVariant days(int d) { return dueDaysCell(d); }
void spanRow(xmlobj& rep, const QString& text, int across, const QString& style = kHeadStyle) { dueSpanRow(rep, text, across, style); }
void totalRow(xmlobj& rep, const QHash<int, QVariant>& cells) { dueTotalRow(rep, cells); }
void bodyRow(xmlobj& rep, const QVector<DueColumn>& cols, const QVariantList& values, const QVariant& height = {})
{
    dueBodyRow(rep, cols, values, height);
}

// ---- Layout choice -------------------------------------------------------------------------

struct LayoutRule {
    // A rule of 1 asks for the option to be on and -1 ignores it; the style range includes both
    // ends.
    int summary;        // 1 summary only or filter group summary; -1 either
    int styleFrom, styleTo;
    int dotMatrix;      // -1 either
    int specialRate;    // -1 either
    DueLayout layout;
};
// Order decides, because dueLayout stops at the first fit. Style 1 with both dot matrix and
// special rate on gives DotMatrixStyle1, and the plain Style1 rule must stay behind the two
// narrower ones or they would never be reached. Style 4 without a summary fits no rule and ends as
// None.
const LayoutRule kLayouts[] = {
    {1, 1, 11, -1, -1, DueLayout::Summary},
    {-1, 1, 1, 1, -1, DueLayout::DotMatrixStyle1},
    {-1, 1, 1, -1, 1, DueLayout::SpecialRate},
    {-1, 1, 1, -1, -1, DueLayout::Style1},
    {-1, 2, 3, -1, -1, DueLayout::Style2},
};
// A negative rule accepts either value; otherwise 1 needs true and 0 needs false.
bool fits(int rule, bool v) { return rule < 0 || (rule == 1) == v; }

// ---- Titles by filter kind -----------------------------------------------------------------

struct TitleRule {
    DueLayout layout;
    const char* kind;       // nullptr: any kind
    bool groupSummary;      // the rule needs "Filter Group Summary" (only for summaries)
    const char* hdng;
    bool withName;
    bool agentLine;         // hdng1 "City & Phone No. : ..."
};
// Searched from the top by dueTitles, so within a layout the rules for a certain filter kind or
// for the group summary must come before the general one with a null kind. Placed first, the
// general rule would hide them.
const TitleRule kTitles[] = {
    {DueLayout::Style1, "AGT", false, "Out Standing  of Agent :", true, true},
    {DueLayout::Style1, nullptr, false, "Out Standing  of :", true, false},
    {DueLayout::Style2, nullptr, false, "Out Standing  of :", true, false},
    {DueLayout::Summary, "MAS", false, "Out Standing Summary ", false, false},
    {DueLayout::Summary, nullptr, true, "Out Standing Summary ", false, false},
    {DueLayout::Summary, nullptr, false, "Out Standing Summary of :", true, false},
};

// Style 2's widths of its first four columns by interest and ageing.
struct Style2Widths {
    bool interest, ageing;
    int w[4];
};
// The four rows cover each combination of the two options. The first columns shrink as optional
// ones are added: with both on they take 55+80+65+35 = 235 points, and interest (55) and ageing
// (234) bring the row to 524.
const Style2Widths kStyle2Widths[] = {
    {true, true, {55, 80, 65, 35}},
    {false, true, {75, 80, 75, 35}},
    {true, false, {95, 95, 95, 50}},
    {false, false, {100, 100, 100, 100}},
};

// Limits of 30, 60 and 90 give "30 Days ", "60 Days ", "90 Days " and ">90 Days ": the fourth
// heading reuses the third limit for whatever is older.
QStringList ageingHeadings(const DueOptions& o)
{
    const auto d = [](int n) { return QString::number(n) + QStringLiteral(" Days "); };
    return {d(o.ag11), d(o.ag22), d(o.ag33), u'>' + d(o.ag33)};
}

// The party's serial, name and city; and its phones, SMS number and folio.
QString folio(const DueLine& l) { return l.lfno.trimmed().isEmpty() ? QString() : QStringLiteral(", Folio:") + l.lfno.trimmed(); }

// Sums of bills and parts of a list of detail lines.
struct BillPartSums {
    Decimal bills, parts;
};
// Adds both amounts of each line, whichever list it is given; the caller takes the field that
// belongs to its list.
BillPartSums sums(const QVector<const DueLine*>& lines)
{
    BillPartSums s;
    for (const DueLine* l : lines) {
        s.bills += l->bamt;
        s.parts += l->pamt;
    }
    return s;
}

// Style 1 and the special rate: the pair layouts.
enum class PairKind { Style1, SpecialRate };

// Both kinds have eight columns, but the bill detail in column 5 of the special rate moves the
// part amount from column 7 to 8. pairValues must return its values in this same order, and
// partCol in pairPrint must agree with it.
QVector<DueColumn> pairColumns(PairKind k)
{
    const QString cell1 = QStringLiteral("Str_Cell1"), no1 = QStringLiteral("No_Cell1"), no9 = QStringLiteral("No_Cell9");
    if (k == PairKind::Style1)
        return {{QStringLiteral("BILL DATE"), 60, cell1}, {QStringLiteral("BILL NO"), 80, cell1}, {QStringLiteral("AMOUNT"), 65, no1},
                {QStringLiteral("DAYS"), 40, no9},        {QStringLiteral("REF NO"), 40, cell1},  {QStringLiteral("PART DATE"), 60, cell1},
                {QStringLiteral("AMOUNT"), 65, no1},      {QStringLiteral("DAYS"), 40, no9}};
    return {{QStringLiteral("BILL\nDATE"), 60, cell1}, {QStringLiteral("BILL\nNO"), 80, cell1},
            {QStringLiteral("AMOUNT"), 65, no1},       {QStringLiteral("DAYS"), 40, no9},
            {QStringLiteral("BILL DETAIL"), 40, QStringLiteral("Str_Arn-8")},
            {QStringLiteral("REF NO"), 60, cell1},     {QStringLiteral("PART DATE"), 65, cell1},
            {QStringLiteral("AMOUNT"), 40, no1}};
}

// A side without an entry fills its cells with empty text or invalid values, so the other side
// keeps its columns.
QVariantList pairValues(PairKind k, const DuePair& p)
{
    const DueLine *b = p.bill, *t = p.part;
    if (k == PairKind::Style1)
        return {b ? b->bdate : QString(), b ? b->bn : QString(), b ? amount(b->bamt) : QVariant(), b ? days(b->days) : QVariant(),
                t ? t->bn : QString(), t ? t->bdate : QString(), t ? amount(t->pamt) : QVariant(), t ? days(t->days) : QVariant()};
    // The reference is the first 15 characters of the part's remark, or the part's number when the
    // remark is blank.
    QString ref;
    if (t) ref = t->rem.trimmed().isEmpty() ? t->bn : t->rem.left(15);
    // dueBillDetail is given the full bill date, not the shortened one, because its lookup cuts a
    // four-digit year out of the text. It queries the database, so this layout costs up to two
    // statements for each bill.
    return {b ? shortDate(b->bdate) : QString(), b ? b->bn : QString(), b ? amount(b->bamt) : QVariant(),
            b ? days(b->days) : QVariant(), b ? dueBillDetail(b->id_mas, b->bdate, b->bn) : QString(), ref,
            t ? shortDate(t->bdate) : QString(), t ? amount(t->pamt) : QVariant()};
}

// For each party it writes two head rows, the pair rows, the totals and the net due, then adds the
// party's sums to the grand total. Bills of 1000 and 500 with a part of 600 show a net due of 900.
bool pairPrint(PairKind k, const DuePrintFacts& f)
{
    const bool special = k == PairKind::SpecialRate;
    const QVector<DueColumn> cols = pairColumns(k);
    xmlobj rep;
    beginDueLayout(rep, cols, dueTitles(DueLayout::Style1, f), f.autofit, QStringLiteral("Portrait"), f.leftMargin);
    // This has to follow beginDueLayout, which sets both autofit flags itself and would overwrite
    // the values given here.
    if (special) rep.autofitcols = rep.autofitrows = true;
    // Bill and reference numbers ("GST/24-25/10001") keep to one line: their columns widen.
    else rep.widecols = {2, 5};
    const int partCol = special ? 8 : 7;
    // The special rate's rows take the height of their bill detail.
    const QVariant height = special ? QVariant(QString()) : QVariant();

    BillPartSums grand;
    int serial = 0;
    for (const DueParty& p : dueParties(f.lines)) {
        const DueLine& l = *p.first;
        spanRow(rep, QStringLiteral("%1, %2, %3").arg(QString::number(++serial).leftJustified(6), l.NAME.trimmed(), l.city.trimmed()), 7);
        const QString sms = special ? QString() : QString::number(l.smsno) + u' ';
        spanRow(rep, QStringLiteral("      , %1, %2, %3%4").arg(l.phone1.trimmed(), l.phone2.trimmed(), sms, folio(l)), 7);
        for (const DuePair& pair : duePairRows(p)) bodyRow(rep, cols, pairValues(k, pair), height);
        // Bills are summed from the bill list and parts from the part list. A line carrying both
        // amounts stands in both lists, so taking both fields from each would count it twice.
        const BillPartSums s = {sums(p.bills).bills, sums(p.parts).parts};
        totalRow(rep, {{1, QStringLiteral("Party Total")}, {3, amount(s.bills)}, {partCol, amount(s.parts)}});
        spanRow(rep, QStringLiteral("Net Due of Party : ") + (s.bills - s.parts).toString(2), 5);
        rep.newline();
        grand.bills += s.bills;
        grand.parts += s.parts;
    }
    totalRow(rep, {{1, QStringLiteral("Grand Total")}, {3, amount(grand.bills)}, {partCol, amount(grand.parts)}});
    spanRow(rep, QStringLiteral("Total Due : ") + (grand.bills - grand.parts).toString(2), 5);
    if (!special)
        spanRow(rep, QStringLiteral("Bank Detail: %1 %2").arg(setting(QStringLiteral("CBANK1")).toText().trimmed(),
                                                               setting(QStringLiteral("CBANK2")).toText().trimmed()), 8);
    // The debit-note list goes below the grand total and must be written before xmlshow ends the
    // report. It does not enter the totals above it.
    if (f.opts.FltrMasName == QLatin1String("MAS")) drnotemaswise(rep, f);
    else if (f.opts.FltrMasName == QLatin1String("AGT")) drnoteagtwise(rep, f);
    return rep.xmlshow();
}

// Reads the pending notes completely before writing anything, so a failed read or an empty result
// leaves the report without a heading for a list that has no rows.
void drNoteList(xmlobj& rep, const DuePrintFacts& f, bool agentWise)
{
    Connection* c = Connection::get(ctx().compcn);
    struct Memo {
        QString date, slno, text;
        Decimal netamt;
    };
    QVector<Memo> memos;
    const QString sql = dueDrNoteSql(f, agentWise);
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            // The indexes follow the select list of dueDrNoteSql: date, number, two remarks, name,
            // city, amount. Change both together. An agent's list shows name and city, since its
            // notes belong to several parties; a party's list shows the remarks.
            const auto t = [&](unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
            Memo m;
            m.date = c8toc8(t(0));
            m.slno = t(1);
            m.text = agentWise ? t(4) + u' ' + t(5) : t(2) + u' ' + t(3);
            m.netamt = r.decimal(6);
            memos.append(m);
        }) < 0) {
        std::fprintf(stderr, "outstanding: the pending debit notes could not be read: %s\n", qPrintable(sql));
        return;
    }
    if (memos.isEmpty()) return;
    rep.newline();
    rep.newline();
    rep.setvalue(rep.lastaddrow, 1, QStringLiteral("Peding Debit Note List"), kListTitle, 7);
    rep.newline();
    // Writes one row of the list for heading, notes and total alike. The text in column 3 merges
    // three further columns, 3 to 6, so the amount lands in column 7.
    const auto row = [&](const QVariant& c1, const QVariant& c2, const QVariant& c3, const QVariant& c7, const QString& style,
                         const QString& amountStyle) {
        const int r = rep.lastaddrow;
        rep.setvalue(r, 1, c1, style);
        rep.setvalue(r, 2, c2, style);
        rep.setvalue(r, 3, c3, style, 3);
        rep.setvalue(r, 7, c7, amountStyle);
        rep.newline();
    };
    row(QStringLiteral("Date"), QStringLiteral("DR.NO"), agentWise ? QStringLiteral("PARTY") : QStringLiteral("Remark"),
        QStringLiteral("AMOUNT"), kListHead, kListHead);
    Decimal total;
    for (const Memo& m : memos) {
        row(m.date, m.slno, m.text, amount(m.netamt), QStringLiteral("Str_Cell8"), QStringLiteral("No_Cell13"));
        total += m.netamt;
    }
    row(QString(), QString(), QStringLiteral("TOTAL"), amount(total), kListHead, QStringLiteral("No_Colh1-B"));
}

} // namespace

// "05/04/2024" becomes "05/04/24": the first six characters and the last two of the year. Text
// shorter than ten characters comes back unchanged, which covers empty dates.
QString dueShortDate(const QString& ddmmyyyy) { return ddmmyyyy.size() >= 10 ? ddmmyyyy.left(6) + ddmmyyyy.mid(8, 2) : ddmmyyyy; }

QVariant dueDaysCell(int d) { return d == 0 ? QVariant() : QVariant(d); }

// The writer's merge argument counts the columns beyond the first, hence `across` less one.
void dueSpanRow(xmlobj& rep, const QString& text, int across, const QString& style)
{
    rep.setvalue(rep.lastaddrow, 1, text, style, across - 1);
    rep.newline();
}

// Clears the writer's row lists first, since they belong to the report and would otherwise carry
// cells of the previous total into this one. Keys count from 1 and the lists from 0, so key 3
// fills index 2; a key of 0 is not allowed.
void dueTotalRow(xmlobj& rep, const QHash<int, QVariant>& cells, const QHash<int, QString>& codes)
{
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.colhdngs1);
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) rep.xmlrow1[it.key() - 1] = it.value();
    for (auto it = codes.constBegin(); it != codes.constEnd(); ++it) rep.colhdngs1[it.key() - 1] = it.value();
    rep.nolnprint = 1;
    rep.pg_ftline();
}

void dueBodyRow(xmlobj& rep, const QVector<DueColumn>& cols, const QVariantList& values, const QVariant& height)
{
    for (int c = 0; c < cols.size(); ++c) {
        // Missing and invalid values are written as empty text, so each column still gets its
        // style. A caller may therefore pass a short list, as cmdsumm does for its phone row.
        const QVariant& v = c < values.size() ? values[c] : QVariant();
        rep.setvalue(rep.lastaddrow, c + 1, v.isValid() ? v : QVariant(QString()), cols[c].style, 0, height);
    }
    rep.newline();
}

DueLayout dueLayout(const DueOptions& o, bool dotMatrix)
{
    // Either summary option counts as a summary here; dueTitles later tells the group summary
    // apart by fgrpsum1.
    const bool summary = o.sumonly1 || o.fgrpsum1;
    for (const LayoutRule& r : kLayouts)
        if (fits(r.summary, summary) && o.style1 >= r.styleFrom && o.style1 <= r.styleTo && fits(r.dotMatrix, dotMatrix) &&
            fits(r.specialRate, o.is_sprate))
            return r.layout;
    return DueLayout::None;
}

// Takes the first rule that fits. A layout without a rule gets only the as-on date in hdng2, the
// other two lines staying empty.
DueTitles dueTitles(DueLayout layout, const DuePrintFacts& f)
{
    DueTitles t;
    t.hdng2 = QStringLiteral("AS ON DATE : ") + dtoc(f.opts.date1);
    // The special rate has no rules of its own and borrows the titles of Style 1.
    const DueLayout family = layout == DueLayout::SpecialRate ? DueLayout::Style1 : layout;
    for (const TitleRule& r : kTitles) {
        if (r.layout != family || (r.kind && f.opts.FltrMasName != QLatin1String(r.kind)) || (r.groupSummary && !f.opts.fgrpsum1))
            continue;
        t.hdng = QLatin1String(r.hdng) + (r.withName ? f.entry.name.trimmed() : QString());
        if (r.agentLine)
            t.hdng1 = QStringLiteral("City & Phone No. : %1, %2, %3").arg(f.entry.city.trimmed(), f.entry.phone.trimmed(), f.entry.phone2.trimmed());
        break;
    }
    return t;
}

// Needs a fresh xmlobj, as it appends to colidx. Columns and titles are filled in before pg_head
// is called for the page head. Settings that differ from the ones made here, such as widecols or
// the autofit flags, are set by the caller afterwards.
void beginDueLayout(xmlobj& rep, const QVector<DueColumn>& cols, const DueTitles& t, bool autofit, const QString& orientation,
                    const QString& leftMargin)
{
    rep.pgorient = orientation;
    rep.pml = Decimal::fromString(leftMargin);
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    rep.autofitcols = autofit;
    rep.autofitrows = false;
    for (int c = 0; c < cols.size(); ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(cols[c].width)});
        rep.colhdng1[c] = cols[c].heading;
    }
    rep.hdng = t.hdng;
    rep.hdng1 = t.hdng1;
    rep.hdng2 = t.hdng2;
    rep.pg_head();
    rep.sh = rep.titleRows();   // the first page holds its titles beyond the page's lines
}

// The result holds pointers into `lines`, so that vector must outlive it and stay unmodified. A
// temporary must not be passed. A line with neither amount is kept in the party's lines but in
// neither of its two side lists.
QVector<DueParty> dueParties(const QVector<DueLine>& lines, bool byNameAndCity)
{
    QVector<DueParty> out;
    QHash<qint64, int> byId;
    QHash<QString, int> byName;
    for (const DueLine& l : lines) {
        if (!detail(l)) continue;
        const int next = int(out.size());
        // Returns the party's index if the key is known, otherwise stores and returns `next`.
        // Stored indexes are below the current size, so getting `next` back means a new party,
        // which the caller must append at once to keep index and vector in step.
        const auto place = [next](auto& hash, const auto& key) {
            const auto it = hash.constFind(key);
            return it != hash.constEnd() ? *it : *hash.insert(key, next);
        };
        // The separator keeps name and city apart in the key: without it "AB" with "C" and "A"
        // with "BC" would fall into one party.
        const int at = byNameAndCity ? place(byName, l.NAME.trimmed() + u'\x1f' + l.city.trimmed()) : place(byId, l.id_mas);
        if (at == next) {
            out.append(DueParty());
            out.last().first = &l;
        }
        DueParty& p = out[at];
        p.lines.append(&l);
        if (!l.bamt.isZero()) p.bills.append(&l);
        if (!l.pamt.isZero()) p.parts.append(&l);
    }
    return out;
}

// Pairs by position only; a bill and the part beside it need not belong together. Three bills and
// one part give three rows, the last two with a null part, because value() returns a null pointer
// past the end of a list.
QVector<DuePair> duePairRows(const DueParty& p)
{
    QVector<DuePair> out(std::max(p.bills.size(), p.parts.size()));
    for (int k = 0; k < out.size(); ++k) {
        out[k].bill = p.bills.value(k);
        out[k].part = p.parts.value(k);
    }
    return out;
}

// Takes notes dated up to and including the as-on date. The join to mas drops a note whose party
// is not found there, while the left join to magt keeps notes without an agent. drNoteList reads
// the columns by position, so their order is fixed.
QString dueDrNoteSql(const DuePrintFacts& f, bool agentWise)
{
    return QStringLiteral("SELECT h.date, h.slno, h.remark, h.remarkb, m.name, m.city, h.netamt FROM tdrnh h"
                          " JOIN mas m ON m.id = h.id_mas LEFT JOIN magt a ON a.id = h.id_magt"
                          " WHERE h.date <= %1 AND h.%2 = %3 AND %4 ORDER BY a.name, h.date, h.slno")
        .arg(sqlq(dtos(f.opts.date1)), agentWise ? QStringLiteral("id_magt") : QStringLiteral("id_mas"), tin(f.entry.id),
             memoPendingSql(QStringLiteral("h")));
}

// Tests the filter kind itself, so a print may call it unconditionally; the entry's id is only
// used as a party id when the kind is "MAS".
void drnotemaswise(xmlobj& rep, const DuePrintFacts& f)
{
    if (f.opts.FltrMasName == QLatin1String("MAS")) drNoteList(rep, f, false);
}

void drnoteagtwise(xmlobj& rep, const DuePrintFacts& f)
{
    if (f.opts.FltrMasName == QLatin1String("AGT")) drNoteList(rep, f, true);
}

// Works in two steps: the first line matching party, number and date gives the invoice's uid, then
// that invoice's lines are grouped into texts. Having no row and having no connection both return
// empty text without a message.
QString dueBillDetail(qint64 party, const QString& bdate, const QString& bn)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {};
    // The shown number can carry "$" and "*" marks; they are removed so that it can equal the
    // stored number.
    QString bill = bn;
    bill.remove(u'$');
    bill.remove(u'*');
    bill = bill.trimmed();
    const auto refused = [](const QSqlQuery& q) {
        std::fprintf(stderr, "outstanding: the bill detail could not be read: %s\n", qPrintable(q.lastError().text()));
        return QString();
    };
    QSqlQuery q(c->db());
    q.prepare(QStringLiteral("SELECT uid FROM tslsl WHERE id_mas = ? AND TRIM(bn) = ? AND date = ? ORDER BY euid LIMIT 1"));
    q.addBindValue(party);
    q.addBindValue(bill);
    q.addBindValue(serverDate(bdate));
    if (!q.exec()) return refused(q);
    if (!q.next()) return {};
    const qint64 invoice = q.value(0).toLongLong();
    // Releases the first result before the second statement runs on the same connection.
    q.finish();
    QSqlQuery g(c->db());
    g.prepare(QStringLiteral(
        "SELECT TRIM(p.name), CAST(p.cut AS CHAR), l.priceon, CAST(l.sprate AS CHAR), CAST(SUM(l.pcs) AS CHAR), CAST(SUM(l.meter) AS CHAR),"
        " SUBSTRING_INDEX(GROUP_CONCAT(IFNULL(l.sn, 0) ORDER BY l.euid), ',', 1)"
        " FROM tslsl l LEFT JOIN mprd p ON p.id = l.id_mprd WHERE l.uid = ?"
        " GROUP BY p.name, p.cut, l.priceon, l.sprate ORDER BY p.name, p.cut, l.priceon, l.sprate"));
    g.addBindValue(invoice);
    if (!g.exec()) return refused(g);
    QStringList texts;
    // The amounts are fetched as text and parsed into Decimal, which avoids a detour through
    // binary floating point.
    const auto n = [&](int i) { return Decimal::fromString(g.value(i).toString()).toString(2); };
    while (g.next()) {
        const QString mode = g.value(2).toString().trimmed();
        const bool meters = mode == QLatin1String("M") || mode == QLatin1String("F");
        texts << QStringLiteral("%1 %2 %3 %4@%5%6").arg(g.value(0).toString().trimmed().left(10), n(1), meters ? n(5) : n(4), mode, n(3),
                                                        g.value(6).toString().trimmed() == QLatin1String("1") ? QStringLiteral("(N)") : QString());
    }
    return texts.join(u'\n');
}

bool cmdstyle1(const DuePrintFacts& f) { return pairPrint(PairKind::Style1, f); }
bool cmdstyle_sprate(const DuePrintFacts& f) { return pairPrint(PairKind::SpecialRate, f); }

// The standard form of Style 2: a single head row that ignores the serial, and the bill number as
// it stands.
bool cmdstyle2(const DuePrintFacts& f)
{
    DueStyle2Form form;
    form.head = [](const DueParty& p, int) {
        const DueLine& h = *p.first;
        return QStringList{QStringLiteral("%1, %2, %3, %4 %5 %6").arg(h.NAME.trimmed(), h.city.trimmed(), h.phone1.trimmed(), h.phone2.trimmed(),
                                                                      QString::number(h.smsno), folio(h))};
    };
    form.billNo = [](const DueLine& l) { return l.bn; };
    return dueStyle2(f, form);
}

// Prints bills and parts in one amount column, in report order. The form's head and billNo are
// called without a check, so both must be set.
bool dueStyle2(const DuePrintFacts& f, const DueStyle2Form& form)
{
    const DueOptions& o = f.opts;
    const int* w = kStyle2Widths[0].w;
    for (const Style2Widths& r : kStyle2Widths)
        if (r.interest == o.intp1 && r.ageing == o.ageing1) w = r.w;
    const QString cell1 = QStringLiteral("Str_Cell1"), no1 = QStringLiteral("No_Cell1");
    QVector<DueColumn> cols = {{QStringLiteral("BILL DATE"), w[0], cell1}, {QStringLiteral("BILL NO"), w[1], cell1},
                               {QStringLiteral("AMOUNT"), w[2], no1}, {QStringLiteral("DAYS"), w[3], QStringLiteral("No_Cell9")}};
    if (o.intp1) cols.append({QStringLiteral("INTEREST"), 55, no1});
    if (o.ageing1) {
        const QStringList h = ageingHeadings(o);
        for (int k = 0; k < 4; ++k) cols.append({h[k], k == 3 ? 60 : 58, no1});
    }
    xmlobj rep;
    beginDueLayout(rep, cols, dueTitles(DueLayout::Style2, f), f.autofit, QStringLiteral("Portrait"), f.leftMargin);
    const int across = int(cols.size());

    struct Sums {
        Decimal amt, intr, ag[4];
        void add(const DueLine& l, const Decimal& a)
        {
            amt += a;
            intr += l.intr;
            ag[0] += l.ag1, ag[1] += l.ag2, ag[2] += l.ag3, ag[3] += l.ag4;
        }
    };
    const auto total = [&](const QString& caption, const Sums& s) {
        QHash<int, QVariant> cells = {{1, caption}, {3, amount(s.amt)}};
        // The optional columns start at 5, after the four fixed ones. With both options on,
        // interest is column 5 and ageing 6 to 9; without interest, ageing moves to 5 to 8. This
        // must match the order in which the columns were appended above.
        int c = 5;
        if (o.intp1) cells.insert(c++, amount(s.intr));
        if (o.ageing1)
            for (const Decimal& a : s.ag) cells.insert(c++, amount(a));
        totalRow(rep, cells);
    };
    Sums grand;
    int serial = 0;
    for (const DueParty& p : dueParties(f.lines, form.byNameAndCity)) {
        for (const QString& head : form.head(p, ++serial)) spanRow(rep, head, across);
        Sums party;
        for (const DueLine* l : p.lines) {
            // A line without a bill amount counts as its part, negated, so the totals are net: a
            // bill of 1000 and a part of 400 give 600.
            const Decimal a = l->bamt.isZero() ? -l->pamt : l->bamt;
            QVariantList v = {l->bdate, form.billNo(*l), amount(a), days(l->days)};
            if (o.intp1) v << amount(l->intr);
            if (o.ageing1) v << amount(l->ag1) << amount(l->ag2) << amount(l->ag3) << amount(l->ag4);
            bodyRow(rep, cols, v);
            if (form.remarkRows && !l->rem.trimmed().isEmpty())
                spanRow(rep, u'(' + l->rem.trimmed() + u')', 4, QStringLiteral("Str_Arn-9"));
            party.add(*l, a);
            grand.add(*l, a);
        }
        total(QStringLiteral("Party Total"), party);
        rep.newline();
    }
    total(QStringLiteral("Grand Total"), grand);
    return rep.xmlshow();
}

// Needs no grouping, as it writes one row for each line of OUTPUT, with a further row below for
// the phones if there are any. The ageing columns are printed whatever the ageing option says.
bool cmdsumm(const DuePrintFacts& f)
{
    const DueOptions& o = f.opts;
    const QStringList a = ageingHeadings(o);
    const QString no1 = QStringLiteral("No_Cell1"), cell1 = QStringLiteral("Str_Cell1");
    const QVector<DueColumn> cols = {{QStringLiteral("S.No."), 40, QStringLiteral("No_Cell9")},
                                     {QStringLiteral("PARTY NAME"), 150, cell1},
                                     {QStringLiteral("CITY "), 100, cell1},
                                     {QStringLiteral("NET DUE"), 80, no1},
                                     {a[0], 80, no1}, {a[1], 80, no1}, {a[2], 80, no1}, {a[3], 80, no1}};
    xmlobj rep;
    beginDueLayout(rep, cols, dueTitles(DueLayout::Summary, f), f.autofit, QStringLiteral("Landscape"), f.leftMargin);
    Decimal net, ag[4];
    for (const DueLine& l : f.lines) {
        QString name = l.NAME;
        // leftJustified pads the name to 30 characters but does not cut a longer one, so the folio
        // always follows the whole name.
        if (!l.blank && !l.lfno.trimmed().isEmpty()) name = l.NAME.leftJustified(30) + QStringLiteral("  , Folio No.:") + l.lfno.trimmed();
        bodyRow(rep, cols, {l.sno ? QVariant(l.sno) : QVariant(), name, l.city, amount(l.Netdue), amount(l.ag1), amount(l.ag2),
                            amount(l.ag3), amount(l.ag4)});
        if (!l.phone1.trimmed().isEmpty() || !l.phone2.trimmed().isEmpty()) {
            QString phones = l.phone1.trimmed();
            if (!l.phone2.trimmed().isEmpty()) phones += u',' + l.phone2.trimmed();
            bodyRow(rep, cols, {QVariant(), phones});
        }
        // Lines with serial 0 are printed with an empty number but kept out of the totals; only
        // numbered lines add up.
        if (l.sno == 0) continue;
        net += l.Netdue;
        ag[0] += l.ag1, ag[1] += l.ag2, ag[2] += l.ag3, ag[3] += l.ag4;
    }
    totalRow(rep, {{3, QStringLiteral("Total")}, {4, amount(net)}, {5, amount(ag[0])}, {6, amount(ag[1])}, {7, amount(ag[2])},
                   {8, amount(ag[3])}});
    return rep.xmlshow();
}

// Returns the chosen print's own result. None writes a message to standard error and returns
// false, so the caller sees it as a failed print.
bool printDues(DueLayout layout, const DuePrintFacts& f)
{
    switch (layout) {
    case DueLayout::Summary: return cmdsumm(f);
    case DueLayout::SpecialRate: return cmdstyle_sprate(f);
    case DueLayout::Style1: return cmdstyle1(f);
    case DueLayout::Style2: return cmdstyle2(f);
    case DueLayout::DotMatrixStyle1: return DMP_style1(f);
    case DueLayout::None: break;
    }
    std::fprintf(stderr, "outstanding: no print layout fits the options\n");
    return false;
}
