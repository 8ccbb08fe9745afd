/*
 * Builds stock ledgers for the grey godown, a process unit, a single lot, one party or an outside
 * processor, by uniting several movement tables in one query and walking its rows in date order. A
 * ledger is a table of Source entries plus a Config: sourceSql turns each entry into a SELECT with
 * a fixed column order, and buildLedger reads those columns by index, folds or adds the opening
 * and keeps the running balance. greyLedgerSums runs the grey query but returns sums per quality,
 * marka and party. lotBalance reads the lot ledger and turns its balances into a stock verdict.
 */
#include "stockledger.h"
#include "booksets.h"
#include "connection.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "stockbal.h"
#include "stockterms.h"
#include "dates.h"
#include <QDate>
#include <QHash>
#include <QStringList>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Where a source's pieces go: received, issued, or before the period as they are or negated.
enum class Goes { In, Out, OpenIn, OpenOut };
// Which movements a source reads: everything from the stock start (the walker folds the earlier
// ones), only those before the period, or only the period's.
enum class Span { All, Opening, Period };
// Receipts and Issues name which of the ledger's two book sets the source's bookCol is tested
// against; Any adds no book condition, and such a source leaves bookCol null.
enum class Books { Any, Receipts, Issues };
// How a source names the unit: goods sent to it, sent to it by another unit, or sent out by it.
enum class UnitAt { None, To, FromUnit, By };

// One movement table's part in a ledger. The tables below fill it by position, so a new field
// belongs at the end with a default; put in the middle it would shift the values after it. The
// strings are pieces of SQL pasted into the query as they stand, so they must be constants and
// never hold user input.
struct Source {
    const char* lines;          // alias l
    // Must be set when another field of the entry names alias h, as receipt does through h.bdate,
    // or the SELECT would refer to a table it has not joined.
    const char* header;         // alias h, joined on uid; nullptr for none
    const char* pieces;         // alias p, joined to its line on euid; nullptr: the lines are the rows
    Books books;
    const char* bookCol;        // the book the list tests
    const char* extra;          // a further fixed condition, or nullptr
    UnitAt unit;
    const char* owner;          // the party shown
    const char* partyCol;       // the party a query for one party keeps
    // Decides which one of the opening, inward and outward columns gets the row's quantity; the
    // others are 0. OpenOut goes into the opening column with a minus sign.
    Goes goes;
    Span span;
    const char* bn;
    const char* baleno;
    const char* lotno;
    const char* lrno;
    // Rank of the source among rows of the same date, where the ledger's order text names okey. In
    // the unit ledger receipts have 3 and 4 and the unit's own challans 5, so a day's receipts
    // come before its issues. Ledgers that do not sort by it carry 0.
    int orderKey;
    bool receipt = false;       // dated by its header's bdate when the ledger goes by party date
    const char* redyeCol = nullptr; // the re-dyeing flag the query's choice tests
    // An SQL expression that may add columns, such as l.pcs + l.shortpcs; sourceSql puts it in
    // parentheses. Null takes pcs from the piece row if the source has pieces, else from the line.
    const char* pcs = nullptr;      // the pieces and meters when not the row's own pcs and meter
    const char* meter = nullptr;
    const char* kind = "''";
    // Joined to tpurl.euid in the process ledger to find the inward line; the default 0 stands for
    // a source that names none.
    const char* recuid = "0";       // the inward line the goods came from
    const char* plainbale = "''";
};

// An SQL empty string, not an empty C string: the column must still be there, since each SELECT of
// the union needs the same number of columns.
constexpr const char* kNone = "''";
// Cast to text because it fills the bill or bale column, which the other sources fill with text.
constexpr const char* kPieceNo = "CAST(p.pcsno AS CHAR)";
constexpr const char* kPieceLot = "TRIM(p.lotno)";

// The grey godown: receipts against issues to parties, all branches, folded by the walker.
const Source kGrey[] = {
    {"tpurl", "tpurh", nullptr, Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::In,
     Span::All, "l.baleno", "h.bn", "l.psno", "h.grno", 0, true},
    // A unit challan to another unit stays within the house.
    {"tpucl", "tpuch", nullptr, Books::Issues, "l.id_mbook", "h.unitch = 0", UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out,
     Span::All, "h.bn", "l.psno", "l.lotno", "h.grno", 0},
    {"topenl", "topenh", nullptr, Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas", Goes::Out,
     Span::All, "h.bn", "l.psno", "l.lotno", "h.grno", 0},
    {"tgdrl", "tgdrh", nullptr, Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas", Goes::Out,
     Span::All, "h.bn", "l.psno", "l.lotno", "h.grno", 0},
};

// One process unit: despatches to it and challans from other units in, its own challans out.
const Source kUnit[] = {
    {"tgdul", nullptr, nullptr, Books::Any, nullptr, nullptr, UnitAt::To, "l.id_mas2", "l.id_mas2", Goes::OpenIn, Span::Opening,
     "l.bn", "l.baleno", kNone, kNone, 1},
    {"tpucl", nullptr, nullptr, Books::Any, nullptr, nullptr, UnitAt::FromUnit, "l.id_mas2", "l.id_mas2", Goes::OpenIn,
     Span::Opening, "l.bn", "l.psno", kNone, kNone, 1},
    {"tpucl", nullptr, nullptr, Books::Any, nullptr, nullptr, UnitAt::By, "l.id_mas2", "l.id_mas2", Goes::OpenOut, Span::Opening,
     "l.psno", "l.psno", kNone, kNone, 2},
    {"tgdul", nullptr, nullptr, Books::Any, nullptr, nullptr, UnitAt::To, "l.id_mas2", "l.id_mas2", Goes::In, Span::Period, "l.bn",
     "l.baleno", kNone, kNone, 3},
    {"tpucl", nullptr, nullptr, Books::Any, nullptr, nullptr, UnitAt::FromUnit, "l.id_mas2", "l.id_mas2", Goes::In, Span::Period,
     "l.psno", "l.psno", kNone, kNone, 4},
    {"tpucl", nullptr, nullptr, Books::Any, nullptr, nullptr, UnitAt::By, "l.id_mas2", "l.id_mas2", Goes::Out, Span::Period, "l.bn",
     "l.psno", kNone, kNone, 5},
};

