/*
 * Imports a principal's sales register from a workbook, turning each accepted row into an invoice
 * with one line, its totals and its posting. The dialog picks file, book and layout and calls
 * runAgencySaleImport(), which gives an ImportEngine the layout description and a SaleSink.
 * begin() loads the lookup tables and takes a lock, check() reads and judges a row, and store()
 * writes it. check() leaves the row, its party, agency, category and tax in members that store()
 * relies on, so the two must run in that order for the same row.
 */
#include "ag_sale_xls_import.h"
#include "billtotalsrun.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "serverlock.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "voucherfamily.h"
#include "workyear.h"
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kBooks = S("ImpBookList");
const QString kErrorTitle = S("ZAV::Error");
const QString kInsertError = S("Error Inserting Records");
constexpr int kMarkCol = 27, kReasonCol = 28;   // AA, AB

// The columns of a layout (0: not read).
struct SaleColumns {
    // The constants below fill these members by position, so a member added or moved here shifts
    // each later column number.
    int date, bn, agency, party, partyName, product, qty, weight, rate, gross, disc, goods;
    int freight, cartage, insu, insu2, tax, total, transport;
};
// Date and bill number change places between the layouts. LST has no columns for freight, cartage
// and insurance; their 0 makes readCells() deliver zero amounts for them.
constexpr SaleColumns kCstCols{1, 2, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23};
constexpr SaleColumns kLstCols{2, 1, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 16, 17, 19};

ImportLayout makeLayout(AgSaleLayout kind)
{
    const SaleColumns& c = kind == AgSaleLayout::Cst ? kCstCols : kLstCols;
    ImportLayout l;
    l.caption = kind == AgSaleLayout::Cst ? S("CST Import") : S("LST Import");
    // Only the LST layout is recognised by its content; a CST file goes to the engine without a
    // signature test.
    if (kind == AgSaleLayout::Lst) {
        l.signature = {S("P1"), CellTest::How::BeginsWithAnyCase, S("LST")};
        l.signatureMessage = S("Given file is not for LST Sales file \n\nPlease Check!!");
    }
    l.firstRow = 2;
    l.dateKind = ImportLayout::DateKind::Cell;
    l.dateCol = c.date;
    l.referenceCol = c.bn;
    // An empty row is the register's end; a row of figures without a date is invalid data.
    l.rowWidth = kMarkCol - 1;
    l.ends = {{ImportLayout::End::EmptyRow, ImportLayout::Outcome::Completed}, {ImportLayout::End::NoDate, ImportLayout::Outcome::WrongData}};
    // The marks go to the columns after the 26 that belong to the register's row, so they do not
    // overwrite its data.
    l.status = {kMarkCol, kReasonCol, 0};
    l.wrongDataText = S("PROCESS TERMINATED INVALID DATA FOUND IN IMPORT");
    return l;
}

// Letters are numbered from 1 with no zero digit, hence the col - 1 in both steps: 28 gives B,
// then 1 gives A, so AB; 26 gives Z and stops. Zero or less gives an empty text.
QString columnLetters(int col)
{
    QString out;
    for (; col > 0; col = (col - 1) / 26) out.prepend(QChar(u'A' + (col - 1) % 26));
    return out;
}

// One register row as its layout reads it.
struct SaleRow {
    // An invalid date stands for a cell that held no date.
    QDate date;
    QString bn, agency, party, partyName, product, transport;
    Decimal qty, weight, rate, gross, disc, goods, freight, cartage, insu, insu2, tax, total;
};

// A payment term is found by its discount percentage alone, as the register names no term.
struct Term {
    qint64 id;
    Decimal cdprcnt;
};
// local is true where cstlst is L in either case. category() uses it to find the categories of the
// LST layout and the one for untaxed CST rows.
struct Category {
    qint64 id;
    Decimal cst, strate;
    bool local;
};

// Holds the cells by reference and the connection by plain pointer, so both must outlive it. The
// lookup tables are read once in begin() and serve all rows; the members from m_row on belong to
// the current row and are overwritten by the next check().
class SaleSink : public ImportRowSink {
public:
    SaleSink(AgSaleLayout kind, qint64 book, const ImportCells& cells, Connection* c)
        : m_kind(kind), m_cols(kind == AgSaleLayout::Cst ? kCstCols : kLstCols), m_book(book), m_cells(cells), m_c(c)
    {
    }
    bool begin(QString* error) override;
    std::optional<RowOutcome> check(const ImportRow& row) override;
    bool store(const ImportRow& row, RowOutcome* out, QString* failure) override;
    // The message title for a run that could not start; begin() sets it along with its error text.
    QString beginTitle;

private:
    bool readCells(int row, QString* badColumn);
    static QString linkSql(const char* table, const QString& name);
    qint64 link(qint64 found, const QString& name, const char* program, const ValueBag& extra);
    qint64 category(const Decimal& adjustedTax) const;
    Decimal taxRate(const Decimal& tax) const;   // % of the goods amount, to 1 decimal
    bool calculate(qint64 uid, qint64 cat);
    static RowOutcome refused(const QString& why)
    {
        RowOutcome o;
        o.kind = RowOutcome::Kind::Refused;
        o.result = S("error");
        o.message = why;
        return o;
    }

