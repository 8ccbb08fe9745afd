/*
 * Draws the sales challan register, or its product and packing summary, from one joined read of
 * the topenh headers and topenl lines. selectionSql turns the screen's choices into the query, and
 * draw relies on its sort order because it finds where a block starts or ends by comparing
 * neighbouring lines. draw then adds the colours from a second read over the same selection,
 * totals by product and packing, and writes headings, rows and totals into m_rep. layoutOf, rowOf
 * and sumsRow work from one column list, which keeps headings, cells and totals in step. run shows
 * the finished m_rep, while cells moves it out to its caller; both go on only when draw ends with
 * Done.
 */
#include "registersaleschallan.h"
#include "analysisframe.h"
#include "billingstate.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "repeatedtexts.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QMap>
#include <algorithm>

using challanregister::Output;

namespace {

// The constructor gives these two names to the lookups and the destructor gives the same ones to
// unUSE, so both ends must go on using the constants.
const QString kBooks = QStringLiteral("scrBookList");
const QString kParties = QStringLiteral("scrPartyList");
const QString kBold = QStringLiteral("Str_Ar-B-10,2");     // merged over the first three columns

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// One line as read (a header without a line has euid 0).
struct Line {
    // euid is the line's own key and also the key by which the colours are matched later; uid is
    // the challan's and repeats on each of its lines.
    qint64 uid = 0, party = 0, billUid = 0, euid = 0, product = 0;
    QString date, psno, partyName, city, bn, bndate;
    QString productName, chart, packing;
    qint64 packId = 0;
    // masterCut is the cut of the product master (p.cut) and goes into the product's name in the
    // totals; cut is the line's own (l.cut) and fills the CUT column.
    Decimal masterCut, pcs, price, cut, meter;
    QString colour;
};

// Names what a column holds, independent of its position: layoutOf decides which kinds appear and
// in what order, and rowOf fills a cell by kind. A new kind needs a place in both.
enum class Col { Date, Bale, Party, Product, Chart, Packing, Pcs, Rate, Cut, Meter, Colour, ProgNo, BillNo, BillDate };
struct Column {
    Col kind;
    const char* heading;
    int width;
};

// The columns of one run, left to right. Cell lists built from it have one entry per column, so an
// index from at() fits them.
struct Layout {
    QVector<Column> cols;
    // The position of a kind, or -1 when this run does not show it; callers must test for -1
    // before they index.
    int at(Col k) const
    {
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].kind == k) return i;
        return -1;
    }
};

// The block's own subject gets no column, since a heading row carries it: the party register has
// no PARTY and the quality register no PRODUCT. With the date register and only Cut & Meter ticked
// the result is DATE, BALE NO, PARTY, PRODUCT, PCS, RATE, CUT, METER, eight columns.
Layout layoutOf(Output out, bool chart, bool packing, bool cutMeter, bool colour, bool bills)
{
    Layout l;
    l.cols << Column{Col::Date, "DATE", 45} << Column{Col::Bale, "BALE NO", 50};
    if (out == Output::Party) l.cols << Column{Col::Product, "PRODUCT", 120};
    if (out == Output::Date) l.cols << Column{Col::Party, "PARTY", 200} << Column{Col::Product, "PRODUCT", 120};
    if (out == Output::Quality) l.cols << Column{Col::Party, "PARTY", 120};
    if (chart) l.cols << Column{Col::Chart, "CHART", 80};
    if (packing) l.cols << Column{Col::Packing, "PACKING", 80};
    l.cols << Column{Col::Pcs, "PCS", 50} << Column{Col::Rate, "RATE", 50};
    // The else on the next line belongs to this test: party and quality registers show METER
    // whatever is ticked and have no CUT, while the date register shows both or neither.
    if (out != Output::Date) l.cols << Column{Col::Meter, "METER", 60};
    else if (cutMeter) l.cols << Column{Col::Cut, "CUT", 35} << Column{Col::Meter, "METER", 60};
    if (colour) {
        if (out == Output::Date) l.cols << Column{Col::Colour, "COLOUR", 35} << Column{Col::ProgNo, "PROG.NO", 60};
        else l.cols << Column{Col::Colour, "COLOUR", 50} << Column{Col::ProgNo, "PROG.NO", 45};
    }
    if (bills) l.cols << Column{Col::BillNo, "BILL NO", 50} << Column{Col::BillDate, "DATE", 45};
    return l;
}