// The pieces of one lot at one unit.
const Source kUnitLot[] = {
    {"tgdul", nullptr, "tgdull", Books::Any, nullptr, nullptr, UnitAt::To, "l.id_mas2", "l.id_mas2", Goes::OpenIn, Span::Opening,
     kPieceNo, kPieceLot, kNone, kNone, 1},
    {"tpucl", nullptr, "tpucll", Books::Any, nullptr, nullptr, UnitAt::FromUnit, "l.id_mas2", "l.id_mas2", Goes::OpenIn,
     Span::Opening, kPieceNo, kPieceLot, kNone, kNone, 1},
    {"tpucl", nullptr, "tpucll", Books::Any, nullptr, nullptr, UnitAt::By, "l.id_mas2", "l.id_mas2", Goes::OpenOut, Span::Opening,
     kPieceNo, kPieceLot, kNone, kNone, 2},
    {"tgdul", nullptr, "tgdull", Books::Any, nullptr, nullptr, UnitAt::To, "l.id_mas2", "l.id_mas2", Goes::In, Span::Period,
     kPieceNo, kPieceLot, kNone, kNone, 3},
    {"tpucl", nullptr, "tpucll", Books::Any, nullptr, nullptr, UnitAt::FromUnit, "l.id_mas2", "l.id_mas2", Goes::In, Span::Period,
     kPieceNo, kPieceLot, kNone, kNone, 4},
    {"tpucl", nullptr, "tpucll", Books::Any, nullptr, nullptr, UnitAt::By, "l.id_mas2", "l.id_mas2", Goes::Out, Span::Period,
     kPieceNo, kPieceLot, kNone, kNone, 5},
};

// The grey godown piece by piece: a despatch before the period shows whom it went to, one of the
// period the goods' owner.
const Source kGreyLot[] = {
    {"tpurl", nullptr, "tpurll", Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::OpenIn,
     Span::Opening, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tgdil", nullptr, "tgdill", Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas2", Goes::OpenOut,
     Span::Opening, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tgdrl", nullptr, "tgdrll", Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas2", Goes::OpenOut,
     Span::Opening, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tgdul", nullptr, "tgdull", Books::Any, nullptr, nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::OpenOut,
     Span::Opening, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tpurl", nullptr, "tpurll", Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::In,
     Span::Period, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tgdil", nullptr, "tgdill", Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out,
     Span::Period, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tgdrl", nullptr, "tgdrll", Books::Issues, "p.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out,
     Span::Period, "l.bn", kPieceNo, kNone, kNone, 0},
    {"tgdul", nullptr, "tgdull", Books::Any, nullptr, nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out, Span::Period,
     "l.bn", kPieceNo, kNone, kNone, 0},
};

// Grey cloth of one party without cost centres: receipts, despatches and grey returns.
const Source kPlainGrey[] = {
    {"tpurl", nullptr, nullptr, Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::In, Span::Period,
     "l.bn", "l.baleno", kNone, kNone, 1},
    {"tgdil", nullptr, nullptr, Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out, Span::Period,
     "l.bn", "l.baleno", kNone, kNone, 2},
    {"tgdrl", nullptr, nullptr, Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out, Span::Period,
     "l.bn", "l.baleno", kNone, kNone, 2},
};

// Job work of one party and unit: PJR receipts (the header's re-dyeing flag) against sales challans.
const Source kPlainJob[] = {
    {"tpurl", "tpurh", nullptr, Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::In, Span::Period,
     "l.bn", "l.baleno", kNone, kNone, 1, false, "h.redyeing"},
    {"topenl", nullptr, nullptr, Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas", Goes::Out, Span::Period,
     "l.psno", "l.baleno", kNone, kNone, 2, false, "l.redyeing"},
};

// One outside processor: its challans back (credit), despatches, unit challans and challans on
// to another party (debit). The despatch's re-dye mark is its header's; unit challans are never
// filtered.
constexpr const char* kGdBale = "CONCAT(TRIM(l.baleno), CHAR(10), TRIM(l.lotno), CHAR(10), 'Lr:', TRIM(h.grno))";
// The table tpopl is read twice. By id_mas it is a credit of received plus short pieces, so 95
// received and 5 short clear 100 from the processor's account; by id_mas2 it is a debit of recpcs,
// the pieces passed on to that party. Debits have order key 1 and credits 2, so on one date the
// debits come first. The bill texts are cut to 20 characters, the same as bnWidth for this ledger.
const Source kProcess[] = {
    {"tpopl", nullptr, nullptr, Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas", Goes::In, Span::Period,
     "LEFT(CONCAT('CHR-', l.bn), 20)", "l.baleno", kNone, kNone, 2, false, "l.redyefin", "l.pcs + l.shortpcs",
     "l.meter + l.shortmeter", "'CHR'", "l.uid_recuid"},
    {"tgdil", "tgdih", nullptr, Books::Issues, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas", "l.id_mas", Goes::Out, Span::Period,
     "LEFT(CONCAT(IF(h.redyeing = 1, 'RD-', 'GD-'), h.slno), 20)", kGdBale, "TRIM(l.lotno)", "TRIM(h.grno)", 1, false, "h.redyeing",
     nullptr, nullptr, "'GDI'", "l.uid_recuid", "TRIM(l.baleno)"},
    {"tpucl", "tpuch", nullptr, Books::Any, nullptr, "l.unitch = 0", UnitAt::None, "l.id_mas", "l.id_mas", Goes::Out, Span::Period,
     "LEFT(CONCAT('GD-', h.slno), 20)", "l.baleno", kNone, kNone, 1, false, nullptr, nullptr, nullptr, "'PUC'", "l.uid_recuid"},
    {"tpopl", nullptr, nullptr, Books::Receipts, "l.id_mbook", nullptr, UnitAt::None, "l.id_mas2", "l.id_mas2", Goes::Out, Span::Period,
     "LEFT(CONCAT('CHI-', l.bn), 20)", "l.baleno", kNone, kNone, 1, false, "l.redyefin", "l.recpcs", "l.recmeter", "'CHI'",
     "l.uid_recuid"},
};

// Where a ledger's opening comes from.
enum class Opening { Folded, Rows, GreyBal, JobBal, ProcessBal };

