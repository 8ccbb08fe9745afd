#pragma once
// The bill-wise adjustment of a credit or debit note: the request that the bill-to-bill window
// opens with, and the note's bill-wise rows (olgr) rewritten from what was adjusted there.
#include "billdue.h"
#include "voucherfamily.h"

#include <QDate>
#include <optional>

// The note's header as the adjustment reads it.
struct NoteHeader {
    qint64 uid = 0, book = 0, branch = 0, agent = 0, party = 0;
    QString bn, date8;
    Decimal netamt;
    qint64 second = 0;      // set: every bill-wise row's second party (id_mas2)
};

// Where a family's notes differ: the OSDATEEFF test and the narration before the number.
struct NoteRequestRules {
    bool osDateTest = true;
    QString narration = QStringLiteral("Goods Return ");
};

// The request for note `uid`, or none when the note is not adjusted bill-wise: not a note, a
// shown date before OSDATE under OSDATEEFF, a header that cannot be read, a net of 0, FIFO
// working, or a party without bill-wise outstanding (`partyBillWise` false).
std::optional<BillDueRequest> noteBillRequest(const VoucherFamily& f, qint64 uid, const QDate& shownDate, bool partyBillWise,
                                              const QString& set, NoteHeader* header, const NoteRequestRules& rules = {});

// The discount, interest, TDS and scheme adjusted over all rows of the set.
struct NoteAdjustment {
    Decimal disc, intr, tds, bcomm;
};
NoteAdjustment noteAdjustment(const QString& set);

inline const QString kNoteBillsFailed = QStringLiteral("Error updating Bill to Bill Entry");
inline const QString kNoteBillsTitle = QStringLiteral("ZAV::Error");
inline const QString kNoteBillsChanged =
    QStringLiteral("The party's bills were adjusted on another desktop meanwhile: the adjustment was not saved. Adjust the note again.");

// Replaces the note's bill-wise rows with the set's adjusted rows in one transaction, the
// deletion logged. The party's row is locked first and the bills the set adjusts read again:
// one no longer open by what the window showed refuses the whole (kNoteBillsChanged in `why`).
// The set is closed afterwards, so the next window reads the rows afresh.
// False when anything was refused (`why` kNoteBillsFailed or kNoteBillsChanged): the note's
// earlier rows stand.
bool writeNoteBillRows(const QString& set, const NoteHeader& h, QString* why = nullptr);