// A line's row; `first` adds the challan's own cells (date, slip, party of the date register,
// the bill when shown).
QVariantList rowOf(const Layout& l, const Line& x, bool first, bool partyAlways)
{
    QVariantList cells;
    // Walking the layout's columns gives exactly one cell per column, so a cell without a value
    // must still be added as an empty string or the later cells would shift left.
    for (const Column& c : l.cols) {
        switch (c.kind) {
        case Col::Date: cells << (first ? ctoc8(x.date.trimmed()) : QString()); break;
        case Col::Bale: cells << (first ? x.psno : QString()); break;
        case Col::Party:
            cells << (first || partyAlways ? x.partyName.trimmed() + u' ' + x.city.trimmed() : QString());
            break;
        case Col::Product: cells << x.productName; break;
        case Col::Chart: cells << x.chart; break;
        case Col::Packing: cells << x.packing; break;
        case Col::Pcs: cells << num(x.pcs); break;
        case Col::Rate: cells << num(x.price); break;
        case Col::Cut: cells << num(x.cut); break;
        case Col::Meter: cells << num(x.meter); break;
        case Col::Colour: cells << x.colour; break;
        // The landed challan lines hold no programme number.
        case Col::ProgNo: cells << QString(); break;
        case Col::BillNo: cells << (first ? x.bn : QString()); break;
        case Col::BillDate: cells << (first ? ctoc8(x.bndate.trimmed()) : QString()); break;
        }
    }
    return cells;
}

// Starts from a row of empty cells and sets the two sums by kind, so they land under their columns
// whichever options are ticked. The date register without Cut & Meter has no METER column, and
// there the metre sum is left out.
QVariantList sumsRow(const Layout& l, const Decimal& pcs, const Decimal& meter)
{
    QVariantList cells;
    for (int i = 0; i < l.cols.size(); ++i) cells << QString();
    if (const int p = l.at(Col::Pcs); p >= 0) cells[p] = num(pcs);
    if (const int m = l.at(Col::Meter); m >= 0) cells[m] = num(meter);
    return cells;
}

// The row buffer xmlrow1 is cleared first so that no cell of an earlier total stays in it. The
// copy stops at the shorter of the two lists: a five-cell summary row fits whatever the buffer's
// width is.
void totalLine(xmlobj& rep, const QVariantList& cells)
{
    rep.clearList(rep.xmlrow1);
    for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
    rep.nolnprint = 1;
    rep.pg_ftline();
}

// The running pieces and metres of one product or packing, with the name it is printed and sorted
// under.
struct Sum {
    QString name;
    Decimal pcs, meter;
};
// Totals by product id and by packing id, each kept with its name.
struct Totals {
    QMap<qint64, Sum> products, packings;
    void add(const Line& x)
    {
        // A header without a line has no product or packing; letting it through would open a
        // nameless entry under id 0.
        if (!x.euid) return;
        Sum& p = products[x.product];
        p.name = challanregister::productTotalName(x.productName, x.masterCut);
        p.pcs += x.pcs;
        p.meter += x.meter;
        // A line without a packing is read with packing id 0, so such lines share one entry and
        // still count in the packing total.
        Sum& k = packings[x.packId];
        k.name = x.packing;
        k.pcs += x.pcs;
        k.meter += x.meter;
    }
};
// The sums ordered by name (ties by id, as they were keyed).
QVector<Sum> byName(const QMap<qint64, Sum>& sums)
{
    // QMap yields its values in ascending id, and the stable sort keeps that order among equal
    // names. Products 9 and 4, both named "X", come out as 4, then 9.
    QVector<Sum> out(sums.begin(), sums.end());
    std::stable_sort(out.begin(), out.end(), [](const Sum& a, const Sum& b) { return a.name < b.name; });
    return out;
}

