#pragma once
// Transit-insurance policies (tinsur) with their renewal and top-up lines (tinsul): the saves of
// the policy screens, "Update In Sales", the balance of the active policy, and the one policy
// rule that every screen filling a voucher's policy number applies.
#include "bizprocs.h"
#include "decimal.h"
#include <QDate>
#include <QString>

struct InsurancePolicy {
    qint64 uid = 0;
    QDate date;
    QString policyno, company, add, add2;
    Decimal amt, bal, addpbale;
    qint64 lastsno = 0;
    int active = 0;
};

struct InsuranceLine {
    qint64 euid = 0;
    qint64 uid = 0;            // the policy
    QDate date;                // the policy's date and number, copied
    QString policyno;
    QDate rendate, actdate;
    Decimal amount, bal;
    bool active = false;
    qint64 lstsno = 0;
};

struct PolicyResult {
    bool ok = false;
    bool duplicate = false;    // refused: the number (or renewal date) is taken
    bool inUse = false;        // delete refused: an invoice carries the number
    qint64 id = 0;             // the uid or euid written
    QString error;             // the server's reason when a statement failed
};

// The stored policy and line; nullopt-like empty uid when not found.
InsurancePolicy readPolicy(qint64 uid, bool* ok = nullptr);
InsuranceLine readPolicyLine(qint64 euid, bool* ok = nullptr);
// Lines of the policy; -1 when the server failed.
int policyLineCount(qint64 uid);

// A new policy (trimmed; refused when any policy of any branch has the number) with its initial
// line, in one transaction under a lock on the number held to the commit. Written not active.
PolicyResult addPolicy(const InsurancePolicy& p);
// The stored policy rewritten; with no line left a fresh initial line, else with
// `rewriteLines` the policy's date and number copied into its lines. One transaction.
PolicyResult updatePolicy(const InsurancePolicy& p, bool rewriteLines);
// A new line (refused when a line of any policy has its renewal date) or the stored line
// rewritten; a line saved active becomes the only active line and its policy the only active
// policy. One transaction each.
PolicyResult savePolicyLine(const InsuranceLine& l);
// The policy and its lines, refused while a sales invoice carries its number (trimmed, any case).
PolicyResult deletePolicy(qint64 uid);
PolicyResult deletePolicyLine(qint64 euid);
// The policy's number into every sales invoice dated from its date, then the no-policy text
// for parties and transporters that ignore insurance and the secondary policy for cities that
// take it. One transaction.
PolicyResult updateInSales(qint64 uid);

// The balance of the active policy today (`insudtl`); ok false when a read failed.
PolicyBalance insudtl();

// ---- The policy rule --------------------------------------------------------------------------
enum class PolicyUse {
    LrScreen,       // L.R. details: no-policy text on any ignore flag, else fill an empty box
    Entry,          // sales voucher entry: the box emptied on an ignore flag, else fill an empty box
    UpdateInSales,  // the no-policy text, then the secondary policy wins
    SlipFromOrder,  // slips made from orders: empty on an ignore flag, else the policy
    SlipFromBaleOrder, // slips made from bale-wise orders: as SlipFromOrder, the secondary policy for its cities
};
struct PolicyFacts {
    bool bookIgnores = false;        // mbook.iginins
    bool transportIgnores = false;   // mtpt.iginins of the chosen transporter
    bool partyIgnores = false;       // mas.iginins
    bool partyNoTptCopy = false;     // mas.ignoretpt
    bool consigneeNoTptCopy = false; // consignee's ignoretpt (SLI, SIP with CONSIGNEEASK)
    bool ignoreTptTicked = false;    // "Ignore TPT Copy"
    bool citySecondary = false;      // the party's city has is_secpolicy 1
    QString activePolicy;            // the default policy of the voucher (may be empty)
};
// The policy number the box or invoice gets, from what it holds now.
QString policyRule(PolicyUse use, const PolicyFacts& f, const QString& current);
