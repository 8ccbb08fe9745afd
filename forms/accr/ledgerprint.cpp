/*
 * Runs the ledger print over a list of accounts and writes it, row by row, into one report writer.
 * lgrproc checks the options, resets the writer, has lh write the titles and column headings, then
 * loads each account's opening balance and entries into the shared members clb, lgr, des5 and
 * fcodes. dtl1 (one running-balance column) or dtl2 (credits beside debits) then prints from those
 * members, so they must be filled first. Amounts are signed throughout: negative is debit,
 * positive is credit. Page numbers gathered as the accounts print are stored at the end, before
 * the report is shown.
 */
#include "ledgerprint.h"
#include "ledgersummary.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "firmlist.h"
#include "msg.h"
#include "registry.h"
#include "rights.h"
#include <QHash>
#include <optional>

namespace {

const QString kHead = QStringLiteral("Lgr-Str_Head1");
const QString kCell2 = QStringLiteral("Lgr-Str_Cell2");
const QString kCell3 = QStringLiteral("Lgr-Str_Cell3");
// Entry amounts and the per-firm totals take kNo2; openings, closings and column totals take kNo4.
const QString kNo2 = QStringLiteral("Lgr-No_Cell2");
const QString kNo4 = QStringLiteral("Lgr-No_Cell4");
const QString kParty = QStringLiteral("Str_Arn-9");
const QString kCompany = QStringLiteral("Str_Arn-11");
const QString kColh = QStringLiteral("Str_Colh2-B");
const QString& kTitles = xmlobj::titleName();
constexpr int kPageLimit = 52;

// Drops the sign for printing; the side is told by the column or by sideOf, so a caller must take
// the side from the signed value.
QVariant amount(const Decimal& d) { return QVariant::fromValue(d.abs()); }

QString dateText(const QString& date8, bool twoDigitYear)
{
    // A stored YYYYMMDD read digit by digit: every ledger row has one, and the format parser
    // made much of the report's time.
    int v[8];
    // v is filled completely only while digits stays true, and it is read only in that case; a
    // shorter or non-numeric date goes to the format parser instead.
    bool digits = date8.size() >= 8;
    for (int i = 0; digits && i < 8; ++i) {
        const char16_t ch = date8.at(i).unicode();
        digits = ch >= u'0' && ch <= u'9';
        v[i] = ch - u'0';
    }
    const QDate d = digits ? QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7])
                           : QDate::fromString(date8.left(8), QStringLiteral("yyyyMMdd"));
    // Eight digits can still be no date: 20241301 has month 13 and prints as an empty string.
    if (!d.isValid()) return QString();
    // The string starts as all slashes and the three writes below cover all but positions 2 and 5,
    // so 20240305 becomes 05/03/2024, or 05/03/24 with a two-digit year.
    QString out(twoDigitYear ? 8 : 10, u'/');
    const auto put = [&out](qsizetype at, int value, int width) {
        // Digits go in from the right, which pads with zeros: 7 at width 2 gives 07.
        for (int k = width - 1; k >= 0; --k, value /= 10) out[at + k] = QChar(u'0' + value % 10);
    };
    put(0, d.day(), 2);
    put(3, d.month(), 2);
    put(6, twoDigitYear ? d.year() % 100 : d.year(), twoDigitYear ? 2 : 4);
    return out;
}

// Gives the side of a signed balance; zero has no side and yields an empty text.
QString sideOf(const Decimal& d) { return d.isNegative() ? QStringLiteral("Dr") : d.isZero() ? QString() : QStringLiteral("Cr"); }

// One line of a side of the double-column ledger; a text-only line has no amount.
struct SideLine {
    QString date;       // YYYYMMDD
    // The entry's uid, 0 for the opening line. Together with the date it tells dtl2 which lines
    // belong to one entry.
    qint64 vid = 0;
    QString text;
    Decimal amt;
    bool hasAmount = false;
    // Marks the opening balance line, which takes the heavier caption and total styles in cellsOf.
    bool opening = false;
};

} // namespace

