#pragma once
// Felt finishing notes of the SCR books: claim credit notes (crdtype 1) and discount vouchers
// (crdtype 2), header rows of twslh without lines. One list on the master-list base and one
// entry on the voucher-entry base serve both, each configured by its note kind's row: the rows
// and filters it lists, its order, searches, panel and print, its entry's controls, number
// proposal and saved columns, and the menu id its rights are asked on. A save writes the row
// and posts it (farepl) in one transaction; a delete removes the row with its ledger rows.
#include "masterbase.h"
#include "voucherentry.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class dropdownlst;
class txt;

struct FeltNoteKind {
    int crdtype = 1;
    QString list, entry;        // screens under forms\inv
    QString menuid;             // rights: always this menu id
    QString caption, entryCaption;
    QString listTitle, colhdng, colwdth;
    int colnos = 0;
    QString columns;            // the list's select list (claimfll in its column order)
    QString joins;              // its joins with mas
    QString number;             // the number column: order, search and proposal
    bool crParty = false;       // a "Cr. Party" beside the "Dr. Party" (claims)
    bool rangeAlways = false;   // the date range applies without "Enable Filter"
    QString partyTick;          // caption of the party filter's tick box
    QString srchDate, srchNo;
    bool panel = false;         // details of the selected row
    bool print = false;         // "Print" through the book's template
    bool proposalInYear = false;    // the proposal counts the notes of the working year only
    QString amountBox;          // the control whose 0 refuses the save
    QStringList controls;       // the entry's controls, in order
    int slnoDigits = 6;
};

// The kind of `crdtype` (1 claims, 2 discount vouchers); nullptr for another.
const FeltNoteKind* feltNoteKind(int crdtype);

class ffp_notelist : public MasterListBase {
    Q_OBJECT
public:
    explicit ffp_notelist(const FeltNoteKind& kind, QWidget* parent = nullptr);

    const FeltNoteKind& kind() const { return m_kind; }
    qint64 book() const { return m_book; }
    // The selected note's uid; -99 until a row is selected.
    qint64 uid() const { return m_uid; }
    // The finds; false after "Date Not Found" or "Claim No. Not Found".
    bool findByDate();
    bool findByNumber();
    // "Print": the filled copy of the book's template (empty when nothing was filled).
    QString printClaim();

    txt* dtfrom;
    txt* dtto;
    dropdownlst* drmaslst;
    QCheckBox* drmaschk;
    dropdownlst* crmaslst = nullptr;
    QCheckBox* crmaschk = nullptr;
    QCheckBox* isFilter;
    txt* srchdt;
    txt* srchbn;
    QPushButton* cmdFindDate;
    QPushButton* cmdFindNo;

protected:
    QString listQuery() const override;
    void rowChanged() override;
    bool mayEdit() override { return rowCount() > 0; }
    void handOverMore(bool add) override;
    void deleteOwn() override;

private:
    QString m_menuid;
    qint64 m_book = 0;
    qint64 m_uid = -99;
    FeltNoteKind m_kind;
};

class ffp_noteadd : public VoucherEntry {
    Q_OBJECT
public:
    explicit ffp_noteadd(const FeltNoteKind& kind, QWidget* parent = nullptr);

    // Takes the hand-over and fills the screen.
    void Load();
    // A new note's proposals, or the row of the note edited.
    void fill();
    // "Save": the row and its posting in one transaction; false when nothing was kept.
    bool cmdsave();

    const FeltNoteKind& kind() const { return m_kind; }
    qint64 proposedNumber() const { return m_proposed; }

    // VoucherEntryHost: notes have no slips.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

private:
    qint64 proposal(QDate* date) const;
    QString numberText(const char* name) const;
    QString text(const char* name) const;

    FeltNoteKind m_kind;
    qint64 m_book = 0;
    qint64 m_proposed = 0;
};

// forms\inv\ffp_claim, ffp_discv, ffp_claimadd and ffp_discvadd.
void registerFeltNoteScreens();
