#pragma once
#include "memolinescreen.h"

// The plain-format line: a description and an amount.
class drshowprdadd_desa : public MemoLineScreen {
    Q_OBJECT
public:
    explicit drshowprdadd_desa(QWidget* parent = nullptr);
    QVector<SaveCheck> saveChecks() override;

protected:
    void proposeLine() override { clearLine(); }
    void loadLine() override;
    void clearLine() override;
    void lineColumns(LineColumns& cols) override;
};
