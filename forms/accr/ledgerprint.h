#pragma once
// The ledger print of the account ledger's Print page: the run over the chosen accounts
// (`lgrproc`), their entries and openings, the ledger pages and folios, and the two print styles
// (`lh`, `dtl1_hd`, `dtl2_hd`, `dtl1_phd`, `dtl1`, `dtl2`, `nln`) written into one report writer,
// as a workbook or as dot-matrix text.
#include "decimal.h"
#include "folio.h"
#include "ledgerreader.h"
#include "xmlobj.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

struct Firm;

struct LedgerPrintOptions {
    bool allAccounts = false;       // "A/c Selection by": "All A/cs" (else "Single A/c")
    bool multiSelect = false;       // "Multi Sele." Yes: only the ticked accounts (with All A/cs)
    bool bySchedule = false;        // "Sorting": "By Schedule" (the schedule heads the account)
    bool doubleColumn = false;      // "Print Style"
    bool newPage = false;           // "Start Each A/c in New Page"
    bool confirmation = false;      // "Confirmation of A/c"
    int lastPage = 0;               // "Last Page No."
    bool address = true;            // "Addres Print"
    bool cheque = false;            // "Chq. No. Print"
    bool contra = false;            // "Contra A/c Print"
    bool resetIndex = false;        // "Reset Ledger Page Index"
    bool mixFirm = false;
    bool firstFirmOpening = false;
    bool dmp = false;               // "DMP Print"
    bool dmpView = false;           // "View in Screen"
    QDate from, to;
};

// One account of the print list, as the styles read it.
struct LedgerPrintAccount {
    qint64 id = 0;
    QString name, prntname, add1, city, pan, schname, schtype;
    Decimal opbal;
    bool ticked = false;
};

struct LedgerPrintResult {
    bool printed = false;           // a report was shown
    int nextRow = 0;                // the list's highlight after the run (0-based)
    int lastRow = 0;                // the writer's current row
};

class LedgerPrint {
public:
    // The rows of the list, and where the run begins (0-based; the first row when out of range).
    LedgerPrintResult lgrproc(const LedgerPrintOptions& o, const QVector<LedgerPrintAccount>& list, int start,
                              const QVector<Firm>& firms = {});

    // The report's cells just before they were shown, when `keepCells` is set (for a look at
    // what a run wrote).
    bool keepCells = false;
    std::vector<ReportCell> cells;
    QStringList rowBreaks;
    int firstPage = 1;
    // The folios the last run wrote (account, page).
    QVector<Folio> folios;
    // Off: the run builds the report but writes no file (a benchmark of the run's own work).
    bool showReport = true;
    // Rows a report may reach before the run stops after the account being printed.
    int rowLimit = 50000;
    // Accounts whose entries one statement reads.
    int pageAccounts = 250;
    // Told of the writer's current row after each account (the page's row counter).
    std::function<void(int row)> onRow;

    // The style routines, over the run's working values.
    void lh();
    void dtl1_hd();
    void dtl2_hd();
    void dtl1_phd();
    void dtl1();
    void dtl2();
    void nln();

    // Working values of the run.
    xmlobj rep;
    LedgerPrintOptions opt;
    QString cdate1, cdate2, frmto;
    QDate date1, date2;
    qint64 id1 = 0;
    Decimal clb;
    int PageCntr = 1;
    const LedgerPrintAccount* acc = nullptr;   // the account being printed
    QVector<LedgerLine> lgr;                    // its entries from the From date on
    QVector<QString> des5;                      // the contra names (or copies of des4) of its entries
    QVector<QString> fcodes;                    // each entry's firm code (Mix Firm)

private:
    void put(int col, const QVariant& value, const QString& style, int merge = 0, const QString& name = {});
    void reserveCells(const LedgerPage& first, const QVector<qint64>& ids, qsizetype accounts, std::optional<CellsMappedAside>* mapped);
    void heading(int col, const QVariant& value, int merge = 0);
    void ruleRow();
    void newPage(bool resetCount);
    void confirmationFooter();
    QString closingCaption() const;
    bool readMixFirm(const LedgerPrintAccount& a, const QVector<Firm>& firms, QString* error);
};