    AgSaleLayout m_kind;
    const SaleColumns& m_cols;
    qint64 m_book;
    const ImportCells& m_cells;
    Connection* m_c;
    // Held as a member so that the lock lasts as long as the sink, across the commits of the
    // single rows.
    std::unique_ptr<ServerLock> m_mastersLock;
    VoucherFamily m_family;
    QList<BillCategory> m_billCats;
    qint64 m_supplier = 0, m_defaultCat = 0, m_defaultGroup = 0;
    QHash<QString, std::pair<qint64, qint64>> m_parties;   // folio_a: account, its agent
    QHash<QString, qint64> m_agencies;
    QVector<Term> m_terms;
    QVector<Category> m_cats;
    SaleRow m_row;
    Decimal m_adjustedTax;
    qint64 m_party = 0, m_agent = 0, m_agency = 0, m_cat = 0;
};

bool SaleSink::begin(QString* error)
{
    beginTitle = S("Server Error");
    // A second test besides the layout's signature: for LST, cell A1 must hold this heading in
    // full, apart from case.
    if (m_kind == AgSaleLayout::Lst && !CellTest{S("A1"), CellTest::How::EqualsAnyCase, S("Billing Document")}.matchRow(m_cells)) {
        *error = S("Given file is not supported by software,");
        beginTitle = S("ZAV:Error");
        return false;
    }
    // The book's voucher family is needed by every row's totals, so a failure here stops the run
    // before anything is written.
    const FamilyLoad fl = loadVoucherFamily(S("SLI"), m_book, FamilyScreen::Entry);
    if (!fl.ok) {
        *error = fl.error.isEmpty() ? S("The sales book could not be read") : fl.error;
        return false;
    }
    m_family = fl.family;
    QString failed;
    const std::optional<QList<BillCategory>> cats = readBillCategories(&failed);
    if (!cats) {
        *error = S("Error in Qry ") + failed;
        return false;
    }
    m_billCats = *cats;
    const QString reads = S(
        "SELECT IFNULL((SELECT id FROM mas WHERE id_msch = (SELECT id FROM msch WHERE schtype = 2 ORDER BY id LIMIT 1) ORDER BY id LIMIT 1), 0), "
        "IFNULL((SELECT id FROM mstcat ORDER BY id LIMIT 1), 0), IFNULL((SELECT id FROM mgrp ORDER BY id LIMIT 1), 0);"
        "SELECT id, folio_a, id_magt FROM mas ORDER BY id;"
        "SELECT id, agcode FROM magy ORDER BY id;"
        "SELECT id, cdprcnt FROM mpterm ORDER BY id;"
        "SELECT id, cst, strate, cstlst FROM mstcat ORDER BY id");
    // r.result is the position of the statement in the text above, so the cases must keep the
    // order of the selects. The first one returns a single row with the fallback supplier,
    // category and group, each 0 if its table has nothing to offer.
    const int got = m_c->forEachRow(reads, [this](const RawRow& r) {
        switch (r.result) {
        case 0:
            m_supplier = r.integer(0);
            m_defaultCat = r.integer(1);
            m_defaultGroup = r.integer(2);
            break;
        case 1: {
            const QString folio = r.text(1).trimmed();
            // Rows arrive by rising id and only the first of a folio is kept, so a duplicate folio
            // means the oldest id. Blank folios are left out and can match no register row.
            if (!folio.isEmpty() && !m_parties.contains(folio)) m_parties.insert(folio, {r.integer(0), r.integer(2)});
            break;
        }
        case 2: {
            const QString code = r.text(1).trimmed();
            if (!code.isEmpty() && !m_agencies.contains(code)) m_agencies.insert(code, r.integer(0));
            break;
        }
        case 3: m_terms.append({r.integer(0), r.decimal(1)}); break;
        // The list keeps the id order of the select; category() returns the first fit and
        // therefore the lowest id.
        default: m_cats.append({r.integer(0), r.decimal(1), r.decimal(2), r.text(3).trimmed().compare(S("L"), Qt::CaseInsensitive) == 0});
        }
    });
    if (got < 0) {
        *error = S("Error in Qry ") + m_c->lastError();
        return false;
    }
    // Products and transporters are found or made by name: two desktops' runs queue here, so a
    // name is never made twice; the lock outlives every row's commit.
    m_mastersLock = std::make_unique<ServerLock>(m_c, S("zav_%1_agsaleimport").arg(m_c->database()));
    // Without the lock two runs could both miss a name and both insert it, so the import does not
    // start.
    if (!m_mastersLock->held()) {
        *error = S("Another desktop is importing sales, Please try later");
        beginTitle = kErrorTitle;
        return false;
    }
    return true;
}

