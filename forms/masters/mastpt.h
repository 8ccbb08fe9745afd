#pragma once
// Transporters: the list "Transport Master" with its printed list, and the entry screen.
#include "masterbase.h"

class QCheckBox;
class QComboBox;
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
    void fillFields(ResultSet* row) override;
    QString typedName() const override;
    QWidget* nameBox() const override;
    void clearName() override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;

private:
    QLineEdit* box(const char* name, int maxLength, bool upper);
    QLineEdit *m_name, *m_contact, *m_phone1, *m_phone2, *m_add1, *m_add2, *m_add3, *m_city, *m_gstin;
    QLineEdit *m_stx, *m_ecess, *m_hcess;
    QComboBox* m_mode;
    QCheckBox *m_ignore, *m_copy, *m_despatch;
};

inline const QString kGstinError = QStringLiteral("OFFLINE VALIDATION: Error in GSTIN");
