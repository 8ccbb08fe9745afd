/*
 * Maps bank workbooks to book entries. build() fills a table of layouts once, each telling
 * ImportEngine where a bank's cells stand and when its rows end, and telling BankImport which
 * rules apply. A run gives the engine the layout, the cells and a sink. The sink turns each
 * ImportRow into a BankStatementRow, has the importer test it and then store it, and reports back
 * as a RowOutcome. The slip import takes the same path with altered copies of the first two
 * layouts and BankSlipImport in place of BankImport.
 */
#include "banklayouts.h"
#include "bankslipimport.h"
#include "connection.h"
#include "context.h"

namespace {

using L = ImportLayout;
using How = CellTest::How;

// Columns count from 1: 'A' gives 1, 'H' gives 8, 'Z' gives 26. It takes one capital letter only,
// so a column past Z cannot be written this way. No letter gives 0, which leaves 0 free to mean
// "no column".
int col(char letter) { return letter - 'A' + 1; }

// Start of a row: caption, signature cell test and its message, first data row.
L base(const char* caption, const char* range, How how, const char* text, const char* bank, int firstRow)
{
    // Whatever is not set here or by the helpers below keeps ImportLayout's own default, so a
    // layout states only what differs.
    L l;
    l.caption = QLatin1String(caption);
    l.signature = {QLatin1String(range), how, QLatin1String(text)};
    // The bank's name is passed apart from the caption because the two can differ: "PNB FORMAT 1"
    // is named "PUNJAB NATIONAL BANK" in this message.
    l.signatureMessage = QStringLiteral("Given file is not %1 excel format supported by software,").arg(QLatin1String(bank));
    l.firstRow = firstRow;
    return l;
}

void cells(L& l, L::DateKind kind, char date, char narration, char reference)
{
    l.dateKind = kind;
    l.dateCol = col(date), l.narrationCol = col(narration), l.referenceCol = col(reference);
}

// For sheets with a column for each direction. A layout uses either this or oneAmount, not both.
void twoAmounts(L& l, char withdrawal, char deposit) { l.withdrawalCol = col(withdrawal), l.depositCol = col(deposit); }

// For sheets with a single amount column, where a second column tells the direction. The amount's
// letter comes first even where the marker stands left of it: Bank of India passes 'F', 'E',
// giving amount column 6 and marker column 5.
void oneAmount(L& l, char amount, char marker, L::Marker m)
{
    l.amountCol = col(amount), l.markerCol = col(marker);
    l.marker = m;
}

// The link failure cell has its own letter because it usually doubles one of the three status
// columns, and which one varies: HDFC puts it on the ledger column J, the SBI layout on the result
// column X.
void status(L& l, char result, char message, char ledger, char link)
{
    l.status = {col(result), col(message), col(ledger)};
    l.linkFailureCell = col(link);
}

// The end rules most text-dated layouts share: the "**" marker completes, an empty date cell
// is a wrong date, a date text that makes no date is wrong data.
const QVector<L::EndRule> kTextEnds = {{L::End::DateMarker, L::Outcome::Completed},
                                       {L::End::EmptyDate, L::Outcome::WrongDate},
                                       {L::End::BadDateText, L::Outcome::WrongData}};
const QVector<L::EndRule> kCellEnds = {{L::End::NoDate, L::Outcome::WrongDate}};

// The order is part of the contract: it matches the screen's options, and slipLayouts() takes
// entries 0 and 1 by position. A bank put in front of them would change which sheets the slip
// import reads.
QVector<BankLayout> build()
{
    using D = L::DateKind;
    QVector<BankLayout> out;
    // The reference returned holds only until the next append, which may move the elements.
    auto add = [&out](L l, BankImportRules r) -> BankLayout& {
        out.append({std::move(l), r});
        return out.last();
    };
    // The flags go by position in BankImportRules. `narrated` differs from `plain` in the first
    // one, `narratedYear` in the second as well; layouts that fit none of the three spell out
    // their own.
    const BankImportRules plain{false, false, true, false};
    const BankImportRules narrated{true, false, true, false};
    const BankImportRules narratedYear{true, true, true, false};
    {
        L l = base("HDFC", "A1", How::BeginsWith, "HDFC", "HDFC", 23);
        cells(l, D::Text, 'A', 'B', 'C');
        twoAmounts(l, 'E', 'F');
        l.ends = kTextEnds;
        status(l, 'H', 'I', 'J', 'J');
        add(l, narratedYear);
    }
    {
        L l = base("BANK OF INDIA", "A2", How::BeginsWith, "Bank of India", "Bank of India", 19);
        cells(l, D::Cell, 'B', 'C', 'D');
        oneAmount(l, 'F', 'E', L::Marker::DrOrEmpty);
        l.ends = kCellEnds;
        status(l, 'H', 'I', 'J', 'J');
        add(l, {false, false, false, true});
    }
    {
        // The row right below the "SrNo" header is passed over.
        L l = base("Bank of Baroda", "A1", How::BeginsWith, "Bank Of Baroda", "Bank of Baroda", 14);
        // The header is searched for within these cells and the data starts two rows below it:
        // "SrNo" found in row 12 makes row 14 the first data row.
        l.header = CellTest{QStringLiteral("A1:A17"), How::Equals, QStringLiteral("SrNo")};
        l.headerOffset = 2;
        cells(l, D::Cell, 'B', 'C', 'E');
        twoAmounts(l, 'F', 'G');
        l.textAmountsZero = true;
        // No other layout here sets a value date column. The date travels through statementRow()
        // to the importer beside the transaction date.
        l.valueDateCol = col('I');
        l.ends = kCellEnds;
        status(l, 'K', 'L', 'M', 'K');
        add(l, {false, false, false, true});
    }
    {
        L l = base("PNB FORMAT 1", "B1:B17", How::Equals, "Txn No.", "PUNJAB NATIONAL BANK", 1);
        // One test does both jobs: finding "Txn No." identifies the bank and also locates the
        // table, so the rows above it may vary in number.
        l.header = l.signature;
        cells(l, D::Text, 'D', 'F', 'J');
        twoAmounts(l, 'K', 'N');
        l.ends = kTextEnds;
        // The empty dates are counted in a row here, as emptyDatesInARow keeps its default; PUNB
        // CC A/C below switches that off.
        l.emptyDateLimit = 7;
        status(l, 'X', 'Y', 'Z', 'X');
        add(l, plain);
    }
    {
        L l = base("IDBI Bank", "B1", How::BeginsWith, "Account Statement", "IDBI", 7);
        cells(l, D::Text, 'E', 'F', 'G');
        oneAmount(l, 'J', 'H', L::Marker::BeginsDrAnyCase);
        // The shared text rules without the "**" marker, so in this sheet such a cell counts as a
        // date text that makes no date.
        l.ends = {{L::End::EmptyDate, L::Outcome::WrongDate}, {L::End::BadDateText, L::Outcome::WrongData}};
        status(l, 'M', 'N', 'O', 'N');
        add(l, {false, false, false, false});
    }
    {
        L l = base("City Union Bank", "C2", How::Equals, "CITY UNION BANK", "CITY UNION BANK", 17);
        cells(l, D::Text, 'A', 'B', 'C');
        twoAmounts(l, 'D', 'E');
        l.ends = kTextEnds;
        status(l, 'H', 'I', 'J', 'J');
        add(l, narrated);
    }
    {
        // Empty-date rows count over the whole run.
        L l = base("PUNB CC A/C", "B1:B22", How::BeginsWith, "Trans", "PUNJAB NATIONAL BANK", 1);
        l.header = l.signature;
        cells(l, D::Text, 'B', 'J', 'D');
        twoAmounts(l, 'F', 'H');
        l.ends = kTextEnds;
        l.emptyDateLimit = 7;
        // Three blank dates, a dated row and four more blank dates count as 7 here; counted in a
        // row, the dated row would start the count afresh and it would stand at 4.
        l.emptyDatesInARow = false;
        status(l, 'X', 'Y', 'Z', 'X');
        add(l, plain);
    }
    {
        // The date must be a date cell; backslashes leave the reference.
        L l = base("SBI A/C", "A1:A20", How::Equals, "Txn Date", "STATE BANK OF INDIA", 1);
        l.header = l.signature;
        cells(l, D::Cell, 'A', 'C', 'D');
        twoAmounts(l, 'F', 'G');
        l.referenceDrops = QStringLiteral("\\");
        l.ends = kCellEnds;
        status(l, 'X', 'Y', 'Z', 'X');
        add(l, plain);
    }
    {
        L l = base("ICICI BANK", "A1", How::BeginsWith, "DETAILED", "ICICI", 8);
        cells(l, D::Text, 'C', 'F', 'E');
        oneAmount(l, 'H', 'G', L::Marker::DrExact);
        l.ends = kTextEnds;
        status(l, 'L', 'M', 'N', 'L');
        add(l, narrated);
    }
    {
        // The amount is looked at first: an empty or zero one completes the run.
        L l = base("Axis Bank", "A1", How::BeginsWith, "Name", "AXIS", 23);
        l.header = CellTest{QStringLiteral("B1:B20"), How::Equals, QStringLiteral("Tran Date")};
        cells(l, D::Text, 'B', 'E', 'D');
        oneAmount(l, 'F', 'G', L::Marker::DrAnyCase);
        // The rules are tried in this order. A closing row that has neither amount nor date
        // completes the run; with the date rule first it would end as a wrong date.
        l.ends = {{L::End::EmptyAmount, L::Outcome::Completed}, {L::End::EmptyDate, L::Outcome::WrongDate},
                  {L::End::BadDateText, L::Outcome::WrongData}};
        status(l, 'K', 'L', 'L', 'K');
        add(l, narrated);
    }
    {
        L l = base("O.B.C.", "B1:B17", How::Equals, "Sl. No.", "ORIENTAL BANK OF COMMERCE", 1);
        l.header = l.signature;
        cells(l, D::Text, 'D', 'G', 'F');
        twoAmounts(l, 'I', 'K');
        l.ends = kTextEnds;
        status(l, 'X', 'Y', 'Z', 'X');
        add(l, plain);
    }
    {
        L l = base("Corporation Bank", "A2", How::BeginsWith, "Statement", "Corporation Bank", 6);
        cells(l, D::Cell, 'A', 'C', 'D');
        twoAmounts(l, 'E', 'G');
        l.ends = kCellEnds;
        status(l, 'J', 'K', 'L', 'J');
        // Rows whose outcome is marked zeroAmount report in H and I, left of the usual J to L. The
        // 0 leaves them without a ledger cell.
        l.zeroAmountStatus = L::StatusCells{col('H'), col('I'), 0};
        add(l, narrated);
    }
    {
        L l = base("Canera Bank", "B1", How::BeginsWith, "Account", "CANERA BANK", 16);
        cells(l, D::CellOrText, 'A', 'D', 'C');
        twoAmounts(l, 'F', 'G');
        l.ends = kTextEnds;
        status(l, 'K', 'L', 'L', 'L');
        l.zeroAmountStatus = L::StatusCells{col('H'), col('I'), 0};
        add(l, narratedYear);
    }
    {
        // The date cell first, then a net 0 completes, and only then the date text is read.
        L l = base("Axis Bank Saving", "B2", How::BeginsWith, "Account", "AXIS", 24);
        l.header = CellTest{QStringLiteral("C1:C20"), How::Equals, QStringLiteral("Tran Date")};
        l.headerOffset = 2;
        cells(l, D::MonthText, 'C', 'E', 'D');
        twoAmounts(l, 'I', 'M');
        l.ends = {{L::End::EmptyDate, L::Outcome::WrongDate}, {L::End::ZeroNet, L::Outcome::Completed},
                  {L::End::NoDate, L::Outcome::WrongDate}};
        status(l, 'T', 'U', 'V', 'T');
        add(l, narrated);
    }
    {
        L l = base("Union Bank", "B1", How::BeginsWithAnyCase, "stat", "Union", 15);
        cells(l, D::Text, 'B', 'D', 'G');
        twoAmounts(l, 'H', 'I');
        l.ends = kTextEnds;
        status(l, 'L', 'M', 'L', 'J');
        add(l, narratedYear);
    }
    return out;
}

} // namespace