// What sets one ledger apart from another. config() fills it by position up to the last member it
// needs, so the order of the members matters here as well, and the ones with defaults must stay
// last.
struct Config {
    const Source* sources;
    // Length of the sources array; countOf takes it from the array's type, so adding an entry to a
    // table needs no other change.
    int count;
    // The kinds of book read for Books::Receipts and Books::Issues. A kind that no source tests is
    // not read, as with the unit ledgers, whose sources are all Books::Any.
    BookKind receipts, issues;
    bool fold;          // earlier movements into one opening row per party
    bool meters;        // meters, L.R. and lot numbers filled
    bool branch;        // the query's branch applies
    bool lot;           // one lot; the piece number applies
    // The ORDER BY text, made of column aliases from sourceSql. Each one begins with the date,
    // which folding and the running balance depend on, and ends with src and rid so that rows
    // equal in the rest keep a fixed order.
    const char* order;
    bool marka = true;  // joined to its marka, one marka asked for
    // Folded: the walker adds up earlier rows. Rows: the union itself returns the opening
    // movements. The three balance values: addBalanceOpening asks a stock balance function for one
    // figure and puts it before the rows.
    Opening opening = Opening::Rows;
    int bnWidth = 10, balenoWidth = 10;     // 0: as stored
    bool process = false;   // the re-dye choice as refin, zero rows kept, inward lines joined
};

// Takes the array by reference so that its length is deduced; a pointer would not compile here.
template <int N>
constexpr int countOf(const Source (&)[N]) { return N; }

// Maps a ledger kind to its sources and rules. Both grey kinds share one Config; they differ only
// in the partyDate flag that ledgerSql passes on.
Config config(LedgerKind kind)
{
    switch (kind) {
    case LedgerKind::Grey:
    case LedgerKind::GreyByPartyDate:
        return {kGrey, countOf(kGrey), BookKind::StockReceipts, BookKind::StockIssues, true, true, false, false,
                "d, bn, masname, prdname, markaname, src, rid", true, Opening::Folded};
    case LedgerKind::Unit:
        return {kUnit, countOf(kUnit), BookKind::StockReceipts, BookKind::StockIssues, false, false, true, false,
                "d, okey, bn, masname, prdname, markaname, src, rid"};
    case LedgerKind::UnitLot:
        return {kUnitLot, countOf(kUnitLot), BookKind::StockReceipts, BookKind::StockIssues, false, false, true, true,
                "d, okey, lotsort, pcssort, masname, prdname, markaname, src, rid"};
    case LedgerKind::PlainGrey:
        return {kPlainGrey, countOf(kPlainGrey), BookKind::GreyInward, BookKind::GreyOutward, false, false, false, false,
                "d, okey, bn, src, rid", false, Opening::GreyBal, 10, 20};
    case LedgerKind::PlainJob:
        return {kPlainJob, countOf(kPlainJob), BookKind::JobInward, BookKind::JobOutward, false, false, false, false,
                "d, okey, bn, src, rid", false, Opening::JobBal, 0, 0};
    case LedgerKind::Process:
        // The bale width is 0 because kGdBale joins bale, lot and L.R. number with line feeds, and
        // a cut would lose the later lines.
        return {kProcess, countOf(kProcess), BookKind::ProcessChallans, BookKind::ProcessIssues, false, true, false, false,
                "d, okey, bn, src, rid", false, Opening::ProcessBal, 20, 0, true};
    // Leaves the switch for the return below it, which also gives the function a result on every
    // path.
    case LedgerKind::GreyLot:
        break;
    }
    return {kGreyLot, countOf(kGreyLot), BookKind::LotReceipts, BookKind::LotIssues, false, false, true, false,
            "d, bn, masname, prdname, markaname, lotsort, pcssort, src, rid"};
}

// Lets readBooks skip the read of a book set that no source of the ledger tests.
bool readsBooks(const Config& cf, Books b)
{
    for (int i = 0; i < cf.count; ++i)
        if (cf.sources[i].books == b) return true;
    return false;
}

QString L(const char* s) { return QString::fromLatin1(s); }