void LedgerPrint::reserveCells(const LedgerPage& first, const QVector<qint64>& ids, qsizetype accounts,
                               std::optional<CellsMappedAside>* mapped)
{
    // A run of many accounts grows the cell table page by page: its size is taken ahead from the
    // first page (seven cells an entry and each narration row under it, some two dozen for each
    // account's heading and totals, an eighth more for the pages to come), so the table is not
    // moved as it grows and its storage is mapped beside the writing rather than a fault at a time.
    constexpr qsizetype kCellsARow = 7, kAccountCells = 24;
    qsizetype rows = 0;
    for (qint64 id : ids)
        for (const LedgerLine& x : first.lines.value(id)) {
            // Counts the rows the styles would write for an entry: with contra on, a cheque
            // narration and one filled narration field, that is 1 + 1 + 1 + 1 = 4.
            rows += 1 + (opt.contra ? 1 : 0) + (opt.cheque && !x.chqnar.trimmed().isEmpty() ? 1 : 0);
            for (const QString* t : {&x.desb, &x.des3, &x.des4})
                if (!t->trimmed().isEmpty()) ++rows;
        }
    // Needs at least one id, since the next line divides by the number of ids.
    const qsizetype page = rows * kCellsARow + ids.size() * kAccountCells;
    // Scales the page up to the whole run, capped by the row limit. With 250 accounts and 1,000
    // rows on the page, page is 7,000 + 6,000 = 13,000; for 1,000 accounts that makes 52,000,
    // under the cap of 51,000 x 7 = 357,000, and 58,500 cells are reserved with the extra eighth.
    const qsizetype cells = std::min<qsizetype>(page * accounts / ids.size(), (rowLimit + rows) * kCellsARow);
    rep.cell.reserve(rep.cell.size() + size_t(cells + cells / 8));
    // The mapping starts halfway into the spare capacity, leaving the first half to be touched by
    // the writing itself. It must follow the reserve, which may move the table.
    mapped->emplace(rep.cell, rep.cell.size() + (rep.cell.capacity() - rep.cell.size()) / 2);
}

// Writes a cell into the writer's current row; nothing moves on until nln, so a row's columns can
// be put in any order. merge counts the further columns covered: column 3 with merge 2 takes
// columns 3 to 5.
void LedgerPrint::put(int col, const QVariant& value, const QString& style, int merge, const QString& name)
{
    rep.setvalue(rep.lastaddrow, col, value, style, merge, QVariant(), name);
}

void LedgerPrint::heading(int col, const QVariant& value, int merge)
{
    // The heading rows repeat on every page with the titles; a confirmation repeats none.
    put(col, value, kColh, merge, opt.confirmation ? QString() : kTitles);
}

void LedgerPrint::nln() { rep.newline(); }

void LedgerPrint::ruleRow()
{
    // A rule of the dot-matrix text; the workbook leaves the row empty.
    rep.LineMode = 1;
    // LineMode is on for this one cell and must be off again before ordinary cells follow.
    put(1, QStringLiteral("/-"), kCell2);
    rep.LineMode = 0;
    nln();
}

void LedgerPrint::newPage(bool resetCount)
{
    // The break is set on the row before the current one, because the current row is still to be
    // written. PageCntr is not changed here; it moves in the onPageBreak callback.
    rep.rowbrk(rep.lastaddrow - 1);
    if (resetCount) rep.nolns = 0;
}

