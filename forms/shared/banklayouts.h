#pragma once
// The bank statement layouts of the statement import, one row a bank in the order of the
// screen's options: how the engine reads the bank's workbook (ImportLayout) and what sets its
// rows apart in the book (BankImportRules). A layout that reads a value date clears its rows
// on that date.
#include "bankimport.h"
#include "bankslip.h"
#include "importengine.h"
#include <QVector>

struct BankLayout {
    ImportLayout read;
    BankImportRules rules;
};

const QVector<BankLayout>& bankLayouts();

// A run of one layout into the book: each statement row tested and stored by BankImport in a
// transaction of its own, its outcome written into its status cells. `onlyReceipts` passes
// payments over without a trace.
ImportResult runBankImport(const BankLayout& layout, const CashBook& book, qint64 account, bool onlyReceipts,
                           const ImportCells& cells, ImportStatus& status);

// The layouts of the slip import (HDFC, Bank of India): the statement import's reading of the
// same banks, Bank of India's rows ending at an empty serial number.
struct SlipLayout {
    QString caption;
    ImportLayout read;
    bool hdfc = false;
};
const QVector<SlipLayout>& slipLayouts();

// A run of one slip layout into the book's slip register, each row a bank slip of `account`
// stored by BankSlipImport in a transaction of its own.
ImportResult runBankSlipImport(const SlipLayout& layout, const bslip::SlipBook& book, qint64 account, const ImportCells& cells,
                               ImportStatus& status);