// One source's SELECT of the union.
QString sourceSql(const Config& cf, const Source& s, int no, const LedgerQuery& q, bool partyDate, const BookSet& receipts,
                  const BookSet& issues)
{
    // With pieces, one result row is one piece and quantity, quality and marka come from p;
    // without, one row is one line and they come from l. Party, date, unit and branch come from
    // the line either way.
    const bool pcsRows = s.pieces != nullptr;
    const QString x = pcsRows ? L("p") : L("l");   // the quality and marka of the row
    // By party date, a receipt counts on its header's bdate, formatted as YYYYMMDD to compare with
    // the text dates of the lines. The same expression is used in the WHERE and in the output, so
    // a row is selected, sorted and folded by one and the same date.
    const QString date = partyDate && s.receipt
                             // A blank challan date is stored as the catalogue's empty date.
                             ? L("CASE WHEN h.bdate > '1990-12-31' THEN DATE_FORMAT(h.bdate, '%Y%m%d') ELSE l.`date` END")
                             : L("l.`date`");
    // The parentheses keep a sum whole when put() writes a minus before it: without them -a + b
    // would negate the first term alone.
    const QString qty = s.pcs ? u'(' + L(s.pcs) + u')' : x + L(".pcs"), mtr = s.meter ? u'(' + L(s.meter) + u')' : x + L(".meter");
    const QString zero = L("0");
    // Gives the SQL for one quantity column. For an OpenOut source with p.pcs, the opening column
    // becomes -p.pcs and the inward and outward columns 0, so the walker can add opening plus in
    // less out without knowing the source.
    auto put = [&](Goes g, const QString& v) -> QString {
        if (s.goes == g) return v;
        if (g == Goes::OpenIn && s.goes == Goes::OpenOut) return u'-' + v;
        return zero;
    };
    const QString opn = put(Goes::OpenIn, qty), in = put(Goes::In, qty), out = put(Goes::Out, qty);
    const QString opnm = cf.meters ? put(Goes::OpenIn, mtr) : zero, inm = cf.meters ? put(Goes::In, mtr) : zero,
                  outm = cf.meters ? put(Goes::Out, mtr) : zero;

    QString from = pcsRows ? QString::fromLatin1(s.pieces) + L(" p JOIN ") + L(s.lines) + L(" l ON l.euid = p.euid")
                           : L(s.lines) + L(" l");
    // The joins to header, marka, party and quality are inner joins, so a movement whose id has no
    // match in one of them drops out of the ledger.
    if (s.header) from += L(" JOIN ") + L(s.header) + L(" h ON h.uid = l.uid");
    if (cf.marka) from += L(" JOIN mmarka k ON k.id = ") + x + L(".id_mmarka");
    from += L(" JOIN mas m ON m.id = ") + L(s.owner) + L(" JOIN mprd q ON q.id = ") + x + L(".id_mprd");
    // The grey inward line the goods came from, with its party (the long register shows them).
    if (cf.process) from += L(" LEFT JOIN tpurl r ON r.euid = ") + L(s.recuid) + L(" LEFT JOIN mas rm ON rm.id = r.id_mas");

    QStringList where;
    // Without allMarkas the ledger is for exactly one quality, and product is tested even when it
    // is 0. With allMarkas a product of 0 means every quality, while product 7 means all markas of
    // quality 7.
    if (!q.allMarkas || q.product > 0) where << x + L(".id_mprd = ") + idText(q.product);
    if (cf.marka && !q.allMarkas) where << x + L(".id_mmarka = ") + idText(q.marka);
    // The process ledger has a three-way choice (without the mark, with it, or both), so the
    // filter may be empty. The other ledgers with a flag take exactly one side: redyeing 1 selects
    // flag 1, any other value flag 0.
    if (s.redyeCol && cf.process) {
        const QString f = stockterms::redyeFilter(L(s.redyeCol), q.refin);
        if (!f.isEmpty()) where << f.mid(5);    // without its leading " AND "
    } else if (s.redyeCol) {
        where << L(s.redyeCol) + L(" = ") + QString::number(q.redyeing == 1 ? 1 : 0);
    }
    // Opening and Period meet without overlap: with from 20240401, a row of 20240331 is opening
    // and one of 20240401 belongs to the period. Changing one comparison without the other would
    // count the first day twice or not at all.
    switch (s.span) {
    case Span::All:
        where << stockterms::dateRange(date, q.start, q.to);
        break;
    case Span::Opening:
        // A blank start sets no lower limit.
        if (!q.start.trimmed().isEmpty()) where << date + L(" >= ") + sqlq(q.start);
        where << date + L(" < ") + sqlq(q.from);
        break;
    case Span::Period:
        // The stock start applies to the period as well, so a period that begins before it shows
        // nothing older than the start.
        if (!q.start.trimmed().isEmpty()) where << date + L(" >= ") + sqlq(q.start);
        where << date + L(" >= ") + sqlq(q.from) << date + L(" <= ") + sqlq(q.to);
        break;
    }
    // The list of book ids comes from the sets read by readBooks; a source with Books::Receipts or
    // Books::Issues needs its set filled before this point.
    if (s.books == Books::Receipts) where << receipts.condition(L(s.bookCol));
    if (s.books == Books::Issues) where << issues.condition(L(s.bookCol));
    if (s.extra) where << L(s.extra);
    // To and FromUnit both look for the unit in id_mas. In tpucl that column can hold a party or a
    // unit, and unitch = 1 marks the rows where it is a unit; By looks at id_munit, the unit that
    // sends.
    switch (s.unit) {
    case UnitAt::None: break;
    case UnitAt::To: where << L("l.id_mas = ") + idText(q.unit); break;
    case UnitAt::FromUnit: where << L("l.id_mas = ") + idText(q.unit) + L(" AND l.unitch = 1"); break;
    case UnitAt::By: where << L("l.id_munit = ") + idText(q.unit); break;
    }
    // Uses partyCol, not owner: in the piece ledger of the grey godown an earlier despatch shows
    // id_mas but is still filtered by id_mas2, so its pieces are taken off the right party's
    // opening.
    if (q.party > 0) where << L(s.partyCol) + L(" = ") + idText(q.party);
    if (cf.branch && q.branch > 0) where << L("l.id_mbrnch = ") + idText(q.branch);
    if (cf.lot) {
        where << L("p.uid_rptuid = ") + idText(q.lotReport);
        // An empty optional means the whole lot; a piece number that is set is tested even when it
        // is 0.
        if (q.piece) where << L("p.pcsno = ") + tin(*q.piece);
    }
    // Drops one unit challan line from the movements, so that its pieces do not count in the
    // balance. Despatch lines are left alone, since their euid belongs to another table.
    if (q.leaveOutLine > 0 && QLatin1String(s.lines) == QLatin1String("tpucl")) where << L("l.euid <> ") + idText(q.leaveOutLine);

    // The order of these columns is a contract: buildLedger and greyLedgerSums read them by
    // number, from 0 for the date, 5 to 7 for the pieces, 9 and 10 for the meters, 11 and 12 for
    // party and city, up to 25 and 26 for quality and marka. A column put in the middle shifts the
    // later ones, so add new ones at the end. The bill number has a binary collation and thus
    // sorts by exact characters; lotsort is numeric, so lot 9 comes before lot 10.
    QStringList cols;
    cols << date + L(" AS d") << L("(") + L(s.bn) + L(") COLLATE utf8mb4_bin AS bn") << L(s.baleno) + L(" AS baleno")
         << L(s.lotno) + L(" AS lotno") << L(s.lrno) + L(" AS lrno") << opn + L(" AS opnpcs") << in + L(" AS inpcs")
         << out + L(" AS outpcs") << opnm + L(" AS opnmeter") << inm + L(" AS inmeter") << outm + L(" AS outmeter")
         << L("m.name AS masname") << L("m.city AS mascity") << L("q.name AS prdname") << (cf.marka ? L("k.name") : L("''")) + L(" AS markaname")
         << QString::number(s.orderKey) + L(" AS okey")
         << (pcsRows ? L("CAST(p.lotno AS DECIMAL(20,0)) AS lotsort") : L("0 AS lotsort"))
         << (pcsRows ? L("p.pcsno AS pcssort") : L("0 AS pcssort")) << QString::number(no) + L(" AS src")
         << (pcsRows ? L("p.eruid AS rid") : L("l.euid AS rid")) << L(s.kind) + L(" AS kind") << L(s.recuid) + L(" AS recuid")
         << L(s.plainbale) + L(" AS plainbale") << (cf.process ? L("IFNULL(rm.name, '')") : L("''")) + L(" AS inparty")
         << (cf.process ? L("IFNULL(r.bn, '')") : L("''")) + L(" AS inbn") << x + L(".id_mprd AS id_mprd")
         << (cf.marka ? x + L(".id_mmarka") : L("0")) + L(" AS id_mmarka");
    return L("SELECT ") + cols.join(L(", ")) + L(" FROM ") + from + L(" WHERE ") + where.join(L(" AND "));
}