LedgerPrintResult LedgerPrint::lgrproc(const LedgerPrintOptions& o, const QVector<LedgerPrintAccount>& list, int start,
                                       const QVector<Firm>& firms)
{
    LedgerPrintResult res;
    // The style routines read the options from this member and not from the argument, so it is set
    // before any of them runs.
    opt = o;
    folios.clear();
    cells.clear();
    rowBreaks.clear();
    if (list.isEmpty()) return res;
    if (start < 0 || start >= list.size()) start = 0;
    res.nextRow = start;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return res;
    // Zeroing every account's folio is a change of the account master.
    if (o.resetIndex && !getrights(ctx().usercd, QStringLiteral("lgr"), rightslv::kEditAlt)) return res;
    // In a mixed-firm run the entries come from the chosen firms, so an empty choice ends the run
    // before the writer is touched.
    if (o.mixFirm && firms.isEmpty()) {
        msg::error(QStringLiteral("No Firm Selected"));
        return res;
    }
    date1 = o.from;
    date2 = o.to;
    cdate1 = dtos(o.from);
    cdate2 = dtos(o.to);
    frmto = QStringLiteral("From :%1 To:%2").arg(o.from.toString(QStringLiteral("dd/MM/yyyy")), o.to.toString(QStringLiteral("dd/MM/yyyy")));
    // Numbering goes on from the last page already printed: with a last page of 12 the first folio
    // is 13. lh gives the writer the same first page number.
    PageCntr = o.lastPage + 1;

    // The last run's cells go on a thread of their own while this run reads its first page.
    const CellsFreedAside previous(rep.cell);
    // The old cells are handed to the object above before this assignment replaces the writer. The
    // callback and the headings come after it, or they would be lost with the old writer.
    rep = xmlobj();
    rep.onPageBreak = [this](int) { ++PageCntr; };
    lh();

    // Holds positions in list, not account ids. Ticks count only in an all-accounts run; a
    // single-account run takes the start row whether ticked or not.
    QVector<int> rows;
    if (!o.allAccounts) rows << start;
    else
        for (int i = start; i < list.size(); ++i)
            if (!o.multiSelect || list[i].ticked) rows << i;

    LedgerPage page;
    // The back half of the cell table, sized by the first page, mapped beside the writing.
    std::optional<CellsMappedAside> mapped;
    int pageEnd = 0;                        // the first of `rows` whose entries are not read yet
    QHash<qint64, QVector<QString>> contra;   // the contra names of the page's accounts
    bool any = false, stopped = false;
    QString lastName;
    QString why;
    for (int k = 0; k < rows.size(); ++k) {
        const LedgerPrintAccount& a = list[rows[k]];
        // Points into the caller's list, so it holds only as long as that list lives unchanged.
        acc = &a;
        id1 = a.id;
        // readMixFirm appends to these two lists, so they are emptied for each account to keep
        // them in step with lgr.
        fcodes.clear();
        des5.clear();
        if (o.mixFirm) {
            if (!readMixFirm(a, firms, &why)) {
                msg::error(why);
                return res;
            }
        } else {
            // With 600 accounts and pageAccounts at 250, reads happen at k = 0, 250 and 500.
            // Mixed-firm runs never come here, as they read account by account.
            if (k >= pageEnd) {
                // The next page of accounts: their entries in one ordered read, the contra names in
                // one batch.
                QVector<qint64> ids;
                for (pageEnd = k; pageEnd < rows.size() && ids.size() < pageAccounts; ++pageEnd) ids << list[rows[pageEnd]].id;
                contra.clear();
                if (!readLedgerPage(c, ids, cdate1, cdate2, &page, &why)) {
                    msg::serverError(why);
                    return res;
                }
                // Worth doing only when accounts remain beyond the first page; a run that fits in
                // one page lets the table grow by itself.
                if (k == 0 && rows.size() > ids.size()) reserveCells(page, ids, rows.size(), &mapped);
                if (o.contra) {
                    // The entries of all the page's accounts are joined in the order of ids, and
                    // the loop further down must walk ids in that same order to cut the names
                    // apart.
                    QVector<LedgerLine> flat;
                    for (qint64 id : ids) flat += page.lines.value(id);
                    QVector<QString> names;
                    if (!contraAccounts(c, 0, 0, ids, cdate1, cdate2, flat, &names, &why)) {
                        msg::serverError(why);
                        return res;
                    }
                    int at = 0;
                    for (qint64 id : ids) {
                        const int n = int(page.lines.value(id).size());
                        // For accounts with 3, 0 and 2 entries the first takes names 0 to 2, the
                        // second stores nothing and the third takes names 3 and 4.
                        if (n) contra.insert(id, names.mid(at, n));
                        at += n;
                    }
                }
            }
            // The balance at the start of the From date: the account's own opening plus what the
            // page read holds as before that date. The style routines then carry clb forward entry
            // by entry.
            clb = a.opbal + page.before.value(a.id);
            // Taking the lines out of the page, rather than copying them, lets go of each
            // account's entries as the run moves on; they can be had only once.
            lgr = page.lines.take(a.id);
            des5 = o.contra ? contra.take(a.id) : QVector<QString>();
            if (!o.contra)
                for (const LedgerLine& x : lgr) des5 << x.des4;
        }
        // An account with an opening balance but no entries still prints. With neither, a
        // single-account run reports it, while an all-accounts run passes over it and moves the
        // highlight on.
        if (clb.isZero() && lgr.isEmpty()) {
            if (!o.allAccounts) {
                msg::error(QStringLiteral("No Transaction Found"));
                res.nextRow = start + 1 < list.size() ? start + 1 : start;
                return res;
            }
            res.nextRow = rows[k] + 1 < list.size() ? rows[k] + 1 : rows[k];
            continue;
        }
        // The break has to come before the style routine, because dtl1_phd records the page number
        // as soon as it writes the account's heading.
        if (rep.pageNearlyFull(2)) newPage(false);
        if (o.doubleColumn) dtl2();
        else dtl1();
        any = true;
        lastName = a.name.trimmed();
        // Accounts are parted by two blank rows, or by a page break when those rows would hardly
        // fit.
        if (rep.pageNearlyFull(2)) newPage(false);
        else {
            nln();
            nln();
        }
        res.lastRow = rep.lastaddrow;
        if (onRow) onRow(rep.lastaddrow);
        const int next = rows[k] + 1;
        // Tested after a whole account, so no ledger is cut in the middle and the report can run
        // past the limit by the rest of that account. The highlight stays on the account just
        // printed, and the note below is written only if more were waiting.
        if (rep.lastaddrow > rowLimit) {
            stopped = k + 1 < rows.size();
            res.nextRow = rows[k];
            break;
        }
        res.nextRow = next < list.size() ? next : rows[k];
        if (!o.allAccounts) break;
        // Breaks only between accounts, so the report does not end on an empty page; the line
        // count starts afresh.
        if (o.newPage && k + 1 < rows.size()) newPage(true);
    }
    // Reached with nothing printed when every chosen account was empty; it returns before
    // writeFolios, so a requested index reset is not carried out either.
    if (!any) {
        msg::error(QStringLiteral("No Transaction Found"));
        return res;
    }
    if (stopped) {
        put(1, QStringLiteral("Printing stopped after %1 (50,000 rows)").arg(lastName), QStringLiteral("Str_Cell1"), rep.nocolums - 1);
        nln();
    }
    // The folios and the reset are one change, made before the report shows.
    if (!writeFolios(c, folios, o.resetIndex, &why)) {
        // The list is emptied so that folios holds only what was really stored, and the report is
        // not shown.
        msg::serverError(why);
        folios.clear();
        return res;
    }
    if (keepCells) {
        cells = rep.cell;
        rowBreaks = rep.rowbrklist;
    }
    firstPage = rep.FirstPage;
    rep.dmp_view = o.dmpView;
    if (showReport) rep.xmlshow();
    // Set with showReport off too: it tells that the run came to its end, not that a file was
    // written.
    res.printed = true;
    return res;
}

