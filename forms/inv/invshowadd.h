#pragma once
// The sales voucher entry: one voucher of a book of sales invoices, challans, performa
// challans, notes or orders, on the voucher-entry base. The six subtypes differ only by the
// tables below invshowadd.cpp: captions, which controls show, the second account's label, how
// a new voucher's number and date are proposed. The party step and the save-time checks are
// data/sales/partychecks; this screen renders them and asks.
#include "billtotalsrun.h"
#include "headersave.h"
#include "invfooter.h"
#include "invlines.h"
#include "partychecks.h"
#include "voucherentry.h"
#include "voucherfamily.h"

#include <QDate>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class dropdownlst;
class txt;

// A new voucher's proposed number and date (and, for orders, party).
using EntryProposal = NumberProposal;

class invshowadd : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    explicit invshowadd(QWidget* parent = nullptr);
    ~invshowadd() override;

    // Takes the hand-over values and the book: the family, insurance policy and, for an existing
    // invoice, the party-change lock. False when the book cannot be read (said why).
    bool Load();
    // Prepares the screen for the voucher invuid(): a new one when it has no header row.
    void valfill();
    // The header row of invuid() in the working branch, into HEADADD.
    void loaddata();
    // The party step on the party list's current row: labels, billing alert, fill-in.
    void maslostfocus();
    // What the party list does on losing focus (order messages, ship-to of a new order, the
    // party step).
    void partyListLeft();
    void buyerListLeft();
    // The proposal for a new voucher of this book, branch and year.
    EntryProposal propose() const;
    // The post-contra box changed; leaving "Disp.To Unit" or "Stock Only".
    void postContraToggled(bool checked);
    // `which` is the list left; none: "Disp.To Unit".
    void unitChoiceLeft(QComboBox* which = nullptr);
    // The save-time checks in their order: the first refusal, nothing when the save may go on.
    std::optional<Refusal> saveChecks();
    // The header save: the checks, then the numbering and the header row in one transaction.
    // False when refused or when the server refused a statement (shown, focus moved, nothing
    // written; a new voucher stays new).
    bool save();
    // "Save" as the button runs it: the header save, then the focus moves on. After a first
    // save the Challans page takes it when challans may be selected, else Add opens the line
    // screen for the first line; after an edit save the line grid takes it.
    void cmdsave();
    // The header of a new voucher whose first line window was left without a line, removed.
    void withdrawHeaderWithoutLines();
    // Challans of the book may be selected into this voucher (and setting CHINVSELECT).
    bool challansSelectable() const;
    // The header values the save writes, by column and "1".
    ValueBag headerValues() const;
    // "Date" changed: a new voucher's reference date follows it; the due date follows both.
    void dateChanged();
    // The voucher date plus the credit days.
    QDate dueDate() const;
    // Completion (Ctrl+N): offered on a screen opened for adding, once the voucher is saved and
    // has a line; Yes gives a new voucher, No runs Exit.
    bool completionOffered() const;
    void completeVoucher(bool byCtrlN);
    // Exit: a voucher without lines is removed with all it owns; then the screen closes.
    void cmdexit();
    void exitEntry() override { cmdexit(); }
    // "Generate Bill" from the slip just finished (setting INVGENONSIP).
    void sliptoinvoice();
    // A note's bill-wise adjustment: the bill-to-bill window on the note's net, the note's
    // bill-wise rows from what was adjusted there, then the totals. Other subtypes: nothing.
    void billtobill();
    // The party job received voucher of a job-work challan sent to the other unit.
    bool pjrgen();
    // The voucher's lines on the server.
    qint64 lineCount() const;
    // "Select Order": the order search may generate a slip for this screen.
    void selectOrder();

    // VoucherEntryHost
    QString proposedSlipNo() const override { return m_proposal.number; }
    QDate proposedSlipDate() const override { return m_proposal.date; }
    void slipGenerated(qint64 uid) override;

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_family.bktype; }
    // The shown number: the bill number, a challan's slip number.
    QString headerBillNo() const override;
    void setCurrentLine(qint64 euid) override { m_euid = euid; }
    HostLine lineDefaults() const override;
    // The bill totals of the voucher from its stored lines and the footer's values; the
    // footer and the LR page show the outcome.
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    qint64 currentLine() const { return m_euid; }
    // The footer's sundries and the header details an entry run writes, as the footer holds
    // them; the run's outcome goes back through showTotals.
    BillSundries footerSundries() const { return footer->sundries(); }
    void setFooterSundries(const BillSundries& s) { footer->setSundries(s, true); }
    EntryDetails entryDetails() const;
    void setEntryDetails(const EntryDetails& d) { m_details = d; }
    // What the last run of the totals left.
    const BillRunResult& lastTotals() const { return m_totals; }
    // The note's bill-wise discount, interest, TDS and scheme (0 until adjusted on this screen).
    void setNoteAdjustment(const Decimal& disc, const Decimal& intr, const Decimal& tds, const Decimal& bcomm);

    QString subtype() const { return m_subtype; }
    qint64 bookId() const { return m_book; }
    const VoucherFamily& family() const { return m_family; }
    bool partyChangeLocked() const { return m_partychangelock; }
    bool panIsValid() const { return m_MasPanValid; }
    bool listFocused() const { return m_maslistfocused; }
    Decimal billedAmt() const { return m_BilledAmt; }
    Decimal balanceBillAmountLimit() const { return m_balancebillamountlimit; }
    qint64 storedParty() const { return m_masid; }
    QString idf1() const { return m_idf1; }
    QString policyNo() const { return m_policyno; }
    Decimal addInPolicy() const { return m_addinpolicy; }
    bool secPolicy() const { return m_is_secpolicy; }
    bool billWise() const { return m_billwise; }
    bool autoSlipGenerated() const { return m_autoslipgenerated; }
    const DueListResult& dueResult() const { return m_due; }
    EntryParty chosenParty() const;

    // The due list the save opens; the screen invshow_due_os_disp unless replaced (tests).
    std::function<DueListResult(const DueListRequest&)> dueList;

    txt* dateBox;
    txt* numberBox;
    txt* slipBox;
    txt* refNoBox;
    txt* refDateBox;
    dropdownlst* partyList;
    txt* nameBox;
    txt* addBox;
    txt* cityBox;
    txt* gstinBox;
    QLabel* panLabel;
    QLabel* aadharLabel;
    QLabel* gstinLabel;
    QLabel* ecommLabel;
    QLabel* salesTotalLabel;
    txt* crdayBox;
    txt* dueDateBox;
    dropdownlst* agentList;
    dropdownlst* secondList;
    dropdownlst* buyerList;
    QLabel* buyerGstinLabel;
    QLabel* buyerCityLabel;
    QComboBox* crdtypeBox;
    QCheckBox* postContraBox;
    QComboBox* unitOutBox;
    QComboBox* stockOnlyBox;
    QCheckBox* orderSelectBox;
    QPushButton* selectOrderButton;
    QCheckBox* assortBox;
    QComboBox* modeBox;
    QPushButton* dueListButton;
    QPushButton* meterUpdateButton;
    // LR page
    dropdownlst* transportList;
    txt* stationBox;
    txt* ordnoBox;
    txt* orddtBox;
    txt* policyBox;
    txt* remarkBox;
    txt* remarkbBox;
    txt* ordrem1Box;
    txt* ordrem2Box;
    txt* ordrem3Box;
    txt* balesBox;
    // Lines area and footer.
    SalesLineArea* lines;
    SalesFooter* footer;

    // What the lines area needs of the voucher.
    LineAreaState lineState() const;
    // Esc from outside the footer boxes: on to the footer of a voucher with lines.
    void escapeToFooter();
    // "Exit From Entry" of a screen opened for editing; `byEnter`: No goes back to the party.
    void exitQuestion(bool byEnter);
    // "Policy" entered: emptied when the book, transporter or party ignores insurance, else
    // proposed when empty.
    void policyEntered();
    void openMeterReport();
    // The grid, the challans, the line totals and the tax list of the shown voucher.
    void showLines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLinesAndFooter();
    void loadFooterBoxes(bool isNew);
    void footerToRun();
    void runToFooter();
    void keyTable();
    // False while a lookup that opens its master keeps the keys.
    bool screenKeysOn() const;
    bool focusInFooterBox() const;
    bool transportIgnoresInsurance() const;
    void buildControls();
    void applyCaptions();
    void applyShowRules();
    void prepareSecondAccount();
    void showSecondAccount(bool shown, const QString& caption);
    bool secondAccountRequired() const;
    void newIdf1();
    void focusOn(EntryFocus f);
    bool notesAfterGst() const;
    bool sentToUnit() const;
    QString headerText(const QString& col) const;
    QDate headerDate(const QString& col) const;
    qint64 headerInt(const QString& col) const;
    void loadFooter(bool isNew);
    void showTotals(const BillRunResult& r);

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    qint64 m_currentUid = 0;
    bool m_showrun = false;
    int m_nongst = 0;
    VoucherFamily m_family;
    QString m_bookName;
    bool m_bookIgnoresInsurance = false;
    int m_bookUnitOut = 0;
    bool m_bookDupchl = false;
    QString m_policyno;
    Decimal m_addinpolicy;
    bool m_is_secpolicy = false;
    qint64 m_masid = -99;
    bool m_partychangelock = false;
    bool m_MasPanValid = false;
    bool m_maslistfocused = false;
    Decimal m_BilledAmt;
    Decimal m_balancebillamountlimit;
    bool m_billwise = false;
    bool m_autoslipgenerated = false;
    QString m_idf1;
    EntryProposal m_proposal;
    DueListResult m_due;
    qint64 m_euid = 0;
    EntryDetails m_details;
    BillRunResult m_totals;
};

void registerInvshowaddScreen();