// The cells of the row; false with the letter of a numeric column that holds no number.
bool SaleSink::readCells(int row, QString* badColumn)
{
    // A column number of 0 reads as empty text. Codes may arrive as numbers or dates, depending on
    // how the sheet stored the cell, and are brought to text either way.
    const auto text = [&](int col) {
        if (col <= 0) return QString();
        const XlValue v = m_cells.cell(row, col);
        switch (v.kind) {
        case XlValue::Text: return v.text.trimmed();
        case XlValue::Number: return v.number.toString();    // a code the sheet took for a number
        case XlValue::Date: return dtoc(v.date);
        default: return QString();
        }
    };
    bool ok = true;
    // An empty or blank cell counts as zero, while other text is an error. Once ok is false the
    // remaining columns are skipped, so badColumn keeps the first offender.
    const auto num = [&](int col) {
        if (col <= 0 || !ok) return Decimal();
        const XlValue v = m_cells.cell(row, col);
        if (v.kind == XlValue::Number) return v.number;
        if (v.kind == XlValue::Empty || (v.kind == XlValue::Text && v.text.trimmed().isEmpty())) return Decimal();
        ok = false;
        *badColumn = columnLetters(col);
        return Decimal();
    };
    const SaleColumns& c = m_cols;
    SaleRow& s = m_row;
    // Clearing the whole row first means no value of the previous row can survive into this one.
    s = SaleRow();
    const XlValue d = m_cells.cell(row, c.date);
    s.date = d.kind == XlValue::Date ? d.date : QDate();
    s.bn = text(c.bn);
    s.agency = text(c.agency);
    s.party = text(c.party);
    s.partyName = text(c.partyName);
    s.product = text(c.product);
    s.transport = text(c.transport);
    // Pairs each column with its target; the order of the pairs decides which bad column is named
    // when there are several.
    for (auto [col, into] : std::initializer_list<std::pair<int, Decimal*>>{{c.qty, &s.qty}, {c.weight, &s.weight}, {c.rate, &s.rate}, {c.gross, &s.gross},
                             {c.disc, &s.disc}, {c.goods, &s.goods}, {c.freight, &s.freight}, {c.cartage, &s.cartage},
                             {c.insu, &s.insu}, {c.insu2, &s.insu2}, {c.tax, &s.tax}, {c.total, &s.total}})
        *into = num(col);
    return ok;
}

// An empty result accepts the row; a refusal carries the reason for its mark. Nothing is written
// to the database here, and cheap tests on the cells come before the lookups.
std::optional<RowOutcome> SaleSink::check(const ImportRow& row)
{
    QString bad;
    if (!readCells(row.row, &bad)) return refused(S("Invalid value in column ") + bad);
    const SaleRow& s = m_row;
    if (s.total.isZero()) return refused(S("Amount found zero"));
    if (const QString why = entryDateRefusal(s.date); !why.isEmpty()) return refused(why);
    // The principal's CST rounds the invoice to the rupee: the tax takes the difference.
    m_adjustedTax = s.tax;
    if (m_kind == AgSaleLayout::Cst) {
        const Decimal parts = s.total - s.goods - s.freight - s.cartage - s.insu - s.insu2;
        const Decimal d = parts - s.tax;
        m_adjustedTax = parts - (d.rounded(0) - d);
    }
    // A blank party is sent straight to not found, without a lookup. Name and number also go to
    // the log, so the missing account can be identified.
    const auto party = s.party.isEmpty() ? m_parties.cend() : m_parties.constFind(s.party);
    if (party == m_parties.cend()) {
        createText(kAgSaleLog, s.partyName + u' ' + s.party);
        return refused(S("Party A/c No. Not Found"));
    }
    m_party = party->first;
    m_agent = party->second;
    // value() returns 0 for an unknown code, so blank and unknown agencies end in the same
    // refusal.
    m_agency = s.agency.isEmpty() ? 0 : m_agencies.value(s.agency);
    if (m_agency == 0) {
        createText(kAgSaleLog, s.agency);
        return refused(S("Agency Not Found"));
    }
    // These two are more than plausibility tests: store() divides the weight by the quantity, and
    // taxRate() divides by the goods amount. Both tests must therefore stay ahead of the
    // category() call.
    if (s.qty.isZero()) return refused(S("Quantity found zero"));
    if (s.goods.isZero()) return refused(S("Goods Amount found zero"));
    // A bill booked without its category would drop its tax and fall short of the principal's total.
    m_cat = category(m_adjustedTax);
    // A row without tax may go on with no category, since no tax would be lost; it is then booked
    // with category id 0.
    if (m_cat == 0 && !m_adjustedTax.isZero())
        return refused(S("Tax category of ") + taxRate(m_adjustedTax).toString(1) + (m_kind == AgSaleLayout::Cst ? S(" % (C)") : S(" % (L)")) +
                       S(" not found"));
    return std::nullopt;
}

