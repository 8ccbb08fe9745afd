#pragma once
// The despatch line of goods despatches to parties and units, grey returns and openings issued
// to processors, on the line-entry base: the line is drawn from one of the party's pending
// received lines of the product, ticked in the pending list, and under lot-wise working names
// its pieces by meter-report piece number ("Pcs Details"); its save takes the pieces from the
// received line, writes the piece rows and recounts the received pieces, in the line's one
// transaction. Goods despatches carry a process rate contract and a contractor.
#include "despatch.h"
#include "lineentry.h"

class PcsDueList;
class QPushButton;
class txt;

class invshowgdprdadd : public LineEntryBase {
    Q_OBJECT
public:
    static inline const QString kScratch = QStringLiteral("TmpPurllData");
    static inline const QString kLotIssue = QStringLiteral("forms\\inv\\invmtr_lotissueadd_gd");

    explicit invshowgdprdadd(QWidget* parent = nullptr);
    ~invshowgdprdadd() override;

    QVector<SaveCheck> saveChecks() override;
    // The pending list read again for the party, product and marka.
    void reloadPending();
    // Leaving the rate-contract list: its rate and description.
    void rateLeft();
    // "Pcs Details": the piece rows through the lot issue screen, then checked.
    void pieceDetails();

    PcsDueList* pending() const { return m_due; }
    txt* searchBox() const { return m_srch; }
    QPushButton* pieceButton() const { return m_pcsdtl; }
    qint64 recuid() const { return m_recuid; }
    qint64 storedReceivedLine() const { return m_oldrecuid; }

protected:
    // The lot-wise despatch line to a unit: `lotLine` with its own fields and lists.
    invshowgdprdadd(const LineEntryConfig& config, bool lotLine, QWidget* parent);
    bool loadExtras(Connection* c) override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;
    bool showRefusal(const QString& error) override;

private:
    struct Rules;
    const Rules& kind() const;
    bool costCentre() const;
    bool lots() const;
    bool markaShown() const;
    bool markaRequired() const;
    // The ticked row's balance as Algorithm 3 has it: its due pieces plus the line's stored
    // pieces when it is the stored received line.
    Decimal markedBalance() const;
    bool balanceTested() const;
    void marked(qint64 euid, bool ticked);
    // Apx. Amt: the picked pieces' share of the received lot's amount.
    void shareAmount();
    QVector<IssuedPiece> scratchRows() const;
    void buildScratch();
    void piecesFromScratch();
    QVariant columnValue(const QString& col) const;
    QVariant head(const char* col) const;
    QString receivedPieces() const;
    void wireLists();

    PcsDueList* m_due = nullptr;
    txt* m_srch = nullptr;
    QPushButton* m_pcsdtl = nullptr;
    QVariantMap m_head;
    qint64 m_recuid = kNoReceivedLine, m_oldrecuid = kNoReceivedLine;
    qint64 m_rptuid = 0;
    Decimal m_oldpcs;
    Decimal m_lotPcs, m_lotAmt;   // the picked received line's pieces and amount
    bool m_scratch = false;         // the piece detail exists for this line
    qint64 m_scratchFor = 0;        // the received line it was built for
    QVector<IssuedPiece> m_storedPieces;
    QString m_refusalTitle;
    bool m_lotLine = false;
};

void registerInvshowgdprdadd();
