#pragma once
// The receipt memo line: one receipt alone, its interest from the receipt date to the memo date
// shown in a caption; short amount and interest entered by the user.
#include "memolinescreen.h"

class drshowprdaddrec : public MemoLineScreen {
    Q_OBJECT
public:
    explicit drshowprdaddrec(QWidget* parent = nullptr);

    void recalc() { cmdAmtCal(); }
    QVector<SaveCheck> saveChecks() override;

protected:
    void proposeLine() override { clearLine(); }
    void loadLine() override;
    void clearLine() override;
    void computeLine() override;
    void lineColumns(LineColumns& cols) override;
};

// The columns a bill or receipt line leaves blank: those of the other kind and the later parts.
void blankMemoParts(LineColumns& cols, bool keepReceipt);