bool LedgerPrint::readMixFirm(const LedgerPrintAccount& a, const QVector<Firm>& firms, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    QVector<LedgerSource> sources;
    if (!matchFirmAccounts(c, firms, a.name.trimmed(), a.city.trimmed(), &sources, error)) return false;
    // Starts at 1: the first source keeps the setting matchFirmAccounts gave it, and with
    // firstFirmOpening the others have storedOpening turned off.
    for (int i = 1; i < sources.size(); ++i) sources[i].storedOpening = !opt.firstFirmOpening;
    Ledger l;
    if (!readLedger(c, sources, cdate1, cdate2, &l, error)) return false;
    clb = l.opening;
    lgr = std::move(l.lines);
    for (const LedgerLine& x : lgr) {
        // des5 and fcodes get one item per entry, so the index into lgr serves for all three.
        // Contra names are not looked up in a mixed-firm run; des4 stands in.
        des5 << x.des4;
        // An entry whose source index is out of range gets an empty firm code, and dtl2 totals
        // such entries under that empty code.
        fcodes << (x.source >= 0 && x.source < sources.size() ? sources[x.source].fcode : QString());
    }
    return true;
}

void LedgerPrint::lh()
{
    const bool dbl = opt.doubleColumn;
    // The rows that repeat as titles: company, address, city, a blank and the statement line make
    // 5, plus 1 heading row or 2 in the double-column style. Adding a title row below means
    // changing these numbers.
    const int titles = opt.confirmation ? 0 : dbl ? 7 : 6;
    rep.nocolums = dbl ? 7 : 9;
    rep.colhdngrows = dbl ? 2 : 1;
    rep.pagelmt = kPageLimit;
    rep.sh = titles;
    rep.ignore_pagetitle = opt.confirmation;
    rep.pagebrk = !opt.confirmation;
    rep.pml = Decimal(1);
    rep.pmr = Decimal();
    rep.frstpg = opt.lastPage + 1;
    rep.dmp_output = opt.dmp;
    rep.dmp_view = opt.dmpView;
    rep.growrows = true;   // narrations and names wrap in their cells
    rep.pg_varclear();
    // One width for each column, so the lists must hold as many items as nocolums: 7 and 9. The
    // writer gets them as text pairs of column number, counted from 1, and width.
    const QList<int> widths = dbl ? QList<int>{35, 135, 63, 8, 35, 135, 63} : QList<int>{40, 20, 45, 45, 45, 70, 70, 70, 20};
    for (int i = 0; i < widths.size(); ++i) rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});

    // A merge over the full width: column 1 and the 6 or 8 columns after it.
    const int across = rep.nocolums - 1;
    const QString addr = (setting(QStringLiteral("compadd1")).toText().trimmed() + u' ' + setting(QStringLiteral("compadd2")).toText().trimmed());
    put(1, ctx().compname, QStringLiteral("Str_Comp"), across, kTitles);
    nln();
    put(1, addr, QStringLiteral("Str_Head1"), across, kTitles);
    nln();
    put(1, setting(QStringLiteral("compcity")).toText(), QStringLiteral("Str_Head1"), across, kTitles);
    nln();
    nln();
    if (!opt.confirmation) {
        put(1, QStringLiteral("ACCOUNT STATEMENT ") + frmto, QStringLiteral("Str_Head1"), across, kTitles);
        nln();
    } else {
        put(1, QStringLiteral(":: CONFIRMATION OF ACCOUNT ::"), QStringLiteral("Str_Head1"), across, kTitles);
        nln();
        // The text page head takes only the company and its head lines: in the text the letter's
        // lines are the first rows of the body.
        const QString letter = opt.dmp ? QString() : kTitles;
        for (int i = 1; i <= 6; ++i) {
            const QString line = setting(QStringLiteral("CONFIRM%1").arg(i)).toText();
            // An empty letter line is skipped without leaving a blank row.
            if (line.trimmed().isEmpty()) continue;
            put(1, line, QStringLiteral("Str_Cell1"), across, letter);
            nln();
        }
        put(1, QStringLiteral("ACCOUNT STATEMENT ") + frmto, QStringLiteral("Str_Cell1"), across, letter);
        nln();
    }
    if (dbl) dtl2_hd();
    else dtl1_hd();
}