// The read of the first row of `table` of that name (trimmed, any case).
QString SaleSink::linkSql(const char* table, const QString& name)
{
    // Several rows may share a name once case and blanks are ignored; the lowest id is taken, so
    // repeated runs settle on the same one. Both arguments are put in by one arg() call, so a per
    // cent sign within the name is not taken for a placeholder.
    return S("SELECT id FROM %1 WHERE UPPER(TRIM(name)) = UPPER(TRIM(%2)) ORDER BY id LIMIT 1").arg(QLatin1String(table), sqlq(name));
}

// The row `found` by linkSql, else a new one of that name; its id, or 0.
qint64 SaleSink::link(qint64 found, const QString& name, const char* program, const ValueBag& extra)
{
    // A positive id is used as it is. Otherwise the caller's extra values are copied, completed
    // with name and time stamp, and inserted; a statement that cannot be built and a failed insert
    // both come back as 0, which store() treats as failure.
    if (found > 0) return found;
    ValueBag bag = extra;
    bag.set(S("NAME1"), name);
    bag.set(S("timeStmp"), QString::number(TIMESTAMP()));
    const StmtResult built = runStatementProgram(QLatin1String(program), bag, kQueryBuilder);
    if (!built.ok()) return 0;
    const qint64 id = m_c->insertGetId(built.sqlquery);
    return id > 0 ? id : 0;
}

// Tax 250 on goods 5000 gives 5.0. The goods amount must not be zero, which check() makes sure of
// before it asks for a category.
Decimal SaleSink::taxRate(const Decimal& tax) const { return (tax * Decimal(100) / m_row.goods).rounded(1); }

qint64 SaleSink::category(const Decimal& adjustedTax) const
{
    // An untaxed CST row takes the first local category instead of a search by rate.
    if (m_kind == AgSaleLayout::Cst && adjustedTax.isZero()) {
        for (const Category& c : m_cats)
            if (c.local) return c.id;
        return 0;
    }
    // The CST layout allows one point either way, so a rate of 2.0 accepts a cst from 1.0 to 3.0,
    // and the first in id order wins even if a later one is closer. LST demands a local category
    // whose strate equals the rate to one decimal.
    const Decimal rate = taxRate(adjustedTax);
    for (const Category& c : m_cats) {
        if (m_kind == AgSaleLayout::Cst ? (c.cst >= rate - Decimal(1) && c.cst <= rate + Decimal(1)) : (c.local && c.strate == rate))
            return c.id;
    }
    return 0;
}

// The invoice's totals, tax summary and posting, its line keeping the tax it was given.
bool SaleSink::calculate(qint64 uid, qint64 cat)
{
    BillRun run;
    run.family = m_family;
    run.uid = uid;
    // The run only borrows the list, which stays valid because it is a member of the sink.
    run.categories = &m_billCats;
    AgencyBillEntry& a = run.agency;
    a.category = cat;
    a.agency = m_agency;
    a.supplier = m_supplier;
    a.dueDate = m_row.date;
    // The register's tax stands on the line as lstamt and is to be kept, not worked out again from
    // the category. The additions are the same sum that store() writes to the line's othadd.
    a.storedTax = true;
    a.additions = m_kind == AgSaleLayout::Cst ? m_row.freight + m_row.cartage + m_row.insu + m_row.insu2 : Decimal();
    // The row's last step: its posting's rows go with the row's commit.
    run.endsCaller = true;
    return runAgencyTotals(run).ok;
}

