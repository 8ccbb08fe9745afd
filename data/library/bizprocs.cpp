/*
 * Procedures over the working company's database and a few fixed name lists. Updates such as the
 * piece recount work out their figures inside the SQL statement, so no totals pass through the
 * program. The invoice description runs in two stages: readLayout turns stored names into list
 * positions, and PrdPrevInInv turns those positions back into field values and separators, so the
 * name lists and the switches that decode them must keep the same order. The policy balance comes
 * from a routine that has to be registered before it is asked for.
 */
#include "bizprocs.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include <QRandomGenerator>

namespace {

// Looked up at each call, so a change of ctx().compcn takes effect with the next procedure. The
// result can be null, and the callers test it.
Connection* company() { return Connection::get(ctx().compcn); }

// Holds the one registered routine, shared by the setter and policyBalance(). As a local static it
// is built on first use, so a registration made while other globals are still being set up finds
// it ready.
std::function<PolicyBalance()>& policyRoutine()
{
    static std::function<PolicyBalance()> r;
    return r;
}

} // namespace

// Sets totals counted afresh instead of adding to the old ones, so repeating the call gives the
// same figures.
bool UpdLotStkEuid(qint64 euid)
{
    Connection* c = company();
    if (!c) return false;
    // One statement recounts every piece row of the line, so the rows change together or not at all.
    auto issued = [](const char* col) {
        QString s;
        // Each table's sum needs its own COALESCE: SUM over no rows is NULL, and one NULL would
        // make the whole addition NULL. With 3 pieces in tgdull, none in tgdill and 2 in tgdrll
        // the result is 3+0+2 = 5.
        for (const char* t : {"tgdull", "tgdill", "tgdrll"}) {
            if (!s.isEmpty()) s += u'+';
            s += QStringLiteral("COALESCE((SELECT SUM(%1) FROM %2 WHERE eruid_rec=p.eruid),0)").arg(QLatin1String(col), QLatin1String(t));
        }
        return s;
    };
    return c->exec(QStringLiteral("UPDATE tpurll p SET p.pcsr=%1, p.meterr=%2 WHERE p.pcs<>0 AND p.meter<>0 AND p.euid=%3")
                       .arg(issued("pcs"), issued("meter"), tin(euid))) > 0;
}

void setPolicyBalanceRoutine(std::function<PolicyBalance()> routine) { policyRoutine() = std::move(routine); }

// An empty std::function tests false, so without a routine the default struct is returned, with ok
// true and no policy number.
PolicyBalance policyBalance() { return policyRoutine() ? policyRoutine()() : PolicyBalance{}; }

// The text has no place for `ok`; a caller that must tell a failed read from "no active policy"
// takes policyBalance() instead.
QString PolicyBal() { return PolicyBal(policyBalance()); }

// Number P12 with balance 1500.5 gives "P12,     1500.50", five blanks before seven characters. A
// balance longer than 12 characters is not cut, so the text then grows.
QString PolicyBal(const PolicyBalance& b)
{
    return b.policynm1 + u',' + b.netbal1.toString(2).rightJustified(12, u' ');
}

QString loadPolicy()
{
    static const QString name = QStringLiteral("lp_tinsur");
    QString no;
    Connection* c = company();
    if (c && c->query(QStringLiteral("SELECT policyno, active FROM tinsur"), name) > 0) {
        if (ResultSet* r = rs(name)) {
            for (r->first(); !r->eof(); r->skip()) {
                if (r->integer(QStringLiteral("active")) == 1) {
                    no = r->text(QStringLiteral("policyno"));
                    break;
                }
            }
        }
    }
    // Closes the set on each path, also when the query failed. The default policy is then
    // overwritten even with an empty number, so an earlier one does not outlive a call that found
    // none.
    unUSE(name);
    ctx().defapolicyn = no;
    return no;
}