// The two summaries after a register: label row, a row a total, "Total:", in columns 1, 4, 5.
void additionalSummaries(xmlobj& rep, const Totals& t)
{
    // Writes one summary and adds up its own "Total:" from the rows it prints. Both blocks come
    // from the same lines, so their totals agree.
    auto block = [&rep](const char* label, const QVector<Sum>& sums) {
        totalLine(rep, {QLatin1String(label), QString(), QString(), QStringLiteral("Total Pcs"), QStringLiteral("Total Mtr")});
        Decimal pcs, meter;
        for (const Sum& s : sums) {
            rep.writeLine({s.name, QString(), QString(), num(s.pcs), num(s.meter)}, {kBold});
            pcs += s.pcs;
            meter += s.meter;
        }
        totalLine(rep, {QStringLiteral("Total:"), QString(), QString(), num(pcs), num(meter)});
    };
    block("Quality/Product", byName(t.products));
    rep.newline();
    rep.newline();
    block("Process/Packing", byName(t.packings));
}

} // namespace

namespace challanregister {

// A pending register has no bill columns and so turns the page only when every option tested is
// ticked; the other types turn it for any one of them. With Chart alone ticked, the party register
// is portrait when pending and landscape when billed. The summary is portrait throughout.
bool landscape(Output out, int type, bool chart, bool packing, bool cutMeter)
{
    const bool pending = type == 1;
    switch (out) {
    case Output::Party:
    case Output::Quality: return pending ? chart && packing : chart || packing;
    case Output::Date: return pending ? chart && packing && cutMeter : chart || packing || cutMeter;
    case Output::Summary: break;
    }
    return false;
}

// Adds the master cut so that products of one name but different cuts can be told apart. Padding
// the figure to five characters also makes the text sort by size: 5.50 gets a leading space and so
// comes before 12.00. A zero cut leaves the name as it is, untrimmed.
QString productTotalName(const QString& name, const Decimal& masterCut)
{
    if (masterCut.isZero()) return name;
    return name.trimmed() + u' ' + masterCut.toString(2).rightJustified(5);
}

} // namespace challanregister