// False means a failure, with the text in failure; true means the row was dealt with, and out says
// whether it was stored or refused. A refusal at this stage is possible because the bill number is
// only tested under the book's lock.
bool SaleSink::store(const ImportRow& row, RowOutcome* out, QString* failure)
{
    (void)row;
    *failure = kInsertError;
    const SaleRow& s = m_row;
    const bool cst = m_kind == AgSaleLayout::Cst;
    const qint64 branch = ctx().branchcode.trimmed().toLongLong();
    const QString bn = s.bn.trimmed();
    // The book first: two runs into one book take their rows in turn, and a bill number is
    // tested and written under the same lock. In the same round trip the transporter and the
    // product are looked up and the bill number in the working year read (another book's or
    // branch's too).
    const QString reads = S("SELECT id FROM mbook WHERE id = %1 FOR UPDATE; ").arg(idText(m_book)) + linkSql("mtpt", s.transport) + S("; ") +
                          linkSql("mprd", s.product) +
                          S("; SELECT uid, id_mbook, id_mbrnch FROM tslsh WHERE bn = %1 AND `date` BETWEEN %2 AND %3 ORDER BY uid")
                              .arg(sqlq(bn), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    // uid will be the invoice of this book and branch with the same number, elsewhere whether
    // further ones exist in the working year.
    qint64 locked = 0, foundTransport = 0, foundProduct = 0, uid = 0;
    bool elsewhere = false;
    const int read = m_c->forEachRow(reads, [&](const RawRow& r) {
        switch (r.result) {
        case 0: locked = r.integer(0); break;
        case 1: foundTransport = r.integer(0); break;
        case 2: foundProduct = r.integer(0); break;
        // The bill number's rows can be many. The first that fits book and branch gives uid; each
        // other row, even a second one of the same book, sets elsewhere.
        default:
            if (uid == 0 && r.integer(1) == m_book && r.integer(2) == branch) uid = r.integer(0);
            else elsewhere = true;
        }
    });
    // If the book has gone since it was chosen, the locking select returns no row, locked stays 0
    // and the row fails here.
    if (read < 0 || locked != m_book) return false;
    const qint64 transport = link(foundTransport, s.transport, "qry_mastptins", {});
    if (transport <= 0) return false;
    // A product made here gets the first group and the first tax category, because the register
    // tells neither.
    const qint64 product = link(foundProduct, s.product, "qry_masprdins", {{S("ID_MGRP1"), m_defaultGroup}, {S("ID_MSTCAT1"), m_defaultCat}});
    if (product <= 0) return false;

    const Decimal hundred(100);
    // Weight 907.2 over 20 pieces is 45.36 per piece, hence letter E. The quotient is rounded to
    // two decimals first, as the comparisons below are exact. The letters agree with those of
    // expLocCut(); N stands for a weight that fits none.
    const Decimal cut = (s.weight / s.qty).rounded(2);
    const QString letter = cut == Decimal::fromString(u"45.36") ? S("E")
                         : cut == Decimal::fromString(u"60.48") ? S("L")
                         : cut == Decimal(50)                   ? S("C")
                         : cut == Decimal(60)                   ? S("P")
                                                                : S("N");
    // The sign of the discount is dropped, so -100 and 100 on a gross of 5000 both give 2.00. A
    // zero gross gives 0 instead of a division.
    const Decimal cdprcnt = s.gross.isZero() ? Decimal() : (s.disc.abs() * hundred / s.gross).rounded(2);
    // A term with exactly this percentage is preferred, then the first term without discount; with
    // neither the invoice gets term 0.
    qint64 term = 0;
    for (const Term& t : m_terms)
        if (t.cdprcnt == cdprcnt) { term = t.id; break; }
    if (term == 0)
        for (const Term& t : m_terms)
            if (t.cdprcnt.isZero()) { term = t.id; break; }
    const qint64 cat = m_cat;
    const Decimal insu = cst ? s.insu + s.insu2 : Decimal();
    const Decimal additions = cst ? s.freight + s.cartage + insu : Decimal();
    const QString date8 = dtos(s.date);
    // A CST row is refused when its number exists at all in the working year. An LST row is
    // refused only if the number is found solely in another book or branch; one in its own book
    // and branch is updated further down.
    if (cst ? (uid > 0 || elsewhere) : (uid == 0 && elsewhere)) {
        *out = refused(S("Entry Already Exists"));
        return true;    // the transporter and product made for it stay
    }
    // The line's columns; its invoice's uid first, as a literal or the text that gives it.
    const auto lineColumns = [&](const QString& uidValue) {
        // One list serves both the insert and the update, so a line that is imported again ends
        // with the same columns as a new one. The values are finished SQL text, which is why
        // strings pass through sqlq() and numbers are written with fixed decimals.
        return QList<std::pair<const char*, QString>>{
            {"uid", uidValue}, {"id_mprd", idText(product)}, {"id_mgrp", idText(m_defaultGroup)}, {"id_mstcat", idText(cat)},
            {"bn", sqlq(bn)}, {"`date`", sqlq(date8)}, {"id_mas", idText(m_party)}, {"id_mbook", idText(m_book)},
            {"id_mbrnch", idText(branch)}, {"pcs", s.qty.rounded(2).toString(2)}, {"meter", s.weight.rounded(3).toString(3)},
            {"cut", cut.toString(2)}, {"fressec", sqlq(letter)}, {"price", s.rate.rounded(2).toString(2)}, {"cdprcnt", cdprcnt.toString(2)},
            {"amt", s.goods.toString(2)}, {"gamt", s.goods.toString(2)}, {"tpt", (cst ? s.freight : Decimal()).toString(2)},
            {"cart", (cst ? s.cartage : Decimal()).toString(2)}, {"insu", insu.toString(2)}, {"othadd", additions.toString(2)},
            {"othless", S("0")}, {"tptrt", S("0")}, {"insurt", S("0")}, {"cartrt", S("0")},
            // The line carries the register's tax in both layouts, so the bill books the principal's total.
            {"lstamt", m_adjustedTax.toString(2)}};
    };
    // uidValue goes into the statement unquoted, so it can be a number or an SQL expression such
    // as LAST_INSERT_ID().
    const auto insertLine = [&](const QString& uidValue) {
        QStringList cols, values;
        for (const auto& [col, value] : lineColumns(uidValue)) {
            cols << QLatin1String(col);
            values << value;
        }
        return S("INSERT INTO tslsl (%1) VALUES (%2)").arg(cols.join(u','), values.join(u','));
    };
    if (uid > 0) {
        // An LST register sent again: the invoice of this book and branch brought up to date.
        if (m_c->exec(S("UPDATE tslsh SET `date` = %1, bn = %2, id_mas = %3, id_drcode = %4, id_mpterm = %5, id_mstcat = %6, "
                        "id_mbook = %7, duedate = %1, id_magy = %8, id_magt = %9 WHERE uid = ")
                              .arg(sqlq(date8), sqlq(bn), idText(m_party), idText(m_supplier), idText(term), idText(cat), idText(m_book),
                                   idText(m_agency), idText(m_agent)) +
                          idText(uid)) < 0 ||
            m_c->affectedRows() != 1)
            return false;
        // An invoice that has lost its line gets a new one; otherwise the line with the lowest
        // euid is brought up to date.
        const qint64 euid = m_c->scalar(S("SELECT euid FROM tslsl WHERE uid = %1 ORDER BY euid LIMIT 1").arg(idText(uid))).toLongLong();
        if (euid <= 0) {
            if (m_c->exec(insertLine(idText(uid))) < 0) return false;
        } else {
            QStringList set;
            for (const auto& [col, value] : lineColumns(idText(uid))) set << QLatin1String(col) + S(" = ") + value;
            if (m_c->exec(S("UPDATE tslsl SET %1 WHERE euid = %2").arg(set.join(S(", ")), idText(euid))) < 0 || m_c->affectedRows() != 1)
                return false;
        }
    } else {
        // A new invoice is built by the shared insert program, whose parameter names end in 1.
        // Date and due date are both the register's date, and the transporter is written only on
        // this path, not when an invoice is updated.
        ValueBag h;
        const auto set = [&h](const char* name, const QVariant& v) { h.set(QLatin1String(name), v); };
        set("ID_MBOOK1", m_book);
        set("SLNO1", S("0"));
        set("BN1", bn);
        set("DATE1", date8);
        set("DUEDATE1", date8);
        set("ID_MAS1", m_party);
        set("ID_MAGT1", m_agent);
        set("ID_MAGY1", m_agency);
        set("ID_MTPT1", transport);
        set("ID_MPTERM1", term);
        set("ID_MSTCAT1", cat);
        set("ID_DRCODE1", m_supplier);
        set("INSU1", insu.toString(2));
        set("NOBALES1", 1);
        set("ADDAMT1", additions.toString(2));
        const StmtResult built = runStatementProgram(S("qry_tslshins"), h, kQueryBuilder);
        if (!built.ok()) return false;
        // The invoice and its line in one round trip, the invoice's new uid read back through the line.
        const QString text = built.sqlquery + S("; ") + insertLine(S("LAST_INSERT_ID()")) +
                             S("; SELECT uid FROM tslsl WHERE euid = LAST_INSERT_ID()");
        // LAST_INSERT_ID() changes its meaning along the text: inside the line's insert it is the
        // new invoice's uid, and in the final select it is the new line's euid. These statements
        // must therefore stay in this order with no other insert between them.
        if (m_c->forEachRow(text, [&uid](const RawRow& r) { uid = r.integer(0); }) < 0 || uid <= 0) return false;
    }
    // Totals come after header and line are written, since they are worked out for the stored uid.
    // The row counts as stored only when they succeed.
    if (!calculate(uid, cat)) return false;
    out->kind = RowOutcome::Kind::Stored;
    return true;
}

QPushButton* commandButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new btn(QLatin1String(name), parent, caption);
    // In a dialog Qt makes push buttons auto-default, so Enter could press one; this prevents an
    // import started by accident.
    b->setAutoDefault(false);
    return b;
}