// The order is a contract: position + 1 is the code that PrdDataInInv decodes, and 7 is the entry
// that prints nothing. The layout table holds these names as text, so a renamed entry would no
// longer match stored rows and would read as code 0.
const QStringList& prdFieldNames()
{
    static const QStringList l{QStringLiteral("Product Name"), QStringLiteral("Marka"), QStringLiteral("Design"),
                               QStringLiteral("Goods Detail 1"), QStringLiteral("Goods Detail 2"),
                               QStringLiteral("Packing"), QStringLiteral("No Print")};
    return l;
}

const QStringList& prdSeparatorNames()
{
    static const QStringList l{QStringLiteral("Space"), QStringLiteral("("), QStringLiteral(")")};
    return l;
}

namespace {

// Reads the layout once for both public forms: the names as stored, or their codes when `codes` is
// set. `ok` tells a read that gave nothing from a layout whose cells are empty.
PrdLayout readLayout(bool codes, bool* ok)
{
    static const QString name = QStringLiteral("prd_tbilldsn");
    PrdLayout out;
    Connection* c = company();
    // The column order matters: the loop below reads by position, so column n of this SELECT lands
    // in cell n of the row.
    const bool read = c && c->query(QStringLiteral("SELECT rowno, field1, fieldc1, field2, fieldc2, fieldc3, field3, fieldc4 "
                                                   "FROM tbilldsn WHERE rowno BETWEEN 1 AND 5 ORDER BY rowno"), name) > 0;
    if (ok) *ok = read;
    if (ResultSet* r = read ? rs(name) : nullptr) {
        // Columns 2, 4 and 7 are fields, the others separators.
        static const bool isField[8] = {false, true, false, true, false, false, true, false};
        for (r->first(); !r->eof(); r->skip()) {
            const int n = int(r->integer(QStringLiteral("rowno")));
            // Keeps the array index in range whatever the result holds; rowno 1 to 5 go to places
            // 0 to 4.
            if (n < 1 || n > 5) continue;
            for (int col = 0; col < 8; ++col) {
                const QString v = r->value(col).toString();
                if (!codes || col == 0) {
                    out.cell[n - 1][col] = col == 0 ? QString::number(n) : v;
                    continue;
                }
                const QStringList& names = isField[col] ? prdFieldNames() : prdSeparatorNames();
                // indexOf gives -1 for a name outside the list, which becomes code 0. "Design" is
                // third in its list and gives 3, "(" gives 2. The comparison is exact, letter case
                // included.
                out.cell[n - 1][col] = QString::number(names.indexOf(v) + 1);
            }
        }
    }
    unUSE(name);
    return out;
}

} // namespace

PrdLayout getPrdFormatFromDb(bool* ok) { return readLayout(false, ok); }
PrdLayout getPrdFormatFromDb2Prn(bool* ok) { return readLayout(true, ok); }

// The cases follow the order of prdFieldNames(). Codes 7 and 0 fall to the default and give an
// empty text.
QString PrdDataInInv(int fieldCode, const PrdValues& v)
{
    switch (fieldCode) {
    case 1: return v.prdname.trimmed();
    case 2: return v.markaname.trimmed();
    case 3: return v.designname.trimmed();
    case 4: return v.goodsdtl1.trimmed();
    case 5: return v.goodsdtl2.trimmed();
    case 6: return v.packname.trimmed();
    default: return QString();
    }
}

// The cases follow prdSeparatorNames(), where the word "Space" stands for a real blank.
QString PrdSepDataInInv(int separatorCode)
{
    switch (separatorCode) {
    case 1: return QStringLiteral(" ");
    case 2: return QStringLiteral("(");
    case 3: return QStringLiteral(")");
    default: return QString();
    }
}

