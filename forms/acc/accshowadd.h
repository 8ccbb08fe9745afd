#pragma once
// The voucher entry of a cash or bank book: one receipt, payment or contra, on the
// voucher-entry base. The rules it proposes and checks by, and the save, are
// data/posting/cashvoucher; this screen lays the fields out, runs the rules as fields are left
// and keeps the voucher's identity between saves.
#include "billdue.h"
#include "cashvoucher.h"
#include "voucherentry.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class dropdownlst;
class flc;
class txt;

// What the opener hands over.
struct CashVoucherOpen {
    bool addmode21 = true;      // a new voucher
    qint64 unq21 = -99;         // the tcbl.uid of the voucher to edit
    qint64 bk21 = 0;            // the book
    bool payrec21 = true;       // a receipt
    bool showmode = true;       // opened from the book list (stays open for the next voucher)
    QPointer<QObject> opener;   // told of each save when it implements CashBookHost
};

class accshowadd : public VoucherEntry {
    Q_OBJECT
public:
    explicit accshowadd(const CashVoucherOpen& open, QWidget* parent = nullptr);
    ~accshowadd() override;

    bool bookRead() const { return m_bookRead; }
    const CashBook& book() const { return m_book; }
    const CashVoucher& voucher() const { return m_v; }
    bool receipt() const { return m_receipt; }
    bool contra() const { return m_centry; }
    QString idf1() const { return m_idf1; }
    QString didf() const { return m_didf; }
    // The voucher on screen as the save takes it.
    CashVoucher collect() const;

    // Loads the voucher (or prepares a new one).
    void loadVoucher();
    // The rules run as fields are left.
    void dateLeft();
    void numberLeft();
    void amountLeft();
    void discountLeft();
    void tdsLeft();
    void interestLeft();
    void accountLeft();
    void gstChanged();
    void gstinLeft();
    void sgstLeft();
    void cgstLeft();
    void igstLeft();
    void narListLeft();
    void payRecChanged();
    void searchBillLeft();
    // "Save": true when saved.
    bool save();
    // No order search generates slips for a cash or bank voucher.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}
    // The bill-by-bill adjustment: "Adjust Bill To Bill" (true when it completed), "Bill to
    // Bill Display" and "Create New Part" (true when the part was made).
    bool adjustBillToBill();
    void billToBillDisplay();
    bool createNewPart();

    txt *dateBox, *vnBox, *vndtBox, *amtBox, *discBox, *intrBox, *commiBox, *schemeBox, *tdsBox;
    txt *desBox[4];
    txt *bankBox, *bank2Box, *bslnoBox, *dvnBox, *chqrefBox, *vchdateBox, *srchbnBox;
    txt *gstBox, *gstinBox, *sgstBox, *cgstBox, *igstBox, *hsnBox, *discvnBox, *discnarBox;
    dropdownlst *accountList, *discacList, *tdsacList, *narList, *agentList, *gstTypeList, *branchList;
    QComboBox *orderBox, *payRecBox;
    QCheckBox* tcsIgnoreBox;
    QLabel *balanceLabel, *addLabel, *cityLabel, *contactLabel, *infoLabel;
    flc* contraFlash;
    QPushButton *adjustButton, *newPartButton, *displayButton;

private:
    void buildControls();
    void layoutBySettings();
    void setCaptionAndColour();
    void newAdjustment();
    Decimal amount(txt* box) const;
    void setAmount(txt* box, const Decimal& d);
    void enableAllowances(bool on);
    void showGstDetails();
    void afterSave(qint64 uid);
    BillDueRequest billDueRequest() const;

    CashVoucherOpen m_open;
    CashBook m_book;
    bool m_bookRead = false;
    bool m_receipt = true;
    bool m_first = true;        // the first load
    CashVoucher m_v;            // the loaded voucher's identity and remembered values
    qint64 m_oldMas = -99;
    Decimal m_oldDisc, m_oamt;
    bool m_centry = false;
    bool m_billwise = false;
    QString m_idf1, m_didf;
};

void registerAccshowaddScreen();