// A path of 100 characters shows its first 15, three dots and its last 50, which keeps the file
// name in view. Only the display is shortened; m_file holds the full path.
QString shownPath(const QString& path)
{
    return path.size() <= 65 ? path : path.left(15) + S("...") + path.right(50);
}

} // namespace

// Both layouts are built on the first call and live until the program ends, so callers may keep
// the reference.
const ImportLayout& agSaleLayout(AgSaleLayout kind)
{
    static const ImportLayout cst = makeLayout(AgSaleLayout::Cst), lst = makeLayout(AgSaleLayout::Lst);
    return kind == AgSaleLayout::Cst ? cst : lst;
}

AgSaleRun runAgencySaleImport(AgSaleLayout kind, qint64 book, const ImportCells& cells, ImportStatus& status,
                              const std::function<void(const QString&)>& shown)
{
    AgSaleRun out;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        out.result.error = S("no company connection");
        out.title = S("Server Error");
        return out;
    }
    // The sink is declared before the engine that works with it, so it is destroyed after the
    // engine and its lock is held for the whole run.
    SaleSink sink(kind, book, cells, c);
    const ImportLayout& layout = agSaleLayout(kind);
    ImportEngine engine(layout, cells, status, sink, c);
    if (shown) engine.onRow(shown);
    out.result = engine.run();
    // Only a run that never started needs a title. The engine's signature failure is recognised by
    // its text; for other causes the title is the one begin() chose.
    if (out.result.end == ImportResult::End::NotStarted)
        out.title = out.result.error == layout.signatureMessage ? kErrorTitle : sink.beginTitle;
    return out;
}