// UNION ALL and not UNION, because two movements that look alike are both real and must both
// count. The index i becomes the src column, the last but one key of the order.
QString renderSql(const Config& cf, const LedgerQuery& q, bool partyDate, const BookSet& receipts, const BookSet& issues)
{
    QStringList parts;
    for (int i = 0; i < cf.count; ++i) parts << sourceSql(cf, cf.sources[i], i, q, partyDate, receipts, issues);
    return parts.join(L(" UNION ALL ")) + L(" ORDER BY ") + L(cf.order);
}

// Fills the sets the ledger's sources need and leaves the others as they came. It stops at the
// first failed read, with the reason in error.
bool readBooks(Connection* c, const Config& cf, const LedgerQuery& q, BookSet* receipts, BookSet* issues, QString* error)
{
    if (readsBooks(cf, Books::Receipts) && !readBookSet(c, cf.receipts, receipts, error, q.bookUnit)) return false;
    if (readsBooks(cf, Books::Issues) && !readBookSet(c, cf.issues, issues, error, q.bookUnit)) return false;
    return true;
}

// The cursor's widths.
void cut(LedgerRow& r, const Config& cf)
{
    // truncate leaves shorter texts as they are, so these are upper limits and not padding.
    r.date.truncate(8);
    if (cf.bnWidth > 0) r.bn.truncate(cf.bnWidth);
    if (cf.balenoWidth > 0) r.baleno.truncate(cf.balenoWidth);
    r.markaname.truncate(30);
    r.masname.truncate(40);
    r.mascity.truncate(40);
    r.prdname.truncate(40);
    // In the process ledger lot and L.R. numbers keep their full length.
    if (!cf.process) {
        r.lrno.truncate(15);
        r.lotno.truncate(15);
    }
}

// The opening row of a folded ledger, dated the period's first day.
LedgerRow openingRow(const LedgerQuery& q, qint64 product, qint64 marka)
{
    LedgerRow o;
    o.date = q.from;
    o.bn = L("OPENING");
    o.id_mprd = product;
    o.id_mmarka = marka;
    return o;
}

// The running balances of pieces and meters from zero, in the rows' order.
void walkBalance(std::vector<LedgerRow>& rows)
{
    Decimal bal, mtr;
    for (LedgerRow& r : rows) {
        bal += r.inpcs - r.outpcs;
        mtr += r.inmeter - r.outmeter;
        r.bal = bal;
        r.balmeter = mtr;
    }
}

// The opening line of a plain ledger before its rows, and the running balance from it.
bool addBalanceOpening(Connection* c, const Config& cf, const LedgerQuery& q, LedgerResult* res)
{
    // The balance functions include their to-date, so they are asked for the day before: a period
    // from 20240401 gets the stock up to 20240331, and movements of the first day count once, as
    // rows.
    const QString before = dtos(QDate::fromString(q.from, L("yyyyMMdd")).addDays(-1));
    StockBal opening;
    Decimal openingMeters;
    if (cf.opening == Opening::ProcessBal) {
        BookSet challans, issues;
        // The sets used for the query were local to ledgerSql, so they are read again here; the
        // same cf and q give the opening the same books as the rows.
        if (!readBooks(c, cf, q, &challans, &issues, &res->error)) {
            res->rows.clear();
            return false;
        }
        // bookIdList turns the ids into the padded text the balance functions search. An empty set
        // becomes a list that selects no book.
        const ProcessBal p = getProcessBal(q.party, before, q.product, bookIdList(QList<qint64>(challans.ids.cbegin(), challans.ids.cend())),
                                           bookIdList(QList<qint64>(issues.ids.cbegin(), issues.ids.cend())), q.refin);
        opening = StockBal{p.pcs, p.ok};
        openingMeters = p.opmtr;
    } else if (cf.opening == Opening::GreyBal) {
        BookSet receipts, issues;
        if (!readBooks(c, cf, q, &receipts, &issues, &res->error)) {
            res->rows.clear();
            return false;
        }
        opening = getGreyBal(q.party, before, q.product, bookIdList(QList<qint64>(receipts.ids.cbegin(), receipts.ids.cend())),
                             bookIdList(QList<qint64>(issues.ids.cbegin(), issues.ids.cend())));
    } else {
        opening = getJobBal(q.party, before, q.product, {}, {}, q.redyeing);
    }
    if (!opening.ok) {
        res->rows.clear();
        res->error = c->lastError();
        return false;
    }
    // A zero opening adds no line. Otherwise its sign chooses the side: 12 pieces go to inpcs, -12
    // goes to outpcs as 12, so both columns hold positive figures.
    if (!opening.pcs.isZero()) {
        LedgerRow o;
        o.date = q.from;
        o.bn = L("Op.Stock");
        if (opening.pcs.isPositive()) {
            o.inpcs = opening.pcs;
            o.inmeter = openingMeters;
        } else {
            o.outpcs = -opening.pcs;
            o.outmeter = openingMeters.abs();
        }
        res->rows.insert(res->rows.begin(), o);
    }
    // Needed even without an opening line, since it also fills balmeter, which the row reader does
    // not.
    walkBalance(res->rows);
    return true;
}

