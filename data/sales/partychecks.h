#pragma once
// The checks of the party of a sales voucher: what the party step finds (billing amount against
// the limit for parties without a valid PAN), the lock that keeps an adjusted or paid invoice on
// its party, the credit-days and credit-amount limits, and the save-time checks as one sequence
// that returns the first refusal. No widgets here: the entry screen renders and asks.
#include "decimal.h"
#include "partyfindings.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class ResultSet;

// The chosen party, as the entry's party list carries it.
struct EntryParty {
    qint64 id = 0;
    QString name, add1, add2, city, station, pan, aadhar, gstin, ordno, orddt;
    int crday = 0;
    qint64 agentId = 0, transportId = 0;
    int atype = 0;
    bool outvw = false;
    bool ecomm = false;
    bool partylock = false;
    Decimal crlimit;
    bool lmtvalid = false;      // the amount limit is active
    int limitinday = 0;         // 1: the days limit is active
    int limitdays = 0;
    bool daysLimitActive() const { return limitinday == 1 && limitdays != 0; }
    bool amountLimitActive() const { return lmtvalid && !crlimit.isZero(); }
};
// The current row of a party list result set (columns of the entry's party list).
EntryParty partyFromRow(const ResultSet* r);

// A PAN is valid when its fourth character is P, H, F or C.
bool panValid(const QString& pan);

// The entry's words for a GSTIN finding ("." when nothing failed).
QString gstinFindingLabel(GstinFinding f);

// Sales invoices of the party in the period, every book and branch (sum of netamt).
Decimal billedAmount(int conn, qint64 party, const QDate& from, const QDate& to);

// The party's sales less its notes from `from` to `to`: netamt - lstamt - roamt of the invoices
// less the same of the notes; and the label the entry shows below its lines.
Decimal salesLessReturns(int conn, qint64 party, const QDate& from, const QDate& to);
QString salesTotalLabel(const Decimal& total);

enum class BillingStep { Party, Save };
// The billing-limit alert for a party without a valid PAN, empty when none is due: near the
// limit (above 75 % of it, up to it) or over it. At the party step only after the party list has
// lost focus once (`listFocused`); at save always.
QString billingAlert(const Decimal& limit, const Decimal& billed, bool panIsValid, bool listFocused, BillingStep step);

// An existing invoice whose bill has been adjusted or paid: its bill-wise rows sum to something
// other than the negated net amount. False when it was never posted to the bill-wise rows.
bool partyChangeLock(int conn, const QString& headerTable, qint64 uid, qint64 book);

// Days from the bill date of the party's oldest open bill to `date` (0 when none is open):
// bill-wise rows dated up to `date`, leaving out the rows of the voucher (uid, book) unless they
// are new adjustments; a bill is open when its amt + disc - intr + tds, rounded to 2, is not 0.
int oldestOpenBillAge(int conn, qint64 party, const QDate& date, qint64 leaveUid, qint64 leaveBook);
// The party's balance up to `date` with a debit positive: -(opening + ledger rows), leaving out
// the voucher's own ledger rows (uid, book).
Decimal partyBalance(int conn, qint64 party, const QDate& date, qint64 leaveUid, qint64 leaveBook);

// One open bill of the due list.
struct OpenBill {
    QString bn;
    QDate bndt;
    Decimal balance;
    int days = 0;
};
QVector<OpenBill> openBills(int conn, qint64 party, const QDate& date, qint64 leaveUid, qint64 leaveBook);

// What the party's due list reports back.
struct DueListResult {
    bool daysOver = false;      // MasLimitDaysOver
    bool amountOver = false;    // MasLimitAmtOver
    bool extended = false;      // LimitExtended
    QString reference;          // CrLmtExt
};
struct DueListRequest {
    qint64 party = 0;
    QDate date;                 // the voucher date
    int crdays = 0;             // the header's credit days
    QString menuid;             // the entry's menu id: the rights of an extension
    qint64 leaveUid = 0, leaveBook = 0;
};
// The limits tests of the due list on its figures.
DueListResult dueListLimits(const EntryParty& p, int age, const Decimal& balance);

enum class EntryFocus { None, Party, SecondAccount, Agent, Date, Number };
struct Refusal {
    QString message;
    EntryFocus focus = EntryFocus::None;
    bool shown = false;         // the box was shown already (the credit-days question)
};

struct SaveCheckInput {
    QString subtype;
    EntryParty party;
    bool partyChangeLock = false;
    qint64 storedParty = -99;       // masid
    qint64 agentId = 0;
    bool agentLocked = false;
    qint64 secondAccount = 0;
    bool secondRequired = false;
    bool panIsValid = false;        // of the last party step
    Decimal billed;                 // of the last party step
    Decimal billLimit;              // SBILLLIMIT
    bool gstinStop = false;         // BLGSTINSTOP
    bool dueListInEntry = false;    // OSLISTININV
    QDate date;
    QDate lockDate;                 // the book's lock date; empty when not locked
    QString bookName;
    int crdays = 0;
    QString menuid;
    qint64 uid = 0, book = 0;       // the voucher being edited (uid 0 or -99: a new one)
    // Opens the party's due list.
    std::function<DueListResult(const DueListRequest&)> dueList;
    // Shows an alert ("ZAV:Alert", question-mark icon) and asks a question; both through msg
    // unless replaced.
    std::function<void(const QString&)> alert;
    std::function<bool(const QString&)> askAccept;
    std::function<void(const QString&)> error;
    // Rows of the due list's figures and the extension result go back to the save.
    DueListResult* dueResult = nullptr;
};
// The save-time checks in their order; the first refusal, or nothing when the save may go on.
std::optional<Refusal> saveTimeChecks(int conn, const SaveCheckInput& in);

inline const QString kAlertTitle = QStringLiteral("ZAV:Alert");