ag_sale_xls_import::ag_sale_xls_import(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("INVEXCELIMPORT"));
    plainModalScreen(this);

    auto* fileRow = new QHBoxLayout;
    auto* pathLabel = new QLabel(S("Path of Excel File"), this);
    pathLabel->setObjectName(S("Lbl1"));
    pathBox = new QLineEdit(this);
    pathBox->setObjectName(S("xlsPath"));
    pathBox->setReadOnly(true);
    // The path is set through the file dialog alone; the box takes neither typing nor focus.
    pathBox->setFocusPolicy(Qt::NoFocus);
    pathBox->setMinimumWidth(520);
    selectButton = commandButton("Command1", S("Select File"), this);
    connect(selectButton, &QPushButton::clicked, this, [this] { selectFile(); });
    fileRow->addWidget(pathLabel);
    fileRow->addWidget(pathBox, 1);
    fileRow->addWidget(selectButton);

    auto* bookRow = new QHBoxLayout;
    auto* bookLabel = new QLabel(S("Select Book"), this);
    bookLabel->setObjectName(S("Lbl2"));
    // Only books of type S are offered, with the id as the second column behind the name.
    bookList = entryLookup(this, S("ImpBookList"), kBooks, S("SELECT name, id FROM mbook WHERE type = 'S' ORDER BY name"), QString(), 1,
                           S("300"));
    bookList->lostwidth = bookList->getwidth = 300;
    bookList->setMinimumSize(300, 24);
    bookRow->addWidget(bookLabel);
    bookRow->addWidget(bookList);
    bookRow->addStretch(1);

    auto* optionBox = new QGroupBox(this);
    optionBox->setObjectName(S("impoptns"));
    auto* options = new QHBoxLayout(optionBox);
    layouts = new QButtonGroup(this);
    int i = 0;
    // The button ids follow the order of the captions: 0 is CST and 1 is LST. setImportKind() and
    // layoutKind() count on these numbers.
    for (const char* caption : {"CST Import", "LST Import"}) {
        auto* b = new QRadioButton(QLatin1String(caption), optionBox);
        b->setObjectName(S("Option%1").arg(i + 1));
        layouts->addButton(b, i++);
        options->addWidget(b);
    }
    options->addStretch(1);
    setImportKind(AgSaleLayout::Cst);

    auto* commands = new QHBoxLayout;
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(S("lblProcess"));
    statusLabel->setMinimumWidth(420);
    statusLabel->hide();
    importButton = commandButton("cmdImport", S("Import"), this);
    // Stays disabled until selectFile() has a file.
    importButton->setEnabled(false);
    connect(importButton, &QPushButton::clicked, this, [this] { runImport(); });
    exitButton = commandButton("cmdExit", S("E&xit"), this);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    commands->addWidget(statusLabel, 1);
    commands->addWidget(importButton);
    commands->addWidget(exitButton);

    QVBoxLayout* body = headedBody(this, screenHeading(S("Import Sales File"), this));
    body->addLayout(fileRow);
    body->addLayout(bookRow);
    body->addWidget(optionBox);
    body->addSpacing(30);
    body->addStretch(1);
    body->addLayout(commands);
    resize(900, 300);
    // Preselects a book, so the user can go straight on if the first one is right.
    chooseFirst(bookList);
}

