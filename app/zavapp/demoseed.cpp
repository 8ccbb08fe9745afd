#include "demoseed.h"
#include "connection.h"
#include "context.h"
#include "gsttools.h"
#include "sqltext.h"
#include <QHash>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

struct Schedule {
    const char* key;
    const char* name;
    const char* type;      // A liabilities, B assets, C trading, D profit and loss
    const char* subtype;   // the side of a trading or profit-and-loss schedule
    int schtype;           // 1 debtors, 2 creditors, 3 capital, 4 fixed assets, 5 others
};
const Schedule kSchedules[] = {
    {"capital", "CAPITAL ACCOUNT", "A", "", 3},
    {"debtors", "SUNDRY DEBTORS", "B", "", 1},
    {"creditors", "SUNDRY CREDITORS", "A", "", 2},
    {"sales", "SALES ACCOUNTS", "C", "B", 5},
    {"purchase", "PURCHASE ACCOUNTS", "C", "A", 5},
    {"taxes", "DUTIES & TAXES", "A", "", 5},
    {"cash", "CASH & BANK BALANCES", "B", "", 5},
    {"expenses", "EXPENSES", "D", "A", 5},
    {"income", "INCOME", "D", "B", 5},
    {"stock", "CLOSING STOCK", "B", "", 5},
    {"assets", "FIXED ASSETS", "B", "", 4},
    // The year end closes the trading accounts into a trading head and the profit and loss
    // accounts into a profit and loss head.
    {"gross", "GROSS PROFIT", "C", "C", 5},
    {"results", "PROFIT & LOSS ACCOUNT", "D", "C", 5},
    {"opening", "OPENING STOCK", "C", "A", 5},
    {"closing", "STOCK IN TRADE", "C", "B", 5},
};

struct Account {
    const char* key;
    const char* name;
    const char* schedule;
    int atype;             // 1 other, 91 SGST, 92 CGST, 93 IGST
};
const Account kAccounts[] = {
    {"capital", "CAPITAL", "capital", 1},
    {"cash", "CASH", "cash", 1},
    {"bank", "DEMO BANK", "cash", 1},
    {"sales", "SALES GST", "sales", 1},
    {"purchase", "PURCHASE GST", "purchase", 1},
    {"outsgst", "OUTPUT SGST", "taxes", 91},
    {"outcgst", "OUTPUT CGST", "taxes", 92},
    {"outigst", "OUTPUT IGST", "taxes", 93},
    {"insgst", "INPUT SGST", "taxes", 91},
    {"incgst", "INPUT CGST", "taxes", 92},
    {"inigst", "INPUT IGST", "taxes", 93},
    {"expenses", "GENERAL EXPENSES", "expenses", 1},
    {"income", "OTHER INCOME", "income", 1},
    // What the year-end and the automatic postings put their rows on.
    {"inventory", "STOCK IN HAND", "stock", 1},
    {"opstock", "OPENING STOCK", "opening", 1},
    {"clstock", "CLOSING STOCK", "closing", 1},
    {"roundoff", "ROUND OFF", "expenses", 1},
    {"depreciation", "DEPRECIATION", "expenses", 1},
    {"furniture", "FURNITURE & FIXTURES", "assets", 1},
    {"tds", "TDS PAYABLE", "taxes", 1},
    {"trading", "TRADING A/C", "gross", 1},
    {"pnl", "PROFIT & LOSS A/C", "results", 1},
};

// The posting accounts of Software Setup the demo year uses.
const struct {
    const char* setting;
    const char* account;
} kPostingAccounts[] = {
    {"CDINVE", "inventory"}, {"ROFFAC", "roundoff"}, {"CDDEPRI", "depreciation"}, {"TDSAC1", "tds"},
};