void LedgerPrint::dtl1_hd()
{
    heading(1, QStringLiteral("DATE"));
    heading(2, QString());
    heading(3, QStringLiteral("PARTICULARS"), 2);
    heading(6, QStringLiteral("Dr AMOUNT"));
    heading(7, QStringLiteral("Cr AMOUNT"));
    heading(8, QStringLiteral("BALANCE"));
    heading(9, QStringLiteral("C/D"));
    nln();
    // The text sizes, column types and headings run in step with the nine columns; a column added
    // to the workbook needs an item in each.
    rep.dmp_sizes = QStringLiteral("10,4,10,10,9,14,14,14,2");
    rep.dmp_coltype = QStringLiteral("C,C,C,C,C,N,N,N,C");
    rep.colhdng1 = QStringList{QStringLiteral("Date"), QString(), QStringLiteral("Particular"), QString(), QString(),
                               QStringLiteral("Dr.Amount"), QStringLiteral("Cr.Amount"), QStringLiteral("Balance"), QStringLiteral("C/D")};
    // Indexed from 0, so this is column 3; the 2 after the comma matches the merge of the workbook
    // heading.
    rep.colhdngs1[2] = kColh + QStringLiteral(",2");
}

void LedgerPrint::dtl2_hd()
{
    heading(1, QStringLiteral("CREDIT (JAMA)"), 2);
    heading(4, QString());
    heading(5, QStringLiteral("DEBIT (NAME)"), 2);
    nln();
    const QStringList second{QStringLiteral("DATE"), QStringLiteral("PARTICULARS"), QStringLiteral("AMOUNT"), QString(),
                             QStringLiteral("DATE"), QStringLiteral("PARTICULAR"), QStringLiteral("AMOUNT")};
    for (int i = 0; i < second.size(); ++i) heading(i + 1, second[i]);
    nln();
    rep.dmp_sizes = QStringLiteral("8,26,13,2,8,26,13");
    rep.dmp_coltype = QStringLiteral("C,C,N,C,C,C,N");
    rep.colhdng1 = QStringList{QStringLiteral("Credit(JAMA)"), QString(), QString(), QString(), QStringLiteral("Debit (NAME)"), QString(), QString()};
    // Items 0 and 4 are columns 1 and 5, where the credit and debit halves begin, with the same
    // merge of 2 as above.
    rep.colhdngs1[0] = kColh + QStringLiteral(",2");
    rep.colhdngs1[4] = kColh + QStringLiteral(",2");
    rep.colhdng2 = QStringList{QStringLiteral("Date"), QStringLiteral("Particular"), QStringLiteral("Amount"), QString(),
                               QStringLiteral("Date"), QStringLiteral("Particular"), QStringLiteral("Amount")};
}