const QVector<BankLayout>& bankLayouts()
{
    // Built on the first call and kept for the program's life, so callers may hold references into
    // it. That first call must not come from another file's static initialiser, since build()
    // copies kTextEnds and kCellEnds, which might not be constructed yet.
    static const QVector<BankLayout> layouts = build();
    return layouts;
}

namespace {

// The two amount columns or the marked one are already reduced to a single signed amount here; a
// negative one is a payment.
BankStatementRow statementRow(const ImportRow& r) { return {r.date, r.valueDate, r.narration, r.reference, r.amount()}; }

// A row the layout's end rules let through without a date is never stored.
RowOutcome undated()
{
    RowOutcome o;
    o.kind = RowOutcome::Kind::EndsRun;
    o.endAs = ImportLayout::Outcome::WrongDate;
    return o;
}

// A row refused by its tests, the zero amounts marked as such.
RowOutcome refusal(const BankImport::Check& c)
{
    // Must not be called for a Fine check: every kind other than Refused is marked as a zero
    // amount. Only TooManyZeros stops the run; after the others the next row is still read.
    RowOutcome o;
    o.result = QStringLiteral("error");
    o.kind = c.kind == BankImport::Check::TooManyZeros ? RowOutcome::Kind::EndsRun : RowOutcome::Kind::Refused;
    o.message = c.message;
    o.zeroAmount = c.kind != BankImport::Check::Refused;
    return o;
}

// Joins the engine to one BankImport that lives as long as the run, so what begin() reads and
// ahead() announces is there for each later check() and store().
class BankRowSink : public ImportRowSink {
public:
    BankRowSink(const BankLayout& layout, const CashBook& book, qint64 account, bool onlyReceipts)
        : m_import(book, account, layout.rules), m_onlyReceipts(onlyReceipts)
    {
    }
    bool begin(QString* error) override { return m_import.readEntries(error); }
    void ahead(const QVector<ImportRow>& rows) override
    {
        QVector<BankStatementRow> statement;
        statement.reserve(rows.size());
        for (const ImportRow& r : rows) statement << statementRow(r);
        m_import.expect(statement);
    }
    std::optional<RowOutcome> check(const ImportRow& row) override
    {
        // Tested before the importer sees the row, so its tests can count on a valid date.
        if (!row.date.isValid()) return undated();
        const BankImport::Check c = m_import.check(statementRow(row));
        if (c.kind != BankImport::Check::Fine) return refusal(c);
        // This follows the importer's tests, so a payment that fails them is still reported as
        // refused; only a payment that passes is skipped. A zero amount is not negative and is not
        // skipped here.
        if (m_onlyReceipts && row.amount().isNegative()) {
            RowOutcome o;
            o.kind = RowOutcome::Kind::Passed;
            return o;
        }
        // No outcome means nothing stands against the row and it may go to store().
        return std::nullopt;
    }
    bool store(const ImportRow& row, RowOutcome* out, QString* failure) override
    {
        qint64 uid = 0;
        BankImport::Step at = BankImport::Step::Row;
        if (!m_import.store(statementRow(row), &uid, &at, failure)) {
            // The importer moves `at` along as it works, and where it stopped picks the cell for
            // the failure text: the ledger step the extra cell, the link step the link cell,
            // anything earlier the message cell.
            out->failureCell = at == BankImport::Step::Ledger ? RowOutcome::FailureCell::Extra
                             : at == BankImport::Step::Link  ? RowOutcome::FailureCell::Link
                                                             : RowOutcome::FailureCell::Message;
            return false;
        }
        out->result = QStringLiteral("ok");
        out->message = QStringLiteral("Updated");
        out->extra = QStringLiteral("Updated in ledger");
        return true;
    }

private:
    BankImport m_import;
    bool m_onlyReceipts;
};

} // namespace

