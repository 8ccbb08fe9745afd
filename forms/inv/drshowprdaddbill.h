#pragma once
// The bill memo line: one bill alone, its interest from the due date to the memo date shown in
// a caption; short amount and interest entered by the user.
#include "memolinescreen.h"

class drshowprdaddbill : public MemoLineScreen {
    Q_OBJECT
public:
    explicit drshowprdaddbill(QWidget* parent = nullptr);

    // Enter in "Bill Date": the bill of that number and date, and the master values.
    void billLookup();
    void recalc() { cmdAmtCal(); }
    QVector<SaveCheck> saveChecks() override;
    Decimal taxAmount() const { return m_tax; }

protected:
    void proposeLine() override { clearLine(); }
    void loadLine() override;
    void clearLine() override;
    void computeLine() override;
    void lineColumns(LineColumns& cols) override;

private:
    Decimal m_tax;
};
