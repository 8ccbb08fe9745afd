#pragma once
// "Import Bank Statement From Excel in: ": a bank's statement workbook read into one bank book
// by the layout of the bank chosen, against one account, each row's outcome written back into
// the workbook. The statement import writes bank-book vouchers (rights: adding to menu id
// bankbk), the slip import bank slips (rights: 136 of bslip). Hand-over: bkcode21 (the book).
#include "cashvoucher.h"
#include "importengine.h"
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class dropdownlst;

// What one import writes: its layouts (by option), the rights a run needs, the "Only Receipts"
// tick, and the run of a layout into the book.
struct StatementImport {
    const char* objectName;
    const char* menu;
    const char* levels;
    bool receiptsTick;
    QStringList (*captions)();
    const ImportLayout& (*layout)(int option);
    ImportResult (*run)(int option, const CashBook& book, qint64 account, bool onlyReceipts, const ImportCells& cells,
                        ImportStatus& status);
};
extern const StatementImport kStatementImport, kSlipImport;

class acc_bnkexcellimport : public QDialog {
    Q_OBJECT
public:
    explicit acc_bnkexcellimport(const StatementImport& kind = kStatementImport, QWidget* parent = nullptr);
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
    const StatementImport& m_kind;
    CashBook m_book;
    QString m_file;
};

void registerBnkExcelImportScreen();