ImportResult runBankImport(const BankLayout& layout, const CashBook& book, qint64 account, bool onlyReceipts,
                           const ImportCells& cells, ImportStatus& status)
{
    // The sink is local and the engine works on it by reference, so the run has to finish within
    // this call.
    BankRowSink sink(layout, book, account, onlyReceipts);
    return ImportEngine(layout.read, cells, status, sink, Connection::get(ctx().compcn)).run();
}

const QVector<SlipLayout>& slipLayouts()
{
    static const QVector<SlipLayout> layouts = [] {
        const QVector<BankLayout>& banks = bankLayouts();
        // The layouts are copied, so the changes below leave the statement import's own entries as
        // they were.
        SlipLayout hdfc{QStringLiteral("HDFC"), banks.at(0).read, true};
        SlipLayout boi{QStringLiteral("BANK OF INDIA"), banks.at(1).read, false};
        boi.read.serialCol = 1;
        boi.read.ends = {{L::End::NoDate, L::Outcome::WrongDate}, {L::End::EmptySerial, L::Outcome::Completed}};
        // Result in column 8, message in column 9 and no ledger cell, as a stored slip sets no
        // ledger text.
        for (SlipLayout* l : {&hdfc, &boi}) l->read.status = {col('H'), col('I'), 0};
        return QVector<SlipLayout>{hdfc, boi};
    }();
    return layouts;
}