ag_sale_xls_import::~ag_sale_xls_import() { unUSE(kBooks); }

void ag_sale_xls_import::setImportKind(AgSaleLayout kind)
{
    if (QAbstractButton* b = layouts->button(kind == AgSaleLayout::Cst ? 0 : 1)) b->setChecked(true);
}

// Any id other than 1, even the -1 of a group with nothing checked, counts as CST.
AgSaleLayout ag_sale_xls_import::layoutKind() const { return layouts->checkedId() == 1 ? AgSaleLayout::Lst : AgSaleLayout::Cst; }

qint64 ag_sale_xls_import::book() const { return lookupId(bookList); }

void ag_sale_xls_import::selectFile()
{
    const std::optional<QString> chosen = msg::chooseOpenFile(S("Select Excel File"), S("Open"), S("Excel Files (*.xls *.xlsx)"));
    if (!chosen || chosen->trimmed().isEmpty()) {
        m_file.clear();
        msg::error(S("No File Selected to Import Data"), kErrorTitle);
        return;
    }
    m_file = *chosen;
    pathBox->setText(shownPath(m_file));
    importButton->setEnabled(true);
}

// True only if no row was refused and the marked workbook was saved; each other way out returns
// false.
bool ag_sale_xls_import::runImport()
{
    if (!getrights(ctx().usercd, S("agimpsale"), rightslv::kAdd)) return false;
    // Tested again at the start of the run, because a cancelled selection empties m_file and the
    // file may have been moved or deleted since it was chosen.
    if (m_file.isEmpty() || !QFileInfo::exists(m_file)) {
        msg::error(S("No File Selected to Import Data"), kErrorTitle);
        return false;
    }
    if (book() <= 0) {
        msg::error(S("No Sales Book Selected to Import Data"), kErrorTitle);
        return false;
    }
    // A workbook open in the office suite has its lock file beside it: its marks would be lost.
    const QFileInfo fi(m_file);
    ImportWorkbook workbook;
    QString why;
    if (fi.dir().exists(S(".~lock.") + fi.fileName() + u'#') || !workbook.open(m_file, &why)) {
        msg::error(kImportFileError, kErrorTitle);
        return false;
    }
    statusLabel->clear();
    statusLabel->show();
    // The workbook is passed twice, as the source of the cells and as the place for the status
    // marks. The label shows the engine's progress line and afterwards its closing text.
    const AgSaleRun run = runAgencySaleImport(layoutKind(), book(), workbook, workbook, [this](const QString& line) { statusLabel->setText(line); });
    if (run.result.end == ImportResult::End::NotStarted) {
        statusLabel->hide();
        msg::error(run.result.error, run.title);
        return false;
    }
    statusLabel->setText(run.result.statusText);
    const bool clean = run.result.refused == 0;
    if (clean) msg::show({S("Upload Completed..."), S("ZAV::Info"), msg::Icon::None});
    else msg::error(S("Cant Upload the data, Please Check!!"), kErrorTitle);
    // The workbook is saved after refusals too, since its marks tell the user which rows failed
    // and why. The saved file is then opened for them to look at.
    QString savedTo;
    if (!workbook.save(&savedTo, &why)) {
        msg::error(why, kErrorTitle);
        return false;
    }
    msg::openInApplication(savedTo);
    return clean;
}

void registerAgSaleXlsImportScreen()
{
    // Unlike the line screens this dialog has no Load() step, so the factory returns it as soon as
    // it is constructed.
    registerScreen(S("forms\\inv\\yarn\\ag_sale_xls_import"), []() -> std::unique_ptr<QDialog> {
        return std::make_unique<ag_sale_xls_import>();
    });
    // The fabric agency imports its principals' registers into the same agency tables.
    registerScreenAlias(S("forms\\inv\\agent\\agt_sale_xls_import"), S("forms\\inv\\yarn\\ag_sale_xls_import"));
}