// Expects the layout with codes from getPrdFormatFromDb2Prn; names would convert to 0 and print
// nothing. With codes 1, 2, 3, 3 in columns 1 to 4 and 7 as the third field, the preview row reads
// " Terry Rubia .77 (South Chart)".
QString PrdPrevInInv(bool preview, const PrdLayout& codes, const PrdValues& values)
{
    PrdValues v = values;
    if (preview) {
        v.prdname = QStringLiteral("Terry Rubia .77");
        v.packname = QStringLiteral("4 Fold");
        v.markaname = QStringLiteral("Rangoli");
        v.designname = QStringLiteral("South Chart");
        v.goodsdtl1 = QStringLiteral("Light 500, Black 200 ");
        v.goodsdtl2 = QStringLiteral("Sample & Chart in bale");
    }
    // A field prints when its code names a field (1 to 6); 7 "No Print" and codes of rows never
    // stored print nothing.
    auto prints = [](int code) { return code >= 1 && code <= 6; };
    QString text;
    for (int row = 0; row < 5; ++row) {
        const int f1 = codes.code(row, 1), f2 = codes.code(row, 3), f3 = codes.code(row, 6);
        if (!prints(f1) && !prints(f2) && !prints(f3)) continue;
        // Tests trimmed text because a field with an empty value still leaves its leading blank;
        // such a row at the start must not put "$$" at the front.
        if (!text.trimmed().isEmpty()) text += QStringLiteral("$$");
        if (prints(f1)) text += u' ' + PrdDataInInv(f1, v);
        if (prints(f2))
            text += u' ' + PrdSepDataInInv(codes.code(row, 2)) + PrdDataInInv(f2, v) + PrdSepDataInInv(codes.code(row, 4));
        // Unlike the first two fields this one gets no blank of its own; a gap before it has to
        // come from the separator in column 5.
        if (prints(f3))
            text += PrdSepDataInInv(codes.code(row, 5)) + PrdDataInInv(f3, v) + PrdSepDataInInv(codes.code(row, 7));
    }
    return text;
}

QString StampPrnt(int kind)
{
    static const char* names[] = {"GOLD", "SILVER", "KHADI", "STICKER", "PLAIN W/S"};
    return QLatin1String(kind >= 1 && kind <= 5 ? names[kind - 1] : "GOLD");
}

QString MasInvType(int type)
{
    static const char* names[] = {"Regular", "SEZ with Payment", "SEZ without Payment", "Deemed Export"};
    return QLatin1String(type >= 1 && type <= 4 ? names[type - 1] : "Regular");
}

// The upper end of bounded() is exclusive, hence 100 and 10000 for highest values of 99 and 9999.
int Rand4Dg(bool backupBuild)
{
    return backupBuild ? QRandomGenerator::global()->bounded(1001, 10000) : QRandomGenerator::global()->bounded(11, 100);
}

// The random part is 47 and the clock 1700000000, for example: the code is then 890471700000000.
QString foldBarCodeGen() { return QStringLiteral("890") + QString::number(Rand4Dg()) + QString::number(TIMESTAMP()); }