namespace {

// The slip counterpart of BankRowSink. It does not override ahead(), and it has no receipts-only
// choice, so payments go through the same tests and storing as receipts.
class SlipRowSink : public ImportRowSink {
public:
    SlipRowSink(const SlipLayout& layout, const bslip::SlipBook& book, qint64 account) : m_import(book, account, layout.hdfc) {}
    bool begin(QString* error) override { return m_import.readSlips(error); }
    std::optional<RowOutcome> check(const ImportRow& row) override
    {
        if (!row.date.isValid()) return undated();
        const BankImport::Check c = m_import.check(statementRow(row));
        if (c.kind != BankImport::Check::Fine) return refusal(c);
        return std::nullopt;
    }
    bool store(const ImportRow& row, RowOutcome* out, QString* failure) override
    {
        qint64 uid = 0;
        if (!m_import.store(statementRow(row), &uid, failure)) return false;
        out->result = QStringLiteral("ok");
        out->message = QStringLiteral("Updated");
        return true;
    }

private:
    BankSlipImport m_import;
};

} // namespace

ImportResult runBankSlipImport(const SlipLayout& layout, const bslip::SlipBook& book, qint64 account, const ImportCells& cells,
                               ImportStatus& status)
{
    SlipRowSink sink(layout, book, account);
    return ImportEngine(layout.read, cells, status, sink, Connection::get(ctx().compcn)).run();
}
