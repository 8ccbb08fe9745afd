#pragma once
// The grey and job-work voucher entry: one voucher of a book of grey or process purchases,
// challans, notes, job receipts, inward challans, despatches, returns, openings, unit challans,
// unit despatches or deals, on the voucher-entry base. The twelve subtypes differ only by the
// subtype table of invshowgreyadd.cpp (captions, party roles, the second account, the fields
// shown, where the second account is stored); the header's numbering and save are
// data/sales/headersave's grey rows. Its lines area is the sales one with the grey grid, line
// screens and deletion (invshowgreyaddlines.cpp).
#include "headersave.h"
#include "invlines.h"
#include "voucherentry.h"
#include "voucherfamily.h"

#include <QDate>
#include <functional>

class GreyAmountPage;
class QCheckBox;
class QComboBox;
class dropdownlst;
class mygrid;
class txt;

// How one use of the entry departs from the grey entry of its subtype. The default is the
// grey entry itself; fifoDespatchPolicy() is the unit despatch by the FIFO method and
// lotDespatchPolicy() the unit despatch lot by lot.
struct GreyEntryPolicy {
    bool plainChecks = false;       // Save checks only the party, the agent and the date
    bool keepSerial = false;        // a new voucher keeps the serial shown; a used one is confirmed
    bool audit = true;              // audit columns and the book's debit head are written
    bool dateToLrDate = true;       // a new voucher's date goes to the L.R. date as well as Ref.Date
    bool vehicle = true;            // the L.R. page has the vehicle number
    bool fifoGrid = false;          // the despatch grid without received lines (cases 14, 15)
    bool plainLineDelete = false;   // any line goes alone: no line count, nothing given back
    bool stampAgent = false;        // the calc stamps the header's agent on the lines
    bool exitHeaderOnly = false;    // leaving without lines removes the header row only
    bool ctrlN = true;
    QString lineScreen;             // the line form; empty: by the subtype
    bool agent = true;              // the header takes an agent: checked at Save and stored
    // The footer is the page "Remark": the line totals and the two remark lines, which the calc
    // writes with the header's copy onto the lines (no transport, amounts or tax).
    bool remarkFooter = false;
    bool releasedLineDelete = false;   // Del: the plain checks, then the line with its pieces given back
    int gridCase = 0;               // a fixed grid case; 0: by the subtype and settings
    bool listMissingLines = true;   // a line whose product, party or marka is gone is listed blank
    QString heading;                // replaces the subtype's heading when set
};
GreyEntryPolicy fifoDespatchPolicy();
GreyEntryPolicy lotDespatchPolicy();

class invshowgreyadd : public VoucherEntry, public LineScreenHost, public LineAreaRules {
    Q_OBJECT
public:
    explicit invshowgreyadd(QWidget* parent = nullptr, GreyEntryPolicy policy = {});
    const GreyEntryPolicy& policy() const { return m_policy; }
    ~invshowgreyadd() override;

    // Takes the hand-over values, the book, its family and, for an edit, the header row. False
    // when the book or the header cannot be read (said why).
    bool Load();
    // Prepares the screen for a new voucher or for the header read by Load.
    void refresh();
    // The proposal for a new voucher of this book, branch, year (and unit).
    NumberProposal propose() const;
    // Leaving the party: GSTIN, and for a new voucher its agent, transporter and station.
    void partyLeft();
    // The unit box changed: the party list (or a process challan's second account) reloads.
    void unitBoxChanged();
    // The checks of Save in their order; false when one refused (shown, focus moved).
    bool saveChecks();
    // The header values the save writes, by column and "1".
    ValueBag headerValues() const;
    // The checks, then the header save; false when refused or when the server refused.
    bool save();
    // "Save" as the button runs it: after a first save Add opens the first line's screen.
    void cmdsave();
    // Exit: a stored header without lines goes with what it owns; a voucher with lines gets
    // its GST and TDS; then the screen closes.
    void cmdexit();
    void exitEntry() override { cmdexit(); }
    // Ctrl+N and Esc of a finished voucher: the new-entry question.
    void completeVoucher();
    bool completionOffered() const;
    // Before a finished bill is left: a Bill Amount of 0 is refused and one that differs from
    // the net amount is asked about, since the bill is posted from it. False: the focus is on it.
    bool billAmountAccepted();
    // The voucher's lines on the server; -1 when the count failed.
    qint64 lineCount() const;
    // The line buttons: the line screen of the subtype on a new or the current line.
    void addLine();
    void editLine();
    // "Select Souda": the deal search, then the deal the header took.
    void selectSouda();
    void showSouda();

