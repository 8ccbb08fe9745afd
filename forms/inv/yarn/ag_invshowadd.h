#pragma once
// The yarn agency's voucher entry: one sales invoice, credit or debit note or trading order of
// a principal's sale to a party, on the voucher-entry base. The subtype chooses the tables (the
// agency rows of the voucher family), the captions and the footer parts; the header save is
// data/sales/headersave's agency row, the lines go through the sales lines area and its agency
// layouts and line screens.
#include "billtotalsrun.h"
#include "decimal.h"
#include "invlines.h"
#include "notebills.h"
#include "voucherentry.h"
#include "voucherfamily.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class dropdownlst;
class mygrid;
class txt;

// What a header check refused: its message and the control that takes the focus.
struct AgencyHeaderRefusal {
    QString message;
    QWidget* focus = nullptr;
};

class ag_invshowadd : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    explicit ag_invshowadd(QWidget* parent = nullptr);
    ~ag_invshowadd() override;

    // Takes the hand-over values and the book; false when the book cannot be read (said why).
    bool Load();
    // Shows the voucher invuid(), a new one when it has no header row.
    void valfill();
    // Leaving the party list: the bill-wise flag, and the station, agent and transporter of the
    // party.
    void partyLeft();
    // The header checks in their order: the first refusal, none when the save may go on.
    std::optional<AgencyHeaderRefusal> saveChecks();
    // The header save: the checks, then the header row. False when refused or when the server
    // refused it (shown; nothing written, a new voucher stays new).
    bool save();
    // "Save" as the button runs it: a new voucher then opens its first line, an existing one
    // is calculated again.
    void cmdsave();
    // "Exit": the trace, a voucher without lines removed, the browser's voucher set.
    void cmdexit();
    void exitEntry() override { cmdexit(); }
    // Esc outside the footer: into the footer of a voucher with lines.
    void escapeToFooter();
    // Esc in the footer and the end of the second remark: "Exit From Entry" for a voucher opened
    // by Edit, "Add New Entry? ..." for a saved voucher opened by Add. `byEnter`: No puts the
    // focus on the party list.
    void footerEnd(bool byEnter);
    // "Select Order": the order search may generate the invoice for this screen.
    void selectOrder();
    // The voucher's lines on the server.
    qint64 lineCount() const;
    // The voucher date plus the payment term's credit days.
    QDate dueDate() const;

    // VoucherEntryHost
    QString proposedSlipNo() const override;
    QDate proposedSlipDate() const override;
    void slipGenerated(qint64 uid) override;

    // LineScreenHost
    QString bookSubtype() const override { return m_family.subtype; }
    int bookKind() const override { return m_family.bktype; }
    QString headerBillNo() const override;
    int listedLineCount() const override { return lines->lineCount(); }
    void setCurrentLine(qint64 euid) override { m_euid = euid; }
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    // The bill calculation and posting of the voucher, and the bill-to-bill step of a note; none
    // set: nothing to run. They start as calculate() and billtobill().
    std::function<bool()> billCalculation;
    std::function<void()> billToBill;
    // The calculation of the voucher on the screen from its boxes, shown in the footer; false
    // when it failed (shown, nothing written).
    bool calculate();
    // The calculation's input as the boxes stand.
    BillRun calculationRun() const;
    // A note adjusted against the party's open bills: the bill-to-bill window, then the note's
    // bill-wise rows and its calculation in one transaction.
    void billtobill();
    // The discount, interest, TDS and bank commission the note is calculated with.
    const NoteAdjustment& adjustment() const { return m_adjust; }

    const VoucherFamily& family() const { return m_family; }
    QString subtype() const { return m_family.subtype; }
    qint64 currentLine() const { return m_euid; }
    bool billWise() const { return m_billwise; }
    bool autoSlipGenerated() const { return m_autoslipgenerated; }
    QString idf1() const { return m_idf1; }

    txt* dateBox;
    txt* numberBox;
    dropdownlst* partyList;
    dropdownlst* supplierList;
    dropdownlst* agentList;
    dropdownlst* agencyList;
    dropdownlst* taxList;
    dropdownlst* termList;
    QPushButton* selectOrderButton;
    SalesLineArea* lines;
    // "Amt Calculations"
    mygrid* taxCollected;
    txt* othlessBox;
    txt* othaddBox;
    txt* lstamtBox;
    txt* roffBox;
    txt* netamtBox;
    QLabel* totPcs;
    QLabel* totWeight;
    QLabel* totAmount;
    // "LR Details"
    dropdownlst* transportList;
    txt* balesBox;
    txt* grnoBox;
    txt* grdtBox;
    txt* remarkBox;
    txt* remarkbBox;
    txt* stationBox;
    txt* ordnoBox;
    txt* orddtBox;
    txt* freightBox;
    txt* ordrem1Box;
    txt* ordrem2Box;
    txt* ordrem3Box;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void keyTable();
    void showParts();
    void copyHeader(bool isNew);
    void newIdf1();
    void takePartyFlag();
    bool focusInFooter() const;
    void showTotals();
    void showCalculation(const BillRunResult& r);
    void calcTriggers();
    QString headerText(const QString& col) const;
    qint64 headerInt(const QString& col) const;
    QDate headerDate(const QString& col) const;
    Decimal headerNum(const QString& col) const;

    QString m_menuid;
    qint64 m_book = 0;
    VoucherFamily m_family;
    QString m_bookName;
    qint64 m_euid = 0;
    bool m_billwise = false;
    bool m_listsRead = false;
    bool m_autoslipgenerated = false;
    QString m_idf1;
    NoteAdjustment m_adjust;
    QPointer<QObject> m_browser;
};

void registerAgInvshowaddScreen();