// Adds to whatever the set already holds without emptying it, so a second call on the same set
// appends the list again.
bool InsBookTyp(const QString& set)
{
    static const char* const rows[][2] = {
        {"PERFORMA CHALLAN OUTWORD", "SHI"}, {"CREDIT NOTE TO PARTY", "SCR"}, {"DEBIT NOTE TO PARTY A/C POST", "SCD"},
        {"DEBIT NOTE TO SUPPLIER", "PCR"}, {"PURCHASE RETURN (CHEMICAL/OTHERS)", "POR"},
        {"TRADING ORDER BOOK (INDENT,ZERO,ASSO.)", "PZR"}, {"MONTHLY SALARY SHEET", "MSS"},
        {"PARTY JOB RECEIVED (INWARD)", "PJR"}, {"GREY/CLOTH GODOWN RECEIPT", "SGR"}, {"GREY REPORT BOOK", "GJR"},
        {"PERFORMA INVOICE (INWARD)", "PHR"}, {"TRADING GOODS GODOWN (INWARD)", "TGR"},
        {"TRADING GOODS GODOWN (OUTWARD)", "TGI"}, {"GOODS DESPATCHED TO UNIT", "PGU"},
        {"GOODS DESPATCHED TO PARTY", "PGD"}, {"GREY GOODS RETURN TO PARTY", "PGR"}, {"OPENING STOCK (ISSUE)", "POP"},
        {"GODOWN STOCK RECEIPTS (INWARD)", "PTR"}, {"GODOWN STOCK RETURN TO PARTY (OUTWORD)", "OGR"},
        {"GODOWN STOCK ISSUE (OUTWORD)", "PTI"}, {"GODOWN OPENING STOCK ", "POB"}, {"JOURNAL VOUCHER", "J01"},
        {"TDS VOUCHERS", "TDS"},
        {"FINANCIAL BOOK ENTRIES", "FAP"}, {"FINANCIAL YEARLY CLOSING", "FYR"}, {"GREY SOUDA BOOK", "PSD"},
        {"GREY SALES SOUDA BOOK", "SSD"}, {"YARN PURCHASE SOUDA BOOK", "YSD"}, {"YARN D.O. RECIVED", "YDR"},
        {"YARN D.O. ISSUE", "YDI"}, {"DEPRICIATION BOOK", "DEP"}, {"DEBIT NOTE TO PARTY (MEMO)", "SDR"},
        {"CLOTH STOCK ENTRIES (JOB)", "CSE"}, {"BILL TO BILL ADJUSTMENT", "ADJ"}, {"FOLDING ISSUE", "FIS"},
        {"FOLDING GOODS REC", "FGR"}, {"CREDIT NOTE TO SUPPLIERS", "PDR"}, {"COURIER REGISTER", "CRR"},
        {"FOLDING PACKING PROGRAM REGISTER", "PKR"}, {"GATE PASS", "GPS"}, {"GENERAL GATE PASS ISSUE", "GGP"},
        {"GENERAL GATE PASS RECEIVE", "GPR"}, {"GREY PROCESS BATCH GENERATE", "JPB"}, {"PROCESS PRODUCTION CARD", "PPC"},
        {"JOB CARD", "JOC"}, {"SAMPLE BOOK", "SPB"},
    };
    // Stops the build when the list's length changes, so that the count stated in the header is
    // changed along with it.
    static_assert(std::size(rows) == 46);
    ResultSet* r = rs(set);
    if (!r) return false;
    for (const auto& row : rows)
        r->append({{QStringLiteral("NAME"), QString::fromLatin1(row[0])}, {QStringLiteral("TYPE"), QString::fromLatin1(row[1])}});
    return true;
}

QDate getTbDate()
{
    const QVariant v = company() ? company()->scalar(QStringLiteral("select tbdate from yrpara limit 1")) : QVariant();
    const QString t = v.toString().trimmed();
    const QDate d = t.isEmpty() ? QDate() : c8tod(t);
    // The year end stands in for a missing connection, an empty value and a text that is no valid
    // date alike.
    return d.isValid() ? d : ctx().dtendfyr;
}

bool setTbDate(const QDate& d)
{
    Connection* c = company();
    if (!c) return false;
    // An UPDATE without rows writes nothing, as it should: no row is added.
    return c->exec(QStringLiteral("UPDATE yrpara SET tbdate=%1").arg(sqlq(dtos(d)))) > 0;
}

// Counts the lines anew on the server, so repeated calls do not add up. COUNT gives 0, not NULL,
// when no sales line refers to the order line.
bool agt_upd_pzr(qint64 euidupd)
{
    Connection* c = company();
    if (!c) return false;
    return c->exec(QStringLiteral("UPDATE tpzrl SET pcsr=(SELECT COUNT(*) FROM tslsl WHERE uid_recuid=%1) WHERE euid=%1")
                       .arg(tin(euidupd))) > 0;
}