// One book of each kind the menus open: kind letter, book code, invoice or book type, name and
// the account of a cash or bank book.
struct Book {
    const char* type;
    const char* book;
    int bktype;
    const char* name;
    const char* account;
};
const Book kBooks[] = {
    {"S", "SLI", 1, "SALES", nullptr},
    {"S", "SLI", 3, "GREY SALES", nullptr},
    {"S", "SLI", 4, "CONSUMABLES SALES", nullptr},
    {"P", "PUR", 3, "CONSUMABLES PURCHASE", nullptr},
    {"P", "PUR", 1, "GREY PURCHASE", nullptr},
    {"P", "PUR", 4, "EXPENSES PURCHASE (TDS)", nullptr},
    {"O", "PGD", 1, "GOODS DESPATCH", nullptr},
    {"O", "CSE", 1, "CLOTH STOCK", nullptr},
    {"O", "PZR", 1, "ORDERS", nullptr},
    {"O", "SDR", 1, "INTEREST MEMO", nullptr},
    {"O", "TDS", 0, "TDS VOUCHERS", nullptr},
    {"C", "CBK", 0, "CASH BOOK", "cash"},
    {"B", "BBK", 0, "BANK BOOK", "bank"},
    // The year-end closing, its capital shares and the depreciation.
    {"O", "FYR", 0, "FINANCIAL YEARLY CLOSING", nullptr},
    {"O", "FAP", 0, "FINANCIAL BOOK ENTRIES", nullptr},
    {"O", "DEP", 0, "DEPRECIATION", nullptr},
};

} // namespace

