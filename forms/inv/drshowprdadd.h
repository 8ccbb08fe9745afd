#pragma once
// The combined memo line: one bill with up to three part receipts, its interest worked out part
// by part from the due date, and its short payment.
#include "memolinescreen.h"

class drshowprdadd : public MemoLineScreen {
    Q_OBJECT
public:
    explicit drshowprdadd(QWidget* parent = nullptr);

    // Enter in "Bill No.": the bill, its credits and the master values.
    void billLookup();
    // The recalculation (late days, interest, short and final amounts, captions).
    void recalc() { cmdAmtCal(); }
    QVector<SaveCheck> saveChecks() override;

    Decimal taxAmount() const { return m_tax; }
    Decimal maxDiscount() const { return m_maxDisc; }
    static QString part(int k, const char* col) { return QLatin1String(col) + QString::number(k + 1); }

protected:
    void proposeLine() override { clearLine(); }
    void loadLine() override;
    void clearLine() override;
    void computeLine() override;
    void lineColumns(LineColumns& cols) override;

private:
    CombinedLine figuresIn() const;
    Decimal m_tax, m_maxDisc;
};