// The process ledger's clearing: the party's challans after the period, by date and bill, taken
// until they make up the closing's pieces (whichever its sign), the last one in part.
bool addClearing(Connection* c, const Config& cf, const LedgerQuery& q, LedgerResult* res)
{
    // The closing is the last row's balance, so the opening and walkBalance must have run first.
    // With no rows or a zero closing there is nothing to clear.
    Decimal want = res->rows.empty() ? Decimal() : res->rows.back().bal.abs();
    if (!want.isPositive()) return true;
    BookSet challans, issues;
    if (!readBooks(c, cf, q, &challans, &issues, &res->error)) return false;
    // Starts after q.to, so no challan already shown in the period is taken again. Leaving out
    // zero-piece rows keeps them from being listed as clearing lines.
    QStringList where{L("l.id_mas = ") + idText(q.party), L("l.id_mprd = ") + idText(q.product), challans.condition(L("l.id_mbook")),
                      L("l.`date` > ") + sqlq(q.to), L("l.pcs <> 0")};
    if (!q.start.trimmed().isEmpty()) where << L("l.`date` >= ") + sqlq(q.start);
    const QString f = stockterms::redyeFilter(L("l.redyefin"), q.refin);
    if (!f.isEmpty()) where << f.mid(5);
    const QString sql = L("SELECT l.`date`, LEFT(CONCAT('CHR-', l.bn), 20), l.baleno, l.pcs, l.meter FROM tpopl l WHERE ") +
                        where.join(L(" AND ")) + L(" ORDER BY l.`date`, l.bn COLLATE utf8mb4_bin, l.euid");
    std::vector<LedgerRow> taken;
    const int rc = c->forEachRow(sql, [&](const RawRow& v) {
        // Once the closing is made up, the remaining rows are read but passed over.
        if (!want.isPositive()) return;
        const Decimal pcs = v.decimal(3), mtr = v.decimal(4);
        LedgerRow r;
        r.date = v.text(0);
        r.bn = v.text(1);
        r.baleno = v.text(2);
        r.kind = L("CHR");
        // With 30 pieces wanted, a challan of 20 is taken whole and leaves 10; the next, of 25
        // pieces and 500 meters, gives 10 pieces and 500 / 25 * 10 = 200.00 meters, and the search
        // ends. A negative challan also falls in this branch and raises the amount wanted.
        if (pcs < want) {
            r.inpcs = pcs;
            r.inmeter = mtr;
            want -= pcs;
        } else {
            r.inpcs = want;
            // pcs cannot be 0 here: it is at least want, which is above 0.
            r.inmeter = (mtr / pcs * want).rounded(2);
            want = Decimal();
        }
        taken.push_back(std::move(r));
    });
    if (rc < 0) {
        res->error = c->lastError();
        return false;
    }
    // The rows are added only after the whole read succeeded; the new walk then carries the
    // balance on through them.
    res->rows.insert(res->rows.end(), taken.begin(), taken.end());
    walkBalance(res->rows);
    return true;
}

} // namespace

// Reads the book sets and renders the query without running it. An empty text means that a book
// read failed and error holds the reason; c must not be null for ledgers that read books.
QString ledgerSql(Connection* c, LedgerKind kind, const LedgerQuery& q, QString* error)
{
    const Config cf = config(kind);
    BookSet receipts, issues;
    if (!readBooks(c, cf, q, &receipts, &issues, error)) return {};
    return renderSql(cf, q, kind == LedgerKind::GreyByPartyDate, receipts, issues);
}

// Runs the query, then adds the opening and the clearing as the Config asks. ok is set at the very
// end, so each early return hands back a result that was not marked as good.
LedgerResult buildLedger(Connection* c, LedgerKind kind, const LedgerQuery& q)
{
    LedgerResult res;
    if (!c) {
        res.error = L("No company connection");
        return res;
    }
    const Config cf = config(kind);
    const QString sql = ledgerSql(c, kind, q, &res.error);
    if (sql.isEmpty()) return res;

    // Runs over the whole ledger and not per party. For ledgers with a separate opening line,
    // walkBalance later replaces these figures.
    Decimal bal;
    // Opening rows by the party's trimmed name and city, compared exactly ("Shah" is not "SHAH").
    QHash<QString, size_t> openings;
    const int rc = c->forEachRow(sql, [&](const RawRow& v) {
        const Decimal opn = v.decimal(5), in = v.decimal(6), out = v.decimal(7);
        // A row without pieces says nothing in a piece ledger and is dropped; the process ledger
        // keeps it, as it may still carry meters.
        if (!cf.process && opn.isZero() && in.isZero() && out.isZero()) return;
        // opn is already signed, so an earlier issue of 4 arrives as -4 and lowers the balance.
        bal += opn + in - out;
        const QString date = v.text(0);
        // Filled when the ledger spans several qualities or markas; in a ledger for one of each
        // they stay 0.
        const qint64 product = q.allMarkas ? v.integer(25) : 0, marka = q.allMarkas ? v.integer(26) : 0;
        // Dates are YYYYMMDD texts, so comparing them as text follows the calendar. For from
        // 20240401, 50 pieces in on 20240310 and 20 out on 20240320 become one OPENING row with
        // opnpcs 30. As the query sorts by date, these rows all come before the period's.
        if (cf.fold && date < q.from) {
            const QString name = v.text(11), city = v.text(12);
            // The zero character separates the parts, so that "AB" with "C" and "A" with "BC" stay
            // different keys.
            QString key = name.trimmed() + QChar(0) + city.trimmed();
            if (q.allMarkas) key += QChar(0) + QString::number(product) + QChar(0) + QString::number(marka);
            auto it = openings.constFind(key);
            if (it == openings.cend()) {
                res.rows.push_back(openingRow(q, product, marka));
                // The map holds an index and not a pointer, because later push_back calls may move
                // the rows.
                it = openings.insert(key, res.rows.size() - 1);
            }
            // Taken after any push_back above, so the reference is valid. Name and city are
            // rewritten each time, so the opening shows the spelling of the last row folded into
            // it, spaces included.
            LedgerRow& o = res.rows[*it];
            o.opnpcs += in - out;
            o.opnmeter += v.decimal(9) - v.decimal(10);
            o.bal = bal;
            o.masname = name;
            o.mascity = city;
            cut(o, cf);
            return;
        }
        LedgerRow r;
        r.date = date;
        r.bn = v.text(1);
        r.baleno = v.text(2);
        r.inpcs = in;
        r.outpcs = out;
        r.opnpcs = opn;
        r.masname = v.text(11);
        r.mascity = v.text(12);
        r.id_mprd = product;
        r.id_mmarka = marka;
        r.bal = bal;
        // The other ledgers select 0 for the meters, so these fields are left at their defaults
        // there.
        if (cf.meters) {
            r.lrno = v.text(4);
            r.lotno = v.text(3);
            r.inmeter = v.decimal(9);
            r.outmeter = v.decimal(10);
        }
        if (cf.process) {
            r.kind = v.text(20);
            r.recuid = v.integer(21);
            r.plainbale = v.text(22);
            r.inparty = v.text(23);
            r.inbn = v.text(24);
        }
        // Must follow the assignments of all texts, since it shortens what is already in the row.
        cut(r, cf);
        res.rows.push_back(std::move(r));
    });
    if (rc < 0) {
        res.rows.clear();
        res.error = c->lastError();
        return res;
    }
    if ((cf.opening == Opening::GreyBal || cf.opening == Opening::JobBal || cf.opening == Opening::ProcessBal) &&
        !addBalanceOpening(c, cf, q, &res))
        return res;
    // Comes after the opening because it starts from the closing balance, which is not right until
    // the opening is in.
    if (cf.process && q.clearClosing && !addClearing(c, cf, q, &res)) {
        res.rows.clear();
        return res;
    }
    res.ok = true;
    return res;
}