void LedgerPrint::dtl1_phd()
{
    QString text;
    if (opt.bySchedule) text = acc->schname.trimmed() + u' ';
    // The print name wins when it is filled; otherwise the account name is used.
    text += acc->prntname.trimmed().isEmpty() ? acc->name.trimmed() : acc->prntname.trimmed();
    if (opt.address) {
        if (!acc->add1.trimmed().isEmpty()) text += QStringLiteral(",  ") + acc->add1.trimmed();
        if (!acc->city.trimmed().isEmpty()) text += QStringLiteral(", ") + acc->city.trimmed();
    }
    // Notes the page on which this account's heading falls. Both styles come through here, so each
    // printed account adds one folio.
    folios.append({id1, PageCntr});
    put(1, text, kHead, rep.nocolums - 1);
    nln();
    if (!acc->pan.trimmed().isEmpty()) {
        put(1, QStringLiteral("PAN:") + acc->pan.trimmed(), kHead, rep.nocolums - 1);
        nln();
    }
    ruleRow();
}

QString LedgerPrint::closingCaption() const { return ledgerClosingCaption(acc->schtype); }

void LedgerPrint::dtl1()
{
    dtl1_phd();
    const Decimal zero;
    Decimal debit, credit;
    // A zero opening gets no row. Otherwise it counts into the debit or credit total, so that the
    // columns balance at the foot.
    if (!clb.isZero()) {
        const bool dr = clb.isNegative();
        put(1, date1.toString(QStringLiteral("dd/MM/yyyy")), kCell2);
        put(2, dr ? QStringLiteral("To") : QStringLiteral("By"), kCell2);
        put(3, QStringLiteral("OPENING BALANCE B/F"), kCell3, 2);
        put(6, dr ? amount(clb) : QVariant::fromValue(zero), kNo4);
        put(7, dr ? QVariant::fromValue(zero) : amount(clb), kNo4);
        put(8, amount(clb), kNo4);
        put(9, sideOf(clb), kCell2);
        nln();
        if (dr) debit -= clb;
        else credit += clb;
    }
    // Writes a row of text under an entry, with empty cells in the other columns so that they
    // carry the cell style too.
    const auto narration = [&](const QString& t) {
        put(1, QString(), kCell2);
        put(2, QString(), kCell2);
        put(3, t, kCell2, 2);
        for (int col = 6; col <= 9; ++col) put(col, QString(), kCell2);
        nln();
    };
    for (int i = 0; i < lgr.size(); ++i) {
        const LedgerLine& x = lgr[i];
        clb += x.amt;
        const bool dr = x.amt.isNegative();
        // Subtracting a negative amount keeps the debit total positive.
        if (dr) debit -= x.amt;
        else credit += x.amt;
        put(1, dateText(x.date, false), kCell2);
        put(2, dr ? QStringLiteral("To") : QStringLiteral("By"), kCell2);
        put(3, x.desa, kCell2, 2);
        put(6, dr ? amount(x.amt) : QVariant::fromValue(zero), kNo2);
        put(7, dr ? QVariant::fromValue(zero) : amount(x.amt), kNo2);
        // The balance after this entry, without sign; its side stands in column 9, which stays
        // empty beside Nil.
        put(8, clb.isZero() ? QVariant(QStringLiteral("Nil")) : amount(clb), kNo2);
        put(9, sideOf(clb), kCell2);
        nln();
        for (const QString* t : {&x.desb, &x.des3, &x.des4})
            if (!t->trimmed().isEmpty()) narration(*t);
        if (opt.cheque && !x.chqnar.trimmed().isEmpty()) narration(x.chqnar);
        // Writes a row for each entry even when the name is blank, which is how reserveCells
        // counts it.
        if (opt.contra && !opt.mixFirm) narration(des5.value(i));
    }
    // The closing balance goes on the smaller side and lifts it to the larger total. An opening of
    // 500 Dr and a credit of 200 leave 300 Dr: 300 is printed under Cr, and 200 + 300 meets the
    // debit total of 500.
    const Decimal grand = std::max(debit, credit);
    if (!clb.isZero()) {
        // The totals before balancing, printed on request. With a zero balance they would equal
        // the grand totals, so the outer test leaves them out.
        if (setting(QStringLiteral("LGR2TOT")).toBool()) {
            ruleRow();
            put(6, amount(debit), kNo4);
            put(7, amount(credit), kNo4);
            nln();
            nln();
        }
        const bool drBalance = clb.isNegative();
        put(3, closingCaption(), kCell3, 2);
        put(6, drBalance ? QVariant::fromValue(zero) : amount(clb), kNo4);
        put(7, drBalance ? amount(clb) : QVariant::fromValue(zero), kNo4);
        put(8, amount(clb), kNo4);
        put(9, sideOf(clb), kCell2);
        nln();
    }
    ruleRow();
    put(6, amount(grand), kNo4);
    put(7, amount(grand), kNo4);
    nln();
    ruleRow();
    if (opt.confirmation) confirmationFooter();
}

