#pragma once
// One run of the bill totals on a stored voucher: the lines, the header and the mstcat rows are
// read, the engine works them out, and lines, header, tax-summary rows and (for invoices and
// notes) the ledger are written in one transaction, a savepoint inside a caller's save. An
// entry run also writes its details, the party's last order and the header's number, date,
// party and agent to the lines and line details; an order's run writes only its bales, LR
// details and those copies. A refused statement, a failed TCS read or a refused posting rolls
// the whole run back.
#include "agencybill.h"
#include "billtotals.h"
#include "constotals.h"
#include "greytotals.h"
#include "voucherfamily.h"

#include <optional>

// What an entry run writes to the header besides the sundries: the LR details, the cash
// details, the note's bill-wise adjustment and the job-work challan's choices.
struct EntryDetails {
    qint64 transport = 0;
    QString grno;
    QDate grdt;             // invalid or 01/01/1990: the voucher date
    QString remark, remarkb;
    QString ordno;
    QDate orddt;            // invalid: the voucher date
    QString confno;
    QDate confdt;
    QString policyn;
    Decimal weightpcs, tptfret;
    QString station;
    QString ordrem1, ordrem2, ordrem3;      // orders
    int unitOut = 2, stockOnly = 2;         // job-work challans: 1 Yes, 2 No
    bool orderSelect = false;               // "Party Order Select" of a challan
    QString cashrec, recno;                 // invoices
    Decimal bcomm, disc, tds, intr;         // notes, from the bill-wise adjustment
};

// A grey or job-work voucher's run: the footer, the header boxes the totals read and the
// transport page, as the entry shows them.
struct GreyEntry {
    GreyFooter footer;
    Decimal billAmount;
    qint64 transport = 0;
    Decimal nobales;        // stored as a whole number
    QString grno;
    QDate grdt;             // invalid: stored as 01/01/1990
    QString station, vehno, remark, remarkb;
    Decimal tptfret;        // stored in whole rupees where the subtype stores it
    bool redyeing = false;
    bool withoutLot = false;    // "Without LOT" Yes
    qint64 unit = 0;        // PIC: the bill unit; PUC: the unit the entry was opened for
    bool unitch = false;    // "Received in Unit" / "Despatch To Unit"
    qint64 second = 0;      // the second account list
    qint64 recFrom = 0;     // PUC: "Rec.From"
    bool costcenter = false;
    // Unit despatches by the FIFO method: no audit columns and no vehicle number are written,
    // and the lines take the header's agent as well.
    bool audit = true;
    bool vehicle = true;
    bool stampAgent = false;
    // Unit despatches lot by lot: the header takes only its two remarks, the lines its copy.
    bool remarksOnly = false;
};

// A consumables or godown voucher's run: the footer, the L.R. page, the entry-tax boxes and the
// pickers the lines take, as the entry shows them.
struct ConsEntry {
    ConsFooter footer;
    Decimal billAmount;
    qint64 transport = 0;
    Decimal nobales;
    QString grno;
    QDate grdt;             // invalid: stored as 01/01/1990
    QString remark, remarkb;
    Decimal tptfret;        // stored in whole rupees
    bool revBook = false;
    // Entry tax: the box, the master, the two accounts, their charges and the date.
    bool etax = false;
    qint64 etaxMaster = 0, etAccount1 = 0, etAccount2 = 0;
    Decimal etcharg, etcharg1;
    QDate etdate;           // invalid: the voucher date
    // The lines' godown columns: the voucher's godown, the godown and unit pickers, transfer.
    qint64 godown = 0, godownPicked = 0, unitPicked = 0;
    bool transfer = false;
    qint64 stamp = 0;       // the edit stamp (Unix seconds); 0: now
};

// A yarn-agency voucher's run: the header's choices and "Other Less" as the entry shows them
// (its LR page and the note's adjustment totals are the run's details).
struct AgencyBillEntry {
    qint64 category = 0;    // "Form"
    qint64 agency = 0;      // "Agency"
    qint64 supplier = 0;    // "Supp."
    QDate dueDate;          // the date plus the payment term's credit days
    Decimal otherLess;
    // An invoice whose lines carry their own tax and category (the sales import): the lines are
    // left as stored, the header takes only its totals with `additions` as its additions.
    bool storedTax = false;
    Decimal additions;
};

struct BillRun {
    VoucherFamily family;       // subtype, tables and book kind
    qint64 uid = 0;
    // Stored: the sundries are the header's and the recalculation's rules apply; otherwise the
    // entry's footer values in `sundries` and the entry's rules.
    bool stored = true;
    BillSundries sundries;
    bool secondPolicy = false;
    Decimal insuPerBale;
    QString policyn;
    // Entry only: the date shown in the header (invalid: the stored one) and the details.
    QDate date;
    EntryDetails details;
    // The rules in place of those of `stored`; a stored run that computes its TCS writes it.
    std::optional<BillOptions> options;
    // Grey and job-work families: what the entry shows (the run reads no other input).
    GreyEntry grey;
    // The mstcat rows (readBillCategories) when the caller runs several vouchers in one
    // transaction; null: the run reads them.
    const QList<BillCategory>* categories = nullptr;
    // The run is the last step of the caller's open transaction: it opens no level of its own
    // and its posting's rows go with the caller's commit (a failure leaves the caller's rollback).
    bool endsCaller = false;
    // Consumables and godown families; a sales invoice of a consumables book takes their run
    // only from the consumables entry (the sales entry keeps the sales run).
    ConsEntry cons;
    bool consumablesEntry = false;
    // Agency families.
    AgencyBillEntry agency;
};

struct BillRunResult {
    bool ok = false;
    QString error;              // shown with `title`
    QString title;
    BillTotals totals;
    // A challan drawn on orders takes the transport and station of the last order (entry).
    bool transportFromOrders = false;
    qint64 transport = 0;
    QString station;
    Decimal ordbales;           // orders: the lines' bales
    GreyTotals grey;            // grey and job-work families
    ConsTotals cons;            // consumables and godown families
    AgencyBill agency;          // agency families
};

// Runs and writes the totals of `run.uid`; a failure has been shown. A grey or job-work family
// writes by its subtype's rule (greytotals.h): a PSD run writes nothing, the movement group only
// its pieces, amount, transport and the header's identity on the lines, the bill group also the
// lines' shares and taxes and the tax summary, and PUR, PCR and PDR with lines are posted.
BillRunResult runBillTotals(const BillRun& run);
// Several stored runs in one transaction, each as runBillTotals would run it: for the sales
// families, all headers and lines are read in one request and every run's lines, header and tax
// summary written in one more (each table's rows in one statement), then the postings. The first
// failure is shown and rolls back all; the result is that failure's, else the last run's.
BillRunResult runStoredBillTotals(const QList<BillRun>& runs);
// The mstcat rows as a run reads them (by id); nothing when the read failed (its text in
// `failedSql`).
std::optional<QList<BillCategory>> readBillCategories(QString* failedSql = nullptr);
// The consumables and godown families' run (billtotalsconsumables.cpp): lines, tax summary,
// header and, for PUR, POR and SLI with lines, the posting, in one transaction.
BillRunResult runConsumablesTotals(const BillRun& run);
// The agency families' run (billtotalsagency.cpp): for SLI, SCR and SCD the lines, header, tax
// summary, an invoice's bill row and the agency posting; for PZR the remarks and the header's
// copy on the lines; in one transaction.
BillRunResult runAgencyTotals(const BillRun& run);
