#pragma once
// The account record: one row of `mas` per party, bank, cash or ledger account, with its GST
// registration details (`masgst`) and the salary terms of a salary account (`maspay`). The
// account screens hand over the columns they carry as they show them; the record derives what
// is stored (party links, empty city of trading and profit-and-loss schedules, tax account
// code, outstanding method, state and out-of-state) and writes it all in one transaction.
// Every other column of `mas` keeps what its own writer stored.
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct AccountSalary {
    Decimal basic;       // monthly salary
    Decimal leavepay;    // paid leave days
    Decimal pftax;       // professional tax
    bool resigned = false;
    bool sunday = false;
    bool isPf = false;
    bool isEsi = false;
};

struct AccountEntry {
    qint64 id = 0;                     // the account to update; 0 creates one
    QVariantMap values;                // carried columns by name (case ignored)
    qint64 cityId = 0;                 // the city (`marea`) chosen in the city list; 0 none
    std::optional<QString> gstData;    // GST details fetched while the screen was open
    AccountSalary salary;              // stored when `is_salary` is on
};

struct AccountSaveResult {
    bool ok = false;
    qint64 id = 0;                     // the account written
    QString error;                     // why nothing was saved (already shown)
};

// The state message of a GSTIN whose state code no state has; the save goes on.
inline const QString kWrongStateCode = QStringLiteral("Wrong State Code Entered, No state found by this code");

namespace account {

// The columns the account entry screen writes, lower case.
const QStringList& carriedColumns();

// The tax account code stored for a choice or a stored value: 91 to 94 stay, anything else is 1.
int taxAccountCode(int value);
// The expense head shown for a stored `costacs`: with cost centres the stored head (0 none),
// otherwise 0, above 2 and 3 all show the third group "None".
int costHeadShown(int stored, bool costcenter);
// The invoice type shown for a stored `invtype` (0 shows the first, "01 Regular").
int invoiceTypeShown(int stored);
// The PAN a GSTIN carries: its characters 3 to 12 (empty for an empty GSTIN).
QString panOfGstin(const QString& gstin);

// The state whose code (`mstates.tincode`) begins a GSTIN of 15 characters. `ok` false when the
// server refused the read (the error is not shown).
struct GstinState {
    bool ok = false;
    bool found = false;
    qint64 id = 0;
    QString name, code;
};
GstinState stateOfGstin(const QString& gstin);
// Gives the city `cityId` the state `stateId` when it has none yet; false when refused.
bool giveCityState(qint64 cityId, qint64 stateId);

// The first account whose trimmed name and city are exactly `name` and `city` (letter case
// counts), as the account entry's duplicate question matches them; 0 when none, -1 when the
// server refused the read. A caller that must not add a second one asks inside its transaction,
// under a lock every such adder takes.
qint64 idOfNameAndCity(const QString& name, const QString& city);

// Creates (entry.id 0) or updates an account with its GST details and salary terms. A refusal
// or a server error is shown, rolls everything back and leaves the database as it was.
AccountSaveResult save(const AccountEntry& entry);

// Updates only the given columns of the existing account `id`, nothing derived from them, with
// the editing user and time, in one transaction. A refusal, or no account of that id, is shown
// and leaves the account as it was.
AccountSaveResult updateColumns(qint64 id, const QVariantMap& values);

// Reads the account `id` into the local result set `alias` (its `mas` row), `alias`_gst (its
// `masgst` row) and `alias`_pay (its `maspay` rows). False when a read failed or no account
// has that id.
bool read(qint64 id, const QString& alias);

} // namespace account