void LedgerPrint::dtl2()
{
    dtl1_phd();
    QVector<SideLine> left, right;   // credit, debit
    // A debit opening goes to the right side and a credit one to the left, as an unsigned amount.
    if (!clb.isZero()) (clb.isNegative() ? right : left).append({cdate1, 0, QStringLiteral("OPENING BALANCE B/F"), clb.abs(), true, true});
    QStringList firmOrder;
    QHash<QString, std::pair<Decimal, Decimal>> firmTotals;   // credit, debit
    for (int i = 0; i < lgr.size(); ++i) {
        const LedgerLine& x = lgr[i];
        clb += x.amt;
        // An entry of zero is not above zero and so lands on the debit side.
        const bool credit = x.amt > Decimal();
        QVector<SideLine>& side = credit ? left : right;
        side.append({x.date, x.uid, x.desa, x.amt.abs(), true, false});
        // Repeats the entry's date and uid so that cellsOf can blank the date, and carries a zero
        // amount so that the side totals are not changed.
        const auto textLine = [&](const QString& t) { side.append({x.date, x.uid, t, Decimal(), false, false}); };
        for (const QString* t : {&x.desb, &x.des3, &x.des4})
            if (!t->trimmed().isEmpty()) textLine(*t);
        if (opt.cheque && !x.chqnar.trimmed().isEmpty()) textLine(x.chqnar);
        if (opt.contra && !opt.mixFirm && !des5.value(i).trimmed().isEmpty()) textLine(des5.value(i));
        if (opt.mixFirm) {
            const QString f = fcodes.value(i);
            // The hash keeps no order, so the firms are listed in order of first appearance. The
            // test must come before the lookup below, which inserts the key. The opening balance
            // is in none of these totals.
            if (!firmTotals.contains(f)) firmOrder << f;
            auto& t = firmTotals[f];
            if (credit) t.first += x.amt;
            else t.second -= x.amt;
        }
    }
    Decimal creditTotal, debitTotal;
    for (const SideLine& s : left) creditTotal += s.amt;
    for (const SideLine& s : right) debitTotal += s.amt;

    const auto cellsOf = [&](const QVector<SideLine>& side, int n, int col) {
        if (n >= side.size()) return;
        const SideLine& s = side[n];
        // The date is printed on the first line of an entry and left blank on the lines that
        // follow with the same date and uid.
        const bool repeat = n > 0 && side[n - 1].date == s.date && side[n - 1].vid == s.vid;
        put(col, repeat ? QString() : dateText(s.date, true), kCell2);
        put(col + 1, s.text, s.opening ? kCell3 : kCell2);
        put(col + 2, s.hasAmount ? QVariant::fromValue(s.amt) : QVariant(QString()), s.opening ? kNo4 : kNo2);
    };
    const int lines = int(std::max(left.size(), right.size()));
    // Runs one row past the longer side, leaving an empty row above the rule: with 3 lines left
    // and 5 right it writes 6 rows.
    for (int n = 0; n <= lines; ++n) {
        cellsOf(left, n, 1);
        cellsOf(right, n, 5);
        nln();
    }
    ruleRow();
    if (setting(QStringLiteral("LGR2TOT")).toBool() && !clb.isZero()) {
        put(3, QVariant::fromValue(creditTotal), kNo4);
        put(7, QVariant::fromValue(debitTotal), kNo4);
        nln();
        ruleRow();
    }
    // The closing balance is set against the heavier side. Credits of 900 and debits of 400 leave
    // 500, printed on the debit side, so both halves end at 900. A zero balance leaves this row
    // blank.
    if (clb > Decimal()) {
        put(6, closingCaption(), kCell3);
        put(7, amount(clb), kNo4);
    } else if (clb.isNegative()) {
        put(2, closingCaption(), kCell3);
        put(3, amount(clb), kNo4);
    }
    nln();
    // The larger side's total; when the balance is zero the two are equal and either would do.
    const Decimal grand = clb.isNegative() ? debitTotal : creditTotal;
    put(3, QVariant::fromValue(grand), kNo4);
    put(7, QVariant::fromValue(grand), kNo4);
    nln();
    ruleRow();
    nln();
    if (opt.mixFirm)
        for (const QString& f : firmOrder) {
            put(2, f, kCell2);
            put(3, QVariant::fromValue(firmTotals[f].first), kNo2);
            put(7, QVariant::fromValue(firmTotals[f].second), kNo2);
            nln();
        }
    if (opt.confirmation) confirmationFooter();
}

