#pragma once
// "Import Bank Statement From Excel in: ": a bank's statement workbook read into one bank book
// by the layout of the bank chosen, against one account, each row's outcome written back into
// the workbook. Hand-over: bkcode21 (the bank book). Rights: adding to menu id bankbk.
#include "cashvoucher.h"
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class dropdownlst;

class acc_bnkexcellimport : public QDialog {
    Q_OBJECT
public:
    explicit acc_bnkexcellimport(QWidget* parent = nullptr);
    ~acc_bnkexcellimport() override;

    void selectFile();          // "Select File"
    // "Import": runs the chosen layout over the chosen file; false when it did not end as
    // completed (or did not run).
    bool runImport();
    // 0-based option of the bank layout.
    void setBank(int option);
    int bank() const;
    QString file() const { return m_file; }

    QLineEdit* pathBox;
    QButtonGroup* banks;
    dropdownlst* accountList;
    QCheckBox* onlyReceipts;
    QPushButton *importButton, *exitButton;
    QLabel* statusLabel;

private:
    CashBook m_book;
    QString m_file;
};

void registerBnkExcelImportScreen();