// Gives the figures buildLedger would show for the grey ledger, already added up per quality,
// marka and party, without building each row. The query's marka is ignored, and its product too
// when 0. Rows come in the order their keys first appear, and no running balance is set.
LedgerResult greyLedgerSums(Connection* c, const LedgerQuery& query)
{
    LedgerResult res;
    if (!c) {
        res.error = L("No company connection");
        return res;
    }
    // A copy, because allMarkas must be on for the query to leave out the marka filter, whatever
    // the caller passed.
    LedgerQuery q = query;
    q.allMarkas = true;
    const LedgerKind kind = q.byPartyDate ? LedgerKind::GreyByPartyDate : LedgerKind::Grey;
    const Config cf = config(kind);
    const QString sql = ledgerSql(c, kind, q, &res.error);
    if (sql.isEmpty()) return res;

    // The parties as the rows name them, their texts made once for each name and city: cut as a
    // row's are, and the trimmed pair that an opening row is kept by.
    struct Party {
        QString name, city;
        int opening;    // the trimmed name and city's number
    };
    std::vector<Party> parties;
    // Keyed by the raw bytes from the server, so the conversion to QString is done once per
    // distinct name and city and not once per movement.
    std::unordered_map<std::string, int> partyAt;
    QHash<QString, int> trimmedAt;
    std::string raw;
    // Returns the row's index in parties. Each text goes into the key behind its length, so "AB"
    // with "C" cannot match "A" with "BC"; a NULL counts as empty. The buffer raw is shared
    // between calls to save allocations.
    const auto partyOf = [&](const RawRow& v) {
        raw.clear();
        for (unsigned int i : {11u, 12u}) {
            const unsigned long n = v.values[i] ? v.lengths[i] : 0;
            raw.append(reinterpret_cast<const char*>(&n), sizeof n);
            if (n > 0) raw.append(v.values[i], n);
        }
        const auto [it, added] = partyAt.try_emplace(raw, int(parties.size()));
        if (added) {
            // A throwaway row, so that name and city go through the same cut as ledger rows. The
            // trimmed pair is made before the cut, as buildLedger makes its key from the full
            // texts.
            LedgerRow r;
            r.masname = v.text(11);
            r.mascity = v.text(12);
            const QString trimmed = r.masname.trimmed() + QChar(0) + r.mascity.trimmed();
            cut(r, cf);
            const auto t = trimmedAt.constFind(trimmed);
            // Names that differ only in outer spaces share one number. New ones get the map's size
            // before the insert: 0, 1, 2 and so on.
            const int opening = t != trimmedAt.cend() ? *t : *trimmedAt.insert(trimmed, int(trimmedAt.size()));
            parties.push_back({r.masname, r.mascity, opening});
        }
        return it->second;
    };
    // Sums by quality, marka and party (the rows of the period) or by quality, marka and trimmed
    // party (the opening rows, shown under the name of the last row folded into them).
    struct Key {
        qint64 product, marka;
        int party;
        bool operator==(const Key& o) const { return product == o.product && marka == o.marka && party == o.party; }
    };
    // Equal hashes for different keys do no harm, since operator== decides.
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return std::hash<qint64>()(k.product * 1000003 + k.marka) ^ (std::hash<int>()(k.party) << 1);
        }
    };
    // Two maps because Key::party means different things: an index in parties for the period's
    // rows, a trimmed-name number for openings. In one map, index 3 and number 3 could mix two
    // parties.
    std::unordered_map<Key, size_t, KeyHash> movedAt, openedAt;
    // Runs parallel to res.rows: each push_back on one must have its push_back on the other, or
    // the names at the end land on the wrong rows.
    std::vector<int> shownAs;   // the party each row is shown under
    const QByteArray from = q.from.toUtf8();
    const int rc = c->forEachRow(sql, [&](const RawRow& v) {
        const Decimal opn = v.decimal(5), in = v.decimal(6), out = v.decimal(7);
        if (opn.isZero() && in.isZero() && out.isZero()) return;
        const qint64 product = v.integer(25), marka = v.integer(26);
        const int party = partyOf(v);
        // Views the date in the server's buffer without copying it, so it must not be kept beyond
        // this call. A NULL date counts as empty and sorts before any from date that is not blank.
        const std::string_view date(v.values[0] ? v.values[0] : "", v.values[0] ? v.lengths[0] : 0);
        if (date < std::string_view(from.constData(), size_t(from.size()))) {
            const auto [it, added] = openedAt.try_emplace(Key{product, marka, parties[size_t(party)].opening}, res.rows.size());
            if (added) {
                res.rows.push_back(openingRow(q, product, marka));
                shownAs.push_back(party);
            }
            LedgerRow& o = res.rows[it->second];
            o.opnpcs += in - out;
            o.opnmeter += v.decimal(9) - v.decimal(10);
            // The last folded row decides the name shown, as in buildLedger.
            shownAs[it->second] = party;
            return;
        }
        // The exact name and city count here, so "Shah" and "Shah " have separate period rows
        // while sharing one opening row.
        const auto [it, added] = movedAt.try_emplace(Key{product, marka, party}, res.rows.size());
        if (added) {
            LedgerRow r;
            r.id_mprd = product;
            r.id_mmarka = marka;
            res.rows.push_back(r);
            shownAs.push_back(party);
        }
        LedgerRow& r = res.rows[it->second];
        r.opnpcs += opn;
        r.inpcs += in;
        r.outpcs += out;
        r.inmeter += v.decimal(9);
        r.outmeter += v.decimal(10);
    });
    if (rc < 0) {
        res.rows.clear();
        res.error = c->lastError();
        return res;
    }
    // Names are filled in last, because the party an opening is shown under can change until the
    // final row is read.
    for (size_t i = 0; i < res.rows.size(); ++i) {
        const Party& p = parties[size_t(shownAs[i])];
        res.rows[i].masname = p.name;
        res.rows[i].mascity = p.city;
    }
    res.ok = true;
    return res;
}