void LedgerPrint::confirmationFooter()
{
    const bool dbl = opt.doubleColumn;
    // Merges that fit each layout: the party's text covers columns 1 to 4 or 1 to 5, and the
    // company's, from column 6, covers 6 to 7 or 6 to 8.
    const int party = dbl ? 3 : 4, company = dbl ? 1 : 2;
    // Puts the party's text and the company's on one row. A null text leaves its side unwritten,
    // and the row is ended in either case.
    const auto both = [&](const QString& left, const QString& right) {
        if (!left.isNull()) put(1, left, kParty, party);
        if (!right.isNull()) put(6, right, kCompany, company);
        nln();
    };
    put(1, QStringLiteral("Remarks if any..."), kParty, dbl ? 3 : 3);
    nln();
    nln();
    nln();
    nln();
    QStringList foot;
    for (int i = 1; i <= 4; ++i) {
        const QString t = setting(QStringLiteral("CONFOOT%1").arg(i)).toText();
        if (!t.trimmed().isEmpty()) foot << t;
    }
    const QString forCompany = QStringLiteral("For ") + ctx().compname.trimmed();
    // Footer lines from the settings take the place of the standard confirming sentence; the
    // company's line then stands on a row of its own below them.
    if (!foot.isEmpty()) {
        for (const QString& t : foot) {
            put(1, t, QStringLiteral("Str_Cell1"), rep.nocolums - 1);
            nln();
        }
        both(QString(), forCompany);
    } else {
        both(QStringLiteral("I/We do hereby confirm, the above statement of account."), forCompany);
    }
    both(QStringLiteral("IT PAN/GIR NO. :"), QStringLiteral("IT PAN/GIR NO."));
    both(acc->pan.trimmed(), setting(QStringLiteral("CPAN")).toText().trimmed());
    nln();
    both(QString(), QStringLiteral("Authorised Signatory"));
}
