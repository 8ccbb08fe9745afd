#pragma once
// A busy company-year of n vouchers in a database of its own: 2,000 parties, half the vouchers
// sales invoices of two tax categories with two lines each, four in ten single-row cash and bank
// vouchers, one in ten two-line journals, spread over the year but for a quiet day of 15 of each
// kind at either size (a day whose work does not grow with the company). The documents are written by set-
// based INSERTs; their ledger and bill-wise rows are written by the system's own re-posting of
// the whole year (cash and bank, journals, sales), as a posted year has them. Besides: 50 parties'
// felt report lines pending for an invoice run, and the rows an operation writes read back as the
// INSERTs that write them by hand, a document a transaction.
#include "benchsupport.h"
#include "handrows.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "registry.h"
#include "repost.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include <QMap>
#include <QStringList>

namespace zavbench {

struct BusyYear {
    int vouchers = 0;
    int invoices = 0, cashVouchers = 0, journals = 0;
    static constexpr int kParties = 2000;
    static constexpr int kFeltParties = 50, kFeltLines = 10;
    // Books: sales, bank, cash, journal, year end.
    static constexpr qint64 kSales = 1, kBank = 2, kCash = 3, kJournal = 4, kYearEnd = 5;
    static constexpr qint64 kBankAccount = 9001, kCashAccount = 9002, kFeltAccount = 9050;
    QString db;
};

inline QString busyYearDb(int vouchers) { return QStringLiteral("zavbench_busyyear%1").arg(vouchers); }

// The quiet day: the last 15 documents of each kind, at either size, and no others.
inline const char* const kQuietDay = "20240916";

// The day of the year's n-th of `count` documents: the year up to 15 March in order, the quiet
// day (the 169th) left to the last 15.
inline QString busyDay(const char* n, const QString& count)
{
    const QString offset = QStringLiteral("((%1 - 1) * 349 DIV %2)").arg(QLatin1String(n), count);
    return QStringLiteral("IF(%1 > %2 - 15, '%3', DATE_FORMAT(DATE_ADD('2024-04-01', INTERVAL %4 + (%4 >= 168) DAY), '%Y%m%d'))")
        .arg(QLatin1String(n), count, QLatin1String(kQuietDay), offset);
}

// The settings the year posts with: no FIFO, no GST rules, no back-date check, no cost centres.
inline void busyYearSettings()
{
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().usercd = QStringLiteral("000002");
    ctx().authusercode = QStringLiteral("000002");
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCINCBJ", "PAYDIS_CBJ", "BACKDATEBILL", "ISLSTWDATE", "COSTCENTER", "DVNCONTYN"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    setSetting(QStringLiteral("cdcomm"), SettingValue::account(9025));
    setSetting(QStringLiteral("cdinve"), SettingValue::account(9061));
}

inline RepostOptions busyRange(const QString& from8, const QString& upto8, bool fresh)
{
    RepostOptions o;
    o.from8 = from8;
    o.upto8 = upto8;
    o.fresh = fresh;
    return o;
}

// Makes the year of `vouchers` vouchers afresh as the company connection; false with the failed
// statement shown.
inline bool makeBusyYear(int vouchers, BusyYear& y)
{
    y.vouchers = vouchers;
    y.invoices = vouchers / 2;
    y.cashVouchers = vouchers * 2 / 5;
    y.journals = vouchers - y.invoices - y.cashVouchers;
    y.db = busyYearDb(vouchers);
    if (!openCompany(y.db, {"mas", "msch", "mbook", "tmas", "mstcat", "mprd", "mbrnch", "psetup", "udata", "yrcstk", "tslsh", "tslsh2",
                            "tslsl", "tslsld", "tslshcalc", "tpurh", "tcbl", "tjll", "zlgr", "olgr", "zlgrdellog", "mastds", "mtdsnt",
                            "metax", "tftrph", "tftrpt"}))
        return false;
    func();
    func2();
    busyYearSettings();
    Connection* c = Connection::get(ctx().compcn);
    const QString inv = QString::number(y.invoices), cash = QString::number(y.cashVouchers), jrn = QString::number(y.journals);
    const QString parties = QString::number(BusyYear::kParties);
    const QStringList sqls{
        QStringLiteral("INSERT INTO mbook (id, book, type, bktype, gstbook, notpost, retbus, name, shrtnm, id_mas, booklock, itemlmt) VALUES "
                       "(1,'SLI','S',0,1,0,0,'GST SALES','SALE',0,'',0), (2,'BHD','B',0,0,0,0,'HDFC BANK','HDFC',9001,'',0), "
                       "(3,'CBK','C',0,0,0,0,'CASH BOOK','CASH',9002,'',0), (4,'JRN','J',0,0,0,0,'JOURNAL','JRNL',0,'',0), "
                       "(5,'FYR','J',0,0,0,0,'YEAR END','FYR',0,'',0)"),
        QStringLiteral("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')"),
        QStringLiteral("INSERT INTO msch (id, name, type, altid, schtype, ord) VALUES (1,'SUNDRY DEBTORS','A',2,1,1), "
                       "(2,'SUNDRY CREDITORS','B',1,2,2), (3,'SALES','C',0,0,1), (4,'DUTIES & TAXES','B',0,0,3), (5,'CASH & BANK','A',0,0,2), "
                       "(6,'EXPENSES','D',0,0,1), (7,'CAPITAL','B',0,0,1), (8,'STOCK','A',0,0,3), (9,'OPENING STOCK','C',0,0,2)"),
        QStringLiteral("INSERT INTO mas (id, name, add1, city, gstin, outvw, id_msch, id_mbook, feltac) SELECT seq, CONCAT('PARTY ', LPAD(seq, 5, '0')), "
                       "'RING ROAD', 'SURAT', CONCAT('24AAACP', LPAD(seq, 4, '0'), 'A1Z5'), 1, IF(seq MOD 5 = 0, 2, 1), 0, 0 FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s")
            .arg(parties),
        QStringLiteral("INSERT INTO mas (id, name, city, outvw, id_msch, id_mbook, feltac) VALUES (9001,'HDFC BANK','',0,5,2,0), "
                       "(9002,'CASH A/C','',0,5,3,0), (9010,'SALES 5%','',0,3,0,0), (9011,'OUTPUT GST 5%','',0,4,0,0), (9012,'SALES 12%','',0,3,0,0), "
                       "(9013,'OUTPUT GST 12%','',0,4,0,0), (9025,'BANK COMMISSION','',0,6,0,0), (9030,'FREIGHT','',0,6,0,0), "
                       "(9040,'CAPITAL','',0,7,0,0), (9050,'FELT','',0,1,0,1), (9060,'CLOSING STOCK','',0,8,0,0), (9061,'OPENING STOCK','',0,9,0,0)"),
        QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) SELECT seq, 1, IF(seq MOD 2, 1000, -1000) + seq MOD 7 FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s "
                       "UNION ALL SELECT 9002, 1, -20000 UNION ALL SELECT 9040, 1, 980000")
            .arg(parties),
        QStringLiteral("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast) VALUES (1,'GST 5%','C',0,'S',9010,9011), "
                       "(2,'GST 12%','C',0,'S',9012,9013)"),
        QStringLiteral("INSERT INTO mprd (id, name) VALUES (1, 'GREY CLOTH')"),
        QStringLiteral("INSERT INTO yrcstk (id, name, id_maso, id_masc, clstock) VALUES (1,'GREY',9061,9060,125000), (2,'FINISHED',9061,9060,64000)"),
        QStringLiteral("INSERT INTO udata (ucode, fcd, lv) VALUES ('000002', 'tbal', 1)"),
        // Invoices: two lines of 10 pieces, one a category; the net the sum of sales and tax.
        QStringLiteral("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, id_mas, bn, slno, `date`, cscr, amt, lstamt, netamt) SELECT seq, 1, 1, "
                       "seq MOD %2 + 1, LPAD(seq, 10, ' '), seq, %3, '1', 3000 + seq MOD 500 + seq MOD 700, "
                       "(1000 + seq MOD 500) * 0.05 + (2000 + seq MOD 700) * 0.12, (1000 + seq MOD 500) * 1.05 + (2000 + seq MOD 700) * 1.12 "
                       "FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s")
            .arg(inv, parties, busyDay("seq", inv)),
        QStringLiteral("INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) SELECT uid, 1, 1000 + uid MOD 500, "
                       "(1000 + uid MOD 500) * 0.05, (1000 + uid MOD 500) * 0.025, (1000 + uid MOD 500) * 0.025, 0 FROM tslsh "
                       "UNION ALL SELECT uid, 2, 2000 + uid MOD 700, (2000 + uid MOD 700) * 0.12, (2000 + uid MOD 700) * 0.06, "
                       "(2000 + uid MOD 700) * 0.06, 0 FROM tslsh ORDER BY 1, 2"),
        QStringLiteral("INSERT INTO tslsl (uid, bn, `date`, id_mbrnch, id_mbook, id_mas, cscr, id_mprd, pcs, meter, price, amt, id_mstcat) "
                       "SELECT uid, bn, `date`, 1, 1, id_mas, '1', 1, 10, 100.5, (1000 + uid MOD 500) / 100.5, 1000 + uid MOD 500, 1 FROM tslsh "
                       "UNION ALL SELECT uid, bn, `date`, 1, 1, id_mas, '1', 1, 10, 200.25, (2000 + uid MOD 700) / 200.25, 2000 + uid MOD 700, 2 "
                       "FROM tslsh ORDER BY 1, 13"),
        // Cash and bank vouchers: the bank book's odd ones, receipts two in three.
        QStringLiteral("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, id_mas, `date`, dvn, vn, amt, cd, commi, desa, bank, chqref) "
                       "SELECT seq, seq, IF(seq MOD 2, 2, 3), 1, seq MOD %2 + 1, %3, seq DIV 700 + 1, seq, "
                       "IF(seq MOD 3, 1, -1) * (seq MOD 900 + 100), IF(seq MOD 3, 'C', 'D'), 0, IF(seq MOD 4, 'BEING RECEIVED', ''), "
                       "IF(seq MOD 2, 'SBI', ''), IF(seq MOD 2, CONCAT('CHQ', seq), '') FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s")
            .arg(cash, parties, busyDay("seq", cash)),
        // Journals: a freight charge on a party, two lines each.
        QStringLiteral("INSERT INTO tjll (uid, id_mbook, id_mbrnch, `date`, dvn, vn, id_mas, amt) SELECT seq, 4, 1, %2, seq, seq, seq MOD %3 + 1, "
                       "seq MOD 400 + 50 FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s UNION ALL SELECT seq, 4, 1, %2, seq, seq, 9030, -(seq MOD 400 + 50) FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s "
                       "ORDER BY 1")
            .arg(jrn, busyDay("seq", jrn), parties),
        // Felt report lines pending for an invoice run of 50 parties on 20 March.
        QStringLiteral("INSERT INTO tftrph (uid, `date`, rptno, id_mas, id_mbook, id_mbrnch) SELECT seq, '20250320', seq, 9050, 1, 1 FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s")
            .arg(QString::number(BusyYear::kFeltLines)),
        QStringLiteral("INSERT INTO tftrpt (euid, uid, id_mas, id_mprd, pcs, price, amt, inwardno, outno, rptno, `date`, id_mbook, id_mbrnch, "
                       "id_masfelt, uid_buid) SELECT seq, 1 + (seq - 1) MOD %2, 1 + (seq - 1) DIV %2, 1, 2, 12.125, 24.25, seq, seq, "
                       "1 + (seq - 1) MOD %2, '20250320', 1, 1, 9050, 0 FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_%1) s")
            .arg(QString::number(BusyYear::kFeltParties * BusyYear::kFeltLines), QString::number(BusyYear::kFeltLines)),
    };
    for (const QString& sql : sqls)
        if (c->exec(sql) < 0) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(c->lastError()));
            return false;
        }
    if (loadPostingCategories() <= 0) return false;
    // The year posted by its own re-posting, kind by kind.
    const RepostOptions all = busyRange(QStringLiteral("20240401"), QStringLiteral("20250331"), true);
    const RepostResult cb = runRepostKind(repostKind(RepostKind::CashBank), all);
    const RepostResult jr = runRepostKind(repostKind(RepostKind::Journal), all);
    const RepostResult sl = runRepostKind(repostKind(RepostKind::Sales), all);
    if (cb.posted != y.cashVouchers || jr.posted != y.journals || sl.posted != y.invoices) {
        std::fprintf(stderr, "the year's re-posting posted %d cash, %d journals, %d invoices\n", cb.posted, jr.posted, sl.posted);
        return false;
    }
    return c->exec(QStringLiteral("ANALYZE TABLE mas, msch, mbook, tmas, tslsh, tslsh2, tslsl, tcbl, tjll, zlgr, olgr, yrcstk")) >= 0;
}

} // namespace zavbench