// The one wrapper here that looks at byPartyDate; stk_cost_greylgr_bdate goes by party date
// whatever the flag says.
LedgerResult stk_cost_greylgr(Connection* c, const LedgerQuery& q)
{
    return buildLedger(c, q.byPartyDate ? LedgerKind::GreyByPartyDate : LedgerKind::Grey, q);
}
LedgerResult stk_cost_greylgr_bdate(Connection* c, const LedgerQuery& q) { return buildLedger(c, LedgerKind::GreyByPartyDate, q); }
LedgerResult stk_cost_unitlgr(Connection* c, const LedgerQuery& q) { return buildLedger(c, LedgerKind::Unit, q); }
LedgerResult stk_cost_unitlgr_lot(Connection* c, const LedgerQuery& q) { return buildLedger(c, LedgerKind::UnitLot, q); }
LedgerResult stk_cost_greylgr_lot(Connection* c, const LedgerQuery& q) { return buildLedger(c, LedgerKind::GreyLot, q); }

// Copies the rows into a local result set with fixed columns. The meter balance and the process
// ledger's own fields, such as kind and inparty, have no column and are left out. False means the
// set could not be made or a row was refused; rows appended before that are not taken back here.
bool fillLedgerSet(const std::vector<LedgerRow>& rows, const QString& name)
{
    auto text = [](const char* n, int len) { return Column{L(n), Kind::Text, len, 0}; };
    auto num = [](const char* n, int len) { return Column{L(n), Kind::Number, len, 2}; };
    auto id = [](const char* n) { return Column{L(n), Kind::Integer, 10, 0}; };
    const QVector<Column> cols{text("date", 8),      text("bn", 10),        text("baleno", 10),    id("id_mas2"),
                               id("id_mprd"),        id("id_mmarka"),       num("inpcs", 14),      num("outpcs", 14),
                               num("opnpcs", 14),    text("markaname", 30), text("masname", 40),   text("mascity", 40),
                               text("prdname", 40),  num("bal", 15),        text("lrno", 15),      text("lotno", 15),
                               num("inmeter", 14),   num("outmeter", 14),   num("opnmeter", 14)};
    ResultSet* set = local::create(name, cols);
    if (!set) return false;
    auto d = [](const Decimal& v) { return QVariant::fromValue(v); };
    for (const LedgerRow& r : rows) {
        const QVariantMap m{{L("date"), r.date},           {L("bn"), r.bn},
                            {L("baleno"), r.baleno},       {L("id_mas2"), r.id_mas2},
                            {L("id_mprd"), r.id_mprd},     {L("id_mmarka"), r.id_mmarka},
                            {L("inpcs"), d(r.inpcs)},      {L("outpcs"), d(r.outpcs)},
                            {L("opnpcs"), d(r.opnpcs)},    {L("markaname"), r.markaname},
                            {L("masname"), r.masname},     {L("mascity"), r.mascity},
                            {L("prdname"), r.prdname},     {L("bal"), d(r.bal)},
                            {L("lrno"), r.lrno},           {L("lotno"), r.lotno},
                            {L("inmeter"), d(r.inmeter)},  {L("outmeter"), d(r.outmeter)},
                            {L("opnmeter"), d(r.opnmeter)}};
        if (set->append(m) < 0) return false;
    }
    return true;
}

namespace {

// Finds the lot's report and reads its ledger at one unit. ok says that the reads worked, not that
// there is stock: a lot that is missing or used up gives ok = true and a reason, while pieces is
// set on success alone.
LotCheck lotBalance(Connection* c, const LotCheckQuery& q, bool byPiece)
{
    LotCheck out;
    if (!c) {
        out.reason = L("No company connection");
        return out;
    }
    qint64 report = 0;
    // Lot texts compare exactly: "012" is not lot 12.
    const QString find = L("SELECT uid FROM tjgrpt WHERE id_mprd = %1 AND id_mmarka = %2 AND id_mas = %3 "
                           "AND lotno = %4 COLLATE utf8mb4_bin ORDER BY CAST(lotno AS DECIMAL(20,0)), `date`, uid LIMIT 1")
                             .arg(idText(q.product), idText(q.marka), idText(q.party), sqlq(q.lotno));
    // With several reports of the same lot number, the earliest date and then the lowest uid is
    // taken. No match leaves report at 0.
    if (c->forEachRow(find, [&](const RawRow& r) { report = r.integer(0); }) < 0) {
        out.reason = c->lastError();
        return out;
    }
    out.ok = true;
    if (report <= 0) {
        out.reason = kLotNotFound;
        return out;
    }
    LedgerQuery lq;
    lq.start = stockterms::startDate(L("STKSTRTDT"));
    lq.from = q.date;
    // A far end date brings in movements after the date asked about, so pieces already issued
    // later count against the lot; otherwise the ledger stops at the date itself.
    lq.to = q.throughLater ? QStringLiteral("99991231") : q.date;
    lq.product = q.product;
    lq.marka = q.marka;
    lq.party = q.party;
    lq.unit = q.unit;
    lq.lotReport = report;
    // A piece check without a number tests piece 0. Leaving piece empty would make it a check of
    // the whole lot.
    if (byPiece) lq.piece = q.piece.value_or(Decimal());
    lq.leaveOutLine = q.leaveOutLine;
    // Openings here are plain rows with a signed opnpcs, not folded, which is why the sum below
    // adds all three quantities.
    const LedgerResult l = stk_cost_unitlgr_lot(c, lq);
    if (!l.ok) {
        out.ok = false;
        out.reason = l.error;
        return out;
    }
    // The balance at the end of each day from the date on, and the lowest of them.
    Decimal sum;
    // Empty until a balance was compared, which keeps a lot without movements apart from one whose
    // balance is 0.
    std::optional<Decimal> lowest;
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        sum += l.rows[i].opnpcs + l.rows[i].inpcs - l.rows[i].outpcs;
        // A balance is compared only after the last row of its date. If one date has 4 in, 6 out
        // and 5 in, the 3 at its end counts and the -2 in between does not.
        const bool dayEnds = i + 1 == l.rows.size() || l.rows[i + 1].date != l.rows[i].date;
        if (dayEnds && (!lowest || sum < *lowest)) lowest = sum;
    }
    // No rows, a zero and a negative balance all give the same answer: no stock.
    if (!lowest || !lowest->isPositive()) {
        out.reason = byPiece ? kPieceNoStock : kLotNoStock;
        return out;
    }
    out.reason = kLotCheckOk;
    out.pieces = *lowest;
    return out;
}

} // namespace

LotCheck stk_cost_unitlgr_lot_chk(Connection* c, const LotCheckQuery& q) { return lotBalance(c, q, false); }
LotCheck stk_cost_unitlgr_lot_pcs_chk(Connection* c, const LotCheckQuery& q) { return lotBalance(c, q, true); }
