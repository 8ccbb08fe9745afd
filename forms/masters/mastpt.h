#pragma once
// Transporters: the list "Transport Master" with its printed list, and the entry screen.
#include "masterbase.h"

class QCheckBox;
class QLineEdit;
struct ListReport;

class mastpt : public MasterListBase {
    Q_OBJECT
public:
    explicit mastpt(QWidget* parent = nullptr);
    // "Print List": the report written as a workbook; its file in `file`.
    bool printList(QString* file = nullptr);
    static ListReport listReport();
};

class mastptadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit mastptadd(QWidget* parent = nullptr);
    // Leaving the GSTIN box: the offline check; true when blank or valid.
    bool checkGstin();

protected:
    void clearFields() override;
    bool ownChecks() override;

private:
    QLineEdit* m_gstin;
    QCheckBox* m_despatch;
};

inline const QString kGstinError = QStringLiteral("OFFLINE VALIDATION: Error in GSTIN");