bool seedDemoCompany(QString* why)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        if (why) *why = QStringLiteral("no company connection");
        return false;
    }
    // A database left from an earlier installation keeps the masters it holds.
    if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM msch")).toLongLong() > 0) return true;
    QHash<QString, qint64> sch, acc;
    auto id = [&](const QString& sql, qint64* out) {
        const qint64 got = c->insertGetId(sql);
        if (got <= 0) return false;
        *out = got;
        return true;
    };
    const bool ok = c->inTransaction([&] {
        for (const Schedule& s : kSchedules) {
            qint64 n = 0;
            if (!id(QStringLiteral("INSERT INTO msch (name, type, subtype, schtype) VALUES (%1, %2, %3, %4)")
                        .arg(sqlq(L(s.name)), sqlq(L(s.type)), sqlq(L(s.subtype)), QString::number(s.schtype)),
                    &n))
                return false;
            sch.insert(L(s.key), n);
        }
        for (const Account& a : kAccounts) {
            qint64 n = 0;
            if (!id(QStringLiteral("INSERT INTO mas (name, id_msch, atype, city) VALUES (%1, %2, %3, 'SURAT')")
                        .arg(sqlq(L(a.name)), QString::number(sch.value(L(a.schedule))), QString::number(a.atype)),
                    &n))
                return false;
            acc.insert(L(a.key), n);
        }
        // GST from its start, applied.
        if (c->exec(QStringLiteral("UPDATE psetup SET dvalue = '20170701' WHERE UPPER(TRIM(mvar)) = 'GSTDATE' AND TRIM(IFNULL(dvalue, '')) = ''; "
                                   "UPDATE psetup SET lvalue = 1 WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'"))
            < 0)
            return false;
        // The GST categories of each rate, one for sales and one for purchases.
        qint64 firstSales = 0, firstPurchase = 0;
        for (int rate : {5, 12, 18}) {
            const QString r = QString::number(rate);
            qint64 n = 0;
            if (!id(QStringLiteral("INSERT INTO mstcat (name, shrtname, pursal, ftype, strate, cstlst, id_mass, id_masr, id_massgst, "
                                   "id_mascgst, id_masigst) VALUES (%1, %2, 'S', 'C', %3, 'L', %4, %4, %5, %6, %7)")
                        .arg(sqlq(QStringLiteral("GST ") + r + QStringLiteral("% SALES")), sqlq(QStringLiteral("S") + r), r,
                             QString::number(acc.value(QStringLiteral("sales"))), QString::number(acc.value(QStringLiteral("outsgst"))),
                             QString::number(acc.value(QStringLiteral("outcgst"))), QString::number(acc.value(QStringLiteral("outigst")))),
                    &n))
                return false;
            if (!firstSales) firstSales = n;
            if (!id(QStringLiteral("INSERT INTO mstcat (name, shrtname, pursal, ftype, strate, cstlst, id_masp, id_maspr, id_massgst, "
                                   "id_mascgst, id_masigst) VALUES (%1, %2, 'P', 'C', %3, 'L', %4, %4, %5, %6, %7)")
                        .arg(sqlq(QStringLiteral("GST ") + r + QStringLiteral("% PURCHASE")), sqlq(QStringLiteral("P") + r), r,
                             QString::number(acc.value(QStringLiteral("purchase"))), QString::number(acc.value(QStringLiteral("insgst"))),
                             QString::number(acc.value(QStringLiteral("incgst"))), QString::number(acc.value(QStringLiteral("inigst")))),
                    &n))
                return false;
            if (!firstPurchase) firstPurchase = n;
        }
        qint64 agent = 0, transport = 0;
        if (!id(QStringLiteral("INSERT INTO magt (name, city) VALUES ('DIRECT', 'SURAT')"), &agent)) return false;
        if (!id(QStringLiteral("INSERT INTO mtpt (name, city) VALUES ('SELF', 'SURAT')"), &transport)) return false;
        for (const Book& b : kBooks) {
            qint64 n = 0;
            const qint64 account = b.account ? acc.value(L(b.account)) : 0;
            if (!id(QStringLiteral("INSERT INTO mbook (type, book, bktype, name, id_mas, gstbook) VALUES (%1, %2, %3, %4, %5, %6)")
                        .arg(sqlq(L(b.type)), sqlq(L(b.book)), QString::number(b.bktype), sqlq(L(b.name)), QString::number(account),
                             b.type[0] == 'S' || b.type[0] == 'P' ? QStringLiteral("1") : QStringLiteral("0")),
                    &n))
                return false;
            // A cash or bank book owns its account both ways: the account lists, the ledger and
            // the contra entries find the book through the account.
            if (account && (c->exec(QStringLiteral("UPDATE mas SET id_mbook = %1 WHERE id = %2").arg(QString::number(n), QString::number(account))) < 0 ||
                            c->affectedRows() != 1))
                return false;
        }
        // The company's own GSTIN: its state code makes a party of another state out of state.
        if (c->exec(QStringLiteral("UPDATE psetup SET cvalue = %1 WHERE UPPER(TRIM(mvar)) = 'CGSTIN'")
                        .arg(sqlq(CheckErrorPoint(QStringLiteral("24AAACZ4321D1Z")))))
            < 0)
            return false;
        // The cities a clerk picks from, each with its state.
        const struct { const char *name, *pin, *tincode; } cities[] = {
            {"SURAT", "395003", "24"}, {"AHMEDABAD", "380001", "24"}, {"MUMBAI", "400001", "27"}, {"DELHI", "110001", "07"}};
        for (const auto& city : cities)
            if (c->exec(QStringLiteral("INSERT INTO marea (name, disct, pin, pstate, id_mstates) SELECT %1, %1, %2, name, id FROM mstates "
                                       "WHERE tincode = %3 ORDER BY id LIMIT 1")
                            .arg(sqlq(L(city.name)), sqlq(L(city.pin)), sqlq(L(city.tincode))))
                    < 0
                || c->affectedRows() != 1)
                return false;
        // Two parties in the company's city, on the agent and the transport above, kept bill by
        // bill as a textile firm's debtors and creditors are.
        const struct { const char *name, *schedule, *gstin; } parties[] = {{"DEMO BUYER", "debtors", "24AABCD1111B1Z"},
                                                                           {"DEMO SUPPLIER", "creditors", "24AABCS2222C1Z"}};
        for (const auto& p : parties) {
            qint64 n = 0;
            if (!id(QStringLiteral("INSERT INTO mas (name, id_msch, atype, add1, city, pstate, gstin, crday, id_magt, id_mtpt, outofstat, outvw) "
                                   "VALUES (%1, %2, 1, 'RING ROAD', 'SURAT', 'GUJARAT', %3, 30, %4, %5, 0, 1)")
                        .arg(sqlq(L(p.name)), QString::number(sch.value(L(p.schedule))), sqlq(CheckErrorPoint(L(p.gstin))),
                             QString::number(agent), QString::number(transport)),
                    &n))
                return false;
            acc.insert(L(p.name), n);
        }
        // TDS on the supplier's bills: a nature posting to TDS PAYABLE and the supplier's setting,
        // deducted on every bill and posted with it.
        qint64 nature = 0;
        if (c->exec(QStringLiteral("UPDATE psetup SET lvalue = 1 WHERE UPPER(TRIM(mvar)) = 'TDSENABLE'")) < 0
            || !id(QStringLiteral("INSERT INTO mtdsnt (name, ntype, lmtbill, lmtexmpt, id_mas) VALUES ('194C CONTRACTORS', 1, 30000, 100000, %1)")
                       .arg(QString::number(acc.value(QStringLiteral("tds")))),
                   &nature)
            || !id(QStringLiteral("INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, educess, seducess, autodud, tdsonallbn, posttype, ded_code, "
                                  "transporter) VALUES (%1, %2, 1, 0, 0, 1, 1, 'B', 2, 0)")
                       .arg(QString::number(acc.value(QStringLiteral("DEMO SUPPLIER"))), QString::number(nature)),
                   &nature))
            return false;
        // A quality for the sales books, a grey quality for the grey purchase book and a
        // consumable for the consumables books, each with the tax category of its side and a
        // rate on a price basis.
        qint64 quality = 0, grey = 0, consumable = 0;
        if (!id(QStringLiteral("INSERT INTO mprd (name, hsncode, id_mstcat, srate, prate, priceon, price) "
                               "VALUES ('DEMO QUALITY', '5407', %1, 100, 80, 'M', 100)")
                    .arg(QString::number(firstSales)),
                &quality)
            || !id(QStringLiteral("INSERT INTO mprd (name, hsncode, id_mstcat, srate, prate, priceon, price) "
                                  "VALUES ('DEMO GREY', '5407', %1, 0, 60, 'M', 60)")
                       .arg(QString::number(firstPurchase)),
                   &grey)
            || !id(QStringLiteral("INSERT INTO mcprd (name, icode, hsncode, id_mstcat, priceon, price) VALUES ('DEMO DYE', 'D1', '3204', %1, 'K', 250)")
                       .arg(QString::number(firstPurchase)),
                   &consumable))
            return false;
        // Software Setup's posting accounts, the closing stock line and the year-end Setup:
        // trading, profit and loss, and the whole result to capital.
        for (const auto& p : kPostingAccounts)
            if (c->exec(QStringLiteral("UPDATE psetup SET avalue = %1 WHERE UPPER(TRIM(mvar)) = %2")
                            .arg(QString::number(acc.value(L(p.account))), sqlq(L(p.setting))))
                < 0)
                return false;
        qint64 n = 0;
        return c->exec(QStringLiteral("UPDATE mas SET deprt = 10, deprt1 = 10 WHERE id = %1").arg(QString::number(acc.value(QStringLiteral("furniture"))))) >= 0
            && id(QStringLiteral("INSERT INTO yrcstk (name, id_maso, id_masc, clstock) VALUES ('STOCK', %1, %2, 0)")
                      .arg(QString::number(acc.value(QStringLiteral("opstock"))), QString::number(acc.value(QStringLiteral("clstock")))),
                  &n)
            && id(QStringLiteral("INSERT INTO yrpara (tbdate, trdac, pnlac, capid, capratio) VALUES ('', %1, %2, %3, 100)")
                      .arg(QString::number(acc.value(QStringLiteral("trading"))), QString::number(acc.value(QStringLiteral("pnl"))),
                           QString::number(acc.value(QStringLiteral("capital")))),
                  &n);
    });
    if (!ok && why) *why = QStringLiteral("the demo company could not be prepared: ") + c->lastError();
    return ok;
}