    // VoucherEntryHost: no order search generates grey vouchers.
    QString proposedSlipNo() const override { return m_proposal.number; }
    QDate proposedSlipDate() const override { return m_proposal.date; }
    void slipGenerated(qint64) override {}

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_family.bktype; }
    QString headerBillNo() const override;
    void setCurrentLine(qint64 euid) override;
    bool cmdcalc() override;
    void rebuildLineGrid() override;
    HostLine lineDefaults() const override;
    int listedLineCount() const override;

    // LineAreaRules: the grid case of the voucher (1 to 13), its screens and Del.
    int gridCase() const;
    const GridLayoutRow& lineLayout(LineQueryOptions* o, QStringList* heads) const override;
    bool amountOnly() const override;
    LineScreenCase lineScreenCase() const override;
    void handOverLine(bool edit, HandOver& h) override;
    void lineScreenClosed(bool edit) override;
    bool deleteLine(qint64 euid, int lines) override;
    QString lineScreenModule(bool) const override { return m_policy.lineScreen; }
    // A PJR line taken further by a batch packing slip, opening, return or unit challan; a
    // refused query counts as taken (its message in `error`).
    bool jobLineLinked(qint64 euid, QString* error) const;

    // The GST and TDS actions of the finished voucher (the footer's); tests replace them.
    std::function<void()> gstCalc, tdsCalc;
    // Enter or Tab out of the second remark line: the finishing questions of a saved voucher.
    void remarkFinished();
    // The footer's own actions: a purchase bill dated in the GST period to its GST rules, and
    // its TDS.
    void purchaseGst();
    void purchaseTds();

    QString subtype() const { return m_subtype; }
    qint64 bookId() const { return m_book; }
    const VoucherFamily& family() const { return m_family; }
    int unitType() const { return m_unittype; }
    qint64 currentLine() const;
    SalesLineArea* lines() const { return m_lines; }
    const NumberProposal& proposal() const { return m_proposal; }

    txt* dateBox;
    txt* serialBox;
    txt* refNoBox;
    txt* refDateBox;
    txt* billAmtBox;
    dropdownlst* partyList;
    QLabel* gstinLabel;
    dropdownlst* secondList;
    dropdownlst* agentList;
    QComboBox* crdtypeBox;
    QCheckBox* unitBox;
    dropdownlst* unitList;
    dropdownlst* billingList;
    QComboBox* stockOnlyBox;
    QCheckBox* redyeingBox;
    QComboBox* fifoBox;
    QComboBox* modeBox;
    QPushButton* soudaButton;
    QLabel* soudaLabel;
    // Lines
    mygrid* grid;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* cmdcalcButton;
    QPushButton* cmdGSTCalc;
    QPushButton* cmdTDS;
    // LR page
    dropdownlst* transportList;
    txt* balesBox;
    txt* grnoBox;
    txt* grdtBox;
    txt* vehnoBox;
    txt* stationBox;
    txt* remarkBox;
    txt* remarkbBox;
    txt* tptfretBox;
    GreyAmountPage* amounts;
    // The line totals of the "Remark" footer (remarkFooter only; null otherwise).
    txt* totBalesBox = nullptr;
    txt* totPcsBox = nullptr;
    txt* totMeterBox = nullptr;

private:
    void buildControls();
    void keyTable();
    void applySubtype();
    void enableLines(bool on);
    bool challansSelectable() const;
    bool costCentreChallan() const;
    bool secondShown() const;
    qint64 secondAccount() const;
    void escape();
    bool focusInPanels() const;
    void linesShown(bool any);
    void finishVoucher();
    void buildFooter();
    void loadFooter(bool isNew);
    void showLineTotals();
    QString headText(const char* col) const;
    qint64 headInt(const char* col) const;

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    qint64 m_unitcd = 0;
    int m_unittype = 0;
    bool m_showrun = false;
    QString m_bookName;
    qint64 m_drhead = 0;
    VoucherFamily m_family;
    NumberProposal m_proposal;
    SalesLineArea* m_lines = nullptr;
    bool m_serialConfirmed = false;     // a unit challan keeps a serial already stored
    GreyEntryPolicy m_policy;
};

// The deal search of "Select Souda": the grey deals (PSD) of the voucher's party in the working
// year; Enter writes the deal into the voucher's header, Esc leaves it as it was.
class invshowgrey_souda_srch : public QDialog {
    Q_OBJECT
public:
    explicit invshowgrey_souda_srch(QWidget* parent = nullptr);
    ~invshowgrey_souda_srch() override;
    // Takes the deal of `row` (1-based) into the voucher; false when nothing was written.
    bool choose(int row);
    mygrid* list;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 m_voucher = 0, m_book = 0;
    QString m_subtype, m_header;
};

// The entry at forms\inv\invshowgreyadd (and under fifoDespatchPolicy() at
// forms\inv\invshowgreyadd_pgu_fifo, under lotDespatchPolicy() at forms\inv\invshowgreypgu_add)
// and the deal search at forms\inv\invshowgrey_souda_srch.
void registerInvshowgreyaddScreen();