registersaleschallan::registersaleschallan(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("registersaleschallan"), QStringLiteral("SALES CHALLAN REGISTER")), parent)
{
    m_book = voucherEntryLookup(this, QStringLiteral("bkLst"), kBooks, QStringLiteral("SELECT id, name FROM mbook WHERE type = 'S' ORDER BY name, id"),
                                {}, 1, QStringLiteral("250"));
    // Book and party: the ones last chosen here, else none until the clerk picks one.
    m_book->firstRowDefault = false;
    // firstRowDefault has to be set before init() is called, here and for the party below.
    m_book->init();
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    // The position in this list is the type: index + 1 gives 1 pending, 2 billed, 3 all, as
    // selectionSql and draw read it. Reordering the entries would change what each one selects.
    m_type->addItems({QStringLiteral("PENDING CHALLAN"), QStringLiteral("BILLED CHALLAN"), QStringLiteral("ALL CHALLAN")});
    enterMovesOn(m_type);
    addRow(QStringLiteral("Challan Register Type"), m_type);
    m_party = entryLookup(this, QStringLiteral("masList"), kParties, QStringLiteral("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2,
                          QStringLiteral("220,120"));
    m_party->firstRowDefault = false;
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise "), m_party);
    auto tick = [this](const char* name, const char* caption, const QString& label = {}) {
        auto* b = new QCheckBox(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        addRow(label, b);
        return b;
    };
    m_chart = tick("isChart", "Chart", QStringLiteral("Report Parameters"));
    m_packing = tick("isPacking", "Packing");
    // The doubled ampersand shows as a single one; Qt takes a lone ampersand in a check box
    // caption as the mark of a shortcut key.
    m_cutMeter = tick("isCutMeter", "Cut && Meter");
    m_colour = tick("isColor", "Colour / Program No");
    m_summary = tick("isSumm", "Summary Only");
    m_addSummary = tick("isaddsumm", "Additional Summaries");
    // draw reads the choice by its position, 2 for date and 3 for quality, and takes anything else
    // as party order, so the captions must keep this sequence.
    m_order = addOptions(QStringLiteral("order"),
                         {QStringLiteral("Party Wise Order"), QStringLiteral("Date Wise Order"), QStringLiteral("Quality Wise Order")}, 1);
}

registersaleschallan::~registersaleschallan()
{
    unUSE(kBooks);
    unUSE(kParties);
}

// Builds the register's query, or with linesOnly just the keys of its lines, for use inside an IN
// (...). Both forms share the joins and conditions that select lines, so the colour read covers
// the same lines as the register. The lookups' ids go straight into the text, which is why draw
// checks that a book, and a party when ticked, is chosen first.
QString registersaleschallan::selectionSql(Output out, bool linesOnly) const
{
    const int type = m_type->currentIndex() + 1;
    const ChallanState state = type == 1 ? ChallanState::Pending : type == 2 ? ChallanState::Billed : ChallanState::Any;
    // BETWEEN takes in both end dates.
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate()))),
                         QStringLiteral("h.id_mbook = ") + idText(lookupId(m_book))};
    if (m_partyTick->isChecked()) where << QStringLiteral("h.id_mas = ") + idText(lookupId(m_party));
    // Cancelled and settled challans stay in the date register only.
    if (out != Output::Date) where << QStringLiteral("IFNULL(h.iscancel, 0) = 0 AND IFNULL(h.issettel, 0) = 0");
    where << challanStateSql(state, QStringLiteral("h"), toDate());
    // Headers without a line still give a row in the party and date registers (a party heading).
    const QString lines = out == Output::Quality ? QStringLiteral("JOIN topenl l ON l.uid = h.uid JOIN mprd p ON p.id = l.id_mprd")
                                                 : QStringLiteral("LEFT JOIN (topenl l JOIN mprd p ON p.id = l.id_mprd) ON l.uid = h.uid");
    // Lines of one block must come out next to each other, because draw compares each line only
    // with its neighbours. In party order h.id_mas follows the name, so two parties of the same
    // name do not mix, and h.uid before l.euid keeps a challan's lines together when slip numbers
    // repeat.
    QString order;
    switch (out) {
    case Output::Party:
        order = QStringLiteral("m.name, h.id_mas, h.date, h.psno COLLATE utf8mb4_bin, h.uid, l.euid");
        break;
    case Output::Date:
        order = QStringLiteral("h.date, %1, h.uid, l.euid").arg(leadingNumberSql(QStringLiteral("TRIM(h.psno)")));
        break;
    case Output::Quality:
        order = QStringLiteral("p.name, p.cut, h.date, h.psno COLLATE utf8mb4_bin, h.uid, l.euid");
        break;
    case Output::Summary: order = QStringLiteral("h.uid, l.euid"); break;
    }
    const QString from = QStringLiteral("FROM topenh h JOIN mas m ON m.id = h.id_mas %1 WHERE %2").arg(lines, where.join(QStringLiteral(" AND ")));
    // Here a header without a line gives a NULL key, which matches no piece in the IN test.
    if (linesOnly) return QStringLiteral("SELECT l.euid ") + from;
    // The column order is fixed by draw, which reads the fields by number from 0 (h.uid) to 19
    // (l.meter); a column added in the middle moves all those after it.
    return QStringLiteral("SELECT h.uid, h.date, h.psno, h.id_mas, m.name, m.city, IFNULL(h.uid_buid, 0), h.bn, h.bndate, "
                          "IFNULL(l.euid, 0), l.id_mprd, p.name, p.cut, ch.name, IFNULL(l.id_mpack, 0), pk.name, l.pcs, l.price, l.cut, l.meter "
                          "FROM topenh h JOIN mas m ON m.id = h.id_mas %1 "
                          "LEFT JOIN mchart ch ON ch.id = l.id_mchart LEFT JOIN mpack pk ON pk.id = l.id_mpack "
                          "WHERE %2 ORDER BY %3")
        .arg(lines, where.join(QStringLiteral(" AND ")), order);
}

