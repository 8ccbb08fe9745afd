#pragma once
// The consumables and godown voucher entry: one voucher of a consumables purchase book (bills,
// challans, returns), of a godown book (receipts, issues, returns, opening stock) or of a
// consumables sales book, on the voucher-entry base. The eight subtypes differ by the tables
// below invshowpuradd.cpp: captions, which controls show, where the number lives and which
// pickers the save reads. The checks are data/sales/consumablechecks, the numbering and the
// header row data/sales/headersave; the lines are the sales entry's lines area.
#include "billtotalsrun.h"
#include "consumablechecks.h"
#include "headersave.h"
#include "invlines.h"
#include "voucherentry.h"
#include "voucherfamily.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class dropdownlst;
class txt;

class invshowpuradd : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    explicit invshowpuradd(QWidget* parent = nullptr);
    ~invshowpuradd() override;

    // Takes the hand-over values and reads the book: its family, lock date, make-wise and
    // reverse-charge marks. False when the book cannot be read (said why).
    bool Load();
    // Prepares the screen for the voucher invuid(): a new one when it has no header row.
    void valfill();
    // The proposal for a new voucher (OGR none: the serial stays 0 until the save).
    NumberProposal propose() const;
    // The checks of the header save in their order: the first refusal, none when it may go on.
    std::optional<Refusal> saveChecks();
    // The header save: the checks, then the numbering and the header row in one transaction.
    // False when refused (shown, focus moved, nothing written; a new voucher stays new).
    bool save();
    // "Save": the header save, then the first line screen (or the Challans page) after a first
    // save, the line grid after an edit save.
    void cmdsave();
    ValueBag headerValues() const;
    // "Inter Godown Transfer" and the contra box changed.
    void transferToggled();
    void contraToggled(bool checked);
    // Leaving the party: a new voucher takes the party's agent and transporter.
    void partyLeft();
    // The voucher's lines on the server.
    qint64 lineCount() const;
    // The end of a voucher: "Add New Entry?" of a new one, "Exit From Entry" of an edit.
    void endOfEntry(bool fromRemark);
    // A bill with lines is finished only with a Bill Amount, and one that differs from the net
    // only when the clerk says so (said why, the focus in the box).
    bool billAmountAccepted();
    // Exit: a voucher without lines is removed with all it owns; then the screen closes.
    void cmdexit();
    void exitEntry() override { cmdexit(); }
    void escapePressed();

    // VoucherEntryHost: no order search generates these vouchers.
    QString proposedSlipNo() const override { return m_proposal.number; }
    QDate proposedSlipDate() const override { return m_proposal.date; }
    void slipGenerated(qint64) override {}

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_family.bktype; }
    QString headerBillNo() const override;
    void setCurrentLine(qint64 euid) override { m_euid = euid; }
    // The voucher's totals, tax summary and posting from the footer on screen (invshowpurcalc.cpp);
    // false when the run was refused (shown, nothing written).
    bool cmdcalc() override;
    // What the run reads of the footer, the L.R. page and the pickers.
    ConsEntry consEntry();
    // PUR in the GST period: the purchase's GST step; then its TDS step.
    void cmdGSTCalc();
    void cmdTDS();
    // The tax label and the boxes of a reverse-charge voucher.
    void cmdRevChange();
    // The footer fields whose leaving (or change) runs the calculation.
    void calcTriggers();
    void rebuildLineGrid() override;

    // What the line screens read.
    qint64 gdwnid() const { return m_gdwnid; }
    QDate voucherDate() const;
    qint64 currentLine() const { return m_euid; }
    const VoucherFamily& family() const { return m_family; }
    QString subtype() const { return m_subtype; }
    bool isReverse() const { return m_isreverse; }
    qint64 drcode() const { return m_drcode; }
    LineAreaState lineState() const;
    // The clock of the audit stamps (Unix seconds on the local wall clock); replaced by tests.
    std::function<qint64()> clock;

    txt* dateBox;
    txt* numberBox;
    txt* refNoBox;
    txt* refDateBox;
    txt* billAmtBox;
    dropdownlst* partyList;
    dropdownlst* agentList;
    dropdownlst* accountList;
    QCheckBox* contraBox;
    QCheckBox* transferBox;
    dropdownlst* godownList;
    dropdownlst* unitList;
    QComboBox* onlyRevBox;
    QComboBox* billTypeBox;
    QComboBox* itcBox;
    QComboBox* modeBox;
    txt* ordnoBox;
    txt* orddtBox;
    QLabel* reverseLabel;
    // Amounts page.
    txt *addtxBox, *lesstxBox, *discperBox, *addamtBox, *lessBox, *tcsBox, *cstBox, *lstBox, *roBox, *netBox, *billDiffBox;
    QCheckBox* etaxBox;
    dropdownlst* etaxList;
    txt *etchargBox, *etcharg1Box, *etdateBox;
    dropdownlst *etAccount1, *etAccount2;
    QLabel *totPcs, *totMeter, *totAmount, *totBags;
    // LR page.
    dropdownlst* transportList;
    txt *balesBox, *grnoBox, *grdtBox, *freightBox, *remarkBox, *remarkbBox;
    SalesLineArea* lines;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void keyTable();
    void applyCaptions();
    void applyShowRules();
    void loadHeader();
    void loadEdit();
    QString headerText(const QString& col) const;
    qint64 headerInt(const QString& col) const;
    ConsumablesParty chosenParty() const;
    void focusOn(EntryFocus f);
    bool focusInFooter() const;
    bool screenKeysOn() const;
    bool challansSelectable() const;
    int challansListed() const;
    void showTotals();
    bool partyListPicksReverse() const { return m_isrevbook; }
    QString partyListSql() const;

    QString m_menuid, m_subtype, m_bookName;
    qint64 m_book = 0;
    bool m_showrun = false;
    VoucherFamily m_family;
    bool m_makewise = false;
    bool m_isrevbook = false;
    bool m_isreverse = false;
    qint64 m_drcode = 0;
    qint64 m_gdwnid = 0;
    qint64 m_euid = 0;
    NumberProposal m_proposal;
};

void registerInvshowpuraddScreen();
