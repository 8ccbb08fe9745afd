#pragma once
// The unit challan line of a lot on the line-entry base: product, tax type, process charge,
// marka, inward number and the lot, whose balance at the unit on the challan's date is checked on
// leaving "Lot No"; "Pcs Details" picks the lot's pieces in the unit challan grid and re-checks
// each piece's balance, and only a clean run lets Save go. The save writes the line, its piece rows
// (checked again under the lot's locks) and, on job-work books, the last rate, with the voucher's
// totals in one transaction; the amount is pieces x rate whatever the price basis.
#include "lineentry.h"
#include "unitissue.h"

class QPushButton;

class invshowpuc_prd_lot : public LineEntryBase {
    Q_OBJECT
public:
    static inline const QString kModule = QStringLiteral("forms\\cost\\invshowpuc_prd_lot");

    explicit invshowpuc_prd_lot(QWidget* parent = nullptr);
    ~invshowpuc_prd_lot() override;

    QVector<SaveCheck> saveChecks() override;
    // Leaving "Lot No": the refusal (the field keeps the focus), or empty with the balance shown.
    QString lotLeft();
    // Leaving "Process Charges": a new line's last rate on a job-work book, then the amount.
    void chargeLeft();
    // "Pcs Details".
    void pieceDetails();

    Decimal lotBalance() const { return m_lotBalance; }
    QPushButton* pieceButton() const { return m_pcsdtl; }

protected:
    bool loadExtras(Connection* c) override;
    QString taxSide() const override { return QStringLiteral("S"); }
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;
    bool showRefusal(const QString& error) override;

private:
    UnitIssueWhere where() const;
    QString lotText() const;
    qint64 head(const char* col) const;
    QVector<IssuedPiece> scratchRows() const;
    void putRows(const QVector<IssuedPiece>& rows);
    void sumPieces();
    // Save goes off when the product, marka or lot is no longer that of the clean run.
    void keyLeft();

    QPushButton* m_pcsdtl = nullptr;
    QVariantMap m_head;
    Decimal m_lotBalance;
    bool m_scratch = false;
    qint64 m_report = 0;
    QVector<qint64> m_storedRows;
    QString m_cleanKey;
    bool m_negative = false;
};

void registerInvshowpucPrdLot();