// An outcome other than Done goes back unchanged and nothing is shown, so a refused or empty run
// stays distinct from a failed display.
ReportScreen::Outcome registersaleschallan::run(bool)
{
    const Outcome o = draw();
    if (o != Outcome::Done) return o;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// On false, rep is left untouched. On true, m_rep has been moved from and must not be read until
// the next draw, which assigns it a new xmlobj before filling it.
bool registersaleschallan::cells(xmlobj& rep)
{
    if (draw() != Outcome::Done) return false;
    // The drawn cells go to the caller as they are: a copy of a long register costs as much as
    // drawing it.
    rep = std::move(m_rep);
    return true;
}

// Checks the choices, reads everything, then draws. m_rep is replaced only after the reads have
// succeeded, so a refusal, a failed read or an empty result leaves the earlier drawing in place.
ReportScreen::Outcome registersaleschallan::draw()
{
    if (!chosen(m_book, QStringLiteral("Please Select Book"))) return Outcome::Failed;
    if (m_partyTick->isChecked() && !chosen(m_party, QStringLiteral("Please Select Party"))) return Outcome::Failed;
    const int type = m_type->currentIndex() + 1;
    const bool pending = type == 1;
    // Summary Only wins over the chosen order.
    const Output out = m_summary->isChecked() ? Output::Summary
                       : option(m_order) == 2 ? Output::Date
                       : option(m_order) == 3 ? Output::Quality
                                              : Output::Party;
    const bool chart = m_chart->isChecked(), packing = m_packing->isChecked(), cutMeter = m_cutMeter->isChecked();
    // The summary has no colour column, so clearing the flag also spares it the second read.
    const bool colour = m_colour->isChecked() && out != Output::Summary;

    const QString sql = selectionSql(out);
    QVector<Line> lines;
    // A challan's texts repeat on each of its lines, a chart's and a packing's on many: made once.
    RepeatedTexts same;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const auto text = [&](unsigned int i) { return same.of(r, {i}, i, [&] { return r.text(i); }); };
            Line x;
            x.uid = r.integer(0);
            x.date = text(1);
            x.psno = text(2);
            x.party = r.integer(3);
            x.partyName = text(4);
            x.city = text(5);
            x.billUid = r.integer(6);
            x.bn = text(7);
            x.bndate = text(8);
            x.euid = r.integer(9);
            x.product = r.integer(10);
            x.productName = text(11);
            x.masterCut = r.decimal(12);
            x.chart = text(13);
            x.packId = r.integer(14);
            x.packing = text(15);
            x.pcs = r.decimal(16);
            x.price = r.decimal(17);
            x.cut = r.decimal(18);
            x.meter = r.decimal(19);
            lines.append(std::move(x));
        }))
        return Outcome::Failed;
    // Headers count here too: a selection holding only challans without lines is not empty and
    // still gets its headings and a total.
    if (lines.isEmpty()) return Outcome::Empty;

    if (colour) {
        // The distinct colours of each line's pieces, in the order of their first piece.
        QHash<qint64, QString> colours;
        // Grouping leaves each colour once per line, and the smallest eruid puts it where it first
        // occurred. Pieces RED 10, BLUE 11, RED 12 give the text "RED BLUE".
        if (!fetchRows(QStringLiteral("SELECT d.euid, TRIM(d.color), MIN(d.eruid) FROM topnld d WHERE d.euid IN (%1) "
                                      "GROUP BY d.euid, TRIM(d.color) ORDER BY d.euid, MIN(d.eruid)")
                           .arg(selectionSql(out, true)),
                       [&](const RawRow& r) {
                           const QString c = r.text(1);
                           // Pieces without a colour are passed over, otherwise the joined text
                           // would gain stray spaces.
                           if (c.isEmpty()) return;
                           QString& t = colours[r.integer(0)];
                           t += t.isEmpty() ? c : u' ' + c;
                       }))
            return Outcome::Failed;
        // A line with no coloured piece is absent from the hash and gets an empty text.
        for (Line& x : lines) x.colour = colours.value(x.euid);
    }

    Totals totals;
    for (const Line& x : lines) totals.add(x);

    // Every run sets the page from its own rule.
    const bool wide = challanregister::landscape(out, type, chart, packing, cutMeter);
    // A fresh object drops the cells, headings and page settings of the previous run.
    m_rep = xmlobj();
    m_rep.pgorient = wide ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    // The page's line limit goes with its orientation, fewer lines on the wide page, so the two
    // must change together.
    m_rep.pagelmt = wide ? 33 : 51;
    m_rep.sh = 7;
    m_rep.colhdngrows = 1;
    m_rep.autofitcols = false;
    const QString book = lookupValue(m_book, QStringLiteral("name")).toString().trimmed();
    // Billed and all challans share the word "Dispatched"; only the pending type has its own.
    const QString head = pending ? QStringLiteral("Pending ") : QStringLiteral("Dispatched ");
    const QString period = this->period(PeriodStyle::AsOnDate);

    if (out == Output::Summary) {
        m_rep.nocolums = 3;
        m_rep.pg_varclear();
        m_rep.colidx = {{QStringLiteral("1"), QStringLiteral("150")}, {QStringLiteral("2"), QStringLiteral("100")}, {QStringLiteral("3"), QStringLiteral("100")}};
        m_rep.colhdng1[0] = QStringLiteral("PRODUCT");
        m_rep.colhdng1[1] = QStringLiteral("THAN");
        m_rep.colhdng1[2] = QStringLiteral("METER");
        m_rep.hdng = head + QStringLiteral("Challan Product Summary ") + book;
        m_rep.hdng2 = period;
        m_rep.pg_head();
        // Three columns here against five in additionalSummaries, hence a separate block. The
        // summary returns after its two blocks, so the Additional Summaries tick has no effect on
        // it.
        auto block = [this](const QVector<Sum>& sums) {
            Decimal pcs, meter;
            for (const Sum& s : sums) {
                m_rep.writeLine({s.name, num(s.pcs), num(s.meter)});
                pcs += s.pcs;
                meter += s.meter;
            }
            totalLine(m_rep, {QStringLiteral("Total:"), num(pcs), num(meter)});
        };
        block(byName(totals.products));
        m_rep.newline();
        m_rep.newline();
        block(byName(totals.packings));
        return Outcome::Done;
    }

    // The bill columns are asked for unless the type is pending.
    const Layout l = layoutOf(out, chart, packing, cutMeter, colour, !pending);
    m_rep.nocolums = int(l.cols.size());
    m_rep.pg_varclear();
    for (int i = 0; i < l.cols.size(); ++i) {
        // Column numbers in colidx are texts counted from 1, while colhdng1 is indexed from 0.
        m_rep.colidx.append({QString::number(i + 1), QString::number(l.cols[i].width)});
        m_rep.colhdng1[i] = QLatin1String(l.cols[i].heading);
    }
    m_rep.hdng = head + QStringLiteral("Challan Register Of Head ") + book;
    m_rep.hdng2 = period;
    m_rep.pg_head();
    // A row a line and a few a party or a quality: the cell table is made large enough once.
    m_rep.cell.reserve(m_rep.cell.size() + (size_t(lines.size()) * 5 / 4 + 64) * size_t(l.cols.size()));

    Decimal pcs, meter;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& x = lines[i];
        const Line* prev = i ? &lines[i - 1] : nullptr;
        const Line* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        // A party's heading comes from its first line or header, so a party whose challans have no
        // lines still gets one. The blank row separates parties and is therefore left out before
        // the first.
        if (out == Output::Party && (!prev || prev->party != x.party)) {
            if (prev) m_rep.newline();
            m_rep.writeLine({x.partyName}, {kBold});
        }
        if (out == Output::Quality && (!prev || prev->product != x.product)) {
            m_rep.writeLine({x.productName.trimmed() + u' ' + tn(x.cut, 12, 2)}, {kBold});
            // The sums restart with each product, so the total at the block's end covers that
            // block alone.
            pcs = meter = Decimal();
        }
        // A header without a line writes no row of its own and adds nothing to the block's sums.
        if (x.euid) {
            // A challan's own cells go on its first row (of each product, in the quality register).
            const bool first = !prev || prev->uid != x.uid || (out == Output::Quality && prev->product != x.product);
            // In the quality register the party is repeated on each row, while date, slip and bill
            // stay on the first row only.
            m_rep.writeLine(rowOf(l, x, first, out == Output::Quality));
            pcs += x.pcs;
            meter += x.meter;
        }
        // Looking ahead closes the block on its last line; the end of the list closes the final
        // one.
        if (out == Output::Quality && (!next || next->product != x.product)) totalLine(m_rep, sumsRow(l, pcs, meter));
    }
    // The grand total is added up separately because pcs and meter are reset at each product in
    // the quality register.
    Decimal allPcs, allMeter;
    for (const Line& x : lines) allPcs += x.pcs, allMeter += x.meter;
    totalLine(m_rep, sumsRow(l, allPcs, allMeter));
    if (out == Output::Party) m_rep.newline();
    if (m_addSummary->isChecked()) additionalSummaries(m_rep, totals);
    return Outcome::Done;
}

void registerSalesChallanRegister()
{
    // The lambda makes a new screen each time it is called and hands its ownership to the caller
    // through the unique_ptr.
    registerScreen(QStringLiteral("forms\\invr\\registersaleschallan"), [] { return std::unique_ptr<QDialog>(new registersaleschallan); });
}
